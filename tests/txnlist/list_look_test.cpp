// The list texts worked out from stored values without a text in between: dates cut from their
// keys and amounts as their cells show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "txnlist/list_look.h"

namespace {

TEST(ListLook, DatesShowAsDayMonthAndTwoYearDigitsAndOddKeysAsTheirCutUp) {
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {
      {"20080630", "30/6/08"},    {"20000101", "1/1/00"},
      {"19991231", "31/12/99"},   {"20240229", "29/2/24"},
      {"21001010", "10/10/00"},   {"01000101", "1/1/00"},
      {"20230229", "29/02/2023"},  // no such day
      {"20081301", "01/13/2008"},  // no such month
      {"00991231", "31/12/0099"},  // before the year 100
      {"2008063 ", "3 /06/2008"}, {"", ""},
      {"        ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(txnlist::ListDate(c.key), c.shown) << c.key;
}

TEST(ListLook, AnAmountTextHasCentsRoundedHalfAwayAndNoLeadingZero) {
  const struct {
    std::int64_t raw;  // ten-thousandths
    const char* text;
  } cases[] = {
      {0, ".00"},
      {49, ".00"},
      {50, ".01"},
      {-10, "-.00"},  // the sign is the amount's, whatever it rounds to
      {-5000, "-.50"},
      {12'345'650, "1234.57"},
      {-12'345'649, "-1234.56"},
      {10'000'000'000, "1000000.00"},
      {9'223'372'036'854'775'807, "922337203685477.58"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(txnlist::AmountText(rt::Currency::fromRaw(c.raw)), c.text) << c.raw;
}

TEST(ListLook, AnAmountIsShownRoundedToCentsHalfAwayFromZero) {
  const struct {
    std::int64_t raw, shown;  // ten-thousandths
  } cases[] = {
      {123449, 123400},
      {123450, 123500},
      {-123449, -123400},
      {-123450, -123500},
      {49, 0},
      {-49, 0},
      {-50, -100},
      {999'999'999'999'950, 1'000'000'000'000'000},    // 99,999,999,999.995
      {1'000'000'000'000'050, 1'000'000'000'000'100},  // 100,000,000,000.005
      {9'000'000'000'001'251, 9'000'000'000'001'300},  // 900,000,000,000.1251
  };
  for (const auto& c : cases)
    EXPECT_EQ(txnlist::Shown(rt::Currency::fromRaw(c.raw)).raw(), c.shown) << c.raw;
}

}  // namespace
