#include "upkeep/trans_edit_audit.h"

namespace upkeep {

namespace {

constexpr std::size_t kLength = core::AuditListEntry::kLength;
constexpr std::size_t kAmountAt = 18, kDebitAt = 26, kCreditAt = 34;

std::int64_t rawAt(std::string_view record, std::size_t offset) {
  std::uint64_t v = 0;
  for (int b = 7; b >= 0; --b)
    v = (v << 8) | static_cast<unsigned char>(record[offset + static_cast<std::size_t>(b)]);
  return static_cast<std::int64_t>(v);
}

bool matches(std::string_view record, const AuditKey& key) {
  if (key.date.size() != 8 || record.substr(0, 8) != key.date) return false;
  if (rawAt(record, kAmountAt) != key.amount.raw()) return false;
  const std::size_t at = key.side == AuditKey::Side::Debit ? kDebitAt : kCreditAt;
  return rawAt(record, at) == rt::Currency::fromInt(key.account).raw();
}

}  // namespace

std::vector<AuditFind> FindAuditItems(std::string_view auditList,
                                      const std::vector<AuditKey>& keys) {
  std::vector<AuditFind> finds(keys.size());
  const std::size_t count = auditList.size() / kLength;
  for (std::size_t n = 0; n < count; ++n) {
    const std::string_view record = auditList.substr(n * kLength, kLength);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (!matches(record, keys[k])) continue;
      AuditFind& f = finds[k];
      if (f.found()) {
        f.alsoMatching.push_back(static_cast<long>(n + 1));
        continue;
      }
      f.record = static_cast<long>(n + 1);
      f.entry = core::AuditListEntry::read(record);
    }
  }
  return finds;
}

std::string AuditListPath(std::string_view dataFolder, std::string_view portfolio) {
  return std::string(dataFolder) + std::string(portfolio) + ".AL";
}

core::AuditListEntry BlankedAuditItem(const core::AuditListEntry& item) {
  core::AuditListEntry blank;
  blank.Reconciled = item.Reconciled;
  blank.Spare = std::string(35, ' ');
  return blank;
}

}  // namespace upkeep
