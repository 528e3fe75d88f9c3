// The five clearance steps over a file's bytes, each result compared byte for byte with an
// image made by hand (tests/maintenance/clearance_images.h), and the step over a file on disk.
#include "maintenance/clearance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "clearance_images.h"
#include "combine_fixtures.h"
#include "core/records.h"
#include "platform/runtime/error.h"

namespace {

using namespace clearance_test;
using maintenance::ClearKind;

// 1/7/2003 - 30/6/2004 for equities, dividends and options; 1/7/2004 - 30/6/2005 for deposits
// and property.
const auto kYear04 = maintenance::MakeClearRange("20030701", "20040630");
const auto kYear05 = maintenance::MakeClearRange("20040701", "20050630");

struct Cleared {
  std::string bytes;
  std::int64_t removed;
};
Cleared clear(ClearKind kind, std::string bytes, const maintenance::ClearRange& range) {
  const std::int64_t removed = maintenance::ClearBytes(kind, bytes, range);
  return {bytes, removed};
}

// ---- Equities

TEST(ClearEquities, TheSmithFixture) {
  const auto out = clear(
      ClearKind::Equities,
      file<Lot>({{.code = "ABC", .no = 1, .buy = "20030301"},
                 {.code = "ABC", .type = "S", .no = 2, .buy = "20030301", .sell = "20040605"},
                 {.code = "ABC", .no = 3, .buy = "20030301"},
                 {.code = "DEF", .type = "S", .no = 1, .sell = "20040201"}}),
      kYear04);
  EXPECT_EQ(out.removed, 1);
  EXPECT_EQ(out.bytes, file<Lot>({{.code = "ABC", .no = 1, .buy = "20030301"},
                                  {.code = "ABC", .no = 2, .buy = "20030301"},
                                  {.code = "DEF", .type = "S", .no = 1, .sell = "20040201"}}));
}

TEST(ClearEquities, WhichSoldLotsGo) {
  struct Case {
    const char* what;
    std::string type, buy, sell;
    bool goes;
  } cases[] = {
      {"sold on the start date", "S", "20020101", "20030701", true},
      {"sold on the end date", "S", "20020101", "20040630", true},
      {"sold a day after the range", "S", "20020101", "20040701", false},
      {"sold a day before the range", "S", "20020101", "20030630", false},
      {"bought in the range, sold in it", "S", "20030801", "20040101", true},
      {"a blank buy date", "S", "", "20040101", false},
      {"bought after the sale, inside the range", "S", "20040301", "20040101", true},
      {"bought after the sale and after the range", "S", "20050101", "20040101", false},
      {"a purchase lot with a sale date", "B", "20030801", "20040101", false},
      {"a short sell", "Z", "20030801", "20040101", false},
  };
  for (const Case& c : cases) {
    const Lot lot{.code = "ABC", .type = c.type, .no = 1, .buy = c.buy, .sell = c.sell};
    const auto out = clear(ClearKind::Equities, image(lot), kYear04);
    EXPECT_EQ(out.removed, c.goes ? 1 : 0) << c.what;
    EXPECT_EQ(out.bytes, c.goes ? "" : image(lot)) << c.what;
  }
}

TEST(ClearEquities, RenumbersTheLotsAfterEachFirstPurchaseLot) {
  // In the packed order: a first lot of ABC on 1/3/03 with lots 5 and 7 of that day, a lot of
  // another day between them passed over; a later day's first lot with its lot 4; the last code
  // of the file renumbered too; a lot of a day before its first lot is passed over.
  const std::string in = file<Lot>({
      {.code = "ABC", .no = 1, .buy = "20030301"},
      {.code = "ABC", .type = "S", .no = 5, .buy = "20030301", .sell = "20050101"},
      {.code = "ABC", .no = 7, .buy = "20030301"},
      {.code = "ABC", .no = 1, .buy = "20030402"},
      {.code = "ABC", .no = 4, .buy = "20030402"},
      {.code = "XYZ", .no = 3, .buy = "20010101"},
      {.code = "XYZ", .no = 1, .buy = "20020202"},
      {.code = "XYZ", .type = "S", .no = 9, .buy = "20020202", .sell = "20050101"},
  });
  const auto out = clear(ClearKind::Equities, in, kYear04);
  EXPECT_EQ(out.removed, 0);
  EXPECT_EQ(out.bytes,
            file<Lot>({
                {.code = "ABC", .no = 1, .buy = "20030301"},
                {.code = "ABC", .type = "S", .no = 2, .buy = "20030301", .sell = "20050101"},
                {.code = "ABC", .no = 3, .buy = "20030301"},
                {.code = "ABC", .no = 1, .buy = "20030402"},
                {.code = "ABC", .no = 2, .buy = "20030402"},
                {.code = "XYZ", .no = 3, .buy = "20010101"},
                {.code = "XYZ", .no = 1, .buy = "20020202"},
                {.code = "XYZ", .type = "S", .no = 2, .buy = "20020202", .sell = "20050101"},
            }));
}

TEST(ClearEquities, ANumberPast32767FailsTheStep) {
  std::vector<Lot> lots(32768, Lot{.code = "ABC", .no = 2, .buy = "20030301"});
  lots[0].no = 1;
  std::string bytes = file(lots);
  try {
    maintenance::ClearBytes(ClearKind::Equities, bytes, kYear04);
    FAIL() << "no overflow";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), rt::Error::Overflow);
  }
  // One fewer fits.
  lots.pop_back();
  bytes = file(lots);
  EXPECT_EQ(maintenance::ClearBytes(ClearKind::Equities, bytes, kYear04), 0);
  EXPECT_EQ(bytes.substr(32766 * 288, 288),
            image(Lot{.code = "ABC", .no = 32767, .buy = "20030301"}));
}

