// The view on an X display, under a window manager and without one: after a message box
// closes over a window the focus stays on that window, and the keys a person types reach its
// box whole. Run on a virtual X display, with openbox and without (see CMakeLists.txt); the keys
// and the answer to the box come from outside the program, through the X server, as a
// person's would.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include "platform/qt/form_view.h"
#include "platform/qt/menu_sheet.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/widgets.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"

namespace {

struct Frame : ui::Form {
  Frame() : ui::Form("Main") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
  }
};

// A modeless list window whose load finds nothing to show and says so before it appears.
struct HinList : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  explicit HinList(bool mdiChild) : ui::Form(mdiChild ? "HinChild" : "HinList") {
    setMdiChild(mdiChild);
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 6450, 4860);
    Text1.move(720, 1200, 2175, 315);
    Text2.move(3120, 1200, 2175, 315);
    Load = [this] {
      app().MsgBox("There are no H.I.N. entries for this portfolio", ui::vbOKOnly,
                   "H.I.N / Broker");
    };
    Activate = [this] { Text1.SetFocus(); };
  }
};
struct HinDialog : HinList {
  HinDialog() : HinList(false) {}
};
struct HinChild : HinList {
  HinChild() : HinList(true) {}
};

// Runs the X tool that acts as the person's keyboard, letting the program run meanwhile.
void keyboard(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  ASSERT_TRUE(p.waitForStarted()) << "xdotool is needed";
  while (p.state() != QProcess::NotRunning) qttest::settle(10);
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Lets the program and the window manager run for `ms`; counts how often the window with
// the focus changed meanwhile.
int focusChangesWithin(int ms) {
  int changes = 0;
  auto c = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&] { ++changes; });
  qttest::settle(ms);
  QObject::disconnect(c);
  return changes;
}

class WindowManager : public qttest::ViewTest {
 protected:
  template <class W>
  void focusSettlesAfterTheMessageAndTypingArrivesWhole() {
    auto& frame = app.form<Frame>();
    host.dispatch([&] { frame.show(); });
    ASSERT_TRUE(host.mainWindow());
    // The window manager maps the window in its own time.
    for (int wait = 0; wait < 50 && !host.mainWindow()->isActiveWindow(); ++wait)
      qttest::settle(100);
    ASSERT_TRUE(host.mainWindow()->isActiveWindow());

    // The person answers the box with Enter once it has the focus.
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (answered || !box || !box->isActiveWindow()) return;
      answered = true;
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("key"), QStringLiteral("Return")});
    });
    poll.start(50);
    host.dispatch([&] { app.form<W>().show(); });
    poll.stop();
    ASSERT_TRUE(answered);
    W* list = app.find<W>();
    ASSERT_TRUE(list);

    // The window manager answers the box's closing in its own time; on a busy machine that
    // may take a while. Then the focus stays where it is.
    for (int wait = 0; wait < 10 && focusChangesWithin(500) > 0; ++wait) {
    }
    EXPECT_EQ(focusChangesWithin(1500), 0) << "the focus goes back and forth between the windows";
    EXPECT_EQ(app.activeForm(), list);
    QWidget* shown = list->mdiChild() ? host.mainWindow() : host.view(*list)->window();
    EXPECT_TRUE(shown->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), host.view(*list)->widget(list->Text1));

    keyboard({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
              QStringLiteral("X0012345678")});
    qttest::settle(200);
    EXPECT_EQ(list->Text1.text(), "X0012345678");
  }
};

// A box and a combo box whose text keeps the last entry's description.
struct Describing : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::ComboBox Combo1{*this, "Combo1"};
  Describing() : ui::Form("Describing") {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 6450, 3000);
    Text1.move(720, 600, 2175, 315);
    Combo1.move(720, 1200, 2175, 315);
    Combo1.setSorted(true);
    for (const char* item : {" ", "Agents Fees", "Council Rates"}) Combo1.AddItem(item);
    Activate = [this] { Text1.SetFocus(); };
  }
};

