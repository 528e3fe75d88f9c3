/*
 * Shows one row of the trading or dividend list in a modal dialog, checks what is typed and passes
 * the differences back for the list editor to write. EditRow drives it: Fill loads the boxes and
 * remembers their text, activation looks up the matching cash book audit items, leaving a box that
 * was typed in runs the recalculation, and save validates before it collects. Text1 holds the row,
 * Text2 and Text3 the first and second audit item, while buy_ and sell_ remember which stored item
 * a trading panel came from. The outcome belongs to the caller and must outlive the dialog.
 */
#include "upkeep/trans_edit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/folders.h"
#include "core/state.h"
#include "framework/cashbook_figures.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/pfselection.h"
#include "txnlist/open_row.h"

namespace upkeep {

namespace {

// More than a colour: collectOutcome sends a box with this background back even when its text is
// unchanged, so it must not be used for mere decoration.
constexpr ui::Color kGrey = 0xC0C0C0;
// Colours hold blue in the high byte and red in the low one, so this is blue, not red.
constexpr ui::Color kBlue = 0xFF0000;
// Where the row's boxes end and the cash book panels begin; without a cash book it is also the
// outer width of the window.
constexpr int kPanelLine = 5355;
constexpr const char* kNotIdentified = " Cannot identify Cash Book Audit Item";

// The position here is the box number used throughout: 3 and 20 are the buy and sell dates, 17 and
// 24 their totals. Fill puts other captions over these for a dividend row.
const char* const kTradingCaptions[kTransEditBoxes] = {
    "Item No",    "Code",        "Type",         "BUY Date",     "Trans No",     "Units",
    "BUY Price",  "BUY Costs",   "BUY GST",      "Inst 2 Date",  "Inst 2 Price", "Inst 2 Costs",
    "Inst 2 GST", "Inst 3 Date", "Inst 3 Price", "Inst 3 Costs", "Inst 3 GST",   "BUY Total",
    "BUY AUC",    "BUY Index",   "SELL Date",    "SELL Price",   "SELL Costs",   "SELL GST",
    "SELL Total", "SELL AUC",    "SELL Index",   "Capital Gain", "Gain / Loss",  "Memo",
    "Broker no",  "Certificate", "Bank",         "Inst Ind",     "Industry"};
const char* const kPanelCaptions[6] = {"Date", "Trans No", "Amount", "DEBIT", "CREDIT", "Memo"};

// The list column (from 0) each box of a row shows; -1 for a box the row does not use.
int columnOf(txnlist::ListKind kind, int box) {
  // Inverts BoxOfColumn by trying the columns in turn. That function counts from 1 and the cells
  // from 0, hence the minus one on return.
  for (int col = 1; col <= (kind == txnlist::ListKind::Trading ? 35 : 22); ++col)
    if (txnlist::BoxOfColumn(kind, col) == box) return col - 1;
  return -1;
}

// An empty result means the text is no date, and panelsValid relies on that to refuse it.
std::string keyOf(const std::string& text) {
  const auto date = rt::parseDate(text);
  return date ? rt::toKey(*date) : std::string();
}
// The gaps between the ranges, 9, 13 and 20, are dates, which entriesValid checks in another way.
bool isMoneyBox(int i) {
  return (i >= 5 && i <= 8) || (i >= 10 && i <= 12) || (i >= 14 && i <= 17) || (i >= 21 && i <= 24);
}
// Boxes read as numbers by a recalculation or the save.
bool isNumberBox(int i) { return isMoneyBox(i) || i == 18 || i == 25 || i == 27 || i == 28; }
// Compares by value, so "2.50" typed over "2.5" is no edit. If either text is not numeric the
// answer is false, and the caller's plain text comparison decides.
bool sameNumber(const std::string& a, const std::string& b) {
  return core::EntryIsNumeric(a) && core::EntryIsNumeric(b) &&
         core::EntryNumber(a) == core::EntryNumber(b);
}
// Drops the fault that AmountOfText reports, so text on its way to being saved must have had its
// fault checked first, as panelsValid does.
rt::Currency amountOf(const std::string& text) { return core::AmountOfText(text).amount; }
// An account box as a chart number: blank is account 0; -1 for a text that is no whole number.
std::int32_t accountOf(const std::string& text) {
  const std::string t = rt::trim(text);
  // Nine digits at most keep the result inside 32 bits, 999999999 being the largest. A sign or a
  // decimal point also fails the test, so "-5" and "1.5" give -1.
  if (t.size() > 9 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return t.empty() ? 0 : static_cast<std::int32_t>(std::stol(t));
}

}  // namespace

TransEdit::TransEdit(services::System& sys) : ui::Form("TransEdit"), sys_(sys), state_(sys.state) {
  setCaption("Edit Equity Transactions");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  // Labels 0 to 34 caption the row's boxes and 35 to 40 the first cash book panel. They must be
  // loaded before layout() runs, as it captions and places them.
  for (int i = 0; i <= 40; ++i) Label1.Load(i);
  for (int i = 0; i < kTransEditBoxes; ++i) Text1.Load(i);
  layout();
  setOuterSize(8775, 5910);

  Load = [this] {
    if (!sys_.hasFrame()) return;
    const ui::Form& main = sys_.frame().window();
    // A stored height of zero or less counts as none, and the dialog then keeps its own.
    const int h = state_.ChildFormHeight > 0 ? static_cast<int>(state_.ChildFormHeight) : height();
    move(main.left(), main.top() + 1100, width(), h);
  };
  Activate = [this] { activate(); };
  Text1.on(&ui::TextBox::KeyPress, [this](int index, int& key) { keyPress(index, key); });
  Text1.on(&ui::TextBox::LostFocus, [this](int index) { leaveBox(index); });
  Command1.Click = [this] { save(); };
  Command2.Click = [this] { unload(); };
  Command3.Click = [this] { deleteSale(); };
}

void TransEdit::layout() {
  constexpr int kRow = 250, kTop = 330, kHeight = 240;
  Label2[0].setCaption("BUY Transaction");
  Label2[0].move(60, 60, 2400, 240);
  Label2[1].setCaption("SELL Transaction");
  Label2[1].move(2640, 60, 2400, 240);
  int tab = 0;
  for (int i = 0; i < kTransEditBoxes; ++i) {
    int x = 60, row = i;
    // The second column starts at box 20, and the memo, box 29, is placed apart below it. The
    // boxes after it close the gap: 28 sits on row 8, 30 on row 9 and 34 on row 13, which leaves
    // row 14 free for the memo's label.
    if (i >= 20 && i != 29) {
      x = 2640;
      row = i < 29 ? i - 20 : i - 21;
    }
    Label1[i].setCaption(kTradingCaptions[i]);
    Text1[i].setAlignment(ui::Align::Right);
    if (i == 29) {
      Label1[i].move(2640, kTop + 14 * kRow, 1150, kHeight);
      Text1[i].move(2640, kTop + 15 * kRow, 2625, kHeight + 45);
      Text1[i].setAlignment(ui::Align::Left);
      Text1[i].setMaxLength(30);
    } else {
      Label1[i].move(x, kTop + row * kRow, 1150, kHeight);
      Text1[i].move(x + 1170, kTop + row * kRow, 1260, kHeight);
    }
    // One counter runs through the whole method, so the tab order is the order of these
    // statements: row boxes, first panel, second panel, buttons. Moving a block changes how Enter
    // and Tab travel.
    Text1[i].setTabIndex(tab++);
  }
  Line1.setPoints(kPanelLine, 0, kPanelLine, 5910);
  // Lays out either cash book panel. The captions come through a function because the first panel
  // takes them from Label1 at 35 and the second from Label4 at 1.
  auto panel = [&](int top, ui::Label& heading, ui::Label& record,
                   ui::ControlArray<ui::TextBox>& boxes, auto caption, int nameLabel) {
    heading.move(kPanelLine + 75, top, 2400, 240);
    heading.setFont({.bold = true});
    record.move(kPanelLine + 2550, top, 600, 240);
    for (int j = 0; j < 6; ++j) {
      ui::Label& c = caption(j);
      c.setCaption(kPanelCaptions[j]);
      c.move(kPanelLine + 75, top + 270 + j * kRow, 780, kHeight);
      // The two account boxes are narrow so that the account names fit beside them: they end at
      // 870 + 600 = 1470 from the line, and the names start at 1530.
      const int width = (j == 3 || j == 4) ? 600 : 2340;
      boxes[j].move(kPanelLine + 870, top + 270 + j * kRow, width, kHeight);
      boxes[j].setTabIndex(tab++);
    }
    for (int k = 0; k < 2; ++k) {
      ui::Label& name = Label3[nameLabel + k];
      name.move(kPanelLine + 1530, top + 270 + (3 + k) * kRow, 1650, kHeight);
      name.setForeColor(kBlue);
      name.setFont({.underline = true});
      name.setAlignment(ui::Align::Center);
    }
  };
  Label2[2].setCaption("CASH BOOK Audit Item");
  panel(
      60, Label2[2], Label5[0], Text2, [this](int j) -> ui::Label& { return Label1[35 + j]; }, 0);
  Label4[0].setCaption("CASH BOOK Audit Item 2");
  panel(
      2850, Label4[0], Label5[1], Text3, [this](int j) -> ui::Label& { return Label4[1 + j]; }, 2);
  // The second panel starts hidden; Fill shows it for a trading row of type "S".
  for (int j = 0; j <= 6; ++j) Label4[j].setVisible(false);
  for (int j = 0; j < 6; ++j) Text3[j].setVisible(false);
  Label3[2].setVisible(false);
  Label3[3].setVisible(false);
  Command3.setCaption("Delete Sale");
  Command3.move(2640, kTop + 16 * kRow + 120, 1230, 375);
  Command3.setTabIndex(tab++);
  Command2.setCaption("Close");
  Command2.move(4035, kTop + 16 * kRow + 120, 1230, 375);
  Command2.setTabIndex(tab++);
  Command1.setCaption("Save and Update Changes");
  Command1.setFont({.bold = true});
  Command1.move(2640, kTop + 18 * kRow, 2625, 420);
  Command1.setTabIndex(tab++);
}

void TransEdit::Fill(const txnlist::RowEdit& edit, txnlist::RowEditOutcome* outcome) {
  kind_ = edit.kind;
  cells_ = edit.cells;
  listFiles_ = edit.files;
  // Pads a short row so that the column numbers columnOf gives are valid indexes, here and in
  // collectOutcome. A longer row keeps its extra cells.
  cells_.resize(std::max<std::size_t>(cells_.size(), trading() ? 35 : 22));
  // Kept as a bare pointer and filled in by save, so the object must still exist when the dialog
  // closes; EditRow holds it across showModal.
  outcome_ = outcome;
  if (trading()) {
    Label2[0].setCaption("BUY Transaction");
    Label2[1].setCaption("SELL Transaction");
    for (int i = 0; i < kTransEditBoxes; ++i) Text1[i].setText(rt::trim(cells_[i]));
    Text1[4].setVisible(false);
    Label1[4].setVisible(false);
    // The type as listed, letter case and blanks included: only the six listed types close
    // any boxes.
    const std::string& type = cells_[2];
    for (int i : txnlist::ClosedTradingBoxes(type)) {
      Text1[i].setEnabled(false);
      Label1[i].setEnabled(false);
    }
    if (type == "S") {
      for (int j = 0; j <= 6; ++j) Label4[j].setVisible(true);
      for (int j = 0; j < 6; ++j) Text3[j].setVisible(true);
      Label3[2].setVisible(true);
      Label3[3].setVisible(true);
    }
  } else {
    // The list's portfolio's headings: another portfolio selected since has its own.
    core::State own = state_;
    const std::string& folder = listFiles_.folder;
    const std::string& portfolio = listFiles_.portfolio;
    // The settings are read again only when the list's folder or portfolio differs from the
    // selected one, names being compared without regard to case. They go into the copy `own`, so
    // the shared state stays with the portfolio now selected. A failure to read them leaves
    // through Fill to EditRow.
    if (!folder.empty() &&
        !(core::SameFolder(folder, state_.PortfolioDataFolder) &&
          rt::upper(portfolio) == rt::upper(rt::trim(state_.CurrentPortfolio)))) {
      own.PortfolioDataFolder = folder;
      own.CurrentPortfolio = portfolio;
      shell::TakePortfolioSettings(own, shell::ReadPortfolioSettings(own, portfolio));
    }
    headings_ = own.ExtendedDividendHeadings;
    Label2[0].setCaption("Dividend Received");
    Label2[1].setCaption("");
    for (const auto& [box, caption] : txnlist::DividendBoxCaptions(own))
      Label1[box].setCaption(caption);
    for (int i = 0; i < kTransEditBoxes; ++i) {
      // Boxes without a dividend column are hidden, and collectOutcome skips them by the same
      // test.
      const int column = columnOf(kind_, i);
      if (column < 0) {
        Text1[i].setVisible(false);
        Label1[i].setVisible(false);
        continue;
      }
      Text1[i].setText(rt::trim(cells_[static_cast<std::size_t>(column)]));
    }
  }
  // The item number cannot be edited, and collectOutcome starts at box 1 to match.
  Text1[0].setEnabled(false);
  filled_.clear();
  // Taken from the boxes and not from the cells, after the last of them is filled, so later
  // comparisons are with what each box really held when the dialog opened.
  for (int i = 0; i < kTransEditBoxes; ++i) filled_.push_back(Text1[i].text());
  boxChanged_ = false;
}

// A blank box gives an empty string, as taking the first letter of empty text is allowed.
std::string TransEdit::typeLetter() const { return rt::trim(Text1[2].text()).substr(0, 1); }

void TransEdit::activate() {
  if (state_.CashBookMode != 0) {
    // Once, with the row as listed: a later activation (after the units question) would
    // search with totals the edit has already carried into the panels.
    if (!searched_) findAuditItems();
  } else {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label2[2], &Label5[0], &Label5[1]})
      c->setVisible(false);
    for (int i = 35; i <= 40; ++i) Label1[i].setVisible(false);
    for (int i = 0; i < 4; ++i) Label3[i].setVisible(false);
    for (int i = 0; i <= 6; ++i) Label4[i].setVisible(false);
    for (int i = 0; i < 6; ++i) {
      Text2[i].setVisible(false);
      Text3[i].setVisible(false);
    }
    // The outside ends at the line; the memo box and the buttons that reach it still show whole.
    setOuterSize(kPanelLine, height());
  }
  // Decided afresh at each activation from the type box as it stands then, not from the type first
  // listed.
  Command3.setVisible(rt::trim(Text1[2].text()) == "S");
}

