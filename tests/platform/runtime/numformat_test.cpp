#include "platform/runtime/numformat.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  double value;
  const char* pattern;
  const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.value << " with \"" << c.pattern << '"'; }

class FormatDouble : public testing::TestWithParam<Case> {};

TEST_P(FormatDouble, WritesThePatternsTheSystemUses) {
  const Case& c = GetParam();
  EXPECT_EQ(rt::format(c.value, c.pattern), c.expected);
}

// Every pattern the windows use, with the values their descriptions give.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatDouble,
    testing::Values(
        // Quantities: "#########" for whole ones (0 shows nothing), "#####0.####" for the rest.
        Case{1500, "#########", "1500"}, Case{0, "#########", ""}, Case{-20, "#########", "-20"},
        Case{150.25, "#########", "150"}, Case{3000000000.0, "#########", "3000000000"},
        Case{2.00001, "#########", "2"}, Case{1.99999, "#####0.####", "2."},
        Case{2.5, "#####0.####", "2.5"}, Case{0.125, "#####0.####", "0.125"},
        Case{1.23456, "#####0.####", "1.2346"}, Case{0.00004, "#####0.####", "0."},
        // The five price and amount patterns, and their five-decimal forms.
        Case{0.5, "#######.00##", ".50"}, Case{0.5, "######0.00##", "0.50"},
        Case{1.23456, "#######.00##", "1.2346"}, Case{1.23456, "#######.00###", "1.23456"},
        Case{12.5, "########.0000", "12.5000"}, Case{0.000049, "########.0000", ".0000"},
        Case{1.2, "########.00###", "1.20"}, Case{1.234567, "########.00####", "1.234567"},
        Case{12.5, "########.0000 ;(########.0000)", "12.5000 "},
        Case{-12.5, "########.0000 ;(########.0000)", "(12.5000)"},
        Case{0, "########.0000 ;(########.0000)", ".0000 "},
        Case{-12.5, "########.00000 ;(########.00000)", "(12.50000)"},
        // Amounts.
        Case{0, "########.00", ".00"}, Case{0.5, "########.00", ".50"},
        Case{140, "########.00", "140.00"}, Case{-3.456, "########.00", "-3.46"},
        Case{123456789012.0, "########.00", "123456789012.00"},
        Case{1234.5, "########.00 ;(########.00)", "1234.50 "},
        Case{-1234.5, "########.00 ;(########.00)", "(1234.50)"},
        Case{0, "########.00 ;(########.00)", ".00 "},
        Case{1234567.891, "#,###,###.00 ;(#,###,###.00)", "1,234,567.89 "},
        Case{-1234567.891, "#,###,###.00 ;(#,###,###.00)", "(1,234,567.89)"},
        Case{0.5, "#,###,###.00 ;(#,###,###.00)", ".50 "},
        Case{1234567890, "#,###,###.00 ;(#,###,###.00)", "1,234,567,890.00 "},
        Case{1234567, "#,###,### ;(#,###,###)", "1,234,567 "},
        Case{-999, "#,###,### ;(#,###,###)", "(999)"}, Case{0, "#,###,### ;(#,###,###)", " "},
        Case{12345.67891, "#,###,###.0000 ;(#,###,###.0000)", "12,345.6789 "},
        Case{1234.5, "#,##0.00##", "1,234.50"}, Case{0.5, "#,##0.00##", "0.50"},
        Case{-5, "######### ;(#########)", "(5)"},
        Case{12.3456, "#######.000 ;(#######.000)", "12.346 "},
        Case{1.5, "######.0# ;(######.0#)", "1.5 "},
        Case{-1.25, "######.0# ;(######.0#)", "(1.25)"}, Case{0, "#.00;-#.00", ".00"},
        Case{0.5, "#.00;-#.00", ".50"}, Case{-12.5, "#.00;-#.00", "-12.50"},
        Case{1.005, "#######.00#", "1.005"}, Case{1.0, "#######.00#", "1.00"},
        Case{0.1234, "#######.00#", ".123"}, Case{1.2, "######.0#", "1.2"},
        Case{0, "######.0#", ".0"}, Case{5, "###.00####", "5.00"}, Case{1.1, "###0.00##", "1.10"},
        Case{1.23456, "#####0.00#", "1.235"},
        // Whole parts and forced digits.
        Case{5, "000", "005"}, Case{12.7, "000", "013"}, Case{1234, "000", "1234"},
        Case{-7, "000", "-007"}, Case{0, "0", "0"}, Case{2.5, "0", "3"}, Case{-2.5, "0", "-3"},
        Case{20070305, "00000000", "20070305"}, Case{2.675, "0.00", "2.68"},
        Case{0.125, "0.##", "0.13"}, Case{1.005, "0.00", "1.01"}, Case{0.5, "0.00#", "0.50"},
        Case{0.1235, "0.00#", "0.124"}, Case{1, "0.0", "1.0"}, Case{0.5, "0.00##", "0.50"},
        Case{2, "0.########", "2."}, Case{0.5, "0.########", "0.5"}, Case{1, "#0.##", "1."},
        Case{1.255, "#0.##", "1.26"}, Case{1, "##0.#", "1."}, Case{12.25, "##0.#", "12.3"},
        Case{12, "########.##", "12."}, Case{12.5, "########.##", "12.5"},
        Case{100, "#########.###", "100."}, Case{12.0 + 1.0 / 3, "#########.###", "12.333"},
        Case{12.345, "##.00", "12.35"}, Case{123.4, "##.00", "123.40"}, Case{7.25, "##0.0", "7.3"},
        Case{0.05, "##0.0", "0.1"}, Case{123.4, "###.0", "123.4"}, Case{0.95, "###.0", "1.0"},
        Case{1.05, "#0.0", "1.1"}, Case{1.23456, "#0.0###", "1.2346"}, Case{0.25, "#.00", ".25"},
        Case{1.5, "#######.000", "1.500"},
        // Literals: money signs, blanks, percent.
        Case{0.5, "$##0.00", "$0.50"}, Case{1234.5, " $ ####0", " $ 1235"},
        Case{3, "###0.00", "3.00"}, Case{12.345, "###0.00\\%", "12.35%"},
        Case{-4.5, "###0.00\\% ;(###0.00\\%)", "(4.50%)"},
        Case{4.5, "###0.00\\% ;(###0.00\\%)", "4.50% "}, Case{12.5, "####\\% ;(####\\%)", "13% "},
        Case{-7.4, "####\\% ;(####\\%)", "(7%)"}, Case{0, "####\\% ;(####\\%)", "% "},
        Case{12.34, "####.0\\%;(###.0\\%)", "12.3%"}, Case{-0.05, "####.0\\%;(###.0\\%)", "(.1%)"},
        Case{55.55, "####.0\\%", "55.6%"},
        // An unescaped percent sign multiplies by 100: the shares of a total.
        Case{0.25, "#0.0%", "25.0%"}, Case{0.0005, "#0.0%", "0.1%"},
        // Odd cases of the rules.
        Case{-0.001, "0.00;(0.00)", "(0.00)"}, Case{-0.3, "#########", "-"},
        Case{5, "\"Total \"0", "Total 5"}, Case{1234567, "#,###,", "1,235"}, Case{12.5, "", "12.5"},
        Case{-0.5, "", "-0.5"}, Case{1e20, "0", "100000000000000000000"},
        Case{0, "0;(0);\"nil\"", "nil"}, Case{-2, "0;", "-2"}));

