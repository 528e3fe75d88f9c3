// The view on an X display, under a window manager and without one: after a message box
// closes over a window the focus stays on that window, and the keys a person types reach its
// box whole. Run on a virtual X display, with openbox and without (see CMakeLists.txt); the keys
// and the answer to the box come from outside the program, through the X server, as a
// person's would.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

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
  // The keys are the display's by now: they have reached the program once it has caught up.
  qttest::displayCaughtUp();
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
    qttest::settleUntil([&] { return host.mainWindow()->isActiveWindow(); });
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

    // The window manager (or, without one, the program) answers the box's closing in its own
    // time; on a busy machine that may take a while. The focus comes to the window's box, and
    // once the display has caught up it stays there.
    qttest::displayCaughtUp();
    qttest::settleUntil([&] {
      return app.activeForm() == list &&
             QApplication::focusWidget() == host.view(*list)->widget(list->Text1);
    });
    qttest::displayCaughtUp();
    EXPECT_EQ(focusChangesWithin(1500), 0) << "the focus goes back and forth between the windows";
    EXPECT_EQ(app.activeForm(), list);
    QWidget* shown = list->mdiChild() ? host.mainWindow() : host.view(*list)->window();
    EXPECT_TRUE(shown->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), host.view(*list)->widget(list->Text1));

    keyboard({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
              QStringLiteral("X0012345678")});
    qttest::settleUntil([&] { return list->Text1.text() == "X0012345678"; });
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
  qttest::settleUntil([&] { return host.mainWindow()->isActiveWindow(); });
  auto& d = app.form<Describing>();
  host.dispatch([&] {
    d.show();
    d.Combo1.setListIndex(1);
  });
  QWidget* box = host.view(d)->widget(d.Text1);
  qttest::settleUntil([&] { return QApplication::focusWidget() == box; });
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
  qttest::settleUntil([&] { return host.mainWindow()->isActiveWindow(); });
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
  qttest::settleUntil([&] { return QApplication::focusWidget() == units; });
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

// Real Escape is no button of a picker that names no Cancel: it stays open, nothing picked, until
// it is closed; then the window under it has the keys again.
TEST_F(WindowManager, EscapeLeavesAPickerWithoutCancelOpen) {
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
  // The picker is closed a while after the key so the test ends. The timer is the test's own:
  // it never fires into a later test.
  bool stayed = false;
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&] {
    BankList* list = app.find<BankList>();
    stayed = list != nullptr;
    if (list) host.dispatch([list] { list->unload(); });
  });
  giveUp.start(3000);
  host.dispatch([&] { app.form<BankList>().showModal(); });
  giveUp.stop();
  poll.stop();
  ASSERT_TRUE(pressed) << "the picker never had the keys";
  EXPECT_TRUE(stayed) << "Escape closed the picker";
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
  qttest::settleUntil([&] {
    return grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid;
  });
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

// A child window without menus of its own over a text box: the main window's bar shows the
// main menus while the box has the keys.
struct TypedChild : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  TypedChild() : ui::Form("TypedChild") {
    setMdiChild(true);
    move(0, 0, 6000, 3000);
    Text1.move(720, 600, 2175, 315);
    Activate = [this] { Text1.SetFocus(); };
  }
};

// A window of its own whose menus are on its own bar, over a text box.
struct TypedDialog : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::Menu mnFile{*this, "mnFile", "&File"};
  ui::Menu mnClose{mnFile, "mnClose", "&Close"};
  TypedDialog() : ui::Form("TypedDialog") {
    setBorderStyle(ui::bsFixedSingle);
    move(0, 0, 6000, 3000);
    Text1.move(720, 600, 2175, 315);
    mnClose.Click = [this] { unload(); };
    Activate = [this] { Text1.SetFocus(); };
  }
};

