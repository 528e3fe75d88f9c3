#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/core_test_support.h"
#include "core/damage.h"
#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "upkeep/adjlist_window.h"
#include "upkeep/adjust_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/upkeep_windows.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

namespace input = ui::input;
using files_test::readBytes;
using files_test::writeBytes;
using upkeep_test::adjustmentLineImage;
using upkeep_test::dividendImage;
using upkeep_test::Lot;
using upkeep_test::lotImage;

const char* const kHeading =
    "Trans   Date    Holding      Bought UnitPrice     Costs      Tot.Cost\r\n";

// The system on the test host with the upkeep windows, portfolio "Adj" open.
struct Desk : shell_test::Booted {
  rt::FixedToday today{rt::dateSerial(2005, 7, 1)};
  core::State* state = nullptr;
  Desk() {
    state = &boot(upkeep_test::DefineWindows, "Adj");
    state->EquityFileName = "Adj.Equ";
    state->AdjustmentFileName = "Adj.Adj";
    state->DividendFileName = "Adj.Div";
  }
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }
};

struct AdjustWindow : Desk {
  upkeep::Adjust& open() {
    auto& w = app.form<upkeep::Adjust>();
    w.show();
    return w;
  }
  // The code and the date typed and left, as a person enters them.
  void enter(upkeep::Adjust& w, const std::string& code, const std::string& date) {
    input::type(w.Text5, code);
    input::leave(w.Text5);
    w.Text4.setText("");
    input::type(w.Text4, date);
    input::leave(w.Text4);
  }
  void ratio(upkeep::Adjust& w, const std::string& left, const std::string& right) {
    input::type(w.Text1, left);
    input::leave(w.Text1);
    input::type(w.Text2, right);
    input::leave(w.Text2);
  }
};

TEST(AdjustWindowTest, ABonusIssueListedMarkedAndAppliedAtOnce) {
  AdjustWindow d;
  writeBytes(d.data("Adj.Equ"),
             lotImage({.transNo = 1, .units = 101, .price = 1, .total = 101}) +
                 lotImage({.transNo = 2, .units = 100, .price = 1, .total = 100}) +
                 lotImage({.status = "X", .transNo = 3, .units = 50, .total = 50}) +
                 lotImage({.type = "S", .transNo = 4, .units = 60, .total = 60}));
  auto& w = d.open();
  EXPECT_EQ(w.caption(), "Equity Adjustment - BONUS ISSUE");
  d.enter(w, "abc", "1/7/05");
  EXPECT_EQ(w.Text5.text(), "ABC");
  EXPECT_EQ(w.Label8.caption(), "No name in ASX list");
  EXPECT_EQ(w.Label9.caption(), "Current HOLDINGS for  ABC");
  // Two live lots, then the blank bold row.
  ASSERT_EQ(w.SS1.maxRow(), 4);
  EXPECT_EQ(w.SS1.textRC(2, 4), "101");
  EXPECT_EQ(w.SS1.textRC(3, 4), "100");
  EXPECT_EQ(w.SS1.textRC(2, 8), "101.00");
  EXPECT_EQ(w.SS2.textRC(1, 4), "201");
  d.ratio(w, "1", "3");
  // Select All: the whole part of h + h / 3.
  EXPECT_EQ(w.SS1.textRC(2, 1), "YES");
  EXPECT_EQ(w.SS1.textRC(2, 3), "134");
  EXPECT_EQ(w.SS1.textRC(3, 3), "133");
  EXPECT_EQ(w.SS2.textRC(1, 3), "267");
  EXPECT_EQ(w.Label11.caption(), "201");
  EXPECT_EQ(w.Label12.caption(), "268");
  // The first lot unmarked and marked again by a click.
  w.SS1.clickCell(2, 1);
  EXPECT_EQ(w.SS1.textRC(2, 1), "");
  EXPECT_EQ(w.SS1.textRC(2, 3), "");
  EXPECT_EQ(w.Label11.caption(), "100");
  w.SS1.clickCell(2, 1);
  EXPECT_EQ(w.SS1.textRC(2, 3), "134");

  d.host.expectMessage("Adjustments made");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.host.messages().at(0).title, "Adjustments");
  // 101 / 134 and 100 / 133 as prices; the line after the lots of its date.
  EXPECT_EQ(readBytes(d.data("Adj.Equ")),
            lotImage({.transNo = 1,
                      .units = 134,
                      .price = static_cast<float>(101.0 / 134),
                      .total = 101,
                      .auc = 0.75373f,
                      .memo = " (BI 1:3)"}) +
                lotImage({.transNo = 2,
                          .units = 133,
                          .price = static_cast<float>(100.0 / 133),
                          .total = 100,
                          .auc = 0.75188f,
                          .memo = " (BI 1:3)"}) +
                lotImage({.type = "S", .transNo = 4, .units = 60, .total = 60}) +
                adjustmentLineImage("20050701", "Bonus Issue 1:3(B 0.7518797)"));
  // Cleared after the apply.
  EXPECT_EQ(w.Text5.text(), "");
  EXPECT_EQ(w.SS1.maxRow(), 2);
  EXPECT_TRUE(d.host.failures().empty());
}

