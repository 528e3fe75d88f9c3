#include "cashbook/glentry_window.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "cashbook/coa_window.h"
#include "cashbook/glsplit.h"
#include "cashbook/glsplit_window.h"
#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "lists/grid_rows.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "reports/status/statements.h"
#include "services/system.h"
#include "services/tasks.h"

namespace cashbook {

namespace {
constexpr ui::Color kNavy = ui::rgb(0, 0, 128);
constexpr ui::Color kRed = ui::rgb(255, 0, 0);
constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);
constexpr const char* kEntryCaption = "Cash Book Data Entry";
constexpr const char* kPendingQuestion = "There are cash book items to update";
// The split or journal entry window, which adds its lines through AddPendingRow.
constexpr const char* kSplitName = "GLSplit";

const std::vector<const char*> kTransactionHeadings = {"Date",    "Trans", "Particluars", "Amount",
                                                       "Balance", "Lnk",   "BR"};
const std::vector<const char*> kBalanceHeadings = {"A/c No", "Account", "Debit", "Credit"};

std::string todayShort() { return core::ShortDate(rt::today()); }

std::string shortOf(std::string_view ddmmyyyy) {
  const auto d = rt::parseDate(ddmmyyyy);
  return d ? core::ShortDate(*d) : std::string(ddmmyyyy);
}
}  // namespace

