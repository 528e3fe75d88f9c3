// Option saves in a large portfolio, against copying the files they write once: a sale of calls
// and a call exercised (cash book on), each rewriting the options file and its sort, the
// cash book and its sort, the audit list and, for the exercise, the trading file. The open
// contracts of one code against reading the options file once, and the expiry of fifty
// contracts against copying it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/records.h"
#include "core/state.h"
#include "options/save.h"
#include "platform/files/fileops.h"

namespace {

// Times option saves, an open-contract lookup and an expiry run on a generated portfolio. The
// generators build four files as byte strings; the fixture keeps those bytes, writes them out, and
// can write them again, because a save changes the files it works on. Saving rounds therefore
// restore the files and build a new state with the clock paused, then time the save alone. A save
// that does not succeed ends the program, so a failed run cannot pass for a fast one.
struct LoudErrors : core::ErrorHost {
  // Reaching this means the save had something to report, so the text goes to stderr and the run
  // stops there.
  void showMessage(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "option save failed: %s\n", text.c_str());
    std::abort();
  }
};

constexpr int kOptions = 20000, kParcels = 20000, kLines = 50000, kEntries = 25000;

// The padding makes text order equal number order up to 99999, which the generated files rely on
// for their sorting: 2500 becomes "C02500". Six characters and the terminator fit the buffer.
std::string code(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "C%05d", i);
  return text;
}

// Four bought calls of each code, sorted as the options sort leaves them.
std::string optionsFile() {
  std::string bytes;
  core::OptionRecord r;
  r.OptType = "CB";
  r.ContractDate = "20040301";
  r.ExpiryDate = "18/12/04";
  r.StrikePrice = rt::Currency::fromDouble(4.5);
  // The figures agree with one another: 2530 over 10 contracts is 253 each, 253 over 1,000 units
  // is 0.253, and 10 times 1,000 is 10,000 units. Change one and the others must follow.
  r.OpenContracts = r.Contracts = rt::Currency::fromInt(10);
  r.ContractPrice = rt::Currency::fromInt(250);
  r.TotalAmount = rt::Currency::fromInt(2530);
  r.AvgContractCost = 253;
  r.UnitsPerContract = rt::Currency::fromInt(1000);
  r.TotalUnits = rt::Currency::fromInt(10000);
  r.AvgUnitCost = 0.253f;
  r.BankNo = "101";
  r.FormatMark = "7";
  for (int i = 0; i < kOptions; ++i) {
    // The record is reused, so only these three fields differ between contracts. i = 10000 gives
    // code "C02500", link 1 and contract "N10000".
    r.OptCode = code(i / 4);
    r.LinkNo = static_cast<std::int16_t>(i % 4 + 1);
    r.ContractNo = "N" + std::to_string(i);
    bytes += r.write();
  }
  return bytes;
}

std::string tradingFile() {
  std::string bytes;
  core::TradingRecord r;
  r.TransType = "B";
  r.BuyDate = "20040101";
  r.Units = rt::Currency::fromInt(100);
  r.BuyTotal = rt::Currency::fromInt(400);
  r.FormatMark = "8";
  for (int i = 0; i < kParcels; ++i) {
    // Cuts the code to three characters and adds a digit. i = 2500 takes code(1250), "C01250",
    // cuts it to "C01" and adds 0, giving "C010" with TransNo 1; the next parcel has the same code
    // and TransNo 2.
    r.Code = code(i / 2).substr(0, 3) + std::to_string(i / 2 % 10);
    r.TransNo = static_cast<std::int16_t>(i % 2 + 1);
    bytes += r.write();
  }
  return bytes;
}

std::string cashBook() {
  std::string bytes;
  core::CashBookLine l;
  l.Reference = "direct";
  l.Particulars = "older";
  for (int i = 0; i < kLines; ++i) {
    // The first 25,000 lines belong to account 101 at -10 and the rest to 535 at +10, so the book
    // is grouped by account and its amounts sum to zero.
    l.Account = i < kLines / 2 ? 101 : 535;
    l.TransDate = bench::dateKey(2003, i % 12 + 1, 1);
    l.Amount = rt::Currency::fromInt(i < kLines / 2 ? -10 : 10);
    bytes += l.write();
  }
  return bytes;
}

std::string auditList() {
  std::string bytes;
  core::AuditListEntry e;
  e.TransDate = "20030101";
  e.Reference = "direct";
  e.Amount = rt::Currency::fromInt(10);
  e.DebitAccount = rt::Currency::fromInt(535);
  e.CreditAccount = rt::Currency::fromInt(101);
  e.Particulars = "older";
  // One entry for every two cash book lines, with the same amount and accounts: 10 debited to 535
  // and credited to 101.
  for (int i = 0; i < kEntries; ++i) bytes += e.write();
  return bytes;
}

