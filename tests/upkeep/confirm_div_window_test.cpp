/*
 * Drives the confirmation window as a user would: dividend files are written, the form is shown,
 * cells are double-clicked and the close box is pressed. The grid's text, the files and the
 * messages are then compared with what is expected. Files have to be in place before show(), since
 * the rows are checked straight after it. Answers to message boxes are queued on the test host
 * before the action that raises them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/core_test_support.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "upkeep/confirm_div_window.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

using upkeep_test::dividendImage;

// Boots the application with the upkeep windows defined, which has to happen before a test asks
// for the form.
struct ConfirmDesk : shell_test::Booted {
  ConfirmDesk() {
    boot([](services::System& s) { upkeep::DefineUpkeepWindows(s); });
  }
  void put(const std::string& name, const std::string& bytes) {
    files_test::writeBytes(sys->state.PortfolioDataFolder + name, bytes);
  }
};

// A with unconfirmed dividends in records 3 and 5, B with none, C with one in record 1.
TEST(ConfirmDivWindow, EachPortfoliosLinesThenAnEmptyRow) {
  ConfirmDesk d;
  // Already confirmed, so it gives no row; it only fills places so that the listed dividends fall
  // in records 3 and 5.
  const upkeep_test::Dividend done{.code = "BHP", .unconfirmed = " "};
  d.put("A.Div",
        dividendImage(done) + dividendImage(done) +
            dividendImage({.code = "BHP", .date = "20040315", .franked = 60, .unfranked = 40}) +
            dividendImage(done) +
            dividendImage({.code = "NAB",
                           .date = "20040315",
                           .franked = 50,
                           .unfranked = 20,
                           .withholding = 5,
                           .bank = "101"}));
  d.put("B.Div", dividendImage(done));
  d.put("C.Div", dividendImage({.code = "BHP", .date = "20040315", .franked = 100}));
  auto& w = d.app.form<upkeep::ConfirmDiv>();
  w.show();
  using Row = std::vector<std::string>;
  // The last three columns are the status, the record number and the bank. NAB's amount is 50 + 20
  // - 5 = 65. B has nothing to list and adds no empty row of its own.
  const std::vector<Row> expected{
      {"BHP", "15/3/04", "100.00", "A", "UNCONFIRMED", " 3", ""},
      {"NAB", "15/3/04", "65.00", "A", "UNCONFIRMED", " 5", "101"},
      {"", "", "", "", "", "", ""},
      {"BHP", "15/3/04", "100.00", "C", "UNCONFIRMED", " 1", ""},
      {"", "", "", "", "", "", ""},
  };
  // Fatal, so that the loop doesn't read rows that aren't there.
  ASSERT_EQ(w.SS1.maxRow(), 5);
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 7; ++c)
      EXPECT_EQ(w.SS1.textRC(r, c), expected[r - 1][c - 1]) << r << "," << c;
  // The record number stays in the grid, out of the user's sight.
  EXPECT_TRUE(w.SS1.colHidden(6));
  // A line with its bank is confirmed and unconfirmed by double clicks; an empty row is not.
  ui::input::focus(w.SS1);
  // Row 2 is used because it already has the bank 101; row 1 has none.
  w.SS1.doubleClickCell(2, 5);
  EXPECT_EQ(w.SS1.textRC(2, 5), "Confirmed");
  EXPECT_TRUE(w.confirmationsChanged());
  w.SS1.doubleClickCell(3, 5);
  EXPECT_EQ(w.SS1.textRC(3, 5), "");
  w.SS1.doubleClickCell(2, 5);
  EXPECT_EQ(w.SS1.textRC(2, 5), "UNCONFIRMED");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The columns share the grid less 1000 twips in twentieths: 2, 3, 3, 6 and 5 for columns 1 to
// 5 and 2 for the bank account.
TEST(ConfirmDivWindow, TheColumnsTakeTheirShares) {
  ConfirmDesk d;
  auto& w = d.app.form<upkeep::ConfirmDiv>();
  w.show();
  // With a width of 11000, a twentieth is 500, so column 1 gets 1000 and column 4 gets 3000.
  // Column 6 is missing from the cases because it is hidden.
  const double twentieth = (w.SS1.width() - 1000) / 20.0;
  ASSERT_GT(twentieth, 0);
  const struct {
    int col;
    double shares;
  } cases[] = {{1, 2}, {2, 3}, {3, 3}, {4, 6}, {5, 5}, {7, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(w.SS1.colWidthTwips(c.col), std::lround(c.shares * twentieth)) << c.col;
}

TEST(ConfirmDivWindow, NoUnconfirmedDividendLeavesOneEmptyRow) {
  ConfirmDesk d;
  // The only dividend is confirmed, so the grid must keep one blank row and report no change.
  d.put("B.Div", dividendImage({.unconfirmed = " "}));
  auto& w = d.app.form<upkeep::ConfirmDiv>();
  w.show();
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.textRC(1, 1), "");
  EXPECT_FALSE(w.confirmationsChanged());
}

// A's line is written; C's cash book cannot be (a folder in its place): C's line stays
// confirmed with its bank, the close asks again, and No leaves C's files as they were.
TEST(ConfirmDivWindow, ALineNotWrittenStaysConfirmedWithItsBankAndTheCloseAsksAgain) {
  ConfirmDesk d;
  const std::string c = dividendImage({.code = "NAB", .franked = 40, .bank = "102"});
  d.put("A.Div", dividendImage({.code = "BHP", .franked = 100, .bank = "101"}));
  d.put("C.Div", c);
  // A folder can't be opened as a file, so writing C's cash book fails while A's files are
  // unaffected.
  std::filesystem::create_directory(d.sys->state.PortfolioDataFolder + "C.CB");
  auto& w = d.app.form<upkeep::ConfirmDiv>();
  w.show();
  // Row 2 is the empty row after A, so C's line is in row 3. This is checked first because the
  // clicks below go by row number.
  ASSERT_EQ(w.SS1.textRC(3, 4), "C");
  ui::input::focus(w.SS1);
  w.SS1.doubleClickCell(1, 5);
  w.SS1.doubleClickCell(3, 5);
  // Queued in the order they are asked: save, the report of what failed, then whether to close
  // anyway. The last No keeps the window loaded.
  d.host.expectMessage("Changes have been made. SAVE Changes?", ui::vbYes);
  d.host.expectMessage(
      "Written: A\r\nCould not be written:\r\nC: Path/File access error\r\n"
      "These lines are still confirmed here and are not saved.");
  d.host.expectMessage("Close it and lose the confirmations not saved?", ui::vbNo);
  ui::input::closeBox(w);
  d.host.verifyDone();
  ASSERT_TRUE(w.loaded());
  EXPECT_EQ(files_test::readBytes(d.sys->state.PortfolioDataFolder + "A.Div"),
            dividendImage({.code = "BHP", .franked = 100, .unconfirmed = " ", .bank = "101"}));
  // A's line has left the grid after being written, which moves C's line from row 3 to row 1.
  ASSERT_EQ(w.SS1.textRC(1, 4), "C");
  EXPECT_EQ(w.SS1.textRC(1, 5), "Confirmed");
  EXPECT_EQ(w.SS1.textRC(1, 7), "102");
  EXPECT_TRUE(w.confirmationsChanged());
  // Answering No to saving closes the window without a second question.
  d.host.expectMessage("Changes have been made. SAVE Changes?", ui::vbNo);
  ui::input::closeBox(w);
  d.host.verifyDone();
  EXPECT_FALSE(d.app.loaded<upkeep::ConfirmDiv>());
  EXPECT_EQ(files_test::readBytes(d.sys->state.PortfolioDataFolder + "C.Div"), c);
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