GLEntry::GLEntry(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption(kEntryCaption);
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 7830, 6060);
  SS1.move(0, 0, 7755, 3570);
  SS3.move(0, 0, 7755, 3570);
  SS3.setVisible(false);
  const struct {
    int index;
    const char* caption;
    int left, top;
  } labels[] = {{9, kEntryCaption, 270, 3645}, {0, "Date", 135, 4320},
                {1, "Ref/Chq No", 135, 4590},  {2, "Amount", 135, 4860},
                {4, "Dr Account", 135, 5130},  {5, "Cr Account", 135, 5400},
                {3, "Particulars", 135, 5670}};
  for (const auto& l : labels) {
    Label3[l.index].setCaption(l.caption);
    Label3[l.index].move(l.left, l.top, 1125, 255);
  }
  Label3[9].setWidth(2400);
  Label3[9].setFont({.bold = true, .underline = true});
  Label3[5].setForeColor(kRed);
  Command2.setCaption("Make Split or Journal Entry");
  Command2.move(135, 3915, 2175, 330);
  Label4[0].move(2835, 3960, 1400, 255);
  Label4[1].move(4275, 3960, 1400, 255);
  for (int i : {0, 1}) Label4[i].setAlignment(ui::Align::Center);
  const struct {
    int index;
    const char* caption;
    int left, top, width;
  } buttons[] = {{0, "Add Entry", 6030, 5625, 1600},
                 {1, "Reset", 4500, 4635, 1050},
                 {2, "Update Cash Book", 6075, 3915, 1600},
                 {4, "CLOSE", 6030, 5130, 1600}};
  for (const auto& b : buttons) {
    Command1[b.index].setCaption(b.caption);
    Command1[b.index].move(b.left, b.top, b.width, 330);
  }
  const int boxTops[] = {4320, 4590, 4860, 5130, 5400, 5670};
  for (int i = 0; i < 6; ++i) Text1[i].move(1305, boxTops[i], i == 5 ? 4605 : 1005, 285);
  for (int i : {0, 1, 2}) Text1[i].setAlignment(ui::Align::Right);
  for (int i : {3, 4}) {
    Text1[i].setAlignment(ui::Align::Center);
    Label1[i].move(2430, boxTops[i], 3480, 285);
    Label1[i].setBorderStyle(1);
  }
  Text1[4].setForeColor(kRed);
  Label1[4].setForeColor(kRed);
  Text1[5].setMaxLength(30);
  // The focus goes down the entry boxes and on to Add Entry, so that Enter after the
  // particulars reaches it and a second Enter adds the entry; the grids come last.
  int tab = 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &Text1[0], &Text1[1], &Text1[2], &Text1[3], &Text1[4], &Text1[5], &Command1[0],
           &Command1[1], &Command2, &Command1[2], &Command1[4], &SS1, &SS3})
    c->setTabIndex(tab++);
  Command1[2].setEnabled(false);
  cbSaveExcel.setVisible(false);
  cbSaveExcel.setEnabled(false);
  glDatEnt.setEnabled(false);
  for (ui::Menu* m : {&alFullAL, &alEditFullAL}) {
    m->setVisible(false);
    m->setEnabled(false);
  }

  Load = [this] {
    state_.HelpContextId = "550";
    services::RecordTask(sys_, *this, kTask);
    paths_ = PathsOf(state_);
    belongs_.emplace(sys_);
    state_.ChartOfAccountsFile = paths_.chart;
    sys_.showForm(COA::kName);
    if (auto* coa = app().find<COA>()) {
      const int w = static_cast<int>(state_.ChildFormWidth / 3.05);
      if (w > 0) coa->move(0, 0, w, static_cast<int>(0.95 * state_.ChildFormHeight));
      if (state_.ChildFormHeight > 0)
        move(coa->width(), 0, static_cast<int>(2 * (state_.ChildFormWidth / 3)),
             static_cast<int>(state_.ChildFormHeight));
    }
    SS1.SelectHeadings(false, false, true);
    SS1.SetFont("Arial", 10, true, false, false, false, kNavy);
    SS1.SelectHeadings(false, false, false);
    SS1.setMaxCol(7);
    SS1.setMaxRow(1);
    const char* headings[] = {"Date",       "Trans",       "Amount", "Dr Account",
                              "Cr Account", "Particluars", "BR"};
    const int widths[] = {854, 954, 1256, 1256, 1256, 2900};
    for (int c = 1; c <= 7; ++c) SS1.setColText(c, headings[c - 1]);
    for (int c = 1; c <= 6; ++c) SS1.setColWidthTwips(c, widths[c - 1]);
    SS1.setWidth(scaleWidth() * 98 / 100);
    entryGridHeight_ = SS1.height();
    glDatEnt.setEnabled(false);
    Label4[0].setCaption(TotalLabel(true, {}));
    Label4[1].setCaption(TotalLabel(false, {}));
    app().setMousePointer(ui::vbDefault);
  };
  Resize = [this] {
    if (scaleWidth() <= 0) return;
    SS1.setWidth(scaleWidth() * 99 / 100);
    SS3.setWidth(scaleWidth() * 99 / 100);
  };

  Text1.on(&ui::TextBox::GotFocus, [this](int i) { entryBoxIndex_ = i; });
  // Enter moves on as Tab does, and still reaches the box.
  Text1.on(&ui::TextBox::KeyPress, [this](int, int& key) {
    if (key == 13) app().SendKeys("{TAB}");
  });
  Text1.on(&ui::TextBox::LostFocus, [this](int i) { boxLeft(i); });

  // Add Entry, Reset and the split entry leave the chart's own mark alone: an edit still in the
  // chart's grid is asked about when the chart closes, never dropped by work done here.
  Command1[0].Click = [this] {
    if (!AddToAuditList()) return;
    for (int i : {2, 3, 4, 5}) Text1[i].setText("");
    Label1[3].setCaption("");
    Label1[4].setCaption("");
    Command1[2].setEnabled(true);
    Text1[1].SetFocus();
    Text1[1].setSelStart(0);
    Text1[1].setSelLength(static_cast<int>(Text1[1].text().size()));
  };
  Command1[1].Click = [this] {
    Text1[2].setText("");
    Text1[5].setText("");
    Label1[3].setCaption("");
    Label1[4].setCaption("");
  };
  Command1[2].Click = [this] { UpdateCashBook(); };
  Command1[4].Click = [this] {
    if (pendingChanged_ && Command1[2].enabled()) {
      app().MsgBox(kPendingQuestion, ui::vbOKOnly, "Data Entries");
      Command1[2].SetFocus();
      return;
    }
    unload();
  };
  Command2.Click = [this] {
    if (ui::Form* split = app().find(kSplitName)) {
      split->show();
      return;
    }
    for (int i = 0; i < 6; ++i) Text1[i].setText("");
    Label1[3].setCaption("");
    Label1[4].setCaption("");
    sys_.showForm(kSplitName);
  };

  SS1.EditEnd = [this](std::string& text, bool& cancel) { gridEditEnd(text, cancel); };
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing() || SS1.row() < 1) return;
    // A list shown read-only is left as it stands.
    if (!SS1.allowInCellEditing()) return;
    key = 0;
    gridEnter();
  };

  glCL.Click = [this] { unload(); };
  glPrint.Click = [this] { printView(false); };
  alPrintFullAL.Click = [this] { printView(true); };
  cbSaveExcel.Click = [this] { saveExcel(); };
  alDelRw.Click = [this] {
    if (view_ == "AuditList" || view_.empty()) deleteRows(false);
  };
  alDelRowFullAL.Click = [this] { deleteRows(true); };
  glDatEnt.Click = [this] { dataEntryView(); };
  glTransactions.Click = [this] {
    reportMenus();
    ShowTransactions();
  };
  mnTBLatest.Click = [this] {
    reportMenus();
    ShowTrialBalance();
  };
  mnTBDRange.Click = [this] {
    reportMenus();
    TrialBalanceByDate();
  };
  glFullAL.Click = [this] {
    if (pendingChanged_ && !bookDamaged_) {
      app().MsgBox(kPendingQuestion, ui::vbOKOnly, "Data Entries");
      return;
    }
    // A damaged cash book cannot take the entries until it is rebuilt from the audit list: they
    // wait aside, unposted, and come back when the list is closed.
    if (pendingChanged_) keptPending_ = gridRows();
    ShowFullAuditList();
    if (view_ != "FullAuditList") keptPending_.clear();  // still in the grid
  };
  alSaveALRT.Click = [this] {
    if (SaveFullAuditList()) closeFullList(false);
  };
  alCloseFullAL.Click = [this] { closeFullList(true); };

  QueryUnload = [this](int& cancel, int mode) {
    if (!queryClose(mode)) cancel = 1;
  };
  Unload = [this](int&) {
    state_.HelpContextId = "99";
    services::ForgetTask(sys_, *this);
    services::MenusOn(sys_);
    if (auto* coa = app().find<COA>()) coa->unload();
  };
}

// ---- the pending list

std::vector<EntryRow> GLEntry::gridRows() const {
  std::vector<EntryRow> rows;
  for (int r = 1; r <= SS1.maxRow(); ++r)
    rows.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2), SS1.textRC(r, 3), SS1.textRC(r, 4),
                    SS1.textRC(r, 5), SS1.textRC(r, 6), SS1.textRC(r, 7)});
  return rows;
}

