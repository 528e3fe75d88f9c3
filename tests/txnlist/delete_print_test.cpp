// Deleting rows of a list and printing it, on a grid laid out as the lists lay theirs out.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/state.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "shell/shell_test_support.h"
#include "txnlist/delete_rows.h"
#include "txnlist/list_form.h"
#include "txnlist/list_print.h"

namespace {

using txnlist::ListKind;
using txnlist_test::ListForm;

// Supplies the laid-out grid for the deleting tests and, through ListPrint, for the printing
// tests. Their expectations rest on the row numbers given in fill().
class ListRows : public shell_test::ShellTest {
 protected:
  ListForm* form = nullptr;
  void SetUp() override {
    start();
    app.define<ListForm>("ListForm");
    form = &app.form<ListForm>();
    form->show();
    fill();
  }
  void fill() {
    // Cuts the grid back to its heading, so that fill() can be called again after rows have been
    // deleted.
    form->SS1.setMaxRow(1);
    // 2 AAA, 3 total, 4 BBB, 5 BBB, 6 total, 7 TOTALS, 8 empty
    form->addRow({"1", "AAA"});
    form->addTotal();
    form->addRow({"2", "BBB"});
    form->addRow({"3", "BBB"});
    form->addTotal();
    form->addTotal("TOTALS");
    form->addRow({});
  }
  // Starts with the heading row, which is why the lists for column 1 begin with "Item".
  std::vector<std::string> column(int col) {
    std::vector<std::string> texts;
    for (int r = 1; r <= form->SS1.maxRow(); ++r) texts.push_back(form->SS1.textRC(r, col));
    return texts;
  }
  // The selection is one column wide, as the rows are what count. The result is empty when the
  // deletion is refused or the question is cancelled.
  std::optional<txnlist::RowSpan> remove(int r1, int r2, ListKind kind = ListKind::Trading) {
    form->SS1.selectCells(r1, 3, r2, 3);
    return txnlist::DeleteRows(app, form->SS1, kind);
  }
};

TEST_F(ListRows, OnlyTransactionsAreDeletedOne) {
  host.expectMessage("Only transactions can be deleted");
  EXPECT_FALSE(remove(3, 3));
  host.expectMessage("Only transactions can be deleted\r\n(click REFRESH to recalculate totals)");
  EXPECT_FALSE(remove(6, 6, ListKind::Dividends));
  host.expectMessage("Only transactions can be deleted");
  EXPECT_FALSE(remove(1, 1));  // the heading row
  // The question names the item number from column 1, so grid row 4 is asked about as row 2.
  host.expectMessage("Delete row 2 ?", ui::vbCancel);
  EXPECT_FALSE(remove(4, 4));
  host.verifyDone();
  EXPECT_EQ(form->SS1.maxRow(), 8);
  EXPECT_EQ(column(2), (std::vector<std::string>{"", "AAA", "", "BBB", "BBB", "", "", ""}));
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ListRows, ARangeNamesItsFirstAndLastTransactions) {
  struct Case {
    int r1, r2;
    std::string question;
    std::vector<std::string> left;  // column 1 afterwards
  };
  // Total rows inside the span go as well but are not named: rows 3 to 6 hold items 2 and 3
  // between two totals, and what remains is the heading, item 1, TOTALS and the empty row. A span
  // of one row is asked about in the singular, and one starting on the heading begins at row 2
  // instead.
  const Case cases[] = {
      {3, 6, "Delete items 2 to 3 ?", {"Item", "1", "", ""}},
      {1, 3, "Delete items 1 to 1 ?", {"Item", "2", "3", "", "", ""}},  // never the heading
      {4, 4, "Delete row 2 ?", {"Item", "1", "", "3", "", "", ""}},
  };
  for (const Case& c : cases) {
    // The previous case has removed rows, and every case counts from the full layout.
    fill();
    host.expectMessage(c.question, ui::vbOK);
    const auto span = remove(c.r1, c.r2);
    host.verifyDone();
    ASSERT_TRUE(span) << c.question;
    EXPECT_EQ(span->first, std::max(c.r1, 2)) << c.question;
    EXPECT_EQ(span->last, c.r2) << c.question;
    EXPECT_EQ(column(1), c.left) << c.question;
  }
  EXPECT_TRUE(host.failures().empty());
}

class ListPrint : public ListRows {
 protected:
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  void SetUp() override {
    // The base set-up has to run first, since it starts the application and fills the grid to be
    // printed.
    ListRows::SetUp();
    ui::printer().setDevice(device);
  }
  // The printer is shared by the whole program, so the recording device is taken out again before
  // another test can print to it.
  void TearDown() override { ui::printer().setDevice(nullptr); }
};

TEST_F(ListPrint, TheWholeListOrTheSelectedRowsLandscapeAtSeventyPercent) {
  struct Case {
    int r1, r2;
    int area1, area2;
  };
  // A selection within one row, the heading included, prints all eight rows; one that spans
  // several rows prints just those.
  const Case cases[] = {{4, 4, 1, 8}, {2, 5, 2, 5}, {1, 1, 1, 8}};
  for (const Case& c : cases) {
    // Emptied for each case, so that the single document found below is the one this case printed.
    device->docs.clear();
    form->SS1.selectCells(c.r1, 2, c.r2, 6);
    txnlist::PrintList("Growth", {}, form->SS1, ListKind::Trading);
    EXPECT_TRUE(form->SS1.printLandscape());
    EXPECT_TRUE(form->SS1.printGridLines());
    EXPECT_EQ(form->SS1.printScale(), 70);
    EXPECT_EQ(form->SS1.printHeader(), "&B&U&18&CGrowth\r\n&12Trading Transactions       &D");
    EXPECT_EQ(form->SS1.printAreaRow1(), c.area1) << c.r1;
    EXPECT_EQ(form->SS1.printAreaRow2(), c.area2) << c.r1;
    EXPECT_EQ(form->SS1.printTitleRow1(), 1);
    EXPECT_EQ(form->SS1.printTitleRow2(), 1);
    // Printing leaves the selection on the heading row at column 5, whatever was selected before.
    EXPECT_EQ(form->SS1.selStartRow(), 1);
    EXPECT_EQ(form->SS1.selEndRow(), 1);
    EXPECT_EQ(form->SS1.selStartCol(), 5);
    EXPECT_EQ(form->SS1.selEndCol(), 5);
    ASSERT_EQ(device->docs.size(), 1u);
    EXPECT_EQ(device->docs[0].pages.at(0).orientation, ui::Printer::Landscape);
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(ListPrint, ARangeListNamesItsPeriod) {
  // The dates are held year first and printed day first without leading zeros, so "20060701"
  // becomes 1/7/06. The period takes the place of the print date code that ends the header of an
  // unlimited list.
  const txnlist::PrintedPeriod year{false, "20060701", "20070630"};
  EXPECT_EQ(txnlist::ListPrintHeader("Growth", ListKind::Trading, year),
            "&B&U&18&CGrowth\r\n&12Trading Transactions  1/7/06 to 30/6/07");
  EXPECT_EQ(txnlist::ListPrintHeader("Growth", ListKind::Dividends, year),
            "&B&U&18&CGrowth\r\n&12Dividend Transactions  1/7/06 to 30/6/07");
}

}  // namespace