TEST(FormatOtherKinds, CurrencyIsFormattedFromItsExactValue) {
  EXPECT_EQ(rt::format(rt::Currency::fromRaw(26750), "0.00"), "2.68");
  EXPECT_EQ(rt::format(rt::Currency::fromRaw(-125000), "########.0000 ;(########.0000)"),
            "(12.5000)");
  EXPECT_EQ(rt::format(rt::Currency::fromRaw(9223372036854775807LL), "#,##0.0000"),
            "922,337,203,685,477.5807");
  EXPECT_EQ(rt::format(rt::Currency::fromRaw(-9223372036854775807LL - 1), "0.00"),
            "-922337203685477.58");
}

TEST(FormatOtherKinds, SingleIsTakenAtSevenDigits) {
  // 2.675f is 2.67499995..., which is 2.675 at seven digits.
  EXPECT_EQ(rt::formatSingle(2.675f, "0.00"), "2.68");
  EXPECT_EQ(rt::format(static_cast<double>(2.675f), "0.00"), "2.67");
  EXPECT_EQ(rt::formatSingle(0.1f, "0.000000000"), "0.100000000");
}

TEST(FormatOtherKinds, IntegersAndNumericText) {
  EXPECT_EQ(rt::format(7, "000"), "007");
  EXPECT_EQ(rt::format(9007199254740993LL, "0"), "9007199254740993");
  EXPECT_EQ(rt::formatText("12.7", "000"), "013");
  EXPECT_EQ(rt::formatText(" 5 ", "#######.00##"), "5.00");
  EXPECT_EQ(rt::formatText("abc", "000"), "abc");
  EXPECT_EQ(rt::formatText("", "000"), "");
}

TEST(NumberText, PlainConversion) {
  EXPECT_EQ(rt::toText(0.5), "0.5");
  EXPECT_EQ(rt::toText(-0.25), "-0.25");
  EXPECT_EQ(rt::toText(0.0), "0");
  EXPECT_EQ(rt::toText(1500.0), "1500");
  EXPECT_EQ(rt::toText(0.1 + 0.2), "0.3");
  EXPECT_EQ(rt::toText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(rt::toText(123456789012345.0), "123456789012345");
  EXPECT_EQ(rt::toText(1e15), "1E+15");
  EXPECT_EQ(rt::toText(1234567890123456.0), "1.23456789012346E+15");
  EXPECT_EQ(rt::toText(0.0001), "0.0001");
  EXPECT_EQ(rt::toText(0.000015), "1.5E-05");
  EXPECT_EQ(rt::toTextSingle(0.1f), "0.1");
  EXPECT_EQ(rt::toTextSingle(1.1f), "1.1");
  EXPECT_EQ(rt::toTextSingle(12345678.0f), "1.234568E+07");
  EXPECT_EQ(rt::toText(rt::Currency::fromRaw(15000)), "1.5");
  EXPECT_EQ(rt::toText(rt::Currency::fromRaw(-1)), "-0.0001");
  EXPECT_EQ(rt::toText(42), "42");
}

TEST(NumberText, StrKeepsASignPlace) {
  EXPECT_EQ(rt::str(1000), " 1000");
  EXPECT_EQ(rt::str(-45), "-45");
  EXPECT_EQ(rt::str(0), " 0");
  EXPECT_EQ(rt::str(0.5), " .5");
  EXPECT_EQ(rt::str(-0.25), "-.25");
  EXPECT_EQ(rt::str(12.75), " 12.75");
  EXPECT_EQ(rt::str(rt::Currency::fromRaw(125000)), " 12.5");
  EXPECT_EQ(rt::strSingle(1.1f), " 1.1");
  EXPECT_EQ(rt::str(1e15), " 1E+15");
}

}  // namespace