// Real keys while a menu is open: one that no item answers does nothing, in the menu or in what
// lies under it, whether the menu came down by Alt with its letter, by F10 or by a click on the
// bar; the menu goes with Escape, and an item's own key runs it. The child's menus over its
// grid, the main window's over a child's text box, and a window's own bar over its text box.
TEST_F(WindowManager, AKeyNoItemOfAnOpenMenuAnswersReachesNothingAndAnItemsKeyRunsIt) {
  auto& frame = app.form<MainMenus>();
  int exits = 0;
  frame.mnuExit.Click = [&] { ++exits; };
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, frame));
  struct Case {
    const char* what;
    std::function<ui::Form&()> open;
    std::function<std::string()> seen;  // what the person sees in the control under the menu
    std::string before;
    const char* itemKey;
    std::function<bool()> itemRan;
  };
  const Case cases[] = {
      {"a child's menus over its grid",
       [&]() -> ui::Form& {
         auto& w = app.form<SheetWithMenus>();
         host.dispatch([&] {
           w.show();
           w.SS1.setTextRC(1, 1, "BHP");
         });
         return w;
       },
       [&] {
         auto* w = app.find<SheetWithMenus>();
         return w ? w->SS1.textRC(1, 1) + (w->SS1.editing() ? " in edit" : "") : "closed";
       },
       "BHP", "c", [&] { return !app.find<SheetWithMenus>(); }},
      {"the main window's menus over a text box",
       [&]() -> ui::Form& {
         auto& w = app.form<TypedChild>();
         host.dispatch([&] { w.show(); });
         return w;
       },
       [&] {
         auto* w = app.find<TypedChild>();
         return w ? w->Text1.text() : "closed";
       },
       "", "x", [&] { return exits == 1; }},
      {"a window's own menus over a text box",
       [&]() -> ui::Form& {
         auto& w = app.form<TypedDialog>();
         host.dispatch([&] { w.show(); });
         return w;
       },
       [&] {
         auto* w = app.find<TypedDialog>();
         return w ? w->Text1.text() : "closed";
       },
       "", "c", [&] { return !app.find<TypedDialog>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Form& w = c.open();
    qtview::FormView* v = host.view(w);
    ASSERT_TRUE(v);
    QPointer<QMenuBar> bar = v->menuBar() ? v->menuBar() : host.mainWindow()->bar();
    auto keysInWindow = [&] {
      QWidget* f = QApplication::focusWidget();
      return f && v->canvas()->isAncestorOf(f);
    };
    qttest::settleUntil([&] { return keysInWindow(); });
    ASSERT_TRUE(keysInWindow());
    auto opened = [&] {
      return bar && QApplication::activePopupWidget() && bar->activeAction()
                 ? bar->activeAction()->text().toStdString()
                 : std::string();
    };
    const QPoint file = bar->mapToGlobal(bar->actionGeometry(bar->actions().front()).center());
    const std::function<void()> openings[] = {
        [] { keys({QStringLiteral("alt+f")}); },
        [] { keys({QStringLiteral("F10")}); },
        [&] { clickAt(file); },
    };
    for (std::size_t i = 0; i < std::size(openings); ++i) {
      SCOPED_TRACE(i == 0 ? "Alt+F" : i == 1 ? "F10" : "a click on the bar");
      openings[i]();
      EXPECT_EQ(opened(), "&File");
      typed("z");
      EXPECT_EQ(opened(), "&File") << "a stray key closed the menu";
      EXPECT_EQ(c.seen(), c.before);
      keys({QStringLiteral("Escape")});
      EXPECT_EQ(c.seen(), c.before);
      typed("z");  // the bar still holds the keys
      keys({QStringLiteral("Escape")});
      EXPECT_EQ(opened(), "");
      ASSERT_EQ(c.seen(), c.before);
      ASSERT_FALSE(c.itemRan());
    }
    keys({QStringLiteral("alt+f")});
    EXPECT_EQ(opened(), "&File");
    typed(c.itemKey);
    qttest::settle(300);
    EXPECT_TRUE(c.itemRan()) << "the item's own key did not run it";
    EXPECT_EQ(opened(), "");
    if (app.find<TypedChild>()) host.dispatch([&] { app.find<TypedChild>()->unload(); });
    qttest::settle(200);
  }
}

// Selected text shows only in the box that has the keys: a box whose text the program selected
// while the keys are elsewhere shows none until the keys come to it.
TEST_F(WindowManager, SelectedTextShowsOnlyInTheBoxThatHasTheKeys) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<Frame>()));
  auto& d = app.form<Reinvesting>();
  host.dispatch([&] { d.show(); });
  auto* units = qobject_cast<QLineEdit*>(host.view(d)->widget(d.Text1));
  auto* date = qobject_cast<QLineEdit*>(host.view(d)->widget(d.Text2));
  ASSERT_TRUE(units && date);
  qttest::settleUntil([&] { return QApplication::focusWidget() == units; });
  ASSERT_EQ(QApplication::focusWidget(), units);
  // As an entry window does after a save: the date selected, then the keys sent to the code.
  host.dispatch([&] {
    d.Text2.setText("31/7/03");
    d.Text2.setSelStart(0);
    d.Text2.setSelLength(7);
    d.Text1.setText("HSE9");
    d.Text1.SetFocus();
    d.Text1.setSelStart(0);
    d.Text1.setSelLength(4);
  });
  qttest::settle(200);
  EXPECT_FALSE(date->hasSelectedText()) << "the date box shows its text selected";
  EXPECT_EQ(units->selectedText().toStdString(), "HSE9");
  // The selection made while the keys were elsewhere shows once they come to the box.
  host.dispatch([&] {
    d.Text2.setSelStart(0);
    d.Text2.setSelLength(7);
  });
  qttest::settle(200);
  EXPECT_FALSE(date->hasSelectedText());
  host.dispatch([&] { d.Text2.SetFocus(); });
  qttest::settle(200);
  EXPECT_EQ(QApplication::focusWidget(), date);
  EXPECT_EQ(date->selectedText().toStdString(), "31/7/03");
  EXPECT_FALSE(units->hasSelectedText());
  typed("1/8/03");
  EXPECT_EQ(d.Text2.text(), "1/8/03");
  EXPECT_EQ(d.Text1.text(), "HSE9");
}

