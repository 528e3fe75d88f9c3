// Forms' life (load, show, modal runs, unload with cancel, fresh instances), menus and their
// shortcuts, timers, and the test host's refusal of anything nobody expected.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "scenario/test_host.h"

namespace {

using Log = std::vector<std::string>;
// The handlers of the forms below reach the log through this pointer, so it must point at a live
// Log before a form is loaded: note() does not check for null.
Log* g_log = nullptr;
void note(std::string s) { g_log->push_back(std::move(s)); }

// Each handler notes its own name, so a test compares the order of events as one list. A click on
// OK unloads the form, and that is what ends a modal run of it.
struct Dialog : ui::Form {
  Dialog() : ui::Form("Dialog") {
    Load = [] { note("Dialog.Load"); };
    Activate = [] { note("Dialog.Activate"); };
    Unload = [](int&) { note("Dialog.Unload"); };
    OK.Click = [this] { unload(); };
  }
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton OK{*this, "OK"};
  int runs = 0;  // a fresh instance starts at 0 again
};

struct Main : ui::Form {
  Main() : ui::Form("Main") {
    // TheFrameUnloadsItsChildrenFirst relies on this: a Dialog made an MDI child is unloaded along
    // with the frame.
    setMdiFrame(true);
    Load = [] { note("Main.Load"); };
    Activate = [] { note("Main.Activate"); };
    Deactivate = [] { note("Main.Deactivate"); };
    QueryUnload = [this](int& cancel, int mode) {
      // Noted before the answer is given, so a refused attempt shows in the log too. Mode 0 is the
      // close box, 1 a call of unload() from code.
      note("Main.QueryUnload:" + std::to_string(mode));
      cancel = refuse;
    };
    Unload = [](int&) { note("Main.Unload"); };
    mnuOpen.Click = [this] {
      // form<Dialog>() loads the dialog and showModal() holds this handler until it is unloaded,
      // so the note after it marks the moment control comes back.
      app().form<Dialog>().showModal();
      note("showModal returned");
    };
    mnuFile.Click = [] { note("mnuFile.Click"); };
    mnuDelete.Click = [] { note("mnuDelete.Click"); };
    mnuBanklist.Click = [] { note("mnuBanklist.Click"); };
    mnuFind.Click = [] { note("mnuFind.Click"); };
  }
  int refuse = 0;
  ui::TextBox Text1{*this, "Text1"};
  // A menu takes its parent by reference, so a parent is declared ahead of its items.
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuOpen{mnuFile, "mnuOpen", "&Open", {ui::key::F2}};
  ui::Menu mnuBanklist{mnuFile, "mnuBanklist", "&Bank Accounts List", {ui::key::F4}};
  ui::Menu mnuFind{mnuFile, "mnuFind", "&Search", {'F', ui::kCtrlMask}};
  ui::Menu mnuEdit{*this, "mnuEdit", "&Edit"};
  ui::Menu mnuDelete{mnuEdit, "mnuDelete", "&Delete", {ui::key::Delete, ui::kShiftMask}};
};

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() { g_log = &log; }
  void TearDown() override {
    // An expectation left unmet becomes a failure here, so this call comes before the list is
    // checked. A test that provokes host failures on purpose cannot use this fixture.
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty()) << host.failures().front();
  }
  // Declared ahead of the host and the application, so it is destroyed after them and a handler
  // that ran during their destruction would still have a log.
  Log log;
  scenario::TestHost host;
  ui::Application app{host};
};

TEST_F(Lifecycle, TouchingLoadsOnceAndFormsAreListedInLoadOrder) {
  app.define<Main>("Main");
  // Defining a class makes no instance: find() only looks, while form() loads at the first call
  // and hands back the same form at the next.
  EXPECT_EQ(app.find<Main>(), nullptr);
  Main& m = app.form<Main>();
  app.form<Main>();
  EXPECT_TRUE(m.loaded());
  EXPECT_FALSE(m.visible());
  app.form<Dialog>();
  ASSERT_EQ(app.forms().size(), 2u);
  EXPECT_EQ(app.forms()[0], &m);
  EXPECT_EQ(log, (Log{"Main.Load", "Dialog.Load"}));
  EXPECT_EQ(app.form("dialog"), &app.form<Dialog>());  // by name, case ignored
}

