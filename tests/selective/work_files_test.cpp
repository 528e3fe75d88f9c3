// The sorted work files compared byte for byte with records made by hand: the By Broker order
// (slots, AB before ABC, transaction 12 before 3 before 30, small letters last), the parcels
// marked "X" left out without a gap, every dividend kept by date and code with its status, and
// equal keys of a small file coming out reversed.
#include "selective/work_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desk.h"
#include "images.h"

namespace selective {
namespace {

using selective_test::Div;
using selective_test::divImage;
using selective_test::Lot;
using selective_test::lotImage;
using selective_test::worked;

std::string lots(std::initializer_list<Lot> list) {
  std::string out;
  for (const Lot& l : list) out += lotImage(l);
  return out;
}

TEST(TradingByBroker, OneLiveParcelIsCopiedInCapitalsAndAMarkedOneIsDropped) {
  const Lot abc{.code = "abc", .broker = "2"};
  EXPECT_EQ(TradingByBrokerBytes(lotImage(abc)), lotImage(worked(abc, "ABC")));
  EXPECT_EQ(TradingByBrokerBytes(lotImage(Lot{.status = "X"})), "");
  // The middle one marked: two records, numbered without a gap.
  const Lot a{.code = "AAA", .memo = "first"}, b{.status = "X", .code = "BBB"},
      c{.code = "CCC", .memo = "third"};
  EXPECT_EQ(TradingByBrokerBytes(lots({a, b, c})), lots({worked(a, "AAA"), worked(c, "CCC")}));
  // Bytes after the last whole record are no parcel.
  EXPECT_EQ(TradingByBrokerBytes(lotImage(a) + "tail"), lotImage(worked(a, "AAA")));
}

// Eight parcels: two passes (gaps 3 and 1), keys broker + code + buy date + number.
TEST(TradingByBroker, OrdersBySlotCodeDateAndNumberAsText) {
  const Lot abc{.code = "ABC", .transNo = 1, .buyDate = "20000101", .broker = "1"};
  const Lot small{.code = "abc", .transNo = 1, .buyDate = "19990101", .broker = "1"};
  const Lot ab{.code = "AB", .transNo = 1, .buyDate = "20010101", .broker = "1"};
  const Lot n30{.code = "XYZ", .transNo = 30, .buyDate = "20010101", .broker = "1"};
  const Lot n3{.code = "XYZ", .transNo = 3, .buyDate = "20010101", .broker = "1"};
  const Lot n12{.code = "XYZ", .transNo = 12, .buyDate = "20010101", .broker = "1"};
  const Lot slot2{.code = "AAA", .transNo = 1, .buyDate = "20050101", .broker = "2"};
  const Lot blank{.code = "BHP", .transNo = 1, .buyDate = "19980101", .broker = ""};
  const std::string source = lots({abc, small, ab, n30, n3, n12, slot2, blank});
  EXPECT_EQ(
      TradingByBrokerBytes(source),
      lots({worked(ab, "AB"), worked(abc, "ABC"), worked(n12, "XYZ"), worked(n3, "XYZ"),
            worked(n30, "XYZ"), worked(small, "ABC"), worked(slot2, "AAA"), worked(blank, "BHP")}));
}

// A marked parcel keeps its empty entry in the walk: it sorts first and is then passed over.
TEST(TradingByBroker, TheBrokerFixture) {
  const Lot abc{.code = "ABC", .transNo = 12, .buyDate = "20010315", .broker = "2"};
  const Lot gone{.status = "X", .code = "ZZZ", .broker = "1"};
  const Lot small{.code = "abc", .transNo = 3, .buyDate = "20000101", .broker = "1"};
  const Lot def{.code = "DEF", .transNo = 1, .buyDate = "19990101", .broker = ""};
  EXPECT_EQ(TradingByBrokerBytes(lots({abc, gone, small, def})),
            lots({worked(small, "ABC"), worked(abc, "ABC"), worked(def, "DEF")}));
}

TEST(DividendsByDate, EveryRecordByDateAndCodeWithItsStatus) {
  const Div late{.code = "bhp", .date = "20020101"};
  const Div marked{.status = "X", .code = "ABC", .date = "20010315", .franked = 5};
  const Div early{.code = "ZZZ", .date = "20000101"};
  EXPECT_EQ(DividendsByDateBytes(divImage(late) + divImage(marked) + divImage(early)),
            divImage(worked(early, "ZZZ")) + divImage(worked(marked, "ABC")) +
                divImage(worked(late, "BHP")));
  EXPECT_EQ(DividendsByDateBytes(""), "");
}

// Up to four records one pass at gap 1 exchanges equal keys: the one stored later comes first.
TEST(DividendsByDate, EqualKeysOfASmallFileComeOutReversed) {
  const Div first{.code = "ABC", .date = "20010315", .memo = "first"};
  const Div second{.code = "ABC", .date = "20010315", .memo = "second"};
  const Div other{.code = "AAA", .date = "20010101"};
  EXPECT_EQ(DividendsByDateBytes(divImage(first) + divImage(second) + divImage(other)),
            divImage(worked(other, "AAA")) + divImage(worked(second, "ABC")) +
                divImage(worked(first, "ABC")));
}

// The routines over the open portfolio: the work file written whole, the count set, the
// portfolio files only read.
TEST(WorkFiles, WrittenFromThePortfolioFilesWhichAreNeverCreated) {
  selective_test::Desk d;
  selective_test::Run r(d);
  const Lot a{.code = "abc", .broker = "1"};
  core_test::writeBytes(d.data("Growth.Equ"), lotImage(a) + lotImage(Lot{.status = "X"}));
  SortTradingByBroker(r.run);
  EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk3")), lotImage(worked(a, "ABC")));
  EXPECT_EQ(d.st->TradingRecordCount, 2);

  // No dividend file: nothing is written, nothing created, and the count is 0.
  core_test::writeBytes(d.temp("Temp.Wk4"), "");
  SortDividendsByDate(r.run);
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Div")));
  EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk4")), "");
  EXPECT_EQ(d.st->DividendRecordCount, 0);

  // A blank file name does nothing at all.
  d.st->EquityFileName = " ";
  core_test::writeBytes(d.temp("Temp.Wk3"), "kept");
  SortTradingByBroker(r.run);
  EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk3")), "kept");
  EXPECT_TRUE(d.host.failures().empty());
}

// A source that cannot be read is told, and its work file is left empty: what an earlier user
// of the same name wrote there (the Date Order list's trading events) is never listed as its
// records.
TEST(WorkFiles, ASourceThatCannotBeReadLeavesItsWorkFileEmpty) {
  struct Case {
    const char* source;
    const char* work;
    void (*sort)(ListRun&);
  };
  const Case cases[] = {{"Growth.Div", "Temp.Wk4", SortDividendsByDate},
                        {"Growth.Equ", "Temp.Wk3", SortTradingByBroker}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    selective_test::Desk d;
    selective_test::Run r(d);
    std::filesystem::create_directories(d.data(c.source));
    core_test::writeBytes(d.temp(c.work), lotImage(Lot{.code = "ABC", .broker = "1"}));
    d.host.expectMessage("", ui::vbOK);
    c.sort(r.run);
    d.host.verifyDone();
    ASSERT_EQ(d.host.messages().size(), 1u);
    EXPECT_NE(
        d.host.messages().front().prompt.find(std::string(c.source) + " is not an ordinary file"),
        std::string::npos)
        << d.host.messages().front().prompt;
    EXPECT_EQ(core_test::readBytes(d.temp(c.work)), "");
  }
}

TEST(WorkFiles, AFolderThatIsNotThereIsReportedOnce) {
  selective_test::Desk d;
  selective_test::Run r(d);
  core_test::writeBytes(d.data("Growth.Div"), divImage(Div{}));
  d.st->TempFolder = d.home.dir() + "gone/";
  d.host.expectMessage("", ui::vbOK);
  SortDividendsByDate(r.run);
  d.host.verifyDone();
  EXPECT_FALSE(std::filesystem::exists(d.home.dir() + "gone"));
  EXPECT_EQ(d.host.messages().size(), 1u);
}

}  // namespace
}  // namespace selective