// ---- Dividends

TEST(ClearDividends, EveryDividendDatedInTheRangeGoes) {
  const auto out = clear(ClearKind::Dividends,
                         file<Div>({{.code = "ABC", .date = "20030630", .franked = 1},
                                    {.code = "ABC", .date = "20030701", .franked = 2},
                                    {.code = "ABC", .date = "20040630", .franked = 3},
                                    {.code = "ABC", .date = "20040701", .franked = 4},
                                    // Left marked by a run that was stopped: it stays marked.
                                    {.status = "X", .code = "DEF", .date = "20050101"}}),
                         kYear04);
  EXPECT_EQ(out.removed, 3);
  EXPECT_EQ(out.bytes, file<Div>({{.code = "ABC", .date = "20030630", .franked = 1},
                                  {.code = "ABC", .date = "20040701", .franked = 4}}));
}

TEST(ClearDividends, ALoneDividendInTheRangeLeavesAnEmptyFile) {
  const auto out = clear(ClearKind::Dividends, image(Div{.code = "ABC", .date = "20040101"}),
                         kYear04);
  EXPECT_EQ(out.removed, 1);
  EXPECT_EQ(out.bytes, "");
}

// ---- Options

Opt boughtCall(double open) {
  return Opt{.code = "XYZKO1",
             .date = "20040301",
             .type = "CB",
             .contractNo = "C1001",
             .open = open,
             .contracts = 10,
             .price = 250,
             .commission = 30,
             .total = 2530,
             .avgCost = 253,
             .units = 10000,
             .avgUnit = 0.253f,
             .costClosed = 1518,
             .profit = 120,
             .link = 1};
}
Opt callSale(double contracts, const std::string& date, const std::string& number) {
  return Opt{.code = "XYZKO1",
             .date = date,
             .type = "CS",
             .contractNo = number,
             .contracts = contracts,
             .price = 270,
             .origNo = "c1001 ",
             .link = 2};
}

TEST(ClearOptions, APartSaleReopensTheCallForItsOpenContracts) {
  const auto out = clear(ClearKind::Options,
                         file<Opt>({boughtCall(4), callSale(6, "20040601", "S1")}), kYear04);
  EXPECT_EQ(out.removed, 1);
  Opt reopened = boughtCall(4);
  reopened.contracts = 4;
  reopened.total = 1012;
  reopened.commission = 12;
  reopened.units = 4000;
  reopened.avgUnit = 0.253f;
  reopened.costClosed = 0;
  reopened.profit = 0;
  EXPECT_EQ(out.bytes, image(reopened));
}

