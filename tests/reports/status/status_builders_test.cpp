// The four portfolio-status reports on small portfolios whose figures were worked out by hand.
#include "reports/status/status_builders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/currency.h"
#include "reports/status/report_checks.h"
#include "reports/status/smith_fixture.h"

namespace {

using reports::StatusReport;
using reports_test::Lot;

using status_test::Cell;

// Gives each test its own temporary folder, state and error recorder. A test writes its lots with
// trading(), sets state.ReportType, makes a context and calls one builder, then checks the
// returned rows. The builders find their files through the folder and file names held in state, so
// a changed name in state has to match a file on disk.
class StatusBuilders : public ::testing::Test {
 protected:
  // The folders come first because the files are written into them, and the number formats are
  // made here once from the default settings. A test that changes a setting the formats depend on
  // has to call SetNumberFormats again.
  void SetUp() override {
    for (const char* dir : {"data", "temp", "mv"})
      std::filesystem::create_directories(folder / dir);
    // The slash at the end is part of the stored value, as file names are joined straight onto it.
    // Code that needs the folder's bare name, as the symbolic link test does, has to take the
    // slash off first.
    state.PortfolioDataFolder = folder / "data/";
    state.TempFolder = folder / "temp/";
    state.MarketValuesFolder = folder / "mv/";
    state.CurrentPortfolio = "Smith";
    state.EquityFileName = "Smith.Equ";
    state.OptionFileName = "Smith.Opt";
    core::SetNumberFormats(state);
    status_test::WriteSmithFiles(folder.string() + "/");
  }
  // The name is taken relative to the temporary folder, so it carries its sub-folder, such as
  // "mv/30Jun05.mv". Writing a name that SetUp already made replaces that file's contents for the
  // rest of the test.
  void write(const std::string& name, const std::string& bytes) {
    files_test::writeBytes(folder / name, bytes);
  }
  // Replaces the whole trading file instead of adding to it, so the lots of the last call are what
  // the next build reads. The name is fixed at Smith.Equ, and state.EquityFileName must keep
  // pointing there, whichever portfolio is current.
  void trading(const std::vector<Lot>& lots) { write("data/Smith.Equ", status_test::Images(lots)); }
  static std::vector<Lot> smith() { return status_test::SmithLots(); }
  // The two price files and the two dates describe the same year and must agree: prices come from
  // the files, while the dates decide whether a lot was already held at the start or bought later.
  // The keys are dereferenced unchecked, so they must be valid yyyymmdd dates.
  reports::ValueDates yearDates() {
    return {"01Jul04.mv", "30Jun05.mv", *rt::fromKey("20040701"), *rt::fromKey("20050630")};
  }
  // Ties the builder to the fixture's state, error recorder and no-data flag. The caption is used
  // differently by report: revaluation and performance add dates or a note after it, while the
  // holdings report replaces it with a caption of its own.
  reports::BuildContext context(const std::string& caption) {
    return reports::BuildContext{state, errors, noDataShown, caption};
  }
  static void expectCells(const StatusReport& report, const std::vector<Cell>& cells) {
    status_test::expectCells(report, cells);
  }
  // Rows and columns are counted from 1, as on the sheet, hence the minus one into the vector. The
  // row is not checked against the size, so assert the row count before asking. A column with no
  // red mark gives false.
  static bool red(const StatusReport& report, int row, int col) {
    for (const auto& r : report.rows[row - 1].red)
      if (r.col == col) return true;
    return false;
  }
  static std::vector<std::pair<std::string, float>> graph(const StatusReport& report) {
    return status_test::graph(report);
  }

