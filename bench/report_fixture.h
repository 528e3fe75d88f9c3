#pragma once
// What the report benchmarks make their portfolios with: codes in code order ("AAA", "AAB",
// ...), date keys, and an error host that shows nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_support.h"
#include "core/errors.h"
#include "platform/files/fileops.h"

namespace bench {

class QuietErrors : public core::ErrorHost {
 public:
  void showMessage(const std::string&, const std::string&) override {}
};

// Reads a file of records whole and decodes every record, as a report reading it once must.
template <class Record>
void readRecords(const std::string& path) {
  const std::string bytes = files::readFile(path);
  for (std::size_t at = 0; at + Record::kLength <= bytes.size(); at += Record::kLength)
    benchmark::DoNotOptimize(Record::read(std::string_view(bytes).substr(at, Record::kLength)));
}

// The i-th three-letter code, so that codes made in number order are in code order.
inline std::string orderedCode(unsigned i) {
  return std::string{char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
}

}  // namespace bench
