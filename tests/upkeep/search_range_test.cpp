// The search's market values past the money range: never shown as a figure, told once through
// the shared error message, the rows and the window as after any told failure.
#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "framework/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "upkeep/findinv_window.h"
#include "upkeep/search.h"
#include "upkeep/upkeep_windows.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

namespace input = ui::input;
using files_test::writeBytes;
using upkeep::GridRow;
using upkeep_test::lotImage;

constexpr const char* kOverflow = "There is an unexpected error - Overflow Error 6";

TEST(SearchRangeTest, AValuePastTheMoneyRangeIsLeftEmptyAndNamed) {
  upkeep::SearchResult result;
  result.holdings.push_back({"Alpha", rt::Currency::fromInt(100), rt::Currency::fromInt(250)});
  auto rows = upkeep::SearchRows(result, "ABC", 1e14, true);
  EXPECT_EQ(rows, (std::vector<GridRow>{{"Alpha", "ABC", "100.", "2.50", "250.00", ""}}));
  EXPECT_TRUE(upkeep::ValuesPastRange(rows));
  upkeep::RecalculateValues(rows, 3.10);
  EXPECT_EQ(rows[0][5], "310.00");
  EXPECT_FALSE(upkeep::ValuesPastRange(rows));
  upkeep::RecalculateValues(rows, 1e13);
  EXPECT_EQ(rows[0][5], "");
  EXPECT_TRUE(upkeep::ValuesPastRange(rows));
}

struct SearchDesk : shell_test::Booted {
  core::State* state = nullptr;
  SearchDesk() {
    state = &boot(upkeep_test::DefineWindows, "Alpha");
    writeBytes(state->PortfolioDataFolder + "Alpha.Equ", lotImage({.units = 100, .auc = 2.5f}));
  }
};

// A price of 1e14 over 100 units: the search lists the holding without a value and tells
// the overflow once; Recalculate at a price that fits shows the value, and one past it again
// leaves the cell empty and tells it once.
TEST(SearchRangeTest, TheSearchTellsAValuePastTheMoneyRangeOnce) {
  SearchDesk d;
  d.state->FindInvMode = "";
  auto& w = d.app.form<upkeep::FindInv>();
  w.show();
  input::type(w.Text2[0], "1e14");
  input::type(w.Text1, "abc");
  d.host.expectMessage(kOverflow);
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(w.SS1.textRC(1, 1), "Alpha");
  EXPECT_EQ(w.SS1.textRC(1, 3), "100.");
  EXPECT_EQ(w.SS1.textRC(1, 6), "");
  EXPECT_FALSE(w.ProgressBar1.visible());
  EXPECT_EQ(d.app.mousePointer(), ui::vbDefault);
  w.Text2[0].setText("3.10");
  input::click(w.Command2);
  EXPECT_EQ(w.SS1.textRC(1, 6), "310.00");
  w.Text2[0].setText("1e13");
  d.host.expectMessage(kOverflow);
  input::click(w.Command2);
  d.host.verifyDone();
  EXPECT_EQ(w.SS1.textRC(1, 6), "");
  EXPECT_TRUE(d.host.failures().empty());
}

// A price past the range of money is no price read as 0: Find and Recalculate tell it as they
// tell a value past the range, the value cells left empty; a text that is no number stays 0.
TEST(SearchRangeTest, APricePastTheMoneyRangeIsToldAsAValuePastIt) {
  const struct {
    const char* price;
    bool told;
    const char* value;
  } cases[] = {
      {"900000000000000", true, ""}, {"1e15", true, ""},    {"99999999999999999999", true, ""},
      {"-1e15", true, ""},           {"abc", false, ".00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    SearchDesk d;
    d.state->FindInvMode = "";
    auto& w = d.app.form<upkeep::FindInv>();
    w.show();
    input::type(w.Text2[0], c.price);
    input::type(w.Text1, "abc");
    if (c.told) d.host.expectMessage(kOverflow);
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(w.SS1.textRC(1, 1), "Alpha");
    EXPECT_EQ(w.SS1.textRC(1, 6), c.value);
    if (c.told) d.host.expectMessage(kOverflow);
    input::click(w.Command2);
    d.host.verifyDone();
    EXPECT_EQ(w.SS1.textRC(1, 6), c.value);
    EXPECT_EQ(d.host.messages().size(), c.told ? 2u : 0u);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
