// The portfolio-status reports against reading the files they read once, with the
// recalculations they ask for timed beside them: revaluation and performance on 10,000 lots of
// 3,000 codes priced from two 3,000-line files, holdings on the same lots, and the realised
// gains of 20,000 sales of 2,000 codes.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/errors.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "framework/equities_value.h"
#include "framework/quarterly_table.h"
#include "framework/recalc_data.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "report_fixture.h"
#include "reports/status/income_builders.h"
#include "reports/status/statements.h"
#include "reports/status/status_builders.h"

namespace {

using bench::QuietErrors;
// Lots, price files, codes list and dividends take their codes from this one numbering, which is
// why a lot finds its price and its company name.
const auto& codeOf = bench::orderedCode;
const auto& key = bench::dateKey;

struct Portfolio {
  core::State state;
  std::string folder;
  QuietErrors errors;
  bool shown = false;
  // The file names must match the two price files written below, and the keys must be valid dates,
  // as the results are dereferenced without a test.
  reports::ValueDates dates{"01Jul04.mv", "30Jun05.mv", *rt::fromKey("20040701"),
                            *rt::fromKey("20050630")};
  Portfolio() {
    folder = bench::workFolder() + "status/";
    files::createFolder(folder);
    files::createFolder(folder + "temp/");
    state.PortfolioDataFolder = state.MarketValuesFolder = state.SystemFolder = folder;
    state.TempFolder = folder + "temp/";
    state.EquityFileName = "Big.Equ";
    state.OptionFileName = "Big.Opt";
    state.CurrentPortfolio = "Big";
    state.SignedAmountFormat = "########.0000 ;(########.0000)";
    // A fixed seed, so the portfolio is the same each time it is built by the same program.
    std::mt19937 random(7);
    std::string bytes;
    for (unsigned i = 0; i < 10000; ++i) {
      core::TradingRecord r;
      // Spreads 10,000 lots over 3,000 codes in code order, three or four to a code: lots 0 to 3
      // get code 0, lot 4 gets code 1 and lot 9,999 gets code 2,999.
      r.Code = codeOf(i * 3000 / 10000);
      const int year = 2002 + int(random() % 4);
      r.BuyDate = key(year, 1 + int(random() % 12), 1 + int(random() % 28));
      r.Units = rt::Currency::fromInt(100 + random() % 900);
      r.BuyPrice = 1.5f;
      r.BuyAUC = 1.5f;
      r.BuyTotal = rt::Currency::fromInt(1500);
      // A quarter of the lots are sold, a quarter have a second instalment and half are plain
      // purchases.
      switch (i % 4) {
        case 0:
          r.TransType = "S";
          // Always in the year after the purchase, so a sale can't come before it. The sales fall
          // on each side of the report period: a lot bought in 2002 is sold before it, one bought
          // in 2004 within it and one bought in 2005 after it.
          r.SellDate = key(year + 1, 3, 1);
          r.SellTotal = rt::Currency::fromInt(1800);
          r.GainLoss = rt::Currency::fromInt(300);
          break;
        case 1:
          r.TransType = "2";
          r.Inst2Date = key(year, 12, 1);
          r.Inst2Price = 0.5f;
          break;
        default: r.TransType = "B";
      }
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
    std::string begin, end, codes;
    for (unsigned i = 0; i < 3000; ++i) {
      // Start prices repeat after 50 codes and end prices after 40, so the codes show both gains
      // and losses: code 0 goes from 1.25 to 2.10, and code 49 from 50.25 to 11.10.
      begin += codeOf(i) + "," + std::to_string(1 + i % 50) + ".25\r\n";
      end += codeOf(i) + "," + std::to_string(2 + i % 40) + ".10\r\n";
      codes += core::ASXCodeRecord{codeOf(i), "COMPANY " + codeOf(i), " ", "005", ""}.write();
    }
    files::writeFileAtomic(folder + "01Jul04.mv", begin);
    files::writeFileAtomic(folder + "30Jun05.mv", end);
    files::writeFileAtomic(folder + "ASXCodes.lst", codes);
  }
  // Sets the report type on the shared state before handing out the context. The type stays set
  // afterwards, so code that does without a context has to set its own.
  reports::BuildContext context(const std::string& report) {
    state.ReportType = report;
    return reports::BuildContext{state, errors, shown, " REPORT "};
  }
  // One read of each input besides the trading records.
  void readInputs() const {
    const core::MarketValues b(state, dates.beginFile), e(state, dates.endFile);
    const core::CodesList names(state);
    benchmark::DoNotOptimize(b.PriceFromMVFile("AAA"));
    benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
  }
  // Nothing in this fixture writes TempEQY.tmp, so a recalculation must come first. A tail shorter
  // than one record is left unread.
  void readCopy() const {
    const std::string bytes = files::readFile(state.TempFolder + "TempEQY.tmp");
    for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
         at += core::TradingRecord::kLength)
      benchmark::DoNotOptimize(core::TradingRecord::read(
          std::string_view(bytes).substr(at, core::TradingRecord::kLength)));
  }
};

// 20,000 sales of 2,000 codes for the realised gains.
struct Sales {
  core::State state;
  std::string folder;
  QuietErrors errors;
  bool shown = false;
  Sales() {
    folder = bench::workFolder() + "sales/";
    files::createFolder(folder);
    state.PortfolioDataFolder = folder;
    state.EquityFileName = "Sales.Equ";
    state.CapitalGainDiscount = rt::Currency::fromInt(50);
    state.AllTransactions = true;
    std::mt19937 random(5);
    std::string bytes;
    for (unsigned i = 0; i < 20000; ++i) {
      core::TradingRecord r;
      // Ten sales in a row for each code: sales 0 to 9 get code 0, and the last ten get code
      // 1,999.
      r.Code = codeOf(i * 2000 / 20000);
      r.TransType = "S";
      const int year = 1995 + int(random() % 10);
      r.BuyDate = key(year, 1 + int(random() % 12), 1 + int(random() % 28));
      // One or two calendar years after the purchase, so always later than it. The time held
      // ranges from under a month, as from 28 December to 15 January, to almost three years.
      r.SellDate = key(year + 1 + int(random() % 2), 1 + int(random() % 12), 15);
      r.Units = rt::Currency::fromInt(1000);
      r.BuyTotal = rt::Currency::fromInt(1000);
      // Proceeds run from 500 to 1,499 against a cost of 1,000, so the report meets gains and
      // losses, from -500 to 499.
      r.SellTotal = rt::Currency::fromInt(500 + random() % 1000);
      r.GainLoss = r.SellTotal - r.BuyTotal;
      r.BuyIndex = 120.0f;
      r.SellIndex = 123.4f;
      bytes += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, bytes);
  }
};

// The income of a period: the 10,000 lots of 3,000 codes of `Portfolio` with 30,000 dividends
// of those codes (sorted by code and date, as the file is kept) and 200 deposit movements.
struct Income : Portfolio {
  // The base constructor has already written the lots, prices and codes. It writes to the same
  // folder as a plain `Portfolio`, but with the same seed and so the same contents, and each
  // fixture keeps a state of its own.
  Income() {
    state.DividendFileName = "Big.Div";
    state.DepositFileName = "Big.Dep";
    // With this off, the two dates below bound the report.
    state.AllTransactions = false;
    state.ReportStartDate = "20040701";
    state.ReportEndDate = "20050630";
    std::string dividends;
    for (unsigned i = 0; i < 30000; ++i) {
      core::DividendRecord r;
      r.Code = codeOf(i / 10);
      // A code's ten dividends rise in date: four in January to April 2003, four in May to August
      // 2004 and two in September and October 2005. Only those of July and August 2004 lie in the
      // period, so 6,000 of the 30,000 count towards it.
      r.DivDate = key(2003 + int(i % 10) / 4, 1 + int(i % 10), 15);
      r.DivType = "D";
      r.Franked = rt::Currency::fromInt(70 + i % 30);
      r.Unfranked = rt::Currency::fromInt(30);
      dividends += r.write();
    }
    files::writeFileAtomic(folder + state.DividendFileName, dividends);
    std::string deposits;
    for (unsigned i = 0; i < 200; ++i) {
      core::DepositRecord r;
      // Twenty deposit codes taken in turn, so each has ten movements spread through the file and
      // not side by side.
      r.DepositCode = "DEP" + std::to_string(i % 20);
      r.Interest = rt::Currency::fromInt(12);
      deposits += r.write();
    }
    files::writeFileAtomic(folder + state.DepositFileName, deposits);
  }
};

// The yearly statements of a cash-book portfolio for the year ending 30 June 2008: a cash
// book of 30,000 lines over 40 accounts (5 banks) in account and date order, a 45-line chart,
// 10,000 lots of 3,000 codes of which 2,000 are sold, and a 3,000-line price file for each of
// the five period dates.
struct Yearly {
  core::State state;
  std::string folder;
  QuietErrors errors;
  bool shown = false;
  std::vector<std::int32_t> accounts;
  Yearly() {
    folder = bench::workFolder() + "yearly/";
    files::createFolder(folder);
    files::createFolder(folder + "temp/");
    state.PortfolioDataFolder = state.MarketValuesFolder = folder;
    state.TempFolder = folder + "temp/";
    state.CurrentPortfolio = "Year";
    state.EquityFileName = "Year.Equ";
    state.EndDateText = "30/06/2008";
    // The accounts are added in rising order, 5, 5, 10 and 20 of them. The chart and the cash book
    // are both written by walking this list, so its order becomes theirs.
    for (std::int32_t a = 101; a <= 105; ++a) accounts.push_back(a);
    for (std::int32_t a : {220, 222, 225, 250, 251}) accounts.push_back(a);
    for (std::int32_t a = 300; a < 310; ++a) accounts.push_back(a);
    for (std::int32_t a = 400; a < 420; ++a) accounts.push_back(a);
    std::string chart = "100,H,Cash at Bank\r\n";
    for (std::int32_t a : accounts) {
      // The heading and loan lines go in just before the first account of their group, which keeps
      // the chart in number order. Removing 220 or 400 from the list would drop these lines too.
      if (a == 220) chart += "200,H,Income\r\n210,L,Loan\r\n";
      if (a == 400) chart += "399,H,Expenses\r\n";
      chart += std::to_string(a) + ",A,Account " + std::to_string(a) + "\r\n";
    }
    // In the chart but not in `accounts`, so the cash book has no lines for it. It brings the
    // chart to 45 lines.
    chart += "530,A,Share Purchases\r\n";
    files::writeFileAtomic(folder + "Year.Coa", chart);
    std::string book;
    for (std::int32_t a : accounts) {
      // Declared inside the account loop so that each account's running balance starts afresh.
      rt::Currency balance;
      for (int n = 0; n < 750; ++n) {
        core::CashBookLine line;
        line.Account = a;
        const int day = n * 1095 / 750;  // 1/1/06 to 31/12/08
        // Months are blocks of 31 days, and the second remainder keeps the day at 28 or less so
        // that it exists in each month. Day 100 gives month 4 and day 8, which is 8 April 2006.
        line.TransDate = key(2006 + day / 365, 1 + day % 365 / 31, 1 + day % 31 % 28);
        // Bank accounts get 100 a line, accounts from 200 to 399 get -40 and those from 400 get
        // 25.
        line.Amount = rt::Currency::fromInt(a < 200 ? 100 : a < 400 ? -40 : 25);
        balance += line.Amount;
        line.Balance = balance;
        line.ContraAccount = 101;
        book += line.write();
      }
    }
    files::writeFileAtomic(folder + "Year.CB", book);
    std::mt19937 random(11);
    std::string lots;
    for (unsigned i = 0; i < 10000; ++i) {
      core::TradingRecord r;
      r.Code = codeOf(i * 3000 / 10000);
      r.BuyDate = key(2004 + int(random() % 4), 1 + int(random() % 12), 1 + int(random() % 28));
      r.Units = rt::Currency::fromInt(100 + random() % 900);
      r.BuyPrice = r.BuyAUC = 1.5f;
      r.BuyTotal = rt::Currency::fromInt(1500);
      r.TransType = "B";
      // One lot in five is sold, 2,000 in all, in 2007 or 2008.
      if (i % 5 == 0) {
        r.TransType = "S";
        r.SellDate = key(2007 + int(random() % 2), 1 + int(random() % 12), 15);
        r.SellTotal = rt::Currency::fromInt(1800);
        r.GainLoss = rt::Currency::fromInt(300);
      }
      lots += r.write();
    }
    files::writeFileAtomic(folder + state.EquityFileName, lots);
    // The first two names are the Fridays before 30 June and 30 September 2007, which fell on a
    // weekend, while `valueFiveDates` asks for the month ends themselves.
    const char* priceFiles[] = {"29Jun07.mv", "28Sep07.mv", "31Dec07.mv", "31Mar08.mv",
                                "30Jun08.mv"};
    for (int f = 0; f < 5; ++f) {
      // A code's price rises by one from file to file and wraps after 40: code 0 goes from 1.15 to
      // 5.15, while code 39 drops from 40.15 to 1.15 in the second file. The valuations of the
      // five dates therefore differ.
      std::string prices;
      for (unsigned i = 0; i < 3000; ++i)
        prices += codeOf(i) + "," + std::to_string(1 + (i + f) % 40) + ".15\r\n";
      files::writeFileAtomic(folder + priceFiles[f], prices);
    }
  }
  reports::BuildContext context(const std::string& report) {
    state.ReportType = report;
    return reports::BuildContext{state, errors, shown, " STATEMENT "};
  }
  // The book is read through the reports' own reader, while of the chart only the bytes are read.
  void readBookAndChart() const {
    const reports::CashBookLines book(state, "Year");
    benchmark::DoNotOptimize(book.all().size());
    benchmark::DoNotOptimize(files::readFile(folder + "Year.Coa").size());
  }
  // Every file the yearly statements read, once: the cash book and chart, the trading file's
  // records and the price file of each period date.
  void readEveryInput() const {
    readBookAndChart();
    bench::readRecords<core::TradingRecord>(folder + state.EquityFileName);
    for (const char* file :
         {"29Jun07.mv", "28Sep07.mv", "31Dec07.mv", "31Mar08.mv", "30Jun08.mv"}) {
      const core::MarketValues prices(state, file);
      benchmark::DoNotOptimize(prices.PriceFromMVFile("AAA"));
    }
  }
  // Runs under whatever report type the state holds, so the caller sets it first. Cost and value
  // are new for each date, and nothing adds up across them.
  void valueFiveDates() {
    for (const char* date :
         {"30/06/2007", "30/09/2007", "31/12/2007", "31/03/2008", "30/06/2008"}) {
      rt::Currency cost, value;
      reports::EquitiesValueAt(state, errors, "Year", date, cost, value);
      benchmark::DoNotOptimize(value);
    }
  }
};

const bool registered = [] {
  auto portfolio = bench::lazily<Portfolio>();
  // Captures nothing and takes the fixture as an argument, so the reference functions can hold a
  // copy of it.
  auto recalc = [](Portfolio& f, const char* date) {
    reports::PrepareReportData(f.state, date, f.errors);
  };
  bench::pair(
      "\"Reval\" (10,000 lots, two 3,000-line price files)",
      "recalculation + reading each input once",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st) {
          auto c = f->context("Reval");
          benchmark::DoNotOptimize(reports::BuildRevaluation(c, f->dates).rows.size());
        }
      },
      [portfolio, recalc](benchmark::State& st) {
        auto f = portfolio();
        // Set by hand because the reference makes no context, which is where the subject gets its
        // report type.
        f->state.ReportType = "Reval";
        for (auto _ : st) {
          // Has to come before `readCopy`, which reads the temporary file of the recalculation.
          recalc(*f, "20050630");
          f->readInputs();
          f->readCopy();
        }
      });
  bench::pair(
      "\"Perform\" (10,000 lots, two 3,000-line price files)",
      "two recalculations + reading each input once",
      [portfolio](benchmark::State& st) {
        auto f = portfolio();
        for (auto _ : st) {
          auto c = f->context("Perform");
          benchmark::DoNotOptimize(reports::BuildPerformance(c, f->dates).rows.size());
        }
      },
      [portfolio, recalc](benchmark::State& st) {
        auto f = portfolio();
        f->state.ReportType = "Perform";
        // One recalculation for the start date and one for the end date, each followed by its own
        // reading of the copy, as `readCopy` knows a single file name. The prices and names are
        // read only once.
        for (auto _ : st) {
          recalc(*f, "20040701");
          f->readCopy();
          recalc(*f, "20050630");
          f->readInputs();
          f->readCopy();
        }
      });
  // Kept as one function because two pairs measure it: first against reading the trading file as
  // records, then against the lower floor of reading its bytes alone.
  auto holdings = [portfolio](benchmark::State& st) {
    auto f = portfolio();
    for (auto _ : st) {
      auto c = f->context("Holdings");
      benchmark::DoNotOptimize(reports::BuildHoldings(c).rows.size());
    }
  };
  bench::pair("\"Holdings\" (10,000 lots)", "reading the trading file's records and the codes list",
              holdings, [portfolio](benchmark::State& st) {
                auto f = portfolio();
                for (auto _ : st) {
                  bench::readRecords<core::TradingRecord>(f->folder + "Big.Equ");
                  const core::CodesList names(f->state);
                  benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
                }
              });
  bench::pair("\"Holdings\" (10,000 lots), again", "the trading file's bytes and the codes list",
              holdings, [portfolio](benchmark::State& st) {
                auto f = portfolio();
                for (auto _ : st) {
                  benchmark::DoNotOptimize(files::readFile(f->folder + "Big.Equ").size());
                  const core::CodesList names(f->state);
                  benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
                }
              });
  // A fixture of its own, since the income report needs a period and dividend settings that would
  // otherwise change the state of the reports above.
  auto income = bench::lazily<Income>();
  auto portfolioIncome = [income](benchmark::State& st) {
    auto f = income();
    for (auto _ : st) {
      auto c = f->context("PFIncome");
      benchmark::DoNotOptimize(reports::BuildPortfolioIncome(c).rows.size());
    }
  };
  bench::pair("\"PFIncome\" (30,000 dividends, 10,000 lots, 3,000 codes)",
              "reading the records of the dividend, deposit and trading files and the codes list",
              portfolioIncome, [income](benchmark::State& st) {
                auto f = income();
                for (auto _ : st) {
                  bench::readRecords<core::DividendRecord>(f->folder + "Big.Div");
                  bench::readRecords<core::DepositRecord>(f->folder + "Big.Dep");
                  bench::readRecords<core::TradingRecord>(f->folder + "Big.Equ");
                  const core::CodesList names(f->state);
                  benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
                }
              });
  // The same subject against a lower floor: the three files are read but not split into records,
  // so the gap also shows what the parsing costs.
  bench::pair("\"PFIncome\" (30,000 dividends, 10,000 lots, 3,000 codes), again",
              "the bytes of the dividend, deposit and trading files and the codes list",
              portfolioIncome, [income](benchmark::State& st) {
                auto f = income();
                for (auto _ : st) {
                  for (const char* file : {"Big.Div", "Big.Dep", "Big.Equ"})
                    benchmark::DoNotOptimize(files::readFile(f->folder + file).size());
                  const core::CodesList names(f->state);
                  benchmark::DoNotOptimize(names.FindCompanyName("AAA"));
                }
              });
  auto sales = bench::lazily<Sales>();
  bench::pair(
      "\"RealCG\" (20,000 sales of 2,000 codes)", "reading the trading file",
      [sales](benchmark::State& st) {
        auto f = sales();
        for (auto _ : st) {
          // `Sales` has no `context` method, so the report type and the context are set up here on
          // each pass.
          f->state.ReportType = "RealCG";
          reports::BuildContext c{f->state, f->errors, f->shown, " REPORT "};
          benchmark::DoNotOptimize(reports::BuildRealisedGains(c).rows.size());
        }
      },
      [sales](benchmark::State& st) {
        auto f = sales();
        for (auto _ : st) {
          const std::string bytes = files::readFile(f->folder + "Sales.Equ");
          for (std::size_t at = 0; at + core::TradingRecord::kLength <= bytes.size();
               at += core::TradingRecord::kLength)
            benchmark::DoNotOptimize(core::TradingRecord::read(
                std::string_view(bytes).substr(at, core::TradingRecord::kLength)));
        }
      });
  auto yearly = bench::lazily<Yearly>();
  // The three builders share one signature, so the loop below can register them alike. A further
  // statement needs only a row here if it reads the same inputs.
  const struct {
    const char* name;
    reports::StatusReport (*build)(reports::BuildContext&);
  } statements[] = {
      {"Receipts", reports::BuildReceiptsAndPayments},
      {"FundsInvested", reports::BuildFundsInvested},
      {"Movements", reports::BuildMovements},
  };
  for (const auto& s : statements) {
    const std::string name = std::string("\"") + s.name +
                             "\" (30,000 cash-book lines, 40 accounts, 10,000 lots)";
    // Captures `s` by value: the table is a local that is gone by the time the benchmarks run. The
    // copied name still points to a string literal, which lasts as long as the program.
    auto subject = [yearly, s](benchmark::State& st) {
      auto f = yearly();
      for (auto _ : st) {
        auto c = f->context(s.name);
        benchmark::DoNotOptimize(s.build(c).rows.size());
      }
    };
    auto bookAndChart = [yearly](benchmark::State& st) {
      auto f = yearly();
      for (auto _ : st) f->readBookAndChart();
    };
    // Compared as a string, since comparing two character pointers would compare addresses. This
    // statement is measured against the book and the chart only, and the `continue` skips the
    // pairs that involve trading and price files.
    if (std::string(s.name) == "Receipts") {
      bench::pair(name, "reading the cash book and the chart once", subject, bookAndChart);
      continue;
    }
    bench::pair(name, "reading the cash book, chart, trading file and five price files once",
                subject, [yearly](benchmark::State& st) {
                  auto f = yearly();
                  for (auto _ : st) f->readEveryInput();
                });
    // The second and third pairs split up the cost: this one sets the statement against its
    // cash-book inputs alone, the next against the five share valuations alone.
    bench::pair(name + ", again", "reading the cash book and the chart once", subject,
                bookAndChart);
    bench::pair(name + ", a third time", "five valuations at the period dates", subject,
                [yearly, s](benchmark::State& st) {
                  auto f = yearly();
                  // The valuations run without a context, so the statement's report type is set
                  // here to match the subject.
                  f->state.ReportType = s.name;
                  for (auto _ : st) f->valueFiveDates();
                });
  }
  return true;
}();

}  // namespace