// Real keys in the text of a combo box: Tab into it selects it, Ctrl+A selects it again after
// the caret moved or after a click in it, and what is typed then replaces it.
TEST_F(WindowManager, CtrlASelectsTheTextOfAComboBoxAndTypingReplacesIt) {
  auto& frame = app.form<Frame>();
  host.dispatch([&] { frame.show(); });
  ASSERT_TRUE(host.mainWindow());
  for (int wait = 0; wait < 50 && !host.mainWindow()->isActiveWindow(); ++wait) qttest::settle(100);
  auto& d = app.form<Describing>();
  host.dispatch([&] {
    d.show();
    d.Combo1.setListIndex(1);
  });
  QWidget* box = host.view(d)->widget(d.Text1);
  for (int wait = 0; wait < 50 && QApplication::focusWidget() != box; ++wait) qttest::settle(100);
  ASSERT_EQ(QApplication::focusWidget(), box);
  auto keys = [](const QStringList& args) {
    keyboard(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + args);
    qttest::settle(150);
  };
  auto typed = [](const char* text) {
    keyboard({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
              QString::fromLatin1(text)});
    qttest::settle(200);
  };
  keys({QStringLiteral("Tab")});
  typed("Council Rates");
  EXPECT_EQ(d.Combo1.text(), "Council Rates");
  keys({QStringLiteral("End"), QStringLiteral("Left"), QStringLiteral("ctrl+a")});
  typed("Rent");
  EXPECT_EQ(d.Combo1.text(), "Rent");
  // The caret sent home, then a click at the end of the text puts it there, as the screen
  // shows; Ctrl+A then selects it all.
  keys({QStringLiteral("Home")});
  auto* combo = qobject_cast<QComboBox*>(host.view(d)->widget(d.Combo1));
  ASSERT_TRUE(combo && combo->lineEdit());
  const QPoint end = combo->lineEdit()->mapToGlobal(
      QPoint(combo->lineEdit()->width() - 4, combo->lineEdit()->height() / 2));
  keyboard({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(end.x()),
            QString::number(end.y()), QStringLiteral("click"), QStringLiteral("1")});
  qttest::settle(200);
  typed("al");
  EXPECT_EQ(d.Combo1.text(), "Rental");
  keys({QStringLiteral("ctrl+a")});
  typed("Agents Fees");
  EXPECT_EQ(d.Combo1.text(), "Agents Fees");
  EXPECT_EQ(d.Combo1.listIndex(), 1);
}

// Waits until the main window is up and active, as the window manager maps it in its own time.
void mainWindowUp(qtview::QtHost& host, ui::Form& frame) {
  host.dispatch([&] { frame.show(); });
  ASSERT_TRUE(host.mainWindow());
  for (int wait = 0; wait < 50 && !host.mainWindow()->isActiveWindow(); ++wait) qttest::settle(100);
  ASSERT_TRUE(host.mainWindow()->isActiveWindow());
}

void keys(const QStringList& args) {
  keyboard(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + args);
  qttest::settle(200);
}
void typed(const char* text) {
  keyboard({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
            QString::fromLatin1(text)});
  qttest::settle(200);
}
void clickAt(QPoint p) {
  keyboard({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
            QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
  qttest::settle(200);
}

// The units and the price the program filled in, as in a reinvested dividend.
struct Reinvesting : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::TextBox Text2{*this, "Text2"};
  Reinvesting() : ui::Form("Reinvesting") {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 6450, 3000);
    Text1.move(720, 600, 2175, 315);
    Text2.move(720, 1200, 2175, 315);
    Activate = [this] { Text1.SetFocus(); };
  }
};

// Real keys: Tab into the filled price selects it, so the price typed replaces it; a click at
// its end puts the caret there, and what is typed then is added.
TEST_F(WindowManager, TabIntoAFilledBoxTypesOverItAndAClickPutsTheCaret) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<Frame>()));
  auto& d = app.form<Reinvesting>();
  host.dispatch([&] {
    d.show();
    d.Text2.setText("6.25");
  });
  QWidget* units = host.view(d)->widget(d.Text1);
  auto* price = qobject_cast<QLineEdit*>(host.view(d)->widget(d.Text2));
  ASSERT_TRUE(price);
  for (int wait = 0; wait < 50 && QApplication::focusWidget() != units; ++wait) qttest::settle(100);
  ASSERT_EQ(QApplication::focusWidget(), units);
  typed("100");
  keys({QStringLiteral("Tab")});
  typed("6.25");
  EXPECT_EQ(d.Text2.text(), "6.25");
  EXPECT_EQ(d.Text1.text(), "100");
  keys({QStringLiteral("shift+Tab")});
  ASSERT_EQ(QApplication::focusWidget(), units);
  clickAt(price->mapToGlobal(QPoint(price->width() - 4, price->height() / 2)));
  typed("7");
  EXPECT_EQ(d.Text2.text(), "6.257");
}

