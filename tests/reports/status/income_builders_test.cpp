// The portfolio income report on the small "Inc" portfolio, its figures worked out by hand:
// ABC pays franked dividends either side of the year's ends, XYZ an unfranked distribution
// with withholding tax and two extended amounts, TD01 interest and costs, TD02 only capital.
#include "reports/status/income_builders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/numformat.h"
#include "reports/status/income_fixture.h"
#include "reports/status/report_checks.h"

namespace {

using reports::StatusReport;
using reports_test::Lot;
using rt::Currency;

using status_test::Cell;

using status_test::Dep;
using status_test::Div;

// Five dividends around a year from 1 July 2004 to 30 June 2005: the third falls a day after it,
// the fourth a day before it, so either being counted by mistake shifts a total. Imputed credits
// are three sevenths of the franked amount, as 700 gives 300. Tests reach in by position, so index
// 4 must stay the XYZ record with the extended amounts.
std::vector<Div> incDividends() {
  return {{"ABC", "20040915", 700, 0, 300},
          {"ABC", "20050315", 800, 0, 342.86},
          {"ABC", "20050701", 900, 0, 385.71},
          {"XYZ", "20040630", 0, 50},
          {"XYZ", "20041231", 0, 40, 0, 4, 60, 20}};
}

// After the type come deposit, interest, expenses and GST. The first two TD01 records fall in the
// period: interest 120 + 80 = 200, costs 15 + 1.50 = 16.50, net 183.50. The third falls a day
// after it. TD02 holds 5000 of capital and no interest, so it must add nothing to income.
std::vector<Dep> incDeposits() {
  return {{"TD01", "20040901", "I", 0, 120},
          {"TD01", "20050301", "I", 0, 80, 15, 1.5},
          {"TD01", "20050701", "I", 0, 50},
          {"TD02", "20040801", "C", 5000}};
}

// Gives each test a fresh temporary data folder, a state that points at it and an error recorder.
// Dividend and deposit files are left for the test to write, and then the builder runs over them.
// The derived parameterised fixture relies on the same setup.
class IncomeReport : public ::testing::Test {
 protected:
  // Everything a report needs except its transactions is written here: names, lots, dates and
  // headings. Inc.Div and Inc.Dep are only named, so a test that writes neither starts with both
  // missing.
  void SetUp() override {
    std::filesystem::create_directories(folder / "data");
    // The trailing slash is part of the value, because file names are joined straight onto it, as
    // the expected no-data message shows.
    state.PortfolioDataFolder = (folder / "data/").string();
    state.CurrentPortfolio = "Inc";
    state.EquityFileName = "Inc.Equ";
    state.DividendFileName = "Inc.Div";
    state.DepositFileName = "Inc.Dep";
    // Dates are year, month and day as eight digits, while the report shows them as 1/7/04. Both
    // ends belong to the period.
    state.ReportStartDate = "20040701";
    state.ReportEndDate = "20050630";
    const char* names[10] = {"Taxable", "Tax Free", "Tax Def'rd", "unnamed", "unnamed",
                             "unnamed", "unnamed",  "unnamed",    "unnamed", "unnamed"};
    // Each heading is a name and an inclusion flag. Only the first amount is included in dividend
    // totals, so of XYZ's 60 and 20 just the 60 counts, though the breakdown still lists the 20.
    for (int i = 0; i < 10; ++i)
      state.ExtendedDividendHeadings[i] = {names[i], i == 0 ? "1" : " 0"};
    // Names are looked up here by code. QQQ is left out, which the missing-code variant depends
    // on.
    write("ASXCodes.lst",
          core::ASXCodeRecord{"ABC", "ABC LTD", " ", "", ""}.write() +
              core::ASXCodeRecord{"XYZ", "XYZ PROPERTY TRUST", " ", "", ""}.write());
    // The lots supply the cost under each yield: ABC cost 2520, so 1500 received is 59.5 %, and
    // XYZ cost 2000, so 96 is 4.8 %. Changing a buyTotal moves the yields in several tests.
    write("Inc.Equ", reports_test::image(Lot{.code = "ABC",
                                             .buyDate = "20040101",
                                             .units = 1000,
                                             .buyTotal = 2520,
                                             .buyAuc = 2.52f}) +
                         reports_test::image(Lot{.code = "XYZ",
                                                 .buyDate = "20040601",
                                                 .units = 2000,
                                                 .buyTotal = 2000,
                                                 .buyAuc = 1}));
    // XD01 has no deposit in the standard list. It is named here for the variant that renames TD01
    // to it.
    write("MisCodes.DAT", core::MisCodeRecord{"TD01", "TERM DEPOSIT ONE", " ", ""}.write() +
                              core::MisCodeRecord{"XD01", "X DEPOSIT", " ", ""}.write());
  }
  void write(const std::string& name, const std::string& bytes) {
    files_test::writeBytes(folder / "data" / name, bytes);
  }
  // Must be called before build(), since the report takes its dividends from this file and not
  // from the list.
  void dividends(const std::vector<Div>& list) {
    write("Inc.Div", status_test::DividendImages(list));
  }
  void deposits(const std::vector<Dep>& list) {
    write("Inc.Dep", status_test::DepositImages(list));
  }
  StatusReport build() {
    reports::BuildContext c{state, errors, noDataShown, " PORTFOLIO INCOME - 1/7/04 to 30/6/05"};
    return reports::BuildPortfolioIncome(c);
  }
  static void expectCells(const StatusReport& report, const std::vector<Cell>& cells) {
    status_test::expectCells(report, cells);
  }
  // Rows and columns count from 1, as in the expected tables. Cells the builder did not fill come
  // back as empty text, and a row past the end throws from at().
  static std::vector<std::string> row(const StatusReport& report, int n) {
    std::vector<std::string> out;
    for (int col = 1; col <= 12; ++col) out.push_back(report.rows.at(n - 1).cell(col));
    return out;
  }
  static std::vector<std::pair<std::string, float>> graph(const StatusReport& report) {
    return status_test::graph(report);
  }

