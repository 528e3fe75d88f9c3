// The bank statement window driven as a person would, opened from the bank list: how its grid
// looks, what Delete row and Print take, and saves that cannot be made.
#include "banks/banks_statement_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "bank_desk.h"
#include "core/entry.h"
#include "framework/zoom.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"

namespace banks {
namespace {

using namespace bank_desk;
namespace input = ui::input;

constexpr ui::Color kNavy = ui::rgb(0, 0, 128);
constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);

// The items of a small statement: 1000 in, 250.50 out, 800 out, 50.50 in.
const std::string kFour = item("20080701", "Deposit", 0, 10000000) +
                          item("20080703", "Cheque 1", 2505000, 0) +
                          item("20080705", "Cheque 2", 8000000, 0) +
                          item("20080709", "Refund", 0, 505000);

TEST(BankStatementWindow, HeadingsAlignmentsAndColoursFollowTheBalances) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  writeBytes(d.data("Bank2.Dat"), kFour);
  auto& w = d.statement(2);
  EXPECT_EQ(w.SS1.cornerText(), "Item");
  EXPECT_EQ(w.SS1.cornerStyle().color, kNavy);
  EXPECT_EQ(w.SS1.rowHeadingStyle().color, kNavy);
  EXPECT_EQ(w.SS1.colHeadingStyle().color, kNavy);
  EXPECT_FALSE(w.SS1.colHeadingStyle().font.bold);
  EXPECT_EQ(w.SS1.row(), 4);  // the first cell of the last row
  EXPECT_EQ(w.SS1.col(), 1);
  // Balances worked by hand: 1000, 749.50, -50.50, 0.
  const char* balances[] = {"1000.00", "749.50", "-50.50", ".00"};
  const char* marks[] = {"Cr", "Cr", "Dr", ""};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(w.SS1.textRC(r, 5), balances[r - 1]) << r;
    EXPECT_EQ(w.SS1.textRC(r, 6), marks[r - 1]) << r;
    for (int c : {5, 6}) EXPECT_EQ(w.SS1.cellColor(r, c), r == 3 ? kDarkRed : 0) << r << c;
    const int align[] = {3, 2, 4, 4, 4, 3};  // centred, left, right x3, centred
    for (int c = 1; c <= 6; ++c) {
      EXPECT_EQ(w.SS1.cellStyle(r, c).hAlign, align[c - 1]) << r << c;
      EXPECT_EQ(w.SS1.cellStyle(r, c).vAlign, 2) << r << c;
    }
  }
  // The widths fit the texts: the particulars column is wider than the mark column.
  EXPECT_GT(w.SS1.colWidth(2), w.SS1.colWidth(6));

  // Delete row answered Cancel: the first cell of the row is active and nothing changed.
  w.SS1.clickCell(3, 4);
  d.host.expectMessage("Delete row 3", ui::vbCancel);
  input::choose(w.bmDR);
  EXPECT_EQ(w.SS1.row(), 3);
  EXPECT_EQ(w.SS1.col(), 1);
  EXPECT_EQ(w.SS1.maxRow(), 4);
  EXPECT_FALSE(w.changed());

  // Two rows selected: the print takes those rows and records the choice.
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  w.SS1.selectCells(2, 2, 3, 2);
  input::choose(w.bmPrint);
  EXPECT_EQ(d.state->PrintRange, 1);
  EXPECT_EQ(w.SS1.printAreaRow1(), 2);
  EXPECT_EQ(w.SS1.printAreaRow2(), 3);
  w.SS1.selectCells(2, 2, 3, 2);
  d.host.expectMessage("Delete items 2 to 3", ui::vbOK);
  input::choose(w.bmDR);
  EXPECT_TRUE(w.changed());
  ASSERT_EQ(w.SS1.maxRow(), 2);
  // 1000 in, 50.50 in: the dark red of the deleted debit balance is gone.
  EXPECT_EQ(w.SS1.textRC(2, 5), "1050.50");
  EXPECT_EQ(w.SS1.textRC(2, 6), "Cr");
  EXPECT_EQ(w.SS1.cellColor(2, 5), 0);
  input::choose(w.bmPrint);
  EXPECT_EQ(d.state->PrintRange, 0);
  EXPECT_EQ(w.SS1.printAreaRow2(), 2);
  ui::printer().setDevice(nullptr);

  // Add Row on a long statement scrolls so that the new row shows.
  for (int i = 0; i < 16; ++i) input::choose(w.bmAR);
  EXPECT_EQ(w.SS1.maxRow(), 18);
  EXPECT_EQ(w.SS1.topRow(), 3);
  EXPECT_EQ(w.SS1.row(), 18);
}