  // Must stay declared before folder, which is initialised from its path; members are built in the
  // order they are declared.
  files_test::TempFolder temp;
  std::filesystem::path folder{temp.dir()};
  core::State state;
  reports_test::RecordingErrors errors;
  // Starts false for each test, so the first build on an empty trading file gives its message, and
  // a later build in the same test can tell that it has been given.
  bool noDataShown = false;
  // Holds today at 15 July 2005, the date the holdings caption shows, so the expected text does
  // not depend on the day the test runs.
  rt::FixedToday today{*rt::fromKey("20050715")};
};

// A parcel's price leaves out its costs, (1500 - 12) / 600 = 2.48, while a sub-total's price
// includes them: ABC's 1500 + 1450 over 600 + 500 units is 2.6818, and INS's 1533 over 1000 is
// 1.5330. The totals add up as 2950 + 1533 = 4483 and costs of 12 + 20 + 33 = 65. ABC's sold lot
// is not listed.
TEST_F(StatusBuilders, HoldingsListsHeldParcelsWithSubTotalsAndTotals) {
  trading(smith());
  state.ReportType = "Holdings";
  auto c = context(" PORTFOLIO HOLDINGS REPORT ");
  const StatusReport report = reports::BuildHoldings(c);
  EXPECT_EQ(report.caption, "Current Equity Holdings Report @ 15/07/2005");
  ASSERT_EQ(report.rows.size(), 13u);
  expectCells(report, {{1, 1, "Equities"},    {2, 1, "ABC"},       {2, 2, "ABC LIMITED"},
                       {2, 3, "1/7/03"},      {2, 4, "B"},         {2, 5, "600"},
                       {2, 6, "2.4800 "},     {2, 7, "12.00 "},    {2, 8, "1500.00 "},
                       {3, 3, "1/9/04"},      {3, 5, "500"},       {3, 6, "2.8600 "},
                       {3, 7, "20.00 "},      {3, 8, "1450.00 "},  {4, 1, "Total"},
                       {4, 2, "ABC LIMITED"}, {4, 3, "ABC"},       {4, 4, ""},
                       {4, 5, "1100"},        {4, 6, "2.6818 "},   {4, 7, ""},
                       {4, 8, "2950.00 "},    {5, 1, ""},          {6, 1, "INS"},
                       {6, 4, "2"},           {6, 5, "1000"},      {6, 6, "1.5000 "},
                       {6, 7, "33.00 "},      {6, 8, "1533.00 "},  {7, 6, "1.5330 "},
                       {9, 1, "Total"},       {9, 2, "EQUITIES:"}, {9, 7, "65.00 "},
                       {9, 8, "4483.00 "},    {13, 1, "Total"},    {13, 2, "Overall"},
                       {13, 8, "4483.00 "}});
  // Index 12 is row 13, the overall total, whose height differs because of its double underline
  // setting.
  EXPECT_EQ(report.rows[12].height, reports::RowHeight::DoubleOnFirst);
  using G = std::pair<std::string, float>;
  // Graph labels are the codes padded with blanks to eight characters, so the expected strings
  // must keep their five trailing spaces. Each code has one bar, its parcels added together.
  EXPECT_EQ(graph(report), (std::vector<G>{{"ABC     ", 2950.f}, {"INS     ", 1533.f}}));
}

// ABC's first 600 units were held at the start and are valued at the start price, 600 x 2.80 =
// 1680. The 500 bought on 1/9/04 had no value then, so their cost of 1450 stands in and the price
// is marked with asterisks. At 3.10 they end at 1860 and 1550, gains of 180 and 100. With INS
// going from 1100 to 1700, the totals are 4230, 5110 and 880.
TEST_F(StatusBuilders, RevaluationValuesAtBothDatesAndCostsLaterPurchases) {
  trading(smith());
  state.ReportType = "Reval";
  auto c = context(" PORTFOLIO REVALUATION REPORT ");
  const StatusReport report = reports::BuildRevaluation(c, yearDates());
  // The date in the note is the start date from yearDates(), added after the caption the context
  // brought.
  EXPECT_EQ(report.caption,
            " PORTFOLIO REVALUATION REPORT      ** Denotes holding aquired since 1/7/04");
  ASSERT_EQ(report.rows.size(), 9u);
  expectCells(report,
              {{2, 1, "ABC"},       {2, 9, "2.800 "},    {2, 10, "1680.00 "}, {2, 11, "3.100 "},
               {2, 12, "1860.00 "}, {2, 13, "180.00 "},  {3, 9, "** 2.900 "}, {3, 10, "1450.00 "},
               {3, 12, "1550.00 "}, {3, 13, "100.00 "},  {4, 2, "Total ABC"}, {4, 4, "1100"},
               {4, 5, "2.6818 "},   {4, 6, "32.00 "},    {4, 7, "2950.00 "},  {4, 10, "3130.00 "},
               {4, 12, "3410.00 "}, {4, 13, "280.00 "},  {6, 1, "INS"},       {6, 5, "1.0000 "},
               {6, 6, "33.00 "},    {6, 8, "123.4 "},    {6, 10, "1100.00 "}, {6, 12, "1700.00 "},
               {6, 13, "600.00 "},  {9, 2, "TOTALS:"},   {9, 6, "65.00 "},    {9, 7, "4483.00 "},
               {9, 10, "4230.00 "}, {9, 12, "5110.00 "}, {9, 13, "880.00 "}});
  EXPECT_FALSE(red(report, 9, 13));
}

// With five decimals a code's sub-total also shows its full cost over its units: ABC's
// 1500 + 1450 over 1100 units is 2.681818 (2.68182), its sold lot left out; INS 1533 over 1000.
TEST_F(StatusBuilders, HoldingsWithFiveDecimalsShowEachCodesOwnFullCost) {
  trading(smith());
  // SetUp has already made the formats for the usual four decimals, so setting the flag alone
  // would not be enough: the formats are made again after it, before the build.
  state.FiveDecimals = true;
  core::SetNumberFormats(state);
  state.ReportType = "Holdings";
  auto c = context(" PORTFOLIO HOLDINGS REPORT ");
  const StatusReport report = reports::BuildHoldings(c);
  expectCells(report, {{2, 6, "2.48000 "},
                       {4, 1, "Total"},
                       {4, 4, "2.68182 "},
                       {4, 6, "2.68182 "},
                       {7, 1, "Total"},
                       {7, 4, "1.53300 "}});
}

// A lot bought since the beginning is valued there at units x average cost, rounded once to
// cents: 1 x 1.00497 is 1.00 (not 1.0050 and then 1.01), revalued to 3.10: 2.10.
TEST_F(StatusBuilders, RevaluationRoundsALaterPurchasesValueOnce) {
  trading({Lot{.code = "ABC",
               .type = "B",
               .buyDate = "20040901",
               .units = 1,
               .buyPrice = 1,
               .buyTotal = 1.005,
               .buyAuc = 1.00497f}});
  state.ReportType = "Reval";
  auto c = context(" PORTFOLIO REVALUATION REPORT ");
  const StatusReport report = reports::BuildRevaluation(c, yearDates());
  expectCells(report, {{2, 9, "** 1.005 "},
                       {2, 10, "1.00 "},
                       {2, 12, "3.10 "},
                       {2, 13, "2.10 "},
                       {3, 10, "1.00 "},
                       {3, 13, "2.10 "},
                       {5, 2, "TOTALS:"},
                       {5, 10, "1.00 "},
                       {5, 13, "2.10 "}});
}

// The end price file is rewritten to hold ABC alone. INS then ends at .00 and its whole start
// value of 1100 becomes a loss, so the total is 180 + 100 - 1100 = -820. The red marks must follow
// on INS's lot, its sub-total and the grand total, while ABC's gain stays unmarked.
TEST_F(StatusBuilders, RevaluationOfACodeMissingFromTheEndFileShowsTheLossInRed) {
  trading(smith());
  write("mv/30Jun05.mv", "ABC,3.10\r\n");
  state.ReportType = "Reval";
  auto c = context(" PORTFOLIO REVALUATION REPORT ");
  const StatusReport report = reports::BuildRevaluation(c, yearDates());
  expectCells(report, {{6, 12, ".00 "}, {6, 13, "(1100.00)"}, {9, 13, "(820.00)"}});
  EXPECT_TRUE(red(report, 6, 13));
  EXPECT_TRUE(red(report, 7, 13));
  EXPECT_TRUE(red(report, 9, 13));
  EXPECT_FALSE(red(report, 2, 13));
}

// The message is the program's own: the window's box is closed before it comes.
TEST_F(StatusBuilders, RevaluationRefusesAMissingPriceFile) {
  // Writes its calls into the same list that the error recorder uses, so one comparison shows both
  // what happened and in which order. With separate lists the test could not tell whether the box
  // was closed before or after the message.
  struct Box : reports::RecalcProgress {
    std::vector<std::string>* seen;
    explicit Box(std::vector<std::string>& s) : seen(&s) {}
    void open(const std::string& t) override { seen->push_back("box " + t); }
    void text(const std::string& t) override { seen->push_back("box " + t); }
    // Expected once here with no "box" text before it: the closing call comes even though the box
    // was not opened, so a progress window has to accept being closed while it is not open.
    void close() override { seen->push_back("box gone"); }
  } box(errors.messages);
  trading(smith());
  state.ReportType = "Reval";
  auto c = context(" PORTFOLIO REVALUATION REPORT ");
  c.progress = &box;
  auto dates = yearDates();
  // Just the file name changes and the end date stays, so the refusal comes from the file that is
  // not there and not from the dates.
  dates.endFile = "31Dec05.mv";
  const StatusReport report = reports::BuildRevaluation(c, dates);
  // Abandoned means that there is no report to show. It differs from a report that stopped part
  // way, which keeps its rows and is marked as not complete.
  EXPECT_TRUE(report.abandoned);
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{
                "box gone", "Market Values: The market value file 31Dec05.mv cannot be found"}));
}

