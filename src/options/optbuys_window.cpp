/*
 * Lists open option contracts in a sheet that works in one of two modes. In a pick, a click hands
 * the row's record and contract number to the caller's target, and a double click also closes the
 * window. In the expiry list a double click or the menu toggles a mark, and closing offers to save
 * the marked records as expired. Both ways of opening run layout(), fill() and styleSheet() in
 * that order, as each relies on the rows and columns left by the one before. A hidden column ties
 * each row to its record.
 */
#include "options/optbuys_window.h"

#include <vector>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/state.h"
#include "options/save.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace options {

namespace {

constexpr int kRecordCol = 8, kMarkCol = 9, kContractCol = 7;
constexpr ui::Color kDarkBlue = ui::rgb(0, 0, 128), kDarkRed = ui::rgb(192, 0, 0);
// The shares of the visible columns add up to 98 in a pick and 93 in the expiry list; the hidden
// Rec. column is not part of either sum.
struct Column {
  const char* heading;
  int share;        // percent of the sheet's width in a pick
  int expiryShare;  // and in the expiry list, whose added column needs room for its heading
};
constexpr Column kColumns[9] = {
    {"Item", 6, 6},           {"Code", 15, 12}, {"Strike $", 15, 12},
    {"Expiry", 14, 11},       {"Date", 14, 11}, {"Open", 16, 10},
    {"Contract No.", 18, 16}, {"Rec.", 13, 13}, {"Mark/Expired", 13, 15}};

}  // namespace

OptBuys::OptBuys(services::System& sys) : ui::Form(kName), sys_(sys), state_(sys.state) {
  setCaption("Open Contracts");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 7995, 2925);
  SS6.move(0, 0, scaleWidth(), scaleHeight());
  // The grid fills whatever inside the frame leaves (its menu bar included), so the window
  // stays its own size outside rather than growing round a grid sized for a thinner frame.
  Resize = [this] { SS6.move(0, 0, scaleWidth(), scaleHeight()); };
  ocClse.Click = [this] { unload(); };
  ocExp.Click = [this] { ToggleMark(SS6.row()); };
  SS6.CellClick = [this](int row, int) {
    if (!expiry_ && target_ && row >= 1) pick(row, false);
  };
  SS6.CellDoubleClick = [this](int row, int) {
    if (row < 1) return;
    if (expiry_) ToggleMark(row);
    else if (target_) pick(row, true);
  };
  // `cancel` stays as it came: closing may ask about the marks but is not refused here.
  QueryUnload = [this](int& cancel, int) {
    (void)cancel;
    queryClose();
  };
}

// The mode is set first because the click handlers go by it. One blank row is left for fill() to
// use.
void OptBuys::layout(bool expiry) {
  expiry_ = expiry;
  marksChanged_ = false;
  listed_ = 0;
  services::CentreForm(*this);
  // An earlier list is emptied first: its rows never stay under a new one.
  SS6.setMaxRow(1);
  SS6.setMaxCol(expiry ? 9 : 8);
  SS6.ClearRange(1, 1, 1, SS6.maxCol(), 3);
  ocExp.setVisible(expiry);
  if (!rt::trim(state_.Font2Name).empty()) {
    if (rt::val(state_.Font2Size) == 0) state_.Font1Size = "9";
    SS6.SetDefaultFont(state_.Font1Name, rt::val(state_.Font1Size));
  }
  SS6.SelectHeadings(false, false, true);
  SS6.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, kDarkBlue);
  SS6.SelectHeadings(false, false, false);
  const int columns = expiry ? 9 : 8;
  for (int c = 1; c <= columns; ++c) SS6.setColText(c, kColumns[c - 1].heading);
  if (expiry) {
    // Wider for its added column, from the main window's left edge wherever that stands.
    move(sys_.frame().window().left(), top(), width() * 11 / 10, height());
    SS6.move(0, 0, scaleWidth(), scaleHeight());
  }
  // Widths are a percent of the sheet, so it must have its final size by now: a share of 15 in a
  // sheet 8000 wide gives 1200.
  for (int c = 1; c <= columns; ++c)
    SS6.setColWidthTwips(
        c, (expiry ? kColumns[c - 1].expiryShare : kColumns[c - 1].share) * SS6.width() / 100);
  SS6.setColHidden(kRecordCol, true);
}

// Row 1 already stands blank after layout(), so the first contract uses it and a row is added from
// the second on: three contracts fill rows 1 to 3. An error goes up to the caller, with the rows
// listed so far left in place.
void OptBuys::fill(const std::string& type, const std::string& code) {
  const std::vector<OpenContract> open = OpenContracts(state_, type, code);
  for (const OpenContract& c : open) {
    ++listed_;
    if (listed_ > 1) SS6.setMaxRow(SS6.maxRow() + 1);
    const int row = SS6.maxRow();
    const core::OptionRecord& r = c.option;
    SS6.setTextRC(row, 1, std::to_string(listed_));
    SS6.setTextRC(row, 2, r.OptCode);
    SS6.setTextRC(row, 3, rt::format(r.StrikePrice, "########.00"));
    SS6.setTextRC(row, 4, core::ShortDateOfText(r.ExpiryDate, core::IfNoDate::Blank));
    SS6.setTextRC(row, 5, core::ShortDate(rt::trim(r.ContractDate), core::IfNoDate::Blank));
    SS6.setTextRC(row, 6, rt::trim(rt::str(r.OpenContracts)));
    SS6.setTextRC(row, kContractCol, r.ContractNo);
    SS6.setTextRC(row, kRecordCol, " " + std::to_string(c.record));
  }
}