TEST(BankStatementWindow, EditsMoveTheBalancesBelowAndBalanceForwardAndSaveTakeThemAsShown) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  // 10 in; 10.0004 out (shown as 10.00); 5 in; 20 out.
  writeBytes(d.data("Bank2.Dat"),
             item("20080701", "Deposit", 0, 100000) + item("20080702", "Cheque", 100004, 0) +
                 item("20080703", "Interest", 0, 50000) + item("20080704", "Rent", 200000, 0));
  auto& w = d.statement(2);
  struct Shown {
    const char* balance;
    const char* mark;
  };
  auto expectBalances = [&w](const std::vector<Shown>& rows, int line) {
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      const Shown& s = rows[static_cast<std::size_t>(r - 1)];
      EXPECT_EQ(w.SS1.textRC(r, 5), s.balance) << "line " << line << " row " << r;
      EXPECT_EQ(w.SS1.textRC(r, 6), s.mark) << "line " << line << " row " << r;
      const ui::Color colour = std::string(s.mark) == "Dr" ? kDarkRed : 0;
      for (int c : {5, 6})
        EXPECT_EQ(w.SS1.cellColor(r, c), colour) << "line " << line << " row " << r;
    }
  };
  // The stored amounts leave 0.0004 owing after the cheque: a debit balance.
  EXPECT_EQ(w.SS1.textRC(2, 6), "Dr");
  EXPECT_EQ(w.SS1.cellColor(2, 5), kDarkRed);
  // Any edit works the balances from its row down from the amounts shown: the cheque's
  // balance is then nil.
  EXPECT_TRUE(w.SS1.editCell(1, 2, "Opening deposit"));
  expectBalances({{"10.00", "Cr"}, {".00", ""}, {"5.00", "Cr"}, {"-15.00", "Dr"}}, __LINE__);
  // 30 of interest: the rent's balance turns to credit, and out of red.
  EXPECT_TRUE(w.SS1.editCell(3, 4, "30"));
  expectBalances({{"10.00", "Cr"}, {".00", ""}, {"30.00", "Cr"}, {"10.00", "Cr"}}, __LINE__);
  // A cheque of 25: 10 - 25 = -15, + 30 = 15, - 20 = -5.
  EXPECT_TRUE(w.SS1.editCell(2, 3, "25"));
  expectBalances({{"10.00", "Cr"}, {"-15.00", "Dr"}, {"15.00", "Cr"}, {"-5.00", "Dr"}}, __LINE__);
  // The interest row carries the 15 it shows.
  w.SS1.clickCell(3, 2);
  input::choose(w.bmBalFwd);
  ASSERT_EQ(w.SS1.maxRow(), 2);
  EXPECT_EQ(w.SS1.textRC(1, 2), "BALANCE Fwd");
  EXPECT_EQ(w.SS1.textRC(1, 4), "15.00");
  expectBalances({{"15.00", "Cr"}, {"-5.00", "Dr"}}, __LINE__);
  // The rent edited to 15 and saved: the carried item and the rent as shown.
  EXPECT_TRUE(w.SS1.editCell(2, 3, "15"));
  expectBalances({{"15.00", "Cr"}, {".00", ""}}, __LINE__);
  d.expectSaved();
  input::choose(w.bmSave);
  EXPECT_EQ(readBytes(d.data("Bank2.Dat")),
            item("20080703", "BALANCE Fwd", 0, 150000) + item("20080704", "Rent", 150000, 0));
  d.host.verifyDone();
}

TEST(BankStatementWindow, EnterEditsInPlaceAndAnEditMarksTheStatementChanged) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  writeBytes(d.data("Bank2.Dat"), kFour);
  auto& w = d.statement(2);
  w.SS1.clickCell(2, 3);
  w.SS1.keyDown(ui::Grid::KeyEnter);
  ASSERT_TRUE(w.SS1.editing());
  EXPECT_EQ(w.SS1.editText(), "250.50");  // kept, not cleared
  EXPECT_TRUE(w.changed());               // an edit start is a change, even when nothing is typed
  w.SS1.CancelCellEdit();
  // Enter on the balance is refused as any edit of it is.
  w.SS1.clickCell(2, 5);
  d.host.expectMessage(BankAC::kNoEdit);
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_FALSE(w.SS1.editing());
  // Display: the zoom chosen in its dialog.
  d.host.onModal("F1Size", [](ui::Form& f) {
    auto& z = static_cast<reports::F1Size&>(f);
    input::click(z.Option1[7]);
    input::click(z.Command1);
  });
  input::choose(w.bnDisp);
  EXPECT_EQ(w.SS1.viewScale(), 200);
  d.host.verifyDone();
}

