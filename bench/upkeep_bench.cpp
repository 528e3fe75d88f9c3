// The equity upkeep tools against the file work they cannot avoid: the search of every
// portfolio against reading their trading files once, the blanket write against copying the
// dividend files, and a bonus issue against sorting the trading file it rewrites.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "upkeep/adjust.h"
#include "upkeep/blanket.h"
#include "upkeep/code_change.h"
#include "upkeep/confirm_div.h"
#include "upkeep/gains_update.h"
#include "upkeep/search.h"

namespace {

// Builds sample data folders and registers pairs of timed bodies over them, an upkeep call first
// and plainer file work second. Each fixture writes its files in its constructor; most also keep
// the original bytes in memory, and restore() puts them back with the clock stopped before a run
// of the tool. The two code-change fixtures flip a direction flag instead, so that one run undoes
// another. Random fields come from seeded generators, which makes the data repeatable. Code
// numbers turn into letters with the first letter moving fastest: 0 is AAA, 1 is BAA, 26 is ABA.
std::string codeOf(unsigned i) {
  return std::string{char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676 % 26)};
}

// Returns n trading records joined as file bytes, in no order of code; fixtures that want an
// ordered file pass the result through SortTradingBytes. The same n and seed give the same lots on
// each call, while a different seed for each portfolio keeps them from being copies of one
// another.
std::string lots(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes;
  core::TradingRecord r;
  r.FormatMark = "8";
  for (int i = 0; i < n; ++i) {
    // ABC would be code number 1378 (0 + 1 x 26 + 2 x 676), out of reach of numbers below 600, so
    // exactly one lot in 50 carries it: 10 of 500, 100 of 5,000, 400 of 20,000. Raising the 600
    // beyond 1378 would break that count.
    r.Code = i % 50 == 0 ? "ABC" : codeOf(random() % 600);
    r.TransType = random() % 5 == 0 ? "S" : "B";
    // Numbers start at 1 and would begin again after 30,000, which keeps them within a signed
    // 16-bit field, whose limit is 32,767.
    r.TransNo = static_cast<std::int16_t>(i % 30000 + 1);
    const int year = 2000 + int(random() % 20), month = 1 + int(random() % 12);
    // Days stop at 28, so that whatever month is drawn, February included, the date exists.
    r.BuyDate = bench::dateKey(year, month, 1 + int(random() % 28));
    r.Units = rt::Currency::fromInt(100 + random() % 900);
    r.BuyTotal = rt::Currency::fromInt(1000 + random() % 9000);
    r.BuyAUC = 2.5f;
    bytes += r.write();
  }
  return bytes;
}

// 200 portfolios of 500 lots, each with 1,000 dividends.
struct Portfolios {
  core::State state;
  std::vector<std::string> names;
  // Kept in memory so that restore() need not generate the records again; the reference body also
  // takes its list of paths from here.
  std::vector<std::pair<std::string, std::string>> dividends;  // path, bytes
  Portfolios() {
    const std::string folder = bench::workFolder() + "portfolios/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.ThisComputerName = "BENCH";
    for (int p = 0; p < 200; ++p) {
      const std::string name = "P" + std::to_string(p);
      names.push_back(name);
      // The trading files are written once and left out of restore(), which covers only the
      // dividend files that the blanket write is given to change.
      files::writeFileAtomic(folder + name + ".Equ", lots(500, unsigned(p)));
      std::string div;
      core::DividendRecord d;
      d.DivType = "D";
      d.FormatMark = "8";
      for (int i = 0; i < 1000; ++i) {
        // Numbers 0 to 599, with 0 to 399 used twice. None of them spells ABC, so the code of the
        // blanket rows is not yet in any of these files.
        d.Code = codeOf(unsigned(i % 600));
        d.DivDate = bench::dateKey(2000 + i % 20, 1 + i % 12, 1 + i % 28);
        div += d.write();
      }
      dividends.emplace_back(folder + name + ".Div", std::move(div));
    }
    restore();
  }
  void restore() const {
    for (const auto& [path, bytes] : dividends) files::writeFileAtomic(path, bytes);
  }
};

