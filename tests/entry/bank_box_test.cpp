// The bank box of a deposit or property entry with the bank ledgers on: the bank is the whole
// number its text starts with; a text with no number at its start, or one past the banks, is
// refused and nothing is written; blank and "0" are no bank.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "entry/savers.h"
#include "savers_test_support.h"

namespace {

using entry::Saved;
using entry_test::amount;

class BankBoxTest : public entry_test::SaverTest {};

TEST_F(BankBoxTest, TheBankIsTheNumberTheBoxStartsWith) {
  constexpr const char* kRefused = "Data Entry: BANK must be a bank account number from 1 to 3";
  struct Case {
    const char* typed;
    const char* ledger;  // the ledger the line goes to; nullptr: no line
    bool refused;
  };
  const Case cases[] = {
      {"2", "Bank2.Dat", false}, {"2a", "Bank2.Dat", false}, {"3x", "Bank3.Dat", false},
      {"7", nullptr, true},      {"7a", nullptr, true},      {"a", nullptr, true},
      {"2.5", nullptr, true},    {"", nullptr, false},       {"0", nullptr, false},
  };
  struct Saver {
    const char* what;
    const char* file;  // the transaction's own file
    const char* line;  // the ledger line's particulars
    double debit, credit;
    std::function<void(core::State&)> entry;
    std::function<entry::Outcome(core::State&, core::ErrorHost&)> save;
  };
  const entry::Shown shown{.bankBox = true};
  const Saver savers[] = {
      {"deposit", "Growth.Dep", "TD1 Deposit  Top up", 0, 5000,
       [](core::State& s) {
         s.EntryCode = "td1";
         s.EntryType = "C";
         s.EntryDeposit = amount(5000);
       },
       [&](core::State& s, core::ErrorHost& e) { return entry::SaveDeposit(s, e, shown); }},
      {"rent", "Growth.Pro", "HOUSE Rent:  Top up", 0, 1200,
       [](core::State& s) {
         s.EntryCode = "house";
         s.EntryType = "R";
         s.EntryIncome = amount(1200);
       },
       [&](core::State& s, core::ErrorHost& e) { return entry::SaveProperty(s, e, shown); }},
  };
  ledgers(3, true);
  for (const Saver& saver : savers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(saver.what) + " with the bank box \"" + c.typed + "\"");
      for (const char* f : {saver.file, "Bank2.Dat", "Bank3.Dat", "Bank7.Dat"})
        std::filesystem::remove(folder / f);
      errors.messages.clear();
      s.EntryDate = "30/6/2024";
      s.EntryMemo = "Top up";
      s.EntryBank = c.typed;
      saver.entry(s);
      const entry::Outcome out = saver.save(s, errors);
      EXPECT_EQ(out.saved, c.refused ? Saved::refused : Saved::done);
      EXPECT_EQ(errors.messages,
                c.refused ? std::vector<std::string>{kRefused} : std::vector<std::string>{});
      EXPECT_EQ(exists(saver.file), !c.refused);
      for (const char* ledger : {"Bank2.Dat", "Bank3.Dat", "Bank7.Dat"}) {
        const bool posted = c.ledger && std::string(c.ledger) == ledger;
        ASSERT_EQ(exists(ledger), posted) << ledger;
        if (posted) {
          EXPECT_EQ(file(ledger),
                    entry_test::ledgerImage("20240630", saver.line, saver.debit, saver.credit));
        }
      }
    }
  }
}

}  // namespace
