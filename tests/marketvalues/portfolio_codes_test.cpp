#include "marketvalues/portfolio_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/error.h"

namespace {

using files_test::readBytes;
using files_test::writeBytes;

struct Lot {
  const char* code;
  const char* type;
  const char* status = " ";
};

std::string tradingFile(const std::vector<Lot>& lots) {
  std::string bytes;
  for (const Lot& lot : lots) {
    core::TradingRecord r;
    core::ClearTradingRecord(r);
    r.Status = lot.status;
    r.Code = lot.code;
    r.TransType = lot.type;
    bytes += r.write();
  }
  return bytes;
}

class PortfolioCodes : public ::testing::Test {
 protected:
  files_test::TempFolder temp;
  core::State state;
  void SetUp() override {
    state.PortfolioDataFolder = temp.dir();
    state.TempFolder = temp.dir();
    state.CurrentPortfolio = "Income ";
    writeBytes(temp.dir() + "PFCodes.tmp", "OLD     OLD2    ");
    // Listed first by the folder's order, with no trading file.
    writeBytes(temp.dir() + "Cash.CB", "");
    writeBytes(temp.dir() + "Growth.EQU", tradingFile({{"ABCDEFGH", "B"},
                                                       {"BHP", "B"},
                                                       {"BHP", "B"},
                                                       {"CBA", "B", "X"},
                                                       {"NAB", "S"},
                                                       {"WOW1234", "1"},
                                                       {"", "B"}}));
    writeBytes(temp.dir() + "income.equ", tradingFile({{"bhp", "B"}, {"WOW", "Z"}}));
  }
  std::string listed() const { return readBytes(temp.dir() + "PFCodes.tmp"); }
};

TEST_F(PortfolioCodes, EveryRecordTypeOfEveryPortfolioOnceInPortfolioOrder) {
  const auto codes = marketvalues::ListPortfolioCodes(state, true, false);
  EXPECT_EQ(codes, (std::vector<std::string>{"ABCDEFGH", "BHP", "NAB", "WOW1234", "WOW"}));
  // The 8-character code fills its record without a kind letter; bhp of the second
  // portfolio is the BHP of the first.
  EXPECT_EQ(listed(), "ABCDEFGHBHPE    NABE    WOW1234EWOWE    ");
  EXPECT_EQ(readBytes(temp.dir() + "PList.tmp"), "Cash\r\nGrowth\r\nincome\r\n");
}

TEST_F(PortfolioCodes, HeldParcelsOnlyLeaveOutSoldAndShortCodes) {
  const auto codes = marketvalues::ListPortfolioCodes(state, false, false);
  EXPECT_EQ(codes, (std::vector<std::string>{"ABCDEFGH", "BHP", "WOW1234"}));
  EXPECT_EQ(listed(), "ABCDEFGHBHPE    WOW1234E");
}

TEST_F(PortfolioCodes, CurrentPortfolioAlone) {
  EXPECT_EQ(marketvalues::ListPortfolioCodes(state, true, true),
            (std::vector<std::string>{"BHP", "WOW"}));
  EXPECT_EQ(listed(), "BHPE    WOWE    ");
}

TEST_F(PortfolioCodes, NothingHeldLeavesAnEmptyList) {
  state.CurrentPortfolio = "Cash";
  EXPECT_TRUE(marketvalues::ListPortfolioCodes(state, true, true).empty());
  EXPECT_EQ(listed(), "");
}

// The data folder renamed away as a portfolio's trading file is looked at: the listing is not
// short of its codes and silent about it, it fails naming the folder (the update tells it), and
// the work file keeps no list of the codes found so far.
TEST(PortfolioCodesOfAFolderAway, AFolderRenamedAwayAsATradingFileIsLookedAtIsNamed) {
  files_test::TempFolder temp;
  const std::string data = temp.dir() + "data/", away = temp.dir() + "away";
  std::filesystem::create_directories(data);
  writeBytes(data + "Alpha.EQU", tradingFile({{"ABC", "B"}}));
  writeBytes(data + "Growth.EQU", tradingFile({{"BHP", "B"}}));
  core::State state;
  state.PortfolioDataFolder = data;
  state.TempFolder = temp.dir();
  bool moved = false;
  files::setLookHook([&](std::string_view path) {
    if (!moved && path.ends_with("Growth.EQU")) {
      moved = true;
      std::filesystem::rename(data, away);
    }
  });
  std::string told;
  try {
    marketvalues::ListPortfolioCodes(state, true, false);
  } catch (const rt::Error& e) {
    told = e.description();
  }
  files::setLookHook({});
  EXPECT_TRUE(moved);
  EXPECT_NE(told.find("the folder " + temp.dir() + "data is not there"), std::string::npos) << told;
  EXPECT_FALSE(std::filesystem::exists(temp.dir() + "PFCodes.tmp"));
}

}  // namespace
