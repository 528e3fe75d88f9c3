// The portfolio valuation and the valuation by industry built into a grid from hand-made
// portfolio files; every expected text and figure is worked out by hand:
//   ABC (class 125) 1000 for 2519.95 and 500 for 1319.95 at 3.10: 3100.00 and 1550.00, gains
//     580.05 (23.018 %) and 230.05 (17.428 %); the code 1500, 3839.90, 4650.00, 810.10 (21.097 %).
//   MNO (class 0) 200 for 500.00, not priced: value 0, gain -500.00, -100 %.
//   XYZ (class 15) 333 for 600.00 at 1.805: 601.065 -> 601.07, gain 1.07 (0.178 %).
//   Equities 4939.90, 5251.07, gain 311.17 (6.299 %). Banks at 30/6/08: 101 500.00, 102 0,
//   103 -20.00, total 480.00. Deposits: TD1 10000.00; TD2 5000.00 then -5000.00.
//   Portfolio value 5251.07 + 480.00 + 10000.00 = 15731.07; shares: ABC 29.559, XYZ 3.821,
//   equities 33.380, 101 3.178, 103 -0.127, banks 3.051, deposits 63.568.
#include "reports/current/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/record_image.h"
#include "core/state.h"
#include "framework/graph.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"

namespace reports {
namespace {

using reports_test::Lot;
using Row = std::vector<std::string>;
using core_test::Image;

constexpr ui::Color kRed = 192;

struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

// Scales an amount to whole ten-thousandths, the form in which the record builders below store
// money. Rounding to the nearest matters because a decimal such as 2519.95 has no exact double,
// and plain truncation could store it one unit short. For example, -20 becomes -200000 and the
// 1e11 used by the limit test becomes 1e15, well inside 64 bits.
std::int64_t raw(double v) { return std::llround(v * 10000); }

// The average unit cost is passed in, not worked out, so a caller must keep it in step with units
// and cost: 2519.95 over 1000 units is 2.51995. Type and status stay at the defaults of Lot, which
// the report takes as a parcel still held.
Lot held(const std::string& code, double units, const std::string& bought, double cost, float auc,
         int indClass) {
  Lot l;
  l.code = code;
  l.units = units;
  l.buyDate = bought;
  l.buyTotal = cost;
  l.buyAuc = auc;
  l.indClass = indClass;
  return l;
}

// A short sale fills the sell date, total and average and leaves the buy side at its defaults;
// type Z is what sends the lot to the SHORT SELLS section.
Lot shortSell(const std::string& code, double units, const std::string& sold, double proceeds,
              float auc) {
  Lot l;
  l.code = code;
  l.type = "Z";
  l.units = units;
  l.sellDate = sold;
  l.sellTotal = proceeds;
  l.sellAuc = auc;
  return l;
}

// The fields go out in record order with fixed widths, so adding or reordering one shifts
// everything after it. A withdrawal is a deposit of negative amount under the same code, and a
// status of X marks the record as removed.
std::string deposit(const std::string& code, const std::string& date, double amount,
                    const std::string& status = " ") {
  Image i;
  i.text(status, 1).text(code, 6).text(date, 8).text("C", 1).text("a deposit", 30);
  i.fixed(raw(amount)).single(0).i16(0).fixed(0).fixed(0).fixed(0).text("8", 1).text("", 11);
  return i.bytes();
}

// The code has the same six-character width as in a deposit record; the report matches the two to
// show TD1 as Term Deposit One.
std::string miscCode(const std::string& code, const std::string& name) {
  return Image().text(code, 6).text(name, 30).text(" ", 1).text("", 27).bytes();
}

// The balance is given by the caller and nothing here checks it against the amounts. The report
// takes an account's figure from this running balance, so a test that changes an amount must
// restate the balances after it.
std::string cashBookLine(std::int32_t account, const std::string& date, double amount,
                         double balance) {
  Image i;
  i.i32(account).text(date, 8).text("REF", 10).fixed(raw(amount)).fixed(raw(balance));
  i.text("particulars", 50).text(" ", 1).i32(0).text("", 35);
  return i.bytes();
}

// The record holds no bank number of its own: its position in the file is the number, so the
// second record describes bank 2, whose items are in Smith.B2.
std::string bank(const std::string& number, const std::string& name, const std::string& type) {
  return Image().text(number, 20).text(name, 60).text(type, 30).text("", 50).bytes();
}

// Debits lower a bank's balance and credits raise it: a credit of 1000 followed by a debit of 200
// leaves 800.
std::string bankItem(const std::string& date, double debit, double credit) {
  Image i;
  i.text(std::string(1, '\0'), 1).text(date, 8).text("item", 30).fixed(raw(debit));
  i.fixed(raw(credit)).text("", 9);
  return i.bytes();
}

// GoogleTest makes a new fixture for each test, so every test starts from the files and settings
// of SetUp and overwrites just what it needs before calling build. Within one test the grid, the
// graph table and the recorded messages carry over from one build to the next, so a test that
// builds again has to clear those it checks.
class ValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"data", "values", "program", "temp"})
      std::filesystem::create_directories(folder / f);
    state.PortfolioDataFolder = folder / "data/";
    state.MarketValuesFolder = folder / "values/";
    state.SystemFolder = folder / "program/";
    state.TempFolder = folder / "temp/";
    state.CurrentPortfolio = "Smith";
    state.EquityFileName = "Smith.Equ";
    state.DepositFileName = "Smith.Dep";
    // The same day is spelled three ways: here, in the name of the price file that build passes,
    // and as yyyymmdd in the records. Moving the valuation date means changing the price file's
    // name as well.
    state.ValuationDate = "30/6/08";
    state.UseCurrentHoldings = true;
    // -1 takes bank balances from the cash book and the chart of accounts; 0 takes them from the
    // bank list and the statement files instead.
    state.CashBookMode = -1;
    for (int e = 0; e < 8; ++e)
      state.ReportStyleTable[e] = {"Arial", "10", "False", "False", "False", "False", "0"};
    sheet.SS1.setMaxCol(11);
    sheet.SS1.setMaxRow(1);
    // MNO is left out on purpose, to be valued at nothing and show a loss of 100 %. SHT is priced
    // although no lot here holds it, ready for the short sell test.
    file("values/30Jun08.mv", "\"ABC\",3.10\r\n\"XYZ\",1.805\r\n\"SHT\",2.00\r\n");
    trading({held("ABC", 1000, "20060701", 2519.95, 2.51995f, 125),
             held("ABC", 500, "20070901", 1319.95, 2.6399f, 125),
             held("MNO", 200, "20060701", 500.00, 2.50f, 0),
             held("XYZ", 333, "20060701", 600.00, 1.801802f, 15)});
    file("data/Smith.Coa",
         "100,H,Bank Accounts\r\n101,B,Cheque account\r\n102,B,Savings\r\n103,B,Overdraft\r\n"
         "200,H,Liabilities\r\n");
    // Account 101 has a line dated a day after the valuation, so its balance must come out as 500,
    // not 1400. Account 102 stands at zero and gets no row, and 103 is overdrawn to bring a
    // negative balance into the section.
    file("data/Smith.CB",
         cashBookLine(101, "20070701", 600, 600) + cashBookLine(101, "20080110", -100, 500) +
             cashBookLine(102, "20070701", 0, 0) + cashBookLine(103, "20080301", -20, -20) +
             cashBookLine(101, "20080701", 900, 1400));
    // The two TD2 records cancel out. The detailed report then keeps an empty line in its place
    // and the graph gets no entry for it.
    file("data/Smith.Dep", deposit("TD1", "20080301", 10000) + deposit("TD2", "20080101", 5000) +
                               deposit("TD2", "20080401", -5000));
    file("data/MisCodes.DAT", miscCode("TD1", "Term Deposit One"));
    // An entry ending in zero covers its whole ten: 120 takes classes 120 to 129, while 131 takes
    // itself alone. ABC, class 125, thus falls under Industrials and XYZ, class 15, under
    // Resources through 010.
    file("program/RepGroup.dat", "Industrials,120,131\r\nResources,010\r\n");
  }
  void file(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(folder / path, bytes);
  }
  void trading(const std::vector<Lot>& lots) {
    std::string bytes;
    for (const Lot& l : lots) bytes += reports_test::image(l);
    file("data/Smith.Equ", bytes);
  }
  // The two flags reach the request in the opposite order to this method's parameters: by industry
  // comes first there. The grid is not cleared here, so a second build needs ClearRange and
  // setMaxRow(1) before it.
  Valuation build(bool totalsOnly = false, bool byIndustry = false) {
    return ShowValue(state, errors, sheet.SS1, graph,
                     {"30Jun08.mv", byIndustry, totalsOnly, true, 240});
  }
  // Grid columns count from 1 but the returned vector from 0, so row(5)[10] is column 11, the
  // share of assets.
  Row row(int r) {
    Row texts;
    for (int c = 1; c <= 11; ++c) texts.push_back(sheet.SS1.textRC(r, c));
    return texts;
  }
  // The grid's rows as written, from row 1.
  void expectRows(const std::vector<Row>& rows) {
    // The grid may hold more rows than are listed, which lets a test check just the top of a
    // report. The assertion leaves this helper alone, not the test that called it, and keeps the
    // loop from reading rows the grid does not have.
    ASSERT_GE(sheet.SS1.maxRow(), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      EXPECT_EQ(row(static_cast<int>(r) + 1), rows[r]) << "row " << r + 1;
  }
  // The cells shown red; every other cell of the first `rows` rows is not.
  void expectRed(int rows, const std::vector<std::pair<int, int>>& red) {
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= 11; ++c) {
        // Each cell is compared both ways, so a loss left uncoloured fails as surely as a red cell
        // that is not listed.
        const bool want = std::find(red.begin(), red.end(), std::make_pair(r, c)) != red.end();
        EXPECT_EQ(sheet.SS1.cellColor(r, c) == kRed, want) << "row " << r << " column " << c;
      }
  }
  // The table is indexed from 1. Labels keep their padding to eight characters, and amounts are
  // floats, which is why the expected values are written as float literals.
  std::vector<std::pair<std::string, float>> graphRows() {
    std::vector<std::pair<std::string, float>> rows;
    for (int i = 1; i <= graph.count(); ++i) rows.emplace_back(graph(i).Label, graph(i).Amount);
    return rows;
  }

  files_test::TempFolder folder;
  core::State state;
  reports_test::RecordingErrors errors;
  // Members are built in the order declared and destroyed in reverse. The application takes the
  // host by reference, so host must stay above app; the sheet stands below both and goes before
  // them.
  scenario::TestHost host;
  ui::Application app{host};
  Sheet sheet;
  GraphTable graph;
};

