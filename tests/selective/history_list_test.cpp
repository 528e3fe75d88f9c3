// The history and date-order lists from a sorted event file made by hand: every cell, colour,
// weight, height and alignment against tables worked out by hand, the period's ends, the two
// total rows of an empty list and the once-per-window message.
#include "selective/history_list.h"

#include <gtest/gtest.h>

#include "list_desk.h"
#include "platform/ui/controls.h"
#include "selective/events.h"
#include "services/tasks.h"

namespace selective {
namespace {

using list_test::Desk;
using list_test::Join;
using list_test::kTotalHeight;
using list_test::Lot;
using list_test::RowTexts;
using list_test::SmithEvents;
using Row = std::vector<std::string>;

// Number of columns in the trading grid. Grid rows and columns count from 1, while a Row of
// expected texts counts from 0.
constexpr int kCols = 15;
// The low byte of a colour is red and the third byte blue: 192 is 0x0000C0 and 8388608 is
// 0x800000.
constexpr ui::Color kRed = 192, kBlue = 8388608;

// Memo and certificate cells keep the trailing blanks of their fixed-width fields, so expected
// texts must be filled up to the same width. A longer text would be cut.
std::string Pad(const std::string& s, std::size_t n) {
  std::string t = s;
  t.resize(n, ' ');
  return t;
}

const std::string kAbcMemo = Pad("first parcel", 30), kXyzMemo = Pad("instalment", 30);
const std::string kAbcCert = Pad("C0001", 12), kNoCert = Pad("", 12);

// The total is 100 x 1.50 + 30.00 + 3.00 = 183.00, and the average 183.00 / 100 = 1.83.
const Row kAbcBuy = {"1",      "ABC     ", "Buy",    "1/3/01", "100",    "1.50", "30.00", "3.00",
                     "183.00", "1.83",     kAbcMemo, "2",      kAbcCert, "1",    "005"};
// On a sale the costs and GST come off: 283.00 - 30.00 - 3.00 = 250.00.
const Row kAbcSale = {"2",      "ABC     ", "Sell",   "5/6/02", "100",    "2.83", "30.00", "3.00",
                      "250.00", "2.50",     kAbcMemo, "2",      kAbcCert, "1",    "005"};
const Row kXyz1 = {"3",      "XYZ     ", "Inst 1", "1/9/01", "100",   "1.50", "30.00", "3.00",
                   "183.00", "1.83",     kXyzMemo, "",       kNoCert, "",     "012"};
// Amounts below one have no leading zero, and zero costs appear as ".00", not as an empty cell.
const Row kXyz2 = {"4",     "XYZ     ", "Inst 2", "1/3/02", "100",   ".75", ".00", ".00",
                   "75.00", ".75",      kXyzMemo, "",       kNoCert, "",    "012"};

// A total row fills only columns 3, 7, 8 and 9. The other cells must be empty, including the item
// number.
Row Total(const char* label, const char* costs, const char* gst, const char* total) {
  Row r(kCols);
  r[2] = label, r[6] = costs, r[7] = gst, r[8] = total;
  return r;
}

// Selects what CheckRow expects: a sale is partly red, a subtotal bold and blue, the closing
// totals bold and black.
enum class Look { Event, Sale, SubTotal, Totals };

// The weight and colour of every cell of a row, its height and its alignments.
void CheckRow(const ui::Grid& g, int r, Look look) {
  SCOPED_TRACE("row " + std::to_string(r));
  for (int c = 1; c <= kCols; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    const ui::Font f = g.cellFont(r, c);
    EXPECT_EQ(f.name, "Arial");
    EXPECT_EQ(f.size, 10);
    EXPECT_EQ(f.bold, look == Look::SubTotal || look == Look::Totals);
    // On a sale, costs and GST in columns 7 and 8 stay black, as do the item number and everything
    // from the memo on.
    const bool red = look == Look::Sale && ((c >= 2 && c <= 6) || c == 9 || c == 10);
    EXPECT_EQ(g.cellColor(r, c), red ? kRed : look == Look::SubTotal ? kBlue : 0);
    const ui::CellStyle& s = g.cellStyle(r, c);
    EXPECT_EQ(s.hAlign, c <= 4 ? 3 : c <= 10 ? 4 : 2);
    EXPECT_EQ(s.vAlign, 1);
    EXPECT_FALSE(s.wrap);
    // Only the item column is filled and bordered, like a row heading.
    EXPECT_EQ(s.fillPattern, c == 1 ? 1 : 0);
    if (c == 1) {
      EXPECT_EQ(s.fillForeground, 0xC0C0C0u);
      EXPECT_EQ(s.fillBackground, 0xFFFFFFu);
      EXPECT_EQ(s.border, (std::array<int, 4>{1, 1, 1, 1}));
      EXPECT_EQ(s.borderColor, (std::array<ui::Color, 4>{0, 0, 0, 0}));
    }
  }
  const bool total = look == Look::SubTotal || look == Look::Totals;
  // Event rows must keep the default height, so it is also checked that none was set for them.
  EXPECT_EQ(g.rowHeightSet(r), total);
  if (total) {
    EXPECT_EQ(g.rowHeight(r), kTotalHeight);
  }
}

// After a load one cell is active and selected, row 2 column 5. This holds for an empty list too,
// where row 2 is already the total.
void CheckActive(const ui::Grid& g) {
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 5);
  EXPECT_EQ(g.selStartRow(), 2);
  EXPECT_EQ(g.selEndRow(), 2);
  EXPECT_EQ(g.selStartCol(), 5);
  EXPECT_EQ(g.selEndCol(), 5);
}

// Prepares the grid and writes the sorted event file but does not load, so a test can still change
// the period, the flags or the file before calling load.
struct EventDesk : Desk {
  explicit EventDesk(const char* kind, const std::string& events) {
    form.prepareTrading(kCols);
    run.ListType = kind;
    core_test::writeBytes(temp("Temp.Wk3"), events);
  }
  void load() { LoadTradingEvents(run); }
  const ui::Grid& g() const { return form.trading; }
};

TEST(EventListTest, HistoryOfSmithByCodeWithTotals) {
  const auto e = SmithEvents(true);
  EventDesk d("History", Join({e[0], e[1], e[2], e[3]}));
  d.load();
  EXPECT_TRUE(d.host.messages().empty());
  // Loading sets the count to the records of the event file, 4 here, where building had set it to
  // the number of lots.
  EXPECT_EQ(d.st.TradingRecordCount, 4);
  const auto& g = d.g();
  // One heading row, four events, a total for each of the two codes and the closing totals. The
  // loop below needs all eight rows.
  ASSERT_EQ(g.maxRow(), 8);
  EXPECT_EQ(g.maxCol(), kCols);
  EXPECT_EQ(RowTexts(g, 1, 3), (Row{"H1", "H2", "H3"}));
  // Purchases add and sales subtract: ABC gives 183.00 - 250.00 = -67.00, shown in brackets, and
  // XYZ 183.00 + 75.00 = 258.00, together 191.00. Costs and GST add up for both kinds: 30.00 +
  // 30.00 + 30.00 = 90.00.
  const std::pair<Row, Look> rows[] = {
      {kAbcBuy, Look::Event},
      {kAbcSale, Look::Sale},
      {Total(" Total:", "60.00", "6.00", "(67.00)"), Look::SubTotal},
      {kXyz1, Look::Event},
      {kXyz2, Look::Event},
      {Total(" Total:", "30.00", "3.00", "258.00"), Look::SubTotal},
      {Total("TOTALS", "90.00", "9.00", "191.00"), Look::Totals}};
  for (int r = 2; r <= 8; ++r) {
    EXPECT_EQ(RowTexts(g, r, kCols), rows[r - 2].first) << "row " << r;
    CheckRow(g, r, rows[r - 2].second);
  }
  CheckActive(g);
  // The widths are fitted to the texts: the memo column is wider than the item column.
  EXPECT_GT(g.colWidth(11), g.colWidth(1));
  EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
}

TEST(EventListTest, DateOrderForAPeriodAndForAll) {
  const auto e = SmithEvents(true);
  const std::string byDate = Join({e[0], e[2], e[3], e[1]});
  Row xyz1 = kXyz1, xyz2 = kXyz2, sale = kAbcSale, buy = kAbcBuy;
  // The item number is the event's place in the sorted file, so the same events have other numbers
  // in date order than in the history.
  xyz1[0] = "2", xyz2[0] = "3", sale[0] = "4";
  {
    // The purchase of 1/3/01 lies before the period. Its number 1 is not given to another event;
    // the list starts at 2.
    SCOPED_TRACE("1/7/01 to 30/6/02: items 2, 3, 4");
    EventDesk d("DateSeq", byDate);
    d.st.AllTransactions = false;
    d.st.ReportStartDate = "20010701";
    d.st.ReportEndDate = "20020630";
    d.load();
    const auto& g = d.g();
    ASSERT_EQ(g.maxRow(), 6);
    EXPECT_EQ(RowTexts(g, 2, kCols), xyz1);
    EXPECT_EQ(RowTexts(g, 3, kCols), xyz2);
    EXPECT_EQ(RowTexts(g, 4, kCols), sale);
    CheckRow(g, 4, Look::Sale);
    // Only listed events count: 183.00 + 75.00 - 250.00 = 8.00. The purchase of 183.00 outside the
    // period is left out of both totals.
    EXPECT_EQ(RowTexts(g, 5, kCols), Total(" Total:", "60.00", "6.00", "8.00"));
    CheckRow(g, 5, Look::SubTotal);
    EXPECT_EQ(RowTexts(g, 6, kCols), Total("TOTALS", "60.00", "6.00", "8.00"));
    CheckRow(g, 6, Look::Totals);
    CheckActive(g);
  }
  {
    SCOPED_TRACE("all: no total between codes, both totals alike");
    EventDesk d("DateSeq", byDate);
    d.st.ReportStartDate = "20010701";  // not looked at
    d.st.ReportEndDate = "20020630";
    d.load();
    const auto& g = d.g();
    // The code changes twice in these four events, yet there is just one total row before the
    // closing one.
    ASSERT_EQ(g.maxRow(), 7);
    buy[0] = "1";
    EXPECT_EQ(RowTexts(g, 2, kCols), buy);
    EXPECT_EQ(RowTexts(g, 5, kCols), sale);
    EXPECT_EQ(RowTexts(g, 6, kCols), Total(" Total:", "90.00", "9.00", "191.00"));
    EXPECT_EQ(RowTexts(g, 7, kCols), Total("TOTALS", "90.00", "9.00", "191.00"));
  }
}

// The costs 1, 2, 4 and 8 give a different sum for every choice of events, so the total alone
// shows which were listed: 6.00 can only be the second and third.
TEST(EventListTest, BothEndsOfThePeriodAreListed) {
  auto buy = [](const char* date, double costs) {
    return Lot{.code = "AMP",
               .type = "B",
               .buyDate = date,
               .units = 1,
               .buyCosts = costs,
               .buyTotal = costs,
               .formatMark = "8"};
  };
  const std::string events = Join(
      {buy("20010630", 1), buy("20010701", 2), buy("20020630", 4), buy("20020701", 8)});
  // Start and end belong to the period, down to one of a single day. A reversed period or one
  // without events gives the two total rows with zeros and no message, because the file itself is
  // not empty.
  const struct {
    const char* start;
    const char* end;
    Row items;
    const char* costs;
  } cases[] = {{"20010701", "20020630", {"2", "3"}, "6.00"},
               {"20010630", "20020701", {"1", "2", "3", "4"}, "15.00"},
               {"20020701", "20020701", {"4"}, "8.00"},
               {"20020630", "20010701", {}, ".00"},  // reversed: nothing
               {"20030101", "20031231", {}, ".00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " to " + c.end);
    EventDesk d("DateSeq", events);
    d.st.AllTransactions = false;
    d.st.ReportStartDate = c.start;
    d.st.ReportEndDate = c.end;
    d.load();
    const auto& g = d.g();
    const int n = static_cast<int>(c.items.size());
    // The heading row and two total rows come on top of the n events.
    ASSERT_EQ(g.maxRow(), n + 3);
    Row items;
    for (int r = 2; r < n + 2; ++r) items.push_back(g.textRC(r, 1));
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(RowTexts(g, n + 2, kCols), Total(" Total:", c.costs, ".00", c.costs));
    EXPECT_EQ(RowTexts(g, n + 3, kCols), Total("TOTALS", c.costs, ".00", c.costs));
    CheckActive(g);
    EXPECT_TRUE(d.host.messages().empty());
  }
}

// A missing file and an empty one must behave alike: one message, a count of 0 and a grid with
// nothing but its total rows.
TEST(EventListTest, EmptyEventFileSaysSoOncePerWindow) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "file missing" : "file empty");
    EventDesk d("History", "");
    if (missing) std::filesystem::remove(d.temp("Temp.Wk3"));
    // A leftover count, which the load must set to 0.
    d.st.TradingRecordCount = 9;
    d.host.expectMessage("No trading data for Smith");
    d.load();
    d.host.verifyDone();
    ASSERT_EQ(d.host.messages().size(), 1u);
    EXPECT_EQ(d.host.messages()[0].prompt, "No trading data for Smith");
    EXPECT_EQ(d.host.messages()[0].title, "Portfolio Update");
    EXPECT_EQ(d.host.messages()[0].style, ui::vbOKOnly);
    // This mark stays in the run and keeps the second load below silent.
    EXPECT_EQ(d.run.NoTradingDataShown, 1);
    EXPECT_EQ(d.st.TradingRecordCount, 0);
    const auto& g = d.g();
    ASSERT_EQ(g.maxRow(), 3);
    EXPECT_EQ(RowTexts(g, 2, kCols), Total(" Total:", ".00", ".00", ".00"));
    CheckRow(d.g(), 2, Look::SubTotal);
    EXPECT_EQ(RowTexts(g, 3, kCols), Total("TOTALS", ".00", ".00", ".00"));
    CheckRow(d.g(), 3, Look::Totals);
    CheckActive(g);
    // Bites only in the missing case: looking for the event file must not create it.
    EXPECT_FALSE(std::filesystem::exists(d.temp("Temp.Wk3")) && missing);
    // A second load in the same window says nothing more.
    d.load();
    EXPECT_EQ(d.host.messages().size(), 1u);
  }
}

