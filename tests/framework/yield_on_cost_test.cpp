// The yield on cost of one stock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/record_image.h"
#include "core/state.h"
#include "framework/yield_on_cost.h"
#include "platform/files/temp_folder.h"

namespace {

using core_test::Image;
using rt::Currency;

Currency money(double v) { return Currency::fromDouble(v); }

// A lot with what the yield reads (status, code, type, dates, units, average cost); the rest
// blank or 0.
std::string lot(const std::string& code, const std::string& type, const std::string& bought,
                const std::string& sold, double units, float auc, const std::string& status = " ") {
  Image i;
  i.text(status, 1).text(code, 8).text(type, 1).i16(1).text(bought, 8);
  i.fixed(std::llround(units * 10000)).single(0).fixed(0).fixed(0);
  i.text("", 8).single(0).fixed(0).fixed(0).text("", 8).single(0).fixed(0).fixed(0);
  i.fixed(0).single(auc).single(0).text(sold, 8);
  for (int k = 0; k < 4; ++k) i.fixed(0);
  i.single(0).single(0).fixed(0).fixed(0);
  i.text("", 30).text("", 6).text("", 12).text("", 3).text("", 1).i32(0).text("8", 1).text("", 47);
  return i.bytes();
}

class YieldOnCostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.PortfolioDataFolder = folder.dir();
    state.EquityFileName = "Growth.Equ";
  }
  void trading(const std::string& bytes) { files_test::writeBytes(folder / "Growth.Equ", bytes); }
  files_test::TempFolder folder;
  core::State state;
};

TEST_F(YieldOnCostTest, CountsTheLotsHeldAtTheDate) {
  // As at 31/12/07, income 50. Each row adds one lot of 1000 units at 1.00 (cost 1000) to a
  // BHP lot that always counts (bought 1/1/07, 1000 at 1.00): counted, 50 / 2000 x 100 = 2.5;
  // not counted, 50 / 1000 x 100 = 5.
  struct Case {
    const char* name;
    std::string extra;
    double expected;
  };
  const Case cases[] = {
      {"bought on the date", lot("BHP", "2", "20071231", "", 1000, 1), 2.5},
      {"bought the day after", lot("BHP", "B", "20080101", "", 1000, 1), 5},
      {"sold after, bought after too", lot("BHP", "S", "20080102", "20080103", 1000, 1), 2.5},
      {"sold on the date", lot("BHP", "S", "20070101", "20071231", 1000, 1), 5},
      {"open short sell", lot("BHP", "Z", "", "20070101", 1000, 1), 5},
      {"note line", lot("BHP", "M", "20070101", "", 1000, 1), 5},
      {"marked for removal", lot("BHP", "B", "20070101", "", 1000, 1, "X"), 5},
      {"another code", lot("BHPX", "B", "20070101", "", 1000, 1), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trading(lot("BHP", "B", "20070101", "", 1000, 1) + c.extra);
    EXPECT_EQ(reports::YieldOnCost(state, "BHP", 20071231, money(50)), money(c.expected));
    EXPECT_EQ(reports::YieldOnCostTable(state).YieldOnCost(" BHP ", 20071231, money(50)),
              money(c.expected));
  }
}

TEST_F(YieldOnCostTest, CostAndResultAreRoundedToFourPlaces) {
  // 1000 x 2.52f = 2519.99998 -> 2520.0000; 100 / 2520 x 100 = 3.96825... -> 3.9683.
  trading(lot("ANZ", "B", "20070101", "", 1000, 2.52f));
  EXPECT_EQ(reports::YieldOnCost(state, "ANZ", 20071231, money(100)), money(3.9683));
}

TEST_F(YieldOnCostTest, NothingToDivideGivesZero) {
  trading(lot("BHP", "B", "20070101", "", 1000, 1) + lot("RIO", "B", "20070101", "", 0, 1));
  struct Case {
    const char* code;
    std::int32_t date;
    double amount;
  };
  const Case cases[] = {{"NAB", 20071231, 50}, {"RIO", 20071231, 50}, {"BHP", 20071231, 0},
                        {"BHP", 20071231, -5}, {"", 20071231, 50},    {"BHP", 0, 50}};
  const reports::YieldOnCostTable table(state);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.date));
    EXPECT_EQ(reports::YieldOnCost(state, c.code, c.date, money(c.amount)), money(0));
    EXPECT_EQ(table.YieldOnCost(c.code, c.date, money(c.amount)), money(0));
  }
  // An empty code or date opens nothing: a missing file is not even created.
  std::filesystem::remove(folder / "Growth.Equ");
  EXPECT_EQ(reports::YieldOnCost(state, "", 20071231, money(50)), money(0));
  EXPECT_EQ(reports::YieldOnCost(state, "BHP", 20071231, money(50)), money(0));
  EXPECT_FALSE(std::filesystem::exists(folder / "Growth.Equ"));
}

