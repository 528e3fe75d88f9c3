#include "bench_support.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Each benchmark's peak memory is its own: the kernel's high-water mark is set back to the
// memory in use before it starts (Linux; elsewhere the peak is the process's so far).
Body measured(Body body) {
  return [body = std::move(body)](benchmark::State& st) {
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const double before = residentKb();
    body(st);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss);
    st.counters["peak_MB"] = peak / 1024;
    st.counters["grew_MB"] = std::max(0.0, peak - before) / 1024;
  };
}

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
  std::map<std::string, double> seconds, peakMb, grewMb;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      const double t = run.real_accumulated_time / double(run.iterations);
      const std::string& name = run.run_name.function_name;
      auto [it, fresh] = seconds.emplace(name, t);
      if (!fresh && t < it->second) it->second = t;
      for (auto [key, into] : {std::pair{"peak_MB", &peakMb}, std::pair{"grew_MB", &grewMb}}) {
        auto c = run.counters.find(key);
        if (c == run.counters.end()) continue;
        auto [m, first] = into->emplace(name, c->second.value);
        if (!first) m->second = std::max(m->second, double(c->second.value));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

std::string dateKey(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const bool real = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= kDays[month - 1] && !(month == 2 && day == 29 && !leap);
  if (!real) {
    std::fprintf(stderr, "zerb bench: the fixture made the date %d-%d-%d, not on the calendar\n",
                 year, month, day);
    std::exit(3);
  }
  char text[40];  // room for any int, which the compiler cannot see the check above limit
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

double residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
  return 0;
}

const std::string& workFolder() {
  static Folder folder;
  return folder.path;
}

void pair(const std::string& name, const std::string& what, Body subject, Body reference) {
  pairs().push_back({name, what});
  benchmark::RegisterBenchmark(referenceName(name).c_str(), measured(std::move(reference)))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark(name.c_str(), measured(std::move(subject)))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

int runAll(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Memory: the subject's peak resident size and how much it grew over what the process held
  // when it started, in MB, then the same for the reference.
  std::printf("\n%-52s %12s %12s %16s  %s\n", "benchmark", "time ms", "ratio", "peak/grew MB",
              "reference (ms; peak/grew MB)");
  auto mb = [&](const std::string& name, std::map<std::string, double>& m) {
    auto it = m.find(name);
    return it == m.end() ? 0.0 : it->second;
  };
  for (const Pair& p : pairs()) {
    auto s = reporter.seconds.find(p.name), r = reporter.seconds.find(referenceName(p.name));
    if (s == reporter.seconds.end() || r == reporter.seconds.end()) continue;  // filtered out
    const std::string ref = referenceName(p.name);
    std::printf("%-52s %12.2f %11.1fx %8.0f/%-7.0f  %s (%.2f; %.0f/%.0f)\n", p.name.c_str(),
                s->second * 1e3, s->second / r->second, mb(p.name, reporter.peakMb),
                mb(p.name, reporter.grewMb), p.what.c_str(), r->second * 1e3,
                mb(ref, reporter.peakMb), mb(ref, reporter.grewMb));
  }
  return 0;
}

}  // namespace bench

int main(int argc, char** argv) { return bench::runAll(argc, argv); }
