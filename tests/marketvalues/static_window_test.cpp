#include "marketvalues/static_window.h"

#include <gtest/gtest.h>

#include "core/shared_save.h"
#include "marketvalues/static_values.h"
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
  EXPECT_EQ(w.SS1.textRC(2, 2), "0.50");
  input::choose(w.smvSave);
  EXPECT_EQ(d.saved(), "WES,0.50\r\n");
  EXPECT_FALSE(w.listChanged());
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<StaticMV>());
  EXPECT_EQ(d.state().OpenFormName, "");
  EXPECT_TRUE(d.host.failures().empty());
}

// The heading that says what the list is for: boxed, centred and transparent, the window's
// colour behind its words.
TEST(StaticWindowTest, TheHeadingIsBoxedCentredAndTransparent) {
  StaticDesk d;
  auto& w = d.open();
  EXPECT_EQ(w.Label1.borderStyle(), 1);
  EXPECT_EQ(w.Label1.alignment(), ui::Align::Center);
  EXPECT_FALSE(w.Label1.backStyleOpaque());
  input::closeBox(w);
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
  // Saved again as the list shows it.
  input::choose(w.smvSave);
  EXPECT_EQ(readBytes(d.data("StaticMV.dat")), "WES,3.00\r\nBHP,12.50\r\n");
  EXPECT_TRUE(d.host.failures().empty());
}