// A picker with OK and no Cancel, run modal as the entry windows run theirs.
struct BankList : ui::Form {
  ui::ListBox List1{*this, "List1"};
  ui::CommandButton Command1{*this, "Command1"};
  std::string* picked;
  explicit BankList(std::string* picked) : ui::Form("BankList"), picked(picked) {
    setBorderStyle(ui::bsFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setCaption("Cash Book Bank List");
    move(0, 0, 4005, 3810);
    List1.move(45, 90, 3840, 3180);
    Command1.move(1170, 3375, 1365, 330);
    Command1.setCaption("OK");
    List1.AddItem("101      Cheque Account");
    List1.setListIndex(0);
    Command1.Click = [this] {
      *this->picked = List1.text().substr(0, 3);
      unload();
    };
  }
};

// Real Escape closes it as its close box does: nothing is picked, and the window under it has
// the keys again.
TEST_F(WindowManager, EscapeClosesAPickerWithoutCancelChoosingNothing) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<Frame>()));
  auto& d = app.form<Reinvesting>();
  host.dispatch([&] { d.show(); });
  std::string picked;
  app.define<BankList>("BankList", [&picked] { return std::make_unique<BankList>(&picked); });
  bool pressed = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    BankList* list = app.find<BankList>();
    qtview::FormView* v = list ? host.view(*list) : nullptr;
    if (pressed || !v || !v->window()->isActiveWindow()) return;
    pressed = true;
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
  });
  poll.start(50);
  // Should the key be lost, the picker is closed after a while so the test ends. The timer is
  // the test's own: it never fires into a later test.
  bool stayed = false;
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    BankList* list = app.find<BankList>();
    stayed = list != nullptr;
    if (list) host.dispatch([list] { list->unload(); });
  });
  giveUp.start(8000);
  host.dispatch([&] { app.form<BankList>().showModal(); });
  giveUp.stop();
  poll.stop();
  ASSERT_TRUE(pressed) << "the picker never had the keys";
  EXPECT_FALSE(stayed) << "Escape did not close the picker";
  EXPECT_EQ(picked, "");
  qttest::settle(300);
  EXPECT_EQ(app.activeForm(), &d);
}

using qttest::MainMenus;
using qttest::SheetWithMenus;

// Real keys in the grid: Alt+E and F10 drop the menus down, Escape takes them away, and Alt+F
// then C chooses Close Market Prices; nothing goes into the grid.
TEST_F(WindowManager, AChildWindowsMenusAnswerAltAndF10FromItsGrid) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<MainMenus>()));
  auto& w = app.form<SheetWithMenus>();
  host.dispatch([&] { w.show(); });
  QWidget* grid = host.view(w)->widget(w.SS1);
  for (int wait = 0; wait < 50 && !grid->isAncestorOf(QApplication::focusWidget()) &&
                     QApplication::focusWidget() != grid;
       ++wait)
    qttest::settle(100);
  QMenuBar* bar = host.mainWindow()->bar();
  auto opened = [&] {
    return QApplication::activePopupWidget() && bar->activeAction()
               ? bar->activeAction()->text().toStdString()
               : std::string();
  };
  keys({QStringLiteral("alt+e")});
  EXPECT_EQ(opened(), "&Edit");
  keys({QStringLiteral("Escape"), QStringLiteral("Escape")});
  keys({QStringLiteral("F10")});
  EXPECT_EQ(opened(), "&File");
  keys({QStringLiteral("Escape"), QStringLiteral("Escape")});
  EXPECT_EQ(opened(), "");
  keys({QStringLiteral("alt+f")});
  EXPECT_EQ(opened(), "&File");
  keys({QStringLiteral("c")});
  qttest::settle(300);
  SheetWithMenus* still = app.find<SheetWithMenus>();
  EXPECT_FALSE(still) << "Alt+F then C did not close the window";
  if (still) {
    EXPECT_EQ(still->SS1.textRC(1, 1), "");
  }
}

// The main window whose loading says something before it is on the screen.
struct Speaking : ui::Form {
  Speaking() : ui::Form("Speaking") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
    Load = [this] { app().MsgBox("The data folder was made", ui::vbOKOnly, "Zerb"); };
  }
};

// A box that comes while a window loads stands over a window on the screen (or over nothing),
// never over the window still loading, and has the keys: a real Enter answers it.
TEST_F(WindowManager, AMessageWhileAWindowLoadsIsOnTopAndHasTheKeys) {
  bool answered = false;
  std::string parent = "none";
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (answered || !box || !box->isActiveWindow()) return;
    answered = true;
    if (QWidget* p = box->parentWidget()) parent = p->isVisible() ? "shown" : "hidden";
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
  });
  poll.start(50);
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
  });
  giveUp.start(8000);
  host.dispatch([&] { app.form<Speaking>().show(); });
  giveUp.stop();
  poll.stop();
  EXPECT_TRUE(answered) << "the box never had the keys";
  EXPECT_NE(parent, "hidden") << "the box stands over a window nobody sees";
}

TEST_F(WindowManager, FocusSettlesOnAWindowAfterItsMessageAndTypedTextArrivesWhole) {
  focusSettlesAfterTheMessageAndTypingArrivesWhole<HinDialog>();
}

TEST_F(WindowManager, FocusSettlesOnAChildWindowAfterItsMessageAndTypedTextArrivesWhole) {
  focusSettlesAfterTheMessageAndTypingArrivesWhole<HinChild>();
}

}  // namespace
