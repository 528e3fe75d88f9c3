// The GST paid report built into a grid from hand-made portfolio files; every text and figure
// is worked out by hand:
//   Equities: ABC "S" 500 bought 1/2/06 GST 1.81, sold 10/8/07 GST 1.81; ABC "B" 1000 bought
//     15/3/07 GST 2.00; XYZ "2" GST 3.00 never reported. All: 1.81 + 1.81 + 2.00 = 5.62.
//   Options: CB XYZKO1 10 contracts 1/8/07 GST 3.00; EC 1/9/07 GST 1.50 counted without a row;
//     a CB marked "X" (GST 9.00) left out. 4.50.
//   Property: PROP1 "E" Rates 1100.00 GST 100.00 1/10/07; "R" rent GST 0; a record marked "X"
//     (GST 50.00) left out; a sale of 250000.00 GST 20.00 1/11/07. 120.00.
//   All: 5.62 + 4.50 + 120.00 = 130.12. 1/7/07-30/6/08: 1.81 + 4.50 + 120.00 = 126.31.
#include "reports/current/gst_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/record_image.h"
#include "core/state.h"
#include "framework/recording_errors.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "scenario/test_host.h"

namespace reports {
namespace {

using core_test::Image;
using reports_test::Lot;
using reports_test::raw;
using Row = std::vector<std::string>;

// Gives the grid a form to belong to, so the builder can be run without the real report window.
// The base form is constructed before SS1, which takes *this as its owner.
struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

// Leaving out the sale arguments gives a parcel with an empty sell date and no sale GST. Lot
// fields not set here keep their own defaults.
Lot parcel(const std::string& code, const std::string& type, double units,
           const std::string& bought, double buyGst, const std::string& sold = "",
           double sellGst = 0, const std::string& status = " ") {
  Lot l;
  l.status = status;
  l.code = code;
  l.type = type;
  l.units = units;
  l.buyDate = bought;
  l.buyGst = buyGst;
  l.sellDate = sold;
  l.sellGst = sellGst;
  return l;
}

// Builds one option record by appending its fields in file order, so the order and widths here are
// the format itself. Only the type, date, contracts, GST and status vary between tests; the rest
// are fixed filler that the expected rows never show.
std::string option(const std::string& type, const std::string& date, double contracts, double gst,
                   const std::string& status = " ") {
  Image i;
  i.text(status, 1).text("XYZKO1", 6).text(date, 8).text(type, 2).text("20080627", 8);
  i.fixed(raw(0.5)).text("C1", 12).fixed(raw(contracts)).fixed(raw(contracts)).fixed(raw(0.1));
  i.fixed(raw(30)).fixed(raw(130)).single(13).fixed(raw(1000)).fixed(raw(contracts * 1000));
  i.single(0.013f).text("", 12).fixed(0).fixed(0).text("BR1", 6).text("memo", 30).i16(0);
  i.text("", 8).text("", 3).text("", 6).fixed(raw(gst)).text("8", 1).text("", 11);
  // The widths must add up to 212 bytes, or each later record in a joined file would start at the
  // wrong offset. EXPECT is used because a fatal ASSERT cannot return from a function that yields
  // a string.
  EXPECT_EQ(i.bytes().size(), 212u);
  return i.bytes();
}

// The defaults describe a rates expense on 1/10/07 with every amount zero, so a test sets only
// what matters to it. The record kind is in type, while status marks a removed record; both can
// hold "X", with different meanings.
struct Property {
  std::string status = " ", code = "PROP1", date = "20071001", type = "E", details = "Rates";
  double purchase = 0, sale = 0, expenses = 0, income = 0, gst = 0;
};

// Same approach as option(): fields in file order, with two amounts between sale and expenses
// always written as zero. The record comes to 128 bytes.
std::string image(const Property& p) {
  Image i;
  i.text(p.status, 1).text(p.code, 6).text(p.date, 8).text(p.type, 1).text(p.details, 30);
  i.fixed(raw(p.purchase)).fixed(raw(p.sale)).fixed(0).fixed(0).fixed(raw(p.expenses));
  i.fixed(raw(p.income)).fixed(raw(p.gst)).text("8", 1).text("", 25);
  EXPECT_EQ(i.bytes().size(), 128u);
  return i.bytes();
}

// Each row's three texts and the element that styled it (0: none).
struct Laid {
  Row texts;
  // An index into ReportStyleTable, recovered from the font size. In the expected rows 3 is a
  // section heading, 5 a detail row, 6 a section total and 7 the grand total.
  int element;
};

// Each test writes portfolio files into a temporary folder, calls build() to lay the report into
// the sheet's grid, then compares the whole grid with expectRows(). State, recorded errors and
// grid are members, so every test starts with fresh ones.
class GstReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the folder is made. The three data files named below do not exist until a test writes
    // them, which lets a test leave any of them missing.
    std::filesystem::create_directories(folder / "data");
    state.PortfolioDataFolder = folder / "data/";
    state.CurrentPortfolio = "Smith";
    state.EquityFileName = "Smith.Equ";
    state.OptionFileName = "Smith.Opt";
    state.PropertyFileName = "Smith.Pro";
    state.AllTransactions = true;
    // Each element its own size, so a row shows which element styled it.
    for (int e = 0; e < 8; ++e)
      state.ReportStyleTable[e] = {
          "Arial", std::to_string(10 + e), "False", "False", "False", "False", "0"};
    // The report has three columns: date, particulars and amount. The grid starts at one row, and
    // rows() later reads as many as the build left.
    sheet.SS1.setMaxCol(3);
    sheet.SS1.setMaxRow(1);
  }
  // Writes the portfolio worked out at the top of the file. The tests of unreadable files start
  // from it too, so changing a figure here changes the expected rows of several tests.
  void smith() {
    trading({parcel("ABC", "S", 500, "20060201", 1.81, "20070810", 1.81),
             parcel("ABC", "B", 1000, "20070315", 2.00), parcel("XYZ", "2", 300, "20070901", 3)});
    file("data/Smith.Opt", option("CB", "20070801", 10, 3.00) + option("EC", "20070901", 10, 1.5) +
                               option("CB", "20070901", 5, 9.00, "X"));
    Property rent;
    rent.type = "R";
    rent.details = "Rent";
    rent.income = 2000;
    // Copied from the rent and then given GST, so it would add 50.00 to the property total if its
    // removed status were ignored.
    Property removed = rent;
    removed.status = "X";
    removed.gst = 50;
    Property sale;
    // Here "X" is the record kind, a sale, and the status stays blank. The details are emptied, so
    // the word "Sale" in the expected row cannot come from the record.
    sale.type = "X";
    sale.details = "";
    sale.date = "20071101";
    sale.sale = 250000;
    sale.gst = 20;
    Property rates;
    rates.expenses = 1100;
    rates.gst = 100;
    file("data/Smith.Pro", image(rates) + image(rent) + image(removed) + image(sale));
  }
  void file(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(folder / path, bytes);
  }
  // Joins the records with nothing between them, in the order given. That order matters to the
  // expected rows, which follow it.
  void trading(const std::vector<Lot>& lots) {
    std::string bytes;
    for (const Lot& l : lots) bytes += reports_test::image(l);
    file("data/Smith.Equ", bytes);
  }
  GstReport build() { return ShowGSTReport(state, errors, sheet.SS1); }
  // Reads the grid back from row 1 to its last row, including blank rows, so a stray or lacking
  // blank row also fails a test.
  std::vector<Laid> rows() {
    std::vector<Laid> laid;
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r) {
      Row texts;
      for (int c = 1; c <= 3; ++c) texts.push_back(sheet.SS1.textRC(r, c));
      const ui::CellStyle& style = sheet.SS1.cellStyle(r, 2);
      // Undoes the sizes set in SetUp: a font of size 15 gives 15 - 10 = 5. A cell without a font
      // gives 0, and so would element 0, so the two cannot be told apart here. Only column 2 is
      // looked at.
      laid.push_back({texts, style.hasFont ? static_cast<int>(style.font.size) - 10 : 0});
    }
    return laid;
  }
  void expectRows(const std::vector<Laid>& want) {
    const auto got = rows();
    std::string shown;
    for (const Laid& l : got) shown += l.texts[0] + " | " + l.texts[1] + " | " + l.texts[2] + "\n";
    // The counts must match before the loop indexes both lists. On a mismatch the whole grid is
    // printed, since one extra row would shift all those after it. The ASSERT leaves only this
    // helper, and the calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << shown;
    for (std::size_t r = 0; r < want.size(); ++r) {
      EXPECT_EQ(got[r].texts, want[r].texts) << "row " << r + 1;
      EXPECT_EQ(got[r].element, want[r].element) << "row " << r + 1;
    }
  }

  files_test::TempFolder folder;
  core::State state;
  reports_test::RecordingErrors errors;
  // The order of these members matters: app is built from host, and the sheet comes after app, so
  // it is destroyed before either of them.
  scenario::TestHost host;
  ui::Application app{host};
  Sheet sheet;
};

