// The data clearance window driven as a person drives it: the boxes it offers, its refusals,
// the date range taken through its dialog, the questions of each step, the files it leaves
// (compared with images made by hand) and the summary of each run.
#include "maintenance/clearance_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/core_test_support.h"
#include "framework/period_dialogs.h"
#include "framework/windows.h"
#include "maintenance/clearance_images.h"
#include "maintenance/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace maintenance {
namespace {

using namespace clearance_test;
using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

// The questions the runs of Smith ask, as the program puts them.
constexpr const char* kDepositsQuestion =
    "END OF FINANCIAL YEAR CLEARANCE for Smith\r\n\r\nDEPOSITS\r\nRemoves the INTEREST and "
    "EXPENSE transactions from the Portfolio and any deposits that have been withdrawn within "
    "the date range.\r\nCurrent DEPOSIT transactions are retained \r\n\r\nFor your own records "
    "and for tax purposes make sure you have a printed copy of transactions for the period "
    "before proceeding.\r\n We also suggest that you make a backup of the portfolio on "
    "diskette.\r\n\r\n Proceed with DEPOSIT clearance ?";
// The text has the range 1/7/03 to 30/6/04 written into it, so it fits only runs over that year.
// The deposit, option and property questions name no dates and serve for whatever range is chosen.
constexpr const char* kDividendsQuestion =
    "DATA CLEARANCE for Smith\r\n\r\nDIVIDENDS\r\n\r\nDate range 1/7/03 to 30/6/04\r\nRemoves "
    "the DIVIDEND transactions, in that date range, from the Portfolio.\r\n\r\nProceed with "
    "DIVIDEND clearance ?";
constexpr const char* kOptionsQuestion =
    "END OF FINANCIAL YEAR CLEARANCE for Smith\r\n\r\nPUT and CALL OPTIONS\r\nRemoves SALES and "
    "EXPIRED transactions from the Portfolio within the date range. \r\nAll BUY transactions "
    "with a current holding balance are retained \r\n\r\nFor your own records and for tax "
    "purposes make sure you have a printed copy of transactions for the period before "
    "proceeding.\r\n We also suggest that you make a backup of the portfolio on diskette. "
    "\r\n\r\nProceed with PUT and CALL OPTION clearance ?";
constexpr const char* kPropertyQuestion =
    "END OF FINANCIAL YEAR CLEARANCE for Smith\r\n\r\nPROPERTY\r\nRemoves ALL  EXPENSE and "
    "INCOME transactions from the Portfolio and any property that has been sold.\r\n\r\nFor your "
    "own records and for tax purposes make sure you have a printed copy of transactions for the "
    "period before proceeding.\r\nWe also suggest that you make a backup of the portfolio on "
    "diskette.\r\n\r\nProceed with PROPERTY clearance ?";

std::string blanks(int n) { return std::string(n, ' '); }

// The summary as the person reads it; the labels are 17, 17, 18, 17, 17 and 14 characters.
std::string summary(const std::string& equities, const std::string& dividends,
                    const std::string& options, const std::string& deposits,
                    const std::string& property) {
  // One blank more than each label width stands before the count: 8 letters and 10 blanks put the
  // equities count after 18 characters, the option count comes after 19 and the cash book's after
  // 15. The counts are passed as strings because a step can also read "failed". The cash book line
  // takes no argument and reads 0 in every summary here.
  return "COMPLETED - Transactions Removed :-\r\n"
         "Equities" +
         blanks(10) + equities + "\r\n" + "Dividend" + blanks(10) + dividends + "\r\n" + "Option" +
         blanks(13) + options + "\r\n" + "Deposit" + blanks(11) + deposits + "\r\n" + "Property" +
         blanks(10) + property + "\r\n" + "Cash Book" + blanks(6) + "0\r\n";
}

const std::string kEquityQuestion =
    "DATA CLEARANCE for Smith\r\n\r\nEQUITIES\r\n\r\nDate range 1/7/03 to 30/6/04\r\n"
    "Removes the SOLD transactions, in that date range, from the Portfolio.\r\n"
    "All BUY transactions with a current holding balance are retained \r\n\r\n"
    "Proceed with EQUITY clearance ?";

// A booted program with the portfolio Smith and its five data files, built anew by each test. A
// test changes the files first if the boxes should reflect it, then calls open(), and only then
// chooseRange() and tick(), which both work through w.
struct Desk : shell_test::Booted {
  core::State* state = nullptr;
  // Null until open() is called; chooseRange() and tick() dereference it without a check.
  Clearance* w = nullptr;

