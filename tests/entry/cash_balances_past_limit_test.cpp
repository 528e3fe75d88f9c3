// A purchase saved in cash-book mode whose posting would carry a bank's running balance to the
// amount limit: the sort after it could store the balance only past the limit, where the
// reconciliation and the valuation would call the line damaged. SAVE refuses once and writes
// nothing: the parcel, the audit list and the cash book stay as they were.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "entry/entry_test_support.h"
#include "entry/pfdata_window.h"
#include "entry/savers_test_support.h"
#include "platform/ui/input.h"

namespace entry {
namespace {

using entry_test::cashLineImage;
using entry_test::readBytes;
namespace input = ui::input;

TEST(CashBalancesPastLimit, APurchaseWhosePostingCarriesTheBankToTheLimitIsNotSaved) {
  struct Case {
    const char* what;
    const char* units;  // at 2.00 each, no brokerage
    bool refused;
  };
  const Case cases[] = {
      {"bank 101 at -120,000,000,000", "30000000000", true},
      {"bank 101 at -99,999,999,998", "19999999999", false},
  };
  const std::string p = " Bought   1   OLD";
  const std::string oldList = entry_test::auditImage("20030601", 60000000000, 530, 101, p);
  const std::string oldBook = cashLineImage(101, "20030601", -60000000000, p, 530, -60000000000) +
                              cashLineImage(530, "20030601", 60000000000, p, 101, 60000000000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    entry_test::Desk d;
    d.state.CashBookMode = -1;
    std::filesystem::create_directories(d.state.PortfolioDataFolder);
    entry_test::writeBytes(d.data("Growth.AL"), oldList);
    entry_test::writeBytes(d.data("Growth.CB"), oldBook);
    auto& w = d.open();
    auto enter = [](ui::TextBox& box, const std::string& text) {
      input::type(box, text);
      input::leave(box);
    };
    w.Text1.setText("BHP");
    w.Text2.setText("");
    enter(w.Text2, "1/7/03");
    enter(w.Text20, "101");
    enter(w.Text4, c.units);
    enter(w.Text5, "2");
    const std::size_t before = d.host.messages().size();
    if (c.refused) {
      d.host.expectMessage("Amounts must be below 100000000000");
      input::click(w.Command1);
      ASSERT_EQ(d.host.messages().size(), before + 1);
      EXPECT_EQ(d.host.messages().back().title, "Error");
      EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Equ")) &&
                   !readBytes(d.data("Growth.Equ")).empty());
      EXPECT_EQ(readBytes(d.data("Growth.AL")), oldList);
      EXPECT_EQ(readBytes(d.data("Growth.CB")), oldBook);
      // The entry stays to be mended.
      EXPECT_EQ(w.Text4.text(), c.units);
    } else {
      d.expectSaved();
      input::click(w.Command1);
      EXPECT_EQ(d.host.messages().size(), before);
      const std::string q = " Bought   19999999999   BHP";
      EXPECT_EQ(readBytes(d.data("Growth.CB")),
                cashLineImage(101, "20030601", -60000000000, p, 530, -60000000000) +
                    cashLineImage(101, "20030701", -39999999998, q, 530, -99999999998) +
                    cashLineImage(530, "20030601", 60000000000, p, 101, 60000000000) +
                    cashLineImage(530, "20030701", 39999999998, q, 101, 99999999998));
    }
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace entry
