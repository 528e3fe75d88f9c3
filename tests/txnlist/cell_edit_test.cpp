// Editing the trading grid in place as a person does it: the cell chosen, Enter, the text
// typed over, Enter; refusals answered; the row recalculated after an accepted edit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dates_numbers.h"
#include "core/record_image.h"
#include "lists/codes_window.h"
#include "lists/windows.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "services/recalc.h"
#include "shell/shell_test_support.h"
#include "txnlist/cell_edit.h"
#include "txnlist/list_form.h"
#include "txnlist/list_look.h"

namespace {

using txnlist_test::ListForm;

// The vector counts from 0 and the grid's columns from 1, so row[5] is what the tests read as
// column 6 (units, "100") and row[6] as column 7 (the price, "2.00"). The figures have to agree
// with one another: 100 x 2.00 is the 200.00 in column 18, and the recalculation tests work out
// their totals from them.
std::vector<std::string> Purchase() {
  std::vector<std::string> row(35);
  row[0] = "1";
  row[1] = "XYZ";
  row[2] = "B";
  row[3] = "3/4/05";
  row[4] = "1";
  row[5] = "100";
  row[6] = "2.00";
  row[17] = "200.00";
  row[18] = "2.00";
  row[20] = "";
  row[34] = "000";
  return row;
}

// Puts one purchase, its total row and an empty row in a grid and attaches the editing to it. The
// hooks write what they are told into the members below, so a test reads the effect of an edit
// from changes and marked as well as from the cells.
class TradingEditing : public shell_test::ShellTest {
 protected:
  ListForm* form = nullptr;
  std::unique_ptr<txnlist::TradingCellEditing> editing;
  // Read through a hook whenever the editing asks, so a test can turn it off or on between two
  // edits without building the editing again.
  bool editable = true;
  int changes = 0;
  // One entry for each call of the marking hook, in call order: the row and the columns reported
  // for it.
  std::vector<std::pair<int, std::vector<int>>> marked;
  int data = 0, total = 0;

  void SetUp() override {
    start();
    core::SetNumberFormats(state());
    app.define<ListForm>("ListForm");
    form = &app.form<ListForm>();
    form->show();
    data = form->addRow(Purchase());
    total = form->addTotal();
    form->addRow({});  // the empty row after the list
    // maxRow() is the empty row here because that row has just been added; run any earlier, this
    // would take the height from the total row instead.
    form->SS1.setRowHeight(form->SS1.maxRow(), 0);
    // The hooks hold this fixture's pointer. The editing is a member of the fixture, so it is
    // destroyed before the base class and the application and grid that come with it.
    editing = std::make_unique<txnlist::TradingCellEditing>(
        *sys, form->SS1,
        txnlist::TradingCellEditing::Hooks{
            [this] { return editable; }, [] { return txnlist_test::kNormalHeight; },
            [this] { ++changes; },
            [this](int row, const std::vector<int>& cols) { marked.emplace_back(row, cols); }});
  }

