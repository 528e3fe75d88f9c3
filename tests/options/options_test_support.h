#pragma once
// Hand-made images of option records, built field by field without the record code, and the
// state of an option entry about to be saved.
#include <string>

#include "core/record_image.h"
#include "entry/savers_test_support.h"

namespace options_test {

using core_test::Image;
using entry_test::money;

// The fields of one option record; every other field blank or 0.
struct Opt {
  std::string code{}, date{}, type{}, expiry{};
  double strike = 0;
  std::string contractNo{};
  double open = 0, contracts = 0, price = 0, commission = 0, total = 0;
  float avgContract = 0;
  double perContract = 0, units = 0;
  float avgUnit = 0;
  std::string origNo{};
  double costClosed = 0, profit = 0;
  std::string broker{}, memo{};
  std::int16_t link = 0;
  std::string origDate{}, bank{}, origCode{};
  double gst = 0;
  std::string mark{}, status{};
};

inline std::string optImage(const Opt& o) {
  Image i;
  i.text(o.status, 1)
      .text(o.code, 6)
      .text(o.date, 8)
      .text(o.type, 2)
      .text(o.expiry, 8)
      .fixed(money(o.strike))
      .text(o.contractNo, 12)
      .fixed(money(o.open))
      .fixed(money(o.contracts))
      .fixed(money(o.price))
      .fixed(money(o.commission))
      .fixed(money(o.total))
      .single(o.avgContract)
      .fixed(money(o.perContract))
      .fixed(money(o.units))
      .single(o.avgUnit)
      .text(o.origNo, 12)
      .fixed(money(o.costClosed))
      .fixed(money(o.profit))
      .text(o.broker, 6)
      .text(o.memo, 30)
      .i16(o.link)
      .text(o.origDate, 8)
      .text(o.bank, 3)
      .text(o.origCode, 6)
      .fixed(money(o.gst))
      .text(o.mark, 1)
      .text("", 11);
  return i.bytes();
}

// An opening record as a person saved it: `n` contracts of 1000 units at `avg` a contract.
inline Opt opening(const std::string& type, const std::string& code, std::int16_t link,
                   const std::string& contractNo, double n, double open, double total, float avg) {
  Opt o;
  o.code = code;
  o.date = "20040301";
  o.type = type;
  o.expiry = "18/12/04";
  o.strike = 4.5;
  o.contractNo = contractNo;
  o.open = open;
  o.contracts = n;
  o.price = avg;
  o.total = total;
  o.avgContract = avg;
  o.perContract = 1000;
  o.units = n * 1000;
  o.avgUnit = avg / 1000;
  o.link = link;
  o.bank = "101";
  o.mark = "7";
  return o;
}

}  // namespace options_test
