#include "upkeep/confirm_div_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/state.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/bank_picker.h"
#include "services/boxes.h"
#include "services/locks.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/portfolio_list.h"

namespace upkeep {

namespace {

constexpr const char* kHelpContext = "1065";
constexpr const char* kTitle = "Confirm Dividends";
constexpr const char* kUnconfirmed = "UNCONFIRMED";
constexpr const char* kConfirmed = "Confirmed";
constexpr ui::Color kRed = 192, kBlue = 8388608;
constexpr int kCols = 7, kCodeCol = 1, kDateCol = 2, kAmountCol = 3, kPortfolioCol = 4,
              kStatusCol = 5, kRecordCol = 6, kBankCol = 7;

// "dd/mm/yyyy" of a stored date as "d/m/yy"; the stored text when it is no date.
std::string shownDate(const std::string& key) {
  const auto date = rt::parseDate(
      rt::trim(key).size() == 8 ? key.substr(6, 2) + "/" + key.substr(4, 2) + "/" + key.substr(0, 4)
                                : key);
  return date ? core::ShortDate(*date) : rt::trim(key);
}

}  // namespace

ConfirmDiv::ConfirmDiv(services::System& sys)
    : ui::Form("ConfirmDiv"), sys_(sys), state_(sys.state) {
  setCaption("Blanket Dividend Confirmation");
  setMdiChild(true);
  move(0, 0, 9600, 5400);
  SS1.move(0, 0, 9480, 4800);
  SS1.setAllowInCellEditing(true);  // the bank column only: EditStart refuses the others

  Load = [this] {
    state_.HelpContextId = kHelpContext;
    if (!rt::trim(state_.CurrentPortfolio).empty()) {
      try {
        services::UnlockPortfolio(state_, rt::trim(state_.CurrentPortfolio));
      } catch (...) {
        // A mark that cannot be removed stays with this computer until shut-down.
      }
    }
    services::setStatusPanel(sys_, "No Portfolios Selected", kRed);
    state_.CurrentPortfolio.clear();
    for (std::string* name :
         {&state_.EquityFileName, &state_.DividendFileName, &state_.OptionFileName,
          &state_.DepositFileName, &state_.PropertyFileName, &state_.AdjustmentFileName,
          &state_.CashBookFileName})
      name->clear();
    services::RecordTask(sys_, *this, "ConfirmDiv");
    // The status panel's height is taken off the room the main window leaves.
    int h = height();
    if (sys_.hasFrame() && state_.ChildFormHeight > 0)
      h = static_cast<int>(state_.ChildFormHeight) - sys_.frame().statusHeight();
    move(0, 0, width(), std::max(0, h));
    SS1.setMaxRow(1);
    SS1.setMaxCol(kCols);
    const char* headings[] = {"ASXCode",     "Date", "Amount",  "Portfolio",
                              "Unconfirmed", "Rec",  "Bank A/c"};
    for (int c = 1; c <= kCols; ++c) SS1.setColText(c, headings[c - 1]);
    const double w = (SS1.width() - 1000) / 20.0;
    const double shares[] = {2, 3, 3, 6, 5, 0, 2};
    for (int c = 1; c <= kCols; ++c)
      if (c != kRecordCol)
        SS1.setColWidthTwips(c, static_cast<int>(std::lround(shares[c - 1] * w)));
    GetUnconfirmedDividends();
    changed_ = false;
  };
  Resize = [this] { SS1.move(0, 0, std::max(0, scaleWidth()), std::max(0, scaleHeight())); };
  SS1.CellDoubleClick = [this](int row, int col) { doubleClicked(row, col); };
  SS1.CellClick = [this](int row, int col) {
    if (row == 0) headingClicked(col);
  };
  // A bank account may be typed too: three digits, checked at saving.
  SS1.EditEnd = [this](std::string& text, bool&) {
    if (SS1.editCol() != kBankCol) return;
    text = rt::trim(text).substr(0, 3);
    changed_ = true;
  };
  SS1.EditStart = [this](std::string&, bool& cancel) {
    if (SS1.col() != kBankCol || rt::trim(SS1.textRC(SS1.row(), kPortfolioCol)).empty())
      cancel = true;
  };
  cdSaveCng.Click = [this] { SaveChanges(); };
  QueryUnload = [this](int& cancel, int mode) {
    if (changed_) {
      if (app().MsgBox("Changes have been made. SAVE Changes?", ui::vbYesNo,
                       "Confirm Blanket Dividends") == ui::vbYes) {
        // A save refused drops no confirmation unasked: the person chooses between closing
        // without them and keeping the window, so that the line its message names can be put
        // right; only the program ending goes on without them.
        const bool ending = services::ProgramEnding(sys_, mode);
        if (!SaveChanges(ending) && !ending) {
          if (app().MsgBox("Close it and lose the confirmations not saved?", ui::vbYesNo,
                           "Confirm Blanket Dividends") != ui::vbYes) {
            cancel = 1;
            return;
          }
          changed_ = false;
        }
      } else {
        changed_ = false;
      }
    }
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    services::MenusOn(sys_);
    app().setMousePointer(ui::vbDefault);
    state_.HelpContextId = "99";
  };
}

const UnconfirmedDividend* ConfirmDiv::listed(int row) const {
  const std::string portfolio = rt::trim(SS1.textRC(row, kPortfolioCol));
  const auto record = static_cast<std::int64_t>(rt::val(SS1.textRC(row, kRecordCol)));
  for (const UnconfirmedDividend& d : listed_)
    if (d.portfolio == portfolio && d.record == record) return &d;
  return nullptr;
}

void ConfirmDiv::GetUnconfirmedDividends() {
  sys_.pickers.cancel(services::kCashBookBankPicker);
  SS1.ClearRange(1, 1, SS1.maxRow(), kCols, 3);
  SS1.setMaxRow(1);
  listed_.clear();
  listedIn_.emplace(sys_);
  bool unlisted = false;
  const std::vector<std::string> portfolios = shell::ListedPortfolios(sys_, &unlisted);
  if (unlisted) {
    SS1.setTextRC(1, 1, "No Portfolios Available");
  } else {
    listed_ = ListUnconfirmed(state_, portfolios, sys_.errors);
    int row = 0;
    for (std::size_t i = 0; i < listed_.size(); ++i) {
      const UnconfirmedDividend& d = listed_[i];
      ++row;
      if (i > 0 && d.portfolio != listed_[i - 1].portfolio) ++row;  // the gap after a group
      SS1.setMaxRow(std::max(SS1.maxRow(), row));
      SS1.setTextRC(row, kCodeCol, d.code);
      SS1.setTextRC(row, kDateCol, shownDate(d.dateKey));
      SS1.setTextRC(row, kAmountCol, rt::format(d.amount, "########.00"));
      SS1.setTextRC(row, kPortfolioCol, d.portfolio);
      SS1.setTextRC(row, kStatusCol, kUnconfirmed);
      SS1.setTextRC(row, kRecordCol, " " + std::to_string(d.record));
      SS1.setTextRC(row, kBankCol, d.bank);
    }
    if (row > 0) SS1.setMaxRow(row + 1);
  }
  SS1.SetSelection(1, 1, SS1.maxRow(), kCols);
  SS1.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  SS1.SetAlignment(3, false, 2);
  SS1.SetSelection(1, kAmountCol, SS1.maxRow(), kAmountCol);
  SS1.SetAlignment(4, false, 2);
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    const std::string status = rt::trim(SS1.textRC(r, kStatusCol));
    if (status == kUnconfirmed || status == kConfirmed)
      setStatus(r, status == kUnconfirmed ? kUnconfirmed : kConfirmed);
  }
  SS1.setColHidden(kRecordCol, true);
  SS1.SetActiveCell(1, kStatusCol);
  SS1.ShowActiveCell();
}

