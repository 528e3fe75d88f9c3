#include "core/dates_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/state.h"
#include "platform/runtime/numformat.h"

namespace {

TEST(DateKeys, DisplayCutsTheKeyByPositionWithoutChecks) {
  EXPECT_EQ(core::DateToDisplay("19990920"), "20/09/1999");
  EXPECT_EQ(core::DateToDisplay(""), "//");
  EXPECT_EQ(core::DateToDisplay("        "), "  /  /    ");
  EXPECT_EQ(core::DateToDisplay("1999"), "//1999");
}

TEST(DateKeys, KeyCutsTheDisplayByPositionWithoutChecks) {
  EXPECT_EQ(core::DateToKey("20/09/1999"), "19990920");
  EXPECT_EQ(core::DateToKey("1/7/2024"), "2024/21/");  // unpadded dates give a wrong key
  EXPECT_EQ(core::DateToKey(core::DateToDisplay("20240229")), "20240229");
}

// Eight figures are read as they stand; any other key as the original's Val reads it (blanks
// passed over, up to the first character that is no figure).
TEST(DateKeys, KeyNumberOfFiguresAndOfAnythingElse) {
  const struct {
    const char* key;
    long number;
  } cases[] = {
      {"20040701", 20040701},
      {"00000000", 0},
      {"99999999", 99999999},
      {"19990920", 19990920},
      {"2004070A", 2004070},
      {"2004 701", 2004701},
      {"/0040701", 0},
      {":0040701", 0},
      {"-2004070", -2004070},
      {"20040701 ", 20040701},
      {"2004070", 2004070},
      {"        ", 0},
      {"", 0},
      {"\xff"
       "0040701",
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(core::DateKeyNumber(c.key), c.number) << c.key;
}

TEST(FormatQty, WholeAndPartQuantities) {
  struct Case {
    double value;
    const char* shown;
  };
  for (const auto& c :
       {Case{1500, "1500"}, Case{2.5, "2.5"}, Case{0.125, "0.125"}, Case{1.23456, "1.2346"},
        Case{2.00001, "2"}, Case{1.99999, "2"}, Case{0, ""}, Case{-20, "-20"}, Case{-0.5, "-0.5"},
        Case{2147483647, "2147483647"}, Case{3000000000.0, "3000000000"},
        Case{-3000000000.0, "-3000000000"}, Case{3000000000.5, "3000000000.5"},
        Case{99999999999.0, "99999999999"}}) {
    EXPECT_EQ(core::FormatQty(c.value), c.shown) << c.value;
  }
}

TEST(FormatQty, FixedPointQuantitiesByTheirFourPlaces) {
  struct Case {
    std::int64_t raw;
    const char* shown;
  };
  for (const auto& c :
       {Case{1, "0.0001"}, Case{-1, "-0.0001"}, Case{10000, "1"}, Case{0, ""}, Case{-200000, "-20"},
        Case{12345, "1.2345"}, Case{-5000, "-0.5"}, Case{21474836470000, "2147483647"},
        Case{30000000000000, "3000000000"}, Case{-30000000000000, "-3000000000"},
        Case{30000000005000, "3000000000.5"}, Case{999999999990000, "99999999999"}}) {
    EXPECT_EQ(core::FormatQty(rt::Currency::fromRaw(c.raw)), c.shown) << c.raw;
  }
}

TEST(FormatQty, CurrencyAndTextValues) {
  EXPECT_EQ(core::FormatQty(rt::Currency::fromRaw(15000000)), "1500");
  EXPECT_EQ(core::FormatQty(rt::Currency::fromRaw(1250)), "0.125");
  EXPECT_EQ(core::FormatQty(std::string_view(" 2.5 ")), "2.5");
  EXPECT_EQ(core::FormatQty(std::string_view("")), "");
  EXPECT_EQ(core::FormatQty(std::string_view("3000000000")), "3000000000");
  // A text that is not a number is read by its leading number but shown as it stands.
  EXPECT_EQ(core::FormatQty(std::string_view("12abc")), "12abc");
}

TEST(NumberFormats, FourAndFiveDecimalSets) {
  core::State s;
  core::SetNumberFormats(s);
  EXPECT_EQ(s.CostFormat, "########.0000");
  EXPECT_EQ(rt::format(0.5, s.PriceFormat), ".50");
  EXPECT_EQ(rt::format(0.5, s.ReportPriceFormat), "0.50");
  EXPECT_EQ(rt::format(1.23456, s.PriceFormat), "1.2346");
  EXPECT_EQ(rt::format(1.2, s.UnitCostFormat), "1.20");
  EXPECT_EQ(rt::format(12.5, s.SignedAmountFormat), "12.5000 ");
  EXPECT_EQ(rt::format(-12.5, s.SignedAmountFormat), "(12.5000)");
  EXPECT_EQ(rt::format(0.0, s.SignedAmountFormat), ".0000 ");

  s.FiveDecimals = true;
  core::SetNumberFormats(s);
  EXPECT_EQ(s.CostFormat, "########.00000");
  EXPECT_EQ(rt::format(1.23456, s.PriceFormat), "1.23456");
  EXPECT_EQ(rt::format(0.5, s.ReportPriceFormat), "0.50");
  EXPECT_EQ(s.UnitCostFormat, "########.00####");
  EXPECT_EQ(rt::format(-12.5, s.SignedAmountFormat), "(12.50000)");
}

}  // namespace

namespace {

using core::DateOfText;
using core::IfNoDate;
using core::ShortDate;
using core::ShortDateOfText;

// A key of eight figures naming a day shows as d/m/yy; any other key as the original's cut of
// its characters (dd/mm/yyyy taken from where they would lie).
TEST(ShortDate, ShowsADayShortAndAnythingElseAsCut) {
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {
      {"20040701", "1/7/04"},
      {"19991231", "31/12/99"},
      {"20240229", "29/2/24"},
      {"20230229", "29/02/2023"},
      {"20231301", "01/13/2023"},
      {"20230100", "00/01/2023"},
      {"00991231", "31/12/0099"},
      {"01001231", "31/12/00"},
      {"2023 7 1", " 1/ 7/2023"},
      {"20230015", "15/00/2023"},
      {"20231015", "15/10/23"},
      {"20230431", "31/04/2023"},
      {"", "//"},
      {"2007AB15", "15/AB/2007"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortDate(c.key), c.shown) << c.key;
}

// A key or a typed text that is no date shows as each window asks: cut, blank or as given.
TEST(ShortDate, WhatIsNoDateShowsAsTheCallerAsks) {
  EXPECT_EQ(ShortDate("20230229", IfNoDate::Blank), "");
  EXPECT_EQ(ShortDate("2023022", IfNoDate::AsGiven), "2023022");
  EXPECT_EQ(ShortDate("20230228", IfNoDate::Blank), "28/2/23");
  EXPECT_EQ(ShortDate(*rt::Date::fromYmd(2001, 10, 5)), "5/10/01");
  EXPECT_EQ(ShortDateOfText(" 05/10/2001 ", IfNoDate::Blank), "5/10/01");
  EXPECT_EQ(ShortDateOfText("31/02/2001", IfNoDate::AsGiven), "31/02/2001");
  EXPECT_EQ(ShortDateOfText("  ", IfNoDate::Blank), "");
  EXPECT_FALSE(DateOfText("").has_value());
}

}  // namespace