const Row kHoldingHeadings = {"ASX\r\nCode",     "Security",        "Purchase\r\nDate",
                              "Units\r\n",       "Unit\r\nCost",    "Total\r\nCost",
                              "Market\r\nPrice", "Market\r\nValue", "Gain/Loss\r\n+/- ",
                              "Gain/Loss\r\n%",  "%\r\nAssets"};
const Row kBankHeadings = {"Code", "Account Name", "Date", "", "",        "",
                           "",     "Balance",      "",     "", "% Assets"};
const Row kDepositHeadings = {"Code", "Deposit Type", "Date", "", "",        "",
                              "",     "Amount",       "",     "", "% Assets"};
// Eleven empty strings, not a row of no cells: it has to match the length of what row returns, or
// the comparison with a blank line would fail.
const Row kEmpty(11);

// Takes the row by value, so the shared heading constants stay unchanged. The column counts from 1
// like the grid's; the totals and industry layouts use it to blank the purchase date, which has no
// meaning for a code's combined parcels.
Row with(Row r, int col, const std::string& text) {
  r[col - 1] = text;
  return r;
}

TEST_F(ValueTest, DetailedValuationOfHoldingsBanksAndDeposits) {
  const Valuation out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(out.caption, "Portfolio Valuation @ 30/6/08");
  // In this layout the shares stand on the total rows and not on the parcels. The Equities total
  // leaves its share blank, since the codes above it have already given theirs: 29.56 + 0.00 +
  // 3.82 + 3.05 + 63.57 makes the 100.00 of the last line.
  expectRows({
      {"", "Holdings", "", "", "", "", "", "", "", "", ""},
      kHoldingHeadings,
      {"ABC", "", "1/7/06", "1000", "2.52", "2519.95", "3.10", "3100.00", "580.05 ", "23.02% ", ""},
      {"ABC", "", "1/9/07", "500", "2.64", "1319.95", "3.10", "1550.00", "230.05 ", "17.43% ", ""},
      {"Total", "", "", "1500 ", "2.5599 ", "3839.90", "3.10", "4650.00", "810.10 ", "21.10%",
       "29.56% "},
      kEmpty,
      {"MNO", "", "1/7/06", "200", "2.50", "500.00", ".00", ".00", "(500.00)", "(100.00%)", ""},
      {"Total", "", "", "200 ", "2.5000 ", "500.00", ".00", ".00", "(500.00)", "-100.00%",
       "0.00% "},
      kEmpty,
      {"XYZ", "", "1/7/06", "333", "1.80", "600.00", "1.805", "601.07", "1.07 ", "0.18% ", ""},
      {"Total", "", "", "333 ", "1.8018 ", "600.00", "1.805", "601.07", "1.07 ", "0.18%", "3.82% "},
      kEmpty,
      {"Total", "Equities", "", "", "", "4939.90", "", "5251.07", "311.17 ", "6.30% ", ""},
      kEmpty,
      {"", "Bank Accounts", "", "", "", "", "", "", "", "", ""},
      kBankHeadings,
      {" 101", "Cheque account", "30/6/08", "", "", "", "", "500.00", "", "", ""},
      {" 103", "Overdraft", "30/6/08", "", "", "", "", "-20.00", "", "", ""},
      kEmpty,
      {"Total", "Bank Accounts", "", "", "", "", "", "480.00", "", "", "3.05% "},
      kEmpty,
      {"", "Term Deposits", "", "", "", "", "", "", "", "", ""},
      kDepositHeadings,
      {"TD1", "Term Deposit One", "1/3/08", "", "", "", "", "10000.00", "", "", ""},
      kEmpty,  // TD2, withdrawn in full
      kEmpty,
      {"Total", "Term Deposits", "", "", "", "", "", "10000.00", "", "", "63.57% "},
      kEmpty,
      kEmpty,
      {"Total", "Portfolio Value", "", "", "", "", "", "15731.07", "", "", "100.00% "},
      kEmpty,
      kEmpty,
  });
  // expectRows checks a minimum, so the exact count is pinned here; the two blank rows after the
  // portfolio value belong to the report.
  EXPECT_EQ(sheet.SS1.maxRow(), 32);
  // The red cells are MNO's gain and percentage, on its parcel and on its total, and the overdrawn
  // balance of account 103.
  expectRed(32, {{7, 9}, {7, 10}, {8, 9}, {8, 10}, {18, 8}});
  EXPECT_EQ(out.headingRows, (std::array<int, 3>{2, 16, 23}));
  for (int r : {2, 16, 23}) EXPECT_EQ(sheet.SS1.rowHeight(r), 480) << r;
  // The portfolio value's rules: below the last line written, and below the value itself.
  EXPECT_EQ(sheet.SS1.cellStyle(28, 1).border[3], 1);
  EXPECT_EQ(sheet.SS1.cellStyle(31, 11).border[3], 6);
  // The fixed rows are the section title and the column headings under it.
  EXPECT_EQ(sheet.SS1.fixedRows(), 2);
  // The graph gets one entry for each code of value: the two ABC parcels are joined at 4650.00,
  // the banks are netted to 480.00 with the overdraft taken off, and MNO and TD2, worth nothing,
  // have none.
  EXPECT_EQ(graphRows(), (std::vector<std::pair<std::string, float>>{{"ABC     ", 4650.0f},
                                                                     {"XYZ     ", 601.07f},
                                                                     {"Bank    ", 480.0f},
                                                                     {"TD1     ", 10000.0f}}));
}

