#include "marketvalues/update_by_source.h"

#include <filesystem>
#include <optional>

#include "core/state.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/update_window.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {

// What opening a code's chart file would meet: nothing (it is there), 53 (no such file: the
// code has no price) or 76 (the chart folder itself is missing).
int chartFileTest(const std::string& path) {
  if (files::fileExists(path)) return 0;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty() && !files::folderExists(folder)) return rt::Error::PathNotFound;
  return rt::Error::FileNotFound;
}

// A failed chart file test stops the update with the prices found so far.
void chartFailure(services::System& sys, int number, const std::string& savedStatus) {
  ui::Application& app = sys.app;
  const std::string description = number == rt::Error::PathNotFound ? "Path not found"
                                                                    : "File not found";
  app.MsgBox("Unexpected Error No. " + std::to_string(number) + "\r\n" + description, ui::vbOKOnly,
             "M/V Update");
  auto& box = app.form<services::TaskBox>();
  box.Command1.setVisible(true);
  box.Label1.setCaption("Market Values Update incomplete");
  box.setCaption("Market Values");
  box.Label1.Refresh();
  box.showModal();
  services::MenusOn(sys);
  // The walk has ended: the panel and the bar must not go on saying it runs.
  SetStatusText(sys, savedStatus);
  HideProgressBar(sys);
  app.setMousePointer(ui::vbDefault);
}

}  // namespace

void UpdatePrices(services::System& sys, MPrice& prices, const std::string& savedStatus) {
  ui::Application& app = sys.app;
  core::State& state = sys.state;
  app.setMousePointer(ui::vbHourglass);
  SetStatusText(sys, "Updating prices - wait");
  const bool chd = state.UpdateSource == "CHD";
  const bool chart = chd || state.UpdateSource == "CHP";
  const std::string folder = chart ? ChartFolderForUpdate(state,
                                                          chd ? ChartSource::CHD : ChartSource::CHP)
                                   : "";
  bool found = false;
  app.unload<MVUpdat1>();
  ui::Grid& grid = prices.SS1;
  const int rows = grid.maxRow();
  ui::ProgressBar* bar = MainProgressBar(sys);
  if (bar) bar->setVisible(true);
  app.DoEvents();
  if (bar) {
    bar->setMin(0);
    bar->setValue(0);
    bar->setMax(rows);
  }
  SetStatusText(sys, "UPDATING MARKET VALUES - WAIT");

  const bool particular = state.PickingCode == 9;
  const std::optional<rt::Date> particularDay = particular ? rt::fromKey(state.StartDateText)
                                                           : std::nullopt;
  // The title date of a latest-prices walk: the newest day that gave a price in this walk,
  // never a date left by an earlier task.
  std::optional<rt::Date> latestDay;
  if (particularDay) state.ValuationDate = rt::formatDate(*particularDay, "ddmmmyy");
  for (int i = 1; chart && i <= rows; ++i) {
    if (bar) bar->setValue(i);
    grid.setRow(i);
    const std::string code = rt::trim(grid.textRC(i, 1));
    if (code.empty()) continue;
    state.PriceFound = {};
    const std::optional<std::string> path = ChartFilePath(folder, code, ".WDT");
    app.DoEvents();
    if (path) {
      try {
        if (particular) {
          const ChartPrice on = ChartCloseOnDate(*path, state.StartDateText);
          if (on.found) state.PriceFound = on.price;
        } else {
          const LatestClose latest = ChartCloseLatest(*path);
          if (latest.found && !latest.price.isZero()) {
            state.PriceFound = latest.price;
            const std::optional<rt::Date> day = rt::fromKey(latest.date);
            if (day && (!latestDay || *day > *latestDay)) latestDay = day;
          }
        }
      } catch (const rt::Error& e) {
        // A file that would not open: no price when it is simply not there.
        if (e.number() != rt::Error::FileNotFound) throw;
        if (const int failure = chartFileTest(*path); failure == rt::Error::PathNotFound) {
          chartFailure(sys, failure, savedStatus);
          return;
        }
      }
    }
    if (!state.PriceFound.isZero()) {
      grid.setTextRC(i, 2, FoundPriceText(state.PriceFound));
      found = true;
    }
    state.PriceFound = {};
  }
  if (latestDay) state.ValuationDate = rt::formatDate(*latestDay, "ddmmmyy");

  grid.Refresh();
  HideProgressBar(sys);
  app.setMousePointer(ui::vbDefault);
  services::MenusOn(sys);
  state.PickingCode = 0;
  const std::optional<rt::Date> titleDay = particularDay ? particularDay : latestDay;
  prices.setCaption(titleDay ? "Market Prices " + rt::formatDate(*titleDay, "ddmmmyy")
                             : "Market Prices");
  grid.SetActiveCell(1, 1);
  grid.SetSelection(1, 2, 1, 2);
  SetStatusText(sys, savedStatus);
  if (!found) {
    app.MsgBox("No data found ", ui::vbOKOnly);
    state.DialogCode = 666;
    prices.unload();
  }
}

}  // namespace marketvalues