void TransEdit::keyPress(int, int& key) {
  // Only a letter or a digit marks the box for its check as it is left: punctuation and
  // backspace alone never bring a question or a recalculation.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'))
    boxChanged_ = true;
  // Enter acts as Tab. Zeroing the key swallows it, and the focus change that follows runs the
  // box's check through leaveBox.
  if (key != 13) return;
  key = 0;
  app().SendKeys("{TAB}");
}

void TransEdit::leaveBox(int index) {
  if (boxChanged_) MkChanges(index);
}

void TransEdit::MkChanges(int index) {
  try {
    // The mode is shared state that EditRow sets before the dialog is filled; with any other text
    // in it nothing is recalculated.
    if (state_.FindInvMode == "Trading") tradingChanges(index);
    else if (state_.FindInvMode == "Dividends") dividendChanges(index);
  } catch (const rt::Error&) {
    // A value beyond its kind's range: reported, and the box keeps the focus.
    sys_.ShowError();
    if (Text1[index].canFocus()) Text1[index].SetFocus();
  }
  // Cleared after a failure as well, so leaving the box again without typing brings no second
  // message; save makes its own checks of dates and numbers.
  boxChanged_ = false;
}

// Besides checking, it rewrites an accepted date in the short form, and collectOutcome later
// compares that rewritten text with the filled one. A refusal shows the message, returns the focus
// and gives false.
bool TransEdit::checkedDate(int index, bool blankAllowed) {
  ui::TextBox& box = Text1[index];
  const std::string text = rt::trim(box.text());
  if (text.empty() && blankAllowed) return true;
  if (const auto date = rt::parseDate(text)) {
    box.setText(core::ShortDate(*date));
    return true;
  }
  app().MsgBox("Enter as d/m/yy  ( eg 21/5/03 )", ui::vbOKOnly, "Invalid Date");
  if (box.canFocus()) box.SetFocus();
  return false;
}