// Each line in its element's font (sub-headings 3, column headings 4, lines 5, totals 6, the
// portfolio value 7), the losses in red in that font, the rows between in the sheet's own.
TEST_F(ValueTest, EachLineInItsElementsFont) {
  // Giving each style a font named after its index lets the font name of a cell show which element
  // the report used for it.
  for (int e = 0; e < 8; ++e)
    state.ReportStyleTable[e] = {
        "F" + std::to_string(e), "10", "False", "False", "False", "False", "0"};
  build();
  ASSERT_EQ(sheet.SS1.maxRow(), 32);
  // The key -1 stands for the rows between sections, which keep the sheet's default font. Row 25,
  // the empty line left by TD2, is listed under element 5 because it is styled as a line even
  // though it shows no text. Together the lists cover all 32 rows.
  const std::map<int, std::vector<int>> rowsOf = {{3, {1, 15, 22}},
                                                  {4, {2, 16, 23}},
                                                  {5, {3, 4, 7, 10, 17, 18, 24, 25}},
                                                  {6, {5, 8, 11, 13, 20, 27}},
                                                  {7, {30}},
                                                  {-1, {6, 9, 12, 14, 19, 21, 26, 28, 29, 31, 32}}};
  for (const auto& [element, rows] : rowsOf)
    for (int r : rows)
      for (int c = 1; c <= 11; ++c)
        EXPECT_EQ(sheet.SS1.cellFont(r, c).name,
                  element < 0 ? sheet.SS1.defaultFont().name : "F" + std::to_string(element))
            << "row " << r << " column " << c;
  expectRed(32, {{7, 9}, {7, 10}, {8, 9}, {8, 10}, {18, 8}});
}

