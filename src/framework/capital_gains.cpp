/*
 * Works out one lot's capital gain as a chain of cases, each returning as soon as it settles the
 * answer. The order matters: the date cases come first, then missing index numbers are filled in,
 * and only then is the cost indexed and the result tested against the exceptions. The second form
 * supplies the cached index table and does nothing else.
 */
#include "framework/capital_gains.h"

#include "framework/cpi.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

namespace {

long dateNumber(std::string_view key) { return static_cast<long>(rt::val(key)); }

}  // namespace

void CalcCapitalGain(const IndexNumbers& indexNumbers, std::string_view buyDate,
                     std::string_view sellDate, float& buyIndex, float& sellIndex,
                     rt::Currency cost, rt::Currency proceeds, rt::Currency nominalGain,
                     rt::Currency& capitalGain, bool& exception, std::string_view memo) {
  if (rt::trim(buyDate).empty() || rt::trim(sellDate).empty()) {
    capitalGain = {};
    return;
  }
  const long bought = dateNumber(buyDate);
  const long sold = dateNumber(sellDate);
  if (bought < kCgtStartDate || memo.substr(0, 2) == "NI") {
    buyIndex = 0;
    sellIndex = 0;
    capitalGain = {};
    exception = true;
    return;
  }
  if (bought > kFreezeDate && sold > kFreezeDate) {
    buyIndex = 0;
    sellIndex = 0;
    capitalGain = nominalGain;
    return;
  }
  // When the lookup fails both indexes stay 0 here; the next step still freezes the sell index,
  // and the zero buy index then ends in a gain of 0.
  if (bought <= kFreezeDate && sold > kFreezeDate && buyIndex == 0) {
    float found = 0;
    if (indexNumbers.find(buyDate, found)) {
      buyIndex = found;
      sellIndex = kFrozenIndex;
    }
  }
  if (sellIndex == 0) {
    float found = 0;
    if (sold > kFreezeDate) sellIndex = kFrozenIndex;
    else if (indexNumbers.find(sellDate, found)) sellIndex = found;
  }
  if (buyIndex == 0 || sellIndex == 0) {
    capitalGain = {};
    return;
  }
  // A cost of 1000 with indexes 61.7 and 123.4 becomes 2000, so proceeds of 2500 leave a gain of
  // 500.
  const rt::Currency indexedCost = rt::Currency::fromDouble(
      cost.toDouble() * (static_cast<double>(sellIndex) / static_cast<double>(buyIndex)));
  capitalGain = proceeds - indexedCost;
  // Adding one to the year part turns 19900315 into 19910315; a sale on that very day still gets
  // the nominal gain.
  const long anniversary = (bought / 10000 + 1) * 10000 + bought % 10000;
  if (anniversary >= sold || proceeds < cost) {
    capitalGain = nominalGain;
    exception = true;
    return;
  }
  // Proceeds here are at least the cost, so indexation may reduce the gain to 0 but never to a
  // loss.
  if (proceeds <= indexedCost) {
    capitalGain = {};
    exception = true;
  }
}

void CalcCapitalGain(const core::State& state, std::string_view buyDate, std::string_view sellDate,
                     float& buyIndex, float& sellIndex, rt::Currency cost, rt::Currency proceeds,
                     rt::Currency nominalGain, rt::Currency& capitalGain, bool& exception,
                     std::string_view memo) {
  CalcCapitalGain(IndexNumbers::cached(state), buyDate, sellDate, buyIndex, sellIndex, cost,
                  proceeds, nominalGain, capitalGain, exception, memo);
}

}  // namespace reports
