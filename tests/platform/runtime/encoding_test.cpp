#include "platform/runtime/encoding.h"

#include <gtest/gtest.h>

TEST(Encoding, RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(rt::fromUtf8(rt::toUtf8(all)), all);
}

TEST(Encoding, MapsTheWindowsCharacters) {
  EXPECT_EQ(rt::toUtf8("\x80 \xE9 \x92"), "\u20AC \u00E9 \u2019");
  EXPECT_EQ(rt::fromUtf8("\u20AC5 caf\u00E9 \u4E2D"),
            "\x80"
            "5 caf\xE9 ?");
  EXPECT_EQ(rt::fromUtf8("bad \xFF byte"), "bad \xFF byte");
}
