/*
 * Runs the equity adjustment window, from typing a code to rewriting the marked purchase lots.
 * Leaving the code box reads the trading file and lists the stock's lots in the upper grid. Marks
 * and NEW units then live in that grid's cells, where clicks, the ratio boxes and Select All put
 * them and SumSelected totals them. The ratios and amount are kept as members and emptied whenever
 * the kind of adjustment changes. Make Adjustments gathers the boxes and marked rows into one
 * request, has it checked against the file's current bytes, applies it, and only then lists the
 * result and clears the window.
 */
#include "upkeep/adjust_window.h"

#include <algorithm>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/errors.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"
#include "upkeep/adjlist_window.h"
#include "upkeep/adjustment_log.h"

namespace upkeep {

namespace {

constexpr const char* kHelpContext = "1040";
constexpr const char* kTitle = "Adjustments";
constexpr ui::Color kDarkRed = 192;
constexpr ui::Color kNavy = 0x800000;
constexpr ui::Color kGrey = 0xC0C0C0;
// Counts the two hidden columns at the end, Record and Spare, which have no entry in kHeadings.
constexpr int kColumns = 11;
// Columns of the holdings grid.
enum Col {
  // Columns count from 1. Row 1 holds the headings, so lots start at row 2, which is why the click
  // and key handlers ignore rows below 2.
  Select = 1,
  Date = 2,
  New = 3,
  Holding = 4,
  OrigBuy = 5,
  Price = 6,
  Costs = 7,
  Total = 8,
  Index = 9,
  Record = 10,
  Spare = 11
};
// Nine headings for columns 1 to 9, read as kHeadings[c - 1]; a loop running to kColumns would
// read past the end.
const char* const kHeadings[] = {"SELECT",  "Date",  "NEW",        "Holding", "Orig.Buy",
                                 "U/Price", "Costs", "Total Cost", "Index"};

// Gives the two-decimal text of the grid. ListHoldings adds up this text, not the unrounded figure
// behind it.
std::string money(double v) { return rt::format(v, "########.00"); }

// A ratio or amount box's money figure: a number past money's range is no figure, as letters
// are, so the apply refuses it as a box left empty.
double boxNumber(const ui::TextBox& box) {
  return core::FieldNumber(box.text(), core::NumberField::Money).value_or(0);
}
// A box without a usable figure comes out as zero, which the rest of the window takes to mean "not
// entered".
rt::Currency boxAmount(const ui::TextBox& box) { return rt::ccur(boxNumber(box)); }

}  // namespace

Adjust::Adjust(services::System& sys) : ui::Form("Adjust"), sys_(sys), state_(sys.state) {
  setCaption("Equity Adjustments");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  Label6.setFont({.bold = true});
  Label6.setBorderStyle(1);
  Label6.setAlignment(ui::Align::Center);
  Label6.move(45, 90, 8565, 240);
  const char* options[] = {"Bonus Issue", "", "Reconstruction", "Call", "Capital Return"};
  // The indexes are the AdjustKind values, so 1 is left out. The position formula closes the gap:
  // option 0 stands at 540, option 2 at 540 + 315 x 1 = 855, option 3 at 1170 and option 4 at
  // 1485.
  for (int i : {0, 2, 3, 4}) {
    Option1[i].setCaption(options[i]);
    Option1[i].move(90, i == 0 ? 540 : 540 + 315 * (i - 1), 1860, 195);
  }
  Text5.move(2025, 450, 1230, 285);
  Label7.setCaption("Equity Code");
  Label7.move(3330, 495, 1050, 240);
  Label8.setFont({.bold = true});
  Label8.setAlignment(ui::Align::Center);
  Label8.move(4410, 495, 4065, 285);
  Text4.move(2025, 810, 1230, 285);
  Label4.setCaption("Date of issue/adjustment");
  Label4.move(3330, 855, 2310, 240);
  Label1.setCaption("RATIO");
  Label1.move(1935, 1215, 600, 240);
  Text1.move(2475, 1170, 780, 285);
  Label2.move(3330, 1215, 1680, 240);
  Text2.move(4995, 1170, 555, 285);
  Label3.setCaption("held");
  Label3.move(5535, 1215, 600, 240);
  Text3.move(2025, 1530, 1230, 285);
  Text3.setVisible(false);
  Label5.move(3285, 1575, 2580, 240);
  Label5.setVisible(false);
  Label13.setCaption("Units Selected");
  Label13.move(6210, 945, 1140, 240);
  Label11.setAlignment(ui::Align::Right);
  Label11.move(7290, 945, 1185, 240);
  Label14.setCaption("New Unit Total");
  Label14.move(6210, 1215, 1140, 240);
  Label12.setAlignment(ui::Align::Right);
  Label12.move(7290, 1215, 1185, 240);
  Label15.setCaption("Total $");
  Label15.move(6210, 1485, 915, 240);
  Label16.setAlignment(ui::Align::Right);
  Label16.move(6975, 1485, 1500, 240);
  Label9.setBorderStyle(1);
  Label9.setAlignment(ui::Align::Center);
  Label9.move(45, 1935, 3300, 240);
  Label10.setCaption("Click item in SELECT column to select/deselect item");
  Label10.move(3735, 1935, 4020, 240);
  SS1.move(45, 2205, 8610, 2760);
  SS2.move(45, 4950, 8610, 240);
  Command3.setCaption("Select All");
  Command3.move(90, 5220, 960, 285);
  Command5.setCaption("Refresh");
  Command5.move(1980, 5220, 960, 285);
  Command1.setCaption("Make Adjustments");
  Command1.setFont({.bold = true, .underline = true});
  Command1.move(3150, 5265, 1950, 645);
  // Stays off until SumSelected first runs. SumSelected turns it on even with nothing marked, so
  // makeAdjustments must itself refuse an empty selection.
  Command1.setEnabled(false);
  Command2.setCaption("Close");
  Command2.setFont({.underline = true});
  Command2.move(5265, 5265, 1365, 285);
  Command7.setCaption("Clear All");
  Command7.move(5265, 5625, 1365, 285);
  Command4.setCaption("Show Adjustments List");
  Command4.move(6795, 5265, 1860, 280);
  Command6.setCaption("Show Instructions");
  Command6.move(6795, 5625, 1860, 285);
  Timer1.setInterval(250);
  Timer1.setEnabled(false);
  setOuterSize(8835, 5955);

  Load = [this] {
    services::RecordTask(sys_, *this, "Adjust");
    // Set when the window loads, so that makeAdjustments can later ask whether the portfolio
    // selection the window was opened on still holds.
    belongs_.emplace(sys_);
    move(0, 0, width(), height());
    // Keeps chooseKind from setting the focus while the form is still loading; it must be dropped
    // again at the end of Load, or later changes of kind would not move to the code box.
    loading_ = true;
    state_.HelpContextId = kHelpContext;
    state_.DialogCode = 0;
    if (!rt::trim(state_.Font2Name).empty()) {
      if (rt::val(state_.Font2Size) == 0) state_.Font1Size = "9";
      SS1.SetDefaultFont(state_.Font1Name, rt::val(state_.Font1Size));
    }
    Label6.setCaption("An audit trail of adjustments is maintained in Adjustments List file " +
                      rt::trim(state_.AdjustmentFileName));
    Label9.setCaption("Current HOLDINGS for  selected stock");
    Option1[0].setValue(true);
    chooseKind(0);
    layoutGrids();
    Text5.setToolTipText("Code of the equity to adjust");
    Text1.setToolTipText("Left side of adjustment ratio");
    Text2.setToolTipText("Right side of adjustment ratio");
    SS1.setToolTipText("List of current holdings for chosen equity code");
    Command3.setToolTipText("Selects all transactions in list for adjustment");
    Command1.setToolTipText("Adjusts selected transactions");
    Command4.setToolTipText("Displays list of adjustments made to portfolio");
    services::MenusOff(sys_);
    app().setMousePointer(ui::vbDefault);
    loading_ = false;
  };
  // Another window taking over gives the menus back, and coming back to this one does not take
  // them again: the one-task rule (OpenFormName) still holds off a second task window.
  Deactivate = [this] { services::MenusOn(sys_); };

  Option1.on(&ui::OptionButton::Click, [this](int index) { chooseKind(index); });
  for (ui::TextBox* box : {&Text5, &Text4, &Text1, &Text2, &Text3})
    box->KeyPress = [this](int& key) {
      // Enter acts as Tab: the key is swallowed and the focus moves on, which runs the box's
      // LostFocus handler and so takes in what was typed.
      if (key != 13) return;
      key = 0;
      app().SendKeys("{TAB}");
    };
  Text5.LostFocus = [this] { codeEntered(); };
  Text4.LostFocus = [this] { dateEntered(); };
  Text1.LostFocus = [this] {
    // The NEW column needs both halves of the ratio, so whichever box is filled last triggers the
    // marking. With "1" entered here and Text2 still empty nothing is marked; leaving Text2 with
    // "10" then marks the listed lots. Coming back to either box later marks them again, including
    // lots the user had unmarked.
    ratioNew_ = boxAmount(Text1);
    if (boxNumber(Text2) > 0) selectAll();
  };
  Text2.LostFocus = [this] {
    ratioHeld_ = boxAmount(Text2);
    if (boxNumber(Text1) > 0) selectAll();
    SS1.SetFocus();
    // Sums once more because selectAll is skipped when the other box has no figure above 0, and
    // the totals must still follow the changed ratio.
    SumSelected();
  };
  SS1.CellClick = [this](int row, int col) {
    // A click in SELECT toggles the mark, and a click in NEW opens the cell for editing on a
    // marked row. Editing is switched on just for that cell and SumSelected switches it off again.
    if (col == Select && row >= 2) clickSelect(row);
    if (col == New && row >= 2 && marked(row)) {
      SS1.setAllowInCellEditing(true);
      SS1.StartCellEdit(false);
    }
  };
  // Enter on a NEW cell starts its edit as a click on it does (the edit's own check refuses an
  // unmarked row).
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing() || SS1.col() != New || SS1.row() < 2) return;
    key = 0;
    SS1.setAllowInCellEditing(true);
    SS1.StartCellEdit(false);
  };
  SS1.EditStart = [this](std::string&, bool& cancel) {
    // Guards each way into an edit, by mouse or by key: NEW is the one editable column, and its
    // row must be marked because the apply reads NEW from marked rows.
    if (SS1.col() != New || SS1.textRC(SS1.row(), Select) != "YES") cancel = true;
  };
  SS1.EditEnd = [this](std::string& text, bool& cancel) {
    // The units go into money: a NEW past its range would overflow the totals and the apply.
    if (!core::FieldNumber(text, core::NumberField::Money)) {
      app().MsgBox("Data must be numeric.", ui::vbOKOnly, "New");
      cancel = true;
      return;
    }
    // Just the text "0" is caught here and replaced by "1". Other figures not above 0 are left for
    // CheckAdjustment to refuse.
    if (rt::trim(text) == "0") {
      app().MsgBox("Item cannot be 0", ui::vbOKOnly, "New");
      text = "1";
    }
    // The edited text is still in this handler's hands and may yet be changed or cancelled, so the
    // totals are not taken now but on the timer's next tick, from the cell itself.
    Timer1.setEnabled(true);
  };
  Timer1.Tick = [this] {
    // Turned off first, so each finished edit gives one summing and not a repeating one.
    Timer1.setEnabled(false);
    SumSelected();
  };
  Command3.Click = [this] { selectAll(); };
  Command5.Click = [this] { SumSelected(); };
  Command1.Click = [this] { makeAdjustments(); };
  Command7.Click = [this] { ClearAdj(); };
  Command4.Click = [this] { sys_.showForm("AdjList"); };
  Command6.Click = [this] { sys_.showForm("Instruct"); };
  Command2.Click = [this] {
    // The adjustments list is closed first, and if it declines to unload this window stays open
    // too. As code_ is already empty by then, leaving the code box again lists the holdings
    // afresh.
    code_.clear();
    if (ui::Form* list = app().find("AdjList"); list && list->loaded() && !list->unload()) return;
    unload();
  };
  Unload = [this](int&) {
    // The instructions only make sense beside this window; left open they would outlive it.
    if (ui::Form* instructions = app().find("Instruct")) instructions->unload();
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
    services::MenusOn(sys_);
  };
}

