#pragma once
// Hand-made trading and dividend records for the selective lists' tests, field by field in
// stored order (tests/core/record_image.h), never through the record code.
#include <array>
#include <cmath>
#include <string>

#include "core/record_image.h"

namespace selective_test {

inline std::int64_t money(double v) { return std::llround(v * 10000); }

struct Lot {
  std::string status = " ";
  std::string code = "ABC";
  std::string type = "B";
  int transNo = 1;
  std::string buyDate = "20010301";
  double units = 0, buyTotal = 0;
  std::string memo = "";
  std::string broker = "";
  std::string mark = "6";
  std::string spare = "old filler";
};

inline std::string lotImage(const Lot& l) {
  core_test::Image im;
  im.text(l.status, 1).text(l.code, 8).text(l.type, 1).i16(static_cast<std::int16_t>(l.transNo));
  im.text(l.buyDate, 8).fixed(money(l.units)).single(1.5f).fixed(money(30)).fixed(money(3));
  im.text("", 8).single(0).fixed(0).fixed(0);                              // second instalment
  im.text("", 8).single(0).fixed(0).fixed(0);                              // third instalment
  im.fixed(money(l.buyTotal)).single(1.83f).single(0);                     // total, average, index
  im.text("", 8).fixed(0).fixed(0).fixed(0).fixed(0).single(0).single(0);  // the sale
  im.fixed(0).fixed(0);  // capital gain, gain or loss
  im.text(l.memo, 30).text(l.broker, 6).text("C1", 12).text("001", 3).text("", 1).i32(7);
  im.text(l.mark, 1).text(l.spare, 47);
  return im.bytes();
}

struct Div {
  std::string status = " ";
  std::string code = "ABC";
  std::string date = "20010315";
  std::string memo = "";
  double franked = 0, unfranked = 0, withheld = 0, imputed = 0;
  std::array<double, 10> extended{};
  std::string bank = "001";
  std::string mark = "6";
  std::string unconfirmed = " ";
  std::string spare = "old filler";
};

inline std::string divImage(const Div& d) {
  core_test::Image im;
  im.text(d.status, 1).text(d.code, 8).text(d.date, 8).text("D", 1).text(d.memo, 30);
  im.fixed(money(d.franked)).fixed(money(d.unfranked)).fixed(money(d.withheld));
  im.fixed(money(d.imputed));
  for (double e : d.extended) im.fixed(money(e));
  im.fixed(0).text(d.bank, 3).fixed(0).text(d.mark, 1).text(d.unconfirmed, 1).text(d.spare, 11);
  return im.bytes();
}

// The work record of a source record: the code in capitals, mark "8", the spare blank.
inline Lot worked(Lot l, const std::string& upperCode) {
  l.code = upperCode;
  l.mark = "8";
  l.spare = "";
  return l;
}
inline Div worked(Div d, const std::string& upperCode) {
  d.code = upperCode;
  d.mark = "8";
  d.spare = "";
  return d;
}

}  // namespace selective_test
