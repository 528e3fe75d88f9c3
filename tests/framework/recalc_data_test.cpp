// Copies of the portfolio files rolled back to an as-at date.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/errors.h"
#include "core/record_image.h"
#include "core/state.h"
#include "framework/recalc_data.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"

namespace {

using core_test::Image;
using reports::PrepareReportData;
using reports::PrepareResult;

using reports_test::image;
using reports_test::Lot;

// A dividend dated `date`; only the date matters to the copy.
std::string dividend(const std::string& date, const std::string& code = "BHP") {
  // The date goes in as eight characters of text, so a blank date can be made by passing eight
  // spaces.
  Image i;
  i.text(" ", 1).text(code, 8).text(date, 8).text("D", 1).text("div", 30);
  // The fifteen amounts run from 1 to 15, stored as 10,000 to 150,000. No two are equal, so a copy
  // that lost or swapped one would not match.
  for (int k = 0; k < 15; ++k) i.fixed(reports_test::raw(k + 1));
  i.text("   ", 3).fixed(0).text("8", 1).text(" ", 1).text("", 11);
  return i.bytes();
}

// A deposit whose other fields are fixed, so two of these differ only where their dates do.
std::string deposit(const std::string& date) {
  Image i;
  i.text(" ", 1).text("TD1", 6).text(date, 8).text("C", 1).text("dep", 30).fixed(
      reports_test::raw(5000));
  i.single(5.5f).i16(6).fixed(0).fixed(0).fixed(0).text("8", 1).text("", 11);
  return i.bytes();
}

// A property record dated `date`. Its seven amounts run from 0 to 6, each different, so a shifted
// field shows when the bytes are compared.
std::string property(const std::string& date) {
  Image i;
  i.text(" ", 1).text("HOUSE", 6).text(date, 8).text("R", 1).text("rent", 30);
  for (int k = 0; k < 7; ++k) i.fixed(reports_test::raw(k));
  i.text("8", 1).text("", 25);
  return i.bytes();
}

using reports_test::RecordingErrors;

// Puts the three kinds of progress call into one list in the order they arrive. The opening title
// gets the prefix "open " and the closing leaves "close", so a test can compare the whole course
// of a preparation with a single vector.
class RecordingProgress : public reports::RecalcProgress {
 public:
  void open(const std::string& t) override { seen.push_back("open " + t); }
  void text(const std::string& t) override { seen.push_back(t); }
  void close() override { seen.push_back("close"); }
  std::vector<std::string> seen;
};

// Gives each test its own data and temp folders and a state that points at them. A test writes
// source files with live, runs prepare and compares the bytes that copy reads back. The errors and
// progress lists grow over all the calls within one test, so a test that needs the entries of one
// call clears them first.
class RecalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directories(folder / "temp");
    state.PortfolioDataFolder = folder / "data/";
    state.TempFolder = folder / "temp/";
    // Only the names are set here. No data file exists until the test writes it with live, so a
    // test can also run against missing files.
    state.EquityFileName = "Growth.Equ";
    state.DividendFileName = "Growth.Div";
    state.DepositFileName = "Growth.Dep";
    state.PropertyFileName = "Growth.Pro";
  }
  // Writes a source file into the data folder. A second call with the same name replaces the
  // contents, which lets one test try several files in turn.
  void live(const std::string& name, const std::string& bytes) {
    files_test::writeBytes(folder / ("data/" + name), bytes);
  }
  std::string copy(std::string_view name) {
    return files_test::readBytes(folder / ("temp/" + std::string(name)));
  }
  bool copyExists(std::string_view name) {
    return std::filesystem::exists(folder / ("temp/" + std::string(name)));
  }
  // The report is chosen through the state and not by an argument, so it must be set before the
  // call. The same state then carries the record counts that some tests read afterwards.
  PrepareResult prepare(const std::string& report, const std::string& date) {
    state.ReportType = report;
    return PrepareReportData(state, date, errors, &progress);
  }
  files_test::TempFolder folder;
  core::State state;
  RecordingErrors errors;
  RecordingProgress progress;
};

