// The trading events: "Temp.Wk4" in the lots' order and "Temp.Wk3" sorted, compared byte for
// byte with images made by hand, for the events each kind of lot gives and for the orders the
// text keys make (a code that begins another, codes of digits, small letters, equal keys, the
// types of one day).
#include "selective/events.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "list_desk.h"
#include "platform/runtime/strings.h"

namespace selective {
namespace {

using list_test::Desk;
using list_test::Join;
using list_test::Lot;
using list_test::SmithEvents;
using list_test::SmithLots;

// Runs the whole build from the trading file on disk to both work files, once for each kind of
// list and on a fresh desk, so nothing carries over. The unsorted file must be the same for both
// kinds; only the sorted one depends on ListType.
TEST(TradingEventsTest, HistoryAndDateOrderFilesOfSmith) {
  for (const char* kind : {"History", "DateSeq"}) {
    SCOPED_TRACE(kind);
    Desk d;
    core_test::writeBytes(d.data("Smith.Equ"), Join(SmithLots()));
    // Emptied first, so the bytes compared at the end can only come from the build.
    core_test::writeBytes(d.temp("Temp.Wk3"), "");
    d.run.ListType = kind;
    BuildTradingEvents(d.run);
    EXPECT_TRUE(d.host.messages().empty());
    // The count is 5 while the sorted file holds four events: it counts the lots read, not the
    // events they give.
    EXPECT_EQ(d.st.TradingRecordCount, 5);
    const auto plain = SmithEvents(false);
    EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk4")), Join(plain));
    auto s = SmithEvents(true);
    // By code, ABC's purchase and sale come before XYZ's two instalments. By date the order is
    // 1/3/01, 1/9/01, 1/3/02, 5/6/02, which moves ABC's sale to the end.
    const std::vector<Lot> sorted = std::string(kind) == "History"
                                        ? std::vector<Lot>{s[0], s[1], s[2], s[3]}
                                        : std::vector<Lot>{s[0], s[2], s[3], s[1]};
    EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk3")), Join(sorted));
    EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
  }
}

// A plain purchase and its event, told apart by their memos.
Lot Buy(const std::string& code, const std::string& date, const std::string& memo) {
  // transNo and spare are filled here but left out of BuyEvent, so the byte comparison fails if an
  // event carries over the whole record of its lot.
  return {.code = code,
          .type = "B",
          .transNo = 3,
          .buyDate = date,
          .units = 10,
          .buyPrice = 1,
          .buyTotal = 10,
          .buyAuc = 1,
          .memo = memo,
          .formatMark = "8",
          .spare = "left over"};
}
// The mark "8" belongs to events of the sorted file; the unsorted images in EventsOfEachKindOfLot
// leave it unset.
Lot BuyEvent(const std::string& code, const std::string& date, const std::string& memo) {
  return {.code = code,
          .type = "B",
          .buyDate = date,
          .units = 10,
          .buyPrice = 1,
          .buyTotal = 10,
          .buyAuc = 1,
          .memo = memo,
          .formatMark = "8"};
}
// An event has its date in buyDate whatever its type, so the day of the sale goes there. Price and
// total stay unset because Sold gives no sale price.
Lot SaleEvent(const std::string& code, const std::string& date, const std::string& memo) {
  return {.code = code, .type = "S", .buyDate = date, .units = 10, .memo = memo, .formatMark = "8"};
}
// Bought and sold on the same date, so the two events of the lot differ in their key by type
// alone.
Lot Sold(const std::string& code, const std::string& date, const std::string& memo) {
  Lot l = Buy(code, date, memo);
  l.type = "S";
  l.sellDate = date;
  return l;
}

// Works on bytes in memory, with no desk or folder. Comparing the whole sorted image checks the
// order and the contents of the events together.
TEST(TradingEventsTest, SortedOrders) {
  // All three instalments fall on the day of the purchase, so only the type can put them in order.
  // buyTotal is left out because a type 3 lot has its totals computed: 10 units at 1, 0.5 and 0.25
  // give 10, 5 and 2.5.
  Lot third{.code = "ABC",
            .type = "3",
            .buyDate = "20010301",
            .units = 10,
            .buyPrice = 1,
            .inst2Date = "20010301",
            .inst2Price = 0.5f,
            .inst3Date = "20010301",
            .inst3Price = 0.25f,
            .memo = "m2"};
  // Without costs or GST the average is simply the price.
  auto inst = [](const char* type, float price, double total) {
    return Lot{.code = "ABC",
               .type = type,
               .buyDate = "20010301",
               .units = 10,
               .buyPrice = price,
               .buyTotal = total,
               .buyAuc = price,
               .memo = "m2",
               .formatMark = "8"};
  };
  // In date order the key is date, code without its trailing blanks, then type, joined with
  // nothing between. On one day the first case compares "ABB", "ABCB" and "ABS", so ABC's purchase
  // falls between AB's purchase and AB's sale. In the same way "30B" is less than "3B", because
  // "0" comes before "B".
  const struct {
    const char* what;
    // False gives the history key: trimmed code, date, type. "AB1" with 2002 makes "AB12002...",
    // which is less than "AB1998..." of code AB, so AB1 comes first whatever its dates. Padding
    // the codes to equal width would change these orders.
    bool dateOrder;
    std::vector<Lot> lots;
    // The case of small letters shows that the key uses the code as stored while the event is
    // written in capitals: "abc" of 2001 lands after ABC of 2002. Equal keys come out in the
    // reverse of their order in the file, so a stable sort would fail here.
    std::vector<Lot> sorted;
  } cases[] = {
      {"AB before ABC on one day, AB's sale after ABC",
       true,
       {Buy("ABC", "20010301", "m1"), Sold("AB", "20010301", "m2")},
       {BuyEvent("AB", "20010301", "m2"), BuyEvent("ABC", "20010301", "m1"),
        SaleEvent("AB", "20010301", "m2")}},
      {"AB1 wholly before AB in history",
       false,
       {Buy("AB", "20010101", "m1"), Buy("AB1", "19990101", "m2"), Buy("AB", "19980101", "m3"),
        Buy("AB1", "20020101", "m4")},
       {BuyEvent("AB1", "19990101", "m2"), BuyEvent("AB1", "20020101", "m4"),
        BuyEvent("AB", "19980101", "m3"), BuyEvent("AB", "20010101", "m1")}},
      {"codes of digits as text: 12, 30, 3",
       false,
       {Buy("12", "20010301", "m1"), Buy("3", "20010301", "m2"), Buy("30", "20010301", "m3")},
       {BuyEvent("12", "20010301", "m1"), BuyEvent("30", "20010301", "m3"),
        BuyEvent("3", "20010301", "m2")}},
      {"the same by date",
       true,
       {Buy("3", "20010301", "m2"), Buy("30", "20010301", "m3"), Buy("12", "20010301", "m1")},
       {BuyEvent("12", "20010301", "m1"), BuyEvent("30", "20010301", "m3"),
        BuyEvent("3", "20010301", "m2")}},
      {"small letters sort after capitals and are written in capitals",
       false,
       {Buy("abc", "20010301", "m1"), Buy("ABD", "20010301", "m2"), Buy("ABC", "20020101", "m3")},
       {BuyEvent("ABC", "20020101", "m3"), BuyEvent("ABD", "20010301", "m2"),
        BuyEvent("ABC", "20010301", "m1")}},
      {"two equal keys come out reversed",
       false,
       {Buy("ABC", "20010301", "m1"), Buy("ABC", "20010301", "m2")},
       {BuyEvent("ABC", "20010301", "m2"), BuyEvent("ABC", "20010301", "m1")}},
      {"one code on one day: 1, 2, 3, B, S",
       false,
       {Sold("ABC", "20010301", "m1"), third},
       {inst("1", 1, 10), inst("2", 0.5f, 5), inst("3", 0.25f, 2.5),
        BuyEvent("ABC", "20010301", "m1"), SaleEvent("ABC", "20010301", "m1")}},
      {"a single lot", true, {Buy("ONE", "20050505", "m1")}, {BuyEvent("ONE", "20050505", "m1")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EventFiles f = BuildEventFiles(Join(c.lots), c.dateOrder, "########.00###");
    EXPECT_EQ(f.sorted, Join(c.sorted));
    EXPECT_EQ(f.events, static_cast<std::int64_t>(c.sorted.size()));
  }
}

// Compares the unsorted output, so the events must appear in the order in which a lot gives them.
// Each case changes one lot and lists what it must produce.
TEST(TradingEventsTest, EventsOfEachKindOfLot) {
  // Units 100 bought at 1.00 with costs 10.00 and GST 1.00; instalments at .50 (costs 5.00,
  // GST .50) and .25; a sale at 2.00 with costs 10.00 and GST 1.00 for 189.00.
  const Lot base{.code = "INS",
                 .buyDate = "20010301",
                 .units = 100,
                 .buyPrice = 1,
                 .buyCosts = 10,
                 .buyGst = 1,
                 .inst2Date = "20020301",
                 .inst2Price = 0.5f,
                 .inst2Costs = 5,
                 .inst2Gst = 0.5,
                 .inst3Date = "20030301",
                 .inst3Price = 0.25f,
                 .buyTotal = 999,
                 .buyAuc = 9.99f,
                 .sellDate = "20040301",
                 .sellPrice = 2,
                 .sellCosts = 10,
                 .sellGst = 1,
                 .sellTotal = 189,
                 .sellAuc = 1.89f,
                 .memo = "lot",
                 .instInd = "I"};
  // Works on a copy of base, so a change made for one case does not reach the next.
  auto lot = [&](const char* type, auto&& change) {
    Lot l = base;
    l.type = type;
    change(l);
    return l;
  };
  auto none = [](Lot&) {};
  // Units are fixed at 100 here, which is why the cases with other units spell out their events in
  // full.
  auto ev = [](const char* type, const char* date, float price, double costs, double gst,
               double total, float average) {
    return Lot{.code = "INS",
               .type = type,
               .buyDate = date,
               .units = 100,
               .buyPrice = price,
               .buyCosts = costs,
               .buyGst = gst,
               .buyTotal = total,
               .buyAuc = average,
               .memo = "lot"};
  };
  // Computed as 100 x 1.00 + 10 + 1 = 111, average 1.11. The lot stores 999 and 9.99 instead, so
  // an event shows by its total whether it was computed or taken from the lot.
  const Lot first = ev("1", "20010301", 1, 10, 1, 111, 1.11f);
  // 100 x 0.50 + 5 + 0.50 = 55.50, and over 100 units 0.555.
  const Lot second = ev("2", "20020301", 0.5f, 5, 0.5, 55.5, 0.555f);
  const Lot third = ev("3", "20030301", 0.25f, 0, 0, 25, 0.25f);
  const Lot sale = ev("S", "20040301", 2, 10, 1, 189, 1.89f);
  // For a sold lot marked "I", a second instalment without a price or date also drops the third,
  // and a third without a price drops only itself. A lot of type 2 or 3 is not tested that way:
  // with blank dates it still gives its instalments, undated.
  const struct {
    const char* what;
    Lot lot;
    // Without units the total is costs plus GST, 10 + 1 = 11 and 5 + 0.50 = 5.50, and the average
    // must be 0 because there is nothing to divide by.
    std::vector<Lot> events;
  } cases[] = {
      {"B: the stored total", lot("B", none), {ev("B", "20010301", 1, 10, 1, 999, 9.99f)}},
      {"1: the stored total", lot("1", none), {ev("1", "20010301", 1, 10, 1, 999, 9.99f)}},
      {"2: 1 and 2 computed", lot("2", none), {first, second}},
      {"3: 1, 2, 3 computed", lot("3", none), {first, second, third}},
      {"3 with blank instalment dates",
       lot("3", [](Lot& l) { l.inst2Date = l.inst3Date = ""; }),
       {first, ev("2", "", 0.5f, 5, 0.5, 55.5, 0.555f), ev("3", "", 0.25f, 0, 0, 25, 0.25f)}},
      {"S blank: B stored, then S",
       lot("S", [](Lot& l) { l.instInd = " "; }),
       {ev("B", "20010301", 1, 10, 1, 999, 9.99f), sale}},
      {"S I: 1, 2, 3, S", lot("S", none), {first, second, third, sale}},
      {"S I without a second price: 1 and S whatever the third",
       lot("S", [](Lot& l) { l.inst2Price = 0; }),
       {first, sale}},
      {"S I with a blank second date", lot("S", [](Lot& l) { l.inst2Date = " "; }), {first, sale}},
      {"S I without a third", lot("S", [](Lot& l) { l.inst3Price = 0; }), {first, second, sale}},
      {"S of another mark: the sale only", lot("S", [](Lot& l) { l.instInd = "Q"; }), {sale}},
      {"no units: costs and GST, average 0",
       lot("2", [](Lot& l) { l.units = 0; }),
       {Lot{.code = "INS",
            .type = "1",
            .buyDate = "20010301",
            .buyPrice = 1,
            .buyCosts = 10,
            .buyGst = 1,
            .buyTotal = 11,
            .memo = "lot"},
        Lot{.code = "INS",
            .type = "2",
            .buyDate = "20020301",
            .buyPrice = 0.5f,
            .buyCosts = 5,
            .buyGst = 0.5,
            .buyTotal = 5.5,
            .memo = "lot"}}},
      {"units times price rounded half to even",
       lot("2",
           [](Lot& l) {
             // 0.0001 x 2.5 is 0.00025, exactly between two values of four decimals. Half to even
             // gives 0.0002 and an average of 2; rounding up would give 0.0003 and 3.
             l.units = 0.0001, l.buyPrice = 2.5f, l.inst2Price = 2.5f;
             // With costs and GST at zero the total is the rounded product alone.
             l.buyCosts = l.buyGst = l.inst2Costs = l.inst2Gst = 0;
           }),
       {Lot{.code = "INS",
            .type = "1",
            .buyDate = "20010301",
            .units = 0.0001,
            .buyPrice = 2.5f,
            .buyTotal = 0.0002,
            .buyAuc = 2,
            .memo = "lot"},
        Lot{.code = "INS",
            .type = "2",
            .buyDate = "20020301",
            .units = 0.0001,
            .buyPrice = 2.5f,
            .buyTotal = 0.0002,
            .buyAuc = 2,
            .memo = "lot"}}},
      {"Z gives nothing", lot("Z", none), {}},
      {"M gives nothing", lot("M", none), {}},
      {"a lot marked X gives nothing", lot("B", [](Lot& l) { l.status = "X"; }), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EventFiles f = BuildEventFiles(c.lot.bytes(), false, "########.00###");
    EXPECT_EQ(f.unsorted, Join(c.events));
    // Holds for types Z and M and for status "X" too: a lot that gives no event is still counted.
    EXPECT_EQ(f.lots, 1);
  }
}

// A record is 288 bytes. The 13 bytes left after the first one are neither counted as a lot nor
// turned into an event.
TEST(TradingEventsTest, PartRecordAtTheEndIsNoLot) {
  const std::string bytes = Buy("ABC", "20010301", "m").bytes() + "half a record";
  const EventFiles f = BuildEventFiles(bytes, false, "########.00###");
  EXPECT_EQ(f.lots, 1);
  EXPECT_EQ(f.sorted, BuyEvent("ABC", "20010301", "m").bytes());
}

// Separates two outcomes: with a blank file name the build leaves the record count alone, while a
// missing or empty trading file sets it to 0. In each case the work files stay as they were and no
// message appears.
TEST(TradingEventsTest, NothingToBuildWritesNothing) {
  const struct {
    const char* what;
    const char* equity;  // EquityFileName
    bool trading;        // the trading file is there (empty)
  } cases[] = {{"no portfolio file name", " ", false},
               {"a missing trading file is not created", "Smith.Equ", false},
               {"an empty trading file", "Smith.Equ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    d.st.EquityFileName = c.equity;
    // A value the build would not produce here, so an untouched count can be told from one set to
    // 0.
    d.st.TradingRecordCount = 77;
    if (c.trading) core_test::writeBytes(d.data("Smith.Equ"), "");
    core_test::writeBytes(d.temp("Temp.Wk3"), "");
    // Old contents that must survive, which shows that Temp.Wk4 is not even emptied when there is
    // nothing to build.
    core_test::writeBytes(d.temp("Temp.Wk4"), "older");
    d.run.ListType = "History";
    BuildTradingEvents(d.run);
    EXPECT_TRUE(d.host.messages().empty());
    EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk3")), "");
    EXPECT_EQ(core_test::readBytes(d.temp("Temp.Wk4")), "older");
    EXPECT_EQ(std::filesystem::exists(d.data("Smith.Equ")), c.trading);
    // The condition covers both cases with a file name; 77 remains only for the name that is a
    // single blank.
    EXPECT_EQ(d.st.TradingRecordCount, c.trading || std::string(c.equity) == "Smith.Equ" ? 0 : 77);
    EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
  }
}

// The trading file can be read but neither work file can be written. The failure must give one
// message, not one for each file.
TEST(TradingEventsTest, AWorkFolderThatIsGoneIsReportedOnce) {
  Desk d;
  core_test::writeBytes(d.data("Smith.Equ"), Join(SmithLots()));
  std::filesystem::remove_all(d.st.TempFolder);
  d.run.ListType = "DateSeq";
  d.host.expectMessage("");
  BuildTradingEvents(d.run);
  d.host.verifyDone();
  ASSERT_EQ(d.host.messages().size(), 1u);
  // The build must not create the folder again.
  EXPECT_FALSE(std::filesystem::exists(d.st.TempFolder));
  // The trading file is input only and must come through the failure unchanged.
  EXPECT_EQ(core_test::readBytes(d.data("Smith.Equ")), Join(SmithLots()));
  // The pointer has to be put back on the failing path as well.
  EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
}

}  // namespace
}  // namespace selective

namespace selective {
namespace {

TEST(TradingEventsTest, NoLimitAt16384Events) {
  // 20,000 purchases of 400 codes on 50 days: beyond any 16-bit count or gap.
  std::vector<Lot> lots;
  // Since 50 divides 400, a code always meets the same date: C100 comes from i % 400 = 300, so its
  // date is 20000101. Each code therefore has 50 purchases with equal keys. The dates run to
  // 20000150 and serve only as text, not as days of a calendar.
  for (int i = 0; i < 20000; ++i)
    lots.push_back(Buy("C" + std::to_string(400 - i % 400), std::to_string(20000101 + i % 50),
                       std::to_string(i)));
  const EventFiles f = BuildEventFiles(Join(lots), false, "########.00###");
  // These two must stop the test on failure, because the offsets used below assume 20,000 records
  // of 288 bytes.
  ASSERT_EQ(f.events, 20000);
  ASSERT_EQ(f.sorted.size(), 20000u * 288);
  // The keys join code and date: "C100" + "2000..." is less than "C10" + "2000...", so C100
  // sorts first; C99 last.
  EXPECT_EQ(f.sorted.substr(1, 8), "C100    ");
  // In a record the code takes 8 bytes from offset 1 and the date 8 bytes from offset 12.
  EXPECT_EQ(f.sorted.substr(12, 8), "20000101");
  EXPECT_EQ(f.sorted.substr(19999u * 288 + 1, 8), "C99     ");
  std::string previous;
  for (std::size_t k = 0; k < 20000; ++k) {
    // The code is trimmed to rebuild the joined key. With its blanks kept, "C10 " would be less
    // than "C100" and the check would reject the right order. The type is left out because every
    // event here is a purchase.
    const std::string key = rt::trim(f.sorted.substr(k * 288 + 1, 8)) +
                            f.sorted.substr(k * 288 + 12, 8);
    // Equal neighbours are allowed, as each key occurs 50 times. The first pair out of order ends
    // the test instead of reporting thousands.
    ASSERT_LE(previous, key) << "record " << k + 1;
    previous = key;
  }
}

}  // namespace
}  // namespace selective
