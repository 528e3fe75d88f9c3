/*
 * Checks how a property entry is saved: the record added to Growth.Pro and the money posted to a
 * bank ledger. property() fills the shared entry state with the common fields, each test adds its
 * amounts and calls SaveProperty, and the resulting files are compared byte for byte. The ledger
 * or cash-book mode has to be chosen before the save, as it decides where money is posted. Refused
 * and failed saves are checked for leaving the files alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "entry/savers.h"
#include "savers_test_support.h"

namespace {

using entry::Saved;
using entry_test::amount;
using entry_test::Image;
using entry_test::ledgerImage;
using entry_test::money;
using rt::Currency;

class SavePropertyTest : public entry_test::SaverTest {
 protected:
  // The space and lower case in the code are deliberate: the files must hold "HOUSE". No amounts
  // are set here.
  void property(const std::string& type) {
    s.EntryCode = " house";
    s.EntryDate = "1/2/24";
    s.EntryType = type;
    s.EntryMemo = "Lot 7";
    s.EntryBank = "2";
  }
  entry::Shown shown{.bankBox = true};
};

TEST_F(SavePropertyTest, TheRecordKeepsEveryAmountAsEntered) {
  ledgers(5, false);
  property("A");
  s.EntryPurchase = amount(350);
  s.EntryLoan = amount(280);
  // Exactly 1,000,000 is still accepted as GST.
  s.EntryGst = amount(1000000);
  s.EntryExpenses = amount(3);
  s.EntryIncome = amount(4);
  s.EntrySale = amount(5);
  EXPECT_EQ(entry::SaveProperty(s, errors, shown).saved, Saved::done);
  // Amounts are stored in ten-thousandths, so 350 becomes 3500000. They all differ, which makes a
  // swapped pair of fields show.
  Image p;
  p.text(" ", 1)
      .text("HOUSE", 6)
      .text("20240201", 8)
      .text("A", 1)
      .text("Lot 7", 30)
      .fixed(3500000)
      .fixed(50000)
      .fixed(2800000)
      .fixed(0)
      .fixed(30000)
      .fixed(40000)
      .fixed(10000000000LL)
      .text("", 1)
      .text("", 25);
  EXPECT_EQ(file("Growth.Pro"), p.bytes());
}

TEST_F(SavePropertyTest, LedgerItemsFollowTheMoney) {
  struct Case {
    const char* what;
    const char* type;
    double purchase, sale, loan, expenses, income;
    std::vector<entry_test::LedgerLine> lines;
  };
  // The first ledger amount is money out, the second money in. A negative entry changes sides: a
  // loan of -280 is posted as 280 out, an expense of -50 as 50 in.
  const Case cases[] = {
      {"purchase with a loan",
       "A",
       350,
       0,
       280,
       0,
       0,
       {{"HOUSE Purchase:  Lot 7", 350, 0}, {"HOUSE Loan:  Lot 7", 0, 280}}},
      {"loan alone", "A", 0, 0, 280, 0, 0, {{"HOUSE Loan:  Lot 7", 0, 280}}},
      {"sale paying out the loan",
       "X",
       0,
       500,
       -280,
       0,
       0,
       {{"HOUSE Sale:  Lot 7", 0, 500}, {"HOUSE Loan:  Lot 7", 280, 0}}},
      {"expense", "E", 0, 0, 0, 75.25, 0, {{"HOUSE Expense:  Lot 7", 75.25, 0}}},
      {"expense refunded", "E", 0, 0, 0, -50, 0, {{"HOUSE Expense :  Lot 7", 0, 50}}},
      {"rent", "R", 0, 0, 0, 0, 1200, {{"HOUSE Rent:  Lot 7", 0, 1200}}},
      {"rent repaid", "R", 0, 0, 0, 0, -100, {{"HOUSE Rent:  Lot 7", 100, 0}}},
  };
  ledgers(5, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each save appends to the ledger, so it is removed to leave only this case's lines.
    std::filesystem::remove(folder / "Bank2.Dat");
    property(c.type);
    // All five amounts are set each round, or those of the previous case would be posted again.
    s.EntryPurchase = amount(c.purchase);
    s.EntrySale = amount(c.sale);
    s.EntryLoan = amount(c.loan);
    s.EntryExpenses = amount(c.expenses);
    s.EntryIncome = amount(c.income);
    EXPECT_EQ(entry::SaveProperty(s, errors, shown).saved, Saved::done);
    EXPECT_EQ(file("Bank2.Dat"), entry_test::ledgerImages("20240201", c.lines));
  }
}

TEST_F(SavePropertyTest, CashBookModeStoresTheRecordAlone) {
  cashBookMode();
  // Bank ledgers are switched on too, yet the rent must reach neither audit list nor cash book.
  s.BankOn = true;
  s.BankCount = 5;
  property("R");
  s.EntryBank = "0";
  s.EntryIncome = amount(10);
  EXPECT_EQ(entry::SaveProperty(s, errors, shown).saved, Saved::done);
  EXPECT_TRUE(exists("Growth.Pro"));
  EXPECT_FALSE(exists("Growth.AL"));
  EXPECT_FALSE(exists("Growth.CB"));
}

TEST_F(SavePropertyTest, GstTooLargeToBeRealIsRefused) {
  ledgers(5, false);
  property("E");
  s.EntryExpenses = amount(10);
  s.EntryGst = Currency::fromRaw(10000000100LL);  // 1,000,000.01
  EXPECT_EQ(entry::SaveProperty(s, errors, shown).saved, Saved::refused);
  EXPECT_EQ(errors.messages.size(), 1u);
  // Not even the journal lock is left, so the refusal comes before the folder is taken.
  EXPECT_TRUE(std::filesystem::is_empty(folder.dir()));
}

// The record and its ledger items are one save: a ledger that cannot be written leaves the
// property file as it was, and the failure is told.
TEST_F(SavePropertyTest, AReadOnlyLedgerLeavesThePropertyFileAsItWas) {
  ledgers(5, false);
  // The length of one whole property record.
  const std::string older(128, 'p');
  put("Growth.Pro", older);
  // The ledger must exist before it can be made read-only.
  put("Growth.b2", "");
  std::filesystem::permissions(folder / "Growth.b2", std::filesystem::perms::owner_read);
  property("A");
  s.EntryPurchase = amount(350);
  s.EntryLoan = amount(280);
  EXPECT_EQ(entry::SaveProperty(s, errors, shown).saved, Saved::failed);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(errors.messages[0].rfind("Error: ", 0), 0u) << errors.messages[0];
  EXPECT_EQ(file("Growth.Pro"), older);
  EXPECT_EQ(file("Growth.b2"), "");
}

}  // namespace