// One trading file of 20,000 lots; 200 of them of the code adjusted.
struct BigFile {
  core::State state;
  std::string bytes;
  upkeep::Adjustment bonus;
  BigFile() {
    const std::string folder = bench::workFolder() + "adjust/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.EquityFileName = "Big.Equ";
    state.AdjustmentFileName = "Big.Adj";
    state.PriceFormat = "#######.00##";
    state.UnitCostFormat = "########.00###";
    std::string all = lots(20000, 7);
    // Sorted before it is kept, so that the lot.record values taken from bytes below belong to the
    // very file that restore() writes.
    core::SortTradingBytes(all);
    bytes = all;
    bonus.kind = upkeep::AdjustKind::Bonus;
    bonus.code = "ABC";
    bonus.codeName = "ABC LTD";
    bonus.dateText = "1/7/05";
    bonus.ratioNew = bonus.ratioHeld = rt::Currency::fromInt(1);
    // The file has 400 lots of ABC, and the adjustment takes the first 200 that HeldLots returns.
    // Each entry gives the record, the units before and the units after; at one new for one held
    // the units double, so 500 becomes 1,000.
    for (const upkeep::HeldLot& lot : upkeep::HeldLots(bytes, "ABC")) {
      if (bonus.lots.size() == 200) break;
      bonus.lots.push_back({lot.record, lot.units, lot.units + lot.units});
    }
    restore();
  }
  // Puts back both files that belong to an adjustment: the trading file with its units as before
  // the bonus, and an empty adjustment file, so that each run starts from the same point.
  void restore() const {
    files::writeFileAtomic(state.PortfolioDataFolder + state.EquityFileName, bytes);
    files::writeFileAtomic(state.PortfolioDataFolder + state.AdjustmentFileName, "");
  }
};

// SortTrading needs a host to report to; this one drops the messages.
struct QuietHost : core::SortHost {
  void showMessage(const std::string&, const std::string&) override {}
};

// Registers the first three pairs while static objects are initialized. The bodies ask for their
// fixture as their first step, outside the timed loop, so building it does not count in the
// figures.
const bool registered = [] {
  auto portfolios = bench::lazily<Portfolios>();
  bench::pair(
      "search of 200 portfolios of 500 lots", "reading their trading files",
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        for (auto _ : st)
          benchmark::DoNotOptimize(upkeep::SearchHoldings(f->state, f->names, "abc"));
      },
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        for (auto _ : st)
          for (const std::string& name : f->names)
            benchmark::DoNotOptimize(files::readFile(f->state.PortfolioDataFolder + name + ".Equ"));
      });
  bench::pair(
      "blanket write to 200 portfolios of 1,000 dividends", "copying their dividend files",
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        std::vector<upkeep::BlanketRow> rows;
        // One row for each portfolio, built once before the loop and passed unchanged to each run.
        for (const std::string& name : f->names) rows.push_back({name, "ABC", "", "10.00", "4.29"});
        for (auto _ : st) {
          st.PauseTiming();
          // Without this a second run would meet dividend files that already hold the first run's
          // dividends, and would not repeat the same work.
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(upkeep::WriteBlanketDividends(f->state, rows, "20080915"));
        }
      },
      [portfolios](benchmark::State& st) {
        auto f = portfolios();
        // The copies go to new names beside the originals, so the sources are unchanged and need
        // no restore between runs.
        for (auto _ : st)
          for (const auto& d : f->dividends) files::copyFile(d.first, d.first + ".copy");
      });
  auto big = bench::lazily<BigFile>();
  bench::pair(
      "1:1 bonus on 200 lots of a 20,000-lot file", "SortTrading of that file",
      [big](benchmark::State& st) {
        auto f = big();
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(upkeep::ApplyAdjustment(f->state, f->bonus));
        }
      },
      [big](benchmark::State& st) {
        auto f = big();
        QuietHost host;
        // A copy, so that QuietSort is set for the sort alone and not in the fixture's state,
        // which the bonus body also uses.
        core::State state = f->state;
        state.QuietSort = true;
        for (auto _ : st) {
          st.PauseTiming();
          // Brings back the ordered bytes, so the sort is given the same input in every run.
          f->restore();
          st.ResumeTiming();
          core::SortTrading(state, host);
        }
      });
  return true;
}();