// Report font 2 when one was chosen, else the window's own.
ui::Font Adjust::reportFont() const {
  ui::Font font;
  if (!rt::trim(state_.Font2Name).empty()) {
    font.name = rt::trim(state_.Font2Name);
    if (rt::val(state_.Font2Size) > 0) font.size = rt::val(state_.Font2Size);
  }
  return font;
}

// Puts both grids back to their empty shape: headings plus one blank row above, a single totals
// row below. Load and ClearAdj both use it, so nothing here may depend on lots being listed.
void Adjust::layoutGrids() {
  const ui::Font font = reportFont();
  SS1.setMaxCol(kColumns);
  SS1.setMaxRow(2);
  SS2.setMaxCol(kColumns);
  SS2.setMaxRow(1);
  SS1.setFixedRows(1);
  SS1.setShowColHeading(false);
  SS1.setShowRowHeading(false);
  SS2.setShowColHeading(false);
  SS2.setShowRowHeading(false);
  // One ninth of the window less a margin for each column; a width of 8835 gives (8835 - 700) / 9
  // = 903 in whole twips.
  const int width = (this->width() - 700) / 9;
  SS1.SetColWidthTwips(1, kColumns, width);
  SS2.SetColWidthTwips(1, kColumns, width);
  for (int c = 1; c <= 9; ++c) SS1.setTextRC(1, c, kHeadings[c - 1]);
  SS1.SetSelection(1, 1, 1, kColumns);
  SS1.SetFillPattern(1, kGrey, kGrey);
  SS1.SetBorder(-1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  SS1.SetFont(font.name, font.size, false, false, false, false, 0);
  SS2.SetSelection(1, 1, 1, kColumns);
  SS2.SetFont(font.name, font.size, false, false, false, false, kNavy);
  SS2.SetSelection(1, 1, 1, 2);
  SS2.SetAlignment(3, false, 2);
  SS2.SetSelection(1, 3, 1, kColumns);
  SS2.SetAlignment(4, false, 2);
  // The grid stands centred in the window; the strip and its heading take its left edge.
  const int left = (scaleWidth() - SS1.width()) / 2;
  SS1.setLeft(left);
  SS2.setLeft(left);
  Label9.setLeft(left);
  for (ui::Grid* g : {&SS1, &SS2}) {
    // Hidden columns still hold text. Record must stay filled although nobody sees it, since
    // makeAdjustments reads the lot's record number back from it.
    g->SetColHidden(Record, Spare, true);
    g->setColHidden(OrigBuy, true);
    g->setColHidden(Index, true);
  }
  // A heading in a report font larger than the window's needs more than its share, and would
  // wrap to its last word until the holdings fit the columns: the empty grid fits its headings.
  SS1.SetColWidthAuto(1, 1, 1, kColumns);
  for (int c = 1; c <= kColumns; ++c) {
    // Takes the wider of the fitted heading and the even share, and gives both grids the same
    // width so that each total stands under its column.
    const int twips = std::max(SS1.colWidthTwips(c), width);
    SS1.setColWidthTwips(c, twips);
    SS2.setColWidthTwips(c, twips);
  }
  SS1.setAllowInCellEditing(false);
}

void Adjust::chooseKind(int index) {
  // The cast works because the option buttons are indexed by the AdjustKind values; a new kind
  // needs the same number in both places.
  kind_ = static_cast<AdjustKind>(index);
  const bool ratio = ratioKind();
  for (ui::Control* c : {static_cast<ui::Control*>(&Text1), static_cast<ui::Control*>(&Text2),
                         static_cast<ui::Control*>(&Label1), static_cast<ui::Control*>(&Label2),
                         static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&Label14)})
    c->setVisible(ratio);
  Text3.setVisible(!ratio);
  Label5.setVisible(!ratio);
  if (kind_ == AdjustKind::Bonus) Label2.setCaption("New share(s) for every");
  if (kind_ == AdjustKind::Split) Label2.setCaption("Share(s) for each");
  if (kind_ == AdjustKind::Call) Label5.setCaption("Amount of call per share");
  if (kind_ == AdjustKind::CapitalReturn) Label5.setCaption("Amount of capital returned (total)");
  // The figures are emptied on screen and in the members together, so a ratio typed for one kind
  // cannot carry over to another. For a call or capital return the ratios stay zero, which is what
  // keeps the NEW column blank.
  Text1.setText("");
  Text2.setText("");
  Text3.setText("");
  ratioNew_ = ratioHeld_ = amount_ = rt::Currency();
  setCaption("Equity Adjustment - " + KindName(kind_));
  if (!loading_) Text5.SetFocus();
}