TEST(ClearOptions, ASaleOfEveryContractTakesBoth) {
  const auto out = clear(ClearKind::Options,
                         file<Opt>({boughtCall(0), callSale(10, "20040601", "S1")}), kYear04);
  EXPECT_EQ(out.removed, 2);
  EXPECT_EQ(out.bytes, "");
}

TEST(ClearOptions, AKeptLaterSaleStillCountsAgainstTheCall) {
  // 6 sold in the range, 2 after it, 2 open: the call keeps 4 contracts, 2 of them closed by
  // the later sale, which stays with its status and the link number it has after the call.
  const auto out = clear(
      ClearKind::Options,
      file<Opt>({boughtCall(2), callSale(6, "20040601", "S1"), callSale(2, "20040801", "S2")}),
      kYear04);
  EXPECT_EQ(out.removed, 1);
  Opt reopened = boughtCall(2);
  reopened.contracts = 4;
  reopened.total = 1012;
  reopened.commission = 12;
  reopened.units = 4000;
  reopened.costClosed = 0;
  reopened.profit = 0;
  EXPECT_EQ(out.bytes, image(reopened) + image(callSale(2, "20040801", "S2")));
}

// An opening that a closing the file keeps (dated after the range) still closes never goes,
// also when none of its contracts is open: touched by a closing in the range it is rewritten for
// the kept closings' contracts, otherwise it stays as it is. The code's net (bought and bought
// back less sold and written, as the options list totals it) is worked by hand from what
// remains: each kept closing still counts against the cost of the contracts it closed.
TEST(ClearOptions, AnOpeningKeptClosingsStillCloseStays) {
  Opt sale6 = callSale(6, "20040601", "S1"), sale4 = callSale(4, "20040801", "S2"),
      sale10 = callSale(10, "20040801", "S2");
  sale6.total = 1620;
  sale4.total = 1080;
  sale10.total = 2700;
  Opt callFor4 = boughtCall(0);
  callFor4.contracts = 4;
  callFor4.total = 1012;
  callFor4.commission = 12;
  callFor4.units = 4000;
  callFor4.costClosed = 0;
  callFor4.profit = 0;
  const Opt written{.code = "XYZKO1",
                    .date = "20040301",
                    .type = "WC",
                    .contractNo = "W1",
                    .open = 0,
                    .contracts = 10,
                    .price = 250,
                    .commission = -30,
                    .total = 2470,
                    .avgCost = 247,
                    .units = 10000,
                    .avgUnit = 0.247f,
                    .costClosed = 1200,
                    .profit = 90,
                    .link = 1};
  auto buyBack = [](double contracts, const std::string& date, const std::string& number) {
    return Opt{.code = "XYZKO1",
               .date = date,
               .type = "BC",
               .contractNo = number,
               .contracts = contracts,
               .price = 200,
               .total = 200 * contracts,
               .origNo = "W1",
               .link = 1};
  };
  Opt writtenFor4 = written;
  writtenFor4.contracts = 4;
  writtenFor4.total = 988;
  writtenFor4.commission = -12;
  writtenFor4.units = 4000;
  writtenFor4.costClosed = 0;
  writtenFor4.profit = 0;
  struct Case {
    const char* what;
    std::vector<Opt> before;
    std::string after;
    std::int64_t removed;
    double net;  // was -170, -170, -470 before the clearance
  };
  const Case cases[] = {
      {"none open, 6 sold in the range and 4 after it",
       {boughtCall(0), sale6, sale4},
       image(callFor4) + image(sale4),
       1,
       1012 - 1080},
      {"none open, all 10 sold after the range",
       {boughtCall(0), sale10},
       image(boughtCall(0)) + image(sale10),
       0,
       2530 - 2700},
      {"written, none open, 6 bought back in the range and 4 after it",
       {written, buyBack(6, "20040601", "B1"), buyBack(4, "20040801", "B2")},
       image(buyBack(4, "20040801", "B2")) + image(writtenFor4),
       1,
       800 - 988},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto out = clear(ClearKind::Options, file<Opt>(c.before), kYear04);
    EXPECT_EQ(out.removed, c.removed);
    EXPECT_EQ(out.bytes, c.after);
    double net = 0;
    for (std::size_t at = 0; at + core::OptionRecord::kLength <= out.bytes.size();
         at += core::OptionRecord::kLength) {
      const auto r = core::OptionRecord::read(
          std::string_view(out.bytes).substr(at, core::OptionRecord::kLength));
      const std::string t = r.OptType;
      if (t == "CB" || t == "BC") net += r.TotalAmount.toDouble();
      if (t == "CS" || t == "WC") net -= r.TotalAmount.toDouble();
    }
    EXPECT_DOUBLE_EQ(net, c.net);
  }
}