// Another account's link in the market values folder's place: the refusal is told, never as a
// missing price file, and the report is not built.
TEST_F(StatusBuilders, RevaluationTellsARefusedLookAtAPriceFile) {
  trading(smith());
  // The price file really exists behind the link, so a message about a missing file would be wrong
  // here, and the expected list rules it out.
  write("mv/30Jun05.mv", "ABC,3.10\r\n");
  std::string values = state.MarketValuesFolder;
  // The trailing slash has to go: with it the path would mean the folder a link leads to, not the
  // name at which the link is to be made.
  values.pop_back();
  std::filesystem::rename(values, values + "-away");
  ASSERT_EQ(::symlink((values + "-away").c_str(), values.c_str()), 0);
  // lchown changes the owner of the link itself, where chown would follow it and change the
  // folder. Giving a file to another account normally takes a privileged user, so under an
  // ordinary account this assertion ends the test.
  ASSERT_EQ(::lchown(values.c_str(), 40041, 40041), 0);
  state.ReportType = "Reval";
  auto c = context(" PORTFOLIO REVALUATION REPORT ");
  const StatusReport report = reports::BuildRevaluation(c, yearDates());
  EXPECT_TRUE(report.abandoned);
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{"Error: There is a file access problem. Check paths in "
                                      "Folder Locations\r\nmv is a link another account made: "
                                      "it is not followed"}));
}

// Each run of a code's lots carries that code's name, a code met again later included, and a
// code the list does not hold has none.
TEST_F(StatusBuilders, HoldingsNameEachRunOfACode) {
  // The local name hides the fixture's function of the same name, which is why the call is
  // qualified; unqualified, it would refer to the variable being declared.
  const std::vector<Lot> smith = StatusBuilders::smith();
  Lot xyz = smith[4];
  // Turns the sold XYZ lot into a held one, as the holdings report passes over sold lots. XYZ
  // serves as the code that the list of names does not hold.
  xyz.type = "B";
  // The order is the point: ABC comes back after INS and XYZ. A new run starts whenever the code
  // changes, so the second ABC lot gets its own sub-total in row 12 instead of joining row 3. Each
  // run takes three rows: its lot, its sub-total and an empty one.
  trading({smith[0], smith[3], xyz, smith[2]});
  state.ReportType = "Holdings";
  auto c = context(" PORTFOLIO HOLDINGS REPORT ");
  const StatusReport report = reports::BuildHoldings(c);
  expectCells(report, {{2, 1, "ABC"},
                       {2, 2, "ABC LIMITED"},
                       {3, 2, "ABC LIMITED"},
                       {3, 3, "ABC"},
                       {5, 1, "INS"},
                       {5, 2, "INSTAL GROUP"},
                       {6, 2, "INSTAL GROUP"},
                       {6, 3, "INS"},
                       {8, 1, "XYZ"},
                       {8, 2, ""},
                       {9, 2, ""},
                       {9, 3, "XYZ"},
                       {11, 1, "ABC"},
                       {11, 2, "ABC LIMITED"},
                       {12, 2, "ABC LIMITED"},
                       {12, 3, "ABC"}});
}

TEST_F(StatusBuilders, EmptyTradingFileIsSaidOncePerWindow) {
  trading({});
  state.ReportType = "Holdings";
  auto c = context(" PORTFOLIO HOLDINGS REPORT ");
  reports::BuildHoldings(c);
  const StatusReport again = reports::BuildHoldings(c);
  EXPECT_EQ(errors.messages,
            std::vector<std::string>{"Portfolio Update: No trading data in file for Smith"});
  expectCells(again, {{2, 2, "EQUITIES:"}, {2, 8, ".00 "}, {6, 8, ".00 "}});
}

// The expected cells for one setting of state.CentsPerform: -1 shows amounts with cents, 0 in
// whole dollars.
struct PerformCase {
  int cents;
  std::vector<Cell> cells;
};

// Runs the same Smith lots through both settings. The cells that do not depend on the setting are
// in the test body, the others come with the parameter.
class PerformanceBuild : public StatusBuilders,
                         public ::testing::WithParamInterface<PerformCase> {};

// A code's gain is its end value plus its sales, less its start value and its purchases; the
// percentage is that gain over start value plus purchases. The captions, headings, codes and red
// marks checked in the body must be the same with and without cents.
TEST_P(PerformanceBuild, WorksOutGainsFromTheFiguresShown) {
  trading(smith());
  state.ReportType = "Perform";
  state.CentsPerform = GetParam().cents;
  auto c = context(" PORTFOLIO PERFORMANCE REPORT ");
  const StatusReport report = reports::BuildPerformance(c, yearDates());
  EXPECT_EQ(report.caption, " PORTFOLIO PERFORMANCE REPORT 1/7/04 to 30/6/05");
  ASSERT_EQ(report.rows.size(), 8u);
  expectCells(report, {{1, 3, "-------- 1 July 2004 --------- "},
                       {1, 12, "-------- 30 June 2005 ---------- "},
                       {3, 2, "SECURITIES"},
                       {4, 1, "ABC"},
                       {5, 1, "INS"},
                       {6, 1, "XYZ"},
                       {7, 2, "Totals"}});
  expectCells(report, GetParam().cells);
  // XYZ's loss is red in the realised gain, the total gain and the percentage. This is checked
  // apart from the text because the text varies: with cents the total gain reads -100.00, in whole
  // dollars (100).
  EXPECT_TRUE(red(report, 6, 10));
  EXPECT_TRUE(red(report, 6, 14));
  EXPECT_TRUE(red(report, 6, 15));
  EXPECT_FALSE(red(report, 4, 14));
  using G = std::pair<std::string, float>;
  // The bars carry the total gains of column 14, not the realised gains of column 10, which for
  // ABC would be 200.
  EXPECT_EQ(graph(report),
            (std::vector<G>{{"ABC     ", 360.f}, {"INS     ", 89.f}, {"XYZ     ", -100.f}}));
}

