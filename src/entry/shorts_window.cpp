/*
 * Shows the open short sells in a grid and hands the one clicked to `onPick`. ListShorts fills the
 * grid from the trading file and keeps each lot's record number in the last column; `pick` uses
 * that number to read the lot again. Load sets up the columns and headings, and the window closes
 * itself once a row is clicked.
 */
#include "entry/shorts_window.h"

#include <optional>

#include "core/dates_numbers.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"

namespace entry {

namespace {
// The column holding the record number, which ties a row on screen to its place in the trading
// file.
constexpr int kRecordCol = 6;
}  // namespace

Shorts::Shorts(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption("Current Short Sells");
  move(0, 0, 6600, 4200);
  Label1.setCaption("Click the Short Sell you are now buying back");
  Label1.move(120, 120, 6240, 285);
  SS6.move(120, 480, 6240, 3000);
  // A list to pick from: a key typed over it changes no cell.
  SS6.setAllowInCellEditing(false);
  Load = [this] {
    services::CentreForm(*this);
    SS6.setMaxRow(1);
    SS6.setMaxCol(kRecordCol);
    int col = 1;
    for (const char* heading : {"Code", "Date", "Units", "Ave.Price", "Total $", "Rec"})
      SS6.setColText(col++, heading);
  };
  SS6.CellClick = [this](int row, int) { pick(row); };
  // Closing by the menu is closing with none chosen, as by the close box.
  mnuClose.Click = [this] { unload(); };
}

// Answers whether any row was listed. An empty code lists the short sells of every code.
bool Shorts::ListShorts(const std::string& code) {
  const std::string filter = rt::upper(rt::trim(code));
  int rows = 0;
  try {
    // A missing trading file lists nothing: a read makes no file.
    const std::string path = state_.PortfolioDataFolder + state_.EquityFileName;
    std::optional<files::RecordFile> trading;
    if (files::fileIsThere(path)) trading.emplace(path, core::TradingRecord::kLength);
    const std::int64_t count = trading ? trading->count() : 0;
    for (std::int64_t n = 1; n <= count; ++n) {
      const auto lot = core::TradingRecord::read(trading->read(n));
      // A short sell marked for removal is no longer open.
      if (lot.TransType != "Z" || lot.Status == "X") continue;
      if (!filter.empty() && rt::trim(lot.Code) != filter) continue;
      const int row = ++rows;
      // The grid grows a row at a time, since the number of open short sells is known only at the
      // end of the scan.
      SS6.setMaxRow(row);
      SS6.setTextRC(row, 1, rt::trim(lot.Code));
      SS6.setTextRC(row, 2, core::ShortDate(lot.SellDate, core::IfNoDate::Blank));
      SS6.setTextRC(row, 3, rt::format(lot.Units, "#########"));
      SS6.setTextRC(row, 4, rt::toTextSingle(lot.SellAUC));
      SS6.setTextRC(row, 5, rt::format(lot.SellTotal, "########.00"));
      SS6.setTextRC(row, kRecordCol, rt::str(static_cast<double>(n)));
    }
  } catch (...) {
    // Rows listed before the error stay in the grid and still count towards the answer.
    sys_.ShowError();
  }
  // This row has no record number, so a click on it passes on 0, meaning none chosen.
  if (rows == 0) SS6.setTextRC(1, 1, "No short sells");
  SS6.SetSelection(1, 1, SS6.maxRow(), kRecordCol);
  SS6.SetAlignment(4, false, 3);
  SS6.SetActiveCell(1, 1);
  return rows > 0;
}

void Shorts::pick(int row) {
  // A click above the first row is ignored and leaves the window open.
  if (row <= 0) return;
  core::TradingRecord lot;
  std::int64_t chosen = 0;
  // A click on a blank cell also ends as none chosen, even if other cells of its row are filled.
  if (!rt::trim(SS6.textRC(row, SS6.col())).empty()) {
    const auto n = static_cast<std::int64_t>(rt::val(SS6.textRC(row, kRecordCol)));
    const std::string path = state_.PortfolioDataFolder + state_.EquityFileName;
    try {
      std::optional<files::RecordFile> trading;
      if (n > 0 && files::fileIsThere(path)) trading.emplace(path, core::TradingRecord::kLength);
      // The count is checked again because the file may have changed since the list was made.
      if (trading && n <= trading->count()) {
        lot = core::TradingRecord::read(trading->read(n));
        // Set only after the read has succeeded, so an error leaves 0 here and the catch hands on
        // an empty lot.
        chosen = n;
      }
    } catch (...) {
      sys_.ShowError();
      lot = {};
    }
  }
  // Copied to a local so that the handler can still be called after the form has been unloaded.
  auto tell = onPick;
  unload();
  if (tell) tell(chosen, lot);
}

}  // namespace entry
