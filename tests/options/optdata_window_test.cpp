// The option entry window driven as a person drives it: the boxes typed and left, the totals
// that follow, the open contracts picked, SAVE with its checks, the parcel list of an
// exercise that sells shares, and the expiry of open contracts.
#include "options/optdata_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/records.h"
#include "entry/buylist_window.h"
#include "entry/windows.h"
#include "lists/codes_window.h"
#include "lists/new_code.h"
#include "lists/windows.h"
#include "options/optbuys_window.h"
#include "options/options_test_support.h"
#include "options/options_windows.h"
#include "options/windows.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/booted.h"

namespace options {
namespace {

using files_test::readBytes;
using files_test::writeBytes;
using options_test::opening;
using options_test::Opt;
using options_test::optImage;
namespace input = ui::input;

struct Desk : shell_test::Booted {
  core::State& state = sys->state;
  std::function<rt::Date()> oldClock;
  OptData* w = nullptr;
  Desk() : Booted(options_test::DefineOptionEntryWindows, "Growth") {
    state.EquityFileName = "Growth.Equ";
    state.OptionFileName = "Growth.Opt";
    state.Font2Name = "Arial";
    state.Font2Size = "10";
    core::SetNumberFormats(state);
    std::filesystem::create_directories(state.PortfolioDataFolder);
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2004, 3, 15); });
    std::string codes;
    for (const char* code : {"XYZ", "XYZKO1", "XYZKP4"}) {
      core::ASXCodeRecord r;
      r.Code = code;
      r.Name = std::string(code) + " Limited";
      r.IndClass = std::string(code) == "XYZ" ? "012" : "";
      codes += r.write();
    }
    writeBytes(data("ASXCodes.lst"), codes);
  }
  ~Desk() { rt::setClock(oldClock); }
  std::string data(const std::string& name) const { return state.PortfolioDataFolder + name; }
  std::string file(const std::string& name) const { return readBytes(data(name)); }
  bool exists(const std::string& name) const { return std::filesystem::exists(data(name)); }
  OptData& open() {
    w = &app.form<OptData>();
    w->show();
    return *w;
  }
  // The box emptied, typed and left.
  void enter(ui::TextBox& box, const std::string& text) {
    input::focus(box);
    box.setText("");
    input::type(box, text);
    input::leave(box);
  }
  void choose(int type) { input::click(w->Option1[type]); }
  // A code known to the codes list, typed and left: the lookup runs.
  void code(const std::string& text) {
    input::focus(w->Text1);
    w->Text1.setText("");
    input::type(w->Text1, text);
    input::focus(w->Text3);
  }
  // One parcel of XYZ bought on 1/1/04 at 4.00: the shares an exercise sells. Answers its bytes.
  std::string holdShares(double units) {
    entry_test::Lot held;
    held.code = "XYZ";
    held.type = "B";
    held.buyDate = "20040101";
    held.units = units;
    held.price = 4;
    held.total = units * 4;
    held.auc = 4;
    const std::string bytes = entry_test::lotImage(held);
    writeBytes(data("Growth.Equ"), bytes);
    return bytes;
  }
  // The open contracts list from its picture beside the original reference; null when none.
  OptBuys* listContracts() {
    input::click(w->Picture3);
    return static_cast<OptBuys*>(app.find("OptBuys"));
  }
  void saveExpectingNotice() {
    bool shown = false;
    host.onModal("RecSav", [&](ui::Form&) {
      shown = true;
      app.advance(600);
    });
    input::click(w->Command1);
    EXPECT_TRUE(shown);
  }
  // Keys to the window that is active, as a person presses them.
  void press(const std::string& keys) { input::keys(*w, keys); }
  // The cash book off and bank ledgers on, one bank per portfolio.
  void bankLedgers() {
    state.CashBookMode = 0;
    state.BankOn = true;
    state.BankCount = 2;
    state.LimitBanks = 0;
  }
  void saveRefused(const std::string& message) {
    host.expectMessage(message);
    input::click(w->Command1);
    host.verifyDone();
  }
};

