#pragma once
// Small widgets the renderer needs that Qt lacks: the area a form's controls sit on, the
// shape and line controls, and the main window with its MDI area.
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <functional>

class QMdiArea;
class QVBoxLayout;

namespace qtview {

// The inner area of a form: controls are placed on it at their twips positions.
class Canvas : public QWidget {
  Q_OBJECT
 public:
  explicit Canvas(QWidget* parent = nullptr) : QWidget(parent) {}
  void setWanted(QSize s) {
    wanted_ = s;
    updateGeometry();
  }
  QSize sizeHint() const override { return wanted_; }
  QSize minimumSizeHint() const override { return {0, 0}; }

 private:
  QSize wanted_{320, 240};
};

// The shape control: rectangle, square, oval, circle and their rounded forms.
class ShapeWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ShapeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  int shape = 0;
  QColor border = Qt::black;
  int borderWidth = 1;
  int borderStyle = 1;
  QColor fill = Qt::white;
  int fillStyle = 1;
  QColor back;
  bool backOpaque = false;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The line control: a line across its box from one corner to the other.
class LineWidget : public QWidget {
  Q_OBJECT
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QPointF from, to;  // within the widget
  QColor color = Qt::black;
  int width = 1;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A combo box that tells before its list drops down (the original's DropDown event).
class DropCombo : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  std::function<void()> beforePopup;
  void showPopup() override {
    if (beforePopup) beforePopup();
    QComboBox::showPopup();
  }
};

// A menu bar that shows which title holds the keys. Once Escape has closed a menu the bar
// keeps the keys (a key then goes to the titles, not to the window under them), and a desktop
// bar draws that title highlighted; Fusion highlights a title only while its menu is open.
class MenuBar : public QMenuBar {
  Q_OBJECT
 public:
  using QMenuBar::QMenuBar;

 protected:
  void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

// The main window: the menu bar, the frame form's docked controls (the status panel) across
// the top, and the MDI area of the child windows below them.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();
  QMdiArea* mdiArea() const { return mdi_; }
  QMenuBar* bar() const { return bar_; }
  // The frame form's area for its own controls.
  void setTop(QWidget* top);
  QWidget* top() const { return top_; }
  std::function<void()> onClose;
  std::function<void()> onKeyless;  // unused hook kept for symmetry

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QMdiArea* mdi_;
  QMenuBar* bar_;
  QVBoxLayout* layout_;
  QWidget* top_ = nullptr;
};

}  // namespace qtview
