#include "platform/files/bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using files::ByteReader;
using files::ByteWriter;

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(Bytes, NumbersAreLittleEndianAndPacked) {
  ByteWriter w(27);
  w.u8(0x58).i16(-2).i32(0x01020304).i64(123456789).f32(1.5f).f64(-2.0);
  EXPECT_EQ(w.pos(), 27u);
  EXPECT_EQ(hex(w.bytes()),
            "58 FE FF 04 03 02 01 15 CD 5B 07 00 00 00 00 00 00 C0 3F "
            "00 00 00 00 00 00 00 C0");

  ByteReader r(w.bytes());
  EXPECT_EQ(r.u8(), 0x58);
  EXPECT_EQ(r.i16(), -2);
  EXPECT_EQ(r.i32(), 0x01020304);
  EXPECT_EQ(r.i64(), 123456789);
  EXPECT_EQ(r.f32(), 1.5f);
  EXPECT_EQ(r.f64(), -2.0);
}

TEST(Bytes, ExtremesRoundTrip) {
  ByteWriter w(22);
  w.putI16(0, INT16_MIN);
  w.putI32(2, INT32_MIN);
  w.putI64(6, INT64_MIN);
  w.putI64(14, -1);  // a currency of -0.0001 is raw -1
  ByteReader r(w.bytes());
  EXPECT_EQ(r.getI16(0), INT16_MIN);
  EXPECT_EQ(r.getI32(2), INT32_MIN);
  EXPECT_EQ(r.getI64(6), INT64_MIN);
  EXPECT_EQ(hex(w.bytes().substr(14)), "FF FF FF FF FF FF FF FF");
}

TEST(Bytes, TextIsCutOrBlankPaddedAndKeepsWindows1252Bytes) {
  ByteWriter w(14);
  w.text("ABC", 5).text("TOOLONG", 4).text("\xE9t\xE9", 3).blanks(2);
  EXPECT_EQ(w.bytes(), "ABC  TOOL\xE9t\xE9  ");
  ByteReader r(w.bytes());
  EXPECT_EQ(r.text(5), "ABC  ");  // stored blanks come back; callers trim
  EXPECT_EQ(r.getText(5, 4), "TOOL");
}

TEST(Bytes, OffsetsAndCursorMix) {
  ByteWriter w(std::string(8, ' '));
  w.seek(2);
  w.i16(7);
  w.putText(6, "XY", 2);
  EXPECT_EQ(w.bytes(), std::string("  \x07\x00  XY", 8));
  ByteReader r(w.bytes());
  r.skip(2);
  EXPECT_EQ(r.i16(), 7);
  EXPECT_EQ(r.pos(), 4u);
}

TEST(Bytes, FieldsPastTheEndAreRefused) {
  ByteWriter w(4);
  EXPECT_THROW(w.putI64(0, 1), std::out_of_range);
  EXPECT_THROW(w.putText(3, "ab", 2), std::out_of_range);
  w.seek(3);
  EXPECT_THROW(w.i16(1), std::out_of_range);
  ByteReader r(w.bytes());
  EXPECT_THROW(r.getI32(1), std::out_of_range);
  EXPECT_THROW(r.seek(5), std::out_of_range);
}

}  // namespace