// A group of option buttons and a Default OK button, as the transaction lists chooser has.
struct Choosing : ui::Form {
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::OptionButton Option3{*this, "Option3"};
  ui::CommandButton Command1{*this, "Command1"};
  std::string* chosen;
  explicit Choosing(std::string* chosen) : ui::Form("Choosing"), chosen(chosen) {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 4800, 3000);
    Option1.setCaption("EQUITIES");
    Option1.move(480, 240, 3000, 285);
    Option2.setCaption("DEPOSITS");
    Option2.move(480, 600, 3000, 285);
    Option3.setCaption("PROPERTY");
    Option3.move(480, 960, 3000, 285);
    Command1.setCaption("OK");
    Command1.setDefault(true);
    Command1.move(1200, 1800, 1335, 435);
    Option1.setValue(true);
    Command1.Click = [this] {
      for (ui::OptionButton* o : {&Option1, &Option2, &Option3})
        if (o->value()) *this->chosen = o->caption();
    };
    Activate = [this] { Option1.SetFocus(); };
  }
};

// Real arrows move the choice along the option buttons, round at the ends, and the screen shows
// it; Space chooses the button that has the keys; Enter then answers with that choice.
TEST_F(WindowManager, TheArrowsAndSpaceChooseAmongOptionButtons) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<Frame>()));
  std::string chosen;
  app.define<Choosing>("Choosing", [&chosen] { return std::make_unique<Choosing>(&chosen); });
  auto& d = app.form<Choosing>();
  host.dispatch([&] { d.show(); });
  ui::OptionButton* buttons[] = {&d.Option1, &d.Option2, &d.Option3};
  auto widgetOf = [&](ui::Control& c) { return host.view(d)->widget(c); };
  qttest::settleUntil([&] { return QApplication::focusWidget() == widgetOf(d.Option1); });
  ASSERT_EQ(QApplication::focusWidget(), widgetOf(d.Option1));
  const struct {
    const char* key;
    int chosen;
  } steps[] = {{"Down", 1}, {"Down", 2}, {"Down", 0}, {"Up", 2}, {"Left", 1}, {"Right", 2}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    keys({QString::fromLatin1(step.key)});
    EXPECT_EQ(QApplication::focusWidget(), widgetOf(*buttons[step.chosen]));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(buttons[i]->value(), i == step.chosen) << i;
      auto* shown = qobject_cast<QAbstractButton*>(widgetOf(*buttons[i]));
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->isChecked(), i == step.chosen) << i;
    }
  }
  host.dispatch([&] { d.Option2.SetFocus(); });
  qttest::settle(200);
  keys({QStringLiteral("space")});
  EXPECT_TRUE(d.Option2.value());
  EXPECT_FALSE(d.Option3.value());
  keys({QStringLiteral("Return")});
  EXPECT_EQ(chosen, "DEPOSITS");
}