// Numeric text passes unchanged; other text is replaced by the number ValOrInfinity reads from it.
// When that is not finite the original text is returned, so that numberRefused still judges what
// was typed.
std::string LeadingNumber(const std::string& text) {
  if (core::EntryIsNumeric(text)) return text;
  const double value = core::ValOrInfinity(text);
  return std::isfinite(value) ? rt::toText(value) : text;
}

// True means refused, with the message already shown and the focus back in the box, so a caller
// just stops. `leading` lets text be judged by the number LeadingNumber makes of it.
bool TransEdit::numberRefused(int index, bool leading) {
  ui::TextBox& box = Text1[index];
  const std::string text = leading ? LeadingNumber(box.text()) : box.text();
  const core::AmountFault fault = core::AmountOfText(text).fault;
  if (fault == core::AmountFault::None) return false;
  if (fault == core::AmountFault::TooLarge) {
    const std::string name = rt::trim(Label1[index].caption());
    app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, name.empty() ? "Edit" : name);
  } else {
    app().MsgBox("Data must be numeric.", ui::vbOKOnly, "Edit");
  }
  if (box.canFocus()) box.SetFocus();
  return true;
}

void TransEdit::grey(std::initializer_list<int> boxes) {
  for (int i : boxes) Text1[i].setBackColor(kGrey);
}

