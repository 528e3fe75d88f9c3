/*
 * Builds and runs the window on which the units of a sale are allotted to the unsold parcels of
 * one code. Open fills the grid through ListBuys, one row per parcel and a totals row, and
 * formatList then styles it. Hand edits and Auto Mark Off both end in setRemaining, which writes
 * the marked total and enables SAVE when nothing is left to mark. The grid's cells are the working
 * copy: units, marks and record numbers are read back from their text. Open must run before the
 * buttons are used, since it supplies the caller that saveSale asks for figures.
 */
#include "entry/buylist_window.h"

#include <optional>

#include "core/dates_numbers.h"
#include "core/file_number.h"
#include "core/records.h"
#include "core/state.h"
#include "entry/postings.h"
#include "platform/files/record_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"

namespace entry {

namespace {

// The record column is hidden from view and carries the parcel's record number in the trading
// file, the link saveSale needs to say which lot a mark belongs to.
constexpr int kDateCol = 1, kUnitsCol = 2, kPriceCol = 3, kMarkCol = 4, kRecordCol = 5;
const ui::Color kDarkRed = ui::rgb(192, 0, 0);
const ui::Color kDarkBlue = ui::rgb(0, 0, 128);
constexpr const char* kMoreThanAvailable = "You are marking off more than available";

// A number as a cell shows it: plain, no leading blank.
std::string CellNumber(rt::Currency value) { return rt::trim(rt::str(value)); }
// The leading number of a label or cell text; an empty text reads as 0.
rt::Currency ReadNumber(const std::string& text) { return rt::Currency::fromDouble(rt::val(text)); }

bool IsHeldType(const std::string& type) {
  return type == "B" || type == "1" || type == "2" || type == "3";
}

}  // namespace

BuyList::BuyList(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 7200, 6600);
  Label1.setForeColor(ui::rgb(255, 0, 0));
  Label1.move(120, 120, 6840, 300);
  SS1.move(120, 480, 6840, 2880);
  Label2.setBorderStyle(1);
  Label2.move(120, 3480, 6840, 1080);
  Label3.setCaption("Selling :  ");
  Label3.move(120, 4680, 1200, 285);
  Label4.setForeColor(ui::rgb(255, 0, 0));
  Label4.setBorderStyle(1);
  Label4.move(1320, 4680, 1200, 285);
  Label6.setCaption("Remaining to mark off");
  Label6.move(2760, 4680, 2040, 285);
  Label5.setForeColor(ui::rgb(0, 128, 0));
  Label5.move(4920, 4680, 1200, 285);
  Command4.setCaption("Reset");
  Command4.move(120, 5280, 1455, 435);
  Command3.setCaption("Auto Mark Off");
  Command3.move(1800, 5280, 1455, 435);
  Command1.setCaption("SAVE");
  Command1.move(3480, 5280, 1455, 435);
  Command2.setCaption("Cancel");
  Command2.move(5160, 5280, 1455, 435);
  for (ui::Label* bold : {&Label1, &Label4, &Label5}) {
    ui::Font f = bold->font();
    f.bold = true;
    bold->setFont(f);
  }
  ui::Font f = Command1.font();
  f.bold = true;
  Command1.setFont(f);

  Load = [this] {
    services::CentreForm(*this);
    SS1.setMaxCol(kRecordCol);
    SS1.setCornerText("Item");
    SS1.setColText(kDateCol, "Date");
    SS1.setColText(kUnitsCol, "Units");
    SS1.setColText(kPriceCol, "Unit Price");
    SS1.setColText(kMarkCol, "Mark Off");
    SS1.SetColHidden(kRecordCol, kRecordCol, true);
    SS1.setAllowInCellEditing(true);
  };
  // Focus goes to the button most likely to be wanted: SAVE when ListBuys has pre-marked a full
  // sale and written "0", Auto Mark Off when it could not. Clearing the flag keeps a later
  // activation from moving the focus to Auto Mark Off again.
  Activate = [this] {
    state_.KeepEntryDetails = true;
    if (Label5.caption() == "0" && Command1.enabled()) Command1.SetFocus();
    else if (suggestAutoMarkOff_) Command3.SetFocus();
    suggestAutoMarkOff_ = false;
  };
  Unload = [this](int&) { state_.HelpContextId = "99"; };

