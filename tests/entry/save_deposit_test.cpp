/*
 * Exercises entry::SaveDeposit from the entry fields to the bytes on disk. Each test chooses a
 * bank mode, fills the entry state s, saves, and then checks what is in the test folder. Two files
 * matter: Growth.Dep takes the deposit record, and a bank ledger takes the money lines, Bank2.Dat
 * after ledgers(5, true) or Growth.b2 after ledgers(5, false). The mode must be set before the
 * save, since it decides which ledger is used and which bank numbers pass.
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

class SaveDepositTest : public entry_test::SaverTest {
 protected:
  // Sets the code, date, type and bank and nothing else. Amounts and memo stay as the last case
  // left them, so a loop must set again whatever it depends on.
  void deposit(const std::string& type, const std::string& bank) {
    s.EntryCode = "td1";
    s.EntryDate = "30/6/2024";
    s.EntryType = type;
    s.EntryBank = bank;
  }
  entry::Shown shown{.bankBox = true};
};

TEST_F(SaveDepositTest, TheRecordKeepsEveryAmountAsEntered) {
  ledgers(5, true);
  deposit("I", "0");
  s.EntryMemo = " Half year ";
  // Kept with its sign and four decimals: -1 is stored as -10000 and the interest of 120.0005 as
  // 1200005, without the rounding a ledger line gets.
  s.EntryDeposit = amount(-1);
  s.EntryInterestRate = 4.35f;
  s.EntryPeriodMonths = 12;
  s.EntryInterest = amount(120.0005);
  s.EntryExpenses = amount(10);
  s.EntryGst = amount(1);
  EXPECT_EQ(entry::SaveDeposit(s, errors, shown).saved, Saved::done);
  Image d;
  d.text(" ", 1)
      .text("TD1", 6)
      .text("20240630", 8)
      .text("I", 1)
      .text("Half year", 30)
      .fixed(-10000)
      .single(4.35f)
      .i16(12)
      .fixed(1200005)
      .fixed(100000)
      .fixed(10000)
      .text("8", 1)
      .text("", 11);
  EXPECT_EQ(file("Growth.Dep"), d.bytes());
  // Bank 0 stands for no bank, so no ledger is started for it although interest is entered and the
  // bank box shows.
  EXPECT_FALSE(exists("Bank0.Dat"));
}

// Money into the deposit's bank is a credit, money out a debit, each by its size, but costs
// kept negative are a credit of their negative amount; the interest line comes before the costs
// line, and costs carry their GST.
TEST_F(SaveDepositTest, LedgerLinesFollowTheMoney) {
  struct Case {
    const char* what;
    const char* type;
    double deposit, interest, expenses, gst;
    const char* memo;
    std::vector<entry_test::LedgerLine> lines;
  };
  const Case cases[] = {
      {"deposit", "C", 5000, 0, 0, 0, "Top up", {{"TD1 Deposit  Top up", 0, 5000}}},
      {"withdrawal", "C", -2000, 0, 0, 0, "", {{"TD1 Withdrawal  ", 2000, 0}}},
      {"rate only", "C", 0, 0, 0, 0, "", {{"TD1 Deposit  ", 0, 0}}},
      {"interest and costs",
       "I",
       0,
       120,
       10,
       1,
       "Jun",
       {{"TD1 Interest  Jun", 0, 120}, {"TD1 Costs  Jun", 11, 0}}},
      {"negative interest", "I", 0, -3, 0, 0, "Adj", {{"TD1 Interest  Adj", 3, 0}}},
      {"costs kept negative, GST not added",
       "I",
       0,
       0,
       -5,
       1,
       "",
       {{"TD1 Costs  Other Costs", 0, -5}}},
      {"interest rounded to three decimals",
       "I",
       0,
       120.0005,
       0,
       0,
       "",
       {{"TD1 Interest  ", 0, 120.001}}},
      {"particulars cut to the line",
       "C",
       1,
       0,
       0,
       0,
       "Transfer from the everyday account",
       {{"TD1 Deposit  Transfer from the", 0, 1}}},
  };
  ledgers(5, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Saves append, so the last case's lines must go before the next comparison. On the first pass
    // there is no file and remove just returns false.
    std::filesystem::remove(folder / "Bank2.Dat");
    deposit(c.type, "2");
    s.EntryMemo = c.memo;
    s.EntryDeposit = amount(c.deposit);
    s.EntryInterest = amount(c.interest);
    s.EntryExpenses = amount(c.expenses);
    s.EntryGst = amount(c.gst);
    EXPECT_EQ(entry::SaveDeposit(s, errors, shown).saved, Saved::done);
    EXPECT_EQ(file("Bank2.Dat"), entry_test::ledgerImages("20240630", c.lines));
  }
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SaveDepositTest, NoLedgerLineWithoutALedgerBank) {
  struct Case {
    const char* what;
    bool cashBook, bankOn, bankBox;
    const char* bank;
  };
  const Case cases[] = {
      {"no bank", false, true, true, "0"},
      {"bank box hidden", false, true, false, "2"},
      {"bank ledgers off", false, false, true, "2"},
      {"cash book on", true, true, true, "150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ledgers(5, false);
    // Set after ledgers() so that the case's own value is the one the save sees.
    s.BankOn = c.bankOn;
    if (c.cashBook) cashBookMode();
    deposit("C", c.bank);
    s.EntryDeposit = amount(10);
    EXPECT_EQ(entry::SaveDeposit(s, errors, {.bankBox = c.bankBox}).saved, Saved::done);
  }
  std::vector<std::string> names;
  // Listing the whole folder catches a ledger under any name, shared or the portfolio's own.
  for (const auto& e : std::filesystem::directory_iterator(folder.dir()))
    if (e.path().filename() != ".journal.lock")  // every save's folder lock
      names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Growth.Dep"});
}

TEST_F(SaveDepositTest, RefusedEntriesWriteNothing) {
  ledgers(5, false);
  struct Case {
    const char* bank;
    int months;
  };
  // With five ledgers bank 6 is one too many, and x2 is not a number. 32768 is one more than the
  // record's 16-bit months field holds; bank 2 is valid there, so the months alone cause that
  // refusal.
  for (const Case& c : {Case{"6", 12}, Case{"x2", 12}, Case{"2", 32768}}) {
    SCOPED_TRACE(c.bank);
    errors.messages.clear();
    deposit("C", c.bank);
    s.EntryDeposit = amount(10);
    s.EntryPeriodMonths = c.months;
    EXPECT_EQ(entry::SaveDeposit(s, errors, shown).saved, Saved::refused);
    EXPECT_EQ(errors.messages.size(), 1u);
    // Not even .journal.lock is left behind by a refusal.
    EXPECT_TRUE(std::filesystem::is_empty(folder.dir()));
  }
}

TEST_F(SaveDepositTest, AReadOnlyLedgerLeavesTheDepositsFileAsItWas) {
  ledgers(5, false);
  put("Growth.Dep", "");
  put("Growth.b2", "");
  // Growth.b2 is the ledger for bank 2 in this mode. Growth.Dep stays writable, so finding it
  // still empty shows that the two files are saved together or not at all.
  std::filesystem::permissions(folder / "Growth.b2", std::filesystem::perms::owner_read);
  deposit("C", "2");
  s.EntryDeposit = amount(10);
  EXPECT_EQ(entry::SaveDeposit(s, errors, shown).saved, Saved::failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(file("Growth.Dep"), "");
}

// Files are found without regard to the case of their names: the lines go to the files there
// are, and no second file appears beside them.
TEST_F(SaveDepositTest, FilesAreFoundWhateverTheCaseOfTheirNames) {
  ledgers(5, true);
  const std::string oldLine = ledgerImage("20240101", "older", 1, 0);
  put("BANK2.DAT", oldLine);
  put("growth.dep", "");
  deposit("C", "2");
  s.EntryDeposit = amount(10);
  EXPECT_EQ(entry::SaveDeposit(s, errors, shown).saved, Saved::done);
  EXPECT_EQ(file("BANK2.DAT"), oldLine + ledgerImage("20240630", "TD1 Deposit  ", 0, 10));
  // 96 bytes is exactly one deposit record, so the record went into the existing file once.
  EXPECT_EQ(file("growth.dep").size(), 96u);
  EXPECT_FALSE(exists("Bank2.Dat"));
  EXPECT_FALSE(exists("Growth.Dep"));
}

}  // namespace
