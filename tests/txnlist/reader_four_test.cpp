// A code's average buy or sell cost in the trading list's total row past the money range (a
// tiny parcel of a large total): told once through the error reporter, never shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "txnlist/list_window.h"
#include "txnlist/txnlist_test_support.h"

namespace txnlist {
namespace {

using txnlist_test::Desk;
using txnlist_test::File;
using txnlist_test::Parcel;
using txnlist_test::writeBytes;

// 99,999,999,999 over 0.0001 units is 999,999,999,990,000.
TEST(ReaderFourList, AnAverageCostPastTheMoneyRangeIsToldOnceAndNeverShown) {
  Parcel bought;
  bought.units = 0.0001;
  bought.buyPrice = 1;
  bought.buyTotal = 99999999999;
  Parcel sold;
  sold.type = "S";
  sold.units = 0.0001;
  sold.buyTotal = 1;
  sold.sellDate = "20060101";
  sold.sellTotal = 99999999999;
  struct Case {
    const char* what;
    Parcel parcel;
  };
  const Case cases[] = {{"the buy average", bought}, {"the sell average", sold}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{c.parcel}));
    writeBytes(d.data("Growth.Div"), "");
    d.host.expectMessage("There is an unexpected error - Overflow Error 6");
    auto& w = d.open();
    d.host.verifyDone();
    EXPECT_EQ(d.host.messages().size(), 1u);
    for (int r = 1; r <= w.SS1.maxRow(); ++r)
      for (int col : {19, 26})
        EXPECT_EQ(w.SS1.textRC(r, col).find("99999999999"), std::string::npos) << r << "," << col;
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace txnlist