// One name finds one window class: a second name for a class, or a name (in any letter case)
// taken by another class, would make one of the names find the wrong window, and is refused
// when the program defines its windows. Defining a class again under its own name only
// changes how it is made.
TEST_F(Lifecycle, AWindowClassHasOneNameAndANameOneClass) {
  app.define<Main>("Main");
  EXPECT_THROW(app.define<Main>("Frame"), std::logic_error);
  EXPECT_THROW(app.define<Dialog>("MAIN"), std::logic_error);
  EXPECT_NO_THROW(app.define<Main>("main"));
  // The second definition, spelled "main", leaves the name as first given.
  EXPECT_EQ(app.definedNames(), (std::vector<std::string>{"Main"}));
  EXPECT_EQ(app.form("main"), &app.form<Main>());
  EXPECT_EQ(app.form("Frame"), nullptr);
  log.clear();
}

TEST_F(Lifecycle, ModalRunReturnsWhenTheFormUnloadsAndTheFormBelowIsActivatedAgain) {
  Main& m = app.form<Main>();
  m.show();
  log.clear();
  // The steps are registered before the key is sent, because showModal() runs them before it
  // returns. The click on OK must come last in them, or the run would end with the form still
  // open.
  host.onModal("Dialog", [&](ui::Form& d) {
    note("steps");
    EXPECT_EQ(app.activeForm(), &d);
    ui::input::click(static_cast<Dialog&>(d).OK);
  });
  ui::input::key(m, {ui::key::F2, 0, 0});
  // There is no mnuFile.Click here: a shortcut raises the item's own Click alone, while choose()
  // goes through the top menu and raises that one first.
  EXPECT_EQ(log, (Log{"Dialog.Load", "Main.Deactivate", "Dialog.Activate", "steps", "Dialog.Unload",
                      "Main.Activate", "showModal returned"}));
  EXPECT_EQ(app.activeForm(), &m);
  EXPECT_EQ(app.find<Dialog>(), nullptr);
}

// A modal window holds the program: the menus of the window below answer neither a click nor
// their shortcut until it closes, and then do again.
TEST_F(Lifecycle, AModalWindowLeavesTheMenusBelowItOff) {
  Main& m = app.form<Main>();
  m.show();
  host.onModal("Dialog", [&](ui::Form& d) {
    log.clear();
    ui::input::choose(m.mnuBanklist);
    ui::input::key(d, {ui::key::F4, 0, 0});
    EXPECT_EQ(log, Log{});
    ui::input::click(static_cast<Dialog&>(d).OK);
  });
  // Returns only once the steps above have closed the dialog, so the same choice made below meets
  // no modal window.
  ui::input::choose(m.mnuOpen);
  log.clear();
  ui::input::choose(m.mnuBanklist);
  EXPECT_EQ(log, (Log{"mnuFile.Click", "mnuBanklist.Click"}));
}

TEST_F(Lifecycle, AnUnloadedFormComesBackFresh) {
  Dialog& d = app.form<Dialog>();
  d.runs = 5;
  d.Text1.setText("old");
  {
    ui::Application::UserEvent e(app);
    d.unload();
  }
  // The name d still refers to the old instance, so what follows reads the form through the new
  // reference.
  Dialog& again = app.form<Dialog>();
  EXPECT_EQ(again.runs, 0);
  EXPECT_EQ(again.Text1.text(), "");
}