  // Must stay declared before folder, which is initialised from it: members are constructed in the
  // order of declaration.
  files_test::TempFolder temp;
  std::filesystem::path folder{temp.dir()};
  core::State state;
  reports_test::RecordingErrors errors;
  bool noDataShown = false;
};

using Row = std::vector<std::string>;
using G = std::pair<std::string, float>;
using reports::kBodyText, reports::kColumnHeadings, reports::kNoElement, reports::kOverallTotals,
    reports::kSubHeadings, reports::kSubTotals;

// Checks the whole sheet, cell by cell, then its styles, heights and graph. The income line ties
// the sections together: dividends 1500 + 96 = 1596, plus deposits 183.50, gives 1779.50.
TEST_F(IncomeReport, PeriodListsDividendsDepositsIncomeAndBreakdown) {
  dividends(incDividends());
  deposits(incDeposits());
  const StatusReport r = build();
  ASSERT_FALSE(r.abandoned);
  EXPECT_EQ(r.maxCol, 12);
  ASSERT_EQ(r.rows.size(), 27u);
  // XYZ's dividend received is 40 unfranked + 60 included = 100, and 4 withheld leaves 96 net.
  // Both TD01 deposits share one row under the later date. Amounts end in a space, which is part
  // of the cell text.
  const std::vector<Row> expected = {
      {"Dividends"},
      {"Code", "Security", "Date", "Dividend", "Unfranked", "Franked", "Imputed", "Withholding",
       "Other", "Net Cash", "Yield on"},
      {"", "", "", "Received", "", "", "Credit.", "Tax", "", "Total", "Cost %"},
      {},
      {"ABC", "ABC LTD", "15/9/04", "700.00 ", "", "700.00 ", "300.00 ", "", "", "700.00 "},
      {"ABC", "ABC LTD", "15/3/05", "800.00 ", "", "800.00 ", "342.86 ", "", "", "800.00 "},
      {"Total", "", "", "1500.00 ", "", "1500.00 ", "642.86 ", "", "", "1500.00 ", "59.5 %"},
      {},
      {"XYZ", "XYZ PROPERTY TRUST", "31/12/04", "100.00 ", "40.00 ", "", "", "4.00 ", "60.00 ",
       "96.00 "},
      {"Total", "", "", "100.00 ", "40.00 ", "", "", "4.00 ", "60.00 ", "96.00 ", "4.8 %"},
      {},
      {"Total", "Dividends", "", "1600.00 ", "40.00 ", "1500.00 ", "642.86 ", "4.00 ", "60.00 ",
       "1596.00 "},
      {"Deposits"},
      {"Code", "Security", "Date", "", "Expenses", "Income", "", "", "", "Net Cash"},
      {"", "", "", "", "", "", "", "", "", "Total"},
      {},
      {"TD01", "TERM DEPOSIT ONE", "1/3/05", "", "16.50 ", "200.00 ", "", "", "", "183.50 "},
      {},
      {"Total", "Term Deposits", "", "", "16.50 ", "200.00 ", "", "", "", "183.50 "},
      {},
      {"Total", "Income", "", "", "", "", "", "", "", "1779.50 "},
      {},
      {"", "Other Dividends - breakdown"},
      {"Code", "Date", "Taxable", "Tax Free", "Tax Def'rd", "D4", "D5", "D6", "D7", "D8", "D9",
       "D10"},
      {"XYZ", "31/12/04" + std::string(10, ' ') + "$ 60.00", "60.00 ", "20.00 "},
      {},
      {"", std::string(18, ' ') + "  $ 60.00", "60.00 ", "20.00 "},
  };
  for (std::size_t n = 0; n < expected.size(); ++n) {
    Row want = expected[n];
    // The table leaves off trailing empty cells. Padding to twelve makes the comparison cover them
    // too, so a stray value in an unlisted column fails.
    want.resize(12);
    EXPECT_EQ(row(r, static_cast<int>(n + 1)), want) << "row " << n + 1;
  }
  // Blank rows differ in style: those after a stock's total and before the breakdown total carry
  // body text, while the others have no element.
  const int elements[27] = {
      kSubHeadings,   kColumnHeadings, kColumnHeadings, kNoElement, kBodyText,    kBodyText,
      kSubTotals,     kBodyText,       kBodyText,       kSubTotals, kBodyText,    kOverallTotals,
      kSubHeadings,   kColumnHeadings, kColumnHeadings, kNoElement, kBodyText,    kNoElement,
      kOverallTotals, kNoElement,      kOverallTotals,  kNoElement, kSubHeadings, kColumnHeadings,
      kBodyText,      kBodyText,       kOverallTotals};
  for (int n = 0; n < 27; ++n) EXPECT_EQ(r.rows[n].element, elements[n]) << "row " << n + 1;
  for (int n = 0; n < 27; ++n) {
    // Only the dividends total and the income total are of double height. The term deposits total
    // in row 19 is not, although it has the same element.
    const bool doubled = n + 1 == 12 || n + 1 == 21;
    EXPECT_EQ(r.rows[n].height,
              doubled ? reports::RowHeight::DoubleOnFirst : reports::RowHeight::Normal)
        << "row " << n + 1;
    // No net amount is negative here, so no cell may be marked red.
    EXPECT_TRUE(r.rows[n].red.empty()) << "row " << n + 1;
  }
  // Row 15 is the second line of the deposits' column headings.
  EXPECT_EQ(r.centredHeadingRow, 15);
  // The graph takes net cash for each stock, so XYZ shows 96 and not 100. Codes are padded to
  // eight characters, and deposits have no bar.
  EXPECT_EQ(graph(r), (std::vector<G>{{"ABC     ", 1500.f}, {"XYZ     ", 96.f}}));
  EXPECT_TRUE(errors.messages.empty());
}

// The dates from SetUp stay in the state and must be ignored. Yields go blank, headings included.
TEST_F(IncomeReport, AllTransactionsShowEveryDividendWithoutYields) {
  dividends(incDividends());
  deposits(incDeposits());
  state.AllTransactions = true;
  const StatusReport r = build();
  // The two dividends outside the period add two rows to the 21 down to the income total. The
  // other six are the blank row and the breakdown, which does not grow, since only one XYZ record
  // has extended amounts.
  ASSERT_EQ(r.rows.size(), 23u + 6u);
  // ABC gains 900 for 2400, XYZ gains 50 for 146 net, together 2546. Interest gains 50, so
  // deposits net 250 - 16.50 = 233.50 and income is 2779.50.
  expectCells(r, {{2, 11, ""},
                  {3, 11, ""},
                  {7, 3, "1/7/05"},
                  {7, 6, "900.00 "},
                  {7, 7, "385.71 "},
                  {8, 1, "Total"},
                  {8, 4, "2400.00 "},
                  {8, 6, "2400.00 "},
                  {8, 7, "1028.57 "},
                  {8, 10, "2400.00 "},
                  {8, 11, ""},
                  {10, 1, "XYZ"},
                  {10, 3, "30/6/04"},
                  {10, 5, "50.00 "},
                  {12, 4, "150.00 "},
                  {12, 5, "90.00 "},
                  {12, 8, "4.00 "},
                  {12, 9, "60.00 "},
                  {12, 10, "146.00 "},
                  {12, 11, ""},
                  {14, 2, "Dividends"},
                  {14, 10, "2546.00 "},
                  {15, 1, "Deposits"},
                  {19, 1, "TD01"},
                  {19, 3, "1/7/05"},
                  {19, 5, "16.50 "},
                  {19, 6, "250.00 "},
                  {19, 10, "233.50 "},
                  {23, 2, "Income"},
                  {23, 10, "2779.50 "},
                  {25, 2, "Other Dividends - breakdown"}});
  EXPECT_EQ(graph(r), (std::vector<G>{{"ABC     ", 2400.f}, {"XYZ     ", 146.f}}));
}

// One change to the fixture each, and the cells it moves.
TEST_F(IncomeReport, VariantsOfThePeriodReport) {
  struct Case {
    const char* name;
    // Receives the lists before they are written to file and the state before the build, so one
    // function can alter any input.
    std::function<void(std::vector<Div>&, std::vector<Dep>&, core::State&)> change;
    std::vector<Cell> cells;
    std::vector<G> graphRows;
  };
  // A start-date dividend counts, and one a day earlier does not: ABC drops to 800, and 800 / 2520
  // shows as 31.7 %. With the second amount included, XYZ receives 40 + 60 + 20 = 120, nets 116,
  // and income rises by 20 to 1799.50.
  const std::vector<Case> cases = {
      {"first dividend on the start date",
       [](auto& d, auto&, auto&) { d[0].date = "20040701"; },
       {{5, 3, "1/7/04"}, {7, 4, "1500.00 "}, {7, 11, "59.5 %"}},
       {{"ABC     ", 1500.f}, {"XYZ     ", 96.f}}},
      {"first dividend a day before the start",
       [](auto& d, auto&, auto&) { d[0].date = "20040630"; },
       {{5, 3, "15/3/05"},
        {6, 1, "Total"},
        {6, 4, "800.00 "},
        {6, 11, "31.7 %"},
        {8, 1, "XYZ"},
        {11, 10, "896.00 "}},
       {{"ABC     ", 800.f}, {"XYZ     ", 96.f}}},
      {"second extended amount included",
       [](auto&, auto&, auto& s) { s.ExtendedDividendHeadings[1][1] = "1"; },
       {{9, 4, "120.00 "},
        {9, 9, "80.00 "},
        {9, 10, "116.00 "},
        {12, 10, "1616.00 "},
        {21, 10, "1799.50 "},
        {25, 2, "31/12/04" + std::string(10, ' ') + "$ 80.00"},
        {27, 2, std::string(18, ' ') + "  $ 80.00"},
        {27, 4, "20.00 "}},
       {{"ABC     ", 1500.f}, {"XYZ     ", 116.f}}},
      {"removed records count nowhere",
       [](auto& d, auto& p, auto&) {
         // Dated between the two ABC dividends of the period, so if it counted it would take row 6
         // and add 999 to the total.
         d.insert(d.begin() + 1, Div{"ABC", "20050101", 999, 0, 0, 0, 0, 0, "X"});
         p.insert(p.begin() + 1, Dep{"TD01", "20041001", "I", 0, 999, 0, 0, "X"});
       },
       {{6, 3, "15/3/05"}, {7, 4, "1500.00 "}, {17, 6, "200.00 "}, {21, 10, "1779.50 "}},
       {{"ABC     ", 1500.f}, {"XYZ     ", 96.f}}},
      {"a deposit code that begins with the removal letter",
       [](auto&, auto& p, auto&) {
         // Removal is decided by the status field, which stays blank here. Testing the first
         // letter of the code instead would drop these deposits.
         for (auto& dep : p)
           if (dep.code == "TD01") dep.code = "XD01";
       },
       {{17, 1, "XD01"}, {17, 2, "X DEPOSIT"}, {17, 10, "183.50 "}},
       {{"ABC     ", 1500.f}, {"XYZ     ", 96.f}}},
      {"a code missing from the codes list",
       [](auto& d, auto&, auto&) {
         // QQQ has neither a name nor a lot. The name cell is empty, and with no cost to divide by
         // the yield is left empty, yet the dividends still count.
         for (auto& div : d)
           if (div.code == "ABC") div.code = "QQQ";
       },
       {{5, 1, "QQQ"}, {5, 2, ""}, {7, 11, ""}},
       {{"QQQ     ", 1500.f}, {"XYZ     ", 96.f}}},
      {"a period without dividends or deposits",
       [](auto&, auto&, auto& s) {
         // No transaction falls in 2006. The dividend headings and both totals remain, with .00 in
         // place of blanks, but the deposits section and the breakdown are gone, so income follows
         // straight after in row 6.
         s.ReportStartDate = "20060101";
         s.ReportEndDate = "20061231";
       },
       {{1, 1, "Dividends"},
        {2, 11, "Yield on"},
        {4, 1, ""},
        {5, 1, "Total"},
        {5, 4, ".00 "},
        {5, 5, ".00 "},
        {5, 9, ".00 "},
        {5, 10, ".00 "},
        {6, 1, "Total"},
        {6, 2, "Income"},
        {6, 10, ".00 "}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto divs = incDividends();
    auto deps = incDeposits();
    // Some changes edit the state, such as the dates or a heading flag. It is put back at the end
    // of each pass, or the next case would inherit them. The lists need no such care, being built
    // afresh.
    core::State saved = state;
    c.change(divs, deps, state);
    dividends(divs);
    deposits(deps);
    const StatusReport r = build();
    ASSERT_FALSE(r.abandoned);
    expectCells(r, c.cells);
    EXPECT_EQ(graph(r), c.graphRows);
    state = saved;
  }
}

// Costs of 300 + 1.50 against interest of 200 leave -101.50, shown in brackets without the
// trailing space. Income is then 1596 - 101.50 = 1494.50.
TEST_F(IncomeReport, CostsAboveInterestShowInDarkRed) {
  dividends(incDividends());
  auto deps = incDeposits();
  deps[1].expenses = 300;  // 120 + 80 - 301.50
  deposits(deps);
  const StatusReport r = build();
  expectCells(
      r, {{17, 5, "301.50 "}, {17, 10, "(101.50)"}, {19, 10, "(101.50)"}, {21, 10, "1494.50 "}});
  // Index 16 is report row 17, the deposit itself. Just its net cash cell in column 10 is red.
  ASSERT_EQ(r.rows[16].red.size(), 1u);
  EXPECT_EQ(r.rows[16].red[0].col, 10);
  EXPECT_EQ(r.rows[16].red[0].element, kBodyText);
  ASSERT_EQ(r.rows[18].red.size(), 1u);
  EXPECT_EQ(r.rows[18].red[0].col, 10);
  // The red cell in the total row uses the subtotal element, although the row as a whole is styled
  // as an overall total.
  EXPECT_EQ(r.rows[18].red[0].element, kSubTotals);
}

// The yield is written from its whole ten-thousandths up to fifteen figures: each text as
// worked by hand and as the general format writes it.
TEST(YieldText, TenthsRoundedHalfUpWithTheirPercent) {
  // A raw value is the yield times 10,000, so 12,499 is 1.2499 and gives 1.2, while 12,500 is 1.25
  // and gives 1.3. Negative halves round away from zero: -1.25 gives -1.3. The largest cases check
  // that rounding carries into a new digit.
  const struct {
    std::int64_t raw;
    const char* text;
  } cases[] = {{1, "0.0 %"},
               {499, "0.0 %"},
               {500, "0.1 %"},
               {9'500, "1.0 %"},
               {12'345, "1.2 %"},
               {12'499, "1.2 %"},
               {12'500, "1.3 %"},
               {999'950, "100.0 %"},
               {5'951'234, "595.1 %"},
               {999'999'999'999'499, "99999999999.9 %"},
               {999'999'999'999'500, "100000000000.0 %"},
               {1'000'000'000'000'000, "100000000000.0 %"},
               {-12'500, "-1.3 %"}};
  for (const auto& c : cases) {
    const Currency yield = Currency::fromRaw(c.raw);
    EXPECT_EQ(reports::YieldText(yield), c.text) << c.raw;
    // The sixteen-digit case is held to the hand-worked text alone and is not compared with the
    // general format.
    if (c.raw < 1'000'000'000'000'000) {
      EXPECT_EQ(reports::YieldText(yield), rt::format(yield, "0.0") + " %") << c.raw;
    }
  }
}

// Without a dividend record the report is not made, whatever deposits there are: the message
// alone, and no file made by the reading.
TEST_F(IncomeReport, NoDividendRecordGivesTheMessageOnlyDepositsOrNot) {
  // A null pointer means no file, while an empty string means a file of no bytes. A single byte is
  // shorter than a record and must count as no data as well.
  const struct {
    const char* name;
    const char* dividendBytes;  // nullptr: no file
    bool withDeposits;
  } cases[] = {{"empty file, deposits", "", true},
               {"no file, deposits", nullptr, true},
               {"no file, no deposits", nullptr, false},
               {"less than a record, no deposits", "D", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start from neither file, or one left by the case before would hide a missing
    // one. Removing a file that is not there is no error.
    std::filesystem::remove(folder / "data/Inc.Div");
    std::filesystem::remove(folder / "data/Inc.Dep");
    errors.messages.clear();
    if (c.dividendBytes) write("Inc.Div", c.dividendBytes);
    if (c.withDeposits) deposits(incDeposits());
    const StatusReport r = build();
    // The report's own sheet, empty: its columns and its frozen code column and headings.
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.maxCol, 12);
    EXPECT_EQ(r.fixedCols, 1);
    EXPECT_EQ(r.fixedRows, 3);
    EXPECT_FALSE(r.abandoned);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"Dividends: No Dividend data in file " +
                                                         state.PortfolioDataFolder + "Inc.Div"}));
    // The existence checks come after the build, so they catch a reader that creates the file it
    // fails to find.
    EXPECT_EQ(std::filesystem::exists(folder / "data/Inc.Div"), c.dividendBytes != nullptr);
    EXPECT_EQ(std::filesystem::exists(folder / "data/Inc.Dep"), c.withDeposits);
  }
}

// A dividend file that cannot be read is told; the report stands with what was laid before
// the read, in its own columns, and nothing else.
TEST_F(IncomeReport, UnreadableDividendFileIsToldAndLaysNoRow) {
  // A directory under the dividend file's name exists but cannot be read as a file, which sets
  // this case apart from a missing file.
  std::filesystem::create_directories(folder / "data/Inc.Div");
  deposits(incDeposits());
  const StatusReport r = build();
  EXPECT_FALSE(r.abandoned);
  EXPECT_TRUE(r.rows.empty());
  EXPECT_EQ(r.maxCol, 12);
  EXPECT_EQ(errors.messages.size(), 1u);
}

// A failure part way (amounts no figure can hold) is told once; the rows laid before it stay,
// and no total is written under them.
TEST_F(IncomeReport, AFailurePartWayIsToldAndTheRowsLaidStay) {
  struct Case {
    const char* name;
    // Both builders have the same signature, so one loop can run them over the same files.
    StatusReport (*builder)(reports::BuildContext&);
    const char* kept;  // a cell of a row laid before the failure
    int totalCol;      // where the totals row the build never reached says what it totals
    const char* total;
  };
  const Case cases[] = {
      {"income", reports::BuildPortfolioIncome, "ABC LTD", 2, "Income"},
      {"received", reports::BuildDividendsReceived, "ABC LTD", 1, "TOTAL"},
  };
  std::vector<Div> divs = incDividends();
  // Currency is a 64-bit count of ten-thousandths, with a limit near 922 trillion. Each 900
  // trillion fits in its own record, but their sum does not, so the failure comes while XYZ is
  // added up, after ABC has been laid.
  divs[4].franked = 900000000000000;
  divs.push_back({"XYZ", "20050101", 900000000000000});
  dividends(divs);
  deposits(incDeposits());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.messages.clear();
    reports::BuildContext context{state, errors, noDataShown, ""};
    const StatusReport r = c.builder(context);
    EXPECT_FALSE(r.abandoned);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Overflow"), std::string::npos) << errors.messages[0];
    // The whole sheet is searched, so the test does not depend on how many rows stood when the
    // build failed.
    bool kept = false, total = false;
    for (const auto& row : r.rows) {
      for (int col = 1; col <= r.maxCol; ++col) kept = kept || row.cell(col) == c.kept;
      total = total || row.cell(c.totalCol) == c.total;
    }
    EXPECT_TRUE(kept) << c.kept << " is gone";
    EXPECT_FALSE(total);
  }
}
}  // namespace

namespace {

using status_test::Cell;

// One run of the dividends received report: the period or all transactions, the two extended
// amounts for XYZ's December record, and the cells and row count expected.
struct ReceivedCase {
  const char* name;
  bool all;
  std::string start, end;
  double xyzExt0, xyzExt1;
  std::vector<Cell> cells;
  std::size_t rows;
};

class DividendsReceived : public IncomeReport,
                          public ::testing::WithParamInterface<ReceivedCase> {};

// The builder lays one line for each stock, then the trust distributions, then an overall total.
// Extended amounts are kept out of the stock lines, unlike in the income report.
TEST_P(DividendsReceived, StocksThenTrustDistributions) {
  const ReceivedCase& c = GetParam();
  auto divs = incDividends();
  divs[4].ext0 = c.xyzExt0;
  divs[4].ext1 = c.xyzExt1;
  dividends(divs);
  state.AllTransactions = c.all;
  state.ReportStartDate = c.start;
  state.ReportEndDate = c.end;
  reports::BuildContext context{state, errors, noDataShown, ""};
  const StatusReport r = reports::BuildDividendsReceived(context);
  ASSERT_FALSE(r.abandoned);
  EXPECT_EQ(r.rows.size(), c.rows);
  expectCells(r, c.cells);
  EXPECT_EQ(r.rows[0].height, reports::RowHeight::FourOnFirst);
  // Both tables share the columns. The trust amounts start at column 4, so 8 to 13 are the fifth
  // to tenth, all empty here. Columns 4 to 7 also carry the stock table's figures.
  EXPECT_EQ(r.hiddenCols, (std::vector<int>{8, 9, 10, 11, 12, 13}));
  EXPECT_TRUE(errors.messages.empty());
}

// In the first case XYZ's line is 40 - 4 = 36, or 1.8 % of 2000, and the 60 distributed is added
// at the end: 1536 + 60 = 1596. The third case ends before it starts, so nothing qualifies and the
// trust table is absent. In the last, an amount of 5 that is not included still brings up the
// trust table, but with no line and blank totals.
INSTANTIATE_TEST_SUITE_P(Cases, DividendsReceived,
                         ::testing::Values(ReceivedCase{"period",
                                                        false,
                                                        "20040701",
                                                        "20050630",
                                                        60,
                                                        20,
                                                        {{1, 2, "Yield on\r\nCost %"},
                                                         {1, 3, "Total \r\n$"},
                                                         {1, 7, "Withholding\r\nTax"},
                                                         {3, 1, "ABC LTD"},
                                                         {3, 2, "59.5 %"},
                                                         {3, 3, "1,500.00 "},
                                                         {3, 4, ""},
                                                         {3, 5, "1,500.00 "},
                                                         {3, 6, "642.86 "},
                                                         {4, 1, "XYZ PROPERTY TRUST"},
                                                         {4, 2, "1.8 %"},
                                                         {4, 3, "36.00 "},
                                                         {4, 4, "40.00 "},
                                                         {4, 7, "4.00 "},
                                                         {6, 1, "TOTAL"},
                                                         {6, 3, "1,536.00 "},
                                                         {6, 4, "40.00 "},
                                                         {6, 5, "1,500.00 "},
                                                         {6, 6, "642.86 "},
                                                         {6, 7, "4.00 "},
                                                         {8, 2, "Trust Distributions "},
                                                         {9, 1, "Code"},
                                                         {9, 4, "Taxable"},
                                                         {9, 13, "D10"},
                                                         {10, 1, "XYZ PROPERTY TRUST"},
                                                         {10, 2, "31/12/04"},
                                                         {10, 3, "60.00 "},
                                                         {10, 4, "60.00 "},
                                                         {10, 5, "20.00 "},
                                                         {12, 1, "Totals"},
                                                         {12, 3, "60.00 "},
                                                         {12, 4, "60.00 "},
                                                         {12, 5, ""},
                                                         {14, 1, "Overall Total"},
                                                         {14, 3, "1,596.00 "}},
                                                        15},
                                           ReceivedCase{"all transactions",
                                                        true,
                                                        "",
                                                        "",
                                                        60,
                                                        20,
                                                        {{1, 2, ""},
                                                         {3, 2, ""},
                                                         {3, 3, "2,400.00 "},
                                                         {3, 6, "1,028.57 "},
                                                         {4, 3, "86.00 "},
                                                         {4, 4, "90.00 "},
                                                         {6, 3, "2,486.00 "},
                                                         {14, 3, "2,546.00 "}},
                                                        15},
                                           ReceivedCase{"a period after the last dividend",
                                                        false,
                                                        "20050701",
                                                        "20050630",
                                                        60,
                                                        20,
                                                        {{3, 1, ""},
                                                         {4, 1, "TOTAL"},
                                                         {4, 3, ".00 "},
                                                         {4, 7, ".00 "},
                                                         {6, 1, "Overall Total"},
                                                         {6, 3, ".00 "}},
                                                        7},
                                           ReceivedCase{"only an amount not included",
                                                        false,
                                                        "20040701",
                                                        "20050630",
                                                        0,
                                                        5,
                                                        {{4, 3, "36.00 "},
                                                         {8, 2, "Trust Distributions "},
                                                         {10, 1, ""},
                                                         {11, 1, "Totals"},
                                                         {11, 3, ""},
                                                         {11, 4, ""},
                                                         {13, 3, "1,536.00 "}},
                                                        14}),
                         [](const auto& info) {
                           std::string name;
                           // Google Test takes only letters, digits and underscores in these
                           // names, so "all transactions" becomes "all_transactions".
                           for (char ch : std::string(info.param.name))
                             name += std::isalnum(ch) ? ch : '_';
                           return name;
                         });

// A trust column stays hidden unless one of its amounts shows as more than nought in two
// decimals: amounts under half a cent show .00 and leave their column hidden, while two of
// them in an included column can total .01, which shows it.
TEST_F(IncomeReport, TrustColumnsShowingOnlyNoughtsAreHidden) {
  // The seventh amount is made an included one, so its column gets a total. The fifth and sixth
  // stay without.
  state.ExtendedDividendHeadings[6] = {"unnamed", "1"};
  // Builds the record directly because Div carries only the first two extended amounts. The whole
  // 10 in the first gives each record a distribution to list.
  auto distribution = [](double ext4, double ext5, double ext6) {
    core::DividendRecord r;
    r.Status = " ";
    r.Code = "XYZ";
    r.DivDate = "20041231";
    r.DivType = "D";
    r.ExtendedAmounts[0] = Currency::fromInt(10);
    r.ExtendedAmounts[4] = Currency::fromDouble(ext4);
    r.ExtendedAmounts[5] = Currency::fromDouble(ext5);
    r.ExtendedAmounts[6] = Currency::fromDouble(ext6);
    return r.write();
  };
  // The seventh amounts show .00 each, but 0.003 + 0.003 = 0.006 totals .01. The fifth amounts
  // would also add up to a cent, 0.0089, but their column is not included and so has no total.
  write("Inc.Div", distribution(0.004, 0.02, 0.003) + distribution(0.0049, 0, 0.003));
  state.AllTransactions = false;
  reports::BuildContext context{state, errors, noDataShown, ""};
  const StatusReport r = reports::BuildDividendsReceived(context);
  ASSERT_FALSE(r.abandoned);
  expectCells(r, {{4, 1, "TOTAL"},
                  {6, 2, "Trust Distributions "},
                  {8, 8, ".00 "},
                  {8, 9, ".02 "},
                  {8, 10, ".00 "},
                  {9, 8, ".00 "},
                  {11, 1, "Totals"},
                  {11, 10, ".01 "}});
  // Column 9 shows through its .02 and column 10 through its total. Column 8 holds only .00, and
  // 11 to 13 hold nothing.
  EXPECT_EQ(r.hiddenCols, (std::vector<int>{8, 11, 12, 13}));
  EXPECT_TRUE(errors.messages.empty());
}

}  // namespace
