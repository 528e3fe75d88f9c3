#include "core/lookups.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "core/portfolio_check.h"
#include "core/records.h"
#include "core/state.h"
#include "core_test_support.h"
#include "platform/files/child_told.h"
#include "platform/runtime/error.h"

namespace {

using core_test::TempHome;
using core_test::writeBytes;

struct Lookups : ::testing::Test {
  TempHome home;
  core::State state;
  void SetUp() override {
    state.PortfolioDataFolder = home.dir();
    state.SystemFolder = home.dir();
    state.MarketValuesFolder = home.dir();
    state.EquityFileName = "Growth.Equ";
  }
};

std::string asx(const std::string& code, const std::string& name, const std::string& cls) {
  core::ASXCodeRecord r;
  r.Code = code;
  r.Name = name;
  r.IndClass = cls;
  return r.write();
}

TEST_F(Lookups, CodesListNamesAndClasses) {
  writeBytes(home.dir() + "ASXCodes.lst", asx("BHP", "BHP Group", "5") + asx("bhp", "lower", "9") +
                                              asx("BHP", "second", "6") + "partial");
  EXPECT_EQ(core::FindCompanyName(state, " BHP "), "BHP Group");
  EXPECT_EQ(core::FindCompanyName(state, "cba"), "");
  EXPECT_EQ(core::FindCompanyName(state, "bhp"), "lower");  // exact case
  EXPECT_EQ(core::IndustryClass(state, "BHP"), "005");
  EXPECT_EQ(core::IndustryClass(state, ""), "");
  EXPECT_EQ(core::IndustryClass(state, "XYZ"), "");

  std::string name = "given", cls = "999";
  core::CodeDetails(state, "BHP", name, cls);
  EXPECT_EQ(name, "BHP Group" + std::string(21, ' '));  // as stored, blanks included
  EXPECT_EQ(cls, "5  ");
  name = "given";
  core::CodeDetails(state, "bhp", name, cls);  // the argument is not upper-cased
  EXPECT_EQ(name, "given");

  // A data folder that is not there (renamed away) still holds its list: the look fails,
  // naming the folder, never reads as a list without the name.
  state.PortfolioDataFolder = home.dir() + "missing/";
  try {
    ADD_FAILURE() << "read as \"" << core::FindCompanyName(state, "BHP") << "\"";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.description(), "Path not found: the folder " + home.dir() + "missing is not there");
  }
  EXPECT_THROW(core::IndustryClass(state, "BHP"), rt::Error);
}

// The portfolio check's class of a code: the number its listed class holds, 0 when the code is
// not listed, when its class is no number, or one no parcel can hold (the list is shared with
// every computer of the folder).
TEST_F(Lookups, TheCheckTakesAListedClassAParcelCanHold) {
  writeBytes(home.dir() + "ASXCodes.lst", asx("AAA", "", "012") + asx("BBB", "", "ab") +
                                              asx("CCC", "", "9E9") + asx("DDD", "", "-99") +
                                              asx("EEE", "", "1E9"));
  const struct {
    const char* code;
    int expected;
  } cases[] = {{"AAA", 12}, {"bbb", 0}, {"CCC", 0}, {"DDD", -99}, {"EEE", 1000000000}, {"FFF", 0}};
  core::ClassCheck run;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(core::ListedClass(state, run, c.code), c.expected);
  }
}

TEST_F(Lookups, IndustryClassNames) {
  EXPECT_EQ(core::IndustryClassName(state, "005"), "unknown");  // no file
  writeBytes(home.dir() + "IndClass.dat",
             "001,Banks\r\n005,\"Mining, Metals\"\r\n006,   \r\nabc,Letters\r\n");
  EXPECT_EQ(core::IndustryClassName(state, "005"), "Mining, Metals");
  EXPECT_EQ(core::IndustryClassName(state, "5"), "unknown");  // compared as text
  EXPECT_EQ(core::IndustryClassName(state, " ABC "), "Letters");
  EXPECT_EQ(core::IndustryClassName(state, "006"), "unknown");  // blank name
  EXPECT_EQ(core::IndustryClassName(state, "999"), "unknown");
}