  Desk() {
    state = &boot(
        [](services::System& s) {
          // The date-range dialog belongs to the framework's windows and the clearance window to
          // the maintenance ones, so both sets are defined.
          reports::DefineFrameworkWindows(s);
          DefineMaintenanceWindows(s);
        },
        "Smith");
    // The names set here are the same ones the files are written under below.
    state->EquityFileName = "Smith.Equ";
    state->DividendFileName = "Smith.Div";
    state->OptionFileName = "Smith.Opt";
    state->DepositFileName = "Smith.Dep";
    state->PropertyFileName = "Smith.Pro";
    std::filesystem::create_directories(state->PortfolioDataFolder);
    // With the range 1/7/03 to 30/6/04 one lot goes: ABC lot 2, sold on 5/6/04. Lot 3 of the same
    // day then becomes lot 2. The DEF lot was also sold in the range, but its buy date is blank,
    // so it stays.
    writeBytes(
        data("Smith.Equ"),
        file<Lot>({{.code = "ABC", .no = 1, .buy = "20030301"},
                   {.code = "ABC", .type = "S", .no = 2, .buy = "20030301", .sell = "20040605"},
                   {.code = "ABC", .no = 3, .buy = "20030301"},
                   {.code = "DEF", .type = "S", .no = 1, .sell = "20040201"}}));
    // The only dividend falls inside 2003/04, so clearing that year leaves an empty file and a
    // count of 1.
    writeBytes(data("Smith.Div"), image(Div{.code = "ABC", .date = "20040101", .franked = 50}));
    writeBytes(data("Smith.Opt"), file<Opt>({opening(), sale()}));
    // These dates lie in 2004/05, so deposits need the later range. All 4 records are then
    // removed: BANKA is carried forward as 10000 with its 550 interest, while BANKB's 5000 and
    // -5000 cancel out and leave no record.
    writeBytes(
        data("Smith.Dep"),
        file<Dep>(
            {{.code = "BANKA", .date = "20040701", .deposit = 10000, .rate = 5.5f, .period = 12},
             {.code = "BANKA", .date = "20050630", .type = "I", .interest = 550},
             {.code = "BANKB", .date = "20040801", .deposit = 5000},
             {.code = "BANKB", .date = "20050301", .deposit = -5000}}));
    // Cleared over 2004/05, the three records become one purchase whose cost takes in the expenses
    // less the income: 350000 + 1100 - 2000 = 349100.
    writeBytes(data("Smith.Pro"), file<Pro>({{.code = "PROP1",
                                              .date = "20040801",
                                              .type = "A",
                                              .details = "Purchase",
                                              .purchase = 350000,
                                              .loan = 200000},
                                             {.code = "PROP1",
                                              .date = "20041001",
                                              .type = "E",
                                              .details = "Rates",
                                              .expenses = 1100},
                                             {.code = "PROP1",
                                              .date = "20041101",
                                              .type = "R",
                                              .details = "Rent",
                                              .income = 2000}}));
  }
  // Joined without a separator, so PortfolioDataFolder has to end in one.
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }
  std::string stored(const std::string& name) const { return readBytes(data(name)); }

  // Ten contracts at 250 plus 30 commission make the total of 2530, or 253 a contract. Six are
  // closed at a cost of 6 x 253 = 1518, which leaves 4 open. These figures have to agree with
  // sale(), as the expected image after the clearance is worked from them.
  static Opt opening() {
    return Opt{.code = "XYZKO1",
               .date = "20040301",
               .type = "CB",
               .contractNo = "C1001",
               .open = 4,
               .contracts = 10,
               .price = 250,
               .commission = 30,
               .total = 2530,
               .avgCost = 253,
               .units = 10000,
               .avgUnit = 0.253f,
               .costClosed = 1518,
               .link = 1};
  }
  // Closes 6 of the 10 contracts of opening(), tied to it by origNo, which repeats that record's
  // contractNo. Its date is inside 2003/04, so a clearance of that year removes it.
  static Opt sale() {
    return Opt{.code = "XYZKO1",
               .date = "20040601",
               .type = "CS",
               .contractNo = "S1",
               .contracts = 6,
               .price = 270,
               .origNo = "C1001",
               .link = 2};
  }

