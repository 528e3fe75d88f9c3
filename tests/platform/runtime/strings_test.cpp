#include "platform/runtime/strings.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"

namespace {

TEST(Strings, TrimRemovesBlanksOnly) {
  EXPECT_EQ(rt::trim("  BHP  "), "BHP");
  EXPECT_EQ(rt::trim("        "), "");
  EXPECT_EQ(rt::trim(""), "");
  EXPECT_EQ(rt::trim("\tA \t"), "\tA \t");
  EXPECT_EQ(rt::ltrim("  a b  "), "a b  ");
  EXPECT_EQ(rt::rtrim("  a b  "), "  a b");
}

TEST(Strings, CaseOfWindows1252Letters) {
  EXPECT_EQ(rt::upper("bhp ltd 1a"), "BHP LTD 1A");
  EXPECT_EQ(rt::upper("caf\xE9 \x9A\x9C\x9E\xFF \xDF \xF7"), "CAF\xC9 \x8A\x8C\x8E\x9F \xDF \xF7");
  EXPECT_EQ(rt::lower("CAF\xC9 \x8A\x8C\x8E\x9F \xD7"), "caf\xE9 \x9A\x9C\x9E\xFF \xD7");
  EXPECT_TRUE(rt::equalsNoCase("zerb.ini", "ZERB.INI"));
  EXPECT_TRUE(rt::equalsNoCase("\xC9t\xE9", "\xE9T\xC9"));
  EXPECT_FALSE(rt::equalsNoCase("abc", "abd"));
  EXPECT_FALSE(rt::equalsNoCase("abc", "abcd"));
}

TEST(Strings, TitleCase) {
  struct {
    const char* text;
    const char* starts;
    const char* expected;
  } cases[] = {
      {"BHP LIMITED", " .-", "Bhp Limited"},
      {"ABC (AUST) N.L.", " .-", "Abc (aust) N.L."},
      {"J-B HI-FI", " .-", "J-B Hi-Fi"},
      {"O'NEIL", " .-", "O'neil"},
      {"3D OIL", " .-", "3d Oil"},
      {"j-b hi-fi", " ", "J-b Hi-fi"},
      {"  two  blanks", " ", "  Two  Blanks"},
      {"\xE9T\xC9", " ", "\xC9t\xE9"},
      {"", " ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::titleCase(c.text, c.starts), c.expected) << c.text;
}

TEST(Strings, CutsAreSafeOnShortText) {
  EXPECT_EQ(rt::left("ABCDEF", 3), "ABC");
  EXPECT_EQ(rt::left("AB", 5), "AB");
  EXPECT_EQ(rt::left("AB", 0), "");
  EXPECT_EQ(rt::right("20240701", 4), "0701");
  EXPECT_EQ(rt::right("AB", 5), "AB");
  EXPECT_EQ(rt::mid("20240701", 5, 2), "07");
  EXPECT_EQ(rt::mid("20240701", 7), "01");
  EXPECT_EQ(rt::mid("AB", 2, 10), "B");
  EXPECT_EQ(rt::mid("AB", 3), "");
  EXPECT_EQ(rt::mid("AB", 9, 1), "");
  try {
    rt::mid("AB", 0, 1);
    ADD_FAILURE() << "mid from 0 must fail";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), rt::Error::InvalidCall);
  }
}

TEST(Strings, FixedWidthFields) {
  EXPECT_EQ(rt::pad("BHP", 8), "BHP     ");
  EXPECT_EQ(rt::pad("A VERY LONG CODE", 8), "A VERY L");
  EXPECT_EQ(rt::pad("", 3), "   ");
  EXPECT_EQ(rt::padLeft("12", 5), "   12");
  EXPECT_EQ(rt::padLeft("123456", 4), "1234");
  EXPECT_EQ(rt::space(3), "   ");
  EXPECT_EQ(rt::repeat(10, '_'), "__________");
}

TEST(Strings, BinaryComparison) {
  EXPECT_LT(rt::compareBinary("ABD", "abc"), 0);  // capitals before small letters
  EXPECT_LT(rt::compareBinary(" ", "0"), 0);
  EXPECT_LT(rt::compareBinary("0", "A"), 0);
  EXPECT_LT(rt::compareBinary("AB", "AB "), 0);  // trailing blanks take part
  EXPECT_GT(rt::compareBinary("\xE9", "z"), 0);  // bytes compare unsigned
  EXPECT_EQ(rt::compareBinary("BHP", "BHP"), 0);
}

}  // namespace
