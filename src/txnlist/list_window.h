#pragma once
// DataList: the transaction list editor. The open portfolio's trading parcels (SS1) and
// dividends (SS2) in two grids in one place, one shown at a time, with per-code totals. The
// grids are a working copy of the two files: edits, deletions and moves change the grids, and
// the save replaces both files together.
//
// What the list covers is copied from the choosers' shared variables when the window loads
// (filter()); only the whole list is editable, and a list whose load failed is read-only, so a
// partial or filtered list is never written over a file.
//
// Entry points for the parts of the editor that attach to this window (cell editing, deleting
// and moving rows, printing, the adjustments log, the edit dialog):
// - grid(kind), model(kind): the grid and the records its data rows were made from. A data row
//   holds its record number in column 1 (ItemOf), has the height normalRowHeight() and keeps
//   its source record; total rows leave column 1 empty and are taller.
// - MarkChanged(kind, row, col): a cell was typed, picked or recalculated: it is shaded, its
//   field is converted at the next save or refresh, and the lists count as changed. Call it
//   for every cell an edit changes; a cell not marked is written as read. A date cell is
//   marked with MarkDateChanged, so that "d/m/yy" does not lose the century typed.
// - MarkListChanged(): rows were deleted; the lists count as changed.
// - Refresh(kind): rebuilds a list (and its totals) from its rows as they stand.
// - SaveTransactionLists(): writes both lists (editable lists only); false when nothing was
//   written. SaveAfterEdit(outcome): the edit dialog's hand-back, saved with its audit items.
// - The menus below are public: a part sets the Click of its command (dldelete, dlMoveTrans,
//   dlPrint, mnuPntAdj, dlShowAdjs, dlEditTrans).
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "services/belonging.h"
#include "txnlist/adjustments_log.h"
#include "txnlist/list_model.h"
#include "txnlist/row_edit.h"
#include "txnlist/trading_list.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace txnlist {

class DataList : public ui::Form, public services::KeepsBelonging {
 public:
  static constexpr const char* kName = "DataList";
  DataList(services::System& sys, RowEditor editor = {});

  ui::Label Label7{*this, "Label7"};
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};
  ui::ComboBox Combo1{*this, "Combo1"};

  ui::Menu dlFile{*this, "dlFile", "&File"};
  ui::Menu dlSave{dlFile, "dlSave", "&Save", {'S', ui::kCtrlMask}};
  ui::Menu dlExcel{dlFile, "dlExcel", "Save as &EXCEL file", {'E', ui::kCtrlMask}};
  ui::Menu dlSep1{dlFile, "dlSep1", "-"};
  ui::Menu dlPntSU{dlFile, "dlPntSU", "Printer Se&tup", {'P', ui::kCtrlMask}};
  ui::Menu dlPageSU{dlFile, "dlPageSU", "Pa&ge Setup", {ui::key::F12}};
  ui::Menu dlPrint{dlFile, "dlPrint", "&Print", {ui::key::F12, ui::kCtrlMask}};
  ui::Menu mnuPntAdj{dlFile, "mnuPntAdj", "Print &Adjustments"};
  ui::Menu dlSep2{dlFile, "dlSep2", "-"};
  ui::Menu dlExit{dlFile, "dlExit", "&Close", {'X', ui::kCtrlMask}};
  ui::Menu dlEdit{*this, "dlEdit", "&Edit"};
  ui::Menu dlEditTrans{dlEdit, "dlEditTrans", "&Edit Selected Transaction", {'T', ui::kCtrlMask}};
  ui::Menu dldelete{dlEdit, "dldelete", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu dlMoveTrans{dlEdit, "dlMoveTrans", "&Move transaction/s to another portfolio"};
  ui::Menu dlFonts{*this, "dlFonts", "&Fonts"};
  ui::Menu mnDisp{*this, "mnDisp", "&Display"};
  ui::Menu dlDispSz{mnDisp, "dlDispSz", "&Adjust Display Size"};
  ui::Menu dlHideCols{mnDisp, "dlHideCols", "&Hide Instalment Columns"};
  ui::Menu dlShowDivs{*this, "dlShowDivs", "&SHOW DIVIDENDS"};
  ui::Menu dlShowAdjs{*this, "dlShowAdjs", "Show &Adjustments"};
  ui::Menu dlRefresh{*this, "dlRefresh", "&Refresh"};

  ui::Grid& grid(ListKind kind) { return kind == ListKind::Trading ? SS1 : SS2; }
  ListModel& model(ListKind kind) { return kind == ListKind::Trading ? trading_ : dividends_; }
  const ListModel& model(ListKind kind) const {
    return kind == ListKind::Trading ? trading_ : dividends_;
  }
  ListKind shownList() const { return shown_; }
  const ListFilter& filter() const { return filter_; }
  // The whole list, loaded without failure: the only list that may be changed and saved.
  bool editable() const { return filter_.editable() && !loadFailed_; }
  // The log of the portfolio the window opened for.
  const AdjustmentLog& adjustmentLog() const { return adjustmentLog_; }
  bool listChanged() const { return listChanged_; }
  int normalRowHeight() const { return heights_.normal; }
  int totalRowHeight() const { return heights_.total; }
  bool instalmentColumnsHidden() const { return hideInstalments_; }
  // The file each list was last loaded from: the portfolio's, or the work file of a refresh.
  const std::string& source(ListKind kind) const {
    return kind == ListKind::Trading ? tradingSource_ : dividendSource_;
  }
  const RowEditor& rowEditor() const { return editor_; }
  // The portfolio and folder the lists were read from (none before they were read).
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }

  void MarkChanged(ListKind kind, int row, int col);
  // The same for a date cell about to show `shown` ("d/m/yy") for the date typed as `date`:
  // the save stores that date, century included, while the cell shows that text.
  void MarkDateChanged(ListKind kind, int row, int col, const std::string& shown,
                       const std::string& dateKey);
  void MarkListChanged();
  void Refresh(ListKind kind);
  bool SaveTransactionLists();
  bool SaveAfterEdit(RowEditOutcome outcome);

 private:
  void open();
  // A refresh hands the source in the saved list of each record of its work file.
  bool load(ListKind kind, bool first, std::vector<std::int64_t>* origins = nullptr);
  void reloadSaved(ListKind kind, const std::string& path);
  // The rows are removed or listed again: a code or broker pick still to come from a list left
  // open lands in no cell, since the row that asked may hold another transaction by then.
  void dropPicks();
  void switchLists();
  void toggleInstalments();
  void applyEditable();
  void zoom();
  services::System& sys_;
  core::State& state_;
  RowEditor editor_;
  ListFilter filter_;
  ListModel trading_{ListKind::Trading};
  ListModel dividends_{ListKind::Dividends};
  ListKind shown_ = ListKind::Trading;
  bool listChanged_ = false;
  bool loadFailed_ = false;
  bool laidOut_ = false;
  AdjustmentLog adjustmentLog_;
  bool hideInstalments_ = true;
  bool noTradingData_ = false, noDividendData_ = false;
  RowHeights heights_;
  std::string tradingSource_, dividendSource_;
  std::vector<RowEditOutcome> pending_;
  // The portfolio and folder the lists were read from: the save writes their files, whatever
  // is selected by then.
  std::optional<services::Belonging> belongs_;
};

}  // namespace txnlist