// Here every line of value carries its own share, and so does the Equities total: 5251.07 /
// 15731.07 is 33.38 %. MNO, worth nothing, shows a blank share where the detailed layout shows
// 0.00% on its total.
TEST_F(ValueTest, TotalsOnlyShareEveryLineAndAddOnlyTheLines) {
  build(true);
  expectRows({
      {"", "Holdings", "", "", "", "", "", "", "", "", ""},
      with(kHoldingHeadings, 3, ""),
      {"ABC", "", "", "1500 ", "2.5599 ", "3839.90", "3.10", "4650.00", "810.10 ", "21.10%",
       "29.56% "},
      {"MNO", "", "", "200 ", "2.5000 ", "500.00", ".00", ".00", "(500.00)", "-100.00%", ""},
      {"XYZ", "", "", "333 ", "1.8018 ", "600.00", "1.805", "601.07", "1.07 ", "0.18%", "3.82% "},
      {"Total", "Equities", "", "", "", "4939.90", "", "5251.07", "311.17 ", "6.30% ", "33.38% "},
      kEmpty,
      {"", "Bank Accounts", "", "", "", "", "", "", "", "", ""},
      kBankHeadings,
      {" 101", "Cheque account", "30/6/08", "", "", "", "", "500.00", "", "", "3.18% "},
      {" 103", "Overdraft", "30/6/08", "", "", "", "", "-20.00", "", "", "(0.13%)"},
      kEmpty,
      {"Total", "Bank Accounts", "", "", "", "", "", "480.00", "", "", "3.05% "},
      kEmpty,
      {"", "Term Deposits", "", "", "", "", "", "", "", "", ""},
      kDepositHeadings,
      {"TD1", "Term Deposit One", "1/3/08", "", "", "", "", "10000.00", "", "", "63.57% "},
      kEmpty,
      kEmpty,
      {"Total", "Term Deposits", "", "", "", "", "", "10000.00", "", "", "63.57% "},
      kEmpty,
      kEmpty,
      {"Total", "Portfolio Value", "", "", "", "", "", "15731.07", "", "", "100.00% "},
  });
  // The overdraft is red twice: its balance of -20.00 and its share, -20 / 15731.07 or -0.127 %,
  // which is written in brackets as (0.13%).
  expectRed(23, {{4, 9}, {4, 10}, {11, 8}, {11, 11}});
}