void TransEdit::findAuditItems() {
  // Set before anything that can show a message, since closing one may activate the form again and
  // would start a second search. A search that failed is not repeated either.
  searched_ = true;
  // The list's own portfolio's, also where another has been selected since it was read.
  const bool listed = !listFiles_.folder.empty();
  const std::string folder = listed ? listFiles_.folder : state_.PortfolioDataFolder;
  const std::string portfolio = listed ? listFiles_.portfolio : rt::trim(state_.CurrentPortfolio);
  // The chart names are built from state_ further down, so the path has to be in place before
  // that.
  state_.ChartOfAccountsFile = folder + portfolio + ".Coa";
  const std::string path = AuditListPath(folder, portfolio);
  const std::string type = rt::trim(Text1[2].text());
  // A sale row carries its purchase too, so "S" counts as both and looks for two items. Other
  // types, such as "M" or "Z", look for none.
  const bool purchase = trading() &&
                        (type == "B" || type == "1" || type == "2" || type == "3" || type == "S");
  const bool sale = trading() && type == "S";
  const bool dividend = !trading() && type == "D";
  if (!purchase && !dividend) return;
  // Only an audit list missing or empty holds no items: one whose look was refused, or a folder
  // in its place, is told.
  try {
    if (core::ReadIfPresent(path).empty()) return;
  } catch (...) {
    sys_.ShowError();
    return;
  }
  std::vector<AuditKey> keys;
  // The order of the keys fixes the order of the answers: finds[0] is the purchase or the
  // dividend, finds[1] the sale. A row is never both purchase and dividend, as the two need
  // different list kinds.
  if (purchase)
    keys.push_back(
        {keyOf(Text1[3].text()), amountOf(Text1[17].text()), AuditKey::Side::Debit, 530});
  if (sale)
    keys.push_back(
        {keyOf(Text1[20].text()), amountOf(Text1[24].text()), AuditKey::Side::Credit, 230});
  if (dividend) {
    const rt::Currency total = amountOf(Text1[4].text());
    // An amount in box 5 decides first, then the total: 150 with 20 in box 5 looks for account
    // 222, 150 with box 5 at zero for 220, and a zero total with box 5 at zero for account 0.
    const std::int32_t account = !amountOf(Text1[5].text()).isZero() ? 222
                                 : !total.isZero()                   ? 220
                                                                     : 0;
    keys.push_back({keyOf(Text1[3].text()), total, AuditKey::Side::Credit, account});
  }
  std::vector<AuditFind> finds;
  try {
    finds = FindAuditItemsInFile(path, keys);
  } catch (const rt::Error&) {
    sys_.ShowError();
    return;
  }
  // A chart that cannot be read is told; the items are shown all the same, without names.
  reports::ChartNames names;
  try {
    names = reports::ChartNames(state_);
  } catch (...) {
    sys_.ShowError();
  }
  auto warn = [this](const std::string& reason, const AuditFind& f) {
    if (!f.ambiguous()) {
      reports::AuditListWarning(app(), reason);
      return;
    }
    // Joins the record numbers as a sentence would: record 4 with 7 and 9 also matching becomes
    // "4, 7 and 9".
    std::string records = std::to_string(f.record);
    for (std::size_t k = 0; k < f.alsoMatching.size(); ++k)
      records += (k + 1 == f.alsoMatching.size() ? " and " : ", ") +
                 std::to_string(f.alsoMatching[k]);
    reports::AuditListWarning(
        app(), reason + " (audit list items " + records + " match it equally; none is changed)");
  };
  const std::string firstReason = dividend ? "Dividend Transaction" : "Buy Transaction";
  const AuditFind& first = finds[0];
  if (first.found()) {
    showItem(1, first, names);
    // A dividend's item is shown but not remembered here, and collectOutcome sends back no audit
    // items for dividend rows.
    if (purchase) buy_.find = first;
    if (first.ambiguous()) warn(firstReason, first);
  } else {
    warn(firstReason, first);
    Text2[5].setText(kNotIdentified);
  }
  if (!sale) return;
  const AuditFind& second = finds[1];
  if (second.found()) {
    showItem(2, second, names);
    sell_.find = second;
    if (second.ambiguous()) warn("Sell Transaction", second);
  } else {
    warn("Sell Transaction", second);
  }
}

