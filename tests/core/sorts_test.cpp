#include "core/sorts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "core/records.h"
#include "core/state.h"
#include "core_test_support.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "record_image.h"

namespace {

using core_test::Image;
using core_test::readBytes;
using core_test::TempHome;
using core_test::writeBytes;
using rt::Currency;

// Records the pointer, the progress box and every message; an unexpected message fails.
struct TestHost : core::SortHost {
  std::vector<std::string> events;
  std::vector<std::string> messages;
  void showMessage(const std::string& text, const std::string&) override {
    messages.push_back(text);
  }
  void busyPointer() override { events.push_back("busy"); }
  void defaultPointer() override { events.push_back("default"); }
  void showProgressBox() override { events.push_back("show"); }
  void setProgress(const std::string& label, const std::string& caption) override {
    events.push_back(label + "|" + caption);
  }
  void unloadProgressBox() override { events.push_back("unload"); }
};

struct Portfolio : ::testing::Test {
  TempHome home;
  core::State state;
  TestHost host;
  void SetUp() override {
    state.PortfolioDataFolder = home.dir();
    state.TempFolder = home.dir();
    state.CurrentPortfolio = "Growth";
    state.EquityFileName = "Growth.Equ";
    state.DividendFileName = "Growth.Div";
    state.OptionFileName = "Growth.Opt";
    state.DepositFileName = "Growth.Dep";
    state.PropertyFileName = "Growth.Pro";
    state.QuietSort = true;
  }
  void TearDown() override { EXPECT_TRUE(host.messages.empty()) << host.messages.front(); }
  std::string path(const std::string& name) const { return home.dir() + name; }
  template <class Record>
  std::vector<Record> records(const std::string& name) const {
    const std::string bytes = readBytes(path(name));
    std::vector<Record> out;
    for (std::size_t at = 0; at + Record::kLength <= bytes.size(); at += Record::kLength)
      out.push_back(Record::read(std::string_view(bytes).substr(at, Record::kLength)));
    return out;
  }
};

// A trading record told apart by its memo.
core::TradingRecord parcel(const std::string& code, const std::string& date, int transNo,
                           const std::string& memo, const std::string& type = "B") {
  core::TradingRecord r;
  r.Status = " ";
  r.Code = code;
  r.TransType = type;
  r.TransNo = static_cast<std::int16_t>(transNo);
  r.BuyDate = date;
  r.Memo = memo;
  r.FormatMark = "6";
  r.Spare = "old filler";
  return r;
}

template <class Record>
std::string fileOf(const std::vector<Record>& records) {
  std::string bytes;
  for (const auto& r : records) bytes += r.write();
  return bytes;
}

std::vector<std::string> memos(const std::vector<core::TradingRecord>& rs) {
  std::vector<std::string> out;
  for (const auto& r : rs) out.push_back(rt::trim(r.Memo));
  return out;
}

using Strings = std::vector<std::string>;

TEST(SortKeys, EqualKeysFollowTheGapsNotTheFileOrder) {
  auto order = [](int n) {
    std::vector<core::SortEntry> entries(n);
    for (int i = 0; i < n; ++i) {
      entries[i].record = i + 1;
      core::setKey(entries[i], "SAME");
    }
    core::sortKeys(entries);
    std::vector<std::int64_t> out;
    for (const auto& e : entries) out.push_back(e.record);
    return out;
  };
  EXPECT_EQ(order(2), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(order(4), (std::vector<std::int64_t>{4, 3, 2, 1}));
  EXPECT_EQ(order(5), (std::vector<std::int64_t>{2, 1, 3, 5, 4}));
}

TEST(SortKeys, OrdersByCharacterCodeWithTrailingBlanksAndTheEmptyKeyFirst) {
  std::vector<core::SortEntry> entries(6);
  const char* keys[] = {"b", "B", "A1", "A", "A 1", ""};
  for (int i = 0; i < 6; ++i) {
    entries[i].record = i + 1;
    if (i < 5) core::setKey(entries[i], keys[i]);  // the last keeps the empty key
  }
  core::sortKeys(entries);
  std::vector<std::int64_t> got;
  for (const auto& e : entries) got.push_back(e.record);
  EXPECT_EQ(got, (std::vector<std::int64_t>{6, 4, 5, 3, 2, 1}));  // "", "A ", "A 1", "A1", "B", "b"
}

// The walk exactly as it is to be done, entry by entry: the oracle for the tests below.
void walkSort(std::vector<core::SortEntry>& entries) {
  const auto n = static_cast<std::int64_t>(entries.size());
  std::int64_t g = 4;
  while (g < n) g *= 2;
  g -= 1;
  for (;;) {
    g /= 2;
    if (g < 1) break;
    for (std::int64_t k = 1; k <= n - g; ++k) {
      for (std::int64_t e = k; e >= 1; e -= g) {
        const auto& later = entries[e + g - 1].key;
        const auto& earlier = entries[e - 1].key;
        if (std::memcmp(later.data(), earlier.data(), later.size()) > 0) break;
        std::swap(entries[e - 1], entries[e + g - 1]);
      }
    }
  }
}

std::vector<std::int64_t> recordsOf(const std::vector<core::SortEntry>& entries) {
  std::vector<std::int64_t> out;
  for (const auto& e : entries) out.push_back(e.record);
  return out;
}

TEST(SortKeys, SameOrderAsTheWalkOnRandomKeysWithManyTies) {
  struct Case {
    int largest;       // entries: 0 .. largest
    int distinctKeys;  // few distinct keys give many ties
    int emptyShare;    // percent of entries left empty (record 0)
    int rounds;
  };
  const Case cases[] = {{20, 1, 0, 300},  {20, 2, 30, 300},   {70, 3, 0, 200},  {70, 5, 50, 200},
                        {600, 4, 30, 40}, {600, 400, 10, 40}, {3000, 2, 30, 4}, {3000, 3000, 0, 4}};
  std::mt19937 random(2024);
  for (const Case& c : cases) {
    for (int round = 0; round < c.rounds; ++round) {
      const int n = int(random() % (c.largest + 1));
      std::vector<core::SortEntry> entries(n);
      for (int i = 0; i < n; ++i) {
        if (int(random() % 100) < c.emptyShare) continue;
        entries[i].record = i + 1;
        // Keys that differ only late, or only in a trailing blank, must still tell apart.
        const int k = int(random() % c.distinctKeys);
        core::setKey(entries[i], "CODE" + std::string(k % 3, ' ') + std::to_string(k));
      }
      auto expected = entries;
      walkSort(expected);
      core::sortKeys(entries);
      ASSERT_EQ(recordsOf(entries), recordsOf(expected))
          << "n " << n << " keys " << c.distinctKeys << " round " << round;
    }
  }
}

// A marked record keeps its empty key and its place in the walk, so it changes where equal
// keys end up even though it is not written: worked by hand, not the order of four records
// without it (4, 3, 2, 1).
TEST(SortKeys, EmptyEntriesTakePartInTheWalk) {
  std::vector<core::SortEntry> entries(5);
  for (int i = 1; i < 5; ++i) {
    entries[i].record = i + 1;
    core::setKey(entries[i], "SAME");
  }
  core::sortKeys(entries);
  EXPECT_EQ(recordsOf(entries), (std::vector<std::int64_t>{0, 2, 4, 3, 5}));
}

TEST_F(Portfolio, TradingSortOrdersDropsAndTidies) {
  auto marked = parcel("AAA", "20240101", 1, "gone");
  marked.Status = "X";
  auto shortSell = parcel("BHP", "", 1, "short sold 2023", "Z");
  shortSell.SellDate = "20230505";
  auto zeroStatus = parcel("BHP", "20240101", 3, "zero status");
  zeroStatus.Status = std::string(1, '\0');  // anything but "X" is live
  const std::string partial(50, 'p');
  writeBytes(path("Growth.Equ"),
             fileOf(std::vector{parcel("CBA", "20240101", 1, "cba"), marked,
                                parcel("BHP", "20240101", 10, "ten"), zeroStatus,
                                parcel("BHP", "20240101", 2, "two"), shortSell,
                                parcel("wbc", "20200101", 1, "lower case")}) +
                 partial);
  ASSERT_TRUE(core::SortTrading(state, host));

  const auto sorted = records<core::TradingRecord>("Growth.Equ");
  // Transaction numbers sort as text (10 before 2); the short sell by its sale date; the key
  // is made from the code as stored, so a lower-case code sorts after the upper-case ones and
  // is then written in upper case.
  EXPECT_EQ(memos(sorted),
            (Strings{"short sold 2023", "ten", "two", "zero status", "cba", "lower case"}));
  EXPECT_EQ(sorted[5].Code, "WBC     ");
  EXPECT_EQ(sorted[3].Status, std::string(1, '\0'));
  for (const auto& r : sorted) {
    EXPECT_EQ(r.FormatMark, "8");
    EXPECT_EQ(r.Spare, std::string(47, ' '));
  }
  EXPECT_EQ(readBytes(path("Growth.Equ")).substr(6 * 288), partial);  // kept, never a record
  EXPECT_EQ(state.TradingRecordCount, 7);                             // before the drop
  EXPECT_EQ(state.ValidInput, 1);
}

TEST_F(Portfolio, ALoneRecordStaysUnlessMarked) {
  // A lone live record (its code in lower case, which a rewrite would change) stays as it was.
  const auto live = parcel("aaa", "20240101", 1, "lone");
  writeBytes(path("Growth.Equ"), live.write());
  state.ValidInput = -1;
  ASSERT_TRUE(core::SortTrading(state, host));
  EXPECT_EQ(readBytes(path("Growth.Equ")), live.write());
  EXPECT_EQ(state.TradingRecordCount, 1);
  EXPECT_EQ(state.ValidInput, -1);

  // A lone marked record goes; the partial record after it stays.
  auto lone = live;
  lone.Status = "X";
  const std::string tail(200, 'p');
  writeBytes(path("Growth.Equ"), lone.write() + tail);
  ASSERT_TRUE(core::SortTrading(state, host));
  EXPECT_EQ(readBytes(path("Growth.Equ")), tail);
  EXPECT_EQ(state.TradingRecordCount, 1);
  EXPECT_EQ(state.ValidInput, 1);

  // Missing trading and dividend files are made empty; the other three are left missing.
  ASSERT_TRUE(core::SortDividends(state, host));
  EXPECT_TRUE(std::filesystem::exists(path("Growth.Div")));
  EXPECT_EQ(std::filesystem::file_size(path("Growth.Div")), 0u);
  ASSERT_TRUE(core::SortOptions(state, host));
  ASSERT_TRUE(core::SortDeposits(state, host));
  ASSERT_TRUE(core::SortProperty(state, host));
  EXPECT_FALSE(std::filesystem::exists(path("Growth.Opt")));
  EXPECT_FALSE(std::filesystem::exists(path("Growth.Dep")));
  EXPECT_FALSE(std::filesystem::exists(path("Growth.Pro")));
}

TEST_F(Portfolio, TwoMarkedRecordsLeaveAnEmptyFile) {
  auto a = parcel("AAA", "20240101", 1, "a");
  auto b = parcel("BBB", "20240101", 1, "b");
  a.Status = b.Status = "X";
  writeBytes(path("growth.EQU"), fileOf(std::vector{a, b}));  // found without regard to case
  ASSERT_TRUE(core::SortTrading(state, host));
  EXPECT_EQ(readBytes(path("growth.EQU")), "");
  EXPECT_EQ(state.ValidInput, 2);
  EXPECT_FALSE(std::filesystem::exists(path("Growth.Equ")));
}

TEST_F(Portfolio, DividendAndDepositKeys) {
  auto div = [](const std::string& code, const std::string& date, const std::string& memo) {
    core::DividendRecord r;
    r.Code = code;
    r.DivDate = date;
    r.DivType = "D";
    r.Memo = memo;
    r.Unconfirmed = "Y";
    return r;
  };
  writeBytes(path("Growth.Div"),
             fileOf(std::vector{div("WBC", "20240101", "w"), div("cba", "20240301", "c2"),
                                div("CBA", "20240101", "c1")}));
  ASSERT_TRUE(core::SortDividends(state, host));
  const auto divs = records<core::DividendRecord>("Growth.Div");
  ASSERT_EQ(divs.size(), 3u);
  EXPECT_EQ(rt::trim(divs[0].Memo), "c1");
  EXPECT_EQ(rt::trim(divs[1].Memo), "w");
  EXPECT_EQ(rt::trim(divs[2].Memo), "c2");  // keyed by the code as stored
  EXPECT_EQ(divs[2].Code, "CBA     ");
  EXPECT_EQ(divs[2].Unconfirmed, "Y");  // every other field unchanged
  EXPECT_EQ(state.DividendRecordCount, 3);

  auto dep = [](const std::string& code, const std::string& date, const std::string& type) {
    core::DepositRecord r;
    r.DepositCode = code;
    r.TransDate = date;
    r.DepType = type;
    r.Details = code + type;
    return r;
  };
  writeBytes(path("Growth.Dep"),
             fileOf(std::vector{dep("TD1", "20240101", "I"), dep("TD1", "20240101", "C"),
                                dep("TD0", "20250101", "C")}));
  ASSERT_TRUE(core::SortDeposits(state, host));
  const auto deps = records<core::DepositRecord>("Growth.Dep");
  EXPECT_EQ(rt::trim(deps[0].Details), "TD0C");
  EXPECT_EQ(rt::trim(deps[1].Details), "TD1C");
  EXPECT_EQ(rt::trim(deps[2].Details), "TD1I");
}

TEST_F(Portfolio, OptionKeysPutClosingRecordsAfterTheirOpening) {
  auto opt = [](const std::string& type, const std::string& memo) {
    core::OptionRecord r;
    r.OptCode = "BHPKL7";
    r.OrigOptCode = "BHPKL7";
    r.LinkNo = 3;
    r.ContractNo = "C9";
    r.OrigContractNo = "C1";
    r.ContractDate = "20240301";
    r.OptType = type;
    r.Memo = memo;
    return r;
  };
  auto opening = opt("WC", "opening");
  opening.ContractNo = "C1";
  opening.ContractDate = "20240101";
  writeBytes(path("Growth.Opt"),
             fileOf(std::vector{opt("EC", "exercised"), opt("BC", "bought back"),
                                opt("ZZ", "unknown type"), opening}));
  ASSERT_TRUE(core::SortOptions(state, host));
  const auto sorted = records<core::OptionRecord>("Growth.Opt");
  Strings got;
  for (const auto& r : sorted) got.push_back(rt::trim(r.Memo));
  EXPECT_EQ(got, (Strings{"unknown type", "opening", "bought back", "exercised"}));
  EXPECT_EQ(sorted[0].FormatMark, "7");
  EXPECT_EQ(state.OptionRecordCount, 4);
}

TEST_F(Portfolio, PropertyKeysGroupExpensesByTheirDetailsAndRentByDate) {
  auto pro = [](const std::string& type, const std::string& date, const std::string& details) {
    core::PropertyRecord r;
    r.PropertyCode = "HOUSE";
    r.ProType = type;
    r.TransDate = date;
    r.Details = details;
    return r;
  };
  writeBytes(path("Growth.Pro"),
             fileOf(std::vector{pro("E", "20240101", "Rates"), pro("R", "20240301", "Rent March"),
                                pro("E", "20230101", "Water"), pro("E", "20240601", "Rates Q4"),
                                pro("R", "20240201", "Rent Feb"), pro("X", "20250101", "")}));
  ASSERT_TRUE(core::SortProperty(state, host));
  Strings got;
  for (const auto& r : records<core::PropertyRecord>("Growth.Pro"))
    got.push_back(rt::trim(r.Details));
  EXPECT_EQ(got, (Strings{"Rates", "Rates Q4", "Water", "Rent Feb", "Rent March", ""}));
  EXPECT_EQ(state.TradingRecordCount, 6);
}

TEST_F(Portfolio, ProgressBoxAsTheCallerAsks) {
  writeBytes(path("Growth.Equ"),
             fileOf(std::vector{parcel("B", "1", 1, "b"), parcel("A", "1", 1, "a")}));
  state.QuietSort = false;
  ASSERT_TRUE(core::SortTrading(state, host));
  EXPECT_EQ(host.events, (Strings{"busy", "show", "Sorting Transactions  -  WAIT|Trading",
                                  "default", "unload"}));
  host.events.clear();
  state.ProgressBoxOpen = true;  // the caller shows the box: the sort only relabels it
  ASSERT_TRUE(core::SortDividends(state, host));
  EXPECT_EQ(host.events, (Strings{"busy", "Sorting Dividends  -  WAIT|Dividends", "default"}));
  host.events.clear();
  state.ProgressBoxOpen = false;
  state.DialogCode = 9999;  // batch run: no box
  ASSERT_TRUE(core::SortTrading(state, host));
  EXPECT_EQ(host.events, (Strings{"busy", "default", "unload"}));
}

TEST_F(Portfolio, AFailureIsReportedAndLeavesNoFileBehind) {
  state.PortfolioDataFolder = home.dir() + "missing/";
  EXPECT_FALSE(core::SortTrading(state, host));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "There is a file access problem. Check paths in Folder Locations\r\nthe folder " +
                home.dir() + "missing is not there");
  host.messages.clear();
}

TEST_F(Portfolio, HundredThousandTradingRecordsComeOutInKeyOrder) {
  std::mt19937 random(7);
  std::string bytes;
  const int n = 100000;
  bytes.reserve(std::size_t(n) * 288);
  for (int i = 0; i < n; ++i) {
    const std::string code = std::string(1, char('A' + random() % 26)) + char('A' + random() % 26) +
                             char('A' + random() % 26);
    const std::string date = std::to_string(19900101 + random() % 350000);
    auto r = parcel(code, date, 1 + int(random() % 40000), std::to_string(i));
    if (i % 1000 == 0) r.Status = "X";
    bytes += r.write();
  }
  writeBytes(path("Growth.Equ"), bytes);
  ASSERT_TRUE(core::SortTrading(state, host));
  const auto sorted = records<core::TradingRecord>("Growth.Equ");
  ASSERT_EQ(sorted.size(), std::size_t(n - n / 1000));
  EXPECT_EQ(state.TradingRecordCount, n);
  EXPECT_EQ(state.ValidInput, n / 1000);
  auto key = [](const core::TradingRecord& r) {
    return rt::trim(r.Code) + rt::trim(r.BuyDate) + std::to_string(r.TransNo);
  };
  for (std::size_t i = 1; i < sorted.size(); ++i)
    ASSERT_LE(rt::compareBinary(key(sorted[i - 1]), key(sorted[i])), 0) << i;
}

// Whole files with many equal keys and marked records, against the walk's order.
TEST_F(Portfolio, TradingFilesComeOutAsTheWalkOrdersThem) {
  std::mt19937 random(11);
  const char* codes[] = {"AAA", "aaa", "BHP", " BHP"};
  const char* dates[] = {"20240101", "20231231", ""};
  const int transNos[] = {1, 2, 10, -3};
  for (const int n : {2, 5, 9, 17, 300, 2500}) {
    std::vector<core::TradingRecord> input;
    std::vector<core::SortEntry> entries(n);
    for (int i = 0; i < n; ++i) {
      const bool shortSell = random() % 4 == 0;
      auto r = parcel(codes[random() % 4], dates[random() % 3], transNos[random() % 4],
                      std::to_string(i), shortSell ? "Z" : "B");
      if (shortSell) r.SellDate = dates[random() % 3];
      if (random() % 10 < 3) r.Status = "X";
      input.push_back(r);
      if (r.Status == "X") continue;
      entries[i].record = i + 1;
      core::setKey(entries[i], rt::trim(r.Code) + rt::trim(shortSell ? r.SellDate : r.BuyDate) +
                                   std::to_string(r.TransNo));
    }
    writeBytes(path("Growth.Equ"), fileOf(input));
    walkSort(entries);
    std::string expected;
    for (const auto& e : entries) {
      if (e.record == 0) continue;
      auto r = input[e.record - 1];
      r.Code = rt::upper(r.Code);
      r.FormatMark = "8";
      r.Spare = "";
      expected += r.write();
    }
    ASSERT_TRUE(core::SortTrading(state, host));
    ASSERT_EQ(readBytes(path("Growth.Equ")), expected) << n << " records";
  }
}

core::CashBookLine line(std::int32_t account, const std::string& date, std::int64_t amount,
                        const std::string& particulars, const std::string& reconciled = " ") {
  core::CashBookLine l;
  l.Account = account;
  l.TransDate = date;
  l.Amount = Currency::fromRaw(amount);
  l.Balance = Currency::fromRaw(999);
  l.Particulars = particulars;
  l.Reconciled = reconciled;
  l.ContraAccount = 640;
  l.Spare = "kept";
  return l;
}

TEST_F(Portfolio, CashBookSortsByAccountAndDateWithRunningBalances) {
  writeBytes(path("Growth.CB"),
             fileOf(std::vector{line(102, "20240201", 5000, "b2", "Y"),
                                line(101, "20240301", -20000, "a3", std::string(1, '\0')),
                                line(1000, "20240101", 1, "big account"),
                                line(101, "20240101", 100000, "a1", "N"),
                                line(7, "20240101", 300, "seven")}));
  core::SortCashBook(state, host);
  const auto sorted = records<core::CashBookLine>("Growth.CB");
  Strings got;
  std::vector<std::int64_t> balances;
  for (const auto& l : sorted) {
    got.push_back(rt::trim(l.Particulars));
    balances.push_back(l.Balance.raw());
  }
  // "007" < "1000..." < "101..." < "102...": accounts of four digits sort as text.
  EXPECT_EQ(got, (Strings{"seven", "big account", "a1", "a3", "b2"}));
  EXPECT_EQ(balances, (std::vector<std::int64_t>{300, 1, 100000, 80000, 5000}));
  EXPECT_EQ(sorted[2].Reconciled, " ");  // "N" is not reconciled
  EXPECT_EQ(sorted[3].Reconciled, " ");  // nor is a zero byte
  EXPECT_EQ(sorted[4].Reconciled, "Y");
  EXPECT_EQ(rt::trim(sorted[4].Spare), "kept");
  EXPECT_EQ(sorted[4].ContraAccount, 640);
}

TEST_F(Portfolio, CashBookLinesOfOneDateSwapAndTheBalanceFollows) {
  writeBytes(path("Growth.CB"), fileOf(std::vector{line(101, "20240101", 100, "first"),
                                                   line(101, "20240101", 50, "second")}));
  core::SortCashBook(state, host);
  auto sorted = records<core::CashBookLine>("Growth.CB");
  EXPECT_EQ(rt::trim(sorted[0].Particulars), "second");
  EXPECT_EQ(sorted[0].Balance.raw(), 50);
  EXPECT_EQ(sorted[1].Balance.raw(), 150);
  core::SortCashBook(state, host);
  sorted = records<core::CashBookLine>("Growth.CB");
  EXPECT_EQ(rt::trim(sorted[0].Particulars), "first");
  EXPECT_EQ(sorted[1].Balance.raw(), 150);
}

TEST_F(Portfolio, CashBooksComeOutAsTheWalkOrdersThemWithTheirBalances) {
  std::mt19937 random(5);
  const std::int32_t accounts[] = {7, 101, 1000};
  const char* dates[] = {"20240101", "20240102", "2024010 "};
  const char* marks[] = {"Y", "N", " "};
  for (const int n : {2, 6, 40, 1500}) {
    std::vector<core::CashBookLine> input;
    std::vector<core::SortEntry> entries(n);
    for (int i = 0; i < n; ++i) {
      const std::int32_t account = accounts[random() % 3];
      input.push_back(line(account, dates[random() % 3], std::int64_t(random() % 2001) - 1000,
                           std::to_string(i), marks[random() % 3]));
      entries[i].record = i + 1;
      char number[16];
      std::snprintf(number, sizeof number, "%03d", account);
      core::setKey(entries[i], number + input.back().TransDate);
    }
    writeBytes(path("Growth.CB"), fileOf(input));
    walkSort(entries);
    std::string expected;
    std::int64_t balance = 0, previous = 0;
    for (const auto& e : entries) {
      auto l = input[e.record - 1];
      balance = l.Account == previous ? balance + l.Amount.raw() : l.Amount.raw();
      previous = l.Account;
      l.Balance = Currency::fromRaw(balance);
      if (l.Reconciled != "Y") l.Reconciled = " ";
      expected += l.write();
    }
    core::SortCashBook(state, host);
    ASSERT_EQ(readBytes(path("Growth.CB")), expected) << n << " lines";
  }
}

TEST_F(Portfolio, CashBookOfOneLineIsLeftUntouched) {
  const std::string bytes = line(101, "20240101", 100, "only").write() + "part";
  writeBytes(path("Growth.CB"), bytes);
  core::SortCashBook(state, host);
  EXPECT_EQ(readBytes(path("Growth.CB")), bytes);  // its stored balance 999 is not recomputed

  state.PortfolioDataFolder = home.dir() + "missing/";
  try {
    core::SortCashBook(state, host);
    ADD_FAILURE() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 76);
  }
}

}  // namespace

