/*
 * Tests stored amounts and date keys for soundness, gathers the faults found into a list, and
 * words that list for the person. The list is built record by record in file order, and the
 * message functions only read it.
 */
#include "core/damage.h"

#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"

namespace core {

// Both bounds are exclusive: 99,999,999,999.9999 passes, 100,000,000,000 of either sign does not.
bool SoundAmount(rt::Currency amount) {
  return amount.raw() < kAmountLimitRaw && amount.raw() > -kAmountLimitRaw;
}

bool SoundDateKey(std::string_view key) {
  return rt::trimView(key).empty() || rt::fromKey(key).has_value();
}

// Only the last entry is compared, so a record's faults must be noted one after another: records
// 4, 4, 5 give two entries, but 4, 5, 4 give three.
void NoteDamage(std::vector<Damage>& damage, std::int64_t record, std::string_view what) {
  if (!damage.empty() && damage.back().record == record) {
    damage.back().what += "; " + std::string(what);
    return;
  }
  damage.push_back({record, std::string(what)});
}

// With 100-byte records, 250 bytes report record 3. A zero length returns before it can divide.
void NoteCutShort(std::size_t fileLength, std::size_t recordLength, std::vector<Damage>& damage) {
  if (recordLength == 0 || fileLength % recordLength == 0) return;
  damage.push_back({static_cast<std::int64_t>(fileLength / recordLength) + 1, kCutShort});
}

namespace {

std::string damageMessage(std::string_view unit, std::string_view fileName,
                          const std::vector<Damage>& damage, std::string_view after) {
  constexpr std::size_t kListed = 10;
  std::string text = "Some " + std::string(unit) + "s of " + std::string(fileName) +
                     " are damaged:";
  for (std::size_t i = 0; i < damage.size() && i < kListed; ++i)
    text += "\r\n" + std::string(unit) + " " + std::to_string(damage[i].record) + ": " +
            damage[i].what;
  // Twelve entries give ten lines and "and 2 more".
  if (damage.size() > kListed)
    text += "\r\nand " + std::to_string(damage.size() - kListed) + " more";
  if (!after.empty()) text += "\r\n\r\n" + std::string(after);
  return text;
}

}  // namespace

std::string DamageMessage(std::string_view fileName, const std::vector<Damage>& damage,
                          std::string_view after) {
  return damageMessage("record", fileName, damage, after);
}

std::string LineDamageMessage(std::string_view fileName, const std::vector<Damage>& damage,
                              std::string_view after) {
  return damageMessage("line", fileName, damage, after);
}

}  // namespace core