void TransEdit::showItem(int panel, const AuditFind& find, const reports::ChartNames& names) {
  ui::ControlArray<ui::TextBox>& boxes = panel == 1 ? Text2 : Text3;
  const core::AuditListEntry& e = find.entry;
  Label5[panel - 1].setCaption(std::to_string(find.record));
  const auto date = rt::parseDate(core::DateToDisplay(e.TransDate));
  // A stored date that cannot be read is shown as it stands; if that item is later to be written,
  // panelsValid refuses it until it is a date.
  boxes[0].setText(date ? core::ShortDate(*date) : rt::trim(e.TransDate));
  boxes[1].setText(e.Reference);
  boxes[2].setText(rt::format(e.Amount, "0.00#"));
  boxes[3].setText(rt::format(e.DebitAccount, "0"));
  boxes[4].setText(rt::format(e.CreditAccount, "0"));
  boxes[5].setText(e.Particulars);
  const int label = panel == 1 ? 0 : 2;
  for (int k = 0; k < 2; ++k) {
    std::string name;
    const rt::Currency account = k == 0 ? e.DebitAccount : e.CreditAccount;
    // Currency is a scaled whole number, so dividing the raw value by the scale leaves the account
    // number without decimals. `name` is declared inside the loop, so the debit account's name
    // cannot carry over to the credit label.
    names.AccountName(static_cast<std::int32_t>(account.raw() / rt::Currency::kScale), name);
    Label3[label + k].setCaption(name);
  }
}

