// The property and deposits windows against the work they cannot avoid: each list of 20,000
// records over 1,000 codes (and the deposits report) against reading its files and a plain
// fill of the same grid; Save and Refresh of 20,000 rows against writing the file and that
// fill. The quarterly property report and the annual property summary over 20,000 records of
// 500 properties with 60 descriptions each against reading their files once; the window's
// annual summary against reading and a plain fill; the recalculated copy apart, against
// copying the file.
#include <map>
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/recalc_data.h"
#include "platform/files/fileops.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "property/book.h"
#include "property/list_window.h"
#include "property/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace {

// The fixture divides these as whole numbers, so codes and properties must divide the records
// exactly: 20000 / 1000 gives 20 records in a row for each code, and 20000 / 500 gives 40 for each
// property. A remainder would spill records into extra codes.
constexpr int kRecords = 20000, kCodes = 1000, kMiscCodes = 5000;
constexpr int kProperties = 500, kDescriptions = 60;

// Adding 10000 keeps the leading zeros once the first digit is cut off: 7 becomes "10007" and then
// "C0007". Codes sort in number order up to 9999; 10000 would give "C0000" again.
std::string codeOf(unsigned i) { return "C" + std::to_string(10000 + i).substr(1); }

class Plain : public ui::Form {
 public:
  Plain() : ui::Form("Plain") {}
  ui::Grid SS1{*this, "SS1"};
};

// Members are built in this order and destroyed in reverse. The application takes the host, so the
// host must be declared first, and the application goes before the system and the host do. The
// system is null until the constructor boots it.
struct Desk {
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  std::string folder, pro, dep, misc, reports;
  Desk() {
    folder = bench::workFolder() + "property/";
    files::createFolder(folder);
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) { property::DefinePropertyWindows(s); };
    sys = shell::boot(app, options);
    core::State& state = sys->state;
    state.PortfolioDataFolder = folder;
    state.TempFolder = folder;
    state.CurrentPortfolio = "Big";
    state.PropertyFileName = "Big.Pro";
    state.DepositFileName = "Big.Dep";
    state.Font1Name = state.Font2Name = "Arial";
    state.Font1Size = state.Font2Size = "8";
    state.GridZoom = 100;
    state.AllTransactions = true;
    core::SetNumberFormats(state);
    // One record of each kind is reused through the loops, so a field that a pass does not set
    // keeps its last value. The reports' loop below gets Status and FormatMark that way, and its
    // GST stays at the 0 left by record 19999 (19999 % 7).
    core::PropertyRecord p;
    p.Status = " ";
    p.FormatMark = "8";
    core::DepositRecord d;
    d.Status = " ";
    d.FormatMark = "8";
    for (int i = 0; i < kRecords; ++i) {
      p.PropertyCode = d.DepositCode = codeOf(unsigned(i / (kRecords / kCodes)));
      // A code's 20 records run through the years 2000 to 2019 in order, as i % 20 starts again at
      // 0 with each code. Record 33 is dated 1 October 2013.
      p.TransDate = d.TransDate = bench::dateKey(2000 + i % 20, 1 + i % 12, 1);
      // Every third record has an expense and no income, the others the reverse: record 3 has
      // Expenses of 103, record 4 has Income of 504.
      p.ProType = i % 3 == 0 ? "E" : "R";
      p.Expenses = rt::Currency::fromInt(i % 3 == 0 ? 100 + i % 50 : 0);
      p.Income = rt::Currency::fromInt(i % 3 == 0 ? 0 : 500 + i % 70);
      p.GST = rt::Currency::fromInt(i % 7);
      pro += p.write();
      // Five of a code's 20 records carry a deposit of 1000 and fifteen carry interest of 25, so
      // each code sums to 5000 and 375.
      d.DepType = i % 4 == 0 ? "C" : "I";
      d.Deposit = rt::Currency::fromInt(i % 4 == 0 ? 1000 : 0);
      d.Interest = rt::Currency::fromInt(i % 4 == 0 ? 0 : 25);
      d.InterestRate = 5.5f;
      d.PeriodMonths = 12;
      dep += d.write();
    }
    core::MisCodeRecord m;
    for (int i = 0; i < kMiscCodes; ++i) {
      // Codes are written from C4999 down to C0000, so the 1,000 codes the lists use come last in
      // the file, in reverse order. C0000 is "Name 4999".
      m.Code = codeOf(unsigned(kMiscCodes - 1 - i));
      m.Name = "Name " + std::to_string(i);
      misc += m.write();
    }
    // The reports' file: 40 records a property in code order, over the year ended 30/06/2027
    // (still to come, so the window reads the live file), 60 descriptions a property.
    for (int i = 0; i < kRecords; ++i) {
      const int n = i % (kRecords / kProperties);
      p.PropertyCode = codeOf(unsigned(i / (kRecords / kProperties)));
      // n is the record's place among its property's 40. Odd places fall in August, October or
      // December 2026 and even ones in January, March or May 2027, so the dates are out of order:
      // place 0 is 1 January 2027, place 1 is 1 August 2026.
      p.TransDate = n % 2 ? bench::dateKey(2026, 7 + n % 6, 1) : bench::dateKey(2027, 1 + n % 6, 1);
      p.ProType = n < 36 ? "E" : "R";
      // The numbers cycle over the whole file, not per property: C0000 gets descriptions 0 to 39,
      // C0001 gets 40 to 59 and then 0 to 19.
      p.Details = "Description " + std::to_string(i % kDescriptions);
      p.Expenses = rt::Currency::fromInt(n < 36 ? 100 + i % 50 : 0);
      p.Income = rt::Currency::fromInt(n < 36 ? 0 : 500 + i % 70);
      reports += p.write();
    }
    files::writeFileAtomic(folder + "Reports.Pro", reports);
    files::writeFileAtomic(folder + "Big.Pro", pro);
    files::writeFileAtomic(folder + "Big.Dep", dep);
    files::writeFileAtomic(folder + "MisCodes.DAT", misc);
  }
  // The reference fill: as many rows of twelve texts as the list lays down.
  void plainFill(int rows) {
    auto& f = app.form<Plain>();
    f.SS1.setMaxCol(12);
    f.SS1.setMaxRow(rows);
    // Row 1 gets no text, so the lists' 24,003 rows mean 24,002 x 12 = 288,024 texts a fill.
    for (int r = 2; r <= rows; ++r)
      for (int c = 1; c <= 12; ++c) f.SS1.setTextRC(r, c, "1234.00 ");
    benchmark::DoNotOptimize(f.SS1.maxRow());
    f.unload();
  }
};

