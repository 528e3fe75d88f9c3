#pragma once
// The spreadsheet grid on the screen: a QTableView over ui::Grid. The model reads the grid's
// cells as they are painted (so 50,000 rows cost nothing until seen); the grid's change
// notices are gathered and applied once the current event ends. A person's clicks, drags and
// keys become the grid's own person actions (clickCell, selectCells, keyDown, typeText), so
// its cell events run as they do under the tests; an in-cell edit shows in an editor over the
// cell that holds the grid's edit text.
//
// Frozen rows and columns (FixedRows, FixedCols from FixedCol) are panes laid over the sheet:
// tables sharing its model and selection that stay put while it scrolls under them; the
// column pane follows its vertical scrolling, the row pane its horizontal scrolling, and the
// corner pane neither. Their clicks, drags and wheel turns are handled as the sheet's own.
#include <QAbstractTableModel>
#include <QFont>
#include <QTableView>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/ui/keys.h"

class QLineEdit;

namespace qtview {

class QtHost;
class GridPane;

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(ui::Grid& g) : grid_(&g) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  // The corner's text, font and colour (where the heading strips meet).
  QVariant cornerData(int role) const;
  void detach() { grid_ = nullptr; }
  double zoom = 1.0;
  bool gridLines = true;  // the grid's lines shown
  // Reset and range updates, for the view.
  void reset();
  // Follows a new row or column count with inserts and removals at the end, so the views
  // keep their section sizes, scrolling and selection instead of starting over.
  void resize();
  void cellsChanged(int r1, int c1, int r2, int c2);

 private:
  // The font drawn for a grid font at the current zoom.
  QFont font(const ui::Font& f) const;

  ui::Grid* grid_;
  mutable std::vector<std::pair<ui::Font, QFont>> fonts_;
  mutable double fontsZoom_ = 0;
  // The counts the views were last told of: between a change of the grid's counts and the
  // view's flush, the views must go on seeing the old ones.
  int rows_ = 0, cols_ = 0;
};

class GridView : public QTableView, public ui::GridListener {
  Q_OBJECT
 public:
  GridView(QtHost& host, ui::Grid& grid, QWidget* parent);
  ~GridView() override;

  void gridChanged(const ui::GridChange& change) override;
  void gridGone() override { detach(); }
  // Applies the changes gathered since the last call.
  void flush();
  // Lets go of the grid (told by the grid itself when it goes, or by the view); safe to repeat.
  void detach();
  // Called with each person's action on the grid, to give it the focus in the runtime first;
  // returns false when the focus went elsewhere.
  std::function<bool()> takeFocus;
  // Keys the grid does not use itself (F-keys, shortcuts) go to the form.
  std::function<void(const ui::KeyStroke&)> formKey;
  QLineEdit* editor() const { return editor_; }
  // The frozen panes: columns (at the left, below the column headings' strip), rows (at the
  // top, beside the row headings' strip) and their corner; hidden when not frozen.
  QTableView* frozenColumnPane() const;
  QTableView* frozenRowPane() const;
  QTableView* frozenCornerPane() const;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void updateGeometries() override;

 private:
  enum Pane { ColPane, RowPane, CornerPane, kPanes };
  // The views showing the sheet: this one first, then the panes.
  std::array<QTableView*, 1 + kPanes> views() const;
  void setUp(QTableView* v);
  // The frozen block: rows 1..frozenRows(), columns firstFrozenCol()..lastFrozenCol() (an
  // empty range when none), and the pixels they take.
  int frozenRows() const;
  int firstFrozenCol() const;
  int lastFrozenCol() const;
  int frozenHeight() const;
  int frozenWidth() const;
  // Gives the panes the sheet's model while the sheet is frozen and takes it back after;
  // true when a pane took it.
  bool usePanes();
  // Places the panes over the sheet and brings their scrolling in step.
  void layoutPanes();
  // The scroll values that put a row (column) just below (beside) the frozen block.
  int topValueFor(int row) const;
  int leftValueFor(int col) const;
  // The view showing a cell (this one or a pane), and the view a widget belongs to.
  QTableView* viewFor(int row, int col) const;
  QTableView* viewOf(const QObject* o) const;
  void sizeRows(QTableView* v, int from, int last);
  // Lays a view out again after its sections were sized without telling it, and repaints it.
  void relayout(QTableView* v);
  // The height most rows have, in twips: worked out once after a change of the sheet.
  int commonRowTwips();
  void applySize();
  void applyRows(int from);
  void applyColumns();
  // The width the texts of the frozen rows need in a column: 0 when they run on beside it.
  int frozenTextsNeed(const QTableView& v, int col) const;
  void applyHeadings();
  // The corner where the heading strips meet, with the grid's corner text, as it prints.
  void paintCorner(QWidget* corner);
  void applyView();
  // keepScroll: the sheet keeps the program's top row and left column (see flush).
  void applySelection(bool keepScroll = false);
  void applyEdit();
  // The keys of the cell editor itself during an edit; true when taken.
  bool editorKey(const ui::KeyStroke& s);
  // The cell under a point of a widget of this view (the sheet's or a pane's viewport).
  void cellAt(const QWidget* w, const QPoint& pos, int& row, int& col) const;
  bool person(const std::function<void()>& f);

  QtHost& host_;
  ui::Grid* grid_;
  GridModel* model_;
  QLineEdit* editor_;
  std::array<GridPane*, kPanes> panes_{};  // children of this view, in that order
  std::vector<QWidget*> corners_;          // the views' corner buttons
  bool layingOut_ = false;
  // Gathered changes.
  unsigned pending_ = 0;
  int cr1 = 0, cc1 = 0, cr2 = 0, cc2 = 0;  // the block of changed cells
  bool cells_ = false;
  int rowsFrom_ = 0;
  int commonTwips_ = -1;  // -1: not worked out since the last change
  int dragRow_ = 0, dragCol_ = 0, lastRow_ = 0, lastCol_ = 0;
  bool dragging_ = false;
};

// Where the sheet draws the text of the cell (row, col, from 0), in its viewport, above the grid
// line along the row's foot: the run of empty cells it reaches over on one line (for a centred
// text, the part of its span they give it), or its own cell, where a text keeps to its own
// lines unless its alignment lets it wrap at blanks.
struct CellTextRoom {
  QRect rect;
  bool oneLine = false;
  bool wraps = false;
};
CellTextRoom cellTextRoom(const QTableView& v, int row, int col);

}  // namespace qtview
