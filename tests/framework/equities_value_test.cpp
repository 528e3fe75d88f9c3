// Sales totals between two dates and the value of the equities held at a date.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/errors.h"
#include "core/state.h"
#include "framework/equities_value.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"

namespace {

using reports::ValueStatus;
using reports_test::Lot;
using rt::Currency;

Currency money(double v) { return Currency::fromDouble(v); }

using reports_test::RecordingErrors;

Lot lot(const std::string& code, const std::string& type, const std::string& bought,
        const std::string& sold, double units, double buyTotal) {
  Lot l;
  l.code = code;
  l.type = type;
  l.buyDate = bought;
  l.sellDate = sold;
  l.units = units;
  l.buyTotal = buyTotal;
  return l;
}

class EquitiesValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"data", "temp", "values"})
      std::filesystem::create_directories(folder / f);
    state.PortfolioDataFolder = folder / "data/";
    state.TempFolder = folder / "temp/";
    state.MarketValuesFolder = folder / "values/";
    state.EquityFileName = "Growth.Equ";
    state.ReportType = "FundsInvested";
  }
  void trading(const std::string& bytes) {
    files_test::writeBytes(folder / "data/Growth.Equ", bytes);
  }
  void prices(const std::string& name, const std::string& text) {
    files_test::writeBytes(folder / ("values/" + name), text);
  }
  ValueStatus value(const std::string& date) {
    return reports::EquitiesValueAt(state, errors, "Growth", date, cost, marketValue);
  }
  // Another account's link takes the place of the folder `name`, pointing at the folder itself
  // moved away; the error every look through it is refused with.
  std::vector<std::string> linkedAway(const std::string& name) {
    const std::string path = folder / name;
    std::filesystem::rename(path, path + "-away");
    EXPECT_EQ(::symlink((path + "-away").c_str(), path.c_str()), 0);
    EXPECT_EQ(::lchown(path.c_str(), 40041, 40041), 0);
    return {"Error: There is a file access problem. Check paths in Folder Locations\r\n" + name +
            " is a link another account made: it is not followed"};
  }
  files_test::TempFolder folder;
  core::State state;
  RecordingErrors errors;
  Currency cost = money(-1), marketValue = money(-1);
};

TEST_F(EquitiesValueTest, SalesBetweenTwoDates) {
  Lot onTo = lot("BHP", "S", "20070101", "20080630", 100, 100);
  onTo.sellTotal = 500;
  onTo.gainLoss = 400;
  Lot onFrom = onTo;
  onFrom.sellDate = "20080331";
  Lot shortSell = onTo;
  shortSell.type = "Z";
  Lot removed = onTo;
  removed.status = "X";
  trading(image(onTo) + image(onFrom) + image(shortSell) + image(removed));
  Currency proceeds = money(1), gain = money(2);  // added to, not replaced
  reports::SalesTotals(state, 20080331, 20080630, proceeds, gain);
  EXPECT_EQ(proceeds, money(501));
  EXPECT_EQ(gain, money(402));
}

