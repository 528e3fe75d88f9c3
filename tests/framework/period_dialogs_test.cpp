/*
 * Drives the period dialogs with simulated clicks and typing, then checks what they leave in the
 * shared state and which report window opens. FinYear and ReportYear are mostly opened through
 * show(), which sets the report type and turns the menus off first; on OK they open the window
 * that belongs to the type. ReportQtr, StatDt, DateRange and the cash book's use of FinYear run
 * modally, so their steps stand in onModal handlers that must be registered before the dialog is
 * shown. The dialogs write ReportStartDate and ReportEndDate in different formats, which the
 * expected values pin down.
 */
#include "framework/period_dialogs.h"

#include <gtest/gtest.h>

#include "framework_test_support.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"
#include "shell/stand_in.h"

namespace reports {
namespace {

namespace input = ui::input;

// The result of fromYmd is dereferenced without a check, so pass only days that exist in the
// calendar.
rt::Date day(int y, int m, int d) { return *rt::Date::fromYmd(y, m, d); }

struct PeriodTest : ::testing::Test, framework_test::Booted {
  PeriodTest() {
    for (const char* w : {"Status", "COStatus", "Deposits", "Property"})
      shell_test::defineStandIn(*sys, w, shell_test::StandInKind::Task);
    // Stored with full day, month and year; the dialogs show the same dates shortened, so
    // "01/07/2007" appears as "1/7/07".
    state->FinYearStart = "01/07/2007";
    state->FinYearEnd = "30/06/2008";
    state->LastFinYearStart = "01/07/2006";
    state->LastFinYearEnd = "30/06/2007";
  }
  // The Reports menu serves as the sign for what MenusOff turned off.
  bool menusOn() { return main().mnuReports.enabled(); }
  // A window that is loaded but hidden does not count as open.
  bool open(const char* window) {
    ui::Form* f = app.find(window);
    return f && f->visible();
  }
  // A period dialog as the report commands show it: the menus off first.
  template <class F>
  F& show(const char* name, const char* reportType) {
    // The type has to be set before the form is shown, because the dialog picks its caption while
    // opening.
    state->ReportType = reportType;
    services::MenusOff(*sys);
    // The cast is unchecked: F must be the class defined under this name.
    return static_cast<F&>(*sys->showForm(name));
  }
};

// ---- FinYear

TEST_F(PeriodTest, FinYearChecksTheRangeTypedAndOpensTheReport) {
  rt::FixedToday fixed(day(2007, 8, 15));
  auto& f = show<FinYear>("FinYear", "PFIncome");
  EXPECT_EQ(f.caption(), "Income Report - All Transactions");
  EXPECT_TRUE(state->AllTransactions);
  EXPECT_FALSE(f.Text1.visible());
  // Check1[0] stands for all transactions and Check1[1] for a date range. Clicking the second
  // clears the first, shows the date boxes and fills them with the current financial year.
  input::click(f.Check1[1]);
  EXPECT_EQ(f.Check1[0].value(), 0);
  EXPECT_FALSE(state->AllTransactions);
  EXPECT_TRUE(f.Text1.visible());
  EXPECT_EQ(f.Text1.text(), "1/7/07");
  EXPECT_EQ(f.Text2.text(), "30/6/08");
  // The income report keeps its opening caption when a range is chosen, unlike the reports in
  // FinYearCaptionsFollowTheReport.
  EXPECT_EQ(f.caption(), "Income Report - All Transactions");

  // An empty or blank date gives one caption and an unreadable one another; 31/2/07 counts as
  // unreadable because February has no such day. An empty finish is the one refusal without a
  // beep.
  struct Refusal {
    const char* start;
    const char* finish;
    const char* caption;
    int beeps;
  } refusals[] = {{"", "30/6/08", "Date range invalid", 1},
                  {"  ", "30/6/08", "Date range invalid", 1},
                  {"1/7/07", "", "Date range invalid", 0},
                  {"1/7/07", "x", "Invalid dates", 1},
                  {"31/2/07", "30/6/08", "Invalid dates", 1}};
  for (const Refusal& r : refusals) {
    // The host counts beeps over the whole test, so each case compares with the count before it.
    const int before = host.beeps();
    f.Text1.setText(r.start);
    f.Text2.setText(r.finish);
    input::click(f.Command1);
    EXPECT_EQ(f.caption(), r.caption) << r.start << "-" << r.finish;
    EXPECT_EQ(host.beeps() - before, r.beeps) << r.start << "-" << r.finish;
    // A refused range keeps the dialog open, which is what lets the next case type into the same
    // boxes.
    EXPECT_TRUE(f.visible());
  }
  // A finish before the start passes.
  f.Text1.setText(" 1/7/07 ");
  f.Text2.setText("30/6/07");
  // Set beforehand so that the check after OK proves the dialog cleared it.
  state->SelectedCodeOnly = true;
  input::click(f.Command1);
  // OK trims the blanks and writes each date twice: " 1/7/07 " becomes the text "01/07/2007" and
  // the report date "20070701".
  EXPECT_EQ(state->StartDateText, "01/07/2007");
  EXPECT_EQ(state->EndDateText, "30/06/2007");
  EXPECT_EQ(state->ReportStartDate, "20070701");
  EXPECT_EQ(state->ReportEndDate, "20070630");
  EXPECT_FALSE(state->SelectedCodeOnly);
  EXPECT_FALSE(app.find("FinYear"));
  EXPECT_TRUE(open("Status"));
  // After OK the menus stay off while the report window is up; only the ways out without a report
  // turn them on again.
  EXPECT_FALSE(menusOn());
  host.verifyDone();
}

TEST_F(PeriodTest, FinYearBoxesActAsOneChoiceAndTheOptionRefillsTheDates) {
  auto& f = show<FinYear>("FinYear", "DivsRec");
  EXPECT_EQ(f.caption(), "Status Report - By Date Range");
  input::click(f.Check1[1]);
  // Option1[2] is the last financial year, Option1[1] the current one, and Option1[0] empties both
  // boxes for dates of the user's own.
  input::click(f.Option1[2]);
  EXPECT_EQ(f.Text1.text(), "1/7/06");
  EXPECT_EQ(f.Text2.text(), "30/6/07");
  // This typed date is not kept: when the range is chosen again below, the boxes are refilled from
  // the option still selected, last year, and show 1/7/06.
  f.Text1.setText("5/5/05");
  input::click(f.Check1[1]);  // unchecking one checks the other
  EXPECT_EQ(f.Check1[0].value(), 1);
  EXPECT_TRUE(state->AllTransactions);
  EXPECT_FALSE(f.Option1[0].visible());
  input::click(f.Check1[0]);
  EXPECT_EQ(f.Check1[1].value(), 1);
  EXPECT_EQ(f.Text1.text(), "1/7/06");
  input::click(f.Option1[0]);
  EXPECT_EQ(f.Text1.text(), "");
  EXPECT_EQ(f.Text2.text(), "");
  input::click(f.Option1[1]);
  EXPECT_EQ(f.Text1.text(), "1/7/07");
  // Enter moves on as Tab does.
  input::focus(f.Text1);
  input::keys(f, "{ENTER}");
  EXPECT_EQ(f.activeControl(), &f.Text2);
  EXPECT_EQ(f.caption(), "Status Report - By Date Range");
}

TEST_F(PeriodTest, FinYearCaptionsFollowTheReport) {
  // "all" is expected on opening and again after returning to the first box, "range" in between.
  // GSTRep has the same text in both, so its caption must not move.
  const struct {
    const char* type;
    const char* all;
    const char* range;
  } cases[] = {
      {"Deposits", "Deposits Report - All Transactions", "Deposits Report - Date Range"},
      {"TransRep", "Transaction Report - All Transactions", "Transaction Report - By Date Range"},
      {"RealCG", "Realised Capital Gains - All Transactions",
       "Realised Capital Gains - By Date Range"},
      {"GSTRep", "Status Report - By Date Range", "Status Report - By Date Range"}};
  for (const auto& c : cases) {
    auto& f = show<FinYear>("FinYear", c.type);
    EXPECT_EQ(f.caption(), c.all) << c.type;
    input::click(f.Check1[1]);
    EXPECT_EQ(f.caption(), c.range) << c.type;
    input::click(f.Check1[0]);
    EXPECT_EQ(f.caption(), c.all) << c.type;
    // Cancel unloads the dialog, so the next case starts with a new one.
    input::click(f.Command2);
  }
}

TEST_F(PeriodTest, FinYearAllTransactionsOpensEachReportWindow) {
  const struct {
    const char* type;
    const char* window;
  } cases[] = {{"Deposits", "Deposits"},
               {"TransRep", "COStatus"},
               {"GSTRep", "COStatus"},
               {"RealCG", "Status"},
               {"PropertyReport", "Property"}};
  for (const auto& c : cases) {
    // A marker that is no date: with all transactions chosen, OK must leave the stored range
    // untouched.
    state->ReportStartDate = "kept";
    auto& f = show<FinYear>("FinYear", c.type);
    input::click(f.Command1);
    EXPECT_TRUE(open(c.window)) << c.type;
    EXPECT_TRUE(state->AllTransactions);
    EXPECT_EQ(state->ReportStartDate, "kept");
    // TransRep and GSTRep share the COStatus window; if it stayed loaded, the second case would
    // pass on the window left by the first.
    app.find(c.window)->unload();
  }
}

TEST_F(PeriodTest, FinYearCancelAndClosingGiveTheMenusBack) {
  // The dialog has no close box; the program closing it is as Cancel.
  const std::function<void(FinYear&)> ways[] = {[](FinYear& f) { input::click(f.Command2); },
                                                [](FinYear& f) { f.unload(ui::vbAppWindows); }};
  for (const auto& way : ways) {
    auto& f = show<FinYear>("FinYear", "RealCG");
    // Choosing the range sets AllTransactions to false, and the check at the end shows that
    // leaving the dialog does not put it back.
    input::click(f.Check1[1]);
    way(f);
    EXPECT_FALSE(app.find("FinYear"));
    EXPECT_TRUE(menusOn());
    EXPECT_FALSE(open("Status"));
    EXPECT_FALSE(state->AllTransactions);
  }
}

TEST_F(PeriodTest, TheCashBookGetsItsOwnCaptionsAndNoReportWindow) {
  state->ReportType = "RealCG";  // left by an earlier report
  // This name marks the cash book as the open form, which FinYear takes its captions from.
  state->OpenFormName = "GL";
  host.onModal("FinYear", [](ui::Form& form) {
    auto& f = static_cast<FinYear&>(form);
    EXPECT_EQ(f.caption(), "Cash Book Transactions - All Transactions");
    input::click(f.Check1[1]);
    EXPECT_EQ(f.caption(), "Cash Book Transactions - By Date Range");
    input::click(f.Command1);
  });
  FinYear::AskCashBookPeriod(*sys, "Transactions");
  // RealCG would open Status when asked as a report; asked by the cash book, the dialog only hands
  // back the period.
  EXPECT_FALSE(open("Status"));
  // Nothing was typed, so this is the current financial year the boxes were filled with.
  EXPECT_EQ(state->ReportStartDate, "20070701");
  EXPECT_FALSE(state->AllTransactions);
  EXPECT_FALSE(menusOn());

  host.onModal("FinYear", [](ui::Form& form) {
    auto& f = static_cast<FinYear&>(form);
    EXPECT_EQ(f.caption(), "Cash Book Audit List - All Transactions");
    input::click(f.Command2);
  });
  // Cancel must write no dates, so the marker has to survive the call.
  state->ReportStartDate = "kept";
  FinYear::AskCashBookPeriod(*sys, "FullAuditList");
  EXPECT_EQ(state->ReportStartDate, "kept");
  EXPECT_TRUE(menusOn());
  host.verifyDone();
}

// While the cash book is open, a report without rows of its own, and the income report once its
// boxes are clicked, take the captions of the cash book's last view; the reports with rows keep
// theirs.
TEST_F(PeriodTest, AReportAskedWhileTheCashBookIsOpenTakesTheCashBooksCaptions) {
  const struct {
    const char* view;
    const char* report;
    const char* opening;
    const char* range;
    const char* all;
  } cases[] = {
      {"Transactions", "PFIncome", "Income Report - All Transactions",
       "Cash Book Transactions - By Date Range", "Cash Book Transactions - All Transactions"},
      {"FullAuditList", "PFIncome", "Income Report - All Transactions",
       "Cash Book Audit List - By Date Range", "Cash Book Audit List - All Transactions"},
      {"Transactions", "DivsRec", "Cash Book Transactions - All Transactions",
       "Cash Book Transactions - By Date Range", "Cash Book Transactions - All Transactions"},
      {"FullAuditList", "GSTRep", "Cash Book Audit List - All Transactions",
       "Cash Book Audit List - By Date Range", "Cash Book Audit List - All Transactions"},
      {"Transactions", "RealCG", "Realised Capital Gains - All Transactions",
       "Realised Capital Gains - By Date Range", "Realised Capital Gains - All Transactions"},
      {"FullAuditList", "TransRep", "Transaction Report - All Transactions",
       "Transaction Report - By Date Range", "Transaction Report - All Transactions"},
      // The cash book has asked nothing yet: the captions stay.
      {"", "DivsRec", "Status Report - By Date Range", "Status Report - By Date Range",
       "Status Report - By Date Range"},
  };
  for (const auto& c : cases) {
    // Both fields are set before show(), as the opening caption can already depend on them.
    state->OpenFormName = "GL";
    state->CashBookView = c.view;
    auto& f = show<FinYear>("FinYear", c.report);
    EXPECT_EQ(f.caption(), c.opening) << c.view << " " << c.report;
    input::click(f.Check1[1]);
    EXPECT_EQ(f.caption(), c.range) << c.view << " " << c.report;
    // Returning to the first box need not restore the opening caption: PFIncome opens as "Income
    // Report" and ends here as "Cash Book Transactions".
    input::click(f.Check1[0]);
    EXPECT_EQ(f.caption(), c.all) << c.view << " " << c.report;
    input::click(f.Command2);
  }
  // The cash book's own call leaves its view for the reports asked while it stays open.
  state->OpenFormName = "GL";
  host.onModal("FinYear",
               [](ui::Form& form) { input::click(static_cast<FinYear&>(form).Command2); });
  FinYear::AskCashBookPeriod(*sys, "FullAuditList");
  // The last case left the view empty, so this value comes from the call itself, and it is kept
  // even though the dialog was cancelled.
  EXPECT_EQ(state->CashBookView, "FullAuditList");
  host.verifyDone();
}

// ---- ReportYear

TEST_F(PeriodTest, ReportYearListsElevenYearEndsFromTheNextOne) {
  // 30 June still belongs to the year that ends that day, so the list starts with it; one day
  // later it starts a year further on. Eleven entries run from 2008 back to 1998.
  const struct {
    rt::Date today;
    const char* first;
    const char* last;
  } cases[] = {{day(2008, 6, 30), "30/6/2008", "30/6/1998"},
               {day(2008, 7, 1), "30/6/2009", "30/6/1999"}};
  for (const auto& c : cases) {
    // Must be in force before the dialog opens, since the list is built from today's date.
    rt::FixedToday fixed(c.today);
    auto& f = show<ReportYear>("ReportYear", "Movements");
    ASSERT_EQ(f.List1.listCount(), 11);
    EXPECT_EQ(f.List1.List(0), c.first);
    EXPECT_EQ(f.List1.List(10), c.last);
    EXPECT_EQ(f.Label2.caption(), c.first);
    // Command1[0] is OK and Command1[1] is Cancel.
    input::click(f.Command1[1]);
  }
}

TEST_F(PeriodTest, ReportYearOkWritesTheYearAndOpensItsReport) {
  rt::FixedToday fixed(day(2008, 6, 30));
  // Set to true so that OK is seen to clear it: this dialog always means a date range.
  state->AllTransactions = true;
  auto& f = show<ReportYear>("ReportYear", "Movements");
  // No year was clicked, so OK takes the first one listed, 30/6/2008, and the start becomes the
  // day after the previous year end, 01/07/2007.
  input::click(f.Command1[0]);
  EXPECT_EQ(state->EndDateText, "30/06/2008");
  EXPECT_EQ(state->ReportEndDate, "20080630");
  EXPECT_EQ(state->StartDateText, "01/07/2007");
  EXPECT_EQ(state->ReportStartDate, "20070701");
  EXPECT_FALSE(state->AllTransactions);
  EXPECT_TRUE(open("Status"));
  EXPECT_FALSE(app.find("ReportYear"));
  EXPECT_FALSE(menusOn());
  app.find("Status")->unload();

  auto& g = show<ReportYear>("ReportYear", "AnnualPropertyReport");
  // A double click chooses and confirms in one step. Counting from 0, item 2 of 2008, 2007, 2006
  // gives 20060630.
  input::dblClickItem(g.List1, 2);
  EXPECT_EQ(state->ReportEndDate, "20060630");
  EXPECT_TRUE(open("Property"));

  // A report of neither list keeps the dialog open, the dates written.
  auto& h = show<ReportYear>("ReportYear", "PFIncome");
  // A single click only chooses: the label follows it, and the dates are written on OK.
  input::clickItem(h.List1, 1);
  EXPECT_EQ(h.Label2.caption(), "30/6/2007");
  input::click(h.Command1[0]);
  EXPECT_EQ(state->ReportEndDate, "20070630");
  EXPECT_TRUE(h.visible());
}

TEST_F(PeriodTest, ReportYearCancelAndCloseBoxForgetTheReport) {
  const std::function<void(ReportYear&)> ways[] = {
      [](ReportYear& f) { input::click(f.Command1[1]); },
      [](ReportYear& f) { input::closeBox(f); }};
  for (const auto& way : ways) {
    auto& f = show<ReportYear>("ReportYear", "Receipts");
    way(f);
    EXPECT_FALSE(app.find("ReportYear"));
    EXPECT_TRUE(menusOn());
    // Both ways out empty the report type that show() had set.
    EXPECT_EQ(state->ReportType, "");
  }
}

// ---- ReportQtr

struct QuarterTest : PeriodTest {
  QuarterTest() {
    // Each quarter runs from the day after one entry to the next entry, so four quarters need five
    // dates: 30/06/2007 and 30/09/2007 give 01/07/07 to 30/09/07. The sixth entry stays empty.
    state->QuarterDates = {"30/06/2007", "30/09/2007", "31/12/2007",
                           "31/03/2008", "30/06/2008", ""};
    state->ReportType = "PropertyReport";
    state->DialogCode = 0;
    services::MenusOff(*sys);
  }
};

TEST_F(QuarterTest, TheFourQuartersAreListedAndTheChosenOneHandedOverAsShortDates) {
  host.onModal("ReportQtr", [](ui::Form& form) {
    auto& f = static_cast<ReportQtr&>(form);
    ASSERT_EQ(f.List1.listCount(), 4);
    EXPECT_EQ(f.List1.List(0), "1st   :  01/07/07 to 30/09/07");
    EXPECT_EQ(f.List1.List(1), "2nd   :  01/10/07 to 31/12/07");
    EXPECT_EQ(f.List1.List(2), "3rd   :  01/01/08 to 31/03/08");
    EXPECT_EQ(f.List1.List(3), "4th   :  01/04/08 to 30/06/08");
    // The first quarter is already selected when the dialog opens.
    EXPECT_EQ(f.Label1.caption(), f.List1.List(0));
    input::clickItem(f.List1, 3);
    input::click(f.Command1[0]);
  });
  sys->showModal("ReportQtr");
  // These are short dates, not the yyyymmdd form FinYear and ReportYear write to the same fields,
  // so code reading them must know which dialog was asked.
  EXPECT_EQ(state->ReportStartDate, "01/04/08");
  EXPECT_EQ(state->ReportEndDate, "30/06/08");
  EXPECT_EQ(state->DialogCode, 0);
  EXPECT_FALSE(menusOn());
  host.verifyDone();
}

TEST_F(QuarterTest, CancelAndUnbuildableListsLeaveNoQuarter) {
  host.onModal("ReportQtr",
               [](ui::Form& form) { input::click(static_cast<ReportQtr&>(form).Command1[1]); });
  sys->showModal("ReportQtr");
  // Cancel answers 9 through DialogCode, while OK leaves the 0 it found; the caller tells them
  // apart by this.
  EXPECT_EQ(state->DialogCode, 9);
  EXPECT_EQ(state->ReportType, "");
  EXPECT_TRUE(menusOn());

  state->ReportType = "PropertyReport";
  state->DialogCode = 0;
  // Entry 3 ends the third quarter, so the list stops after the first two.
  state->QuarterDates[3] = "not a date";
  // The two messages are expected in this order: the error first, then the advice on date
  // settings.
  host.expectMessage("There is an unexpected error - Type mismatch Error 13");  // the error itself
  host.expectMessage(
      "There is a date problem. Make sure the Regional Settings (Control Panel) is set up for "
      "Australian date format");
  host.onModal("ReportQtr", [this](ui::Form& form) {
    auto& f = static_cast<ReportQtr&>(form);
    EXPECT_EQ(f.List1.listCount(), 2);
    input::click(f.Command1[0]);  // a quarter was listed and is taken
    EXPECT_EQ(state->ReportStartDate, "01/07/07");
  });
  sys->showModal("ReportQtr");
  // The last message is the advice, so the title belongs to that one.
  EXPECT_EQ(host.lastMessage().title, "Date format");
  host.verifyDone();
}

// ---- StatDt

TEST_F(PeriodTest, StatDtPresetsTheCalendarAndRefusesRangesThatAreNone) {
  rt::FixedToday fixed(day(2008, 3, 10));
  // One of the codes that Cancel turns into 999; OK must leave it as it is.
  state->DialogCode = 167;
  host.onModal("StatDt", [this](ui::Form& form) {
    auto& f = static_cast<StatDt&>(form);
    EXPECT_FALSE(state->AllTransactions);
    EXPECT_EQ(f.Label4.caption(), "Dates entered as d/m/yy   eg 30/6/03");
    EXPECT_FALSE(f.ctDate1.visible());
    input::click(f.Text1[0]);
    EXPECT_EQ(f.caption(), "Select START DATE");
    // A click on the empty start box fills in the start of the last financial year and moves the
    // calendar there.
    EXPECT_EQ(f.Text1[0].text(), "1/7/06");
    EXPECT_TRUE(f.ctDate1.visible());
    EXPECT_EQ(f.ctDate1.dayNumber(), ui::DateBox::dayNumberOf(2006, 7, 1));
    input::click(f.Text1[1]);
    EXPECT_EQ(f.caption(), "Select FINISH DATE");
    // For the finish the click only moves the calendar to the last year's end; the box stays empty
    // until a date is picked.
    EXPECT_EQ(f.ctDate1.dayNumber(), ui::DateBox::dayNumberOf(2007, 6, 30));
    EXPECT_EQ(f.Text1[1].text(), "");
    // A picked date goes into the box clicked last, here the finish.
    input::pickDate(f.ctDate1, 2007, 7, 2);
    EXPECT_EQ(f.Text1[1].text(), "2/7/07");

    // The finish must be strictly later, so the same day twice is refused as well. FinYear and
    // DateRange accept dates in either order.
    struct Refusal {
      const char* start;
      const char* finish;
    } refusals[] = {{"1/7/07", "1/7/07"}, {"2/7/07", "1/7/07"}};
    for (const Refusal& r : refusals) {
      host.expectMessage("End date must be later than start date");
      f.Text1[0].setText(r.start);
      f.Text1[1].setText(r.finish);
      input::click(f.Command1);
      EXPECT_EQ(host.lastMessage().title, "Date Range");
    }
    // A missing or unreadable date is told by caption and beep, not by a message box.
    for (const char* start : {"", "x"}) {
      const int before = host.beeps();
      f.Text1[0].setText(start);
      f.Text1[1].setText("2/7/07");
      input::click(f.Command1);
      EXPECT_EQ(f.caption(), "Invalid dates");
      EXPECT_EQ(host.beeps(), before + 1);
    }
    // The texts are trimmed but otherwise kept as typed, "01/07/07" and "2/7/2007", while the
    // report dates are brought to yyyymmdd.
    f.Text1[0].setText(" 01/07/07 ");
    f.Text1[1].setText("2/7/2007");
    input::click(f.Command1);
  });
  sys->showModal("StatDt");
  EXPECT_EQ(state->StartDateText, "01/07/07");
  EXPECT_EQ(state->EndDateText, "2/7/2007");
  EXPECT_EQ(state->ReportStartDate, "20070701");
  EXPECT_EQ(state->ReportEndDate, "20070702");
  EXPECT_EQ(state->DialogCode, 167);
  EXPECT_FALSE(menusOn());
  host.verifyDone();
}

TEST_F(PeriodTest, StatDtCancelAnswersTheClearanceAndWritesNothing) {
  // Codes 166 to 168 are answered with 999 on Cancel; another code, such as 5, comes back
  // unchanged.
  const struct { int code, after; } cases[] = {{166, 999}, {167, 999}, {168, 999}, {5, 5}};
  for (const auto& c : cases) {
    // The previous round's Cancel turned the menus on, so they go off again here; otherwise the
    // check below would prove nothing.
    services::MenusOff(*sys);
    state->DialogCode = c.code;
    state->StartDateText = "kept";
    host.onModal("StatDt", [](ui::Form& form) {
      auto& f = static_cast<StatDt&>(form);
      // The range typed is one OK would accept, so it is Cancel alone that keeps it from being
      // stored.
      f.Text1[0].setText("1/7/07");
      f.Text1[1].setText("2/7/07");
      input::click(f.Command2);
    });
    sys->showModal("StatDt");
    EXPECT_EQ(state->DialogCode, c.after);
    EXPECT_EQ(state->StartDateText, "kept");
    EXPECT_TRUE(menusOn());
  }
  host.verifyDone();
}

// ---- DateRange

TEST_F(PeriodTest, DateRangeOffersTheYearToDateAndHandsOverLongDates) {
  // The range offered runs from the start of the financial year to today. On 1 July the year has
  // just begun, so both ends are the same day.
  const struct {
    rt::Date today;
    const char* start;
    const char* end;
  } cases[] = {{day(2008, 6, 30), "1/7/07", "30/6/08"}, {day(2008, 7, 1), "1/7/08", "1/7/08"}};
  for (const auto& c : cases) {
    rt::FixedToday fixed(c.today);
    host.onModal("DateRange", [&](ui::Form& form) {
      auto& f = static_cast<DateRange&>(form);
      EXPECT_EQ(f.Text1[0].text(), c.start);
      EXPECT_EQ(f.Text1[1].text(), c.end);
      struct Refusal {
        const char* start;
        const char* end;
        const char* title;
        // Index of the box at fault, which gets the focus back after the message.
        int box;
      } refusals[] = {{"x", "30/6/08", "Start Date", 0}, {"1/7/07", "", "End Date", 1}};
      for (const Refusal& r : refusals) {
        host.expectMessage("Invalid date");
        f.Text1[0].setText(r.start);
        f.Text1[1].setText(r.end);
        input::click(f.Command1);
        EXPECT_EQ(host.lastMessage().title, r.title);
        EXPECT_EQ(f.activeControl(), &f.Text1[r.box]);
      }
      // No order between the two.
      f.Text1[0].setText("1/7/08");
      f.Text1[1].setText("30/6/08");
      input::click(f.Command1);
    });
    sys->showModal("DateRange");
    // Here the report dates carry day, month and four-digit year, a third form beside those of
    // FinYear and ReportQtr.
    EXPECT_EQ(state->ReportStartDate, "01/07/2008");
    EXPECT_EQ(state->ReportEndDate, "30/06/2008");
  }
  host.verifyDone();
}

TEST_F(PeriodTest, DateRangeCancelAndCloseBoxLeaveNoRange) {
  const std::function<void(DateRange&)> ways[] = {[](DateRange& f) { input::click(f.Command2); },
                                                  [](DateRange& f) { input::closeBox(f); }};
  for (const auto& way : ways) {
    // Filled with a range first, so that both ways out are seen to empty it; an empty start and
    // end mean that no range was chosen.
    state->ReportStartDate = "20070701";
    state->ReportEndDate = "20080630";
    host.onModal("DateRange", [&](ui::Form& form) { way(static_cast<DateRange&>(form)); });
    sys->showModal("DateRange");
    EXPECT_EQ(state->ReportStartDate, "");
    EXPECT_EQ(state->ReportEndDate, "");
  }
  host.verifyDone();
}

}  // namespace
}  // namespace reports
