#include "framework/pfonts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework_test_support.h"
#include "platform/runtime/parse.h"
#include "platform/ui/input.h"
#include "services/tasks.h"

namespace reports {
namespace {

namespace input = ui::input;

struct PFontsTest : ::testing::Test, framework_test::Booted {
  PFonts& open() {
    auto& w = app.form<PFonts>();
    w.show();
    return w;
  }
};

// The window holds the task name only while it is open. As it closes the name goes back to the
// window that recorded it before, when that window is still open (not when it closed meanwhile,
// as a report that could not be laid out does), and a name recorded meanwhile by a window still
// open stays.
TEST_F(PFontsTest, GivesTheTaskNameBackOnlyToAWindowStillOpen) {
  struct Case {
    const char* before;     // recorded before the window opens; "" for none
    bool beforeCloses;      // that window closes while this one is open
    const char* meanwhile;  // recorded while this one is open; null for none
    const char* after;
  } cases[] = {{"", false, nullptr, ""},
               {"COStatus", false, nullptr, "COStatus"},
               {"COStatus", true, nullptr, ""},
               {"", false, "Adjust", "Adjust"},
               {"COStatus", true, "Adjust", "Adjust"}};
  for (const Case& c : cases) {
    ui::Form earlier(c.before), later(c.meanwhile ? c.meanwhile : "");
    if (*c.before) services::RecordTask(*sys, earlier, c.before);
    PFonts& w = open();
    EXPECT_EQ(state->OpenFormName, "PFonts");
    if (c.beforeCloses) services::ForgetTask(*sys, earlier);
    if (c.meanwhile) services::RecordTask(*sys, later, c.meanwhile);
    input::click(w.Command4);
    EXPECT_EQ(state->OpenFormName, c.after) << c.before;
    EXPECT_EQ(state->HelpContextId, "99");
    services::ForgetTask(*sys, later);
    services::ForgetTask(*sys, earlier);
    EXPECT_EQ(state->OpenFormName, "");
  }
}

// Shown modeless (by a task's font check) the window gives the menus back as it closes, also
// where the window that checked has closed meanwhile and left them off; shown modal (by the
// preferences, which hold them off) or over a list window it leaves them as they are, whatever
// way it is left.
TEST_F(PFontsTest, MenusComeBackOnlyWhenNoCallerHoldsThem) {
  state->Font1Name = "Arial";
  state->Font1Size = "9";
  state->Font2Name = "Arial";
  state->Font2Size = "8";
  const struct {
    bool menusOn;
    bool listOpen;
    bool modal;
    bool save;
    bool onAfter;
  } cases[] = {{true, false, false, false, true},  {true, false, false, true, true},
               {false, false, false, false, true}, {false, false, true, false, false},
               {false, false, true, true, false},  {false, true, false, false, false}};
  shell::Main& m = main();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.menusOn) + std::to_string(c.listOpen) + std::to_string(c.modal) +
                 std::to_string(c.save));
    if (c.menusOn) services::MenusOn(*sys);
    else services::MenusOff(*sys);
    state->ListFormOpen = c.listOpen;
    bool offWhileOpen = false;
    auto leave = [&](PFonts& w) {
      offWhileOpen = !m.mnuFile.enabled();
      input::click(c.save ? w.Command3 : w.Command4);
    };
    if (c.modal) {
      host.onModal("PFonts", [&](ui::Form& f) { leave(static_cast<PFonts&>(f)); });
      app.form<PFonts>().showModal();
      host.verifyDone();
    } else {
      leave(open());
    }
    EXPECT_TRUE(offWhileOpen);
    EXPECT_FALSE(app.find("PFonts"));
    EXPECT_EQ(m.mnuFile.enabled(), c.onAfter);
  }
}