TEST(ClearOptions, WrittenOptionsAndOutsiders) {
  // A written put fully bought back in the range goes with its buy-back; a bought put with
  // no open contracts dated in the range goes; one dated before the range stays; a closing
  // dated after the range stays as it is (also when an interrupted run left it marked).
  const Opt writtenPut{.code = "ABCPZ9",
                       .date = "20031001",
                       .type = "WP",
                       .contractNo = "W7",
                       .open = 0,
                       .contracts = 5,
                       .link = 1};
  const Opt buyBack{.code = "ABCPZ9",
                    .date = "20031101",
                    .type = "BP",
                    .contractNo = "B7",
                    .contracts = 5,
                    .origNo = "W7",
                    .link = 2};
  const Opt boughtPut{.code = "DEFPA1",
                      .date = "20040101",
                      .type = "PB",
                      .contractNo = "P1",
                      .open = 0,
                      .contracts = 3,
                      .link = 1};
  const Opt oldPut{.code = "DEFPA1",
                   .date = "20030101",
                   .type = "PB",
                   .contractNo = "P0",
                   .open = 0,
                   .contracts = 3,
                   .link = 1};
  Opt laterSale{.status = "X",
                .code = "GHICB2",
                .date = "20050101",
                .type = "CS",
                .contractNo = "S9",
                .contracts = 1,
                .origNo = "Q1",
                .link = 1};
  const auto out = clear(ClearKind::Options,
                         file<Opt>({writtenPut, buyBack, boughtPut, oldPut, laterSale}), kYear04);
  EXPECT_EQ(out.removed, 4);  // the written put, its buy-back, the bought put, the marked sale
  EXPECT_EQ(out.bytes, image(oldPut));
}

TEST(ClearOptions, LinkNumbersFollowEachBoughtOpening) {
  // After the pack: the call of 1/3/04 numbered 1, the two closings of that contract date
  // numbered 2 and 3; another contract date's lot passed over.
  const Opt call{.code = "AAAKO1",
                 .date = "20050301",
                 .type = "CB",
                 .contractNo = "C1",
                 .open = 5,
                 .contracts = 5,
                 .link = 1};
  const Opt sale1{.code = "AAAKO1",
                  .date = "20050301",
                  .type = "CS",
                  .contractNo = "S1",
                  .contracts = 1,
                  .origNo = "C1",
                  .link = 1};
  // (closing another call, so that the two sales do not share a key)
  const Opt sale2{.code = "AAAKO1",
                  .date = "20050301",
                  .type = "CS",
                  .contractNo = "S2",
                  .contracts = 1,
                  .origNo = "C2",
                  .link = 1};
  const auto out = clear(ClearKind::Options, file<Opt>({call, sale1, sale2}), kYear04);
  EXPECT_EQ(out.removed, 0);
  Opt s1 = sale1, s2 = sale2;
  s1.link = 2;
  s2.link = 3;
  EXPECT_EQ(out.bytes, file<Opt>({call, s1, s2}));
}

// ---- Deposits