  // Enter on the cell, and, when an edit opened, the text typed over the cell's and Enter.
  bool enter(int row, int col, const std::optional<std::string>& typed = {}) {
    // The result tells whether an edit opened, not whether the text was accepted: a refused text
    // also gives true and leaves the grid editing, so callers look at editing() to tell the two
    // apart.
    ui::Grid& g = form->SS1;
    ui::input::focus(g);
    {
      // Each Enter is a user event of its own, and the braces end it before the grid is asked
      // whether it is editing.
      ui::Application::UserEvent event(app);
      g.clickCell(row, col);
      g.keyDown(13);
    }
    if (!g.editing()) return false;
    // Without a text the edit is left open, and the caller has to cancel it before going to
    // another cell.
    if (typed) {
      ui::Application::UserEvent event(app);
      g.setEditText(*typed);
      g.keyDown(13);
    }
    return true;
  }
  std::string cell(int row, int col) { return form->SS1.textRC(row, col); }
  // Both the solid pattern and the colour are needed; a cell holding the colour under another
  // pattern does not count as shaded.
  bool shaded(int row, int col) {
    return form->SS1.cellStyle(row, col).fillPattern == 1 &&
           form->SS1.cellStyle(row, col).fillForeground == txnlist::kEditedShade;
  }
};

// Tries a column that takes no edit, a row that takes none and a list that takes none, with one
// cell that does open in between to show that the helper itself works.
TEST_F(TradingEditing, EnterOpensOnlyTheEditableCellsOfAnEditableList) {
  EXPECT_FALSE(enter(data, 1));   // Item
  EXPECT_FALSE(enter(data, 19));  // Buy AUC
  EXPECT_FALSE(enter(total, 6));  // a total row
  EXPECT_FALSE(enter(1, 6));      // the heading row
  EXPECT_TRUE(enter(data, 30));
  form->SS1.CancelCellEdit();
  // Column 6 of this row does open in other tests, so the refusal that follows comes from the
  // hook's answer alone.
  editable = false;
  EXPECT_FALSE(enter(data, 6));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(TradingEditing, RefusalsKeepTheOldTextAndTheEditOpen) {
  struct Case {
    int col;
    std::string typed, message;
  };
  // The large numbers sit just past what a field can hold. Money kept as a 64-bit count of
  // ten-thousandths ends at 922337203685477.5807, so 922337203685478 is too big; single precision
  // ends near 3.4e38 and a double near 1.8e308, which rules out 1e39 and 1e400. 32768 and
  // 2147483648 are one more than the largest signed 16-bit and 32-bit integers.
  const Case cases[] = {
      {3, "s", "Invalid Transaction Type"},
      {3, "z", "Invalid Transaction Type"},
      {3, "M", "Invalid Transaction Type"},
      {4, "31/2/05", "Not a valid date"},
      {4, "", "Not a valid date"},
      {21, "soon", "Not a valid date"},
      {7, "two", "Data must be numeric."},
      {25, "1.2.3", "Data must be numeric."},
      {20, "$5", "Data must be numeric."},
      // Past the field the save reads the cell into: money, single precision, doubles.
      {8, "1e400", "Data must be numeric."},
      {8, "922337203685478", "Data must be numeric."},
      {7, "1e39", "Data must be numeric."},
      {27, "-1E39", "Data must be numeric."},
      {22, "1e39", "Data must be numeric."},
      {29, "-922337203685478", "Data must be numeric."},
      // Columns that take any text: a number their field cannot hold.
      {5, "32768", "Data must be numeric."},
      {5, "1e400", "Data must be numeric."},
      {6, "922337203685478", "Data must be numeric."},
      {6, "-1E400", "Data must be numeric."},
      {35, "2147483648", "Data must be numeric."},
      {6, "1e20 units", "Data must be numeric."},  // the units are the number it starts with
  };
  for (const Case& c : cases) {
    // Taken afresh for each case, as the same row serves them all and must come out of each
    // refusal unchanged.
    const std::string before = cell(data, c.col);
    // The message comes up while enter() is still running, so its answer has to be arranged
    // beforehand.
    host.expectMessage(c.message, ui::vbOK);
    ASSERT_TRUE(enter(data, c.col, c.typed)) << c.col;
    host.verifyDone();
    EXPECT_TRUE(form->SS1.editing()) << c.col;
    EXPECT_TRUE(editing->editCellAllowed()) << c.col;
    EXPECT_TRUE(shaded(data, c.col)) << c.col;  // shaded even though refused
    // The refused text is still in the open edit; cancelling brings back the cell's own text for
    // the comparison and frees the grid for the next case.
    form->SS1.CancelCellEdit();
    EXPECT_EQ(cell(data, c.col), before) << c.col;
  }
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(TradingEditing, AcceptedTextsAreNormalisedAndMarkTheListChanged) {
  struct Case {
    int col;
    std::string typed, shown;
  };
  // Dates are read day first and shown with a two-digit year, codes are trimmed and put in
  // capitals, and the class id is padded to three digits. An empty text becomes ".00" in column 9
  // but "0" in column 26, while column 30 keeps even its trailing space.
  const Case cases[] = {
      {3, " b ", "B"}, {3, "2", "2"},           {4, "1 July 2005", "1/7/05"},
      {9, "", ".00"},  {7, "1,000", "1000.00"}, {35, "12", "012"},
      {26, "", "0"},   {28, "-5", "-5"},        {30, "Left as typed ", "Left as typed "},
  };
  for (const Case& c : cases) {
    // The count runs on through the cases, so each one is measured from its own start and has to
    // add exactly one.
    const int before = changes;
    ASSERT_TRUE(enter(data, c.col, c.typed)) << c.col;
    EXPECT_FALSE(form->SS1.editing()) << c.col;
    EXPECT_EQ(cell(data, c.col), c.shown) << c.col;
    EXPECT_EQ(changes, before + 1) << c.col;
    // Whatever recalculation an edit calls for is finished by the time enter() returns.
    EXPECT_FALSE(editing->recalcPending()) << c.col;
  }
  EXPECT_TRUE(host.failures().empty());
}

// The cost goes into the total and from there into the unit cost: 100 x 2.00 + 12.50 = 212.50, and
// 212.50 / 100 = 2.125, shown with its third decimal rather than rounded to two.
TEST_F(TradingEditing, BuyCostsRecalculateTheRowAndShadeWhatChanged) {
  ASSERT_TRUE(enter(data, 8, "12.5"));
  EXPECT_EQ(cell(data, 8), "12.50");
  EXPECT_EQ(cell(data, 18), "212.50");
  EXPECT_EQ(cell(data, 19), "2.125");
  for (int c : {8, 18, 19}) EXPECT_TRUE(shaded(data, c)) << c;
  for (int c : {6, 7, 9, 20}) EXPECT_FALSE(shaded(data, c)) << c;
  ASSERT_EQ(marked.size(), 1u);
  // The edited column and the recalculated ones arrive in a single call, not one call for each
  // cell.
  EXPECT_EQ(marked[0], (std::pair<int, std::vector<int>>{data, {8, 18, 19}}));
  // Recalculating writes to columns 18 and 19, yet the current cell must still be the one that was
  // edited.
  EXPECT_EQ(form->SS1.row(), data);
  EXPECT_EQ(form->SS1.col(), 8);
  EXPECT_TRUE(host.failures().empty());
}

// A stored amount at or past the limit the list reads its records by is refused as the cell's
// edit; a price or units whose recalculated total would reach it leave the row as it was,
// told once, and count as no edit.
TEST_F(TradingEditing, AFigurePastTheStoredAmountLimitIsToldAndTheRowKept) {
  constexpr const char* kTooLarge = "Amounts must be below 100000000000";
  // These are refused for the figure typed. 900000000000000 still fits money, so it gets the
  // limit's message and not the numeric one; 100000000000 shows that the limit itself is already
  // too much, and the negative case that the sign makes no difference.
  const struct {
    int col;
    const char* typed;
  } refused[] = {{6, "900000000000000"}, {8, "100000000000"}, {18, "-100000000000"}};
  for (const auto& c : refused) {
    host.expectMessage(kTooLarge, ui::vbOK);
    ASSERT_TRUE(enter(data, c.col, c.typed)) << c.col;
    host.verifyDone();
    EXPECT_TRUE(form->SS1.editing()) << c.col;
    form->SS1.CancelCellEdit();
  }
  // Each of these figures is acceptable by itself and fails through the total: 100 x 1e13 = 1e15
  // is past money's range, 100 x 1e10 = 1e12 is past the limit, and 99999999999 x 2.00 =
  // 199999999998 is too.
  const struct {
    const char* what;
    int col;
    const char* typed;
  } kept[] = {{"a price making a total past money's range", 7, "1e13"},
              {"a price making a total past the limit", 7, "1e10"},
              {"units making a total past the limit", 6, "99999999999"}};
  for (const auto& c : kept) {
    SCOPED_TRACE(c.what);
    // A change of units brings up the Recalc question before the total is worked out and a change
    // of price does not, so the answer is set up for the units case alone.
    if (c.col == 6)
      host.onModal("Recalc", [](ui::Form& f) {
        ui::input::click(static_cast<services::Recalc&>(f).Command2);  // TOTAL COST
      });
    host.expectMessage(kTooLarge, ui::vbOK);
    ASSERT_TRUE(enter(data, c.col, c.typed));
    host.verifyDone();
    // Here the edit has closed, unlike the refusals above, so there is nothing to cancel and the
    // old figures must already be back in the row.
    EXPECT_FALSE(form->SS1.editing());
    EXPECT_EQ(cell(data, 6), "100");
    EXPECT_EQ(cell(data, 7), "2.00");
    EXPECT_EQ(cell(data, 18), "200.00");
    EXPECT_EQ(cell(data, 19), "2.00");
  }
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(marked.empty());
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(TradingEditing, ClearingASectionDateAsksFirst) {
  // Written straight into the grid, so the date is there to be removed without having counted as
  // an edit.
  form->SS1.setTextRC(data, 10, "1/9/05");
  // Answering No works like a refusal: the edit stays open on the empty text, and the date returns
  // once it is cancelled.
  host.expectMessage(txnlist::kDateRemovedQuestion, ui::vbNo);
  ASSERT_TRUE(enter(data, 10, ""));
  host.verifyDone();
  EXPECT_TRUE(form->SS1.editing());
  form->SS1.CancelCellEdit();
  EXPECT_EQ(cell(data, 10), "1/9/05");
  EXPECT_EQ(changes, 0);

  host.expectMessage(txnlist::kDateRemovedQuestion, ui::vbYes);
  ASSERT_TRUE(enter(data, 10, ""));
  host.verifyDone();
  EXPECT_EQ(cell(data, 10), "");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(host.failures().empty());
}

// With TOTAL COST chosen the price stands and the total follows the units: 150 x 2.00 = 300.00,
// which leaves the unit cost at 300.00 / 150 = 2.00.
TEST_F(TradingEditing, UnitsAskTheQuestion) {
  host.onModal("Recalc", [](ui::Form& f) {
    ui::input::click(static_cast<services::Recalc&>(f).Command2);  // TOTAL COST
  });
  ASSERT_TRUE(enter(data, 6, "150"));
  host.verifyDone();
  EXPECT_EQ(cell(data, 6), "150");
  EXPECT_EQ(cell(data, 18), "300.00");
  EXPECT_EQ(cell(data, 19), "2.00");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(TradingEditing, ACodePickedLandsInTheCellThatAsked) {
  lists::DefineListWindows(*sys);
  ui::Grid& g = form->SS1;
  auto doubleClick = [&](int row, int col) {
    ui::Application::UserEvent event(app);
    g.doubleClickCell(row, col);
  };
  const std::string codes = state().PortfolioDataFolder + "ASXCodes.lst";
  // The file exists but holds no record. The message then takes the place of the picker, and the
  // request does not count as a change.
  shell_test::writeBytes(codes, "");
  host.expectMessage("ASX List empty");
  doubleClick(data, 2);
  host.verifyDone();
  EXPECT_EQ(app.find<lists::ASXList>(), nullptr);
  EXPECT_EQ(changes, 0);

  core_test::Image asx;
  // Each record is 6 + 30 + 1 + 3 + 64 = 104 characters, and the fields must be added in this
  // order because the reader has nothing but position to go by.
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  asx.text("BHP", 6).text("Bhp Billiton", 30).text("", 1).text("005", 3).text("", 64);
  shell_test::writeBytes(codes, asx.bytes());
  editable = false;
  doubleClick(data, 2);
  EXPECT_EQ(app.find<lists::ASXList>(), nullptr);
  editable = true;
  doubleClick(data, 2);
  EXPECT_EQ(changes, 1);  // opening the picker counts as a change
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0], (std::pair<int, std::vector<int>>{data, {2}}));
  auto* list = app.find<lists::ASXList>();
  ASSERT_TRUE(list);
  {
    ui::Application::UserEvent event(app);
    g.clickCell(data, 30);  // the person moves on before picking
  }
  // The picker's first record is on row 1, so row 2 is BHP. The code must go to the cell that was
  // double-clicked, although column 30 is the current one by now.
  list->SS1.doubleClickCell(2, 1);
  EXPECT_EQ(cell(data, 2), "BHP");
  EXPECT_EQ(cell(data, 30), "");
  EXPECT_TRUE(host.failures().empty());
}

// A class list line whose id no number can hold offers nothing, and the classes after it are
// still offered (the list's own window names the line).
TEST_F(TradingEditing, TheClassBoxPassesOverAnIdBeyondEveryNumber) {
  for (const std::string& id :
       {std::string("1E400"), std::string("-1E400"), std::string(400, '9')}) {
    SCOPED_TRACE(id.substr(0, 20));
    shell_test::writeBytes(program() + "IndClass.dat",
                           "005,Banks\r\n" + id + ",Odd\r\n012,Mining \r\n");
    ui::ComboBox& box = form->Combo1;
    // The same box is used for all three ids; it is emptied so that the count of 3, the prompt and
    // the two usable classes, belongs to this pass.
    box.Clear();
    txnlist::IndustryClassBox classes(*sys, form->SS1, box);
    classes.fill();
    ASSERT_EQ(box.listCount(), 3);
    EXPECT_EQ(box.List(1), "005   Banks");
    EXPECT_EQ(box.List(2), "012   Mining");
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(TradingEditing, TheClassBoxNamesTheClassOfTheIndCell) {
  shell_test::writeBytes(program() + "IndClass.dat", "005,Banks\r\n012,Mining \r\n");
  ui::ComboBox& box = form->Combo1;
  // Hidden at the start, so finding it visible later can only come from the click on the class
  // cell.
  box.setVisible(false);
  // After fill() the test calls nothing on this object; the clicks reach it through the grid it
  // was given, so it has to exist while they are made.
  txnlist::IndustryClassBox classes(*sys, form->SS1, box);
  classes.fill();
  ASSERT_EQ(box.listCount(), 3);
  EXPECT_EQ(box.List(0), "Industry Classification Types");
  EXPECT_EQ(box.List(2), "012   Mining");
  auto click = [&](int row, int col) {
    ui::Application::UserEvent event(app);
    form->SS1.clickCell(row, col);
  };
  // "012" after the edit of "12" names Mining; an unknown class and other cells hide the box
  ASSERT_TRUE(enter(data, 35, "12"));
  EXPECT_EQ(cell(data, 35), "012");
  click(data, 35);
  EXPECT_TRUE(box.visible());
  // Entry 0 is the prompt and entry 1 Banks, which puts Mining at 2.
  EXPECT_EQ(box.listIndex(), 2);
  click(data, 34);
  EXPECT_FALSE(box.visible());
  form->SS1.setTextRC(data, 35, "007");
  click(data, 35);
  EXPECT_FALSE(box.visible());
  click(1, 35);  // the heading row's "Ind" cell
  EXPECT_FALSE(box.visible());
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
