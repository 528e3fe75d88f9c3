#include "bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "platform/files/fileops.h"

namespace bench {

namespace {

struct Pair {
  std::string name, what;
};
std::vector<Pair>& pairs() {
  static std::vector<Pair> all;
  return all;
}

struct Growth {
  std::string larger, smaller, what;
};
std::vector<Growth>& growths() {
  static std::vector<Growth> all;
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
  std::map<std::string, double> seconds, cpuSeconds, peakMb, grewMb;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      const double t = run.real_accumulated_time / double(run.iterations);
      const double cpu = run.cpu_accumulated_time / double(run.iterations);
      const std::string& name = run.run_name.function_name;
      auto [it, fresh] = seconds.emplace(name, t);
      if (!fresh && t < it->second) it->second = t;
      auto [c, first] = cpuSeconds.emplace(name, cpu);
      if (!first && cpu < c->second) c->second = cpu;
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

void plainCopy(const std::string& from, const std::string& to) {
  auto fail = [&](const char* what) {
    std::perror(("zerb bench: plain copy, " + std::string(what) + " " + to).c_str());
    std::exit(2);
  };
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail("open");
  const std::string work = to + ".plain~";
  const int out = ::open(work.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) fail("create");
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) != 0;) {
    if (n < 0 || ::write(out, buffer, std::size_t(n)) != n) fail("copy");
  }
  ::close(in);
  if (::fsync(out) != 0 || ::close(out) != 0) fail("flush");
  if (::rename(work.c_str(), to.c_str()) != 0) fail("rename");
  const std::string folder = to.substr(0, to.rfind('/') + 1);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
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

void growth(const std::string& larger, const std::string& smaller, const std::string& what) {
  growths().push_back({larger, smaller, what});
}

int runAll(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Memory: the subject's peak resident size and how much it grew over what the process held
  // when it started, in MB, then the same for the reference.
  std::printf("\n%-52s %12s %12s %12s %12s %16s  %s\n", "benchmark", "time ms", "ratio", "cpu ms",
              "cpu ratio", "peak/grew MB", "reference (ms, cpu ms; peak/grew MB)");
  auto mb = [&](const std::string& name, std::map<std::string, double>& m) {
    auto it = m.find(name);
    return it == m.end() ? 0.0 : it->second;
  };
  for (const Pair& p : pairs()) {
    auto s = reporter.seconds.find(p.name), r = reporter.seconds.find(referenceName(p.name));
    if (s == reporter.seconds.end() || r == reporter.seconds.end()) continue;  // filtered out
    const std::string ref = referenceName(p.name);
    const double cpu = reporter.cpuSeconds[p.name], refCpu = reporter.cpuSeconds[ref];
    std::printf("%-52s %12.2f %11.2fx %12.2f %11.2fx %8.0f/%-7.0f  %s (%.2f, %.2f; %.0f/%.0f)\n",
                p.name.c_str(), s->second * 1e3, s->second / r->second, cpu * 1e3,
                refCpu > 0 ? cpu / refCpu : 0.0, mb(p.name, reporter.peakMb),
                mb(p.name, reporter.grewMb), p.what.c_str(), r->second * 1e3, refCpu * 1e3,
                mb(ref, reporter.peakMb), mb(ref, reporter.grewMb));
  }
  // Growth: the larger work's time over the smaller's, by the clock and by the CPU, each also
  // after dividing by its own reference (which does the same work for both, without the code
  // under test), so that a loaded machine weighs on both sides alike.
  for (const Growth& g : growths()) {
    const auto& t = reporter.seconds;
    const auto& c = reporter.cpuSeconds;
    if (!t.count(g.larger) || !t.count(g.smaller)) continue;
    const std::string lr = referenceName(g.larger), sr = referenceName(g.smaller);
    const double wall = t.at(g.larger) / t.at(g.smaller);
    const double cpu = c.at(g.smaller) > 0 ? c.at(g.larger) / c.at(g.smaller) : 0.0;
    std::printf("%s: x%.2f wall, x%.2f cpu", g.what.c_str(), wall, cpu);
    if (t.count(lr) && t.count(sr))
      std::printf(" (references x%.2f wall, x%.2f cpu)", t.at(lr) / t.at(sr),
                  c.at(sr) > 0 ? c.at(lr) / c.at(sr) : 0.0);
    std::printf("\n");
  }
  return 0;
}

void purchaseLikeSave(const std::string& folder) {
  const files::SaveScope hold({folder});
  std::string equ = files::readFile(folder + "P0.Equ");
  std::string cb = files::readFile(folder + "P0.CB");
  equ.replace(0, 8, "purchase");
  cb.replace(0, 8, "purchase");
  files::writeFilesAtomic(
      {{folder + "P0.Equ", equ}, {folder + "P0.CB", cb}, {folder + "P0.AL", cb}});
}

}  // namespace bench

int main(int argc, char** argv) { return bench::runAll(argc, argv); }