// Loading: CB chosen, 1000 units per contract, today's date, the bank box as the mode says.
TEST(OptDataTest, LoadingShowsACallBoughtWithTheBankBoxOfTheMode) {
  struct Case {
    const char* what;
    int cashBook;
    bool bankOn;
    bool bankShown;
  };
  const Case cases[] = {{"cash book", -1, false, true},
                        {"bank ledgers", 0, true, true},
                        {"neither", 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    d.state.CashBookMode = c.cashBook;
    d.state.BankOn = c.bankOn;
    auto& w = d.open();
    EXPECT_EQ(w.Label30.caption(), "CB");
    EXPECT_EQ(d.state.EntryType, "CB");
    EXPECT_EQ(w.Text8.text(), "1000");
    EXPECT_EQ(w.Text4.text(), "15/3/04");
    EXPECT_EQ(w.Text20.visible(), c.bankShown);
    EXPECT_FALSE(w.Text14.visible());
    EXPECT_EQ(d.state.OpenFormName, "OPTData");
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The totals follow the amounts as each box is left, by the type's formula.
TEST(OptDataTest, TheTotalsFollowTheAmounts) {
  Desk d;
  auto& w = d.open();
  d.enter(w.Text9, "1");
  d.enter(w.Text16, "0.25");
  EXPECT_EQ(w.Text10.text(), "250.00");
  d.enter(w.Text10, "250");
  EXPECT_EQ(w.Text12.text(), "");  // no total until a charge is left
  d.enter(w.Text11, "30");
  EXPECT_EQ(w.Text12.text(), "280.00");
  d.enter(w.Text15, "3");
  EXPECT_EQ(w.Text12.text(), "283.00");
  EXPECT_EQ(w.Text13.text(), "283.00");
  EXPECT_EQ(w.Label18.caption(), "1000");
  EXPECT_EQ(w.Label19.caption(), "0.283");
  // Fewer units per contract rework the price from the price per option; 1000 again leaves it.
  d.enter(w.Text8, "100");
  EXPECT_EQ(w.Text10.text(), "25.00");
  EXPECT_EQ(w.Text12.text(), "58.00");
  EXPECT_EQ(w.Label19.caption(), "0.58");
  d.enter(w.Text8, "1000");
  EXPECT_EQ(w.Text10.text(), "25.00");
  EXPECT_EQ(w.Text12.text(), "58.00");
  EXPECT_EQ(w.Label19.caption(), "0.058");
  EXPECT_TRUE(d.host.failures().empty());
}

// A box left with a text that is no number keeps the text as typed; its value is the number
// the text begins with, and the totals follow it. The price per option then computes nothing.
TEST(OptDataTest, TextsThatAreNoNumberStayAsTypedAndCountByTheirLeadingNumber) {
  struct Step {
    ui::TextBox OptData::*box;
    const char *typed, *price, *total;
  };
  const Step steps[] = {
      {&OptData::Text9, "2abc", "", ""},
      {&OptData::Text16, "12abc", "", ""},  // not 12000.00
      {&OptData::Text10, "250abc", "250abc", ""},
      {&OptData::Text11, "30 dollars", "250abc", "530.00"},
      {&OptData::Text15, "3x", "250abc", "533.00"},
      {&OptData::Text12, "9x", "250abc", "533.00"},  // the formula's total replaces it
  };
  Desk d;
  auto& w = d.open();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    ui::TextBox& box = w.*s.box;
    d.enter(box, s.typed);
    if (&box != &w.Text12) {
      EXPECT_EQ(box.text(), s.typed);
    }
    EXPECT_EQ(w.Text10.text(), s.price);
    EXPECT_EQ(w.Text12.text(), s.total);
  }
  EXPECT_EQ(d.state.EntryUnits, rt::Currency::fromInt(2));
  EXPECT_DOUBLE_EQ(d.state.EntryPrice, 250);
  EXPECT_EQ(d.state.EntryTotal, rt::Currency::fromInt(533));
  EXPECT_TRUE(d.host.failures().empty());
}

// Proceeds less the charges; a total beyond seven digits keeps its cents.
TEST(OptDataTest, ProceedsAndLargeTotals) {
  struct Case {
    int type;
    const char* contracts;
    const char* price;
    const char* total;
    const char* unitAverage;
  };
  const Case cases[] = {{1, "1", "250", "217.00", "0.217"},
                        {0, "1", "1234537.89", "1234567.89", "1234.5679"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Desk d;
    auto& w = d.open();
    d.choose(c.type);
    d.enter(w.Text9, c.contracts);
    d.enter(w.Text10, c.price);
    d.enter(w.Text11, "30");
    if (c.type == 1) d.enter(w.Text15, "3");
    EXPECT_EQ(w.Text12.text(), c.total);
    EXPECT_EQ(w.Label19.caption(), c.unitAverage);
  }
}

// A negative charge is questioned: Yes turns it positive, No keeps it.
TEST(OptDataTest, ANegativeCommissionIsQuestioned) {
  const char* question =
      "All entries in the EQUITIES section of the system should be entered as a positive "
      "figure. The system handles the rest.Do you wish to change the data ?";
  struct Case {
    int answer;
    const char* box;
    const char* total;
  };
  const Case cases[] = {{ui::vbYes, " 30", "280.00"}, {ui::vbNo, "-30.00", "220.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Desk d;
    auto& w = d.open();
    d.enter(w.Text9, "1");
    d.enter(w.Text10, "250");
    d.host.expectMessage(question, c.answer);
    d.enter(w.Text11, "-30");
    EXPECT_EQ(w.Text11.text(), c.box);
    EXPECT_EQ(w.Text12.text(), c.total);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// One contract at 250 with 30 of fees: a total of 280.
void typeOneContract(Desk& d, OptData& w) {
  d.enter(w.Text9, "1");
  d.enter(w.Text10, "250");
  d.enter(w.Text11, "30");
  ASSERT_EQ(w.Text12.text(), "280.00");
}

// An amount at or beyond the limit is refused on leaving its box, titled with the box's label:
// the box keeps what was typed, the total stays, and the save refuses it and writes nothing.
TEST(OptDataTest, AmountsBeyondTheLimitAreRefusedNamingTheBox) {
  struct Case {
    ui::TextBox OptData::*box;
    const char* typed;
    const char* title;
  };
  const Case cases[] = {{&OptData::Text11, "100000000000", "Commission / Fees"},
                        {&OptData::Text15, "200000000000", "GST Paid"},
                        {&OptData::Text12, "-100000000000", "Total Cost"},
                        {&OptData::Text3, "100000000000000000000", "Strike Price"},
                        // Past every number: refused the same, never an overflow.
                        {&OptData::Text10, "1e400", "Price per Contract"},
                        {&OptData::Text11, "1E400", "Commission / Fees"},
                        {&OptData::Text16, "-1e400", "Price per Option"},
                        {&OptData::Text9, "1e400", "CALL Contracts Bought"},
                        {&OptData::Text3, "1e400", "Strike Price"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Desk d;
    auto& w = d.open();
    ASSERT_NO_FATAL_FAILURE(typeOneContract(d, w));
    ui::TextBox& box = w.*c.box;
    d.host.expectMessage(std::string(core::kAmountTooLarge));
    d.enter(box, c.typed);
    EXPECT_EQ(d.host.lastMessage().title, c.title);
    EXPECT_EQ(box.text(), c.typed);
    if (&box != &w.Text12) {
      EXPECT_EQ(w.Text12.text(), "280.00");
    }
    d.saveRefused(std::string(core::kAmountTooLarge));
    EXPECT_EQ(d.host.lastMessage().title, c.title);
    EXPECT_EQ(box.text(), c.typed);
    EXPECT_FALSE(d.exists("Growth.Opt"));
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Figures past their range: a premium worked from contracts and a price each a person may type.
// At the amount limit it is shown and the save refuses it, naming the total's box; past the
// range of money it is told once and the total's box is left empty.
TEST(OptDataTest, APremiumPastItsRangeIsToldAndNeverSaved) {
  struct Case {
    const char* what;
    const char* contracts;
    const char* price;
    const char* told;   // as the price box is left ("" nothing)
    const char* total;  // shown after
  };
  const Case cases[] = {
      // 1,000 x 100,000,000 + 30.
      {"a premium at the limit", "1000", "100000000", "", "100000000030.00"},
      // 2,000,000,000 x 99,999,999,999.
      {"a premium past money", "2000000000", "99999999999",
       "There is an unexpected error - Overflow Error 6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    auto& w = d.open();
    ASSERT_NO_FATAL_FAILURE(typeOneContract(d, w));
    d.enter(w.Text9, c.contracts);
    if (*c.told) d.host.expectMessage(c.told);
    d.enter(w.Text10, c.price);
    d.host.verifyDone();
    EXPECT_EQ(w.Text12.text(), c.total);
    if (*c.told) {
      EXPECT_EQ(w.Text13.text(), "");
      EXPECT_EQ(w.Label19.caption(), "");
    } else {
      d.saveRefused(std::string(core::kAmountTooLarge));
      EXPECT_EQ(d.host.lastMessage().title, "Total Cost");
    }
    EXPECT_FALSE(d.exists("Growth.Opt"));
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A sound premium over a part of a contract whose average contract cost, which the save keeps,
// is at or past the amount limit: told once as the price box is left, in the words SAVE would
// refuse it with, and no figure stands in the boxes; SAVE refuses it and writes nothing.
TEST(OptDataTest, AnAverageContractCostPastTheLimitIsToldAndNeverShown) {
  struct Case {
    const char* contracts;
    const char* price;
    const char* total;    // shown ("": none)
    const char* average;  // shown ("": none)
  };
  const Case cases[] = {
      // (0.001 x 99,999,999,999 + 30) / 0.001: about 100,000,029,999.
      {"0.001", "99999999999", "", ""},
      // (0.0001 x 99,999,999,999 + 30) / 0.0001: about 100,000,300,000.
      {"0.0001", "99999999999", "", ""},
      // 0.001 x 99,999,000,000 + 30 = 99,999,030, over 0.001: 99,999,030,000, below it.
      {"0.001", "99999000000", "99999030.00", "99999030000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.contracts) + " at " + c.price);
    Desk d;
    auto& w = d.open();
    ASSERT_NO_FATAL_FAILURE(typeOneContract(d, w));
    d.enter(w.Text9, c.contracts);
    if (!*c.average) d.host.expectMessage(std::string(core::kAmountTooLarge));
    d.enter(w.Text10, c.price);
    d.host.verifyDone();
    EXPECT_EQ(w.Text12.text(), c.total);
    EXPECT_EQ(w.Text13.text(), c.average);
    if (!*c.average) {
      EXPECT_EQ(w.Label19.caption(), "");
      d.saveRefused(std::string(core::kAmountTooLarge));
      EXPECT_FALSE(d.exists("Growth.Opt"));
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The average option unit cost, worked from a sound total over few units to a contract: past
// the range of money it is told once, in the words of a premium past it, and no figure stands
// in the boxes; the save refuses. It is no stored amount: past the amounts' limit it is shown.
TEST(OptDataTest, AnAverageUnitCostPastTheRangeOfMoneyIsToldAndNeverShown) {
  struct Case {
    const char* unitsPerContract;
    const char* unitAverage;  // shown ("": told, none)
  };
  const Case cases[] = {
      // 95,000,000,030 / 0.0001 = 950,000,000,300,000: past 922,337,203,685,477.
      {"0.0001", ""},
      // 95,000,000,030 / 0.001 = 95,000,000,030,000.
      {"0.001", "95000000030000.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitsPerContract);
    Desk d;
    auto& w = d.open();
    ASSERT_NO_FATAL_FAILURE(typeOneContract(d, w));
    d.enter(w.Text8, c.unitsPerContract);
    if (!*c.unitAverage) d.host.expectMessage("There is an unexpected error - Overflow Error 6");
    d.enter(w.Text10, "95000000000");
    d.host.verifyDone();
    EXPECT_EQ(w.Label19.caption(), c.unitAverage);
    if (!*c.unitAverage) {
      EXPECT_EQ(w.Text12.text(), "");
      EXPECT_EQ(w.Text13.text(), "");
      d.saveRefused(std::string(core::kAmountTooLarge));
      EXPECT_FALSE(d.exists("Growth.Opt"));
    } else {
      EXPECT_EQ(w.Text13.text(), "95000000030.00");
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Dates: a real day-first date is shown d/m/yy; anything else is refused and not taken, as the
// box is left, with the message that names what is wrong: the separators, or two separators
// around no real day.
TEST(OptDataTest, DatesAreReadDayFirstAndRefusedOtherwise) {
  const char* format = " Use  /   or  -  to separate day/month/year\n eg.  2/10/93";
  const char* noDate = "Not a valid date";
  struct Case {
    const char* typed;
    const char* message;
    const char* shown;
    const char* entry;
  };
  const Case cases[] = {{"2-10-93", nullptr, "2/10/93", "2/10/93"},
                        {"31/2/04", noDate, "31/2/04", ""},
                        {"a/b/c", noDate, "a/b/c", ""},
                        {"2/10", format, "2/10", ""},
                        {"2/10/93/1", format, "2/10/93/1", ""}};
  for (const bool expiry : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (expiry ? " expiry" : " contract date"));
      Desk d;
      auto& w = d.open();
      d.code("XYZKO1");  // a code found: the expiry box is checked as it is left
      ui::TextBox& box = expiry ? w.Text2 : w.Text4;
      if (c.message) d.host.expectMessage(c.message);
      d.enter(box, c.typed);
      EXPECT_EQ(box.text(), c.shown);
      EXPECT_EQ(expiry ? d.state.EntryExpiryDate : d.state.EntryDate, c.entry);
      if (c.message) {
        EXPECT_EQ(d.host.lastMessage().title, "Incorrect Date Format ");
      }
      d.host.verifyDone();
      EXPECT_TRUE(d.host.failures().empty());
    }
  }
}

// A code is looked up as the box is left; an unknown one is offered to the new-code dialog
// for an opening type only.
TEST(OptDataTest, TheCodeIsLookedUpAndAnUnknownOneOffered) {
  Desk d;
  auto& w = d.open();
  d.code("xyzko1");
  EXPECT_EQ(w.Text1.text(), "XYZKO1");
  EXPECT_EQ(w.Label4.caption(), "XYZKO1 LIMITED");
  bool offered = false;
  d.host.onModal("NewASX", [&](ui::Form& f) {
    offered = true;
    auto& dialog = static_cast<lists::NewASX&>(f);
    EXPECT_EQ(dialog.Text1.text(), "XYZKQ9");
    input::click(dialog.Command2);
  });
  d.code("XYZKQ9");
  EXPECT_TRUE(offered);
  // The dialog put the focus in the empty expiry box; the code found before still has it
  // checked as it is left.
  EXPECT_EQ(d.app.activeControl(), &w.Text2);
  d.host.expectMessage(" Date must be entered");
  d.choose(1);
  EXPECT_EQ(d.host.lastMessage().title, "Incorrect Date Format ");
  d.code("XYZKQ8");  // a closing type offers nothing
  EXPECT_EQ(w.Text1.text(), "XYZKQ8");
  EXPECT_TRUE(d.host.failures().empty());
}

// The codes list picking for the entry offers no Print (nor Delete Row); its Tools stay. The
// pick fills the code and the name, and today's date into a blank contract date, and the
// expiry date box takes the focus.
TEST(OptDataTest, TheCodesListPicksWithoutPrint) {
  Desk d;
  auto& w = d.open();
  w.Text4.setText("");
  input::type(w.Text1, "XYZKO1");
  input::click(w.Picture1);
  auto* list = d.app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->axPrint.enabled());
  EXPECT_FALSE(list->axDel.enabled());
  EXPECT_TRUE(list->axTools.enabled());
  list->SS1.doubleClickCell(3, 1);
  EXPECT_EQ(w.Text1.text(), "XYZKP4");
  EXPECT_EQ(w.Label4.caption(), "XYZKP4 LIMITED");
  EXPECT_EQ(w.Text4.text(), "15/3/04");
  EXPECT_FALSE(list->visible());
  // The date filled, the expiry date is next: the focus set during the pick is where the
  // window takes the keys once the list has gone.
  EXPECT_EQ(d.app.activeForm(), &w);
  EXPECT_EQ(d.app.activeControl(), &w.Text2);
  EXPECT_TRUE(d.host.failures().empty());
}

// SAVE's checks: the message of the last failing one, nothing written.
TEST(OptDataTest, SaveNamesWhatIsMissing) {
  Desk d;
  auto& w = d.open();
  d.code("XYZKO1");
  input::click(w.Command3);
  d.enter(w.Text2, "18/12/04");
  d.enter(w.Text3, "4.5");
  d.enter(w.Text4, "1/3/04");
  d.enter(w.Text6, "C100");
  d.saveRefused("Contract units must be entered");
  EXPECT_FALSE(d.exists("Growth.Opt"));
  d.choose(1);
  d.code("XYZKO1");
  d.enter(w.Text9, "1");
  d.enter(w.Text4, "1/6/04");
  d.saveRefused("Contract number must be entered");
  // A reference typed without a pick saves nothing.
  d.enter(w.Text2, "18/12/04");
  d.enter(w.Text3, "4.5");
  d.enter(w.Text6, "S1");
  d.enter(w.Text4, "1/6/04");
  // The first arrival in the empty original reference opens the list, which has nothing.
  d.host.expectMessage("NO HOLDINGS for XYZKO1");
  input::type(w.Text14, "C100");
  d.saveRefused("Choose the original contract from the list of open contracts before saving");
  EXPECT_FALSE(d.exists("Growth.Opt"));
  EXPECT_TRUE(d.host.failures().empty());
}

// With nothing the type may close, the open contracts list stands on the screen under the
// caption that says so while the same words are shown as a message, and is closed after it.
TEST(OptDataTest, NothingToCloseShowsTheEmptyListUnderItsCaption) {
  struct Case {
    int type;
    const char* notice;
  };
  const Case cases[] = {{1, "NO HOLDINGS for XYZKO1"}, {9, "NO Open written contracts for XYZKO1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    Desk d;
    auto& w = d.open();
    d.choose(c.type);
    d.code("XYZKO1");
    struct SeeTheList : scenario::Responder {
      ui::Application* app = nullptr;
      std::string seen;
      std::optional<int> msgBox(const std::string&, int, const std::string&) override {
        const ui::Form* list = app->find("OptBuys");
        seen = list && list->visible() ? list->caption() : "(not on the screen)";
        return ui::vbOK;
      }
    } look;
    look.app = &d.app;
    d.host.setResponder(&look);
    EXPECT_EQ(d.listContracts(), nullptr);
    d.host.setResponder(nullptr);
    EXPECT_EQ(look.seen, c.notice);
    EXPECT_EQ(d.host.lastMessage().prompt, c.notice);
    EXPECT_EQ(d.host.lastMessage().title, "Option Holdings");
    EXPECT_EQ(d.app.activeForm(), &w);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A call bought on XYZKO1 with the cash book on, typed up to its contract note.
void typeCallBought(Desk& d, OptData& w) {
  d.code("XYZKO1");
  d.enter(w.Text2, "18/12/04");
  d.enter(w.Text3, "4.50");
  d.enter(w.Text4, "1/3/04");
  // Typed: this program has no cash-book bank picker, so none comes up.
  input::type(w.Text20, "101");
  d.enter(w.Text6, "C100");
}

// A call bought, typed and saved with the cash book on; then sold in part through a pick.
TEST(OptDataTest, ACallIsBoughtAndSoldThroughTheWindow) {
  Desk d;
  d.state.CashBookMode = -1;
  auto& w = d.open();
  typeCallBought(d, w);
  d.enter(w.Text9, "10");
  d.enter(w.Text16, "0.25");
  d.enter(w.Text10, "250");
  d.enter(w.Text11, "30");
  EXPECT_EQ(w.Text12.text(), "2530.00");
  d.saveExpectingNotice();
  Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253);
  cb.price = 250;
  cb.commission = 30;
  cb.mark = "";
  EXPECT_EQ(d.file("Growth.Opt"), optImage(cb));
  EXPECT_EQ(w.Text1.text(), "XYZKO1");
  EXPECT_EQ(w.Text9.text(), "");

  // Enter in the code box of a sale lists the open purchase; a click copies it.
  d.choose(1);
  input::focus(w.Text1);
  input::keys(w, "~");
  auto* list = static_cast<OptBuys*>(d.app.find("OptBuys"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->caption(), "CALL - Open Contracts");
  const char* row[] = {"1", "XYZKO1", "4.50", "18/12/04", "1/3/04", "10", "C100        "};
  for (int col = 1; col <= 7; ++col) EXPECT_EQ(list->SS6.textRC(1, col), row[col - 1]);
  list->SS6.clickCell(1, 7);
  EXPECT_EQ(w.Text14.text(), "C100");
  EXPECT_EQ(w.Text2.text(), "18/12/04");
  EXPECT_EQ(w.Text3.text(), "4.50");
  EXPECT_EQ(w.chosenRecord(), 1);
  list->SS6.doubleClickCell(1, 7);
  EXPECT_FALSE(list->loaded());
  d.enter(w.Text4, "1/6/04");
  d.enter(w.Text6, "S1");
  d.enter(w.Text9, "4");
  d.enter(w.Text10, "310");
  d.enter(w.Text11, "37");
  d.enter(w.Text15, "3");
  EXPECT_EQ(w.Text12.text(), "1200.00");
  d.saveExpectingNotice();
  const std::string bytes = d.file("Growth.Opt");
  ASSERT_EQ(bytes.size(), 424u);
  const auto sale = core::OptionRecord::read(std::string_view(bytes).substr(212));
  EXPECT_EQ(sale.OptType, "CS");
  EXPECT_EQ(sale.CostClosed, rt::Currency::fromInt(1012));
  EXPECT_EQ(sale.ProfitLoss, rt::Currency::fromInt(188));
  EXPECT_EQ(core::OptionRecord::read(std::string_view(bytes).substr(0, 212)).OpenContracts,
            rt::Currency::fromInt(6));
  EXPECT_EQ(w.chosenRecord(), 0);  // the pick does not outlive its entry
  EXPECT_TRUE(d.host.failures().empty());
}

// Total units past the 32-bit range are shown and stored as they are, worked out from the
// contracts and units per contract (not read back from their caption); at the amounts' limit the
// save is refused and nothing is written.
TEST(OptDataTest, TotalUnitsPastTheThirtyTwoBitRangeAreShownAndStored) {
  struct Case {
    const char* contracts;
    const char* shown;
    const char* refusal;  // nullptr: saved
  };
  const Case cases[] = {{"1000000", "3000000000", nullptr},
                        {"40000000", "120000000000", "Amounts must be below 100000000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contracts);
    Desk d;
    d.state.CashBookMode = -1;
    auto& w = d.open();
    typeCallBought(d, w);
    d.enter(w.Text8, "3000");
    d.enter(w.Text9, c.contracts);
    d.enter(w.Text10, "0.01");
    d.enter(w.Text11, "30");
    EXPECT_EQ(w.Label18.caption(), c.shown);
    if (c.refusal) {
      d.saveRefused(c.refusal);
      EXPECT_FALSE(d.exists("Growth.Opt"));
    } else {
      d.saveExpectingNotice();
      const std::string bytes = d.file("Growth.Opt");
      ASSERT_EQ(bytes.size(), 212u);
      EXPECT_EQ(core::OptionRecord::read(bytes).TotalUnits, rt::Currency::fromInt(3000000000));
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A total emptied by hand and left is a total of nothing: SAVE stores none, not the total the
// box showed before.
TEST(OptDataTest, AnEmptiedTotalIsSavedAsNone) {
  Desk d;
  d.state.CashBookMode = 0;
  auto& w = d.open();
  d.code("XYZKO1");
  d.enter(w.Text2, "18/12/04");
  d.enter(w.Text3, "4.50");
  d.enter(w.Text4, "1/3/04");
  d.enter(w.Text6, "C100");
  d.enter(w.Text9, "10");
  d.enter(w.Text10, "250");
  d.enter(w.Text11, "30");
  EXPECT_EQ(w.Text12.text(), "2530.00");
  d.enter(w.Text12, "");
  EXPECT_EQ(w.Text12.text(), "");
  d.saveExpectingNotice();
  const std::string bytes = d.file("Growth.Opt");
  ASSERT_EQ(bytes.size(), 212u);
  const auto saved = core::OptionRecord::read(bytes);
  EXPECT_EQ(saved.OptType, "CB");
  EXPECT_TRUE(saved.TotalAmount.isZero()) << saved.TotalAmount.raw();
  EXPECT_TRUE(d.host.failures().empty());
}

// A put exercised sells shares: a cancelled parcel list writes nothing and leaves the option
// code; SAVE then opens the list again.
TEST(OptDataTest, ACancelledParcelListLeavesNoExercisePending) {
  Desk d;
  Opt pb = opening("PB", "XYZKO1", 1, "P100", 10, 10, 2530, 253);
  writeBytes(d.data("Growth.Opt"), optImage(pb));
  const std::string equ = d.holdShares(20000);
  auto& w = d.open();
  d.choose(5);
  d.code("XYZKO1");
  OptBuys* list = d.listContracts();
  ASSERT_NE(list, nullptr);
  list->SS6.doubleClickCell(1, 7);
  d.enter(w.Text4, "15/12/04");
  EXPECT_EQ(w.Label18.caption(), "10000");
  EXPECT_EQ(w.Text12.text(), "45000.00");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    bool listed = false;
    d.host.onModal("BuyList", [&](ui::Form& f) {
      listed = true;
      EXPECT_EQ(static_cast<entry::BuyList&>(f).Label1.caption(), "Current Holdings for XYZ");
      input::click(static_cast<entry::BuyList&>(f).Command2);
    });
    input::click(w.Command1);
    EXPECT_TRUE(listed);
    EXPECT_EQ(w.Text1.text(), "XYZKO1");
    EXPECT_EQ(d.file("Growth.Opt"), optImage(pb));
    EXPECT_EQ(d.file("Growth.Equ"), equ);
  }
  EXPECT_TRUE(d.host.failures().empty());
}

// The open contracts offered for a sale fill the list in the report font (font 2), plain, black
// and centred, whatever the list's own font; the first contract number is the cell chosen.
TEST(OptDataTest, OpenContractsAreListedInTheReportFontCentred) {
  Desk d;
  d.state.Font1Name = "Courier New";
  d.state.Font1Size = "8";
  d.state.Font2Name = "Times New Roman";
  d.state.Font2Size = "11";
  writeBytes(d.data("Growth.Opt"),
             optImage(opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253)) +
                 optImage(opening("CB", "XYZKO1", 2, "C200", 5, 5, 1265, 253)));
  d.open();
  d.choose(1);
  d.code("XYZKO1");
  OptBuys* list = d.listContracts();
  ASSERT_NE(list, nullptr);
  ui::Grid& g = list->SS6;
  ASSERT_EQ(g.maxRow(), 2);
  EXPECT_EQ(g.textRC(2, 7), "C200        ");
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 8; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      const ui::CellStyle& s = g.cellStyle(r, c);
      ASSERT_TRUE(s.hasFont);
      EXPECT_EQ(s.font.name, "Times New Roman");
      EXPECT_EQ(s.font.size, 11);
      EXPECT_FALSE(s.font.bold || s.font.italic || s.font.underline || s.font.strikethrough);
      EXPECT_EQ(s.color, 0u);
      EXPECT_EQ(s.hAlign, 3);
      EXPECT_EQ(s.vAlign, 2);
    }
  }
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 7);
  EXPECT_EQ(g.selStartRow(), 1);
  EXPECT_EQ(g.selEndRow(), 1);
  EXPECT_EQ(g.selStartCol(), 7);
  EXPECT_EQ(g.selEndCol(), 7);
  // The headings in the report font too, plain, in dark blue.
  const ui::CellStyle& heads = g.colHeadingStyle();
  EXPECT_EQ(heads.font, (ui::Font{"Times New Roman", 11}));
  EXPECT_EQ(heads.color, ui::rgb(0, 0, 128));
  EXPECT_TRUE(d.host.failures().empty());
}

// The expiry list stands from the main window's left edge wherever that was moved, 1.1 times
// as wide as the pick list (7995 x 1.1 = 8794.5 twips); its contracts in the report font, plain,
// black and centred, the marks in dark red, the headings in dark blue.
TEST(OptDataTest, TheExpiryListStandsAtTheMainWindowsLeftInTheReportFont) {
  Desk d;
  d.state.Font1Name = "Courier New";
  d.state.Font1Size = "8";
  d.state.Font2Name = "Times New Roman";
  d.state.Font2Size = "11";
  writeBytes(d.data("Growth.Opt"), optImage(opening("CB", "XYZKO1", 1, "C100", 10, 6, 1000, 100)) +
                                       optImage(opening("WP", "XYZKP4", 1, "P5", 5, 5, 200, 40)));
  d.open();
  ui::Form& main = d.sys->frame().window();
  for (const int left : {1515, 0}) {
    SCOPED_TRACE(left);
    main.move(left, 600, main.width(), main.height());
    bool listed = false;
    d.host.onModal("OptBuys", [&](ui::Form& f) {
      listed = true;
      auto& list = static_cast<OptBuys&>(f);
      EXPECT_EQ(list.left(), left);
      EXPECT_EQ(list.width(), 8794);
      const ui::Grid& g = list.SS6;
      ASSERT_EQ(g.maxRow(), 2);
      for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 9; ++c) {
          SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
          const ui::CellStyle& s = g.cellStyle(r, c);
          ASSERT_TRUE(s.hasFont);
          EXPECT_EQ(s.font, (ui::Font{"Times New Roman", 11}));
          EXPECT_EQ(s.color, c == 9 ? ui::rgb(192, 0, 0) : 0u);
          EXPECT_EQ(s.hAlign, 3);
          EXPECT_EQ(s.vAlign, 2);
        }
      }
      EXPECT_EQ(g.colHeadingStyle().font, (ui::Font{"Times New Roman", 11}));
      EXPECT_EQ(g.colHeadingStyle().color, ui::rgb(0, 0, 128));
      EXPECT_EQ(g.row(), 1);
      EXPECT_EQ(g.col(), 9);
      input::choose(list.ocClse);
    });
    d.choose(8);
    EXPECT_TRUE(listed);
    d.choose(0);
  }
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A written call exercised for 3 of its 10 contracts: the parcel list sells the 3000 shares,
// and only then is the exercise saved, at its share of the premium, with no posting of its own.
TEST(OptDataTest, AWrittenCallExercisedSellsThroughTheParcelList) {
  Desk d;
  Opt wc = opening("WC", "XYZKO1", 1, "W1", 10, 10, 2500, 250);
  wc.avgUnit = 0.25f;
  writeBytes(d.data("Growth.Opt"), optImage(wc));
  d.holdShares(3000);
  auto& w = d.open();
  d.choose(11);
  d.code("XYZKO1");
  OptBuys* list = d.listContracts();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->caption(), "Written CALL - Open Contracts");
  list->SS6.doubleClickCell(1, 7);
  EXPECT_EQ(w.Text7.text(), "W-CALL Exercised");
  d.enter(w.Text4, "15/12/04");
  d.enter(w.Text9, "3");
  EXPECT_EQ(w.Label18.caption(), "3000");
  EXPECT_EQ(w.Text12.text(), "13500.00");
  bool listed = false;
  d.host.onModal("BuyList", [&](ui::Form& f) {
    listed = true;
    auto& parcels = static_cast<entry::BuyList&>(f);
    EXPECT_EQ(parcels.Label1.caption(), "Current Holdings for XYZ");
    input::click(parcels.Command1);
  });
  input::click(w.Command1);
  EXPECT_TRUE(listed);
  const std::string bytes = d.file("Growth.Opt");
  ASSERT_EQ(bytes.size(), 424u);
  const auto ec = core::OptionRecord::read(std::string_view(bytes).substr(212));
  EXPECT_EQ(ec.OptType, "EC");
  EXPECT_EQ(ec.Contracts, rt::Currency::fromInt(3));
  EXPECT_EQ(ec.TotalUnits, rt::Currency::fromInt(3000));
  EXPECT_EQ(ec.CostClosed, rt::Currency::fromInt(750));
  EXPECT_EQ(ec.ProfitLoss, rt::Currency::fromInt(750));
  EXPECT_EQ(rt::trim(ec.OrigContractNo), "W1");
  EXPECT_EQ(core::OptionRecord::read(std::string_view(bytes).substr(0, 212)).OpenContracts,
            rt::Currency::fromInt(7));
  const std::string equ = d.file("Growth.Equ");
  ASSERT_EQ(equ.size(), 288u);
  EXPECT_EQ(equ[9], 'S');  // the parcel sold whole
  EXPECT_EQ(w.Text9.text(), "");
  EXPECT_TRUE(d.host.failures().empty());
}

// A bought call exercised: the pick fills the shares, the strike and the cost; fewer
// contracts rework them; more than are open is refused and nothing is written.
TEST(OptDataTest, ACallExercisedTakesItsFiguresFromThePick) {
  Desk d;
  const std::string before = optImage(opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253));
  writeBytes(d.data("Growth.Opt"), before);
  auto& w = d.open();
  d.choose(2);
  d.code("XYZKO1");
  OptBuys* list = d.listContracts();
  ASSERT_NE(list, nullptr);
  list->SS6.doubleClickCell(1, 7);
  d.enter(w.Text4, "15/12/04");  // the pick leaves the focus in the contract date
  struct Case {
    const char* contracts;
    const char* shares;
    const char* total;
  };
  const Case cases[] = {{nullptr, "10000", "45000.00"}, {"4", "4000", "18000.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shares);
    if (c.contracts) d.enter(w.Text9, c.contracts);
    EXPECT_EQ(w.Label18.caption(), c.shares);
    EXPECT_EQ(w.Text12.text(), c.total);
    EXPECT_EQ(w.Text10.text(), "4.50");
    EXPECT_EQ(w.Text7.text(), "CALL Exercised");
  }
  EXPECT_EQ(w.Label19.caption(), "4.50");
  d.enter(w.Text9, "12");
  d.saveRefused("You are exercising more contracts than you have");
  EXPECT_EQ(d.file("Growth.Opt"), before);
  EXPECT_FALSE(d.exists("Growth.Equ"));
  EXPECT_EQ(w.activeControl(), &w.Text1);
  EXPECT_EQ(w.Text9.text(), "12");
  EXPECT_TRUE(d.host.failures().empty());
}

// Selling more contracts than are open asks first: No writes nothing, keeps every box as typed
// and sends the person back to the code; Yes saves.
TEST(OptDataTest, NoToSellingMoreThanIsOpenLeavesTheEntryWithTheFocusInTheCode) {
  Desk d;
  const std::string before = optImage(opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253));
  writeBytes(d.data("Growth.Opt"), before);
  auto& w = d.open();
  d.choose(1);
  d.code("XYZKO1");
  OptBuys* list = d.listContracts();
  ASSERT_NE(list, nullptr);
  list->SS6.doubleClickCell(1, 7);
  d.enter(w.Text4, "1/6/04");
  d.enter(w.Text6, "S1");
  d.enter(w.Text9, "12");
  d.enter(w.Text10, "310");
  const std::string question = "You have sold more than you have.\r\nAre you sure this is correct?";
  d.host.expectMessage(question, ui::vbNo);
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Selling Options");
  EXPECT_EQ(d.file("Growth.Opt"), before);
  EXPECT_EQ(w.activeControl(), &w.Text1);
  EXPECT_EQ(w.Text9.text(), "12");
  EXPECT_EQ(w.Text14.text(), "C100");
  d.host.expectMessage(question, ui::vbYes);
  d.saveExpectingNotice();
  EXPECT_EQ(d.file("Growth.Opt").size(), 424u);
  EXPECT_TRUE(d.host.failures().empty());
}

// Each exercise, keyed in with Enter through every box to SAVE after an opening typed in the
// same window at a price per option of 1.50 and 100 units per contract (150.00 a contract):
// leaving the units box keeps the strike of 45.00, so 3 contracts of 100 shares cost 13,500.00
// plus 11.00 brokerage, or bring 13,500.00 less it. The opening, the exercise, the shares and
// the bank line are all as worked by hand. The last case is a call exercised in a fresh window.
TEST(OptDataTest, EachExerciseSavesTheStrikeItShows) {
  using entry_test::LedgerLine;
  struct Case {
    const char* what;
    int opening, exercise;  // type buttons
    const char* openingType;
    const char* type;
    const char* memo;
    bool typedOpening;
    bool buysShares;
    const char* total;
    LedgerLine openingLine;
    LedgerLine exerciseLine;
  };
  const LedgerLine bought{" Bought  3   XYZKO1", 450, 0};
  const LedgerLine written{" Written  3   XYZKO1", 0, 450};
  const LedgerLine exercised{" Exercised  3   XYZKO1", 13511, 0};
  const LedgerLine sold{"Sold   300   XYZ", 0, 13489};
  const Case cases[] = {
      {"call exercised", 0, 2, "CB", "CE", "CALL Exercised", true, true, "13511.00", bought,
       exercised},
      {"put exercised", 3, 5, "PB", "PE", "PUT Exercised", true, false, "13489.00", bought, sold},
      {"written call exercised", 6, 11, "WC", "EC", "W-CALL Exercised", true, false, "13489.00",
       written, sold},
      {"written put exercised", 7, 12, "WP", "EP", "W-PUT Exercised", true, true, "13511.00",
       written, exercised},
      {"call exercised in a fresh window", 0, 2, "CB", "CE", "CALL Exercised", false, true,
       "13511.00", bought, exercised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    d.bankLedgers();
    // The opening: 3 contracts of 100 units at 1.50 an option, 450.00 in all.
    Opt open;
    open.code = "XYZKO1";
    open.date = "20040301";
    open.type = c.openingType;
    open.expiry = "18/12/04";
    open.strike = 45;
    open.contractNo = "C1";
    open.open = 3;
    open.contracts = 3;
    open.price = 150;
    open.total = 450;
    open.avgContract = 150;
    open.perContract = 100;
    open.units = 300;
    open.avgUnit = 1.5f;
    open.link = 1;
    open.bank = "1";
    open.mark = "7";
    std::string ledger;
    if (!c.typedOpening) {
      writeBytes(d.data("Growth.Opt"), optImage(open));
      ledger = entry_test::ledgerImages("20040301", {c.openingLine});
      writeBytes(d.data("Growth.b1"), ledger);
    }
    if (!c.buysShares) d.holdShares(300);
    auto& w = d.open();
    if (c.typedOpening) {
      d.choose(c.opening);
      input::focus(w.Text1);
      input::type(w.Text1, "XYZKO1");
      d.press("~18/12/04~45~^a1/3/04~~1~C1~~3~1.50~");
      EXPECT_EQ(w.Text10.text(), "1500.00");
      d.press("~~~~~^a100~");
      EXPECT_EQ(w.Text10.text(), "150.00");
      EXPECT_EQ(w.Text12.text(), "450.00");
      ASSERT_EQ(w.activeControl(), &w.Command1);
      bool saved = false;
      d.host.onModal("RecSav", [&](ui::Form&) {
        saved = true;
        d.app.advance(600);
      });
      d.press("~");
      ASSERT_TRUE(saved);
      Opt alone = open;
      alone.mark = "";  // a file of one record is left as written; the next sort stamps it
      ASSERT_EQ(d.file("Growth.Opt"), optImage(alone));
      ledger = entry_test::ledgerImages("20040301", {c.openingLine});
      ASSERT_EQ(d.file("Growth.b1"), ledger);
    } else {
      input::focus(w.Text20);
      input::type(w.Text20, "1");
    }
    // The exercise: its type, the code's Enter (or the original reference's first focus)
    // opens the open contracts, and the pick fills the contracts, units and the strike.
    d.choose(c.exercise);
    input::focus(w.Text1);
    if (!c.typedOpening) input::type(w.Text1, "XYZKO1");
    d.press("~");
    auto* list = static_cast<OptBuys*>(d.app.find("OptBuys"));
    ASSERT_NE(list, nullptr);
    list->SS6.doubleClickCell(1, 7);
    ASSERT_EQ(w.activeControl(), &w.Text4);
    EXPECT_EQ(w.Text10.text(), "45.00");
    EXPECT_EQ(w.Text8.text(), "100");
    d.press("15/12/04~~~~~~~11~~~");
    EXPECT_EQ(w.Text12.text(), c.total);
    ASSERT_EQ(w.activeControl(), &w.Text8);
    d.press("~");
    EXPECT_EQ(w.Text10.text(), "45.00");
    EXPECT_EQ(w.Text12.text(), c.total);
    ASSERT_EQ(w.activeControl(), &w.Command1);
    bool shown = false;
    if (c.buysShares) {
      d.host.onModal("RecSav", [&](ui::Form&) {
        shown = true;
        d.app.advance(600);
      });
    } else {
      d.host.onModal("BuyList", [&](ui::Form& f) {
        shown = true;
        input::click(static_cast<entry::BuyList&>(f).Command1);
      });
    }
    d.press("~");
    EXPECT_TRUE(shown);

    Opt closed = open;
    closed.open = 0;
    Opt ex;
    ex.code = "XYZKO1";
    ex.date = "20041215";
    ex.type = c.type;
    ex.expiry = "18/12/04";
    ex.strike = 45;
    ex.contracts = 3;
    ex.perContract = 100;
    ex.units = 300;
    ex.origNo = "C1";
    ex.memo = c.memo;
    ex.link = 1;
    ex.mark = "7";
    // The whole premium is closed: a profit of a written contract, a loss of a bought one.
    ex.costClosed = 450;
    ex.profit = c.type[0] == 'E' ? 450 : -450;
    if (c.type[0] == 'E') ex.origDate = "20040301";
    EXPECT_EQ(d.file("Growth.Opt"), optImage(closed) + optImage(ex));
    EXPECT_EQ(d.file("Growth.b1"), ledger + entry_test::ledgerImages("20041215", {c.exerciseLine}));
    if (c.buysShares) {
      entry_test::Lot shares;
      shares.code = "XYZ";
      shares.type = "B";
      shares.buyDate = "20041215";
      shares.units = 300;
      shares.price = 45;
      shares.costs = 11;
      shares.total = 13511;
      shares.auc = 45.0367f;  // 13,511.00 / 300
      shares.memo = "CALL exercised (C1)";
      shares.bank = "1";
      shares.indClass = 12;
      std::string expected = entry_test::lotImage(shares);
      expected[240] = '8';
      EXPECT_EQ(d.file("Growth.Equ"), expected);
    } else {
      const std::string equ = d.file("Growth.Equ");
      ASSERT_EQ(equ.size(), 288u);
      const auto parcel = core::TradingRecord::read(equ);
      EXPECT_EQ(parcel.TransType, "S");
      EXPECT_EQ(parcel.Units, rt::Currency::fromInt(300));
      EXPECT_EQ(parcel.SellDate, "20041215");
      EXPECT_EQ(parcel.SellPrice, rt::Currency::fromInt(45));
      EXPECT_EQ(parcel.SellCosts, rt::Currency::fromInt(11));
      EXPECT_EQ(parcel.SellTotal, rt::Currency::fromInt(13489));
      EXPECT_FLOAT_EQ(parcel.SellAUC, 44.9633f);  // 13,489.00 / 300
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Units per contract rework only this transaction's own price per option: a price per
// contract typed with no price per option stays, and a saved one's 1.50 is not the next's.
TEST(OptDataTest, UnitsPerContractReworkOnlyThisTransactionsPricePerOption) {
  Desk d;
  auto& w = d.open();
  d.enter(w.Text9, "2");
  d.enter(w.Text16, "1.5");
  d.enter(w.Text8, "100");
  EXPECT_EQ(w.Text10.text(), "150.00");
  input::click(w.Command3);  // RESET: a new transaction
  d.enter(w.Text9, "2");
  d.enter(w.Text10, "25");
  d.enter(w.Text11, "10");
  EXPECT_EQ(w.Text12.text(), "60.00");
  d.enter(w.Text8, "100");
  EXPECT_EQ(w.Text10.text(), "25.00");
  EXPECT_EQ(w.Text12.text(), "60.00");
  EXPECT_TRUE(d.host.failures().empty());
}

// A cash book that cannot be written: the error is shown, no "SAVED", every file as it was and
// the entry still on screen.
TEST(OptDataTest, AFailedSaveShowsTheErrorAndNoNotice) {
  Desk d;
  d.state.CashBookMode = -1;
  writeBytes(d.data("Growth.CB"), "");
  writeBytes(d.data("Growth.AL"), "");
  std::filesystem::permissions(d.data("Growth.CB"), std::filesystem::perms::owner_read);
  auto& w = d.open();
  d.code("XYZKO1");
  d.enter(w.Text2, "18/12/04");
  d.enter(w.Text3, "4.5");
  d.enter(w.Text4, "1/3/04");
  d.enter(w.Text20, "101");
  d.enter(w.Text6, "C100");
  d.enter(w.Text9, "10");
  d.enter(w.Text10, "250");
  d.enter(w.Text11, "30");
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations");  // the error reporter's message
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_FALSE(d.exists("Growth.Opt"));
  EXPECT_EQ(d.file("Growth.CB"), "");
  EXPECT_EQ(d.file("Growth.AL"), "");
  EXPECT_EQ(w.Text12.text(), "2530.00");
  EXPECT_TRUE(d.host.failures().empty());
}

// A sale of 4 of 10 calls whose rename of one file fails past the commit point is made: the
// entry is cleared, SAVE again stores nothing, and a sale of 2 more is stored beside it. The
// options file ends with the purchase (2 open), the two sales once each; the audit list with
// three entries.
TEST(OptDataTest, AnOptionSaleLeftUnfinishedIsStoredOnceAndTheNextBesideIt) {
  for (const std::string failing : {"Growth.Opt", "Growth.CB", "Growth.AL"}) {
    SCOPED_TRACE(failing);
    Desk d;
    scenario::AnswerOK answers;
    answers.app = &d.app;
    d.host.setResponder(&answers);
    d.state.CashBookMode = -1;
    auto& w = d.open();
    d.code("XYZKO1");
    d.enter(w.Text2, "18/12/04");
    d.enter(w.Text3, "4.50");
    d.enter(w.Text4, "1/3/04");
    d.enter(w.Text20, "101");
    d.enter(w.Text6, "C100");
    d.enter(w.Text9, "10");
    d.enter(w.Text10, "250");
    d.enter(w.Text11, "30");
    input::click(w.Command1);
    auto sell = [&](const char* contractNo, const char* contracts) {
      d.choose(1);
      input::focus(w.Text1);
      input::keys(w, "~");
      auto* list = static_cast<OptBuys*>(d.app.find("OptBuys"));
      ASSERT_NE(list, nullptr);
      list->SS6.clickCell(1, 7);
      list->SS6.doubleClickCell(1, 7);
      d.enter(w.Text4, "1/6/04");
      d.enter(w.Text20, "101");
      d.enter(w.Text6, contractNo);
      d.enter(w.Text9, contracts);
      d.enter(w.Text10, "310");
      d.enter(w.Text11, "37");
      input::click(w.Command1);
    };
    bool failOn = true;
    files::setRenameFault([&](std::string_view name) {
      return failOn && rt::upper(std::string(name)) == rt::upper(failing) ? EIO : 0;
    });
    const std::size_t before = d.host.messages().size();
    sell("S1", "4");
    failOn = false;
    ASSERT_GT(d.host.messages().size(), before);
    EXPECT_EQ(
        d.host.messages()[before].prompt.rfind("The save is not finished: \"" + failing + "\"", 0),
        0u)
        << d.host.messages()[before].prompt;
    EXPECT_EQ(w.Text9.text(), "");
    EXPECT_EQ(w.chosenRecord(), 0);
    input::click(w.Command1);  // SAVE again: nothing is left to store
    sell("S2", "2");
    files::setRenameFault({});

    const std::string bytes = d.file("Growth.Opt");
    ASSERT_EQ(bytes.size(), 3 * core::OptionRecord::kLength);
    std::vector<core::OptionRecord> stored;
    for (std::size_t at = 0; at < bytes.size(); at += core::OptionRecord::kLength)
      stored.push_back(core::OptionRecord::read(
          std::string_view(bytes).substr(at, core::OptionRecord::kLength)));
    EXPECT_EQ(stored[0].OptType, "CB");
    EXPECT_EQ(stored[0].OpenContracts, rt::Currency::fromInt(4));
    std::vector<std::string> sales;
    for (std::size_t i = 1; i < stored.size(); ++i)
      sales.push_back(stored[i].OptType + rt::trim(stored[i].ContractNo) + " " +
                      rt::trim(rt::str(stored[i].Contracts)));
    std::sort(sales.begin(), sales.end());
    EXPECT_EQ(sales, (std::vector<std::string>{"CSS1 4", "CSS2 2"}));
    EXPECT_EQ(d.file("Growth.AL").size(), 3 * core::AuditListEntry::kLength);
    EXPECT_EQ(d.file("Growth.CB").size(), 6 * core::CashBookLine::kLength);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Expiry: every open contract listed, two marked, the question answered Yes.
TEST(OptDataTest, ContractsMarkedExpiredAreClosed) {
  Desk d;
  Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 6, 1000, 100);
  Opt wp = opening("WP", "XYZKP4", 1, "P5", 5, 5, 200, 40);
  Opt gone = opening("CB", "XYZKO1", 2, "C200", 3, 3, 300, 100);
  gone.status = "X";
  writeBytes(d.data("Growth.Opt"), optImage(cb) + optImage(wp) + optImage(gone));
  auto& w = d.open();
  bool listed = false;
  d.host.onModal("OptBuys", [&](ui::Form& f) {
    listed = true;
    auto& list = static_cast<OptBuys&>(f);
    EXPECT_EQ(list.caption(), "ALL - Open Contracts");
    EXPECT_EQ(list.SS6.maxRow(), 2);
    EXPECT_EQ(list.SS6.textRC(2, 2), "XYZKP4");
    list.SS6.doubleClickCell(1, 9);
    list.SS6.doubleClickCell(2, 9);
    EXPECT_EQ(list.SS6.textRC(2, 9), "EXPIRED");
    d.host.expectMessage("SAVE changes to the records marked EXPIRED ?", ui::vbYes);
    input::choose(list.ocClse);
  });
  d.choose(8);
  EXPECT_TRUE(listed);
  EXPECT_FALSE(w.Command1.enabled());
  const std::string bytes = d.file("Growth.Opt");
  ASSERT_EQ(bytes.size(), 4u * 212);
  EXPECT_EQ(core::OptionRecord::read(std::string_view(bytes).substr(212, 212)).OptType, "CX");
  EXPECT_EQ(core::OptionRecord::read(std::string_view(bytes).substr(636, 212)).OptType, "WX");
  EXPECT_FALSE(d.exists("Growth.CB"));
  d.choose(0);
  EXPECT_TRUE(w.Command1.enabled());
}

// Marked contracts that another copy closed while the list stood open are passed over; when
// every one was, nothing is written and no "SAVED" shows. One still open is saved and announced.
TEST(OptDataTest, SavedShowsOnlyWhenAnExpiryWasWritten) {
  for (const bool oneStillOpen : {false, true}) {
    SCOPED_TRACE(oneStillOpen);
    Desk d;
    const Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 6, 1000, 100);
    const Opt wp = opening("WP", "XYZKP4", 2, "P5", 5, 5, 200, 40);
    writeBytes(d.data("Growth.Opt"), optImage(cb) + optImage(wp));
    Opt cbClosed = cb;
    cbClosed.open = 0;
    Opt wpClosed = wp;
    wpClosed.open = 0;
    const std::string closedElsewhere = optImage(cbClosed) + optImage(oneStillOpen ? wp : wpClosed);
    d.open();
    bool savedShown = false;
    d.host.onModal("OptBuys", [&](ui::Form& f) {
      auto& list = static_cast<OptBuys&>(f);
      list.SS6.doubleClickCell(1, 9);
      list.SS6.doubleClickCell(2, 9);
      writeBytes(d.data("Growth.Opt"), closedElsewhere);
      d.host.expectMessage("SAVE changes to the records marked EXPIRED ?", ui::vbYes);
      input::choose(list.ocClse);
      savedShown = d.app.find<services::RecSav>() != nullptr;
    });
    d.choose(8);
    EXPECT_EQ(savedShown, oneStillOpen);
    const std::string bytes = d.file("Growth.Opt");
    if (oneStillOpen) {
      ASSERT_EQ(bytes.size(), 3u * 212);
      int expiries = 0;
      for (std::size_t at = 0; at < bytes.size(); at += 212)
        expiries += core::OptionRecord::read(std::string_view(bytes).substr(at, 212)).OptType ==
                    "WX";
      EXPECT_EQ(expiries, 1);
    } else {
      EXPECT_EQ(bytes, closedElsewhere);
    }
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Marks set and removed again: the question, then "nothing marked", and the file untouched.
TEST(OptDataTest, MarksRemovedAgainChangeNothing) {
  Desk d;
  const std::string before = optImage(opening("CB", "XYZKO1", 1, "C100", 10, 6, 1000, 100));
  writeBytes(d.data("Growth.Opt"), before);
  d.open();
  d.host.onModal("OptBuys", [&](ui::Form& f) {
    auto& list = static_cast<OptBuys&>(f);
    list.SS6.doubleClickCell(1, 9);
    list.SS6.doubleClickCell(1, 9);
    d.host.expectMessage("SAVE changes to the records marked EXPIRED ?", ui::vbYes);
    d.host.expectMessage("No transactions are marked.\r\nNo changes made.");
    input::choose(list.ocClse);
  });
  d.choose(8);
  EXPECT_EQ(d.file("Growth.Opt"), before);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace options