void GLEntry::setRow(int row, const EntryRow& r) {
  const std::string* cells[] = {&r.date,   &r.reference,   &r.amount,    &r.debit,
                                &r.credit, &r.particulars, &r.reconciled};
  for (int c = 1; c <= 7; ++c) SS1.setTextRC(row, c, *cells[c - 1]);
}

void GLEntry::styleEntryRows() {
  const int last = SS1.maxRow();
  SS1.SetSelection(1, 1, last, 3);
  SS1.SetAlignment(4, false, 2);
  SS1.SetSelection(1, 4, last, 6);
  SS1.SetAlignment(3, false, 2);
  SS1.SetSelection(1, 1, last, 6);
  SS1.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  SS1.SetSelection(1, 5, last, 5);
  SS1.setSelectionFontColor(kDarkRed);
  SS1.SetSelection(last, 1, last, 1);
  SS1.SetActiveCell(last, 1);
  SS1.ShowActiveCell();
}

void GLEntry::clearEntryGrid() {
  SS1.ClearRange(1, 1, SS1.maxRow(), SS1.maxCol(), 3);
  SS1.setMaxRow(1);
  SS1.clearRowTexts();
  sources_.clear();
  records_.clear();
  tail_.clear();
}

void GLEntry::AddPendingRow(const EntryRow& row) {
  int target = SS1.maxRow() + 1;
  if (SS1.maxRow() == 1 && !rt::isDate(SS1.textRC(1, 1)) && rt::trim(SS1.textRC(1, 3)).empty())
    target = 1;
  if (target > SS1.maxRow()) SS1.setMaxRow(target);
  setRow(target, row);
  styleEntryRows();
  view_ = "AuditList";
  pendingChanged_ = true;
  updateEnabled_ = true;
  Command1[2].setEnabled(true);
  CheckTotals();
}

bool GLEntry::AddToAuditList() {
  const auto refuse = [this](const char* text, const char* title, int box) {
    app().MsgBox(text, ui::vbOKOnly, title);
    Text1[box].SetFocus();
    app().setMousePointer(ui::vbDefault);
    return false;
  };
  if (view_ == "FullAuditList") return false;
  const auto date = rt::parseDate(Text1[0].text());
  if (!date) return refuse("Invalid Date", "Update List", 0);
  if (rt::trim(Text1[3].text()).empty() && rt::trim(Text1[4].text()).empty())
    return refuse("Debit and/or  Credit account must be entered", "DataEntry", 3);
  // A blank amount was pointed out when its box was left; it gives a blank cell, which counts
  // and posts as 0.
  const std::string amount = rt::trim(Text1[2].text());
  if (!amount.empty() && !rt::isNumeric(amount)) return refuse("Invalid amount", "Data entry", 2);
  if (!EntryAmountFits(amount)) return refuse(kAmountTooLarge.data(), "Data entry", 2);
  EntryRow r;
  r.date = core::ShortDate(*date);
  r.reference = rt::trim(Text1[1].text());
  if (!amount.empty()) r.amount = rt::format(rt::toNumber(amount), "0.00#");
  r.debit = Text1[3].text();
  r.credit = Text1[4].text();
  r.particulars = rt::trim(Text1[5].text());
  AddPendingRow(r);
  return true;
}

Totals GLEntry::CheckTotals() {
  const Totals t = EntryTotals(gridRows());
  Label4[0].setCaption(TotalLabel(true, t.debit));
  Label4[1].setCaption(TotalLabel(false, t.credit));
  return t;
}

bool GLEntry::UpdateCashBook() {
  // The full audit list is in SS1 then; in the report views SS1 still holds the pending rows.
  if (view_ == "FullAuditList") return false;
  const Totals t = CheckTotals();
  if (t.debit != t.credit) {
    app().Beep();
    app().MsgBox(std::string("Debit & credit amounts do not agree. ") + state_.CrLf +
                     "They must agree before cashbook can be updated.",
                 ui::vbOKOnly, "Cash Book");
    return false;
  }
  // The totals come first, as the person reads them under the list; only then is a row that
  // cannot be posted refused (one without a date would be lost).
  const std::vector<EntryRow> rows = gridRows();
  if (const std::string fault = EntryRowsFault(rows); !fault.empty()) {
    app().MsgBox(fault, ui::vbOKOnly, "CashBook");
    return false;
  }
  // What an earlier posting left unfinished is settled before the cash book is looked at, and no
  // other save of the two files runs until this posting is made.
  std::optional<services::PortfolioLock> lock;
  if (!holdOwnPortfolio(lock)) return false;
  std::optional<files::SaveScope> scope;
  try {
    scope.emplace(std::vector<std::string>{paths_.auditList, paths_.cashBook, paths_.backup});
    if (const auto damage = CashBookDamage(core::ReadIfPresent(paths_.cashBook)); !damage.empty()) {
      scope.reset();  // no other save waits while the person reads
      const std::string file = paths_.cashBook.substr(paths_.cashBook.find_last_of('/') + 1);
      app().MsgBox(core::DamageMessage(file, damage, kDamagedBook), ui::vbOKOnly, "Cash Book");
      bookDamaged_ = true;
      return false;
    }
  } catch (...) {
    scope.reset();
    sys_.ShowError();
    return false;
  }
  app().setMousePointer(ui::vbHourglass);
  try {
    PostEntries(paths_, rows);
  } catch (...) {
    scope.reset();
    app().setMousePointer(ui::vbDefault);
    if (!core::ToldMadeButUnfinished(sys_.errors)) {
      sys_.ShowError();
      return false;
    }
  }
  clearEntryGrid();
  pendingChanged_ = false;
  bookDamaged_ = false;
  app().setMousePointer(ui::vbDefault);
  return true;
}

