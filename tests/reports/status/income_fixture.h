/*
 * Turns short lists of plain amounts into the bytes of a dividend or deposit file. A test fills
 * Div or Dep values by position, the image functions copy them into core records and convert
 * amounts to Currency, and the written records are joined in list order.
 */
#pragma once
// Dividend and deposit files of the income report tests, made by the record writers.
#include <string>
#include <vector>

#include "core/records.h"
#include "platform/runtime/currency.h"

namespace status_test {

// Field order matters, since tests initialise by position. A blank status is a live record, and
// the tests use X for a removed one.
struct Div {
  std::string code, date;
  double franked = 0, unfranked = 0, imputed = 0, withholding = 0, ext0 = 0, ext1 = 0;
  std::string status = " ", type = "D";
};

struct Dep {
  std::string code, date, type = "I";
  double deposit = 0, interest = 0, expenses = 0, gst = 0;
  std::string status = " ";
};

inline std::string DividendImages(const std::vector<Div>& list) {
  const auto m = rt::Currency::fromDouble;
  std::string bytes;
  for (const Div& d : list) {
    core::DividendRecord r;
    r.Status = d.status;
    r.Code = d.code;
    r.DivDate = d.date;
    r.DivType = d.type;
    r.Franked = m(d.franked);
    r.Unfranked = m(d.unfranked);
    r.ImputedCredit = m(d.imputed);
    r.WithholdingTax = m(d.withholding);
    r.ExtendedAmounts[0] = m(d.ext0);
    r.ExtendedAmounts[1] = m(d.ext1);
    // Records follow one another with nothing between them, so an empty list gives an empty file.
    bytes += r.write();
  }
  return bytes;
}

inline std::string DepositImages(const std::vector<Dep>& list) {
  const auto m = rt::Currency::fromDouble;
  std::string bytes;
  for (const Dep& d : list) {
    core::DepositRecord r;
    r.Status = d.status;
    r.DepositCode = d.code;
    r.TransDate = d.date;
    r.DepType = d.type;
    r.Deposit = m(d.deposit);
    r.Interest = m(d.interest);
    r.Expenses = m(d.expenses);
    r.GSTPaid = m(d.gst);
    bytes += r.write();
  }
  return bytes;
}

}  // namespace status_test
