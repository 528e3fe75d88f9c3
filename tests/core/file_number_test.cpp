#include "core/file_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const std::string k400Digits(400, '9');

// What each field takes of a file's text, worked out from the fields' ranges: 32,767 for an
// Integer, 2,147,483,647 for a Long, 3.4028235E38 for a Single, 1.7976931348623157E308 for
// any number, and amounts below 100,000,000,000.
TEST(FieldNumber, ANumberPastItsFieldIsRefusedNeverRaised) {
  using core::NumberField;
  struct Case {
    std::string text;
    NumberField field;
    std::optional<double> number;
  } cases[] = {
      {"1E400", NumberField::Double, std::nullopt},
      {"-1E400", NumberField::Double, std::nullopt},
      {k400Digits, NumberField::Double, std::nullopt},
      {"1.8E308", NumberField::Double, std::nullopt},
      {"1.7E308", NumberField::Double, 1.7e308},
      {"NaN", NumberField::Double, 0},  // no leading number: 0, as the reader of a file takes it
      {"inf", NumberField::Double, 0},
      {"", NumberField::Double, 0},
      {"1,000", NumberField::Double, 1},
      {"12abc", NumberField::Double, 12},
      {"32767", NumberField::Integer, 32767},
      {"32767.5", NumberField::Integer, std::nullopt},  // rounds to the even 32768
      {"-32768.5", NumberField::Integer, -32768.5},     // rounds to the even -32768
      {"-32769", NumberField::Integer, std::nullopt},
      {"2147483647", NumberField::Long, 2147483647},
      {"2147483648", NumberField::Long, std::nullopt},
      {"-2147483649", NumberField::Long, std::nullopt},
      {"3.4E38", NumberField::Single, 3.4e38},
      {"3.5E38", NumberField::Single, std::nullopt},
      {"99999999999.9999", NumberField::Amount, 99999999999.9999},
      {"100000000000", NumberField::Amount, std::nullopt},
      {"-100000000000", NumberField::Amount, std::nullopt},
      {"1E400", NumberField::Amount, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " as field " + std::to_string(static_cast<int>(c.field)));
    EXPECT_EQ(core::FieldNumber(c.text, c.field), c.number);
  }
  EXPECT_EQ(core::FieldAmount("12.34565").value().raw(), 123456);  // the half to even
  EXPECT_FALSE(core::FieldAmount(k400Digits));
}

// What a number box's check takes for each kind of figure: the number check's texts (blanks,
// brackets, separators), and among them only those the figure can hold, at and just past each
// edge. The money edge is the fixed point's as a number read from text reaches it.
TEST(TypedNumber, ABoxTakesOnlyNumbersItsFigureCanHold) {
  using core::NumberField;
  struct Case {
    std::string text;
    NumberField field;
    std::optional<double> number;
  } cases[] = {
      {"1.7E308", NumberField::Double, 1.7e308},
      {"1.8E308", NumberField::Double, std::nullopt},
      {"1E400", NumberField::Double, std::nullopt},
      {"-1E400", NumberField::Double, std::nullopt},
      {"(1E400)", NumberField::Double, std::nullopt},
      {k400Digits, NumberField::Double, std::nullopt},
      {" (1,000) ", NumberField::Double, -1000},
      {"12abc", NumberField::Double, std::nullopt},  // no number: the check's own refusal
      {"", NumberField::Double, std::nullopt},
      {"3.4E38", NumberField::Single, 3.4e38},
      {"-3.4E38", NumberField::Single, -3.4e38},
      {"3.5E38", NumberField::Single, std::nullopt},
      {"1E39", NumberField::Single, std::nullopt},
      {"-1E39", NumberField::Single, std::nullopt},
      {"32767", NumberField::Integer, 32767},
      {"32768", NumberField::Integer, std::nullopt},
      {"32767.5", NumberField::Integer, std::nullopt},  // rounds to the even 32768
      {"-32768", NumberField::Integer, -32768},
      {"-32769", NumberField::Integer, std::nullopt},
      {"2147483647", NumberField::Long, 2147483647},
      {"2147483648", NumberField::Long, std::nullopt},
      {"-2147483648", NumberField::Long, -2147483648.0},
      {"-2147483649", NumberField::Long, std::nullopt},
      {"1E400", NumberField::Long, std::nullopt},
      {"922337203685477", NumberField::Money, 922337203685477},
      {"922337203685478", NumberField::Money, std::nullopt},
      {"-922337203685477", NumberField::Money, -922337203685477},
      {"-922337203685478", NumberField::Money, std::nullopt},
      {"1E39", NumberField::Money, std::nullopt},
      {"99999999999.9999", NumberField::Amount, 99999999999.9999},
      {"100000000000", NumberField::Amount, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " as field " + std::to_string(static_cast<int>(c.field)));
    EXPECT_EQ(core::TypedNumber(c.text, c.field), c.number);
    EXPECT_EQ(core::TypedNumberFits(c.text, c.field), c.number.has_value());
  }
}

TEST(FieldText, ANumberBeyondAllNumbersHasNoFormAndOtherTextsKeepTheirs) {
  struct Case {
    std::string text;
    std::optional<std::string> formed;
  } cases[] = {
      {"7", "007"},
      {"1E2", "100"},
      {"abc", "abc"},
      {"NaN", "NaN"},
      {"", ""},
      {"1,000", "1000"},
      {"1E400", std::nullopt},
      {"-1E400", std::nullopt},
      {"(1E400)", std::nullopt},
      {k400Digits, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(core::FieldText(c.text, "000"), c.formed);
    EXPECT_EQ(core::NumberBeyondRange(c.text), !c.formed.has_value());
  }
}

}  // namespace