// A "3" lot of 1000 units: 1.00 on 1/1/07 + 20 + 2 (1022), 0.50 on 1/6/07 + 10 + 1 (511),
// 0.40 on 1/3/08 + 10 + 1 (411): BuyTotal 1022 + 511 + 411 = 1944.
Lot threeInstalments() {
  Lot l;
  l.type = "3";
  l.buyDate = "20070101";
  l.buyCosts = 20;
  l.buyGst = 2;
  l.inst2Date = "20070601";
  l.inst2Price = 0.5f;
  l.inst2Costs = 10;
  l.inst2Gst = 1;
  l.inst3Date = "20080301";
  l.inst3Price = 0.4f;
  l.inst3Costs = 10;
  l.inst3Gst = 1;
  l.buyTotal = 1944;
  // The total of 1944 over 1000 units.
  l.buyAuc = 1.944f;
  return l;
}

// Takes one lot through dates on both sides of each payment. The live file is written once and the
// dates go backwards, so each expected image is reached from the stored type "3" lot and not from
// the copy made before it.
TEST_F(RecalcTest, InstalmentsNotYetPaidAreUndoneLatestFirst) {
  live("Growth.Equ", image(threeInstalments()));
  // 31/12/07: the third (1000 x 0.40f = 400.0000060 -> 400 + 10 + 1) is undone: 1944 - 411.
  Lot second = threeInstalments();
  // An undone instalment lowers the type by one and empties its own date, price, costs and GST.
  // The expected images compare whole records, so a field left behind would fail the case.
  second.type = "2";
  second.inst3Date = "";
  second.inst3Price = 0;
  second.inst3Costs = second.inst3Gst = 0;
  second.buyTotal = 1533;
  // 1/3/07: the second (500 + 10 + 1) too: 1533 - 511 = 1022; the average cost stays.
  Lot first = second;
  first.type = "1";
  first.inst2Date = "";
  first.inst2Price = 0;
  first.inst2Costs = first.inst2Gst = 0;
  first.buyTotal = 1022;
  struct Case {
    const char* date;
    std::string expected;
  };
  const Case cases[] = {
      {"20080301", image(threeInstalments())},  // the third paid on the day: unchanged
      {"20071231", image(second)},
      {"20070301", image(first)},
      {"20061231", ""},  // bought later
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    // Stops the test when a preparation does not succeed, since the comparison below would then
    // say nothing about this date.
    ASSERT_EQ(prepare("Perform", c.date), PrepareResult::Prepared);
    EXPECT_EQ(copy(reports::kTempEquityFile), c.expected);
  }
  // A "2" lot (no third date) is tested against its second instalment only.
  Lot two = second;
  two.buyTotal = 1533;
  live("Growth.Equ", image(two));
  // 1/1/08 lies after the second payment of 1/6/07, so nothing is undone, although the third date
  // is blank.
  ASSERT_EQ(prepare("Perform", "20080101"), PrepareResult::Prepared);
  EXPECT_EQ(copy(reports::kTempEquityFile), image(two));
  // 1/3/07 lies before the second payment, so 511 comes off 1533. The result is the same type "1"
  // lot of 1022 that the type "3" lot gave at this date.
  ASSERT_EQ(prepare("Perform", "20070301"), PrepareResult::Prepared);
  EXPECT_EQ(copy(reports::kTempEquityFile), image(first));
}