// ---- The all-portfolio tools: the gains update, the code change, the confirmation ----

// Lots bought from 1984 to 2003, a third of them sold some years later, so that most look up
// a quarter of the index list.
std::string gainsLots(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes;
  core::TradingRecord r;
  r.FormatMark = "8";
  for (int i = 0; i < n; ++i) {
    r.Code = codeOf(random() % 600);
    // The type goes by position: lots 0, 3, 6 and so on are sales, which makes 1,667 of 5,000.
    r.TransType = i % 3 == 0 ? "S" : "B";
    r.TransNo = static_cast<std::int16_t>(i % 30000 + 1);
    const int year = 1984 + int(random() % 20), month = 1 + int(random() % 12);
    r.BuyDate = bench::dateKey(year, month, 1 + int(random() % 28));
    if (r.TransType == "S") {
      // A sale falls one to four calendar years after the purchase, so never before it; a lot
      // bought in 2003 is sold by 2007 at the latest.
      const int sold = year + 1 + int(random() % 4), soldMonth = 1 + int(random() % 12);
      r.SellDate = bench::dateKey(sold, soldMonth, 1 + int(random() % 28));
    } else {
      // r is reused from lot to lot, so a purchase must drop the date left by the sale before it:
      // lot 1 would otherwise carry the sell date of lot 0. SellTotal below goes back to zero for
      // the same reason.
      r.SellDate.clear();
    }
    r.BuyTotal = rt::Currency::fromInt(1000 + random() % 9000);
    r.SellTotal = r.TransType == "S" ? rt::Currency::fromInt(1000 + random() % 9000)
                                     : rt::Currency();
    bytes += r.write();
  }
  return bytes;
}

// 20 portfolios of 5,000 lots and a 60-quarter index list (1985 to 1999).
struct GainsFixture {
  core::State state;
  std::vector<std::string> names;
  // The member has the same name as the files namespace. The calls below still reach the
  // namespace, because a name before :: is looked up only among namespaces and types.
  std::vector<std::pair<std::string, std::string>> files;  // path, bytes
  GainsFixture() {
    const std::string folder = bench::workFolder() + "gains/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.SystemFolder = folder;
    state.ThisComputerName = "BENCH";
    std::string index;
    for (int q = 0; q < 60; ++q) {
      // Quarter 0 gives 31/3/85 and quarter 59 gives 31/12/99. Purchases run from 1984 to 2003, so
      // some fall before the first entry and some after the last.
      const int year = 85 + q / 4, month = 3 * (q % 4 + 1);
      // Of the four closing months, March and December have 31 days, June and September 30.
      const int day = month == 3 || month == 12 ? 31 : 30;
      std::string date = std::to_string(day) + "/" + std::to_string(month) + "/" +
                         std::to_string(year);
      // Each entry is 12 bytes, so the date must fill exactly eight: 31/3/85 gets one trailing
      // space, while 31/12/85 already fits.
      date.resize(8, ' ');
      const float value = 70.0f + static_cast<float>(q) * 0.9f;
      // The value is stored as the raw bytes of the float, in the byte order of the machine that
      // runs the benchmark.
      index += date + std::string(reinterpret_cast<const char*>(&value), 4);
    }
    files::writeFileAtomic(folder + "Indexnos.dat", index);
    for (int p = 0; p < 20; ++p) {
      names.push_back("G" + std::to_string(p));
      files.emplace_back(folder + names.back() + ".Equ", gainsLots(5000, unsigned(p)));
    }
    restore();
  }
  // Rewrites only the trading files; the index list is written once in the constructor and is not
  // put back.
  void restore() const {
    for (const auto& [path, bytes] : files) files::writeFileAtomic(path, bytes);
  }
};