TEST_F(ValueTest, ShortSellsCountAgainstThePortfolio) {
  // SHT: 1000 sold short for 2500.00, to buy back at 2.00: value -2000.00, gain 500.00 (20 %).
  // Portfolio value 15731.07 - 2000.00 = 13731.07; shares ABC 33.865, XYZ 4.377, SHT -14.566,
  // banks 3.496, deposits 72.828: 100.00 with the short sells counted once.
  trading({held("ABC", 1000, "20060701", 2519.95, 2.51995f, 125),
           held("ABC", 500, "20070901", 1319.95, 2.6399f, 125),
           held("MNO", 200, "20060701", 500.00, 2.50f, 0),
           shortSell("SHT", 1000, "20080115", 2500.00, 2.50f),
           held("XYZ", 333, "20060701", 600.00, 1.801802f, 15)});
  build();
  // 4650 / 13731.07 is 33.8648 %, so two decimals give 33.86; rounding the three-decimal figure
  // above a second time would give 33.87.
  EXPECT_EQ(row(5)[10], "33.86% ");
  EXPECT_EQ(row(11)[10], "4.38% ");
  // Short sells stay out of the Equities total, which is the same as without them; they reduce the
  // portfolio value alone.
  EXPECT_EQ(row(13), (Row{"Total", "Equities", "", "", "", "4939.90", "", "5251.07", "311.17 ",
                          "6.30% ", ""}));
  EXPECT_EQ(row(15), (Row{"", "SHORT SELLS", "", "", "", "", "", "", "", "", ""}));
  // Cost and value are both negative for a short, so the gain is -2000 - (-2500) = 500. The
  // percentage is taken on the size of the proceeds, 500 / 2500, which keeps a profit positive.
  EXPECT_EQ(row(16), (Row{"SHT", "    (SHORT)", "15/1/08", "(1000)", "2.50", "-2500.00", "2.00",
                          "-2000.00", "500.00 ", "20.00% ", ""}));
  EXPECT_EQ(row(17), (Row{"Total", "", "", "(1000)", "2.5000 ", "-2500.00", "2.00", "-2000.00",
                          "500.00 ", "20.00%", "(14.57%)"}));
  EXPECT_EQ(row(18), kEmpty);
  EXPECT_EQ(row(19),
            (Row{"Total", "Shorts", "", "", "", "-2500.00", "", "-2000.00", "500.00 ", "", ""}));
  // The short sell section adds six rows, so the totals for banks, deposits and the portfolio move
  // from rows 20, 27 and 30 to 26, 33 and 36.
  EXPECT_EQ(row(26)[10], "3.50% ");
  EXPECT_EQ(row(33)[10], "72.83% ");
  EXPECT_EQ(row(36),
            (Row{"Total", "Portfolio Value", "", "", "", "", "", "13731.07", "", "", "100.00% "}));
  EXPECT_EQ(sheet.SS1.cellColor(17, 11), kRed);
  EXPECT_NE(sheet.SS1.cellColor(16, 9), kRed);
}

TEST_F(ValueTest, ByIndustryGroupsTheCodes) {
  const Valuation out = build(false, true);
  EXPECT_EQ(out.caption, "Portfolio Valuation by Industry @ 30/6/08");
  // Groups come in the order of the groupings file, and codes that fit none are gathered last
  // under Miscellaneous, so MNO follows XYZ here. Shares appear on the group totals, not on the
  // codes.
  expectRows({
      {"", "Holdings", "", "", "", "", "", "", "", "", ""},
      with(kHoldingHeadings, 3, ""),
      kEmpty,
      {"", "Industrials", "", "", "", "", "", "", "", "", ""},
      {"ABC", "", "", "1500", "2.5599 ", "3839.90", "3.10", "4650.00", "810.10 ", "21.10%", ""},
      {"Total", "Industrials", "", "", "", "3839.90", "", "4650.00", "810.10 ", "21.10%",
       "29.56% "},
      kEmpty,
      {"", "Resources", "", "", "", "", "", "", "", "", ""},
      {"XYZ", "", "", "333", "1.8018 ", "600.00", "1.805", "601.07", "1.07 ", "0.18%", ""},
      {"Total", "Resources", "", "", "", "600.00", "", "601.07", "1.07 ", "0.18%", "3.82% "},
      kEmpty,
      {"", "Miscellaneous", "", "", "", "", "", "", "", "", ""},
      {"MNO", "", "", "200", "2.5000 ", "500.00", ".00", ".00", "(500.00)", "-100.00%", ""},
      {"Total", "Miscellaneous", "", "", "", "500.00", "", ".00", "(500.00)", "-100.00%", "0.00% "},
      kEmpty,
      {"", "Total Equities", "", "", "", "4939.90", "", "5251.07", "311.17 ", "6.30% ", ""},
      kEmpty,
      {"", "Bank Accounts", "", "", "", "", "", "", "", "", ""},
  });
  expectRed(18, {{13, 9}, {13, 10}, {14, 9}, {14, 10}});
  EXPECT_EQ(row(33),
            (Row{"Total", "Portfolio Value", "", "", "", "", "", "15731.07", "", "", "100.00% "}));
}

TEST_F(ValueTest, ClassesFindTheirGroups) {
  // The second name is quoted in the text and must come back without its quotes. Both lines keep
  // the order of the text, as GroupOfClass answers with an index into the list, counted from 0, or
  // -1 for no group.
  const auto groups = ReadReportGroups("Industrials,120,131\r\n\"Resources\",010,012\r\n");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].name, "Resources");
  struct Case {
    const char* classText;
    int group;
  };
  // Short classes are matched as three digits, so 15 is read as 015 and falls in the ten of 010.
  // The near misses fix the edges: 130 lies between the ten of 120 and the single 131, 20 is just
  // past 019, and 1234 has too many digits.
  const Case cases[] = {{"125", 0}, {"120", 0},   {"129", 0}, {"131", 0}, {"130", -1},
                        {"15", 1},  {"10", 1},    {"12", 1},  {"19", 1},  {"20", -1},
                        {"0", -1},  {"1234", -1}, {"5", -1}};
  for (const Case& c : cases) EXPECT_EQ(GroupOfClass(groups, c.classText), c.group) << c.classText;
  EXPECT_TRUE(ReadReportGroups("").empty());
  // More than twenty entries on a line are all kept.
  std::string wide = "Wide";
  for (int n = 1; n <= 30; ++n) wide += "," + std::to_string(100 + n);
  // The entries run from 101 to 130, and 120 reaches no further than 129, so class 130 can be
  // found through the thirtieth entry alone.
  EXPECT_EQ(GroupOfClass(ReadReportGroups(wide), "130"), 0);
}

