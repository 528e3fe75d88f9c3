// SAVE of the data-entry window: the checks of the entry, the date and index number of an
// equity lot, the texts taken from the boxes, and the saver of the type. Only a save that
// wrote everything sorts, clears the entry and shows "SAVED"; a refused or failed one leaves
// the entry on screen as typed. Also the look-ups the boxes call: the total cost, the initial
// instalment and the code's S.R.N.
#include <optional>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "entry/inst_list_window.h"
#include "entry/pfdata_window.h"
#include "entry/postings.h"
#include "entry/savers.h"
#include "framework/report_cells.h"
#include "lists/srn.h"
#include "platform/files/record_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/entry_support.h"
#include "services/system.h"

namespace entry {

namespace {

// The sorts run by SAVE show no progress box while the window is open; their failures are
// told through the error reporter.
class QuietSorts : public core::SortHost {
 public:
  explicit QuietSorts(services::System& sys) : sys_(sys) {}
  void showMessage(const std::string& text, const std::string& title) override {
    sys_.errors.showMessage(text, title);
  }
  void defaultPointer() override { sys_.app.setMousePointer(ui::vbDefault); }

 private:
  services::System& sys_;
};

bool isEquityLetter(const std::string& l) {
  return l == "B" || l == "S" || l == "1" || l == "2" || l == "3" || l == "Z";
}

// The largest period the deposit record keeps.
constexpr int kLongestPeriod = 32767;

}  // namespace

void PFData::save() {
  if (saving_) return;
  saving_ = true;
  Command1.setEnabled(false);
  Command2.setEnabled(false);
  struct Release {
    PFData& w;
    ~Release() {
      w.saving_ = false;
      w.Command1.setEnabled(true);
      w.Command2.setEnabled(true);
    }
  } release{*this};

  bankListOffered_ = false;
  if (!checkEntry()) return;

  const std::string l = letter();
  // What the boxes show is what is saved, also where code filled them.
  state_.EntryMemo = rt::trim(Text3.text());
  state_.EntryReference = rt::trim(Text15.text());
  state_.EntryBroker = rt::trim(Text16.text());
  state_.EntryBank = rt::trim(Text20.text());
  if (state_.EntryBank.empty()) state_.EntryBank = "0";
  if (state_.DividendReinvest && l == "D") state_.EntryBank = "227";

  QuietSorts sorts(sys_);
  const Shown shown{.bankBox = Text20.visible(),
                    .shortSellTicked = shortSellTicked_,
                    .instalmentRecord = initialInstRecNo_,
                    .shortSellRecord = shortSellRecord_};
  Outcome outcome;
  bool equityToBuy = false;
  // From a save's commit on, what follows it (its sorts) fails as what was to follow the save.
  std::optional<core::SaveMade> made;
  if (l == "S") {
    sellThroughList();
    return;
  } else if (l == "D") {
    outcome = SaveDividend(state_, sys_.errors, shown);
    if (outcome.saved != Saved::done) return;
    made.emplace();
    core::SortDividends(state_, sorts);
    if (state_.DividendReinvest) core::SortTrading(state_, sorts);
  } else if (l == "B" || l == "1" || l == "2" || l == "3" || l == "Z") {
    outcome = SaveTrading(state_, sys_.errors, shown);
    if (outcome.saved != Saved::done) return;
    made.emplace();
    core::SortTrading(state_, sorts);
    equityToBuy = l != "B";
  } else if (l == "C" || l == "I" || l == "A" || l == "X" || l == "E" || l == "R") {
    if ((l == "I" || l == "E") && !rt::trim(Combo1.text()).empty())
      state_.EntryMemo = rt::trim(Combo1.text());
    if (l == "R" && rt::trim(state_.EntryMemo).empty()) state_.EntryMemo = "Rent";
    const bool deposit = l == "C" || l == "I";
    outcome = deposit ? SaveDeposit(state_, sys_.errors, shown)
                      : SaveProperty(state_, sys_.errors, shown);
    if (outcome.saved != Saved::done) return;
    made.emplace();
    if (deposit) core::SortDeposits(state_, sorts);
    else core::SortProperty(state_, sorts);
  } else {
    return;
  }
  if (outcome.cashBookChanged) {
    try {
      core::SortCashBook(state_, sorts);
    } catch (...) {
      sys_.ShowError();
    }
  }
  afterSave(equityToBuy);
}

// The checks before a save, with their messages; false when the entry cannot be saved.
bool PFData::checkEntry() {
  state_.EntryCode = rt::trim(Text1.text());
  if (state_.EntryCode.empty()) {
    app().MsgBox("CODE must be entered", ui::vbOKOnly, "Enter Data");
    Text1.SetFocus();
    return false;
  }
  state_.EntryDate = rt::trim(Text2.text());
  if (state_.EntryDate.empty()) {
    app().MsgBox("DATE must be entered", ui::vbOKOnly, "Enter Data");
    Text2.SetFocus();
    return false;
  }
  const std::optional<rt::Date> date = rt::parseDate(Text2.text());
  if (!date) {
    app().MsgBox("Enter as d/m/yy  ( eg 21/5/03 )", ui::vbOKOnly, "Invalid Date");
    Text2.SetFocus();
    return false;
  }
  Text2.setText(core::ShortDate(*date));

  const std::string l = letter();
  const core::State& s = state_;
  std::string message;
  if (isEquityLetter(l)) {
    if (s.EntryUnits.isZero()) {
      message = "UNITS must be entered";
      Text5.SetFocus();
    }
  } else if (l == "D") {
    bool none = s.EntryDividendTotal.isZero() && s.EntryFranked.isZero() &&
                s.EntryUnfranked.isZero() && s.EntryImputedCredit.isZero() &&
                s.EntryWithholdingTax.isZero();
    for (const rt::Currency& a : s.EntryExtendedAmounts) none = none && a.isZero();
    if (none) message = "Dividend Data must be entered";
    if (state_.DividendReinvest) {
      if (s.EntryPrice == 0 || s.EntryUnits.isZero() || s.EntryTotal.isZero())
        message = "Dividend data and reinvestment data must be entered";
      state_.EntryBank = "227";
    }
  } else if (l == "C") {
    if (s.EntryDeposit.isZero() && s.EntryInterestRate == 0 && s.EntryPeriodMonths == 0) {
      message = "Deposit must be entered";
      Text5.SetFocus();
    } else if (s.EntryPeriodMonths > kLongestPeriod || s.EntryPeriodMonths < -kLongestPeriod) {
      message = "The period is too long to be stored";
      Text7.SetFocus();
    }
  } else if (l == "I") {
    if (s.EntryInterest.isZero() && s.EntryExpenses.isZero())
      message = "Interest or Expense must be entered";
  } else if (l == "A" || l == "X") {
    if (s.EntryPurchase.isZero() && s.EntrySale.isZero() && s.EntryLoan.isZero())
      message = "Data must be entered";
  } else if (l == "R") {
    if (s.EntryIncome.isZero()) {
      message = "Rent must be entered";
      Text4.SetFocus();
    }
  } else if (l == "E") {
    if (s.EntryExpenses.isZero()) {
      message = "Expense must be entered";
      Text5.SetFocus();
    }
  }
  if (isEquityLetter(l)) {
    try {
      state_.EntryIndex = EquityLotIndex(state_, l,
                                         core::DateToKey(rt::formatDate(*date, "dd/mm/yyyy")));
    } catch (...) {
      sys_.ShowError();
      return false;
    }
  }
  // Every amount the savers store, typed or worked out (a reinvested dividend's total, the
  // dividend total the postings carry), is below the stored amounts' limit: the lists would
  // call a record holding one past it damaged.
  if (message.empty()) {
    bool sound = true;
    for (const rt::Currency* a :
         {&s.EntryUnits, &s.EntryCosts, &s.EntryGst, &s.EntryTotal, &s.EntryDividendTotal,
          &s.EntryFranked, &s.EntryUnfranked, &s.EntryImputedCredit, &s.EntryWithholdingTax,
          &s.EntryDeposit, &s.EntryInterest, &s.EntryExpenses, &s.EntryPurchase, &s.EntrySale,
          &s.EntryLoan, &s.EntryIncome})
      sound = sound && core::SoundAmount(*a);
    for (const rt::Currency& a : s.EntryExtendedAmounts) sound = sound && core::SoundAmount(a);
    // The purchase's or sale's price times its units, which the total is made from.
    if (isEquityLetter(l) && !core::AmountOfNumber(s.EntryUnits.toDouble() * s.EntryPrice))
      sound = false;
    // The average cost the lot keeps, the total over few units: a reinvested dividend's lot too.
    const bool lot = isEquityLetter(l) || (l == "D" && s.DividendReinvest);
    if (lot && !core::AmountOfNumber(s.EntryAvgCost)) sound = false;
    if (!sound) message = std::string(core::kAmountTooLarge);
  }
  if (!message.empty()) {
    app().MsgBox(message, ui::vbOKOnly, "Data Entry");
    return false;
  }
  return true;
}

void PFData::sellThroughList() {
  // A bank the sale could not be posted to is refused before any marking is done.
  BankChoice bank;
  if (!CheckEntryBank(state_, shown(), sys_.errors, bank)) return;
  state_.KeepEntryDetails = true;
  BuyList& list = app().form<BuyList>();
  if (!list.Open(*this)) {
    list.unload();
    state_.KeepEntryDetails = false;
    // The price is what the person mends next: what they type replaces it.
    Text5.SetFocus();
    Text5.setSelStart(0);
    Text5.setSelLength(static_cast<int>(Text5.text().size()));
    readyForNextEntry();
    return;
  }
  list.showModal();
  // However the list closed, a later clearing of the entry must clear the sale's details.
  state_.KeepEntryDetails = false;
  // The units available were told for the sale just offered: whatever came of it, they go.
  readyForNextEntry();
}

rt::Currency PFData::unitsBeingSold() { return core::EntryAmount(Text4.text()); }
double PFData::averageProceeds() { return state_.EntryAvgCost; }
Shown PFData::shown() { return {.bankBox = Text20.visible()}; }
void PFData::saleWritten() { core::ClearEntryVariables(state_); }

void PFData::saleDone(bool cashBookChanged) {
  services::ClearPFDataBoxes(sys_);
  QuietSorts sorts(sys_);
  const core::SaveMade made;
  try {
    core::SortTrading(state_, sorts);
    if (cashBookChanged) core::SortCashBook(state_, sorts);
  } catch (...) {
    sys_.ShowError();
  }
  readyForNextEntry();
  if (visible()) focusCode();
}

void PFData::afterSave(bool equityToBuy) {
  core::ClearEntryVariables(state_);
  services::ClearPFDataBoxes(sys_);
  // A new entry: the same figures typed into it are told again.
  figureTold_.reset();
  app().DoEvents();
  services::ShowSaved(sys_, true);
  readyForNextEntry();
  if (equityToBuy) {
    TabStrip2[0].select(1);
  } else if (visible()) {
    focusCode();
  }
}

void PFData::focusCode() {
  Text1.SetFocus();
  Text1.setSelStart(0);
  Text1.setSelLength(static_cast<int>(Text1.text().size()));
}

void PFData::readyForNextEntry() {
  state_.DialogCode = 0;
  skipCodeCheck_ = false;
  instalmentFound_ = false;
  Label5.setCaption("");
  Label5.Refresh();
  Check2.setValue(0);
  shortSellTicked_ = false;
  shortSellRecord_ = 0;
}

void PFData::RecalTCost() {
  const std::string l = letter();
  const bool buy = l == "B" || (l.size() == 1 && l[0] >= '1' && l[0] <= '9');
  const bool sell = l == "S" || l == "Z";
  rt::Currency total;
  if (buy || sell) {
    // The total is a stored amount: one at or past its limit is told, and neither it nor an
    // average made from it is shown or kept.
    const core::AmountReading product = core::AmountOfNumber(state_.EntryUnits.toDouble() *
                                                             state_.EntryPrice);
    const rt::Currency extra = state_.EntryCosts + state_.EntryGst;
    if (product) total = buy ? product.amount + extra : product.amount - extra;
    if (!product || !core::SoundAmount(total)) {
      amountTooLarge();
      Text7.setText("");
      Text8.setText("");
      state_.EntryTotal = rt::Currency();
      state_.EntryAvgCost = 0;
      return;
    }
  }
  Text7.setText(rt::format(total, "#######.00#"));
  Text7.Refresh();
  state_.EntryTotal = core::EntryAmount(Text7.text());
  if (state_.EntryUnits.isZero()) return;
  const double average = state_.EntryTotal.toDouble() / state_.EntryUnits.toDouble();
  showStoredFigure(Text8, average, state_.UnitCostFormat);
  Text8.Refresh();
  state_.EntryAvgCost = average;
}

// The lot keeps the average cost, and a reinvested dividend's lot its unit price too: one at or
// past the amounts' limit is told and left out of its box, while the entry keeps it for SAVE to
// refuse.
bool PFData::showStoredFigure(ui::TextBox& box, double figure, const std::string& format) {
  try {
    box.setText(rt::format(reports::ShownStoredFigure(figure), format));
    figureTold_.reset();
    return true;
  } catch (const core::AmountPastLimit&) {
    const FigureTold told{&box, figure};
    if (figureTold_ != told) amountTooLarge();
    figureTold_ = told;
    box.setText("");
    return false;
  }
}

void PFData::FindFirstInst() {
  const std::string l = rt::trim(state_.EntryType);
  if (l != "2" && l != "3") return;
  initialInstRecNo_ = 0;
  const std::string earlier = l == "2" ? "1" : "2";
  const std::string code = rt::trim(state_.EntryCode);
  try {
    files::RecordFile trading(state_.PortfolioDataFolder + state_.EquityFileName,
                              core::TradingRecord::kLength);
    const std::int64_t count = trading.count();
    std::vector<std::int64_t> candidates;
    for (std::int64_t n = 1; n <= count && candidates.size() < 30; ++n) {
      const auto r = core::TradingRecord::read(trading.read(n));
      // A lot marked for removal is no longer held.
      if (r.Status == "X") continue;
      if (rt::trim(r.Code) == code && r.TransType == earlier && !r.Units.isZero())
        candidates.push_back(n);
    }
    if (candidates.empty()) {
      app().MsgBox("There are no current instalment transactions, with a holding balance, for " +
                       code + state_.CrLf +
                       "Maybe the initial transaction was entered as a standard BUY (B) "
                       "transaction " +
                       state_.CrLf +
                       "If this is the case, display the Transaction List and change the "
                       "transaction type to 1",
                   ui::vbOKOnly, "No Initial Instalment");
      return;
    }
    std::int64_t chosen = candidates.front();
    if (candidates.size() > 1) {
      std::vector<InstList::Candidate> lines;
      for (const std::int64_t n : candidates) {
        const auto r = core::TradingRecord::read(trading.read(n));
        lines.push_back({r.BuyDate, r.Units.toDouble(), n});
      }
      chosen = 0;
      InstList& picker = app().form<InstList>();
      picker.Fill(code, lines);
      picker.onChoose = [&chosen](std::int64_t n) { chosen = n; };
      picker.onCancel = [this] { resetForm(); };
      picker.showModal();
      if (chosen < 1 || chosen > count) return;
    }
    initialInstRecNo_ = chosen;
    const auto r = core::TradingRecord::read(trading.read(chosen));
    if (rt::trim(r.TransType) != "1" && rt::trim(r.TransType) != "2") return;
    Text16.setText(rt::trim(r.BrokerNo));
    state_.EntryBroker = rt::trim(Text16.text());
    Text15.setText(rt::trim(r.CertNo));
    state_.EntryReference = rt::trim(Text15.text());
    if (state_.BankOn) {
      Text20.setText(rt::trim(r.BankNo));
      state_.EntryBank = rt::trim(Text20.text());
    } else {
      state_.EntryBank.clear();
    }
    Text4.setText(core::FormatQty(r.Units));
    state_.EntryUnits = core::EntryAmount(Text4.text());
    state_.EntryTransNo = r.TransNo;
    if (Text16.text().empty()) Text16.SetFocus();
    else if (Text15.text().empty()) Text15.SetFocus();
    else if (state_.BankOn && Text20.text().empty()) Text20.SetFocus();
    else Text4.SetFocus();
    instalmentFound_ = true;
  } catch (...) {
    // What could not be read fills nothing, and the person is told why.
    sys_.ShowError();
  }
}

void PFData::FindSRN(const std::string& code) {
  const std::string wanted = rt::upper(rt::trim(code));
  if (wanted.empty()) return;
  std::vector<std::string> spares;
  const auto rows = lists::ReadSrnList(lists::SrnFilePath(state_), &spares);
  // The look reads up to the code's record, or to the last: its spare bytes stay in the record
  // buffer for the next S.R.N record written.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    state_.SrnSpare = spares[k];
    if (rows[k].code != wanted) continue;
    state_.EntryReference = rows[k].srn;
    srnFromList_ = true;
    Text15.setText(state_.EntryReference);
    return;
  }
  Text15.setText("");
}

}  // namespace entry