// Sends eight lots of different kinds through one preparation at 31/12/07, then a sold instalment
// lot through a second one. Each lot sits just before, on or after the date, or has a blank date
// where its type has none.
TEST_F(RecalcTest, LaterSalesAndBuyBacksAreUndone) {
  Lot sold;
  sold.type = "S";
  sold.buyDate = "20060301";
  sold.sellDate = "20080315";
  sold.sellPrice = 1.5;
  sold.sellCosts = 20;
  sold.sellGst = 2;
  // 1000 units at 1.50 less 20 costs and 2 GST: 1500 - 22 = 1478.
  sold.sellTotal = 1478;
  sold.sellAuc = 1.478f;
  // The index and the capital gain are not 0, so the test can see that undoing the sale clears
  // them.
  sold.sellIndex = 123.4f;
  sold.capitalGain = 250;
  sold.gainLoss = 300;
  // The lot as it stood before its sale: the sale's fields emptied, GainLoss kept.
  auto unsell = [](Lot l, const char* type) {
    l.type = type;
    l.sellDate = "";
    l.sellPrice = l.sellCosts = l.sellGst = l.sellTotal = 0;
    l.sellAuc = l.sellIndex = 0;
    l.capitalGain = 0;
    return l;
  };
  const Lot unsold = unsell(sold, "B");  // GainLoss 300 is kept

  // Sold short 1/6/07, bought back 1/2/08.
  Lot shortSell = sold;
  shortSell.status = "X";  // the status byte is copied as stored
  shortSell.sellDate = "20070601";
  shortSell.buyDate = "20080201";
  // The buy-back date stands in the second instalment's date as well, so both must be blanked when
  // the buy-back is undone.
  shortSell.inst2Date = "20080201";
  Lot openShort = shortSell;
  // The sale of 1/6/07 still stands at 31/12/07, so the selling fields stay and the buying side is
  // emptied. Here GainLoss goes to 0 as well, unlike the lot whose sale is undone, which keeps its
  // 300.
  openShort.type = "Z";
  openShort.buyDate = openShort.inst2Date = "";
  openShort.buyPrice = openShort.buyAuc = 0;
  openShort.buyTotal = openShort.capitalGain = openShort.gainLoss = 0;

  // An open short sale has no purchase date, so its sale date decides: 15/1/08 is too late and the
  // lot is left out, while 31/12/07 is kept.
  Lot laterShort;
  laterShort.type = "Z";
  laterShort.buyDate = "";
  laterShort.sellDate = "20080115";
  Lot earlierShort = laterShort;
  earlierShort.sellDate = "20071231";
  Lot boughtOnDay, boughtAfter, soldOnDay = sold;
  // The date itself counts as past. A lot bought on 31/12/07 is kept and one bought a day later is
  // not, and a sale made on 31/12/07 is left in place.
  boughtOnDay.buyDate = "20071231";
  boughtAfter.buyDate = "20080101";
  soldOnDay.sellDate = "20071231";
  Lot note;
  note.type = "M";
  // With no purchase date to compare, this type "M" record is expected in the copy unchanged.
  note.buyDate = "";

  // A sold instalment lot: the second instalment (1/6/07) falls after 1/3/07, so it becomes
  // "B" and then "1": 1511 - (1000 x 0.5 + 10 + 1) = 1000.
  Lot soldInstalments = sold;
  soldInstalments.buyDate = "20070101";
  soldInstalments.inst2Date = "20070601";
  soldInstalments.inst2Price = 0.5f;
  soldInstalments.inst2Costs = 10;
  soldInstalments.inst2Gst = 1;
  soldInstalments.buyTotal = 1511;
  // Both steps happen in one preparation: the sale of 15/3/08 is undone first, then the
  // instalment, so the lot ends as "1" without a stop at "B".
  Lot undoneInstalments = unsell(soldInstalments, "1");
  undoneInstalments.inst2Date = "";
  undoneInstalments.inst2Price = 0;
  undoneInstalments.inst2Costs = undoneInstalments.inst2Gst = 0;
  undoneInstalments.buyTotal = 1000;

  live("Growth.Equ", image(sold) + image(shortSell) + image(laterShort) + image(earlierShort) +
                         image(boughtOnDay) + image(boughtAfter) + image(soldOnDay) + image(note));
  ASSERT_EQ(prepare("Perform", "20071231"), PrepareResult::Prepared);
  // The lots kept stay in their stored order. The later short sale and the lot bought on 1/1/08
  // are missing because neither had begun by 31/12/07.
  EXPECT_EQ(copy(reports::kTempEquityFile), image(unsold) + image(openShort) + image(earlierShort) +
                                                image(boughtOnDay) + image(soldOnDay) +
                                                image(note));
  // Counts the records of the live file, all eight, and not the six that were copied.
  EXPECT_EQ(state.TradingRecordCount, 8);

  live("Growth.Equ", image(soldInstalments));
  ASSERT_EQ(prepare("Perform", "20070301"), PrepareResult::Prepared);
  EXPECT_EQ(copy(reports::kTempEquityFile), image(undoneInstalments));
}