bool GLEntry::holdOwnPortfolio(std::optional<services::PortfolioLock>& lock) {
  const services::Belonging::Target own = belongs_->target(sys_);
  if (!own.why.empty()) {
    app().MsgBox(own.why + state_.CrLf + "Nothing was written to the cash book.", ui::vbOKOnly,
                 "Cash Book");
    return false;
  }
  try {
    lock = services::LockForWrite(sys_, own);
    if (lock && lock->refused()) {
      app().MsgBox(" This portfolio is currently being used by " + lock->holder() + state_.CrLf +
                       "Nothing was written to the cash book.",
                   ui::vbOKOnly, "Cash Book");
      return false;
    }
  } catch (...) {
    sys_.ShowError();
    return false;
  }
  followRename();
  return true;
}

// Renamed since it was read, selected or not: its files have the name the portfolio has now.
void GLEntry::followRename() {
  const services::Belonging::Target own = belongs_->target(sys_);
  if (own.why.empty()) paths_ = PathsOf(own.folder, own.portfolio);
}

int GLEntry::RowUsingAccount(const std::string& account) const {
  const std::string a = rt::trim(account);
  for (int r = 1; r <= SS1.maxRow(); ++r)
    if (rt::trim(SS1.textRC(r, 4)) == a || rt::trim(SS1.textRC(r, 5)) == a) return r;
  return 0;
}

void GLEntry::PickAccount(const std::string& number, const std::string& name) {
  if (entryBoxIndex_ != 3 && entryBoxIndex_ != 4) return;
  const int i = entryBoxIndex_;
  Text1[i].setText(number);
  Label1[i].setCaption(name);
  Text1[i + 1].SetFocus();
}

void GLEntry::boxLeft(int i) {
  const std::string text = rt::trim(Text1[i].text());
  if (i == 0) {
    if (text.empty() || app().find(kSplitName)) return;
    if (const auto d = rt::parseDate(text)) {
      Text1[0].setText(core::ShortDate(*d));
    } else {
      app().MsgBox("Invalid date", ui::vbOKOnly, "Data entry");
      Text1[0].SetFocus();
    }
  } else if (i == 2) {
    if (text.empty()) {
      app().MsgBox("Amount must be entered", ui::vbOKOnly, "Data entry");
    } else if (rt::isNumeric(text) && !EntryAmountFits(text)) {
      app().MsgBox(std::string(kAmountTooLarge), ui::vbOKOnly, "Data entry");
      Text1[2].SetFocus();
    } else if (rt::isNumeric(text)) {
      Text1[2].setText(rt::format(rt::toNumber(text), "##.00"));
    } else {
      app().MsgBox("Invalid amount", ui::vbOKOnly, "Data entry");
      Text1[2].SetFocus();
    }
  } else if (i == 3 || i == 4) {
    accountBoxLeft(i);
  }
}

void GLEntry::accountBoxLeft(int i) {
  const std::string text = rt::trim(Text1[i].text());
  auto* coa = app().find<COA>();
  if (text.empty() || !coa) return;
  const auto found = coa->Lookup(AccountOf(text));
  if (!found) return;
  if (found->heading) {
    app().MsgBox("Cannot use this account during manual edit", ui::vbOKOnly, "Cash Book");
    Text1[i].setText("");
    Text1[i].SetFocus();
    return;
  }
  Label1[i].setCaption(found->name);
}

// The amount cell's text once read: "##.00" for a number, kept (and told) otherwise. False when
// the number is one the totals could not hold: the cell is then to keep what it had.
bool GLEntry::amountCell(std::string& text) {
  const std::string trimmed = rt::trim(text);
  if (!rt::isNumeric(trimmed)) {
    app().MsgBox("Invalid Amount", ui::vbOKOnly, "Data Edit");
    return true;
  }
  if (!EntryAmountFits(trimmed)) {
    app().MsgBox(std::string(kAmountTooLarge), ui::vbOKOnly, "Data Edit");
    return false;
  }
  text = rt::format(rt::toNumber(trimmed), "##.00");
  return true;
}

void GLEntry::gridEnter() {
  const int row = SS1.row(), col = SS1.col();
  std::string text = SS1.textRC(row, col);
  if (col == 1) {
    // A blank date takes the one last confirmed here, so that a run of rows of one day is
    // dated with a key each.
    if (rt::trim(text).empty()) text = shortOf(state_.LastGridDate);
    else if (const auto d = rt::parseDate(text)) text = core::ShortDate(*d);
    SS1.setTextRC(row, col, text);
    state_.LastGridDate = text;
  } else if (col == 3) {
    if (amountCell(text)) SS1.setTextRC(row, col, text);
  } else if (col == 5 && rt::trim(text).empty()) {
    app().Beep();
  }
  gridChanged();
  if (col >= 1 && col <= 6) SS1.StartCellEdit(false, true, false);
}

void GLEntry::gridEditEnd(std::string& text, bool&) {
  const int col = SS1.editCol();
  if (col == 1) {
    if (const auto d = rt::parseDate(text)) text = core::ShortDate(*d);
  } else if (col == 3) {
    if (!amountCell(text)) text = SS1.textRC(SS1.editRow(), col);
  }
  gridChanged();
}

