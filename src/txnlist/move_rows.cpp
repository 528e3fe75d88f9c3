#include "txnlist/move_rows.h"

#include "core/filetests.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/system.h"
#include "shell/portlist.h"
#include "txnlist/list_save.h"

namespace txnlist {

namespace {

std::size_t RecordLength(ListKind kind) {
  return kind == ListKind::Trading ? core::TradingRecord::kLength : core::DividendRecord::kLength;
}

}  // namespace

std::string MoveTargetPath(const core::State& state, const std::string& target, ListKind kind) {
  return state.PortfolioDataFolder + rt::trim(target) +
         (kind == ListKind::Trading ? ".Equ" : ".div");
}

std::string TargetWithMoved(const std::string& targetBytes, ListKind kind,
                            const std::vector<std::string>& records) {
  const std::size_t length = RecordLength(kind);
  // Appending writes record count + 1 on: bytes past the last whole record are overwritten.
  std::string bytes = targetBytes.substr(0, targetBytes.size() / length * length);
  for (const std::string& r : records) bytes += r;
  if (kind == ListKind::Trading) core::SortTradingBytes(bytes);
  else core::SortDividendBytes(bytes);
  return bytes;
}

std::string WriteMove(const core::State& state, const std::string& target, ListKind kind,
                      const std::vector<std::string>& records,
                      const std::vector<files::FileBytes>& sourceFiles,
                      const std::optional<core::AsRead>& sourceWas) {
  const std::string path = MoveTargetPath(state, target, kind);
  std::vector<std::string> writes{path};
  for (const files::FileBytes& f : sourceFiles) writes.push_back(f.path);
  const files::SaveScope scope(writes);
  // The open portfolio's file is written from the list as last saved: what another window
  // wrote into it since (S.R.N numbers, industry classes) would be lost. A file that cannot be
  // read now is no change: the write below fails on it and is told.
  if (sourceWas)
    for (const files::FileBytes& f : sourceFiles) {
      core::AsRead now;
      try {
        core::ReadShared(f.path, now);
      } catch (const rt::Error&) {
        continue;
      }
      if (!(now == *sourceWas)) return f.path;
    }
  const std::string old = core::ReadIfPresent(path);
  std::vector<files::FileBytes> batch{{path, TargetWithMoved(old, kind, records)}};
  batch.insert(batch.end(), sourceFiles.begin(), sourceFiles.end());
  files::writeFilesAtomic(batch);
  return {};
}

bool RelocateRows(services::System& sys, ui::Grid& grid, ListKind kind, const MoveHooks& hooks) {
  // Beyond one portfolio: the rows go into another portfolio, chosen and locked here.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys.state;
  ui::Application& app = sys.app;
  const std::optional<RowSpan> rows = SelectedListRows(grid);
  std::string question = "Are you sure you want to" + s.CrLf;
  if (rows && rows->first != rows->last) {
    const auto [a, b] = ItemRange(grid, *rows);
    question += "move rows " + a + " to " + b + " ?";
  } else {
    // The one row's Item is read with the active cell on it, which stays there whatever follows.
    if (rows) grid.SetActiveCell(rows->first, 1);
    const std::string item = rows ? rt::trim(grid.textRC(rows->first, 1)) : std::string();
    if (item.empty()) {
      app.MsgBox("No rows selected", ui::vbOKOnly, "Move Transaction/s");
      app.setMousePointer(ui::vbDefault);
      return false;
    }
    question += "move row " + item + " ?";
  }
  const bool trading = kind == ListKind::Trading;
  shell::MoveDestination to = shell::ChooseMoveDestination(sys);
  if (!to) {
    app.MsgBox("Relocation cancelled", ui::vbOKOnly,
               trading ? "Relocate Transactions" : "Relocate Dividend Transactions");
    grid.SetSelection(grid.row(), grid.col(), grid.row(), grid.col());
    return false;
  }
  if (app.MsgBox(question + " to " + to.name(), ui::vbOKCancel,
                 trading ? "Move Trading Transaction/s" : "Move Dividend Transaction/s") !=
      ui::vbOK) {
    app.setMousePointer(ui::vbDefault);
    return false;
  }
  app.setMousePointer(ui::vbHourglass);
  try {
    std::vector<std::string> records;
    for (int r = rows->first; r <= rows->last; ++r)
      if (!rt::trim(grid.textRC(r, 1)).empty()) records.push_back(hooks.recordOf(r));
    const std::string changed = WriteMove(s, to.name(), kind, records, hooks.sourceWithout(*rows),
                                          hooks.sourceWas ? hooks.sourceWas() : std::nullopt);
    if (!changed.empty()) {
      app.setMousePointer(ui::vbDefault);
      app.MsgBox(ChangedSinceReadMessage(changed, s.CrLf), ui::vbOKOnly, kListTitle);
      return false;
    }
  } catch (...) {
    app.setMousePointer(ui::vbDefault);
    sys.ShowError();
    return false;
  }
  to.release();
  RemoveRows(app, grid, *rows);
  if (hooks.moved) hooks.moved(*rows);
  app.setMousePointer(ui::vbDefault);
  return true;
}

}  // namespace txnlist