void Adjust::codeEntered() {
  const std::string typed = rt::upper(rt::trim(Text5.text()));
  // Runs each time the code box loses the focus, but lists only when the code differs from the
  // last one. Tabbing through with the same code therefore keeps the marks and any NEW figures
  // typed by hand.
  if (typed != code_) {
    Text5.setText(typed);
    if (typed.empty()) return;
    code_ = typed;
    app().setMousePointer(ui::vbHourglass);
    std::string name, industryClass;
    try {
      core::CodeDetails(state_, code_, name, industryClass);
    } catch (...) {
      // A failed name lookup does not stop the listing: the name is treated as not found and the
      // holdings are still shown. The label's text, whatever it says, is what makeAdjustments
      // passes on as codeName.
      name.clear();
    }
    Label8.setCaption(name.empty() ? "No name in ASX list" : rt::upper(rt::trim(name)));
    ListHoldings();
    // Today's date is offered only when the box is empty, and is left selected so that typing
    // replaces it. A date entered earlier survives a change of code.
    if (rt::trim(Text4.text()).empty()) {
      Text4.setText(core::ShortDate(rt::today()));
      Text4.setSelStart(0);
      Text4.setSelLength(static_cast<int>(Text4.text().size()));
      Text4.SetFocus();
    }
  }
  Label16.setCaption("");
  app().setMousePointer(ui::vbDefault);
}