// A typed debit or credit at or beyond the limit is refused, titled with its column, and the
// edit stays open with what was typed; below the limit an amount is taken.
TEST(BankStatementWindow, AmountsBeyondTheLimitAreRefusedNamingTheColumn) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  writeBytes(d.data("Bank2.Dat"), kFour);
  auto& w = d.statement(2);
  struct Case {
    int col;
    const char* typed;
    const char* title;
  } cases[] = {{3, "100000000000", "Debit"}, {4, "-250000000000.5", "Credit"}};
  for (const Case& c : cases) {
    d.host.expectMessage(std::string(core::kAmountTooLarge));
    EXPECT_FALSE(w.SS1.editCell(2, c.col, c.typed));
    EXPECT_EQ(d.host.lastMessage().title, c.title);
    ASSERT_TRUE(w.SS1.editing());
    EXPECT_EQ(w.SS1.editText(), c.typed);
    w.SS1.CancelCellEdit();
  }
  EXPECT_EQ(w.SS1.textRC(2, 3), "250.50");
  // Text that is no number keeps its own message.
  d.host.expectMessage(kNotAnAmount);
  EXPECT_FALSE(w.SS1.editCell(2, 3, "12a"));
  EXPECT_EQ(d.host.lastMessage().title, "Bank Account Edit");
  w.SS1.CancelCellEdit();
  // 95,000,000,000 is below the limit: taken, and the balances below move by it.
  EXPECT_TRUE(w.SS1.editCell(2, 3, "95000000000"));
  EXPECT_EQ(w.SS1.textRC(4, 5), "-94999999749.50");  // 1000 - 95e9 - 800 + 50.50
  d.host.verifyDone();
}

TEST(BankStatementWindow, SavesThatCannotBeMadeChangeNothing) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  writeBytes(d.data("Bank2.Dat"), kFour);
  {
    // A statement file that cannot be replaced: the error reporter, no "SAVED", the edits kept,
    // and the closing question answered Yes keeps the window open.
    auto& w = d.statement(2);
    EXPECT_TRUE(w.SS1.editCell(1, 2, "Opening deposit"));
    ::chmod(d.data("Bank2.Dat").c_str(), 0444);
    d.host.expectMessage(
        "There is a file access problem. Check paths in Folder Locations");  // the error reporter's
    input::choose(w.bmSave);
    EXPECT_EQ(d.host.lastMessage().title, "Error");
    EXPECT_TRUE(w.changed());
    d.host.expectMessage(BankAC::kChanged, ui::vbYes);
    d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
    input::closeBox(w);
    EXPECT_TRUE(d.app.loaded<BankAC>());
    ::chmod(d.data("Bank2.Dat").c_str(), 0644);
    EXPECT_EQ(readBytes(d.data("Bank2.Dat")), kFour);
    d.host.expectMessage(BankAC::kChanged, ui::vbNo);
    input::closeBox(w);
    EXPECT_FALSE(d.app.loaded<BankAC>());
  }
  {
    // An item appended behind the window (another computer): the save is refused, the file
    // keeps it, and the reload shows it.
    auto& w = d.statement(2);
    EXPECT_TRUE(w.SS1.editCell(1, 2, "Mine"));
    const std::string theirs = kFour + item("20080710", "Theirs", 100000, 0);
    writeBytes(d.data("Bank2.Dat"), theirs);
    d.host.expectMessage(BankAC::kChangedOnDisk, ui::vbYes);
    input::choose(w.bmSave);
    EXPECT_EQ(readBytes(d.data("Bank2.Dat")), theirs);
    ASSERT_EQ(w.SS1.maxRow(), 5);
    EXPECT_EQ(w.SS1.textRC(1, 2), "Deposit");
    EXPECT_EQ(w.SS1.textRC(5, 2), "Theirs");
    EXPECT_EQ(w.SS1.textRC(5, 5), "-10.00");  // 0 - 10
    EXPECT_FALSE(w.changed());
  }
  d.host.verifyDone();
}

