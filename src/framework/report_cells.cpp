#include "framework/report_cells.h"

#include <cmath>
#include <cstring>

#include "core/damage.h"
#include "core/entry.h"
#include "core/errors.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "platform/files/bytes.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace reports {

std::vector<std::string_view> LiveRecords(const std::string& bytes, std::size_t length) {
  std::vector<std::string_view> records;
  records.reserve(bytes.size() / length);
  for (std::size_t n = 0; n + length <= bytes.size(); n += length)
    if (bytes[n] != core::kRemovalMark)
      records.push_back(std::string_view(bytes).substr(n, length));
  return records;
}

std::string DamagedLotsMessage(std::string_view fileName, const std::string& bytes,
                               std::string_view report) {
  constexpr std::size_t length = core::TradingRecord::kLength;
  std::vector<core::Damage> damage;
  for (std::size_t n = 0; n + length <= bytes.size(); n += length) {
    const std::string_view record = std::string_view(bytes).substr(n, length);
    if (record[0] == core::kRemovalMark) continue;
    const char type = record[core::TradingRecord::kTransTypeField.offset];
    if (type != 'B' && type != '1' && type != '2' && type != '3' && type != 'Z') continue;
    const ParcelFields r = ReadParcelFields(record);
    const rt::Currency cost = type == 'Z' ? r.SellTotal : r.BuyTotal;
    if (core::SoundAmount(r.Units) && core::SoundAmount(cost)) continue;
    core::NoteDamage(damage, static_cast<std::int64_t>(n / length) + 1, core::kAmountDamage);
  }
  if (damage.empty()) return {};
  return core::DamageMessage(fileName, damage,
                             "The " + std::string(report) +
                                 " cannot be made from them: type their amounts afresh in the "
                                 "transaction list, or delete their rows.");
}

void AdjFnt(const core::State& state, ui::Grid& grid, int element, ui::Color colour) {
  const auto& e = state.ReportStyleTable.at(element);
  // Losses are marked cell after cell from a table that seldom changes: each element's font is
  // read again only when its fields change. Each thread keeps its own.
  struct Reading {
    std::array<std::string, 7> fields;
    ui::Font font;
  };
  thread_local std::array<std::optional<Reading>, 8> readings;
  auto& reading = readings.at(static_cast<std::size_t>(element));
  if (!reading || reading->fields != e)
    reading = Reading{e, ui::Font{e[0], rt::toNumber(e[1]), TruthOf(e[2]), TruthOf(e[3]),
                                  TruthOf(e[4]), TruthOf(e[5])}};
  const ui::Font& f = reading->font;
  grid.SetFont(f.name, f.size, f.bold, f.italic, f.underline, f.strikethrough, colour, false,
               false);
}

rt::Currency CurrencyOf(double value) {
  // The product is within 2.2e-4 of the shortest decimal's ten-thousandths below 1e12 (two
  // roundings of a double's precision), so a fraction more than 1e-3 from a half rounds alike.
  const double scaled = value * 10000;
  if (std::fabs(scaled) < 1e12) {
    const double below = std::floor(scaled);
    const double part = scaled - below;
    if (std::fabs(part - 0.5) > 1e-3)
      return rt::Currency::fromRaw(static_cast<std::int64_t>(part < 0.5 ? below : below + 1));
  }
  return rt::Currency::fromDouble(value);
}

double ShownFigure(double value) {
  (void)rt::Currency::fromDouble(value);
  return value;
}

double ShownStoredFigure(double value) {
  if (!core::AmountOfNumber(value)) throw core::AmountPastLimit();
  return value;
}

bool RunReportBuilder(core::ErrorHost& errors, const std::function<void()>& build) {
  try {
    build();
    return true;
  } catch (...) {
    bool ok = true;
    core::ShowError(errors, ok);
    return false;
  }
}

namespace {

// An amount rounded half away from zero to `places` (2 or 3) as "[whole].ff" (a whole part of
// nought written as "0" with `leadingZero`, else not at all), between `negativeBefore` and
// `negativeAfter` when the amount is negative and before `positiveAfter` otherwise.
std::string placesText(rt::Currency value, int places, bool leadingZero,
                       std::string_view negativeBefore, std::string_view negativeAfter,
                       std::string_view positiveAfter) {
  const std::int64_t raw = value.raw();
  const bool negative = raw < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw)
                                           : static_cast<std::uint64_t>(raw);
  const std::uint64_t unit = places == 2 ? 100 : 10;
  std::uint64_t figure = magnitude / unit + (magnitude % unit >= unit / 2 ? 1 : 0);
  const std::string_view before = negative ? negativeBefore : std::string_view();
  const std::string_view after = negative ? negativeAfter : positiveAfter;
  char text[48];
  char* end = text + sizeof text;
  char* at = end - after.size();
  // An empty view may hold no pointer at all, which memcpy must not be given.
  if (!after.empty()) std::memcpy(at, after.data(), after.size());
  for (int k = 0; k < places; ++k, figure /= 10) *--at = static_cast<char>('0' + figure % 10);
  *--at = '.';
  if (figure == 0 && leadingZero) *--at = '0';
  for (; figure != 0; figure /= 10) *--at = static_cast<char>('0' + figure % 10);
  at -= before.size();
  if (!before.empty()) std::memcpy(at, before.data(), before.size());
  return std::string(at, end);
}

