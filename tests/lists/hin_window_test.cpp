#include "lists/hin_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "lists/brokers_window.h"
#include "lists/lists_test_support.h"
#include "platform/runtime/strings.h"
#include "platform/ui/input.h"
#include "services/picker.h"
#include "services/system.h"

namespace lists {
namespace {

using lists_test::readBytes;
using lists_test::writeBytes;
namespace input = ui::input;

// The window that asks the H.I.N list for a broker, as far as it writes into it.
struct PFData : ui::Form {
  ui::TextBox Text16{*this, "Text16"};
  PFData() : ui::Form("PFData") {}
};

struct HinWindow : lists_test::Desk {
  HinWindow() { app.define<PFData>("PFData"); }
  BrokerH& open() {
    auto& w = app.form<BrokerH>();
    w.show();
    return w;
  }
  // The data-entry window asks for a broker, holding `slot` in its broker box.
  BrokerH& pickFromDataEntry(const std::string& slot) {
    auto& entry = app.form<PFData>();
    entry.show();
    entry.Text16.setText(slot);
    state.BrokerNumber = rt::trim(entry.Text16.text());
    state.BrokerPickMode = true;
    state.CallSource = "DataEntry";
    sys->pickers.ask(BrokerH::kPickerName, services::PickTarget::box(entry.Text16));
    return open();
  }
};

TEST(HinWindowTest, NoFileShowsSixBlankRowsAndAnUntouchedCloseWritesNothing) {
  HinWindow d;
  d.host.expectMessage("There are no H.I.N. entries for this portfolio");
  auto& w = d.open();
  EXPECT_EQ(w.caption(), "Growth");
  EXPECT_EQ(d.host.messages().at(0).title, "H.I.N / Broker");
  EXPECT_EQ(d.app.activeControl(), &w.Text1[0]);
  input::click(w.Command1);
  EXPECT_FALSE(d.app.loaded<BrokerH>());
  EXPECT_FALSE(files_test::onDisk(d.data("Growth.hin")));
  d.host.verifyDone();
}

// The data folder, or the folder above it, moved away by a writer of its parent as the list
// opens: the refusal names the folder that is not there (never the heading alone, nor a list
// with no entries), and nothing is written once it is back.
TEST(HinWindowTest, AListWhoseFolderIsAwayNamesTheFolder) {
  HinWindow d;
  const std::string folder = d.state.PortfolioDataFolder.substr(
      0, d.state.PortfolioDataFolder.size() - 1);
  writeBytes(d.data("Growth.hin"), "X1,B1\r\n");
  for (const std::string& moved : {folder, std::filesystem::path(folder).parent_path().string()}) {
    SCOPED_TRACE(moved);
    ASSERT_EQ(std::rename(moved.c_str(), (moved + ".away").c_str()), 0);
    d.host.expectMessage(
        "There is a file access problem. Check paths in Folder Locations\r\nthe folder " + folder +
        " is not there");
    d.open();
    if (d.app.loaded<BrokerH>()) d.app.unload<BrokerH>();
    ASSERT_EQ(std::rename((moved + ".away").c_str(), moved.c_str()), 0);
    EXPECT_EQ(readBytes(d.data("Growth.hin")), "X1,B1\r\n");
    d.host.verifyDone();
  }
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(HinWindowTest, ABlankRowKeepsTheRowsBelowInTheirSlots) {
  HinWindow d;
  d.host.expectMessage("There are no H.I.N. entries for this portfolio");
  auto& w = d.open();
  input::type(w.Text1[0], "X111");
  input::type(w.Text2[0], "b1");
  input::type(w.Text1[2], "X333");
  input::type(w.Text2[2], "B3");
  input::click(w.Command1);
  EXPECT_EQ(readBytes(d.data("Growth.hin")), "X111,b1\r\n,\r\nX333,B3\r\n");

  auto& again = d.open();
  EXPECT_EQ(again.Text1[2].text(), "X333");
  EXPECT_EQ(again.Text2[1].text(), "");
  EXPECT_TRUE(d.host.failures().empty());
}

// Every pair typed away: the file saved holds no line, and the next opening says there are no
// entries, as for a portfolio that never had any.
TEST(HinWindowTest, AListClearedAndSavedOpensAsNoEntries) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,B1\r\n,\r\nX3,B3\r\n");
  auto& w = d.open();
  for (ui::TextBox* box : {&w.Text1[0], &w.Text2[0], &w.Text1[2], &w.Text2[2]}) {
    input::focus(*box);
    input::keys(w, "{END}+{HOME}{DEL}");
    EXPECT_EQ(box->text(), "");
  }
  input::click(w.Command1);
  EXPECT_TRUE(files_test::onDisk(d.data("Growth.hin")));
  EXPECT_EQ(readBytes(d.data("Growth.hin")), "");

  d.host.expectMessage("There are no H.I.N. entries for this portfolio");
  d.open();
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The program ending over the list, which has no save question: only pairs typed since the list
// was read are said to be lost; pairs only read are in the file still, and nothing is written.
TEST(HinWindowTest, TheProgramEndingSaysLostOnlyWhatWasTyped) {
  struct Case {
    const char* what;
    const char* typed;  // into the second H.I.N box ("" for nothing)
    bool told;
  };
  const Case cases[] = {
      {"pairs only read", "", false},
      {"a pair typed beside them", "X2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HinWindow d;
    writeBytes(d.data("Growth.hin"), "X1,B1\r\n");
    auto& w = d.open();
    if (*c.typed) input::type(w.Text1[1], c.typed);
    if (c.told) d.host.expectMessage("Nothing was saved: the changes to the H.I.N list are lost.");
    EXPECT_TRUE(w.unload(ui::vbFormMDIForm));
    EXPECT_EQ(d.host.messages().size(), c.told ? 1u : 0u);
    EXPECT_FALSE(d.app.loaded<BrokerH>());
    EXPECT_EQ(readBytes(d.data("Growth.hin")), "X1,B1\r\n");
    d.host.verifyDone();
  }
}

TEST(HinWindowTest, SeparatorsCannotBeTyped) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,B1\r\n");
  auto& w = d.open();
  input::type(w.Text1[1], "A,\"B");
  input::type(w.Text2[1], ",C");
  EXPECT_EQ(w.Text1[1].text(), "AB");
  EXPECT_EQ(w.Text2[1].text(), "C");
  EXPECT_EQ(d.host.beeps(), 3);
}

// A quote inside a stored value is the value's own: a save of another row keeps it.
TEST(HinWindowTest, ASaveKeepsAQuoteInsideAStoredValue) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "C\"D,B\"1\r\n");
  auto& w = d.open();
  EXPECT_EQ(w.Text1[0].text(), "C\"D");
  input::type(w.Text1[1], "X2");
  input::click(w.Command1);
  EXPECT_EQ(readBytes(d.data("Growth.hin")), "C\"D,B\"1\r\nX2,\r\n");
  d.host.verifyDone();
}

TEST(HinWindowTest, PickingAnotherSlotAsksFirst) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,B1\r\nX2,B2\r\nX3,B3\r\n");
  auto& w = d.pickFromDataEntry("3");
  EXPECT_EQ(d.app.activeControl(), &w.Text1[2]);
  input::click(w.Text1[4]);
  d.host.expectMessage("You are changing the HIN selection from 3 to 5\r\nIs this correct ?",
                       ui::vbYes);
  input::click(w.Command1);
  EXPECT_EQ(d.host.lastMessage().title, "Portfolio Data Entry");
  EXPECT_EQ(d.app.form<PFData>().Text16.text(), "5");
  EXPECT_FALSE(d.app.loaded<BrokerH>());

