// The data clearance steps against reading the same file, sorting it in memory and writing it
// once: equities on 100,000 lots (40 % sold in the range), deposits on 50,000 and property on
// 20,000 records within 2x, options on 20,000 records (10,000 closings in the range) within 3x.
#include <memory>
#include <string>

#include "bench_support.h"
#include "clearance_fixtures.h"
#include "core/sorts.h"
#include "maintenance/clearance.h"
#include "platform/files/fileops.h"

namespace {

using maintenance::ClearKind;

// Times ClearFile on a generated file against a plain read, in-memory sort and rewrite of the same
// path. The two bodies of a pair share one fixture, which the first body to run makes and writes
// out. Its bytes stay in memory, so the clearance body can put the full file back before every
// pass.
struct Fixture {
  std::string path, bytes;
  void restore() const { files::writeFileAtomic(path, bytes); }
};

// Sorts in the caller's string. The switch has no default, so a compiler can warn when a new kind
// lacks a case; a value outside the enum falls through to 0 with the bytes untouched.
std::int64_t sortInMemory(ClearKind kind, std::string& bytes) {
  switch (kind) {
    case ClearKind::Equities: return core::SortTradingBytes(bytes);
    case ClearKind::Dividends: return core::SortDividendBytes(bytes);
    case ClearKind::Options: return core::SortOptionBytes(bytes);
    case ClearKind::Deposits: return core::SortDepositBytes(bytes);
    case ClearKind::Property: return core::SortPropertyBytes(bytes);
  }
  return 0;
}

void clearancePair(const std::string& name, ClearKind kind, const std::string& fileName, int n) {
  auto fixture = std::make_shared<Fixture>();
  auto ready = [fixture, kind, fileName, n] {
    // Empty bytes mean that nothing has been made yet. Registration therefore generates no data,
    // and later calls return the same fixture without rewriting the file.
    if (fixture->bytes.empty()) {
      fixture->path = bench::workFolder() + fileName;
      fixture->bytes = clearance_fixtures::make(kind, n);
      fixture->restore();
    }
    return fixture;
  };
  bench::pair(
      name, "reading, sorting in memory and writing the file",
      [ready, kind](benchmark::State& st) {
        auto f = ready();
        for (auto _ : st) {
          // The clock stops while the full file is put back; otherwise a later pass would time a
          // clearance of whatever the last one left.
          st.PauseTiming();
          f->restore();
          st.ResumeTiming();
          benchmark::DoNotOptimize(
              maintenance::ClearFile(kind, f->path, clearance_fixtures::range()));
        }
      },
      [ready, kind](benchmark::State& st) {
        auto f = ready();
        for (auto _ : st) {
          std::string bytes = files::readFile(f->path);
          benchmark::DoNotOptimize(sortInMemory(kind, bytes));
          files::writeFileAtomic(f->path, bytes);
        }
      });
}

const bool registered = [] {
  clearancePair("clearance of equities 100000", ClearKind::Equities, "E.Equ", 100000);
  clearancePair("clearance of options 20000", ClearKind::Options, "O.Opt", 20000);
  clearancePair("clearance of deposits 50000", ClearKind::Deposits, "D.Dep", 50000);
  clearancePair("clearance of property 20000", ClearKind::Property, "P.Pro", 20000);
  return true;
}();

}  // namespace
