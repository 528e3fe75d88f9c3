// The option entry window with figures past the range of money: a price per contract worked
// from the price per option, and a total worked from the contracts and the price, each told
// once and never saved as a figure of none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/entry.h"
#include "core/records.h"
#include "entry/windows.h"
#include "lists/windows.h"
#include "options/optbuys_window.h"
#include "options/optdata_window.h"
#include "options/options_test_support.h"
#include "options/options_windows.h"
#include "options/windows.h"
#include "platform/files/testing.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "shell/booted.h"

namespace options {
namespace {

using files_test::readBytes;
using files_test::writeBytes;
using options_test::opening;
using options_test::optImage;
namespace input = ui::input;

constexpr const char* kOverflow = "There is an unexpected error - Overflow Error 6";

struct RangeDesk : shell_test::Booted {
  core::State& state = sys->state;
  std::function<rt::Date()> oldClock;
  OptData* w = nullptr;
  RangeDesk() : Booted(options_test::DefineOptionEntryWindows, "Growth") {
    state.EquityFileName = "Growth.Equ";
    state.OptionFileName = "Growth.Opt";
    state.CashBookMode = 0;
    core::SetNumberFormats(state);
    std::filesystem::create_directories(state.PortfolioDataFolder);
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2004, 3, 15); });
    core::ASXCodeRecord r;
    r.Code = "XYZKO1";
    r.Name = "XYZKO1 Limited";
    writeBytes(data("ASXCodes.lst"), r.write());
  }
  ~RangeDesk() { rt::setClock(oldClock); }
  std::string data(const std::string& name) const { return state.PortfolioDataFolder + name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(data(name)); }
  OptData& open() {
    w = &app.form<OptData>();
    w->show();
    return *w;
  }
  void enter(ui::TextBox& box, const std::string& text) {
    input::focus(box);
    box.setText("");
    input::type(box, text);
    input::leave(box);
  }
  void code(const std::string& text) {
    input::focus(w->Text1);
    w->Text1.setText("");
    input::type(w->Text1, text);
    input::focus(w->Text3);
  }
  // A call bought, every box but the amounts filled.
  void callBought() {
    code("XYZKO1");
    enter(w->Text2, "18/12/04");
    enter(w->Text3, "4.5");
    enter(w->Text4, "1/3/04");
    enter(w->Text6, "C100");
  }
  // A call exercised: the bought call of 10 contracts of 1000 at 4.50 picked from the list.
  void callExercised() {
    input::click(w->Option1[2]);
    code("XYZKO1");
    input::click(w->Picture3);
    auto* list = static_cast<OptBuys*>(app.find("OptBuys"));
    ASSERT_NE(list, nullptr);
    list->SS6.doubleClickCell(1, 7);
    enter(w->Text4, "15/12/04");
  }
};

