#include "txnlist/list_window.h"

#include <cmath>

#include "core/errors.h"
#include "core/filetests.h"
#include "core/settings.h"
#include "core/state.h"
#include "framework/export.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/hold_to_write.h"
#include "services/sizing.h"
#include "services/system.h"
#include "services/tasks.h"
#include "txnlist/dividend_list.h"
#include "txnlist/list_look.h"
#include "txnlist/list_save.h"

namespace txnlist {

namespace {
constexpr const char* kHelpContext = "860";
constexpr const char* kTitle = kListTitle;
constexpr const char* kChangedQuestion = "File has changed. SAVE Changes?";
constexpr const char* kDamagedKept =
    "The list shows what could be read of them, their damaged amounts blank and left out of the "
    "totals. A save keeps them in the file as they are; type their amounts afresh or delete "
    "their rows to mend them.";
}  // namespace

DataList::DataList(services::System& sys, RowEditor editor)
    : ui::Form(kName), sys_(sys), state_(sys.state), editor_(std::move(editor)) {
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setClientSize(11880, 6600);
  Label7.setCaption("TRADING TRANSACTIONS");
  Label7.setForeColor(kDarkBlue);
  Label7.setBackStyleOpaque(false);
  Label7.setAlignment(ui::Align::Center);
  Label7.move(0, 0, 3600, 285);
  SS1.move(0, 300, 11880, 6300);
  SS2.move(0, 300, 11880, 6300);
  SS2.setVisible(false);
  Combo1.setBackColor(ui::rgb(255, 255, 0));
  // It names the class of the cell; a class is changed by typing it into the cell.
  Combo1.setLocked(true);
  Combo1.setVisible(false);
  Combo1.move(0, 300, 3300, 315);
  for (ui::Menu* m : {&dlPntSU, &dlPageSU}) {
    m->setVisible(false);
    m->setEnabled(false);
  }

  Load = [this] { open(); };
  dlSave.Click = [this] { SaveTransactionLists(); };
  dlExcel.Click = [this] {
    reports::SaveAsExcel(
        sys_, *this,
        rt::trim(state_.CurrentPortfolio) + (shown_ == ListKind::Trading ? "_EQUITIES" : "_DIVS"));
  };
  dlExit.Click = [this] { unload(); };
  dlFonts.Click = [this] { sys_.showForm("PFonts"); };
  dlDispSz.Click = [this] { zoom(); };
  dlHideCols.Click = [this] { toggleInstalments(); };
  dlShowDivs.Click = [this] { switchLists(); };
  dlRefresh.Click = [this] { Refresh(shown_); };
  AttachDividendEditing(*this, sys_);

  // A save that fails at the question keeps the window, and its edits, open; only the program
  // closing down goes on, saying that nothing was saved.
  QueryUnload = [this](int& cancel, int mode) {
    if (!editable() || !listChanged_) return;
    if (app().MsgBox(kChangedQuestion, ui::vbYesNo, kTitle) == ui::vbYes) {
      if (!SaveTransactionLists() &&
          services::KeepAfterFailedSave(sys_, mode, "the transaction lists", kTitle))
        cancel = 1;
    } else {
      listChanged_ = false;
    }
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.SelectedCodeOnly = false;
    state_.PickingCode = 0;
    state_.BrokerPickMode = false;
    state_.ListFormOpen = false;
    if (ui::Form* adj = app().find("AdjList")) adj->unload();
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    state_.HelpContextId = "99";
  };
}

void DataList::open() {
  services::RecordTask(sys_, *this, kName);
  state_.HelpContextId = kHelpContext;
  if (state_.ChildFormWidth > 0 && state_.ChildFormHeight > 0)
    move(0, 0, static_cast<int>(state_.ChildFormWidth), static_cast<int>(state_.ChildFormHeight));
  state_.ListFormOpen = true;
  state_.BrokerPickMode = false;
  filter_ = FilterFromState(state_);
  hideInstalments_ = core::GetSetting(state_, "DataList") != "False";
  state_.PageOrientation = hideInstalments_ ? 1 : 2;
  dlHideCols.setChecked(hideInstalments_);
  state_.ReportType = "Trans";
  listChanged_ = false;
  shown_ = ListKind::Trading;
  tradingSource_ = state_.PortfolioDataFolder + state_.EquityFileName;
  dividendSource_ = state_.PortfolioDataFolder + state_.DividendFileName;
  belongs_.emplace(sys_);
  adjustmentLog_ = AdjustmentLogOf(state_);
  applyEditable();
  if (rt::trim(state_.Font2Name).empty()) {
    app().MsgBox("Fonts have not been selected", ui::vbOKOnly, "Fonts");
    sys_.showForm("PFonts");
    state_.DialogCode = 9;
    return;
  }
  app().setMousePointer(ui::vbHourglass);
  const int zoomPercent = static_cast<int>(state_.GridZoom);
  for (ui::Grid* g : {&SS1, &SS2}) {
    if (zoomPercent >= 10 && zoomPercent <= 400) g->setViewScale(zoomPercent);
    g->SetDefaultFont(rt::trim(state_.Font1Name), rt::val(state_.Font1Size));
    g->move(0, g->top(), std::max(0, scaleWidth()), std::max(0, scaleHeight() - g->top()));
  }
  LayOutTradingGrid(SS1, state_);
  LayOutDividendGrid(SS2, state_);
  heights_.normal = SS2.rowHeight(2);
  heights_.total = static_cast<int>(std::lround(heights_.normal * 1.5));
  laidOut_ = true;
  const bool tradingLoaded = load(ListKind::Trading, true);
  const bool dividendsLoaded = load(ListKind::Dividends, true);
  if (!tradingLoaded || !dividendsLoaded) {
    loadFailed_ = true;
    applyEditable();
  }
  SS1.SetActiveCell(2, 2);
  SS1.ShowActiveCell();
  // The class box stands at the top of the trading grid, a tenth of the width in from the
  // right edge, where it names the class of the Ind cell beside it.
  const int inner = std::max(0, scaleWidth());
  Combo1.move(static_cast<int>(std::lround(inner - Combo1.width() - inner / 10.0)), SS1.top(),
              Combo1.width(), Combo1.height());
  Combo1.setVisible(false);
  services::EndProgressBar(sys_);
  app().setMousePointer(ui::vbDefault);
}

void DataList::applyEditable() {
  const bool e = editable();
  for (ui::Menu* m : {&dlSave, &dlEdit}) {
    m->setEnabled(e);
    m->setVisible(e);
  }
  for (ui::Grid* g : {&SS1, &SS2}) {
    // Only Enter opens a cell, with its text kept: a key typed on a cell by mistake changes
    // nothing in a list of stored figures.
    g->setAllowInCellEditing(false);
    g->setAllowSelections(e);
    g->setShowSelections(e ? 1 : 0);
  }
}

bool DataList::load(ListKind kind, bool first, std::vector<std::int64_t>* origins) {
  ui::Grid& g = grid(kind);
  ListModel& m = model(kind);
  const std::string& path = kind == ListKind::Trading ? tradingSource_ : dividendSource_;
  try {
    // Opening a list makes a missing file, as opening it for records always did. A look that
    // was refused (a link on the way) is told: taken for no file, an empty list would be saved
    // over the parcels.
    if (first && !files::fileIsThere(path)) files::writeFileAtomic(path, {});
    std::string bytes = core::ReadIfPresent(path);
    if (origins) m.reset(std::move(bytes), std::move(*origins));
    else m.reset(std::move(bytes));
  } catch (...) {
    sys_.ShowError();
    m.reset({});
    return false;
  }
  std::vector<core::Damage> damaged;
  // The window's first load of each list shows the main window's bar; a refresh does not.
  const RecordProgress atRecord = first ? services::RecordsOnProgressBar(sys_, m.records())
                                        : RecordProgress{};
  if (kind == ListKind::Trading) {
    if (m.records() == 0 && !noTradingData_) {
      app().MsgBox("No trading data for " + state_.CurrentPortfolio, ui::vbOKOnly,
                   "Portfolio Update");
      noTradingData_ = true;
    }
    state_.TradingRecordCount = static_cast<std::int32_t>(
        std::min<std::int64_t>(m.records(), INT32_MAX));
    // What no damage check foresaw goes to the shared error reporter, as a file that cannot be
    // read does.
    try {
      damaged =
          FillTradingList(g, m, filter_, state_, heights_, hideInstalments_, atRecord).damaged;
    } catch (...) {
      sys_.ShowError();
      return false;
    }
  } else {
    if (m.records() == 0) noDividendData_ = true;
    state_.DividendRecordCount = static_cast<std::int32_t>(
        std::min<std::int64_t>(m.records(), INT32_MAX));
    DividendLoadOutcome out;
    try {
      out = FillDividendList(g, m, filter_, state_, heights_, atRecord);
    } catch (...) {
      sys_.ShowError();
      return false;
    }
    if (out.noDataForCode && !noDividendData_) {
      app().MsgBox("No Dividend data in file for " + filter_.code, ui::vbOKOnly, "Transactions");
      noDividendData_ = true;
    }
    damaged = std::move(out.damaged);
  }
  // Named once, as the file is opened: a refresh or a save reads back what the list wrote.
  if (first && !damaged.empty())
    app().MsgBox(
        core::DamageMessage(path.substr(path.find_last_of('/') + 1), damaged, kDamagedKept),
        ui::vbOKOnly, kTitle);
  return true;
}

void DataList::MarkChanged(ListKind kind, int row, int col) {
  ui::Grid& g = grid(kind);
  const std::int64_t item = ItemOf(g, row);
  if (item == 0 || !editable()) return;
  model(kind).markEdited(item, col);
  g.SetSelection(row, col, row, col);
  g.SetFillPattern(1, kEditedShade, kEditedShade);
  listChanged_ = true;
}

void DataList::MarkDateChanged(ListKind kind, int row, int col, const std::string& shown,
                               const std::string& dateKey) {
  const std::int64_t item = ItemOf(grid(kind), row);
  if (item == 0 || !editable()) return;
  MarkChanged(kind, row, col);
  model(kind).rememberDate(item, col, shown, dateKey);
}

void DataList::MarkListChanged() {
  if (editable()) listChanged_ = true;
}

void DataList::dropPicks() {
  sys_.pickers.cancel(lists::ASXList::kPickerName, *this);
  sys_.pickers.cancel(lists::BrokerH::kPickerName, *this);
}

void DataList::Refresh(ListKind kind) {
  if (!laidOut_) return;
  dropPicks();
  ui::Grid& g = grid(kind);
  const bool trading = kind == ListKind::Trading;
  services::ShowProgress(
      sys_, trading ? "Refreshing Trading Transactions" : "Refreshing Dividend Transactions",
      "Data Lists");
  if (g.maxRow() < 2) {
    services::CloseProgress(sys_);
    return;
  }
  app().setMousePointer(ui::vbHourglass);
  const std::string work = state_.TempFolder + (trading ? "Temp.wk1" : "Temp.wk2");
  // The work file's records in row order, each with the saved record its row came from.
  std::vector<std::int64_t> origins;
  for (int r = 2; r <= g.maxRow(); ++r)
    if (const std::int64_t item = ItemOf(g, r)) origins.push_back(model(kind).savedRecord(item));
  try {
    files::writeFileAtomic(work, ListBytes(g, model(kind)));
  } catch (...) {
    sys_.ShowError();
    services::CloseProgress(sys_);
    return;
  }
  g.DeleteRange(2, 1, g.maxRow(), g.maxCol(), 3);
  g.setMaxRow(2);
  (trading ? tradingSource_ : dividendSource_) = work;
  if (!load(kind, false, &origins)) {
    loadFailed_ = true;
    applyEditable();
  }
  app().setMousePointer(ui::vbDefault);
  services::CloseProgress(sys_);
}

bool DataList::SaveTransactionLists() {
  if (!editable() || !belongs_) return false;
  // The lists go back into the files they were read from (the portfolio under its name now),
  // under its lock, also where another portfolio has been selected since; never into a
  // portfolio deleted or a data folder left meanwhile.
  std::optional<services::PortfolioLock> lock;
  const auto held = services::HoldToWrite(sys_, *belongs_, {"transaction lists", true, kTitle},
                                          lock);
  if (!held) return false;
  const services::Belonging::Target& own = *held;
  app().setMousePointer(ui::vbHourglass);
  SaveFiles f;
  f.trading = own.folder + own.portfolio + ".Equ";
  f.dividends = own.folder + own.portfolio + ".Div";
  f.auditList = own.folder + own.portfolio + ".AL";
  const std::string tradingPath = f.trading, dividendPath = f.dividends;
  f.tradingWas = core::NoteRead(trading_.savedWithout({}));
  f.dividendsWas = core::NoteRead(dividends_.savedWithout({}));
  for (const auto& p : pending_) f.audit.insert(f.audit.end(), p.audit.begin(), p.audit.end());
  std::vector<AuditConflict> conflicts;
  // The bar counts the trading rows, then the dividend rows after them; a failure leaves it at
  // the row it stopped on.
  const int tradingRows = SS1.maxRow();
  services::ShowProgressBar(sys_, 1, tradingRows + SS2.maxRow());
  std::vector<std::int64_t> tradingItems, dividendItems;
  std::string tradingBytes, dividendBytes;
  bool sortedTrading = false, sortedDividends = false;
  try {
    f.tradingBytes = ListBytes(
        SS1, trading_, [this](int r) { services::SetProgressBar(sys_, r); }, &tradingItems);
    f.dividendBytes = ListBytes(
        SS2, dividends_, [&](int r) { services::SetProgressBar(sys_, tradingRows + r); },
        &dividendItems);
    // The sorted order others read the files in is lost only when a key cell was edited.
    sortedTrading = f.sortTrading = trading_.keyEdited();
    sortedDividends = f.sortDividends = dividends_.keyEdited();
    if (!sortedTrading) tradingBytes = f.tradingBytes;
    if (!sortedDividends) dividendBytes = f.dividendBytes;
    conflicts = WriteListFiles(std::move(f));
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  app().setMousePointer(ui::vbDefault);
  if (!conflicts.empty() && !conflicts.front().changedFile.empty()) {
    services::EndProgressBar(sys_);
    const std::string& path = conflicts.front().changedFile;
    app().MsgBox(ChangedSinceReadMessage(path, state_.CrLf), ui::vbOKOnly, kTitle);
    return false;
  }
  if (!conflicts.empty()) {
    services::EndProgressBar(sys_);
    app().MsgBox("Audit list item " + std::to_string(conflicts.front().recordNumber) +
                     " has changed since the edit; nothing was saved",
                 ui::vbOKOnly, kTitle);
    return false;
  }
  listChanged_ = false;
  // The lists are saved: what follows (a sorted list read again) is told as not done after the
  // save, never as a save refused.
  const core::SaveMade made;
  auto done = std::move(pending_);
  pending_.clear();
  for (auto& p : done)
    if (p.afterSave) p.afterSave();
  // The grids stay as they are, totals, shading and numbers with them; each row now stands
  // for its record as written, so a later save, move or refresh works from the files as
  // saved. A list the save sorted no longer matches its rows' order and is read again.
  if (sortedTrading) reloadSaved(ListKind::Trading, tradingPath);
  else trading_.savedAs(std::move(tradingBytes), tradingItems);
  if (sortedDividends) reloadSaved(ListKind::Dividends, dividendPath);
  else dividends_.savedAs(std::move(dividendBytes), dividendItems);
  services::ShowSaved(sys_, false);
  services::EndProgressBar(sys_);
  return true;
}

// The sorted file is the list as saved: it is filled again from it, where the person was.
void DataList::reloadSaved(ListKind kind, const std::string& path) {
  (kind == ListKind::Trading ? tradingSource_ : dividendSource_) = path;
  ui::Grid& g = grid(kind);
  const int top = g.topRow(), row = g.row(), col = g.col();
  dropPicks();
  if (g.maxRow() >= 2) g.DeleteRange(2, 1, g.maxRow(), g.maxCol(), 3);
  g.setMaxRow(2);
  if (!load(kind, false)) {
    loadFailed_ = true;
    applyEditable();
    return;
  }
  if (row >= 2 && row <= g.maxRow()) g.SetActiveCell(row, col);
  if (top >= 1 && top <= g.maxRow()) g.setTopRow(top);
}

bool DataList::SaveAfterEdit(RowEditOutcome outcome) {
  pending_.push_back(std::move(outcome));
  if (SaveTransactionLists()) return true;
  // An edit of audit items alone changed no cell, yet it is as unsaved as a typed one: the
  // close and the switch of lists ask about it, and Yes writes it.
  MarkListChanged();
  return false;
}

void DataList::switchLists() {
  if (listChanged_ && editable()) {
    if (app().MsgBox(kChangedQuestion, ui::vbYesNo, kTitle) == ui::vbYes) {
      SaveTransactionLists();
      return;
    }
    // The edits stay in the grids and still count as unsaved: closing asks again.
  }
  const bool toDividends = rt::trim(Label7.caption()) == "TRADING TRANSACTIONS";
  Label7.setCaption(toDividends ? "DIVIDEND TRANSACTIONS" : "TRADING TRANSACTIONS");
  dlShowDivs.setCaption(toDividends ? "&SHOW TRADING" : "&SHOW DIVIDENDS");
  dlHideCols.setVisible(!toDividends);
  SS2.setVisible(toDividends);
  SS1.setVisible(!toDividends);
  shown_ = toDividends ? ListKind::Dividends : ListKind::Trading;
  ui::Grid& g = grid(shown_);
  if (g.maxRow() >= 2) g.SetActiveCell(2, 5);
  g.setShowHScrollBar(true);
  g.setShowVScrollBar(true);
  Refresh(shown_);
  services::RecordTask(sys_, *this, kName);
  services::ResizeActiveChild(sys_);
}

void DataList::toggleInstalments() {
  if (rt::trim(Label7.caption()) != "TRADING TRANSACTIONS") return;
  hideInstalments_ = !hideInstalments_;
  state_.PageOrientation = hideInstalments_ ? 1 : 2;
  dlHideCols.setChecked(hideInstalments_);
  SS1.SetColHidden(10, 17, hideInstalments_);
  try {
    core::SaveSetting(state_, "DataList", hideInstalments_ ? "True" : "False");
  } catch (...) {
    sys_.ShowError();
  }
}

void DataList::zoom() {
  const double before = state_.GridZoom;
  sys_.showModal("F1Size");
  if (state_.GridZoom == before) return;
  const int z = static_cast<int>(state_.GridZoom);
  if (z < 10 || z > 400) return;
  for (ui::Grid* g : {&SS1, &SS2}) {
    g->setViewScale(z);
    g->Refresh();
  }
}

}  // namespace txnlist
