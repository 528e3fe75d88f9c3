#pragma once
// Hand-made images of trading records for the report tests: the fields a case sets, the rest
// blank or 0, each appended in stored order.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/record_image.h"

namespace reports_test {

inline std::int64_t raw(double v) { return std::llround(v * 10000); }

// The fields of a lot that these cases set; the rest stay blank or 0.
struct Lot {
  std::string status = " ", code = "BHP", type = "B", buyDate = "20060301";
  double units = 1000;
  float buyPrice = 1;
  double buyCosts = 0, buyGst = 0;
  std::string inst2Date = "";
  float inst2Price = 0;
  double inst2Costs = 0, inst2Gst = 0;
  std::string inst3Date = "";
  float inst3Price = 0;
  double inst3Costs = 0, inst3Gst = 0;
  double buyTotal = 1000;
  float buyAuc = 1, buyIndex = 0;
  std::string sellDate = "";
  double sellPrice = 0, sellCosts = 0, sellGst = 0, sellTotal = 0;
  float sellAuc = 0, sellIndex = 0;
  double capitalGain = 0, gainLoss = 0;
  std::string memo = "a lot";
  std::int32_t indClass = 5;
};

inline std::string image(const Lot& l) {
  core_test::Image i;
  i.text(l.status, 1).text(l.code, 8).text(l.type, 1).i16(7).text(l.buyDate, 8);
  i.fixed(raw(l.units)).single(l.buyPrice).fixed(raw(l.buyCosts)).fixed(raw(l.buyGst));
  i.text(l.inst2Date, 8).single(l.inst2Price).fixed(raw(l.inst2Costs)).fixed(raw(l.inst2Gst));
  i.text(l.inst3Date, 8).single(l.inst3Price).fixed(raw(l.inst3Costs)).fixed(raw(l.inst3Gst));
  i.fixed(raw(l.buyTotal)).single(l.buyAuc).single(l.buyIndex);
  i.text(l.sellDate, 8).fixed(raw(l.sellPrice)).fixed(raw(l.sellCosts)).fixed(raw(l.sellGst));
  i.fixed(raw(l.sellTotal)).single(l.sellAuc).single(l.sellIndex);
  i.fixed(raw(l.capitalGain)).fixed(raw(l.gainLoss));
  i.text(l.memo, 30).text("BR1", 6).text("C123", 12).text("101", 3).text(" ", 1).i32(l.indClass);
  i.text("8", 1).text("", 47);
  return i.bytes();
}

}  // namespace reports_test
