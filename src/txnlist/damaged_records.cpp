/*
 * Makes a record just read fit to show and add up. Each entry point pairs the record's amounts
 * with the grid columns they fill and hands the pairs, with the date keys, to one shared routine,
 * which zeroes what is unsound, notes the damage and returns the columns. The caller builds its
 * cell texts from the altered record and only then clears those columns, so the order is: sound,
 * build, blank.
 */
#include "txnlist/damaged_records.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace txnlist {

namespace {

// The pointer leads into the caller's record, so a write through it changes that record.
struct AmountColumn {
  rt::Currency* field;
  int col;
};

// Zeroes the damaged amounts in place; the columns they show in.
std::vector<int> soundInPlace(std::int64_t item, std::initializer_list<AmountColumn> amounts,
                              std::initializer_list<std::string_view> dates,
                              std::vector<core::Damage>& damage) {
  std::vector<int> blank;
  for (const AmountColumn& a : amounts) {
    if (core::SoundAmount(*a.field)) continue;
    *a.field = rt::Currency{};
    blank.push_back(a.col);
  }
  // One note covers the record however many amounts were zeroed.
  if (!blank.empty()) core::NoteDamage(damage, item, core::kAmountDamage);
  // A bad date is noted but, unlike an amount, left as it was; the first one settles the matter.
  for (std::string_view key : dates) {
    if (core::SoundDateKey(key)) continue;
    core::NoteDamage(damage, item, core::kDateDamage);
    break;
  }
  return blank;
}

}  // namespace

std::vector<int> SoundTrading(core::TradingRecord& x, std::int64_t item,
                              std::vector<core::Damage>& damage) {
  return soundInPlace(item,
                      {{&x.Units, 6},
                       {&x.BuyCosts, 8},
                       {&x.BuyGST, 9},
                       {&x.Inst2Costs, 12},
                       {&x.Inst2GST, 13},
                       {&x.Inst3Costs, 16},
                       {&x.Inst3GST, 17},
                       {&x.BuyTotal, 18},
                       {&x.SellPrice, 22},
                       {&x.SellCosts, 23},
                       {&x.SellGST, 24},
                       {&x.SellTotal, 25},
                       {&x.CapitalGain, 28},
                       {&x.GainLoss, 29}},
                      {x.BuyDate, x.Inst2Date, x.Inst3Date, x.SellDate}, damage);
}

std::vector<int> SoundDividend(core::DividendRecord& x, std::int64_t item,
                               std::vector<core::Damage>& damage) {
  auto& e = x.ExtendedAmounts;
  // Column 5 is missing because the row dividend is worked out afterwards, from these amounts.
  return soundInPlace(item,
                      {{&x.Unfranked, 6},
                       {&x.Franked, 7},
                       {&x.ImputedCredit, 8},
                       {&x.WithholdingTax, 9},
                       {&e[0], 10},
                       {&e[1], 11},
                       {&e[2], 12},
                       {&e[3], 13},
                       {&e[4], 14},
                       {&e[5], 15},
                       {&e[6], 16},
                       {&e[7], 17},
                       {&e[8], 18},
                       {&e[9], 19}},
                      {x.DivDate}, damage);
}

void BlankDamaged(std::vector<std::string>& cells, const std::vector<int>& blank) {
  // Columns count from 1, so column 6 clears cells[5]; a column outside the vector is passed over.
  for (int col : blank)
    if (col >= 1 && static_cast<std::size_t>(col) <= cells.size()) cells[col - 1].clear();
}

}  // namespace txnlist
