// The bank balances report built into a grid from hand-made bank files; every text and figure
// is worked out by hand:
//   Shared (BankCount 10): list Cheque/Everyday, Savings/Online, a blank record; Bank1.Dat
//     credit 1000.00, debit 250.50: 749.50; Bank2.Dat debit 45.10: -45.10; no Bank3.Dat.
//     Total 704.40.
//   Per portfolio "Growth": list blank, 123/Cheque/Everyday, blank; .b1 100.00 (no name: the
//     first record is before the first defined one), .b2 749.50, .b3 -45.10. Total 704.40.
#include "reports/current/bank_report.h"

#include <gtest/gtest.h>

#include <algorithm>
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
using reports_test::raw;
using Row = std::vector<std::string>;

constexpr ui::Color kRed = 192;

struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

std::string bank(const std::string& number, const std::string& name, const std::string& type) {
  return Image().text(number, 20).text(name, 60).text(type, 30).text("", 50).bytes();
}

std::string item(double debit, double credit) {
  Image i;
  i.text(std::string(1, '\0'), 1).text("20080101", 8).text("item", 30).fixed(raw(debit));
  i.fixed(raw(credit)).text("", 9);
  return i.bytes();
}

// Rows of the first three columns, each with the element that styled it (0: none).
struct Laid {
  Row texts;
  int element;
};

class BankReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "data");
    state.PortfolioDataFolder = folder / "data/";
    state.CurrentPortfolio = "Growth";
    state.CashBookMode = 0;
    state.BankOn = true;
    state.BankCount = 10;
    for (int e = 0; e < 8; ++e)
      state.ReportStyleTable[e] = {
          "Arial", std::to_string(10 + e), "False", "False", "False", "False", "0"};
    sheet.SS1.setMaxCol(23);
    sheet.SS1.setMaxRow(1);
    sheet.SS1.setColText(1, "Bank Account");
  }
  void shared() {
    state.LimitBanks = -1;
    file("data/BankList.Dat",
         bank("1", "Cheque", "Everyday") + bank("2", "Savings", "Online") + bank("", "", ""));
    file("data/Bank1.Dat", item(0, 1000.00) + item(250.50, 0));
    file("data/Bank2.Dat", item(45.10, 0));
  }
  void perPortfolio() {
    state.LimitBanks = 0;
    file("data/Growth.BNK",
         bank("", "", "") + bank("123", "Cheque", "Everyday") + bank("", "", ""));
    file("data/Growth.b1", item(0, 100.00));
    file("data/Growth.b2", item(0, 1000.00) + item(250.50, 0));
    file("data/Growth.b3", item(45.10, 0));
  }
  void file(const std::string& path, const std::string& bytes) {
    files_test::writeBytes(folder / path, bytes);
  }
  BankReport build() { return ShowBanks(state, errors, sheet.SS1); }
  void expectRows(const std::vector<Laid>& want) {
    ASSERT_EQ(sheet.SS1.maxRow(), static_cast<int>(want.size()));
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r) {
      Row texts;
      for (int c = 1; c <= 3; ++c) texts.push_back(sheet.SS1.textRC(r, c));
      EXPECT_EQ(texts, want[r - 1].texts) << "row " << r;
      const ui::CellStyle& style = sheet.SS1.cellStyle(r, 1);
      EXPECT_EQ(style.hasFont ? static_cast<int>(style.font.size) - 10 : 0, want[r - 1].element)
          << "row " << r;
      for (int c = 4; c <= 23; ++c) EXPECT_EQ(sheet.SS1.textRC(r, c), "") << r << "," << c;
    }
  }
  // The red cells; every other cell of the sheet is not red.
  void expectRed(const std::vector<std::pair<int, int>>& red) {
    for (int r = 1; r <= sheet.SS1.maxRow(); ++r)
      for (int c = 1; c <= 3; ++c) {
        const bool want = std::find(red.begin(), red.end(), std::make_pair(r, c)) != red.end();
        EXPECT_EQ(sheet.SS1.cellColor(r, c) == kRed, want) << "row " << r << " column " << c;
      }
  }
  int filesInData() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder / "data"),
                                          std::filesystem::directory_iterator()));
  }

  files_test::TempFolder folder;
  core::State state;
  reports_test::RecordingErrors errors;
  scenario::TestHost host;
  ui::Application app{host};
  Sheet sheet;
};

