// The cash book window driven as a person drives it, where a scenario cannot reach: a posting
// that cannot be written, each view printed through the grid's printing, the chart printed,
// and the transaction list saved as a workbook.
#include "cashbook/glentry_window.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "cashbook/cash_desk.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/coa_window.h"
#include "cashbook/windows.h"
#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "framework/export.h"
#include "framework/period_dialogs.h"
#include "framework/windows.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "reports/status/statements.h"
#include "scenario/test_host.h"
#include "services/boxes.h"
#include "services/system.h"
#include "shell/boot.h"

namespace cashbook {
namespace {

using namespace cashbook_test;
using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

struct Desk : GLDesk {
  Desk() : GLDesk(*rt::Date::fromYmd(2008, 7, 15)) {}
  void enter(GLEntry& w, const char* amount, const char* dr, const char* cr) {
    input::type(w.Text1[0], "1/7/08");
    input::type(w.Text1[2], amount);
    input::type(w.Text1[3], dr);
    input::type(w.Text1[4], cr);
    input::click(w.Command1[0]);
  }
};

TEST(GLEntryWindow, APostingThatCannotBeWrittenLeavesTheFilesAndTheRows) {
  Desk d;
  const std::string al = alImage("20080101", "X", 1, 101, 610, "Old");
  const std::string cb = cbImage(101, "20080101", "X", 1, 1, "Old", "", 610) +
                         cbImage(610, "20080101", "X", -1, -1, "Old", "", 101);
  writeBytes(d.data("Growth.AL"), al);
  writeBytes(d.data("Growth.CB"), cb);
  ::chmod(d.data("Growth.CB").c_str(), 0444);
  auto& w = d.open();
  d.enter(w, "5", "101", "610");
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations");  // the error reporter's
  input::click(w.Command1[2]);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al);
  EXPECT_EQ(readBytes(d.data("Growth.CB")), cb);
  EXPECT_EQ(w.SS1.textRC(1, 3), "5.00");
  EXPECT_TRUE(w.pendingChanged());

  // Closing asks; Yes tries again, fails again, and the window stays with its rows.
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::closeBox(w);
  EXPECT_TRUE(d.app.loaded<GLEntry>());
  EXPECT_EQ(w.SS1.textRC(1, 4), "101");
  // Yes posts the whole list, audit list and cash book alike, and the window stays open with
  // the list emptied; the next close has nothing to ask.
  ::chmod(d.data("Growth.CB").c_str(), 0644);
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  input::closeBox(w);
  ASSERT_TRUE(d.app.loaded<GLEntry>());
  EXPECT_FALSE(w.pendingChanged());
  EXPECT_EQ(w.SS1.textRC(1, 4), "");
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al + alImage("20080701", "", 5, 101, 610, ""));
  EXPECT_EQ(readBytes(d.data("Growth.CB")),
            cbImage(101, "20080101", "X", 1, 1, "Old", "", 610) +
                cbImage(101, "20080701", "", 5, 6, "", "", 610) +
                cbImage(610, "20080101", "X", -1, -1, "Old", "", 101) +
                cbImage(610, "20080701", "", -5, -6, "", "", 101));
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<GLEntry>());
  EXPECT_FALSE(d.app.loaded<COA>());
  d.host.verifyDone();
}

// Mounts of this test program's own (a mount namespace of its own, gone when it ends, so a test
// that fails midway leaves nothing mounted).
bool privateMounts() {
  static const bool made = ::unshare(CLONE_NEWNS) == 0 &&
                           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return made;
}

// Every file of a folder, by name, with its bytes, but for the filler that takes up the room
// and the empty lock file through which saves take the folder in turn.
std::map<std::string, std::string> filesOf(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name != "Filler.bin" && name != ".journal.lock") out[name] = readBytes(e.path().string());
  }
  return out;
}