std::string centsText(rt::Currency value, bool leadingZero, std::string_view negativeBefore,
                      std::string_view negativeAfter, std::string_view positiveAfter) {
  return placesText(value, 2, leadingZero, negativeBefore, negativeAfter, positiveAfter);
}

}  // namespace

// A negative amount takes the bracketed section whatever it rounds to.
std::string AmountText(rt::Currency value) {
  char buffer[kAmountRoom];
  return std::string(AmountChars(value, buffer));
}

std::string_view AmountChars(rt::Currency value, char (&buffer)[kAmountRoom]) {
  // Two figures at a time from a table: a report writes this for most of its cells.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const std::int64_t raw = value.raw();
  const bool negative = raw < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw)
                                           : static_cast<std::uint64_t>(raw);
  std::uint64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
  char* const end = buffer + kAmountRoom;
  char* at = end;
  *--at = negative ? ')' : ' ';
  at -= 2;
  std::memcpy(at, kPairs + 2 * (cents % 100), 2);
  cents /= 100;
  *--at = '.';
  // No figure before the point for an amount under a dollar, as the pattern writes it.
  for (; cents >= 100; cents /= 100) {
    at -= 2;
    std::memcpy(at, kPairs + 2 * (cents % 100), 2);
  }
  if (cents >= 10) {
    at -= 2;
    std::memcpy(at, kPairs + 2 * cents, 2);
  } else if (cents != 0) {
    *--at = static_cast<char>('0' + cents);
  }
  if (negative) *--at = '(';
  return {at, static_cast<std::size_t>(end - at)};
}

std::string LotPercentText(rt::Currency value) { return centsText(value, true, "(", "%)", "% "); }

std::string CodePercentText(rt::Currency value) { return centsText(value, true, "-", "%", "%"); }

std::string ThousandthsText(rt::Currency value) {
  return placesText(value, 3, false, "(", ")", " ");
}

ParcelFields ReadParcelFields(std::string_view record) {
  using R = core::TradingRecord;
  // Where the record keeps the fields its own table names no offset for.
  constexpr std::size_t kBuyAuc = 112, kBuyIndex = 116, kSellTotal = 152, kSellAuc = 160,
                        kMemo = 184, kMemoWidth = 30, kIndClass = 236;
  const files::ByteReader reader(record);
  ParcelFields p;
  p.Code = record.substr(R::kCodeField.offset, R::kCodeField.width);
  p.TransType = record.substr(R::kTransTypeField.offset, R::kTransTypeField.width);
  p.BuyDate = record.substr(R::kBuyDateField.offset, R::kBuyDateField.width);
  p.SellDate = record.substr(R::kSellDateField.offset, R::kSellDateField.width);
  p.Memo = record.substr(kMemo, kMemoWidth);
  p.TransNo = reader.getI16(R::kTransNoOffset);
  p.Units = rt::Currency::fromRaw(reader.getI64(R::kUnitsOffset));
  p.BuyTotal = rt::Currency::fromRaw(reader.getI64(R::kBuyTotalOffset));
  p.SellTotal = rt::Currency::fromRaw(reader.getI64(kSellTotal));
  p.BuyAUC = reader.getF32(kBuyAuc);
  p.BuyIndex = reader.getF32(kBuyIndex);
  p.SellAUC = reader.getF32(kSellAuc);
  p.IndClass = reader.getI32(kIndClass);
  return p;
}

void AdjustedFonts::read(int element) {
  auto& font = fonts_.at(static_cast<std::size_t>(element));
  if (!font) {
    const auto& e = state_.ReportStyleTable.at(element);
    font = ui::Font{e[0],          rt::toNumber(e[1]), TruthOf(e[2]),
                    TruthOf(e[3]), TruthOf(e[4]),      TruthOf(e[5])};
  }
}

void AdjustedFonts::apply(ui::Grid& grid, int element, ui::Color colour) {
  read(element);
  const auto& font = fonts_.at(static_cast<std::size_t>(element));
  grid.SetFont(font->name, font->size, font->bold, font->italic, font->underline,
               font->strikethrough, colour, false, false);
}

}  // namespace reports
