/*
 * Finds audit records by comparing raw record bytes with each key, and decodes a record only when
 * it is a key's first match. Both public searches hand whole records to the same scan, which adds
 * to one set of finds, one per key. A list in memory takes one scan and a file takes one per
 * piece, so the number of the piece's first record is carried along.
 */
#include "upkeep/trans_edit_audit.h"

#include <cerrno>
#include <optional>

#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/runtime/error.h"

namespace upkeep {

namespace {

constexpr std::size_t kLength = core::AuditListEntry::kLength;
constexpr std::size_t kAmountAt = 18, kDebitAt = 26, kCreditAt = 34;

// Builds a little-endian 64-bit integer from the top byte down; the unsigned cast stops bytes of
// 0x80 and above from spreading their sign bit. The bytes 10 27 followed by six zeros give 0x2710,
// which is 10000.
std::int64_t rawAt(std::string_view record, std::size_t offset) {
  std::uint64_t v = 0;
  for (int b = 7; b >= 0; --b)
    v = (v << 8) | static_cast<unsigned char>(record[offset + static_cast<std::size_t>(b)]);
  return static_cast<std::int64_t>(v);
}

// A key whose date is not eight characters long, such as a blank one, matches nothing.
bool matches(std::string_view record, const AuditKey& key) {
  if (key.date.size() != 8 || record.substr(0, 8) != key.date) return false;
  if (rawAt(record, kAmountAt) != key.amount.raw()) return false;
  const std::size_t at = key.side == AuditKey::Side::Debit ? kDebitAt : kCreditAt;
  // The record holds the account as a currency value, so the account number is scaled the same way
  // before comparing.
  return rawAt(record, at) == rt::Currency::fromInt(key.account).raw();
}

// Looks through whole records, the first of which is record `first`.
void scan(std::string_view records, long first, const std::vector<AuditKey>& keys,
          std::vector<AuditFind>& finds) {
  const std::size_t count = records.size() / kLength;
  for (std::size_t n = 0; n < count; ++n) {
    const std::string_view record = records.substr(n * kLength, kLength);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (!matches(record, keys[k])) continue;
      AuditFind& f = finds[k];
      const long number = first + static_cast<long>(n);
      if (f.found()) {
        f.alsoMatching.push_back(number);
        continue;
      }
      f.record = number;
      f.entry = core::AuditListEntry::read(record);
    }
  }
}

}  // namespace

std::vector<AuditFind> FindAuditItems(std::string_view auditList,
                                      const std::vector<AuditKey>& keys) {
  std::vector<AuditFind> finds(keys.size());
  scan(auditList, 1, keys, finds);
  return finds;
}

std::vector<AuditFind> FindAuditItemsInFile(const std::string& path,
                                            const std::vector<AuditKey>& keys) {
  std::vector<AuditFind> finds(keys.size());
  // Opened through a checked descriptor: a pipe in its place is refused, never waited for.
  std::optional<files::CheckedFile> checked;
  try {
    checked.emplace(path);
  } catch (const rt::Error&) {
    if (errno == EACCES) throw rt::Error(rt::Error::PermissionDenied, "Permission denied");
    if (errno == ENOENT || errno == ENOTDIR)
      throw rt::Error(rt::Error::FileNotFound, "File not found");
    throw;
  }
  // The size is a whole number of records, so a full piece ends on a record boundary and the
  // numbering holds: 5000 records are scanned from 1, 2049 and 4097.
  std::string piece(kLength * 2048, '\0');
  long first = 1;
  for (std::int64_t at = 0;;) {
    const std::size_t got = checked->readAt(at, piece.data(), piece.size());
    // A partial record at the end of the file is no record.
    const std::size_t whole = got / kLength * kLength;
    scan(std::string_view(piece).substr(0, whole), first, keys, finds);
    first += static_cast<long>(whole / kLength);
    at += static_cast<std::int64_t>(got);
    if (got != piece.size()) break;
  }
  return finds;
}

// No separator is added, so the folder must already end with one.
std::string AuditListPath(std::string_view dataFolder, std::string_view portfolio) {
  return std::string(dataFolder) + std::string(portfolio) + ".AL";
}

}  // namespace upkeep