TEST_F(ValueTest, WithoutGroupsEveryCodeIsMiscellaneous) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "empty groupings file" : "no groupings file");
    if (present) file("program/RepGroup.dat", "");
    else std::filesystem::remove(folder / "program/RepGroup.dat");
    // The range to clear is taken from maxRow, so clearing has to come before the grid is cut back
    // to one row; the other way round, row 1 alone would be cleared.
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 11, 1);
    sheet.SS1.setMaxRow(1);
    build(false, true);
    EXPECT_EQ(row(4)[1], "Miscellaneous");
    EXPECT_EQ(row(5)[0], "ABC");
    EXPECT_EQ(row(6)[0], "MNO");
    EXPECT_EQ(row(7)[0], "XYZ");
    // With no groups, the one Miscellaneous total equals all the equities: cost 4939.90, value
    // 5251.07 and 33.38 % of the portfolio.
    EXPECT_EQ(row(8), (Row{"Total", "Miscellaneous", "", "", "", "4939.90", "", "5251.07",
                           "311.17 ", "6.30%", "33.38% "}));
    EXPECT_EQ(row(10)[1], "Total Equities");
    if (!present) {
      // Looking for the groupings must leave a missing file missing, not create an empty one.
      EXPECT_FALSE(std::filesystem::exists(folder / "program/RepGroup.dat"));
    }
  }
}

TEST_F(ValueTest, ManyCodesAreAllListed) {
  std::vector<Lot> lots;
  // Starting at 1000 gives every code the same length, so the order as text is also the order of
  // the numbers. None of them is in the price file, which makes the whole cost a loss.
  for (int n = 0; n < 250; ++n)
    lots.push_back(held("C" + std::to_string(1000 + n), 10, "20060701", 10, 1, 125));
  trading(lots);
  build(false, true);
  // 250 codes in one group: rows 5 to 254, the group's total 2500.00 of cost, no value.
  EXPECT_EQ(row(5)[0], "C1000");
  EXPECT_EQ(row(254)[0], "C1249");
  EXPECT_EQ(row(255), (Row{"Total", "Industrials", "", "", "", "2500.00", "", ".00", "(2500.00)",
                           "-100.00%", "0.00% "}));
}