TEST(EventListTest, CellsOfOddEvents) {
  // Figures chosen to show the formats: units and price without padding zeros, three decimals in
  // the costs, a negative GST, and blanks around broker and bank that must not reach the cells.
  const Lot odd{.status = "X",
                .code = "ab",
                .type = "B",
                .buyDate = "20010305",
                .units = 2.5,
                .buyPrice = 0.125f,
                .buyCosts = 12.345,
                .buyGst = -1.5,
                .buyTotal = 0.5,
                .buyAuc = 0.2f,
                .broker = " 3 ",
                .bank = " 7",
                .indClass = 0};
  Lot live = odd;
  live.status = " ";
  // An event without a date must give an empty date cell, not a made-up day.
  Lot blankDate{.code = "CD", .type = "3", .units = 1, .indClass = 12};
  EventDesk d("History", Join({odd, live, blankDate}));
  d.load();
  const auto& g = d.g();
  ASSERT_EQ(g.maxRow(), 6);
  // The event marked "X" is passed over; the item is still the record number.
  EXPECT_EQ(RowTexts(g, 2, kCols),
            (Row{"2", "ab      ", "Buy", "5/3/01", "2.5", ".125", "12.345", "-1.50", ".50", ".20",
                 Pad("", 30), "3", kNoCert, "7", "000"}));
  // Event rows and total rows format differently. The costs appear as 12.345 in the event but as
  // 12.35 in the total, and the negative GST as -1.50 there but in brackets here.
  EXPECT_EQ(RowTexts(g, 3, kCols), Total(" Total:", "12.35", "(1.50)", ".50"));
  EXPECT_EQ(RowTexts(g, 4, kCols), (Row{"3", "CD      ", "Inst 3", "", "1", ".00", ".00", ".00",
                                        ".00", ".00", Pad("", 30), "", kNoCert, "", "012"}));
  EXPECT_EQ(RowTexts(g, 6, kCols), Total("TOTALS", "12.35", "(1.50)", ".50"));
}

}  // namespace
}  // namespace selective

