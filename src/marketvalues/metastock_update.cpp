#include "marketvalues/metastock_update.h"

#include <map>
#include <optional>

#include "core/state.h"
#include "framework/single_date.h"
#include "marketvalues/metastock_list.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/update_window.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

MetaStockList MetaStockList::parse(std::string_view bytes) {
  MetaStockList list;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) continue;
    list.folders_.try_emplace(rt::trim(line.substr(0, comma)), rt::trim(line.substr(comma + 1)));
  }
  return list;
}

std::string MetaStockList::folderOf(const std::string& code) const {
  auto it = folders_.find(code);
  return it == folders_.end() ? std::string() : it->second;
}

std::vector<MetaStockPrice> MetaStockPrices(metastock::Library& library, int& dirNumber,
                                            const MetaStockList& list,
                                            const std::vector<std::string>& codes,
                                            std::int32_t date, int divideBy,
                                            const MetaStockProgress& progress) {
  if (divideBy == 0) divideBy = 1;
  std::vector<MetaStockPrice> prices(codes.size());
  // The rows of each folder, the folders in the order their first row comes, and the folder
  // each row opens, where it is its folder's first.
  std::vector<std::pair<std::string, std::vector<std::size_t>>> folders;
  std::map<std::string, std::size_t> folderAt;
  std::vector<std::optional<std::size_t>> opens(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string code = rt::trim(codes[i]);
    if (code.empty()) continue;
    const std::string folder = list.folderOf(code);
    if (folder.empty()) continue;
    auto [it, added] = folderAt.try_emplace(folder, folders.size());
    if (added) {
      opens[i] = folders.size();
      folders.push_back({folder, {}});
    }
    folders[it->second].second.push_back(i);
  }
  if (library.MSFL1_GetMSFLState() == metastock::kNotInitialised)
    library.MSFL1_Initialize("Zerb", "ZerbUser", 8000);

  const metastock::DateTimePair on{date, 0};
  for (std::size_t at = 0; at < codes.size(); ++at) {
    if (progress.row) progress.row(at);
    if (!opens[at]) continue;
    const auto& [folder, rows] = folders[*opens[at]];
    int opened = 0;
    library.MSFL1_OpenDirectory(folder, opened, 0);
    if (dirNumber != 0 && dirNumber != opened) library.MSFL1_CloseDirectory(dirNumber);
    dirNumber = opened;
    if (opened == 0) continue;
    std::int64_t count = 0;
    library.MSFL1_GetSecurityCount(opened, count);
    // Each symbol's securities in listing order, which decides between two of one symbol.
    std::unordered_map<std::string, std::vector<std::int32_t>> handles;
    metastock::SecurityInfo info;
    std::int64_t listed = 0;
    for (int rc = library.MSFL1_GetFirstSecurityInfo(opened, info); rc >= 0 && listed < count;
         rc = library.MSFL1_GetNextSecurityInfo(info.Handle, info), ++listed)
      handles[info.Symbol].push_back(info.Handle);
    if (listed == 0) continue;
    for (std::size_t row : rows) {
      const std::string code = rt::trim(codes[row]);
      prices[row].kind = MetaStockPrice::Kind::NoClose;
      const auto mine = handles.find(code);
      const std::vector<std::int32_t> none;
      for (std::int32_t handle : mine == handles.end() ? none : mine->second) {
        metastock::PriceRecord record;
        std::int32_t got = 1;
        library.MSFL1_LockSecurity(handle, 16);
        const int rc = library.MSFL2_ReadMultipleRecsByDates(handle, record, on, on, got, 2);
        library.MSFL1_UnlockSecurity(handle);
        if (rc < 0 || record.close == 0) continue;
        // The close as the single it is stored in reads (its seven digits), so a close of
        // 1.2355 is that half and not the binary value just under it.
        prices[row] = {MetaStockPrice::Kind::Priced,
                       rt::val(rt::toTextSingle(record.close)) / divideBy};
        break;
      }
      if (progress.answered) progress.answered(row, prices[row]);
    }
  }
  return prices;
}