  // The window decides which boxes to enable as it loads, so files that should affect them are
  // changed before this call. The cast is unchecked and relies on the form's name.
  Clearance& open() {
    w = static_cast<Clearance*>(sys->showForm("Clearance"));
    return *w;
  }
  // The range typed into the date-range dialog and accepted.
  void chooseRange(const std::string& start, const std::string& end) {
    // The answer is set up before the click, because the dialog opens and closes within that
    // click. The two dates are copied into the handler, so it does not depend on the caller's
    // strings.
    host.onModal("StatDt", [start, end](ui::Form& f) {
      auto& d = static_cast<reports::StatDt&>(f);
      // The dialog opens with the range already chosen, so both boxes are emptied before the new
      // dates are typed.
      d.Text1[0].setText("");
      d.Text1[1].setText("");
      input::type(d.Text1[0], start);
      input::type(d.Text1[1], end);
      input::click(d.Command1);
    });
    input::click(w->Command1);
  }
  // Leaves exactly the given boxes ticked, whatever was ticked before.
  void tick(std::initializer_list<int> boxes) {
    // A click toggles a box, so those still ticked from an earlier run are cleared first.
    // Otherwise asking for box 1 twice in a row could untick it.
    for (int i = 0; i < 6; ++i)
      if (w->Check1[i].value() == 1) input::click(w->Check1[i]);
    for (int i : boxes) input::click(w->Check1[i]);
  }
};

TEST(ClearanceWindow, OffersTheKindsWhoseFilesHoldRecords) {
  Desk d;
  // An empty file and a missing one are both tried, and both must leave their box disabled. They
  // are put in place before open(), since the boxes are set at load.
  writeBytes(d.data("Smith.Div"), "");
  std::filesystem::remove(d.data("Smith.Pro"));
  Clearance& w = d.open();
  EXPECT_EQ(w.caption(), "Data Clearance for Smith");
  // In the order equities, dividends, options, deposits, property; the sixth box is disabled and,
  // as checked below, not shown either.
  const bool enabled[] = {true, false, true, true, false, false};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Check1[i].enabled(), enabled[i]) << i;
  EXPECT_FALSE(w.Check1[5].visible());
  EXPECT_EQ(w.Label1.caption(),
            "This optional DATA CLEARANCE procedure allows you to remove unwanted old "
            "transactions from your portfolio.\r\nIt is advisable that you retain at least the "
            "last 2 years of transactions as a minimum. \r\n\r\nYou should either make a "
            "BACKUP or a DUPLICATE of this Portfolio before proceeding.");
}