namespace selective {
namespace {

// The main window as far as the loaders reach it: its progress bar.
class BarFrame : public services::Frame {
 public:
  explicit BarFrame(ui::Form& form) : form_(form) {}
  ui::Form& window() override { return form_; }
  void switchMenusOff() override {}
  void switchMenusOn() override {}
  void showModeMenus() override {}
  void showStatus(const std::string&, ui::Color) override {}
  services::Room room() override { return {}; }
  ui::ProgressBar* progressBar() override { return &bar; }

 private:
  // Must stay declared before bar: members are initialised in the order of declaration, and bar is
  // built on form_.
  ui::Form& form_;

 public:
  ui::ProgressBar bar{form_, "ProgressBar1"};
};

// The bar appears only while the window is loading and the file has more than one record. With a
// single record its range would run from 1 to 1.
TEST(EventListTest, ProgressBarFollowsTheRecordsWhileTheWindowLoads) {
  const auto e = SmithEvents(true);
  const struct {
    bool loading;
    std::string events;
    bool shown;
  } cases[] = {{true, Join({e[0], e[1], e[2], e[3]}), true},
               {false, Join({e[0], e[1], e[2], e[3]}), false},
               {true, Join({e[0]}), false}};
  for (const auto& c : cases) {
    EventDesk d("History", c.events);
    BarFrame frame(d.form);
    d.sys.setFrame([&frame]() -> services::Frame& { return frame; });
    // Hidden beforehand, so a visible bar afterwards was shown by the load.
    frame.bar.setVisible(false);
    d.run.LoadingList = c.loading;
    d.load();
    EXPECT_EQ(frame.bar.visible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(frame.bar.min(), 1);
      EXPECT_EQ(frame.bar.max(), 4);
      // The bar ends on the number of the last record, equal to its maximum.
      EXPECT_EQ(frame.bar.value(), 4);
    }
  }
}

// Loading the trading events must not bring their grid forward while the user has the dividends in
// view.
TEST(EventListTest, TheDividendGridStaysShownWhenItWasTheOneShown) {
  EventDesk d("History", Join({SmithEvents(true)[0]}));
  d.run.ShownList = "Dividends";
  d.load();
  EXPECT_FALSE(d.form.trading.visible());
  EXPECT_TRUE(d.form.dividends.visible());
}

}  // namespace
}  // namespace selective