const Row kBlank = {"", "", ""};

TEST_F(BankReportTest, SharedAccounts) {
  shared();
  const BankReport out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_TRUE(errors.messages.empty());
  expectRows({{kBlank, 0},
              {{"Cheque   Everyday", " 1", "749.50 "}, 5},
              {{"Savings   Online", " 2", "(45.10)"}, 5},
              {kBlank, 0},
              {{"Total - All Portfolios", "", "704.40 "}, 7}});
  expectRed({{3, 3}});
  EXPECT_EQ(sheet.SS1.colText(1), "Bank Account");
  EXPECT_EQ(sheet.SS1.cellStyle(5, 3).font.size, 17);
}

TEST_F(BankReportTest, PerPortfolioAccounts) {
  perPortfolio();
  const BankReport out = build();
  EXPECT_FALSE(out.failed);
  EXPECT_EQ(sheet.SS1.colText(1), "Growth");
  expectRows({{{"Bank Accounts", "", ""}, 3},
              {kBlank, 0},
              {{"Cheque   ", " 2", "749.50 "}, 5},
              {{"a/c name unknown   ", " 3", "(45.10)"}, 5},
              {kBlank, 0},
              {{"Total", "Bank Accounts", "704.40"}, 6}});
  expectRed({{4, 3}});
}

// Balances that cancel, negative totals, bank numbers past 9 and lists longer than BankCount.
TEST_F(BankReportTest, SharedEdges) {
  state.LimitBanks = -1;
  std::string list;
  for (int i = 1; i <= 12; ++i) list += bank(std::to_string(i), "A" + std::to_string(i), "T");
  file("data/BankList.Dat", list);
  file("data/Bank1.Dat", item(10, 10));  // cancels: a row with ".00 "
  file("data/Bank10.Dat", item(45.10, 0));
  file("data/BANK11.DAT", item(0, 99));  // past BankCount: ignored
  build();
  expectRows({{kBlank, 0},
              {{"A1   T", " 1", ".00 "}, 5},
              {{"A10   T", " 10", "(45.10)"}, 5},
              {kBlank, 0},
              {{"Total - All Portfolios", "", "(45.10)"}, 7}});
  expectRed({{3, 3}, {5, 3}});

  // All balances adding up to 0: no total row.
  sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 23, 1);
  sheet.SS1.setMaxRow(1);
  file("data/Bank10.Dat", item(0, 5) + item(5, 0));
  build();
  expectRows({{kBlank, 0}, {{"A1   T", " 1", ".00 "}, 5}, {{"A10   T", " 10", ".00 "}, 5}});
}

TEST_F(BankReportTest, PerPortfolioEdges) {
  state.LimitBanks = 0;
  // No list: the headings only, nothing made.
  build();
  expectRows({{kBlank, 0}});
  EXPECT_EQ(sheet.SS1.colText(1), "Bank Account");
  EXPECT_EQ(filesInData(), 0);

  // Every record blank: the sub-heading only.
  file("data/Growth.BNK", bank("", "", "") + bank("", "", ""));
  file("data/Growth.b1", item(0, 1));
  build();
  expectRows({{{"Bank Accounts", "", ""}, 3}, {kBlank, 0}});
  EXPECT_EQ(sheet.SS1.colText(1), "Growth");

  // A named bank that cancels has no row, yet the total stands; bank 10 in upper case; a
  // negative total in red with a minus sign; record 11 past BankCount.
  sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 23, 1);
  sheet.SS1.setMaxRow(1);
  std::string list;
  for (int i = 1; i <= 11; ++i) list += bank("", "Acct" + std::to_string(i), "");
  file("data/Growth.BNK", list);
  file("data/Growth.b1", item(3, 3));
  file("data/GROWTH.B10", item(45.10, 0));
  file("data/Growth.b11", item(0, 50));
  build();
  expectRows({{{"Bank Accounts", "", ""}, 3},
              {kBlank, 0},
              {{"Acct10   ", " 10", "(45.10)"}, 5},
              {kBlank, 0},
              {{"Total", "Bank Accounts", "-45.10"}, 6}});
  expectRed({{3, 3}, {5, 3}});

  // Only a cancelling bank: the total row ".00".
  sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 23, 1);
  sheet.SS1.setMaxRow(1);
  std::filesystem::remove(folder / "data/GROWTH.B10");
  build();
  expectRows({{{"Bank Accounts", "", ""}, 3},
              {kBlank, 0},
              {kBlank, 0},
              {{"Total", "Bank Accounts", ".00"}, 6}});
}

