// A trading file removed between the valuation's look at it and its look at its size: the
// failure is told and the date is no value, never a failure let out of the valuation.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state.h"
#include "framework/equities_value.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"

namespace {

using reports::ValueStatus;

TEST(ValuationRace, ATradingFileGoneAfterItsLookIsToldAsAFailure) {
  files_test::TempFolder folder;
  for (const char* f : {"data", "temp", "values"}) std::filesystem::create_directories(folder / f);
  core::State state;
  state.PortfolioDataFolder = folder / "data/";
  state.TempFolder = folder / "temp/";
  state.MarketValuesFolder = folder / "values/";
  state.EquityFileName = "Growth.Equ";
  state.ReportType = "FundsInvested";
  reports_test::Lot held;
  held.code = "BHP";
  held.type = "B";
  held.buyDate = "20070101";
  held.units = 100;
  held.buyTotal = 260;
  files_test::writeBytes(folder / "values/30Jun08.mv", "BHP,2.50\r\n");
  reports_test::RecordingErrors errors;
  rt::Currency cost, marketValue;
  reports::EquitiesValuations together(state, errors, "Growth");
  const std::pair<const char*, std::function<ValueStatus()>> ways[] = {
      {"date by date",
       [&] {
         return reports::EquitiesValueAt(state, errors, "Growth", "30/06/2008", cost, marketValue);
       }},
      {"together", [&] { return together.valueAt("30/06/2008", cost, marketValue); }},
  };
  // Stored in other letters, so that each look finds its name by listing the data folder, and
  // the folder unwatched, so that each look lists it again: the second listing, the look at the
  // size, meets the file gone.
  files::imitateUnwatchedFolders(true);
  const std::string data = folder / "data/";
  for (const auto& [what, way] : ways) {
    SCOPED_TRACE(what);
    files_test::writeBytes(folder / "data/growth.equ", image(held));
    errors.messages.clear();
    int listings = 0;
    files::setListingHook([&](std::string_view listed) {
      if (listed == data && ++listings == 2) std::filesystem::remove(folder / "data/growth.equ");
    });
    ValueStatus status = ValueStatus::Valued;
    EXPECT_NO_THROW(status = way());
    files::setListingHook(nullptr);
    EXPECT_EQ(listings, 2);
    EXPECT_EQ(status, ValueStatus::Failed);
    EXPECT_EQ(errors.messages.size(), 1u);
    for (const std::string& m : errors.messages) EXPECT_EQ(m.rfind("Error: ", 0), 0u) << m;
  }
  files::imitateUnwatchedFolders(false);
}

}  // namespace
