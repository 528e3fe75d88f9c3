// What leaving a box of the edit dialog works out again: the totals, average unit costs,
// gains and capital gain of a trading parcel, the total of a dividend, and the audit panels'
// date and amount that follow the edit.
#include <string>

#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/state.h"
#include "framework/capital_gains.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "upkeep/trans_edit.h"

namespace upkeep {

namespace {

constexpr ui::Color kGrey = 0xC0C0C0;
using Money = rt::Currency;

std::string money2(Money v) { return rt::format(v, "########.00"); }
// The amount as "########.00" shows it, read back.
Money round2(Money v) { return rt::ccur(std::string_view(money2(v))); }
// The price is widened from single precision, so the product can fall just short: 1000 units at
// 2.35 give 2349.9999, which round2 brings to 2350.00 in the totals.
Money product(Money units, float price) {
  return Money::fromDouble(units.toDouble() * static_cast<double>(price));
}
// Gives an empty key for text that is no date, which callers use as the test for a blank or bad
// date.
std::string keyOf(const std::string& text) {
  const auto date = rt::parseDate(text);
  return date ? rt::toKey(*date) : std::string();
}
bool purchaseType(char t) { return t == 'B' || t == '1' || t == '2' || t == '3'; }
bool isSaleBox(int i) { return i >= 21 && i <= 23; }

}  // namespace

// Text, type, date and index boxes are dealt with in the switch and return there. Only an amount
// box goes on to the recalculation: all boxes are read into Values, one of three methods changes
// the values and notes the effects, and then the boxes, the grey and the audit panels are written
// from the result.
void TransEdit::tradingChanges(int index) {
  ui::TextBox& box = Text1[index];
  switch (index) {
    case 1: box.setText(rt::upper(box.text())); return;
    case 2: {
      const std::string type = rt::upper(box.text());
      box.setText(type);
      const std::string t = rt::trim(type);
      if (t != "B" && t != "1" && t != "2" && t != "3" && t != "S" && t != "Z") {
        app().Beep();
        // A refused type goes back to the one the list showed, not to the last one accepted: B
        // changed to S and then to X becomes B again.
        box.setText(rt::trim(cells_[2]));
      }
      return;
    }
    case 3:
    case 9:
    case 13:
    case 20:
      // A blank date passes; a bad one keeps the focus and goes into no panel.
      if (!checkedDate(index, true)) return;
      if (index == 3) auditDate(buy_, 1, 3);
      if (index == 20) auditDate(sell_, 2, 20);
      return;
    case 19:
    case 26: {
      const std::string text = rt::trim(box.text());
      if (text.empty()) return;
      // The index is single precision: a number past it is emptied as letters are.
      const auto index = core::TypedNumber(text, core::NumberField::Single);
      box.setText(index ? rt::format(*index, "##0.0") : "");
      return;
    }
    default: break;
  }
  // Boxes 18, 25, 27 and 28 are read by the recalculation but start none when left, as they hold
  // its results.
  const bool money = (index >= 5 && index <= 8) || (index >= 10 && index <= 12) ||
                     (index >= 14 && index <= 17) || (index >= 21 && index <= 24);
  if (!money || numberRefused(index, true)) return;
  Values v;
  if (!readValues(v)) return;
  const std::string type = typeLetter();
  // A blank type becomes a space, which fits no branch: nothing is worked out, but writeValues
  // still formats the purchase boxes again.
  const char t = type.empty() ? ' ' : type[0];
  Effects e;
  if (index == 5) unitsChanged(v, t, e);
  else if (index == 17 || index == 24) totalChanged(index, v, t, e);
  else priceChanged(index, v, t, e);
  writeValues(v, t);
  for (int i : e.grey) Text1[i].setBackColor(kGrey);
  if (e.buyAmount) auditAmount(buy_, 1, v.buyTotal);
  if (e.sellAmount) auditAmount(sell_, 2, v.sellTotal);
}

// Checks all the boxes before filling anything, whatever the type, so one refused sale box also
// stops the recalculation of a purchase and leaves every box as it stands.
bool TransEdit::readValues(Values& v) {
  for (int i : {5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 27, 28})
    if (numberRefused(i, true)) return false;
  auto amount = [this](int i) { return core::EntryAmount(LeadingNumber(Text1[i].text())); };
  auto single = [this](int i) {
    return rt::csng(core::EntryNumber(LeadingNumber(Text1[i].text())));
  };
  auto number = [this](int i) { return core::EntryNumber(LeadingNumber(Text1[i].text())); };
  v.units = amount(5);
  v.buyPrice = single(6);
  v.buyCosts = amount(7);
  v.buyGst = amount(8);
  v.inst2Price = single(10);
  v.inst2Costs = amount(11);
  v.inst2Gst = amount(12);
  v.inst3Price = single(14);
  v.inst3Costs = amount(15);
  v.inst3Gst = amount(16);
  v.buyTotal = amount(17);
  v.buyAuc = number(18);
  v.sellPrice = single(21);
  v.sellCosts = amount(22);
  v.sellGst = amount(23);
  v.sellTotal = amount(24);
  v.sellAuc = number(25);
  v.capitalGain = amount(27);
  v.gainLoss = amount(28);
  return true;
}

// Writes back unchanged values too, so text such as "2O" is replaced by the number it was read as.
// The sale boxes are written for S and Z only, and the two gain boxes for S only.
void TransEdit::writeValues(const Values& v, char type) {
  const std::string& price = state_.PriceFormat;
  Text1[5].setText(core::FormatQty(v.units));
  Text1[6].setText(rt::formatSingle(v.buyPrice, price));
  Text1[7].setText(rt::format(v.buyCosts, price));
  Text1[8].setText(rt::format(v.buyGst, price));
  Text1[10].setText(rt::formatSingle(v.inst2Price, price));
  Text1[11].setText(rt::format(v.inst2Costs, price));
  Text1[12].setText(rt::format(v.inst2Gst, price));
  Text1[14].setText(rt::formatSingle(v.inst3Price, price));
  Text1[15].setText(rt::format(v.inst3Costs, price));
  Text1[16].setText(rt::format(v.inst3Gst, price));
  Text1[17].setText(money2(v.buyTotal));
  Text1[18].setText(rt::format(v.buyAuc, state_.UnitCostFormat));
  if (type != 'S' && type != 'Z') return;
  Text1[21].setText(rt::formatSingle(v.sellPrice, price));
  Text1[22].setText(rt::format(v.sellCosts, price));
  Text1[23].setText(rt::format(v.sellGst, price));
  Text1[24].setText(money2(v.sellTotal));
  Text1[25].setText(rt::format(v.sellAuc, state_.UnitCostFormat));
  if (type != 'S') return;
  Text1[27].setText(money2(v.capitalGain));
  Text1[28].setText(money2(v.gainLoss));
}

// Each instalment price applies to all the units. With 100 units at 2.00, costs 20, GST 2 and a
// second price of 0.50, the total is 200 + 22 + 50 = 272.00 and the unit cost 2.72. Units must not
// be zero; the callers return before this when they are.
void TransEdit::buyTotalFromParts(Values& v) const {
  const Money inst2 = product(v.units, v.inst2Price) + v.inst2Costs + v.inst2Gst;
  const Money inst3 = product(v.units, v.inst3Price) + v.inst3Costs + v.inst3Gst;
  v.buyTotal = round2(product(v.units, v.buyPrice) + v.buyCosts + v.buyGst + inst2 + inst3);
  v.buyAuc = v.buyTotal.toDouble() / v.units.toDouble();
}

// Costs and GST reduce what a sale brings in: 100 units at 3.00 with costs 20 and GST 2 give
// 278.00, or 2.78 a unit. Units must not be zero here either.
void TransEdit::sellTotalFromParts(Values& v) const {
  v.sellTotal = round2(product(v.units, v.sellPrice) - (v.sellCosts + v.sellGst));
  v.sellAuc = v.sellTotal.toDouble() / v.units.toDouble();
}

// The reverse of the two methods above: the totals stand and the prices give way. Instalment
// prices and costs are kept, so the first purchase price takes up the whole difference: (272 - 22
// - 50) / 100 = 2.00. For a sale the costs are added back: (278 + 22) / 100 = 3.00.
void TransEdit::pricesFromTotals(Values& v, bool sale) const {
  const Money inst2 = product(v.units, v.inst2Price) + v.inst2Costs + v.inst2Gst;
  const Money inst3 = product(v.units, v.inst3Price) + v.inst3Costs + v.inst3Gst;
  const double units = v.units.toDouble();
  v.buyPrice = rt::csng((v.buyTotal - (v.buyCosts + v.buyGst + inst2 + inst3)).toDouble() / units);
  v.buyAuc = v.buyTotal.toDouble() / units;
  if (!sale) return;
  v.sellPrice = rt::csng((v.sellTotal + v.sellCosts + v.sellGst).toDouble() / units);
  v.sellAuc = v.sellTotal.toDouble() / units;
}

// Both totals must be up to date before this runs. The dates and index numbers are not in Values
// and come straight from the boxes.
void TransEdit::gains(Values& v) const {
  const std::string buyKey = keyOf(Text1[3].text());
  const std::string sellKey = keyOf(Text1[20].text());
  // Copies: index numbers the rules fill in are not shown.
  float buyIndex = rt::csng(rt::val(Text1[19].text()));
  float sellIndex = rt::csng(rt::val(Text1[26].text()));
  // Worked out first because the capital gain calculation takes it as an argument: 278.00 less
  // 272.00 is 6.00.
  v.gainLoss = round2(v.sellTotal - v.buyTotal);
  bool exception = false;
  reports::CalcCapitalGain(state_, buyKey, sellKey, buyIndex, sellIndex, v.buyTotal, v.sellTotal,
                           v.gainLoss, v.capitalGain, exception, Text1[29].text());
}

// New units can keep either the totals or the prices, so the Recalc dialog asks. Going from 100 to
// 200 units bought at 2.00 without costs, answer 1 keeps the total of 200.00 and makes the price
// 1.00, while answer 2 keeps the price and makes the total 400.00. With another answer the values
// stay as read.
void TransEdit::unitsChanged(Values& v, char type, Effects& e) {
  // Cleared before the dialog so that an old code cannot pass for an answer, and again afterwards
  // so that this answer is not left behind for others.
  state_.DialogCode = 0;
  sys_.showModal("Recalc");
  const int answer = state_.DialogCode;
  state_.DialogCode = 0;
  if (v.units.isZero()) return;
  const bool purchase = purchaseType(type);
  if (answer == 1) {
    if (purchase) {
      pricesFromTotals(v, false);
      e.grey = {5, 6, 18};
    } else if (type == 'S') {
      pricesFromTotals(v, true);
      e.grey = {5, 6, 18, 21, 25};
    } else if (type == 'Z') {
      // pricesFromTotals works out the purchase side as well, so for Z the purchase price and unit
      // cost are put back and only the sale side changes.
      const Values before = v;
      pricesFromTotals(v, true);
      v.buyPrice = before.buyPrice;
      v.buyAuc = before.buyAuc;
      e.grey = {5, 21, 25};
    }
  } else if (answer == 2) {
    if (purchase) {
      buyTotalFromParts(v);
      e.grey = {5, 17, 18};
      e.buyAmount = true;
    } else if (type == 'S') {
      buyTotalFromParts(v);
      sellTotalFromParts(v);
      // Comes after both totals because the gain is their difference.
      gains(v);
      e.grey = {17, 18, 24, 25, 27, 28};
      e.buyAmount = e.sellAmount = true;
    } else if (type == 'Z') {
      sellTotalFromParts(v);
      e.grey = {5, 24, 25};
      e.sellAmount = true;
    }
  }
}

// For S both totals and the gains are worked out whichever side was edited, but only the audit
// panel of the edited side follows.
void TransEdit::priceChanged(int index, Values& v, char type, Effects& e) {
  if (v.units.isZero()) return;
  const bool sale = isSaleBox(index);
  if (purchaseType(type)) {
    buyTotalFromParts(v);
    e.grey = {index, 17, 18};
    e.buyAmount = true;
  } else if (type == 'S') {
    buyTotalFromParts(v);
    sellTotalFromParts(v);
    gains(v);
    if (sale) e.grey = {index, 24, 25, 27, 28};
    else e.grey = {index, 17, 18, 27, 28};
    (sale ? e.sellAmount : e.buyAmount) = true;
  } else if (type == 'Z') {
    sellTotalFromParts(v);
    e.grey = {index};
    if (sale) {
      e.grey.insert(e.grey.end(), {24, 25, 27, 28});
      e.sellAmount = true;
    }
  }
}

// The total typed in stands as entered and the unit prices are worked out from it, so here the
// amount carried to the audit panel is the typed one.
void TransEdit::totalChanged(int index, Values& v, char type, Effects& e) {
  if (v.units.isZero()) return;
  if (purchaseType(type)) {
    pricesFromTotals(v, false);
    e.grey = {6, 17, 18};
    e.buyAmount = true;
  } else if (type == 'S' || type == 'Z') {
    pricesFromTotals(v, true);
    gains(v);
    if (index == 17) e.grey = {6, 17, 18, 27, 28};
    else e.grey = {24, 21, 25, 27, 28};
    (index == 17 ? e.buyAmount : e.sellAmount) = true;
  }
}

// An item that was not found, or that several records match, is left alone and stays unmarked, so
// no record chosen by guess gets rewritten.
void TransEdit::auditAmount(AuditItem& item, int panel, Money total) {
  if (!usable(item)) return;
  ui::TextBox& box = panel == 1 ? Text2[2] : Text3[2];
  box.setText(money2(total));
  box.setBackColor(kGrey);
  item.changed = true;
}

void TransEdit::auditDate(AuditItem& item, int panel, int index) {
  if (!usable(item)) return;
  const std::string key = keyOf(Text1[index].text());
  // A blank date is carried into no panel: an audit item keeps a date.
  if (key.empty()) return;
  ui::TextBox& box = panel == 1 ? Text2[0] : Text3[0];
  // The key only proves that the date can be read; the panel gets the text as typed.
  box.setText(Text1[index].text());
  box.setBackColor(kGrey);
  item.changed = true;
}

void TransEdit::dividendChanges(int index) {
  ui::TextBox& box = Text1[index];
  if (index == 1 || index == 2) {
    box.setText(rt::upper(box.text()));
  } else if (index == 3) {
    // A refused date keeps its text and the focus, and is greyed as every box left.
    checkedDate(3, false);
  } else if (index == 7) {
    if (numberRefused(7, true)) return;
    box.setText(rt::trim(money2(core::EntryAmount(LeadingNumber(box.text())))));
  } else if (index == 5 || index == 6 || (index >= 8 && index <= 18)) {
    // Box 7 is no part of the total, so a number refused there does not hold up the sum.
    for (int i = 5; i <= 18; ++i)
      if (i != 7 && numberRefused(i, true)) return;
    auto amount = [this](int i) { return core::EntryAmount(LeadingNumber(Text1[i].text())); };
    // Boxes 5 and 6 less box 8, plus those of boxes 9 to 18 whose heading has the flag 1; heading
    // i belongs to box 9 + i. With 70, 30 and 10 the total is 90, and a flagged 5 makes it 95.
    Money total = amount(5) + amount(6) - amount(8);
    for (int i = 0; i < 10; ++i)
      if (rt::val(headings_[static_cast<std::size_t>(i)][1]) == 1) total += amount(9 + i);
    box.setText(rt::trim(money2(amount(index))));
    Text1[4].setText(rt::trim(money2(total)));
    Text1[4].setBackColor(kGrey);
  }
  // A refused number has already returned, so its box keeps its colour.
  box.setBackColor(kGrey);
}

}  // namespace upkeep
