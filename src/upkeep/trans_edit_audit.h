#pragma once
// The audit-list items behind an edited equity transaction: the purchase, sale or dividend
// posting that data entry made, found by its date, amount and one account. The list is read
// once for every item asked for; an item that several records match equally is reported with
// all of them, so the caller never picks one on a guess.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "platform/runtime/currency.h"

namespace upkeep {

// What is sought: the date key "yyyymmdd" (all eight characters compared), the amount to the
// 1/10000, and the debit or the credit account.
struct AuditKey {
  enum class Side { Debit, Credit };
  std::string date;
  rt::Currency amount;
  Side side = Side::Debit;
  std::int32_t account = 0;
};

struct AuditFind {
  long record = 0;  // the first matching record (from 1); 0 when none matches
  core::AuditListEntry entry;
  std::vector<long> alsoMatching;  // later records matching just as well
  bool found() const { return record > 0; }
  bool ambiguous() const { return !alsoMatching.empty(); }
};

// One answer per key, in the keys' order, from the bytes of an audit list.
std::vector<AuditFind> FindAuditItems(std::string_view auditList,
                                      const std::vector<AuditKey>& keys);
// The same from the audit-list file, read once in pieces (a long list is never held whole).
// A failure to read throws rt::Error.
std::vector<AuditFind> FindAuditItemsInFile(const std::string& path,
                                            const std::vector<AuditKey>& keys);

// The audit list of the open portfolio: "<portfolio>.AL" of the data folder.
std::string AuditListPath(std::string_view dataFolder, std::string_view portfolio);

}  // namespace upkeep