TEST(ClearanceWindow, RefusalsAndTheRangeLabels) {
  Desk d;
  Clearance& w = d.open();
  // Nothing ticked.
  d.host.expectMessage("There are no items selected to clear\r\nTick the items to clear and retry");
  input::click(w.Command2[0]);
  EXPECT_EQ(d.host.lastMessage().title, "Date Clearance");

  // Clear before a range: the refusal, then the dialog, cancelled here.
  d.tick({0});
  // Both the refusal and the dialog are prepared first, since the single click on Clear brings up
  // one after the other.
  d.host.expectMessage("Date range is invalid \r\nSelect a valid date range and retry");
  bool asked = false;
  d.host.onModal("StatDt", [&](ui::Form& f) {
    asked = true;
    input::click(static_cast<reports::StatDt&>(f).Command2);
  });
  input::click(w.Command2[0]);
  EXPECT_EQ(d.host.lastMessage().title, "Invalid Dates");
  EXPECT_TRUE(asked);
  // Cancelling the first dialog leaves no range chosen, so the label stays blank.
  EXPECT_EQ(w.Label4[0].caption(), "");

  d.chooseRange("1/7/03", "30/6/04");
  EXPECT_EQ(w.Label4[0].caption(), "1/7/03");
  EXPECT_EQ(w.Label4[1].caption(), "30/6/04");

  // A second choice starts from the range shown; cancelled, it leaves the labels.
  d.host.onModal("StatDt", [](ui::Form& f) {
    auto& dlg = static_cast<reports::StatDt&>(f);
    EXPECT_EQ(dlg.Text1[0].text(), "1/7/03");
    EXPECT_EQ(dlg.Text1[1].text(), "30/6/04");
    // The dates are swapped before Cancel so that the boxes differ from the labels. If the window
    // took over the boxes on Cancel, the checks below would see 30/6/04 as the start.
    dlg.Text1[0].setText("30/6/04");
    dlg.Text1[1].setText("1/7/03");
    input::click(dlg.Command2);
  });
  input::click(w.Command1);
  EXPECT_EQ(w.Label4[0].caption(), "1/7/03");
  EXPECT_EQ(w.Label4[1].caption(), "30/6/04");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ClearanceWindow, EachKindKeepsItsCountWhileTheWindowIsOpen) {
  Desk d;
  Clearance& w = d.open();
  d.chooseRange("1/7/03", "30/6/04");
  d.tick({0, 1, 2});
  // The questions come in the order of the boxes, one for each ticked kind.
  d.host.expectMessage(kEquityQuestion, ui::vbYes);
  d.host.expectMessage(kDividendsQuestion, ui::vbYes);
  d.host.expectMessage(kOptionsQuestion, ui::vbYes);
  input::click(w.Command2[0]);
  // The option count is 1 because only the sale is removed; the call stays, rewritten for its open
  // contracts. Deposits and property have not run and read 0.
  EXPECT_EQ(w.Label1.caption(), summary("1", "1", "1", "0", "0"));
  // Clear stays enabled after a run, and the rest of this test depends on it for further runs in
  // the same window.
  EXPECT_TRUE(w.Command2[0].enabled());
  // The accepted range also reaches the shared state, the start as day/month/year text and the end
  // as year, month and day run together.
  EXPECT_EQ(d.state->StartDateText, "01/07/2003");
  EXPECT_EQ(d.state->ReportEndDate, "20040630");
  const auto& m = d.host.messages();
  // Stops the test here if a message is missing, since the lines below index into the list.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].title, "EQUITIES");
  EXPECT_EQ(m[1].title, "Dividends");
  EXPECT_EQ(m[2].title, "OPTIONS");

  EXPECT_EQ(d.stored("Smith.Equ"),
            file<Lot>({{.code = "ABC", .no = 1, .buy = "20030301"},
                       {.code = "ABC", .no = 2, .buy = "20030301"},
                       {.code = "DEF", .type = "S", .no = 1, .sell = "20040201"}}));
  EXPECT_EQ(d.stored("Smith.Div"), "");
  // The call is cut down to its 4 open contracts of 10: total 4 x 253 = 1012, commission 30 x 4 /
  // 10 = 12, units 4000. The cost of the closed contracts returns to 0.
  Opt reopened = Desk::opening();
  reopened.contracts = 4;
  reopened.total = 1012;
  reopened.commission = 12;
  reopened.units = 4000;
  reopened.costClosed = 0;
  EXPECT_EQ(d.stored("Smith.Opt"), image(reopened));

  // The next year for deposits and property; the deposit question answered Cancel, the
  // property question still asked. The kinds left out still show the first run's counts.
  d.chooseRange("1/7/04", "30/6/05");
  d.tick({3, 4});
  d.host.expectMessage(kDepositsQuestion, ui::vbCancel);
  d.host.expectMessage(kPropertyQuestion, ui::vbYes);
  // Taken before the click, to show that answering Cancel leaves the deposit file byte for byte
  // the same.
  const std::string deposits = d.stored("Smith.Dep");
  input::click(w.Command2[0]);
  EXPECT_EQ(w.Label1.caption(), summary("1", "1", "1", "0", "3"));
  // The message list keeps growing across runs, so this run's questions follow the first run's
  // three at positions 3 and 4.
  EXPECT_EQ(d.host.messages()[3].title, "DEPOSITS");
  EXPECT_EQ(d.host.messages()[4].title, "PROPERTY");
  EXPECT_EQ(d.stored("Smith.Dep"), deposits);
  EXPECT_EQ(d.stored("Smith.Pro"), image(Pro{.code = "PROP1",
                                             .date = "20040801",
                                             .type = "A",
                                             .details = "B/Fwd",
                                             .purchase = 349100,
                                             .loan = 200000}));

  // Deposits again, answered Yes.
  d.tick({3});
  // No new range is chosen: the window still holds 1/7/04 to 30/6/05 from the run before.
  d.host.expectMessage(kDepositsQuestion, ui::vbYes);
  input::click(w.Command2[0]);
  EXPECT_EQ(w.Label1.caption(), summary("1", "1", "1", "4", "3"));

  // Dividends alone, over a year that holds none: the dividend step completes with nothing
  // removed, the equities still read 1.
  d.tick({1});
  // Written out in full because kDividendsQuestion names the earlier year.
  d.host.expectMessage(
      "DATA CLEARANCE for Smith\r\n\r\nDIVIDENDS\r\n\r\nDate range 1/7/04 to 30/6/05\r\nRemoves "
      "the DIVIDEND transactions, in that date range, from the Portfolio.\r\n\r\nProceed with "
      "DIVIDEND clearance ?",
      ui::vbYes);
  input::click(w.Command2[0]);
  // A completed step replaces its own count even with 0, so dividends fall from 1 to 0 while the
  // other four keep theirs.
  EXPECT_EQ(w.Label1.caption(), summary("1", "0", "1", "4", "3"));
  // The carried record is dated at the end of the range and keeps the rate and period of the
  // original deposit.
  EXPECT_EQ(d.stored("Smith.Dep"), image(Dep{.code = "BANKA",
                                             .date = "20050630",
                                             .details = "B/Fwd",
                                             .deposit = 10000,
                                             .rate = 5.5f,
                                             .period = 12,
                                             .interest = 550}));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ClearanceWindow, AFailedStepIsReportedAndTheRunGoesOn) {
  Desk d;
  Clearance& w = d.open();
  d.chooseRange("1/7/03", "30/6/04");
  const std::string dividends = d.stored("Smith.Div");
  // Read-only lets the step read the dividends but makes its write fail. This needs an account
  // bound by file permissions; one that overrides them, such as root, would write the file and the
  // test would not see the failure.
  std::filesystem::permissions(d.data("Smith.Div"), std::filesystem::perms::owner_read);
  d.tick({1, 2});
  d.host.expectMessage(kDividendsQuestion, ui::vbYes);
  // The report falls between the two questions: the dividend step ends with it and the option step
  // is still asked and run.
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  d.host.expectMessage(kOptionsQuestion, ui::vbYes);
  input::click(w.Command2[0]);
  // The failed step shows a word in place of its count, which sets it apart from a step that
  // completed and removed nothing.
  EXPECT_EQ(w.Label1.caption(), summary("0", "failed", "1", "0", "0"));
  EXPECT_EQ(d.stored("Smith.Div"), dividends);
  std::filesystem::permissions(d.data("Smith.Div"), std::filesystem::perms::owner_all);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ClearanceWindow, EmptyFilesAnswerWithTheirMessages) {
  Desk d;
  Clearance& w = d.open();
  d.chooseRange("1/7/03", "30/6/04");
  // The boxes were enabled when the window loaded; the files were emptied since.
  d.tick({0, 1, 2, 3, 4});
  for (const char* name : {"Smith.Equ", "Smith.Div", "Smith.Opt", "Smith.Dep", "Smith.Pro"})
    writeBytes(d.data(name), "");
  // Each question is asked before the step finds its file empty, so the message about missing data
  // follows the Yes.
  d.host.expectMessage(
      "DATA CLEARANCE for Smith\r\n\r\nEQUITIES\r\n\r\nDate range 1/7/03 to 30/6/04\r\nRemoves the "
      "SOLD transactions, in that date range, from the Portfolio.\r\nAll BUY transactions with a "
      "current holding balance are retained \r\n\r\nProceed with EQUITY clearance ?",
      ui::vbYes);
  d.host.expectMessage(" No Trading data on file for  Smith");
  d.host.expectMessage(kDividendsQuestion,
                       ui::vbYes);  // dividends: nothing said
  d.host.expectMessage(kOptionsQuestion, ui::vbYes);
  d.host.expectMessage(" No Options data on file for  Smith");
  d.host.expectMessage(kDepositsQuestion, ui::vbYes);
  d.host.expectMessage(" No Deposit data on file for  Smith");
  d.host.expectMessage(kPropertyQuestion, ui::vbYes);
  d.host.expectMessage(" No Property data on file for  Smith");
  input::click(w.Command2[0]);
  const auto& m = d.host.messages();
  // Five questions and four messages, as dividends add none. That puts the messages at 1, 4, 6 and
  // 8.
  ASSERT_EQ(m.size(), 9u);
  EXPECT_EQ(m[1].title, "Trading Transactions");
  EXPECT_EQ(m[4].title, "Option Transactions");
  EXPECT_EQ(m[6].title, "Deposit Transactions");
  EXPECT_EQ(m[8].title, "Property Transactions");
  // An empty file counts as nothing removed, not as a failed step.
  EXPECT_EQ(w.Label1.caption(), summary("0", "0", "0", "0", "0"));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace maintenance
