// "Edit Selected Transaction" against a stand-in of the equity edit dialog: a function of the
// editor's type that checks what it was handed and answers as the dialog would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records.h"
#include "core/state.h"
#include "platform/ui/grid.h"
#include "shell/shell_test_support.h"
#include "txnlist/list_form.h"
#include "txnlist/open_row.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;
using txnlist::ListKind;
using txnlist_test::ListForm;

TEST(EditDialogBoxes, ClosedBoxesFollowTheType) {
  auto range = [](int a, int b, std::vector<int> v = {}) {
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  EXPECT_EQ(txnlist::ClosedTradingBoxes("B"), range(20, 28, range(9, 16)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("1"), range(20, 28, range(9, 16)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("2"), range(20, 28, range(13, 16)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("3"), range(20, 28));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("Z"), range(6, 19));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("M"), range(30, 34, range(4, 28)));
  EXPECT_EQ(txnlist::ClosedTradingBoxes("S"), std::vector<int>{});
  EXPECT_EQ(txnlist::ClosedTradingBoxes(" B"), std::vector<int>{});  // compared as it stands

  const std::pair<int, int> dividendBoxes[] = {{1, 0},   {9, 8},   {19, 18}, {20, 29},
                                               {21, 32}, {22, 33}, {23, -1}};
  for (const auto& [col, box] : dividendBoxes)
    EXPECT_EQ(txnlist::BoxOfColumn(ListKind::Dividends, col), box) << col;
  EXPECT_EQ(txnlist::BoxOfColumn(ListKind::Trading, 35), 34);

  core::State state;
  for (auto& h : state.ExtendedDividendHeadings) h[0] = "unnamed";
  state.ExtendedDividendHeadings[1][0] = " Special ";
  const auto captions = txnlist::DividendBoxCaptions(state);
  ASSERT_EQ(captions.size(), 22u);
  EXPECT_EQ(captions[7], (std::pair<int, std::string>{7, "Imp. Credit"}));
  EXPECT_EQ(captions[9], (std::pair<int, std::string>{9, "D1"}));
  EXPECT_EQ(captions[10], (std::pair<int, std::string>{10, " Special "}));
  EXPECT_EQ(captions[18], (std::pair<int, std::string>{18, "D10"}));
  EXPECT_EQ(captions[21], (std::pair<int, std::string>{33, "Conf"}));
}

core::AuditListEntry Entry(const std::string& date, long long amount, int debit, int credit) {
  core::AuditListEntry e;
  e.TransDate = date;
  e.Reference = "direct";
  e.Amount = rt::Currency::fromInt(amount);
  e.DebitAccount = rt::Currency::fromInt(debit);
  e.CreditAccount = rt::Currency::fromInt(credit);
  e.Particulars = "Buy XYZ";
  e.Spare = std::string(35, '\0');
  return e;
}

class OpeningARow : public shell_test::ShellTest {
 protected:
  ListForm* form = nullptr;
  int data = 0, total = 0;
  std::vector<txnlist::RowEdit> handed;
  std::vector<std::pair<int, std::vector<int>>> changed;
  std::vector<std::vector<files::FileBytes>> saves;
  int afterSaves = 0;
  txnlist::RowEditOutcome answer;

  void SetUp() override {
    start();
    state().CurrentPortfolio = "Growth";
    app.define<ListForm>("ListForm");
    form = &app.form<ListForm>();
    form->show();
    form->SS1.setTextRC(1, 8, "Buy \r\nCosts");
    data = form->addRow({"7", "XYZ", "B", "3/4/05", "1", "100", "2.00", " 9.95 "});
    total = form->addTotal();
    form->addRow({});
    answer.afterSave = [this] { ++afterSaves; };
  }
  txnlist::RowEditor standIn() {
    return [this](services::System& s, const txnlist::RowEdit& edit) {
      EXPECT_EQ(s.state.DialogCode, 0);
      handed.push_back(edit);
      s.state.DialogCode = answer.dialogCode;
      return answer;
    };
  }
  txnlist::OpenRowHooks hooks() {
    return {[this](int row, const std::vector<int>& cols) { changed.emplace_back(row, cols); },
            [this](const std::vector<files::FileBytes>& also) {
              saves.push_back(also);
              return true;
            }};
  }
  void open(int row, const txnlist::RowEditor& editor) {
    form->SS1.SetActiveCell(row, 3);
    txnlist::OpenRowInEditor(*sys, form->SS1, ListKind::Trading, editor, hooks());
  }
};

TEST_F(OpeningARow, OnlyDataRowsOpenAndTheRowIsHandedTrimmed) {
  open(total, standIn());
  open(1, standIn());
  open(form->SS1.maxRow(), standIn());
  EXPECT_TRUE(handed.empty());
  open(data, standIn());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].kind, ListKind::Trading);
  EXPECT_EQ(handed[0].row, data);
  ASSERT_EQ(handed[0].cells.size(), 35u);
  EXPECT_EQ(handed[0].cells[0], "7");
  EXPECT_EQ(handed[0].cells[7], "9.95");
  EXPECT_EQ(handed[0].headings[7], "Buy \r\nCosts");
  EXPECT_EQ(state().DialogCode, 0);
  EXPECT_TRUE(saves.empty());  // closed with "Close": nothing written
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(form->SS1.textRC(data, 8), " 9.95 ");

  host.expectMessage("The transaction edit dialog is not available yet.");
  open(data, {});
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(OpeningARow, AChangeIsWrittenIntoTheRowAndBothListsSaved) {
  answer.dialogCode = 69;
  answer.changed.resize(35);
  answer.changed[7] = "12.50";
  answer.changed[17] = "212.50";
  open(data, standIn());
  EXPECT_EQ(form->SS1.textRC(data, 8), "12.50");
  EXPECT_EQ(form->SS1.textRC(data, 18), "212.50");
  EXPECT_EQ(form->SS1.textRC(data, 7), "2.00");
  EXPECT_EQ(changed, (std::vector<std::pair<int, std::vector<int>>>{{data, {8, 18}}}));
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_TRUE(saves[0].empty());
  EXPECT_EQ(afterSaves, 1);
  EXPECT_EQ(state().DialogCode, 0);
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(OpeningARow, AuditItemsAreRewrittenOnlyWhereTheyStillHoldWhatTheDialogRead) {
  const std::string path = state().PortfolioDataFolder + "Growth.AL";
  const core::AuditListEntry first = Entry("20050403", 200, 530, 101);
  const core::AuditListEntry second = Entry("20050404", 50, 530, 102);
  core::AuditListEntry edited = first;
  edited.Amount = rt::Currency::fromInt(210);
  writeBytes(path, first.write() + second.write());

  answer.dialogCode = 69;
  answer.changed.resize(35);
  answer.audit = {{1, first, edited}};
  open(data, standIn());
  ASSERT_EQ(saves.size(), 1u);
  ASSERT_EQ(saves[0].size(), 1u);
  EXPECT_EQ(saves[0][0].path, path);
  EXPECT_EQ(saves[0][0].bytes, edited.write() + second.write());

  // The item changed meanwhile: nothing is saved, the row keeps the edit.
  answer.audit = {{2, first, edited}};
  host.expectMessage(
      "Audit list item 2 has changed since the transaction was opened.\r\nNothing has been saved.");
  open(data, standIn());
  host.verifyDone();
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_EQ(afterSaves, 1);
  EXPECT_EQ(readBytes(path), first.write() + second.write());
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
