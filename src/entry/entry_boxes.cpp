// The figure boxes of the data-entry window: the Enter key with its check of the text, the
// reading of a box as it is left, the reformatting, the entry variable each box fills, the
// question for a negative amount and the figures that follow.
#include <cmath>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/lookups.h"
#include "core/state.h"
#include "entry/pfdata_window.h"
#include "entry/postings.h"
#include "entry/srn_question.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "services/bank_picker.h"
#include "services/entry_support.h"
#include "services/system.h"

namespace entry {

namespace {
constexpr const char* kTwoDecimals = "########.00";
const std::string kEquityQuestion =
    "All entries in the EQUITIES section of the system should be entered as a positive figure. "
    "The system handles the rest.Do you wish to change the data ?";
const std::string kPositiveQuestion =
    "All entries should be entered as a positive figure. Do you wish to change the data ?";

// D is missing here although the code box looks its codes up in the same list: in a dividend entry
// the shared boxes hold other figures, so the handlers give it branches of its own.
bool isEquity(const std::string& l) {
  return l == "B" || l == "S" || l == "Z" || (l.size() == 1 && l[0] >= '1' && l[0] <= '9');
}
// S and Z are equity entries but not buys; totalLeft relies on the difference to decide whether
// costs come off the total or go onto it.
bool isBuyLetter(const std::string& l) {
  return l == "B" || (l.size() == 1 && l[0] >= '1' && l[0] <= '9');
}

// A box's text reformatted by a pattern; an empty text stays empty.
std::string reformat(const std::string& text, std::string_view pattern) {
  if (rt::trim(text).empty()) return "";
  return rt::format(core::EntryNumber(text), pattern);
}
}  // namespace

// Enter is swallowed and replaced by Tab, so the box loses the focus and its LostFocus handler
// does the reading and storing.
void PFData::moveOn(int& key) {
  key = 0;
  app().SendKeys("{TAB}");
}

// The key handlers deal with typing and Enter, and the LostFocus handlers put the figures into
// State, where the handlers of other boxes pick them up: totalLeft, for one, divides by the units
// that firstFigureLeft stored.
void PFData::wireBoxes() {
  Text1.Click = [this] {
    Text1.setSelStart(0);
    Text1.setSelLength(static_cast<int>(Text1.text().size()));
  };
  Text1.KeyPress = [this](int& k) {
    // Typing a key brings the lookup back into force, since codeLostFocus does nothing while the
    // flag is set.
    skipCodeCheck_ = false;
    if (k == ui::key::Return) moveOn(k);
  };
  Text1.LostFocus = [this] { codeLostFocus(); };

  for (ui::TextBox* b : {&Text3, &Text16, &Text20})
    b->KeyPress = [this](int& k) {
      if (k == ui::key::Return) moveOn(k);
    };
  Text15.KeyPress = [this](int& k) {
    // Typing makes the reference the person's own, and srnLeft may then ask about it. Enter
    // changes nothing in the text and leaves the flag alone.
    if (k == ui::key::Return) moveOn(k);
    else srnFromList_ = false;
  };
  for (ui::TextBox* b : {&Text4, &Text5, &Text6, &Text21, &Text22, &Text23})
    b->KeyPress = [this, b](int& k) { services::NumberBoxKeyPress(sys_, *b, k); };
  for (ui::TextBox* b : extendedBoxes())
    b->KeyPress = [this, b](int& k) { services::NumberBoxKeyPress(sys_, *b, k); };
  for (ui::TextBox* b : {&Text17, &Text18, &Text19})
    b->KeyPress = [this, b](int& k) {
      if (letter() == "D") services::NumberBoxKeyPress(sys_, *b, k);
    };
  Text7.KeyPress = [this](int& k) {
    const std::string l = letter();
    if (isEquity(l)) services::NumberBoxKeyPress(sys_, Text7, k);
    else if (l == "C" && k == ui::key::Return) moveOn(k);
  };
  Text2.KeyPress = [this](int& k) { dateKeyPress(k); };

  Text2.LostFocus = [this] { state_.EntryDate = Text2.text(); };
  Text3.LostFocus = [this] { state_.EntryMemo = rt::trim(Text3.text()); };
  Text15.LostFocus = [this] {
    // Stored before srnLeft runs, because that judges State's copy of the reference.
    state_.EntryReference = rt::trim(Text15.text());
    srnLeft();
  };
  Text16.LostFocus = [this] { state_.EntryBroker = rt::trim(Text16.text()); };
  Text16.Change = [this] { state_.EntryBroker = rt::trim(Text16.text()); };
  Text20.LostFocus = [this] { state_.EntryBank = rt::trim(Text20.text()); };
  // Change is handled besides LostFocus so that State follows a text put into the box without the
  // box being left.
  Text20.Change = [this] { state_.EntryBank = rt::trim(Text20.text()); };
  Text4.GotFocus = [this] { unitsGotFocus(); };
  Text20.GotFocus = [this] {
    if (layoutClass_ == "E" && state_.CashBookMode != 0 && !bankListOffered_ &&
        rt::trim(Text20.text()).empty()) {
      // Marked as offered before the picker opens, so the box regaining the focus when it closes
      // does not open it again.
      bankListOffered_ = true;
      services::AskForBank(sys_, rt::trim(state_.CurrentPortfolio),
                           services::PickTarget::box(Text20), true);
    }
  };

  Text4.LostFocus = [this] { firstFigureLeft(); };
  Text5.LostFocus = [this] { priceLeft(); };
  Text6.LostFocus = [this] { subTotalLeft(); };
  Text7.LostFocus = [this] { totalLeft(); };
  Text21.LostFocus = [this] { gstLeft(); };
  Text22.LostFocus = [this] { brokerageLeft(true); };
  Text23.LostFocus = [this] { brokerageLeft(false); };
  Text17.LostFocus = [this] { reinvestUnitsLeft(); };
  Text18.LostFocus = [this] { reinvestPriceLeft(); };
  Text19.LostFocus = [this] { reinvestTotalLeft(); };
  auto boxes = extendedBoxes();
  for (int i = 0; i < 10; ++i) {
    ui::TextBox* b = boxes[i];
    b->LostFocus = [this, b, i] {
      // The letter is tested first, so that numberLeft cannot show a message or hold the focus in
      // another kind of entry.
      if (letter() != "D" || !numberLeft(*b)) return;
      b->setText(reformat(b->text(), kTwoDecimals));
      state_.EntryExtendedAmounts[i] = core::EntryAmount(b->text());
      ShowDividendTotal();
    };
  }
}

// A number box left with Tab or the mouse is not checked: it holds the number its text starts
// with (none at all: 0), which the box then shows. Only a number too large keeps the focus in
// the box after its message, and nothing is stored from it: one beyond the fixed-point kind,
// and, in a box whose amount is stored, one at or past the limit of a stored amount.
bool PFData::numberLeft(ui::TextBox& box) {
  // Text such as 12abc becomes 12, and abc becomes 0. A false result tells the caller to stop at
  // once, so State keeps the figure it had.
  const std::string text = box.text();
  if (!rt::trim(text).empty() && !rt::isNumeric(text)) {
    // One past every range stays as typed, to be told too large below.
    const double value = core::ValOrInfinity(text);
    if (std::isfinite(value)) box.setText(rt::toText(value));
  }
  rt::Currency value;
  try {
    value = core::EntryAmount(box.text());
  } catch (const rt::Error&) {
    sys_.app.Beep();
    app().MsgBox(std::string(core::kNumberTooLarge), ui::vbOKOnly, " Data Input ");
    box.SetFocus();
    return false;
  }
  if (storesAmount(box) && !core::SoundAmount(value)) {
    amountTooLarge();
    box.SetFocus();
    return false;
  }
  return true;
}

// A deposit's rate and period are numbers of their own: every other number box stores an
// amount. A unit price, bought or reinvested, is the lot's average cost too, a stored amount, so
// one typed past the limit is refused as the box is left.
bool PFData::storesAmount(const ui::TextBox& box) {
  const std::string l = letter();
  // In a C entry Text6 holds the rate and Text7 the period, so both skip the amount limit, though
  // not the fixed-point range.
  if (&box == &Text6 || &box == &Text7) return l != "C";
  return true;
}

void PFData::amountTooLarge() {
  app().MsgBox(std::string(core::kAmountTooLarge), ui::vbOKOnly, " Data Input ");
}

// Yes means the caller turns the sign round; No leaves the negative figure stored as typed.
bool PFData::askPositive(const std::string& prompt, const std::string& title) {
  return app().MsgBox(prompt, ui::vbYesNo, title) == ui::vbYes;
}

// Text4 holds the units of an equity entry; otherwise the table below picks the State amount by
// letter, and a letter without a row stores nothing.
void PFData::firstFigureLeft() {
  const std::string l = letter();
  if (!numberLeft(Text4)) return;
  if (isEquity(l)) {
    if (!rt::trim(Text4.text()).empty()) Text4.setText(core::FormatQty(Text4.text()));
    state_.EntryUnits = core::EntryAmount(Text4.text());
    if (state_.EntryUnits.isNegative() && askPositive(kEquityQuestion, "Units")) {
      state_.EntryUnits = -state_.EntryUnits;
      Text4.setText(rt::toText(state_.EntryUnits));
      Text5.SetFocus();
      return;
    }
    unitsLeft();
    return;
  }
  struct Kind {
    const char* letter;
    rt::Currency core::State::*amount;
    const char* question;
    const char* title;
    bool focusNext;
  };
  static const Kind kinds[] = {
      {"I", &core::State::EntryInterest,
       "Interest received should be entered as positive. Do you wish to change the data ?",
       "Interest", true},
      {"A", &core::State::EntryPurchase,
       "Purchase amount should be positive. Do you wish to change the data ?", "Purchase", true},
      {"X", &core::State::EntrySale,
       "Sale amount should entered as positive. Do you wish to change the data ?", "Sale", true},
      {"R", &core::State::EntryIncome,
       "Rent received should be entered as positive. Do you wish to change the data ?", "Rent",
       false}};
  for (const Kind& k : kinds) {
    if (l != k.letter) continue;
    Text4.setText(reformat(Text4.text(), kTwoDecimals));
    rt::Currency& amount = state_.*k.amount;
    amount = core::EntryAmount(Text4.text());
    if (amount.isNegative() && askPositive(k.question, k.title)) {
      amount = -amount;
      Text4.setText(rt::toText(amount));
      if (k.focusNext) Text5.SetFocus();
    }
  }
}

void PFData::unitsLeft() {
  // An existing total is brought up to date with the new units; an empty total box stays out of
  // it.
  if (!rt::trim(Text7.text()).empty()) RecalTCost();
  if (letter() != "S" || rt::trim(state_.EntryCode).empty()) return;
  // Only the parcels bought by the sale's day are there to sell.
  std::int64_t held = 0;
  try {
    held = core::UnitsHeld(state_, rt::trim(state_.EntryCode), DayOfText(Text2.text()));
  } catch (...) {
    // A trading file that cannot be read is told, never counted as holding none.
    sys_.ShowError();
    return;
  }
  if (held > -1) {
    Label5.setCaption(rt::toText(held) + " units available to sell");
    Label5.setVisible(true);
  }
  // The beep is a warning and stops nothing: 150 entered with 100 held is still stored, and the
  // refusal comes later, when BuyList lists the parcels.
  if (held == 0 || rt::Currency::fromInt(held) < state_.EntryUnits) app().Beep();
}

void PFData::priceLeft() {
  const std::string l = letter();
  if (!numberLeft(Text5)) return;
  if (isEquity(l)) {
    Text5.setText(reformat(Text5.text(), state_.PriceFormat));
    // Read back from the formatted text, so the stored price carries the price pattern's rounding.
    state_.EntryPrice = core::EntryNumber(Text5.text());
    if (state_.EntryPrice < 0 && askPositive(kEquityQuestion, "Units")) {
      state_.EntryPrice = -state_.EntryPrice;
      Text5.setText(rt::toText(state_.EntryPrice));
    }
    if (!rt::trim(Text7.text()).empty()) RecalTCost();
    return;
  }
  Text5.setText(reformat(reformat(Text5.text(), state_.PriceFormat), kTwoDecimals));
  const rt::Currency value = core::EntryAmount(Text5.text());
  if (l == "D") {
    state_.EntryUnfranked = value;
    if (value.isNegative() && askPositive(kEquityQuestion, "Dividends")) {
      state_.EntryUnfranked = -value;
      Text5.setText(rt::format(state_.EntryUnfranked, kTwoDecimals));
    }
    ShowDividendTotal();
  } else if (l == "C") {
    state_.EntryDeposit = value;
  } else if (l == "X") {
    // The pay-out lowers the loan: held negative however often the box is left.
    state_.EntryLoan = value.isNegative() ? value : -value;
    // The box shows the minus too. Entering 500 gives -500, and leaving the box again reads -500
    // and keeps it, where a plain sign change would turn it back to 500.
    Text5.setText(rt::toText(state_.EntryLoan));
  } else {
    struct Kind {
      const char* letter;
      rt::Currency core::State::*amount;
      const char* question;
      const char* title;
    };
    static const Kind kinds[] = {
        {"I", &core::State::EntryExpenses,
         "Costs/Bank Charges should be positive. Do you wish to change the data ?", "Costs "},
        {"A", &core::State::EntryLoan,
         "Loan Amount should be entered as positive. Do you wish to change the data ?",
         "Loan Amount"},
        {"E", &core::State::EntryExpenses,
         "Costs/expenses should be positive. Do you wish to change the data ?", "Expenses"}};
    for (const Kind& k : kinds) {
      if (l != k.letter) continue;
      rt::Currency& amount = state_.*k.amount;
      amount = value;
      if (amount.isNegative() && askPositive(k.question, k.title)) {
        amount = -amount;
        Text5.setText(rt::toText(amount));
      }
    }
  }
}

void PFData::subTotalLeft() {
  const std::string l = letter();
  if (isEquity(l)) {
    // For equities this box is worked out, not read: brokerage of 20.00 and other costs of 2.50
    // give 22.50, and anything typed here is replaced.
    state_.EntryCosts = state_.EntryBrokerage + state_.EntryOtherCosts;
    Text6.setText(rt::format(state_.EntryCosts, state_.PriceFormat));
    if (!rt::trim(Text7.text()).empty()) RecalTCost();
    return;
  }
  if (!numberLeft(Text6)) return;
  if (l == "D") {
    Text6.setText(reformat(Text6.text(), kTwoDecimals));
    state_.EntryWithholdingTax = core::EntryAmount(Text6.text());
    if (state_.EntryWithholdingTax.isNegative() && askPositive(kEquityQuestion, "Dividends")) {
      state_.EntryWithholdingTax = -state_.EntryWithholdingTax;
      Text6.setText(rt::format(state_.EntryWithholdingTax, kTwoDecimals));
    }
    ShowDividendTotal();
  } else if (l == "C") {
    Text6.setText(reformat(Text6.text(), kTwoDecimals));
    state_.EntryInterestRate = static_cast<float>(core::EntryNumber(Text6.text()));
  }
}

void PFData::totalLeft() {
  const std::string l = letter();
  if (l == "C") {
    if (!numberLeft(Text7)) return;
    Text7.setText(reformat(Text7.text(), "#########"));
    // A period beyond the stored kind is refused by SAVE, never cut.
    const double months = core::EntryNumber(Text7.text());
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. An oversized negative period gets the same maximum.
    state_.EntryPeriodMonths = std::abs(months) > 2147483647.0 ? 2147483647
                                                               : static_cast<int>(months);
    return;
  }
  if (!isEquity(l) || rt::trim(Text7.text()).empty() || !numberLeft(Text7)) return;
  Text7.setText(reformat(Text7.text(), kTwoDecimals));
  state_.EntryTotal = core::EntryAmount(Text7.text());
  const double units = state_.EntryUnits.toDouble();
  const double total = state_.EntryTotal.toDouble();
  const double costs = (state_.EntryCosts + state_.EntryGst).toDouble();
  // The total is worked back to a unit price. For 100 units with 20 of costs, a buy total of 1020
  // gives (1020 - 20) / 100 = 10, and a sale total of 980 gives (980 + 20) / 100 = 10. With zero
  // units the earlier price stays.
  if (units != 0)
    state_.EntryPrice = isBuyLetter(l) ? (total - costs) / units : (total + costs) / units;
  Text5.setText(rt::format(state_.EntryPrice, state_.PriceFormat));
  if (units != 0) {
    // Costs stay in the average: the same buy gives 1020 / 100 = 10.20 and the same sale 9.80.
    state_.EntryAvgCost = total / units;
    showStoredFigure(Text8, state_.EntryAvgCost, state_.UnitCostFormat);
  }
}

void PFData::gstLeft() {
  const std::string l = letter();
  if (l == "D" || !numberLeft(Text21)) return;
  Text21.setText(reformat(Text21.text(), state_.PriceFormat));
  state_.EntryGst = core::EntryAmount(Text21.text());
  if (state_.EntryGst.isNegative() && askPositive(kPositiveQuestion, "GST")) {
    state_.EntryGst = -state_.EntryGst;
    Text21.setText(rt::toText(state_.EntryGst));
  }
  if (isEquity(l)) RecalTCost();
}

// Serves two boxes: true for Text22, false for Text23. In a dividend entry they hold the franked
// amount and the imputed credit, in an equity entry the brokerage and the other costs; for other
// letters the text is reformatted and nothing is stored.
void PFData::brokerageLeft(bool brokerage) {
  const std::string l = letter();
  ui::TextBox& box = brokerage ? Text22 : Text23;
  if (!numberLeft(box)) return;
  box.setText(reformat(box.text(), state_.PriceFormat));
  if (l == "D") {
    box.setText(reformat(box.text(), kTwoDecimals));
    rt::Currency& amount = brokerage ? state_.EntryFranked : state_.EntryImputedCredit;
    amount = core::EntryAmount(box.text());
    if (amount.isNegative() && askPositive(kEquityQuestion, "Dividends")) {
      amount = -amount;
      box.setText(rt::format(amount, kTwoDecimals));
    }
    ShowDividendTotal();
    return;
  }
  if (!isEquity(l)) return;
  rt::Currency& amount = brokerage ? state_.EntryBrokerage : state_.EntryOtherCosts;
  amount = core::EntryAmount(box.text());
  if (amount.isNegative() && askPositive(kEquityQuestion, "Units")) {
    amount = -amount;
    box.setText(rt::toText(amount));
  }
  // Added up after a possible sign change, so the corrected amount goes into the costs.
  state_.EntryCosts = state_.EntryBrokerage + state_.EntryOtherCosts;
  // The two boxes differ in what they refresh. Brokerage updates the subtotal if one is showing
  // and recalculates in any case; other costs update the subtotal in any case and recalculate if a
  // total is showing.
  if (brokerage) {
    if (!rt::trim(Text6.text()).empty())
      Text6.setText(rt::format(state_.EntryCosts, state_.PriceFormat));
    RecalTCost();
  } else {
    Text6.setText(rt::format(state_.EntryCosts, state_.PriceFormat));
    if (!rt::trim(Text7.text()).empty()) RecalTCost();
  }
}

void PFData::reinvestUnitsLeft() {
  if (!numberLeft(Text17)) return;
  if (!rt::trim(Text17.text()).empty()) Text17.setText(core::FormatQty(Text17.text()));
  state_.EntryUnits = core::EntryAmount(Text17.text());
  if (state_.EntryUnits.isNegative() && askPositive(kEquityQuestion, "Units")) {
    state_.EntryUnits = -state_.EntryUnits;
    Text17.setText(rt::toText(state_.EntryUnits));
    Text18.SetFocus();
    return;
  }
  // Zero units would make the price a division by zero, so price and total stay as they are.
  if (state_.EntryUnits.isZero()) return;
  const double units = state_.EntryUnits.toDouble();
  if (!rt::trim(Text19.text()).empty()) {
    state_.EntryPrice = state_.EntryTotal.toDouble() / units;
    showReinvestPrice(true);
  } else {
    // The whole dividend is taken as reinvested.
    const double price = core::EntryNumber(Label32.caption()) / units;
    state_.EntryPrice = core::EntryNumber(rt::format(price, state_.PriceFormat));
    showStoredFigure(Text18, state_.EntryPrice, state_.PriceFormat);
    state_.EntryAvgCost = state_.EntryPrice;
    // The total is copied from the caption, not multiplied out, so rounding in the price cannot
    // make it differ from the dividend: 100.00 over 3 units has to stay 100.00, although 3 times
    // 33.333 is 99.999.
    Text19.setText(Label32.caption());
    state_.EntryTotal = core::EntryAmount(Text19.text());
  }
}

void PFData::reinvestPriceLeft() {
  if (!numberLeft(Text18)) return;
  Text18.setText(reformat(Text18.text(), state_.PriceFormat));
  state_.EntryPrice = core::EntryNumber(Text18.text());
  if (state_.EntryPrice < 0 && askPositive(kEquityQuestion, "Units")) {
    state_.EntryPrice = -state_.EntryPrice;
    Text18.setText(rt::toText(state_.EntryPrice));
  }
  // Noted before Text19 is rewritten, because the choice of average cost at the end depends on
  // whether a total was there on entry.
  const bool totalShown = !rt::trim(Text19.text()).empty();
  const bool units = !state_.EntryUnits.isZero();
  if (totalShown || units) {
    const float product = static_cast<float>(state_.EntryUnits.toDouble() * state_.EntryPrice);
    // A total past the stored amounts' limit is told, never shown.
    if (!core::AmountOfNumber(product)) {
      amountTooLarge();
      // The old total goes from the box and from State together, so it cannot stand beside a price
      // it does not match. The average cost is left unchanged.
      Text19.setText("");
      state_.EntryTotal = rt::Currency();
      return;
    }
    Text19.setText(rt::formatSingle(product, "#######.00#"));
    state_.EntryTotal = core::EntryAmount(Text19.text());
  }
  if (totalShown) {
    if (units) state_.EntryAvgCost = core::EntryNumber(Text18.text());
  } else {
    state_.EntryAvgCost = state_.EntryPrice;
  }
}

void PFData::reinvestTotalLeft() {
  if (!numberLeft(Text19)) return;
  Text19.setText(reformat(Text19.text(), kTwoDecimals));
  // A cleared total is not a zero total: price, average and the stored total are left alone.
  if (rt::trim(Text19.text()).empty()) return;
  state_.EntryTotal = core::EntryAmount(Text19.text());
  const bool units = !state_.EntryUnits.isZero();
  // A total of 250 for 40 units gives a price of 6.25. Without units the earlier price is shown
  // again and the average is not touched.
  if (units) state_.EntryPrice = state_.EntryTotal.toDouble() / state_.EntryUnits.toDouble();
  showReinvestPrice(units);
}

// The reinvested units' average is the price as shown; one too large to show is kept as worked
// out, for SAVE to refuse.
void PFData::showReinvestPrice(bool average) {
  const bool shown = showStoredFigure(Text18, state_.EntryPrice, state_.PriceFormat);
  if (average) state_.EntryAvgCost = shown ? core::EntryNumber(Text18.text()) : state_.EntryPrice;
}

void PFData::dateKeyPress(int& key) {
  if (key != ui::key::Return) return;
  const std::string text = Text2.text();
  const std::string message = rt::trim(text).empty()
                                  ? " Date must be entered"
                                  : std::string(" Use  /   or  -  to separate day/month/year") +
                                        "\n" + " eg.  2/10/93";
  int separators = 0;
  for (char c : text)
    if (c == '/' || c == '-') ++separators;
  // Counts the separators, not their places: 2/10/93 and 2-10/93 pass, while 2 Oct 93 is held back
  // with a message and no Tab is sent.
  if (separators != 2) {
    app().MsgBox(message, ui::vbOKOnly, "Incorrect Date Format ");
    return;
  }
  // A text that reads as no date is left for SAVE to refuse.
  if (auto date = rt::parseDate(text)) Text2.setText(core::ShortDate(*date));
  moveOn(key);
}

void PFData::srnLeft() {
  // A reference taken from the list is not questioned, nor one of eight characters or fewer; nine
  // or more bring up the question.
  if (srnFromList_ || state_.EntryReference.size() <= 8) return;
  AskAboutSrn(sys_, rt::trim(state_.EntryCode), state_.EntryReference);
}

void PFData::unitsGotFocus() {
  // Without a code there is nothing to look up, and once instalmentFound_ is set the memo is no
  // longer overwritten.
  if (rt::trim(state_.EntryCode).empty() || instalmentFound_) return;
  const std::string l = letter();
  if (l == "1") {
    Text3.setText("Initial purchase");
  } else if (l == "2" || l == "3") {
    FindFirstInst();
    if (rt::trim(Text1.text()).empty()) return;
    Text3.setText(l + (l == "2" ? "nd instalment" : "rd instalment"));
    state_.EntryMemo = rt::trim(Text3.text());
  }
}

}  // namespace entry
