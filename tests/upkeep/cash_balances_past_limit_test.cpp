// Confirming a dividend whose posting would carry the bank's running balance to the amount
// limit: the portfolio is named as not written, with the words of a typed amount past the
// limit, and its dividend file, audit list and cash book stay as they were; another
// portfolio of the same confirmation is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "upkeep/confirm_div.h"
#include "upkeep_test_support.h"

namespace {

using upkeep_test::Dividend;
using upkeep_test::dividendImage;
using upkeep_test::Image;
using upkeep_test::money;

struct Silent : core::ErrorHost {
  void showMessage(const std::string&, const std::string&) override {}
};

std::string bankLine(double amount, double balance) {
  Image i;
  i.i32(101)
      .text("20040101", 8)
      .text("Open", 10)
      .fixed(money(amount))
      .fixed(money(balance))
      .text("Opening balance", 50)
      .text("Y", 1)
      .i32(0)
      .text("", 35);
  return i.bytes();
}

class CashBalancesPastLimit : public upkeep_test::FolderTest {};

TEST_F(CashBalancesPastLimit, AConfirmationCarryingTheBankToTheLimitWritesNothingOfItsPortfolio) {
  s.ThisComputerName = "HERE";
  put("QEL.ini", "[PFInUse]\r\n");
  const std::string div = dividendImage(
      {.code = "BHP", .date = "20040315", .franked = 60000000000, .unfranked = 0});
  const std::string book = bankLine(60000000000, 60000000000);
  const std::string list(128, 'o');
  put("P.Div", div);
  put("P.CB", book);
  put("P.AL", list);
  put("Q.Div", div);
  Silent silent;
  std::vector<upkeep::Confirmation> lines;
  for (const auto& d : upkeep::ListUnconfirmed(s, {"P", "Q"}, silent)) lines.push_back({d, "101"});
  ASSERT_EQ(lines.size(), 2u);
  const auto outcome = upkeep::SaveConfirmations(s, lines);
  EXPECT_EQ(outcome.saved, std::vector<std::string>{"Q"});
  EXPECT_EQ(upkeep::ConfirmOutcomeMessage(outcome),
            "Written: Q\r\nCould not be written:\r\nP: Amounts must be below 100000000000");
  EXPECT_EQ(file("P.Div"), div);
  EXPECT_EQ(file("P.CB"), book);
  EXPECT_EQ(file("P.AL"), list);
  EXPECT_TRUE(exists("Q.CB"));
}

}  // namespace
