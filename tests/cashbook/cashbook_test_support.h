#pragma once
// Hand-made images of the cash book's records, built field by field without the record code.
#include <cstdint>
#include <string>

#include "core/record_image.h"

namespace cashbook_test {

using core_test::Image;

constexpr std::int64_t raw(double v) {
  return static_cast<std::int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5));
}

// An audit-list entry as the cash book writes a new one: the spare bytes zero.
inline std::string alImage(const std::string& date, const std::string& ref, double amount,
                           double debit, double credit, const std::string& particulars,
                           const std::string& reconciled = "") {
  Image i;
  i.text(date, 8)
      .text(ref, 10)
      .fixed(raw(amount))
      .fixed(raw(debit))
      .fixed(raw(credit))
      .text(particulars, 50)
      .text(reconciled, 1);
  return i.bytes() + std::string(35, '\0');
}

inline std::string cbImage(std::int32_t account, const std::string& date, const std::string& ref,
                           double amount, double balance, const std::string& particulars,
                           const std::string& reconciled, std::int32_t contra) {
  Image i;
  i.i32(account)
      .text(date, 8)
      .text(ref, 10)
      .fixed(raw(amount))
      .fixed(raw(balance))
      .text(particulars, 50)
      .text(reconciled, 1)
      .i32(contra)
      .text("", 35);
  return i.bytes();
}

// The chart of the tests: two banks, a heading of each kind, a protected account, and a line
// that quotes a name holding a comma.
inline const char* kChart =
    "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n105,A,Savings\r\n"
    "\"150\",B,\"Cash, cheque\"\r\n200,H,Income\r\n230,I,Share Sales\r\n600,H,Expenses\r\n"
    "601,E,Bank Fees\r\n610,E,Office Expenses\r\n";

}  // namespace cashbook_test