// The data folder on a small file system filled to its last page: the posting is refused as
// error 61 in the reporter's words alone, and every file of the folder is as it was; the rows
// stay, and post once there is room.
TEST(GLEntryWindow, AFullDiskRefusesThePostingAndLeavesEveryFile) {
  if (::geteuid() != 0 || !privateMounts()) GTEST_SKIP() << "needs the superuser's mounts";
  Desk d;
  const std::string folder = d.data("");
  const std::map<std::string, std::string> before = filesOf(folder);
  const std::string mountPoint = folder.substr(0, folder.size() - 1);
  ASSERT_EQ(::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k"), 0);
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{mountPoint};
  for (const auto& [name, bytes] : before) writeBytes(folder + name, bytes);
  const std::string al = alImage("20080101", "X", 1, 101, 610, "Old");
  const std::string cb = cbImage(101, "20080101", "X", 1, 1, "Old", "", 610) +
                         cbImage(610, "20080101", "X", -1, -1, "Old", "", 101);
  writeBytes(d.data("Growth.AL"), al);
  writeBytes(d.data("Growth.CB"), cb);
  auto& w = d.open();
  d.enter(w, "5", "101", "610");
  {
    std::ofstream fill(d.data("Filler.bin"), std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && fill.write(block.data(), block.size()); ++i) fill.flush();
  }
  const std::map<std::string, std::string> full = filesOf(folder);
  d.host.expectMessage("There is an unexpected error - Disk full Error 61");
  input::click(w.Command1[2]);
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_EQ(filesOf(folder), full);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al);
  EXPECT_EQ(readBytes(d.data("Growth.CB")), cb);
  EXPECT_EQ(w.SS1.textRC(1, 3), "5.00");
  EXPECT_TRUE(w.pendingChanged());

  std::filesystem::remove(d.data("Filler.bin"));
  input::click(w.Command1[2]);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al + alImage("20080701", "", 5, 101, 610, ""));
  EXPECT_FALSE(w.pendingChanged());
  d.host.verifyDone();
}

// An amount left blank is pointed out as its box is left, and the entry is still taken: its
// blank cell counts and posts as 0, one audit entry and two cash-book lines of 0.
TEST(GLEntryWindow, AnEntryWithABlankAmountPostsZero) {
  Desk d;
  auto& w = d.open();
  input::type(w.Text1[0], "1/7/08");
  input::type(w.Text1[1], "C7");
  input::type(w.Text1[2], "");
  d.host.expectMessage("Amount must be entered");
  input::type(w.Text1[3], "101");
  input::type(w.Text1[4], "610");
  input::type(w.Text1[5], "Nil cheque");
  input::click(w.Command1[0]);
  EXPECT_EQ(d.host.messages().back().title, "Data entry");
  EXPECT_EQ(w.SS1.textRC(1, 1), "1/7/08");
  EXPECT_EQ(w.SS1.textRC(1, 3), "");
  EXPECT_EQ(w.SS1.textRC(1, 4), "101");
  EXPECT_EQ(w.Label4[0].caption(), "Dr   0.00");
  EXPECT_EQ(w.Label4[1].caption(), "Cr   0.00");
  input::click(w.Command1[2]);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), alImage("20080701", "C7", 0, 101, 610, "Nil cheque"));
  EXPECT_EQ(readBytes(d.data("Growth.CB")),
            cbImage(101, "20080701", "C7", 0, 0, "Nil cheque", "", 610) +
                cbImage(610, "20080701", "C7", 0, 0, "Nil cheque", "", 101));
  EXPECT_FALSE(w.pendingChanged());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// An amount past every number is too large, as one past the limit: told where it is left, and