TEST_F(Lifecycle, QueryUnloadMayCancelAndTellsTheCloseBoxFromCode) {
  Main& m = app.form<Main>();
  m.show();
  log.clear();
  m.refuse = 1;
  ui::input::closeBox(m);
  EXPECT_TRUE(m.loaded());
  EXPECT_FALSE(m.unload());
  m.refuse = 0;
  EXPECT_TRUE(m.unload());
  // Three attempts, three queries: the close box and the first unload() are refused, and only the
  // last attempt goes on to Unload.
  EXPECT_EQ(log,
            (Log{"Main.QueryUnload:0", "Main.QueryUnload:1", "Main.QueryUnload:1", "Main.Unload"}));
}

TEST_F(Lifecycle, TheFrameUnloadsItsChildrenFirst) {
  Main& m = app.form<Main>();
  Dialog& d = app.form<Dialog>();
  d.setMdiChild(true);
  // Starts at a value that is no mode used here, so the check below also proves the child was
  // asked. Its handler notes nothing, which is why the log shows only its Unload.
  int mode = -1;
  d.QueryUnload = [&](int&, int how) { mode = how; };
  log.clear();
  EXPECT_TRUE(m.unload());
  EXPECT_EQ(mode, ui::vbFormMDIForm);
  EXPECT_EQ(log, (Log{"Main.QueryUnload:1", "Dialog.Unload", "Main.Unload"}));
}

TEST_F(Lifecycle, MenuShortcutsWorkOnlyOnVisibleEnabledItems) {
  Main& m = app.form<Main>();
  m.show();
  log.clear();
  // A switched-off top menu does not kill its items' shortcuts; the item's own state does.
  m.mnuFile.setEnabled(false);
  // In this notation ^ is Ctrl and + is Shift. The small f matches the shortcut declared with 'F'.
  ui::input::keys(m, "{F4}^f+{DEL}");
  EXPECT_EQ(log, (Log{"mnuBanklist.Click", "mnuFind.Click", "mnuDelete.Click"}));
  log.clear();
  m.mnuBanklist.setEnabled(false);
  m.mnuFind.setVisible(false);
  ui::input::keys(m, "{F4}^f");
  EXPECT_TRUE(log.empty());
  // Through the menus a person reaches nothing under a switched-off menu.
  ui::input::choose(m.mnuOpen);
  EXPECT_TRUE(log.empty());
  m.mnuFile.setEnabled(true);
  m.mnuBanklist.setEnabled(true);
  ui::input::choose(m.mnuBanklist);
  EXPECT_EQ(log, (Log{"mnuFile.Click", "mnuBanklist.Click"}));
  EXPECT_EQ(m.mnuFind.shortcut().text(), "Ctrl+F");
  EXPECT_EQ(m.mnuDelete.shortcut().text(), "Shift+Del");
  EXPECT_EQ(m.mnuFile.accessKey(), 'F');
}

TEST_F(Lifecycle, PopupMenuRunsTheChosenItemBeforeReturning) {
  Main& m = app.form<Main>();
  m.mnuEdit.setVisible(false);  // a menu kept only for pop-ups
  m.show();
  log.clear();
  // The choice is set before the menu pops up, as PopupMenu() returns only after it is made. An
  // empty name picks nothing, so the second call adds no line to the log.
  host.expectPopup("mnuDelete");
  m.PopupMenu(m.mnuEdit);
  log.push_back("after");
  host.expectPopup("");
  m.PopupMenu(m.mnuEdit);
  EXPECT_EQ(log, (Log{"mnuDelete.Click", "after"}));
}

TEST_F(Lifecycle, TimersFireOnTheVirtualClockWhileTheirFormIsLoaded) {
  Dialog& d = app.form<Dialog>();
  ui::Timer t{d, "Timer1"};
  int ticks = 0;
  t.Tick = [&] { ++ticks; };
  t.setInterval(600);
  app.advance(599);
  EXPECT_EQ(ticks, 0);
  // From 599 to 1899 the clock passes 600, 1200 and 1800, hence three ticks from one call. It then
  // stands at 1899, not at the last tick.
  app.advance(1300);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(app.now(), 1899);
  t.setEnabled(false);
  app.advance(5000);
  EXPECT_EQ(ticks, 3);
  t.setEnabled(true);
  t.Tick = [&] {
    ++ticks;
    d.unload();
  };
  // 5000 holds eight intervals of 600, yet one tick is counted, since the handler unloads the
  // timer's form.
  app.advance(5000);
  EXPECT_EQ(ticks, 4);  // unloading stops it
}