void GLEntry::gridChanged() {
  if (view_ == "FullAuditList") {
    fullListChanged_ = true;
  } else {
    // An edit marks the list changed; only an added entry or a journal enables the posting.
    pendingChanged_ = true;
  }
}

void GLEntry::deleteRows(bool fullList) {
  const lists::RowSpan rows = lists::SelectedRows(SS1);
  std::string question;
  if (rows.first == rows.last) {
    SS1.SetActiveCell(rows.first, 1);
    question = "Delete row " + std::to_string(rows.first) + " ?";
  } else {
    question = "Delete items " + std::to_string(rows.first) + " to " + std::to_string(rows.last) +
               " ?";
  }
  if (app().MsgBox(question, ui::vbOKCancel, "Delete Rows") == ui::vbCancel) return;
  if (fullList && rows.first >= 1) {
    const auto from = static_cast<std::size_t>(rows.first - 1);
    const auto to = std::min(sources_.size(), static_cast<std::size_t>(rows.last));
    if (from < to) {
      sources_.erase(sources_.begin() + static_cast<long>(from),
                     sources_.begin() + static_cast<long>(to));
      records_.erase(records_.begin() + static_cast<long>(from),
                     records_.begin() + static_cast<long>(to));
    }
  }
  lists::DeleteRows(SS1, rows);
  // The totals under the list are worked out again by the next entry and by the posting.
  if (fullList) fullListChanged_ = true;
  else pendingChanged_ = true;
}

// ---- views

void GLEntry::dataEntryView() {
  // The pending rows are still in SS1: the other views used SS3.
  SS3.setVisible(false);
  SS1.setVisible(true);
  view_ = "AuditList";
  setCaption(kEntryCaption);
  alDelRw.setEnabled(true);
  glDatEnt.setEnabled(false);
  cbSaveExcel.setEnabled(false);
  cbSaveExcel.setVisible(false);
  setEntryControls(true);
}

void GLEntry::setEntryControls(bool on) {
  for (int i = 0; i < 6; ++i) Text1[i].setEnabled(on);
  for (int i : {0, 1, 4}) Command1[i].setEnabled(on);
  Command1[2].setEnabled(on && updateEnabled_);
  Command2.setEnabled(on);
}

void GLEntry::reportMenus() {
  alDelRw.setEnabled(false);
  glDatEnt.setEnabled(true);
  cbSaveExcel.setEnabled(true);
  cbSaveExcel.setVisible(true);
}

void GLEntry::showReportGrid() {
  SS3.setHeight(static_cast<int>(0.9 * state_.ChildFormHeight > 0 ? 0.9 * state_.ChildFormHeight
                                                                  : SS3.height()));
  SS1.setVisible(false);
  SS3.setVisible(true);
  SS3.ClearRange(1, 1, SS3.maxRow(), SS3.maxCol(), 3);
  SS3.setMaxRow(1);
  setEntryControls(false);
}

void GLEntry::ShowTransactions() {
  followRename();
  // The list takes today's date for its name while the period is asked for; only a list with
  // lines to show names its range.
  std::string caption = "Cash Book Transactions " + todayShort();
  setCaption(caption);
  // Cancel builds the list too, from the period as the dialog leaves it.
  reports::FinYear::AskCashBookPeriod(sys_, "Transactions");
  Period period;
  period.all = state_.AllTransactions;
  if (!period.all) {
    period.start = static_cast<long>(rt::val(state_.ReportStartDate));
    period.end = static_cast<long>(rt::val(state_.ReportEndDate));
    period.startText = state_.StartDateText;
    caption = "Cash Book Transactions " + shortOf(state_.StartDateText) + " - " +
              shortOf(state_.EndDateText);
  }
  TransactionList list;
  try {
    const std::string cashBook = core::ReadIfPresent(paths_.cashBook);
    const std::string chartText = core::ReadIfPresent(paths_.chart);
    const bool hasChart = !chartText.empty();
    const Chart chart(hasChart ? ChartLines(chartText) : std::vector<ChartLine>{});
    list = Transactions(cashBook, hasChart ? &chart : nullptr, period);
  } catch (...) {
    sys_.ShowError();
    return;
  }
  view_ = "Transactions";
  showReportGrid();
  if (list.built == Built::noData) {
    app().MsgBox("No data", ui::vbOKOnly, "Cash Book Data");
    return;
  }
  setCaption(caption);
  // Without a chart the list stops at its first heading: the grid has its own columns by then.
  reportHeadings(kTransactionHeadings, 1);
  if (list.built == Built::noChart) {
    app().MsgBox(reports::NoChartText(paths_.chart), ui::vbOKOnly,
                 std::string(reports::kNoChartTitle));
    return;
  }
  SS3.setRepaint(false);
  SS3.setMaxRow(static_cast<int>(list.rows.size()));
  const int last = SS3.maxRow();
  SS3.SetSelection(1, 1, last, 7);
  SS3.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  for (int r = 1; r <= last; ++r) {
    ListRow& row = list.rows[static_cast<std::size_t>(r) - 1];
    for (int c = 1; c <= 7; ++c)
      SS3.setTextRC(r, c, std::move(row.cells[static_cast<std::size_t>(c) - 1]));
    if (row.kind == RowKind::heading || row.kind == RowKind::total) {
      SS3.SetSelection(r, 1, r, 7);
      SS3.SetFont(state_.Font1Name, rt::val(state_.Font1Size), true, false, false, false, kNavy);
    }
    if (row.redAmount) {
      SS3.SetSelection(r, 4, r, 4);
      SS3.setSelectionFontColor(kDarkRed);
    }
    if (row.redBalance) {
      SS3.SetSelection(r, 5, r, 5);
      SS3.setSelectionFontColor(kDarkRed);
    }
  }
  const std::pair<int, int> align[] = {{1, 4}, {2, 3}, {3, 2}, {4, 4}, {5, 4}, {6, 3}, {7, 3}};
  for (const auto& [c, h] : align) {
    SS3.SetSelection(1, c, last, c);
    SS3.SetAlignment(h, false, 2);
  }
  SS3.SetColWidthAuto(1, 1, last, 7);
  SS3.SetSelection(1, 5, 1, 5);
  SS3.SetActiveCell(1, 5);
  SS3.setAllowInCellEditing(true);
  SS3.setRepaint(true);
}

