/*
 * Shows the portfolio's option transactions in a grid, either as an editable list or as a
 * read-only brief report. OpenBriefOptions leaves its order and filter in a pending slot that
 * open() takes; without one, open() builds the ordinary list from the shared state. The ordinary
 * list is read from source_ into model_ and laid out in the grid. Edits are marked in model_ and
 * set listChanged_, and saving turns grid and model back into the file's bytes. A refresh writes
 * those bytes to a working file and loads from there, so unsaved edits survive it. Most commands
 * first check editable(), brief_ or loadFailed_, which must be up to date before applyEditable()
 * is called.
 */
#include "options/opttrans_window.h"

#include <algorithm>
#include <cmath>

#include "core/filetests.h"
#include "core/lookups.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/print_dialog.h"
#include "framework/report_format.h"
#include "options/opt_edit.h"
#include "options/opt_listing.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/hold_to_write.h"
#include "services/system.h"
#include "services/tasks.h"
#include "txnlist/delete_rows.h"

namespace options {

namespace {

constexpr const char* kHelpContext = "870";
constexpr const char* kChangedQuestion = "File has changed. SAVE Changes?";

// The opener's hand-over to the window's load: set just before the window is shown and taken
// by that load, so it never outlives the one opening it was meant for.
struct BriefRequest {
  BriefOrder order;
  txnlist::ListFilter filter;
};
// One slot serves the whole program, kept in a function's static so that it exists from the first
// call on. A filled slot is what makes open() build a brief report instead of the list.
std::optional<BriefRequest>& pendingBrief() {
  static std::optional<BriefRequest> request;
  return request;
}

void showMenu(ui::Menu& m, bool on) {
  m.setEnabled(on);
  m.setVisible(on);
}

}  // namespace

bool OpenBriefOptions(services::System& sys, BriefOrder order, const txnlist::ListFilter& filter) {
  // A report already open is replaced: it holds nothing to save.
  if (OptTrans* open = sys.app.find<OptTrans>()) {
    // An ordinary list that is already open is brought forward and left as it is, because it may
    // hold unsaved edits. The order and filter asked for are then dropped, and the answer is still
    // true.
    if (!open->brief()) {
      open->show();
      return true;
    }
    open->unload();
  }
  pendingBrief() = BriefRequest{order, filter};
  ui::Form* f = sys.showForm(OptTrans::kName);
  // Empties the slot in case the load never ran. A request left here would turn the next ordinary
  // opening into a brief report.
  pendingBrief().reset();
  return f != nullptr;
}

OptTrans::OptTrans(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setClientSize(11880, 6600);
  setCaption("Option Transactions");
  Label1.setCaption("OPTION TRANSACTIONS");
  Label1.setForeColor(ui::rgb(0, 0, 128));
  Label1.setAlignment(ui::Align::Center);
  Label1.move(0, 0, 3600, 285);
  SS1.move(0, 300, 11880, 6300);

  Load = [this] { open(); };
  dlSave.Click = [this] { SaveOptionList(); };
  dlExcel.Click = [this] {
    reports::SaveAsExcel(sys_, *this, rt::trim("OPTR" + state_.ExportSuffix));
  };
  dlPageSU.Click = [this] { sys_.showForm("QELPage"); };
  dlPrint.Click = [this] { print(); };
  dlPntSpecial.Click = [this] { printList(); };
  dlExit.Click = [this] { unload(); };
  mnRecPL.Click = [this] { recalcProfit(); };
  dldelete.Click = [this] { deleteRows(); };
  dlShw.Click = [this] { switchColumns(); };
  omZoom.Click = [this] { zoom(); };
  dlRefresh.Click = [this] { RefreshOptionList(); };
  // The editor works on the grid and reaches the window through these hooks. It asks whether
  // editing is allowed and how high a normal row is, and it reports changed cells to cellsChanged,
  // which marks them in model_.
  editing_ = std::make_unique<OptionCellEditing>(
      sys_, SS1,
      OptionCellEditing::Hooks{
          [this] { return editable(); }, [this] { return heights_.normal; },
          [this](int row, const std::vector<int>& cols) { cellsChanged(row, cols); },
          [this](int row, int col, const std::string& shown, const std::string& key) {
            // Dates are remembered by item number and not by row, since rows move when the list is
            // refreshed. Item 0 is a row without a record, such as a total, and has nothing to
            // remember.
            const std::int64_t item = txnlist::ItemOf(SS1, row);
            if (item != 0 && editable()) model_.rememberDate(item, col, shown, key);
          }});

  // A save that fails at the question keeps the window, and its edits, open.
  QueryUnload = [this](int& cancel, int mode) {
    if (!editable() || !listChanged_) return;
    if (app().MsgBox(kChangedQuestion, ui::vbYesNo, "Transaction List") == ui::vbYes) {
      if (!SaveOptionList() &&
          services::KeepAfterFailedSave(sys_, mode, "the option transactions", "Transaction List"))
        cancel = 1;
    } else {
      // Answering No gives up the edits. Clearing the mark keeps the question from coming a second
      // time if the window is asked to close again.
      listChanged_ = false;
    }
  };
  // Puts back the selection settings that other lists share, so the next list does not start with
  // this one's choices. The window's own filter_ is a copy and does not depend on them.
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.ListType.clear();
    state_.SelectedCodeOnly = false;
    state_.PickingCode = 0;
    state_.BrokerPickMode = false;
    state_.ListFormOpen = false;
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    state_.HelpContextId = "99";
  };
}