struct Fixture {
  std::string folder = bench::workFolder();
  struct Stored {
    std::string name, bytes;
  };
  // Declared after folder, and both are ready before the constructor body calls restore, which
  // needs them.
  std::vector<Stored> stored{{"Big.Opt", optionsFile()},
                             {"Big.Equ", tradingFile()},
                             {"Big.CB", cashBook()},
                             {"Big.AL", auditList()}};
  Fixture() { restore(); }
  void restore() const {
    for (const Stored& s : stored) files::writeFileAtomic(folder + s.name, s.bytes);
  }
  void copyAll() const {
    for (const Stored& s : stored) files::copyFile(folder + s.name, folder + "copy of " + s.name);
  }
  // Returns a new state on each call, so what one save leaves in its state does not reach the next
  // round.
  core::State state() const {
    core::State s;
    core::SetNumberFormats(s);
    s.PortfolioDataFolder = folder;
    s.CurrentPortfolio = "Big";
    s.OptionFileName = "Big.Opt";
    s.EquityFileName = "Big.Equ";
    s.CashBookMode = -1;
    return s;
  }
};

// The middle code's first call, record number and contract number.
constexpr int kPicked = kOptions / 2;

// Fills the entry fields as for a deal in the picked contract. With 4 contracts of 1,000 units
// that is 4,000 units, out of a holding of 10 open contracts. Code, strike, expiry and contract
// number repeat what optionsFile wrote for that record.
void enter(core::State& s, const char* type, double contracts, double total) {
  s.EntryType = type;
  s.EntryCode = code(kPicked / 4);
  s.EntryDate = "1/6/04";
  s.EntryExpiryDate = "18/12/04";
  s.EntryStrikePrice = rt::Currency::fromDouble(4.5);
  s.EntryReference = "S1";
  s.EntryUnits = rt::Currency::fromDouble(contracts);
  s.EntryPrice = 300;
  s.EntryTotal = rt::Currency::fromDouble(total);
  s.EntryUnitsPerContract = rt::Currency::fromInt(1000);
  s.EntryTotalUnits = rt::Currency::fromDouble(contracts * 1000);
  s.EntryBank = "101";
  s.EntryOrigContractNo = "N" + std::to_string(kPicked);
}

// The totals passed in fit 4 contracts: a sale at 300 is 1,200, less 30 makes 1170; an exercise of
// 4,000 units at 4.50 makes 18000.
bench::Body saving(std::function<std::shared_ptr<Fixture>()> fixture, const char* type,
                   double total) {
  return [fixture, type, total](benchmark::State& st) {
    auto f = fixture();
    LoudErrors errors;
    options::OptionSave how;
    // Record numbers count from 1 while kPicked counts from 0, so contract "N10000" is record
    // 10001.
    how.chosenRecord = kPicked + 1;
    how.bankBox = true;
    for (auto _ : st) {
      // Writing four files back would swamp the save, so it happens off the clock together with
      // the new state and its entry.
      st.PauseTiming();
      f->restore();
      core::State s = f->state();
      enter(s, type, 4, total);
      st.ResumeTiming();
      if (options::SaveOptionTransaction(s, errors, how).saved != entry::Saved::done) std::abort();
    }
  };
}

const bool registered = [] {
  auto fixture = bench::lazily<Fixture>();
  // Shared by the sale and the exercise, so both are held against the same copy of all four files.
  auto copying = [fixture](benchmark::State& st) {
    auto f = fixture();
    for (auto _ : st) f->copyAll();
  };
  bench::pair("sale of calls (cash book, 20,000 options)", "copying the four files",
              saving(fixture, "CS", 1170), copying);
  bench::pair("call exercised (cash book, 20,000 options)", "copying the four files",
              saving(fixture, "CE", 18000), copying);
  bench::pair(
      "open contracts of one code in 20,000 options", "reading the options file",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        // One state serves all rounds, as this body does not restore or rewrite files between
        // lookups.
        const core::State s = f->state();
        for (auto _ : st) benchmark::DoNotOptimize(options::OpenContracts(s, "CS", code(2500)));
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) benchmark::DoNotOptimize(files::readFile(f->folder + "Big.Opt"));
      });
  bench::pair(
      "expiry of 50 contracts in 20,000 options", "copying the options file",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        std::vector<std::int64_t> records;
        // Gives records 1, 401, 801 and so on to 19601. Steps of 400 are a multiple of four, so
        // each is the first contract of its code, and the codes lie 100 apart.
        for (int i = 0; i < 50; ++i) records.push_back(i * 400 + 1);
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          // The count returned must match the 50 records asked for; anything else ends the run
          // instead of being timed.
          if (options::SaveExpired(f->state(), records) != 50) std::abort();
        }
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) files::copyFile(f->folder + "Big.Opt", f->folder + "copy of Big.Opt");
      });
  return true;
}();

}  // namespace