// Hostile statement files: each damaged record is named with its file and number, the window
// shows the rest with balances worked from the sound amounts, a damaged row cannot be edited,
// and a save keeps every record it read, the damaged ones byte for byte.
TEST(BankStatementWindow, DamagedRecordsAreNamedShownAsFarAsTheyReadAndKeptOnSave) {
  constexpr std::int64_t kMax = 0x7FFFFFFFFFFFFFFF;
  std::string many;  // 300 items of 1.00 in, the 150th a credit beyond the range of money
  for (int i = 1; i <= 300; ++i)
    many += item("20080701", "Item " + std::to_string(i), 0, i == 150 ? kMax : 10000);
  // Eight bytes of blanks are no date; a blank date is no damage.
  const std::string badDate = item("20080701", "Deposit", 0, 10000000) +
                              item("        ", "No date yet", 0, 0) +
                              item("2008/7/3", "Odd date", 2505000, 0);
  const std::string dateAndAmount = item("20081341", "Month 13", -kMax - 1, 0) +
                                    item("20080709", "Refund", 0, 505000);
  const std::string cutShort = kFour + std::string("20080710Cut", 11);
  struct Case {
    const char* name;
    std::string file;
    std::string message;  // the damage lines
    int rows;
    int damagedRow;
    const char* lastBalance;
  };
  const std::string head = "Some records of Bank2.Dat are damaged:\r\n";
  const std::string tail = std::string("\r\n\r\n") + BankAC::kDamagedKept;
  const Case cases[] = {
      {"an amount beyond the range", many,
       "record 150: an amount at or past the limit of 100000000000", 300, 150, "299.00"},
      {"a date that is no date", badDate, "record 3: a date that is no date", 3, 3, "749.50"},
      {"both in one record", dateAndAmount,
       "record 1: an amount at or past the limit of 100000000000; a date that is no date", 2, 1,
       "50.50"},
      {"a record cut short", cutShort, "record 5: cut short: the file ends inside it", 4, 0, ".00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d;
    writeBytes(d.data("BankList.Dat"), kThree);
    writeBytes(d.data("Bank2.Dat"), c.file);
    d.host.expectMessage(head + c.message + tail);
    auto& w = d.statement(2);
    ASSERT_EQ(w.SS1.maxRow(), c.rows);
    EXPECT_EQ(w.SS1.textRC(c.rows, 5), c.lastBalance);
    if (c.damagedRow > 0) {
      d.host.expectMessage(BankAC::kDamagedRow);
      EXPECT_FALSE(w.SS1.editCell(c.damagedRow, 2, "Mended"));
      EXPECT_FALSE(w.changed());
    }
    // Saved untouched: every record as it was read.
    d.expectSaved();
    input::choose(w.bmSave);
    EXPECT_EQ(readBytes(d.data("Bank2.Dat")), c.file);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(BankStatementWindow, AnEditBesideADamagedItemSavesItByteForByte) {
  constexpr std::int64_t kMax = 0x7FFFFFFFFFFFFFFF;
  const std::string damaged = item("20080703", "Huge", kMax, 0);
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  writeBytes(d.data("Bank2.Dat"), kFour.substr(0, 64) + damaged + kFour.substr(64));
  d.host.expectMessage(
      "Some records of Bank2.Dat are damaged:\r\nrecord 2: an amount at or past the limit of "
      "100000000000"
      "\r\n\r\n" +
      std::string(BankAC::kDamagedKept));
  auto& w = d.statement(2);
  ASSERT_EQ(w.SS1.maxRow(), 5);
  EXPECT_EQ(w.SS1.textRC(2, 3), "");
  // 1000 in, the damaged item counting nothing, then 250.50 out, 800 out, 50.50 in.
  EXPECT_EQ(w.SS1.textRC(2, 5), "1000.00");
  EXPECT_EQ(w.SS1.textRC(5, 5), ".00");
  EXPECT_TRUE(w.SS1.editCell(4, 3, "700"));
  EXPECT_EQ(w.SS1.textRC(5, 5), "100.00");
  d.expectSaved();
  input::choose(w.bmSave);
  EXPECT_EQ(readBytes(d.data("Bank2.Dat")), kFour.substr(0, 64) + damaged + kFour.substr(64, 64) +
                                                item("20080705", "Cheque 2", 7000000, 0) +
                                                kFour.substr(192));
  // Deleting the damaged row is the one way to drop it.
  w.SS1.clickCell(2, 1);
  d.host.expectMessage("Delete row 2", ui::vbOK);
  input::choose(w.bmDR);
  d.expectSaved();
  input::choose(w.bmSave);
  EXPECT_EQ(readBytes(d.data("Bank2.Dat")),
            kFour.substr(0, 128) + item("20080705", "Cheque 2", 7000000, 0) + kFour.substr(192));
  d.host.verifyDone();
}

// A row added and given only a date is no item: the save leaves it out, and the statement
// reopened shows the items it had.
TEST(BankStatementWindow, ARowWithOnlyADateIsNotSaved) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  writeBytes(d.data("Bank2.Dat"), kFour);
  {
    auto& w = d.statement(2);
    input::choose(w.bmAR);
    ASSERT_EQ(w.SS1.maxRow(), 5);
    EXPECT_TRUE(w.SS1.editCell(5, 1, "12/7/08"));
    EXPECT_EQ(w.SS1.textRC(5, 1), "12/7/08");
    EXPECT_EQ(w.SS1.textRC(5, 5), ".00");  // the balance the window fills is no content
    d.expectSaved();
    input::choose(w.bmSave);
    EXPECT_EQ(readBytes(d.data("Bank2.Dat")), kFour);
    input::choose(w.bmExit);
  }
  auto& w = d.statement(2);
  EXPECT_EQ(w.SS1.maxRow(), 4);
  EXPECT_EQ(w.SS1.textRC(4, 2), "Refund");
  d.host.verifyDone();
}

}  // namespace
}  // namespace banks
