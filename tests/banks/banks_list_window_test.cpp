// The bank accounts list driven as a person would: from its own opening and as the bank
// picker of an entry window; the list file compared byte for byte with images made by hand.
#include "banks/banks_list_window.h"
#include "banks/banks_statement_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "bank_desk.h"
#include "core/settings.h"
#include "platform/files/testing.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "scenario/test_host.h"
#include "services/picker.h"
#include "services/system.h"
#include "shell/boot.h"

namespace banks {
namespace {

using namespace bank_desk;
namespace input = ui::input;

TEST(BankListWindow, ShowsTheCountedRowsAndSavesTheEditedList) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  auto& w = d.open();
  EXPECT_FALSE(w.picker());
  ASSERT_EQ(w.SS1.maxRow(), 10);
  EXPECT_EQ(w.SS1.colText(3), "Bank Account Name");
  EXPECT_EQ(w.SS1.textRC(2, 1), "2");
  EXPECT_EQ(w.SS1.textRC(2, 3), "Savings");
  EXPECT_EQ(w.SS1.textRC(7, 2), "");
  EXPECT_EQ(w.Label1.caption(), "1");  // no last bank stored
  EXPECT_EQ(w.SS1.row(), 1);
  EXPECT_EQ(w.SS1.col(), 3);

  EXPECT_TRUE(w.SS1.editCell(5, 3, "Online"));
  EXPECT_TRUE(w.changed());
  d.expectSaved();
  input::choose(w.blSave);
  EXPECT_FALSE(w.changed());
  std::string expected = kThree + bank("", "", "") + bank("", "Online", "");
  for (int i = 0; i < 5; ++i) expected += bank("", "", "");
  EXPECT_EQ(readBytes(d.data("BankList.Dat")), expected);
  input::choose(w.blClose);
  EXPECT_FALSE(d.app.loaded<BankList>());
}

TEST(BankListWindow, ALowerCountKeepsTheFurtherBanks) {
  Desk d;
  d.state->LimitBanks = 0;
  d.state->BankCount = 2;
  writeBytes(d.data("Growth.BNK"), kThree);
  auto& w = d.open();
  ASSERT_EQ(w.SS1.maxRow(), 2);
  EXPECT_TRUE(w.SS1.editCell(1, 3, "Cheque Plus"));
  d.expectSaved();
  input::choose(w.blSave);
  EXPECT_EQ(readBytes(d.data("Growth.BNK")),
            bank("111", "Cheque Plus", "Cheque", ' ') + kThree.substr(160));
}

TEST(BankListWindow, AListChangedOnDiskIsNotOverwritten) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  auto& w = d.open();
  EXPECT_TRUE(w.SS1.editCell(4, 3, "Mine"));
  const std::string theirs = kThree + bank("444", "Theirs", "");
  writeBytes(d.data("BankList.Dat"), theirs);
  d.host.expectMessage(BankList::kChangedOnDisk, ui::vbYes);
  input::choose(w.blSave);
  EXPECT_EQ(readBytes(d.data("BankList.Dat")), theirs);
  EXPECT_EQ(w.SS1.textRC(4, 3), "Theirs");  // reloaded
  EXPECT_FALSE(w.changed());
}

TEST(BankListWindow, AListThatCannotBeWrittenStaysAsItWasAndTheWindowOpen) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  ::chmod(d.data("BankList.Dat").c_str(), 0444);
  auto& w = d.open();
  EXPECT_TRUE(w.SS1.editCell(4, 3, "Mine"));
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations");  // the error reporter's
  input::choose(w.blSave);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_TRUE(w.changed());
  // Closing: Yes keeps the window open to save; the failure again leaves the file alone.
  d.host.expectMessage(BankList::kChanged, ui::vbYes);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::closeBox(w);
  EXPECT_TRUE(d.app.loaded<BankList>());
  ::chmod(d.data("BankList.Dat").c_str(), 0644);
  EXPECT_EQ(readBytes(d.data("BankList.Dat")), kThree);
  d.host.expectMessage(BankList::kChanged, ui::vbNo);
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<BankList>());
  d.host.verifyDone();
}

TEST(BankListWindow, LastBankSelectsAndShowAccountRefusesABlankRow) {
  Desk d;
  d.state->BankCount = 20;
  writeBytes(d.data("BankList.Dat"), kThree);
  ASSERT_TRUE(core::WritePortfolioIni(*d.state, "QELBank", "LastBank", "14"));
  auto& w = d.open();
  EXPECT_EQ(w.SS1.row(), 14);
  EXPECT_EQ(w.SS1.topRow(), 8);
  d.host.expectMessage(BankList::kBlankLine);
  input::choose(w.blOpen);
  EXPECT_TRUE(d.app.loaded<BankList>());
  EXPECT_EQ(core::ReadPortfolioIniThere(*d.state, "QELBank", {"LastBank"}).front(), "14");
}