// 5,000 price files of 1,000 lines, each with a line of ABC, and 20 portfolios of 5,000 lots and
// 2,000 dividends with the code here and there. Each run changes ABC to XYZ, the next XYZ back
// to ABC (`forward` says which comes next, for the change and for sed alike), so every run has
// the same work.
struct CodeFixture {
  core::State state;
  std::vector<std::string> names;
  std::vector<std::string> portfolioFiles;
  std::string prices;
  // Must match the price files on disk: true while they hold ABC, false while they hold XYZ. Each
  // body reads it to choose the direction and flips it once per run.
  bool forward = true;
  CodeFixture() {
    const std::string folder = bench::workFolder() + "codes/";
    prices = folder + "pfvals/";
    files::createFolder(folder);
    files::createFolder(prices);
    state.PortfolioDataFolder = folder;
    state.MarketValuesFolder = prices;
    state.ThisComputerName = "BENCH";
    for (int f = 0; f < 5000; ++f) {
      std::string text;
      for (int l = 0; l < 1000; ++l)
        text += (l == 500 ? std::string("ABC") : codeOf(unsigned(l))) + "," +
                std::to_string(1 + l % 50) + "." + std::to_string(l % 100) + "\r\n";
      files::writeFileAtomic(prices + "F" + std::to_string(f) + ".mv", text);
    }
    for (int p = 0; p < 20; ++p) {
      names.push_back("C" + std::to_string(p));
      std::string lotsBytes = lots(5000, unsigned(100 + p));
      core::SortTradingBytes(lotsBytes);
      files::writeFileAtomic(folder + names.back() + ".Equ", lotsBytes);
      std::string div;
      core::DividendRecord d;
      d.DivType = "D";
      d.FormatMark = "8";
      for (int i = 0; i < 2000; ++i) {
        // Of the 2,000 dividends 50 are ABC, and none of the others can be.
        d.Code = i % 40 == 0 ? "ABC" : codeOf(unsigned(i % 600));
        d.DivDate = bench::dateKey(2000 + i % 20, 1 + i % 12, 1 + i % 28);
        div += d.write();
      }
      core::SortDividendBytes(div);
      files::writeFileAtomic(folder + names.back() + ".Div", div);
      portfolioFiles.push_back(folder + names.back() + ".Equ");
      portfolioFiles.push_back(folder + names.back() + ".Div");
    }
  }
};

// The code change across a data folder of `portfolios` portfolios of 14 files each, as they
// are spelt on disk (".Equ", where the change looks for ".EQU"), each with a few lots and
// dividends of the code; no price files. Each run changes the code one way, the next back.
struct WideCodeFixture {
  core::State state;
  std::vector<std::string> names;
  // Bare names, unlike the full paths in CodeFixture, because the reference joins each one to two
  // folders: the data folder to read from and copies to write to.
  std::vector<std::string> portfolioFiles;
  std::string copies;  // where the reference's copies go, out of the data folder
  bool forward = true;
  explicit WideCodeFixture(int portfolios) {
    // The count is part of the folder name, so the fixtures of 300 and 600 portfolios do not mix
    // their files.
    const std::string folder = bench::workFolder() + "wide-" + std::to_string(portfolios) + "/";
    copies = bench::workFolder() + "wide-copies-" + std::to_string(portfolios) + "/";
    files::createFolder(folder);
    files::createFolder(folder + "pfvals/");
    files::createFolder(copies);
    state.PortfolioDataFolder = folder;
    state.MarketValuesFolder = folder + "pfvals/";
    state.ThisComputerName = "BENCH";
    // Twelve kinds which, with the trading and dividend files, make up the 14 files of a
    // portfolio. They hold 512 filler bytes each and no records.
    const char* const kinds[] = {".Opt", ".Dep", ".Pro", ".CB",  ".AL",  ".Coa",
                                 ".Hin", ".Adj", ".SRN", ".cbk", ".Abk", ".BNK"};
    for (int p = 0; p < portfolios; ++p) {
      const std::string name = "W" + std::to_string(p);
      names.push_back(name);
      // Twenty lots give one of ABC, the first generated; the ten dividends below give three, at i
      // = 0, 4 and 8.
      std::string lotsBytes = lots(20, unsigned(p));
      core::SortTradingBytes(lotsBytes);
      std::string div;
      core::DividendRecord d;
      d.DivType = "D";
      d.FormatMark = "8";
      for (int i = 0; i < 10; ++i) {
        d.Code = i % 4 == 0 ? "ABC" : codeOf(unsigned(i));
        d.DivDate = bench::dateKey(2000 + i, 1 + i % 12, 1 + i % 28);
        div += d.write();
      }
      core::SortDividendBytes(div);
      files::writeFileAtomic(folder + name + ".Equ", lotsBytes);
      files::writeFileAtomic(folder + name + ".Div", div);
      portfolioFiles.push_back(name + ".Equ");
      portfolioFiles.push_back(name + ".Div");
      for (const char* kind : kinds)
        files::writeFileAtomic(folder + name + kind, std::string(512, 'x'));
    }
  }
};