void GLEntry::reportHeadings(const std::vector<const char*>& headings, int rows) {
  SS3.setMaxCol(static_cast<int>(headings.size()));
  SS3.setMaxRow(rows);
  for (std::size_t c = 0; c < headings.size(); ++c)
    SS3.setColText(static_cast<int>(c) + 1, headings[c]);
}

void GLEntry::fillReport(const std::vector<std::array<std::string, 4>>& rows) {
  SS3.setMaxRow(std::max<int>(1, static_cast<int>(rows.size())));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 1; c <= 4; ++c)
      SS3.setTextRC(static_cast<int>(r) + 1, c, rows[r][static_cast<std::size_t>(c) - 1]);
  const int last = SS3.maxRow();
  SS3.SetSelection(1, 1, last, 4);
  SS3.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  const std::pair<int, int> align[] = {{1, 3}, {2, 2}, {3, 4}, {4, 4}};
  for (const auto& [c, h] : align) {
    SS3.SetSelection(1, c, last, c);
    SS3.SetAlignment(h, false, 2);
  }
  SS3.SetColWidthAuto(1, 1, last, 4);
  SS3.SetSelection(1, 1, 1, 1);
  SS3.SetActiveCell(1, 1);
  SS3.setAllowInCellEditing(false);
}

void GLEntry::ShowTrialBalance() {
  followRename();
  TrialBalance tb;
  try {
    const auto lines = ReadCashBook(core::ReadIfPresent(paths_.cashBook));
    const std::string chartText = core::ReadIfPresent(paths_.chart);
    const bool hasChart = !chartText.empty();
    const Chart chart(hasChart ? ChartLines(chartText) : std::vector<ChartLine>{});
    tb = LatestTrialBalance(lines, hasChart ? &chart : nullptr);
  } catch (...) {
    sys_.ShowError();
    return;
  }
  showBalances(tb, "Cash Book Trial Balance", 1);
}

void GLEntry::TrialBalanceByDate() {
  followRename();
  sys_.showModal("DateRange");
  if (rt::trim(state_.ReportStartDate).empty()) return;
  const auto start = rt::parseDate(state_.ReportStartDate);
  const auto end = rt::parseDate(state_.ReportEndDate);
  if (!start || !end) return;
  TrialBalance tb;
  try {
    const std::string cashBook = core::ReadIfPresent(paths_.cashBook);
    const std::string chartText = core::ReadIfPresent(paths_.chart);
    const bool hasChart = !chartText.empty();
    const Chart chart(hasChart ? ChartLines(chartText) : std::vector<ChartLine>{});
    tb = cashbook::TrialBalanceByDate(cashBook, hasChart ? &chart : nullptr,
                                      static_cast<long>(rt::val(rt::toKey(*start))),
                                      static_cast<long>(rt::val(rt::toKey(*end))));
  } catch (...) {
    sys_.ShowError();
    return;
  }
  if (showBalances(
          tb, "Account activity - " + core::ShortDate(*start) + " to " + core::ShortDate(*end), 2))
    SS3.setTopRow(1);
}

bool GLEntry::showBalances(const TrialBalance& tb, const std::string& caption, int emptyRows) {
  view_ = "TrialBalance";
  setCaption(caption);
  showReportGrid();
  SS3.setHeight(static_cast<int>(0.95 * state_.ChildFormHeight > 0 ? 0.95 * state_.ChildFormHeight
                                                                   : SS3.height()));
  if (tb.built == Built::noData) {
    app().MsgBox("No data", ui::vbOKOnly, "Cash Book");
    return false;
  }
  // Without a chart the balance stops after its headings (the range's with its two empty rows).
  reportHeadings(kBalanceHeadings, emptyRows);
  if (tb.built == Built::noChart) {
    app().MsgBox(reports::NoChartText(paths_.chart), ui::vbOKOnly,
                 std::string(reports::kNoChartTitle));
    return false;
  }
  fillReport(tb.rows);
  return true;
}

// ---- the full audit list

void GLEntry::ALMenusON() {
  for (ui::Menu* m : {&glFl, &alEdit, &glDatEnt, &glTransactions, &glTB}) {
    m->setVisible(false);
    m->setEnabled(false);
  }
  for (ui::Menu* m : {&alFullAL, &alEditFullAL}) {
    m->setVisible(true);
    m->setEnabled(true);
  }
}

