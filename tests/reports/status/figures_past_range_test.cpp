// Figures past their range in the portfolio-status reports, one row each: a lot whose stored units
// or cost no window could have written (at or past 100,000,000,000) is named and no report is
// made from it; a figure the report works out past the range of money is told once and never
// shown, the rows laid before it staying.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "reports/status/smith_fixture.h"
#include "reports/status/status_builders.h"

namespace {

using reports::StatusReport;
using reports_test::Lot;

// The fixture is built once for the single test below, so all its rows share one state, one folder
// and one list of errors. Whatever a row changes has to be set again by the loop before the next
// row is built.
class StatusFiguresPastRange : public ::testing::Test {
 protected:
  void SetUp() override {
    status_test::SelectSmith(state, folder);
    state.OptionFileName = "Smith.Opt";
  }

  files_test::TempFolder temp;
  // Members are initialised in the order declared, so temp must stay above folder, which takes its
  // path from it.
  std::filesystem::path folder{temp.dir()};
  core::State state;
  reports_test::RecordingErrors errors;
  bool noDataShown = false;
  // Today is held at 15 July 2005, just after the period's last day, so the run does not depend on
  // the real date.
  rt::FixedToday today{*rt::fromKey("20050715")};
};

// Only the buying side is filled in. A row that needs a sale, another code or indexes sets those
// fields on the returned lot, as sale and ins do below.
Lot bought(const std::string& date, double units, double total, float auc = 1) {
  return Lot{.code = "ABC", .buyDate = date, .units = units, .buyTotal = total, .buyAuc = auc};
}

TEST_F(StatusFiguresPastRange, AreToldOnceAndNeverShown) {
  const std::string overflow = "There is an unexpected error - Overflow Error 6";
  // Builds the whole refusal message. It can name record 1 outright because each row that expects
  // it holds a single lot.
  const auto damaged = [](const std::string& title, const std::string& file,
                          const std::string& report) {
    return title + ": Some records of " + file +
           " are damaged:\r\nrecord 1: an amount at or past the limit of 100000000000\r\n\r\nThe " +
           report +
           " cannot be made from them: type their amounts afresh in the transaction list, or "
           "delete their rows.";
  };
  // Both amounts stay under the 100,000,000,000 limit, so the lot itself is accepted. Only the
  // indexed cost goes out of range: 90,000,000,000 x 1,000,000 / 1 = 9e16, past
  // 922,337,203,685,477.
  Lot sale = bought("19900101", 1000, 9e10);
  sale.type = "S";
  sale.sellDate = "20050101";
  sale.sellTotal = 9e10 + 1;
  sale.buyIndex = 1;
  sale.sellIndex = 1e6f;
  Lot ins = bought("20030701", 10, 10);
  ins.code = "INS";
  struct Case {
    const char* what;
    const char* report;
    std::vector<Lot> lots;
    std::string beginPrices, endPrices;  // 01Jul04.mv, 30Jun05.mv
    std::string told;                    // the whole message, or its end for an overflow
    // True when a stored lot is refused and no report is made, false when a worked figure
    // overflows partway through.
    bool abandoned;
    // Searched for as part of a cell's text, so a run of digits is enough: 9999999999900 lies
    // inside 999999999990000.
    const char* never;  // no cell shows this (the figure past its range, or the lot)
    // Last and defaulted, so that rows can leave it out.
    bool fiveDecimals = false;
  };
  // At a price of 1 a lot is worth as many dollars as it has units, which stays in range. A row
  // overflows through a price only where it gives ABC a larger one.
  const std::string prices = "ABC,1\r\n";
  // The lot bought since, on 1 August 2004, falls inside the period and has an end price of 1,
  // which would give only 9e10. Its average cost of 100,000 is what takes it to 9e15.
  const Case cases[] = {
      {"holdings, a lot's units at the limit",
       "Holdings",
       {bought("20030701", 1e11, 1000)},
       prices,
       prices,
       damaged("Portfolio Holdings", "Smith.Equ", "holdings report"),
       true,
       "ABC"},
      {"revaluation, a lot's cost at the limit",
       "Reval",
       {bought("20030701", 1000, 1e11)},
       prices,
       prices,
       damaged("Portfolio Revaluation", "TempEQY.tmp", "revaluation"),
       true,
       "ABC"},
      {"performance, a lot's cost at the limit",
       "Perform",
       {bought("20030701", 1000, 1e11)},
       prices,
       prices,
       damaged("Portfolio Performance", "TempEQY.tmp", "performance report"),
       true,
       "ABC"},
      // 99,999,999,999 / 0.0001 = 999,999,999,990,000, past 922,337,203,685,477.
      {"holdings, a code's average cost",
       "Holdings",
       {bought("20030701", 0.0001, 99999999999)},
       prices,
       prices,
       overflow,
       false,
       "9999999999900"},
      {"revaluation, a code's average cost",
       "Reval",
       {bought("20030701", 0.0001, 99999999999)},
       prices,
       prices,
       overflow,
       false,
       "9999999999900"},
      // (1 + 99,999,999,999) / 0.0001: the parcel of no units counts in the full cost alone.
      {"holdings, a code's full average cost in five places",
       "Holdings",
       {bought("20030701", 0.0001, 1), bought("20030801", 0, 99999999999)},
       prices,
       prices,
       overflow,
       false,
       "1000000000000000",
       true},
      // 90,000,000,000 x 100,000 = 9e15.
      {"revaluation, a lot's value at the end price",
       "Reval",
       {bought("20030701", 9e10, 9e10)},
       prices,
       "ABC,100000\r\n",
       overflow,
       false,
       "9000000000000000"},
      {"revaluation, a lot bought since valued at its average cost",
       "Reval",
       {bought("20040801", 9e10, 9e10, 1e5f)},
       prices,
       prices,
       overflow,
       false,
       "9000000000000000"},
      {"performance, a holding's value at the beginning",
       "Perform",
       {bought("20030701", 9e10, 9e10)},
       "ABC,100000\r\n",
       prices,
       overflow,
       false,
       "9000000000000000"},
      // A purchase of the period costing 0.01 worth 1e14 at the end: a gain of 1e18 %. INS,
      // held at the beginning, keeps that copy from being empty.
      {"performance, a gain's percent",
       "Perform",
       {bought("20040801", 1e10, 0.01), ins},
       prices,
       "ABC,10000\r\n",
       overflow,
       false,
       "1000000000000000000"},
      // 90,000,000,000 x 1,000,000 / 1.
      {"realised gains, an indexed cost",
       "RealCG",
       {sale},
       prices,
       prices,
       overflow,
       false,
       "90000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row rewrites all three files, so no lots or prices carry over from the row before.
    files_test::writeBytes(folder / "data/Smith.Equ", status_test::Images(c.lots));
    files_test::writeBytes(folder / "mv/01Jul04.mv", c.beginPrices);
    files_test::writeBytes(folder / "mv/30Jun05.mv", c.endPrices);
    // Set before SetNumberFormats, which takes the state, and set on every row so that the
    // five-place case does not leak into those after it.
    state.FiveDecimals = c.fiveDecimals;
    core::SetNumberFormats(state);
    state.ReportType = c.report;
    state.AllTransactions = true;
    errors.messages.clear();
    noDataShown = false;
    reports::BuildContext context{state, errors, noDataShown, c.report};
    const reports::ValueDates dates{"01Jul04.mv", "30Jun05.mv", *rt::fromKey("20040701"),
                                    *rt::fromKey("20050630")};
    // Held as a std::string so that the comparisons below are of text, not of pointers.
    const std::string report = c.report;
    const StatusReport built = report == "Holdings"  ? reports::BuildHoldings(context)
                               : report == "Reval"   ? reports::BuildRevaluation(context, dates)
                               : report == "Perform" ? reports::BuildPerformance(context, dates)
                                                     : reports::BuildRealisedGains(context);
    std::string all;
    for (const std::string& m : errors.messages) all += m + "\n";
    // The count is settled first because messages[0] below needs an entry. On a mismatch the row
    // fails with all it was told, and the loop goes on to the remaining rows.
    if (errors.messages.size() != 1u) {
      ADD_FAILURE() << "told " << errors.messages.size() << " times:\n" << all;
      continue;
    }
    const std::string& told = errors.messages[0];
    if (c.abandoned) {
      EXPECT_EQ(told, c.told);
    } else {
      // Compares only the end of the message, as its start is not fixed here. The std::min keeps
      // the unsigned subtraction from wrapping when the message is shorter than the expected text:
      // the start is then 0 and the comparison simply fails.
      EXPECT_EQ(told.substr(told.size() - std::min(told.size(), c.told.size())), c.told);
    }
    EXPECT_EQ(built.abandoned, c.abandoned);
    // The same flag serves for both: a refused report is expected to be abandoned yet complete, an
    // overflowed one neither.
    EXPECT_EQ(built.complete, c.abandoned);
    // After an overflow the rows laid earlier remain, so each of their cells is searched.
    for (const auto& row : built.rows)
      for (const std::string& cell : row.cells)
        EXPECT_EQ(cell.find(c.never), std::string::npos) << cell;
  }
}

}  // namespace