const Laid kBlank{{"", "", ""}, 0};

TEST_F(GstReportTest, AllTransactions) {
  smith();
  const GstReport out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(out.caption, " GST Paid Report - All Transactions");
  // Rows follow the file and not the calendar: the first parcel gives its purchase and then its
  // sale, so 10/8/07 stands above the 15/3/07 purchase of the next parcel.
  expectRows({
      {{"", "Equities", ""}, 3},
      {{"1/2/06", "Bought 500  ABC", "1.81"}, 5},
      {{"10/8/07", "Sold 500  ABC", "1.81"}, 5},
      {{"15/3/07", "Bought 1000  ABC", "2.00"}, 5},
      {{"", "Total GST Equities", "5.62"}, 6},
      kBlank,
      {{"", "Put & Call Options", ""}, 3},
      {{"1/8/07", "Call Bought 10  XYZKO1", "3.00"}, 5},
      {{"", "Total GST Options", "4.50"}, 6},
      kBlank,
      {{"", "Property", ""}, 3},
      {{"1/10/07", "Rates PROP1", "100.00"}, 5},
      {{"1/11/07", "Sale PROP1", "20.00"}, 5},
      {{"", "Total GST Property", "120.00"}, 6},
      kBlank,
      {{"", "Total GST Paid", "130.12"}, 7},
      kBlank,
  });
  // Nothing was made or changed by reading.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "data"),
                          std::filesystem::directory_iterator()),
            3);
}