// 10,000 contracts (or shares) at 99,999,999,999 each is past the range of money: the total is
// told once and left empty; SAVE, from a box whose leaving works the total again, refuses it
// with the amount limit and writes nothing. A price that can be worked then gives the total
// again and the transaction saves with it.
TEST(OptionEntryRangeTest, ATotalPastTheRangeOfMoneyIsToldOnceAndNeverSaved) {
  struct Case {
    const char* what;
    bool exercise;
    const char* total;  // after the price is put right
  };
  const Case cases[] = {
      // 10,000 x 250 + 30.
      {"a call bought", false, "2500030.00"},
      // 10 contracts of 1,000 shares at 4.50, the strike put back.
      {"a call exercised", true, "45000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RangeDesk d;
    const std::string before = optImage(opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253));
    if (c.exercise) writeBytes(d.data("Growth.Opt"), before);
    auto& w = d.open();
    if (c.exercise) {
      d.callExercised();
      d.host.expectMessage(kOverflow);
      d.enter(w.Text10, "99999999999");
    } else {
      d.callBought();
      d.enter(w.Text9, "10000");
      d.enter(w.Text10, "99999999999");
      d.host.expectMessage(kOverflow);
      d.enter(w.Text11, "30");
      input::focus(w.Text15);
    }
    d.host.verifyDone();
    EXPECT_EQ(w.Text12.text(), "");
    d.host.expectMessage(std::string(core::kAmountTooLarge));
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Total Cost");
    if (c.exercise) EXPECT_EQ(readBytes(d.data("Growth.Opt")), before);
    else EXPECT_FALSE(d.exists("Growth.Opt"));
    EXPECT_FALSE(d.exists("Growth.Equ"));

    d.enter(w.Text10, c.exercise ? "4.5" : "250");
    EXPECT_EQ(w.Text12.text(), c.total);
    bool saved = false;
    d.host.onModal("RecSav", [&](ui::Form&) {
      saved = true;
      d.app.advance(600);
    });
    input::click(w.Command1);
    EXPECT_TRUE(saved);
    const std::string bytes = readBytes(d.data("Growth.Opt"));
    ASSERT_EQ(bytes.size(), c.exercise ? 424u : 212u);
    // An exercise stores its total in the shares it buys.
    const rt::Currency total =
        c.exercise ? core::TradingRecord::read(readBytes(d.data("Growth.Equ"))).BuyTotal
                   : core::OptionRecord::read(bytes).TotalAmount;
    EXPECT_EQ(total, rt::Currency::fromDouble(c.exercise ? 45000 : 2500030));
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A price per option, or units per contract, whose price per contract is past the range of
// money: told, the price per contract left empty and the total worked without the price of
// before (the 30.00 commission alone).
TEST(OptionEntryRangeTest, APricePerContractPastTheRangeOfMoneyIsToldAndLeftEmpty) {
  struct Case {
    const char* what;
    const char* unitsPerContract;
    const char* pricePerOption;
    bool unitsLast;  // the units per contract left after the price per option
  };
  const Case cases[] = {
      // 10,000 x 99,999,999,999.
      {"the price per option left", "10000", "99999999999", false},
      // 100,000,000 x 10,000,000.
      {"the units per contract left", "100000000", "10000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RangeDesk d;
    auto& w = d.open();
    d.enter(w.Text9, "10");
    d.enter(w.Text10, "250");
    d.enter(w.Text11, "30");
    ASSERT_EQ(w.Text12.text(), "2530.00");
    if (c.unitsLast) d.enter(w.Text16, c.pricePerOption);
    else d.enter(w.Text8, c.unitsPerContract);
    d.host.expectMessage(kOverflow);
    if (c.unitsLast) d.enter(w.Text8, c.unitsPerContract);
    else d.enter(w.Text16, c.pricePerOption);
    d.host.verifyDone();
    EXPECT_EQ(w.Text10.text(), "");
    EXPECT_EQ(w.Text12.text(), "30.00");
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// An average per contract at or past the amount limit, which SAVE would store: the total is
// sound, but over few contracts its average is not. Told once as the commission box is left,
// no figure stands in the boxes for it, and SAVE refuses it with the amount limit, as the
// transaction edit refuses an average, and writes nothing.
TEST(OptionEntryRangeTest, AnAveragePerContractPastTheLimitIsToldAndRefusedAtSave) {
  const char* contracts[] = {
      // (0.2 x 1 + 99,999,999,999) / 0.2.
      "0.2",
      // 99,999,999,999.00 (the total) / 0.0001: past the range of money too.
      "0.0001",
  };
  for (const char* c : contracts) {
    SCOPED_TRACE(c);
    RangeDesk d;
    auto& w = d.open();
    d.callBought();
    d.enter(w.Text9, c);
    d.enter(w.Text10, "1");
    d.host.expectMessage(std::string(core::kAmountTooLarge));
    d.enter(w.Text11, "99999999999");
    input::focus(w.Text15);
    d.host.verifyDone();
    EXPECT_EQ(w.Text12.text(), "");
    EXPECT_EQ(w.Text13.text(), "");
    d.host.expectMessage(std::string(core::kAmountTooLarge));
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, rt::trim(w.Label12.caption()));
    EXPECT_FALSE(d.exists("Growth.Opt"));
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace options