// Rows a list of the fixture lays down: per code a heading, its records, totals and blanks.
constexpr int kListRows = kRecords + kCodes * 4 + 3;

template <class W>
W& openList(Desk& d, const char* mode) {
  // The mode goes into the shared state before the form is fetched and shown, so it is in place
  // whenever the window reads it. The caller unloads the window and must not use the reference
  // after that.
  d.sys->state.ListMode = mode;
  auto& w = d.app.form<W>();
  w.show();
  return w;
}

// Initialising this constant runs the lambda, which registers the pairs before main starts; the
// value itself carries nothing. In each benchmark, work ahead of the loop over st is not timed.
const bool registered = [] {
  auto desk = bench::lazily<Desk>();
  auto readAndFill = [desk](const char* file) {
    // Only the pointer to the file name is captured, so the argument must outlive the
    // registration, as the string literals passed below do.
    return [desk, file](benchmark::State& st) {
      auto d = desk();
      for (auto _ : st) {
        benchmark::DoNotOptimize(files::readFile(d->folder + file));
        benchmark::DoNotOptimize(files::readFile(d->folder + "MisCodes.DAT"));
        d->plainFill(kListRows);
      }
    };
  };
  bench::pair(
      "the property list of 20,000 records", "reading the files and a plain fill",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          auto& w = openList<property::Property>(*d, "T");
          benchmark::DoNotOptimize(w.SS1.maxRow());
          w.unload();
        }
      },
      readAndFill("Big.Pro"));
  bench::pair(
      "the deposits list of 20,000 records", "reading the files and a plain fill",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          auto& w = openList<property::Deposits>(*d, "T");
          benchmark::DoNotOptimize(w.SS1.maxRow());
          w.unload();
        }
      },
      readAndFill("Big.Dep"));
  bench::pair(
      "the deposits report of 20,000 records", "reading the files and a plain fill",
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          auto& w = openList<property::Deposits>(*d, "R");
          benchmark::DoNotOptimize(w.SS1.maxRow());
          w.unload();
        }
      },
      readAndFill("Big.Dep"));
  auto writeAndFill = [desk](benchmark::State& st) {
    auto d = desk();
    for (auto _ : st) {
      // Writing the bytes kept from the fixture also leaves Big.Pro with its first contents,
      // whatever a save put there before.
      files::writeFileAtomic(d->folder + "Big.Pro", d->pro);
      d->plainFill(kListRows);
    }
  };
  bench::pair(
      "saving the property list of 20,000 rows", "writing the file and a plain fill",
      [desk](benchmark::State& st) {
        auto d = desk();
        // The window is opened once, ahead of the loop, so the passes time the save alone and not
        // the building of the list.
        auto& w = openList<property::Property>(*d, "T");
        for (auto _ : st) benchmark::DoNotOptimize(w.SaveListToFile());
        w.unload();
      },
      writeAndFill);
  bench::pair(
      "refreshing the property list of 20,000 rows", "writing the file and a plain fill",
      [desk](benchmark::State& st) {
        auto d = desk();
        auto& w = openList<property::Property>(*d, "T");
        for (auto _ : st) {
          w.Refresh();
          benchmark::DoNotOptimize(w.SS1.maxRow());
        }
        w.unload();
      },
      writeAndFill);

  auto readReportFiles = [desk](benchmark::State& st) {
    auto d = desk();
    for (auto _ : st) {
      benchmark::DoNotOptimize(files::readFile(d->folder + "Reports.Pro"));
      benchmark::DoNotOptimize(files::readFile(d->folder + "MisCodes.DAT"));
    }
  };
  auto report = [desk](auto build) {
    return [desk, build](benchmark::State& st) {
      auto d = desk();
      for (auto _ : st) {
        const std::string bytes = files::readFile(d->folder + "Reports.Pro");
        const auto names = property::MiscNames(files::readFile(d->folder + "MisCodes.DAT"));
        benchmark::DoNotOptimize(build(bytes, names).rows.size());
      }
    };
  };
  bench::pair("the quarterly property report of 20,000 records", "reading its files once",
              report([](const std::string& bytes, const std::map<std::string, std::string>& n) {
                // January to March 2027 holds 14 of each property's 40 records (the even places
                // dated January or March), so 7,000 of the 20,000 fall within these dates.
                return property::BuildQuarterlyReport(bytes, n, {20270101, 20270331});
              }),
              readReportFiles);
  bench::pair("the annual property summary of 20,000 records", "reading its files once",
              report([](const std::string& bytes, const std::map<std::string, std::string>& n) {
                return property::BuildAnnualSummary(bytes, n, property::YearEnding("30/06/2027"));
              }),
              readReportFiles);
  // Rows the window's annual summary lays down: per property 10 rows and its descriptions.
  constexpr int kAnnualRows = kProperties * (10 + kDescriptions) + 4;
  bench::pair(
      "the annual property summary in its window", "reading its files and a plain fill",
      [desk](benchmark::State& st) {
        auto d = desk();
        core::State& s = d->sys->state;
        s.PropertyFileName = "Reports.Pro";
        s.EndDateText = "30/06/2027";
        for (auto _ : st) {
          // Set again on each pass, so that every opening starts from the same report type
          // whatever the one before left in the state.
          s.ReportType = "AnnualPropertyReport";
          auto& w = openList<property::Property>(*d, "R");
          benchmark::DoNotOptimize(w.SS1.maxRow());
          w.unload();
        }
        // The state outlives this benchmark, and the list benchmarks open whatever file is named
        // here, so the name is put back after the last pass.
        s.PropertyFileName = "Big.Pro";
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) {
          benchmark::DoNotOptimize(files::readFile(d->folder + "Reports.Pro"));
          benchmark::DoNotOptimize(files::readFile(d->folder + "MisCodes.DAT"));
          // The fill is sized by the annual layout, not the lists': 500 x (10 + 60) + 4 = 35,004
          // rows.
          d->plainFill(kAnnualRows);
        }
      });
  bench::pair(
      "the property reports' recalculated copy", "copying the file",
      [desk](benchmark::State& st) {
        auto d = desk();
        core::State& s = d->sys->state;
        s.PropertyFileName = "Reports.Pro";
        s.ReportType = "AnnualPropertyReport";
        for (auto _ : st)
          benchmark::DoNotOptimize(reports::PrepareReportData(s, "20270630", d->sys->errors));
        s.PropertyFileName = "Big.Pro";
      },
      [desk](benchmark::State& st) {
        auto d = desk();
        for (auto _ : st) files::copyFile(d->folder + "Reports.Pro", d->folder + "Copy.tmp");
      });
  return true;
}();

}  // namespace