// How much of a title on the bar is drawn in the highlight colour, from 0 to 1.
double highlightedShare(QMenuBar* bar, QAction* title) {
  const QImage image = bar->grab(bar->actionGeometry(title)).toImage();
  const QRgb highlight = bar->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      lit += (image.pixel(x, y) & 0xFFFFFF) == (highlight & 0xFFFFFF);
  return image.isNull() ? 0 : double(lit) / (image.width() * image.height());
}

// Real keys: Alt+F drops File down and one Escape takes the menu away, but the bar keeps the
// keys (a letter goes to the titles) and shows it with the title highlighted; the second Escape
// gives the keys back, and no title stays highlighted. The main window with no window open, and
// a window's own bar.
TEST_F(WindowManager, TheTitleHoldingTheKeysIsHighlightedUntilTheSecondEscape) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<MainMenus>()));
  struct Case {
    const char* what;
    std::function<QMenuBar*()> open;
  };
  const Case cases[] = {
      {"the main window's bar", [&] { return static_cast<QMenuBar*>(host.mainWindow()->bar()); }},
      {"a window's own bar",
       [&] {
         auto& w = app.form<TypedDialog>();
         host.dispatch([&] { w.show(); });
         QWidget* box = host.view(w)->widget(w.Text1);
         qttest::settleUntil([&] { return QApplication::focusWidget() == box; });
         return host.view(w)->menuBar();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QPointer<QMenuBar> bar = c.open();
    ASSERT_TRUE(bar);
    QAction* file = bar->actions().front();
    EXPECT_EQ(highlightedShare(bar, file), 0.0);
    keys({QStringLiteral("alt+f")});
    ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+F dropped nothing down";
    EXPECT_GT(highlightedShare(bar, file), 0.3) << "the title of the open menu is not highlighted";
    keys({QStringLiteral("Escape")});
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(QApplication::focusWidget(), bar.data()) << "the bar gave the keys back at once";
    EXPECT_GT(highlightedShare(bar, file), 0.3)
        << "the bar holds the keys and shows no title highlighted";
    keys({QStringLiteral("Escape")});
    EXPECT_EQ(highlightedShare(bar, file), 0.0) << "a title stays highlighted";
  }
}

// A grid whose current cell is painted, and a button that has the keys when the window opens,
// as in the sale mark-off window.
struct MarkingOff : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  ui::CommandButton Command1{*this, "Command1"};
  MarkingOff() : ui::Form("MarkingOff") {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 6450, 4200);
    SS1.move(120, 120, 6000, 2400);
    SS1.setMaxRow(3);
    SS1.setMaxCol(4);
    Command1.setCaption("Auto Mark Off");
    Command1.move(120, 2760, 1800, 375);
    Activate = [this] {
      SS1.SetActiveCell(1, 4);
      Command1.SetFocus();
    };
  }
};