TEST_F(EquitiesValueTest, HoldingsOfTheDateAtItsPrices) {
  // As at 30/6/08: BHP 100 (cost 260) + 50 (cost 130) + 40 sold only on 1/7/08 (cost 80):
  // 190 units, cost 470, at 2.50 worth 475. NAB 10 (cost 100) has no price: worth 0, cost
  // counted. RIO, bought on 1/7/08, is not held yet. Cost 470 + 100 = 570.
  trading(image(lot("BHP", "B", "20070101", "", 100, 260)) +
          image(lot("BHP", "2", "20070201", "", 50, 130)) +
          image(lot("BHP", "S", "20070301", "20080701", 40, 80)) +
          image(lot("NAB", "B", "20070101", "", 10, 100)) +
          image(lot("RIO", "B", "20080701", "", 1000, 9000)));
  prices("30Jun08.mv", "BHP,2.50\r\nRIO,10\r\n");
  prices("27Jun08.mv", "BHP,2.00\r\n");
  struct Case {
    const char* date;
    ValueStatus status;
    double cost, value;
  };
  // Saturday 28/6/08 and Sunday 29/6/08 have no file: Friday's 2.00 gives 190 x 2 = 380.
  const Case cases[] = {
      {"30/06/2008", ValueStatus::Valued, 570, 475},
      {"28/6/08", ValueStatus::Valued, 570, 380},
      {"29/06/2008", ValueStatus::Valued, 570, 380},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    state.UseCurrentHoldings = true;
    EXPECT_EQ(value(c.date), c.status);
    EXPECT_EQ(cost, money(c.cost));
    EXPECT_EQ(marketValue, money(c.value));
    EXPECT_FALSE(state.UseCurrentHoldings);
  }
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(EquitiesValueTest, WithoutPricesOrHoldingsTheTotalsAreZero) {
  trading(image(lot("BHP", "B", "20070101", "", 100, 260)));
  prices("30Jun08.mv", "BHP,2.50\r\n");
  struct Case {
    const char* date;
    ValueStatus status;
    const char* message;
  };
  const Case cases[] = {
      {"25/06/2008", ValueStatus::NoMarketValues,
       "Market Values: There are no market values for 25/06/2008"},
      // A Saturday whose Friday has no file either.
      {"21/6/08", ValueStatus::NoMarketValues,
       "Market Values: There are no market values for 21/6/08"},
      {"not a date", ValueStatus::NoHoldings, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    errors.messages.clear();
    EXPECT_EQ(value(c.date), c.status);
    EXPECT_EQ(cost, money(0));
    EXPECT_EQ(marketValue, money(0));
    EXPECT_EQ(errors.messages,
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
  // No trading file: nothing is recalculated.
  std::filesystem::remove(folder / "data/Growth.Equ");
  EXPECT_EQ(value("30/06/2008"), ValueStatus::NoHoldings);
  EXPECT_FALSE(std::filesystem::exists(folder / "temp/TempEQY.tmp"));
}

// Another account's link in the market values folder's place: the refusal is told, never as a
// date without market values, and nothing is valued (a Saturday's Friday is not looked for).
TEST_F(EquitiesValueTest, ARefusedLookAtThePriceFileIsToldNotCalledNoMarketValues) {
  trading(image(lot("BHP", "B", "20070101", "", 100, 260)));
  prices("27Jun08.mv", "BHP,2.50\r\n");
  const std::vector<std::string> refused = linkedAway("values");
  for (const char* date : {"27/06/2008", "28/6/08"}) {
    SCOPED_TRACE(date);
    errors.messages.clear();
    EXPECT_EQ(value(date), ValueStatus::Failed);
    EXPECT_EQ(errors.messages, refused);
  }
}

// Another account's link in the data folder's place: the refusal is told, never as a portfolio
// holding nothing, whether the dates are valued one by one or together for one report.
TEST_F(EquitiesValueTest, ARefusedLookAtTheTradingFileIsToldNotCalledNoHoldings) {
  trading(image(lot("BHP", "B", "20070101", "", 100, 260)));
  prices("30Jun08.mv", "BHP,2.50\r\n");
  const std::vector<std::string> refused = linkedAway("data");
  reports::EquitiesValuations together(state, errors, "Growth");
  const std::function<ValueStatus()> ways[] = {
      [&] { return value("30/06/2008"); },
      [&] { return together.valueAt("30/06/2008", cost, marketValue); },
  };
  for (const auto& way : ways) {
    errors.messages.clear();
    EXPECT_EQ(way(), ValueStatus::Failed);
    EXPECT_EQ(errors.messages, refused);
  }
}

TEST_F(EquitiesValueTest, AFailedRecalculationIsNoValue) {
  trading(image(lot("BHP", "B", "20070101", "", 100, 260)));
  prices("30Jun08.mv", "BHP,2.50\r\n");
  state.TempFolder = folder / "gone/";
  EXPECT_EQ(value("30/06/2008"), ValueStatus::Failed);
  EXPECT_EQ(errors.messages.size(), 1u);
}

}  // namespace
