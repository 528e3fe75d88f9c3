// The yearly statements of the cash-book portfolio "Y08" for the year ending 30 June 2008,
// every cell worked out by hand from the entries of the fixture: the bank account 101 stands at
// 10,050.00, 11,000.00, 10,478.00, 10,948.00 and 11,068.00 at the five period dates; BHP, bought
// on 1/10/07 for 522.00, is worth 600.00, 550.00 and 660.00 at the last three.
#include "reports/status/statements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/sorts.h"
#include "core/state.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "reports/status/year_fixture.h"

namespace {

using reports::StatusReport;
using Row = std::vector<std::string>;
using status_test::Entry;

const std::string U = "__________", D = "==========";

class YearStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    status_test::WriteY08(folder / "data", folder / "values");
    std::filesystem::create_directories(folder / "temp");
    state.PortfolioDataFolder = (folder / "data/").string();
    state.TempFolder = (folder / "temp/").string();
    state.MarketValuesFolder = (folder / "values/").string();
    state.CurrentPortfolio = "Y08";
    state.EquityFileName = "Y08.Equ";
    state.DividendFileName = "Y08.Div";
    state.EndDateText = "30/06/2008";
  }
  void write(const std::string& name, const std::string& bytes) {
    files_test::writeBytes((folder / "data" / name).string(), bytes);
  }
  void book(const std::vector<Entry>& entries) {
    write("Y08.CB",
          status_test::BookImage(status_test::WithEntries(status_test::Y08Lines(), entries)));
  }
  StatusReport receipts() { return build(reports::BuildReceiptsAndPayments); }
  StatusReport funds() { return build(reports::BuildFundsInvested); }
  StatusReport movements() { return build(reports::BuildMovements); }
  // As the window runs them: with the report's name set.
  StatusReport build(StatusReport (*builder)(reports::BuildContext&)) {
    state.ReportType = builder == reports::BuildReceiptsAndPayments ? "Receipts"
                       : builder == reports::BuildFundsInvested     ? "FundsInvested"
                                                                    : "Movements";
    reports::BuildContext c{state, errors, noData, "caption"};
    return builder(c);
  }
  static Row row(const StatusReport& r, int n) {
    Row out;
    for (int col = 1; col <= r.maxCol; ++col) out.push_back(r.rows.at(n - 1).cell(col));
    return out;
  }
  static void expectRows(const StatusReport& r, const std::vector<Row>& rows, int from = 1) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int n = from + static_cast<int>(i);
      Row want = rows[i];
      want.resize(static_cast<std::size_t>(r.maxCol));
      EXPECT_EQ(row(r, n), want) << "row " << n;
    }
  }
  // The row whose first cell is `label`; 0 when there is none.
  static int find(const StatusReport& r, const std::string& label) {
    for (std::size_t i = 0; i < r.rows.size(); ++i)
      if (r.rows[i].cell(1) == label) return static_cast<int>(i) + 1;
    return 0;
  }

  files_test::TempFolder temp;
  std::filesystem::path folder{temp.dir()};
  core::State state;
  reports_test::RecordingErrors errors;
  bool noData = false;
};

TEST(PeriodDates, QuarterStepsThenMonthEnds) {
  reports::PeriodDateSlots slots;
  reports::FillPeriodDates(slots, "30/06/2008");
  EXPECT_EQ(std::vector<std::string>(slots.begin(), slots.begin() + 6),
            (std::vector<std::string>{"30/06/2007", "30/09/2007", "30/12/2007", "30/03/2008",
                                      "30/06/2008", "30/06/2008"}));
  reports::Checklastdayofmonth(slots);
  EXPECT_EQ(std::vector<std::string>(slots.begin(), slots.begin() + 6),
            (std::vector<std::string>{"30/06/2007", "30/09/2007", "31/12/2007", "31/03/2008",
                                      "30/06/2008", "30/06/2008"}));
  const reports::StatementPeriods p = reports::PeriodsEnding("30/06/2008");
  EXPECT_EQ(p.keys,
            (std::array<std::int32_t, 5>{20070630, 20070930, 20071231, 20080331, 20080630}));
  EXPECT_EQ(p.texts[2], "31/12/2007");
}

TEST(PeriodDates, MonthEndOfEachKindOfMonth) {
  struct Case {
    const char* slot;
    const char* monthEnd;
  };
  // Slot 0 is never moved; the leap rule counts every fourth year from 1960, 2100 included.
  const Case cases[] = {{"01/02/2008", "29/02/2008"}, {"10/02/2100", "29/02/2100"},
                        {"28/02/2009", "28/02/2009"}, {"01/04/2008", "30/04/2008"},
                        {"15/11/2007", "30/11/2007"}, {"01/08/2007", "31/08/2007"},
                        {"1/1/08", "31/01/2008"}};
  for (const Case& c : cases) {
    reports::PeriodDateSlots slots;
    slots[0] = "15/06/2007";
    for (int k = 1; k <= 5; ++k) slots[k] = c.slot;
    reports::Checklastdayofmonth(slots);
    EXPECT_EQ(slots[0], "15/06/2007");
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(slots[k], c.monthEnd) << c.slot << " slot " << k;
  }
}