TEST_F(GstReportTest, AFinancialYear) {
  smith();
  // The two dates take effect with this switched off. They are yyyymmdd text, and the caption
  // shows them without leading zeros.
  state.AllTransactions = false;
  state.ReportStartDate = "20070701";
  state.ReportEndDate = "20080630";
  const GstReport out = build();
  EXPECT_EQ(out.caption, " GST Paid Report  1/7/07 - 30/6/08");
  // The first parcel was bought before the period and sold within it, so only its sale is listed.
  // The second was bought on 15/3/07 and gives nothing, leaving 1.81 for the equities.
  expectRows({
      {{"", "Equities", ""}, 3},
      {{"10/8/07", "Sold 500  ABC", "1.81"}, 5},
      {{"", "Total GST Equities", "1.81"}, 6},
      kBlank,
      {{"", "Put & Call Options", ""}, 3},
      {{"1/8/07", "Call Bought 10  XYZKO1", "3.00"}, 5},
      {{"", "Total GST Options", "4.50"}, 6},
      kBlank,
      {{"", "Property", ""}, 3},
      {{"1/10/07", "Rates PROP1", "100.00"}, 5},
      {{"1/11/07", "Sale PROP1", "20.00"}, 5},
      {{"", "Total GST Property", "120.00"}, 6},
      kBlank,
      {{"", "Total GST Paid", "126.31"}, 7},
      kBlank,
  });
}

// The period's ends are both inside; a parcel gives the rows of its own dates only.
TEST_F(GstReportTest, PeriodEndsAndParcelsAcrossThem) {
  state.AllTransactions = false;
  state.ReportStartDate = "20060701";
  state.ReportEndDate = "20070630";
  // BBB was bought one day before the period and CCC sold one day after it, so each loses one row.
  // EEE, FFF and GGG carry GST of 7.00 on dates inside the period, yet types "Z", "M" and "1" add
  // neither a row nor an amount. The total is 1.00 + 3.00 + 4.00 + 6.00 + 0.50 = 14.50. HHH has no
  // units, so its row shows a gap where the number would be.
  trading({parcel("AAA", "B", 100, "20060701", 1.00),                    // first day
           parcel("BBB", "S", 200, "20060630", 2.00, "20070630", 3.00),  // sold on the last day
           parcel("CCC", "S", 300, "20070101", 4.00, "20070701", 5.00),  // sold after it
           parcel("DDD", "S", 400, "20070101", 0, "20070102", 6.00),     // no purchase GST
           parcel("EEE", "Z", 500, "20070101", 7.00, "20070102", 7.00),
           parcel("FFF", "M", 0, "20070101", 7.00), parcel("GGG", "1", 600, "20070101", 7.00),
           parcel("HHH", "S", 0, "20070101", 0.50)});
  build();
  expectRows({
      {{"", "Equities", ""}, 3},
      {{"1/7/06", "Bought 100  AAA", "1.00"}, 5},
      {{"30/6/07", "Sold 200  BBB", "3.00"}, 5},
      {{"1/1/07", "Bought 300  CCC", "4.00"}, 5},
      {{"2/1/07", "Sold 400  DDD", "6.00"}, 5},
      {{"1/1/07", "Bought   HHH", ".50"}, 5},
      {{"", "Total GST Equities", "14.50"}, 6},
      kBlank,  // with no options and no property, two blank rows before the grand total
      kBlank,
      {{"", "Total GST Paid", "14.50"}, 7},
      kBlank,
  });
}

