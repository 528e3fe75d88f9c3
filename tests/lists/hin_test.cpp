#include "lists/hin.h"

#include <gtest/gtest.h>

#include "lists/lists_test_support.h"

namespace lists {
namespace {

using lists_test::Folders;
using lists_test::readBytes;
using lists_test::writeBytes;

// A blank slot before a filled one keeps its line; blank slots after the last filled one are
// not written, however they are blank.
TEST(HinFile, BlankSlotsBeforeAPairKeepTheirLinesSoLaterPairsKeepTheirSlots) {
  Folders f;
  HinSlots slots;
  slots[0] = {"X1234", "BRK1"};
  slots[2] = {" X999 ", "brk3"};
  slots[4] = {"  ", " "};
  WriteHinFile(HinFilePath(f.state), slots);
  EXPECT_EQ(readBytes(f.path("Growth.hin")), "X1234,BRK1\r\n,\r\n X999 ,brk3\r\n");

  HinSlots back;
  ASSERT_TRUE(ReadHinFile(HinFilePath(f.state), back));
  EXPECT_EQ(back[0], (HinPair{"X1234", "BRK1"}));
  EXPECT_EQ(back[1], HinPair{});
  EXPECT_EQ(back[2], (HinPair{"X999", "brk3"}));
}

// A comma or line break would split a line and a quote opening a value would swallow the rest
// of it: they go. A quote inside a value stays, as the reader keeps it.
TEST(HinFile, SeparatorsInAValueCannotSplitItsLine) {
  Folders f;
  HinSlots slots;
  slots[0] = {"X1,23", "\"BRK\""};
  slots[1] = {"H2", "B,2\r\n"};
  slots[2] = {"C\"D", " \"E\"F"};
  EXPECT_EQ(HinFileBytes(slots), "X123,BRK\"\r\nH2,B2\r\nC\"D, E\"F\r\n");
  WriteHinFile(HinFilePath(f.state), slots);
  HinSlots back;
  ASSERT_TRUE(ReadHinFile(HinFilePath(f.state), back));
  EXPECT_EQ(back[0], (HinPair{"X123", "BRK\""}));
  EXPECT_EQ(back[1], (HinPair{"H2", "B2"}));
  EXPECT_EQ(back[2], (HinPair{"C\"D", "E\"F"}));
}

TEST(HinFile, ReadsALineASlot) {
  Folders f;
  // Only a code, only an H.I.N, a damaged line with an extra comma, an empty line, a quoted
  // item, then more lines than there are slots.
  writeBytes(f.path("growth.HIN"),
             ",BRK1\r\nX2,\r\nX3,B3,extra\r\n\r\n\"X5\" ,  B5\nX6,B6\rX7,B7\r\nX8,B8");
  HinSlots slots;
  ASSERT_TRUE(ReadHinFile(HinFilePath(f.state), slots));
  EXPECT_EQ(slots[0], (HinPair{"", "BRK1"}));
  EXPECT_EQ(slots[1], (HinPair{"X2", ""}));
  EXPECT_EQ(slots[2], (HinPair{"X3", "B3"}));
  EXPECT_EQ(slots[3], HinPair{});
  EXPECT_EQ(slots[4], (HinPair{"X5", "B5"}));
  EXPECT_EQ(slots[5], (HinPair{"X6", "B6"}));
}

TEST(HinFile, MissingOrEmptyFileMeansNoPairs) {
  Folders f;
  HinSlots slots;
  EXPECT_FALSE(ReadHinFile(HinFilePath(f.state), slots));
  writeBytes(f.path("Growth.hin"), "");
  EXPECT_FALSE(ReadHinFile(HinFilePath(f.state), slots));
  EXPECT_EQ(slots, HinSlots{});
}

}  // namespace
}  // namespace lists