void TransEdit::deleteSale() {
  if (app().MsgBox("This will remove the SELL transaction. Are you sure?", ui::vbYesNo,
                   "Delete SELL") != ui::vbYes)
    return;
  // Boxes 20 to 28 are the sale's figures; the memo, box 29, belongs to the whole row and stays.
  for (int i = 20; i <= 28; ++i) Text1[i].setText("");
  // The type falls back to the last instalment present: a blank second date gives "B", a second
  // date without a third gives "2", and both give "3".
  if (rt::trim(Text1[9].text()).empty()) Text1[2].setText("B");
  else if (rt::trim(Text1[13].text()).empty()) Text1[2].setText("2");
  else Text1[2].setText("3");
  // Counts as typing, so the next box left runs the recalculation with the sale gone.
  boxChanged_ = true;
  if (usable(sell_)) {
    // The stored item is not removed: collectOutcome sends it back as the emptied panel makes it,
    // with accounts 0. `blanked` is what lets panelsValid accept its missing date.
    sell_.changed = true;
    sell_.blanked = true;
  }
  if (!rt::trim(Text3[3].text()).empty()) {
    for (int j = 0; j < 6; ++j) Text3[j].setText("");
    Label3[2].setCaption("");
    Label3[3].setCaption("");
  }
}

