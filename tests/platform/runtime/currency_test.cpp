/*
 * Checks fixed-point money arithmetic in which the raw 64-bit integer holds the value times 10000,
 * so 1.5 is raw 15000. Expectations compare raw integers almost throughout, which keeps binary
 * floating-point error out of the results. The cases cover conversion from double, range limits,
 * and operator rounding, with failures observed as thrown error numbers.
 */
#include "platform/runtime/currency.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/error.h"

namespace {

using rt::Currency;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Turns a throw into a comparable number. A call that completes yields 0, so a missing error shows
// up as a mismatch; exceptions of other types pass through to the test framework.
int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.number();
  }
  return 0;
}

TEST(Currency, FromDoubleRoundsHalvesToEven) {
  struct {
    double value;
    std::int64_t raw;
  } cases[] = {
      {1.5, 15000},
      {0.00005, 0},
      {0.00015, 2},
      {0.00025, 2},
      {-0.00015, -2},
      {2.675, 26750},
      {0.1 + 0.2, 3000},
      {123.45678, 1234568},
      {-123.45674, -1234567},
      {922337203685477.0, 9223372036854770000},
      {123456789012.3456, 1234567890123456},
      {0, 0},
  };
  // The streamed input value identifies which row failed.
  for (const auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
}

TEST(Currency, OverflowIsAnErrorNotAWrap) {
  // 1e15 scales to 1e19, beyond the 64-bit maximum of about 9.22e18.
  EXPECT_EQ(errorNumber([] { Currency::fromDouble(1e15); }), rt::Error::Overflow);
  EXPECT_EQ(errorNumber([] { Currency::fromDouble(-1e15); }), rt::Error::Overflow);
  EXPECT_EQ(errorNumber([] { Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()); }), 6);
  EXPECT_EQ(errorNumber([] { Currency::fromDouble(std::numeric_limits<double>::infinity()); }), 6);
  EXPECT_EQ(errorNumber([] { Currency::fromRaw(kMax) + Currency::fromRaw(1); }), 6);
  EXPECT_EQ(errorNumber([] { Currency::fromRaw(kMin) - Currency::fromRaw(1); }), 6);
  // The minimum has no positive counterpart: negating it would need kMax + 1.
  EXPECT_EQ(errorNumber([] { -Currency::fromRaw(kMin); }), 6);
  EXPECT_EQ(errorNumber([] { Currency::fromInt(1000000000000000LL); }), 6);
  // Both operands fit, but their product, 1e15, does not.
  EXPECT_EQ(errorNumber([] { Currency::fromInt(1000000000LL) * Currency::fromInt(1000000LL); }), 6);
  EXPECT_EQ(errorNumber([] { Currency::fromRaw(kMax) * 2; }), 6);
  EXPECT_EQ(errorNumber([] { Currency::fromInt(1) / Currency(); }), rt::Error::DivisionByZero);
  // A result just inside the limit must come through without an error.
  EXPECT_EQ((Currency::fromRaw(kMax) - Currency::fromRaw(1)).raw(), kMax - 1);
}

TEST(Currency, ArithmeticIsExactAndRoundsToFourDecimals) {
  Currency a = Currency::fromRaw(12345);  // 1.2345
  Currency b = Currency::fromRaw(5);      // 0.0005
  EXPECT_EQ((a + b).raw(), 12350);
  EXPECT_EQ((a - b).raw(), 12340);
  EXPECT_EQ((a * Currency::fromInt(3)).raw(), 37035);
  // 1.2345 x 0.0005 = 0.00061725 -> 0.0006; 0.0005 x 0.5 = 0.00025 -> 0.0002 (half to even);
  // 0.0015 x 0.5 = 0.00075 -> 0.0008.
  EXPECT_EQ((a * b).raw(), 6);
  EXPECT_EQ((b * Currency::fromRaw(5000)).raw(), 2);
  EXPECT_EQ((Currency::fromRaw(15) * Currency::fromRaw(5000)).raw(), 8);
  // Raw -7.5 goes to the even neighbour -8, mirroring the positive case.
  EXPECT_EQ((Currency::fromRaw(-15) * Currency::fromRaw(5000)).raw(), -8);
  // 1 / 3 = 0.3333; 2 / 3 = 0.6667; 0.0001 / 2 = 0.00005 -> 0; 0.0003 / 2 = 0.00015 -> 0.0002.
  EXPECT_EQ((Currency::fromInt(1) / Currency::fromInt(3)).raw(), 3333);
  EXPECT_EQ((Currency::fromInt(2) / Currency::fromInt(3)).raw(), 6667);
  EXPECT_EQ((Currency::fromInt(-2) / Currency::fromInt(3)).raw(), -6667);
  EXPECT_EQ((Currency::fromRaw(1) / 2).raw(), 0);
  EXPECT_EQ((Currency::fromRaw(3) / 2).raw(), 2);
  // 10 / -2.5 = -4, computed on raws as 100000 * 10000 / -25000 = -40000.
  EXPECT_EQ((Currency::fromInt(10) / Currency::fromRaw(-25000)).raw(), -40000);
  EXPECT_LT(Currency::fromRaw(-1), Currency());
  EXPECT_EQ(Currency::fromDouble(12.5), Currency::fromRaw(125000));
  // 12.5001 has no exact binary form, hence the comparison with tolerance.
  EXPECT_DOUBLE_EQ(Currency::fromRaw(125001).toDouble(), 12.5001);
}

}  // namespace
