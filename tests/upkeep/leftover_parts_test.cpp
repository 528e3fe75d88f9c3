// Rows of the blanket dividend windows driven as a person uses them: a holding typed as nothing
// in the allocation, and a bank put on a line that a save leaves unconfirmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "framework/windows.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "upkeep/confirm_div_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/upkeep_windows.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

namespace input = ui::input;
using files_test::readBytes;
using files_test::writeBytes;
using upkeep_test::dividendImage;
using upkeep_test::lotImage;

struct Desk : shell_test::Booted {
  rt::FixedToday today{rt::dateSerial(2005, 7, 1)};
  core::State* state = nullptr;
  Desk() {
    state = &boot(upkeep_test::DefineWindows, "Alpha");
    state->ThisComputerName = "HERE";
  }
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }
  // The cells of a row of the grid, columns 3 to 7.
  static std::vector<std::string> amounts(ui::Grid& g, int row) {
    std::vector<std::string> cells;
    for (int c = 3; c <= 7; ++c) cells.push_back(g.textRC(row, c));
    return cells;
  }
};

// Beta's holding typed over as 0 (or less) before the Refresh: the Refresh splits it as a holding
// of nothing, never leaving it the amounts of its 500 shares, and WRITE DIVIDENDS gives Beta no
// dividend while Alpha gets its own.
TEST(BlanketHoldingTypedAsNothing, TheRefreshSplitsNothingAndNothingIsWritten) {
  struct Case {
    const char *holding, *franking;
    std::vector<std::string> beta;  // columns 3 to 7 after the Refresh
    upkeep_test::Dividend alpha;
  };
  const Case cases[] = {
      {"0", "100", {"0", "", "0.00", "0.00", "0.00"}, {.franked = 250, .imputed = 107.14}},
      {"0", "0", {"0", "0.00", "", "", "0.00"}, {.unfranked = 250}},
      {"0",
       "50",
       {"0", "0.00", "0.00", "0.00", "0.00"},
       {.franked = 125, .unfranked = 125, .imputed = 53.57}},
      {"-500", "100", {"-500", "", "0.00", "0.00", "0.00"}, {.franked = 250, .imputed = 107.14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holding) + " at " + c.franking + "%");
    Desk d;
    writeBytes(d.data("Alpha.Equ"), lotImage({.units = 1000, .auc = 2.52f}));
    writeBytes(d.data("Beta.Equ"), lotImage({.units = 500, .auc = 2.6399f}));
    d.state->FindInvMode = "BlanketDividends";
    auto& w = d.app.form<upkeep::FindInv>();
    w.show();
    input::type(w.Text1, "ABC");
    input::click(w.Command1);
    w.Text2[1].setText("15/9/08");
    w.Text3.setText("");
    input::type(w.Text3, c.franking);
    input::type(w.Text2[0], "0.25");
    input::click(w.Command3);
    const int alpha = w.SS1.textRC(1, 1) == "Alpha" ? 1 : 2;
    const int beta = 3 - alpha;
    ASSERT_EQ(w.SS1.textRC(beta, 1), "Beta");
    ASSERT_NE(w.SS1.textRC(beta, 7), "0.00");
    // The holding cell emptied and typed afresh, as the grid takes an edit.
    input::focus(w.SS1);
    w.SS1.clickCell(beta, 3);
    input::keys(w, "{DEL}~" + std::string(c.holding) + "~");
    ASSERT_FALSE(w.SS1.editing());
    input::click(w.Command3);
    EXPECT_EQ(Desk::amounts(w.SS1, beta), c.beta);
    input::click(w.Command4);
    EXPECT_EQ(readBytes(d.data("Alpha.Div")), dividendImage(c.alpha));
    EXPECT_FALSE(std::filesystem::exists(d.data("Beta.Div")));
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A bank typed on C's line, which the person does not confirm yet, while A's line is confirmed
// and saved: the list built afresh after the save still holds C's bank, so C's line is then
// confirmed with it and saved with it, as the person typed it.
TEST(ConfirmationBankNotConfirmed, ASaveKeepsItOnItsLine) {
  Desk d;
  writeBytes(d.data("A.Div"), dividendImage({.code = "BHP", .franked = 100, .bank = "101"}));
  const std::string c = dividendImage({.code = "NAB", .franked = 40});
  writeBytes(d.data("C.Div"), c);
  auto& w = d.app.form<upkeep::ConfirmDiv>();
  w.show();
  ASSERT_EQ(w.SS1.textRC(3, 4), "C");
  input::focus(w.SS1);
  w.SS1.clickCell(3, 7);
  input::keys(w, "102~");
  ASSERT_EQ(w.SS1.textRC(3, 7), "102");
  w.SS1.doubleClickCell(1, 5);
  input::choose(w.cdSaveCng);
  EXPECT_EQ(readBytes(d.data("A.Div")),
            dividendImage({.code = "BHP", .franked = 100, .unconfirmed = " ", .bank = "101"}));
  EXPECT_EQ(readBytes(d.data("C.Div")), c);
  ASSERT_EQ(w.SS1.textRC(1, 4), "C");
  EXPECT_EQ(w.SS1.textRC(1, 5), "UNCONFIRMED");
  EXPECT_EQ(w.SS1.textRC(1, 7), "102");
  w.SS1.doubleClickCell(1, 5);
  EXPECT_EQ(w.SS1.textRC(1, 5), "Confirmed");
  input::choose(w.cdSaveCng);
  EXPECT_EQ(readBytes(d.data("C.Div")),
            dividendImage({.code = "NAB", .franked = 40, .unconfirmed = " ", .bank = "102"}));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