TEST_F(RecalcTest, DatedRecordsAreCopiedUpToTheDateBlankDatesIncluded) {
  // The later record stands between earlier ones, and the RIO record is older than those before
  // it. The copy must therefore go on past a record it leaves out, and close the gap.
  live("Growth.Div", dividend("20071231") + dividend("20080101") + dividend("        ") +
                         dividend("20070101", "RIO"));
  // Here the record to leave out comes first.
  live("Growth.Dep", deposit("20080101") + deposit("20071231"));
  live("Growth.Pro", property("        ") + property("20080101"));
  ASSERT_EQ(prepare("PFIncome", "20071231"), PrepareResult::Prepared);
  EXPECT_EQ(copy(reports::kTempDividendFile),
            dividend("20071231") + dividend("        ") + dividend("20070101", "RIO"));
  EXPECT_EQ(copy(reports::kTempDepositFile), deposit("20071231"));
  ASSERT_EQ(prepare("PropertyReport", "20071231"), PrepareResult::Prepared);
  EXPECT_EQ(copy(reports::kTempPropertyFile), property("        "));
  EXPECT_EQ(state.DividendRecordCount, 2);  // the property file's count, left last
}

TEST_F(RecalcTest, EachReportPreparesItsOwnCopiesWithItsProgressTexts) {
  live("Growth.Equ", image(Lot{}));
  live("Growth.Div", dividend("20070101"));
  struct Case {
    const char* report;
    PrepareResult result;
    // Compared whole, so the order of the texts and the final "close" matter. An empty list means
    // that progress was never opened.
    std::vector<std::string> seen;
    // The names of all the files the preparation may leave in the temp folder, apart from the
    // lock.
    std::vector<std::string_view> copies;
  };
  // The result and the progress are independent: "OptStat" opens progress yet makes no copy and
  // answers NotPrepared, while "Movements" makes its copy without any progress.
  const Case cases[] = {
      {"CStatus",
       PrepareResult::Prepared,
       {"open Recalculating portfolio", "Recalculating equities", "Recalculating dividends",
        "close"},
       {reports::kTempEquityFile, reports::kTempDividendFile}},
      {"OptStat",
       PrepareResult::NotPrepared,
       {"open Recalculating portfolio", "Recalculating options", "close"},
       {}},
      {"Holdings",
       PrepareResult::Prepared,
       {"open Recalculating portfolio", "Recalculating equities", "Recalculating options", "close"},
       {reports::kTempEquityFile}},
      {"Movements", PrepareResult::Prepared, {}, {reports::kTempEquityFile}},
      {"Value",
       PrepareResult::Prepared,
       {"open Recalculating portfolio", "Recalculating equities", "Recalculating deposits",
        "close"},
       {reports::kTempEquityFile, reports::kTempDepositFile}},
      {"NoSuchReport", PrepareResult::NotPrepared, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    // Copies and texts of the case before would otherwise be counted in this one.
    std::filesystem::remove_all(folder / "temp");
    std::filesystem::create_directories(folder / "temp");
    progress.seen.clear();
    EXPECT_EQ(prepare(c.report, "20071231"), c.result);
    EXPECT_EQ(progress.seen, c.seen);
    std::size_t made = 0;
    for (auto& e : std::filesystem::directory_iterator(folder / "temp")) {
      if (e.path().filename() == ".journal.lock") continue;  // every save's folder lock
      ++made;
      EXPECT_NE(std::find(c.copies.begin(), c.copies.end(), e.path().filename().string()),
                c.copies.end())
          << e.path();
    }
    // File names in a folder are unique and each one found was on the list, so equal counts mean
    // that no expected copy is missing.
    EXPECT_EQ(made, c.copies.size());
  }
  // The messages are not cleared between cases, so this one check covers all of them.
  EXPECT_TRUE(errors.messages.empty());
  // A live file that is missing gives an empty copy and is not created.
  EXPECT_FALSE(std::filesystem::exists(folder / "data/Growth.Dep"));
}

TEST_F(RecalcTest, AFailureIsReportedAndLeavesNoCopy) {
  // The old copy of an earlier preparation must not survive a failed one.
  files_test::writeBytes(folder / "temp/TempEQY.tmp", image(Lot{}));
  // A folder under the file's name exists but cannot be opened as a file, which makes the reading
  // fail rather than find nothing.
  std::filesystem::create_directories(folder / "data/Growth.Equ");  // cannot be read
  EXPECT_EQ(prepare("CStatus", "20071231"), PrepareResult::Failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  EXPECT_FALSE(copyExists(reports::kTempEquityFile));
  EXPECT_EQ(progress.seen.back(), "close");
  // The folder must be quite empty: no dividend copy, no half-written file, and not even the lock
  // file that the test above passes over.
  for (auto& e : std::filesystem::directory_iterator(folder / "temp"))
    ADD_FAILURE() << "left behind: " << e.path();

  // A work folder that is missing: nothing can be written.
  std::filesystem::remove_all(folder / "data/Growth.Equ");
  // The source can be read again, so the missing work folder is what makes this preparation fail.
  live("Growth.Equ", image(Lot{}));
  state.TempFolder = folder / "gone/";
  // Drops the message of the first failure, so that the count below belongs to the second.
  errors.messages.clear();
  EXPECT_EQ(prepare("Perform", "20071231"), PrepareResult::Failed);
  EXPECT_EQ(errors.messages.size(), 1u);
}

// The longer copy is made first. A second run that only wrote over the start of the file would
// leave the late lot's bytes behind the early one.
TEST_F(RecalcTest, ASecondPreparationReplacesTheFirst) {
  Lot early, late;
  late.buyDate = "20080101";
  live("Growth.Equ", image(early) + image(late));
  ASSERT_EQ(prepare("Perform", "20080101"), PrepareResult::Prepared);
  EXPECT_EQ(copy(reports::kTempEquityFile), image(early) + image(late));
  ASSERT_EQ(prepare("Perform", "20071231"), PrepareResult::Prepared);
  EXPECT_EQ(copy(reports::kTempEquityFile), image(early));
}

}  // namespace

namespace {

// 40,000 lots, the second half bought after the date: the copy is exactly the first half.
// A cash book of 40,000 lines of one account, 1.00 a line on days of 2007 and 2008: the
// balance at a date is the count of lines up to it.
TEST_F(RecalcTest, LargeFilesAreCopiedWhole) {
  Lot early, late;
  late.buyDate = "20080101";
  // Each image is built once and appended 20,000 times. A lot takes 288 bytes, so half the file is
  // 20,000 x 288 = 5,760,000.
  const std::string first = image(early), second = image(late);
  std::string live, expected;
  for (int i = 0; i < 20000; ++i) expected += first;
  live = expected;
  for (int i = 0; i < 20000; ++i) live += second;
  // The local string hides the method of the same name, hence this->.
  this->live("Growth.Equ", live);
  ASSERT_EQ(prepare("Perform", "20071231"), PrepareResult::Prepared);
  // Both halves are counted, although only the first is copied.
  EXPECT_EQ(state.TradingRecordCount, 40000);
  EXPECT_TRUE(copy(reports::kTempEquityFile) == expected);  // 5,760,000 bytes, not printed
}

}  // namespace