core::TradingRecord holding(const std::string& code, const std::string& type, std::int64_t units,
                            const std::string& status = " ") {
  core::TradingRecord r;
  r.Status = status;
  r.Code = code;
  r.TransType = type;
  r.Units = rt::Currency::fromRaw(units);
  return r;
}

TEST_F(Lookups, UnitsHeldCountsHeldParcelsRoundingAsItGoes) {
  writeBytes(home.dir() + "Growth.Equ",
             holding("BHP", "B", 1005000).write() + holding("bhp", "2", 2000000).write() +
                 holding("BHP", "S", 5000000).write() + holding("BHP", "Z", 7000000).write() +
                 holding("BHP", "M", 0).write() + holding("BHP", "1", 10000, "X").write() +
                 holding("CBA", "B", 9990000).write());
  // 100.5 becomes 100 before 200 is added; a parcel marked off is not there to sell.
  EXPECT_EQ(core::UnitsHeld(state, " bhp "), 300);
  EXPECT_EQ(core::UnitsHeld(state, ""), 0);
  // No trading file in a folder that is there holds nothing; a folder that is not there holds
  // what it held, and the count fails naming it.
  state.EquityFileName = "None.Equ";
  EXPECT_EQ(core::UnitsHeld(state, "BHP"), 0);
  state.PortfolioDataFolder = home.dir() + "missing/";
  try {
    ADD_FAILURE() << "counted " << core::UnitsHeld(state, "BHP");
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.description(), "Path not found: the folder " + home.dir() + "missing is not there");
  }
}

// On a day, only the parcels bought by that day count: one bought on the day itself does, one
// bought the day after does not, and a parcel without a buy date lies before every day.
TEST_F(Lookups, UnitsHeldOnADayCountsTheParcelsBoughtByThen) {
  auto bought = [](const std::string& date, std::int64_t units) {
    core::TradingRecord r = holding("CBA", "B", units);
    r.BuyDate = date;
    return r.write();
  };
  writeBytes(home.dir() + "Growth.Equ", bought("20210701", 2000000) + bought("20220212", 1000000) +
                                            bought("20220803", 3000000) + bought("", 500000));
  struct Case {
    std::optional<long> day;
    std::int32_t held;
  };
  const Case cases[] = {{std::nullopt, 650},  // every parcel, whatever its date
                        {20220211, 250},      // 200 + the 50 without a date
                        {20220212, 350},      // the parcel of the day counts
                        {20220802, 350},     {20220803, 650}, {20210630, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.value_or(0));
    EXPECT_EQ(core::UnitsHeld(state, "CBA", c.day), c.held);
  }
}

TEST_F(Lookups, PriceFromMarketValueFile) {
  writeBytes(home.dir() + "01Apr97.mv", "BHP,12.5\r\nbhp,99\r\nCBA,\r\nWBC, 1 2.25x\r\n");
  const core::MarketValues prices(state, "01apr97.MV");
  EXPECT_DOUBLE_EQ(prices.PriceFromMVFile("bhp"), 12.5);  // the first line
  EXPECT_DOUBLE_EQ(prices.PriceFromMVFile("CBA"), 0);
  EXPECT_DOUBLE_EQ(prices.PriceFromMVFile("WBC"), 12.25);
  EXPECT_DOUBLE_EQ(prices.PriceFromMVFile("XYZ"), 0);
  EXPECT_DOUBLE_EQ(core::MarketValues(state, "02Apr97.mv").PriceFromMVFile("BHP"), 0);
  writeBytes(home.dir() + "odd.mv", "BHP");  // a line of one item: unreadable, no price
  EXPECT_DOUBLE_EQ(core::MarketValues(state, "odd.mv").PriceFromMVFile("XYZ"), 0);
}

}  // namespace

