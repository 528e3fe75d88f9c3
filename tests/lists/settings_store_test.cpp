// The per-portfolio settings this subsystem keeps in "QEL.ini": the extended dividend headings
// and the stop-loss percentage.
#include <gtest/gtest.h>

#include "lists/divheads.h"
#include "lists/lists_test_support.h"
#include "lists/stoploss.h"

namespace lists {
namespace {

using lists_test::Folders;
using lists_test::readBytes;

TEST(DividendHeadings, SaveWritesAllTenKeysAndTheTable) {
  Folders f;
  std::array<DividendHeading, kDividendHeadings> h;
  for (int i = 0; i < kDividendHeadings; ++i) h[i] = {"H" + std::to_string(i), true};
  h[0] = {"Taxable", true};
  h[1] = {"  Tax, Free ,", false};
  h[2] = {"   ", true};
  EXPECT_FALSE(SaveDividendHeadings(f.state, h).has_value());
  EXPECT_EQ(readBytes(f.path("QEL.ini")),
            "[Growth]\r\nDiv0=Taxable, 1\r\nDiv1=Tax Free, 0\r\nDiv2=, 1\r\nDiv3=H3, 1\r\n"
            "Div4=H4, 1\r\nDiv5=H5, 1\r\nDiv6=H6, 1\r\nDiv7=H7, 1\r\nDiv8=H8, 1\r\nDiv9=H9, 1\r\n");
  EXPECT_EQ(f.state.ExtendedDividendHeadings[1][0], "Tax Free");
  EXPECT_EQ(f.state.ExtendedDividendHeadings[1][1], " 0");
  EXPECT_EQ(f.state.ExtendedDividendHeadings[2][0], "");
}

TEST(DividendHeadings, AFailedWriteStillSetsTheTable) {
  Folders f;
  f.state.PortfolioDataFolder = f.path("gone/");
  std::array<DividendHeading, kDividendHeadings> h;
  h[3] = {"Other", false};
  EXPECT_TRUE(SaveDividendHeadings(f.state, h).has_value());
  EXPECT_EQ(f.state.ExtendedDividendHeadings[3][0], "Other");
}

TEST(StopLoss, TypedText) {
  struct Case {
    const char* text;
    StopLossInput answer;
    int value;
  };
  for (const Case& c :
       {Case{"", StopLossInput::Valid, 0}, Case{"  ", StopLossInput::Valid, 0},
        Case{"-10", StopLossInput::Valid, -10}, Case{"7.5", StopLossInput::Valid, 8},
        Case{"6.5", StopLossInput::Valid, 6}, Case{"150", StopLossInput::Valid, 150},
        Case{"-32768", StopLossInput::Valid, -32768}, Case{"1O", StopLossInput::NotNumeric, 99},
        Case{"32767.5", StopLossInput::OutOfRange, 99}, Case{"1E40", StopLossInput::OutOfRange, 99},
        Case{"1e400", StopLossInput::OutOfRange, 99}, Case{"-1E400", StopLossInput::OutOfRange, 99},
        Case{"32768", StopLossInput::OutOfRange, 99}, Case{"32767", StopLossInput::Valid, 32767}}) {
    int value = 99;
    EXPECT_EQ(ReadStopLoss(c.text, value), c.answer) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(StopLoss, SaveSetsTheStateAndTheKey) {
  Folders f;
  EXPECT_FALSE(SaveStopLoss(f.state, -10));
  EXPECT_EQ(f.state.StopLoss, -10);
  EXPECT_EQ(readBytes(f.path("QEL.ini")), "[Growth]\r\nStopLoss=-10\r\n");
}

}  // namespace
}  // namespace lists