  auto& no = d.pickFromDataEntry("5");
  input::click(no.Text2[0]);
  d.host.expectMessage("You are changing the HIN selection from 5 to 1\r\nIs this correct ?",
                       ui::vbNo);
  input::click(no.Command1);
  EXPECT_EQ(d.app.form<PFData>().Text16.text(), "5");
  d.host.verifyDone();
}

// The broker number the asking window holds may come from a damaged file: one past every number
// is no slot, and picking a row asks as for any other slot. So is a fraction typed into the box,
// even one a slot or 0 would be cut to: the window opens with the focus where a slot number it
// does not have leaves it, in no slot's row.
TEST(HinWindowTest, ANumberPastEverySlotIsAnotherSlot) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,B1\r\nX2,B2\r\n");
  // The row whose H.I.N box holds the focus, -1 for none.
  const auto focusRow = [&d](BrokerH& w) {
    for (int i = 0; i < 6; ++i)
      if (d.app.activeControl() == &w.Text1[i]) return i;
    return -1;
  };
  auto& seven = d.pickFromDataEntry("7");
  const int noSlot = focusRow(seven);
  input::closeBox(seven);
  for (const char* held : {"9E999", "-9E999", "9E99", "2.5", "0.5"}) {
    SCOPED_TRACE(held);
    auto& w = d.pickFromDataEntry(held);
    EXPECT_EQ(focusRow(w), noSlot);
    input::click(w.Text1[1]);
    d.host.expectMessage("You are changing the HIN selection from " + std::string(held) +
                             " to 2\r\nIs this correct ?",
                         ui::vbYes);
    input::click(w.Command1);
    EXPECT_EQ(d.app.form<PFData>().Text16.text(), "2");
    EXPECT_FALSE(d.app.loaded<BrokerH>());
  }
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(HinWindowTest, PickingTheHeldSlotOrIntoAnEmptyBoxAsksNothing) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,B1\r\n");
  auto& same = d.pickFromDataEntry("3");
  input::click(same.Command1);
  EXPECT_EQ(d.app.form<PFData>().Text16.text(), "3");

  auto& empty = d.pickFromDataEntry(" ");
  input::click(empty.Command1);  // no row entered: row 1
  EXPECT_EQ(d.app.form<PFData>().Text16.text(), "1");
  EXPECT_TRUE(d.host.messages().empty());
}

