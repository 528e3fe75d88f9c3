// What a window's frame shows: a window without a control box shows no close, minimise or
// maximise button (a dialog draws its own frame and title, a child window's bar holds none).
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "menu_sheet.h"
#include "platform/qt/drawn_frame.h"
#include "platform/qt/form_view.h"
#include "platform/qt/widgets.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "qt_support.h"

namespace {

using ViewTest = qttest::ViewTest;

using qttest::MainMenus;

struct Case {
  const char* what;
  int border;
  bool controlBox;
  const char* caption;
  bool child;
  bool minButton = false;
  bool maxButton = false;
  const char* buttons = "";  // what the frame shows
};

// A window declared as a case says, in its constructor as the program's windows declare
// themselves (the view takes its kind when the window loads).
struct Window : ui::Form {
  static inline Case next{"", ui::bsFixedDialog, false, "Transaction Lists", false};
  ui::CommandButton Command1{*this, "Command1"};
  Window() : ui::Form("Window") {
    setBorderStyle(next.border);
    setControlBox(next.controlBox);
    setMinButton(next.minButton);
    setMaxButton(next.maxButton);
    setMdiChild(next.child);
    setCaption(next.caption);
    move(0, 0, 4800, 3000);
    Command1.move(120, 120, 1200, 375);
    Command1.setCaption("SAVE");
  }
};

// The buttons a child's frame offers, as its flags ask for them.
std::string buttons(Qt::WindowFlags f) {
  std::string out;
  if (f & Qt::WindowSystemMenuHint) out += "menu ";
  if (f & Qt::WindowCloseButtonHint) out += "close ";
  if (f & Qt::WindowMinimizeButtonHint) out += "minimise ";
  if (f & Qt::WindowMaximizeButtonHint) out += "maximise ";
  return out;
}

// The buttons a drawn title bar shows, left to right.
std::string drawnButtons(const qtview::CaptionBar& bar) {
  std::vector<const qtview::FrameButton*> shown;
  for (auto* b : bar.findChildren<qtview::FrameButton*>())
    if (b->isVisibleTo(bar.window())) shown.push_back(b);
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
  std::string out;
  for (auto* b : shown) out += b->objectName().toStdString() + " ";
  return out;
}

}  // namespace

TEST_F(ViewTest, AWindowShowsExactlyTheButtonsItDeclares) {
  const Case cases[] = {
      {"fixed dialog, no control box", ui::bsFixedDialog, false, "Sale - Mark Off Parcels", false},
      {"fixed single, no control box", ui::bsFixedSingle, false, "Transaction Lists", false},
      {"no control box, no caption", ui::bsFixedDialog, false, "", false},
      {"child window, no control box", ui::bsFixedDialog, false, "Combine Portfolios", true},
      // A fixed dialog or tool window never shows minimise or maximise, whatever it declares.
      {"fixed dialog with a control box", ui::bsFixedDialog, true, "Trans History", false, true,
       true, "close "},
      {"fixed tool window", ui::bsFixedToolWindow, true, "Keyboard", false, true, true, "close "},
      {"sizable with both buttons", ui::bsSizable, true, "Current Short Sells", false, true, true,
       "minimise maximise close "},
      {"sizable with maximise only", ui::bsSizable, true, "BROKERS LIST", false, false, true,
       "maximise close "},
      {"control box without a caption", ui::bsFixedDialog, true, "", false, false, false, "close "},
  };
  app.form<MainMenus>().show();
  qttest::settle();
  ASSERT_TRUE(host.mainWindow());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window::next = c;
    auto& w = app.form<Window>();
    w.show();
    qttest::settle();
    qtview::FormView* v = host.view(w);
    ASSERT_TRUE(v && v->window());
    QWidget* window = v->window();
    auto* bar = window->findChild<qtview::CaptionBar*>();
    if (c.child) {
      ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(window));
      EXPECT_EQ(buttons(window->windowFlags()), "");
      EXPECT_TRUE(window->windowFlags() & Qt::WindowTitleHint) << "a child keeps its title";
      EXPECT_TRUE(window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint)
          << "a fixed child may be sized by a person";
      EXPECT_FALSE(bar);
    } else {
      // No frame is asked of the window manager: the window draws its own edge and title.
      EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
      const int edge = qtview::DrawnFrame::kEdge;
      const QRect inner(v->canvas()->mapTo(window, QPoint(0, 0)), v->canvas()->size());
      EXPECT_EQ(inner.left(), edge);
      EXPECT_EQ(window->width() - inner.right() - 1, edge);
      EXPECT_EQ(window->height() - inner.bottom() - 1, edge);
      if (*c.caption || c.controlBox) {
        ASSERT_TRUE(bar && bar->isVisible());
        EXPECT_EQ(bar->text().toStdString(), c.caption);
        EXPECT_EQ(drawnButtons(*bar), c.buttons);
        EXPECT_EQ(bar->geometry(), QRect(edge, edge, window->width() - 2 * edge, bar->height()));
        EXPECT_EQ(inner.top(), edge + bar->height()) << "the controls lie under the title";
        EXPECT_GE(bar->width(), bar->room()) << "the caption is cut";
        for (auto* b : bar->findChildren<qtview::FrameButton*>())
          EXPECT_TRUE(bar->rect().contains(b->geometry())) << b->objectName().toStdString();
      } else {
        EXPECT_TRUE(!bar || !bar->isVisible()) << "a window without a caption has no title bar";
        EXPECT_EQ(inner.top(), edge);
      }
    }
    w.unload();
    qttest::settle();
  }
}