std::string MetaStockPriceText(double price) { return rt::format(price, "0.00#"); }

namespace {

// The reader stays initialised and the last folder open from one update to the next, as the
// file library kept them for the run.
struct OpenMetaStock {
  metastock::Library library;
  int dirNumber = 0;
};
OpenMetaStock& openMetaStock() {
  static OpenMetaStock open;
  return open;
}

}  // namespace

void UpdateFromMetaStock(services::System& sys, MPrice& prices, const std::string& savedStatus) {
  ui::Application& app = sys.app;
  core::State& state = sys.state;
  app.setMousePointer(ui::vbHourglass);
  app.unload<MVUpdat1>();
  if (state.MetDivideBy == 0) state.MetDivideBy = 1;
  const std::optional<rt::Date> day = reports::AskPriceDate(sys);
  if (!day || state.DialogCode == 12) {
    // The update is given up: its window closes with nothing to save.
    prices.PricesChanged = false;
    prices.unload();
    SetStatusText(sys, state.CurrentPortfolio);
    app.setMousePointer(ui::vbDefault);
    return;
  }
  state.ValuationDate = rt::toKey(*day);
  prices.setCaption("Market Prices " + rt::formatDate(*day, "ddmmmyy"));
  ui::Grid& grid = prices.SS1;
  const int rows = grid.maxRow();
  ui::ProgressBar* bar = MainProgressBar(sys);
  if (bar) {
    bar->setVisible(true);
    bar->setMin(0);
    bar->setValue(0);
    bar->setMax(rows > 0 ? rows : 5);
  }
  SetStatusText(sys, "UPDATING MARKET VALUES - WAIT");
  app.DoEvents();

  auto finish = [&] {
    grid.Refresh();
    SetStatusText(sys, savedStatus);
    HideProgressBar(sys);
    app.setMousePointer(ui::vbDefault);
    services::MenusOn(sys);
    state.PickingCode = 0;
    grid.SetActiveCell(1, 1);
    grid.SetSelection(1, 2, 1, 2);
    SetStatusText(sys, state.CurrentPortfolio);
  };

  const std::string listPath = state.SystemFolder + kMetaStockListFile;
  if (!files::fileIsThere(listPath)) {
    state.DialogCode = 0;
    AskCreateMetaStockList(sys);
  }
  // Still no list: its read fails, and the update ends through the caller's error handling.
  const MetaStockList list = MetaStockList::parse(files::readFile(listPath));
  std::vector<std::string> codes;
  for (int r = 1; r <= rows; ++r) codes.push_back(grid.textRC(r, 1));
  OpenMetaStock& open = openMetaStock();
  // The bar stands at each code as it is reached, before its folder is read; a folder's codes
  // are priced as soon as it has been read.
  MetaStockProgress progress;
  progress.row = [&](std::size_t at) {
    if (bar) bar->setValue(static_cast<double>(at + 1));
  };
  progress.answered = [&](std::size_t at, const MetaStockPrice& p) {
    if (p.kind == MetaStockPrice::Kind::Priced)
      grid.setTextRC(static_cast<int>(at) + 1, 2, MetaStockPriceText(p.price));
  };
  const std::vector<MetaStockPrice> found = MetaStockPrices(
      open.library, open.dirNumber, list, codes,
      static_cast<std::int32_t>(std::stol(state.ValuationDate)), state.MetDivideBy, progress);
  std::string withoutClose;
  for (int r = 1; r <= rows; ++r) {
    const MetaStockPrice& p = found[static_cast<std::size_t>(r - 1)];
    if (p.kind == MetaStockPrice::Kind::NoClose)
      withoutClose += (withoutClose.empty() ? "" : ", ") + rt::trim(codes[r - 1]);
  }
  finish();
  if (!withoutClose.empty())
    app.MsgBox(
        "No Metastock price on " + rt::formatDate(*day, "dd/mm/yyyy") + " for:\r\n" + withoutClose,
        ui::vbOKOnly, "Market Values Update");
}

}  // namespace marketvalues