TEST(HinWindowTest, AClosedPickerWithoutSaveHandsBackNothing) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,B1\r\nX2,B2\r\n");
  auto& w = d.pickFromDataEntry(" ");
  input::click(w.Text1[1]);
  d.app.unload<BrokerH>();
  EXPECT_EQ(d.app.form<PFData>().Text16.text(), " ");
  EXPECT_FALSE(d.sys->pickers.asked(BrokerH::kPickerName));
  EXPECT_TRUE(d.host.messages().empty());
}

TEST(HinWindowTest, DoubleClickOnACodeOpensTheBrokersListOrTheDetails) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,\r\nx2,abc\r\n");
  auto& w = d.open();
  input::dblClick(w.Text2[0]);
  EXPECT_TRUE(d.app.loaded<Broker3>());
  EXPECT_EQ(d.state.DialogCode, 2);
  EXPECT_EQ(d.state.CallerCode, 0);
  d.app.unload<Broker3>();

  d.host.expectMessage("No details for this broker");
  input::dblClick(w.Text2[1]);
  auto& details = *d.app.find<Broker1>();
  EXPECT_EQ(d.state.CallerCode, 1);
  EXPECT_EQ(details.Text7.text(), "ABC");
  EXPECT_EQ(details.Label10.caption(), "X2");
  EXPECT_EQ(d.state.BrokersFile, d.program("brokers.dat"));
  input::click(details.Command1);
  EXPECT_EQ(readBytes(d.program("brokers.dat")), ",,,,,ABC\r\n");
  EXPECT_FALSE(d.app.loaded<Broker1>());
  d.host.verifyDone();
}

