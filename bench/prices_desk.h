#pragma once
// What the market values update benchmarks share: three-letter codes, and the system booted
// on a quiet host with the market prices window loaded as an update loads it, one row a code.
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "framework/windows.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/windows.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace bench {

inline std::string codeOf(unsigned i) {
  return std::string{char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676 % 26)};
}

struct PricesDesk {
  scenario::TestHost host;
  std::unique_ptr<services::System> sys;
  ui::Application app{host};
  std::vector<std::string> codes;

  explicit PricesDesk(unsigned count) {
    shell::BootOptions options;
    options.defineWindows = [](services::System& s) {
      reports::DefineFrameworkWindows(s);
      marketvalues::DefineMarketValuesWindows(s);
    };
    sys = shell::boot(app, options);
    for (unsigned i = 0; i < count; ++i) codes.push_back(codeOf(i));
  }
  // The prices window as the update loads it, one row per code.
  marketvalues::MPrice& prices() {
    sys->state.DialogCode = 64;
    sys->state.CallerCode = 999;
    auto& w = app.form<marketvalues::MPrice>();
    const int rows = static_cast<int>(codes.size());
    w.SS1.setMaxRow(rows);
    for (int r = 1; r <= rows; ++r) w.SS1.setTextRC(r, 1, codes[r - 1]);
    return w;
  }
  void closeUnsaved() {
    if (auto* w = app.find<marketvalues::MPrice>()) {
      w->PricesChanged = false;
      w->unload();
    }
  }
};

}  // namespace bench