// A 1-for-10 bonus issue of 1/7/15 is no part of a lot bought on 2/12/24. The list holds both
// lots whatever the date box says, and a new date neither lists again nor drops the marks;
// Select All marks both and the figures count both; the apply passes over the later lot, says
// so, and leaves it as it was (500 at 4.00, not 550 at 3.6364) while the other is adjusted.
TEST(AdjustWindowTest, ALotBoughtAfterTheIssueIsListedButNotAdjusted) {
  AdjustWindow d;
  const std::string later = lotImage(
      {.transNo = 1, .buyDate = "20241202", .units = 500, .price = 4, .total = 2000});
  writeBytes(d.data("Adj.Equ"),
             lotImage({.transNo = 1, .units = 1000, .price = 3, .total = 3000}) + later +
                 lotImage({.code = "abc", .transNo = 2, .units = 70, .price = 1, .total = 70}));
  auto& w = d.open();
  d.enter(w, "ABC", "1/7/15");
  ASSERT_EQ(w.SS1.maxRow(), 4);
  EXPECT_EQ(w.SS1.textRC(2, 2), "15/3/04");
  EXPECT_EQ(w.SS1.textRC(3, 2), "2/12/24");
  EXPECT_EQ(w.SS1.textRC(4, 2), "");
  EXPECT_EQ(w.SS2.textRC(1, 4), "1500");
  d.ratio(w, "1", "10");
  // 1000 + 1 x 1000 / 10 = 1100 and 500 + 50 = 550; 1500 + 150 = 1650.
  EXPECT_EQ(w.SS1.textRC(2, 1), "YES");
  EXPECT_EQ(w.SS1.textRC(2, 3), "1100");
  EXPECT_EQ(w.SS1.textRC(3, 1), "YES");
  EXPECT_EQ(w.SS1.textRC(3, 3), "550");
  EXPECT_EQ(w.Label11.caption(), "1500");
  EXPECT_EQ(w.Label12.caption(), "1650");
  // Another date and back: the same list, the marks kept.
  for (const char* date : {"3/12/24", "1/7/15"}) {
    w.Text4.setText("");
    input::type(w.Text4, date);
    input::leave(w.Text4);
    ASSERT_EQ(w.SS1.maxRow(), 4);
    EXPECT_EQ(w.SS1.textRC(2, 1), "YES");
    EXPECT_EQ(w.SS1.textRC(2, 3), "1100");
    EXPECT_EQ(w.SS1.textRC(3, 1), "YES");
  }

  d.host.expectMessage(
      "These transactions were bought after 1/7/15 and were not adjusted:\r\n"
      "2/12/24  500");
  d.host.expectMessage("Adjustments made");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.host.messages().at(0).title, "Adjustments");
  // 3000 / 1100 = 2.7272...; the factor 1000 / 1100 = 0.9090909; the line of 1/7/15 goes
  // between the lots by date; the lot stored with a lower-case code is not the code's and keeps
  // its units (the sort that follows every apply writes its code in capitals).
  EXPECT_EQ(readBytes(d.data("Adj.Equ")),
            lotImage({.transNo = 1,
                      .units = 1100,
                      .price = static_cast<float>(3000.0 / 1100),
                      .total = 3000,
                      .auc = 2.72727f,
                      .memo = " (BI 1:10)"}) +
                adjustmentLineImage("20150701", "Bonus Issue 1:10(B 0.9090909)") + later +
                lotImage({.transNo = 2, .units = 70, .price = 1, .total = 70}));
  EXPECT_TRUE(d.host.failures().empty());
}

// Every lot marked was bought after the date: the refusal drops the marks, and the figures
// follow them.
TEST(AdjustWindowTest, ARefusalThatDropsTheMarksLeavesNoFigureOfThem) {
  AdjustWindow d;
  const std::string later = lotImage(
      {.transNo = 1, .buyDate = "20241202", .units = 500, .price = 4, .total = 2000});
  writeBytes(d.data("Adj.Equ"), later);
  auto& w = d.open();
  d.enter(w, "ABC", "1/7/15");
  d.ratio(w, "1", "10");
  EXPECT_EQ(w.SS1.textRC(2, 1), "YES");
  EXPECT_EQ(w.Label11.caption(), "500");
  EXPECT_EQ(w.Label12.caption(), "550");
  d.host.expectMessage(
      "None of the transactions selected was held on 1/7/15: nothing was adjusted.");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(w.SS1.textRC(2, 1), "");
  EXPECT_EQ(w.SS1.textRC(2, 3), "");
  EXPECT_EQ(w.Label11.caption(), "0");
  EXPECT_EQ(w.Label12.caption(), "0");
  EXPECT_EQ(w.Label16.caption(), ".00");
  EXPECT_EQ(w.SS2.textRC(1, 1), "");
  EXPECT_EQ(readBytes(d.data("Adj.Equ")), later);
  EXPECT_TRUE(d.host.failures().empty());
}

// The holdings grid stands centred in the window; the totals strip and the heading over the
// grid take its left edge.
TEST(AdjustWindowTest, TheGridIsCentredWithTheStripAndHeadingAtItsLeft) {
  AdjustWindow d;
  auto& w = d.open();
  const int left = (w.scaleWidth() - 8610) / 2;
  EXPECT_GT(left, 45);
  EXPECT_EQ(w.SS1.left(), left);
  EXPECT_EQ(w.SS2.left(), left);
  EXPECT_EQ(w.Label9.left(), left);
  EXPECT_EQ(w.SS1.width(), 8610);
}

// An instalment lot lists the costs and GST of its first payment: the later payments' costs
// are in its price and total, not in its Costs column.
TEST(AdjustWindowTest, AnInstalmentLotListsItsFirstPaymentsCosts) {
  AdjustWindow d;
  writeBytes(d.data("Adj.Equ"), lotImage({.type = "2",
                                          .units = 1000,
                                          .price = 1,
                                          .costs = 10,
                                          .gst = 1,
                                          .inst2Price = 0.5f,
                                          .inst2Costs = 5,
                                          .inst2Gst = 0.5,
                                          .total = 1516.5}));
  auto& w = d.open();
  d.enter(w, "ABC", "1/7/05");
  ASSERT_EQ(w.SS1.maxRow(), 3);
  EXPECT_EQ(w.SS1.textRC(2, 6), "1.50");
  EXPECT_EQ(w.SS1.textRC(2, 7), "11.00");
  EXPECT_EQ(w.SS1.textRC(2, 8), "1516.50");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(AdjustWindowTest, RefusalsWriteNothing) {
  AdjustWindow d;
  const std::string equ = lotImage({.units = 100, .price = 1, .total = 100});
  writeBytes(d.data("Adj.Equ"), equ);
  auto& w = d.open();
  d.enter(w, "ABC", "1/7/05");
  d.ratio(w, "1", "1");
  // A NEW that is not a number is refused on its cell.
  w.SS1.setTextRC(2, 3, "abc");
  d.host.expectMessage("NEW units must be a number greater than 0");
  input::click(w.Command1);
  EXPECT_EQ(w.SS1.row(), 2);
  EXPECT_EQ(w.SS1.col(), 3);
  w.SS1.setTextRC(2, 3, "200");
  // A date with one separator is refused when the box is left.
  w.Text4.setText("");
  d.host.expectMessage(" Use  /   or  -  to separate day/month/year\n eg.  2/10/95");
  input::type(w.Text4, "1/7");
  input::leave(w.Text4);
  // One that names no day, when the adjustment is made.
  w.Text4.setText("31/2/05");
  d.host.expectMessage("Date is not a valid date");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.host.messages().at(1).title, "Incorrect Date Format ");
  EXPECT_EQ(readBytes(d.data("Adj.Equ")), equ);
  EXPECT_FALSE(files_test::onDisk(d.data("Adj.Adj")));
  EXPECT_TRUE(d.host.failures().empty());
}