OptTrans::~OptTrans() = default;

void OptTrans::open() {
  std::optional<BriefRequest> request = std::move(pendingBrief());
  // Moving out of an optional leaves it holding a moved-from value, so the slot has to be emptied
  // explicitly.
  pendingBrief().reset();
  state_.HelpContextId = kHelpContext;
  services::RecordTask(sys_, *this, kName);
  state_.ReportType = "OptTrans";
  if (state_.ChildFormWidth > 0 && state_.ChildFormHeight > 0)
    move(0, 0, static_cast<int>(state_.ChildFormWidth), static_cast<int>(state_.ChildFormHeight));
  reports::LoadReportSetUp(sys_, SS1);
  if (request) {
    brief_ = request->order;
    filter_ = request->filter;
    openBrief(request->order);
    // openBrief returns early on several failures, some with the hourglass on. The progress bar
    // and pointer are therefore put right here, after every normal return from it.
    services::EndProgressBar(sys_);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // The filter is taken from the shared state once. Later refreshes use this copy, whatever is
  // selected elsewhere in the meantime.
  filter_ = txnlist::FilterFromState(state_);
  fullColumns_ = true;
  showMenu(dlPntSpecial, false);
  dlShw.setCaption("Brief Columns");
  state_.ListFormOpen = true;
  state_.BrokerPickMode = false;
  listChanged_ = false;
  applyEditable();
  source_ = state_.PortfolioDataFolder + state_.OptionFileName;
  // Records which portfolio the list belongs to while it is still the one source_ names.
  // SaveOptionList needs this to find its target after another portfolio has been selected.
  belongs_.emplace(sys_);
  app().setMousePointer(ui::vbHourglass);
  const int zoomPercent = static_cast<int>(state_.GridZoom);
  if (zoomPercent >= 10 && zoomPercent <= 400) SS1.setViewScale(zoomPercent);
  // Without a second font the list is not built. laidOut_ is not set on this way out, so
  // RefreshOptionList does nothing afterwards.
  if (rt::trim(state_.Font2Name).empty()) {
    app().MsgBox("Fonts have not been selected", ui::vbOKOnly, "Fonts");
    sys_.showForm("PFonts");
    state_.DialogCode = 9;
    app().setMousePointer(ui::vbDefault);
    return;
  }
  if (rt::val(state_.Font2Size) == 0) state_.Font1Size = "9";
  SS1.SetDefaultFont(rt::trim(state_.Font1Name), rt::val(state_.Font1Size));
  SS1.move(0, SS1.top(), std::max(0, scaleWidth()), std::max(0, scaleHeight() - SS1.top()));
  LayOutOptionGrid(SS1, state_);
  // Heights are read after the layout has set row 1. Total rows are one and a half times as high:
  // a normal height of 250 gives 375.
  heights_.normal = SS1.rowHeight(1);
  heights_.total = static_cast<int>(rt::roundEven(heights_.normal * 1.5));
  laidOut_ = true;
  if (!load(true)) {
    // The flag is set before applyEditable so that the menus and the grid follow the state after
    // the failure. It also stops RefreshOptionList from treating the empty or half-filled grid as
    // the list.
    loadFailed_ = true;
    applyEditable();
  }
  services::EndProgressBar(sys_);
  app().setMousePointer(ui::vbDefault);
}

// Builds the report without model_: the file's bytes go straight from FillBriefReport into the
// grid. Saving, editing, refreshing and switching columns are taken off the menu, and dlPntSpecial
// takes the place of dlPrint. Unlike load(), it does not create a missing file.
void OptTrans::openBrief(BriefOrder order) {
  fullColumns_ = true;
  state_.ListFormOpen = true;
  state_.BrokerPickMode = false;
  listChanged_ = false;
  for (ui::Menu* m : {&dlSave, &dlEdit, &dlShw}) showMenu(*m, false);
  for (ui::Menu* m : {&dlsep6, &dlRefresh, &dlPrint}) m->setVisible(false);
  showMenu(dlPntSpecial, true);
  SS1.setAllowInCellEditing(false);
  SS1.setAllowSelections(true);
  SS1.setShowSelections(1);
  SS1.setShowColHeading(true);
  setCaption(BriefCaption(order));
  const int zoomPercent = static_cast<int>(state_.GridZoom);
  if (zoomPercent >= 10 && zoomPercent <= 400) SS1.setViewScale(zoomPercent);
  if (rt::trim(state_.Font2Name).empty()) {
    app().MsgBox("Fonts have not been selected", ui::vbOKOnly, "Fonts");
    sys_.showForm("PFonts");
    state_.DialogCode = 9;
    return;
  }
  if (rt::val(state_.Font2Size) == 0) {
    state_.Font1Size = "9";
    SS1.SetDefaultFont(rt::trim(state_.Font1Name), 9);
  }
  SS1.move(0, 0, std::max(0, scaleWidth()), std::max(0, scaleHeight()));
  Label1.setVisible(false);
  source_ = state_.PortfolioDataFolder + state_.OptionFileName;
  app().setMousePointer(ui::vbHourglass);
  std::string bytes;
  try {
    bytes = core::ReadIfPresent(source_);
  } catch (...) {
    sys_.ShowError();
    state_.DialogCode = 9;
    return;
  }
  try {
    const BriefLoad out = FillBriefReport(
        SS1, bytes, order, filter_, state_,
        [this](std::int64_t count) { return services::RecordsOnProgressBar(sys_, count); });
    if (out.records == 0) {
      app().MsgBox("No options data for " + state_.CurrentPortfolio, ui::vbOKOnly,
                   "Options Transactions");
      noDataShown_ = true;
    }
  } catch (...) {
    sys_.ShowError();
  }
}

// Brings menus and grid into line with editable(). It does not follow changes by itself, so call
// it again after changing anything that editable() depends on.
void OptTrans::applyEditable() {
  const bool e = editable();
  showMenu(dlSave, e);
  showMenu(dlEdit, e);
  SS1.setAllowInCellEditing(e);
  SS1.setAllowSelections(e);
  SS1.setShowSelections(e ? 1 : 0);
}

// Reads source_ into model_ and fills the grid from it. The first load also creates a missing file
// and runs the progress bar. False means that the read or the filling failed; after a failed
// filling model_ still holds the records while the grid may be incomplete, so both callers set
// loadFailed_.
bool OptTrans::load(bool first) {
  std::string bytes;
  try {
    // Opening the list makes a missing file, as opening it for records always did. A look that
    // was refused (a link on the way) is told: taken for no file, the empty file made would
    // stand for the contracts.
    if (first && !files::fileIsThere(source_)) files::writeFileAtomic(source_, {});
    bytes = core::ReadIfPresent(source_);
  } catch (...) {
    sys_.ShowError();
    // Drops the records of an earlier load, so that the model does not keep contracts the failed
    // read did not deliver.
    model_.reset({});
    return false;
  }
  model_.reset(std::move(bytes));
  // The message is given once per window. Refreshing a list that is still empty does not repeat
  // it.
  if (model_.records() == 0 && !noDataShown_) {
    app().MsgBox("No options data for " + state_.CurrentPortfolio, ui::vbOKOnly,
                 "Options Transactions");
    noDataShown_ = true;
  }
  // The shared count has 32 bits and the model's has 64, so a larger number is held at INT32_MAX
  // instead of wrapping round to a negative one.
  state_.OptionRecordCount = static_cast<std::int32_t>(
      std::min<std::int64_t>(model_.records(), INT32_MAX));
  // The window's first load shows the main window's bar; a refresh does not.
  const txnlist::RecordProgress atRecord = first ? services::RecordsOnProgressBar(sys_,
                                                                                  model_.records())
                                                 : txnlist::RecordProgress{};
  try {
    FillOptionList(SS1, model_, filter_, state_, heights_, fullColumns_, atRecord);
  } catch (...) {
    sys_.ShowError();
    return false;
  }
  return true;
}

void OptTrans::cellsChanged(int row, const std::vector<int>& cols) {
  if (!editable()) return;
  // A code picked into a total row marks the list changed as any pick does, though a total row
  // is no record and its save stores nothing of it.
  listChanged_ = true;
  const std::int64_t item = txnlist::ItemOf(SS1, row);
  if (item == 0) return;
  for (int c : cols) model_.markEdited(item, c);
}

// Returns true once the file has been written. On false listChanged_ stays as it was, and the
// closing question relies on this to keep the window open.
bool OptTrans::SaveOptionList() {
  if (!editable() || !belongs_) return false;
  // The list goes back into the file it was read from (the portfolio under its name now), under
  // its lock, also where another portfolio has been selected since (a cancelled print gives the
  // menus back while the list stays open); never into a portfolio deleted or a folder left.
  std::optional<services::PortfolioLock> lock;
  const auto own = services::HoldToWrite(sys_, *belongs_,
                                         {"option transactions", true, "Transaction List"}, lock);
  if (!own) return false;
  app().setMousePointer(ui::vbHourglass);
  // The main window's bar runs over the grid's rows; a failed save leaves it showing where the
  // save stopped.
  services::ShowProgressBar(sys_, 1, SS1.maxRow());
  try {
    // The target name is built from the portfolio held and not from source_, which names the
    // working file after a refresh. All the bytes are built before writeFileAtomic is called, so a
    // failure while building them leaves the portfolio's file untouched.
    files::writeFileAtomic(
        own->folder + own->portfolio + ".Opt",
        OptionListBytes(SS1, model_, [this](int row) { services::SetProgressBar(sys_, row); }));
  } catch (...) {
    // The lock is given up before the error is shown, so the portfolio is not held while the
    // message waits for an answer.
    lock.reset();
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return false;
  }
  lock.reset();
  listChanged_ = false;
  services::ShowSaved(sys_, false);
  services::EndProgressBar(sys_);
  app().setMousePointer(ui::vbDefault);
  return true;
}

// Rebuilds the list from its own rows: the grid and model_ are written to a working file, the rows
// are cleared, and load() reads them back through filter_. listChanged_ is left alone, because the
// portfolio's own file has not been written and closing must still ask.
void OptTrans::RefreshOptionList() {
  // A list that could not be read has no rows to list again: its empty grid is no list.
  if (!laidOut_ || brief_ || loadFailed_) return;
  const reports::TextInPanel refreshing(sys_, "Refreshing Option Transactions");
  if (SS1.maxRow() < 2) return;
  app().setMousePointer(ui::vbHourglass);
  const std::string work = state_.TempFolder + "Temp.wk1";
  try {
    // This has to succeed before any row is cleared. If it fails, the grid and its edits stay as
    // they were.
    files::writeFileAtomic(work, OptionListBytes(SS1, model_));
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // The editor is told before the rows go, since it names cells by row number and those numbers
  // are about to stop matching.
  editing_->rowsMoving();
  SS1.DeleteRange(3, 1, SS1.maxRow(), SS1.maxCol(), 3);
  SS1.setMaxRow(3);
  SS1.setRowHeight(1, heights_.normal);
  SS1.setRowHeight(2, heights_.normal);
  // From here on the window reads from the working file. Saving is unaffected, as it works out its
  // target from belongs_.
  source_ = work;
  if (!load(false)) {
    loadFailed_ = true;
    applyEditable();
  }
  app().DoEvents();
  app().setMousePointer(ui::vbDefault);
}

// A selection over the headings is cut to the rows from 3 on.
void OptTrans::deleteRows() {
  if (!editable()) return;
  int first = SS1.selStartRow(), last = SS1.selEndRow();
  // An end row of -1 means that no range is selected, so the start row alone counts.
  if (last == -1) last = first;
  if (first > last) std::swap(first, last);
  // Rows 1 and 2 are headings. A selection of rows 1 to 6 becomes 3 to 6, while one of rows 1 to 2
  // becomes 3 to 2; first greater than last then means that nothing deletable was selected.
  first = std::max(first, 3);
  last = std::min(last, SS1.maxRow());
  std::string question;
  if (first <= last && first != last) {
    const auto [a, b] = txnlist::ItemRange(SS1, {first, last});
    question = "Delete items " + a + " to " + b + " ?";
  } else {
    // A single row must have an item number in column 1. A blank there, or an empty range from the
    // cut above, ends in the refusal.
    const std::string item = first <= last ? rt::trim(SS1.textRC(first, 1)) : std::string();
    if (item.empty()) {
      app().MsgBox("Only transactions can be deleted", ui::vbOKOnly, "Delete Transaction");
      app().setMousePointer(ui::vbDefault);
      return;
    }
    question = "Delete row " + item + " ?";
  }
  if (app().MsgBox(rt::trim(question), ui::vbOKCancel, "Delete Rows") != ui::vbOK) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  editing_->rowsMoving();
  txnlist::RemoveRows(app(), SS1, {first, last});
  // The rows are gone from the grid only. The mark makes closing ask, and the portfolio's file
  // changes when the list is saved. It is set before the refresh, which leaves it as it is.
  listChanged_ = true;
  app().setMousePointer(ui::vbDefault);
  RefreshOptionList();
  // After the last rows are deleted, the refreshed list can be shorter than the old position, so
  // the cursor is placed only where the row still exists.
  if (first <= SS1.maxRow()) {
    SS1.SetActiveCell(first, 5);
    SS1.SetSelection(first, 5, first, 5);
  }
}

void OptTrans::recalcProfit() {
  if (!editable()) return;
  app().setMousePointer(ui::vbHourglass);
  // Each row that CheckPL returns is marked as edited in column 23, just as if the cell had been
  // typed over, so that model_ knows of the new figure.
  for (int row : CheckPL(SS1, state_)) cellsChanged(row, {23});
  SS1.Refresh();
  listChanged_ = true;
  app().setMousePointer(ui::vbDefault);
}

void OptTrans::switchColumns() {
  if (brief_) return;
  fullColumns_ = !fullColumns_;
  // The caption names what the next click will do, not what is shown now. load() hands
  // fullColumns_ on as well, so a refresh keeps the chosen columns.
  dlShw.setCaption(fullColumns_ ? "Brief Columns" : "Show all columns");
  ShowColumnSet(SS1, fullColumns_);
}

void OptTrans::print() {
  if (brief_) return;
  const int s = SS1.selStartRow();
  const int e = SS1.selEndRow() == -1 ? s : SS1.selEndRow();
  // A selection within one row counts as no range, and the whole list is printed. Two or more rows
  // print as a range.
  state_.PrintRange = s != e ? 1 : 0;
  if (state_.NoPrinter) return;
  state_.ReportStyle = "0";
  reports::PreparePrint(sys_, true);
  if (state_.PrintCancelled) {
    services::MenusOn(sys_);
    return;
  }
  const double size = rt::val(state_.Font2Size);
  // Sizes from 1 to 7 and above 9 bring the question, and sizes above 7 up to 9 pass. A size of 10
  // asks, 8 prints at once, and 0 becomes 8 without asking.
  if (size > 9 || (size >= 1 && size <= 7)) {
    const std::string q = "You have selected a Font size of " + rt::trim(state_.Font2Size) +
                          " This report is best printed with a Font size of 9" + state_.CrLf +
                          "Do you wish to change the fontsize to 9 ?";
    if (app().MsgBox(q, ui::vbYesNo, "Font 2") == ui::vbYes) state_.Font2Size = "9";
  } else if (size == 0) {
    state_.Font2Size = "8";
  }
  app().DoEvents();
  // Each copy is a listing of its own, which says it needs a font 2 under its own
  // "PRINTING  -  WAIT" and prints nothing.
  const bool noFont2 = rt::trim(state_.Font2Name).empty();
  // The codes are read once for all copies, and a failure here stops before anything is printed.
  // They stay unread when font 2 is missing, which is why the loop must skip such a copy before it
  // uses *codes.
  std::optional<core::CodesList> codes;
  if (!noFont2) {
    try {
      codes.emplace(state_);
    } catch (...) {
      sys_.ShowError();
      return;
    }
  }
  // The selection may have been made upwards: from row 8 to row 5 gives a range of 5 to 8.
  const ListingRange range{state_.PrintRange == 1, std::min(s, e), std::max(s, e)};
  const int copies = reports::CopiesToPrint(state_.PrintCopies);
  for (int k = 0; k < copies; ++k) {
    const reports::TextInPanel printing(sys_);
    app().setMousePointer(ui::vbHourglass);
    if (noFont2) {
      app().MsgBox(std::string("Font2 has to be set before the report can be printed.") +
                       state_.CrLf + "Select Fonts for both Font1 and Font2 then retry.",
                   ui::vbOKOnly, "Font2");
      app().setMousePointer(ui::vbDefault);
      continue;
    }
    bool ok = true;
    try {
      PrintOptionListing(ui::printer(), state_, SS1, range, *codes);
    } catch (...) {
      ok = false;
      try {
        // Drops the unfinished document, so that a half-made listing is not left open on the
        // printer object.
        ui::printer().KillDoc();
      } catch (...) {
        // The failure already in hand is the one worth reporting.
      }
      sys_.ShowError();
    }
    app().setMousePointer(ui::vbDefault);
    // One failed copy ends the run, so the same error is not shown again for each copy left.
    if (!ok) break;
  }
}

// The brief report prints its grid as it stands, headed by its caption and the portfolio.
void OptTrans::printList() {
  if (!brief_) return;
  const auto& e0 = state_.ReportStyleTable[0];
  std::string style;
  if (!rt::trim(e0[0]).empty()) style = " &" + rt::trim(e0[0]);
  if (!rt::trim(e0[1]).empty()) style = " &" + rt::trim(e0[1]);
  // The flags are stored as text. The word true in any case counts, and so does -1, the number
  // Basic uses for True; any other text, even 1, counts as false.
  const auto truth = [](const std::string& v) {
    const std::string t = rt::upper(rt::trim(v));
    return t == "TRUE" || t == "-1";
  };
  if (truth(e0[2])) style = " &B";
  if (truth(e0[3])) style = " &I";
  if (truth(e0[4])) style = " &U";
  if (truth(e0[5])) style = " &S";
  try {
    SS1.setPrintGridLines(false);
    SS1.setPrintLandscape(state_.PageOrientation != 1);
    SS1.setPrintHeader("&L" + style + caption() + style + std::string(10, ' ') +
                       state_.CurrentPortfolio);
    SS1.PrintSheetDirect();
  } catch (...) {
    sys_.ShowError();
  }
}

void OptTrans::zoom() {
  sys_.showModal("F1Size");
  // The zoom is read after the modal window has closed, so that a size chosen there is seen. A
  // value outside 10 to 400 leaves the present scale alone.
  const int z = static_cast<int>(state_.GridZoom);
  if (z < 10 || z > 400) return;
  SS1.setViewScale(z);
  SS1.Refresh();
}

}  // namespace options
