// The chart of accounts beside the cash book: a double click picks an account into the box
// that last had the focus (a heading only beeps), headings and protected numbers keep their
// numbers, the sort goes by the numbers' values, and a saved chart is trimmed and unquoted.
#include "cashbook/coa_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cashbook/cash_desk.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/glentry_window.h"
#include "cashbook/windows.h"
#include "core/core_test_support.h"
#include "framework/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/boot.h"

namespace cashbook {
namespace {

using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

using ChartDesk = cashbook_test::CashDesk;

TEST(ChartWindow, ADoubleClickPicksIntoTheAccountBoxLastFocused) {
  ChartDesk d;
  auto& w = d.app.form<GLEntry>();
  w.show();
  auto& chart = *d.app.find<COA>();
  // Row 1 is heading 100: a beep, nothing written.
  input::click(w.Text1[3]);
  chart.SS2.doubleClickCell(1, 2);
  EXPECT_EQ(d.host.beeps(), 1);
  EXPECT_EQ(w.Text1[3].text(), "");
  chart.SS2.doubleClickCell(2, 3);
  EXPECT_EQ(w.Text1[3].text(), "101");
  EXPECT_EQ(w.Label1[3].caption(), "Cheque Account");
  EXPECT_EQ(w.activeControl(), &w.Text1[4]);
  chart.SS2.doubleClickCell(9, 1);
  EXPECT_EQ(w.Text1[4].text(), "610");
  EXPECT_EQ(w.Label1[4].caption(), "Office Expenses");
  // From the date box nothing is picked.
  input::click(w.Text1[0]);
  chart.SS2.doubleClickCell(8, 1);
  EXPECT_EQ(w.Text1[0].text(), "");
  EXPECT_EQ(w.Text1[4].text(), "610");
}

// Beside the entry the chart's grid is cut in ninths of its own width, each rounded: two for the
// number, one for the type, six for the name, whatever the width the entry gives it.
TEST(ChartWindow, ItsColumnsTakeTwoNinthsOneAndSix) {
  ChartDesk d;
  auto& w = d.app.form<GLEntry>();
  w.show();
  auto& chart = *d.app.find<COA>();
  for (int width : {2906, 4000}) {
    chart.move(0, 0, width, chart.height());
    const int ninth = chart.SS2.colWidthTwips(2);
    EXPECT_EQ(ninth, (chart.SS2.width() * 2 + 9) / 18) << width;
    EXPECT_EQ(chart.SS2.colWidthTwips(1), 2 * ninth) << width;
    EXPECT_EQ(chart.SS2.colWidthTwips(3), 6 * ninth) << width;
  }
}

TEST(ChartWindow, HeadingAndProtectedNumbersStayAndTheSortGoesByValue) {
  ChartDesk d;
  writeBytes(d.data("Growth.Coa"),
             "230,I,Share Sales\r\n1000,E,Big\r\n200,H,Income\r\n 50,E,Low\r\n");
  auto& w = d.app.form<GLEntry>();
  w.show();
  auto& chart = *d.app.find<COA>();
  EXPECT_FALSE(chart.SS2.editCell(1, 1, "231"));  // protected
  EXPECT_FALSE(chart.SS2.editCell(3, 1, "201"));  // heading
  EXPECT_TRUE(chart.SS2.editCell(1, 3, "  Sales of shares "));
  EXPECT_EQ(chart.SS2.textRC(1, 3), "Sales of shares");
  EXPECT_EQ(chart.SS2.cellColor(1, 1), ui::rgb(0, 128, 128));
  EXPECT_TRUE(chart.SS2.cellFont(3, 3).underline);
  input::choose(chart.mnSrt);
  EXPECT_EQ(chart.SS2.textRC(1, 1), " 50");
  EXPECT_EQ(chart.SS2.textRC(2, 1), "200");
  EXPECT_EQ(chart.SS2.textRC(3, 1), "230");
  EXPECT_EQ(chart.SS2.textRC(4, 1), "1000");
  input::choose(chart.mnSave);
  EXPECT_EQ(readBytes(d.data("Growth.Coa")),
            "50,E,Low\r\n200,H,Income\r\n230,I,Sales of shares\r\n1000,E,Big\r\n");
  EXPECT_FALSE(chart.chartChanged());
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<COA>());
  d.host.verifyDone();
}

// Rows take their style at load and keep it through edits and the sort: a number typed into a
// new or ordinary row is plain and can be typed again, whatever account it names.
TEST(ChartWindow, ATypedNumberKeepsItsRowsStyleAndCanBeTypedAgain) {
  ChartDesk d;
  writeBytes(d.data("Growth.Coa"), "230,I,Share Sales\r\n 50,E,Low\r\n");
  auto& w = d.app.form<GLEntry>();
  w.show();
  auto& chart = *d.app.find<COA>();
  input::choose(chart.mnAdd);
  const int added = chart.SS2.maxRow();
  struct Case {
    int row;
    const char *first, *second;
  } cases[] = {
      {added, "220", "230"},  // protected numbers
      {added, "300", "310"},  // a heading, then an ordinary one
      {2, "220", "50"},       // an ordinary row loaded
  };
  for (const Case& c : cases) {
    for (const char* typed : {c.first, c.second}) {
      EXPECT_TRUE(chart.SS2.editCell(c.row, 1, typed)) << c.row << " " << typed;
      EXPECT_EQ(chart.SS2.cellColor(c.row, 1), 0) << c.row << " " << typed;
      EXPECT_FALSE(chart.SS2.cellFont(c.row, 1).bold) << c.row << " " << typed;
      EXPECT_FALSE(chart.SS2.cellFont(c.row, 3).underline) << c.row << " " << typed;
    }
  }
  EXPECT_EQ(chart.SS2.textRC(added, 1), "310");
  // The sort moves each row's style with it: the loaded 230 stays teal and locked; 235 typed
  // into the loaded 50's row and the added 310 stay plain and open.
  EXPECT_TRUE(chart.SS2.editCell(2, 1, "235"));
  input::choose(chart.mnSrt);
  EXPECT_EQ(chart.SS2.textRC(1, 1), "230");
  EXPECT_EQ(chart.SS2.cellColor(1, 1), ui::rgb(0, 128, 128));
  EXPECT_FALSE(chart.SS2.editCell(1, 1, "231"));
  EXPECT_EQ(chart.SS2.textRC(2, 1), "235");
  EXPECT_EQ(chart.SS2.cellColor(2, 1), 0);
  EXPECT_TRUE(chart.SS2.editCell(2, 1, "236"));
  EXPECT_EQ(chart.SS2.textRC(3, 1), "310");
  EXPECT_TRUE(chart.SS2.editCell(3, 1, "320"));
  EXPECT_TRUE(d.host.failures().empty());
}

// A chart line whose number no account can be (400 digits, written by another program): the
// cash book opens, names the damaged lines once, shows them as they are and leaves the file.
TEST(ChartWindow, AnAccountNumberTooLongForItsFieldIsADamagedLine) {
  ChartDesk d;
  const std::string huge(400, '9');
  const std::string bytes = "100,H,Bank Accounts\r\n101,A,Cheque Account\r\n" + huge +
                            ",E,Huge\r\n-" + huge + ",E,Low\r\n1E400,E,Power\r\n610,E,Office\r\n";
  writeBytes(d.data("Growth.Coa"), bytes);
  d.host.expectMessage(
      "Some records of Growth.Coa are damaged:\r\nrecord 3: an account number beyond any "
      "chart\r\nrecord 4: an account number beyond any chart\r\nrecord 5: an account number "
      "beyond any chart\r\n\r\n" +
      std::string(kChartDamaged));
  auto& w = d.app.form<GLEntry>();
  w.show();
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Chart of Accounts");
  auto& chart = *d.app.find<COA>();
  EXPECT_EQ(chart.SS2.maxRow(), 6);
  EXPECT_EQ(chart.SS2.textRC(3, 1), huge);
  EXPECT_EQ(chart.SS2.textRC(4, 1), "-" + huge);
  // The sound lines work as before: a pick names its account.
  input::click(w.Text1[3]);
  chart.SS2.doubleClickCell(6, 3);
  EXPECT_EQ(w.Text1[3].text(), "610");
  EXPECT_EQ(w.Label1[3].caption(), "Office");
  input::choose(chart.mnSrt);
  EXPECT_EQ(chart.SS2.textRC(1, 1), "-" + huge);
  EXPECT_EQ(readBytes(d.data("Growth.Coa")), bytes);
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace cashbook