void ConfirmDiv::setStatus(int row, const char* text) {
  SS1.setTextRC(row, kStatusCol, text);
  SS1.SetSelection(row, kStatusCol, row, kStatusCol);
  SS1.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false,
              std::string(text) == kConfirmed ? kBlue : kRed);
  SS1.SetSelection(row, kStatusCol, row, kStatusCol);
}

void ConfirmDiv::headingClicked(int col) {
  if (col == kCodeCol || col == kPortfolioCol) {
    sys_.pickers.cancel(services::kCashBookBankPicker);
    SS1.SortRange(1, 1, SS1.maxRow(), kCols, true, col, col == kCodeCol ? kPortfolioCol : kCodeCol);
  }
  SS1.SetActiveCell(SS1.maxRow(), kStatusCol);
  SS1.ShowActiveCell();
}

void ConfirmDiv::doubleClicked(int row, int col) {
  if (row < 1) return;
  if (col == kStatusCol) {
    const std::string status = SS1.textRC(row, kStatusCol);
    if (status == kUnconfirmed) {
      if (rt::trim(SS1.textRC(row, kBankCol)).empty()) {
        app().MsgBox(
            "A bank account is required for this transaction.\r\n"
            "Double click the bank account cell to display the bank list",
            ui::vbOKOnly, kTitle);
        return;
      }
      setStatus(row, kConfirmed);
      changed_ = true;
    } else if (status == kConfirmed) {
      setStatus(row, kUnconfirmed);
      changed_ = true;
    }
  } else if (col == kBankCol) {
    const std::string portfolio = rt::trim(SS1.textRC(row, kPortfolioCol));
    if (portfolio.empty()) return;
    state_.TargetPortfolio = portfolio;
    SS1.SetActiveCell(row, kBankCol);
    // The picker stays open while other rows are clicked: the pick goes to the row that asked,
    // and a list sorted or listed again meanwhile takes none. Opening it counts as a change,
    // picked or not; a pick made after a save counts again.
    if (services::AskForBank(
            sys_, portfolio,
            services::PickTarget::handBack(*this, SS1.textRC(row, kBankCol),
                                           [this, row](const services::PickFields& f) {
                                             if (f.empty() || row > SS1.maxRow()) return;
                                             SS1.setTextRC(row, kBankCol, f[0]);
                                             changed_ = true;
                                           }),
            false))
      changed_ = true;
  }
}