TEST(ClearDeposits, TheSmithFixture) {
  const auto out = clear(
      ClearKind::Deposits,
      file<Dep>({{.code = "BANKA",
                  .date = "20040701",
                  .details = "Opening",
                  .deposit = 10000,
                  .rate = 5.5f,
                  .period = 12},
                 {.code = "BANKA",
                  .date = "20050630",
                  .type = "I",
                  .details = "Interest",
                  .interest = 550},
                 {.code = "BANKB", .date = "20040801", .deposit = 5000, .rate = 4, .period = 6},
                 {.code = "BANKB", .date = "20050301", .deposit = -5000}}),
      kYear05);
  EXPECT_EQ(out.removed, 4);
  // The interest is carried in its own field, beside the deposit.
  EXPECT_EQ(out.bytes, image(Dep{.code = "BANKA",
                                 .date = "20050630",
                                 .details = "B/Fwd",
                                 .deposit = 10000,
                                 .rate = 5.5f,
                                 .period = 12,
                                 .interest = 550}));
}

TEST(ClearDeposits, RowsByRunsOfOneCode) {
  // Outside the range: kept. Two runs of BANKA (the file not in code order) give two
  // brought-forward records; the row keeps the last rate and period that are not 0; the
  // deposits, interest, expenses and GST are summed each in its own field.
  const std::string in = file<Dep>({
      {.code = "BANKA", .date = "20040630", .deposit = 100},
      {.code = "BANKA", .date = "20040701", .deposit = 1000, .rate = 3, .period = 3},
      {.code = "BANKA",
       .date = "20040801",
       .type = "I",
       .rate = 4,
       .interest = 40,
       .expenses = 5,
       .gst = 1},
      {.code = "BANKC", .date = "20040901", .deposit = 200, .rate = 2, .period = 1},
      {.code = "BANKA", .date = "20041001", .deposit = 300},
  });
  const auto out = clear(ClearKind::Deposits, in, kYear05);
  EXPECT_EQ(out.removed, 4);
  // The two BANKA records share their key, so the pack may give them in either order.
  const std::string kept = image(Dep{.code = "BANKA", .date = "20040630", .deposit = 100});
  const std::string first = image(Dep{.code = "BANKA",
                                      .date = "20050630",
                                      .details = "B/Fwd",
                                      .deposit = 1000,
                                      .rate = 4,
                                      .period = 3,
                                      .interest = 40,
                                      .expenses = 5,
                                      .gst = 1});
  const std::string second = image(
      Dep{.code = "BANKA", .date = "20050630", .details = "B/Fwd", .deposit = 300});
  const std::string bankC = image(Dep{.code = "BANKC",
                                      .date = "20050630",
                                      .details = "B/Fwd",
                                      .deposit = 200,
                                      .rate = 2,
                                      .period = 1});
  EXPECT_TRUE(out.bytes == kept + first + second + bankC ||
              out.bytes == kept + second + first + bankC);
}

// ---- Property

TEST(ClearProperty, TheSmithFixture) {
  const auto out = clear(
      ClearKind::Property,
      file<Pro>(
          {{.code = "PROP1",
            .date = "20040801",
            .type = "A",
            .details = "Purchase",
            .purchase = 350000,
            .loan = 200000},
           {.code = "PROP1", .date = "20041001", .type = "E", .details = "Rates", .expenses = 1100},
           {.code = "PROP1", .date = "20041101", .type = "R", .details = "Rent", .income = 2000},
           {.code = "PROP2",
            .date = "20010315",
            .type = "A",
            .details = "Purchase",
            .purchase = 250000},
           {.code = "PROP2", .date = "20050301", .type = "X", .details = "Sale", .sale = 300000}}),
      kYear05);
  EXPECT_EQ(out.removed, 3);
  EXPECT_EQ(
      out.bytes,
      file<Pro>(
          {{.code = "PROP1",
            .date = "20040801",
            .type = "A",
            .details = "B/Fwd",
            .purchase = 349100,
            .loan = 200000},
           {.code = "PROP2",
            .date = "20010315",
            .type = "A",
            .details = "Purchase",
            .purchase = 250000},
           {.code = "PROP2", .date = "20050301", .type = "X", .details = "Sale", .sale = 300000}}));
}

