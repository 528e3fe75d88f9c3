#pragma once
// The spreadsheet grid on the screen: a QTableView over ui::Grid. The model reads the grid's
// cells as they are painted (so 50,000 rows cost nothing until seen); the grid's change
// notices are gathered and applied once the current event ends. A person's clicks, drags and
// keys become the grid's own person actions (clickCell, selectCells, keyDown, typeText), so
// its cell events run as they do under the tests; an in-cell edit shows in an editor over the
// cell that holds the grid's edit text.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

#include "platform/ui/grid.h"
#include "platform/ui/keys.h"

class QLineEdit;

namespace qtview {

class QtHost;

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(ui::Grid& g) : grid_(&g) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void detach() { grid_ = nullptr; }
  double zoom = 1.0;
  // Reset and range updates, for the view.
  void reset() {
    beginResetModel();
    endResetModel();
  }
  void cellsChanged(int r1, int c1, int r2, int c2);

 private:
  ui::Grid* grid_;
};

class GridView : public QTableView, public ui::GridListener {
  Q_OBJECT
 public:
  GridView(QtHost& host, ui::Grid& grid, QWidget* parent);
  ~GridView() override;

  void gridChanged(const ui::GridChange& change) override;
  // Applies the changes gathered since the last call.
  void flush();
  void detach();
  // Called with each person's action on the grid, to give it the focus in the runtime first;
  // returns false when the focus went elsewhere.
  std::function<bool()> takeFocus;
  // Keys the grid does not use itself (F-keys, shortcuts) go to the form.
  std::function<void(const ui::KeyStroke&)> formKey;
  QLineEdit* editor() const { return editor_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void applySize();
  void applyRows(int from);
  void applyColumns();
  void applyHeadings();
  void applyView();
  void applySelection();
  void applyEdit();
  void cellAt(const QPoint& viewportPos, int& row, int& col) const;
  bool person(const std::function<void()>& f);

  QtHost& host_;
  ui::Grid* grid_;
  GridModel* model_;
  QLineEdit* editor_;
  // Gathered changes.
  unsigned pending_ = 0;
  int cr1 = 0, cc1 = 0, cr2 = 0, cc2 = 0;  // the block of changed cells
  bool cells_ = false;
  int rowsFrom_ = 0;
  int dragRow_ = 0, dragCol_ = 0, lastRow_ = 0, lastCol_ = 0;
  bool dragging_ = false;
};

}  // namespace qtview
