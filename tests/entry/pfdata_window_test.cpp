#include "entry/pfdata_window.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "core/record_image.h"
#include "entry/entry_test_support.h"
#include "entry/inst_type.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "lists/srn_window.h"
#include "platform/ui/controls.h"
#include "services/bank_picker.h"

namespace entry {
namespace {

using entry_test::Desk;
using entry_test::readBytes;
using entry_test::writeBytes;
namespace input = ui::input;

struct Window : Desk {
  PFData* w = nullptr;
  Window() {
    std::filesystem::create_directories(state.PortfolioDataFolder);
    std::filesystem::create_directories(state.SystemFolder);
  }
  PFData& start() {
    w = &open();
    return *w;
  }
  // A type tab clicked as a person clicks it.
  void chooseType(int strip, int tab) { input::clickTab(w->TabStrip2[strip], tab); }
  void chooseClass(int tab) { input::clickTab(w->TabStrip1, tab); }
  // Types into a box and leaves it with Tab.
  void enter(ui::TextBox& box, const std::string& text) {
    input::type(box, text);
    input::leave(box);
  }
};

TEST(PFDataTest, OpensOnBuyAndClosesGivingTheTaskBack) {
  Window d;
  auto& w = d.start();
  EXPECT_EQ(w.Label30.caption(), "B");
  EXPECT_EQ(d.state.EntryType, "B");
  EXPECT_EQ(d.state.HelpContextId, "311");
  EXPECT_EQ(d.state.OpenFormName, "PFData");
  EXPECT_EQ(w.activeControl(), &w.Text1);
  EXPECT_EQ(w.typeIndex(), 0);
  EXPECT_TRUE(w.Check2.visible());
  EXPECT_EQ(w.Check2.caption(), "SHORT SELL Buy Back");
  input::click(w.Command2);
  EXPECT_FALSE(d.app.loaded<PFData>());
  EXPECT_EQ(d.state.OpenFormName, "");
  EXPECT_TRUE(d.host.failures().empty());
}

// The two headings and the code's name and class stand out in bold dark blue; the labels of
// the figures beside them are dark blue but plain.
TEST(PFDataTest, TheHeadingsAndTheCodesNameAndClassAreBoldDarkBlue) {
  Window d;
  auto& w = d.start();
  const ui::Color darkBlue = 0x800000;  // red 0, green 0, blue 128
  const struct {
    const ui::Label& label;
    bool bold;
  } cases[] = {{w.Label29, true}, {w.Label16, true},  {w.Label4, true},
               {w.Label3, true},  {w.Label11, false}, {w.Label12, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.label.foreColor(), darkBlue) << c.label.name();
    EXPECT_EQ(c.label.font().bold, c.bold) << c.label.name();
  }
  EXPECT_EQ(w.Label29.caption(), "Transaction Type");
  EXPECT_EQ(w.Label16.caption(), "Transaction Details");
}

// Each type tab: the letter it shows, its help id, and the captions and boxes that tell the
// layouts apart.
TEST(PFDataTest, EachTypeLaysTheWindowOut) {
  struct Case {
    int classTab, strip, tab;
    std::string letter, help, label1, label9, label10, label12;
    bool units, srn, broker, gst, reinvest, combo, extended;
  };
  const Case cases[] = {
      {1, 0, 1, "B", "311", "ASX Code", "Units Bought", "Unit Price", "Total Cost", true, true,
       true, true, false, false, false},
      {1, 0, 3, "S", "313", "ASX Code", "Units Sold", "Unit Price", "Total Proceeds", true, false,
       true, true, false, false, false},
      {1, 0, 4, "D", "314", "ASX Code", "Units Bought", "Unfranked", "", false, false, false, false,
       false, false, true},
      {1, 0, 5, "D", "314", "ASX Code", "Units Bought", "Unfranked", "", false, true, false, false,
       true, false, true},
      {2, 1, 1, "C", "330", "Deposit ID", "Units Bought", "Deposit/W'drawal", "Period (mths)",
       false, false, false, false, false, false, false},
      {2, 1, 2, "I", "331", "Deposit ID", "Interest Received", "Costs", "Period (mths)", true,
       false, false, true, false, true, false},
      {3, 2, 1, "A", "350", "Property ID", "Purchase Price", "Loan Amount", "Period (mths)", true,
       false, false, true, false, false, false},
      {3, 2, 2, "X", "351", "Property ID", "Sale Price", "Loan PayOut", "Period (mths)", true,
       false, false, true, false, false, false},
      {3, 2, 3, "E", "352", "Property ID", "Sale Price", "Expense Amount", "Period (mths)", false,
       false, false, true, false, true, false},
      {3, 2, 4, "R", "353", "Property ID", "Rent Received", "Expense Amount", "Period (mths)", true,
       false, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter + " " + c.help);
    Window d;
    auto& w = d.start();
    if (c.classTab != 1) d.chooseClass(c.classTab);
    d.chooseType(c.strip, c.tab);
    EXPECT_EQ(w.Label30.caption(), c.letter);
    EXPECT_EQ(d.state.EntryType, c.letter);
    EXPECT_EQ(d.state.HelpContextId, c.help);
    EXPECT_EQ(w.Label1.caption(), c.label1);
    EXPECT_EQ(w.Text4.visible(), c.units);
    if (c.units) {
      EXPECT_EQ(w.Label9.caption(), c.label9);
    }
    EXPECT_EQ(w.Label10.caption(), c.label10);
    if (c.letter == "B" || c.letter == "S") {
      EXPECT_EQ(w.Label12.caption(), c.label12);
    }
    EXPECT_EQ(w.Text15.visible(), c.srn);
    EXPECT_EQ(w.Text16.visible(), c.broker);
    EXPECT_EQ(w.Text21.visible(), c.gst);
    EXPECT_EQ(w.Text17.visible(), c.reinvest);
    EXPECT_EQ(w.Combo1.visible(), c.combo);
    EXPECT_EQ(w.Text9.visible(), c.extended);
    EXPECT_EQ(d.state.DividendReinvest, c.reinvest);
    EXPECT_EQ(w.Text3.text(), c.reinvest ? "Div Reinvest" : "");
    EXPECT_EQ(w.activeControl(), &w.Text1);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(PFDataTest, TheBankBoxFollowsTheModes) {
  struct Case {
    int cashBook;
    bool bankOn;
    bool equity, dividendReinvest, deposit;
  };
  const Case cases[] = {{0, false, false, false, false},
                        {-1, false, true, false, false},
                        {0, true, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cashBook) + (c.bankOn ? " bank on" : ""));
    Window d;
    d.state.CashBookMode = c.cashBook;
    d.state.BankOn = c.bankOn;
    auto& w = d.start();
    EXPECT_EQ(w.Text20.visible(), c.equity);
    d.chooseType(0, 5);
    EXPECT_EQ(w.Text20.visible(), c.dividendReinvest);
    if (c.cashBook == 0) {
      d.chooseClass(2);
      EXPECT_EQ(w.Text20.visible(), c.deposit);
    }
  }
}

TEST(PFDataTest, DepositsAreRefusedInCashBookMode) {
  Window d;
  d.state.CashBookMode = -1;
  auto& w = d.start();
  d.host.expectMessage(
      "Not available if Cash Book is enabled \r\nEnter term deposits directly "
      "into the Cash Book");
  d.chooseClass(2);
  EXPECT_EQ(w.TabStrip1.selectedIndex(), 1);
  EXPECT_EQ(w.Label30.caption(), "B");
  EXPECT_TRUE(w.TabStrip2[0].visible());
  EXPECT_FALSE(w.TabStrip2[1].visible());
  d.host.verifyDone();
}

TEST(PFDataTest, ChangingClassClearsTheEntryButChangingTypeKeepsIt) {
  Window d;
  auto& w = d.start();
  d.enter(w.Text4, "100");
  d.chooseType(0, 3);
  EXPECT_EQ(w.Text4.text(), "100");
  EXPECT_EQ(w.Check2.caption(), "SHORT SELL");
  d.chooseClass(3);
  EXPECT_EQ(w.Label30.caption(), "A");
  EXPECT_EQ(w.Text4.text(), "");
  EXPECT_TRUE(d.state.EntryUnits.isZero());
}

// The instalment dialog: OK lays out the chosen instalment; Cancel and the close box keep the
// layout shown and its letter, so SAVE saves what the window shows, and leave the Instalment
// tab selected: a second click on it asks again.
TEST(PFDataTest, TheInstalmentTypeIsAskedAndACancelKeepsTheLayout) {
  {
    Window d;
    auto& w = d.start();
    d.host.onModal("InstType", [](ui::Form& f) {
      auto& t = static_cast<InstType&>(f);
      input::click(t.Option1[1]);
      input::click(t.Command1);
    });
    d.chooseType(0, 2);
    EXPECT_EQ(w.Label30.caption(), "2");
    EXPECT_EQ(d.state.EntryType, "2");
    EXPECT_EQ(w.Label9.caption(), "Units Held");
    EXPECT_EQ(d.state.HelpContextId, "312");
    EXPECT_FALSE(w.Check2.visible());
  }
  for (bool closeBox : {false, true}) {
    Window d;
    auto& w = d.start();
    d.chooseType(0, 3);
    d.host.onModal("InstType", [closeBox](ui::Form& f) {
      auto& t = static_cast<InstType&>(f);
      input::click(t.Option1[2]);
      if (closeBox) input::closeBox(t);
      else input::click(t.Command2);
    });
    d.chooseType(0, 2);
    EXPECT_EQ(w.Label30.caption(), "S");
    EXPECT_EQ(d.state.EntryType, "S");
    EXPECT_EQ(w.TabStrip2[0].selectedIndex(), 2);
    EXPECT_EQ(w.typeIndex(), 0);
    EXPECT_EQ(w.Label9.caption(), "Units Sold");
    d.host.onModal("InstType", [](ui::Form& f) {
      auto& t = static_cast<InstType&>(f);
      input::click(t.Option1[0]);
      input::click(t.Command1);
    });
    d.chooseType(0, 2);
    EXPECT_EQ(w.Label30.caption(), "1");
    EXPECT_EQ(d.state.EntryType, "1");
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The instalment type opens with the focus on the chosen first option, not on OK: only a
// person's click on an option moves it to OK.
TEST(PFDataTest, TheInstalmentTypeOpensOnTheChosenOption) {
  Window d;
  d.start();
  bool onOption = false, chosen = false;
  d.host.onModal("InstType", [&](ui::Form& f) {
    auto& t = static_cast<InstType&>(f);
    onOption = t.activeControl() == &t.Option1[0];
    chosen = t.Option1[0].value();
    input::click(t.Command2);
  });
  d.chooseType(0, 2);
  EXPECT_TRUE(onOption);
  EXPECT_TRUE(chosen);
  EXPECT_FALSE(d.app.loaded<InstType>());
  EXPECT_TRUE(d.host.failures().empty());
}

// A click on the option already chosen moves the focus to OK as well, so Enter then takes it.
TEST(PFDataTest, TheChosenInstalmentOptionClickedThenEnterTakesIt) {
  Window d;
  auto& w = d.start();
  bool onOK = false;
  d.host.onModal("InstType", [&onOK](ui::Form& f) {
    auto& t = static_cast<InstType&>(f);
    input::click(t.Option1[0]);
    onOK = t.activeControl() == &t.Command1;
    input::keys(t, "{ENTER}");
  });
  d.chooseType(0, 2);
  EXPECT_TRUE(onOK);
  EXPECT_FALSE(d.app.loaded<InstType>());
  EXPECT_EQ(w.Label30.caption(), "1");
  EXPECT_TRUE(d.host.failures().empty());
}

// Figures worked by hand: 3 x 1.235 + 0.5 = 4.205, / 3 = 1.401666.. ; a sale 3.705 - 0.5.
TEST(PFDataTest, TotalsAndAveragesFollowTheFigures) {
  struct Case {
    int tab;
    std::string total, average;
  };
  for (const Case& c : {Case{1, "4.205", "1.40167"}, Case{3, "3.205", "1.06833"}}) {
    Window d;
    auto& w = d.start();
    d.chooseType(0, c.tab);
    d.enter(w.Text4, "3");
    d.enter(w.Text5, "1.235");
    EXPECT_EQ(w.Text5.text(), "1.235");
    d.enter(w.Text22, ".5");
    EXPECT_EQ(w.Text22.text(), ".50");
    EXPECT_EQ(w.Text6.text(), "");
    EXPECT_EQ(w.Text7.text(), c.total);
    EXPECT_EQ(w.Text8.text(), c.average);
    d.enter(w.Text23, "0");
    EXPECT_EQ(w.Text6.text(), ".50");
  }
}

// 225 total for 100 units with costs 20 and GST 5: a buy paid (225 - 25) / 100, a sale
// (225 + 25) / 100; the average is the total over the units either way.
TEST(PFDataTest, APriceFollowsATypedTotal) {
  struct Case {
    int tab;
    std::string costsOnly, price;
  };
  for (const Case& c : {Case{1, "25.00", "2.00"}, Case{3, "-25.00", "2.50"}}) {
    Window d;
    auto& w = d.start();
    d.chooseType(0, c.tab);
    d.enter(w.Text4, "100");
    d.enter(w.Text22, "20");
    d.enter(w.Text21, "5");
    EXPECT_EQ(w.Text7.text(), c.costsOnly);
    w.Text7.setText("");
    d.enter(w.Text7, "225");
    EXPECT_EQ(w.Text7.text(), "225.00");
    EXPECT_EQ(w.Text5.text(), c.price);
    EXPECT_EQ(w.Text8.text(), "2.25");
  }
}

// A box left with a number too large for an amount keeps the focus after its message, and
// nothing is stored from it.
TEST(PFDataTest, ABoxLeftWithANumberTooLargeKeepsTheFocus) {
  Window d;
  auto& w = d.start();
  d.host.expectMessage(" Number too large ");
  d.enter(w.Text4, "1E20");
  EXPECT_EQ(w.activeControl(), &w.Text4);
  EXPECT_EQ(w.Text4.text(), "1E20");
  EXPECT_TRUE(d.state.EntryUnits.isZero());
  EXPECT_EQ(d.host.beeps(), 1);
  d.host.verifyDone();
}

// A text that starts with a number past every range holds a number too large as well.
TEST(PFDataTest, ABoxLeftStartingWithANumberPastEveryRangeKeepsTheFocus) {
  for (const char* typed : {"1e400x", "-1E400 units"}) {
    SCOPED_TRACE(typed);
    Window d;
    auto& w = d.start();
    d.host.expectMessage(" Number too large ");
    EXPECT_NO_THROW(d.enter(w.Text4, typed));
    d.host.verifyDone();
    EXPECT_EQ(w.activeControl(), &w.Text4);
    EXPECT_EQ(w.Text4.text(), typed);
    EXPECT_TRUE(d.state.EntryUnits.isZero());
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A box left with a text that is no number is not checked: it holds the number the text
// starts with, and the focus goes on.
TEST(PFDataTest, ABoxLeftWithTextThatIsNoNumberHoldsTheNumberItStartsWith) {
  Window d;
  auto& w = d.start();
  d.enter(w.Text4, "12a");
  EXPECT_EQ(w.Text4.text(), "12");
  EXPECT_EQ(d.state.EntryUnits.toDouble(), 12.0);
  EXPECT_NE(w.activeControl(), &w.Text4);
  EXPECT_EQ(d.host.beeps(), 0);
  d.host.verifyDone();
}

// A period beyond what the deposit record keeps is refused, never cut.
TEST(PFDataTest, SaveRefusesAPeriodTooLongToStore) {
  Window d;
  auto& w = d.start();
  d.chooseClass(2);
  w.Text1.setText("TD1");
  w.Text2.setText("1/7/03");
  d.enter(w.Text7, "40000");
  EXPECT_EQ(d.state.EntryPeriodMonths, 40000);
  d.host.expectMessage("The period is too long to be stored");
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(w.activeControl(), &w.Text7);
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Dep")));
}

TEST(PFDataTest, NegativeFiguresAreOfferedPositive) {
  Window d;
  auto& w = d.start();
  d.host.expectMessage(
      "All entries in the EQUITIES section of the system should be entered as "
      "a positive figure. The system handles the rest.Do you wish to change "
      "the data ?",
      ui::vbYes);
  d.enter(w.Text4, "-100");
  EXPECT_EQ(w.Text4.text(), "100");
  EXPECT_EQ(d.state.EntryUnits, rt::Currency::fromInt(100));
  EXPECT_EQ(w.activeControl(), &w.Text5);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Units");
}

// The loan pay-out is a lowering of the loan however often its box is left.
TEST(PFDataTest, ALoanPayOutStaysNegative) {
  Window d;
  auto& w = d.start();
  d.chooseClass(3);
  d.chooseType(2, 2);
  d.enter(w.Text5, "280");
  EXPECT_EQ(w.Text5.text(), "-280");
  input::focus(w.Text5);
  input::leave(w.Text5);
  EXPECT_EQ(w.Text5.text(), "-280");
  EXPECT_EQ(d.state.EntryLoan, rt::Currency::fromInt(-280));
}

// Franked 100 + unfranked 50 - withholding 10 = 140; an extended 5 counts only under a heading
// flagged "1" while the extended boxes are on.
TEST(PFDataTest, TheDividendTotalFollowsTheAmounts) {
  struct Case {
    int extended;
    std::string flag;
    std::string total;
  };
  for (const Case& c : {Case{1, "1", "145.00"}, Case{1, "0", "140.00"}, Case{0, "1", "140.00"}}) {
    SCOPED_TRACE(std::to_string(c.extended) + " flag " + c.flag);
    Window d;
    d.state.ExtendedDividends = c.extended;
    d.state.ExtendedDividendHeadings[0] = {"Trust", c.flag};
    auto& w = d.start();
    d.chooseType(0, 4);
    EXPECT_EQ(w.Check1.value(), c.extended);
    EXPECT_EQ(w.Label14.caption(), "Trust");
    d.enter(w.Text22, "100");
    d.enter(w.Text5, "50");
    d.enter(w.Text6, "10");
    EXPECT_EQ(w.Label32.caption(), "140.00");
    if (c.extended) d.enter(w.Text9, "5");
    EXPECT_EQ(w.Label32.caption(), c.total);
    EXPECT_EQ(w.Text9.enabled(), c.extended == 1);
  }
}

TEST(PFDataTest, TheExtendedSwitchIsKeptForThePortfolio) {
  Window d;
  d.state.ExtendedDividends = 0;
  auto& w = d.start();
  d.chooseType(0, 4);
  EXPECT_EQ(w.Check1.caption(), "Extended Divs OFF");
  EXPECT_FALSE(w.Text9.enabled());
  const std::string ini = d.data("QEL.ini");
  EXPECT_EQ(readBytes(ini), "[Growth]\r\nExtended=0\r\n");
  input::click(w.Check1);
  EXPECT_EQ(d.state.ExtendedDividends, 1);
  EXPECT_EQ(readBytes(ini), "[Growth]\r\nExtended=1\r\n");
}

TEST(PFDataTest, TheDateIsCheckedOnEnter) {
  struct Case {
    std::string typed, shown, message;
  };
  const Case cases[] = {
      {"21/5/2003", "21/5/03", ""},
      {"21-05-2003", "21/5/03", ""},
      {"21.5.03", "21.5.03", " Use  /   or  -  to separate day/month/year\n eg.  2/10/93"},
      {"1/2/3/04", "1/2/3/04", " Use  /   or  -  to separate day/month/year\n eg.  2/10/93"},
      {"", "", " Date must be entered"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Window d;
    auto& w = d.start();
    if (!c.message.empty()) d.host.expectMessage(c.message);
    input::type(w.Text2, c.typed);
    input::keys(w, "{ENTER}");
    d.app.DoEvents();
    EXPECT_EQ(w.Text2.text(), c.shown);
    EXPECT_EQ(w.activeControl() == &w.Text2, !c.message.empty());
    d.host.verifyDone();
  }
}

TEST(PFDataTest, SaveRefusesAnIncompleteEntry) {
  struct Case {
    std::string code, date, units, message, title;
    ui::TextBox PFData::*focus;
  };
  const Case cases[] = {
      {"", "", "", "CODE must be entered", "Enter Data", &PFData::Text1},
      {"BHP", "", "", "DATE must be entered", "Enter Data", &PFData::Text2},
      {"BHP", "31/2/03", "", "Enter as d/m/yy  ( eg 21/5/03 )", "Invalid Date", &PFData::Text2},
      {"BHP", "1/7/03", "", "UNITS must be entered", "Data Entry", &PFData::Text5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Window d;
    auto& w = d.start();
    w.Text1.setText(c.code);
    w.Text2.setText(c.date);
    d.host.expectMessage(c.message);
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, c.title);
    EXPECT_EQ(w.activeControl(), &(w.*c.focus));
    EXPECT_TRUE(w.Command1.enabled());
    EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Equ")));
  }
}

// The index number is worked out before the units are checked: after 20/9/1999 a purchase
// has none and any other equity lot 123.4; up to that day the index number of the quarter
// (none for a quarter the list lacks).
TEST(PFDataTest, SaveWorksOutTheIndexNumberOfAnEquityLot) {
  struct Case {
    int tab;
    std::string date;
    float index;
  };
  const Case cases[] = {{1, "21/9/1999", 0.0f},
                        {3, "21/9/1999", 123.4f},
                        {1, "20/9/1999", 69.75f},
                        {3, "1/7/1999", 69.75f},
                        {1, "15/3/1998", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    Window d;
    core_test::Image cpi;
    cpi.text("30/9/97", 8).single(66.5f).text("31/12/97", 8).single(67.25f);
    cpi.text("30/6/98", 8).single(68.0f).text("30/9/99", 8).single(69.75f);
    writeBytes(d.program("Indexnos.dat"), cpi.bytes());
    auto& w = d.start();
    d.chooseType(0, c.tab);
    d.state.EntryIndex = -1;
    w.Text1.setText("BHP");
    w.Text2.setText(c.date);
    d.host.expectMessage("UNITS must be entered");
    input::click(w.Command1);
    d.host.verifyDone();
    EXPECT_EQ(d.state.EntryIndex, c.index);
  }
}

// An ASX code typed in lower case comes back as the list holds it, with its name, its class,
// today's date and the portfolio's S.R.N.
TEST(PFDataTest, TheCodeIsLookedUpAsTheBoxIsLeft) {
  Window d;
  core_test::Image asx;
  asx.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  writeBytes(d.data("ASXCodes.lst"), asx.bytes());
  writeBytes(d.program("IndClass.dat"), "005,Materials\r\n");
  core_test::Image srn;
  srn.text("BHP", 6).text("I0000012345", 13);
  writeBytes(d.data("Growth.SRN"), srn.bytes() + std::string(29, '\0'));
  auto& w = d.start();
  input::type(w.Text1, "bhp");
  input::keys(w, "{ENTER}");
  d.app.DoEvents();
  EXPECT_EQ(w.Text1.text(), "BHP   ");
  EXPECT_EQ(w.Label4.caption(), "BHP BILLITON");
  EXPECT_EQ(w.Label3.caption(), "005 Materials");
  EXPECT_EQ(w.Text2.text(), "14/7/03");
  EXPECT_EQ(w.Text15.text(), "I0000012345");
  EXPECT_EQ(d.state.EntryIndustry, "005");
  EXPECT_EQ(d.state.EntryCode, "BHP   ");
  EXPECT_EQ(w.activeControl(), &w.Text2);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(PFDataTest, AMiscellaneousCodeIsLookedUpForDepositsAndProperty) {
  Window d;
  core_test::Image misc;
  misc.text("HSE1", 6).text("House One", 30).text("", 28);
  writeBytes(d.data("MisCodes.DAT"), misc.bytes());
  auto& w = d.start();
  d.chooseClass(3);
  d.enter(w.Text1, "hse1");
  EXPECT_EQ(w.Text1.text(), "HSE1  ");
  EXPECT_EQ(w.Label4.caption(), "HOUSE ONE");
  EXPECT_EQ(w.Label3.caption(), "");
}

// A long S.R.N the list lacks is offered to it, in upper case, with the code, or with an empty
// code when none was typed; a short one asks nothing.
TEST(PFDataTest, ATypedSrnIsOfferedToTheList) {
  {
    Window d;
    auto& w = d.start();
    d.state.EntryCode = "BHP";
    d.host.expectMessage(
        "x000012345 appears to be an S.R.N number and is not in your S.R.N "
        "list\r\nDo you want this number to the S.R.N list ?\r\n\r\nNOTE: "
        "ONLY ADD S.R.N's TO THIS LIST",
        ui::vbYes);
    d.enter(w.Text15, "x000012345");
    d.host.verifyDone();
    core_test::Image srn;
    srn.text("BHP", 6).text("X000012345", 13);
    EXPECT_EQ(readBytes(d.data("Growth.SRN")), srn.bytes() + std::string(29, '\0'));
  }
  {
    // A different number for a listed code replaces its record's number in place; the other
    // records keep their bytes.
    Window d;
    core_test::Image before, after;
    before.text("wes", 6).text("w1", 13).text(std::string(29, '\0'), 29);
    before.text("BHP", 6).text("B7", 13).text(std::string(29, '\0'), 29);
    after.text("wes", 6).text("w1", 13).text(std::string(29, '\0'), 29);
    after.text("BHP", 6).text("X000012345", 13).text(std::string(29, '\0'), 29);
    writeBytes(d.data("Growth.SRN"), before.bytes());
    auto& w = d.start();
    d.state.EntryCode = "BHP";
    d.host.expectMessage(
        "The S.R.N entered is different to that in the S.R.N list\r\nDo you "
        "want this number changed in the S.R.N list ?",
        ui::vbYes);
    d.enter(w.Text15, "x000012345");
    d.host.verifyDone();
    EXPECT_EQ(readBytes(d.data("Growth.SRN")), after.bytes());
  }
  for (std::string code : {"BHP", ""}) {
    Window d;
    auto& w = d.start();
    d.state.EntryCode = code;
    d.enter(w.Text15, "12345678");
    EXPECT_TRUE(d.host.messages().empty());
  }
  {
    // Nine characters with no code: the add question, and Yes adds the record with an empty
    // code. The list is not searched for an empty code, so the same number asks again.
    Window d;
    auto& w = d.start();
    d.state.EntryCode = "";
    const std::string question =
        "x00001234 appears to be an S.R.N number and is not in your S.R.N list\r\nDo you want "
        "this number to the S.R.N list ?\r\n\r\nNOTE: ONLY ADD S.R.N's TO THIS LIST";
    d.host.expectMessage(question, ui::vbYes);
    d.enter(w.Text15, "x00001234");
    d.host.verifyDone();
    core_test::Image srn;
    srn.text("", 6).text("X00001234", 13).text(std::string(29, '\0'), 29);
    EXPECT_EQ(readBytes(d.data("Growth.SRN")), srn.bytes());
    d.host.expectMessage(question, ui::vbNo);
    w.Text15.setText("");
    d.enter(w.Text15, "x00001234");
    d.host.verifyDone();
    EXPECT_EQ(readBytes(d.data("Growth.SRN")), srn.bytes());
  }
}

// The record added carries the spare bytes of the last record the look read: the code's own
// record when there is one, otherwise the list's last.
TEST(PFDataTest, AnSrnAddedToTheListCarriesTheSpareBytesOfTheLastRecordRead) {
  Window d;
  core_test::Image before, after;
  before.text("WES", 6).text("W1", 13).text(std::string(29, 'a'), 29);
  before.text("BHP", 6).text("B7", 13).text(std::string(28, 'b') + "c", 29);
  after.text("NAB", 6).text("N000012345", 13).text(std::string(28, 'b') + "c", 29);
  writeBytes(d.data("Growth.SRN"), before.bytes());
  auto& w = d.start();
  d.state.EntryCode = "NAB";
  d.host.expectMessage(
      "n000012345 appears to be an S.R.N number and is not in your S.R.N list\r\nDo you want "
      "this number to the S.R.N list ?\r\n\r\nNOTE: ONLY ADD S.R.N's TO THIS LIST",
      ui::vbYes);
  d.enter(w.Text15, "n000012345");
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Growth.SRN")), before.bytes() + after.bytes());
}

// A code's look-up in the S.R.N list leaves the spare bytes of the last record it read (the
// code's own) in the record buffer: an S.R.N added with no code, which looks nothing up, carries
// them.
TEST(PFDataTest, AnSrnAddedWithNoCodeCarriesTheSpareBytesTheCodesLookUpRead) {
  Window d;
  core_test::Image asx, before, added;
  asx.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  writeBytes(d.data("ASXCodes.lst"), asx.bytes());
  before.text("WES", 6).text("W1", 13).text(std::string(29, 'a'), 29);
  before.text("BHP", 6).text("B7", 13).text(std::string(29, 'b'), 29);
  before.text("NAB", 6).text("N2", 13).text(std::string(29, 'c'), 29);
  added.text("", 6).text("X00001234", 13).text(std::string(29, 'b'), 29);
  writeBytes(d.data("Growth.SRN"), before.bytes());
  auto& w = d.start();
  input::type(w.Text1, "bhp");
  input::keys(w, "{ENTER}");
  d.app.DoEvents();
  EXPECT_EQ(w.Text15.text(), "B7");
  d.state.EntryCode = "";
  d.host.expectMessage(
      "x00001234 appears to be an S.R.N number and is not in your S.R.N list\r\nDo you want "
      "this number to the S.R.N list ?\r\n\r\nNOTE: ONLY ADD S.R.N's TO THIS LIST",
      ui::vbYes);
  w.Text15.setText("");
  d.enter(w.Text15, "x00001234");
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Growth.SRN")), before.bytes() + added.bytes());
}

// Another copy of the program saves the S.R.N list while the question is up (a record of its
// own added): the answer's record is added to the list as that copy left it, and that copy's
// record stays.
TEST(PFDataTest, AnSrnListSavedByAnotherCopyDuringTheQuestionKeepsItsRecord) {
  struct OtherCopy : scenario::Responder {
    std::string path, record;
    std::optional<int> msgBox(const std::string&, int, const std::string&) override {
      writeBytes(path, record);
      return ui::vbYes;
    }
  } other;
  Window d;
  core_test::Image theirs, mine;
  theirs.text("WES", 6).text("W1", 13).text(std::string(29, '\0'), 29);
  mine.text("BHP", 6).text("X000012345", 13).text(std::string(29, '\0'), 29);
  other.path = d.data("Growth.SRN");
  other.record = theirs.bytes();
  auto& w = d.start();
  d.state.EntryCode = "BHP";
  d.host.setResponder(&other);
  d.enter(w.Text15, "x000012345");
  d.host.setResponder(nullptr);
  ASSERT_EQ(d.host.messages().size(), 1u);
  EXPECT_EQ(readBytes(d.data("Growth.SRN")), theirs.bytes() + mine.bytes());
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace entry

namespace entry {
namespace {

using entry_test::Desk;
using entry_test::writeBytes;
namespace input = ui::input;

struct Boxes : Desk {
  PFData* w = nullptr;
  Boxes() {
    std::filesystem::create_directories(state.PortfolioDataFolder);
    w = &open();
  }
  void enter(ui::TextBox& box, const std::string& text) {
    input::type(box, text);
    input::leave(box);
  }
};

// The short-sell box turns a sale into a short sell and back; a short sell saved is stored
// open and the box is unticked for the next entry.
TEST(PFDataBoxesTest, TheShortSellBoxTurnsASaleIntoAShortSell) {
  Boxes d;
  auto& w = *d.w;
  input::clickTab(w.TabStrip2[0], 3);
  input::click(w.Check2);
  EXPECT_EQ(w.Label30.caption(), "Z");
  EXPECT_EQ(d.state.EntryType, "Z");
  EXPECT_EQ(w.Text3.text(), "Short Sell");
  EXPECT_TRUE(w.shortSellTicked());
  input::click(w.Check2);
  EXPECT_EQ(w.Label30.caption(), "S");
  EXPECT_FALSE(w.shortSellTicked());
  input::click(w.Check2);
  w.Text1.setText("BHP");
  w.Text2.setText("1/7/03");
  d.enter(w.Text4, "100");
  EXPECT_EQ(d.host.beeps(), 0);
  d.expectSaved();
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_EQ(w.Text4.text(), "");
  EXPECT_FALSE(w.shortSellTicked());
  const std::string lots = entry_test::readBytes(d.data("Growth.Equ"));
  ASSERT_EQ(lots.size(), 288u);
  EXPECT_EQ(lots.substr(9, 1), "Z");
}

// A sale of more units than held beeps and shows what is held; no more does not beep. A lot
// marked off ("X") is not held.
TEST(PFDataBoxesTest, ASaleShowsTheUnitsHeld) {
  struct Case {
    std::string units;
    int beeps;
  };
  for (const Case& c : {Case{"600", 1}, Case{"500", 0}}) {
    Boxes d;
    auto& w = *d.w;
    core_test::Image lot;
    lot.text("", 1).text("BHP", 8).text("B", 1).i16(1).text("20030701", 8).fixed(5000000);
    core_test::Image marked;
    marked.text("X", 1).text("BHP", 8).text("B", 1).i16(1).text("20030702", 8).fixed(9990000);
    writeBytes(d.data("Growth.Equ"), lot.bytes() + std::string(288 - 28, ' ') + marked.bytes() +
                                         std::string(288 - 28, ' '));
    input::clickTab(w.TabStrip2[0], 3);
    d.state.EntryCode = "BHP";
    d.enter(w.Text4, c.units);
    EXPECT_EQ(w.Label5.caption(), "500 units available to sell");
    EXPECT_TRUE(w.Label5.visible());
    EXPECT_EQ(d.host.beeps(), c.beeps);
  }
}

// Holdings past the 32-bit range are counted in full and a sale of them is typed as it stands;
// a trading file that cannot be read (a folder in its place) is told, never counted as none.
TEST(PFDataBoxesTest, LargeHoldingsCountInFullAndAnUnreadableFileIsTold) {
  Boxes d;
  auto& w = *d.w;
  core_test::Image lot;
  lot.text("", 1).text("BHP", 8).text("B", 1).i16(1).text("20030701", 8).fixed(20000000000000);
  const std::string parcel = lot.bytes() + std::string(288 - 28, ' ');
  writeBytes(d.data("Growth.Equ"), parcel + parcel);
  input::clickTab(w.TabStrip2[0], 3);
  d.state.EntryCode = "BHP";
  d.enter(w.Text4, "3000000000");
  EXPECT_EQ(w.Text4.text(), "3000000000");
  EXPECT_EQ(d.state.EntryUnits, rt::Currency::fromInt(3000000000));
  EXPECT_EQ(w.Label5.caption(), "4000000000 units available to sell");
  EXPECT_EQ(d.host.beeps(), 0);

  std::filesystem::remove(d.data("Growth.Equ"));
  std::filesystem::create_directory(d.data("Growth.Equ"));
  w.Label5.setVisible(false);
  w.Text4.setText("");
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nGrowth.Equ is not an "
      "ordinary file");
  d.enter(w.Text4, "100");
  d.host.verifyDone();
  EXPECT_FALSE(w.Label5.visible());
  EXPECT_EQ(d.host.beeps(), 0);
}

// Enter from the bank box of a purchase goes on to the details, never to the short-sell tick,
// whose tick opens the short sells: the blank typed in the details next is the details' own.
// The tick is reached with Tab after the figures.
TEST(PFDataBoxesTest, EnterFromTheBankBoxGoesOnToTheDetails) {
  Desk d;
  std::filesystem::create_directories(d.state.PortfolioDataFolder);
  d.state.BankOn = true;
  auto& w = d.open();
  ASSERT_TRUE(w.Text20.visible());
  input::type(w.Text20, "1");
  input::keys(w, "~");
  EXPECT_EQ(w.activeControl(), &w.Text3);
  input::keys(w, "On market~");
  EXPECT_EQ(w.Text3.text(), "On market");
  EXPECT_EQ(w.Check2.value(), 0);
  EXPECT_EQ(d.app.find("Shorts"), nullptr);
  EXPECT_EQ(w.activeControl(), &w.Text4);
  input::type(w.Text7, "");  // the total, the last figure a person fills
  input::keys(w, "{TAB}");
  EXPECT_EQ(w.activeControl(), &w.Check2)
      << (w.activeControl() ? w.activeControl()->name() : std::string("none"));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(PFDataBoxesTest, ResetFormKeepsTheTypeAndTheBank) {
  Boxes d;
  d.state.BankOn = true;
  auto& w = *d.w;
  input::clickTab(w.TabStrip2[0], 3);
  d.enter(w.Text20, "2");
  d.enter(w.Text4, "10");
  w.Text1.setText("BHP");
  input::click(w.Command3);
  EXPECT_EQ(w.Text20.text(), "2");
  EXPECT_EQ(w.Text4.text(), "");
  EXPECT_EQ(w.Text1.text(), "");
  EXPECT_EQ(w.Label30.caption(), "S");
  EXPECT_TRUE(d.state.EntryUnits.isZero());
}

// Stands in for the cash book's bank picker, which belongs to a later library: notes the
// chart it was asked to list.
struct BankPickerStandIn : ui::Form, services::CashBookBankPicker {
  services::System& sys;
  std::string chart;
  explicit BankPickerStandIn(services::System& s)
      : ui::Form(services::kCashBookBankPicker), sys(s) {
    Unload = [this](int&) { sys.pickers.close(services::kCashBookBankPicker); };
  }
  void listBanks(const std::string& path) override { chart = path; }
};

// In cash-book mode the bank picture opens the cash-book bank picker over the open
// portfolio's chart, modeless; the account picked there lands in the bank box and EntryBank.
TEST(PFDataBoxesTest, InCashBookModeTheBankPictureAsksTheCashBookBankPicker) {
  Boxes d;
  d.sys->define<BankPickerStandIn>({.name = services::kCashBookBankPicker},
                                   [&d] { return std::make_unique<BankPickerStandIn>(*d.sys); });
  d.state.CashBookMode = -1;
  auto& w = *d.w;
  w.TabStrip2[0].select(1);
  input::click(w.Picture3);
  auto* picker = d.app.find<BankPickerStandIn>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->visible());
  EXPECT_EQ(picker->chart, d.state.PortfolioDataFolder + "Growth.Coa");
  d.sys->pickers.choose(services::kCashBookBankPicker, std::string("102"));
  picker->unload();
  EXPECT_EQ(w.Text20.text(), "102");
  EXPECT_EQ(d.state.EntryBank, "102");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(PFDataBoxesTest, TheCategoryListFollowsTheType) {
  struct Case {
    int classTab, typeTab;
    std::string file;
    std::vector<std::string> items;
    int chosen;
  };
  const Case cases[] = {
      {2, 2, "", {" ", "Bank Charges", "Other Costs"}, 0},
      {3, 3, "", {" ", "Adjustments", "Advertising", "Agents Fees", "Bank Charges", "Other"}, 0},
      {3, 3, "Rates,Insurance\r\nWater\r\n", {"  ", "Insurance", "Rates", "Water"}, -1}};
  for (const Case& c : cases) {
    Boxes d;
    if (!c.file.empty()) writeBytes(d.program("PropExp.lst"), c.file);
    auto& w = *d.w;
    input::clickTab(w.TabStrip1, c.classTab);
    input::clickTab(w.TabStrip2[c.classTab - 1], c.typeTab);
    std::vector<std::string> items;
    for (int i = 0; i < w.Combo1.listCount(); ++i) items.push_back(w.Combo1.List(i));
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(w.Combo1.listIndex(), c.chosen);
  }
}

// A 2nd instalment finds its initial purchase when the units box is entered: one held lot of
// type "1" fills the broker, S.R.N and units; a lot marked for removal is not held.
TEST(PFDataBoxesTest, ASecondInstalmentFindsItsInitialPurchase) {
  auto lot = [](const std::string& status, const std::string& type, double units) {
    core_test::Image i;
    i.text(status, 1).text("BHP", 8).text(type, 1).i16(3).text("20030701", 8);
    i.fixed(static_cast<std::int64_t>(units * 10000));
    std::string bytes = i.bytes() + std::string(288 - 28, ' ');
    bytes.replace(214, 6, "2     ");         // broker
    bytes.replace(220, 12, "X00001234567");  // S.R.N
    return bytes;
  };
  struct Case {
    std::string file;
    bool found;
  };
  for (const Case& c : {Case{lot("X", "1", 100) + lot("", "1", 250), true},
                        Case{lot("X", "1", 100) + lot("", "2", 250), false}}) {
    Boxes d;
    writeBytes(d.data("Growth.Equ"), c.file);
    auto& w = *d.w;
    d.host.onModal("InstType", [](ui::Form& f) {
      auto& t = static_cast<InstType&>(f);
      input::click(t.Option1[1]);
      input::click(t.Command1);
    });
    input::clickTab(w.TabStrip2[0], 2);
    w.Text1.setText("BHP");
    d.state.EntryCode = "BHP";
    if (!c.found)
      d.host.expectMessage(
          "There are no current instalment transactions, with a holding balance, for BHP\r\n"
          "Maybe the initial transaction was entered as a standard BUY (B) transaction \r\n"
          "If this is the case, display the Transaction List and change the transaction type "
          "to 1");
    input::focus(w.Text4);
    d.host.verifyDone();
    EXPECT_EQ(w.Text4.text(), c.found ? "250" : "");
    EXPECT_EQ(w.Text16.text(), c.found ? "2" : "");
    EXPECT_EQ(w.Text15.text(), c.found ? "X00001234567" : "");
    EXPECT_EQ(w.initialInstRecNo(), c.found ? 2 : 0);
    EXPECT_EQ(w.Text3.text(), "2nd instalment");
    if (c.found) {
      EXPECT_EQ(d.state.EntryTransNo, 3);
    }
  }
}

}  // namespace
}  // namespace entry

namespace entry {
namespace {

// The S.R.N button opens the portfolio's S.R.N list as a picker: the number double-clicked
// comes back into the S.R.N box, which then holds the focus.
TEST(PFDataPickersTest, TheSrnButtonFillsTheSrnBox) {
  entry_test::Desk d;
  core_test::Image list;
  list.text("WES", 6).text("W1", 13).text(std::string(29, '\0'), 29);
  list.text("BHP", 6).text("B7", 13).text(std::string(29, '\0'), 29);
  entry_test::writeBytes(d.data("Growth.SRN"), list.bytes());
  auto& w = d.open();
  d.host.onModal("SRNO", [](ui::Form& f) {
    auto& srn = static_cast<lists::SRNO&>(f);
    srn.SS1.clickCell(2, 2);
    srn.SS1.doubleClickCell(2, 2);
  });
  ui::input::click(w.Picture4);
  EXPECT_EQ(w.Text15.text(), "B7");
  EXPECT_EQ(w.activeControl(), &w.Text15);
  EXPECT_TRUE(d.host.failures().empty());
}

// The List button opens the ASX codes list at the typed code without looking the code up; a
// double-clicked row comes back as code, name and class, with today's date in the empty date
// box, and its class becomes the entry's.
TEST(PFDataPickersTest, TheListButtonPicksACode) {
  entry_test::Desk d;
  core_test::Image asx;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  asx.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  entry_test::writeBytes(d.data("ASXCodes.lst"), asx.bytes());
  auto& w = d.open();
  ui::input::type(w.Text1, "bh");
  ui::input::click(w.Picture1);
  EXPECT_EQ(w.activeControl(), &w.Text1);
  EXPECT_EQ(w.Label4.caption(), "");
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->visible());
  list->SS1.doubleClickCell(2, 1);
  EXPECT_EQ(w.Text1.text(), "BHP");
  EXPECT_EQ(w.Label4.caption(), "BHP BILLITON");
  EXPECT_EQ(w.Label3.caption(), "005");
  EXPECT_EQ(w.Text2.text(), "14/7/03");
  EXPECT_EQ(d.state.EntryIndustry, "005");
  EXPECT_TRUE(d.host.failures().empty());
}

// The codes list picking for the entry offers neither Print nor its Tools; Reset Form ends the
// picking, so a row double-clicked afterwards fills nothing.
TEST(PFDataPickersTest, TheCodesListPicksWithoutPrintOrToolsUntilReset) {
  entry_test::Desk d;
  core_test::Image asx;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  asx.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  entry_test::writeBytes(d.data("ASXCodes.lst"), asx.bytes());
  auto& w = d.open();
  ui::input::type(w.Text1, "BHP");
  ui::input::click(w.Picture1);
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->axPrint.enabled());
  EXPECT_FALSE(list->axTools.enabled());
  EXPECT_TRUE(list->axSave.enabled());
  ui::input::click(w.Command3);
  list->SS1.doubleClickCell(2, 1);
  EXPECT_EQ(w.Text1.text(), "");
  EXPECT_EQ(w.Label4.caption(), "");
  EXPECT_EQ(w.Text2.text(), "");
  EXPECT_TRUE(d.host.failures().empty());
}

// After a pick the codes list is hidden and still the entry's picker, without Delete Row,
// Print or Tools: the List button closes it, handing its row back once more while the box
// still holds the code picked, and opens it again for the next pick into the same boxes. A
// code typed since the pick is the person's: the List button keeps it and opens the list there.
TEST(PFDataPickersTest, TheCodesListPicksForTheEntryUntilItUnloads) {
  entry_test::Desk d;
  core_test::Image asx;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  asx.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  asx.text("NAB", 6).text("National Bank", 30).text("", 1).text("004", 3).text("", 64);
  entry_test::writeBytes(d.data("ASXCodes.lst"), asx.bytes());
  auto& w = d.open();
  ui::input::type(w.Text1, "bh");
  ui::input::click(w.Picture1);
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  list->SS1.doubleClickCell(2, 1);
  ASSERT_EQ(w.Text1.text(), "BHP");
  ASSERT_TRUE(d.app.loaded<lists::ASXList>());
  EXPECT_FALSE(list->visible());
  EXPECT_TRUE(d.sys->pickers.asked(lists::ASXList::kPickerName));
  list->show();
  EXPECT_FALSE(list->axDel.enabled());
  EXPECT_FALSE(list->axPrint.enabled());
  EXPECT_FALSE(list->axTools.enabled());
  list->SS1.doubleClickCell(1, 1);
  EXPECT_EQ(w.Text1.text(), "AMP");
  EXPECT_EQ(w.Label4.caption(), "AMP LIMITED");
  EXPECT_EQ(w.Label3.caption(), "010");
  EXPECT_FALSE(list->visible());

  // The box still holds the code picked: the List button's close gives it back again.
  w.Label4.setCaption("");
  ui::input::click(w.Picture1);
  list = d.app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  EXPECT_EQ(w.Text1.text(), "AMP");
  EXPECT_EQ(w.Label4.caption(), "AMP LIMITED");
  EXPECT_EQ(list->SS1.row(), 1);
  list->SS1.doubleClickCell(2, 1);
  ASSERT_EQ(w.Text1.text(), "BHP");

  // A code typed since: kept, and the list opens at it.
  w.Text1.setText("");
  ui::input::type(w.Text1, "nab");
  ui::input::click(w.Picture1);
  EXPECT_EQ(w.Text1.text(), "nab");
  EXPECT_EQ(w.Label4.caption(), "BHP BILLITON");
  list = d.app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->visible());
  EXPECT_EQ(list->SS1.row(), 3);
  EXPECT_TRUE(d.host.failures().empty());
}

// Reset Form ends the picking of a list hidden after a pick: shown again, a row double-clicked
// fills nothing, and Delete Row stays off while the list is loaded.
TEST(PFDataPickersTest, ResetFormEndsThePickingOfTheHiddenList) {
  entry_test::Desk d;
  core_test::Image asx;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  asx.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  entry_test::writeBytes(d.data("ASXCodes.lst"), asx.bytes());
  auto& w = d.open();
  ui::input::click(w.Picture1);
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  list->SS1.doubleClickCell(2, 1);
  ASSERT_EQ(w.Text1.text(), "BHP");
  ui::input::click(w.Command3);
  EXPECT_FALSE(d.sys->pickers.asked(lists::ASXList::kPickerName));
  list->show();
  EXPECT_FALSE(list->axDel.enabled());
  list->SS1.doubleClickCell(1, 1);
  EXPECT_EQ(w.Text1.text(), "");
  EXPECT_TRUE(d.host.failures().empty());
}

// An empty codes list opens to type into when no code is asked for; a code asked for in it is
// refused with the list's message.
TEST(PFDataPickersTest, AnEmptyCodesListOpensForABlankCodeOnly) {
  struct Case {
    const char* code;
    bool opens;
  };
  for (const Case& c : {Case{"", true}, Case{" ", true}, Case{"BHP", false}}) {
    SCOPED_TRACE(c.code);
    entry_test::Desk d;
    entry_test::writeBytes(d.data("ASXCodes.lst"), "");
    auto& w = d.open();
    w.Text1.setText(c.code);
    // The list itself says it holds no codes, and opens for them to be typed in.
    d.host.expectMessage(c.opens ? "There are no codes in ASX List" : "ASX List empty");
    ui::input::click(w.Picture1);
    d.host.verifyDone();
    EXPECT_EQ(d.app.loaded<lists::ASXList>(), c.opens);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The broker button opens the H.I.N list as a picker, starting on the slot the box holds.
TEST(PFDataPickersTest, TheBrokerButtonOpensTheHinListOnItsSlot) {
  entry_test::Desk d;
  auto& w = d.open();
  w.Text16.setText("3");
  d.host.expectMessage("There are no H.I.N. entries for this portfolio");
  ui::input::click(w.Picture2);
  d.host.verifyDone();
  EXPECT_TRUE(d.app.loaded<lists::BrokerH>());
  EXPECT_EQ(d.state.BrokerNumber, "3");
  EXPECT_TRUE(d.state.BrokerPickMode);
  EXPECT_EQ(d.state.CallSource, "DataEntry");
  EXPECT_TRUE(d.sys->pickers.asked(lists::BrokerH::kPickerName));
}

}  // namespace
}  // namespace entry
