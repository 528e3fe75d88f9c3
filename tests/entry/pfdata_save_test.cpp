// Transactions typed into the data-entry window as a person types them and saved with SAVE:
// the files written compared with hand-made images; a refused or failed save keeps the entry
// and shows no "SAVED".
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/records.h"
#include "entry/entry_test_support.h"
#include "entry/pfdata_window.h"
#include "entry/savers_test_support.h"
#include "lists/new_code.h"
#include "platform/runtime/strings.h"

namespace entry {
namespace {

using entry_test::cashLineImage;
using entry_test::Image;
using entry_test::ledgerImage;
using entry_test::Lot;
using entry_test::lotImage;
using entry_test::money;
using entry_test::readBytes;
namespace input = ui::input;

struct Saving : entry_test::Desk {
  PFData* w = nullptr;
  Saving() { std::filesystem::create_directories(state.PortfolioDataFolder); }
  PFData& start() {
    w = &open();
    return *w;
  }
  void enter(ui::TextBox& box, const std::string& text) {
    input::type(box, text);
    input::leave(box);
  }
  bool savedShown = false;
  bool closableDuringSave = true;
  void save() {
    host.onModal("RecSav", [this](ui::Form&) {
      savedShown = true;
      // While a save runs neither SAVE nor CLOSE can be pressed again.
      closableDuringSave = w->Command1.enabled() || w->Command2.enabled();
      app.advance(600);
    });
    input::click(w->Command1);
  }
  // A save that must not reach the notice: nothing is declared for it.
  void saveRefused(const std::string& message) {
    host.expectMessage(message);
    input::click(w->Command1);
    host.verifyDone();
  }
  std::string file(const std::string& name) const { return readBytes(data(name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(data(name)); }
};

// Amounts past the limit of a stored amount are told, never shown or saved: a purchase total
// worked out past it as the brokerage box is left, which SAVE then refuses; a total or units
// typed past it, which the box keeps with the focus, so that leaving it for SAVE tells it
// again and SAVE is not pressed. Nothing is written.
TEST(PFDataSaveTest, AnAmountPastTheStoredLimitIsToldAndNeverSaved) {
  constexpr const char* kTooLarge = "Amounts must be below 100000000000";
  struct Case {
    const char* what;
    const char* units;
    ui::TextBox PFData::*typedInto;
    const char* typed;
    const char* total;  // shown once the box is left (nullptr: not looked at)
    std::vector<const char*> atSave;
  };
  const Case cases[] = {
      {"10,000,000 units at 100,000,000, the brokerage box left",
       "10000000",
       &PFData::Text22,
       "20",
       "",
       {kTooLarge}},
      {"a total of 500,000,000,000,000 typed",
       "100",
       &PFData::Text7,
       "500000000000000",
       "500000000000000",
       {kTooLarge}},
      {"100,000,000,000 units typed",
       nullptr,
       &PFData::Text4,
       "100000000000",
       nullptr,
       {kTooLarge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saving d;
    auto& w = d.start();
    w.Text1.setText("BHP");
    w.Text2.setText("");
    d.enter(w.Text2, "1/7/03");
    if (c.units) d.enter(w.Text4, c.units);
    d.enter(w.Text5, c.units && std::string(c.units) == "10000000" ? "100000000" : "2");
    ui::TextBox& box = w.*c.typedInto;
    input::focus(box);
    box.setText("");
    d.host.expectMessage(kTooLarge);
    d.enter(box, c.typed);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, " Data Input ");
    if (c.total) {
      EXPECT_EQ(w.Text7.text(), c.total);
    }
    if (c.total && !*c.total) {
      EXPECT_EQ(w.Text8.text(), "");
    }
    for (const char* m : c.atSave) d.host.expectMessage(m);
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_FALSE(d.savedShown);
    EXPECT_FALSE(d.exists("Growth.Equ") && !d.file("Growth.Equ").empty());
    for (auto& f : d.host.failures()) ADD_FAILURE() << f;
  }
}

// A sound total over few units whose average cost, which the lot keeps, is at or past the
// amount limit: told as the box that works it out is left, never shown, and SAVE refuses it as
// the transaction edit refuses such an average, writing nothing. Worked out from the brokerage
// left or from a total typed; one just below the limit is shown.
TEST(PFDataSaveTest, AnAverageCostPastTheStoredLimitIsToldNeverShownAndNotSaved) {
  constexpr const char* kTooLarge = "Amounts must be below 100000000000";
  struct Case {
    const char* what;
    const char* units;
    ui::TextBox PFData::*left;  // the box whose leaving works the average out
    const char* typed;
    const char* average;  // shown ("": told and left empty)
  };
  const Case cases[] = {
      // (0.2 x 1 + 99,999,999,999) / 0.2 = 499,999,999,996.
      {"the brokerage over 0.2 units", "0.2", &PFData::Text22, "99999999999", ""},
      // 99,999,999,999.00 (the total as shown) / 0.0001, past the range of money too.
      {"the brokerage over 0.0001 units", "0.0001", &PFData::Text22, "99999999999", ""},
      // 50,000,000,000 / 0.5 = 100,000,000,000: at the limit.
      {"a total typed over 0.5 units", "0.5", &PFData::Text7, "50000000000", ""},
      // 49,999,999,999.99 / 0.5 = 99,999,999,999.98: below it, shown.
      {"a total typed just below", "0.5", &PFData::Text7, "49999999999.99", "99999999999.98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saving d;
    auto& w = d.start();
    w.Text1.setText("BHP");
    w.Text2.setText("");
    d.enter(w.Text2, "1/7/03");
    d.enter(w.Text4, c.units);
    d.enter(w.Text5, "1");
    if (!*c.average) d.host.expectMessage(kTooLarge);
    ui::TextBox& box = w.*c.left;
    input::focus(box);
    box.setText("");
    d.enter(box, c.typed);
    d.host.verifyDone();
    EXPECT_EQ(w.Text8.text(), c.average);
    if (!*c.average) {
      EXPECT_EQ(d.host.lastMessage().title, " Data Input ");
      d.saveRefused(kTooLarge);
      EXPECT_EQ(d.host.lastMessage().title, "Data Entry");
    }
    EXPECT_FALSE(d.savedShown);
    EXPECT_FALSE(d.exists("Growth.Equ") && !d.file("Growth.Equ").empty());
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A reinvested dividend's unit price worked out over few units, which the lot keeps as its price
// and its average cost, at or past the amount limit or past the range of money: told as the box
// that works it out is left and never shown in the price box; SAVE clicked next refuses and
// writes nothing. Worked out from the whole dividend, from a total typed before the units, and
// from a total typed after them; one just below the limit is shown.
TEST(PFDataSaveTest, AReinvestedUnitPricePastTheStoredLimitIsToldNeverShownAndNotSaved) {
  constexpr const char* kTooLarge = "Amounts must be below 100000000000";
  // Leaving the units moves on into the emptied price box, and SAVE leaves it: an empty price
  // reads as none.
  constexpr const char* kNoPrice = "Dividend data and reinvestment data must be entered";
  struct Step {
    ui::TextBox PFData::*box;
    const char* typed;
  };
  struct Case {
    const char* what;
    const char* dividend;  // franked
    std::vector<Step> steps;
    const char* price;   // shown once the last box is left ("": told and left empty)
    const char* atSave;  // SAVE's refusal (nullptr: not pressed)
  };
  const Case cases[] = {
      // 20,000,000 / 0.0001 = 200,000,000,000.
      {"the whole dividend over 0.0001 units",
       "20000000",
       {{&PFData::Text17, "0.0001"}},
       "",
       kNoPrice},
      {"a total typed, then 0.0001 units",
       "20000000",
       {{&PFData::Text19, "20000000"}, {&PFData::Text17, "0.0001"}},
       "",
       kNoPrice},
      // 250 / 0.0001 = 2,500,000 shown, then 10,000,000 / 0.0001: at the limit. The focus has
      // moved past the price box, so SAVE finds the price kept as worked out.
      {"0.0001 units, then a total typed over them",
       "250",
       {{&PFData::Text17, "0.0001"}, {&PFData::Text19, "10000000"}},
       "",
       kTooLarge},
      // 99,999,999,999 / 0.0001 = 999,999,999,990,000: past the range of money too.
      {"the whole of the largest dividend over 0.0001 units",
       "99999999999",
       {{&PFData::Text17, "0.0001"}},
       "",
       kNoPrice},
      // 9,999,999.99 / 0.0001 = 99,999,999,900: below the limit.
      {"just below the limit",
       "9999999.99",
       {{&PFData::Text17, "0.0001"}},
       "99999999900.00",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saving d;
    d.state.CashBookMode = -1;
    auto& w = d.start();
    input::clickTab(w.TabStrip2[0], 5);
    w.Text1.setText("BHP");
    d.enter(w.Text2, "15/9/03");
    d.enter(w.Text22, c.dividend);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      if (i + 1 == c.steps.size() && !*c.price) d.host.expectMessage(kTooLarge);
      ui::TextBox& box = w.*c.steps[i].box;
      input::focus(box);
      box.setText("");
      d.enter(box, c.steps[i].typed);
    }
    d.host.verifyDone();
    EXPECT_EQ(w.Text18.text(), c.price);
    if (c.atSave) {
      EXPECT_EQ(d.host.lastMessage().title, " Data Input ");
      d.saveRefused(c.atSave);
      EXPECT_EQ(d.host.lastMessage().title, "Data Entry");
      EXPECT_FALSE(d.savedShown);
      EXPECT_FALSE(d.exists("Growth.Div") && !d.file("Growth.Div").empty());
      EXPECT_FALSE(d.exists("Growth.Equ") && !d.file("Growth.Equ").empty());
    }
    for (auto& f : d.host.failures()) ADD_FAILURE() << f;
  }
}

// A figure told past the amount limit is told once for the same figures, but a cleared entry
// forgets it: after RESET, or after SAVE of an entry mended by a price typed, the same figures
// typed again are told again and their box left empty.
TEST(PFDataSaveTest, AFigureToldPastTheLimitIsToldAgainInTheNextEntry) {
  constexpr const char* kTooLarge = "Amounts must be below 100000000000";
  struct Case {
    const char* what;
    bool reinvested;
    bool saved;  // the entry mended and saved between (else RESET)
  };
  const Case cases[] = {
      {"an average cost, RESET between", false, false},
      {"a reinvested unit price, RESET between", true, false},
      {"a reinvested unit price, a price typed and saved between", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saving d;
    d.state.CashBookMode = -1;
    auto& w = d.start();
    if (c.reinvested) input::clickTab(w.TabStrip2[0], 5);
    ui::TextBox& shown = c.reinvested ? w.Text18 : w.Text8;
    auto typeFigures = [&] {
      w.Text1.setText("BHP");
      w.Text2.setText("");
      d.enter(w.Text2, "15/9/03");
      d.host.expectMessage(kTooLarge);
      if (c.reinvested) {
        // 20,000,000 / 0.0001 = 200,000,000,000.
        d.enter(w.Text22, "20000000");
        d.enter(w.Text17, "0.0001");
      } else {
        // (0.2 x 1 + 99,999,999,999) / 0.2 = 499,999,999,996.
        d.enter(w.Text4, "0.2");
        d.enter(w.Text5, "1");
        d.enter(w.Text22, "99999999999");
      }
      d.host.verifyDone();
      EXPECT_EQ(shown.text(), "");
    };
    typeFigures();
    if (c.saved) {
      // 0.0001 units at 2,000: .20 reinvested. The details box clicked next, not the total.
      input::type(w.Text18, "2000");
      input::focus(w.Text3);
      EXPECT_EQ(w.Text19.text(), ".20");
      d.save();
      EXPECT_TRUE(d.savedShown);
      // The code kept in its box is looked up as it is left, and added to the codes list.
      d.host.onModal("NewASX", [](ui::Form& f) {
        auto& dialog = static_cast<lists::NewASX&>(f);
        input::type(dialog.Text2, "BHP Group");
        input::click(dialog.Command1);
      });
    } else {
      input::click(w.Command3);
    }
    EXPECT_EQ(w.Text22.text(), "");
    EXPECT_EQ(shown.text(), "");
    typeFigures();
    for (auto& f : d.host.failures()) ADD_FAILURE() << f;
  }
}

// A dividend of 180,000,000,000 (two amounts below the limit) wholly reinvested: the lot's
// total is past the limit of a stored amount, so SAVE refuses and writes neither file.
TEST(PFDataSaveTest, AReinvestedDividendPastTheStoredLimitIsNotSaved) {
  Saving d;
  d.state.CashBookMode = -1;
  auto& w = d.start();
  input::clickTab(w.TabStrip2[0], 5);
  w.Text1.setText("BHP");
  d.enter(w.Text2, "15/9/03");
  d.enter(w.Text22, "90000000000");
  d.enter(w.Text5, "90000000000");
  EXPECT_EQ(w.Label32.caption(), "180000000000.00");
  // The units typed, then SAVE clicked: the units box is left for it.
  input::type(w.Text17, "100");
  d.saveRefused("Amounts must be below 100000000000");
  EXPECT_EQ(w.Text19.text(), "180000000000.00");
  EXPECT_EQ(d.host.lastMessage().title, "Data Entry");
  EXPECT_FALSE(d.savedShown);
  EXPECT_FALSE(d.exists("Growth.Div") && !d.file("Growth.Div").empty());
  EXPECT_FALSE(d.exists("Growth.Equ") && !d.file("Growth.Equ").empty());
  EXPECT_TRUE(d.host.failures().empty());
}

// A unit price typed at or past the limit of a stored amount (the lot keeps it as its average
// cost), a purchase's or a reinvestment's, is refused as its box is left, with units or without:
// told, the box keeping the text and the focus, nothing worked out from it; SAVE clicked next
// leaves the box, which tells it again, and nothing is written. One just below the limit is taken.
TEST(PFDataSaveTest, AUnitPriceTypedPastTheStoredLimitIsRefusedAsTheBoxIsLeft) {
  constexpr const char* kTooLarge = "Amounts must be below 100000000000";
  struct Box {
    const char* what;
    void (*prepare)(Saving&, PFData&, const char* units);
    ui::TextBox PFData::*price;
    ui::TextBox PFData::*total;
    const char* taken;  // the start of the box's text once a price below the limit is left
    bool focusLeaves;   // and the focus gone on from it
  };
  const Box boxes[] = {
      {"a purchase's unit price",
       [](Saving& d, PFData& w, const char* units) {
         w.Text1.setText("BHP");
         w.Text2.setText("");
         d.enter(w.Text2, "1/7/03");
         if (units) d.enter(w.Text4, units);
         d.enter(w.Text5, "2");
         // Worked out from 2 as the brokerage box the focus came from was left.
       },
       &PFData::Text5, &PFData::Text7, "99999999999.", true},
      {"a reinvested unit price",
       [](Saving& d, PFData& w, const char* units) {
         input::clickTab(w.TabStrip2[0], 5);
         w.Text1.setText("BHP");
         d.enter(w.Text2, "15/9/03");
         d.enter(w.Text22, "100");
         if (units) d.enter(w.Text17, units);
       },
       &PFData::Text18, &PFData::Text19, "99999999999.00", false},
  };
  const struct {
    const char* what;
    const char* units;  // nullptr: none typed
    const char* price;
    bool taken;
  } cases[] = {
      {"100,000,000,000 with no units", nullptr, "100000000000", false},
      {"400,000,000,000 over 0.5 units", "0.5", "400000000000", false},
      {"-100,000,000,000 with no units", nullptr, "-100000000000", false},
      {"99,999,999,999 with no units", nullptr, "99999999999", true},
  };
  for (const Box& b : boxes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.what) + ": " + c.what);
      Saving d;
      if (b.price == &PFData::Text18) d.state.CashBookMode = -1;
      auto& w = d.start();
      b.prepare(d, w, c.units);
      ui::TextBox& price = w.*b.price;
      input::focus(price);
      const std::string totalBefore = (w.*b.total).text();
      if (!c.taken) d.host.expectMessage(kTooLarge);
      price.setText("");
      d.enter(price, c.price);
      d.host.verifyDone();
      if (c.taken) {
        if (b.focusLeaves) {
          EXPECT_NE(w.activeControl(), &price);
        }
        EXPECT_EQ(price.text().substr(0, std::string(b.taken).size()), b.taken);
        if (!b.focusLeaves) {
          EXPECT_EQ(price.text(), b.taken);
        }
        for (auto& f : d.host.failures()) ADD_FAILURE() << f;
        continue;
      }
      EXPECT_EQ(d.host.lastMessage().title, " Data Input ");
      EXPECT_EQ(w.activeControl(), &price);
      EXPECT_EQ(price.text(), c.price);
      EXPECT_EQ((w.*b.total).text(), totalBefore);
      d.host.expectMessage(kTooLarge);
      input::click(w.Command1);
      d.host.verifyDone();
      EXPECT_FALSE(d.savedShown);
      EXPECT_FALSE(d.exists("Growth.Div") && !d.file("Growth.Div").empty());
      EXPECT_FALSE(d.exists("Growth.Equ") && !d.file("Growth.Equ").empty());
      for (auto& f : d.host.failures()) ADD_FAILURE() << f;
    }
  }
}

// The reinvested units' total is worked out from the units and the price typed as the price box
// is left: one at or past the limit of a stored amount is told there and never shown, its box
// left empty; a large one below the limit is shown as worked (80,000,000,000, which the float the
// product is worked in holds exactly).
TEST(PFDataSaveTest, AReinvestedTotalWorkedOutPastTheStoredLimitIsToldAndNeverShown) {
  const struct {
    const char* what;
    const char* units;
    const char* price;
    const char* total;  // shown ("": told and left empty)
  } cases[] = {
      {"1,000,000 units at 1,000,000", "1000000", "1000000", ""},
      // 3 x 40,000,000,000 = 120,000,000,000: a sound price, a total past the limit.
      {"3 units at 40,000,000,000", "3", "40000000000", ""},
      {"4 units at 20,000,000,000", "4", "20000000000", "80000000000.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Saving d;
    d.state.CashBookMode = -1;
    auto& w = d.start();
    input::clickTab(w.TabStrip2[0], 5);
    w.Text1.setText("BHP");
    d.enter(w.Text2, "15/9/03");
    d.enter(w.Text22, "100");
    d.enter(w.Text17, c.units);
    if (!*c.total) d.host.expectMessage("Amounts must be below 100000000000");
    input::focus(w.Text18);
    w.Text18.setText("");
    d.enter(w.Text18, c.price);
    d.host.verifyDone();
    if (!*c.total) {
      EXPECT_EQ(d.host.lastMessage().title, " Data Input ");
    }
    EXPECT_EQ(w.Text19.text(), c.total);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A new Deposit ID left by a click on the "Interest / Expenses" tab: the new-code dialog comes
// up, and once the code is added that one click has switched the form; a click while the box's
// text is kept (the code found) switches at once.
TEST(PFDataSaveTest, ATabClickedFromANewDepositIdSwitchesOnceTheCodeIsAdded) {
  Saving d;
  auto& w = d.start();
  input::clickTab(w.TabStrip1, 2);
  EXPECT_FALSE(w.Combo1.visible());
  d.host.onModal("NewASX", [](ui::Form& f) {
    auto& dialog = static_cast<lists::NewASX&>(f);
    input::type(dialog.Text2, "Term deposit");
    input::click(dialog.Command1);
  });
  input::type(w.Text1, "TD9");
  input::clickTab(w.TabStrip2[1], 2);
  d.host.verifyDone();
  EXPECT_EQ(w.TabStrip2[1].selectedIndex(), 2);
  EXPECT_TRUE(w.Combo1.visible());  // the interest and expenses form
  // Back to deposits with the code now known: one click, no dialog.
  input::focus(w.Text1);
  input::clickTab(w.TabStrip2[1], 1);
  EXPECT_EQ(w.TabStrip2[1].selectedIndex(), 1);
  EXPECT_FALSE(w.Combo1.visible());
  EXPECT_TRUE(d.host.failures().empty());
}

// 250 BHP at 2.00 with brokerage 20 and GST 2 on 1/7/03, paid from bank account 101.
TEST(PFDataSaveTest, APurchaseIsSavedWithItsPostingsAndTheEntryCleared) {
  Saving d;
  d.state.CashBookMode = -1;
  entry_test::writeBytes(d.program("IndClass.dat"), "005,Materials\r\n");
  auto& w = d.start();
  // A code the ASX list lacks is added to it on the way, with its name and class.
  d.host.onModal("NewASX", [](ui::Form& f) {
    auto& dialog = static_cast<lists::NewASX&>(f);
    EXPECT_EQ(dialog.caption(), "Code not found in ASX List - Add to list");
    EXPECT_EQ(dialog.Text1.text(), "BHP");
    // Offered from the master list the program supplies; the person writes their own.
    EXPECT_EQ(dialog.Text2.text(), "BHP GROUP LTD");
    dialog.Text2.setText("");
    input::type(dialog.Text2, "BHP Billiton");
    input::chooseItem(dialog.Combo1, 0);
    input::click(dialog.Command1);
  });
  d.enter(w.Text1, "bhp");
  EXPECT_EQ(w.Text1.text(), "BHP");
  EXPECT_EQ(w.Label4.caption(), "BHP Billiton");
  EXPECT_EQ(w.Label3.caption(), "Materials");
  Image listed;
  listed.text("BHP", 6).text("BHP Billiton", 30).text("", 1).text("005", 3).text("", 64);
  EXPECT_EQ(d.file("ASXCodes.lst"), listed.bytes());
  w.Text2.setText("");
  d.enter(w.Text2, "1/7/03");
  d.enter(w.Text20, "101");
  d.enter(w.Text4, "250");
  d.enter(w.Text5, "2");
  d.enter(w.Text22, "20");
  d.enter(w.Text21, "2");
  EXPECT_EQ(w.Text7.text(), "522.00");
  EXPECT_EQ(w.Text8.text(), "2.088");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_FALSE(d.closableDuringSave);
  EXPECT_TRUE(w.Command1.enabled());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());

  Lot lot{.code = "BHP",
          .type = "B",
          .transNo = 1,
          .buyDate = "20030701",
          .units = 250,
          .price = 2.0f,
          .costs = 20,
          .gst = 2,
          .total = 522,
          .auc = 2.088f,
          .index = 0};
  lot.bank = "101";
  lot.indClass = 5;
  EXPECT_EQ(d.file("Growth.Equ"), lotImage(lot));
  const std::string p = " Bought   250   BHP";
  EXPECT_EQ(d.file("Growth.AL"), entry_test::auditImage("20030701", 522, 530, 101, p));
  EXPECT_EQ(d.file("Growth.CB"), cashLineImage(101, "20030701", -522, p, 530, -522) +
                                     cashLineImage(530, "20030701", 522, p, 101, 522));

  // Ready for the next purchase: the figures gone, code, date and bank kept.
  EXPECT_EQ(w.Text4.text(), "");
  EXPECT_EQ(w.Text7.text(), "");
  EXPECT_EQ(w.Text1.text(), "BHP");
  EXPECT_EQ(w.Text2.text(), "1/7/03");
  EXPECT_EQ(w.Text20.text(), "101");
  EXPECT_EQ(w.Label30.caption(), "B");
  EXPECT_TRUE(d.state.EntryUnits.isZero());
  EXPECT_EQ(w.activeControl(), &w.Text1);
}

// The dividend record as hand-made: franked 100, unfranked 20, withholding 5 on 15/9/03.
std::string dividendImage(const std::string& bank, double imputed = 0) {
  Image i;
  i.text(" ", 1)
      .text("BHP", 8)
      .text("20030915", 8)
      .text("D", 1)
      .text("", 30)
      .fixed(money(100))
      .fixed(money(20))
      .fixed(money(5))
      .fixed(money(imputed));
  for (int n = 0; n < 10; ++n) i.fixed(0);
  i.fixed(0).text(bank, 3).fixed(0).text("8", 1).text("", 1).text("", 11);
  return i.bytes();
}

struct DividendEntry : Saving {
  void type(const std::string& bank) {
    state.CashBookMode = 0;
    state.BankOn = true;
    state.BankCount = 4;
    state.LimitBanks = 0;
    auto& w = start();
    input::clickTab(w.TabStrip2[0], 4);
    w.Text1.setText("BHP");
    enter(w.Text2, "15/9/03");
    enter(w.Text20, bank);
    enter(w.Text22, "100");
    enter(w.Text5, "20");
    enter(w.Text6, "5");
    EXPECT_EQ(w.Label32.caption(), "115.00");
  }
};

// The ledger of bank "02" is the portfolio's ".b2": named by the bank's number, not its text.
TEST(PFDataSaveTest, ADividendIsPostedToTheLedgerOfItsBank) {
  DividendEntry d;
  d.type("02");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_EQ(d.file("Growth.Div"), dividendImage("02"));
  EXPECT_EQ(d.file("Growth.b2"), ledgerImage("20030915", "BHP    Dividend", 0, 115));
  EXPECT_EQ(d.w->Label32.caption(), "");
  EXPECT_EQ(d.w->Text22.text(), "");
}

TEST(PFDataSaveTest, ARefusedSaveKeepsTheEntryAndWritesNothing) {
  DividendEntry d;
  d.type("x2");
  d.host.expectMessage("");
  input::click(d.w->Command1);
  d.host.verifyDone();
  EXPECT_FALSE(d.savedShown);
  EXPECT_FALSE(d.exists("Growth.Div"));
  EXPECT_EQ(d.w->Text22.text(), "100.00");
  EXPECT_EQ(d.w->Label32.caption(), "115.00");
  EXPECT_EQ(d.state.EntryFranked, rt::Currency::fromInt(100));
  EXPECT_TRUE(d.w->Command1.enabled());
  EXPECT_TRUE(d.w->Command2.enabled());
}

// An audit list that cannot be written: the dividend is not saved at all, and the person is
// told so instead of "SAVED".
TEST(PFDataSaveTest, AFailedWriteLeavesEveryFileAsItWas) {
  DividendEntry d;
  d.state.BankOn = false;
  d.state.CashBookMode = -1;
  const std::string audit = d.data("Growth.AL");
  entry_test::writeBytes(audit, "");
  std::filesystem::permissions(audit, std::filesystem::perms::owner_read);
  d.type("101");
  d.host.expectMessage("");
  input::click(d.w->Command1);
  std::filesystem::permissions(audit, std::filesystem::perms::owner_all);
  EXPECT_FALSE(d.savedShown);
  EXPECT_FALSE(d.exists("Growth.Div") && !d.file("Growth.Div").empty());
  EXPECT_EQ(d.file("Growth.AL"), "");
  EXPECT_FALSE(d.exists("Growth.CB") && !d.file("Growth.CB").empty());
  EXPECT_EQ(d.w->Text22.text(), "100.00");
}

// A dividend of 250 reinvested in 100 units: 2.50 a unit, the whole dividend reinvested; the
// dividend and the lot of the reinvested units are saved together, and the entry is cleared.
TEST(PFDataSaveTest, AReinvestedDividendBuysItsUnits) {
  Saving d;
  d.state.CashBookMode = -1;
  auto& w = d.start();
  input::clickTab(w.TabStrip2[0], 5);
  EXPECT_FALSE(w.Text20.visible());
  w.Text1.setText("BHP");
  d.enter(w.Text2, "15/9/03");
  d.enter(w.Text22, "100");
  d.enter(w.Text5, "150");
  EXPECT_EQ(w.Label32.caption(), "250.00");
  d.enter(w.Text17, "100");
  EXPECT_EQ(w.Text18.text(), "2.50");
  EXPECT_EQ(w.Text19.text(), "250.00");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_TRUE(d.exists("Growth.Div"));
  Lot lot{.code = "BHP",
          .type = "B",
          .transNo = 1,
          .buyDate = "20030915",
          .units = 100,
          .price = 2.5f,
          .total = 250,
          .auc = 2.5f,
          .index = 0};
  lot.bank = "227";
  lot.memo = "Div Reinvest";
  EXPECT_EQ(d.file("Growth.Equ"), lotImage(lot));
  EXPECT_EQ(w.Text3.text(), "Div Reinvest");
  EXPECT_EQ(w.Text17.text(), "");
}

// 5000 deposited into shared bank 2: a credit in "Bank2.Dat".
TEST(PFDataSaveTest, ADepositIsCreditedToItsBank) {
  Saving d;
  d.state.BankOn = true;
  d.state.BankCount = 3;
  d.state.LimitBanks = -1;
  auto& w = d.start();
  input::clickTab(w.TabStrip1, 2);
  w.Text1.setText("TD1");
  d.enter(w.Text2, "30/6/24");
  d.enter(w.Text20, "2");
  d.enter(w.Text3, "Term");
  // SAVE clicked straight from the amount box: the box is left, and its amount stored, first.
  input::type(w.Text5, "5000");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_EQ(d.file("Bank2.Dat"), ledgerImage("20240630", "TD1 Deposit  Term", 0, 5000));
}

// A property bought for 350 with a loan of 280 from bank 2: the purchase paid, the loan
// received.
TEST(PFDataSaveTest, APropertyPurchaseIsPostedToItsBank) {
  Saving d;
  d.state.BankOn = true;
  d.state.BankCount = 3;
  d.state.LimitBanks = -1;
  auto& w = d.start();
  input::clickTab(w.TabStrip1, 3);
  w.Text1.setText("HSE1");
  d.enter(w.Text2, "1/7/24");
  d.enter(w.Text20, "2");
  d.enter(w.Text4, "350");
  d.enter(w.Text5, "280");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_EQ(d.file("Bank2.Dat"), entry_test::ledgerImages("20240701", {{"HSE1 Purchase:  ", 350, 0},
                                                                       {"HSE1 Loan:  ", 0, 280}}));
}

// Retyping a box as a person does: everything in it selected, then typed over.
void retype(ui::TextBox& box, const std::string& text) {
  input::focus(box);
  input::edit(box, input::Edit::SelectAll);
  input::type(box, text);
  input::leave(box);
}

// A dividend paid into bank account 101 of the cash book, typed through the code box: each
// part posted against the bank, and the cash book left in account and date order with its
// running balances. Equal keys do not keep their order: the six lines sorted by the
// diminishing-increment sort (gaps 3 and 1) put the bank's withholding line first.
TEST(PFDataSaveTest, ADividendIntoTheCashBookIsPostedAndTheCashBookSorted) {
  Saving d;
  d.state.CashBookMode = -1;
  Image listed;
  listed.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  entry_test::writeBytes(d.data("ASXCodes.lst"), listed.bytes());
  entry_test::writeBytes(d.program("IndClass.dat"), "005,Materials\r\n");
  auto& w = d.start();
  input::clickTab(w.TabStrip2[0], 4);
  d.enter(w.Text1, "bhp");
  EXPECT_EQ(w.Text1.text(), "BHP   ");
  retype(w.Text2, "15/9/03");
  d.enter(w.Text20, "101");
  d.enter(w.Text22, "100");
  d.enter(w.Text5, "20");
  d.enter(w.Text6, "5");
  d.enter(w.Text23, "42.86");
  EXPECT_EQ(w.Label32.caption(), "115.00");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_TRUE(d.host.failures().empty());

  // The imputed credit is kept with the dividend and never posted.
  EXPECT_EQ(d.file("Growth.Div"), dividendImage("101", 42.86));
  const std::string fr = "BHP -  Fully franked div ", un = "BHP -  Unfranked div ",
                    wh = "BHP - Withholding Tax";
  EXPECT_EQ(d.file("Growth.AL"), entry_test::auditImage("20030915", 100, 101, 220, fr) +
                                     entry_test::auditImage("20030915", 20, 101, 222, un) +
                                     entry_test::auditImage("20030915", 5, 224, 101, wh));
  EXPECT_EQ(d.file("Growth.CB"), cashLineImage(101, "20030915", -5, wh, 224, -5) +
                                     cashLineImage(101, "20030915", 100, fr, 220, 95) +
                                     cashLineImage(101, "20030915", 20, un, 222, 115) +
                                     cashLineImage(220, "20030915", -100, fr, 101, -100) +
                                     cashLineImage(222, "20030915", -20, un, 101, -20) +
                                     cashLineImage(224, "20030915", 5, wh, 101, 5));
}

// Deposits and property share the ledgers of every portfolio. Both entries are typed through
// the code box from the miscellaneous codes list.
struct SharedLedgers : Saving {
  SharedLedgers() {
    state.BankOn = true;
    state.BankCount = 3;
    state.LimitBanks = -1;
    Image misc;
    misc.text("HSE1", 6).text("House One", 30).text("", 28);
    misc.text("TD1", 6).text("Term Deposit", 30).text("", 28);
    entry_test::writeBytes(data("MisCodes.DAT"), misc.bytes());
    start();
  }
  // A property purchase of 350 with a loan of 280 and the GST given, from bank 2.
  void typePurchase(const std::string& gst) {
    input::clickTab(w->TabStrip1, 3);
    enter(w->Text1, "hse1");
    EXPECT_EQ(w->Text1.text(), "HSE1  ");
    retype(w->Text2, "1/7/03");
    retype(w->Text20, "2");
    enter(w->Text3, "Lot 7");
    enter(w->Text4, "350");
    enter(w->Text5, "280");
    enter(w->Text21, gst);
  }
};

std::string purchaseImage(std::int64_t gstRaw) {
  Image p;
  p.text(" ", 1)
      .text("HSE1", 6)
      .text("20030701", 8)
      .text("A", 1)
      .text("Lot 7", 30)
      .fixed(3500000)
      .fixed(0)
      .fixed(2800000)
      .fixed(0)
      .fixed(0)
      .fixed(0)
      .fixed(gstRaw)
      .text("", 1)
      .text("", 25);
  return p.bytes();
}

// Property expenses: the category chosen stays for the next entry, as the window keeps it; Tab
// into it selects it, so a category typed next replaces it and is saved alone.
TEST(PFDataSaveTest, AKeptExpenseCategoryIsTypedOver) {
  SharedLedgers d;
  auto& w = *d.w;
  input::clickTab(w.TabStrip1, 3);
  input::clickTab(w.TabStrip2[2], 3);
  ASSERT_EQ(w.Label30.caption(), "E");
  d.enter(w.Text1, "hse1");
  retype(w.Text2, "1/7/03");
  retype(w.Text20, "2");
  d.enter(w.Text5, "120");
  int agents = -1;
  for (int i = 0; i < w.Combo1.listCount(); ++i)
    if (w.Combo1.List(i) == "Agents Fees") agents = i;
  ASSERT_GE(agents, 0);
  input::chooseItem(w.Combo1, agents);
  d.save();
  EXPECT_EQ(w.Combo1.text(), "Agents Fees");
  d.enter(w.Text5, "80");
  d.enter(w.Text21, "");
  ASSERT_EQ(w.activeControl(), &w.Combo1);
  input::keys(w, "Council Rates");
  d.save();
  const std::string bytes = d.file("Growth.Pro");
  ASSERT_EQ(bytes.size(), 256u);
  std::vector<std::string> details;
  for (std::size_t at = 0; at < bytes.size(); at += 128)
    details.push_back(rt::trim(core::PropertyRecord::read(bytes.substr(at, 128)).Details));
  std::sort(details.begin(), details.end());
  EXPECT_EQ(details, (std::vector<std::string>{"Agents Fees", "Council Rates"}));
  EXPECT_TRUE(d.host.failures().empty());
}

// A deposits record of "TD1" on 30/6/03 as hand-made.
struct DepositFigures {
  const char *type, *details;
  double deposit;
  float rate;
  std::int16_t months;
  double interest = 0, costs = 0, gst = 0;
};
std::string depositImage(const DepositFigures& f) {
  Image i;
  i.text(" ", 1)
      .text("TD1", 6)
      .text("20030630", 8)
      .text(f.type, 1)
      .text(f.details, 30)
      .fixed(money(f.deposit))
      .single(f.rate)
      .i16(f.months)
      .fixed(money(f.interest))
      .fixed(money(f.costs))
      .fixed(money(f.gst))
      .text("8", 1)
      .text("", 11);
  return i.bytes();
}

TEST(PFDataSaveTest, ADepositAndAPropertyPurchaseShareTheBanksLedger) {
  SharedLedgers d;
  auto& w = *d.w;
  input::clickTab(w.TabStrip1, 2);
  EXPECT_EQ(w.Label30.caption(), "C");
  d.enter(w.Text1, "td1");
  EXPECT_EQ(w.Text1.text(), "TD1   ");
  retype(w.Text2, "30/6/03");
  d.enter(w.Text20, "2");
  d.enter(w.Text3, "Term");
  d.enter(w.Text5, "5000");
  d.enter(w.Text6, "4.5");
  d.enter(w.Text7, "12");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_EQ(d.file("Growth.Dep"), depositImage({"C", "Term", 5000, 4.5f, 12}));

  d.savedShown = false;
  d.typePurchase("1.5");
  d.save();
  EXPECT_TRUE(d.savedShown);
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_EQ(d.file("Growth.Pro"), purchaseImage(15000));
  EXPECT_EQ(d.file("Bank2.Dat"), ledgerImage("20030630", "TD1 Deposit  Term", 0, 5000) +
                                     ledgerImage("20030701", "HSE1 Purchase:  Lot 7", 350, 0) +
                                     ledgerImage("20030701", "HSE1 Loan:  Lot 7", 0, 280));
  EXPECT_FALSE(d.exists("Growth.b2"));
}

// GST up to 1,000,000 is saved as typed; a cent more is refused with the entry kept, never
// stored as 0.
TEST(PFDataSaveTest, PropertyGstAboveAMillionIsRefused) {
  struct Case {
    const char* gst;
    bool saved;
    std::int64_t gstRaw;
  };
  const Case cases[] = {{"1000000", true, 10000000000LL}, {"1000000.01", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gst);
    SharedLedgers d;
    d.typePurchase(c.gst);
    if (c.saved) {
      d.save();
      EXPECT_TRUE(d.savedShown);
      EXPECT_EQ(d.file("Growth.Pro"), purchaseImage(c.gstRaw));
    } else {
      d.saveRefused("GST must not be more than 1,000,000");
      EXPECT_FALSE(d.exists("Growth.Pro"));
      EXPECT_FALSE(d.exists("Bank2.Dat"));
      EXPECT_EQ(d.w->Text21.text(), "1000000.01");
      EXPECT_EQ(d.w->Text4.text(), "350.00");
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Interest and costs from shared bank 1: interest is a credit and costs a debit, interest kept
// negative a debit by its size, costs kept negative a credit of their negative amount; the costs
// carry their GST; the details are the category chosen, "Other Costs" for costs without one.
TEST(PFDataSaveTest, InterestAndCostsGoIntoTheSharedLedger) {
  struct Case {
    const char *interest, *costs, *gst;
    int category;          // of " ", "Bank Charges", "Other Costs"
    const char* question;  // answered No: the figure stays negative
    double storedInterest, storedCosts, storedGst;
    const char* storedDetails;
    std::vector<entry_test::LedgerLine> lines;
  };
  const Case cases[] = {
      {"120",
       "10",
       "1",
       1,
       nullptr,
       120,
       10,
       1,
       "Bank Charges",
       {{"TD1 Interest  Bank Charges", 0, 120}, {"TD1 Costs  Bank Charges", 11, 0}}},
      {"-3",
       "",
       "",
       0,
       "Interest received should be entered as positive. Do you wish to change the data ?",
       -3,
       0,
       0,
       "",
       {{"TD1 Interest  ", 3, 0}}},
      {"",
       "-5",
       "",
       0,
       "Costs/Bank Charges should be positive. Do you wish to change the data ?",
       0,
       -5,
       0,
       "Other Costs",
       {{"TD1 Costs  Other Costs", 0, -5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interest) + " " + c.costs);
    SharedLedgers d;
    auto& w = *d.w;
    input::clickTab(w.TabStrip1, 2);
    input::clickTab(w.TabStrip2[1], 2);
    EXPECT_EQ(w.Label30.caption(), "I");
    d.enter(w.Text1, "td1");
    retype(w.Text2, "30/6/03");
    d.enter(w.Text20, "1");
    input::chooseItem(w.Combo1, c.category);
    if (c.question) d.host.expectMessage(c.question, ui::vbNo);
    d.enter(w.Text4, c.interest);
    d.enter(w.Text5, c.costs);
    d.enter(w.Text21, c.gst);
    d.save();
    d.host.verifyDone();
    EXPECT_TRUE(d.savedShown);
    EXPECT_TRUE(d.host.failures().empty());
    EXPECT_EQ(d.file("Growth.Dep"), depositImage({"I", c.storedDetails, 0, 0, 0, c.storedInterest,
                                                  c.storedCosts, c.storedGst}));
    EXPECT_EQ(d.file("Bank1.Dat"), entry_test::ledgerImages("20030630", c.lines));
  }
}

}  // namespace
}  // namespace entry