namespace {

// The read-once forms answer every code exactly as the scanning forms do on files made to
// trip them: duplicates, case, blanks, marked records, partial records, odd lines.
const char* const kAskedCodes[] = {"BHP",   " bhp ", "bhp", "",    "   ", "CBA",   "cba", "XYZ",
                                   "  BHP", "ANZ",   "anz", "BIG", "NAB", "\"NAB", "WBC"};

TEST_F(Lookups, CodesListReadOnceAnswersAsTheScan) {
  const std::string files[] = {
      "",
      asx("BHP", "BHP Group", "5") + asx("bhp", "lower", "9") + asx("BHP", "second", "6") +
          asx("      ", "blank code", "1") + asx(" CBA", "lead", "7  ") + asx("cba", "cba", "") +
          asx("ANZ", "", "abc") + "partial",
      asx("anz", "first lower", "1") + asx("ANZ", "then upper", "2") + asx("Bhp", "mixed", "3"),
  };
  for (const std::string& list : files) {
    writeBytes(home.dir() + "ASXCodes.lst", list);
    const core::CodesList once(state);
    for (const char* code : kAskedCodes) {
      SCOPED_TRACE(std::string("code [") + code + "] list of " + std::to_string(list.size()));
      EXPECT_EQ(once.FindCompanyName(code), core::FindCompanyName(state, code));
      EXPECT_EQ(once.IndustryClass(code), core::IndustryClass(state, code));
      std::string name = "given", cls = "999", scanName = "given", scanCls = "999";
      once.CodeDetails(code, name, cls);
      core::CodeDetails(state, code, scanName, scanCls);
      EXPECT_EQ(name, scanName);
      EXPECT_EQ(cls, scanCls);
    }
  }
  state.PortfolioDataFolder = home.dir() + "missing/";
  EXPECT_THROW(core::CodesList{state}, rt::Error);
}

TEST_F(Lookups, HoldingsReadOnceAnswerAsTheScan) {
  const std::int64_t most = std::int64_t(2147483647) * 10000;
  const std::string files[] = {
      "",
      holding("BHP", "B", 1005000).write() + holding("bhp", "2", 2000000).write() +
          holding("BHP", "S", 5000000).write() + holding(" BHP", "3", 15000).write() +
          holding("BHP", "1", 10000, "X").write() + holding("", "B", 10000).write() +
          holding("CBA", "B", 0).write() + holding("cba", "M", 10000).write() + "part",
      // A total out of range stops that code's count, not the others'.
      holding("BIG", "B", most).write() + holding("CBA", "B", 25000).write() +
          holding("BIG", "B", 20000).write() + holding("CBA", "B", 25000).write() +
          holding("BIG", "B", 30000).write(),
  };
  for (const std::string& trading : files) {
    writeBytes(home.dir() + "Growth.Equ", trading);
    const core::Holdings once(state);
    for (const char* code : kAskedCodes) {
      SCOPED_TRACE(std::string("code [") + code + "] file of " + std::to_string(trading.size()));
      EXPECT_EQ(once.UnitsHeld(code), core::UnitsHeld(state, code));
    }
  }
  EXPECT_EQ(core::UnitsHeld(state, "BIG"), 2147483652);  // the last file, worked by hand
  EXPECT_EQ(core::UnitsHeld(state, "CBA"), 4);           // 2.5 -> 2, 2 + 2.5 -> 4
}

// Holdings past the 32-bit range count in full; a total past the money range is an overflow.
TEST_F(Lookups, UnitsHeldPastTheThirtyTwoBitRange) {
  const std::int64_t twoThousandMillion = std::int64_t(2000000000) * 10000;
  writeBytes(home.dir() + "Growth.Equ", holding("BHP", "B", twoThousandMillion).write() +
                                            holding("BHP", "1", twoThousandMillion).write());
  EXPECT_EQ(core::UnitsHeld(state, "BHP"), 4000000000);
  EXPECT_EQ(core::Holdings(state).UnitsHeld("BHP"), 4000000000);
  const std::int64_t most = std::numeric_limits<std::int64_t>::max() - 20000;
  writeBytes(home.dir() + "Growth.Equ",
             holding("BHP", "B", most).write() + holding("BHP", "B", 30000).write());
  EXPECT_THROW(core::UnitsHeld(state, "BHP"), rt::Error);
  EXPECT_THROW(core::Holdings{state}, rt::Error);
}

// A file whose look or read is refused (a folder in its place, a link another account made, a
// file this account may not read) is a failure, never a file that holds nothing: the units, the
// prices.
TEST_F(Lookups, ARefusedFileIsAFailureNotAnEmptyOne) {
  enum class Refused { Folder, Link, Unreadable };
  for (const Refused how : {Refused::Folder, Refused::Link, Refused::Unreadable}) {
    // Only the superuser gives a link another owner or reads as another account.
    if (how != Refused::Folder && ::geteuid() != 0) continue;
    SCOPED_TRACE(static_cast<int>(how));
    TempHome fresh;
    state.PortfolioDataFolder = state.MarketValuesFolder = fresh.dir();
    for (const char* name : {"Growth.Equ", "30Jun05.mv"}) {
      const std::string path = fresh.dir() + name;
      if (how == Refused::Link) {
        writeBytes(fresh.dir() + "away", "BHP,12.5\r\n");
        ASSERT_EQ(::symlink((fresh.dir() + "away").c_str(), path.c_str()), 0);
        ASSERT_EQ(::lchown(path.c_str(), 40041, 40041), 0);
      } else if (how == Refused::Folder) {
        std::filesystem::create_directory(path);
      } else {
        writeBytes(path, std::string(name) == "Growth.Equ" ? holding("BHP", "B", 10000).write()
                                                           : "BHP,12.5\r\n");
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
      }
    }
    auto refusals = [&] {
      std::string told;
      for (const std::function<void()>& look : std::vector<std::function<void()>>{
               [&] { (void)core::UnitsHeld(state, "BHP"); },
               [&] { (void)core::MarketValues(state, "30jun05.MV"); }}) {
        try {
          look();
          told += "read;";
        } catch (const rt::Error&) {
          told += "refused;";
        }
      }
      return told;
    };
    if (how == Refused::Unreadable) {
      ASSERT_EQ(::chmod(fresh.dir().c_str(), 0755), 0);
      EXPECT_EQ(files_test::toldByChild(refusals, files_test::Account{40041, {}, std::nullopt}),
                "refused;refused;");
    } else {
      EXPECT_EQ(refusals(), "refused;refused;");
    }
  }
}

// The first line of each code gives its price, codes compared trimmed and without regard to case;
// prices worked by hand for each code asked.
TEST_F(Lookups, MarketValuesGiveTheFirstLineOfEachCode) {
  const struct {
    std::string file;
    // In kAskedCodes' order.
    std::array<double, std::size(kAskedCodes)> prices;
  } files[] = {
      {"", {}},
      // A blank code is a code too; a quoted item is read without its marks, "NAB, Ltd" whole.
      {"BHP,12.5\r\nbhp,99\r\nCBA,\r\n  cba , 3\r\nWBC, 1 2.25x\r\n,5\r\n\"NAB, Ltd\",7\r\n",
       {12.5, 12.5, 12.5, 5, 5, 0, 0, 0, 12.5, 0, 0, 0, 0, 0, 12.25}},
      // A last line of one item: the lines before it stand.
      {"\"NAB\",1\r\n anz,2.5\r\nANZ,3\r\nXYZ", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5, 2.5, 0, 1, 0, 0}},
  };
  for (const auto& f : files) {
    writeBytes(home.dir() + "01Apr97.mv", f.file);
    const core::MarketValues once(state, "01apr97.MV");
    for (std::size_t i = 0; i < std::size(kAskedCodes); ++i) {
      SCOPED_TRACE(std::string("code [") + kAskedCodes[i] + "] file [" + f.file + "]");
      EXPECT_EQ(once.PriceFromMVFile(kAskedCodes[i]), f.prices[i]);
    }
  }
  const core::MarketValues missing(state, "02Apr97.mv");
  EXPECT_EQ(missing.PriceFromMVFile("BHP"), 0);
}

}  // namespace