  // A click on Date, Units or Unit Price moves the active cell one column right, so a click in
  // column 2 leaves column 3 active; the mark column is left alone.
  SS1.CellClick = [this](int row, int col) {
    if (row >= 1 && col >= kDateCol && col < kMarkCol) SS1.SetActiveCell(row, col + 1);
  };
  // Only a parcel's own mark is the person's to change.
  SS1.EditStart = [this](std::string&, bool& cancel) {
    cancel = SS1.row() < 1 || SS1.row() > parcels_ || SS1.col() != kMarkCol;
  };
  SS1.EditEnd = [this](std::string& text, bool& cancel) { editEnd(text, cancel); };
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing()) return;
    if (SS1.row() < 1 || SS1.row() > parcels_) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };
  Command1.Click = [this] { saveSale(); };
  Command2.Click = [this] { unload(); };
  Command3.Click = [this] { autoMarkOff(); };
  Command4.Click = [this] { reset(); };
}

bool BuyList::Open(SaleCaller& caller) {
  // The pointer is not owned, so the caller has to outlive the list. It is set first because
  // ListBuys asks it for the units being sold.
  caller_ = &caller;
  const std::string code = rt::trim(state_.EntryCode);
  const std::string crLf = state_.CrLf;
  Label2.setCaption("The list details " + code + " transactions available to be sold" + crLf +
                    "Enter the number of shares being sold from the required transactions in "
                    "the Mark Off column" +
                    crLf + crLf +
                    "The total Marked Off must equal the total number of units being sold");
  Label1.setCaption("Current Holdings for " + code);
  ListBuys();
  // A refused sale still gets its list laid out: the options window shows it all the same.
  formatList();
  SS1.setToolTipText("List of unsold buy transactions for " + code);
  Label4.setToolTipText("The number of shares being sold");
  Command4.setToolTipText("Restores settings to those originally displayed");
  Command3.setToolTipText("Auto mark of from oldest first");
  Command1.setToolTipText("Update sale transaction");
  Command2.setToolTipText("Cancels sale transaction");
  return state_.ValidInput != 1;
}

