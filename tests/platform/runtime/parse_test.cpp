#include "platform/runtime/parse.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"

namespace {

int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.number();
  }
  return 0;
}

TEST(Val, ReadsTheLeadingNumber) {
  struct {
    const char* text;
    double value;
  } cases[] = {
      {" 12abc", 12}, {"", 0},           {"abc", 0},     {"1,000", 1}, {"(5)", 0},
      {"12.5", 12.5}, {"-3.25x", -3.25}, {"+7", 7},      {".5", 0.5},  {"1.2.3", 1.2},
      {"1 2 3", 123}, {"\t- 4", -4},     {"1e3", 1000},  {"2D2", 200}, {"5e", 5},
      {"1E+2x", 100}, {"--5", 0},        {"unknown", 0}, {"0", 0},     {" 19990920", 19990920},
      {"12a", 12},    {"1O", 1},         {"$5", 0},      {"-", 0},     {".", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt::val(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(errorNumber([] { rt::val("1e400"); }), rt::Error::Overflow);
}

TEST(IsNumeric, AcceptsSignsSeparatorsBracketsAndBlanks) {
  const char* numbers[] = {"12.5",         " 12.5 ", "-1.5",  "+3", "1,000",
                           "1,000,000.25", "(5)",    "( 5 )", ".5", "5.",
                           "1E40",         "1e-3",   "- 5",   "0",  "007"};
  for (const char* t : numbers) EXPECT_TRUE(rt::isNumeric(t)) << '"' << t << '"';
  const char* others[] = {"",   " ",  "abc", "12a", "1O",   ".",     "(5", "5)", "$5",  "1e",
                          ",5", "1-", "--5", "1 2", "-(5)", "1.2.3", "e5", "+",  "0x10"};
  for (const char* t : others) EXPECT_FALSE(rt::isNumeric(t)) << '"' << t << '"';
}

TEST(IsNumeric, WithTheCurrencySignOnceBeforeOrAfterTheNumber) {
  struct {
    const char* text;
    double value;
  } numbers[] = {{"$100000", 100000}, {" $ 1,000.5 ", 1000.5},
                 {"-$5", -5},         {"$-5", -5},
                 {"5$", 5},           {"($5)", -5},
                 {"$(5)", -5},        {"7", 7}};
  for (const auto& c : numbers) {
    EXPECT_TRUE(rt::isNumericWithCurrency(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(rt::tryNumberWithCurrency(c.text), c.value) << '"' << c.text << '"';
  }
  const char* others[] = {"$", "$$5", "$5$", "5$$", "$abc", "1$2", ""};
  for (const char* t : others) EXPECT_FALSE(rt::isNumericWithCurrency(t)) << '"' << t << '"';
}

TEST(IsNumeric, TheValueOfANumericText) {
  EXPECT_DOUBLE_EQ(rt::toNumber("1,000"), 1000);
  EXPECT_DOUBLE_EQ(rt::toNumber("(5)"), -5);
  EXPECT_DOUBLE_EQ(rt::toNumber(" -1,234.5 "), -1234.5);
  EXPECT_FALSE(rt::tryNumber("12a"));
  EXPECT_EQ(errorNumber([] { rt::toNumber("12a"); }), rt::Error::TypeMismatch);
  EXPECT_EQ(errorNumber([] { rt::toNumber(""); }), rt::Error::TypeMismatch);
  // A number too large for a double is still a number, but has no value.
  EXPECT_TRUE(rt::isNumeric("1E400"));
  EXPECT_EQ(errorNumber([] { rt::toNumber("1E400"); }), rt::Error::Overflow);
}

TEST(Conversions, RoundHalvesToEven) {
  struct {
    double value;
    int expected;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4},
               {2.4999, 2}, {2.5001, 3}, {0.5, 0},   {1.5, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(rt::cint(c.value), c.expected) << c.value;
    EXPECT_EQ(rt::clng(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(rt::cint(32767.4), 32767);
  EXPECT_EQ(rt::cint(-32768.5), -32768);
  EXPECT_EQ(rt::clng(2147483647.4), 2147483647);
  EXPECT_EQ(rt::cint("2.5"), 2);
  EXPECT_EQ(rt::clng(" 1,500 "), 1500);
  EXPECT_EQ(rt::clng("(7)"), -7);
  EXPECT_FLOAT_EQ(rt::csng("1.25"), 1.25f);
  EXPECT_DOUBLE_EQ(rt::cdbl("1e3"), 1000);
}

TEST(Conversions, FailOnOverflowAndOnText) {
  EXPECT_EQ(errorNumber([] { rt::cint(32767.5); }), rt::Error::Overflow);
  EXPECT_EQ(errorNumber([] { rt::cint(-32769.0); }), 6);
  EXPECT_EQ(errorNumber([] { rt::clng(2147483647.5); }), 6);
  EXPECT_EQ(errorNumber([] { rt::clng(3e9); }), 6);
  EXPECT_EQ(errorNumber([] { rt::csng(1e40); }), 6);
  EXPECT_EQ(errorNumber([] { rt::csng("1E40"); }), 6);
  EXPECT_EQ(errorNumber([] { rt::ccur(1e16); }), 6);
  EXPECT_EQ(errorNumber([] { rt::ccur("1e16"); }), 6);
  EXPECT_EQ(errorNumber([] { rt::cint("abc"); }), rt::Error::TypeMismatch);
  EXPECT_EQ(errorNumber([] { rt::clng(""); }), 13);
  EXPECT_EQ(errorNumber([] { rt::ccur("12a"); }), 13);
}

TEST(Conversions, CurrencyFromText) {
  EXPECT_EQ(rt::ccur("1.23455").raw(), 12346);  // half to even: 1.2346
  EXPECT_EQ(rt::ccur("1.23445").raw(), 12344);  // half to even: 1.2344
  EXPECT_EQ(rt::ccur("1.234451").raw(), 12345);
  EXPECT_EQ(rt::ccur("(1,234.5)").raw(), -12345000);
  EXPECT_EQ(rt::ccur("922337203685477.5807").raw(), 9223372036854775807LL);
  EXPECT_EQ(rt::ccur("-922337203685477.5808").raw(), -9223372036854775807LL - 1);
  EXPECT_EQ(errorNumber([] { rt::ccur("922337203685477.5808"); }), 6);
  EXPECT_EQ(rt::ccur(0.00025).raw(), 2);
}

TEST(Conversions, RoundEven) {
  EXPECT_DOUBLE_EQ(rt::roundEven(2.5), 2);
  EXPECT_DOUBLE_EQ(rt::roundEven(3.5), 4);
  EXPECT_DOUBLE_EQ(rt::roundEven(-2.5), -2);
  EXPECT_DOUBLE_EQ(rt::roundEven(0.33335, 4), 0.3334);
  EXPECT_DOUBLE_EQ(rt::roundEven(0.33345, 4), 0.3334);
  EXPECT_DOUBLE_EQ(rt::roundEven(1.0 / 3, 4), 0.3333);
  EXPECT_DOUBLE_EQ(rt::roundEven(1234.5678, -2), 1200);
}

}  // namespace
