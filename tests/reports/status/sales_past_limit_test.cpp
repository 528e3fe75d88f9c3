// The realised gains report over a sale whose stored units, costs or totals no window could
// have written (at or past 100,000,000,000): the sale is named by its record, as a held lot of
// the holdings report is, and no report is made from the file.
#include <gtest/gtest.h>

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

using reports_test::Lot;

// Runs the realised gains builder over a two-record trading file, once for each amount that can
// reach the limit. SetUp has to come first, as it makes the folders and points the state at them;
// each case then overwrites Smith.Equ and builds again. The state and the error recorder are
// shared by all the cases.
class SalesPastLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    status_test::SelectSmith(state, folder);
    core::SetNumberFormats(state);
    state.ReportType = "RealCG";
    state.AllTransactions = true;
  }

  files_test::TempFolder temp;
  // Built from temp, so it must stay declared below it: members are initialised in declaration
  // order.
  std::filesystem::path folder{temp.dir()};
  core::State state;
  reports_test::RecordingErrors errors;
  bool noDataShown = false;
};

Lot sale(double units, double total, double proceeds) {
  return Lot{.code = "ABC",
             .type = "S",
             .buyDate = "20030701",
             .units = units,
             .buyTotal = total,
             .sellDate = "20040701",
             .sellTotal = proceeds};
}

TEST_F(SalesPastLimit, AreNamedAsDamagedAndNoReportIsMade) {
  struct Case {
    const char* what;
    Lot lot;
  };
  // sale() takes no costs or GST, so these two are set afterwards. The -1e11 shows that the limit
  // holds for the size of an amount, whatever its sign.
  Lot costs = sale(1000, 1000, 2000);
  costs.sellCosts = 1e11;
  Lot gst = sale(1000, 1000, 2000);
  gst.buyGst = -1e11;
  const Case cases[] = {
      {"units at the limit", sale(1e11, 1000, 2000)},
      {"a cost at the limit", sale(1000, 1e11, 2000)},
      {"proceeds at the limit", sale(1000, 1000, 1e11)},
      {"sale costs at the limit", costs},
      {"a purchase's GST at the negative limit", gst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written first, with no large amount, so that the sale is the "record 2" of the message.
    const Lot held{.code = "ABC", .buyDate = "20030701"};
    files_test::writeBytes(folder / "data/Smith.Equ", status_test::Images({held, c.lot}));
    // The whole list is compared below, so a message left from the previous case would fail this
    // one.
    errors.messages.clear();
    reports::BuildContext context{state, errors, noDataShown, "RealCG"};
    const reports::StatusReport built = reports::BuildRealisedGains(context);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{
                  "Realised Capital Gains: Some records of Smith.Equ are damaged:\r\nrecord 2: an "
                  "amount at or past the limit of 100000000000\r\n\r\nThe realised gains report "
                  "cannot be made from them: type their amounts afresh in the transaction list, "
                  "or delete their rows."});
    EXPECT_TRUE(built.abandoned);
    // Both lots carry the code ABC, so a row laid for either would be caught; having no rows
    // passes too.
    for (const auto& row : built.rows)
      for (const std::string& cell : row.cells) EXPECT_EQ(cell.find("ABC"), std::string::npos);
  }
}

}  // namespace