namespace {

core::ASXCodeRecord asx(const std::string& code, const std::string& name, const std::string& cls) {
  core::ASXCodeRecord r;
  r.Code = code;
  r.Name = name;
  r.Flag = std::string(1, '\0');
  r.IndClass = cls;
  r.Spare = "old";
  return r;
}

TEST_F(Portfolio, ASXCodesSortByTheStoredCodeAndDropBlankCodes) {
  writeBytes(path("asxcodes.LST"),
             fileOf(std::vector{asx("abc", "lower", "7  "), asx("      ", "blank", "001"),
                                asx("ABD", "upper", "   "), asx("BHP", "bhp", "5")}));
  ASSERT_TRUE(core::SortASXCodes(state, host));
  Image expected;
  expected.text("ABD", 6)
      .text("upper", 30)
      .le(0, 1)
      .text("", 3)
      .text("", 64)
      .text("BHP", 6)
      .text("bhp", 30)
      .le(0, 1)
      .text("005", 3)
      .text("", 64)
      .text("ABC", 6)
      .text("lower", 30)
      .le(0, 1)
      .text("007", 3)
      .text("", 64);
  EXPECT_EQ(readBytes(path("asxcodes.LST")), expected.bytes());
  EXPECT_EQ(host.events, (Strings{"busy"}));  // the caller restores the pointer

  // A list of one record is rewritten too.
  writeBytes(path("asxcodes.LST"), asx("xyz", "one", "12").write());
  ASSERT_TRUE(core::SortASXCodes(state, host));
  EXPECT_EQ(core::ASXCodeRecord::read(readBytes(path("asxcodes.LST"))).IndClass, "012");
}

TEST_F(Portfolio, MiscCodesListOfOneRecordStays) {
  core::MisCodeRecord blank;
  blank.Code = "      ";
  writeBytes(path("miscodes.dat"), blank.write());
  core::SortMiscCodes(state, host);
  EXPECT_EQ(readBytes(path("miscodes.dat")), blank.write());

  core::MisCodeRecord b, a;
  b.Code = "house";
  b.Name = "b";
  b.Flag = "F";
  a.Code = "FLAT";
  a.Name = "a";
  writeBytes(path("miscodes.dat"), fileOf(std::vector{blank, b, a}));
  core::SortMiscCodes(state, host);
  Image expected;
  expected.text("FLAT", 6)
      .text("a", 30)
      .text("", 1)
      .text("", 27)
      .text("HOUSE", 6)
      .text("b", 30)
      .text("F", 1)
      .text("", 27);
  EXPECT_EQ(readBytes(path("miscodes.dat")), expected.bytes());  // found and kept by its own name

  state.PortfolioDataFolder = home.dir() + "missing/";
  EXPECT_THROW(core::SortMiscCodes(state, host), rt::Error);
}

}  // namespace