TEST_F(YearStatements, TheFixtureBookIsAlreadyInTheCashBooksOrder) {
  struct Host : core::SortHost {
    void showMessage(const std::string& text, const std::string&) override {
      ADD_FAILURE() << text;
    }
  } host;
  const std::string before = status_test::BookImage(status_test::Y08Lines());
  core::SortCashBook(state, host);
  std::ifstream in(folder / "data/Y08.CB", std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(after, before);
}

TEST_F(YearStatements, ReceiptsAndPayments) {
  const StatusReport r = receipts();
  ASSERT_FALSE(r.abandoned);
  EXPECT_EQ(r.maxCol, 6);
  ASSERT_EQ(r.rows.size(), 32u);
  const Row line{"", U, U, U, U, U}, twice{"", D, D, D, D, D},
      bank{"Cheque Account", "10,050.00 ", "10,948.00 ", "10,478.00 ", "11,000.00 ", "10,050.00 "};
  const Row atEnd{"", "11,068.00 ", "11,068.00 ", "10,948.00 ", "10,478.00 ", "11,000.00 "};
  Row bankAtEnd = atEnd;
  bankAtEnd[0] = "Cheque Account";
  Row bankSum = bank;
  bankSum[0] = "";
  Row cashAtEnd = atEnd;
  cashAtEnd[0] = "CASH AT END";
  expectRows(r, {
                    {"", "TOTAL \r\n$", "JUN 08\r\n$", "MAR 08\r\n$", "DEC 07\r\n$", "SEP 07\r\n$"},
                    {"CASH AT BEGINNING "},
                    bank,
                    line,
                    bankSum,
                    line,
                    {},
                    {"RECEIPTS"},
                    {"Interest", "120.00 ", "120.00 "},
                    {"Franked Dividends", "1,500.00 ", "", "800.00 ", "", "700.00 "},
                    {"Other Income", "250.00 ", "", "", "", "250.00 "},
                    line,
                    {"TOTAL RECEIPTS", "1,870.00 ", "120.00 ", "800.00 ", ".00 ", "950.00 "},
                    line,
                    {},
                    {"LESS: PAYMENTS"},
                    {"Accounting Fees", "330.00 ", "", "330.00 "},
                    {"Share Purchases", "522.00 ", "", "", "522.00 "},
                    line,
                    {"TOTAL PAYMENTS", "852.00 ", ".00 ", "330.00 ", "522.00 ", ".00 "},
                    line,
                    {},
                    cashAtEnd,
                    twice,
                    {},
                    {"ACCOUNT BALANCES AT END "},
                    bankAtEnd,
                    line,
                    atEnd,
                    twice,
                    {},
                    {},
                });
  // Styles: the headings in sub-heading type three times the height of row 2, the four titles
  // in column-heading type; rules a fraction of the row above.
  EXPECT_EQ(r.rows[0].element, reports::kSubHeadings);
  EXPECT_EQ(r.rows[0].heightTimes, 3);
  EXPECT_EQ(r.rows[0].heightOf, 2);
  for (int n : {2, 8, 16, 26}) EXPECT_EQ(r.rows[n - 1].element, reports::kColumnHeadings) << n;
  for (int n : {4, 6, 12, 14, 19, 21, 28}) {
    EXPECT_EQ(r.rows[n - 1].heightTimes, 0.3) << n;
    EXPECT_EQ(r.rows[n - 1].heightOf, n - 1) << n;
  }
  for (int n : {24, 30}) EXPECT_EQ(r.rows[n - 1].heightTimes, 0.8) << n;
  EXPECT_EQ(r.gridLines, std::optional<bool>(false));
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(YearStatements, ReturnOnFunds) {
  const StatusReport r = funds();
  ASSERT_FALSE(r.abandoned);
  EXPECT_EQ(r.maxCol, 10);
  ASSERT_EQ(r.rows.size(), 27u);
  const Row under{"", "", U, U, U, U, U, U, U, U}, twice{"", "", D, D, D, D, D, D, D, D};
  const Row under2{"", U, U, "", U, "", U, "", U}, twice2{"", D, D, "", D, "", D, "", D};
  expectRows(r, {
                    {"", "", "", "", "FUNDS INVESTED"},
                    {"", "", "30/6/08", "", "31/3/08", "", "31/12/07", "", "30/9/07"},
                    {"", "", "$", "%", "$", "%", "$", "%", "$", "%"},
                    // 11068 / 11728 = .9437, 10948 / 11498 = .9522, 10478 / 11078 = .9458
                    {"Cash ", "", "11,068 ", "94.4%", "10,948 ", "95.2%", "10,478 ", "94.6%",
                     "11,000 ", "100.0%"},
                    {"Market value of equities", "", "660 ", "5.6%", "550 ", "4.8%", "600 ", "5.4%",
                     "", "0.0%"},
                    under,
                    {"Total invested", "", "11,728 ", "100.0%", "11,498 ", "100.0%", "11,078 ",
                     "100.0%", "11,000 ", "100.0%"},
                    twice,
                    {},
                    {},
                    {"", "", "", "", "RETURN ON INVESTMENTS "},
                    {"", "Total", "30/06/08", "", "31/03/08", "", "31/12/07", "", "30/09/07"},
                    {"", "$    ", "$      ", "", "$      ", "", "$      ", "", "$      "},
                    {"Cash and equities :-"},
                    {"Dividend income", "1,500 ", "", "", "800 ", "", "", "", "700 "},
                    {"Profit (loss) on sale of"},
                    {" equities"},
                    {"Increase (decrease) in"},
                    // 660 - 522 = 138 at the end; 78 at 31/12/07; 28 at 31/3/08.
                    {"  market value over cost", "138 ", "110 ", "", "(50)", "", "78 "},
                    under2,
                    {"", "1,638 ", "110 ", "", "750 ", "", "78 ", "", "700 "},
                    {"Interest ", "120 ", "120 "},
                    under2,
                    {},
                    {"Total income on cash & equities ", "1,758 ", "230 ", "", "750 ", "", "78 ",
                     "", "700 "},
                    twice2,
                    {},
                });
  EXPECT_EQ(r.rows[0].element, 2);
  EXPECT_EQ(r.rows[10].element, 2);
  for (int n : {2, 12, 14}) EXPECT_EQ(r.rows[n - 1].element, reports::kColumnHeadings) << n;
  EXPECT_EQ(r.rows[11].heightTimes, 3);
  EXPECT_EQ(r.rows[11].heightOf, 11);
  const std::vector<std::tuple<int, double, int>> rules = {
      {6, 0.3, 5}, {8, 0.6, 7}, {20, 0.3, 19}, {23, 0.3, 22}, {26, 0.6, 25}};
  for (const auto& [n, times, of] : rules) {
    EXPECT_EQ(r.rows[n - 1].heightTimes, times) << n;
    EXPECT_EQ(r.rows[n - 1].heightOf, of) << n;
  }
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(YearStatements, MovementsOfInvestments) {
  const StatusReport r = movements();
  ASSERT_FALSE(r.abandoned);
  EXPECT_EQ(r.maxCol, 6);
  ASSERT_EQ(r.rows.size(), 27u);
  const Row line{"", U, U, U, U, U};
  expectRows(r, {
                    {"", "Total \r\n2007/2008\r\n$", "30/6/08\r\n$", "31/3/08\r\n$",
                     "31/12/07\r\n$", "30/9/07\r\n$"},
                    {},
                    {"Opening values  ", "10,050 ", "11,498 ", "11,078 ", "11,000 ", "10,050 "},
                    {"    Add (deduct)   "},
                    {"Income received - "},
                    {"  Dividends ", "1,500 ", "", "800 ", "", "700 "},
                    {"  Interest ", "120 ", "120 "},
                    {"  Trust distributions "},
                    {"  Other Income", "250 ", "", "", "", "250 "},
                    {"  Profit (loss) on sale of equities "},
                    line,
                    {"", "1,870 ", "120 ", "800 ", " ", "950 "},
                    {"Increase (decrease) in  "},
                    {" market value over cost of equities ", "138 ", "110 ", "(50)", "78 ", " "},
                    line,
                    {"Income & Growth ", "2,008 ", "230 ", "750 ", "78 ", "950 "},
                    {"    Add (deduct) "},
                    {"Accounting Fees", "(330)", "", "(330)"},
                    line,
                    {"", "1,678 ", "230 ", "420 ", "78 ", "950 "},
                    line,
                    // Each quarter closes at the total invested of return on funds.
                    {"Closing value", "11,728 ", "11,728 ", "11,498 ", "11,078 ", "11,000 "},
                    {"", D, D, D, D, D},
                    {},
                    {},
                    {},
                    {},
                });
  EXPECT_EQ(r.rows[0].element, reports::kColumnHeadings);
  EXPECT_EQ(r.rows[0].height, reports::RowHeight::FourOnFirst);
  EXPECT_EQ(r.rows[15].bold, std::vector<int>{1});
  EXPECT_EQ(r.rows[21].bold, std::vector<int>{1});
  const std::vector<std::pair<int, int>> rules = {{11, 10}, {15, 14}, {19, 18}, {21, 18}};
  for (const auto& [n, of] : rules) {
    EXPECT_EQ(r.rows[n - 1].heightTimes, 0.8) << n;
    EXPECT_EQ(r.rows[n - 1].heightOf, of) << n;
  }
  EXPECT_EQ(r.rows[22].heightTimes, 0);
  EXPECT_TRUE(errors.messages.empty());
}

// Cash-book lines on and either side of each period date, credited to Unfranked Dividends
// against an account that no statement shows: 1.00 on 30/6/07 (the year before), 2.00 on 1/7/07
// and 4.00 on 30/9/07 (first quarter), 8.00 on 1/10/07 and 16.00 on 31/12/07 (second), 32.00
// on 1/1/08 (third), 64.00 on 30/6/08 (fourth): 126.00 in the year.
TEST_F(YearStatements, ALineOnAPeriodDateCountsInTheQuarterItEnds) {
  book({{"20070630", 205, 222, 1},
        {"20070701", 205, 222, 2},
        {"20070930", 205, 222, 4},
        {"20071001", 205, 222, 8},
        {"20071231", 205, 222, 16},
        {"20080101", 205, 222, 32},
        {"20080630", 205, 222, 64}});
  const StatusReport r = receipts();
  const int unfranked = find(r, "Unfranked Dividends");
  ASSERT_GT(unfranked, 0);
  expectRows(r, {{"Unfranked Dividends", "126.00 ", "64.00 ", "32.00 ", "24.00 ", "6.00 "}},
             unfranked);
  // With the franked 700.00 (15/9/07) and 800.00 (15/3/08).
  const StatusReport f = funds();
  expectRows(f, {{"Dividend income", "1,626 ", "64 ", "", "832 ", "", "24 ", "", "706 "}}, 15);
  const StatusReport m = movements();
  expectRows(m, {{"  Dividends ", "1,626 ", "64 ", "832 ", "24 ", "706 "}}, 6);
  // The quarters still chain, each 6, 24, 32 and 64 above the fixture's: 11,006, 11,108,
  // 11,560 and 11,854; the year 10,050 + 1,626 + 120 + 250 + 138 - 330 = 11,854.
  expectRows(m, {{"Closing value", "11,854 ", "11,854 ", "11,560 ", "11,108 ", "11,006 "}}, 22);
  EXPECT_TRUE(errors.messages.empty());
}

// The interest banked on 30/6/07 and a sale of that day (gain 200.00) belong to the year ending
// then, in its last quarter, and to nothing of the year after.
TEST_F(YearStatements, TheOpeningDayBelongsToTheYearBefore) {
  reports_test::Lot sold;
  sold.code = "XYZ";
  sold.type = "S";
  sold.buyDate = "20060101";
  sold.sellDate = "20070630";
  sold.units = 100;
  sold.buyTotal = 500;
  sold.sellTotal = 700;
  sold.gainLoss = 200;
  write("Y08.Equ", status_test::Y08Trading() + reports_test::image(sold));
  for (const char* name : {"30Jun06.mv", "29Sep06.mv", "29Dec06.mv", "30Mar07.mv"})
    files_test::writeBytes((folder / "values" / name).string(), "XYZ,5.00\r\n");

  struct Case {
    const char* yearEnd;
    Row receipts, fundsProfit, fundsInterest, movementsInterest, movementsProfit;
  };
  const Case cases[] = {
      {"30/06/2007",
       {"Interest", "50.00 ", "50.00 "},
       {" equities", "200 ", "200 "},
       {"Interest ", "50 ", "50 "},
       {"  Interest ", "50 ", "50 "},
       {"  Profit (loss) on sale of equities ", "200 ", "200 "}},
      {"30/06/2008",
       {"Interest", "120.00 ", "120.00 "},
       {" equities"},
       {"Interest ", "120 ", "120 "},
       {"  Interest ", "120 ", "120 "},
       {"  Profit (loss) on sale of equities "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yearEnd);
    state.EndDateText = c.yearEnd;
    const StatusReport r = receipts();
    expectRows(r, {c.receipts}, find(r, "Interest"));
    const StatusReport f = funds();
    expectRows(f, {c.fundsProfit}, 17);
    expectRows(f, {c.fundsInterest}, 22);
    const StatusReport m = movements();
    expectRows(m, {c.movementsInterest}, 7);
    expectRows(m, {c.movementsProfit}, find(m, "  Profit (loss) on sale of equities "));
  }
  EXPECT_TRUE(errors.messages.empty());
}

// A loan of 1,000.00 drawn on 15/11/07 is no receipt: CASH AT END, worked out from the rows,
// parts from the bank's balance from December on. The movements take no bank balance after the
// opening and stay as they were.
TEST_F(YearStatements, ALoanPartsCashAtEndFromTheBank) {
  book({{"20071115", 101, 210, 1000}});
  const StatusReport r = receipts();
  expectRows(
      r, {{"Cheque Account", "10,050.00 ", "11,948.00 ", "11,478.00 ", "11,000.00 ", "10,050.00 "}},
      3);
  expectRows(
      r, {{"CASH AT END", "11,068.00 ", "12,068.00 ", "11,948.00 ", "10,478.00 ", "11,000.00 "}},
      find(r, "CASH AT END"));
  expectRows(
      r, {{"Cheque Account", "12,068.00 ", "12,068.00 ", "11,948.00 ", "11,478.00 ", "11,000.00 "}},
      find(r, "ACCOUNT BALANCES AT END ") + 1);
  EXPECT_EQ(find(r, "Loan"), 0);
  const StatusReport m = movements();
  expectRows(m, {{"Closing value", "11,728 ", "11,728 ", "11,498 ", "11,078 ", "11,000 "}}, 22);
}

// Whole dollars: the shares come from the dollars shown (100 and 200 of 300), and interest of
// 0.60 in each of two quarters shows as 1 in each and 1 for the year (1.20).
TEST_F(YearStatements, ReturnOnFundsWorksFromTheWholeDollarsShown) {
  write("Y08.CB",
        status_test::BookImage(status_test::WithEntries({}, {{"20070601", 101, 205, 100.40},
                                                             {"20070815", 205, 250, 0.60},
                                                             {"20071115", 205, 250, 0.60}})));
  reports_test::Lot xyz;
  xyz.code = "XYZ";
  xyz.buyDate = "20070701";
  xyz.units = 167;
  xyz.buyTotal = 200;
  write("Y08.Equ", reports_test::image(xyz));
  for (const auto& [name, text] : status_test::Y08Prices())
    files_test::writeBytes((folder / "values" / name).string(), "XYZ,1.20\r\n");
  const StatusReport f = funds();
  for (int k = 0; k < 4; ++k) {
    const int col = 3 + 2 * k;
    SCOPED_TRACE(col);
    EXPECT_EQ(f.rows[3].cell(col), "100 ");
    EXPECT_EQ(f.rows[4].cell(col), "200 ");
    EXPECT_EQ(f.rows[6].cell(col), "300 ");
    EXPECT_EQ(f.rows[3].cell(col + 1), "33.3%");
    EXPECT_EQ(f.rows[4].cell(col + 1), "66.7%");
    EXPECT_EQ(f.rows[6].cell(col + 1), "100.0%");
  }
  expectRows(f, {{"Interest ", "1 ", "", "", "", "", "1 ", "", "1 "}}, 22);
}

// Movements add the cent figures and show whole dollars: two incomes of 0.40 show as blanks
// and total 1; 999.60 shows as 1,000 either way.
TEST_F(YearStatements, MovementsAddCentsAndShowDollars) {
  write("Y08.Coa",
        "101,A,Cheque Account\r\n205,A,Suspense\r\n301,I,Rent\r\n310,I,Royalties\r\n"
        "420,E,Consulting\r\n430,E,Travel\r\n");
  write("Y08.CB",
        status_test::BookImage(status_test::WithEntries({}, {{"20070810", 205, 301, 0.40},
                                                             {"20070810", 205, 310, 0.40},
                                                             {"20071110", 205, 420, 999.60},
                                                             {"20071110", 430, 205, 999.60}})));
  write("Y08.Equ", "");
  const StatusReport m = movements();
  ASSERT_EQ(m.rows.size(), 29u);
  const Row line{"", U, U, U, U, U};
  expectRows(m,
             {
                 {"Opening values  ", " ", "1 ", "1 ", "1 ", " "},
                 {"    Add (deduct)   "},
                 {"Income received - "},
                 {"  Dividends "},
                 {"  Interest "},
                 {"  Trust distributions "},
                 {"  Rent", " ", "", "", "", " "},
                 {"  Royalties", " ", "", "", "", " "},
                 {"  Profit (loss) on sale of equities "},
                 line,
                 {"", "1 ", " ", " ", " ", "1 "},
                 {"Increase (decrease) in  "},
                 {" market value over cost of equities ", " ", " ", " ", " ", " "},
                 line,
                 {"Income & Growth ", "1 ", " ", " ", " ", "1 "},
                 {"    Add (deduct) "},
                 {"Consulting", "1,000 ", "", "", "1,000 "},
                 {"Travel", "(1,000)", "", "", "(1,000)"},
                 line,
                 {"", "1 ", " ", " ", " ", "1 "},
                 line,
                 {"Closing value", "1 ", "1 ", "1 ", "1 ", "1 "},
                 {"", D, D, D, D, D},
             },
             3);
}

// An account whose two quarters cancel keeps its row, with its year cell empty.
TEST_F(YearStatements, QuartersThatCancelLeaveTheYearEmpty) {
  std::string chart = status_test::kY08Chart;
  chart.insert(chart.find("530,"), "420,E,Bank Fees\r\n");
  write("Y08.Coa", chart);
  book({{"20070815", 420, 205, 100}, {"20071115", 205, 420, 100}});
  const StatusReport r = receipts();
  expectRows(r, {{"Bank Fees", "", "", "", "(100.00)", "100.00 "}}, find(r, "Bank Fees"));
  expectRows(r, {{"TOTAL PAYMENTS", "852.00 ", ".00 ", "330.00 ", "422.00 ", "100.00 "}},
             find(r, "TOTAL PAYMENTS"));
  const StatusReport m = movements();
  expectRows(m, {{"Bank Fees", "", "", "", "100 ", "(100)"}}, find(m, "Bank Fees"));
  // The first quarter closes 100 lower (10,900), the second 100 higher: 11,078 as before.
  expectRows(m, {{"Closing value", "11,728 ", "11,728 ", "11,498 ", "11,078 ", "10,900 "}},
             find(m, "Closing value"));
}

// Accounts outside every range change nothing; 221 and 271 are receipts that cancel but no
// income of the movements (return on funds takes 221 among its dividends); 532 and 537 are
// movements that cancel but no receipt or payment.
TEST_F(YearStatements, AccountsOutsideTheRanges) {
  write("Y08.Coa",
        "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n200,H,Income\r\n205,A,Suspense\r\n"
        "210,L,Loan\r\n220,I,Franked Dividends\r\n221,I,Other Dividends\r\n"
        "222,I,Unfranked Dividends\r\n224,E,Withholding Tax\r\n225,I,Trust Distributions\r\n"
        "227,I,Sundry\r\n230,I,Share Sales\r\n233,I,Sundry Sales\r\n250,I,Interest\r\n"
        "271,I,Other Interest\r\n300,I,Other Income\r\n400,H,Expenses\r\n"
        "410,E,Accounting Fees\r\n530,A,Share Purchases\r\n532,E,Deduct A\r\n"
        "537,E,Deduct B\r\n950,X,Memorandum\r\n");
  book({{"20070815", 205, 950, 70},
        {"20070815", 227, 233, 80},
        {"20070815", 221, 271, 40},
        {"20071115", 532, 537, 60}});
  const StatusReport r = receipts();
  ASSERT_EQ(r.rows.size(), 34u);
  expectRows(r,
             {{"Interest", "120.00 ", "120.00 "},
              {"Other Interest", "40.00 ", "", "", "", "40.00 "},
              {"Franked Dividends", "1,500.00 ", "", "800.00 ", "", "700.00 "},
              {"Other Dividends", "(40.00)", "", "", "", "(40.00)"},
              {"Other Income", "250.00 ", "", "", "", "250.00 "},
              {"", U, U, U, U, U},
              {"TOTAL RECEIPTS", "1,870.00 ", "120.00 ", "800.00 ", ".00 ", "950.00 "}},
             9);
  expectRows(r,
             {{"Accounting Fees", "330.00 ", "", "330.00 "},
              {"Share Purchases", "522.00 ", "", "", "522.00 "},
              {"", U, U, U, U, U},
              {"TOTAL PAYMENTS", "852.00 ", ".00 ", "330.00 ", "522.00 ", ".00 "}},
             19);
  const StatusReport f = funds();
  expectRows(f, {{"Dividend income", "1,460 ", "", "", "800 ", "", "", "", "660 "}}, 15);
  const StatusReport m = movements();
  ASSERT_EQ(m.rows.size(), 29u);
  expectRows(m,
             {{"Accounting Fees", "(330)", "", "(330)"},
              {"Deduct A", "(60)", "", "", "(60)"},
              {"Deduct B", "60 ", "", "", "60 "},
              {"", U, U, U, U, U},
              {"", "1,678 ", "230 ", "420 ", "78 ", "950 "},
              {"", U, U, U, U, U},
              {"Closing value", "11,728 ", "11,728 ", "11,498 ", "11,078 ", "11,000 "}},
             18);
  EXPECT_EQ(find(m, "Sundry"), 0);
  EXPECT_EQ(find(m, "  Sundry"), 0);
}

// More accounts than the old table's twenty: 21 more incomes of 1.00 (15/8/07) and 22 more
// deductions of 1.00 (15/11/07) all get rows, and the sheet runs past row 60.
TEST_F(YearStatements, EveryAccountGetsItsRowPastRowSixty) {
  std::string chart = status_test::kY08Chart;
  std::string incomes, expenses;
  std::vector<Entry> entries;
  for (int a = 301; a <= 321; ++a) {
    incomes += std::to_string(a) + ",I,Income " + std::to_string(a) + "\r\n";
    entries.push_back({"20070815", 205, a, 1});
  }
  for (int a = 401; a <= 422; ++a) {
    if (a != 410) expenses += std::to_string(a) + ",E,Expense " + std::to_string(a) + "\r\n";
    entries.push_back({"20071115", a, 205, 1});
  }
  chart.insert(chart.find("400,"), incomes);
  chart.insert(chart.find("530,"), expenses);
  write("Y08.Coa", chart);
  entries.push_back({"20071115", 205, 410, 1});  // 410 stays at 330.00 for the year
  book(entries);
  const StatusReport m = movements();
  // 22 incomes from row 9: profit row 31, Income & Growth 37; 22 deductions from row 39
  // (410 among them), the rule under them on row 61.
  ASSERT_EQ(m.rows.size(), 69u);
  EXPECT_EQ(m.rows[8].cell(1), "  Other Income");
  expectRows(m, {{"  Income 321", "1 ", "", "", "", "1 "}}, 30);
  EXPECT_EQ(m.rows[30].cell(1), "  Profit (loss) on sale of equities ");
  EXPECT_EQ(m.rows[36].cell(1), "Income & Growth ");
  expectRows(m, {{"Expense 401", "(1)", "", "", "(1)"}}, 39);
  expectRows(m, {{"Accounting Fees", "(330)", "", "(330)"}}, 48);
  expectRows(m, {{"Expense 422", "(1)", "", "", "(1)"}}, 60);
  // Incomes 1,870 + 21 = 1,891; Income & Growth 2,029; less 330 and 21 (410's 1.00 back in):
  // 1,678 for the year. Quarters: 971, 57 (78 - 21), 420, 230.
  expectRows(m,
             {{"", U, U, U, U, U},
              {"", "1,678 ", "230 ", "420 ", "57 ", "971 "},
              {"", U, U, U, U, U},
              {"Closing value", "11,728 ", "11,728 ", "11,498 ", "11,078 ", "11,021 "}},
             61);
}

// A name holding a comma is cut there; a bank account listed after the first account above 199
// is a bank in receipts and payments and return on funds but not in the movements' opening.
// Quotation marks around the fields change nothing.
TEST_F(YearStatements, ChartLinesAsTheyComeInTheFile) {
  std::string chart = status_test::kY08Chart;
  chart.replace(chart.find("Accounting Fees"), 15, "Fees, accounting");
  chart += "\"150\",\"A\",\"Term Account\"\r\n";
  write("Y08.Coa", chart);
  book({{"20070601", 150, 205, 500}});
  const StatusReport r = receipts();
  expectRows(
      r,
      {{"Cheque Account", "10,050.00 ", "10,948.00 ", "10,478.00 ", "11,000.00 ", "10,050.00 "},
       {"Term Account", "500.00 ", "500.00 ", "500.00 ", "500.00 ", "500.00 "},
       {"", U, U, U, U, U},
       {"", "10,550.00 ", "11,448.00 ", "10,978.00 ", "11,500.00 ", "10,550.00 "}},
      3);
  expectRows(r, {{"Fees", "330.00 ", "", "330.00 "}}, find(r, "Fees"));
  const StatusReport f = funds();
  EXPECT_EQ(row(f, 4)[2], "11,568 ");
  EXPECT_EQ(row(f, 4)[8], "11,500 ");
  const StatusReport m = movements();
  expectRows(m, {{"Opening values  ", "10,050 ", "11,498 ", "11,078 ", "11,000 ", "10,050 "}}, 3);
  expectRows(m, {{"Fees", "(330)", "", "(330)"}}, 18);

  std::string quoted;
  for (std::size_t at = 0; at < std::string(status_test::kY08Chart).size();) {
    const std::string all = status_test::kY08Chart;
    const std::size_t end = all.find("\r\n", at);
    std::string line = all.substr(at, end - at);
    for (std::size_t c = line.find(','); c != std::string::npos; c = line.find(',', c + 3))
      line.replace(c, 1, "\",\"");
    quoted += "\"" + line + "\"\r\n";
    at = end + 2;
  }
  write("Y08.Coa", quoted);
  write("Y08.CB", status_test::BookImage(status_test::Y08Lines()));
  const StatusReport q = receipts();
  expectRows(
      q, {{"Cheque Account", "10,050.00 ", "10,948.00 ", "10,478.00 ", "11,000.00 ", "10,050.00 "}},
      3);
  EXPECT_EQ(q.rows.size(), 32u);
}

// A missing price file is told each time the statement asks for that date's value: return on
// funds asks for period dates 1 to 4 twice (the market value, then the change over cost, which
// also asks for period date 0), movements for period date 0 twice (the opening value, then the
// change). Its date then counts as holding nothing.
TEST_F(YearStatements, AMissingPriceFileIsToldEachTimeItsDateIsValued) {
  struct Case {
    const char* file;
    StatusReport (*builder)(reports::BuildContext&);
    const char* date;
    std::size_t times;
  };
  const Case cases[] = {
      {"28Sep07.mv", reports::BuildFundsInvested, "30/09/2007", 2},
      {"28Sep07.mv", reports::BuildMovements, "30/09/2007", 1},
      {"29Jun07.mv", reports::BuildFundsInvested, "30/06/2007", 1},
      {"29Jun07.mv", reports::BuildMovements, "30/06/2007", 2},
      {"30Jun08.mv", reports::BuildFundsInvested, "30/06/2008", 2},
      {"30Jun08.mv", reports::BuildMovements, "30/6/08", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + c.date);
    status_test::WriteY08(folder / "data", folder / "values");
    std::filesystem::remove(folder / "values" / c.file);
    errors.messages.clear();
    const StatusReport r = build(c.builder);
    EXPECT_FALSE(r.abandoned);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>(
                  c.times, "Market Values: There are no market values for " + std::string(c.date)));
  }
  // Without the year end's prices the last quarter loses 660 - 522 = 138 over cost: the
  // change of value reads 138 - 138 = 0 for the year and 0 - 28 = (28) for the quarter.
  const StatusReport m = movements();
  expectRows(m, {{" market value over cost of equities ", " ", "(28)", "(50)", "78 ", " "}}, 14);
}

// Without a chart the message comes once. Receipts and payments stops at its first account
// range, under its headings and the cash label, its grid keeping the 500 rows it was laid out
// with; return on funds likewise after its title, dates and the cash label, keeping its 40;
// movements of investments goes on with no bank total and no names.
TEST_F(YearStatements, WithoutAChartTheStatementIsToldAndStandsAsFarAsItGoes) {
  const std::string chart = (folder / "data/Y08.Coa").string();
  std::filesystem::remove(chart);
  const std::vector<std::string> told{"Chart of Accounts: There is no chart of accounts in file " +
                                      chart};

  const StatusReport r = receipts();
  EXPECT_FALSE(r.abandoned);
  EXPECT_EQ(errors.messages, told);
  ASSERT_EQ(r.rows.size(), 500u);
  expectRows(r, {{"", "TOTAL \r\n$", "JUN 08\r\n$", "MAR 08\r\n$", "DEC 07\r\n$", "SEP 07\r\n$"},
                 {"CASH AT BEGINNING "},
                 {}});
  EXPECT_TRUE(r.rows.back().cells.empty());

  errors.messages.clear();
  const StatusReport f = funds();
  EXPECT_FALSE(f.abandoned);
  EXPECT_EQ(errors.messages, told);
  expectRows(f, {{"", "", "", "", "FUNDS INVESTED"},
                 {"", "", "30/6/08", "", "31/3/08", "", "31/12/07", "", "30/9/07"},
                 {"", "", "$", "%", "$", "%", "$", "%", "$", "%"},
                 {"Cash "},
                 {}});
  EXPECT_EQ(f.rows.size(), 40u);
  EXPECT_EQ(find(f, "Market value of equities"), 0);

  errors.messages.clear();
  const StatusReport m = movements();
  EXPECT_FALSE(m.abandoned);
  EXPECT_EQ(errors.messages, told);
  // No bank at the opening: the year opens at nothing, each quarter at the one before's close,
  // and closes at the year's 1,678 of income and growth; the accounts stand without names.
  expectRows(m, {{"Opening values  ", " ", "1,448 ", "1,028 ", "950 ", " "}}, 3);
  expectRows(m, {{"  ", "250 ", "", "", "", "250 "}}, 9);
  expectRows(m, {{"", "(330)", "", "(330)"}}, 18);
  expectRows(m, {{"Closing value", "1,678 ", "1,678 ", "1,448 ", "1,028 ", "950 "}}, 22);
}

// A chart that is there with no line in it is a chart of no accounts: the return on funds is
// built with no cash, no dividends and no interest, the equities standing alone (all of each
// total invested, 100.0%; 30/9/07 held none, so its total and shares stay empty).
TEST_F(YearStatements, AnEmptyChartBuildsTheEquityRowsAlone) {
  write("Y08.Coa", "");
  const StatusReport f = funds();
  ASSERT_FALSE(f.abandoned);
  EXPECT_TRUE(errors.messages.empty());
  const Row under{"", "", U, U, U, U, U, U, U, U};
  expectRows(f,
             {{"Cash ", "", "", "0.0%", "", "0.0%", "", "0.0%", "", ""},
              {"Market value of equities", "", "660 ", "100.0%", "550 ", "100.0%", "600 ", "100.0%",
               "", ""},
              under,
              {"Total invested", "", "660 ", "100.0%", "550 ", "100.0%", "600 ", "100.0%", "", ""}},
             4);
  expectRows(f, {{"  market value over cost", "138 ", "110 ", "", "(50)", "", "78 "}}, 19);
}

// Without a cash book receipts and payments still shows its totals, and the movements show the
// change of the equities' value alone: 78, (50) and 110 over the quarters, 138 for the year.
TEST_F(YearStatements, WithoutACashBook) {
  std::filesystem::remove(folder / "data/Y08.CB");
  const StatusReport r = receipts();
  const Row line{"", U, U, U, U, U}, twice{"", D, D, D, D, D},
      zeros{"", ".00 ", ".00 ", ".00 ", ".00 ", ".00 "};
  auto labelled = [&](const char* label) {
    Row out = zeros;
    out[0] = label;
    return out;
  };
  ASSERT_EQ(r.rows.size(), 25u);
  expectRows(r,
             {{"CASH AT BEGINNING "},
              line,
              {},
              line,
              {},
              {"RECEIPTS"},
              line,
              labelled("TOTAL RECEIPTS"),
              line,
              {},
              {"LESS: PAYMENTS"},
              line,
              labelled("TOTAL PAYMENTS"),
              line,
              {},
              labelled("CASH AT END"),
              twice,
              {},
              {"ACCOUNT BALANCES AT END "},
              line,
              {},
              twice},
             2);
  const StatusReport m = movements();
  ASSERT_EQ(m.rows.size(), 25u);
  expectRows(m, {{"Opening values  ", " ", "28 ", "78 ", " ", " "}}, 3);
  expectRows(m,
             {{"", " ", " ", " ", " ", " "},
              {"Increase (decrease) in  "},
              {" market value over cost of equities ", "138 ", "110 ", "(50)", "78 ", " "},
              line,
              {"Income & Growth ", "138 ", "110 ", "(50)", "78 ", " "},
              {"    Add (deduct) "},
              line,
              {"", "138 ", "110 ", "(50)", "78 ", " "},
              line,
              {"Closing value", "138 ", "138 ", "28 ", "78 ", " "}},
             11);
}

// The work folder keeps the copy of the last date a statement valued, as preparing the dates
// in turn would leave it: the return on funds ends on 30/06/2007, before BHP was bought, and the
// movements on the year end with BHP as stored. An older copy, read-only or not, gives way.
TEST_F(YearStatements, TheCopyOfTheLastDateValuedStays) {
  struct Case {
    StatusReport (*builder)(reports::BuildContext&);
    std::optional<std::string> before;
    bool readOnly;
    std::string after;
  };
  const std::string bhp = status_test::Y08Trading();
  const Case cases[] = {{reports::BuildFundsInvested, std::nullopt, false, ""},
                        {reports::BuildFundsInvested, "stale", true, ""},
                        {reports::BuildMovements, "stale", false, bhp},
                        {reports::BuildMovements, std::string(288, 'x'), true, bhp},
                        {reports::BuildMovements, bhp, false, bhp}};
  const auto copy = folder / "temp" / "TempEQY.tmp";
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(&k - cases));
    std::filesystem::remove(copy);
    if (k.before) {
      files_test::writeBytes(copy.string(), *k.before);
      if (k.readOnly)
        std::filesystem::permissions(copy, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    }
    EXPECT_FALSE(build(k.builder).abandoned);
    EXPECT_TRUE(errors.messages.empty());
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(files_test::readBytes(copy.string()), k.after);
  }
}

// A valuation whose recalculation fails has been reported: the statement is not laid, since
// its figures would not add up.
TEST_F(YearStatements, AFailedRecalculationLaysNoStatement) {
  state.TempFolder = (folder / "no such folder/").string();
  for (auto builder : {reports::BuildFundsInvested, reports::BuildMovements}) {
    errors.messages.clear();
    const StatusReport r = build(builder);
    EXPECT_TRUE(r.abandoned);
    EXPECT_TRUE(r.rows.empty());
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0].rfind("Error: ", 0), 0u) << errors.messages[0];
  }
  // Receipts and payments values nothing and stands.
  EXPECT_FALSE(receipts().abandoned);
}

// A failure part way (receipts no figure can hold) is told once; the rows laid before it stay
// and the statement ends there, without its closing rows.
TEST_F(YearStatements, AFailurePartWayIsToldAndTheRowsLaidStay) {
  struct Case {
    StatusReport (*builder)(reports::BuildContext&);
    const char* kept;     // the first cell of a row laid before the failure
    const char* missing;  // the first cell of a row the build never reached
  };
  book({{"20080101", 101, 220, 900000000000000}, {"20080102", 102, 225, 900000000000000}});
  const Case cases[] = {
      {reports::BuildReceiptsAndPayments, "CASH AT BEGINNING ", "CASH AT END"},
      {reports::BuildFundsInvested, "Total invested", "Total income on cash & equities "},
      {reports::BuildMovements, "Opening values  ", "Closing value"},
  };
  for (const Case& c : cases) {
    errors.messages.clear();
    const StatusReport r = build(c.builder);
    SCOPED_TRACE(state.ReportType);
    EXPECT_FALSE(r.abandoned);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("Overflow"), std::string::npos) << errors.messages[0];
    EXPECT_NE(find(r, c.kept), 0) << c.kept << " is gone";
    EXPECT_EQ(find(r, c.missing), 0);
  }
}

}  // namespace