bool ConfirmDiv::SaveChanges(bool ending) {
  // The program ending takes the window with it: its refusals say that nothing was saved
  // rather than point into the window.
  const std::string instead = "\r\nNothing was saved.";
  std::vector<Confirmation> lines;
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    if (rt::trim(SS1.textRC(r, kStatusCol)) != kConfirmed) continue;
    const std::string bank = rt::trim(SS1.textRC(r, kBankCol));
    const UnconfirmedDividend* d = listed(r);
    if (!IsPostableBank(bank) || d == nullptr) {
      app().MsgBox("A bank account is required for transaction on line " + rt::str(r) +
                       (ending ? instead
                               : "\r\nDouble click the bank account cell to display the bank "
                                 "list"),
                   ui::vbOKOnly, kTitle);
      return false;
    }
    lines.push_back({*d, bank});
  }
  // The lines go into the portfolios they were listed from, in that folder, under the names
  // they have now; a portfolio deleted since takes none.
  if (listedIn_ && !listedIn_->folderInUse(sys_)) {
    app().MsgBox("The data folder has changed since the dividends were listed." + instead,
                 ui::vbOKOnly, kTitle);
    return false;
  }
  std::vector<std::string> gone;
  if (listedIn_) {
    std::vector<Confirmation> own;
    for (Confirmation& c : lines) {
      const services::Belonging::Target t = listedIn_->targetOf(sys_, c.listed.portfolio);
      if (!t.why.empty()) {
        // The folder is the same: only a deletion leaves a line no portfolio to go into.
        gone.push_back(DescribeDividend(c.listed) + ": the portfolio has been deleted");
        continue;
      }
      c.listed.portfolio = t.portfolio;
      own.push_back(std::move(c));
    }
    lines = std::move(own);
  }
  app().setMousePointer(ui::vbHourglass);
  ConfirmOutcome outcome = SaveConfirmations(state_, lines);
  app().setMousePointer(ui::vbDefault);
  outcome.skipped.insert(outcome.skipped.begin(), gone.begin(), gone.end());
  if (!outcome.heldPortfolio.empty()) {
    std::string message = ConfirmOutcomeMessage(outcome);
    if (ending) message = message.substr(0, message.rfind("\r\n")) + instead;
    app().MsgBox(message, ui::vbOKOnly, "Portfolio currently unavailable");
    return false;
  }
  // The save names each line's portfolio itself and leaves the selection as it found it: the
  // one given up as the window opened, or one the person made again meanwhile, with its lock.
  // The lines of a portfolio that could not be written stay confirmed with their banks, still
  // to be saved: the window keeps them and its close asks again.
  std::vector<Confirmation> unsaved;
  if (!outcome.failed.empty())
    for (const Confirmation& c : lines)
      if (std::find(outcome.saved.begin(), outcome.saved.end(), rt::trim(c.listed.portfolio)) ==
          outcome.saved.end())
        unsaved.push_back(c);
  changed_ = !unsaved.empty() && !ending;
  std::string message = ConfirmOutcomeMessage(outcome);
  if (changed_) message += "\r\nThese lines are still confirmed here and are not saved.";
  if (message.empty()) services::ShowSaved(sys_, false);
  else app().MsgBox(message, ui::vbOKOnly, kTitle);
  // The banks put on lines not confirmed are the person's, still to be confirmed with: the list
  // built afresh gives each back to its line.
  std::vector<std::pair<UnconfirmedDividend, std::string>> banks;
  for (int r = 1; r <= SS1.maxRow(); ++r)
    if (rt::trim(SS1.textRC(r, kStatusCol)) != kConfirmed)
      if (const UnconfirmedDividend* d = listed(r)) banks.emplace_back(*d, SS1.textRC(r, kBankCol));
  // The list is built afresh: saved lines leave it, so they cannot be saved twice.
  GetUnconfirmedDividends();
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    const UnconfirmedDividend* d = listed(r);
    if (d == nullptr) continue;
    for (const auto& [was, bank] : banks)
      if (was.portfolio == d->portfolio && was.record == d->record && was.code == d->code &&
          was.dateKey == d->dateKey)
        SS1.setTextRC(r, kBankCol, bank);
  }
  for (int r = 1; changed_ && r <= SS1.maxRow(); ++r) {
    const UnconfirmedDividend* d = listed(r);
    if (d == nullptr) continue;
    for (const Confirmation& c : unsaved)
      if (rt::trim(c.listed.portfolio) == d->portfolio && c.listed.record == d->record &&
          c.listed.code == d->code && c.listed.dateKey == d->dateKey) {
        SS1.setTextRC(r, kBankCol, c.bank);
        setStatus(r, kConfirmed);
      }
  }
  return outcome.failed.empty();
}

}  // namespace upkeep
