#include "marketvalues/update_by_source.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "core/state.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/just_data.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_import.h"
#include "marketvalues/update_window.h"
#include "platform/files/at_path.h"
#include "platform/files/file_there.h"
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
// code has no price) or 76 (the chart folder itself is missing). A look that was refused throws,
// naming what refused it: it is neither a file nor a folder that is not there.
int chartFileTest(const std::string& path) {
  if (files::fileIsThere(path)) return 0;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // The folder walked to and held: another account's link on the way throws, naming it.
  if (!folder.empty() && !files::HeldFolder(folder).found()) return rt::Error::PathNotFound;
  return rt::Error::FileNotFound;
}

// A failed chart file test stops the update with the prices found so far.
void chartFailure(services::System& sys, int number, const std::string& description,
                  const std::string& savedStatus) {
  ui::Application& app = sys.app;
  app.MsgBox("Unexpected Error No. " + std::to_string(number) + "\r\n" + description, ui::vbOKOnly,
             "M/V Update");
  services::ShowProgressForOk(sys, "Market Values Update incomplete", "Market Values");
  services::MenusOn(sys);
  // The walk has ended: the panel and the bar must not go on saying it runs.
  SetStatusText(sys, savedStatus);
  HideProgressBar(sys);
  app.setMousePointer(ui::vbDefault);
}

// A price file that would not be read ends the update at once, with the prices found so far.
void readFailure(services::System& sys, const std::string& message,
                 const std::string& savedStatus) {
  sys.app.MsgBox(message, ui::vbOKOnly, "M/V Data");
  services::MenusOn(sys);
  SetStatusText(sys, savedStatus);
  HideProgressBar(sys);
  sys.app.setMousePointer(ui::vbDefault);
}

// The text file of a "TXT" update, read once; none (after saying why) when it would not open.
std::optional<std::string> textFile(services::System& sys, bool justData,
                                    const std::string& savedStatus) {
  const std::string& path = sys.state.ImportFilePath;
  try {
    return files::readFile(path);
  } catch (const rt::Error& e) {
    readFailure(sys,
                !justData && e.number() == rt::Error::FileNotFound
                    ? path + " not found"
                    : "Unexpected error. " + e.description(),
                savedStatus);
    return std::nullopt;
  }
}

// The date of the prices ("d/m/yy") as the prices window's caption ends.
std::string captionDate(const std::string& valuationDate) {
  const std::optional<rt::Date> day = rt::parseDate(valuationDate);
  return day ? " " + rt::formatDate(*day, "ddmmmyy") : std::string();
}

}  // namespace

bool PriceRows(services::System& sys, ui::Grid& grid,
               const std::function<rt::Currency(std::string_view)>& priceOf) {
  core::State& state = sys.state;
  ui::ProgressBar* bar = MainProgressBar(sys);
  bool found = false;
  const int rows = grid.maxRow();
  for (int i = 1; i <= rows; ++i) {
    if (bar) bar->setValue(i);
    grid.setRow(i);
    const std::string code = rt::trim(grid.textRC(i, 1));
    if (code.empty()) continue;
    state.PriceFound = priceOf(code);
    if (!state.PriceFound.isZero()) {
      grid.setTextRC(i, 2, FoundPriceText(state.PriceFound));
      found = true;
    }
    state.PriceFound = {};
  }
  return found;
}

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
  // The title date of a latest-prices walk: the day of the first priced code's last record,
  // when that record gave the price. A price from an earlier record dates nothing, nor does any
  // code after it: the window stays undated and its save asks the day. Never a date left by an
  // earlier task, which would save these prices over another day's file.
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
            if (!found && latest.lastRecord) latestDay = rt::fromKey(latest.date);
          }
        }
      } catch (const rt::Error& e) {
        // A file that would not open: no price when it is simply not there; any other failure
        // to open it stops the update. A failure of the read itself is not the file test's.
        if (e.number() == rt::Error::FileNotFound) {
          int test = 0;
          try {
            test = chartFileTest(*path);
          } catch (const rt::Error& refused) {
            chartFailure(sys, refused.number(), refused.description(), savedStatus);
            return;
          }
          const std::string folder = std::filesystem::path(*path).parent_path().string();
          if (test == rt::Error::PathNotFound) {
            chartFailure(sys, rt::Error::PathNotFound,
                         "Path not found: the folder " + folder + " is not there", savedStatus);
            return;
          }
          // Not found as it was opened, and there as it was looked for after: its folder was
          // away for a moment (renamed away and back), and the code is no code without a file.
          if (test == 0) {
            chartFailure(sys, e.number(),
                         "the folder " + folder + " was moved or replaced while " +
                             std::filesystem::path(*path).filename().string() + " was read",
                         savedStatus);
            return;
          }
        } else if (ChartFileOpenFailure(*path)) {
          // The file opened again tells only that the failure was its opening's: what is told is
          // the first failure's own, since the second look may have met another folder by then.
          chartFailure(sys, e.number(), e.description(), savedStatus);
          return;
        } else {
          throw;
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

  // The text and data-service sources are read once into an index that keeps each source's
  // own match rule.
  if (state.UpdateSource == "TXT") {
    const core::State& in = sys.state;
    const bool justData = state.FileExtension == kJustDataLayout;
    const std::optional<std::string> text = textFile(sys, justData, savedStatus);
    if (!text) return;
    if (justData) {
      const JustDataIndex index(*text, in.PriceDivisionFactor);
      found = PriceRows(sys, grid, [&](std::string_view code) { return index.price(code); });
    } else {
      const TextPriceIndex index(*text, {state.FileExtension, in.TextFieldCount, in.TextCodeColumn,
                                         in.TextPriceColumn, in.PriceDivisionFactor});
      found = PriceRows(sys, grid, [&](std::string_view code) { return index.price(code); });
    }
  } else if (state.UpdateSource == "SVC") {
    sys.showModal(MVNelro::kName);
    if (!rt::trim(sys.state.ImportFilePath).empty()) found = ImportDataServiceFile(sys, prices);
  }

  grid.Refresh();
  HideProgressBar(sys);
  app.setMousePointer(ui::vbDefault);
  services::MenusOn(sys);
  state.PickingCode = 0;
  const std::optional<rt::Date> titleDay = particularDay ? particularDay : latestDay;
  if (chart) {
    prices.setCaption(titleDay ? "Market Prices " + rt::formatDate(*titleDay, "ddmmmyy")
                               : "Market Prices");
  } else {
    prices.setCaption("Market Prices" + captionDate(state.ValuationDate));
  }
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
