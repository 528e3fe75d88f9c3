// Show Account on another bank beside an open statement whose save fails at its own question:
// the failure is told, and the statement stays with its edits rather than giving way to the
// chosen bank's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bank_desk.h"
#include "banks/banks_list_window.h"
#include "banks/banks_statement_window.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"

namespace banks {
namespace {

using namespace bank_desk;
namespace input = ui::input;

TEST(ShowAccountBesideAStatementNotSaved, TheStatementStaysWithItsEdits) {
  Desk d;
  writeBytes(d.data("BankList.Dat"), kThree);
  writeBytes(d.data("Bank2.Dat"), item("20080701", "Deposit", 0, 10000000));
  auto& list = d.open();
  // The list kept open beside bank 2's statement: No to Show Account's question, Yes to the
  // close's.
  EXPECT_TRUE(list.SS1.editCell(5, 3, "Online"));
  list.SS1.clickCell(2, 3);
  d.host.expectMessage(BankList::kChanged, ui::vbNo);
  d.host.expectMessage(BankList::kChanged, ui::vbYes);
  d.expectSaved();
  input::choose(list.blOpen);
  ASSERT_TRUE(d.app.loaded<BankList>());
  auto& statement = d.app.form<BankAC>();
  EXPECT_TRUE(statement.SS1.editCell(1, 4, "250"));
  // The statement file can no longer be written: a folder stands in its place.
  std::filesystem::remove(d.data("Bank2.Dat"));
  std::filesystem::create_directory(d.data("Bank2.Dat"));
  list.SS1.clickCell(3, 3);
  d.host.expectMessage(BankAC::kChanged, ui::vbYes);
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nBank2.Dat is not an "
      "ordinary file",
      ui::vbOK);
  input::choose(list.blOpen);
  d.host.verifyDone();
  ASSERT_TRUE(d.app.loaded<BankAC>());
  EXPECT_EQ(d.app.form<BankAC>().caption(), "Bank No 2    A/c 222     Savings     ");
  EXPECT_TRUE(statement.changed());
  EXPECT_EQ(statement.SS1.textRC(1, 4), "250.00");
  EXPECT_TRUE(std::filesystem::is_directory(d.data("Bank2.Dat")));
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace banks
