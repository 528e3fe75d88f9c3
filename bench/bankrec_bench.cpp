// Bank reconciliation in a large portfolio: saving the marks of 5,000 listed lines (every tenth
// toggled) into a cash book of 100,000 lines and an audit list of 100,000 entries, against
// reading both files once; listing one account of that cash book against reading it.
#include <string>
#include <vector>

#include "bench_support.h"
#include "cashbook/bankrec.h"
#include "core/records.h"
#include "platform/files/fileops.h"

namespace {

constexpr int kLines = 100000, kEntries = 100000, kListed = 5000;

std::string dateKey(int i) { return bench::dateKey(2000 + i % 8, i % 12 + 1, i % 28 + 1); }

struct Fixture {
  std::string folder = bench::workFolder();
  cashbook::Paths paths{folder + "Big.AL", folder + "Big.Abk", folder + "Big.CB",
                        folder + "Big.Coa"};
  std::string cb, al;
  std::vector<cashbook::ReconLine> listed;
  std::vector<bool> marks;
  Fixture() {
    // The bank account's lines first, as the sorted cash book holds them, each with its entry
    // (half deposits, half payments); then lines and entries of other accounts.
    core::CashBookLine l;
    core::AuditListEntry e;
    for (int i = 0; i < kLines; ++i) {
      const bool bank = i < kListed;
      l.Account = bank ? 101 : 300 + i % 200;
      l.TransDate = dateKey(i);
      l.Reference = "R" + std::to_string(i % 1000);
      l.Amount = rt::Currency::fromInt((i % 2 ? -1 : 1) * (i % 700 + 1));
      l.Particulars = "line " + std::to_string(i % 97);
      l.Reconciled = i % 3 == 0 ? "Y" : "";
      l.ContraAccount = 601;
      cb += l.write();
    }
    for (int i = 0; i < kEntries; ++i) {
      const bool bank = i < kListed;
      const bool deposit = i % 2 == 0;
      e.TransDate = dateKey(i);
      e.Reference = "R" + std::to_string(i % 1000);
      e.Amount = rt::Currency::fromInt(i % 700 + 1);
      e.DebitAccount = rt::Currency::fromInt(bank && deposit ? 101 : 601);
      e.CreditAccount = rt::Currency::fromInt(bank && !deposit ? 101 : 602);
      e.Particulars = "line " + std::to_string(i % 97);
      al += e.write();
    }
    listed = cashbook::ReconLines(cb, 101, 20991231);
    for (std::size_t i = 0; i < listed.size(); ++i)
      marks.push_back(i % 10 == 0 ? !listed[i].reconciled : listed[i].reconciled);
    restore();
  }
  void restore() const {
    files::writeFileAtomic(paths.cashBook, cb);
    files::writeFileAtomic(paths.auditList, al);
  }
};

const bool registered = [] {
  auto fixture = bench::lazily<Fixture>();
  bench::pair(
      "reconciliation save of 5,000 lines (100,000 lines, 100,000 entries)",
      "reading both files once",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(
              cashbook::SaveReconciliation(f->paths, 101, f->listed, f->marks));
        }
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          benchmark::DoNotOptimize(files::readFile(f->paths.cashBook));
          benchmark::DoNotOptimize(files::readFile(f->paths.auditList));
        }
      });
  // Both files are written whole, all or nothing, so the writing dominates: measured also
  // against reading both and writing them together as the save does.
  bench::pair(
      "reconciliation save, against the whole write", "reading both and writing them atomically",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(
              cashbook::SaveReconciliation(f->paths, 101, f->listed, f->marks));
        }
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) {
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          files::writeFilesAtomic({{f->paths.cashBook, files::readFile(f->paths.cashBook)},
                                   {f->paths.auditList, files::readFile(f->paths.auditList)}});
        }
      });
  bench::pair(
      "reconciliation listing of 5,000 lines (100,000 lines)", "reading the cash book",
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st)
          benchmark::DoNotOptimize(
              cashbook::ReconLines(files::readFile(f->paths.cashBook), 101, 20991231));
      },
      [fixture](benchmark::State& st) {
        auto f = fixture();
        for (auto _ : st) benchmark::DoNotOptimize(files::readFile(f->paths.cashBook));
      });
  return true;
}();

}  // namespace