// The rows of each option type and property kind, and the amounts as the rows show them.
TEST_F(GstReportTest, OptionTypesPropertyKindsAndShownAmounts) {
  // The option types that get a row of their own, each with its wording. The list both writes the
  // records and builds the expected rows, so the two stay in step.
  const std::vector<std::pair<std::string, std::string>> listed = {
      {"CB", "Call Bought 2  XYZKO1"},    {"CS", "Call Sold 2  XYZKO1"},
      {"CE", "Call Exercised 2  XYZKO1"}, {"PB", "Put Bought 2  XYZKO1"},
      {"PS", "Put Sold 2  XYZKO1"},       {"PE", "Put Exercised 2  XYZKO1"},
      {"WC", "Call Written 2  XYZKO1"},   {"BC", "Call Bought Back 2  XYZKO1"},
      {"WP", "Put Written 2  XYZKO1"},    {"BP", "Put Bought Back 2  XYZKO1"}};
  std::string options;
  for (const auto& [type, text] : listed) options += option(type, "20080101", 2, 1.00);
  // These types are counted without a row: five at 0.10 add 0.50 to the options total, which the
  // listed rows alone do not explain.
  for (const char* type : {"EC", "EP", "CX", "PX", "WX"})
    options += option(type, "20080101", 2, 0.10);
  options += option("CB", "20080101", 2, 0);      // no GST: nothing
  options += option("PB", "20080101", 0, -0.50);  // negative: listed, lowers the totals
  options += option("PS", "20080101", 2, 0.004);  // below half a cent: ".00", adds nothing
  options += option("CS", "20080101", 2, 1.005);  // halfway: away from zero
  options += option("CE", "20080101", 2, -0.005);
  file("data/Smith.Opt", options);
  Property purchase;
  purchase.type = "A";
  purchase.purchase = 500000;
  purchase.gst = 10;
  Property noPrice = purchase;  // counted without a row
  noPrice.purchase = 0;
  noPrice.gst = 1;
  Property saleAtNothing;  // a sale row only with an amount; counted either way
  saleAtNothing.type = "X";
  saleAtNothing.gst = 2;
  // A kind the report has no row for: its 4.00 still goes into the property total.
  Property other;
  other.type = "Q";
  other.expenses = 10;
  other.gst = 4;
  // Rent with no income gets no row, but its 8.00 is counted.
  Property freeRent;
  freeRent.type = "R";
  freeRent.details = "  Rent  ";
  freeRent.income = 0;
  freeRent.gst = 8;
  file("data/Smith.Pro",
       image(purchase) + image(noPrice) + image(saleAtNothing) + image(other) + image(freeRent));
  build();
  // No equities file is written, so the report opens directly with the options heading and has no
  // blank row above it.
  std::vector<Laid> want = {{{"", "Put & Call Options", ""}, 3}};
  for (const auto& [type, text] : listed) want.push_back({{"1/1/08", text, "1.00"}, 5});
  // This record has no contracts, so the count is left blank and only the spaces around it remain.
  want.push_back({{"1/1/08", "Put Bought   XYZKO1", "-.50"}, 5});
  want.push_back({{"1/1/08", "Put Sold 2  XYZKO1", ".00"}, 5});
  want.push_back({{"1/1/08", "Call Sold 2  XYZKO1", "1.01"}, 5});
  want.push_back({{"1/1/08", "Call Exercised 2  XYZKO1", "-.01"}, 5});
  // 10 x 1.00 + 5 x 0.10 - 0.50 + 0 + 1.01 - 0.01 = 11.00
  want.push_back({{"", "Total GST Options", "11.00"}, 6});
  want.push_back(kBlank);
  want.push_back({{"", "Property", ""}, 3});
  want.push_back({{"1/10/07", "Purchase PROP1", "10.00"}, 5});
  // 10 + 1 + 2 + 4 + 8 = 25
  want.push_back({{"", "Total GST Property", "25.00"}, 6});
  want.push_back(kBlank);
  // Options 11.00 + property 25.00 = 36.00; the equities add nothing.
  want.push_back({{"", "Total GST Paid", "36.00"}, 7});
  want.push_back(kBlank);
  expectRows(want);
}