// A click on the drawn close box is the close box of the window: the form hears it as one.
TEST_F(ViewTest, TheDrawnCloseBoxClosesTheWindowAsTheCloseBox) {
  Window::next = {"fixed dialog", ui::bsFixedDialog, true, "Trans History", false};
  auto& w = app.form<Window>();
  int reason = -1;
  w.QueryUnload = [&](int&, int mode) { reason = mode; };
  w.show();
  qttest::settle();
  auto* bar = host.view(w)->window()->findChild<qtview::CaptionBar*>();
  ASSERT_TRUE(bar && bar->button(qtview::FrameButton::Close));
  QTest::mouseClick(bar->button(qtview::FrameButton::Close), Qt::LeftButton);
  qttest::settle();
  EXPECT_EQ(reason, ui::vbFormControlMenu);
  EXPECT_FALSE(app.find<Window>()) << "the window stays";
}

// Without a window manager nobody else sizes a window: a drag on the edge or corner of a
// sizable window's drawn frame sizes it by as much as the pointer went, a fixed one not at all.
TEST_F(ViewTest, ADragOnADrawnEdgeSizesASizableWindowOnly) {
  struct Drag {
    const char* what;
    int border;
    QPoint at;  // from the window's bottom right corner
    QPoint by;
    QMargins grown;  // left, top, right, bottom
  };
  const Drag drags[] = {
      {"corner", ui::bsSizable, {-1, -1}, {40, 30}, {0, 0, 40, 30}},
      {"right edge", ui::bsSizable, {-1, -60}, {25, 10}, {0, 0, 25, 0}},
      {"foot near the corner", ui::bsSizable, {-8, -1}, {20, 15}, {0, 0, 20, 15}},
      {"fixed corner", ui::bsFixedSingle, {-1, -1}, {40, 30}, {0, 0, 0, 0}},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.what);
    Window::next = {d.what, d.border, false, "Broker Details", false};
    auto& w = app.form<Window>();
    w.move(1500, 1500, 4800, 3000);
    w.show();
    qttest::settle();
    QWidget* window = host.view(w)->window();
    const QRect before = window->geometry();
    const QPoint at = QPoint(window->width(), window->height()) + d.at;
    auto send = [&](QEvent::Type t, QPoint local, Qt::MouseButton b, Qt::MouseButtons held) {
      QMouseEvent e(t, QPointF(local), QPointF(window->mapToGlobal(local)), b, held,
                    Qt::NoModifier);
      QApplication::sendEvent(window, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at + d.by, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + d.by, Qt::LeftButton, Qt::NoButton);
    qttest::settle();
    EXPECT_EQ(window->geometry(), before.marginsAdded(d.grown));
    w.unload();
    qttest::settle();
  }
}

// Without a window manager nobody else moves a window: a drag on the title the window draws
// moves it by as much as the pointer went.
TEST_F(ViewTest, ADragOnADrawnTitleMovesTheWindow) {
  Window::next = {"titled dialog", ui::bsFixedDialog, false, "Transaction Lists", false};
  auto& w = app.form<Window>();
  w.move(1500, 1500, 4800, 3000);
  w.show();
  qttest::settle();
  QWidget* window = host.view(w)->window();
  auto* bar = window->findChild<qtview::CaptionBar*>();
  ASSERT_TRUE(bar && bar->isVisible());
  const QPoint before = window->pos();
  const QPoint at(20, bar->height() / 2);
  auto send = [&](QEvent::Type t, QPoint local, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(local), QPointF(bar->mapToGlobal(local)), b, held, Qt::NoModifier);
    QApplication::sendEvent(bar, &e);
  };
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, at + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
  qttest::settle();
  EXPECT_EQ(window->pos(), before + QPoint(30, 20));
}
