#include <gtest/gtest.h>

#include <string>

#include "framework/cpi.h"
#include "upkeep/gains_update.h"
#include "upkeep_test_support.h"

namespace {

using upkeep::PortfolioUpdate;
using Outcome = PortfolioUpdate::Outcome;

class PortfolioUpdatedAlone : public upkeep_test::FolderTest {
 protected:
  PortfolioUpdatedAlone() {
    s.ThisComputerName = "HERE";
    put("QEL.ini", "[PFInUse]\r\n");
  }
};

// A portfolio picked from the list and deleted meanwhile by another copy is named, and none of
// its files is made again; one that still has a file of its own gets its empty trading file.
TEST_F(PortfolioUpdatedAlone, OnlyAPortfolioStillThereGetsAnEmptyTradingFile) {
  put("h.cb", "x");
  const reports::IndexNumbers table({{"19950331", 114.7f}});

  const PortfolioUpdate gone = upkeep::UpdatePortfolioGains(s, table, "K", true);
  EXPECT_EQ(gone.outcome, Outcome::Failed);
  EXPECT_FALSE(exists("K.Equ"));
  EXPECT_EQ(upkeep::GainsUpdateMessage({gone}, false),
            "K could not be updated: the portfolio is no longer there");

  const PortfolioUpdate kept = upkeep::UpdatePortfolioGains(s, table, "H", true);
  EXPECT_EQ(kept.outcome, Outcome::Updated);
  EXPECT_EQ(file("H.Equ"), "");
  EXPECT_EQ(file("QEL.ini"), "[PFInUse]\r\n");
}

}  // namespace