// 30 portfolios of 5 unconfirmed dividends each, with cash books of 20,000 lines.
struct ConfirmFixture {
  core::State state;
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<upkeep::Confirmation> lines;
  ConfirmFixture() {
    const std::string folder = bench::workFolder() + "confirm/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.ThisComputerName = "BENCH";
    std::mt19937 random(11);
    for (int p = 0; p < 30; ++p) {
      const std::string name = "D" + std::to_string(p);
      names.push_back(name);
      std::string div;
      core::DividendRecord d;
      d.DivType = "D";
      d.FormatMark = "8";
      // The mark is set on all five dividends, so 30 portfolios give the 150 named in the
      // benchmark's title.
      d.Unconfirmed = "Y";
      d.Franked = rt::Currency::fromInt(60);
      d.Unfranked = rt::Currency::fromInt(40);
      for (int i = 0; i < 5; ++i) {
        d.Code = codeOf(unsigned(i));
        d.DivDate = bench::dateKey(2004, 3, 1 + i);
        div += d.write();
      }
      std::string cashBook, auditList;
      core::CashBookLine line;
      core::AuditListEntry audit;
      for (int i = 0; i < 20000; ++i) {
        // Every second line goes to account 101, the account the confirmations name; the rest are
        // spread over accounts 200 to 259.
        line.Account = i % 2 == 0 ? 101 : 200 + static_cast<std::int32_t>(random() % 60);
        const int year = 2000 + int(random() % 5), month = 1 + int(random() % 12);
        line.TransDate = bench::dateKey(year, month, 1 + int(random() % 28));
        line.Amount = rt::Currency::fromInt(static_cast<std::int64_t>(random() % 1000));
        cashBook += line.write();
        // One audit entry for each line of account 101, so 10,000 in a portfolio.
        if (i % 2 == 0) auditList += audit.write();
      }
      core::SortCashBookBytes(cashBook);
      files.emplace_back(folder + name + ".Div", div);
      files.emplace_back(folder + name + ".CB", cashBook);
      files.emplace_back(folder + name + ".AL", auditList);
    }
    // The files must be on disk before ListUnconfirmed reads them. The list is made once;
    // restore() brings the same unconfirmed dividends back before each run, so the same lines
    // still apply.
    restore();
    // The fixture's files are whole: nothing is told while the list is read.
    struct Quiet : core::ErrorHost {
      void showMessage(const std::string&, const std::string&) override {}
    } quiet;
    for (const auto& d : upkeep::ListUnconfirmed(state, names, quiet)) lines.push_back({d, "101"});
  }
  void restore() const {
    for (const auto& [path, bytes] : files) files::writeFileAtomic(path, bytes);
  }
};