// The settings file whose look is refused as the list opens (another account's link on the way
// for that moment) is told, naming it, never read as holding no last bank; the list opens at its
// first bank, and the file, there again to be written, is left as it was.
TEST(BankListWindow, ASettingsFileNotReadIsToldAndLeftAsItWas) {
  Desk d;
  d.state->BankCount = 20;
  writeBytes(d.data("BankList.Dat"), kThree);
  const std::string ini = "[Other]\r\nKept=1\r\n[QELBank]\r\nLastBank=14\r\n";
  writeBytes(d.data("QEL.ini"), ini);
  files::refuseLooksAt(d.data("QEL.ini"));
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nQEL.ini is a link "
      "another account made: it is not followed");
  auto& w = d.open();
  files::refuseLooksAt("");
  d.host.verifyDone();
  EXPECT_EQ(w.Label1.caption(), "1");
  input::choose(w.blClose);
  EXPECT_EQ(readBytes(d.data("QEL.ini")), ini);
  EXPECT_TRUE(d.host.failures().empty());
}

// Another copy's last bank and a stored layout beyond every number: the list opens at its
// first bank with the widths it takes when none are stored, and says nothing of them.
TEST(BankListWindow, ALastBankOrWidthsBeyondEveryNumberOpenTheListAtItsStart) {
  for (const std::string& hostile : {std::string("1E400"), std::string(400, '9')}) {
    SCOPED_TRACE(hostile.substr(0, 20));
    Desk d;
    d.state->BankCount = 20;
    writeBytes(d.data("BankList.Dat"), kThree);
    ASSERT_TRUE(core::WritePortfolioIni(*d.state, "QELBank", "LastBank", hostile));
    core::SaveSetting(*d.state, "BankList", "900," + hostile + ",3000");
    auto& w = d.open();
    EXPECT_EQ(w.SS1.row(), 1);
    EXPECT_EQ(w.SS1.colWidth(2), 1280);
    EXPECT_TRUE(d.host.messages().empty());
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(BankListWindow, ClearingABanksLastDetailOffersToDeleteItsStatement) {
  for (int answer : {0, 1, 2}) {  // No at the first question, No at the second, Yes and Yes
    Desk d;
    writeBytes(d.data("BankList.Dat"), kThree);
    writeBytes(d.data("Bank2.Dat"), "x");
    auto& w = d.open();
    EXPECT_TRUE(w.SS1.editCell(2, 2, ""));  // the name of bank 2 stays: no question
    EXPECT_TRUE(files_test::onDisk(d.data("Bank2.Dat")));
    d.host.expectMessage(
        "You have removed the Bank details.\r\nDo you want to DELETE the data files for this "
        "bank ?\r\n\r\nWARNING - Selecting YES will erase this bank's data files",
        answer >= 1 ? ui::vbYes : ui::vbNo);
    if (answer >= 1)
      d.host.expectMessage("Delete " + d.data("Bank2.Dat"), answer == 2 ? ui::vbYes : ui::vbNo);
    EXPECT_TRUE(w.SS1.editCell(2, 3, ""));  // bank 2 had no type: now all blank
    EXPECT_EQ(files_test::onDisk(d.data("Bank2.Dat")), answer != 2) << answer;
    EXPECT_TRUE(w.changed());
  }
}

TEST(BankListWindow, AsAPickerTheCurrentBankComesBack) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  auto& entry = d.app.form<PFData>();
  entry.show();
  {
    d.sys->pickers.ask(BankList::kPickerName, services::PickTarget::box(entry.Text20));
    auto& w = d.open();
    EXPECT_TRUE(w.picker());
    input::closeBox(w);  // nothing chosen: the last bank used, bank 1 when none is stored
    EXPECT_EQ(entry.Text20.text(), "1");
    entry.Text20.setText("");
  }
  {
    d.sys->pickers.ask(BankList::kPickerName, services::PickTarget::box(entry.Text20));
    auto& w = d.open();
    d.host.expectMessage(BankList::kBlankLine);
    w.SS1.doubleClickCell(6, 2);  // a blank row
    EXPECT_TRUE(d.app.loaded<BankList>());
    EXPECT_EQ(entry.Text20.text(), "");
    w.SS1.doubleClickCell(2, 2);
    EXPECT_FALSE(d.app.loaded<BankList>());
    EXPECT_EQ(entry.Text20.text(), "2");
  }
}

TEST(BankListWindow, ShowAccountOpensTheStatementWithItsBalances) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  const std::string file = item("20080701", "Deposit", 0, 10000000) +
                           item("20080705", "Cheque 2", 10505000, 0);
  writeBytes(d.data("Bank2.Dat"), file);
  auto& list = d.open();
  list.SS1.clickCell(2, 3);
  input::choose(list.blOpen);
  EXPECT_FALSE(d.app.loaded<BankList>());
  EXPECT_EQ(core::ReadPortfolioIniThere(*d.state, "QELBank", {"LastBank"}).front(), "2");
  ASSERT_TRUE(d.app.loaded<BankAC>());
  auto& w = d.app.form<BankAC>();
  EXPECT_EQ(d.state->OpenFormName, "BankAC");
  EXPECT_EQ(w.caption(), "Bank No 2    A/c 222     Savings     ");
  ASSERT_EQ(w.SS1.maxRow(), 2);
  EXPECT_EQ(w.SS1.textRC(1, 5), "1000.00");
  EXPECT_EQ(w.SS1.textRC(1, 6), "Cr");
  EXPECT_EQ(w.SS1.textRC(2, 3), "1050.50");
  EXPECT_EQ(w.SS1.textRC(2, 5), "-50.50");
  EXPECT_EQ(w.SS1.textRC(2, 6), "Dr");

  d.host.expectMessage(banks::kNotAnAmount);
  w.SS1.editCell(2, 3, "abc");
  EXPECT_TRUE(w.SS1.editing());  // refused: the edit stays open with what was typed
  w.SS1.CancelCellEdit();
  EXPECT_EQ(w.rows()[1].debit, "1050.50");
  d.host.expectMessage(BankAC::kNoEdit);
  EXPECT_FALSE(w.SS1.editCell(2, 5, "1"));
  EXPECT_TRUE(w.SS1.editCell(2, 4, "50.5"));
  EXPECT_EQ(w.SS1.textRC(2, 5), ".00");
  EXPECT_EQ(w.SS1.textRC(2, 6), "");
  d.expectSaved();
  input::choose(w.bmSave);
  EXPECT_EQ(readBytes(d.data("Bank2.Dat")),
            file.substr(0, 64) + item("20080705", "Cheque 2", 10505000, 505000));
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  input::choose(w.bmPrint);
  ui::printer().setDevice(nullptr);
  EXPECT_EQ(w.SS1.printHeader(), "&B&14&CGrowth\r\n&10Bank No 2    A/c 222     Savings     \r\n");
  EXPECT_EQ(w.SS1.printScale(), 90);
  EXPECT_FALSE(w.SS1.printRowHeading());
  EXPECT_EQ(w.SS1.printAreaRow1(), 1);
  EXPECT_EQ(w.SS1.printAreaRow2(), 2);
  input::choose(w.bmExit);
  EXPECT_FALSE(d.app.loaded<BankAC>());
  EXPECT_EQ(d.state->OpenFormName, "");
}

