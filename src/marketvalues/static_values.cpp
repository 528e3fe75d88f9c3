/*
 * Reads a list of codes and fixed amounts into pairs of text, answers what a code is worth, and
 * turns edited rows back into the text of the file. Both lookups go through ReadStaticPairs and
 * compare codes by the same key, so they agree on which pair counts. Amounts stay text until one
 * is asked for, so an amount that cannot be held still reaches the list window as it was read.
 */
#include "marketvalues/static_values.h"

#include "core/entry.h"
#include "core/file_number.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace marketvalues {

namespace {

std::string keyOf(std::string_view code) { return rt::upper(rt::trim(code)); }

// Beyond what can be entered: no usable amount.
rt::Currency amountOf(std::string_view text) {
  return core::FieldAmount(text).value_or(rt::Currency{});
}

// Takes an optional sign, then digits with at most one point and at least one digit: "-.5" and
// "12." pass, "1,234", "1E3" and "." do not. A blank also fails, so the text must be trimmed
// first.
bool plainNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') digit = true;
    else if (text[i] == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

}  // namespace

std::string StaticValuesPath(const core::State& state) {
  return core::SharedList::StaticValues(state).path();
}

bool DamagedStaticAmount(std::string_view amount) { return !core::FieldAmount(amount); }

std::vector<StaticPair> ReadStaticPairs(const std::string& path) {
  std::vector<core::Damage> damaged;
  return ReadStaticPairs(path, damaged);
}

std::vector<StaticPair> ReadStaticPairs(const std::string& path,
                                        std::vector<core::Damage>& damaged) {
  std::vector<StaticPair> pairs;
  if (!files::fileIsThere(path)) return pairs;
  files::TextReader reader(path);
  while (!reader.eof()) {
    StaticPair pair;
    pair.code = reader.readItem();
    if (!reader.eof()) {
      // Taken before the amount is read, so that read cannot move the line number noted for a
      // damaged amount.
      const auto line = static_cast<std::int64_t>(reader.line());
      pair.amount = reader.readItem();
      if (DamagedStaticAmount(pair.amount)) core::NoteDamage(damaged, line, kStaticAmountDamage);
    }
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

std::string StaticAmountText(double amount) { return rt::format(amount, "#######.00##"); }

rt::Currency StaticValue(const core::State& state, std::string_view code) {
  const std::string key = keyOf(code);
  if (key.empty()) return {};
  try {
    for (const StaticPair& pair : ReadStaticPairs(StaticValuesPath(state)))
      if (keyOf(pair.code) == key) return amountOf(pair.amount);
  } catch (const rt::Error&) {
    // An unreadable list gives no static amount.
  }
  return {};
}

StaticValues::StaticValues(const core::State& state) {
  // try_emplace leaves an entry already there alone: of "abc,1" and "ABC,2" the amount 1 stays, as
  // StaticValue would answer.
  for (const StaticPair& pair : ReadStaticPairs(StaticValuesPath(state)))
    amounts_.try_emplace(keyOf(pair.code), amountOf(pair.amount));
}

rt::Currency StaticValues::operator()(std::string_view code) const {
  const std::string key = keyOf(code);
  // A pair with a blank code is stored under the empty key; this test keeps it from being found.
  if (key.empty()) return {};
  const auto it = amounts_.find(key);
  return it == amounts_.end() ? rt::Currency{} : it->second;
}

std::string StaticValuesText(const std::vector<StaticPair>& rows) {
  std::string bytes;
  for (const StaticPair& row : rows) {
    const std::string code = keyOf(row.code);
    const std::string amount = rt::trim(row.amount);
    if (code.empty() || amount.empty() || !rt::isNumeric(amount)) continue;
    // A damaged amount is the file's own: it goes back as it came, never reformed.
    const bool asItStands = plainNumber(amount) || DamagedStaticAmount(amount);
    // Code " abc " with amount "1,234.5" becomes "ABC,1234.50"; left in, the thousands comma would
    // end the amount after the 1.
    bytes += code + "," + (asItStands ? amount : StaticAmountText(rt::toNumber(amount)));
    bytes += "\r\n";
  }
  return bytes;
}

void WriteStaticValues(const core::State& state, const std::vector<StaticPair>& rows) {
  // The text handed in is replaced whole, so a line of the file that is not among the rows is not
  // kept.
  core::SharedList::StaticValues(state).update([&](std::string& bytes) {
    bytes = StaticValuesText(rows);
    return true;
  });
}

}  // namespace marketvalues