struct DetailsWindow : HinWindow {
  BrokerH* list = nullptr;
  Broker1* details = nullptr;
  DetailsWindow() {
    writeBytes(data("Growth.hin"), "X1,B1\r\nX2,B2\r\n");
    writeBytes(program("brokers.dat"),
               "Ann,111,Co A,1 St,Town,b2\r\nBob,222,Co B,2 St,City,B1\r\n");
    list = &open();
    input::dblClick(list->Text2[1]);
    details = app.find<Broker1>();
  }
};

// A brokers list that cannot be read (a folder in its place) is told as the failure it is,
// never as a broker without details; closing the details writes nothing in its place.
TEST(BrokerDetailsTest, AnUnreadableBrokersListIsToldNotTakenForNoDetails) {
  HinWindow d;
  writeBytes(d.data("Growth.hin"), "X1,B1\r\n");
  std::filesystem::create_directories(d.program("brokers.dat"));
  auto& w = d.open();
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nbrokers.dat is not an "
      "ordinary file");
  input::dblClick(w.Text2[0]);
  d.host.verifyDone();
  auto* details = d.app.find<Broker1>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->Text7.text(), "B1");
  EXPECT_EQ(details->Text2.text(), "");
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nbrokers.dat is not an "
      "ordinary file");
  input::click(details->Command1);
  d.host.verifyDone();
  EXPECT_TRUE(std::filesystem::is_directory(d.program("brokers.dat")));
  EXPECT_FALSE(d.app.loaded<Broker1>());
}

TEST(BrokerDetailsTest, ShowsTheFirstLineOfTheCodeAndWritesAChangedCodeBack) {
  DetailsWindow d;
  ASSERT_TRUE(d.details);
  EXPECT_EQ(d.details->Text2.text(), "Ann");
  EXPECT_EQ(d.details->Text6.text(), "Town");
  input::type(d.details->Text3, "9,9");
  EXPECT_EQ(d.host.beeps(), 1);
  d.details->Text7.setText(" b7 ");
  input::type(d.details->Text7, "");
  input::leave(d.details->Text7);
  EXPECT_EQ(d.list->Text2[1].text(), "b7");
  EXPECT_TRUE(d.list->changed());
  input::click(d.details->Command1);
  EXPECT_EQ(
      readBytes(d.program("brokers.dat")),
      "Ann,111,Co A,1 St,Town,b2\r\nBob,222,Co B,2 St,City,B1\r\nAnn,99111,Co A,1 St,Town,b7\r\n");
}

TEST(BrokerDetailsTest, MovingToAnotherWindowSavesAndCloses) {
  DetailsWindow d;
  d.details->Text2.setText("Anne");
  input::click(d.list->Text1[0]);
  EXPECT_FALSE(d.app.loaded<Broker1>());
  EXPECT_EQ(readBytes(d.program("brokers.dat")),
            "Anne,111,Co A,1 St,Town,b2\r\nBob,222,Co B,2 St,City,B1\r\n");
}

TEST(BrokerDetailsTest, ABlankCodeIsRefusedAndNothingIsWritten) {
  DetailsWindow d;
  d.details->Text7.setText("  ");
  d.details->Text2.setText("Lost");
  d.host.expectMessage("BROKER P.I.N or Code must be entered");
  input::click(d.details->Command1);
  EXPECT_EQ(d.host.lastMessage().title, "Save Broker Details");
  EXPECT_FALSE(d.app.loaded<Broker1>());
  EXPECT_EQ(d.list->Text2[1].text(), "B2");
  EXPECT_EQ(readBytes(d.program("brokers.dat")),
            "Ann,111,Co A,1 St,Town,b2\r\nBob,222,Co B,2 St,City,B1\r\n");
  d.host.verifyDone();
}

}  // namespace
}  // namespace lists