// ABC: 3410 + 1200 - 2800 - 1450 = 360, and 360 / 4250 is 8.5%. INS has purchases of 511.00 with
// no units beside them: 1700 - 1100 - 511 = 89, or 5.5% of 1611. XYZ: 900 - 1000 = -100, or 10%
// lost. Totals: 5110 + 2100 - 3900 - 2961 = 349, which is 5.1% of 6861.
INSTANTIATE_TEST_SUITE_P(
    Cents, PerformanceBuild,
    ::testing::Values(
        PerformCase{-1,
                    {{4, 3, "1000"},      {4, 4, "2.80"},    {4, 5, "2800.00"},  {4, 6, "500"},
                     {4, 7, "1450.00"},   {4, 8, "400"},     {4, 9, "1200.00"},  {4, 10, "200.00 "},
                     {4, 11, "1100"},     {4, 12, "3.10"},   {4, 13, "3410.00"}, {4, 14, "360.00"},
                     {4, 15, "8.5%"},     {5, 5, "1100.00"}, {5, 6, ""},         {5, 7, "511.00"},
                     {5, 13, "1700.00"},  {5, 14, "89.00"},  {5, 15, "5.5%"},    {6, 3, ""},
                     {6, 6, "500"},       {6, 7, "1000.00"}, {6, 8, "500"},      {6, 9, "900.00"},
                     {6, 10, "(100.00)"}, {6, 13, ""},       {6, 14, "-100.00"}, {6, 15, "(10.0%)"},
                     {7, 5, "3900.00"},   {7, 7, "2961.00"}, {7, 9, "2100.00"},  {7, 10, "100.00 "},
                     {7, 13, "5110.00"},  {7, 14, "349.00"}, {7, 15, "5.1%"}}},
        PerformCase{0,
                    {{4, 3, "1,000 "},
                     {4, 4, "2.80"},
                     {4, 5, "2,800 "},
                     {4, 7, "1,450 "},
                     {4, 9, "1,200 "},
                     {4, 10, "200 "},
                     {4, 11, "1,100 "},
                     {4, 12, "3.10"},
                     {4, 13, "3,410 "},
                     {4, 14, "360 "},
                     {4, 15, "8.5%"},
                     {6, 10, "(100)"},
                     {6, 14, "(100)"},
                     {6, 15, "(10.0%)"},
                     {7, 7, "2,961 "},
                     {7, 14, "349 "},
                     {7, 15, "5.1%"}}}));

}  // namespace

// Covers the edges of the year. A lot bought on the start date counts as a purchase, not as an
// opening holding, so RRR has no opening units; a lot bought on the end date is still valued at
// the end price, 200 x 2.50 = 500. The total percentage is 650 over 1000 + 500, or 43.3%.
TEST_F(StatusBuilders, PerformanceOfCodesSoldOutBoughtAtTheEndOrTradedOnTheFirstDay) {
  // Each file prices one code. QQQ needs no end price because it is sold out by then, SSS no start
  // price because it was bought later, and RRR is priced in neither file.
  write("mv/01Jul04.mv", "QQQ,1.00\r\n");
  write("mv/30Jun05.mv", "SSS,2.50\r\n");
  trading({{.code = "QQQ",
            .type = "S",
            .buyDate = "20040101",
            .units = 1000,
            .buyTotal = 900,
            .sellDate = "20050101",
            .sellTotal = 1500},
           {.code = "RRR",
            .type = "S",
            .buyDate = "20040701",
            .units = 100,
            .buyTotal = 100,
            .sellDate = "20040701",
            .sellTotal = 150},
           {.code = "SSS", .type = "B", .buyDate = "20050630", .units = 200, .buyTotal = 400}});
  state.ReportType = "Perform";
  state.CentsPerform = -1;
  auto c = context(" PORTFOLIO PERFORMANCE REPORT ");
  const StatusReport report = reports::BuildPerformance(c, yearDates());
  ASSERT_EQ(report.rows.size(), 8u);
  // QQQ held at the start and sold out; RRR bought and sold on the first day; SSS bought on
  // the last day.
  expectCells(report, {{4, 1, "QQQ"},     {4, 3, "1000"},     {4, 5, "1000.00"}, {4, 8, "1000"},
                       {4, 9, "1500.00"}, {4, 10, "600.00 "}, {4, 11, ""},       {4, 13, ""},
                       {4, 14, "500.00"}, {4, 15, "50.0%"},   {5, 1, "RRR"},     {5, 3, ""},
                       {5, 6, "100"},     {5, 7, "100.00"},   {5, 8, "100"},     {5, 9, "150.00"},
                       {5, 10, "50.00 "}, {5, 14, "50.00"},   {5, 15, "50.0%"},  {6, 1, "SSS"},
                       {6, 5, ""},        {6, 6, "200"},      {6, 7, "400.00"},  {6, 11, "200"},
                       {6, 12, "2.50"},   {6, 13, "500.00"},  {6, 14, "100.00"}, {6, 15, "25.0%"},
                       {7, 5, "1000.00"}, {7, 7, "500.00"},   {7, 9, "1650.00"}, {7, 10, "650.00 "},
                       {7, 13, "500.00"}, {7, 14, "650.00"},  {7, 15, "43.3%"}});
  using G = std::pair<std::string, float>;
  // The bars run from the largest gain to the smallest, while the rows keep the order of the
  // codes: SSS with 100 comes before RRR with 50 here but after it in the sheet.
  EXPECT_EQ(graph(report),
            (std::vector<G>{{"QQQ     ", 500.f}, {"SSS     ", 100.f}, {"RRR     ", 50.f}}));
}

// A sale of no units between two sales of the same code, all within the year, is passed over:
// it ends no code, and the sale after it counts with the one before.
TEST_F(StatusBuilders, PerformanceOfACodeTradedWithinTheYearPassesOverASaleOfNoUnits) {
  // Builds an XYZ sale with its units, dates and totals and leaves the other fields at their
  // defaults, as the performance figures come from these.
  auto sold = [](double units, const char* bought, const char* soldOn, double cost,
                 double proceeds) {
    return Lot{.code = "XYZ",
               .type = "S",
               .buyDate = bought,
               .units = units,
               .buyTotal = cost,
               .sellDate = soldOn,
               .sellTotal = proceeds};
  };
  // The sale of no units lies between the two real ones in the file. The real ones must still add
  // up on one row: 500 + 300 units, cost 1000 + 600, proceeds 900 + 800, a gain of 100.
  trading({sold(500, "20040801", "20050201", 1000, 900), sold(0, "20040815", "20050215", 0, 0),
           sold(300, "20040901", "20050301", 600, 800)});
  state.ReportType = "Perform";
  state.CentsPerform = -1;
  auto c = context(" PORTFOLIO PERFORMANCE REPORT ");
  const StatusReport report = reports::BuildPerformance(c, yearDates());
  // Three heading rows, one code, the totals and a closing row. Had the sale of no units split the
  // code in two, there would be a seventh row.
  ASSERT_EQ(report.rows.size(), 6u);
  expectCells(report, {{4, 1, "XYZ"},
                       {4, 6, "800"},
                       {4, 7, "1600.00"},
                       {4, 8, "800"},
                       {4, 9, "1700.00"},
                       {4, 10, "100.00 "},
                       {4, 14, "100.00"},
                       {5, 2, "Totals"},
                       {5, 9, "1700.00"}});
}