void GLEntry::ALMenusOFF() {
  for (ui::Menu* m : {&glFl, &alEdit, &glDatEnt, &glTransactions, &glTB}) {
    m->setVisible(true);
    m->setEnabled(true);
  }
  setCaption(kEntryCaption);
  for (ui::Menu* m : {&alFullAL, &alEditFullAL}) {
    m->setVisible(false);
    m->setEnabled(false);
  }
}

void GLEntry::ShowFullAuditList() {
  followRename();
  // The period is asked under the audit list's own name and menus.
  std::string caption = "Cash Book Audit List  " + todayShort();
  setCaption(caption);
  ALMenusON();
  // Cancel builds the list too, from the period as the dialog leaves it: all transactions, or
  // the range last confirmed when "By Date Range" was ticked (read-only, so nothing is lost).
  reports::FinYear::AskCashBookPeriod(sys_, "FullAuditList");
  allTransactions_ = state_.AllTransactions;
  std::optional<DateSpan> span;
  if (!allTransactions_) {
    span = DateSpan{static_cast<long>(rt::val(state_.ReportStartDate)),
                    static_cast<long>(rt::val(state_.ReportEndDate))};
    caption = "Cash Book Audit List " + shortOf(state_.StartDateText) + " - " +
              shortOf(state_.EndDateText);
  }
  FullList list;
  try {
    // A refused look is told, never shown as an empty list: saved, that would empty the cash
    // book. A missing list is empty; anything else in its place fails as an unreadable file.
    list = ReadFullList(core::ReadIfPresent(paths_.auditList), span);
  } catch (...) {
    sys_.ShowError();
    // No list is shown: the window is back in data entry, the pending rows as they were.
    ALMenusOFF();
    dataEntryView();
    return;
  }
  pendingChanged_ = false;
  view_ = "FullAuditList";
  SS3.setVisible(false);
  SS1.setVisible(true);
  clearEntryGrid();
  setEntryControls(false);
  showEntryArea(false);
  ALMenusON();
  if (state_.ChildFormHeight > 0) SS1.setHeight(static_cast<int>(0.95 * state_.ChildFormHeight));
  setCaption(caption);
  int row = 0;
  if (list.firstRowEmpty) {
    ++row;
    sources_.emplace_back();
    records_.push_back(0);
  }
  SS1.setMaxRow(std::max<int>(1, row + static_cast<int>(list.entries.size())));
  for (const ListedEntry& e : list.entries) {
    ++row;
    setRow(row, e.shown);
    // In a range the rows are headed by their entries' places in the file.
    if (!allTransactions_) SS1.setRowText(row, std::to_string(e.record));
    sources_.push_back(e.source);
    records_.push_back(e.record);
  }
  tail_ = list.tail;
  shownEmpty_ = list.entries.empty();
  styleEntryRows();
  fullListChanged_ = list.blankSkipped;
  CheckTotals();
  const bool editable = allTransactions_;
  alDelRw.setEnabled(editable);
  alSaveALRT.setEnabled(editable);
  alSaveALRT.setVisible(editable);
  alEditFullAL.setEnabled(editable);
  alEditFullAL.setVisible(editable);
  SS1.setAllowInCellEditing(editable);
  SS1.setAllowSelections(editable);
  if (!list.damaged.empty()) {
    const std::string file = paths_.auditList.substr(paths_.auditList.find_last_of('/') + 1);
    // The rows are spoken of only where one of them is a damaged record: a range may leave them
    // all out, and a last record cut short has none. What a save does is told only where the
    // list can be saved.
    bool listed = false;
    for (const core::Damage& damage : list.damaged)
      for (const ListedEntry& e : list.entries) listed = listed || e.record == damage.record;
    std::string advice;
    if (listed) advice = allTransactions_ ? kDamagedShown : kDamagedReadOnly;
    if (allTransactions_ && !list.tail.empty())
      advice += std::string(advice.empty() ? "" : " ") + kCutShortAlsoKept;
    app().MsgBox(core::DamageMessage(file, list.damaged, advice), ui::vbOKOnly,
                 "Cash Book Audit List");
  }
}

void GLEntry::showEntryArea(bool visible) {
  for (int i = 0; i < 6; ++i) Text1[i].setVisible(visible);
  for (int i : {0, 1, 2, 3, 4, 5, 9}) Label3[i].setVisible(visible);
  for (int i : {3, 4}) Label1[i].setVisible(visible);
  for (int i : {0, 1}) Label4[i].setVisible(visible);
  for (int i : {0, 1, 2, 4}) Command1[i].setVisible(visible);
  Command2.setVisible(visible);
}

bool GLEntry::SaveFullAuditList() {
  if (!allTransactions_ || view_ != "FullAuditList") return false;
  std::vector<EditedRow> rows;
  const std::vector<EntryRow> cells = gridRows();
  for (std::size_t i = 0; i < cells.size(); ++i)
    rows.push_back({cells[i], i < sources_.size() ? sources_[i] : std::string(),
                    i < records_.size() ? records_[i] : 0});
  if (const std::string fault = FullListFault(rows); !fault.empty()) {
    app().MsgBox(fault, ui::vbOKOnly, "CashBook");
    return false;
  }
  try {
    // Rows the person deleted were each asked about; only a list shown empty is asked here.
    if (shownEmpty_ && NoEntries(rows) && files::fileIsThere(paths_.cashBook) &&
        files::fileSize(paths_.cashBook) > 0 &&
        app().MsgBox(kEmptiesCashBook, ui::vbYesNo, "FullAudit List") != ui::vbYes)
      return false;
  } catch (...) {
    sys_.ShowError();
    return false;
  }
  std::optional<services::PortfolioLock> lock;
  if (!holdOwnPortfolio(lock)) return false;
  app().setMousePointer(ui::vbHourglass);
  try {
    SaveFullList(paths_, rows, tail_);
  } catch (...) {
    app().setMousePointer(ui::vbDefault);
    if (!core::ToldMadeButUnfinished(sys_.errors)) {
      sys_.ShowError();
      return false;
    }
  }
  fullListChanged_ = false;
  app().setMousePointer(ui::vbDefault);
  return true;
}

