/*
 * Works a trading row's figures out again after one of its cells was edited, on a vector of cell
 * texts rather than on the grid. AfterTradingEdit tidies plain columns and returns early; for
 * quantity and money columns it reads the figures, decides whether prices or totals give way,
 * calculates, and formats the results back into the same vector. The texts as they came are kept
 * beside it, both to find which values changed and to undo everything on an overflow.
 */
#include "txnlist/recalc_row.h"

#include <cmath>
#include <optional>

#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/state.h"
#include "framework/capital_gains.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "services/system.h"

namespace txnlist {

namespace {

using rt::Currency;

constexpr int kColumns = 35;
constexpr const char* kTwoPlaces = "########.00";

Currency Amount(std::string_view text) { return Currency::fromDouble(ReadCell(text)); }
float Single(std::string_view text) { return rt::csng(ReadCell(text)); }

// A total worked out from prices goes through the cell's two-place format before anything
// else uses it, so the averages and the gain agree with the figure shown.
Currency TwoPlaces(Currency value) {
  return Currency::fromDouble(rt::val(rt::format(value, kTwoPlaces)));
}

Currency Times(Currency units, float price) {
  return Currency::fromDouble(units.toDouble() * static_cast<double>(price));
}

// A text that is no date gives an empty key instead of an error.
std::string DateKey(std::string_view text) {
  const std::optional<rt::Date> d = rt::parseDate(text);
  return d ? rt::toKey(*d) : std::string();
}

bool Numeric(std::string_view text) {
  return !rt::trim(text).empty() && core::EntryIsNumeric(text);
}

// Lets the code use the grid's 1-based columns: row[6] is cells[5]. It holds a reference, so a
// write through it changes the caller's cells.
struct Row {
  std::vector<std::string>& cells;
  std::string& operator[](int col) { return cells[static_cast<std::size_t>(col - 1)]; }
};

}  // namespace

UnitsAnswer AskUnitsChanged(services::System& sys) {
  // Cleared first so that a code left by an earlier dialog is not taken for an answer; any code
  // but 1 or 2 counts as Neither.
  sys.state.DialogCode = 0;
  sys.showModal("Recalc");
  const int answer = sys.state.DialogCode;
  return answer == 1   ? UnitsAnswer::UnitPrice
         : answer == 2 ? UnitsAnswer::TotalCost
                       : UnitsAnswer::Neither;
}

double ReadCell(std::string_view text) {
  if (Numeric(text)) {
    try {
      return core::EntryNumber(text);
    } catch (...) {
      // beyond any range: read as far as the leading number goes
    }
  }
  return rt::val(text);
}

std::vector<int> AfterTradingEdit(std::vector<std::string>& cells, int col,
                                  const TradingRowRecalc& how) {
  cells.resize(kColumns);
  Row row{cells};
  // Copied after the resize, so that noteChanges can index all 35 columns in both vectors.
  const std::vector<std::string> before = cells;
  std::vector<int> changed{col};
  // Only number cells are rewritten: a cell counts as changed when its value did ("" and ".00"
  // are both 0).
  auto noteChanges = [&] {
    // The edited column is skipped because it already heads the list. Values are compared, not
    // texts: "1.5" rewritten as "1.50" is not reported.
    for (int c = 1; c <= kColumns; ++c)
      if (c != col && ReadCell(before[static_cast<std::size_t>(c - 1)]) != ReadCell(row[c]))
        changed.push_back(c);
    return changed;
  };

  std::string& text = row[col];
  switch (col) {
    case 2:
    case 3: text = rt::upper(rt::trim(text)); return changed;
    case 4:
    case 10:
    case 14:
    case 21:
      // A text that does not parse as a date stays as typed.
      if (const auto d = rt::parseDate(text)) text = core::ShortDate(*d);
      return changed;
    case 5: text = Numeric(text) ? rt::format(core::EntryNumber(text), "0") : "1"; return changed;
    case 20:
    case 27: text = rt::format(ReadCell(text), "##0.0"); return changed;
    case 34: text = rt::upper(text); return changed;
    case 35:
      // A typed 7 becomes "007".
      text = Numeric(text) ? rt::format(core::EntryNumber(text), "000") : "000";
      return changed;
    default: break;
  }
  // The averages (19, 26) and gains (28, 29) are results, so an edit of one of them recalculates
  // nothing.
  const bool recalcColumn = (col >= 6 && col <= 9) || (col >= 11 && col <= 13) ||
                            (col >= 15 && col <= 18) || (col >= 22 && col <= 25);
  if (!recalcColumn) return changed;

  const core::State& s = how.state;
  Currency U = Amount(row[6]), C1 = Amount(row[8]), G1 = Amount(row[9]);
  Currency C2 = Amount(row[12]), G2 = Amount(row[13]), C3 = Amount(row[16]), G3 = Amount(row[17]);
  Currency BT = Amount(row[18]), SC = Amount(row[23]), SG = Amount(row[24]), ST = Amount(row[25]);
  Currency CG = Amount(row[28]), GL = Amount(row[29]);
  float P1 = Single(row[7]), P2 = Single(row[11]), P3 = Single(row[15]), SP = Single(row[22]);
  float buyIndex = Single(row[20]), sellIndex = Single(row[27]);
  double BA = ReadCell(row[19]), SA = ReadCell(row[26]);
  const std::string type = rt::trim(row[3]);
  const bool purchase = type == "B" || type == "1" || type == "2" || type == "3";
  const bool sold = type == "S";

  enum class Work { Nothing, PricesFromTotals, TotalsFromPrices } work = Work::Nothing;
  // With no charges, 100 units at 2.00 cost 200.00. When the units become 200, UnitPrice keeps the
  // 200.00 and makes the price 1.00, while TotalCost keeps the 2.00 and makes the total 400.00.
  // Neither leaves both as they are.
  if (col == 6) {
    const UnitsAnswer answer = how.askUnits ? how.askUnits() : UnitsAnswer::Neither;
    if (answer == UnitsAnswer::UnitPrice) work = Work::PricesFromTotals;
    if (answer == UnitsAnswer::TotalCost) work = Work::TotalsFromPrices;
  } else if (col == 18 || col == 25) {
    // A total was typed, so it stands and the unit price is derived from it.
    work = Work::PricesFromTotals;
  } else {
    work = Work::TotalsFromPrices;
  }
  // Zero units would be a divisor below. Rows of other types get no calculation, though their
  // purchase figures are still formatted further down.
  if (U.isZero() || !(purchase || sold)) work = Work::Nothing;

  // Money arithmetic is checked: a product past the money range fails as an overflow, and a
  // figure the row stores may not reach the stored amounts' limit.
  if (work != Work::Nothing) try {
      const double units = U.toDouble();
      const Currency I2 = Times(U, P2) + C2 + G2;
      const Currency I3 = Times(U, P3) + C3 + G3;
      if (work == Work::TotalsFromPrices) {
        // 1,000 units at 2.50 with 20.00 and 2.00 in columns 8 and 9, and nothing in columns 11 to
        // 17, give 2522.00. Charges add to the cost here but come off the sale total on the next
        // line: 1,000 at 3.00 less 20.00 and 2.00 is 2978.00.
        BT = TwoPlaces(Times(U, P1) + C1 + G1 + I2 + I3);
        if (sold) ST = TwoPlaces(Times(U, SP) - SC - SG);
      } else {
        // The same sum turned round: a total of 2622.00 less 22.00 of charges over 1,000 units
        // gives a price of 2.60.
        P1 = static_cast<float>((BT - C1 - G1 - I2 - I3).toDouble() / units);
        if (sold) SP = static_cast<float>((ST + SC + SG).toDouble() / units);
      }
      // The average is taken from the total, charges included, so it differs from the price:
      // 2522.00 over 1,000 units is 2.522.
      BA = BT.toDouble() / units;
      if (sold) {
        SA = ST.toDouble() / units;
        // The gain follows every change of a sold parcel's figures but a units change answered
        // with the unit price, which keeps both totals.
        const bool gain = !(col == 6 && work == Work::PricesFromTotals);
        if (gain) {
          // For the parcel above this is 2978.00 - 2522.00 = 456.00, passed on to the capital gain
          // calculation and then kept as the figure for column 29.
          const Currency nominal = TwoPlaces(ST - BT);
          bool exception = false;
          reports::CalcCapitalGain(s, DateKey(row[4]), DateKey(row[21]), buyIndex, sellIndex, BT,
                                   ST, nominal, CG, exception, row[30]);
          GL = nominal;
        }
      }
      // All four are checked whatever the row's type; on a purchase row the sale total and gains
      // are the values read from its cells.
      for (const Currency& figure : {BT, ST, CG, GL})
        if (!core::SoundAmount(figure)) throw rt::Error(rt::Error::Overflow, "Overflow");
    } catch (const rt::Error& e) {
      if (e.number() != rt::Error::Overflow) throw;
      // Puts back each text as it came, the edited one included; the empty answer tells the caller
      // that the edit was not carried through. Errors other than an overflow go on to the caller.
      cells = before;
      return {};
    }

  // Runs even when nothing was calculated, so the figures still take their standard formats.
  row[6] = core::FormatQty(U);
  row[7] = rt::formatSingle(P1, s.PriceFormat);
  row[8] = rt::format(C1, s.PriceFormat);
  row[9] = rt::format(G1, s.PriceFormat);
  row[11] = rt::formatSingle(P2, s.PriceFormat);
  row[12] = rt::format(C2, s.PriceFormat);
  row[13] = rt::format(G2, s.PriceFormat);
  row[15] = rt::formatSingle(P3, s.PriceFormat);
  row[16] = rt::format(C3, s.PriceFormat);
  row[17] = rt::format(G3, s.PriceFormat);
  row[18] = rt::format(BT, kTwoPlaces);
  row[19] = rt::format(BA, s.UnitCostFormat);
  // On a row that is not a sale, columns 22 to 29 keep their texts, even one just edited.
  if (sold) {
    row[22] = rt::formatSingle(SP, s.PriceFormat);
    row[23] = rt::format(SC, s.PriceFormat);
    row[24] = rt::format(SG, s.PriceFormat);
    row[25] = rt::format(ST, kTwoPlaces);
    row[26] = rt::format(SA, s.UnitCostFormat);
    row[28] = rt::format(CG, kTwoPlaces);
    row[29] = rt::format(GL, kTwoPlaces);
  }
  return noteChanges();
}

}  // namespace txnlist
