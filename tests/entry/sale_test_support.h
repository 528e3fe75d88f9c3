#pragma once
// Hand-made images of whole trading records, sale and instalment fields included, for the
// tests of the sale, the instalments and the short sells.
#include <string>

#include "savers_test_support.h"

namespace entry_test {

struct Instalment {
  std::string date{};
  float price = 0;
  double costs = 0, gst = 0;
};

struct Parcel {
  std::string status{}, code{}, type{};
  std::int16_t transNo = 1;
  std::string buyDate{};
  double units = 0;
  float price = 0;
  double costs = 0, gst = 0;
  Instalment inst2{}, inst3{};
  double total = 0;
  float auc = 0, index = 0;
  std::string sellDate{};
  double sellPrice = 0, sellCosts = 0, sellGst = 0, sellTotal = 0;
  float sellAuc = 0, sellIndex = 0;
  double capitalGain = 0, gainLoss = 0;
  std::string memo{}, broker{}, cert{}, bank{}, instInd{};
  std::int32_t indClass = 0;
  std::string formatMark = "8";
};

inline std::string parcelImage(const Parcel& p) {
  Image i;
  i.text(p.status, 1)
      .text(p.code, 8)
      .text(p.type, 1)
      .i16(p.transNo)
      .text(p.buyDate, 8)
      .fixed(money(p.units))
      .single(p.price)
      .fixed(money(p.costs))
      .fixed(money(p.gst));
  for (const Instalment* in : {&p.inst2, &p.inst3})
    i.text(in->date, 8).single(in->price).fixed(money(in->costs)).fixed(money(in->gst));
  i.fixed(money(p.total)).single(p.auc).single(p.index);
  i.text(p.sellDate, 8)
      .fixed(money(p.sellPrice))
      .fixed(money(p.sellCosts))
      .fixed(money(p.sellGst))
      .fixed(money(p.sellTotal))
      .single(p.sellAuc)
      .single(p.sellIndex)
      .fixed(money(p.capitalGain))
      .fixed(money(p.gainLoss));
  i.text(p.memo, 30)
      .text(p.broker, 6)
      .text(p.cert, 12)
      .text(p.bank, 3)
      .text(p.instInd, 1)
      .i32(p.indClass)
      .text(p.formatMark, 1)
      .text("", 47);
  return i.bytes();
}

inline std::string parcelImages(std::initializer_list<Parcel> parcels) {
  std::string bytes;
  for (const Parcel& p : parcels) bytes += parcelImage(p);
  return bytes;
}

// A parcel of 1000 BHP bought at 1.50 with costs 20 and GST 2 (1522), of which 400 are sold
// on 1/7/03 at 2.00 with brokerage 15 and GST 1.5: the sold piece takes 400/1000 of the
// purchase (8, 0.8, 608.8) and the whole of the sale (800 - 16.5 = 783.5, a gain of 174.7);
// the remainder keeps 600 (12, 1.2, 913.2).
struct Split {
  Parcel sold, rest;
};
inline Split SplitBhp(const Parcel& whole) {
  Split s{whole, whole};
  s.sold.type = "S";
  s.sold.units = 400;
  s.sold.costs = 8;
  s.sold.gst = 0.8;
  s.sold.total = 608.8;
  s.sold.sellDate = "20030701";
  s.sold.sellPrice = 2;
  s.sold.sellCosts = 15;
  s.sold.sellGst = 1.5;
  s.sold.sellTotal = 783.5;
  s.sold.sellAuc = 1.95875f;  // 783.5 / 400
  s.sold.gainLoss = 174.7;
  s.sold.capitalGain = 174.7;
  s.rest.units = 600;
  s.rest.costs = 12;
  s.rest.gst = 1.2;
  s.rest.total = 913.2;
  return s;
}

}  // namespace entry_test
