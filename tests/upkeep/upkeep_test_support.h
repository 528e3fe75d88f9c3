#pragma once
// A data folder of its own for each test of the upkeep tools, and hand-made images of the
// trading and dividend records they read and write, built field by field without the record
// code.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/dates_numbers.h"
#include "core/record_image.h"
#include "core/state.h"
#include "platform/files/temp_folder.h"

namespace upkeep_test {

using core_test::Image;

// Money as stored: value x 10,000.
constexpr std::int64_t money(double v) {
  return static_cast<std::int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5));
}

// The fields of a trading record the upkeep tools look at; every other one blank or 0.
struct Lot {
  std::string status = " ";
  std::string code = "ABC", type = "B";
  std::int16_t transNo = 1;
  std::string buyDate = "20040315";
  double units = 0;
  float price = 0;
  double costs = 0, gst = 0;
  std::string inst2Date{};
  float inst2Price = 0;
  double inst2Costs = 0, inst2Gst = 0;
  double total = 0;
  float auc = 0;
  std::string memo{};
  std::string mark = "8";
  float buyIndex = 0;
  std::string sellDate{};
  double sellTotal = 0;
  float sellIndex = 0;
  double capitalGain = 0, gainLoss = 0;
};

inline std::string lotImage(const Lot& l) {
  Image i;
  i.text(l.status, 1)
      .text(l.code, 8)
      .text(l.type, 1)
      .i16(l.transNo)
      .text(l.buyDate, 8)
      .fixed(money(l.units))
      .single(l.price)
      .fixed(money(l.costs))
      .fixed(money(l.gst))
      .text(l.inst2Date, 8)
      .single(l.inst2Price)
      .fixed(money(l.inst2Costs))
      .fixed(money(l.inst2Gst))
      .text("", 8)
      .single(0)
      .fixed(0)
      .fixed(0)
      .fixed(money(l.total))
      .single(l.auc)
      .single(l.buyIndex);
  i.text(l.sellDate, 8).fixed(0).fixed(0).fixed(0).fixed(money(l.sellTotal)).single(0);
  i.single(l.sellIndex).fixed(money(l.capitalGain)).fixed(money(l.gainLoss));
  i.text(l.memo, 30).text("", 6).text("", 12).text("", 3).text("", 1).i32(0);
  i.text(l.mark, 1).text("", 47);
  return i.bytes();
}

// The adjustment line of a date: the cleared record with its code, type, date and memo.
inline std::string adjustmentLineImage(const std::string& date, const std::string& memo) {
  return lotImage({.type = "M", .transNo = 0, .buyDate = date, .memo = memo});
}

struct Dividend {
  std::string status = " ";
  std::string code = "ABC", date = "20080915";
  double franked = 0, unfranked = 0, imputed = 0;
  std::string unconfirmed = "Y";
  double withholding = 0;
  std::array<double, 10> extended{};
  std::string bank{};
};

inline std::string dividendImage(const Dividend& d) {
  Image i;
  i.text(d.status, 1)
      .text(d.code, 8)
      .text(d.date, 8)
      .text("D", 1)
      .text("", 30)
      .fixed(money(d.franked))
      .fixed(money(d.unfranked))
      .fixed(money(d.withholding))
      .fixed(money(d.imputed));
  for (double e : d.extended) i.fixed(money(e));
  i.fixed(0).text(d.bank, 3).fixed(0).text("8", 1).text(d.unconfirmed, 1).text("", 11);
  return i.bytes();
}

class FolderTest : public ::testing::Test {
 protected:
  FolderTest() {
    s.PortfolioDataFolder = folder.dir();
    s.TempFolder = folder.dir();
    s.CurrentPortfolio = "Adj";
    s.EquityFileName = "Adj.Equ";
    s.AdjustmentFileName = "Adj.Adj";
    s.DividendFileName = "Adj.Div";
    core::SetNumberFormats(s);
  }
  std::string file(const std::string& name) const { return files_test::readBytes(folder / name); }
  bool exists(const std::string& name) const { return files_test::onDisk(folder / name); }
  void put(const std::string& name, const std::string& bytes) const {
    files_test::writeBytes(folder / name, bytes);
  }

  files_test::TempFolder folder;
  core::State s;
};

}  // namespace upkeep_test
