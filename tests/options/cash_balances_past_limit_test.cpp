// An option bought with the cash book on, whose posting would carry the bank's running balance
// to the amount limit: the cash book's sort within the save could store that balance only past
// the limit, where the reconciliation would call the line damaged. The save is refused once and
// writes nothing.
#include <gtest/gtest.h>

#include "options/options_test_support.h"
#include "options/save.h"

namespace {

using entry::Saved;
using entry_test::auditImage;
using entry_test::cashLineImage;

class CashBalancesPastLimit : public entry_test::SaverTest {
 protected:
  CashBalancesPastLimit() { s.OptionFileName = "Growth.Opt"; }
  void enterCall(double total) {
    s.EntryType = "CB";
    s.EntryCode = "XYZKO1";
    s.EntryDate = "1/3/04";
    s.EntryExpiryDate = "18/12/04";
    s.EntryStrikePrice = entry_test::amount(4.5);
    s.EntryReference = "C100";
    s.EntryUnits = entry_test::amount(10);
    s.EntryPrice = total / 10000;
    s.EntryCosts = {};
    s.EntryGst = {};
    s.EntryTotal = entry_test::amount(total);
    s.EntryAvgCost = total / 10;
    s.EntryUnitsPerContract = entry_test::amount(1000);
    s.EntryTotalUnits = entry_test::amount(10000);
    s.EntryAvgUnitCost = total / 10000;
    s.EntryBank = "101";
    s.EntryMemo = "";
    s.EntryBroker = "";
  }
};

TEST_F(CashBalancesPastLimit, ACallWhosePostingCarriesTheBankToTheLimitIsNotSaved) {
  cashBookMode();
  const std::string p = " Bought  1   OLD";
  const std::string list = auditImage("20040201", 60000000000, 535, 101, p);
  const std::string book = cashLineImage(101, "20040201", -60000000000, p, 535, -60000000000) +
                           cashLineImage(535, "20040201", 60000000000, p, 101, 60000000000);
  put("Growth.AL", list);
  put("Growth.CB", book);
  enterCall(60000000000);
  options::OptionSave how;
  how.bankBox = true;
  EXPECT_EQ(options::SaveOptionTransaction(s, errors, how).saved, Saved::failed);
  EXPECT_EQ(errors.messages, std::vector<std::string>{"Error: Amounts must be below 100000000000"});
  EXPECT_FALSE(exists("Growth.Opt"));
  EXPECT_EQ(file("Growth.AL"), list);
  EXPECT_EQ(file("Growth.CB"), book);
}

}  // namespace