// Stops at the first refusal, whose message is then on screen with the focus in that box. Disabled
// boxes are passed over, since a closed box could not be corrected.
bool TransEdit::entriesValid() {
  auto date = [this](int i, bool blankAllowed) {
    return !Text1[i].enabled() || checkedDate(i, blankAllowed);
  };
  auto number = [this](int i) { return !Text1[i].enabled() || !numberRefused(i); };
  if (trading()) {
    for (int i = 0; i < kTransEditBoxes; ++i) {
      if ((i == 3 || i == 9 || i == 13 || i == 20) && !date(i, true)) return false;
      if (isNumberBox(i) && !number(i)) return false;
    }
    return true;
  }
  // A dividend must have its date, whereas the four trading dates may be blank.
  if (!date(3, false)) return false;
  for (int i = 4; i <= 18; ++i)
    if (!number(i)) return false;
  return true;
}

void TransEdit::collectOutcome() {
  txnlist::RowEditOutcome& out = *outcome_;
  // An empty entry means the cell is unchanged. The list is as long as the padded row, so a column
  // from columnOf always fits.
  out.changed.assign(cells_.size(), std::nullopt);
  // The row goes back by the type its box shows now: a note line only its date and memo, a
  // type the list does not know nothing. A dividend row goes back whatever its type letter.
  const std::string type = rt::trim(Text1[2].text());
  const bool note = trading() && type == "M";
  if (trading() && !note && type != "B" && type != "1" && type != "2" && type != "3" &&
      type != "S" && type != "Z")
    return;
  for (int i = 1; i < kTransEditBoxes; ++i) {
    const int column = columnOf(kind_, i);
    if (column < 0 || (note && i != 3 && i != 29)) continue;
    const std::string text = rt::trim(Text1[i].text());
    const std::string& was = filled_[static_cast<std::size_t>(i)];
    const bool numberBox = trading() ? isNumberBox(i) : (i >= 4 && i <= 18);
    // A number only shown in another form (".00" for an empty cell) is no change.
    const bool same = text == was || (numberBox && sameNumber(text, was));
    if (!same || Text1[i].backColor() == kGrey)
      out.changed[static_cast<std::size_t>(column)] = text;
  }
  if (state_.CashBookMode == 0 || !trading()) return;
  // A changed item is written as its panel stands, whatever of it was typed over.
  for (AuditItem* item : {&buy_, &sell_}) {
    // Both conditions are needed: an item that was found but not changed is left out, so its
    // stored record is not rewritten.
    if (!usable(*item) || !item->changed) continue;
    out.audit.push_back(
        {item->find.record, item->find.entry, panelEntry(item == &buy_ ? 1 : 2, item->find.entry)});
  }
}

// Relies on panelsValid having passed: here a faulty amount would lose its fault and a bad account
// would become -1. The reconciled mark has no box, so it is carried over from the item as found,
// while the spare text is filled with 35 blanks.
core::AuditListEntry TransEdit::panelEntry(int panel, const core::AuditListEntry& before) {
  ui::ControlArray<ui::TextBox>& boxes = panel == 1 ? Text2 : Text3;
  core::AuditListEntry after;
  after.TransDate = keyOf(rt::trim(boxes[0].text()));
  after.Reference = rt::trim(boxes[1].text());
  after.Amount = amountOf(boxes[2].text());
  after.DebitAccount = rt::Currency::fromInt(accountOf(boxes[3].text()));
  after.CreditAccount = rt::Currency::fromInt(accountOf(boxes[4].text()));
  after.Particulars = rt::trim(boxes[5].text());
  after.Reconciled = before.Reconciled;
  after.Spare = std::string(35, ' ');
  return after;
}