void BuyList::ListBuys() {
  suggestAutoMarkOff_ = false;
  state_.KeepEntryDetails = true;
  // Open returns false on 1, so the flag is cleared before listing and set to 1 below when the
  // sale is refused.
  state_.ValidInput = 0;
  Command1.setEnabled(false);
  rt::Currency held;
  parcels_ = 0;
  SS1.setMaxRow(1);
  const std::string code = rt::trim(state_.EntryCode);
  // A parcel bought after the sale was not there to sell: it is neither offered nor counted.
  const std::optional<long> saleDay = DayOfText(state_.EntryDate);
  const std::string font2 = state_.Font2Name;
  const double size2 = rt::val(state_.Font2Size);
  try {
    files::RecordFile trading(state_.PortfolioDataFolder + state_.EquityFileName,
                              core::TradingRecord::kLength);
    const std::int64_t count = trading.count();
    for (std::int64_t n = 1; n <= count; ++n) {
      const auto lot = core::TradingRecord::read(trading.read(n));
      const std::string type = rt::trim(lot.TransType);
      // A lot marked for removal is no longer held and is never sold again.
      if (lot.Status == "X" || rt::trim(lot.Code) != code || !IsHeldType(type)) continue;
      // When the entry date gives no day, nothing is filtered by date and purchases of any day are
      // listed.
      if (saleDay && !core::BoughtBy(lot.BuyDate, *saleDay)) continue;
      const int row = ++parcels_;
      SS1.setMaxRow(row);
      SS1.setTextRC(row, kDateCol, core::ShortDate(lot.BuyDate, core::IfNoDate::Blank));
      SS1.setTextRC(row, kUnitsCol, CellNumber(lot.Units));
      // A type other than B is priced at the sum of its three price fields: 1.00, 0.50 and 0.25
      // show as 1.75 before the price pattern is applied.
      const float price = type == "B" ? lot.BuyPrice
                                      : lot.BuyPrice + lot.Inst2Price + lot.Inst3Price;
      SS1.setTextRC(row, kPriceCol,
                    rt::format(rt::Currency::fromDouble(price), state_.PriceFormat));
      SS1.setTextRC(row, kRecordCol, std::to_string(n));
      SS1.SetSelection(row, 1, row, kRecordCol);
      SS1.SetFont(font2, size2, false, false, false, false, 0);
      held += lot.Units;
    }
  } catch (...) {
    // The rows read before the failure stay listed, and the held total below counts just those.
    sys_.ShowError();
  }
  const int totals = totalsRow();
  SS1.setMaxRow(totals);
  SS1.SetSelection(totals, 1, totals, kMarkCol);
  SS1.SetBorder(-1, -1, -1, 2, 2, 0, 0, 0, 0, kDarkBlue, kDarkBlue);
  SS1.SetFont(font2, size2, true, false, false, false, kDarkBlue);
  SS1.setTextRC(totals, kDateCol, "Totals:");
  SS1.setTextRC(totals, kUnitsCol, CellNumber(held));

  const rt::Currency selling = caller_->unitsBeingSold();
  Label4.setCaption(rt::str(selling));
  Label5.setCaption(rt::str(selling));
  // Selling 600 with 500 held ends here: no marks are made, SAVE stays disabled and Auto Mark Off
  // is not suggested.
  if (selling > held) {
    app().Beep();
    app().MsgBox("You are selling more units than you have." + state_.CrLf + "There are only " +
                     rt::str(held) + " units available",
                 ui::vbOKOnly, "Sell Transaction");
    state_.ValidInput = 1;
    return;
  }
  if (selling == held) {
    rt::Currency sum;
    for (int row = 1; row <= parcels_; ++row) {
      SS1.setTextRC(row, kMarkCol, SS1.textRC(row, kUnitsCol));
      sum += ReadNumber(SS1.textRC(row, kMarkCol));
    }
    SS1.setTextRC(totals, kMarkCol, CellNumber(sum));
    Label5.setCaption("0");
    Command1.setEnabled(true);
  } else if (ReadNumber(SS1.textRC(1, kUnitsCol)) == selling) {
    // The first parcel alone matches the sale: of parcels of 200 and 300 with 200 sold, row 1 gets
    // 200 and the blank mark in row 2 reads as 0.
    SS1.setTextRC(1, kMarkCol, SS1.textRC(1, kUnitsCol));
    Label5.setCaption("0");
    SS1.setTextRC(totals, kMarkCol, CellNumber(selling));
    Command1.setEnabled(true);
  } else {
    suggestAutoMarkOff_ = true;
  }
  state_.KeepEntryDetails = true;
}

void BuyList::formatList() {
  const int last = totalsRow();
  SS1.SetSelection(1, kDateCol, last, kDateCol);
  SS1.SetAlignment(3, false, 3);
  SS1.SetSelection(1, kUnitsCol, last, kMarkCol);
  SS1.SetAlignment(4, false, 3);
  SS1.SetColWidthAuto(0, kDateCol, last, kMarkCol);
  if (parcels_ > 0) {
    SS1.SetSelection(1, kMarkCol, parcels_, kMarkCol);
    SS1.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, kDarkRed);
  }
  SS1.setTopRow(1);
  SS1.SetActiveCell(1, kMarkCol);
}

rt::Currency BuyList::sold() const { return ReadNumber(Label4.caption()); }

// Of 350 sold, 200 marked shows 150 remaining and SAVE disabled; 350 marked shows 0 and SAVE
// enabled.
void BuyList::setRemaining(rt::Currency marked) {
  SS1.setTextRC(totalsRow(), kMarkCol, CellNumber(marked));
  const rt::Currency remaining = sold() - marked;
  Label5.setCaption(rt::str(remaining));
  Command1.setEnabled(remaining.isZero());
}

