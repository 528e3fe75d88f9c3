/*
 * Works the chooser that leads to a transaction list: files are written to a desk, the form is
 * shown, its controls are clicked and filled in, and the outcome is read from the message, the
 * date fields of the state or the DataList that opened. An expected message is announced before
 * the click that raises it and settled with verifyDone() afterwards. Each case of a table builds
 * its own desk, so dates, windows and files do not carry over to the next. The last test uses the
 * code chooser instead, where a double click on a code opens the list limited to that code.
 */
#include "txnlist/chooser.h"

#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "txnlist/list_window.h"
#include "txnlist/txnlist_test_support.h"

namespace txnlist {
namespace {

using txnlist_test::Desk;
using txnlist_test::Dividend;
using txnlist_test::File;
using txnlist_test::Parcel;
using txnlist_test::writeBytes;
namespace input = ui::input;

// One parcel and an empty dividend file are enough for the equity lists to open; a test that wants
// them refused has to empty the parcel file too.
struct ChooserDesk : Desk {
  ChooserDesk() {
    Parcel p;
    writeBytes(data("Growth.Equ"), p.bytes());
    writeBytes(data("Growth.Div"), "");
  }
  // The form belongs to the application, and opening a list closes it. Tests therefore look it up
  // by name after that and do not use this reference again.
  TLType& chooser() {
    auto& c = app.form<TLType>();
    c.show();
    return c;
  }
};

TEST(ChooserTest, OnlyAnEmptyBoxIsRefused) {
  // Blanks count as empty, and the focus shows which of the two boxes was found wanting.
  const struct {
    const char* start;
    const char* finish;
    const char* focused;  // the box the person is sent back to
  } cases[] = {{"", "30/6/07", "Text1"}, {"  ", "30/6/07", "Text1"}, {"1/7/06", " ", "Text2"}};
  for (const auto& c : cases) {
    ChooserDesk d;
    auto& t = d.chooser();
    // The date boxes come into view with this click, which also switches the choice to a date
    // range; without it the texts below would not be asked for.
    input::click(t.Check1);
    EXPECT_EQ(t.Check1.caption(), "By Date Range");
    EXPECT_TRUE(t.Text1.visible());
    t.Text1.setText(c.start);
    t.Text2.setText(c.finish);
    d.host.expectMessage("Date range invalid");
    input::click(t.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Date Range");
    ASSERT_NE(t.activeControl(), nullptr);
    EXPECT_EQ(t.activeControl()->name(), c.focused) << c.start << " " << c.finish;
    EXPECT_EQ(d.app.find("DataList"), nullptr);
  }
}

// A text that is no date is kept as typed and keyed from its characters as a date's text would
// be (the last four, the fourth and fifth, the first two): no message, and the list opens.
TEST(ChooserTest, ATextThatIsNoDateIsTakenAsTyped) {
  // For "31/2/05" the last four characters are "2/05", the fourth and fifth "2/" and the first two
  // "31", giving "2/052/31". "June" has no fifth character, so its key is one shorter: "June",
  // "e", "Ju". The real date beside each is written out in full and keyed year first.
  const struct {
    const char *start, *finish;
    const char *startText, *endText, *startKey, *endKey;
  } cases[] = {
      {"31/2/05", "30/6/07", "31/2/05", "30/06/2007", "2/052/31", "20070630"},
      {"1/7/06", "June", "01/07/2006", "June", "20060701", "JuneeJu"},
  };
  for (const auto& c : cases) {
    ChooserDesk d;
    auto& t = d.chooser();
    input::click(t.Check1);
    t.Text1.setText(c.start);
    t.Text2.setText(c.finish);
    input::click(t.Command1);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.messages().empty()) << c.start << " " << c.finish;
    EXPECT_EQ(d.state().StartDateText, c.startText);
    EXPECT_EQ(d.state().EndDateText, c.endText);
    EXPECT_EQ(d.state().ReportStartDate, c.startKey);
    EXPECT_EQ(d.state().ReportEndDate, c.endKey);
    EXPECT_NE(d.app.find<DataList>(), nullptr);
  }
}

TEST(ChooserTest, ARangeOpensTheListLimitedToIt) {
  ChooserDesk d;
  auto& t = d.chooser();
  input::click(t.Check1);
  // The stray blanks at either end must not stop the texts from being read as dates.
  t.Text1.setText(" 1/7/06");
  t.Text2.setText("30/6/07 ");
  input::click(t.Command1);
  EXPECT_EQ(d.state().StartDateText, "01/07/2006");
  EXPECT_EQ(d.state().ReportStartDate, "20060701");
  EXPECT_EQ(d.state().ReportEndDate, "20070630");
  auto* w = d.app.find<DataList>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->filter().allTransactions);
  // A list limited to a range is for reading, so its save and edit entries are hidden as well.
  EXPECT_FALSE(w->editable());
  EXPECT_FALSE(w->dlSave.visible());
  EXPECT_FALSE(w->dlEdit.visible());
  EXPECT_EQ(d.app.find("TLType"), nullptr);
}

TEST(ChooserTest, AStartAfterTheFinishIsTakenAsTyped) {
  ChooserDesk d;
  auto& t = d.chooser();
  input::click(t.Check1);
  t.Text1.setText("1/7/07");
  t.Text2.setText("30/6/07");
  input::click(t.Command1);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.messages().empty());
  // The later start is stored as it came: the two dates are neither compared nor swapped.
  EXPECT_EQ(d.state().ReportStartDate, "20070701");
  EXPECT_EQ(d.state().ReportEndDate, "20070630");
  auto* w = d.app.find<DataList>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->filter().allTransactions);
  EXPECT_EQ(d.app.find("TLType"), nullptr);
}