TEST_F(ValueTest, BankSectionFromTheChart) {
  struct Case {
    const char* name;
    std::string chart;
    std::vector<Row> rows;  // from row 15
    // Tested for being empty or not: any text means that the graph must hold a row for the banks.
    std::string bankGraph;
  };
  // A later heading without bank accounts still gives a zero total and a graph row, but no title
  // or headings. A chart that stops at the banks must still be totalled, with a comma kept inside
  // a quoted name and a blank name replaced. An empty chart leaves the section out altogether.
  const Case cases[] = {
      {"no bank account but a later one",
       "10,H,Equity\r\n200,H,Liabilities\r\n",
       {{"Total", "Bank Accounts", "", "", "", "", "", ".00", "", "", "0.00% "},
        kEmpty,
        {"", "Term Deposits", "", "", "", "", "", "", "", "", ""}},
       "Bank    "},
      {"the chart ends at the banks",
       "100,H,Bank Accounts\r\n101,B,\"Cheque, joint\"\r\n103,B,\r\n",
       {{"", "Bank Accounts", "", "", "", "", "", "", "", "", ""},
        kBankHeadings,
        {" 101", "Cheque, joint", "30/6/08", "", "", "", "", "500.00", "", "", ""},
        {" 103", "not named", "30/6/08", "", "", "", "", "-20.00", "", "", ""},
        kEmpty,
        {"Total", "Bank Accounts", "", "", "", "", "", "480.00", "", "", "3.05% "}},
       "Bank    "},
      {"empty chart", "", {{"", "Term Deposits", "", "", "", "", "", "", "", "", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    file("data/Smith.Coa", c.chart);
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 11, 1);
    sheet.SS1.setMaxRow(1);
    // Without this, the bank row of an earlier case would still be found in the last one, which
    // expects none.
    graph.clear();
    build();
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(row(static_cast<int>(15 + r)), c.rows[r]) << "row " << 15 + r;
    bool bankRow = false;
    for (int i = 1; i <= graph.count(); ++i) bankRow = bankRow || graph(i).Label == "Bank    ";
    EXPECT_EQ(bankRow, !c.bankGraph.empty());
  }
}

TEST_F(ValueTest, BankLedgersWithTheCashBookOff) {
  state.CashBookMode = 0;
  state.LimitBanks = 0;
  state.BankCount = 3;
  // The first record has no name, so the banks start at the second. The third is blank too but
  // comes after a defined bank, so it is still listed, as a/c name unknown.
  file("data/Smith.BNK", bank("", "", "") + bank("", "Cheque", "") + bank("", "", ""));
  // Bank 2: 1000 - 200 by the valuation date, the 50 after it left out; bank 3: 10.
  file("data/Smith.B2",
       bankItem("20080601", 0, 1000) + bankItem("20080615", 200, 0) + bankItem("20080701", 0, 50));
  file("data/Smith.B3", bankItem("20080101", 0, 10));
  file("data/Smith.B1", bankItem("20080101", 0, 99));  // before the first defined bank
  build();
  EXPECT_EQ(row(15), (Row{"", "Bank Accounts", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(row(17), (Row{"2", "Cheque", "30/6/08", "", "", "", "", "800.00", "", "", ""}));
  EXPECT_EQ(row(18),
            (Row{"3", "a/c name unknown", "30/6/08", "", "", "", "", "10.00", "", "", ""}));
  // 800 + 10 = 810: the 99 of bank 1 is left out. The portfolio is then 5251.07 + 810 + 10000 =
  // 16061.07, of which the banks are 5.04 %.
  EXPECT_EQ(row(20),
            (Row{"Total", "Bank Accounts", "", "", "", "", "", "810.00", "", "", "5.04% "}));

  // With the limit at -1 the bank section disappears, and the deposits move up to the row where it
  // began.
  state.LimitBanks = -1;
  sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 11, 1);
  sheet.SS1.setMaxRow(1);
  build();
  EXPECT_EQ(row(15)[1], "Term Deposits");
  EXPECT_FALSE(std::filesystem::exists(folder / "data/Other.BNK"));
}

TEST_F(ValueTest, NoHoldingsAndNothingOfValue) {
  // No trading data: the report starts with the banks; the gain column is left alone.
  file("data/Smith.Equ", "");
  build();
  EXPECT_EQ(row(1), kEmpty);
  EXPECT_EQ(row(3)[1], "Bank Accounts");
  // With no equities the value is 480 of banks and 10000 of deposits.
  EXPECT_EQ(row(18),
            (Row{"Total", "Portfolio Value", "", "", "", "", "", "10480.00", "", "", "100.00% "}));

  // A portfolio worth less than nothing: red, and no shares or closing rule.
  std::filesystem::remove(folder / "data/Smith.Dep");
  // The overdrawn account is now the whole portfolio, which brings its value below zero.
  file("data/Smith.CB", cashBookLine(101, "20070701", -300, -300));
  file("data/Smith.Coa", "100,H,Bank Accounts\r\n101,B,Cheque\r\n200,H,Liabilities\r\n");
  sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 11, 1);
  sheet.SS1.setMaxRow(1);
  build();
  // The value stands on the very last row here, whereas a portfolio of positive value has two more
  // rows after it.
  const int last = sheet.SS1.maxRow();
  EXPECT_EQ(row(last),
            (Row{"Total", "Portfolio Value", "", "", "", "", "", "-300.00", "", "", ""}));
  EXPECT_EQ(sheet.SS1.cellColor(last, 8), kRed);
  for (int r = 1; r <= last; ++r)
    if (r != 4) {
      EXPECT_EQ(sheet.SS1.textRC(r, 11), "") << r;  // 4: the bank headings
      EXPECT_FALSE(std::filesystem::exists(folder / "data/Smith.Dep"));
    }
}

TEST_F(ValueTest, RecordsMarkedForRemovalCountForNothing) {
  // Placed next to the live XYZ parcel on purpose: if it counted, the total would read 1333 units
  // instead of 333.
  Lot gone = held("XYZ", 1000, "20060701", 1000, 1, 15);
  gone.status = "X";
  trading({held("ABC", 1000, "20060701", 2519.95, 2.51995f, 125),
           held("ABC", 500, "20070901", 1319.95, 2.6399f, 125),
           held("MNO", 200, "20060701", 500.00, 2.50f, 0), gone,
           held("XYZ", 333, "20060701", 600.00, 1.801802f, 15)});
  file("data/Smith.Dep", deposit("TD1", "20080301", 10000) + deposit("TD1", "20080302", 700, "X") +
                             deposit("TD2", "20080101", 5000) + deposit("TD2", "20080401", -5000));
  // The rows checked are the same as in the detailed test, so the removed records must leave no
  // blank line behind either. The removed 700 would otherwise make TD1 10700.
  build();
  EXPECT_EQ(row(11)[3], "333 ");
  EXPECT_EQ(row(24)[7], "10000.00");
  EXPECT_EQ(row(30)[7], "15731.07");
}

TEST_F(ValueTest, RecalculatedCopiesAndAMissingPriceFile) {
  // The holdings are now read from the temporary copy, which has XYZ alone, so the ABC and MNO
  // lots of the live file must not appear.
  state.UseCurrentHoldings = false;
  files_test::writeBytes(folder / "temp/TempEQY.tmp",
                         reports_test::image(held("XYZ", 333, "20060701", 600.00, 1.8f, 15)));
  const Valuation out = build();
  EXPECT_EQ(out.caption, "Recalculated Portfolio Valuation @ 30/6/08");
  EXPECT_EQ(row(3)[0], "XYZ");
  EXPECT_EQ(row(6)[1], "Equities");
  EXPECT_EQ(row(8)[1], "Bank Accounts");
  EXPECT_EQ(row(10)[1], "Cheque account");
  // No copy of the deposits: the live file is not read in its place.
  EXPECT_EQ(row(16),
            (Row{"Total", "Portfolio Value", "", "", "", "", "", "1081.07", "", "", "100.00% "}));

  std::filesystem::remove(folder / "values/30Jun08.mv");
  sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 11, 1);
  sheet.SS1.setMaxRow(1);
  const Valuation none = build();
  EXPECT_TRUE(none.noPrices);
  // The messages are not cleared between the two builds, so a count of one also shows that the
  // first build reported nothing.
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(sheet.SS1.maxRow(), 1);
}

// Every stored amount the valuation reads is held to the one limit of what a window can store
// (below 100,000,000,000): a deposit, a bank statement's item and the cash book's running
// balance at or past it are named by file and record, and no row is made from them. One that
// does not count at the valuation date (a later item or balance) is not read into any figure.
TEST_F(ValueTest, StoredDepositsAndBankAmountsAtTheLimitAreDamaged) {
  const std::string notMade = "\r\n\r\nThe valuation cannot be made from them: ";
  const std::string amount = "an amount at or past the limit of 100000000000";
  // A sound cash book whose balance at the valuation date is 500. The later-balance case adds a
  // line to it, so the amount at the limit is the one thing that differs.
  const std::string cashBook = cashBookLine(101, "20070701", 600, 600) +
                               cashBookLine(101, "20080110", -100, 500);
  struct Case {
    const char* what;
    int cashBookMode;
    const char* file;
    std::string bytes;
    std::string told;  // "" when the valuation is made
  };
  // The amounts are exactly 1e11, which pins the limit itself as refused. Records count from 1 and
  // the bad one is second, hence record 2 in each message. Each source also has its own closing
  // advice. The cash book line dated 10/1/08 matters because its balance is the one in force on
  // 30/6/08.
  const Case cases[] = {
      {"a deposit at the limit", -1, "data/Smith.Dep",
       deposit("TD1", "20080301", 10000) + deposit("TD2", "20080101", 1e11),
       "Portfolio Valuation: Some records of Smith.Dep are damaged:\r\nrecord 2: " + amount +
           notMade + "type their amounts afresh in the transaction list, or delete their rows."},
      {"a cash book balance at the limit on the valuation date", -1, "data/Smith.CB",
       cashBookLine(101, "20070701", 600, 600) + cashBookLine(101, "20080110", -100, 1e11),
       "Portfolio Valuation: Some records of Smith.CB are damaged:\r\nrecord 2: a balance at or "
       "past the limit of 100000000000" +
           notMade + "correct them in the cash book."},
      {"a cash book balance at the limit after the valuation date", -1, "data/Smith.CB",
       cashBook + cashBookLine(101, "20080701", 900, 1e11), ""},
      {"a bank statement's credit at the limit", 0, "data/Smith.B2",
       bankItem("20080601", 0, 1000) + bankItem("20080615", 0, 1e11),
       "Portfolio Valuation: Some records of Smith.B2 are damaged:\r\nrecord 2: " + amount +
           notMade + "type their amounts afresh in the bank statement, or delete their rows."},
      {"a bank statement's debit at the limit after the valuation date", 0, "data/Smith.B2",
       bankItem("20080601", 0, 1000) + bankItem("20080701", 1e11, 0), ""},
  };
  // The bank list and count serve the cases with mode 0, where Smith.B2 is read as the statement
  // of the second bank.
  file("data/Smith.BNK", bank("", "", "") + bank("", "Cheque", "") + bank("", "", ""));
  state.LimitBanks = 0;
  state.BankCount = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    file("data/Smith.Dep", deposit("TD1", "20080301", 10000));
    file("data/Smith.CB", cashBook);
    file("data/Smith.B2", bankItem("20080601", 0, 1000));
    // Written last, over one of the three sound files just restored, so each case has a single
    // damaged file and nothing remains from the case before.
    file(c.file, c.bytes);
    state.CashBookMode = c.cashBookMode;
    errors.messages.clear();
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 11, 1);
    sheet.SS1.setMaxRow(1);
    const Valuation out = build();
    EXPECT_EQ(out.failed, !c.told.empty());
    // Comparing the whole list pins the exact wording and also fails if the same damage is told
    // twice.
    EXPECT_EQ(errors.messages,
              c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
    // Nothing of the valuation is shown beside the message.
    if (!c.told.empty()) {
      EXPECT_EQ(sheet.SS1.maxRow(), 1);
    }
  }
}

// Figures past their range, one row each: lots each a window could have stored whose figure is
// past the range of money. It is told once and never shown.
TEST_F(ValueTest, FiguresPastTheirRangeAreToldOnceAndNeverShown) {
  // The last field holds the leading digits of the figure that must not appear. It runs past the
  // digits of the stored amount without a decimal point, so a cost shown as 99999999999.00 does
  // not match 9999999999900.
  struct Case {
    const char* what;
    Lot lot;
    std::string prices;
    const char* never;
  };
  // Money held as a 64-bit count of ten-thousandths ends near 922,337,203,685,477. The first
  // figure is just past that at 999,999,999,990,000; the other two are about 9e15 and 3.1e15,
  // though each stored amount is below the limit of 1e11.
  const Case cases[] = {
      // 99,999,999,999 / 0.0001 = 999,999,999,990,000.
      {"a code's average cost", held("ABC", 0.0001, "20060701", 99999999999, 1, 125),
       "\"ABC\",3.10\r\n", "9999999999900"},
      // 90,000,000,000 x 100,000.
      {"a lot's value", held("ABC", 9e10, "20060701", 9e10, 1, 125), "\"ABC\",100000\r\n",
       "9000000000000000"},
      // (3,100,000,000 - 0.0001) / 0.0001 x 100 %.
      {"a lot's gain in percent", held("ABC", 1e9, "20060701", 0.0001, 1, 125), "\"ABC\",3.10\r\n",
       "3099999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trading({c.lot});
    file("values/30Jun08.mv", c.prices);
    errors.messages.clear();
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 11, 1);
    sheet.SS1.setMaxRow(1);
    const Valuation out = build();
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(errors.messages.size(), 1u);
    // The count above is an expectation, so a failure there lets the remaining cases run; this
    // guard keeps the next line from indexing an empty list.
    if (errors.messages.empty()) continue;
    EXPECT_NE(errors.messages[0].find("Overflow Error 6"), std::string::npos) << errors.messages[0];
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
      for (const std::string& text : row(r))
        EXPECT_EQ(text.find(c.never), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace reports
