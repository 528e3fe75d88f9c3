// The extended dividend headings and stop-loss windows, opened modally as the preferences
// window opens them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "lists/divheads_window.h"
#include "lists/lists_test_support.h"
#include "lists/stoploss_window.h"
#include "platform/ui/input.h"
#include "services/boxes.h"

namespace lists {
namespace {

using lists_test::readBytes;
namespace input = ui::input;

// A desk whose settings already hold four dividend headings, each a name and a flag kept as text,
// with the rest of the table left empty. The flags differ on purpose: "1" is ticked, " 0" with its
// leading blank is not, and "2" is neither.
struct Prefs : lists_test::Desk {
  Prefs() {
    state.ExtendedDividendHeadings = {
        {{"Taxable", "1"}, {"Tax Free", "1"}, {"Tax Def'rd", " 0"}, {"unnamed", "2"}}};
  }
  template <class F>
  void run(std::function<void(F&)> steps) {
    // The steps are registered before showModal because they run while that call is still in
    // progress, and they have to end by closing the window. A temporary F is built just to learn
    // the name the host waits for, which also makes the cast back to F hold.
    host.onModal(F(*sys).name(), [&](ui::Form& f) { steps(static_cast<F&>(f)); });
    app.form<F>().showModal();
    host.verifyDone();
  }
};

TEST(DivHeadsTest, OpensWithTheTableAndSavesAllTenKeys) {
  Prefs d;
  d.run<DivHeads>([&](DivHeads& w) {
    EXPECT_EQ(d.state.OpenFormName, "DivHeads");
    EXPECT_EQ(w.Label8.caption(), "Growth");
    EXPECT_EQ(w.Check1[2].value(), 0);
    EXPECT_EQ(w.Check1[2].caption(), "NO");
    EXPECT_EQ(w.Check1[3].value(), 1);  // a flag other than 0 or 1 counts as ticked
    // Opening alone has turned the stored "2" into "1"; nothing is saved yet, and this does not
    // count as a change.
    EXPECT_EQ(d.state.ExtendedDividendHeadings[3][1], "1");
    EXPECT_FALSE(w.changed());
    // A comma parts heading from flag in QEL.ini, so commas and outer blanks do not survive the
    // save: this text is kept as "Tax Free".
    w.Text1[1].setText(" Tax, Free, ");
    input::click(w.Check1[0]);
    input::click(w.Command1);
  });
  EXPECT_TRUE(d.app.loaded<services::RecSav>());
  EXPECT_EQ(d.state.OpenFormName, "");
  EXPECT_EQ(d.state.ExtendedDividendHeadings[1][0], "Tax Free");
  EXPECT_EQ(d.state.ExtendedDividendHeadings[0][1], " 0");
  // All ten keys are written though only four headings have names; an empty one leaves nothing
  // before its comma. The unticked flag held in memory as " 0" is a plain 0 here.
  EXPECT_EQ(
      readBytes(d.data("QEL.ini")),
      "[Growth]\r\nDiv0=Taxable, 0\r\nDiv1=Tax Free, 1\r\nDiv2=Tax Def'rd, 0\r\nDiv3=unnamed, 1\r\n"
      "Div4=, 0\r\nDiv5=, 0\r\nDiv6=, 0\r\nDiv7=, 0\r\nDiv8=, 0\r\nDiv9=, 0\r\n");
}

// A settings file that cannot be rewritten is told once, naming it, never with the "SAVED"
// notice; the headings stay in use until the program ends.
TEST(DivHeadsTest, AFailedSaveIsToldNotShownAsSaved) {
  const struct {
    const char* what;
    bool byClose;
  } cases[] = {{"SAVE", false}, {"Yes to the question on Close", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs d;
    // A folder in the file's place makes the write fail even for the superuser, whom a read-only
    // file would not stop.
    std::filesystem::create_directories(d.data("QEL.ini"));
    d.run<DivHeads>([&](DivHeads& w) {
      input::type(w.Text1[4], "Rent");
      // On Close the question comes before the failure, so the messages are announced in that
      // order.
      if (c.byClose) d.host.expectMessage("List has changed\r\nSave Changes ?", ui::vbYes);
      d.host.expectMessage(
          "There is a file access problem. Check paths in Folder Locations\r\nQEL.ini is not an "
          "ordinary file\r\nThese settings were not saved: " +
          d.data("QEL.ini") + " is as it was.");
      input::click(c.byClose ? w.Command2 : w.Command1);
    });
    EXPECT_TRUE(d.host.failures().empty());
    EXPECT_EQ(d.host.messages().size(), c.byClose ? 2u : 1u);
    EXPECT_FALSE(d.app.loaded<services::RecSav>());
    EXPECT_FALSE(d.app.find("DivHeads"));
    // The heading is taken into memory although the file could not be written.
    EXPECT_EQ(d.state.ExtendedDividendHeadings[4][0], "Rent");
    EXPECT_TRUE(std::filesystem::is_directory(d.data("QEL.ini")));
  }
}

TEST(DivHeadsTest, OnlyPassingThroughATickBoxStillAsksOnClose) {
  Prefs d;
  d.run<DivHeads>([&](DivHeads& w) {
    // Only the focus moves: no box is ticked and no text typed, yet the list counts as changed.
    input::focus(w.Check1[4]);
    input::focus(w.Text1[5]);
    EXPECT_TRUE(w.changed());
    d.host.expectMessage("List has changed\r\nSave Changes ?", ui::vbNo);
    input::click(w.Command2);
  });
  EXPECT_FALSE(files_test::onDisk(d.data("QEL.ini")));
  EXPECT_EQ(d.state.ExtendedDividendHeadings[0][1], "1");
  EXPECT_EQ(d.host.lastMessage().title, "Dividend Headings");
}

TEST(DivHeadsTest, EnterTogglesATickBox) {
  Prefs d;
  d.run<DivHeads>([&](DivHeads& w) {
    input::focus(w.Check1[0]);
    // In key strings "~" is Enter. It takes the first box from 1 to 0 and moves on to the next
    // row's heading.
    input::keys(w, "~");
    EXPECT_EQ(w.Check1[0].value(), 0);
    EXPECT_EQ(d.app.activeControl(), &w.Text1[1]);
    EXPECT_EQ(w.Check1[0].caption(), "NO");
    d.host.expectMessage("List has changed\r\nSave Changes ?", ui::vbYes);
    input::click(w.Command2);
  });
  EXPECT_EQ(d.state.ExtendedDividendHeadings[0][1], " 0");
  EXPECT_TRUE(d.app.loaded<services::RecSav>());
}

TEST(SpLossTest, ShowsTheStoredPercentageAndSavesANewOne) {
  Prefs d;
  d.run<SpLoss>([&](SpLoss& w) {
    // Zero shows with a blank where a minus would stand. Both characters are selected, so the
    // typed -10 replaces them.
    EXPECT_EQ(w.Text1.text(), " 0");
    EXPECT_EQ(w.Text1.selLength(), 2);
    input::type(w.Text1, "-10");
    input::keys(w, "~");
  });
  EXPECT_EQ(d.state.StopLoss, -10);
  EXPECT_EQ(readBytes(d.data("QEL.ini")), "[Growth]\r\nStopLoss=-10\r\n");
  EXPECT_TRUE(d.app.loaded<services::RecSav>());
  EXPECT_EQ(d.state.OpenFormName, "");
}

// A settings file that cannot be rewritten is told once with its reason, never shown as saved;
// the percentage holds until the program ends and the window closes.
TEST(SpLossTest, AFailedSaveIsToldWithItsReasonNotShownAsSaved) {
  const struct {
    const char* what;
    bool link;
    const char* why;
  } cases[] = {{"a folder", false, "QEL.ini is not an ordinary file"},
               {"another account's link", true,
                "QEL.ini is a link another account made: it is not followed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs d;
    const std::string away = d.data("elsewhere.ini");
    const std::string held = "[Growth]\r\nStopLoss=5\r\n";
    if (c.link) {
      // The link leads to a real file with valid contents, so the refusal comes from who owns the
      // link, not from a missing target.
      lists_test::writeBytes(away, held);
      ASSERT_EQ(::symlink(away.c_str(), d.data("QEL.ini").c_str()), 0);
      ASSERT_EQ(::lchown(d.data("QEL.ini").c_str(), 40041, 40041), 0);
    } else {
      std::filesystem::create_directories(d.data("QEL.ini"));
    }
    d.run<SpLoss>([&](SpLoss& w) {
      input::type(w.Text1, "-10");
      d.host.expectMessage(
          std::string("There is a file access problem. Check paths in Folder Locations\r\n") +
          c.why + "\r\nThese settings were not saved: " + d.data("QEL.ini") + " is as it was.");
      input::click(w.Command1);
    });
    EXPECT_EQ(d.host.messages().size(), 1u);
    EXPECT_EQ(d.host.lastMessage().title, "Error");
    EXPECT_FALSE(d.app.loaded<services::RecSav>());
    EXPECT_FALSE(d.app.find("SpLoss"));
    EXPECT_EQ(d.state.StopLoss, -10);
    // The old 5 still in the file shows that nothing was written through the link.
    if (c.link) EXPECT_EQ(readBytes(away), held);
    else EXPECT_TRUE(std::filesystem::is_directory(d.data("QEL.ini")));
  }
}

TEST(SpLossTest, RefusesTextThatIsNotANumber) {
  Prefs d;
  d.state.StopLoss = 5;
  d.run<SpLoss>([&](SpLoss& w) {
    // The second character is a capital letter O, so the text looks like 10 but is no number.
    w.Text1.setText("1O");
    d.host.expectMessage(" Data must be numeric ");
    input::click(w.Command1);
    EXPECT_TRUE(w.loaded());
    EXPECT_EQ(d.host.beeps(), 2);
    EXPECT_EQ(w.Text1.text(), "1O");
    // Command2 closes without taking the new number: StopLoss stays 5 and no file is made.
    w.Text1.setText("6.5");
    input::click(w.Command2);
  });
  EXPECT_EQ(d.state.StopLoss, 5);
  EXPECT_FALSE(files_test::onDisk(d.data("QEL.ini")));
}

}  // namespace
}  // namespace lists
