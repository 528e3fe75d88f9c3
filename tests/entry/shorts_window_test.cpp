// The open short sells picker, opened by ticking the buy-back box of a buy.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "core/records.h"
#include "entry/entry_test_support.h"
#include "entry/sale_test_support.h"
#include "entry/shorts_window.h"

namespace entry {
namespace {

using entry_test::Parcel;
using entry_test::parcelImages;
namespace input = ui::input;

struct Picking : entry_test::Desk {
  PFData* w = nullptr;
  Picking() {
    std::filesystem::create_directories(state.PortfolioDataFolder);
    w = &open();
  }
};

// ABC's open short sells only, with the code typed; a pick fills the buy-back's boxes.
TEST(ShortsTest, TheOpenShortSellsOfTheCodeAreOfferedAndOnePicked) {
  Picking d;
  const Parcel abc{.code = "ABC",
                   .type = "Z",
                   .units = 150.25,
                   .sellDate = "20030701",
                   .sellTotal = 451.5,
                   .sellAuc = 3.005f,
                   .memo = "hedge",
                   .broker = "2",
                   .bank = "104"};
  Parcel first = abc, removed = abc, held = abc, other = abc;
  first.units = 1000;
  first.sellTotal = 2978;
  first.sellAuc = 2.978f;
  removed.status = "X";
  held.type = "B";
  other.code = "XYZ";
  entry_test::writeBytes(d.data("Growth.Equ"), parcelImages({first, held, removed, abc, other}));
  auto& w = *d.w;
  w.Text1.setText("abc");
  w.Text16.setText("7");
  d.host.onModal("Shorts", [&](ui::Form& f) {
    auto& picker = static_cast<Shorts&>(f);
    EXPECT_EQ(picker.caption(), "Current Short Sells");
    ASSERT_EQ(picker.SS6.maxRow(), 2);
    const char* rows[2][6] = {{"ABC", "1/7/03", "1000", "2.978", "2978.00", " 1"},
                              {"ABC", "1/7/03", "150", "3.005", "451.50", " 4"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 6; ++c)
        EXPECT_EQ(picker.SS6.textRC(r + 1, c + 1), rows[r][c]) << r << "," << c;
    picker.SS6.clickCell(0, 6);  // the heading picks nothing
    EXPECT_TRUE(d.app.loaded<Shorts>());
    picker.SS6.clickCell(2, 2);
  });
  input::click(w.Check2);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_EQ(w.Text1.text(), "ABC");
  EXPECT_EQ(w.Text4.text(), "150.25");
  EXPECT_EQ(w.Text16.text(), "2");
  EXPECT_EQ(w.Text20.text(), "104");
  EXPECT_EQ(w.Text3.text(), "hedge");
  EXPECT_TRUE(w.shortSellTicked());
  EXPECT_EQ(d.app.activeControl(), &w.Text2);

  // Saved, the short sell picked is the one bought back: no longer open.
  w.Text2.setText("1/8/03");
  input::type(w.Text5, "2");
  input::leave(w.Text5);
  d.expectSaved();
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  const std::string lots = entry_test::readBytes(d.data("Growth.Equ"));
  // Code and type of each lot, in whatever order the sort leaves them; the sort drops the lot
  // marked for removal.
  std::multiset<std::string> kinds;
  for (std::size_t at = 0; at < lots.size(); at += core::TradingRecord::kLength)
    kinds.insert(lots.substr(at, 4) + lots[at + 9]);
  EXPECT_EQ(kinds, (std::multiset<std::string>{" ABCZ", " ABCB", " ABCS", " XYZZ"}));
}

// None open: the picker says so, takes no typing, and the buy is no longer a buy-back. With
// no trading file the picker reads none and makes none, listing or picked from.
TEST(ShortsTest, NoShortSellUnticksTheBuyBack) {
  Picking d;
  auto& w = *d.w;
  ASSERT_FALSE(std::filesystem::exists(d.data("Growth.Equ")));
  w.Text1.setText("ABC");
  d.host.onModal("Shorts", [&](ui::Form& f) {
    auto& picker = static_cast<Shorts&>(f);
    EXPECT_EQ(picker.SS6.textRC(1, 1), "No short sells");
    // Right-aligned, as every cell of the grid.
    EXPECT_EQ(picker.SS6.cellStyle(1, 1).hAlign, 4);
    // A list to pick from: what is typed over it changes no cell.
    input::keys(picker, " details");
    EXPECT_FALSE(picker.SS6.editing());
    EXPECT_EQ(picker.SS6.textRC(1, 1), "No short sells");
    EXPECT_EQ(picker.SS6.textRC(1, 2), "");
    EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Equ")));
    picker.SS6.clickCell(1, 1);
  });
  input::click(w.Check2);
  d.host.verifyDone();
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Equ")));
  EXPECT_EQ(w.Check2.value(), 0);
  EXPECT_FALSE(w.shortSellTicked());
  EXPECT_EQ(w.Text4.text(), "");
}

// A short sell whose stored date is blank or no date is offered with an empty date, and those
// after it still are: each can be bought back.
TEST(ShortsTest, AShortSellWithoutADateIsOfferedWithAnEmptyDate) {
  Picking d;
  const Parcel dated{.code = "ABC",
                     .type = "Z",
                     .units = 100,
                     .sellDate = "20030701",
                     .sellTotal = 300,
                     .sellAuc = 3.0f};
  Parcel blank = dated, odd = dated;
  blank.sellDate = "        ";
  odd.sellDate = "2003XX01";
  entry_test::writeBytes(d.data("Growth.Equ"), parcelImages({blank, odd, dated}));
  auto& w = *d.w;
  w.Text1.setText("ABC");
  d.host.onModal("Shorts", [&](ui::Form& f) {
    auto& picker = static_cast<Shorts&>(f);
    ASSERT_EQ(picker.SS6.maxRow(), 3);
    const char* rows[3][6] = {{"ABC", "", "100", "3", "300.00", " 1"},
                              {"ABC", "", "100", "3", "300.00", " 2"},
                              {"ABC", "1/7/03", "100", "3", "300.00", " 3"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 6; ++c)
        EXPECT_EQ(picker.SS6.textRC(r + 1, c + 1), rows[r][c]) << r << "," << c;
    picker.SS6.clickCell(3, 2);
  });
  input::click(w.Check2);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_TRUE(d.host.messages().empty());
  EXPECT_TRUE(w.shortSellTicked());
  EXPECT_EQ(w.Text4.text(), "100");
}

}  // namespace
}  // namespace entry