// What each font dialog is asked to offer and preset, and what the fonts keep afterwards.
// The stored choice is shown step by step, the fonts of the four boxes first and then their
// texts; the first step that fails, a size that is no number or one beyond every number alike,
// ends the showing quietly with the boxes not yet filled empty. A font dialog then opened is
// preset with the stored name and no size.
TEST_F(PFontsTest, AStoredSizeThatDoesNotReadLeavesTheBoxesEmptyAndTheWindowOpen) {
  struct Case {
    const char* size1;
    const char* size2;
    bool shown;
  } cases[] = {
      {"9", "8", true},
      {"unknown", "8", false},
      {"9", "1E400", false},
      {"-1E400", "8", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size1) + " " + c.size2);
    state->Font1Name = "Arial";
    state->Font1Size = c.size1;
    state->Font2Name = "Tahoma";
    state->Font2Size = c.size2;
    state->ReportGraphs = "True";
    PFonts* w = nullptr;
    ASSERT_NO_THROW(w = &open());
    EXPECT_TRUE(app.loaded<PFonts>());
    EXPECT_EQ(w->Label8.caption(), c.shown ? "Arial" : "");
    EXPECT_EQ(w->Label9.caption(), c.shown ? c.size1 : "");
    EXPECT_EQ(w->Label10.caption(), c.shown ? "Tahoma" : "");
    EXPECT_EQ(w->Label11.caption(), c.shown ? c.size2 : "");
    EXPECT_EQ(w->Check1.value(), c.shown ? 1 : 0);
    host.answerFontDialog(false);
    ASSERT_NO_THROW(input::click(w->Command1));
    ASSERT_FALSE(host.fontDialogs().empty());
    const double preset = rt::isNumeric(c.size1) && std::string(c.size1) == "9" ? 9 : 0;
    EXPECT_EQ(host.fontDialogs().back().font, (ui::Font{"Arial", preset}));
    input::click(w->Command4);
    EXPECT_TRUE(host.failures().empty());
  }
}

TEST_F(PFontsTest, FontDialogsOfferAndPresetAsTheOptionsSay) {
  state->Font1Name = "Arial";
  state->Font1Size = "9";
  state->Font2Name = "Arial";
  state->Font2Size = "8";
  PFonts& w = open();
  EXPECT_TRUE(w.Option2.value());

  host.answerFontDialog(true, [](ui::FontChoice& c) { c.font = {"Courier New", 10, true, true}; });
  input::click(w.Command1);
  host.answerFontDialog(true, [](ui::FontChoice& c) { c.font = {"Times New Roman", 7, true}; });
  input::click(w.Command2);
  input::click(w.Option1);
  host.answerFontDialog(false);
  input::click(w.Command1);

  const auto& asked = host.fontDialogs();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].title, "Printer Fonts 1");
  EXPECT_EQ(asked[0].font, (ui::Font{"Arial", 9}));
  EXPECT_TRUE(asked[0].scalableOnly && asked[0].ansiOnly && asked[0].printerFonts);
  EXPECT_EQ(asked[0].minSize, 5);
  EXPECT_EQ(asked[0].maxSize, 12);
  // Font 2 is preset with font 1's bold and italic, and keeps neither.
  EXPECT_EQ(asked[1].title, "Printer Fonts 2");
  EXPECT_EQ(asked[1].font, (ui::Font{"Arial", 8, true, true}));
  // Every font, any size.
  EXPECT_FALSE(asked[2].scalableOnly || asked[2].ansiOnly);
  EXPECT_EQ(asked[2].minSize, 0);
  EXPECT_EQ(asked[2].maxSize, 0);
  EXPECT_EQ(asked[2].font, (ui::Font{"Courier New", 10, true, true}));

  // The cancelled dialog left font 1 as the first dialog made it.
  EXPECT_EQ(state->Font1Name, "Courier New");
  EXPECT_EQ(state->Font1Size, "10");
  EXPECT_TRUE(state->Font1Bold && state->Font1Italic);
  EXPECT_EQ(state->Font2Name, "Times New Roman");
  EXPECT_EQ(state->Font2Size, "7");
  EXPECT_EQ(w.Label10.caption(), "Times New Roman");
  EXPECT_EQ(w.Label11.font(), (ui::Font{"Times New Roman", 7}));
}

// A settings file that cannot be rewritten is said once; SAVE still closes the window, and the
// fonts chosen stay in use until the program ends, as after CLOSE.
TEST_F(PFontsTest, AFailedSaveIsReportedOnceAndTheFontsStayInUse) {
  std::filesystem::remove(home.windowsDir() + "zerb.ini");
  std::filesystem::create_directories(home.windowsDir() + "zerb.ini");
  state->Font1Name = "Arial";
  state->Font1Size = "9";
  state->Font2Name = "Arial";
  state->Font2Size = "8";
  PFonts& w = open();
  host.expectMessage("");
  input::click(w.Command3);
  host.verifyDone();
  EXPECT_EQ(host.messages().size(), 1u);
  EXPECT_FALSE(app.find("PFonts"));
  EXPECT_EQ(state->Font1Name, "Arial");
  EXPECT_EQ(state->Font1Size, "9");
  EXPECT_EQ(state->Font2Name, "Arial");
  EXPECT_EQ(state->Font2Size, "8");
  EXPECT_EQ(state->ReportGraphs, "False");
}

}  // namespace
}  // namespace reports