TEST(ClearProperty, BoughtAndSoldInTheRangeLeavesNothing) {
  // PROP3 bought, sold and bought again in the range: the second purchase is carried; PROP4
  // bought and sold: nothing carried; a record of another type in the range stays.
  const auto out = clear(
      ClearKind::Property,
      file<Pro>({{.code = "PROP3", .date = "20040801", .type = "A", .purchase = 100, .loan = 50},
                 {.code = "PROP3", .date = "20040901", .type = "X", .sale = 120, .loan = -50},
                 {.code = "PROP3", .date = "20041001", .type = "A", .purchase = 200, .loan = 70},
                 {.code = "PROP4", .date = "20040801", .type = "A", .purchase = 300},
                 {.code = "PROP4", .date = "20040802", .type = "E", .expenses = 5},
                 {.code = "PROP4", .date = "20040901", .type = "X", .sale = 400},
                 {.code = "PROP4", .date = "20040903", .type = "G", .details = "Other"}}),
      kYear05);
  EXPECT_EQ(out.removed, 6);
  EXPECT_EQ(out.bytes,
            file<Pro>({{.code = "PROP3",
                        .date = "20041001",
                        .type = "A",
                        .details = "B/Fwd",
                        .purchase = 200,
                        .loan = 70},
                       {.code = "PROP4", .date = "20040903", .type = "G", .details = "Other"}}));
}

// ---- The step over a file

class ClearFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("clearance_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static void write(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
};

TEST_F(ClearFileTest, WritesOnceAndToldTheStages) {
  const std::string p = path("Smith.Dep");
  write(p, file<Dep>({{.code = "BANKA", .date = "20040701", .deposit = 10}}));
  std::vector<maintenance::ClearStage> stages;
  const auto removed = maintenance::ClearFile(
      ClearKind::Deposits, p, kYear05, [&](maintenance::ClearStage s) { stages.push_back(s); });
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(read(p),
            image(Dep{.code = "BANKA", .date = "20050630", .details = "B/Fwd", .deposit = 10}));
  using S = maintenance::ClearStage;
  EXPECT_EQ(stages, (std::vector<S>{S::Read, S::Marked, S::BroughtForward, S::Sorting,
                                    S::Renumbered, S::Writing, S::Written}));
}

TEST_F(ClearFileTest, AFailedWriteLeavesTheFileAsItWas) {
  const std::string p = path("Smith.Div");
  const std::string before = image(Div{.code = "ABC", .date = "20040101"});
  write(p, before);
  std::filesystem::permissions(p, std::filesystem::perms::owner_read);
  EXPECT_THROW(maintenance::ClearFile(ClearKind::Dividends, p, kYear04), rt::Error);
  EXPECT_EQ(read(p), before);
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

TEST_F(ClearFileTest, AnOverflowWritesNothing) {
  std::vector<Lot> lots(32768, Lot{.code = "ABC", .no = 2, .buy = "20030301"});
  lots[0].no = 1;
  const std::string p = path("Smith.Equ");
  const std::string before = file(lots);
  write(p, before);
  EXPECT_THROW(maintenance::ClearFile(ClearKind::Equities, p, kYear04), rt::Error);
  EXPECT_EQ(read(p), before);
}

// Another copy's save of the deposits with their partner was killed past its commit point: the
// clearance finishes it before it reads, so that the deposits are cleared from the saved ones
// and the partner stays with them; the set is whole.
TEST_F(ClearFileTest, ASaveLeftPastItsCommitIsPutInPlaceBeforeTheRead) {
  const std::string p = path("Smith.Dep"), partner = path("Smith.AL");
  write(p, file<Dep>({{.code = "BANKA", .date = "20040701", .deposit = 10}}));
  write(partner, "old list");
  combine_test::killedPastItsCommit(
      {{p, file<Dep>({{.code = "BANKA", .date = "20040701", .deposit = 25}})},
       {partner, "new list"}});
  EXPECT_EQ(maintenance::ClearFile(ClearKind::Deposits, p, kYear05), 1);
  EXPECT_EQ(read(p),
            image(Dep{.code = "BANKA", .date = "20050630", .details = "B/Fwd", .deposit = 25}));
  EXPECT_EQ(read(partner), "new list");
}

}  // namespace