namespace selective {
namespace {

// Joins the two halves that are otherwise tested apart: the builder's Temp.Wk3 is read by the
// loader with no image made by hand in between, and must give the same rows as the history test
// above.
TEST(EventListTest, FromTheTradingFileToTheHistoryList) {
  EventDesk d("History", "");
  core_test::writeBytes(d.data("Smith.Equ"), Join(list_test::SmithLots()));
  // Has to come before the load, since the desk starts with an empty event file and the load would
  // then report that there is no data.
  BuildTradingEvents(d.run);
  d.load();
  EXPECT_TRUE(d.host.messages().empty());
  const auto& g = d.g();
  ASSERT_EQ(g.maxRow(), 8);
  EXPECT_EQ(RowTexts(g, 2, kCols), kAbcBuy);
  EXPECT_EQ(RowTexts(g, 3, kCols), kAbcSale);
  EXPECT_EQ(RowTexts(g, 4, kCols), Total(" Total:", "60.00", "6.00", "(67.00)"));
  EXPECT_EQ(RowTexts(g, 5, kCols), kXyz1);
  EXPECT_EQ(RowTexts(g, 6, kCols), kXyz2);
  EXPECT_EQ(RowTexts(g, 8, kCols), Total("TOTALS", "90.00", "9.00", "191.00"));
}

}  // namespace
}  // namespace selective
