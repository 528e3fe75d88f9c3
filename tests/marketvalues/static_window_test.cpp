#include "marketvalues/static_window.h"

#include <gtest/gtest.h>

#include "core/shared_save.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "shell/main_window.h"
#include "tools_test_support.h"

namespace {

using marketvalues::StaticMV;
using marketvalues_test::readBytes;
using marketvalues_test::writeBytes;
namespace input = ui::input;

struct StaticDesk : marketvalues_test::Tools {
  StaticMV& open() {
    input::choose(app.form<shell::Main>().mnSMV);
    return app.form<StaticMV>();
  }
  std::string saved() { return readBytes(data("StaticMV.dat")); }
  static std::vector<std::string> column(const StaticMV& w, int col) {
    std::vector<std::string> out;
    for (int r = 1; r <= w.SS1.maxRow(); ++r) out.push_back(w.SS1.textRC(r, col));
    return out;
  }
};

TEST(StaticWindowTest, AnEmptyListTakesARowTypedIn) {
  StaticDesk d;
  auto& w = d.open();
  EXPECT_EQ(w.caption(), "Static Market Values List");
  EXPECT_EQ(d.state().OpenFormName, "StaticMV");
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.colText(2), "Amount");
  input::choose(w.smvAdd);
  EXPECT_EQ(w.SS1.maxRow(), 2);
  EXPECT_EQ(w.SS1.row(), 2);
  EXPECT_FALSE(w.listChanged());
  EXPECT_TRUE(w.SS1.editCell(2, 1, "wes"));
  EXPECT_TRUE(w.SS1.editCell(2, 2, "0.5"));
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"", "WES"}));
  EXPECT_EQ(w.SS1.textRC(2, 2), ".50");
  input::choose(w.smvSave);
  EXPECT_EQ(d.saved(), "WES,.50\r\n");
  EXPECT_FALSE(w.listChanged());
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<StaticMV>());
  EXPECT_EQ(d.state().OpenFormName, "");
  EXPECT_TRUE(d.host.failures().empty());
}

// Another program saved the list while this window had it open: the save says so and writes
// nothing; answered Yes, the list is read again.
TEST(StaticWindowTest, ASaveOverAnotherProgramsSaveIsRefused) {
  StaticDesk d;
  writeBytes(d.data("StaticMV.dat"), "WES,3\r\n");
  auto& w = d.open();
  EXPECT_TRUE(w.SS1.editCell(1, 2, "4"));
  writeBytes(d.data("StaticMV.dat"), "WES,3\r\nBHP,12.5\r\n");
  d.host.expectMessage(core::ChangedOnDiskMessage("The static values list"), ui::vbYes);
  input::choose(w.smvSave);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("StaticMV.dat")), "WES,3\r\nBHP,12.5\r\n");
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"WES", "BHP", ""}));
  EXPECT_FALSE(w.listChanged());
  input::choose(w.smvSave);
  EXPECT_EQ(readBytes(d.data("StaticMV.dat")), "WES,3\r\nBHP,12.5\r\n");
  EXPECT_TRUE(d.host.failures().empty());
}