// Figures worked by hand for the empty current cell: the grid with the keys fills it with the
// selection colour, Fusion's (48, 140, 198), and tints it with (0, 90, 200) at 60/255:
// (37, 128, 198). The grid without them takes the inactive selection colour, which Fusion gives
// as the active one, so the desktop's grey, Fusion's (184, 184, 184), tinted with itself.
TEST_F(WindowManager, TheCurrentCellShowsWhetherTheGridHasTheKeys) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<Frame>()));
  auto& w = app.form<MarkingOff>();
  host.dispatch([&] { w.show(); });
  auto* grid = qobject_cast<QTableView*>(host.view(w)->widget(w.SS1));
  QWidget* button = host.view(w)->widget(w.Command1);
  ASSERT_TRUE(grid && button);
  qttest::settleUntil([&] { return QApplication::focusWidget() == button; });
  ASSERT_EQ(QApplication::focusWidget(), button);
  auto cell = [&] {
    qttest::settle(100);
    const QRect r = grid->visualRect(grid->model()->index(0, 3));
    return grid->viewport()->grab(r).toImage().pixelColor(r.width() / 2, r.height() / 2);
  };
  auto near = [](QColor c, int r, int g, int b) {
    return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 &&
           std::abs(c.blue() - b) <= 2;
  };
  auto text = [](QColor c) { return c.name().toStdString(); };
  EXPECT_TRUE(near(cell(), 184, 184, 184)) << text(cell());
  const QRect first = grid->visualRect(grid->model()->index(0, 3));
  clickAt(grid->viewport()->mapToGlobal(first.center()));
  ASSERT_EQ(QApplication::focusWidget(), grid);
  EXPECT_TRUE(near(cell(), 37, 128, 198)) << text(cell());
  clickAt(button->mapToGlobal(button->rect().center()));
  ASSERT_EQ(QApplication::focusWidget(), button);
  EXPECT_TRUE(near(cell(), 184, 184, 184))
      << "the cell keeps the tint of the keys: " << text(cell());
}

// A folder box, the picture beside it that opens the folder picker, a tick, and OK as the
// Default button, as in the MetaStock folder window.
struct FolderWithPicture : ui::Form {
  ui::TextBox Text2{*this, "Text2"};
  ui::PictureBox Picture1{*this, "Picture1"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::CommandButton Command1{*this, "Command1"};
  int pickers = 0, oks = 0;
  FolderWithPicture() : ui::Form("FolderWithPicture") {
    setBorderStyle(ui::bsFixedDialog);
    move(0, 0, 6885, 1950);
    Text2.move(2520, 120, 3900, 315);
    Picture1.move(6420, 120, 315, 315);
    Picture1.setPicture("browse");
    Check1.setCaption("Tick this box");
    Check1.move(120, 600, 6500, 255);
    Command1.setCaption("OK");
    Command1.setDefault(true);
    Command1.move(1800, 1020, 1335, 375);
    Picture1.Click = [this] { ++pickers; };
    Command1.Click = [this] { ++oks; };
    Activate = [this] { Text2.SetFocus(); };
  }
};

// Real keys: Tab from the folder box reaches the picture, which shows that it has the keys; a
// picture is no button, so Space there does nothing and Enter presses OK, the Default button;
// the next Tab reaches the tick, and Space ticks it.
TEST_F(WindowManager, APictureThatTakesTheKeysShowsThemAndLeavesEnterToTheDefault) {
  ASSERT_NO_FATAL_FAILURE(mainWindowUp(host, app.form<Frame>()));
  auto& w = app.form<FolderWithPicture>();
  host.dispatch([&] { w.show(); });
  QWidget* box = host.view(w)->widget(w.Text2);
  QWidget* picture = host.view(w)->widget(w.Picture1);
  ASSERT_TRUE(box && picture);
  qttest::settleUntil([&] { return QApplication::focusWidget() == box; });
  ASSERT_EQ(QApplication::focusWidget(), box);
  const QImage without = picture->grab().toImage();
  keys({QStringLiteral("Tab")});
  ASSERT_EQ(QApplication::focusWidget(), picture);
  EXPECT_NE(picture->grab().toImage(), without) << "the picture has the keys and does not show it";
  keys({QStringLiteral("space")});
  EXPECT_EQ(w.pickers, 0);
  keys({QStringLiteral("Return")});
  EXPECT_EQ(w.oks, 1) << "Enter on the picture did not press OK";
  EXPECT_EQ(w.pickers, 0);
  keys({QStringLiteral("Tab")});
  EXPECT_EQ(picture->grab().toImage(), without) << "the picture shows the keys after they left";
  keys({QStringLiteral("space")});
  EXPECT_EQ(w.Check1.value(), 1);
  EXPECT_EQ(w.pickers, 0);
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
