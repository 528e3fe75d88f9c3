// Figures past their limits in the upkeep tools: a confirmed trust distribution whose amounts
// add up past the amount limit is refused for its portfolio, nothing of it written; a search
// whose holdings add up past the money range tells it once and leaves the window as after any
// told failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/errors.h"
#include "framework/windows.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "upkeep/confirm_div.h"
#include "upkeep/findinv_window.h"
#include "upkeep/upkeep_windows.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

using files_test::writeBytes;
using upkeep_test::Dividend;
using upkeep_test::dividendImage;
using upkeep_test::Image;
using upkeep_test::lotImage;
using upkeep_test::money;

struct Silent : core::ErrorHost {
  void showMessage(const std::string&, const std::string&) override {}
};

std::string cashLine(std::int32_t account, double amount, std::int32_t contra) {
  Image i;
  i.i32(account)
      .text("20040101", 8)
      .text("Open", 10)
      .fixed(money(amount))
      .fixed(money(amount))
      .text("Opening balance", 50)
      .text("Y", 1)
      .i32(contra)
      .text("", 35);
  return i.bytes();
}

class ReaderFourConfirm : public upkeep_test::FolderTest {};

// Two extended amounts of 60,000,000,000 make a trust distribution of 120,000,000,000: its
// lines would be past the limit whatever the balances they join, as with a bank that opened
// 50,000,000,000 in debit.
TEST_F(ReaderFourConfirm, ATrustDistributionPastTheLimitIsRefusedForItsPortfolio) {
  struct Case {
    const char* what;
    std::string book;
  };
  const Case cases[] = {
      {"a new cash book", ""},
      {"a bank opened in debit",
       cashLine(101, -50000000000, 225) + cashLine(225, 50000000000, 101)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ThisComputerName = "HERE";
    put("QEL.ini", "[T]\r\nDiv0=Taxable, 0\r\nDiv1=Tax Free, 0\r\n");
    const std::string div = dividendImage(
        {.code = "GPT", .date = "20040630", .extended = {6e10, 6e10}});
    const std::string list(128, 'o');
    put("T.Div", div);
    put("T.CB", c.book);
    put("T.AL", list);
    Silent silent;
    std::vector<upkeep::Confirmation> lines;
    for (const auto& d : upkeep::ListUnconfirmed(s, {"T"}, silent)) lines.push_back({d, "101"});
    ASSERT_EQ(lines.size(), 1u);
    const auto outcome = upkeep::SaveConfirmations(s, lines);
    EXPECT_TRUE(outcome.saved.empty());
    EXPECT_EQ(upkeep::ConfirmOutcomeMessage(outcome),
              "Could not be written:\r\nT: Amounts must be below 100000000000");
    EXPECT_EQ(file("T.Div"), div);
    EXPECT_EQ(file("T.CB"), c.book);
    EXPECT_EQ(file("T.AL"), list);
  }
}

constexpr const char* kOverflow = "There is an unexpected error - Overflow Error 6";

struct SearchDesk : shell_test::Booted {
  core::State* state = nullptr;
  SearchDesk() { state = &boot(upkeep_test::DefineWindows, "Alpha"); }
};

std::string lots(int count) {
  const std::string one = lotImage({.units = 99999999999.0, .total = 99999999999.0, .auc = 1.0f});
  std::string many;
  for (int i = 0; i < count; ++i) many += one;
  return many;
}

// 9,300 lots of 99,999,999,999 units in one portfolio, or 5,000 in each of two whose overall
// total is past the range: the overflow is told once, no figure of the search is shown, the bar
// is hidden and the pointer back.
TEST(ReaderFourSearch, HoldingsPastTheMoneyRangeAreToldOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> files;
  };
  const Case cases[] = {
      {"one portfolio's holding", {{"Alpha.Equ", 9300}}},
      {"the overall total", {{"Alpha.Equ", 5000}, {"Beta.Equ", 5000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchDesk d;
    for (const auto& [name, count] : c.files)
      writeBytes(d.state->PortfolioDataFolder + name, lots(count));
    d.state->FindInvMode = "";
    auto& w = d.app.form<upkeep::FindInv>();
    w.show();
    ui::input::type(w.Text2[0], "1");
    ui::input::type(w.Text1, "abc");
    d.host.expectMessage(kOverflow);
    ui::input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.host.messages().size(), 1u);
    for (int r = 1; r <= w.SS1.maxRow(); ++r)
      for (int col = 3; col <= w.SS1.maxCol(); ++col)
        EXPECT_EQ(w.SS1.textRC(r, col), "") << r << "," << col;
    EXPECT_FALSE(w.ProgressBar1.visible());
    EXPECT_EQ(d.app.mousePointer(), ui::vbDefault);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
