/*
 * Holds the steps a loader uses to build a list. It appends and styles rows one at a time, closes
 * groups with TotalRow, and calls FinishList last, when the number of rows is final. Styling works
 * through the grid's selection, so these helpers move it.
 */
#include "selective/list_rows.h"

#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selective/list_run.h"
#include "services/system.h"
#include "services/tasks.h"
#include "txnlist/list_look.h"

namespace selective {

BusyPointer::BusyPointer(services::System& sys) : sys_(sys) {
  sys_.app.setMousePointer(ui::vbHourglass);
}

// Sets the default pointer, not the one found at the start, so an inner BusyPointer would end the
// hourglass of an outer one.
BusyPointer::~BusyPointer() { sys_.app.setMousePointer(ui::vbDefault); }

std::string ReadIfThere(const std::string& path) {
  // The stamp never throws and takes no wildcard, so a name holding "?" is still one file.
  if (!files::fileStamp(path).exists) return {};
  return files::readFile(path);
}

int AppendRow(ui::Grid& grid) {
  const int row = grid.maxRow() + 1;
  grid.setMaxRow(row);
  return row;
}

void RowFont(ui::Grid& grid, const core::State& state, int row, int c1, int c2, bool bold,
             ui::Color color) {
  grid.SetSelection(row, c1, row, c2);
  grid.SetFont(rt::trim(state.Font2Name), txnlist::Font2Size(state), bold, false, false, false,
               color);
}

void TotalRow(ui::Grid& grid, const ListRun& run, const char* label, ui::Color color,
              const TotalColumns& where, const rt::Currency (&sums)[3]) {
  const int row = AppendRow(grid);
  RowFont(grid, run.sys.state, row, 1, grid.maxCol(), true, color);
  grid.SetRowHeight(row, row, run.TotalRowHeight, false);
  grid.setTextRC(row, 2, "");
  grid.setTextRC(row, 3, label);
  for (int k = 0; k < 3; ++k) grid.setTextRC(row, where.columns[k], txnlist::BracketedSum(sums[k]));
}

void FinishList(ui::Grid& grid, int lastCentred, int lastRight) {
  const int rows = grid.maxRow(), cols = grid.maxCol();
  grid.SetSelection(1, 1, rows, 1);
  grid.SetFillPattern(1, ui::rgb(192, 192, 192), ui::rgb(255, 255, 255));
  grid.SetBorder(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  // With 4 and 10 the blocks are columns 1 to 4, 5 to 10 and 11 to the last.
  const struct {
    int c1, c2, how;
  } blocks[] = {{1, lastCentred, 3}, {lastCentred + 1, lastRight, 4}, {lastRight + 1, cols, 2}};
  for (const auto& b : blocks) {
    // A block is empty when, for instance, lastRight is already the last column.
    if (b.c1 > b.c2) continue;
    grid.SetSelection(1, b.c1, rows, b.c2);
    grid.SetAlignment(b.how, false, 1, 0);
  }
  // Fitted after the rows have their text and fonts, as both affect the width needed.
  grid.SetColWidthAuto(1, 1, rows, cols, false);
  grid.SetActiveCell(2, 5);
  grid.SetSelection(2, 5, 2, 5);
}

void AddQuiet(rt::Currency& sum, rt::Currency value) {
  try {
    sum += value;
  } catch (const rt::Error&) {
  }
}

ListProgress::ListProgress(ListRun& run, std::int64_t count) {
  // Leaves bar_ null, which makes at() do nothing. A single record would give the bar equal ends.
  if (!run.LoadingList || count <= 1) return;
  bar_ = services::MainProgressBar(run.sys);
  if (!bar_) return;
  bar_->setMax(static_cast<double>(count));
  bar_->setMin(1);
  bar_->setVisible(true);
}

void ListProgress::at(std::int64_t record) {
  if (bar_) bar_->setValue(static_cast<double>(record));
}

const std::string& DateTexts::operator()(std::string_view key) {
  // The flag makes even an empty first key go through ListDate, though it equals the initial key_.
  if (!has_ || key != key_) {
    key_ = std::string(key);
    text_ = txnlist::ListDate(key);
    has_ = true;
  }
  return text_;
}

// Gives the rounded amount: 12.346 shown as "12.35" counts as 12.35.
rt::Currency ShownAmount(const std::string& text) {
  return rt::Currency::fromDouble(rt::val(text));
}

void NoDataOnce(ListRun& run, int& shown, const std::string& lead) {
  if (shown == 1) return;
  // Set before the box opens, so another load during the message stays quiet.
  shown = 1;
  run.sys.app.MsgBox(lead + run.sys.state.CurrentPortfolio, ui::vbOKOnly, "Portfolio Update");
}

}  // namespace selective