// A count that lets no bank be read: the portfolio's list still heads the report when it holds
// records, since its emptiness is the list's own and not the count's; the shared list has no
// heading of its own to show.
TEST_F(BankReportTest, ACountThatReadsNoBank) {
  struct Case {
    const char* what;
    int count;
    bool perPortfolio;
    std::vector<Laid> rows;
    const char* heading;
  };
  const std::vector<Laid> subHeadingOnly = {{{"Bank Accounts", "", ""}, 3}, {kBlank, 0}};
  const Case cases[] = {
      {"portfolio, none", 0, true, subHeadingOnly, "Growth"},
      {"portfolio, below none", -3, true, subHeadingOnly, "Growth"},
      {"shared, none", 0, false, {{kBlank, 0}}, "Bank Account"},
      {"shared, below none", -3, false, {{kBlank, 0}}, "Bank Account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sheet.SS1.ClearRange(1, 1, sheet.SS1.maxRow(), 23, 1);
    sheet.SS1.setMaxRow(1);
    sheet.SS1.setColText(1, "Bank Account");
    if (c.perPortfolio) perPortfolio();
    else shared();
    state.BankCount = c.count;
    const BankReport out = build();
    EXPECT_FALSE(out.failed);
    expectRows(c.rows);
    EXPECT_EQ(sheet.SS1.colText(1), c.heading);
    EXPECT_TRUE(errors.messages.empty());
  }
}

// Cash-book mode adds nothing and reads nothing.
TEST_F(BankReportTest, NothingToShow) {
  shared();
  perPortfolio();
  state.CashBookMode = -1;
  build();
  expectRows({{kBlank, 0}});
  EXPECT_TRUE(errors.messages.empty());
}

// With no portfolio chosen the files of the empty name, ".BNK" and ".b<n>", are the list and
// the statements, read as any portfolio's.
TEST_F(BankReportTest, NoPortfolioReadsTheFilesOfTheEmptyName) {
  state.LimitBanks = 0;
  state.CurrentPortfolio = "  ";
  file("data/.BNK", bank("1", "Stray", "List"));
  file("data/.b1", item(0, 1));
  build();
  expectRows({{{"Bank Accounts", "", ""}, 3},
              {kBlank, 0},
              {{"Stray   ", " 1", "1.00 "}, 5},
              {kBlank, 0},
              {{"Total", "Bank Accounts", "1.00"}, 6}});
  EXPECT_EQ(sheet.SS1.colText(1), "");
  EXPECT_TRUE(errors.messages.empty());
}

// A statement that cannot be read: one report, no row.
TEST_F(BankReportTest, AnUnreadableStatementLaysNothing) {
  perPortfolio();
  std::filesystem::remove(folder / "data/Growth.b2");
  std::filesystem::create_directories(folder / "data/Growth.b2");
  const BankReport out = build();
  EXPECT_TRUE(out.failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  expectRows({{kBlank, 0}});
  EXPECT_EQ(sheet.SS1.colText(1), "Bank Account");
}

// A statement's item whose amount no window could have written (at or past 100,000,000,000) is
// named by file and record, and no balance is laid from it.
TEST_F(BankReportTest, AnItemAtTheAmountLimitIsNamedAndNothingLaid) {
  const struct {
    bool shared;
    const char* file;
    std::string items;
    const char* name;
  } cases[] = {{true, "data/Bank2.Dat", item(45.10, 0) + item(0, 1e11), "Bank2.Dat"},
               {false, "data/Growth.b3", item(1e11, 0), "Growth.b3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.shared) shared();
    else perPortfolio();
    file(c.file, c.items);
    errors.messages.clear();
    const BankReport out = build();
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{
                  "Bank Report: Some records of " + std::string(c.name) +
                  " are damaged:\r\nrecord " + (c.shared ? "2" : "1") +
                  ": an amount at or past the limit of 100000000000\r\n\r\nThe bank report cannot "
                  "be made from them: type their amounts afresh in the bank statement, or delete "
                  "their rows."});
    expectRows({{kBlank, 0}});
  }
}

}  // namespace
}  // namespace reports
