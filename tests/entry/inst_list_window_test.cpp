// The list of initial purchases a second instalment may apply to, when there are several.
#include <filesystem>

#include <gtest/gtest.h>

#include "entry/entry_test_support.h"
#include "entry/inst_list_window.h"
#include "entry/inst_type.h"
#include "entry/sale_test_support.h"

namespace entry {
namespace {

using entry_test::Parcel;
using entry_test::parcelImage;
namespace input = ui::input;

// Shared setup for both tests that choose from or cancel the list. The equity file is written
// before the window opens, then the window is put on the second-instalment path for BHP. It stops
// short of focusing Text4, so each test can first declare how it answers InstList.
struct Instalments : entry_test::Desk {
  PFData* w = nullptr;
  Instalments() {
    std::filesystem::create_directories(state.PortfolioDataFolder);
    // Initial purchases of BHP at records 2 and 4, one marked for removal at 3.
    const Parcel first{.code = "BHP",
                       .type = "1",
                       .transNo = 1,
                       .buyDate = "20030701",
                       .units = 1000,
                       .broker = "2"};
    Parcel second = first, removed = first, other = first;
    second.buyDate = "20031105";
    // Three decimals, so the list's rounded 250.13 can be told from the exact units the entry must
    // receive.
    second.units = 250.125;
    second.broker = "5";
    removed.status = "X";
    other.code = "AMP";
    // The order written fixes the record numbers: AMP is 1, then 2, 3 (status X) and 4. Records 1
    // and 3 must not be listed.
    entry_test::writeBytes(data("Growth.Equ"), parcelImage(other) + parcelImage(first) +
                                                   parcelImage(removed) + parcelImage(second));
    w = &open();
    host.onModal("InstType", [](ui::Form& f) {
      auto& t = static_cast<InstType&>(f);
      input::click(t.Option1[1]);
      input::click(t.Command1);
    });
    input::clickTab(w->TabStrip2[0], 2);
    w->Text1.setText("BHP");
    // Set by hand because the code is put into Text1 directly, not typed and left.
    state.EntryCode = "BHP";
  }
};

TEST(InstListTest, TheInitialPurchaseIsChosenFromTheList) {
  Instalments d;
  d.host.onModal("InstList", [&](ui::Form& f) {
    auto& list = static_cast<InstList&>(f);
    EXPECT_EQ(list.caption(), "Current Instalments for BHP");
    ASSERT_EQ(list.List1.listCount(), 3);
    EXPECT_EQ(list.List1.List(0), "Date        Qty         Rec");
    // Date and quantity are each padded to twelve characters, and Rec is the position in the file,
    // not the row in the list.
    EXPECT_EQ(list.List1.List(1), "1/7/03      1000        2");
    EXPECT_EQ(list.List1.List(2), "5/11/03     250.13      4");
    // The list opens on the first purchase, not on the heading in row 0.
    EXPECT_EQ(list.List1.listIndex(), 1);
    d.host.expectMessage("Cannot select this item");
    input::clickItem(list.List1, 0);
    d.host.expectMessage("Invalid selection");
    input::click(list.Command1);
    // Neither refusal may close the dialog, as the same handler goes on to choose row 2.
    EXPECT_TRUE(d.app.loaded<InstList>());
    input::clickItem(list.List1, 2);
    input::click(list.Command1);
  });
  // The focus brings up the modal list, so its handler has to be declared first and the choice is
  // already made when this call returns.
  input::focus(d.w->Text4);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  // Row 2 yields record 4, since the removed record still takes up number 3.
  EXPECT_EQ(d.w->initialInstRecNo(), 4);
  EXPECT_EQ(d.w->Text4.text(), "250.125");
  EXPECT_EQ(d.w->Text16.text(), "5");
}

TEST(InstListTest, CancelChoosesNoneAndResetsTheEntry) {
  Instalments d;
  d.host.onModal("InstList",
                 [&](ui::Form& f) { input::click(static_cast<InstList&>(f).Command2); });
  input::focus(d.w->Text4);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  // Zero means no purchase was chosen; real record numbers start at 1.
  EXPECT_EQ(d.w->initialInstRecNo(), 0);
  EXPECT_EQ(d.w->Text1.text(), "");
  EXPECT_EQ(d.w->Text4.text(), "");
}

// An initial purchase whose stored buy date is blank or no date is listed with an empty date:
// the list still comes, and the purchase can be chosen.
TEST(InstListTest, APurchaseWithoutADateIsListedWithAnEmptyDate) {
  entry_test::Desk d;
  std::filesystem::create_directories(d.state.PortfolioDataFolder);
  const Parcel blank{.code = "BHP",
                     .type = "1",
                     .transNo = 1,
                     .buyDate = "        ",
                     .units = 1000,
                     .broker = "2"};
  Parcel odd = blank;
  // Eight characters like a stored date, but with no month that can be read.
  odd.buyDate = "2003XX05";
  odd.units = 250;
  entry_test::writeBytes(d.data("Growth.Equ"), parcelImage(blank) + parcelImage(odd));
  auto& w = d.open();
  d.host.onModal("InstType", [](ui::Form& f) {
    auto& t = static_cast<InstType&>(f);
    input::click(t.Option1[1]);
    input::click(t.Command1);
  });
  input::clickTab(w.TabStrip2[0], 2);
  w.Text1.setText("BHP");
  d.state.EntryCode = "BHP";
  d.host.onModal("InstList", [&](ui::Form& f) {
    auto& list = static_cast<InstList&>(f);
    ASSERT_EQ(list.List1.listCount(), 3);
    // The empty date still fills its twelve characters, keeping the other columns in line.
    EXPECT_EQ(list.List1.List(1), "            1000        1");
    EXPECT_EQ(list.List1.List(2), "            250         2");
    input::clickItem(list.List1, 2);
    input::click(list.Command1);
  });
  input::focus(w.Text4);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  // An unreadable date is passed over without any message.
  EXPECT_TRUE(d.host.messages().empty());
  EXPECT_EQ(w.initialInstRecNo(), 2);
  EXPECT_EQ(w.Text4.text(), "250");
}

}  // namespace
}  // namespace entry