TEST_F(Lifecycle, ImplicitFocusOnAnotherWindowActivatesIt) {
  Main& m = app.form<Main>();
  m.show();
  Dialog& d = app.form<Dialog>();
  d.show();
  log.clear();
  m.Text1.SetFocus();
  EXPECT_EQ(app.activeForm(), &m);
  // Dialog sets no Deactivate handler, so its loss of the active place leaves no line.
  EXPECT_EQ(log, (Log{"Main.Activate"}));
}

TEST(TestHost, FailsOnAMessageNobodyExpectedAndShowsItsText) {
  Log log;
  g_log = &log;
  scenario::TestHost host;
  ui::Application app{host};
  try {
    app.MsgBox("Portfolio must be selected", ui::vbOKOnly, "Status");
    FAIL() << "no failure";
  } catch (const scenario::HostFailure& e) {
    EXPECT_EQ(std::string(e.what()),
              "unexpected message box \"Portfolio must be selected\" (title \"Status\")");
  }
  ASSERT_EQ(host.failures().size(), 1u);

  // An expectation is bound to its text: a box with another text fails just as one nobody
  // expected.
  host.expectMessage("Fonts have not been selected", ui::vbOK);
  EXPECT_THROW(app.MsgBox("Something else"), scenario::HostFailure);
  host.expectMessage("Only OK here", ui::vbYes);
  EXPECT_THROW(app.MsgBox("Only OK here"), scenario::HostFailure);  // Yes is not offered

  host.expectMessage("Delete?", ui::vbNo);
  host.expectInput("Enter the drive", "");
  EXPECT_EQ(app.MsgBox("Delete?", ui::vbYesNo + ui::vbQuestion), ui::vbNo);
  // The host's scripted answer wins over the default offered, "C:", which is only recorded for the
  // test to read.
  EXPECT_EQ(app.InputBox("Enter the drive", "Drive", "C:"), "");
  EXPECT_EQ(host.lastMessage().answer, ui::vbNo);
  EXPECT_EQ(host.inputs().back().defaultText, "C:");

  host.expectMessage("never shown");
  // Records the unmet expectation as a failure and does not throw, so the message is read from the
  // list.
  host.verifyDone();
  EXPECT_EQ(host.failures().back(), "message box \"never shown\" was expected and never came");
}

// A test that reads the last message where none came fails with its own failure, and the
// test program goes on.
TEST(TestHost, TheLastMessageWhereNoneCameFailsTheTestThatAsks) {
  // No form is made in this test, so g_log is not set.
  scenario::TestHost host;
  ui::Application app{host};
  try {
    (void)host.lastMessage();
    FAIL() << "no failure";
  } catch (const scenario::HostFailure& e) {
    EXPECT_EQ(std::string(e.what()), "no message box was shown");
  }
  EXPECT_EQ(host.failures(), std::vector<std::string>{"no message box was shown"});
  host.expectMessage("Saved");
  app.MsgBox("Saved", ui::vbOKOnly, "Save");
  EXPECT_EQ(host.lastMessage().title, "Save");
}

TEST(TestHost, FailsAModalFormThatNobodyDrivesOrThatStaysOpen) {
  Log log;
  g_log = &log;
  scenario::TestHost host;
  ui::Application app{host};
  EXPECT_THROW(app.form<Dialog>().showModal(), scenario::HostFailure);
  // Steps that do nothing leave the dialog open. The host then fails the run instead of waiting
  // for a close that cannot come.
  host.onModal("Dialog", [](ui::Form&) {});
  EXPECT_THROW(app.form<Dialog>().showModal(), scenario::HostFailure);
  EXPECT_EQ(host.failures().back(), "modal form Dialog is still open after its steps");
}

}  // namespace