// The same sheet as the market prices: in the last row a typed code goes on to its amount, and
// a typed amount to a new row.
TEST(StaticWindowTest, TheLastRowGoesOnFromTheCodeToItsAmountAndThenANewRow) {
  StaticDesk d;
  auto& w = d.open();
  input::choose(w.smvAdd);
  w.SS1.typeText("wes");
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_EQ(w.SS1.row(), 2);
  EXPECT_EQ(w.SS1.col(), 2);
  w.SS1.typeText("0.5");
  w.SS1.keyDown(ui::Grid::KeyTab);
  EXPECT_EQ(w.SS1.maxRow(), 3);
  EXPECT_EQ(w.SS1.row(), 3);
  EXPECT_EQ(w.SS1.col(), 1);
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"", "WES", ""}));
  EXPECT_EQ(w.SS1.textRC(2, 2), ".50");
  d.host.expectMessage("List has changed. Save changes?", ui::vbNo);
  input::closeBox(w);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(StaticWindowTest, AmountsNobodyEditedAreSavedAsRead) {
  StaticDesk d;
  writeBytes(d.data("StaticMV.dat"), "wes,3\r\nBHP,12.5\r\n");
  auto& w = d.open();
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"WES", "BHP", ""}));
  EXPECT_EQ(StaticDesk::column(w, 2), (std::vector<std::string>{"3.00", "12.50", ""}));
  EXPECT_TRUE(w.SS1.editCell(3, 1, "x"));
  EXPECT_TRUE(w.SS1.editCell(3, 2, "1,234.5"));
  EXPECT_EQ(w.SS1.textRC(3, 2), "1234.50");
  d.host.expectMessage("Price must be numeric.");
  w.SS1.editCell(3, 2, "abc");
  EXPECT_EQ(w.SS1.textRC(3, 2), "1234.50");
  EXPECT_TRUE(w.SS1.editCell(1, 2, "4"));
  input::choose(w.smvSort);  // the empty row stays last
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"BHP", "WES", "X"}));
  input::choose(w.smvSave);
  EXPECT_EQ(d.saved(), "BHP,12.5\r\nWES,4.00\r\nX,1234.50\r\n");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(StaticWindowTest, ClosingAsksOnlyAfterAnEditOrADeletion) {
  struct Case {
    const char* what;
    std::function<void(StaticMV&)> act;
    bool asks;
  };
  const Case cases[] = {
      {"add row and sort",
       [](StaticMV& w) {
         input::choose(w.smvAdd);
         input::choose(w.smvSort);
       },
       false},
      {"an edit that changed nothing", [](StaticMV& w) { w.SS1.editCell(1, 1, "BHP"); }, true},
      {"a refused edit", [](StaticMV& w) { w.SS1.editCell(1, 2, "x"); }, true},
  };
  for (const Case& c : cases) {
    StaticDesk d;
    writeBytes(d.data("StaticMV.dat"), "BHP,1\r\n");
    auto& w = d.open();
    if (std::string(c.what) == "a refused edit") d.host.expectMessage("Price must be numeric.");
    c.act(w);
    if (c.asks) d.host.expectMessage("List has changed. Save changes?", ui::vbYes);
    input::closeBox(w);
    EXPECT_FALSE(d.app.loaded<StaticMV>()) << c.what;
    EXPECT_EQ(d.saved(), "BHP,1\r\n") << c.what;
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty()) << c.what;
  }
}

TEST(StaticWindowTest, DeletingRowsAsksFirst) {
  StaticDesk d;
  writeBytes(d.data("StaticMV.dat"), "A,1\r\nB,2\r\nC,3\r\nD,4\r\nE,5\r\n");
  auto& w = d.open();
  w.SS1.selectCells(2, 1, 4, 2);
  d.host.expectMessage("Delete items 2 to 4 ?", ui::vbCancel);
  input::choose(w.smvDel);
  EXPECT_EQ(w.SS1.maxRow(), 6);
  w.SS1.selectCells(2, 1, 4, 2);
  d.host.expectMessage("Delete items 2 to 4 ?", ui::vbOK);
  input::choose(w.smvDel);
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"A", "E", ""}));
  EXPECT_EQ(w.SS1.row(), 2);
  w.SS1.clickCell(3, 1);
  d.host.expectMessage("Delete row 3 ?", ui::vbOK);
  input::choose(w.smvDel);
  EXPECT_EQ(w.SS1.maxRow(), 2);
  EXPECT_EQ(w.SS1.row(), 2);
  EXPECT_TRUE(w.listChanged());
  input::choose(w.smvSave);
  EXPECT_EQ(d.saved(), "A,1\r\nE,5\r\n");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(StaticWindowTest, ARightClickOffersDeletionAlone) {
  StaticDesk d;
  writeBytes(d.data("StaticMV.dat"), "A,1\r\nB,2\r\n");
  auto& w = d.open();
  w.SS1.rightClickCell(0, 1);  // the heading strip: nothing
  w.SS1.clickCell(2, 2);
  d.host.expectPopup("smvDel");
  d.host.expectMessage("Delete row 2 ?", ui::vbOK);
  w.SS1.rightClickCell(2, 2);
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"A", ""}));
  EXPECT_TRUE(w.smvAdd.visible());
  EXPECT_TRUE(w.smvSort.visible());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(StaticWindowTest, PrintsTheShownListUnderItsHeading) {
  StaticDesk d;
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  writeBytes(d.data("StaticMV.dat"), "BHP,12.5\r\n");
  auto& w = d.open();
  d.host.answerPrinterDialog(true);
  input::choose(w.smvPrint);
  ui::printer().setDevice(nullptr);
  ASSERT_EQ(device->docs.size(), 1u);
  const auto texts = device->docs[0].pages.at(0).textList();
  const auto has = [&texts](const std::string& part) {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("Static Market Values List"));
  EXPECT_TRUE(has("12.50"));
  // The amount as read is kept beside the shown one and never printed.
  for (const std::string& t : texts) EXPECT_NE(t, "12.5");
  EXPECT_FALSE(w.listChanged());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
