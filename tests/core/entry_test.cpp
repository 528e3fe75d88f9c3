#include "core/entry.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/state.h"
#include "platform/runtime/error.h"

namespace {

// A text the check lets through is stored as the number the check read.
TEST(NumericCheck, WhatPassesIsStoredAsTheNumberItShows) {
  struct Case {
    const char* text;
    std::optional<double> number;  // nullopt: refused
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"12.5", 12.5},
      {" 12.5 ", 12.5},
      {"1,000", 1000},
      {"1,000.25", 1000.25},
      {"(5)", -5},
      {"-1.5", -1.5},
      {"+3", 3},
      {".5", 0.5},
      {"1E40", 1e40},
      {"2.5e-3", 0.0025},
      {"12a", std::nullopt},
      {".", std::nullopt},
      {"1O", std::nullopt},
      {"$5", std::nullopt},
      {",5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-", std::nullopt},
      {"(5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::EntryIsNumeric(c.text), c.number.has_value()) << '"' << c.text << '"';
    if (c.number) {
      EXPECT_DOUBLE_EQ(core::EntryNumber(c.text), *c.number) << c.text;
    } else {
      EXPECT_THROW(core::EntryNumber(c.text), rt::Error) << c.text;
      EXPECT_THROW(core::EntryAmount(c.text), rt::Error) << c.text;
    }
  }
  EXPECT_EQ(core::EntryAmount("1,234.56785"), rt::Currency::fromRaw(12345678));
  EXPECT_EQ(core::EntryAmount("(1,000)"), rt::Currency::fromRaw(-10000000));
  EXPECT_EQ(core::EntryAmount(" "), rt::Currency());
}

TEST(NumericCheck, ANumberTooLargeToStoreFailsWhenStoredNotWhenChecked) {
  EXPECT_TRUE(core::EntryIsNumeric("1E400"));
  try {
    core::EntryNumber("1E400");
    FAIL();
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 6);
  }
  EXPECT_THROW(core::EntryAmount("1E40"), rt::Error);
}

core::State filledState(bool keep) {
  core::State s;
  s.KeepEntryDetails = keep;
  const rt::Currency one = rt::Currency::fromInt(1);
  s.EntryCode = "BHP";
  s.EntryDate = "01/07/2024";
  s.EntryMemo = "memo";
  s.EntryBank = "2";
  s.EntryIndustry = "7";
  s.EntryPrice = 1.5;
  s.EntryAvgCost = 2.5;
  s.EntryUnits = s.EntryCosts = s.EntryTotal = s.CarryAmount = s.EntryBrokerage = one;
  s.EntryOtherCosts = s.EntryGst = s.EntryDividendTotal = s.EntryFranked = s.EntryUnfranked = one;
  s.EntryImputedCredit = s.EntryWithholdingTax = s.EntryDeposit = s.EntryExpenses = one;
  s.EntryInterest = s.EntryPurchase = s.EntrySale = s.EntryLoan = s.EntryIncome = one;
  s.EntryExtendedAmounts.fill(one);
  s.EntryIndex = 100;
  s.EntryInterestRate = 5;
  s.EntryPeriodMonths = 12;
  s.EntryUnitsPerContract = s.EntryStrikePrice = s.EntryTotalUnits = one;
  s.EntryAvgUnitCost = 3;
  s.EntryExpiryDate = "x";
  s.EntryReference = "ref";
  s.EntryOrigContractNo = "9";
  s.EntryType = "B";
  s.EntryBroker = "3";
  s.EntryTransNo = 4;
  s.EntryOrigContractDate = "d";
  s.EntryOrigOptCode = "c";
  s.SaleParcelUnits = one;
  return s;
}

TEST(ClearEntryVariables, AmountsAlwaysGoDetailsOnlyWhenNotKept) {
  for (bool keep : {false, true}) {
    core::State s = filledState(keep);
    core::ClearEntryVariables(s);
    const rt::Currency zero, one = rt::Currency::fromInt(1);
    for (rt::Currency c :
         {s.EntryUnits, s.EntryCosts, s.EntryTotal, s.CarryAmount, s.EntryBrokerage,
          s.EntryOtherCosts, s.EntryGst, s.EntryDividendTotal, s.EntryFranked, s.EntryUnfranked,
          s.EntryImputedCredit, s.EntryWithholdingTax, s.EntryDeposit, s.EntryExpenses,
          s.EntryInterest, s.EntryPurchase, s.EntrySale, s.EntryLoan, s.EntryIncome})
      EXPECT_EQ(c, zero);
    for (rt::Currency c : s.EntryExtendedAmounts) EXPECT_EQ(c, zero);
    EXPECT_EQ(s.EntryIndex, 0);
    EXPECT_EQ(s.EntryInterestRate, 0);
    EXPECT_EQ(s.EntryPeriodMonths, 0);
    // Never touched.
    EXPECT_EQ(s.EntryType, "B");
    EXPECT_EQ(s.EntryBroker, "3");
    EXPECT_EQ(s.EntryTransNo, 4);
    EXPECT_EQ(s.EntryOrigContractDate, "d");
    EXPECT_EQ(s.EntryOrigOptCode, "c");
    EXPECT_EQ(s.SaleParcelUnits, one);
    // Kept only while a sale is marked off.
    EXPECT_EQ(s.EntryCode, keep ? "BHP" : "");
    EXPECT_EQ(s.EntryDate, keep ? "01/07/2024" : "");
    EXPECT_EQ(s.EntryMemo, keep ? "memo" : "");
    EXPECT_EQ(s.EntryBank, keep ? "2" : "");
    EXPECT_EQ(s.EntryIndustry, keep ? "7" : "");
    EXPECT_EQ(s.EntryPrice, keep ? 1.5 : 0);
    EXPECT_EQ(s.EntryAvgCost, keep ? 2.5 : 0);
    EXPECT_EQ(s.EntryStrikePrice, keep ? one : zero);
    EXPECT_EQ(s.EntryUnitsPerContract, keep ? one : zero);
    EXPECT_EQ(s.EntryTotalUnits, keep ? one : zero);
    EXPECT_EQ(s.EntryAvgUnitCost, keep ? 3 : 0);
    EXPECT_EQ(s.EntryExpiryDate, keep ? "x" : "");
    EXPECT_EQ(s.EntryReference, keep ? "ref" : "");
    EXPECT_EQ(s.EntryOrigContractNo, keep ? "9" : "");
  }
}

}  // namespace