// Files with no record (or only removed ones) take no rows; a file with records none of which
// qualifies shows its heading and ".00".
TEST_F(GstReportTest, EmptyAndMissingFiles) {
  // The first build runs on an empty data folder. Missing files are not a failure, and the checks
  // below make sure that reading did not create them.
  const GstReport out = build();
  EXPECT_FALSE(out.failed);
  expectRows({kBlank, {{"", "Total GST Paid", ".00"}, 7}, kBlank});
  EXPECT_FALSE(std::filesystem::exists(folder / "data/Smith.Equ"));
  EXPECT_FALSE(std::filesystem::exists(folder / "data/Smith.Opt"));
  EXPECT_FALSE(std::filesystem::exists(folder / "data/Smith.Pro"));

  // The first build left three rows in the grid. Clearing them and going back to one row gives the
  // second build the same start as SetUp does.
  sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 3, 1);
  sheet.SS1.setMaxRow(1);
  // A live record with no GST: the section appears with its heading and ".00" but no detail row.
  // The option file written next holds only a removed record, so it gets no section at all.
  trading({parcel("ABC", "B", 10, "20070101", 0)});
  file("data/Smith.Opt", option("CB", "20070801", 10, 3.00, "X"));
  Property rates;
  rates.expenses = 10;
  rates.gst = 1;
  file("data/Smith.Pro", image(rates));
  build();
  expectRows({
      {{"", "Equities", ""}, 3},
      {{"", "Total GST Equities", ".00"}, 6},
      kBlank,
      {{"", "Property", ""}, 3},
      {{"1/10/07", "Rates PROP1", "1.00"}, 5},
      {{"", "Total GST Property", "1.00"}, 6},
      kBlank,
      {{"", "Total GST Paid", "1.00"}, 7},
      kBlank,
  });
}

// A file that cannot be read is reported once and ends the build: the sections laid before it
// stay, nothing after it is laid.
std::vector<Laid> laidBefore(const std::string& file) {
  // The equities section of smith(), which both failure tests expect because that file is read
  // before the one that fails.
  std::vector<Laid> laid = {
      {{"", "Equities", ""}, 3},
      {{"1/2/06", "Bought 500  ABC", "1.81"}, 5},
      {{"10/8/07", "Sold 500  ABC", "1.81"}, 5},
      {{"15/3/07", "Bought 1000  ABC", "2.00"}, 5},
      {{"", "Total GST Equities", "5.62"}, 6},
      kBlank,
  };
  // The options are complete only when the property file is the one that fails.
  if (file == "data/Smith.Pro") {
    laid.push_back({{"", "Put & Call Options", ""}, 3});
    laid.push_back({{"1/8/07", "Call Bought 10  XYZKO1", "3.00"}, 5});
    laid.push_back({{"", "Total GST Options", "4.50"}, 6});
    laid.push_back(kBlank);
  }
  // The grid ends one row beyond the blank that closes the last section, so two blank rows finish
  // the list and no grand total follows.
  laid.push_back(kBlank);
  return laid;
}

TEST_F(GstReportTest, AnUnreadableOptionFileEndsTheBuildAfterTheEquities) {
  smith();
  // A folder in place of the file makes a path that exists but cannot be read as a file. The real
  // file has to go first, because a folder cannot be created over it.
  std::filesystem::remove(folder / "data/Smith.Opt");
  std::filesystem::create_directories(folder / "data/Smith.Opt");
  const GstReport out = build();
  EXPECT_TRUE(out.failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  // The property file is still readable here, so the absence of its rows shows that the build
  // stopped at the options and did not skip to the next section.
  expectRows(laidBefore("data/Smith.Opt"));
}

TEST_F(GstReportTest, AnUnreadablePropertyFileEndsTheBuildAfterTheOptions) {
  smith();
  // The same swap for the last of the three files, so both earlier sections, with their totals,
  // are already laid when the build fails.
  std::filesystem::remove(folder / "data/Smith.Pro");
  std::filesystem::create_directories(folder / "data/Smith.Pro");
  const GstReport out = build();
  EXPECT_TRUE(out.failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  expectRows(laidBefore("data/Smith.Pro"));
}

}  // namespace
}  // namespace reports