TEST_F(YieldOnCostTest, AFileOutOfOrderStopsAtTheFirstCodeSortingAfter) {
  // Lots of 1000 at 1.00 in the order ANZ, RIO, BHP, RIO, ANZ; income 50.
  // ANZ: stops at RIO, so only the first ANZ counts: 50 / 1000 x 100 = 5.
  // RIO: nothing after it sorts higher, both RIO lots count: 50 / 2000 x 100 = 2.5.
  // BHP: stops at RIO before reaching its own lot: no cost, 0.
  const std::string one = lot("ANZ", "B", "20070101", "", 1000, 1);
  trading(one + lot("RIO", "B", "20070101", "", 1000, 1) +
          lot("BHP", "B", "20070101", "", 1000, 1) + lot("RIO", "B", "20070101", "", 1000, 1) +
          one);
  const reports::YieldOnCostTable table(state);
  struct Case {
    const char* code;
    double expected;
  };
  for (const Case& c : {Case{"ANZ", 5}, Case{"RIO", 2.5}, Case{"BHP", 0}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(table.YieldOnCost(c.code, 20071231, money(50)), money(c.expected));
  }
}

TEST_F(YieldOnCostTest, CodesAskedInAnyOrderAnswerAlike) {
  // Lots of 1000 at 1.00 kept in the order ANZ, BHP, CBA, BHP, NAB; CBA is sold on 1/7/07;
  // income 50. ANZ 50 / 1000 x 100 = 5; BHP stops at CBA: 5; CBA not held at the date: 0;
  // NAB 5; WBC and a code of nine characters are not in the file: 0.
  trading(lot("ANZ", "B", "20070101", "", 1000, 1) + lot("BHP", "B", "20070101", "", 1000, 1) +
          lot("CBA", "S", "20060101", "20070701", 1000, 1) +
          lot("BHP", "B", "20070101", "", 1000, 1) + lot("NAB", "1", "20070101", "", 1000, 1));
  const std::map<std::string, double> yields{{"ANZ", 5},  {"BHP", 5},     {"CBA", 0},
                                             {"NAB", 5},  {"WBC", 0},     {"BHPLIMITED", 0},
                                             {" NAB", 5}, {"ANZ BANK", 0}};
  const std::vector<std::vector<std::string>> orders{
      {"ANZ", "BHP", "CBA", "NAB"},
      {"NAB", "CBA", "BHP", "ANZ"},
      {"ANZ", "ANZ", "BHP", "BHP", "NAB", "NAB"},
      {"ANZ", "WBC", "BHP", "BHPLIMITED", "CBA", "ANZ BANK", " NAB"},
      {"BHP", "ANZ", "NAB", "ANZ", "BHP", "CBA", "NAB"}};
  for (const auto& order : orders) {
    const reports::YieldOnCostTable table(state);
    for (int pass = 0; pass < 2; ++pass)
      for (const std::string& code : order) {
        SCOPED_TRACE(code + " after " + order.front());
        EXPECT_EQ(table.YieldOnCost(code, 20071231, money(50)), money(yields.at(code)));
      }
  }
}

}  // namespace