// Rows come only from Add Row: in the last row an edit ended with Enter or Tab keeps its cell
// and adds no row, and Tab past the last cell stays; Enter on a cell not in edit starts its
// edit. Above the last row the Enter that ends an edit goes down, and Tab along the row.
TEST(StaticWindowTest, TheLastRowKeepsItsCellAndAddsNoRow) {
  StaticDesk d;
  writeBytes(d.data("StaticMV.dat"), "BHP,1\r\n");
  auto& w = d.open();
  struct Step {
    const char* keys;  // "+": Edit > Add Row
    int row, col, maxRow;
    bool editing;
  };
  const Step steps[] = {
      {"{DOWN}", 2, 1, 2, false},   {"wes~", 2, 1, 2, false},  {"{TAB}", 2, 2, 2, false},
      {"0.5~", 2, 2, 2, false},     {"{TAB}", 2, 2, 2, false}, {"7{TAB}", 2, 2, 2, false},
      {"~", 2, 2, 2, true},         {"~", 2, 2, 2, false},     {"+", 3, 1, 3, false},
      {"anz{TAB}", 3, 2, 3, false}, {"{UP}", 2, 2, 3, false},  {"8~", 3, 2, 3, false},
      {"2~", 3, 2, 3, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    if (std::string(s.keys) == "+") input::choose(w.smvAdd);
    else input::keys(w, s.keys);
    EXPECT_EQ(w.SS1.editing(), s.editing);
    EXPECT_EQ(w.SS1.row(), s.row);
    EXPECT_EQ(w.SS1.col(), s.col);
    EXPECT_EQ(w.SS1.maxRow(), s.maxRow);
  }
  EXPECT_EQ(StaticDesk::column(w, 1), (std::vector<std::string>{"BHP", "WES", "ANZ"}));
  EXPECT_EQ(StaticDesk::column(w, 2), (std::vector<std::string>{"1.00", "8.00", "2.00"}));
  // A refused amount in the last row keeps the cell and what it held, and still no row.
  d.host.expectMessage("Price must be numeric.");
  input::keys(w, "x~");
  EXPECT_EQ(w.SS1.row(), 3);
  EXPECT_EQ(w.SS1.col(), 2);
  EXPECT_EQ(w.SS1.maxRow(), 3);
  EXPECT_EQ(w.SS1.textRC(3, 2), "2.00");
  d.host.expectMessage("List has changed. Save changes?", ui::vbYes);
  input::closeBox(w);
  d.host.verifyDone();
  EXPECT_EQ(d.saved(), "BHP,1.00\r\nWES,8.00\r\nANZ,2.00\r\n");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(StaticWindowTest, AmountsAreSavedAsTheListShowsThem) {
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
  EXPECT_EQ(d.saved(), "BHP,12.50\r\nWES,4.00\r\nX,1234.50\r\n");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Add Row gives every amount of the list the thousands form, those typed afterwards too; the
// save writes each without its separator. Before it, a typed amount keeps the list's own form.
TEST(StaticWindowTest, AddRowShowsTheAmountsInTheThousandsFormAndTheSaveWritesNone) {
  StaticDesk d;
  writeBytes(d.data("StaticMV.dat"), "wes,3\r\nBHP,1234.5\r\nCBA,.5\r\n");
  auto& w = d.open();
  EXPECT_EQ(StaticDesk::column(w, 2), (std::vector<std::string>{"3.00", "1234.50", ".50", ""}));
  EXPECT_TRUE(w.SS1.editCell(4, 2, "2345.5"));
  EXPECT_EQ(w.SS1.textRC(4, 2), "2345.50");
  input::choose(w.smvAdd);
  EXPECT_EQ(StaticDesk::column(w, 2),
            (std::vector<std::string>{"3.00", "1,234.50", "0.50", "2,345.50", ""}));
  EXPECT_TRUE(w.SS1.editCell(5, 1, "x"));
  const std::pair<const char*, const char*> cases[] = {
      {"1234.5", "1,234.50"},   {"0.5", "0.50"},
      {"12", "12.00"},          {"1234567.12345", "1,234,567.1235"},
      {"-1234.5", "-1,234.50"}, {"1,000", "1,000.00"}};
  for (const auto& [typed, shown] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_TRUE(w.SS1.editCell(5, 2, typed));
    EXPECT_EQ(w.SS1.textRC(5, 2), shown);
    input::choose(w.smvSave);
    std::string plain = shown;
    std::erase(plain, ',');
    EXPECT_EQ(d.saved(), "WES,3.00\r\nBHP,1234.50\r\nCBA,0.50\r\nX," + plain + "\r\n");
  }
  input::closeBox(w);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Another program's numbers in the list: one that no amount can hold is a damaged line, named
// with its line when the window opens and shown, valued and saved as it stands; the list's other
// amounts are kept and the file is rewritten only by a save. Texts that are no number read as
// the list's readers take them (no amount), and "1,000" by the pair rule: its comma ends the
// amount and "000" pairs with the next line's code.
TEST(StaticWindowTest, HostileNumbersAreNamedDamagedLinesAndTheRestIsKept) {
  const std::string digits400(400, '9');
  struct Case {
    std::string amount;
    bool damaged;
    std::vector<std::string> codes, amounts;
    std::int64_t x;     // X's amount, ten-thousandths
    std::string saved;  // after row 1's amount is typed as 2 and the list saved
  } cases[] = {
      {"1E400",
       true,
       {"BHP", "X", "WES", ""},
       {"1.50", "1E400", "3.00", ""},
       0,
       "BHP,2.00\r\nX,1E400\r\nWES,3.00\r\n"},
      {"-1E400",
       true,
       {"BHP", "X", "WES", ""},
       {"1.50", "-1E400", "3.00", ""},
       0,
       "BHP,2.00\r\nX,-1E400\r\nWES,3.00\r\n"},
      {digits400,
       true,
       {"BHP", "X", "WES", ""},
       {"1.50", digits400, "3.00", ""},
       0,
       "BHP,2.00\r\nX," + digits400 + "\r\nWES,3.00\r\n"},
      {"100000000000",
       true,
       {"BHP", "X", "WES", ""},
       {"1.50", "100000000000", "3.00", ""},
       0,
       "BHP,2.00\r\nX,100000000000\r\nWES,3.00\r\n"},
      {"-100000000000",
       true,
       {"BHP", "X", "WES", ""},
       {"1.50", "-100000000000", "3.00", ""},
       0,
       "BHP,2.00\r\nX,-100000000000\r\nWES,3.00\r\n"},
      {"99999999999.99",
       false,
       {"BHP", "X", "WES", ""},
       {"1.50", "99999999999.99", "3.00", ""},
       999999999999900,
       "BHP,2.00\r\nX,99999999999.99\r\nWES,3.00\r\n"},
      {"NaN",
       false,
       {"BHP", "X", "WES", ""},
       {"1.50", "NaN", "3.00", ""},
       0,
       "BHP,2.00\r\nWES,3.00\r\n"},
      {"inf",
       false,
       {"BHP", "X", "WES", ""},
       {"1.50", "inf", "3.00", ""},
       0,
       "BHP,2.00\r\nWES,3.00\r\n"},
      {"", false, {"BHP", "X", "WES", ""}, {"1.50", "", "3.00", ""}, 0, "BHP,2.00\r\nWES,3.00\r\n"},
      {"1,000",
       false,
       {"BHP", "X", "000", "3", ""},
       {"1.50", "1.00", "WES", "", ""},
       10000,
       "BHP,2.00\r\nX,1.00\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.substr(0, 20));
    StaticDesk d;
    const std::string file = "BHP,1.5\r\nX," + c.amount + "\r\nWES,3\r\n";
    writeBytes(d.data("StaticMV.dat"), file);
    if (c.damaged)
      d.host.expectMessage(
          "Some lines of StaticMV.dat are damaged:\r\nline 2: an amount at or past the limit of "
          "100000000000\r\n\r\nThey are shown as they stand, give no market value and are saved as "
          "they "
          "stand unless you change or delete them.");
    auto& w = d.open();
    d.host.verifyDone();
    if (c.damaged) {
      EXPECT_EQ(d.host.lastMessage().title, "Static Market Values");
    } else {
      EXPECT_TRUE(d.host.messages().empty());
    }
    EXPECT_EQ(StaticDesk::column(w, 1), c.codes);
    EXPECT_EQ(StaticDesk::column(w, 2), c.amounts);
    // The other codes keep their amounts, read once or code by code.
    const marketvalues::StaticValues once(d.state());
    EXPECT_EQ(once("BHP").raw(), 15000);
    EXPECT_EQ(once("X").raw(), c.x);
    EXPECT_EQ(marketvalues::StaticValue(d.state(), "BHP").raw(), 15000);
    EXPECT_EQ(marketvalues::StaticValue(d.state(), "X").raw(), c.x);
    const std::int64_t wes = c.codes[2] == "WES" ? 30000 : 0;
    EXPECT_EQ(once("WES").raw(), wes);
    EXPECT_EQ(marketvalues::StaticValue(d.state(), "WES").raw(), wes);
    EXPECT_EQ(d.saved(), file);
    EXPECT_TRUE(w.SS1.editCell(1, 2, "2"));
    input::choose(w.smvSave);
    EXPECT_EQ(d.saved(), c.saved);
    input::closeBox(w);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A typed number no amount can hold is refused as any amount too large is.
TEST(StaticWindowTest, ATypedAmountBeyondTheLimitIsRefused) {
  StaticDesk d;
  writeBytes(d.data("StaticMV.dat"), "BHP,1.5\r\n");
  auto& w = d.open();
  for (const std::string& typed :
       {std::string("1E400"), std::string("-1E400"), std::string(400, '9'), std::string("1E12"),
        std::string("100000000000"), std::string("(1E400)")}) {
    SCOPED_TRACE(typed.substr(0, 20));
    d.host.expectMessage("Amounts must be below 100000000000");
    w.SS1.editCell(1, 2, typed);
    d.host.verifyDone();
    EXPECT_EQ(w.SS1.textRC(1, 2), "1.50");
  }
  EXPECT_TRUE(w.SS1.editCell(1, 2, "99999999999.9999"));
  EXPECT_EQ(w.SS1.textRC(1, 2), "99999999999.9999");
  input::choose(w.smvSave);
  EXPECT_EQ(d.saved(), "BHP,99999999999.9999\r\n");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(StaticWindowTest, ClosingAsksOnlyAfterAnEditOrADeletion) {
  struct Case {
    const char* what;
    std::function<void(StaticMV&)> act;
    bool asks;  // and Yes saves the list as it shows it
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
    EXPECT_EQ(d.saved(), c.asks ? "BHP,1.00\r\n" : "BHP,1\r\n") << c.what;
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
  EXPECT_EQ(d.saved(), "A,1.00\r\nE,5.00\r\n");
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
  // The amount as the list shows it.
  for (const std::string& t : texts) EXPECT_NE(t, "12.5");
  EXPECT_FALSE(w.listChanged());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