// The grid still holds the old mark while this runs, so the checks use the typed number for the
// edited row. setRemaining is reached only after both limits hold, the parcel's units and the
// units sold, so a refused edit leaves the totals untouched.
void BuyList::editEnd(std::string& text, bool& cancel) {
  const int active = SS1.editRow();
  const auto refuse = [&](const char* message) {
    cancel = true;
    SS1.CancelCellEdit();
    app().MsgBox(message, ui::vbOKOnly, "Mark Off");
  };
  // A number past money's range is more than any parcel holds, or less than none.
  const std::optional<double> number = core::FieldNumber(text, core::NumberField::Money);
  if (!number) return refuse(kMoreThanAvailable);
  const rt::Currency typed = rt::Currency::fromDouble(*number);
  // A negative mark would leave parcels out of a sale that still seems to add up.
  if (typed > ReadNumber(SS1.textRC(active, kUnitsCol)) || typed.isNegative())
    return refuse(kMoreThanAvailable);
  // With 350 sold and marks of 200 and 100, typing 150 over the 100 sums to 350 and can be
  // accepted; 151 would be refused.
  rt::Currency sum;
  for (int row = 1; row <= parcels_; ++row)
    sum += row == active ? typed : ReadNumber(SS1.textRC(row, kMarkCol));
  if (sum.isNegative() || sum > sold())
    return refuse(sum > sold() ? "You are marking off more than you are selling."
                               : kMoreThanAvailable);
  setRemaining(sum);
}

// Fills parcels from the top row down, which is the order of the trading file. For 350 sold from
// parcels of 200, 100 and 100, the marks become 200, 100 and 50, with left going 350, 150, 50, 0.
void BuyList::autoMarkOff() {
  for (int row = 1; row <= totalsRow(); ++row) SS1.setTextRC(row, kMarkCol, "0");
  Label5.setCaption(Label4.caption());
  rt::Currency left = sold();
  for (int row = 1; row <= parcels_ && left > rt::Currency(); ++row) {
    const rt::Currency units = ReadNumber(SS1.textRC(row, kUnitsCol));
    SS1.setTextRC(row, kMarkCol, units <= left ? SS1.textRC(row, kUnitsCol) : CellNumber(left));
    left -= ReadNumber(SS1.textRC(row, kMarkCol));
  }
  rt::Currency sum;
  for (int row = 1; row <= parcels_; ++row) sum += ReadNumber(SS1.textRC(row, kMarkCol));
  setRemaining(sum);
  if (Command1.enabled()) Command1.SetFocus();
}

// Marks made by ListBuys go back to 0 as well, so SAVE stays off until the parcels are marked
// again.
void BuyList::reset() {
  for (int row = 1; row <= totalsRow(); ++row) SS1.setTextRC(row, kMarkCol, "0");
  Label5.setCaption(Label4.caption());
  Command1.setEnabled(false);
}

void BuyList::saveSale() {
  const rt::Currency selling = caller_->unitsBeingSold();
  const rt::Currency marked = ReadNumber(SS1.textRC(totalsRow(), kMarkCol));
  // A zero total is refused even if the caller reports zero units, so an empty sale is not sent
  // on.
  if (marked.isZero() || marked != selling) {
    app().Beep();
    app().MsgBox("The total units Marked Off must be the same as the units sold ", ui::vbOKOnly,
                 "Mark Off");
    return;
  }
  std::vector<MarkedParcel> parcels;
  for (int row = 1; row <= parcels_; ++row) {
    const rt::Currency units = ReadNumber(SS1.textRC(row, kMarkCol));
    // Rows left at 0 or blank are not part of the sale and are not passed to SaveSale.
    if (units > rt::Currency())
      parcels.push_back({static_cast<std::int64_t>(rt::val(SS1.textRC(row, kRecordCol))), units});
  }
  if (parcels.empty()) {
    app().Beep();
    return;
  }
  const Outcome outcome = SaveSale(state_, sys_.errors, caller_->shown(), parcels,
                                   {selling, caller_->averageProceeds()});
  if (outcome.saved != Saved::done) return;
  saved_ = true;
  // These references are taken before unload() so that the steps after it need nothing from the
  // window's members.
  SaleCaller& caller = *caller_;
  services::System& sys = sys_;
  caller.saleWritten();
  services::ShowSaved(sys, false);
  sys.state.KeepEntryDetails = false;
  unload();
  caller.saleDone(outcome.cashBookChanged);
}

}  // namespace entry
