#pragma once
// What every benchmark program shares: a work folder of its own for the fixtures it makes,
// and benchmarks registered in pairs with the reference each is measured against, so the
// closing table can give every time as a ratio to work done on the same data in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace bench {

// A fresh folder (ending in "/") under the system's temporary folder, removed at exit.
const std::string& workFolder();

using Body = std::function<void(benchmark::State&)>;

// Registers `reference` (what `what` names, e.g. "copying the file") and then `subject`
// under `name`; both report in milliseconds of wall-clock time, since file work is measured, and
// the closing table gives CPU time beside it.
void pair(const std::string& name, const std::string& what, Body subject, Body reference);

// Prints, after the table, how the time of the benchmark `larger` grew over that of `smaller`
// (the same work on more files), by the clock and by the CPU: `what` says what was scaled
// ("twice the files"); linear work grows by the scale.
void growth(const std::string& larger, const std::string& smaller, const std::string& what);

// A date key ("YYYYMMDD") for a fixture. A date that is not on the calendar (month 13, 30
// February) stops the program: the code measured would report it as a damaged record, or take
// a road no real file takes.
std::string dateKey(int year, int month, int day);

// Copies the file `from` over `to` as the least a safe copy does, with the system's own calls
// and nothing of the program's file library: read, written to a work file beside `to`, flushed,
// renamed over it, its folder flushed. The reference of the benchmarks that copy files.
void plainCopy(const std::string& from, const std::string& to);

// A purchase-like save in the data folder `folder` (ending in "/"), which holds P0.Equ and P0.CB:
// the folder held, the two files read, three written as one transaction.
void purchaseLikeSave(const std::string& folder);

// The process's resident memory now, in kilobytes (Linux; 0 elsewhere).
double residentKb();

// Runs the registered benchmarks with the command line's options, then prints the table of
// ratios. Answers the program's exit status.
int runAll(int argc, char** argv);

// A fixture made at its first use, so a filtered run makes only the fixtures it measures.
template <class T>
std::function<std::shared_ptr<T>()> lazily() {
  auto held = std::make_shared<std::shared_ptr<T>>();
  return [held] {
    if (!*held) *held = std::make_shared<T>();
    return *held;
  };
}

}  // namespace bench
