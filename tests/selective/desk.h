#pragma once
// A booted system for the selective lists' tests, with an open portfolio "Growth" whose files
// lie in the data folder, the report fonts chosen, and the selective lists window defined over
// trading builders the test may hand it.
#include <filesystem>
#include <memory>

#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "core/state.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "options/windows.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"
#include "selective/datalstx_window.h"
#include "selective/list_run.h"
#include "selective/thtype.h"
#include "services/sizing.h"
#include "services/system.h"
#include "shell/booted.h"
#include "txnlist/windows.h"

namespace selective_test {

struct Desk : shell_test::Booted {
  core::State* st = nullptr;
  selective::TradingBuilders builders;

  Desk() {
    st = &boot(
        [this](services::System& s) {
          lists::DefineListWindows(s);
          reports::DefineFrameworkWindows(s);
          txnlist::DefineTxnListWindows(s, {});
          options::DefineOptionsWindows(s);
          s.define<selective::THType>({.name = selective::THType::kName},
                                      [&s] { return std::make_unique<selective::THType>(s); });
          s.define<selective::DataLstX>(
              {.name = selective::DataLstX::kName,
               .task = selective::DataLstX::kTask,
               .sizing = {services::fillRoom(), services::fullGrid("SS1", 0),
                          services::fullGrid("SS1", 1)}},
              [this, &s] { return std::make_unique<selective::DataLstX>(s, builders); });
        },
        "Growth");
    core::State& s = *st;
    s.EquityFileName = "Growth.Equ";
    s.DividendFileName = "Growth.Div";
    s.Font1Name = s.Font2Name = "Arial";
    s.Font1Size = s.Font2Size = "10";
    s.GridZoom = 100;
    core::SetNumberFormats(s);
    s.AllTransactions = true;
    for (int n = 0; n < 10; ++n) s.ExtendedDividendHeadings[n] = {"unnamed", "0"};
    std::filesystem::create_directories(s.PortfolioDataFolder);
    std::filesystem::create_directories(s.TempFolder);
  }
  std::string data(const std::string& name) const { return st->PortfolioDataFolder + name; }
  std::string temp(const std::string& name) const { return st->TempFolder + name; }
  // The list as the menu command opens it.
  selective::DataLstX& open(const char* listType) {
    st->ListType = listType;
    sys->showForm(selective::DataLstX::kName);
    return app.form<selective::DataLstX>();
  }
};

// Two grids of a window of its own and a run over them, for the plain functions.
struct Run {
  struct Grids : ui::Form {
    Grids() : ui::Form("Grids") {}
    ui::Grid trading{*this, "SS1", 0};
    ui::Grid dividends{*this, "SS1", 1};
  } grids;
  selective::ListRun run;
  explicit Run(Desk& d)
      : run{.sys = *d.sys,
            .trading = grids.trading,
            .dividends = grids.dividends,
            .ListType = {},
            .TradingWorkFile = d.temp("Temp.Wk3"),
            .DividendSourceFile = d.data("Growth.Div")} {}
};

}  // namespace selective_test