// Returns true with the list on the screen, or false after unloading the window when reading fails
// or nothing is open. `closed` is kept for the double click and is not run on those false returns.
bool OptBuys::OpenForPick(const std::string& type, const std::string& code,
                          services::PickTarget target, std::function<void()> closed) {
  target_ = std::move(target);
  closed_ = std::move(closed);
  layout(false);
  const bool bought = type == "CS" || type == "CE" || type == "PS" || type == "PE";
  const std::string opening = OpeningTypeClosed(type);
  setCaption(opening == "CB"   ? "CALL - Open Contracts"
             : opening == "PB" ? "PUT - Open Contracts"
             : opening == "WC" ? "Written CALL - Open Contracts"
                               : "Written PUT - Open Contracts");
  try {
    fill(type, code);
  } catch (...) {
    sys_.ShowError();
    unload();
    return false;
  }
  styleSheet();
  if (listed_ == 0) {
    const std::string notice = (bought ? "NO HOLDINGS for " : "NO Open written contracts for ") +
                               rt::trim(code);
    setCaption(notice);
    // The empty list stands on the screen under its caption behind the message.
    show();
    app().MsgBox(notice, ui::vbOKOnly, "Option Holdings");
    target_ = {};
    unload();
    return false;
  }
  SS6.SetActiveCell(1, kContractCol);
  show();
  return true;
}

// Unlike in a pick, a failed read or an empty list does not unload the window, and nothing here
// calls show().
void OptBuys::OpenForExpiry(const std::string& code) {
  target_ = {};
  closed_ = {};
  layout(true);
  setCaption(code.empty() ? "ALL - Open Contracts" : "ALL - Open Contracts for " + code);
  try {
    fill("", code);
  } catch (...) {
    sys_.ShowError();
  }
  styleSheet();
  if (listed_ == 0) SS6.setTextRC(1, 2, "NO OPEN CONTRACTS");
  // The marks stand out from the contracts they mark.
  SS6.SetSelection(1, kMarkCol, SS6.maxRow(), kMarkCol);
  SS6.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, kDarkRed);
  SS6.SetActiveCell(1, kMarkCol);
}

void OptBuys::styleSheet() {
  // The listed contracts in the report font, plain, black and centred.
  SS6.SetSelection(1, 1, SS6.maxRow(), SS6.maxCol());
  SS6.SetFont(state_.Font2Name, rt::val(state_.Font2Size), false, false, false, false, 0);
  SS6.SetAlignment(3, false, 2);
}

void OptBuys::pick(int row, bool close) {
  SS6.SetActiveCell(row, kContractCol);
  target_.put(services::PickFields{SS6.textRC(row, kRecordCol), SS6.textRC(row, kContractCol)});
  if (!close) return;
  // Copied out first, so that the call after unload() needs nothing from this object.
  auto closed = closed_;
  unload();
  if (closed) closed();
}

// A mark taken back still counts as a change: marking a row and unmarking it brings the question
// on closing, and a yes then reports that nothing is marked.
void OptBuys::ToggleMark(int row) {
  if (!expiry_ || row < 1 || row > SS6.maxRow()) return;
  SS6.SetActiveCell(row, kMarkCol);
  const bool marked = rt::upper(rt::trim(SS6.textRC(row, kMarkCol))) == "EXPIRED";
  SS6.setTextRC(row, kMarkCol, marked ? " " : "EXPIRED");
  marksChanged_ = true;
}

// Returns true on each path. Either answer clears the flag, so a second close does not ask again.
bool OptBuys::queryClose() {
  if (!expiry_ || !marksChanged_) return true;
  if (app().MsgBox("SAVE changes to the records marked EXPIRED ?", ui::vbYesNo,
                   "Expired Options") == ui::vbYes) {
    SaveExpired();
  } else {
    marksChanged_ = false;
  }
  return true;
}

void OptBuys::SaveExpired() {
  std::vector<std::int64_t> records;
  for (int row = 1; row <= SS6.maxRow(); ++row)
    if (rt::trim(SS6.textRC(row, kMarkCol)) == "EXPIRED")
      records.push_back(static_cast<std::int64_t>(rt::val(SS6.textRC(row, kRecordCol))));
  marksChanged_ = false;
  if (records.empty()) {
    app().MsgBox("No transactions are marked." + state_.CrLf + "No changes made.", ui::vbOKOnly,
                 "Save Changes");
    return;
  }
  int written = 0;
  try {
    // The qualifier is needed: inside the class the plain name would find this method, not the
    // function that writes the records.
    written = options::SaveExpired(state_, records);
  } catch (...) {
    // When the change was made but the work after it failed, 1 stands for "something was written"
    // and is no count, so the saved notice still appears. Another failure shows its error and ends
    // here.
    if (!core::ToldMadeButUnfinished(sys_.errors)) {
      sys_.ShowError();
      return;
    }
    written = 1;
  }
  // Marked contracts that are no longer open are passed over; when every one was, nothing was
  // written and nothing is announced as saved.
  if (written > 0) services::ShowSaved(sys_, false);
}

}  // namespace options