void Adjust::dateEntered() {
  const std::string text = rt::trim(Text4.text());
  if (text.empty()) return;
  int separators = 0;
  for (char c : text) separators += c == '/' || c == '-';
  // Only the count of separators is tested here: "2/10/95" has two and passes, "2/10" has one and
  // sends the user back. Text with two separators that names no day stays as typed, and
  // makeAdjustments refuses it through IsDayMonthYear.
  if (separators != 2) {
    app().MsgBox(" Use  /   or  -  to separate day/month/year\n eg.  2/10/95", ui::vbOKOnly,
                 "Incorrect Date Format ");
    Text4.SetFocus();
    return;
  }
  if (const auto date = rt::parseDate(text)) Text4.setText(core::ShortDate(*date));
}

void Adjust::ListHoldings() {
  app().setMousePointer(ui::vbHourglass);
  // The old list goes before the file is read, so a read failure or a file without enough data
  // leaves no lots from an earlier code on show. The marks are cells of these rows and vanish with
  // them, so a caller that relists must also refresh the totals.
  listed_.clear();
  SS1.ClearRange(2, 1, std::max(2, SS1.maxRow()), kColumns, 1);
  SS1.setMaxRow(2);
  std::string bytes;
  try {
    const std::string path = state_.PortfolioDataFolder + rt::trim(state_.EquityFileName);
    bytes = core::ReadIfPresent(path);
  } catch (...) {
    bool ok = true;
    core::ShowError(sys_.errors, ok);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  if (bytes.size() < 288) {
    app().setMousePointer(ui::vbDefault);
    app().MsgBox(" No Trading data for " + state_.CurrentPortfolio, ui::vbOKOnly, kTitle);
    return;
  }
  listed_ = HeldLots(bytes, code_);
  const auto& lots = listed_;
  // Points at the heading row and is raised before each lot is written, so the first lot lands on
  // row 2. After the loop it is the last lot's row, or still 1 when nothing is held.
  int row = 1;
  double holdings = 0;
  rt::Currency totals;
  for (const HeldLot& lot : lots) {
    ++row;
    if (row > SS1.maxRow()) SS1.setMaxRow(row);
    const std::string holding = core::FormatQty(lot.units);
    SS1.setTextRC(row, Date, lot.buyDate);
    SS1.setTextRC(row, Holding, holding);
    SS1.setTextRC(row, Price, money(lot.unitPrice));
    SS1.setTextRC(row, Costs, money(lot.costs.toDouble()));
    const std::string total = money(lot.total.toDouble());
    SS1.setTextRC(row, Total, total);
    SS1.setTextRC(row, Record, std::to_string(lot.record));
    // The totals add the figures as displayed, so that they agree with the rows above them: a cost
    // of 10.004 shows as 10.00 and adds 10.00.
    holdings += rt::val(holding);
    totals += rt::ccur(rt::val(total));
  }
  // The blank bold row closes the list below row 2, which stays even when nothing is held.
  const int closing = std::max(row, 2) + 1;
  SS1.setMaxRow(closing);
  SS1.SetSelection(closing, 1, closing, kColumns);
  SS1.setSelectionFontBold(true);
  if (row >= 2) {
    // The lots stand in report font 2, whatever the sheet's default.
    const ui::Font font = reportFont();
    SS1.SetSelection(2, 1, row, kColumns);
    SS1.SetFont(font.name, font.size, false, false, false, false, 0);
    SS1.SetSelection(2, Select, row, Select);
    SS1.setSelectionFontColor(kDarkRed);
    SS1.SetSelection(2, New, row, Holding);
    SS1.SetFillPattern(1, kGrey, kGrey);
    SS1.SetBorder(-1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  }
  SS1.SetSelection(2, Select, SS1.maxRow(), Date);
  SS1.SetAlignment(3, false, 2);
  SS1.SetSelection(2, New, SS1.maxRow(), Index);
  SS1.SetAlignment(4, false, 2);
  SS2.ClearRange(1, 1, 1, kColumns, 3);
  SS2.setTextRC(1, Date, "TOTAL");
  SS2.setTextRC(1, Holding, core::FormatQty(holdings));
  SS2.setTextRC(1, Total, rt::toText(totals));
  SS1.SetColWidthAuto(1, 1, SS1.maxRow(), 8);
  // Copied after the upper grid has been fitted to its contents, else the totals would drift from
  // their columns. Columns 9 to 11 are hidden and need no width.
  for (int c = 1; c <= 8; ++c) SS2.setColWidth(c, SS1.colWidth(c));
  Label9.setCaption("Current HOLDINGS for  " + code_);
  // Row 3 exists even with nothing held, because the closing row is never above it.
  SS1.SetActiveCell(3, 1);
  app().setMousePointer(ui::vbDefault);
}

// The word in the SELECT cell is the only record of a mark; no separate list of chosen rows has to
// be kept in step.
bool Adjust::marked(int row) const { return rt::trim(SS1.textRC(row, Select)) == "YES"; }

std::string Adjust::newUnitsText(double holding, bool all) const {
  // An empty text means no NEW figure can be given, either because half the ratio is absent or
  // because the kind has none. A bonus of 1 for 10 on 105 units gives 105 + 10.5 = 115.5, cut to
  // 115, however the lot was marked. A reconstruction depends on `all`: the exact share for one
  // clicked lot, whole units for lots marked together.
  if (ratioNew_.isZero() || ratioHeld_.isZero()) return "";
  double n = 0;
  if (kind_ == AdjustKind::Bonus) n = BonusNew(holding, ratioNew_, ratioHeld_);
  else if (kind_ == AdjustKind::Split)
    n = all ? SplitNewSelectAll(holding, ratioNew_, ratioHeld_)
            : SplitNewClicked(holding, ratioNew_, ratioHeld_);
  else return "";
  return core::FormatQty(n);
}

void Adjust::clickSelect(int row) {
  const double holding = rt::val(SS1.textRC(row, Holding));
  // The blank closing row has no holding and so cannot be marked. Unmarking also empties NEW, and
  // marking again works it out anew, so a figure typed by hand is lost on the way.
  if (holding > 0) {
    const bool mark = !marked(row);
    SS1.setTextRC(row, Select, mark ? "YES" : "");
    if (!mark || ratioNew_.isZero() || ratioHeld_.isZero()) SS1.setTextRC(row, New, "");
    else if (ratioKind()) SS1.setTextRC(row, New, newUnitsText(holding, false));
  }
  SumSelected();
}

void Adjust::selectAll() {
  if (SS1.maxRow() <= 1) return;
  for (int row = 2; row <= lastRow(); ++row) {
    // A lot bought after the adjustment's date is marked too: the apply passes over it and
    // names it.
    if (rt::trim(SS1.textRC(row, Date)).empty()) continue;
    SS1.setTextRC(row, Select, "YES");
    // Each NEW cell is overwritten, including one edited by hand, so individual corrections have
    // to come after the ratio and Select All.
    if (ratioNew_.isZero() || ratioHeld_.isZero()) SS1.setTextRC(row, New, "");
    else if (ratioKind())
      SS1.setTextRC(row, New, newUnitsText(rt::val(SS1.textRC(row, Holding)), true));
  }
  SumSelected();
}

void Adjust::SumSelected() {
  // Two rows mean that no holdings have been listed, and then the totals are left as they are.
  // Switching editing off and enabling the button below happens in either case.
  if (SS1.maxRow() > 2) {
    unitsSelected_ = 0;
    rt::Currency total;
    float newSum = 0;
    for (int row = 2; row <= lastRow(); ++row) {
      if (!marked(row)) continue;
      // The running sums are floats, exact for whole units up to 16,777,216. They feed only the
      // displayed totals; makeAdjustments takes the units row by row from the cells.
      unitsSelected_ = static_cast<float>(unitsSelected_ + rt::val(SS1.textRC(row, Holding)));
      total += rt::ccur(rt::val(SS1.textRC(row, Total)));
      newSum = static_cast<float>(newSum + rt::val(SS1.textRC(row, New)));
    }
    const std::string units = unitsSelected_ == 0 ? "" : core::FormatQty(double(unitsSelected_));
    SS2.setTextRC(1, Select, units);
    Label11.setCaption(unitsSelected_ == 0 ? "0" : units);
    Label16.setCaption(rt::format(total, "########.00"));
    SS2.setTextRC(1, New, newSum == 0 ? "" : core::FormatQty(double(newSum)));
    std::string newTotal;
    if (!ratioNew_.isZero() && !ratioHeld_.isZero() && ratioKind()) {
      // Worked from the marked units taken together, not by adding the NEW cells, so the two can
      // differ. At a bonus of 1 for 10, two lots of 15 show 16 each and add to 32, while the exact
      // share of 30 units is 33.
      const double n = kind_ == AdjustKind::Bonus
                           ? BonusNewUnitTotal(unitsSelected_, ratioNew_, ratioHeld_)
                           : SplitNewClicked(unitsSelected_, ratioNew_, ratioHeld_);
      newTotal = n == 0 ? "0" : core::FormatQty(n);
    }
    Label12.setCaption(newTotal);
  }
  SS1.setAllowInCellEditing(false);
  Command1.setEnabled(true);
}

void Adjust::refuse(const std::string& text, ui::Control& focus) {
  app().MsgBox(text, ui::vbOKOnly, "Adjustment");
  focus.SetFocus();
}

void Adjust::makeAdjustments() {
  // The boxes are read again so that the request carries what they show now, not what they held
  // when last left. The NEW cells are not worked out again, which is what lets a figure typed by
  // hand reach the apply.
  code_ = rt::upper(rt::trim(Text5.text()));
  if (code_.empty()) return refuse("Code must be entered", Text5);
  const std::string date = rt::trim(Text4.text());
  if (date.empty()) return refuse("Date must be entered", Text4);
  if (ratioKind()) {
    ratioNew_ = boxAmount(Text1);
    if (ratioNew_.isZero()) return refuse("Ratio must be entered", Text1);
    ratioHeld_ = boxAmount(Text2);
    if (ratioHeld_.isZero()) return refuse("Ratio must be entered", Text2);
  } else {
    // The amount goes into the log and every lot's cost: held to the amounts' limit.
    if (!core::AmountOfNumber(boxNumber(Text3)))
      return refuse(std::string(core::kAmountTooLarge), Text3);
    amount_ = boxAmount(Text3);
    if (amount_.isZero())
      return refuse(kind_ == AdjustKind::Call ? "Call amount per share must be entered"
                                              : "Total amount of Capital Return must be entered",
                    Text3);
  }

  Adjustment a;
  a.kind = kind_;
  a.code = code_;
  a.codeName = Label8.caption();
  a.dateText = date;
  a.ratioNew = ratioNew_;
  a.ratioHeld = ratioHeld_;
  a.amount = amount_;
  // Filled in step with a.lots: rows[i] is the grid row of a.lots[i]. Refusals and passed-over
  // lots come back as indexes into a.lots and are turned into rows through it.
  std::vector<int> rows;
  for (int row = 2; row <= lastRow(); ++row) {
    if (!marked(row)) continue;
    ChosenLot lot;
    lot.record = static_cast<std::int64_t>(rt::roundEven(rt::val(SS1.textRC(row, Record))));
    // The units as the user saw them, sent with the record number so that the check can notice a
    // lot that has changed since it was listed.
    lot.listedUnits = rt::ccur(rt::val(SS1.textRC(row, Holding)));
    const std::string n = SS1.textRC(row, New);
    // A blank or unreadable NEW leaves newUnits unset. That is normal for a call or capital
    // return, which have no NEW figure; for the ratio kinds the check refuses it.
    if (rt::isNumeric(n)) lot.newUnits = rt::ccur(rt::toNumber(n));
    a.lots.push_back(lot);
    rows.push_back(row);
  }
  if (a.lots.empty()) {
    app().MsgBox("There are no transactions selected." + state_.CrLf +
                     "Click the first column of the transactions to be adjusted or click "
                     "Select All",
                 ui::vbOKOnly, kTitle);
    return;
  }
  if (!IsDayMonthYear(date)) return refuse("Date is not a valid date", Text4);
  // The file names in use are the selection's: another portfolio selected, or a new data folder
  // saved, while the window stayed open would take the adjustment into files it never listed.
  if (const std::string why = belongs_ ? belongs_->unselected(sys_) : std::string(); !why.empty()) {
    app().MsgBox(why + state_.CrLf + "Nothing was adjusted.", ui::vbOKOnly, kTitle);
    return;
  }
  // Checked here as well as by the apply, so that a refused NEW figure takes the user to its cell.
  std::string bytes;
  try {
    bytes = files::readFile(state_.PortfolioDataFolder + rt::trim(state_.EquityFileName));
  } catch (...) {
    bool ok = true;
    core::ShowError(sys_.errors, ok);
    return;
  }
  if (const auto refusal = CheckAdjustment(bytes, a)) {
    app().MsgBox(refusal->text, ui::vbOKOnly, kTitle);
    // The refusal's wording decides what happens next: text beginning with "NEW" concerns a figure
    // the user can correct, so the marks stay and the cell is selected. Another refusal about a
    // lot means the list no longer matches the file, and it is read again. Rewording those
    // messages in CheckAdjustment would change this branch.
    if (refusal->aboutLot && refusal->text.rfind("NEW", 0) == 0) {
      SS1.SetActiveCell(rows[refusal->lot], New);
      SS1.SetFocus();
    } else if (refusal->aboutLot) {
      ListHoldings();
      SumSelected();  // the marks are gone: the figures follow them
    }
    return;
  }
  std::string block;
  std::vector<std::size_t> passedOver;
  try {
    // The apply makes its own check, so it can still refuse after the one above has passed, for
    // instance if the file changed in between. The list is then rebuilt whatever the reason.
    if (const auto refusal = ApplyAdjustment(state_, a, &block, &passedOver)) {
      app().MsgBox(refusal->text, ui::vbOKOnly, kTitle);
      ListHoldings();
      SumSelected();  // the marks are gone: the figures follow them
      return;
    }
  } catch (...) {
    // When this answers true the code carries on as after a completed adjustment, refreshing the
    // list and clearing the window. Otherwise the error is shown and the window keeps its marks
    // and figures.
    if (!core::ToldMadeButUnfinished(sys_.errors)) {
      bool ok = true;
      core::ShowError(sys_.errors, ok);
      return;
    }
  }
  if (!passedOver.empty()) {
    std::string lots;
    // Has to run before ListHoldings below, which rewrites the rows that these indexes lead to.
    for (std::size_t i : passedOver)
      lots += state_.CrLf + SS1.textRC(rows[i], Date) + "  " + SS1.textRC(rows[i], Holding);
    app().MsgBox("These transactions were bought after " + date + " and were not adjusted:" + lots,
                 ui::vbOKOnly, kTitle);
  }
  // An open adjustments list is given just the new log lines, so it stays current without being
  // reopened.
  if (ui::Form* f = app().find("AdjList"); f && f->loaded())
    if (auto* list = dynamic_cast<AdjList*>(f)) list->addLines(LogLines(block));
  // Lists the rewritten lots so that they are on view behind the closing message; ClearAdj empties
  // the window once it is answered.
  ListHoldings();
  app().MsgBox("Adjustments made", ui::vbOKOnly, kTitle);
  ClearAdj();
}

void Adjust::ClearAdj() {
  for (ui::TextBox* box : {&Text5, &Text4, &Text1, &Text2, &Text3}) box->setText("");
  for (ui::Label* label : {&Label8, &Label9, &Label11, &Label12, &Label16}) label->setCaption("");
  SS1.ClearRange(2, 1, std::max(2, SS1.maxRow()), kColumns, 1);
  SS2.ClearRange(1, 1, 1, kColumns, 3);
  layoutGrids();
  // Without this, typing the same code again would look unchanged to codeEntered and nothing would
  // be listed.
  code_.clear();
  ratioNew_ = ratioHeld_ = amount_ = rt::Currency();
  unitsSelected_ = 0;
  Option1[0].setValue(true);
  // Also hands the focus back to the code box, ready for the next stock, since loading_ is off by
  // now.
  chooseKind(0);
}

}  // namespace upkeep
