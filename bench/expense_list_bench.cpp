// The property expense descriptions list opened on 1,000,000 lines (about 17 MB) against
// reading the file and its items once: a file as the list saves it (in sorted order), and the
// same lines in no order, which the list must sort. And 40,000 lines in no order against 20,000.
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/text_file.h"
#include "platform/ui/application.h"
#include "property/expense_list.h"
#include "property/list_window.h"
#include "property/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace {

// A system folder per file, each holding "PropExp.lst" of `lines` descriptions, in order or
// shuffled.
struct Desk {
  // The declaration order matters. The app is built on the host, so the host must precede it; on
  // destruction the app goes first, then the system, then the host.
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  std::string folder;
  Desk(int lines, bool shuffled) {
    // The "s" keeps the shuffled file of a given size apart from the ordered one:
    // expenses1000000s/ beside expenses1000000/.
    folder = bench::workFolder() + "expenses" + std::to_string(lines) + (shuffled ? "s/" : "/");
    files::createFolder(folder);
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) { property::DefinePropertyWindows(s); };
    sys = shell::boot(app, options);
    // Set once boot has returned the system, and before the first open, so that the list is read
    // from this desk's folder.
    sys->state.SystemFolder = folder;
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(lines));
    // Counting from 1,000,000 gives each number seven digits, so text order equals number order.
    // Counting from 0 would put "Expense 10" before "Expense 2", and the unshuffled file would not
    // be sorted.
    for (int i = 0; i < lines; ++i) texts.push_back("Expense " + std::to_string(1000000 + i));
    // The fixed seed repeats the same shuffle from run to run with the same standard library.
    if (shuffled) std::shuffle(texts.begin(), texts.end(), std::mt19937(11));
    files::writeFileAtomic(folder + "PropExp.lst", property::ExpenseListText(texts));
  }
  // One full cycle: the window is shown, its row count is read, and it is unloaded so that the
  // next pass opens it anew. The user event is a local object, so it stays in force until the
  // unload has finished.
  void open() {
    auto& w = app.form<property::PropExpList>();
    w.show();
    benchmark::DoNotOptimize(w.List1.listCount());
    ui::Application::UserEvent event(app);
    w.unload();
  }
};

// The derived types carry their arguments in a default constructor, because bench::lazily is given
// a type and nothing else.
struct Small : Desk {
  Small() : Desk(20000, true) {}
};
struct Large : Desk {
  Large() : Desk(40000, true) {}
};
struct Million : Desk {
  Million() : Desk(1000000, false) {}
};
struct MillionShuffled : Desk {
  MillionShuffled() : Desk(1000000, true) {}
};

bench::Body opening(std::function<std::shared_ptr<Desk>()> desk) {
  return [desk](benchmark::State& st) {
    // Fetched before the loop, which keeps the boot and the writing of the file out of the timing.
    auto d = desk();
    for (auto _ : st) d->open();
  };
}

const bool registered = [] {
  auto small = bench::lazily<Small>();
  auto large = bench::lazily<Large>();
  auto million = bench::lazily<Million>();
  auto asSmall = [small] { return std::static_pointer_cast<Desk>(small()); };
  auto asLarge = [large] { return std::static_pointer_cast<Desk>(large()); };
  auto asMillion = [million] { return std::static_pointer_cast<Desk>(million()); };
  auto shuffled = bench::lazily<MillionShuffled>();
  auto asShuffled = [shuffled] { return std::static_pointer_cast<Desk>(shuffled()); };
  // The baseline walks the items without storing or sorting them. The inner lambda copies the
  // function it is given, as that parameter is gone once the outer call returns.
  auto reading = [](std::function<std::shared_ptr<Desk>()> desk) {
    return [desk](benchmark::State& st) {
      auto d = desk();
      for (auto _ : st) {
        files::TextReader reader(d->folder + "PropExp.lst");
        while (!reader.eof()) benchmark::DoNotOptimize(reader.itemView());
      }
    };
  };
  bench::pair("the expense descriptions list of 1,000,000 lines as saved",
              "reading the file and its items once", opening(asMillion), reading(asMillion));
  bench::pair("the expense descriptions list of 1,000,000 lines in no order",
              "reading the file and its items once", opening(asShuffled), reading(asShuffled));
  // Doubling the lines gives a ratio near 2 for linear work, about 2.1 for a sort of n log n steps
  // and 4 for a quadratic one.
  bench::pair("the expense descriptions list at twice the size (40,000 lines)",
              "the same list at 20,000 lines", opening(asLarge), opening(asSmall));
  return true;
}();

}  // namespace