const bool registeredAcrossPortfolios = [] {
  auto gains = bench::lazily<GainsFixture>();
  bench::pair(
      "gains update of 20 portfolios of 5,000 lots", "copying their trading files",
      [gains](benchmark::State& st) {
        auto f = gains();
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          // A fresh list for each run, so that results do not pile up from one iteration to the
          // next.
          std::vector<upkeep::PortfolioUpdate> results;
          benchmark::DoNotOptimize(upkeep::RunGainsUpdate(f->state, f->names, results));
        }
      },
      [gains](benchmark::State& st) {
        auto f = gains();
        for (auto _ : st)
          for (const auto& file : f->files) files::copyFile(file.first, file.first + ".copy");
      });
  auto codes = bench::lazily<CodeFixture>();
  bench::pair(
      "code change in 5,000 price files and 20 portfolios",
      "sed -i on the price files and copying the portfolio files",
      [codes](benchmark::State& st) {
        auto f = codes();
        for (auto _ : st) {
          // Both codes are chosen before the flag is flipped; flipping first would look for a code
          // that the files no longer hold.
          const char* from = f->forward ? "ABC" : "XYZ";
          const char* to = f->forward ? "XYZ" : "ABC";
          f->forward = !f->forward;
          benchmark::DoNotOptimize(upkeep::ChangeCode(f->state, f->names, from, to, ""));
        }
      },
      [codes](benchmark::State& st) {
        auto f = codes();
        for (auto _ : st) {
          // The pattern is tied to the start of the line and includes the comma, so only a whole
          // code matches. Ending with + lets find pass many files to one sed instead of starting
          // one for each file. The -i without a suffix is the GNU form.
          const std::string command = "find '" + f->prices + "' -name '*.mv' -exec sed -i 's/^" +
                                      (f->forward ? "ABC,/XYZ," : "XYZ,/ABC,") + "/' {} +";
          f->forward = !f->forward;
          if (std::system(command.c_str()) != 0) st.SkipWithError("sed failed");
          for (const std::string& path : f->portfolioFiles) files::copyFile(path, path + ".copy");
        }
      });
  for (const int portfolios : {300, 600}) {
    // The fixture's constructor takes the number of portfolios, so it is built by hand on the
    // first call. The outer pointer is what the copies of the lambda share: both bodies then get
    // one fixture, and with it one forward flag.
    auto held = std::make_shared<std::shared_ptr<WideCodeFixture>>();
    auto fixture = [held, portfolios] {
      if (!*held) *held = std::make_shared<WideCodeFixture>(portfolios);
      return *held;
    };
    bench::pair(
        "code change across " + std::to_string(portfolios) + " portfolios of 14 files",
        "copying their trading and dividend files with plain system calls",
        [fixture](benchmark::State& st) {
          auto f = fixture();
          for (auto _ : st) {
            const char* from = f->forward ? "ABC" : "XYZ";
            const char* to = f->forward ? "XYZ" : "ABC";
            f->forward = !f->forward;
            benchmark::DoNotOptimize(upkeep::ChangeCode(f->state, f->names, from, to, ""));
          }
        },
        [fixture](benchmark::State& st) {
          auto f = fixture();
          for (auto _ : st)
            for (const std::string& name : f->portfolioFiles)
              bench::plainCopy(f->state.PortfolioDataFolder + name, f->copies + name);
        });
  }
  // Refers to two benchmarks by title, so both strings must stay the same as the titles put
  // together in the loop above.
  bench::growth("code change across 600 portfolios of 14 files",
                "code change across 300 portfolios of 14 files",
                "code change, twice the portfolios");
  auto confirm = bench::lazily<ConfirmFixture>();
  bench::pair(
      "confirmation of 150 dividends in 30 portfolios (20,000-line cash books)",
      "copying their cash books, dividend files and audit lists",
      [confirm](benchmark::State& st) {
        auto f = confirm();
        for (auto _ : st) {
          st.PauseTiming();
          // Puts back the dividend files, cash books and audit lists together, so that each run
          // confirms the same 150 dividends.
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(upkeep::SaveConfirmations(f->state, f->lines));
        }
      },
      [confirm](benchmark::State& st) {
        auto f = confirm();
        for (auto _ : st)
          for (const auto& file : f->files) files::copyFile(file.first, file.first + ".copy");
      });
  return true;
}();

}  // namespace
