/*
 * Turns short record descriptions into the bytes of a transaction file. A test fills in an
 * aggregate for one of the record kinds, leaving the defaults where they suit; the matching image
 * overload lays it out as one record, and file joins such records into a whole file. Amounts are
 * given as plain doubles and pass through money on the way. Nothing is shared between calls, since
 * each builds its own Image.
 */
#pragma once
// Hand-made images of the five transaction records, field by field in stored order (see
// tests/core/record_image.h), with only the fields the clearance reads or writes named; every
// other text is blank and every other number 0. Codes are upper case, format marks and fillers
// as a pack writes them, so a packed file differs from its input only where the clearance acts.
#include <cstdint>
#include <string>
#include <vector>

#include "core/record_image.h"

namespace clearance_test {

using core_test::Image;

// Amounts are stored as whole ten-thousandths. The cast cuts towards zero, so the half is added
// with the sign of v to round to nearest: 2.5 becomes 25000, and -1.25 becomes -12500.5, cut to
// -12500.
inline std::int64_t money(double v) {
  return static_cast<std::int64_t>(v * 10000.0 + (v < 0 ? -0.5 : 0.5));
}

// By default a held purchase of 100 units; a sold lot needs type and sell set by the test.
struct Lot {
  std::string status = " ";
  std::string code{};
  std::string type = "B";
  std::int16_t no = 1;
  std::string buy{};
  std::string sell{};
  double units = 100;
  std::string memo{};
};
inline std::string image(const Lot& l) {
  Image i;
  i.text(l.status, 1).text(l.code, 8).text(l.type, 1).i16(l.no).text(l.buy, 8);
  i.fixed(money(l.units)).single(0).fixed(0).fixed(0);  // units .. buy GST
  i.text("", 8).single(0).fixed(0).fixed(0);            // instalment 2
  i.text("", 8).single(0).fixed(0).fixed(0);            // instalment 3
  i.fixed(0).single(0).single(0);                       // buy total, AUC, index
  i.text(l.sell, 8).fixed(0).fixed(0).fixed(0).fixed(0).single(0).single(0);
  i.fixed(0).fixed(0);  // gains
  i.text(l.memo, 30).text("", 6).text("", 12).text("", 3).text("", 1).i32(0);
  i.text("8", 1).text("", 47);
  return i.bytes();
}

struct Div {
  std::string status = " ";
  std::string code{};
  std::string date{};
  double franked = 0;
};
inline std::string image(const Div& d) {
  Image i;
  i.text(d.status, 1).text(d.code, 8).text(d.date, 8).text("D", 1).text("", 30);
  i.fixed(money(d.franked)).fixed(0).fixed(0).fixed(0);
  // Ten amounts no test sets; they must still be written, or what follows would move out of its
  // place.
  for (int k = 0; k < 10; ++k) i.fixed(0);
  i.fixed(0).text("", 3).fixed(0).text("8", 1).text("", 1).text("", 11);
  return i.bytes();
}

// Code, date and type start blank, so each test must choose them.
struct Opt {
  std::string status = " ";
  std::string code{};
  std::string date{};
  std::string type{};
  std::string contractNo{};
  double open = 0, contracts = 0, price = 0, commission = 0, total = 0;
  float avgCost = 0;
  double unitsPer = 1000, units = 0;
  float avgUnit = 0;
  std::string origNo{};
  double costClosed = 0, profit = 0;
  std::int16_t link = 1;
};
inline std::string image(const Opt& o) {
  Image i;
  i.text(o.status, 1).text(o.code, 6).text(o.date, 8).text(o.type, 2).text("", 8).fixed(0);
  i.text(o.contractNo, 12).fixed(money(o.open)).fixed(money(o.contracts)).fixed(money(o.price));
  // avgCost goes in as a float, unscaled; only fixed amounts pass through money.
  i.fixed(money(o.commission)).fixed(money(o.total)).single(o.avgCost);
  i.fixed(money(o.unitsPer)).fixed(money(o.units)).single(o.avgUnit);
  i.text(o.origNo, 12).fixed(money(o.costClosed)).fixed(money(o.profit));
  i.text("", 6).text("", 30).i16(o.link).text("", 8).text("", 3).text("", 6).fixed(0);
  i.text("7", 1).text("", 11);
  return i.bytes();
}

struct Dep {
  std::string status = " ";
  std::string code{};
  std::string date{};
  std::string type = "C";
  std::string details{};
  double deposit = 0;
  float rate = 0;
  std::int16_t period = 0;
  double interest = 0, expenses = 0, gst = 0;
};
inline std::string image(const Dep& d) {
  Image i;
  i.text(d.status, 1).text(d.code, 6).text(d.date, 8).text(d.type, 1).text(d.details, 30);
  i.fixed(money(d.deposit)).single(d.rate).i16(d.period);
  i.fixed(money(d.interest)).fixed(money(d.expenses)).fixed(money(d.gst));
  i.text("8", 1).text("", 11);
  return i.bytes();
}

struct Pro {
  std::string status = " ";
  std::string code{};
  std::string date{};
  std::string type{};
  std::string details{};
  double purchase = 0, sale = 0, loan = 0, expenses = 0, income = 0;
};
inline std::string image(const Pro& p) {
  Image i;
  i.text(p.status, 1).text(p.code, 6).text(p.date, 8).text(p.type, 1).text(p.details, 30);
  // The closing zero holds the place of an amount between loan and expenses.
  i.fixed(money(p.purchase)).fixed(money(p.sale)).fixed(money(p.loan)).fixed(0);
  i.fixed(money(p.expenses)).fixed(money(p.income)).fixed(0);
  i.text("8", 1).text("", 25);
  return i.bytes();
}

// The record type picks the image overload. Records are joined in the order given, with no
// separator and no sorting, so a test that needs sorted input must list it sorted; an empty vector
// gives an empty string.
template <class R>
std::string file(const std::vector<R>& records) {
  std::string bytes;
  for (const R& r : records) bytes += image(r);
  return bytes;
}

}  // namespace clearance_test