TEST(ChooserTest, KindsWithoutDataOrWithoutTheirListSaySo) {
  // A null file leaves the named file unwritten, which gives the "no transactions" message. One
  // byte is enough to count as data, and the answer then changes to the list not being available.
  const struct {
    ui::OptionButton TLType::*option;
    const char* file;  // given one byte, or none
    const char* message;
  } cases[] = {
      {&TLType::Option2, nullptr, "There are no DEPOSIT transactions for this portfolio"},
      {&TLType::Option3, nullptr, "There are no PROPERTY transactions for this portfolio"},
      {&TLType::Option4, nullptr,
       "There are no PUT and CALL OPTIONS transactions for this portfolio"},
      {&TLType::Option2, "Growth.Dep", "The DEPOSIT list is not available yet"},
      {&TLType::Option4, "Growth.Opt", "The PUT and CALL OPTIONS list is not available yet"},
  };
  for (const auto& c : cases) {
    ChooserDesk d;
    d.state().DepositFileName = "Growth.Dep";
    d.state().OptionFileName = "Growth.Opt";
    d.state().PropertyFileName = "Growth.Pty";
    if (c.file) writeBytes(d.data(c.file), "x");
    auto& t = d.chooser();
    input::click(t.*c.option);
    d.host.expectMessage(c.message);
    input::click(t.Command1);
    d.host.verifyDone();
    // The chooser stays open after the message, so another kind can be picked.
    EXPECT_TRUE(t.visible()) << c.message;
  }
}

TEST(ChooserTest, NeitherFileHoldingDataRefusesTheEquityLists) {
  ChooserDesk d;
  // Replaces the parcel written by the desk; the dividend file is empty already, and both have to
  // be for this message.
  writeBytes(d.data("Growth.Equ"), "");
  auto& t = d.chooser();
  d.host.expectMessage("There are no TRADING or DIVIDEND transactions for this portfolio");
  input::click(t.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.app.find("DataList"), nullptr);
}

// A code held in both files is listed once, while a trading code comes once for each run of
// its records down the file; a lot marked for removal gives no code.
TEST(ChooserTest, TheCodeChooserListsEachRunOfACode) {
  Desk d;
  Parcel a, b, gone;
  a.code = "WES";
  b.code = "BHP";
  gone.code = "OLD";
  gone.status = "X";
  Dividend x, y;
  x.code = "WES";
  y.code = "NAB";
  // The runs are WES (two records), BHP and WES again, with OLD left out, so WES comes twice. The
  // dividend file adds NAB once and no further WES, and sorting gives BHP, NAB, WES, WES, each
  // padded to eight characters.
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{a, a, b, gone, a}));
  writeBytes(d.data("Growth.Div"), File(std::vector<Dividend>{x, y, y}));
  auto& c = d.app.form<TranCode>();
  c.show();
  ASSERT_EQ(c.List1.listCount(), 4);
  EXPECT_EQ(c.List1.List(0), "BHP     ");
  EXPECT_EQ(c.List1.List(1), "NAB     ");
  EXPECT_EQ(c.List1.List(2), "WES     ");
  EXPECT_EQ(c.List1.List(3), "WES     ");
  // The chooser keeps the lines it has already read, while the list reads the file anew when it
  // opens. With one WES parcel left, row 2 is that parcel and row 3 its total.
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{a, b}));
  input::dblClickItem(c.List1, 3);
  auto* w = d.app.find<DataList>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->filter().code, "WES");
  EXPECT_FALSE(w->editable());
  EXPECT_EQ(w->SS1.textRC(2, 2), "WES");
  EXPECT_EQ(w->SS1.textRC(3, 3), " Total:");
  EXPECT_EQ(w->SS1.textRC(4, 3), "");  // one code: no TOTALS row
  // Closing the chooser leaves the open list as it was: still read-only, it asks nothing.
  input::click(c.Command2);
  EXPECT_FALSE(w->editable());
  // Marked as changed on purpose: leaving must stay silent because the list is read-only, not
  // because there was nothing to save.
  w->MarkListChanged();
  input::choose(w->dlExit);
  EXPECT_EQ(d.app.find("DataList"), nullptr);
  EXPECT_TRUE(d.host.messages().empty());
}

}  // namespace
}  // namespace txnlist
