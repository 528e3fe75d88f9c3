// The by-broker list from a broker-sorted work file made by hand, with the portfolio's H.I.N
// list and "brokers.dat": every cell, colour, weight, height and alignment against a table
// worked out by hand, the groups each run of broker numbers makes and what each heading names.
#include "selective/broker_list.h"

#include <gtest/gtest.h>

#include "list_desk.h"

namespace selective {
namespace {

using list_test::Desk;
using list_test::Join;
using list_test::kTotalHeight;
using list_test::Lot;
using list_test::RowTexts;
using Row = std::vector<std::string>;

// Sizes the prepared grid, every expected row and the cell checks alike, so a changed column count
// has to agree with the column numbers written out in the tables below.
constexpr int kCols = 35;
constexpr ui::Color kRed = 192, kBlue = 8388608;

// Fills with blanks up to n characters, and would cut a longer text. The list shows memo and
// certificate at fixed widths of 30 and 12, so an empty memo is expected as 30 blanks, not as "".
std::string Pad(const std::string& s, std::size_t n) {
  std::string t = s;
  t.resize(n, ' ');
  return t;
}

// A lot's broker number picks a line here, counted from 1. Slot 2's code is written "abc " with
// small letters and a blank, yet must find ABC in the brokers file; slot 1's ZZZ is in no broker
// record, so its heading keeps the H.I.N but names no broker.
const char* const kHin = "H111,ZZZ\r\nX0012345678,abc \r\n";
// The first record has an empty last field, the one codes are looked up in. A lot without a code
// must still get "No Broker Details" and never "Blank Key Co".
const char* const kBrokers =
    "Nobody,1,Blank Key Co,,,\r\n"
    "Jo Advisor,9999 1111,Acme Broking,1 Main St,Sydney NSW 2000,ABC\r\n";

// "abc" of slot 1 (as the sort writes it, in capitals), ABC of slot 2 sold, DEF without a
// slot, an open short sell.
std::vector<Lot> ThreeLots() {
  // The values are picked for their edges: 100.126 has to round, the sold lot carries a second
  // instalment, and DEF has a buy total that must stay out of the sums while its loss goes in.
  return {Lot{.code = "ABC",
              .type = "B",
              .transNo = 3,
              .buyDate = "20000101",
              .units = 50,
              .buyPrice = 2,
              .buyCosts = 19.95,
              .buyGst = 2,
              .buyTotal = 100.126,
              .buyAuc = 2.0025f,
              .memo = "small letters",
              .broker = "1",
              .cert = "X1",
              .indClass = 7,
              .formatMark = "8"},
          Lot{.code = "ABC",
              .type = "S",
              .transNo = 12,
              .buyDate = "20010315",
              .units = 1000,
              .buyPrice = 1.25f,
              .buyCosts = 30,
              .buyGst = 3,
              .inst2Date = "20010601",
              .inst2Price = 0.5f,
              .buyTotal = 1283,
              .buyAuc = 1.283f,
              .buyIndex = 123.4f,
              .sellDate = "20020605",
              .sellPrice = 1.5,
              .sellCosts = 30,
              .sellGst = 3,
              .sellTotal = 1467,
              .sellAuc = 1.467f,
              .capitalGain = 184,
              .gainLoss = 184,
              .broker = "2",
              .cert = "C12",
              .bank = "101",
              .indClass = 12,
              .formatMark = "8"},
          Lot{.code = "DEF",
              .type = "Z",
              .transNo = 1,
              .buyDate = "19990101",
              .units = 10,
              .buyTotal = 55.5,
              .gainLoss = -12,
              .formatMark = "8"}};
}

// Takes columns counted from 1, which must lie within 1 to kCols. Columns not named stay empty, so
// comparing a whole row also proves that nothing was written elsewhere.
Row Cells(std::initializer_list<std::pair<int, std::string>> cells) {
  Row r(kCols);
  for (const auto& [c, t] : cells) r[static_cast<std::size_t>(c - 1)] = t;
  return r;
}
// Columns 1 and 3 stay empty in a heading, which is how Tags tells it from a lot or a total.
Row Heading(const std::string& hin, const std::string& name) {
  return Cells({{2, hin}, {4, name}});
}
// The amounts are given as text because totals have their own format: a loss of 12 is "(12.00)"
// here but "-12.00" in a lot's row.
Row Total(const char* label, const char* buy, const char* gain, const char* gainLoss) {
  return Cells({{3, label}, {18, buy}, {28, gain}, {29, gainLoss}});
}

enum class Look { Heading, Lot, Sold, SubTotal, Totals };

// Looks at all the columns, empty ones included, since the styles must cover the whole row and not
// just the cells with text.
void CheckRow(const ui::Grid& g, int r, Look look) {
  SCOPED_TRACE("row " + std::to_string(r));
  // Also decides the height check below: exactly the bold rows have a height of their own, and
  // lots keep the default.
  const bool bold = look == Look::Heading || look == Look::SubTotal || look == Look::Totals;
  for (int c = 1; c <= kCols; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    const ui::Font f = g.cellFont(r, c);
    EXPECT_EQ(f.name, "Arial");
    EXPECT_EQ(f.bold, bold);
    // A sold lot is marked in two cells only, its units (6) and its buy total (18).
    const bool red = look == Look::Sold && (c == 6 || c == 18);
    EXPECT_EQ(g.cellColor(r, c), red ? kRed : look == Look::SubTotal ? kBlue : 0);
    const ui::CellStyle& s = g.cellStyle(r, c);
    // Three bands of alignment: columns 1 to 4, the figures in 5 to 29, and 30 to 35 from the memo
    // on.
    EXPECT_EQ(s.hAlign, c <= 4 ? 3 : c <= 29 ? 4 : 2);
    EXPECT_EQ(s.vAlign, 1);
    EXPECT_EQ(s.fillPattern, c == 1 ? 1 : 0);
    if (c == 1) {
      EXPECT_EQ(s.border, (std::array<int, 4>{1, 1, 1, 1}));
    }
  }
  EXPECT_EQ(g.rowHeightSet(r), bold);
  if (bold) {
    EXPECT_EQ(g.rowHeight(r), kTotalHeight);
  }
}

// Puts the input files in place but does not load, so a test can declare the messages it expects
// first. With lists false neither the H.I.N list nor the brokers file exists.
struct BrokerDesk : Desk {
  explicit BrokerDesk(const std::string& lots, bool lists = true) {
    form.prepareTrading(kCols);
    run.ListType = "ByBroker";
    core_test::writeBytes(temp("Temp.Wk3"), lots);
    if (lists) {
      core_test::writeBytes(data("Smith.Hin"), kHin);
      core_test::writeBytes(st.SystemFolder + "brokers.dat", kBrokers);
    }
  }
  const ui::Grid& g() const { return form.trading; }
};

TEST(BrokerListTest, GroupsOfSmithCellByCell) {
  BrokerDesk d(Join(ThreeLots()));
  LoadTradingByBroker(d.run);
  EXPECT_TRUE(d.host.messages().empty());
  EXPECT_EQ(d.st.TradingRecordCount, 3);
  EXPECT_EQ(d.st.BrokersFile, d.st.SystemFolder + "brokers.dat");
  // Shows the formats: 20000101 becomes 1/1/00, 100.126 becomes 100.13, the average keeps its four
  // decimals as 2.0025, and class 7 is filled to 007. With nothing sold, the sale and gain columns
  // stay blank instead of showing zeros.
  const Row lot1 = Cells({{1, "1"},
                          {2, "ABC     "},
                          {3, "B"},
                          {4, "1/1/00"},
                          {5, "3"},
                          {6, "50"},
                          {7, "2.00"},
                          {8, "19.95"},
                          {9, "2.00"},
                          {18, "100.13"},
                          {19, "2.0025"},
                          {30, Pad("small letters", 30)},
                          {31, "1"},
                          {32, Pad("X1", 12)},
                          {35, "007"}});
  // Columns 10 to 17 must be blank even though this lot holds a second instalment date and price.
  const Row lot2 = Cells({{1, "2"},
                          {2, "ABC     "},
                          {3, "S"},
                          {4, "15/3/01"},
                          {5, "12"},
                          {6, "1000"},
                          {7, "1.25"},
                          {8, "30.00"},
                          {9, "3.00"},
                          {18, "1283.00"},
                          {19, "1.283"},
                          {20, "123.4"},
                          {21, "5/6/02"},
                          {22, "1.50"},
                          {23, "30.00"},
                          {24, "3.00"},
                          {25, "1467.00"},
                          {26, "1.467"},
                          {28, "184.00"},
                          {29, "184.00"},
                          {30, Pad("", 30)},
                          {31, "2"},
                          {32, Pad("C12", 12)},
                          {33, "101"},
                          {35, "012"}});
  // Prices and costs of zero show as ".00", while the loss appears in column 29 alone and column
  // 28 stays blank.
  const Row lot3 = Cells({{1, "3"},
                          {2, "DEF     "},
                          {3, "Z"},
                          {4, "1/1/99"},
                          {5, "1"},
                          {6, "10"},
                          {7, ".00"},
                          {8, ".00"},
                          {9, ".00"},
                          {18, "55.50"},
                          {19, ".00"},
                          {29, "-12.00"},
                          {30, Pad("", 30)},
                          {32, Pad("", 12)},
                          {35, "000"}});
  // Totals add the unrounded amounts of the groups: 100.126 + 1283 = 1383.126, shown as 1383.13,
  // and 184 - 12 = 172.00. The 55.50 of DEF is left out of both its group's total and the last
  // row, which would otherwise read 1438.63.
  const std::pair<Row, Look> rows[] = {
      {Heading("H111", "No Broker Details"), Look::Heading},
      {lot1, Look::Lot},
      {Total(" Total:", "100.13", ".00", ".00"), Look::SubTotal},
      {Heading("X0012345678", "Acme Broking"), Look::Heading},
      {lot2, Look::Sold},
      {Total(" Total:", "1283.00", "184.00", "184.00"), Look::SubTotal},
      {Heading("", "No Broker Details"), Look::Heading},
      {lot3, Look::Lot},
      {Total(" Total:", ".00", ".00", "(12.00)"), Look::SubTotal},
      {Total("TOTALS", "1383.13", "184.00", "172.00"), Look::Totals}};
  const auto& g = d.g();
  // One row of column headings and the ten rows above. A different count stops the test here,
  // before the loop pairs grid row r with rows[r - 2].
  ASSERT_EQ(g.maxRow(), 11);
  EXPECT_EQ(RowTexts(g, 1, 2), (Row{"H1", "H2"}));
  for (int r = 2; r <= 11; ++r) {
    EXPECT_EQ(RowTexts(g, r, kCols), rows[r - 2].first) << "row " << r;
    CheckRow(g, r, rows[r - 2].second);
  }
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 5);
  EXPECT_EQ(g.selEndRow(), 2);
  EXPECT_EQ(g.selEndCol(), 5);
  EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
}

// Each row told by a tag: "H hin|name" a heading, "L item" a lot, "T" a group's total.
std::vector<std::string> Tags(const ui::Grid& g) {
  // Column 3 is tested first because total rows, like headings, have an empty column 1 and would
  // otherwise be taken for headings.
  std::vector<std::string> tags;
  for (int r = 2; r <= g.maxRow(); ++r) {
    const std::string label = g.textRC(r, 3);
    if (label == " Total:") tags.push_back("T");
    else if (label == "TOTALS") tags.push_back("TOTALS");
    else if (g.textRC(r, 1).empty()) tags.push_back("H " + g.textRC(r, 2) + "|" + g.textRC(r, 4));
    else tags.push_back("L " + g.textRC(r, 1));
  }
  return tags;
}

TEST(BrokerListTest, GroupsFollowRunsOfBrokerNumbers) {
  // Lots differ only in broker number and status, so a change of group can come from nothing else.
  auto lot = [](const char* broker, const char* status = " ") {
    return Lot{.status = status,
               .code = "AMP",
               .type = "B",
               .buyDate = "20010101",
               .units = 1,
               .broker = broker,
               .formatMark = "8"};
  };
  const std::string first = "H H111|No Broker Details", second = "H X0012345678|Acme Broking";
  const std::string none = "H |No Broker Details";
  // The number after "L" is the record's place in the file, not a count of listed rows: with the
  // second of three records marked X, the tags run L 1, L 3. Groups follow neighbouring records
  // only, so slots 1, 2, 1 make three groups.
  const struct {
    const char* what;
    std::vector<Lot> lots;
    bool lists;
    std::vector<std::string> tags;
  } cases[] = {
      {"slots 1 and 3",
       {lot("1"), lot("1"), lot("3")},
       true,
       {first, "L 1", "L 2", "T", none, "L 3", "T", "TOTALS"}},
      {"a slot that comes back opens a group again",
       {lot("1"), lot("2"), lot("1")},
       true,
       {first, "L 1", "T", second, "L 2", "T", first, "L 3", "T", "TOTALS"}},
      {"blanks around the number make no new group",
       {lot(" 2"), lot("2 "), lot("2")},
       true,
       {second, "L 1", "L 2", "L 3", "T", "TOTALS"}},
      {"the first lot opens a group whatever its slot",
       {lot("5")},
       true,
       {none, "L 1", "T", "TOTALS"}},
      {"a slot past the H.I.N lines finds no broker, even one without a code",
       {lot("4")},
       true,
       {none, "L 1", "T", "TOTALS"}},
      {"no slot", {lot("")}, true, {none, "L 1", "T", "TOTALS"}},
      {"a slot past every number, from a damaged file, is no slot",
       {lot("9E999"), lot("1")},
       true,
       {none, "L 1", "T", first, "L 2", "T", "TOTALS"}},
      {"no H.I.N list and no brokers file", {lot("2")}, false, {none, "L 1", "T", "TOTALS"}},
      {"a record marked X is passed over",
       {lot("1"), lot("1", "X"), lot("1")},
       true,
       {first, "L 1", "L 3", "T", "TOTALS"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BrokerDesk d(Join(c.lots), c.lists);
    LoadTradingByBroker(d.run);
    EXPECT_EQ(Tags(d.g()), c.tags);
    EXPECT_TRUE(d.host.messages().empty());
    // Loading must only read these two files: one that was missing may not be created, and one
    // that was there must remain.
    EXPECT_EQ(std::filesystem::exists(d.data("Smith.Hin")), c.lists);
    EXPECT_EQ(std::filesystem::exists(d.st.SystemFolder + "brokers.dat"), c.lists);
  }
}

TEST(BrokerListTest, NoLotsGiveTheTwoTotalRowsAndOneMessage) {
  BrokerDesk d("");
  // Has to be declared before the load, as the host throws on a message nobody expected.
  d.host.expectMessage("No trading data for Smith");
  LoadTradingByBroker(d.run);
  d.host.verifyDone();
  ASSERT_EQ(d.host.messages().size(), 1u);
  EXPECT_EQ(d.host.messages()[0].prompt, "No trading data for Smith");
  EXPECT_EQ(d.host.messages()[0].title, "Portfolio Update");
  const auto& g = d.g();
  // The headings, one group total and the grand total: without lots no broker heading is written,
  // but both total rows still appear with zero amounts and their usual looks.
  ASSERT_EQ(g.maxRow(), 3);
  EXPECT_EQ(RowTexts(g, 2, kCols), Total(" Total:", ".00", ".00", ".00"));
  CheckRow(g, 2, Look::SubTotal);
  EXPECT_EQ(RowTexts(g, 3, kCols), Total("TOTALS", ".00", ".00", ".00"));
  CheckRow(g, 3, Look::Totals);
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 5);
  // No second message is declared, so a repeated one would fail in the host as well as in the
  // count below.
  LoadTradingByBroker(d.run);  // the window says it once
  EXPECT_EQ(d.host.messages().size(), 1u);
}

}  // namespace
}  // namespace selective