// The panels of the items to be written must each make an audit item: a date (blank only in
// the sale's panel that "Delete Sale" emptied), an amount, and whole account numbers.
bool TransEdit::panelsValid() {
  if (state_.CashBookMode == 0 || !trading()) return true;
  for (AuditItem* item : {&buy_, &sell_}) {
    // An untouched panel is not checked, so an odd date or account already in the audit list does
    // not hold up the save.
    if (!usable(*item) || !item->changed) continue;
    ui::ControlArray<ui::TextBox>& boxes = item == &buy_ ? Text2 : Text3;
    const std::string date = rt::trim(boxes[0].text());
    // A date left in an emptied sale panel must still be a valid one; `blanked` excuses a blank
    // date and nothing else.
    if (!(date.empty() && item->blanked) && keyOf(date).empty()) {
      app().MsgBox("Enter as d/m/yy  ( eg 21/5/03 )", ui::vbOKOnly, "Invalid Date");
      boxes[0].SetFocus();
      return false;
    }
    const core::AmountFault fault = core::AmountOfText(boxes[2].text()).fault;
    if (fault != core::AmountFault::None) {
      app().MsgBox(fault == core::AmountFault::TooLarge ? std::string(core::kAmountTooLarge)
                                                        : std::string("Data must be numeric."),
                   ui::vbOKOnly, "Edit");
      boxes[2].SetFocus();
      return false;
    }
    for (int j : {3, 4}) {
      if (accountOf(boxes[j].text()) >= 0) continue;
      app().MsgBox("Account must be a whole number", ui::vbOKOnly, "Edit");
      boxes[j].SetFocus();
      return false;
    }
  }
  return true;
}

namespace {
void ShowCashBookNotice(ui::Application& app) {
  app.MsgBox(
      "Changes have been made to cash book Full Audit List \r\n"
      "Changes wont be reflected in the cash book until the Full Audit List is "
      "displayed and Saved",
      ui::vbOKOnly, "Cash Book ");
}
}  // namespace

void TransEdit::save() {
  // Validation comes first because collecting no longer reports faults. Without a Fill there is no
  // outcome to write to, and nothing happens.
  if (!outcome_ || !entriesValid() || !panelsValid()) return;
  collectOutcome();
  // The close button skips this, so the two ways of ending the dialog differ in the outcome. It is
  // set even when collectOutcome found nothing to send back.
  outcome_->dialogCode = 69;
  // Told once the list editor has written the audit list with the lists; a save that fails
  // tells its failure alone.
  if (!outcome_->audit.empty()) outcome_->afterSave = [&app = app()] { ShowCashBookNotice(app); };
  // The dialog closes here while the outcome lives on with the caller, which is why the notice
  // above captures the application and not the dialog.
  unload();
}

txnlist::RowEditOutcome EditRow(services::System& sys, const txnlist::RowEdit& edit) {
  txnlist::RowEditOutcome outcome;
  outcome.changed.assign(edit.cells.size(), std::nullopt);
  // A row number below 1, no cells or a blank item number opens no dialog and returns an outcome
  // without changes.
  if (edit.row < 1 || edit.cells.empty() || rt::trim(edit.cells[0]).empty()) return outcome;
  // Must be set before the dialog is used, as MkChanges picks the trading or dividend
  // recalculation by this text.
  sys.state.FindInvMode = edit.kind == txnlist::ListKind::Trading ? "Trading" : "Dividends";
  auto& dialog = sys.app.form<TransEdit>();
  try {
    dialog.Fill(edit, &outcome);
  } catch (...) {
    // The list's portfolio's settings could not be read: no captions of another's are shown.
    sys.ShowError();
    dialog.unload();
    return outcome;
  }
  // Cleared before and after the modal run, so no code from an earlier dialog or from this one
  // stays in the shared state; the result travels in `outcome`.
  sys.state.DialogCode = 0;
  dialog.showModal();
  sys.state.DialogCode = 0;
  return outcome;
}

}  // namespace upkeep
