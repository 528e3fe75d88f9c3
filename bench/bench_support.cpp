#include "bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace bench {

namespace {

struct Pair {
  std::string name, what;
};
std::vector<Pair>& pairs() {
  static std::vector<Pair> all;
  return all;
}

std::string referenceName(const std::string& name) { return name + " [reference]"; }

struct Folder {
  std::string path;
  Folder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zerb-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("zerb bench: no work folder");
      std::exit(2);
    }
    path = pattern + "/";
  }
  ~Folder() {
    std::error_code ignored;  // a folder left behind in the temporary folder harms nothing
    std::filesystem::remove_all(path, ignored);
  }
};

// Keeps each benchmark's wall-clock time per iteration, in seconds, beside the usual console
// output. With repetitions the fastest is kept: on a shared machine the slower ones measure the
// other work too.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      const double t = run.real_accumulated_time / double(run.iterations);
      auto [it, fresh] = seconds.emplace(run.run_name.function_name, t);
      if (!fresh && t < it->second) it->second = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

const std::string& workFolder() {
  static Folder folder;
  return folder.path;
}

void pair(const std::string& name, const std::string& what, Body subject, Body reference) {
  pairs().push_back({name, what});
  benchmark::RegisterBenchmark(referenceName(name).c_str(), std::move(reference))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark(name.c_str(), std::move(subject))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

int runAll(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-52s %12s %12s  %s\n", "benchmark", "time ms", "ratio", "reference (ms)");
  for (const Pair& p : pairs()) {
    auto s = reporter.seconds.find(p.name), r = reporter.seconds.find(referenceName(p.name));
    if (s == reporter.seconds.end() || r == reporter.seconds.end()) continue;  // filtered out
    std::printf("%-52s %12.2f %11.1fx  %s (%.2f)\n", p.name.c_str(), s->second * 1e3,
                s->second / r->second, p.what.c_str(), r->second * 1e3);
  }
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::runAll(argc, argv); }