// The ratio and amount boxes and the NEW cells feed money amounts: a number past money's range
// is no ratio or amount, refused as a box left without one is, and a NEW past it is refused
// when its edit ends. Nothing escapes as an error and the trading file stays as it was.
TEST(AdjustWindowTest, NumbersPastTheirFiguresAreRefusedAndNothingIsWritten) {
  enum Box { Left, Right, Amount, New };
  struct Case {
    int kind;  // the option chosen: 0 bonus, 2 reconstruction, 3 call, 4 capital return
    Box box;
    const char* typed;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {0, Left, "1e400", "Ratio must be entered"},
      {2, Right, "-1E400", "Ratio must be entered"},
      {0, Left, "922337203685478", "Ratio must be entered"},
      {3, Amount, "1e400", "Call amount per share must be entered"},
      {4, Amount, "-922337203685478", "Total amount of Capital Return must be entered"},
      {0, New, "1e400", "Data must be numeric."},
      {2, New, "1e39", "Data must be numeric."},
      {0, New, "-922337203685478", "Data must be numeric."},
      {0, New, "922337203685477", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " " + c.typed);
    AdjustWindow d;
    const std::string equ = lotImage({.units = 100, .price = 1, .total = 100});
    writeBytes(d.data("Adj.Equ"), equ);
    auto& w = d.open();
    input::click(w.Option1[c.kind]);
    d.enter(w, "ABC", "1/7/05");
    const auto typeAndMake = [&] {
      if (c.box == Amount) {
        input::type(w.Text3, c.typed);
        input::leave(w.Text3);
        w.SS1.clickCell(2, 1);  // the lot marked
      } else {
        d.ratio(w, c.box == Left ? c.typed : "1", c.box == Right ? c.typed : "1");
      }
      if (c.box == New) {
        ASSERT_EQ(w.SS1.textRC(2, 3), c.kind == 0 ? "200" : "100");
        input::focus(w.SS1);
        {
          ui::Application::UserEvent event(d.app);
          w.SS1.clickCell(2, 3);
          ASSERT_TRUE(w.SS1.editing());
          w.SS1.setEditText(c.typed);
          if (c.refusal) d.host.expectMessage(c.refusal);
          w.SS1.keyDown(13);
        }
        d.host.verifyDone();
        EXPECT_EQ(w.SS1.editing(), c.refusal != nullptr);
        if (c.refusal) {
          EXPECT_EQ(d.host.lastMessage().title, "New");
          w.SS1.CancelCellEdit();
        }
        d.app.advance(250);  // the totals of the edited NEW
        EXPECT_EQ(w.SS1.textRC(2, 3), c.refusal ? (c.kind == 0 ? "200" : "100") : c.typed);
      } else {
        d.host.expectMessage(c.refusal);
        input::click(w.Command1);
        d.host.verifyDone();
        ui::Control* refused = &w.Text3;
        if (c.box == Left) refused = &w.Text1;
        else if (c.box == Right) refused = &w.Text2;
        EXPECT_EQ(w.activeControl(), refused);
      }
    };
    EXPECT_NO_THROW(typeAndMake());
    EXPECT_EQ(readBytes(d.data("Adj.Equ")), equ);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The amount box goes into the log and the lots' costs: a figure at or past the amounts' limit
// is refused on the box in the limit's words and nothing is written; one at the edge is taken.
TEST(AdjustWindowTest, TypedAmountsAtTheLimitAreRefusedOnTheBox) {
  const struct Case {
    int kind;  // 3 call, 4 capital return
    const char* typed;
    bool taken;
  } cases[] = {
      {4, "100000000000", false},
      {3, "1e14", false},
      {4, "99999999999.99", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AdjustWindow d;
    const std::string equ = lotImage({.units = 100, .price = 1, .total = 100});
    writeBytes(d.data("Adj.Equ"), equ);
    auto& w = d.open();
    input::click(w.Option1[c.kind]);
    d.enter(w, "ABC", "1/7/05");
    input::type(w.Text3, c.typed);
    input::leave(w.Text3);
    w.SS1.clickCell(2, 1);
    d.host.expectMessage(c.taken ? "Adjustments made" : std::string(core::kAmountTooLarge));
    EXPECT_NO_THROW(input::click(w.Command1));
    d.host.verifyDone();
    if (c.taken) {
      EXPECT_NE(readBytes(d.data("Adj.Equ")).find("Cap.Return $99999999999.99"), std::string::npos);
    } else {
      EXPECT_EQ(d.host.lastMessage().title, "Adjustment");
      EXPECT_EQ(w.activeControl(), &w.Text3);
      EXPECT_EQ(readBytes(d.data("Adj.Equ")), equ);
      EXPECT_FALSE(files_test::onDisk(d.data("Adj.Adj")));
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(AdjustWindowTest, AnEmptyTradingFileIsSaid) {
  AdjustWindow d;
  writeBytes(d.data("Adj.Equ"), "");
  auto& w = d.open();
  d.host.expectMessage(" No Trading data for Adj");
  input::type(w.Text5, "ABC");
  input::leave(w.Text5);
  d.host.verifyDone();
}

TEST(AdjustWindowTest, TheOpenLogJoinsAnAdjustmentAndKeepsItOnSave) {
  AdjustWindow d;
  writeBytes(d.data("Adj.Equ"), lotImage({.units = 100, .price = 4, .costs = 9, .total = 409}));
  auto& w = d.open();
  input::click(w.Command4);
  auto& log = d.app.form<upkeep::AdjList>();
  EXPECT_EQ(log.caption(), "Adj - Equity Adjustments");
  ASSERT_EQ(log.List1.listCount(), 1);
  EXPECT_EQ(log.List1.List(0), "There are no adjustments for this portfolio");
  d.enter(w, "ABC", "1/7/05");
  d.ratio(w, "1", "1");
  d.host.expectMessage("Adjustments made");
  input::click(w.Command1);
  ASSERT_EQ(log.List1.listCount(), 7);
  EXPECT_EQ(log.List1.List(0), "ABC  No name in ASX list");
  // A line deleted and the log saved keeps the adjustment's other lines.
  input::clickItem(log.List1, 6);
  input::choose(log.mnuDelete);
  input::choose(log.mnuSave);
  EXPECT_EQ(readBytes(d.data("Adj.Adj")),
            std::string("ABC  No name in ASX list\r\n"
                        "1/7/05  BONUS ISSUE  1:1\r\n"
                        "Transactions Adjusted\r\n") +
                kHeading +
                "OLD  15/3/04                   100.      4.00      9.00        409.00\r\n"
                "NEW  15/3/04                   200.      2.00      9.00        409.00\r\n");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(AdjListWindowTest, ThePlaceholderIsNeverSavedAndDeletionsAsk) {
  Desk d;
  auto& log = d.app.form<upkeep::AdjList>();
  log.show();
  input::choose(log.mnuSave);
  EXPECT_FALSE(files_test::onDisk(d.data("Adj.Adj")));
  log.unload();

  const std::string text = "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n";
  writeBytes(d.data("Adj.Adj"), text);
  auto& again = d.app.form<upkeep::AdjList>();
  again.show();
  ASSERT_EQ(again.List1.listCount(), 7);
  input::clickItem(again.List1, 4);
  again.List1.setSelected(5, true);
  input::choose(again.mnuDelete);
  EXPECT_EQ(again.List1.listCount(), 5);
  // Closing asks; No leaves the file.
  d.host.expectMessage("Adjustments List has changes. Save Changes?", ui::vbNo);
  input::choose(again.mnuClose);
  EXPECT_EQ(d.host.lastMessage().title, "Adjustment List");
  EXPECT_EQ(readBytes(d.data("Adj.Adj")), text);

  auto& third = d.app.form<upkeep::AdjList>();
  third.show();
  input::clickItem(third.List1, 4);
  third.List1.setSelected(5, true);
  input::choose(third.mnuDelete);
  d.host.expectMessage("Adjustments List has changes. Save Changes?", ui::vbYes);
  input::choose(third.mnuClose);
  EXPECT_EQ(readBytes(d.data("Adj.Adj")), "l1\r\nl2\r\nl3\r\nl4\r\nl7\r\n");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Deleting the placeholder of a log missing or empty is a change: the close asks, and Yes
// writes the empty log. The placeholder of a log that could not be read (a folder in its place)
// goes with no question, and nothing is written over it.
TEST(AdjListWindowTest, DeletingThePlaceholderAsksUnlessTheLogCouldNotBeRead) {
  struct Case {
    const char* what;
    std::optional<std::string> log;  // none: no file
    int answer;
    std::optional<std::string> after;
  } cases[] = {
      {"missing, Yes", std::nullopt, ui::vbYes, ""},
      {"missing, No", std::nullopt, ui::vbNo, std::nullopt},
      {"empty, Yes", "", ui::vbYes, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    if (c.log) writeBytes(d.data("Adj.Adj"), *c.log);
    auto& log = d.app.form<upkeep::AdjList>();
    log.show();
    ASSERT_EQ(log.List1.listCount(), 1);
    input::clickItem(log.List1, 0);
    input::choose(log.mnuDelete);
    EXPECT_EQ(log.List1.listCount(), 0);
    d.host.expectMessage("Adjustments List has changes. Save Changes?", c.answer);
    input::choose(log.mnuClose);
    d.host.verifyDone();
    EXPECT_FALSE(d.app.loaded<upkeep::AdjList>());
    EXPECT_EQ(files_test::onDisk(d.data("Adj.Adj")), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(readBytes(d.data("Adj.Adj")), *c.after);
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
  Desk d;
  std::filesystem::create_directory(d.data("Adj.Adj"));
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\n"
      "Adj.Adj is not an ordinary file");
  auto& log = d.app.form<upkeep::AdjList>();
  log.show();
  d.host.verifyDone();
  ASSERT_EQ(log.List1.listCount(), 1);
  input::clickItem(log.List1, 0);
  input::choose(log.mnuDelete);
  input::choose(log.mnuSave);
  input::choose(log.mnuClose);
  EXPECT_FALSE(d.app.loaded<upkeep::AdjList>());
  EXPECT_TRUE(std::filesystem::is_directory(d.data("Adj.Adj")));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// ---- The search and the blanket dividends ----

struct FindWindow : Desk {
  FindWindow() {
    state->CurrentPortfolio = "Alpha";
    writeBytes(data("Alpha.Equ"), lotImage({.units = 1000, .auc = 2.52f}) +
                                      lotImage({.status = "X", .units = 50, .auc = 1}));
    writeBytes(data("Beta.Equ"), lotImage({.units = 500, .auc = 2.6399f}));
  }
  upkeep::FindInv& open(const std::string& mode) {
    state->FindInvMode = mode;
    auto& w = app.form<upkeep::FindInv>();
    w.show();
    return w;
  }
  // The rows of the grid keyed by portfolio, so that the folder's order does not matter.
  static std::vector<std::string> row(upkeep::FindInv& w, const std::string& portfolio) {
    for (int r = 1; r <= w.SS1.maxRow(); ++r)
      if (w.SS1.textRC(r, 1) == portfolio) {
        std::vector<std::string> cells;
        for (int c = 1; c <= w.SS1.maxCol(); ++c) cells.push_back(w.SS1.textRC(r, c));
        return cells;
      }
    return {};
  }
};

TEST(FindInvWindowTest, SearchAndRecalculate) {
  FindWindow d;
  auto& w = d.open("");
  EXPECT_EQ(w.caption(), "Search All Portfolios");
  input::type(w.Text2[0], "3.10");
  input::type(w.Text1, " abc");
  input::click(w.Command1);
  EXPECT_EQ(w.Text1.text(), "ABC");
  EXPECT_EQ(FindWindow::row(w, "Alpha"),
            (std::vector<std::string>{"Alpha", "ABC", "1000.", "2.52", "2520.00", "3100.00"}));
  EXPECT_EQ(FindWindow::row(w, "Beta"),
            (std::vector<std::string>{"Beta", "ABC", "500.", "2.64", "1319.95", "1550.00"}));
  ASSERT_EQ(w.SS1.maxRow(), 4);
  EXPECT_EQ(w.SS1.textRC(3, 1), "");
  EXPECT_EQ(w.SS1.textRC(4, 1), "Overall Total");
  EXPECT_EQ(w.SS1.textRC(4, 3), "1500.");
  w.Text2[0].setText("3.20");
  input::click(w.Command2);
  EXPECT_EQ(w.SS1.textRC(4, 6), "4800.00");
  // Cancel keeps the rows.
  w.SS1.selectCells(1, 1, 2, 1);
  d.host.expectMessage("Delete selected rows", ui::vbCancel);
  input::choose(w.mnuDelete);
  EXPECT_EQ(w.SS1.maxRow(), 4);
  EXPECT_EQ(w.SS1.selEndRow(), 1);
  w.SS1.selectCells(1, 1, 2, 1);
  d.host.expectMessage("Delete selected rows", ui::vbOK);
  input::choose(w.mnuDelete);
  EXPECT_EQ(w.SS1.maxRow(), 2);
  EXPECT_EQ(d.host.lastMessage().title, "Delete Rows");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The price is money, four places, before it multiplies the holding: 1.2346 x 250 = 308.65
// (1.23456 x 250 would be 308.64), at Find and at Recalculate alike.
TEST(FindInvWindowTest, ThePriceIsTakenToFourPlacesBeforeItMultiplies) {
  FindWindow d;
  writeBytes(d.data("Alpha.Equ"), lotImage({.units = 250, .auc = 1}));
  writeBytes(d.data("Beta.Equ"), "");
  auto& w = d.open("");
  input::type(w.Text2[0], "1.23456");
  input::type(w.Text1, "abc");
  input::click(w.Command1);
  EXPECT_EQ(FindWindow::row(w, "Alpha"),
            (std::vector<std::string>{"Alpha", "ABC", "250.", "1.00", "250.00", "308.65"}));
  w.SS1.setTextRC(1, 6, "");
  input::click(w.Command2);
  EXPECT_EQ(w.SS1.textRC(1, 6), "308.65");
  EXPECT_TRUE(d.host.failures().empty());
}

// Enter in the grid is the grid's, though Refresh is the Default button once the dividend is
// typed: it starts an edit of the cell with its text kept, and the next Enter ends it. The
// write takes the grid's amounts whatever the boxes above it read by then.
TEST(FindInvWindowTest, ATypedAmountIsWrittenAsTypedAndADeletedRowGetsNothing) {
  FindWindow d;
  auto& w = d.open("BlanketDividends");
  input::type(w.Text1, "ABC");
  input::keys(w, "~");  // Find, the Default button
  w.Text2[1].setText("15/9/08");
  input::type(w.Text2[0], "0.25");
  input::click(w.Command3);
  ASSERT_TRUE(w.Command3.isDefault());
  const int alpha = w.SS1.textRC(1, 1) == "Alpha" ? 1 : 2;
  const int beta = 3 - alpha;
  input::focus(w.SS1);
  w.SS1.clickCell(alpha, 5);
  input::keys(w, "~");
  ASSERT_TRUE(w.SS1.editing());
  EXPECT_EQ(w.SS1.editText(), "250.00");
  input::keys(w, "{ESC}");
  EXPECT_FALSE(w.SS1.editing());
  EXPECT_EQ(w.SS1.textRC(alpha, 5), "250.00");
  // Emptied and typed afresh: the edit ends with a split of every row, then the typed text
  // takes its cell.
  input::keys(w, "{DEL}~300~");
  EXPECT_FALSE(w.SS1.editing());
  EXPECT_EQ(w.SS1.textRC(alpha, 5), "300");
  EXPECT_EQ(w.SS1.textRC(alpha, 6), "107.14");
  w.SS1.selectCells(beta, 1, beta, 1);
  d.host.expectMessage("Delete row", ui::vbOK);
  input::choose(w.mnuDelete);
  // The dividend per share then 0 and the franking box out of its range: the amounts typed and
  // split stand.
  w.Text2[0].setText("");
  input::type(w.Text2[0], "0");
  w.Text3.setText("");
  input::type(w.Text3, "120");
  input::click(w.Command4);
  EXPECT_FALSE(w.Command4.visible());
  EXPECT_EQ(readBytes(d.data("Alpha.Div")), dividendImage({.franked = 300, .imputed = 107.14}));
  EXPECT_FALSE(files_test::onDisk(d.data("Beta.Div")));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A holding typed past every number splits into amounts past the limit: the split of its row
// is refused and emptied, never left with the amounts of the split before, and the row has
// nothing to write; an amount typed past every number is no amount a record can hold, so the
// write names its portfolio and writes nothing.
TEST(FindInvWindowTest, CellsTypedPastEveryNumberAreNoAmounts) {
  FindWindow d;
  auto& w = d.open("BlanketDividends");
  input::type(w.Text1, "ABC");
  input::keys(w, "~");
  w.Text2[1].setText("15/9/08");
  input::type(w.Text2[0], "0.25");
  input::click(w.Command3);
  const int alpha = w.SS1.textRC(1, 1) == "Alpha" ? 1 : 2;
  const int beta = 3 - alpha;
  input::focus(w.SS1);
  w.SS1.clickCell(alpha, 3);
  EXPECT_NO_THROW(input::keys(w, "{DEL}~1e400~"));
  EXPECT_EQ(w.SS1.textRC(alpha, 3), "1e400");
  d.host.expectMessage("Amounts must be below 100000000000");
  EXPECT_NO_THROW(input::click(w.Command3));
  d.host.verifyDone();
  EXPECT_EQ(FindWindow::row(w, "Alpha"),
            (std::vector<std::string>{"Alpha", "ABC", "1e400", "", "", "", ""}));
  input::focus(w.SS1);
  w.SS1.clickCell(beta, 5);
  // Each edit's end (the cell emptied, then the amount typed) splits again, and again the
  // holding past every number is refused.
  d.host.expectMessage("Amounts must be below 100000000000");
  d.host.expectMessage("Amounts must be below 100000000000");
  EXPECT_NO_THROW(input::keys(w, "{DEL}~-1E400~"));
  d.host.verifyDone();
  w.SS1.clickCell(beta, 6);
  input::keys(w, "{DEL}");
  EXPECT_EQ(FindWindow::row(w, "Beta"),
            (std::vector<std::string>{"Beta", "ABC", "500.", "", "-1E400", "", "125.00"}));
  d.host.expectMessage(
      "Amounts must be below 100000000000. Typed past it for: Beta\r\nNo dividends were written.");
  EXPECT_NO_THROW(input::click(w.Command4));
  EXPECT_FALSE(files_test::onDisk(d.data("Alpha.Div")));
  EXPECT_FALSE(files_test::onDisk(d.data("Beta.Div")));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// An amount typed into a holding's row is taken as typed, but one at or past the limit of what
// can be entered is no amount a record can hold: WRITE DIVIDENDS writes no portfolio then, and
// says whose amounts stand in the way, rather than putting 0 in its place or passing the row
// over unnamed. The total row is never written, so what is typed there stops nothing.
TEST(FindInvWindowTest, AnAmountTypedPastTheLimitStopsTheWriteAndNamesItsPortfolio) {
  struct Case {
    const char* what;
    bool alphasRow;  // false: typed into the "Overall Total" row
    int col;
    const char* typed;
    bool refused;
    upkeep_test::Dividend alpha;  // written when not refused
  } cases[] = {
      {"unfranked beside a franked amount", true, 4, "1e15", true, {}},
      {"imputed credit at the limit", true, 6, "100000000000", true, {}},
      {"franked past every number", true, 5, "-1E400", true, {}},
      {"imputed credit below the limit",
       true,
       6,
       "99999999999.99",
       false,
       {.franked = 250, .imputed = 99999999999.99}},
      {"the total row", false, 5, "1e15", false, {.franked = 250, .imputed = 107.14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindWindow d;
    auto& w = d.open("BlanketDividends");
    input::type(w.Text1, "ABC");
    input::click(w.Command1);
    w.Text2[1].setText("15/9/08");
    input::type(w.Text2[0], "0.25");
    input::click(w.Command3);
    int row = 0;
    for (int r = 1; r <= w.SS1.maxRow(); ++r)
      if (w.SS1.textRC(r, 1) == (c.alphasRow ? "Alpha" : "Overall Total")) row = r;
    ASSERT_GT(row, 0);
    input::focus(w.SS1);
    w.SS1.clickCell(row, c.col);
    input::keys(w, std::string("{DEL}~") + c.typed + "~");
    ASSERT_EQ(w.SS1.textRC(row, c.col), c.typed);
    if (c.refused)
      d.host.expectMessage(
          "Amounts must be below 100000000000. Typed past it for: Alpha\r\nNo dividends were "
          "written.");
    input::click(w.Command4);
    d.host.verifyDone();
    if (c.refused) {
      EXPECT_EQ(d.host.lastMessage().title, "Blanket Dividend Allocation");
      EXPECT_FALSE(files_test::onDisk(d.data("Alpha.Div")));
      EXPECT_FALSE(files_test::onDisk(d.data("Beta.Div")));
      // The amounts stay to be put right, and the button to write them then.
      EXPECT_EQ(w.SS1.textRC(row, c.col), c.typed);
      EXPECT_TRUE(w.Command4.visible());
    } else {
      EXPECT_EQ(readBytes(d.data("Alpha.Div")), dividendImage(c.alpha));
      EXPECT_EQ(readBytes(d.data("Beta.Div")), dividendImage({.franked = 125, .imputed = 53.57}));
      EXPECT_FALSE(w.Command4.visible());
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A holding of 1,000,000,000,000 typed after a split at 0.25 (Alpha's row then Franked 250.00)
// splits into 250,000,000,000.00: refused, its row emptied, and WRITE DIVIDENDS writes Beta
// alone. A dividend of 1e13 a share refuses every row, and nothing is written.
TEST(FindInvWindowTest, ASplitPastTheAmountLimitIsRefusedAndItsRowWritesNothing) {
  for (const bool perShare : {false, true}) {
    SCOPED_TRACE(perShare ? "1e13 a share" : "a holding of 1e12");
    FindWindow d;
    auto& w = d.open("BlanketDividends");
    input::type(w.Text1, "ABC");
    input::click(w.Command1);
    w.Text2[1].setText("15/9/08");
    input::type(w.Text2[0], "0.25");
    input::click(w.Command3);
    ASSERT_EQ(FindWindow::row(w, "Alpha")[4], "250.00");
    const int alpha = w.SS1.textRC(1, 1) == "Alpha" ? 1 : 2;
    if (perShare) {
      w.Text2[0].setText("1e13");
    } else {
      input::focus(w.SS1);
      w.SS1.clickCell(alpha, 3);
      input::keys(w, "{DEL}~1000000000000~");
    }
    d.host.expectMessage("Amounts must be below 100000000000");
    // The total row, 1,500 at 1e13 a share, is past the money range itself: told so too.
    if (perShare) d.host.expectMessage("There is an unexpected error - Overflow Error 6");
    EXPECT_NO_THROW(input::click(w.Command3));
    d.host.verifyDone();
    EXPECT_EQ(d.host.messages().at(0).title, "Blanket Dividend Allocation");
    EXPECT_EQ(FindWindow::row(w, "Alpha"),
              (std::vector<std::string>{"Alpha", "ABC", perShare ? "1000." : "1000000000000", "",
                                        "", "", ""}));
    EXPECT_EQ(FindWindow::row(w, "Beta"),
              perShare ? (std::vector<std::string>{"Beta", "ABC", "500.", "", "", "", ""})
                       : (std::vector<std::string>{"Beta", "ABC", "500.", "", "125.00", "53.57",
                                                   "125.00"}));
    ASSERT_TRUE(w.Command4.visible());
    EXPECT_NO_THROW(input::click(w.Command4));
    EXPECT_FALSE(files_test::onDisk(d.data("Alpha.Div")));
    if (perShare) {
      EXPECT_FALSE(files_test::onDisk(d.data("Beta.Div")));
    } else {
      EXPECT_EQ(readBytes(d.data("Beta.Div")), dividendImage({.franked = 125, .imputed = 53.57}));
    }
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Two holdings of 240,000,000,000 and their total row typed as 480,000,000,000, at 0.25 fully
// franked: each holding gives 60,000,000,000.00, within what can be entered, and the total row,
// never written, shows 120,000,000,000.00 with no refusal. Both holdings are written.
TEST(FindInvWindowTest, TheTotalRowIsShownPastTheLimitOfWhatIsWritten) {
  FindWindow d;
  auto& w = d.open("BlanketDividends");
  input::type(w.Text1, "ABC");
  input::click(w.Command1);
  int total = 0;
  for (int r = 1; r <= w.SS1.maxRow(); ++r)
    if (w.SS1.textRC(r, 1) == "Overall Total") total = r;
  ASSERT_GT(total, 2);
  w.Text2[1].setText("15/9/08");
  input::type(w.Text2[0], "0.25");
  input::focus(w.SS1);
  for (const auto& [row, units] : {std::pair{1, "240000000000"}, std::pair{2, "240000000000"},
                                   std::pair{total, "480000000000"}}) {
    w.SS1.clickCell(row, 3);
    input::keys(w, std::string("{DEL}~") + units + "~");
  }
  input::click(w.Command3);
  d.host.verifyDone();
  for (const char* p : {"Alpha", "Beta"})
    EXPECT_EQ(FindWindow::row(w, p),
              (std::vector<std::string>{p, "ABC", "240000000000", "", "60000000000.00",
                                        "25714285714.29", "60000000000.00"}));
  EXPECT_EQ(FindWindow::row(w, "Overall Total"),
            (std::vector<std::string>{"Overall Total", "", "480000000000", "", "120000000000.00",
                                      "51428571428.57", "120000000000.00"}));
  ASSERT_TRUE(w.Command4.visible());
  input::click(w.Command4);
  d.host.verifyDone();
  for (const char* p : {"Alpha.Div", "Beta.Div"})
    EXPECT_EQ(readBytes(d.data(p)),
              dividendImage({.franked = 60000000000, .imputed = 25714285714.29}))
        << p;
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(FindInvWindowTest, ThreeCopiesAreThreeDocuments) {
  FindWindow d;
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  d.state->NoPrinter = false;
  d.state->Font1Name = "Arial";
  d.state->Font1Size = "10";
  d.state->PageOrientation = 1;
  d.state->MarginRight = 1;
  d.state->MarginBottom = 1;
  auto& w = d.open("");
  input::type(w.Text1, "abc");
  input::click(w.Command1);
  w.Text2[0].setText("3.1");
  d.host.onModal("PrintZerb", [](ui::Form& f) {
    auto& dialog = static_cast<reports::PrintZerb&>(f);
    input::type(dialog.Text1, "3");
    input::click(dialog.Command1);
  });
  input::choose(w.mnuPrint);
  ASSERT_EQ(device->docs.size(), 3u);
  for (const auto& doc : device->docs) {
    ASSERT_TRUE(doc.ended);
    const auto& page = doc.pages.at(0);
    EXPECT_NE(page.find("Results of Search for ABC"), nullptr);
    EXPECT_NE(page.find("Market Price used $ 3.10"), nullptr);
    EXPECT_NE(page.find("Overall Total"), nullptr);
    // The sixth column ends at 0.85 of the width (11186 x 0.85 = 9508.1); twelve characters
    // of 10 points are 1200 twips.
    ASSERT_NE(page.find("Market Value"), nullptr);
    EXPECT_NEAR(page.find("Market Value")->x, 8308.1, 0.01);
  }
  ui::printer().setDevice(nullptr);
  d.host.verifyDone();
}

// The price line of the printed page: a number in the price format, any other text as it
// stands, a number beyond every number among them (as the search itself has told it).
TEST(FindInvWindowTest, ThePriceLinePrintsATextThatIsNoFigureAsItStands) {
  for (const auto& [typed, line] :
       {std::pair{"1e400", "Market Price used $ 1e400"},
        std::pair{"abc", "Market Price used $ abc"}, std::pair{"", "Market Price used $ "},
        std::pair{"1e15", "Market Price used $ 1000000000000000.00"}}) {
    SCOPED_TRACE(typed);
    FindWindow d;
    auto device = std::make_shared<ui::RecordingPrinter>();
    ui::printer().setDevice(device);
    d.state->NoPrinter = false;
    d.state->Font1Name = "Arial";
    d.state->Font1Size = "10";
    d.state->MarginRight = 1;
    d.state->MarginBottom = 1;
    auto& w = d.open("");
    input::type(w.Text1, "abc");
    input::click(w.Command1);
    w.Text2[0].setText(typed);
    d.host.onModal("PrintZerb",
                   [](ui::Form& f) { input::click(static_cast<reports::PrintZerb&>(f).Command1); });
    input::choose(w.mnuPrint);
    d.host.verifyDone();
    ASSERT_EQ(device->docs.size(), 1u);
    EXPECT_TRUE(device->docs[0].ended);
    EXPECT_NE(device->docs[0].pages.at(0).find(line), nullptr);
    EXPECT_NE(device->docs[0].pages.at(0).find("Overall Total"), nullptr);
    ui::printer().setDevice(nullptr);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(FindInvWindowTest, NoHolder) {
  FindWindow d;
  auto& w = d.open("");
  input::type(w.Text1, "zzz");
  input::click(w.Command1);
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.textRC(1, 1), "All Portfolios checked. No holdings for ZZZ");
  input::click(w.Command2);
  EXPECT_EQ(w.SS1.textRC(1, 6), ".00");
  // A price past every number is none, never an overflow.
  w.Text2[0].setText("1e400");
  input::click(w.Command2);
  EXPECT_EQ(w.SS1.textRC(1, 6), ".00");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(FindInvWindowTest, BlanketDividendsSplitAndWrittenTwice) {
  FindWindow d;
  auto& w = d.open("BlanketDividends");
  EXPECT_EQ(w.caption(), "ALLOCATION OF BLANKET DIVIDENDS");
  EXPECT_EQ(w.Text2[1].text(), "1/7/05");
  EXPECT_EQ(w.Text3.text(), "100");
  input::type(w.Text1, "ABC");
  input::click(w.Command1);
  w.Text2[1].setText("15/9/08");
  // Letters, or an amount past money's range, are no amount.
  for (const char* amount : {"abc", "1e400", "922337203685478"}) {
    SCOPED_TRACE(amount);
    w.Text2[0].setText(amount);
    d.host.expectMessage("Dividend amount is not valid");
    input::click(w.Command3);
    EXPECT_FALSE(w.Command4.visible());
    d.host.verifyDone();
  }
  w.Text2[0].setText("0.25");
  input::click(w.Command3);
  EXPECT_EQ(FindWindow::row(w, "Alpha"),
            (std::vector<std::string>{"Alpha", "ABC", "1000.", "", "250.00", "107.14", "250.00"}));
  EXPECT_EQ(FindWindow::row(w, "Beta"),
            (std::vector<std::string>{"Beta", "ABC", "500.", "", "125.00", "53.57", "125.00"}));
  EXPECT_EQ(
      FindWindow::row(w, "Overall Total"),
      (std::vector<std::string>{"Overall Total", "", "1500.", "", "375.00", "160.71", "375.00"}));
  ASSERT_TRUE(w.Command4.visible());
  input::click(w.Command4);
  EXPECT_EQ(readBytes(d.data("Alpha.Div")), dividendImage({.franked = 250, .imputed = 107.14}));
  EXPECT_EQ(readBytes(d.data("Beta.Div")), dividendImage({.franked = 125, .imputed = 53.57}));
  EXPECT_FALSE(w.Command4.visible());
  // A "SAVED" notice for each portfolio written.
  EXPECT_EQ(std::count(d.host.shown().begin(), d.host.shown().end(), "RecSav"), 2);
  ASSERT_TRUE(d.app.find("RecSav"));
  EXPECT_TRUE(d.app.find("RecSav")->visible());
  d.app.advance(5000);  // the "SAVED" notice goes by itself
  w.show();             // the person goes back to the window

  // A second write puts the dividend in a second time, nothing asked.
  input::click(w.Command3);
  ASSERT_TRUE(w.Command4.visible());
  ASSERT_EQ(w.SS1.textRC(1, 5), "250.00");
  input::click(w.Command4);
  const std::string alpha = dividendImage({.franked = 250, .imputed = 107.14});
  const std::string beta = dividendImage({.franked = 125, .imputed = 53.57});
  EXPECT_EQ(readBytes(d.data("Alpha.Div")), alpha + alpha);
  EXPECT_EQ(readBytes(d.data("Beta.Div")), beta + beta);
  EXPECT_FALSE(w.Command4.visible());
  d.host.verifyDone();
}

// Beta held by another computer: Alpha alone is written, named, and leaves the grid; Beta's row
// stays with its amounts. Once Beta is free the retry (Refresh, WRITE DIVIDENDS) writes Beta and
// leaves Alpha's file as the first write made it.
TEST(FindInvWindowTest, ARetryAfterAPortfolioHeldElsewhereWritesNothingTwice) {
  FindWindow d;
  writeBytes(d.data("QEL.ini"), "[PFInUse]\r\nBeta=THERE\r\n");
  auto& w = d.open("BlanketDividends");
  input::type(w.Text1, "ABC");
  input::click(w.Command1);
  w.Text2[1].setText("15/9/08");
  input::type(w.Text2[0], "0.25");
  input::click(w.Command3);
  d.host.expectMessage("Written: Alpha\r\nNot written, in use on another computer: Beta (THERE)");
  input::click(w.Command4);
  d.host.verifyDone();
  const std::string alpha = dividendImage({.franked = 250, .imputed = 107.14});
  EXPECT_EQ(readBytes(d.data("Alpha.Div")), alpha);
  EXPECT_FALSE(files_test::onDisk(d.data("Beta.Div")));
  ASSERT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(FindWindow::row(w, "Beta"),
            (std::vector<std::string>{"Beta", "ABC", "500.", "", "125.00", "53.57", "125.00"}));
  EXPECT_FALSE(w.Command4.visible());

  writeBytes(d.data("QEL.ini"), "[PFInUse]\r\n");
  d.app.advance(5000);
  w.show();
  input::click(w.Command3);
  input::click(w.Command4);
  EXPECT_EQ(readBytes(d.data("Alpha.Div")), alpha);
  EXPECT_EQ(readBytes(d.data("Beta.Div")), dividendImage({.franked = 125, .imputed = 53.57}));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The franking percentage is read from the number its text begins with and rounded to money:
// one past money's range is refused as a number too large, the data entry's words, and nothing
// is split; letters still read as unfranked.
TEST(FindInvWindowTest, AFrankingPastItsFigureIsRefusedAndNothingIsSplit) {
  struct Case {
    const char* franking;
    std::vector<std::string> alpha;  // empty: refused
  } cases[] = {
      {"1e400", {}},
      {"-1E400", {}},
      {"922337203685478", {}},
      {"1e15", {}},
      {"50 %", {"Alpha", "ABC", "1000.", "125.00", "125.00", "53.57", "250.00"}},
      {"none", {"Alpha", "ABC", "1000.", "250.00", "", "", "250.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.franking);
    FindWindow d;
    auto& w = d.open("BlanketDividends");
    input::type(w.Text1, "ABC");
    input::click(w.Command1);
    input::type(w.Text2[0], "0.25");
    w.Text3.setText(c.franking);
    const auto refresh = [&] {
      if (c.alpha.empty()) d.host.expectMessage(" Number too large ");
      input::click(w.Command3);
      d.host.verifyDone();
      if (c.alpha.empty()) {
        EXPECT_EQ(d.host.lastMessage().title, "Blanket Dividend Allocation");
      }
    };
    EXPECT_NO_THROW(refresh());
    if (c.alpha.empty()) {
      EXPECT_FALSE(w.Command4.visible());
      EXPECT_EQ(FindWindow::row(w, "Alpha"),
                (std::vector<std::string>{"Alpha", "ABC", "1000.", "", "", "", ""}));
    } else {
      EXPECT_EQ(FindWindow::row(w, "Alpha"), c.alpha);
      EXPECT_TRUE(w.Command4.visible());
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