namespace {

// A sale of the Jones portfolio: bought, sold, cost, proceeds.
Lot sale(const std::string& code, const std::string& bought, const std::string& sold, double cost,
         double proceeds) {
  // The units are always 1000 and the buying price always 1, whatever the cost, so the totals are
  // what count. The stored gain is set to proceeds less cost, while the indexes and the indexed
  // gain are left for the test to fill in where it needs them.
  return Lot{.code = code,
             .type = "S",
             .buyDate = bought,
             .units = 1000,
             .buyPrice = 1,
             .buyTotal = cost,
             .sellDate = sold,
             .sellPrice = proceeds / 1000,
             .sellTotal = proceeds,
             .gainLoss = proceeds - cost,
             .memo = ""};
}

// Settings for the realised gains tests: a 50% discount and the period from 1/7/04 to 30/6/05,
// both days included. Tests whose sales fall outside that period have to set
// state.AllTransactions, or the sales are not listed.
class RealisedGains : public StatusBuilders {
 protected:
  void SetUp() override {
    // The base set-up goes first because it makes the folders and formats and fills in Smith's
    // names, some of which are replaced below.
    StatusBuilders::SetUp();
    state.CurrentPortfolio = "Jones";
    // The portfolio is called Jones, but its lots still come from Smith.Equ, the file that
    // trading() writes.
    state.EquityFileName = "Smith.Equ";
    state.CapitalGainDiscount = rt::Currency::fromInt(50);
    state.AllTransactions = false;
    state.ReportStartDate = "20040701";
    state.ReportEndDate = "20050630";
    state.ReportType = "RealCG";
  }
  // Holds at least one sale of each kind. AAA (300) and CCC (200, held 365 days) are short term,
  // BBB (1000, held 366 days) and EEE (500) long term, and DDD (700) was bought before capital
  // gains tax. FFF makes the loss, whose size a test can set through the two arguments; with the
  // defaults it is 400.
  static std::vector<Lot> jones(double fffCost = 1400, double fffProceeds = 1000) {
    Lot eee = sale("EEE", "19980315", "20041201", 1000, 1500);
    eee.buyIndex = 120.0f;
    eee.sellIndex = 123.4f;
    // The gain over the indexed cost: 1000 x 123.4 / 120 = 1028.33, and 1500 - 1028.33 = 471.67.
    // It has to be kept in step with the two indexes and the amounts above.
    eee.capitalGain = 471.6667;
    return {sale("AAA", "20040301", "20040901", 1000, 1300),
            sale("BBB", "20030701", "20040701", 2000, 3000),
            sale("CCC", "20040630", "20050630", 1000, 1200),
            sale("DDD", "19850101", "20041001", 300, 1000),
            eee,
            sale("FFF", "20040501", "20050601", fffCost, fffProceeds)};
  }
  // Reads the trading file anew at each call, so a test may write other lots and build again. The
  // caption is fixed text and does not follow the report dates in state.
  StatusReport build() {
    auto c = context(" REALISED CAPITAL GAINS / LOSS REPORT - 1/7/04 to 30/6/05");
    return reports::BuildRealisedGains(c);
  }
};

// The sales begin at row 5 and the totals follow the last one, here in row 11. Short-term gains
// 300 + 200 less the loss of 400 leave 100; long-term gains 1000 + 500 less half leave 750; the
// estimate is 850. DDD's 700 is in the total gain of 2300 but stays out of the estimate, on its
// own tax-free line.
TEST_F(RealisedGains, ListsTheSalesAndEstimatesTheTaxableGain) {
  trading(jones());
  const StatusReport report = build();
  ASSERT_EQ(report.rows.size(), 27u);
  EXPECT_EQ(report.fixedRows, 2);
  expectCells(report, {{1, 1, " REALISED CAPITAL GAINS / LOSS REPORT - 1/7/04 to 30/6/05"},
                       {2, 13, "Total"},
                       {3, 13, "Gain/Loss"},
                       {3, 6, "Indexed Cost"},
                       {5, 1, "AAA"},
                       {5, 2, "1/3/04"},
                       {5, 3, ""},
                       {5, 4, "1000.00 "},
                       {5, 7, "1/9/04"},
                       {5, 8, "1000"},
                       {5, 9, "1.30 "},
                       {5, 10, ""},
                       {5, 11, "1300.00 "},
                       {5, 12, ""},
                       {5, 13, "300.00 "},
                       {5, 14, ""},
                       {8, 1, "DDD"},
                       {8, 12, ""},
                       {8, 14, ""},
                       {9, 1, "EEE"},
                       {9, 5, "120.0 "},
                       {9, 6, "1028.33 "},
                       {9, 12, "123.4 "},
                       {9, 13, "500.00 "},
                       {9, 14, "471.67 "},
                       {10, 13, "(400.00)"},
                       {11, 2, "TOTALS:"},
                       {11, 3, ".00 "},
                       {11, 4, "6700.00 "},
                       {11, 10, ".00 "},
                       {11, 11, "9000.00 "},
                       {11, 13, "2300.00 "},
                       {12, 13, "Estimate of Capital Gains"},
                       {14, 11, "Gains on realised shares held less than 12 mths"},
                       {14, 12, "500.00 "},
                       {15, 11, "         deduct Losses"},
                       {15, 12, "(400.00)"},
                       {15, 13, "100.00 "},
                       {16, 12, "---------------"},
                       {18, 11, "Gains on realised shares held 12 mths or over "},
                       {18, 12, "1500.00 "},
                       {19, 11, "         deduct 50.0%"},
                       {19, 12, "750.00 "},
                       {19, 13, "750.00 "},
                       {20, 12, "---------------"},
                       {20, 13, "---------------"},
                       {22, 11, "Estimated Taxable Capital Gain"},
                       {22, 13, "850.00 "},
                       {23, 13, "==========="},
                       {25, 11, "Pre CGT shares - Tax free"},
                       {25, 13, "700.00 "}});
  EXPECT_TRUE(red(report, 10, 13));
  EXPECT_FALSE(red(report, 9, 13));
  EXPECT_EQ(report.rows[15].height, reports::RowHeight::Spacer);
  using G = std::pair<std::string, float>;
  // Unlike the performance graph, these bars keep the order of the sales and are not sorted by
  // size.
  EXPECT_EQ(graph(report), (std::vector<G>{{"AAA     ", 300.f},
                                           {"BBB     ", 1000.f},
                                           {"CCC     ", 200.f},
                                           {"DDD     ", 700.f},
                                           {"EEE     ", 500.f},
                                           {"FFF     ", -400.f}}));
}

// One outcome of the estimate. FFF's cost and proceeds set the size of the loss, and the row count
// is checked too because the number of lines changes with the outcome.
struct EstimateCase {
  const char* name;
  double fffCost, fffProceeds;
  std::vector<Cell> cells;  // rows counted from the totals row, t = 11
  std::size_t rows;
};

// Changes FFF alone, so the short-term 500, the long-term 1500 and the tax-free 700 of the other
// sales hold in both cases and just the loss varies.
class EstimateLayouts : public RealisedGains, public ::testing::WithParamInterface<EstimateCase> {};

TEST_P(EstimateLayouts, SetsLossesAgainstTheLongTermGains) {
  trading(jones(GetParam().fffCost, GetParam().fffProceeds));
  const StatusReport report = build();
  EXPECT_EQ(report.rows.size(), GetParam().rows);
  expectCells(report, GetParam().cells);
}

// In the first case 1500 - 400 = 1100 is what gets discounted, to 550: losses come off before the
// discount, not after it. In the second nothing is left to discount, so those lines are missing
// and the report is three rows shorter.
INSTANTIATE_TEST_SUITE_P(Remainders, EstimateLayouts,
                         ::testing::Values(
                             // Losses 900 against short-term 500: 400 comes off the long-term 1500.
                             EstimateCase{"remainder discounted",
                                          1400,
                                          500,
                                          {{15, 13, "(400.00)"},
                                           {18, 13, "1500.00 "},
                                           {19, 13, "---------------"},
                                           {20, 13, "1100.00 "},
                                           {21, 11, "         deduct 50.0%"},
                                           {21, 13, "550.00 "},
                                           {22, 13, "---------------"},
                                           {23, 11, "Estimated Taxable Capital Gain"},
                                           {23, 13, "550.00 "},
                                           {24, 13, "==========="},
                                           {26, 11, "Pre CGT shares - Tax free"},
                                           {26, 13, "700.00 "}},
                                          28},
                             // Losses 2400 exceed every gain: 1500 + (500 - 2400) = -400.
                             EstimateCase{"capital loss",
                                          3400,
                                          1000,
                                          {{20, 11, "Estimated Capital Loss"},
                                           {20, 13, "(400.00)"},
                                           {21, 13, "==========="},
                                           {23, 13, "700.00 "}},
                                          25}),
                         [](const auto& info) {
                           // GoogleTest does not accept blanks in the name of a parameterised
                           // test, so they become underscores.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// One sale and the line its gain must land on. The other two lines are expected to show .00, so a
// gain counted twice fails as well as one put in the wrong place.
struct ClassCase {
  const char* name;
  std::string bought, sold, memo;
  double gain;
  // Where the gain lands: the short-term, long-term and tax-free figures, and whether the sale
  // shows its sale index (the indexation period).
  std::string shortTerm, longTerm, taxFree;
  bool indexed;
};

class SaleClasses : public RealisedGains, public ::testing::WithParamInterface<ClassCase> {};

// The estimate lines sit at fixed distances below the totals row as long as no loss is left to set
// against long-term gains: short-term gains 3 rows down, long-term 7 and tax-free 14. With the
// totals in row 6 these are rows 9, 13 and 20.
TEST_P(SaleClasses, ClassifyBySaleAndPurchaseDate) {
  const ClassCase& k = GetParam();
  Lot lot = sale("KKK", k.bought, k.sold, 1000, 1000 + k.gain);
  lot.memo = k.memo;
  // Both indexes are set for every case, so an empty index cell comes from how the sale is classed
  // and not from an index that was not there.
  lot.buyIndex = 100;
  lot.sellIndex = 110;
  lot.capitalGain = k.gain;  // indexed gain not below the discounted one
  trading({lot});
  const StatusReport report = build();
  // One sale: row 5, totals on row 6.
  expectCells(report, {{5, 1, "KKK"},
                       {9, 12, k.shortTerm},
                       {13, 12, k.longTerm},
                       {20, 13, k.taxFree},
                       {5, 12, k.indexed ? "110.0 " : ""}});
}

// Most cases come in pairs on either side of a limit: purchases one day apart around 20/9/1985 and
// 20/9/1999, holdings of 365 and 366 days, and a memo beginning NI or ni, where the case of the
// letters matters. A blank purchase date is treated as an early one, so even a loss goes to the
// tax-free line. The last case was sold on 1/6/04, before the period, and is still listed, its
// purchase on 1/8/04 falling inside it.
INSTANTIATE_TEST_SUITE_P(
    Dates, SaleClasses,
    ::testing::Values(ClassCase{"day_before_cgt", "19850919", "20041001", "", 100, ".00 ", ".00 ",
                                "100.00 ", false},
                      ClassCase{"first_day_of_cgt", "19850920", "20041001", "", 100, ".00 ",
                                "100.00 ", ".00 ", true},
                      ClassCase{"last_indexation_day", "19990920", "20041001", "", 100, ".00 ",
                                "100.00 ", ".00 ", true},
                      ClassCase{"after_indexation", "19990921", "20041001", "", 100, ".00 ",
                                "100.00 ", ".00 ", false},
                      ClassCase{"memo_NI", "20000101", "20041001", "NI shares", 100, ".00 ", ".00 ",
                                "100.00 ", false},
                      ClassCase{"memo_ni_lower_case", "20000101", "20041001", "ni shares", 100,
                                ".00 ", "100.00 ", ".00 ", false},
                      ClassCase{"blank_purchase_date_loss", "", "20041001", "", -100, ".00 ",
                                ".00 ", "(100.00)", false},
                      ClassCase{"held_365_days", "20030715", "20040714", "", 100, "100.00 ", ".00 ",
                                ".00 ", false},
                      ClassCase{"held_366_days", "20030715", "20040715", "", 100, ".00 ", "100.00 ",
                                ".00 ", false},
                      ClassCase{"short_sell_bought_back", "20040801", "20040601", "", 100,
                                "100.00 ", ".00 ", ".00 ", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sales fall one day before the period, on its first day, on its last day and one day after
// it. The cost total of 2000 shows that the two outside are left out of the sums as well as the
// list.
TEST_F(RealisedGains, ListsSalesDatedOnEitherEndOfThePeriodOnly) {
  trading({sale("AAA", "20030101", "20040630", 1000, 1100),
           sale("BBB", "20030101", "20040701", 1000, 1100),
           sale("CCC", "20030101", "20050630", 1000, 1100),
           sale("DDD", "20030101", "20050701", 1000, 1100)});
  const StatusReport report = build();
  expectCells(report, {{5, 1, "BBB"}, {6, 1, "CCC"}, {7, 2, "TOTALS:"}, {7, 4, "2000.00 "}});
}

// The key 20041340 has a month 13 and a day 40, so it is no date. A gain needs the time held to be
// classed as short or long term, and the report stops there; a loss is listed and totalled without
// it.
TEST_F(RealisedGains, ABadSaleDateStopsAGainButNotALoss) {
  Lot bad = sale("BAD", "20040101", "20041340", 1000, 1200);
  trading({sale("AAA", "20040301", "20040901", 1000, 1300), bad});
  state.AllTransactions = true;
  StatusReport report = build();
  EXPECT_FALSE(report.complete);
  EXPECT_EQ(report.rows.size(), 5u);  // the frame, the empty row and the first sale
  EXPECT_EQ(report.fixedRows, 2);     // the two heading rows frozen all the same
  EXPECT_EQ(errors.messages,
            std::vector<std::string>{
                "Check Transaction List: There may be a date problem in a transaction for BAD\r\n"
                "Check the transaction list to ensure there are no corrupted dates. "});

  // The recorder keeps adding to its list, so the message of the first build has to go before the
  // second can be checked for none.
  errors.messages.clear();
  bad = sale("BAD", "20040101", "20041340", 1000, 800);
  trading({sale("AAA", "20040301", "20040901", 1000, 1300), bad});
  report = build();
  EXPECT_TRUE(report.complete);
  EXPECT_TRUE(errors.messages.empty());
  expectCells(report, {{6, 1, "BAD"}, {6, 13, "(200.00)"}, {7, 2, "TOTALS:"}});
}

// Any other failure part way (an indexed cost no figure can hold: 90,000,000,000 x 1,000,000)
// is told through the error reporter; the sales laid before it stay, and no totals row is
// written.
TEST_F(RealisedGains, AFailurePartWayIsToldAndTheSalesLaidStay) {
  // Cost and proceeds are equal and fit a figure by themselves; it is the indexed cost,
  // 90,000,000,000 x 1,000,000 / 1, that overflows. The sale is last in the file and has the
  // latest sale date, so two ordinary sales are laid before it.
  Lot huh = sale("HUH", "20040301", "20040903", 90000000000, 90000000000);
  huh.buyIndex = 1;
  huh.sellIndex = 1e6f;
  trading({sale("AAA", "20040301", "20040901", 1000, 1300),
           sale("HUG", "20040301", "20040902", 1000, 900), huh});
  const StatusReport report = build();
  // The two flags tell different things: the report was begun and its rows are to be shown, so it
  // is not abandoned, but it did not reach its end, so it is not complete.
  EXPECT_FALSE(report.abandoned);
  EXPECT_FALSE(report.complete);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("Overflow"), std::string::npos) << errors.messages[0];
  expectCells(report, {{5, 1, "AAA"}, {6, 1, "HUG"}});
  for (const auto& row : report.rows) EXPECT_NE(row.cell(2), "TOTALS:");
}

// Each amount of a sale to the cent, halves away from zero, a loss in brackets whatever it
// rounds to and no figure before the point under a dollar.
TEST_F(RealisedGains, ShowsASalesAmountsToTheCent) {
  // The amounts put into one sale and the text each must give. The values lie on or just beside
  // half a cent: 12.345 goes up to 12.35, .4949 stays at .49, and a loss of .0049 shows (.00),
  // keeping its brackets.
  struct Case {
    double buyCosts, sellCosts, proceeds, gain;
    const char *buyText, *sellText, *proceedsText, *gainText;
  };
  const Case cases[] = {
      {0.4949, 12.345, 1300.005, -0.005, ".49 ", "12.35 ", "1300.01 ", "(.01)"},
      {0.005, 99.9949, 0.9951, -0.0049, ".01 ", "99.99 ", "1.00 ", "(.00)"},
      {1, 0.0049, 100, 1234567.995, "1.00 ", ".00 ", "100.00 ", "1234568.00 "},
  };
  state.AllTransactions = true;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.gainText);
    // The cost is worked back from the gain wanted, because the report shows proceeds less cost.
    // In the last case this makes the cost negative, which does not matter here as the cost cell
    // is not checked.
    Lot l = sale("AAA", "20040301", "20040901", k.proceeds - k.gain, k.proceeds);
    l.buyCosts = k.buyCosts;
    l.sellCosts = k.sellCosts;
    trading({l});
    const StatusReport report = build();
    expectCells(
        report,
        {{5, 3, k.buyText}, {5, 10, k.sellText}, {5, 11, k.proceedsText}, {5, 13, k.gainText}});
  }
}

// The stored figures added as they stand, to the ten-thousandth, and each rounded once, to the
// cent, where it is shown; a sale's gain is its proceeds less its cost as stored:
// - AAA: 1000 of a parcel of 1100 bought for 3030.00: cost 2754.5455, proceeds 6980.00, gain
//   4225.4545 (shown 4225.45; the gain stored through three decimals, 4225.455, would show
//   4225.46). Bought after 20/9/1999 and held over a year: long term.
// - BBB: cost 3892.11, proceeds 6142.11, gain 2250.00, held under a year: short term.
// - CCC: bought 15/3/95 at index 114.7, sold for 3275.004 at 123.4, cost 1025.00; indexed cost
//   1025 x 123.4 / 114.7 = 1102.7463 (1102.75); gain 2250.004 (2250.00) and indexed gain
//   2172.2577 (2172.26); the discounted 1125.002 is the lower: long term.
// Totals: cost 2754.5455 + 3892.11 + 1025 = 7671.6555 (7671.66); proceeds 6980 + 6142.11 +
// 3275.004 = 16397.114 (16397.11); gain 4225.4545 + 2250 + 2250.004 = 8725.4585 (8725.46).
// Estimate: short term 2250.00; long term 4225.4545 + 2250.004 = 6475.4585 (6475.46); its 50%
// 3237.7293 (3237.73); net long term 3237.7292 (3237.73); taxable 5487.7292 (5487.73).
// The graph adds each gain as shown: 4225.45, 2250.00, 2250.00.
TEST_F(RealisedGains, SumsTheStoredFiguresAndRoundsEachWhereShown) {
  Lot aaa = sale("AAA", "20200701", "20250310", 2754.5455, 6980);
  aaa.gainLoss = aaa.capitalGain = 4225.455;
  Lot bbb = sale("BBB", "20240601", "20250310", 3892.11, 6142.11);
  bbb.capitalGain = 2250;
  Lot ccc = sale("CCC", "19950315", "20250310", 1025, 3275.004);
  ccc.buyIndex = 114.7f;
  ccc.sellIndex = 123.4f;
  ccc.gainLoss = 2250.004;
  ccc.capitalGain = 2172.2577;
  trading({aaa, bbb, ccc});
  // The sales are dated 2025, outside the fixture's period of 2004/05, so without this none of
  // them would be listed.
  state.AllTransactions = true;
  const StatusReport report = build();
  // With the totals in row 8 the estimate runs at its usual distances: short-term gains in row 11,
  // long-term in 15, the discount in 16, the taxable gain in 19 and the tax-free line in 22.
  // Adding a sale above moves every one of these down by a row.
  expectCells(
      report,
      {{5, 4, "2754.55 "},   {5, 11, "6980.00 "},  {5, 13, "4225.45 "},  {5, 14, ""},
       {6, 4, "3892.11 "},   {6, 11, "6142.11 "},  {6, 13, "2250.00 "},  {7, 4, "1025.00 "},
       {7, 6, "1102.75 "},   {7, 11, "3275.00 "},  {7, 13, "2250.00 "},  {7, 14, "2172.26 "},
       {8, 2, "TOTALS:"},    {8, 4, "7671.66 "},   {8, 11, "16397.11 "}, {8, 13, "8725.46 "},
       {11, 12, "2250.00 "}, {12, 13, "2250.00 "}, {15, 12, "6475.46 "}, {16, 12, "3237.73 "},
       {16, 13, "3237.73 "}, {19, 13, "5487.73 "}, {22, 13, ".00 "}});
  using G = std::pair<std::string, float>;
  EXPECT_EQ(graph(report),
            (std::vector<G>{{"AAA     ", 4225.45f}, {"BBB     ", 2250.f}, {"CCC     ", 2250.f}}));
}

// A gain is the proceeds less the cost, whatever the stored three-decimal gain says:
// - AAA: cost 100.0004, proceeds 100.00: a loss of 0.0004, shown "(.00)" in dark red and set
//   against the gains, though its stored gain went in as .000;
// - BBB: cost 1000.00, proceeds 1100.0049: a gain of 100.0049 (100.00), stored as 100.005 (which
//   would show 100.01); an indexed gain stored as that same gain is the gain too, and short term.
// Short term 100.0049 less the loss 0.0004: 100.0045 (100.00).
TEST_F(RealisedGains, AGainIsTheProceedsLessTheCostAsStored) {
  Lot aaa = sale("AAA", "20240601", "20250310", 100.0004, 100);
  aaa.gainLoss = aaa.capitalGain = 0;
  Lot bbb = sale("BBB", "19990101", "19990601", 1000, 1100.0049);
  bbb.buyIndex = 120.0f;
  bbb.sellIndex = 121.0f;
  bbb.gainLoss = bbb.capitalGain = 100.005;
  trading({aaa, bbb});
  // One sale is from 1999 and the other from 2025, on either side of the fixture's period, so the
  // period has to be switched off.
  state.AllTransactions = true;
  const StatusReport report = build();
  expectCells(report, {{5, 13, "(.00)"},
                       {6, 13, "100.00 "},
                       {6, 14, "100.00 "},
                       {7, 13, "100.00 "},
                       {10, 12, "100.00 "},
                       {11, 12, "(.00)"},
                       {11, 13, "100.00 "},
                       {14, 12, ".00 "}});
  EXPECT_TRUE(red(report, 5, 13));
  // The loss is marked in the indexed gain column as well as in the gain column.
  EXPECT_TRUE(red(report, 5, 14));
  EXPECT_FALSE(red(report, 6, 13));
}

// Costs of 100.004, 100.004 and 100.00 each show 100.00 and total 300.008, shown 300.01. A stored
// loss of 0.004 shows "(.00)" and is a loss all the same: dark red, and on the losses line.
TEST_F(RealisedGains, ATotalIsTheSumOfTheStoredFiguresAndASmallLossIsALoss) {
  Lot aaa = sale("AAA", "20240601", "20250310", 100.004, 200);
  Lot bbb = sale("BBB", "20240601", "20250310", 100.004, 200);
  Lot ccc = sale("CCC", "20240601", "20250310", 100, 99.996);
  aaa.gainLoss = bbb.gainLoss = 99.996;
  ccc.gainLoss = -0.004;
  trading({aaa, bbb, ccc});
  state.AllTransactions = true;
  const StatusReport report = build();
  // Gains 99.996 + 99.996 = 199.992 short term, less the loss: 199.988.
  expectCells(report, {{5, 4, "100.00 "},
                       {6, 4, "100.00 "},
                       {7, 4, "100.00 "},
                       {7, 13, "(.00)"},
                       {8, 4, "300.01 "},
                       {8, 13, "199.99 "},
                       {11, 12, "199.99 "},
                       {12, 12, "(.00)"},
                       {12, 13, "199.99 "}});
  EXPECT_TRUE(red(report, 7, 13));
  EXPECT_FALSE(red(report, 6, 13));
}

// The discount is worked out unrounded and each figure rounded once where it is shown:
// - a long-term gain of 100.01 at 50 %: discount 50.005, net 100.01 - 50.005 = 50.005 and
//   the estimate 50.005 + 0, each shown 50.01;
// - a long-term gain of 200.00 less a short-term loss of 99.99: remainder 100.01, discount
//   50.005 and estimate 100.01 - 50.005 = 50.005, each shown 50.01.
TEST_F(RealisedGains, TheDiscountIsRoundedOnlyWhereItIsShown) {
  struct Case {
    const char* what;
    std::vector<Lot> sales;
    std::vector<Cell> cells;
  };
  // The row numbers differ between the cases for two reasons: the second has one more sale, and a
  // loss left over adds lines for the remainder. Its discount is therefore 10 rows below the
  // totals, where the first has it 8 below.
  const Case cases[] = {
      {"gains only",
       {sale("AAA", "20200701", "20250310", 1000, 1100.01)},
       {{13, 12, "100.01 "}, {14, 12, "50.01 "}, {14, 13, "50.01 "}, {17, 13, "50.01 "}}},
      {"a loss set against the long-term gain",
       {sale("AAA", "20200701", "20250310", 1000, 1200),
        sale("BBB", "20240601", "20250310", 1000, 900.01)},
       {{11, 13, "(99.99)"},
        {14, 13, "200.00 "},
        {16, 13, "100.01 "},
        {17, 13, "50.01 "},
        {19, 11, "Estimated Taxable Capital Gain"},
        {19, 13, "50.01 "}}},
  };
  state.AllTransactions = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trading(c.sales);
    expectCells(build(), c.cells);
  }
}

// Smith's file also holds parcels that are not sold; these are not listed, so the two sales take
// rows 5 and 6. XYZ's bar must stay at -100 and be neither dropped nor turned positive.
TEST_F(RealisedGains, TheSmithYearKeepsItsLossInTheGraph) {
  trading(smith());
  const StatusReport report = build();
  expectCells(
      report,
      {{5, 1, "ABC"}, {5, 8, "400"}, {5, 13, "200.00 "}, {6, 1, "XYZ"}, {6, 13, "(100.00)"}});
  EXPECT_TRUE(red(report, 6, 13));
  using G = std::pair<std::string, float>;
  EXPECT_EQ(graph(report), (std::vector<G>{{"ABC     ", 200.f}, {"XYZ     ", -100.f}}));
}

}  // namespace

namespace {

// 40,000 sales are more than a signed 16-bit number can count (32,767). After four rows above the
// sales, the totals come in row 40005 and the short-term gains three rows below. Each sale costs 1
// and brings 2, so the sums are 40,000, 80,000 and a gain of 40,000.
TEST_F(RealisedGains, CountsSalesBeyondSixteenBits) {
  // The bytes of one sale are made once and repeated, as the records simply follow one another in
  // the file. They are written directly, without first making a list of 40,000 lots for trading().
  const std::string one = reports_test::image(sale("AAA", "20040701", "20040801", 1, 2));
  std::string bytes;
  for (int n = 0; n < 40000; ++n) bytes += one;
  write("data/Smith.Equ", bytes);
  state.AllTransactions = true;
  const StatusReport report = build();
  // The build leaves the number of records it read in the state, so this has to be checked after
  // the call.
  EXPECT_EQ(state.TradingRecordCount, 40000);
  expectCells(report, {{40005, 2, "TOTALS:"},
                       {40005, 4, "40000.00 "},
                       {40005, 11, "80000.00 "},
                       {40005, 13, "40000.00 "},
                       {40008, 12, "40000.00 "}});
}

}  // namespace
