// "Edit Selected Transaction" against a stand-in of the equity edit dialog: a function of the
// editor's type that checks what it was handed and answers as the dialog would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <utility>

#include "core/state.h"
#include "platform/ui/grid.h"
#include "shell/shell_test_support.h"
#include "txnlist/list_form.h"
#include "txnlist/open_row.h"

namespace {

using txnlist::ListKind;
using txnlist_test::ListForm;

TEST(EditDialogBoxes, ClosedBoxesFollowTheType) {
  // Appends a to b after whatever v already holds, so the inner call supplies the lower boxes:
  // range(20, 28, range(9, 16)) is 9 to 16 followed by 20 to 28. The vectors are compared in
  // order, so the lists must come out ascending.
  auto range = [](int a, int b, std::vector<int> v = {}) {
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  EXPECT_EQ(txnlist::ClosedTradingBoxes("B"), range(20, 28, range(9, 16)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("1"), range(20, 28, range(9, 16)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("2"), range(20, 28, range(13, 16)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("3"), range(20, 28));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("Z"), range(6, 19));
  // Box 29 is the gap between the two runs and stays open for this type, as do boxes 0 to 3.
  EXPECT_EQ(txnlist::ClosedTradingBoxes("M"), range(30, 34, range(4, 28)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("S"), std::vector<int>{});
  EXPECT_EQ(txnlist::ClosedTradingBoxes(" B"), std::vector<int>{});  // compared as it stands

  // Up to column 19 the box is the column less one; columns 20 to 22 jump to 29, 32 and 33, and a
  // column past those gives -1.
  const std::pair<int, int> dividendBoxes[] = {{1, 0},   {9, 8},   {19, 18}, {20, 29},
                                               {21, 32}, {22, 33}, {23, -1}};
  for (const auto& [col, box] : dividendBoxes)
    EXPECT_EQ(txnlist::BoxOfColumn(ListKind::Dividends, col), box) << col;
  EXPECT_EQ(txnlist::BoxOfColumn(ListKind::Trading, 35), 34);

  core::State state;
  // "unnamed" marks a heading without a name of its own, and its caption falls back to "D" and its
  // position counted from 1. Index 0 thus gives "D1" in box 9 and index 9 gives "D10" in box 18,
  // while the named index 1 keeps its blanks.
  for (auto& h : state.ExtendedDividendHeadings) h[0] = "unnamed";
  state.ExtendedDividendHeadings[1][0] = " Special ";
  const auto captions = txnlist::DividendBoxCaptions(state);
  ASSERT_EQ(captions.size(), 22u);
  EXPECT_EQ(captions[7], (std::pair<int, std::string>{7, "Imp. Credit"}));
  EXPECT_EQ(captions[9], (std::pair<int, std::string>{9, "D1"}));
  EXPECT_EQ(captions[10], (std::pair<int, std::string>{10, " Special "}));
  EXPECT_EQ(captions[18], (std::pair<int, std::string>{18, "D10"}));
  // Captions run in column order but carry box numbers, so the entry at index 21, for column 22,
  // belongs to box 33.
  EXPECT_EQ(captions[21], (std::pair<int, std::string>{33, "Conf"}));
}

class OpeningARow : public shell_test::ShellTest {
 protected:
  ListForm* form = nullptr;
  int data = 0, total = 0;
  std::vector<txnlist::RowEdit> handed;
  std::vector<std::pair<int, std::vector<int>>> changed;
  std::vector<txnlist::RowEditOutcome> saves;
  txnlist::RowEditOutcome answer;

  void SetUp() override {
    start();
    state().CurrentPortfolio = "Growth";
    app.define<ListForm>("ListForm");
    form = &app.form<ListForm>();
    form->show();
    form->SS1.setTextRC(1, 8, "Buy \r\nCosts");
    // Lands on row 2, with the total on 3 and the blank row last. The blanks around 9.95 are there
    // to show that trimming affects only the copy handed over.
    data = form->addRow({"7", "XYZ", "B", "3/4/05", "1", "100", "2.00", " 9.95 "});
    total = form->addTotal();
    form->addRow({});
  }
  txnlist::RowEditor standIn() {
    return [this](services::System& s, const txnlist::RowEdit& edit) {
      // A code left over from an earlier dialog could be taken for this one's answer, so it must
      // be 0 on entry.
      EXPECT_EQ(s.state.DialogCode, 0);
      handed.push_back(edit);
      // The code is given both in the shared state and in the outcome, and the tests expect the
      // state's copy to be back at 0 afterwards.
      s.state.DialogCode = answer.dialogCode;
      return answer;
    };
  }
  txnlist::OpenRowHooks hooks() {
    return {[this](int row, const std::vector<int>& cols) { changed.emplace_back(row, cols); },
            [this](txnlist::RowEditOutcome outcome) { saves.push_back(std::move(outcome)); },
            {}};
  }
  void open(int row, const txnlist::RowEditor& editor) {
    // The row to open is taken from the active cell, so this has to come before the call.
    form->SS1.SetActiveCell(row, 3);
    txnlist::OpenRowInEditor(*sys, form->SS1, ListKind::Trading, editor, hooks());
  }
};

TEST_F(OpeningARow, OnlyDataRowsOpenAndTheRowIsHandedTrimmed) {
  // Total, heading and closing blank row are each tried, and none may reach the editor.
  open(total, standIn());
  open(1, standIn());
  open(form->SS1.maxRow(), standIn());
  EXPECT_TRUE(handed.empty());
  open(data, standIn());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].kind, ListKind::Trading);
  EXPECT_EQ(handed[0].row, data);
  // SetUp filled eight cells, yet all 35 columns are handed over; index 0 is column 1, so cells[7]
  // is column 8.
  ASSERT_EQ(handed[0].cells.size(), 35u);
  EXPECT_EQ(handed[0].cells[0], "7");
  EXPECT_EQ(handed[0].cells[7], "9.95");
  EXPECT_EQ(handed[0].headings[7], "Buy \r\nCosts");
  EXPECT_EQ(state().DialogCode, 0);
  EXPECT_TRUE(saves.empty());  // closed with "Close": nothing written
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(form->SS1.textRC(data, 8), " 9.95 ");

  host.expectMessage("The transaction edit dialog is not available yet.");
  // An empty editor produces the message instead of a call.
  open(data, {});
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(OpeningARow, AChangeIsWrittenIntoTheRowAndBothListsSaved) {
  answer.dialogCode = 69;
  // One entry per column, again counted from 0: index 7 goes to column 8 and index 17 to column
  // 18. Entries not assigned leave their cells alone, which is why column 7 still reads 2.00.
  answer.changed.resize(35);
  answer.changed[7] = "12.50";
  answer.changed[17] = "212.50";
  open(data, standIn());
  EXPECT_EQ(form->SS1.textRC(data, 8), "12.50");
  EXPECT_EQ(form->SS1.textRC(data, 18), "212.50");
  EXPECT_EQ(form->SS1.textRC(data, 7), "2.00");
  // One call carries both columns, numbered as in the grid.
  EXPECT_EQ(changed, (std::vector<std::pair<int, std::vector<int>>>{{data, {8, 18}}}));
  ASSERT_EQ(saves.size(), 1u);  // the outcome goes to the save whole, audit items included
  EXPECT_EQ(saves[0].changed.size(), 35u);
  EXPECT_EQ(state().DialogCode, 0);
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