// Add Entry refuses it with nothing added.
TEST(GLEntryWindow, AnAmountPastEveryNumberIsTooLarge) {
  for (const char* amount : {"1e400", "-1E400"}) {
    SCOPED_TRACE(amount);
    Desk d;
    auto& w = d.open();
    input::type(w.Text1[0], "1/7/08");
    const auto enter = [&] {
      d.host.expectMessage(std::string(core::kAmountTooLarge));
      input::type(w.Text1[2], amount);
      input::leave(w.Text1[2]);
      d.host.verifyDone();
      EXPECT_EQ(w.activeControl(), &w.Text1[2]);
      w.Text1[3].setText("601");
      w.Text1[4].setText("101");
      d.host.expectMessage(std::string(core::kAmountTooLarge));
      input::click(w.Command1[0]);
      d.host.verifyDone();
    };
    EXPECT_NO_THROW(enter());
    EXPECT_EQ(w.SS1.textRC(1, 1), "");
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The entry boxes typed one after another with Enter: the Enter that leaves the particulars
// reaches Add Entry, and the next one adds the entry and goes back to the reference for the
// next; the pending rows are never reached on the way.
TEST(GLEntryWindow, EnterFromTheParticularsReachesAddEntry) {
  Desk d;
  auto& w = d.open();
  EXPECT_EQ(w.activeControl(), &w.Text1[0]);
  input::keys(w, "1/7/08~C1~25~601~101~Bank fees~");
  ASSERT_EQ(w.activeControl(), &w.Command1[0]);
  EXPECT_FALSE(w.SS1.editing());
  input::keys(w, "~");
  EXPECT_EQ(w.SS1.textRC(1, 1), "1/7/08");
  EXPECT_EQ(w.SS1.textRC(1, 3), "25.00");
  EXPECT_EQ(w.SS1.textRC(1, 6), "Bank fees");
  EXPECT_EQ(w.activeControl(), &w.Text1[1]);
  EXPECT_EQ(w.Text1[5].text(), "");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(GLEntryWindow, EachViewPrintsWithItsCaptionUnderThePortfolioName) {
  Desk d;
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  d.state->NoPrinter = false;
  writeBytes(d.data("Growth.AL"), alImage("20080701", "100", 25.5, 101, 610, "Stationery"));
  writeBytes(d.data("Growth.CB"),
             cbImage(101, "20080701", "100", 25.5, 25.5, "Stationery", "", 610) +
                 cbImage(610, "20080701", "100", -25.5, -25.5, "Stationery", "", 101));
  auto& w = d.open();
  struct Case {
    ui::Menu* view;
    const char* dialog;  // the period dialog answered with OK, or none
    const char* caption;
    std::vector<const char*> words;
  } cases[] = {
      {&w.glTransactions,
       "FinYear",
       "Cash Book Transactions 15/7/08",
       {"Cheque Account", "101", "Overall Total", "-25.50"}},
      {&w.mnTBLatest,
       nullptr,
       "Cash Book Trial Balance",
       {"Office Expenses", "25.50", "-25.50", "Overall Totals"}},
      {&w.mnTBDRange, "DateRange", "Account activity - 1/7/08 to 15/7/08", {"TOTALS", "(25.50)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    if (c.dialog)
      d.host.onModal(c.dialog, [dialog = std::string(c.dialog)](ui::Form& f) {
        if (dialog == "FinYear") input::click(static_cast<reports::FinYear&>(f).Command1);
        else input::click(static_cast<reports::DateRange&>(f).Command1);
      });
    input::choose(*c.view);
    EXPECT_EQ(w.caption(), c.caption);
    d.host.answerPrinterDialog(true);
    const std::size_t before = device->docs.size();
    input::choose(w.glPrint);
    ASSERT_EQ(device->docs.size(), before + 1);
    const ui::PrintedPage& page = device->docs.back().pages.at(0);
    EXPECT_EQ(page.orientation, ui::Printer::Portrait);
    EXPECT_NE(page.find("Growth"), nullptr);
    EXPECT_NE(page.find(c.caption), nullptr);
    for (const char* word : c.words) EXPECT_NE(page.find(word), nullptr) << word;
  }

  // The full audit list, from its own menu.
  input::choose(w.glDatEnt);
  d.host.onModal("FinYear",
                 [](ui::Form& f) { input::click(static_cast<reports::FinYear&>(f).Command1); });
  input::choose(w.glFullAL);
  EXPECT_EQ(w.caption(), "Cash Book Audit List  15/7/08");
  d.host.answerPrinterDialog(true);
  input::choose(w.alPrintFullAL);
  ASSERT_FALSE(device->docs.empty());
  EXPECT_NE(device->docs.back().pages.at(0).find("Stationery"), nullptr);
  input::choose(w.alCloseFullAL);

  // The chart prints at once, without a dialog.
  auto& coa = *d.app.find<COA>();
  const std::size_t before = device->docs.size();
  input::choose(coa.mnPrint);
  ASSERT_EQ(device->docs.size(), before + 1);
  const ui::PrintedPage& chart = device->docs.back().pages.at(0);
  EXPECT_NE(chart.find("Chart of Accounts"), nullptr);
  EXPECT_NE(chart.find("Office Expenses"), nullptr);
  ui::printer().setDevice(nullptr);
  d.host.verifyDone();
}

// Update Cash Book over a list with nothing pending appends nothing, yet copies the audit list
// to its backup and sorts the cash book, whose balances run again.
TEST(GLEntryWindow, UpdatingAnEmptyListReplacesTheBackupAndSortsTheCashBook) {
  Desk d;
  auto& w = d.open();
  d.enter(w, "10", "101", "610");
  input::click(w.Command1[2]);
  const std::string al = alImage("20080701", "", 10, 101, 610, "");
  ASSERT_EQ(readBytes(d.data("Growth.AL")), al);
  // Another copy's line, written out of order, and an old backup.
  writeBytes(d.data("Growth.CB"), cbImage(610, "20080701", "", -10, -10, "", "", 101) +
                                      cbImage(101, "20080701", "", 10, 10, "", "", 610) +
                                      cbImage(101, "20080630", "", 5, 0, "", "", 610));
  writeBytes(d.data("Growth.Abk"), "old");
  ASSERT_TRUE(w.Command1[2].enabled());
  input::click(w.Command1[2]);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al);
  EXPECT_EQ(readBytes(d.data("Growth.Abk")), al);
  EXPECT_EQ(readBytes(d.data("Growth.CB")),
            cbImage(101, "20080630", "", 5, 5, "", "", 610) +
                cbImage(101, "20080701", "", 10, 15, "", "", 610) +
                cbImage(610, "20080701", "", -10, -10, "", "", 101));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Edit Full Audit List names the list and puts up its menus before the period is asked; a list
// that then cannot be read (a folder in its place) is told, and data entry comes back.
TEST(GLEntryWindow, TheAuditListsNameAndMenusComeBeforeItsPeriod) {
  Desk d;
  writeBytes(d.data("Growth.AL"), alImage("20080701", "100", 25.5, 101, 610, "Stationery"));
  auto& w = d.open();
  const auto asked = [&w](ui::Form& f) {
    EXPECT_EQ(w.caption(), "Cash Book Audit List  15/7/08");
    for (ui::Menu* m : {&w.alFullAL, &w.alEditFullAL}) EXPECT_TRUE(m->visible());
    for (ui::Menu* m : {&w.glFl, &w.alEdit, &w.glDatEnt, &w.glTransactions, &w.glTB})
      EXPECT_FALSE(m->visible());
    input::click(static_cast<reports::FinYear&>(f).Command1);
  };
  d.host.onModal("FinYear", asked);
  input::choose(w.glFullAL);
  EXPECT_EQ(w.view(), "FullAuditList");
  input::choose(w.alCloseFullAL);

  std::filesystem::remove(d.data("Growth.AL"));
  std::filesystem::create_directory(d.data("Growth.AL"));
  d.host.onModal("FinYear", asked);
  d.host.expectMessage("");
  input::choose(w.glFullAL);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_EQ(w.caption(), "Cash Book Data Entry");
  for (ui::Menu* m : {&w.glFl, &w.alEdit, &w.glTransactions, &w.glTB}) EXPECT_TRUE(m->visible());
  for (ui::Menu* m : {&w.alFullAL, &w.alEditFullAL}) EXPECT_FALSE(m->visible());
  EXPECT_TRUE(w.Text1[0].enabled());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The date last confirmed with Enter in the grid outlives the window: in the next one a blank
// date cell takes it.
TEST(GLEntryWindow, TheGridsLastDateIsKeptForTheProgramsRun) {
  Desk d;
  {
    auto& w = d.open();
    EXPECT_TRUE(w.SS1.editCell(1, 1, "3/7/08"));
    input::focus(w.SS1);
    w.SS1.clickCell(1, 1);
    input::keys(w, "{ENTER}");
    input::keys(w, "{ESC}");
    EXPECT_EQ(w.SS1.textRC(1, 1), "3/7/08");
    d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
    input::choose(w.glCL);
    ASSERT_FALSE(d.app.loaded<GLEntry>());
  }
  auto& w = d.open();
  EXPECT_EQ(w.SS1.textRC(1, 1), "");
  input::focus(w.SS1);
  w.SS1.clickCell(1, 1);
  input::keys(w, "{ENTER}");
  input::keys(w, "{ESC}");
  EXPECT_EQ(w.SS1.textRC(1, 1), "3/7/08");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Without a chart each view stops at its headings: the grid has the view's own columns, never
// those of the view before.
TEST(GLEntryWindow, WithoutAChartEachViewShowsItsOwnHeadings) {
  Desk d;
  writeBytes(d.data("Growth.CB"),
             cbImage(101, "20080701", "100", 25.5, 25.5, "Stationery", "", 610) +
                 cbImage(610, "20080701", "100", -25.5, -25.5, "Stationery", "", 101));
  auto& w = d.open();
  input::choose(w.mnTBLatest);
  ASSERT_EQ(w.SS3.maxCol(), 4);
  std::filesystem::remove(d.data("Growth.Coa"));
  const std::vector<const char*> transactions = {"Date",    "Trans", "Particluars", "Amount",
                                                 "Balance", "Lnk",   "BR"};
  const std::vector<const char*> balance = {"A/c No", "Account", "Debit", "Credit"};
  struct Case {
    ui::Menu* view;
    const char* dialog;
    const std::vector<const char*>* headings;
    int rows;
  } cases[] = {{&w.glTransactions, "FinYear", &transactions, 1},
               {&w.mnTBLatest, nullptr, &balance, 1},
               {&w.glTransactions, "FinYear", &transactions, 1},
               {&w.mnTBDRange, "DateRange", &balance, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view->caption() + " after " + std::to_string(w.SS3.maxCol()) + " columns");
    if (c.dialog)
      d.host.onModal(c.dialog, [dialog = std::string(c.dialog)](ui::Form& f) {
        if (dialog == "FinYear") input::click(static_cast<reports::FinYear&>(f).Command1);
        else input::click(static_cast<reports::DateRange&>(f).Command1);
      });
    d.host.expectMessage(reports::NoChartText(d.data("Growth.Coa")));
    input::choose(*c.view);
    ASSERT_EQ(w.SS3.maxCol(), static_cast<int>(c.headings->size()));
    for (int col = 1; col <= w.SS3.maxCol(); ++col)
      EXPECT_EQ(w.SS3.colText(col), (*c.headings)[static_cast<std::size_t>(col) - 1]) << col;
    EXPECT_EQ(w.SS3.maxRow(), c.rows);
    for (int row = 1; row <= w.SS3.maxRow(); ++row)
      for (int col = 1; col <= w.SS3.maxCol(); ++col) EXPECT_EQ(w.SS3.textRC(row, col), "");
  }
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(GLEntryWindow, TheTransactionListIsSavedAsAWorkbook) {
  Desk d;
  writeBytes(d.data("Growth.CB"),
             cbImage(101, "20080701", "100", 25.5, 25.5, "Stationery", "", 610) +
                 cbImage(610, "20080701", "100", -25.5, -25.5, "Stationery", "", 101));
  auto& w = d.open();
  d.host.onModal("FinYear",
                 [](ui::Form& f) { input::click(static_cast<reports::FinYear&>(f).Command1); });
  input::choose(w.glTransactions);
  const std::string folder = d.home.dir();
  d.host.onModal("SaveExl", [folder](ui::Form& f) {
    auto& x = static_cast<reports::SaveExl&>(f);
    EXPECT_EQ(x.Text1.text(), "Growth CBTransactions.XLS");
    x.Dir1.setPath(folder.substr(0, folder.size() - 1));
    input::click(x.Command1);
  });
  d.host.onModal("RecSav", [](ui::Form& f) {
    EXPECT_EQ(static_cast<services::RecSav&>(f).Label1.caption(), "SAVED");
    static_cast<services::RecSav&>(f).Timer1.Tick();
  });
  input::choose(w.cbSaveExcel);
  std::ifstream in(folder + "Growth CBTransactions.XLS", std::ios::binary);
  std::string head(2, '\0');
  in.read(head.data(), 2);
  EXPECT_EQ(head, "PK");
}

}  // namespace
}  // namespace cashbook
