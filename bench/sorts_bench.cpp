// The transaction and cash-book sorts against copying the same file; the trading sort of
// 100,000 records also against a synced copy made by another process (dd with fsync), the floor
// of what a sort that rewrites the file as a whole can cost.
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "bench_support.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/fileops.h"

namespace {

// Treats whatever message a sort shows as a failure and ends the process, so a sort that stopped
// early can't pass for a fast one.
struct QuietHost : core::SortHost {
  void showMessage(const std::string& text, const std::string&) override {
    std::fprintf(stderr, "sort failed: %s\n", text.c_str());
    std::abort();
  }
};

// A portfolio of a few hundred codes bought over twenty years, numbered in turn.
std::string tradingFile(int n, int markedPercent) {
  // Seeded from the arguments, so a given size and share of marks yields the same file in each run
  // and timings can be compared.
  std::mt19937 random(n + markedPercent);
  std::string bytes;
  bytes.reserve(std::size_t(n) * core::TradingRecord::kLength);
  core::TradingRecord r;
  r.FormatMark = "8";
  for (int i = 0; i < n; ++i) {
    const unsigned code = random() % 600;
    // Letters from the two base-26 digits of a number below 600, the low digit first: 27 becomes
    // BBX. The second letter goes no further than X, so the 600 codes are distinct.
    r.Code = std::string{char('A' + code % 26), char('A' + code / 26 % 26), 'X'};
    const bool shortSell = random() % 20 == 0;
    r.TransType = shortSell ? "Z" : "B";
    // The remainder runs from 0 to 99, so 0 percent marks nothing and 30 marks the draws from 0 to
    // 29.
    r.Status = int(random() % 100) < markedPercent ? "X" : " ";
    // Runs from 1 to 30,000 to stay within 16 bits, so larger files repeat transaction numbers.
    r.TransNo = static_cast<std::int16_t>(i % 30000 + 1);
    const int year = 2000 + int(random() % 20), month = 1 + int(random() % 9);
    const std::string date = bench::dateKey(year, month, 10 + int(random() % 18));
    (shortSell ? r.SellDate : r.BuyDate) = date;
    // Carries the record's original position, which keeps records distinct even where code, date
    // and number agree.
    r.Memo = "parcel " + std::to_string(i);
    bytes += r.write();
  }
  return bytes;
}

// Five bank accounts with a few lines a day: many lines share an account and a date.
std::string cashBook(int n) {
  std::mt19937 random(n);
  std::string bytes;
  bytes.reserve(std::size_t(n) * core::CashBookLine::kLength);
  core::CashBookLine l;
  for (int i = 0; i < n; ++i) {
    // Five accounts and 3,360 possible dates make 16,800 pairs. At 300,000 lines about 18 share a
    // pair, so ties are common.
    l.Account = 101 + int(random() % 5);
    const int year = 2015 + int(random() % 10), month = 1 + int(random() % 12);
    l.TransDate = bench::dateKey(year, month, 1 + int(random() % 28));
    l.Amount = rt::Currency::fromRaw(std::int64_t(random() % 2000000) - 1000000);
    l.Particulars = "line " + std::to_string(i);
    l.Reconciled = random() % 2 ? "Y" : " ";
    bytes += l.write();
  }
  return bytes;
}

// `bytes` keeps the unsorted original, `path` is the file a sort works on and `copy` is where the
// reference copies go.
struct Fixture {
  std::string path, copy, bytes;
  void restore() const { files::writeFileAtomic(path, bytes); }
};

// A copy through dd, synced before it ends, as a process of its own.
void ddCopy(const std::string& from, const std::string& to) {
  // The single quotes are needed for the spaces in "copy of ..." names, so neither path may
  // contain a single quote itself.
  const std::string command = "dd if='" + from + "' of='" + to + "' bs=1M conv=fsync status=none";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "dd failed: %s\n", command.c_str());
    std::abort();
  }
}

template <class Sort>
void sortPair(const std::string& name, const std::string& fileName,
              std::function<std::string()> make, Sort sort, bool againstDd = false) {
  const std::string folder = bench::workFolder();
  auto fixture = std::make_shared<Fixture>();
  // Builds the file on first use, for whichever side runs first, and both sides then share it.
  // Empty `bytes` mean not built yet, so `make` must return something or each call would build
  // again.
  auto ready = [fixture, folder, fileName, make] {
    if (fixture->bytes.empty()) {
      fixture->path = folder + fileName;
      fixture->copy = folder + "copy of " + fileName;
      fixture->bytes = make();
      fixture->restore();
    }
    return fixture;
  };
  auto subject = [ready, folder, fileName, sort](benchmark::State& st) {
    auto f = ready();
    core::State state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.EquityFileName = fileName;
    // The name up to the dot, so T10000m0.Equ gives T10000m0 and C10000.CB gives C10000.
    state.CurrentPortfolio = fileName.substr(0, fileName.find('.'));
    state.QuietSort = true;
    QuietHost host;
    for (auto _ : st) {
      // The sort rewrites its file, so without a restore the second pass would get sorted input.
      // The clock stops meanwhile to keep that write out of the result.
      st.PauseTiming();
      f->restore();
      st.ResumeTiming();
      sort(state, host);
    }
  };
  bench::pair(name, "copying the file", subject, [ready](benchmark::State& st) {
    auto f = ready();
    for (auto _ : st) files::copyFile(f->path, f->copy);
  });
  // Registers the same subject a second time, now measured against the synced copy.
  if (againstDd)
    bench::pair(name + ", against dd", "dd conv=fsync of the file", subject,
                [ready](benchmark::State& st) {
                  auto f = ready();
                  for (auto _ : st) ddCopy(f->path, f->copy);
                });
}

const bool registered = [] {
  for (const int n : {10000, 100000, 300000}) {
    for (const int marked : {0, 30}) {
      const std::string label = std::to_string(n) + (marked ? " (30% marked)" : "");
      // Size and share of marks are both in the name, because the files lie in one work folder and
      // would otherwise replace each other.
      const std::string file = "T" + std::to_string(n) + "m" + std::to_string(marked) + ".Equ";
      sortPair(
          "trading sort " + label, file, [=] { return tradingFile(n, marked); },
          [](core::State& s, core::SortHost& h) { core::SortTrading(s, h); },
          n == 100000 && marked == 0);
    }
  }
  for (const int n : {10000, 100000, 300000})
    sortPair(
        "cash-book sort " + std::to_string(n), "C" + std::to_string(n) + ".CB",
        [=] { return cashBook(n); },
        [](core::State& s, core::SortHost& h) { core::SortCashBook(s, h); });
  return true;
}();

}  // namespace
