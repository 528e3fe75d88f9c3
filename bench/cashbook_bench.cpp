// The cash book in a large portfolio: Update Cash Book of 20 entries into a cash book of
// 100,000 lines and an audit list of 50,000 entries, and the cash book rebuilt from that
// audit list, against reading both files and writing the three they rewrite (the audit list,
// its backup and the cash book) once; the trial balance by date over a chart of 200 accounts
// against one read of the cash book; the transaction list of 100,000 lines over 60 accounts,
// filled into a grid, against reading the files and a plain fill of the same cells.
#include <string>
#include <vector>

#include "bench_support.h"
#include "cashbook/ledger.h"
#include "core/records.h"
#include "core/sorts.h"
#include "platform/files/fileops.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace {

constexpr int kLines = 100000, kEntries = 50000, kChartAccounts = 200, kListAccounts = 60;

std::string dateKey(int i) { return bench::dateKey(2000 + i % 9, i % 12 + 1, i % 28 + 1); }

std::string auditList(int entries, int accounts) {
  std::string bytes;
  core::AuditListEntry e;
  e.Reference = "CHQ";
  e.Particulars = "older entry";
  for (int i = 0; i < entries; ++i) {
    e.TransDate = dateKey(i);
    e.Amount = rt::Currency::fromInt(i % 500 + 1);
    e.DebitAccount = rt::Currency::fromInt(101 + i % accounts * 5);
    e.CreditAccount = rt::Currency::fromInt(102 + (i + 7) % accounts * 5);
    bytes += e.write();
  }
  return bytes;
}

std::string chart(int accounts) {
  std::string text;
  for (int i = 0; i < accounts; ++i)
    text += std::to_string(100 + i * 4) + (i % 25 == 0 ? ",H,Heading " : ",A,Account ") +
            std::to_string(i) + "\r\n";
  return text;
}

struct Fixture {
  std::string folder = bench::workFolder();
  cashbook::Paths paths{folder + "Big.AL", folder + "Big.Abk", folder + "Big.CB",
                        folder + "Big.Coa"};
  std::string al = auditList(kEntries, kChartAccounts / 5);
  std::string cb = cashbook::RebuiltCashBook(al);  // 100,000 lines
  std::string listBook = cashbook::RebuiltCashBook(auditList(kLines / 2, kListAccounts / 2));
  std::string coa = chart(kChartAccounts);
  Fixture() { restore(); }
  void restore() const {
    files::writeFileAtomic(paths.auditList, al);
    files::writeFileAtomic(paths.cashBook, cb);
    files::writeFileAtomic(paths.chart, coa);
    files::writeFileAtomic(folder + "List.CB", listBook);
  }
  // What a posting or a rebuild cannot do without: both files read, and the three it rewrites
  // (the audit list, the audit list's backup and the cash book) each written whole and safely.
  void readAndWriteThree() const {
    const std::string a = files::readFile(paths.auditList);
    const std::string c = files::readFile(paths.cashBook);
    files::writeFileAtomic(folder + "copy.Abk", a);
    files::writeFileAtomic(folder + "copy.AL", a);
    files::writeFileAtomic(folder + "copy.CB", c);
  }
};

struct Sheet : ui::Form {
  ui::Grid SS3{*this, "SS3"};
  Sheet() : ui::Form("Sheet") {}
};

const bool registered = [] {
  auto fixture = bench::lazily<Fixture>();
  auto readWrite = [fixture](benchmark::State& st) {
    auto f = fixture();
    for (auto _ : st) f->readAndWriteThree();
  };
  bench::pair(
      "Update Cash Book of 20 entries (100,000 lines)",
      "reading both files and writing the three it rewrites",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        std::vector<cashbook::EntryRow> rows;
        for (int i = 0; i < 20; ++i)
          rows.push_back({"1/7/08", "R" + std::to_string(i), "12.50", "101", "610", "new", ""});
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          cashbook::PostEntries(f->paths, rows);
        }
      },
      readWrite);
  bench::pair(
      "rebuild from 50,000 audit entries", "reading both files and writing the three it rewrites",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          const auto list = cashbook::ReadFullList(files::readFile(f->paths.auditList), {});
          std::vector<cashbook::EditedRow> rows;
          rows.reserve(list.entries.size());
          for (const auto& e : list.entries) rows.push_back({e.shown, e.source});
          cashbook::SaveFullList(f->paths, rows);
        }
      },
      readWrite);
  bench::pair(
      "trial balance by date (200 accounts, 100,000 lines)", "reading the cash book",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          const std::string book = files::readFile(f->paths.cashBook);
          const cashbook::Chart chart(cashbook::ChartLines(files::readFile(f->paths.chart)));
          benchmark::DoNotOptimize(cashbook::TrialBalanceByDate(book, &chart, 20030701, 20040630));
        }
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) benchmark::DoNotOptimize(files::readFile(f->paths.cashBook));
      });
  bench::pair(
      "transaction list (100,000 lines, 60 accounts) into a grid",
      "reading the files and a plain fill of the cells",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          const std::string book = files::readFile(f->folder + "List.CB");
          const cashbook::Chart chart(cashbook::ChartLines(files::readFile(f->paths.chart)));
          auto list = cashbook::Transactions(book, &chart, {});
          Sheet sheet;
          sheet.SS3.setMaxCol(7);
          sheet.SS3.setMaxRow(static_cast<int>(list.rows.size()));
          int r = 0;
          for (auto& row : list.rows) {
            ++r;
            for (int c = 1; c <= 7; ++c)
              sheet.SS3.setTextRC(r, c, std::move(row.cells[static_cast<std::size_t>(c) - 1]));
          }
          benchmark::DoNotOptimize(sheet.SS3.maxRow());
        }
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          const std::string bytes = files::readFile(f->folder + "List.CB");
          benchmark::DoNotOptimize(files::readFile(f->paths.chart));
          Sheet sheet;
          const int n = static_cast<int>(bytes.size() / 128);
          sheet.SS3.setMaxCol(7);
          sheet.SS3.setMaxRow(n);
          for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= 7; ++c)
              sheet.SS3.setTextRC(r, c, std::string(bytes.data() + (r - 1) * 128 + 4, 8));
          benchmark::DoNotOptimize(sheet.SS3.maxRow());
        }
      });
  return true;
}();

}  // namespace