// The list kept open beside a statement (No to Show Account's question, Yes to the close's):
// Show Account on another bank asks the open statement's own question before it goes. Yes
// saves its edit, No drops it; either way the chosen bank's statement is shown.
TEST(BankListWindow, ShowAccountBesideAnOpenStatementAsksItsQuestionFirst) {
  for (const int answer : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(answer == ui::vbYes ? "Yes" : "No");
    Desk d;
    writeBytes(d.data("BankList.Dat"), kThree);
    const std::string file = item("20080701", "Deposit", 0, 10000000);
    writeBytes(d.data("Bank2.Dat"), file);
    auto& list = d.open();
    EXPECT_TRUE(list.SS1.editCell(5, 3, "Online"));
    list.SS1.clickCell(2, 3);
    d.host.expectMessage(BankList::kChanged, ui::vbNo);
    d.host.expectMessage(BankList::kChanged, ui::vbYes);
    d.expectSaved();
    input::choose(list.blOpen);
    ASSERT_TRUE(d.app.loaded<BankList>());
    ASSERT_TRUE(d.app.loaded<BankAC>());
    auto& statement = d.app.form<BankAC>();
    EXPECT_TRUE(statement.SS1.editCell(1, 4, "250"));
    EXPECT_TRUE(statement.changed());

    list.SS1.clickCell(3, 3);
    d.host.expectMessage(BankAC::kChanged, answer);
    if (answer == ui::vbYes) d.expectSaved();
    input::choose(list.blOpen);
    d.host.verifyDone();
    EXPECT_EQ(d.host.messages().back().title, BankAC::kTitle);
    EXPECT_EQ(readBytes(d.data("Bank2.Dat")),
              answer == ui::vbYes ? item("20080701", "Deposit", 0, 2500000) : file);
    EXPECT_FALSE(d.app.loaded<BankList>());
    ASSERT_TRUE(d.app.loaded<BankAC>());
    EXPECT_EQ(d.app.form<BankAC>().caption(), "Bank No 3    A/c 333     Loan     Fixed");
    EXPECT_FALSE(d.app.form<BankAC>().changed());
  }
}

}  // namespace
}  // namespace banks