namespace {

// Prices as files write them, valued as the original's Val reads them, by both forms.
TEST_F(Lookups, PricesAreReadAsValReadsThem) {
  struct Case {
    const char* price;
    double expected;
  };
  const Case cases[] = {
      {"12.5", 12.5},
      {"0.1", 0.1},
      {"-2.75", -2.75},
      {"+3", 3},
      {"007.50", 7.5},
      {"5.", 5},
      {".25", 0.25},
      {"123456789012345", 123456789012345.0},    // fifteen digits
      {"1234567890.123456", 1234567890.123456},  // sixteen
      {"0.000000000000000001", 1e-18},
      {"1.5E2", 150},
      {"2D-1", 0.2},
      {"2.25x", 2.25},
      {"1 2.5", 12.5},  // Val passes over blanks within
      {"-", 0},
      {".", 0},
      {"abc", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("price [") + c.price + "]");
    writeBytes(home.dir() + "01Apr97.mv", std::string("BHP,") + c.price + "\r\n");
    EXPECT_EQ(core::MarketValues(state, "01Apr97.mv").PriceFromMVFile("BHP"), c.expected);
  }
  // Val gives no negative zero.
  writeBytes(home.dir() + "01Apr97.mv", "BHP,-0\r\nCBA,-0.00\r\n");
  const core::MarketValues zeros(state, "01Apr97.mv");
  EXPECT_FALSE(std::signbit(zeros.PriceFromMVFile("BHP")));
  EXPECT_FALSE(std::signbit(zeros.PriceFromMVFile("CBA")));
}

// A price too large for a number prices nothing for its own code only; the read-once form once
// stopped reading there, so every later code lost its price.
TEST_F(Lookups, APriceOutOfRangePricesNothingForItsCodeAlone) {
  writeBytes(home.dir() + "01Apr97.mv", "BHP,1e999\r\nCBA,2\r\nbhp,3\r\n");
  const core::MarketValues once(state, "01Apr97.mv");
  EXPECT_EQ(once.PriceFromMVFile("BHP"), 0);
  EXPECT_EQ(once.PriceFromMVFile("CBA"), 2);
}

// Many codes, and codes long enough to be told apart past their first eight characters, each
// found with its own price: 2,000 codes "C0" to "C1999" priced at their number, and codes of
// eight characters and more that differ only at their end.
TEST_F(Lookups, MarketValuesOfManyAndLongCodes) {
  std::string mv;
  for (int i = 0; i < 2000; ++i) mv += "C" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  mv += "ABCDEFGH,5\r\nABCDEFGX,6\r\n";
  mv +=
      "ABCDEFGHIJKL,1\r\nABCDEFGHIJKLM,2\r\nABCDEFGHIJKLN,3\r\n\"  ABCDEFGHIJKLMNOPQRSTUVWXYZ "
      "\",4\r\n";
  writeBytes(home.dir() + "01Apr97.mv", mv);
  const core::MarketValues once(state, "01Apr97.mv");
  const std::pair<const char*, double> asked[] = {
      {"C0", 0},
      {"c7", 7},
      {" C1234 ", 1234},
      {"C1999", 1999},
      {"C2000", 0},
      {"C12345", 0},
      {"abcdefghijkl", 1},
      {"ABCDEFGHIJKLM", 2},
      {"ABCDEFGHIJKLN", 3},
      {"ABCDEFGHIJKLO", 0},
      {"ABCDEFGHIJK", 0},
      {"abcdefgh", 5},
      {"ABCDEFGX", 6},
      {"ABCDEFGHI", 0},
      {"ABCDEFG", 0},
      {"abcdefghijklmnopqrstuvwxyz", 4},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", 0},
  };
  for (const auto& [code, price] : asked) EXPECT_EQ(once.PriceFromMVFile(code), price) << code;
}

}  // namespace
