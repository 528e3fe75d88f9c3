#include "core/entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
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

// Every typed amount meets one limit: below 100,000,000,000, in ten-thousandths once rounded.
TEST(AmountReading, TypedAmountsBelowTheLimitAreReadOthersRefused) {
  using core::AmountFault;
  struct Case {
    const char* text;
    std::int64_t raw;  // the amount in ten-thousandths when read
    AmountFault fault;
  } cases[] = {
      {"", 0, AmountFault::None},
      {"  ", 0, AmountFault::None},
      {"12.5", 125000, AmountFault::None},
      {" (1,234.56) ", -12345600, AmountFault::None},
      {"0.00005", 0, AmountFault::None},  // half a ten-thousandth goes to the even 0
      {"0.00015", 2, AmountFault::None},
      {"99999999999.9999", 999999999999999, AmountFault::None},
      {"-99999999999.9999", -999999999999999, AmountFault::None},
      {"99999999999.99995", 0, AmountFault::TooLarge},  // rounds up to the limit
      {"100000000000", 0, AmountFault::TooLarge},
      {"-100000000000", 0, AmountFault::TooLarge},
      {"1E40", 0, AmountFault::TooLarge},
      {"12a", 0, AmountFault::NotANumber},
      {"abc", 0, AmountFault::NotANumber},
      {"1.2.3", 0, AmountFault::NotANumber},
  };
  for (const Case& c : cases) {
    const core::AmountReading a = core::AmountOfText(c.text);
    EXPECT_EQ(a.fault, c.fault) << c.text;
    EXPECT_EQ(a.amount.raw(), c.raw) << c.text;
    EXPECT_EQ(static_cast<bool>(a), c.fault == AmountFault::None) << c.text;
  }
}

// The same limit for a number a caller read from text its own way.
TEST(AmountReading, NumbersMeetTheSameLimit) {
  struct Case {
    double number;
    std::int64_t raw;
    bool refused;
  } cases[] = {
      {0, 0, false},
      {-2.5, -25000, false},
      {1234.56789, 12345679, false},
      {99999999999.0, 999999999990000, false},
      {-99999999999.0, -999999999990000, false},
      {100000000000.0, 0, true},
      {-100000000000.0, 0, true},
      {1e15, 0, true},  // beyond the money range itself
      {std::numeric_limits<double>::infinity(), 0, true},
      {std::numeric_limits<double>::quiet_NaN(), 0, true},
  };
  for (const Case& c : cases) {
    const core::AmountReading a = core::AmountOfNumber(c.number);
    EXPECT_EQ(a.fault == core::AmountFault::TooLarge, c.refused) << c.number;
    EXPECT_EQ(a.amount.raw(), c.raw) << c.number;
  }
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