void GLEntry::closeFullList(bool ask) {
  if (ask && allTransactions_ && fullListChanged_) {
    if (app().MsgBox("Full AUDIT LIST  has changed. Save and update changes?", ui::vbYesNo,
                     "FullAudit List") == ui::vbYes) {
      if (!SaveFullAuditList()) return;  // the list stays for another try
    } else {
      fullListChanged_ = false;
    }
  }
  clearEntryGrid();
  showEntryArea(true);
  SS1.setHeight(entryGridHeight_);
  // A range shown read-only leaves the pending list so, Delete Row off with it, until the
  // whole list is shown again.
  view_.clear();
  ALMenusOFF();
  setEntryControls(true);
  if (!keptPending_.empty()) {
    SS1.setMaxRow(static_cast<int>(keptPending_.size()));
    for (std::size_t i = 0; i < keptPending_.size(); ++i)
      setRow(static_cast<int>(i) + 1, keptPending_[i]);
    keptPending_.clear();
    styleEntryRows();
    CheckTotals();
    pendingChanged_ = true;
  }
  app().setMousePointer(ui::vbDefault);
}

// ---- printing and export

void GLEntry::printView(bool fullListOnly) {
  ui::Grid* grid = nullptr;
  if (view_ == "FullAuditList" || (!fullListOnly && view_ == "AuditList")) grid = &SS1;
  else if (!fullListOnly && (view_ == "Transactions" || view_ == "TrialBalance")) grid = &SS3;
  if (!grid) return;
  const lists::RowSpan rows = lists::SelectedRows(*grid);
  grid->setPrintHeader("&B&U&18&C" + state_.CurrentPortfolio + state_.CrLf + "&12" +
                       rt::trim(caption()));
  grid->setPrintTopMargin(1.3);
  grid->setPrintLeftMargin(0.5);
  grid->setPrintRightMargin(0.5);
  grid->setPrintLandscape(false);
  grid->setPrintRowHeading(false);
  grid->setPrintColHeading(true);
  if (rows.first != rows.last) grid->SetSelection(rows.first, 1, rows.last, grid->maxCol());
  else grid->SetSelection(1, 1, grid->maxRow(), grid->maxCol());
  grid->PrintAreaFromSelection();
  try {
    grid->PrintSheet(true);
  } catch (...) {
    sys_.ShowError();
  }
}

void GLEntry::saveExcel() {
  std::string name = rt::trim(state_.CurrentPortfolio) + " ";
  if (view_ == "TrialBalance") name += "CBTrialBalance";
  else if (view_ == "Transactions") name += "CBTransactions";
  reports::SaveAsExcel(sys_, *this, name);
}

// ---- closing

// Only the lines of an open journal are typing a change of data folder would lose: a journal
// with none (a date or a reference alone) keeps nothing back.
bool GLEntry::journalHoldsLines() const {
  const auto* split = dynamic_cast<const GLSplit*>(sys_.app.find(kSplitName));
  return split && split->holdsLines();
}

bool GLEntry::unsaved() const {
  return pendingChanged_ || fullListChanged_ || !keptPending_.empty() || journalHoldsLines();
}

bool GLEntry::refusesToClose() const { return journalHoldsLines(); }

bool GLEntry::queryClose(int mode) {
  if (ui::Form* split = app().find(kSplitName)) {
    // Closed for another data folder, the cash book takes an empty journal with it.
    if (!sys_.closingForChange || journalHoldsLines()) {
      app().MsgBox(kSplitOpen, ui::vbOKOnly, "Split or Journal Entry");
      split->show();
      return false;
    }
    if (!split->unload()) return false;
  }
  if (view_ == "FullAuditList" && allTransactions_ && fullListChanged_) {
    if (app().MsgBox("Full AUDIT LIST  has changed. Save and update changes?", ui::vbYesNo,
                     "FullAudit List") == ui::vbYes) {
      if (!SaveFullAuditList() &&
          services::KeepAfterFailedSave(sys_, mode, "the audit list", "FullAudit List"))
        return false;
    } else {
      fullListChanged_ = false;
    }
  }
  // Entries kept aside while the audit list is shown are asked about as pending ones.
  if (view_ == "FullAuditList" && !keptPending_.empty()) closeFullList(false);
  if (pendingChanged_) {
    if (app().MsgBox("File has changed. SAVE Changes?", ui::vbYesNo, "Audit List") == ui::vbYes) {
      // Posted whole, so that no entry reaches the audit list twice; the window stays, posted
      // or not, for the person to see what became of the list, unless the program is ending.
      if (services::KeepAfterYes(sys_, mode, UpdateCashBook(), "the cash book entries",
                                 "Audit List"))
        return false;
    } else {
      pendingChanged_ = false;
    }
  }
  app().setMousePointer(ui::vbDefault);
  return true;
}

}  // namespace cashbook
