// The bank reconciliation driven as a person drives it: the account picked while the window
// opens, the lines ticked, saved and reported, the report printed; the close question; a save
// refused or failed keeps the ticks.
#include "cashbook/bankrec_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "cashbook/cash_desk.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/cbbanklist_window.h"
#include "cashbook/windows.h"
#include "core/core_test_support.h"
#include "core/damage.h"
#include "framework/windows.h"
#include "platform/files/registry.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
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

constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);

// Account 101 with balances worked by hand (2000, 1800, 1750, 2050, 1970), the 2/7/08 line
// after the statement date.
std::string cashBook(const std::string& mark2 = "", const std::string& mark3 = "") {
  return cbImage(101, "20080601", "dep1", 2000, 2000, "Opening", "Y", 250) +
         cbImage(101, "20080610", "15", -200, 1800, "Rates", mark2, 601) +
         cbImage(101, "20080620", "16", -50, 1750, "Water", mark3, 601) +
         cbImage(101, "20080625", "dep2", 300, 2050, "Rent", "", 250) +
         cbImage(101, "20080702", "17", -80, 1970, "Phone", "", 601) +
         cbImage(601, "20080610", "15", 200, 200, "Rates", "", 101);
}
std::string auditList(const std::string& mark2 = "", const std::string& mark3 = "") {
  return alImage("20080601", "dep1", 2000, 101, 250, "Opening", "Y") +
         alImage("20080610", "15", 200, 601, 101, "Rates", mark2) +
         alImage("20080620", "16", 50, 601, 101, "Water", mark3) +
         alImage("20080625", "dep2", 300, 101, 250, "Rent") +
         alImage("20080702", "17", 80, 601, 101, "Phone");
}

struct Desk : CashDesk {
  rt::FixedToday today{*rt::Date::fromYmd(2008, 7, 15)};
  Desk() : CashDesk("Y08") {
    writeBytes(data("Y08.CB"), cashBook());
    writeBytes(data("Y08.AL"), auditList());
  }
  // Opens the window as its menu does; the picker, modal, is answered by a double click on
  // the line `pick` (or closed by its close box when negative).
  BankRecon& open(int pick = 0) {
    host.onModal(CBBankList::kName, [pick](ui::Form& f) {
      auto& p = static_cast<CBBankList&>(f);
      EXPECT_EQ(p.List1.listCount(), 3);
      EXPECT_EQ(p.List1.List(0), "101      Cheque Account");
      if (pick >= 0) input::dblClickItem(p.List1, pick);
      else input::closeBox(p);
    });
    auto* w = dynamic_cast<BankRecon*>(sys->showForm(BankRecon::kName));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void statement(BankRecon& w, const std::string& date) {
    w.Text1.setText("");
    input::type(w.Text1, date + "\r");
  }
  void savedNotice() {
    host.onModal("RecSav", [](ui::Form& f) {
      EXPECT_EQ(static_cast<services::RecSav&>(f).Label1.caption(), "SAVED");
      static_cast<services::RecSav&>(f).Timer1.Tick();
    });
  }
};

TEST(BankReconWindow, TicksAreSavedIntoBothFilesAndTheReportPrints) {
  Desk d;
  auto& w = d.open();
  EXPECT_EQ(w.caption(), "Bank Reconcilliation - 101 Cheque Account");
  EXPECT_EQ(w.Text1.text(), "15/7/08");
  EXPECT_EQ(d.state->EntryBank, "101");
  EXPECT_EQ(d.state->OpenFormName, "BankRecon");
  d.statement(w, "30/6/08");
  ASSERT_EQ(w.SS1.maxRow(), 4);
  const char* rows[4][6] = {{"X", "2000.00", "1/6/08", "dep1", "Opening", "1"},
                            {"", "-200.00", "10/6/08", "15", "Rates", "2"},
                            {"", "-50.00", "20/6/08", "16", "Water", "3"},
                            {"", "300.00", "25/6/08", "dep2", "Rent", "4"}};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(w.SS1.textRC(r, c), rows[r - 1][c - 1]) << r << c;
  EXPECT_EQ(w.SS1.cellColor(1, 2), 0);
  EXPECT_EQ(w.SS1.cellColor(2, 2), kDarkRed);
  EXPECT_EQ(w.SS1.cellColor(1, 1), kDarkRed);
  EXPECT_TRUE(w.SS1.cellFont(1, 1).bold);
  EXPECT_TRUE(w.SS1.colHidden(6));
  EXPECT_FALSE(w.Command1.enabled());

  // Row 2 ticked by a double click, row 3 by Enter in the mark column, then row 3 again off.
  w.SS1.doubleClickCell(2, 1);
  EXPECT_EQ(w.SS1.textRC(2, 1), "X");
  EXPECT_TRUE(w.Command1.enabled());
  input::focus(w.SS1);
  w.SS1.SetActiveCell(3, 1);
  input::keys(w, "{ENTER}");
  EXPECT_EQ(w.SS1.textRC(3, 1), "X");
  w.SS1.doubleClickCell(3, 1);
  EXPECT_EQ(w.SS1.textRC(3, 1), "");
  w.SS1.doubleClickCell(3, 2);  // not the mark column
  EXPECT_EQ(w.SS1.textRC(3, 1), "");

  d.savedNotice();
  input::click(w.Command1);
  EXPECT_EQ(readBytes(d.data("Y08.CB")), cashBook("Y"));
  EXPECT_EQ(readBytes(d.data("Y08.AL")), auditList("Y"));
  EXPECT_FALSE(w.SS1.visible());
  EXPECT_TRUE(w.SS2.visible());
  EXPECT_FALSE(w.Command1.visible());
  EXPECT_TRUE(w.Command2.visible());
  // 2050 + 50 (cheque 16) - 300 (deposit dep2) = 1800
  EXPECT_EQ(w.SS2.textRC(1, 1), "Reconciliation Report");
  EXPECT_EQ(w.SS2.textRC(3, 1), "Cheque Account");
  EXPECT_EQ(w.SS2.textRC(5, 4), "2,050.00 ");
  EXPECT_EQ(w.SS2.textRC(7, 1), "16");
  EXPECT_EQ(w.SS2.textRC(7, 4), "50.00 ");
  EXPECT_EQ(w.SS2.textRC(12, 3), "Rent");
  EXPECT_EQ(w.SS2.textRC(19, 4), "1,800.00 ");
  EXPECT_EQ(w.SS2.row(), 19);
  EXPECT_EQ(w.SS2.col(), 4);
  EXPECT_EQ(w.SS2.cellFont(1, 1).size, 14);
  EXPECT_TRUE(w.SS2.cellFont(19, 3).bold);
  EXPECT_FALSE(w.SS2.cellFont(7, 3).bold);
  EXPECT_EQ(w.SS2.cellStyle(7, 4).hAlign, 4);

  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  d.state->NoPrinter = false;
  input::click(w.Command2);
  ASSERT_EQ(device->docs.size(), 1u);
  const ui::PrintedPage& page = device->docs.back().pages.at(0);
  EXPECT_EQ(page.orientation, ui::Printer::Portrait);
  for (const char* word : {"Y08", "Bank Reconcilliation - 101 Cheque Account",
                           "Reconciliation Report", "1,800.00 ", "Water"})
    EXPECT_NE(page.find(word), nullptr) << word;
  ui::printer().setDevice(nullptr);

  // Nothing unsaved: the window closes without a question, keeping its widths.
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<BankRecon>());
  EXPECT_EQ(d.state->OpenFormName, "");
  EXPECT_NE(files::getSetting(d.state->RegAppName, d.state->RegSection, "BankRecon", ""), "");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The window keeps its 6570 twips at every step, and the list's widths are the grid's own or
// the saved ones, however long the details: no listing fits them.
TEST(BankReconWindow, TheWindowKeepsItsWidthAndTheListItsSavedWidths) {
  {
    Desk d;
    writeBytes(d.data("Y08.CB"), cbImage(101, "20080601", "dep1", 2000, 2000,
                                         "Opening balance brought forward", "", 250));
    writeBytes(d.data("Y08.AL"),
               alImage("20080601", "dep1", 2000, 101, 250, "Opening balance brought forward"));
    auto& w = d.open();
    EXPECT_EQ(w.width(), 6570);
    std::vector<int> before;
    for (int c = 1; c <= 6; ++c) before.push_back(w.SS1.colWidth(c));
    d.statement(w, "30/6/08");
    ASSERT_EQ(w.SS1.textRC(1, 5), "Opening balance brought forward");
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(w.SS1.colWidth(c), before[c - 1]) << c;
    EXPECT_EQ(w.width(), 6570);
    w.SS1.doubleClickCell(1, 1);
    d.savedNotice();
    input::click(w.Command1);
    ASSERT_TRUE(w.SS2.visible());
    EXPECT_EQ(w.width(), 6570);
    input::closeBox(w);
    d.host.verifyDone();
  }
  Desk d;
  files::saveSetting(d.state->RegAppName, d.state->RegSection, "BankRecon",
                     "300,1200,1200,1200,900,300");
  auto& w = d.open();
  d.statement(w, "30/6/08");
  const int saved[] = {300, 1200, 1200, 1200, 900, 300};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(w.SS1.colWidth(c), saved[c - 1]) << c;
  EXPECT_EQ(w.width(), 6570);
  input::closeBox(w);
}

TEST(BankReconWindow, ClosingOverTicksAsksWhetherToSave) {
  for (int answer : {ui::vbNo, ui::vbYes}) {
    Desk d;
    auto& w = d.open();
    d.statement(w, "30/6/08");
    w.SS1.doubleClickCell(3, 1);
    d.host.expectMessage(kReconChangedQuestion, answer);
    if (answer == ui::vbYes) d.savedNotice();
    input::closeBox(w);
    EXPECT_EQ(d.host.lastMessage().title, "Bank Reconcilliation");
    EXPECT_FALSE(d.app.loaded<BankRecon>());
    EXPECT_EQ(readBytes(d.data("Y08.CB")), answer == ui::vbYes ? cashBook("", "Y") : cashBook());
    EXPECT_EQ(readBytes(d.data("Y08.AL")), answer == ui::vbYes ? auditList("", "Y") : auditList());
    d.host.verifyDone();
  }
}

// A line posted between listing and saving: nothing written, the lines listed again. Coming
// back to the window keeps unsaved ticks; Enter over them asks first. A failed write keeps the
// ticks and the window; so does a Yes to the close question whose save fails.
TEST(BankReconWindow, ASaveThatCannotBeDoneKeepsTheFilesAndSaysWhy) {
  Desk d;
  auto& w = d.open();
  d.statement(w, "30/6/08");
  w.SS1.doubleClickCell(2, 1);
  w.Activate();
  EXPECT_EQ(w.SS1.textRC(2, 1), "X");

  const std::string posted = cbImage(101, "20080605", "9", -10, -10, "Fee", "", 601) + cashBook();
  writeBytes(d.data("Y08.CB"), posted);
  d.host.expectMessage(kReconCashBookChanged);
  input::click(w.Command1);
  EXPECT_EQ(readBytes(d.data("Y08.CB")), posted);
  EXPECT_EQ(readBytes(d.data("Y08.AL")), auditList());
  EXPECT_EQ(w.SS1.maxRow(), 5);
  EXPECT_EQ(w.SS1.textRC(1, 4), "9");
  EXPECT_TRUE(w.SS1.visible());

  writeBytes(d.data("Y08.CB"), cashBook());
  d.statement(w, "30/6/08");
  w.SS1.doubleClickCell(2, 1);
  d.host.expectMessage(kReconChangedQuestion, ui::vbNo);
  d.statement(w, "20/6/08");
  EXPECT_EQ(w.SS1.maxRow(), 3);
  EXPECT_EQ(w.SS1.textRC(2, 1), "");

  w.SS1.doubleClickCell(2, 1);
  std::filesystem::permissions(d.data("Y08.AL"), std::filesystem::perms::owner_read);
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations");  // the error reporter's
  input::click(w.Command1);
  EXPECT_EQ(w.SS1.textRC(2, 1), "X");
  EXPECT_TRUE(w.SS1.visible());
  d.host.expectMessage(kReconChangedQuestion, ui::vbYes);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  input::closeBox(w);
  EXPECT_TRUE(d.app.loaded<BankRecon>());
  EXPECT_EQ(readBytes(d.data("Y08.CB")), cashBook());
  EXPECT_EQ(readBytes(d.data("Y08.AL")), auditList());

  // A date box that is no date refuses the save.
  std::filesystem::permissions(d.data("Y08.AL"), std::filesystem::perms::owner_all);
  w.Text1.setText("31/6/08");
  d.host.expectMessage(kReconNoDate);
  input::click(w.Command1);
  EXPECT_EQ(w.activeControl(), &w.Text1);
  d.host.verifyDone();
}

// A report that could not be built is not shown: the window keeps its list and its save button,
// never an empty report grid with a Print button that would print a blank page.
void expectNoReportShown(BankRecon& w) {
  EXPECT_TRUE(w.SS1.visible());
  EXPECT_FALSE(w.SS2.visible());
  EXPECT_TRUE(w.Command1.visible());
  EXPECT_FALSE(w.Command2.visible());
}

// The cash book read again for the report after the ticks are saved, that look refused: the
// failure is told naming the file, never reported as a cash book missing, and the ticks stay saved.
TEST(BankReconWindow, ALookRefusedAfterTheSaveIsToldAndNoReportShown) {
  Desk d;
  auto& w = d.open();
  d.statement(w, "30/6/08");
  w.SS1.doubleClickCell(2, 1);
  const std::string path = d.data("Y08.CB");
  d.host.onModal("RecSav", [&path](ui::Form& f) {
    EXPECT_EQ(static_cast<services::RecSav&>(f).Label1.caption(), "SAVED");
    // The list made again as the window comes back from the notice looks first (whether the
    // file is there, its read); the report's look is the next.
    files::refuseLooksAt(path, 3);
    static_cast<services::RecSav&>(f).Timer1.Tick();
  });
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nY08.CB is a link "
      "another account made: it is not followed");
  input::click(w.Command1);
  files::refuseLooksAt("");
  EXPECT_EQ(readBytes(d.data("Y08.CB")), cashBook("Y"));
  EXPECT_EQ(readBytes(d.data("Y08.AL")), auditList("Y"));
  for (int r = 1; r <= w.SS2.maxRow(); ++r)
    for (int c = 1; c <= w.SS2.maxCol(); ++c) EXPECT_EQ(w.SS2.textRC(r, c), "") << r << c;
  expectNoReportShown(w);
  EXPECT_EQ(w.SS1.textRC(2, 1), "X");
  d.host.verifyDone();
}

// The program ending over ticks whose cash book changed since it was listed: no list comes back
// to tick again, so one line says what is lost, and the close goes on with the files as they were.
TEST(BankReconWindow, TheProgramEndingOverAChangedCashBookSaysOnlyWhatIsLost) {
  Desk d;
  auto& w = d.open();
  d.statement(w, "30/6/08");
  w.SS1.doubleClickCell(2, 1);
  const std::string posted = cbImage(101, "20080605", "9", -10, -10, "Fee", "", 601) + cashBook();
  writeBytes(d.data("Y08.CB"), posted);
  const std::size_t before = d.host.messages().size();
  d.host.expectMessage(kReconChangedQuestion, ui::vbYes);
  d.host.expectMessage("Nothing was saved: the ticks given since the list was read are lost.");
  EXPECT_TRUE(w.unload(ui::vbFormMDIForm));
  EXPECT_EQ(d.host.lastMessage().title, "Bank Reconcilliation");
  EXPECT_EQ(d.host.messages().size(), before + 2);
  EXPECT_FALSE(d.app.loaded<BankRecon>());
  EXPECT_EQ(readBytes(d.data("Y08.CB")), posted);
  EXPECT_EQ(readBytes(d.data("Y08.AL")), auditList());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(BankReconWindow, WithoutAChosenAccountNothingIsListed) {
  Desk d;
  auto& w = d.open(-1);
  EXPECT_EQ(w.caption(), "Bank Reconcilliation");
  EXPECT_EQ(w.Text1.text(), "");
  EXPECT_EQ(w.account(), "");
  input::type(w.Text1, "30/6/08\r");
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.textRC(1, 2), "");
  d.host.verifyDone();
}

// `bytes` with the eight bytes at `at` holding `raw`, little endian.
std::string withRaw(std::string bytes, std::size_t at, std::int64_t raw) {
  for (int i = 0; i < 8; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(
        static_cast<std::uint64_t>(raw) >> (8 * i) & 0xFF);
  return bytes;
}

// Where a cash-book line's date, amount and balance stand (its 128 bytes), and an audit-list
// entry's amount.
constexpr std::size_t kLine = 128, kDate = 4, kAmount = 22, kBalance = 30, kEntryAmount = 18;
constexpr std::int64_t kBeyond = INT64_MAX, kLimit = core::kAmountLimitRaw;

struct HostileBook {
  const char* what;
  std::string cashBook, auditList;  // as stored; line 2 ticked in both by the save
  std::string cashBookTicked, auditListTicked;
  std::string message;      // "" when nothing is named
  std::string waterAmount;  // line 3's amount as listed at 30/6/08 ("" when not listed)
  std::string expected;     // the expected statement balance, worked by hand
};

std::vector<HostileBook> hostileBooks() {
  auto line = [](int n, std::size_t field) {
    return static_cast<std::size_t>(n - 1) * kLine + field;
  };
  const std::string damaged = std::string("Some records of Y08.CB are damaged:\r\n");
  const std::string after = std::string("\r\n\r\n") + kReconDamaged;
  auto both = [&](const std::string& mark) {
    return withRaw(withRaw(cashBook(mark), line(3, kAmount), -kBeyond), line(3, kBalance), kBeyond);
  };
  std::string noDate = cashBook(), noDateTicked = cashBook("Y");
  noDate.replace(line(3, kDate), 8, "20081345");
  noDateTicked.replace(line(3, kDate), 8, "20081345");
  return {
      // 2050 + 0 (the damaged cheque counts as nothing) - 300 = 1750
      {"a cheque's amount and balance beyond money", both(""), auditList(), both("Y"),
       auditList("Y"),
       damaged +
           "record 3: an amount at or past the limit of 100000000000; a balance at or past the "
           "limit of 100000000000" +
           after,
       "", "1,750.00 "},
      // 0 (the damaged balance) + 50 - 300 = -250
      {"the statement day's balance beyond money", withRaw(cashBook(), line(4, kBalance), kBeyond),
       auditList(), withRaw(cashBook("Y"), line(4, kBalance), kBeyond), auditList("Y"),
       damaged + "record 4: a balance at or past the limit of 100000000000" + after, "-50.00",
       "(250.00)"},
      // A balance at the limit, within the range of money, is named in the same words.
      {"the statement day's balance at the limit", withRaw(cashBook(), line(4, kBalance), kLimit),
       auditList(), withRaw(cashBook("Y"), line(4, kBalance), kLimit), auditList("Y"),
       damaged + "record 4: a balance at or past the limit of 100000000000" + after, "-50.00",
       "(250.00)"},
      // The water line is no longer on or before the statement day: 2050 - 300 = 1750
      {"a date that is no date", noDate, auditList(), noDateTicked, auditList("Y"),
       damaged + "record 3: a date that is no date" + after, "", "1,750.00 "},
      {"a cash book cut short", cashBook() + "101", auditList(), cashBook("Y") + "101",
       auditList("Y"), damaged + "record 7: cut short: the file ends inside it" + after, "-50.00",
       "1,800.00 "},
      // The audit list is not shown: its damage is passed over, its bytes kept.
      {"an audit entry of the lowest amount", cashBook(),
       withRaw(auditList(), (5 - 1) * kLine + kEntryAmount, INT64_MIN), cashBook("Y"),
       withRaw(auditList("Y"), (5 - 1) * kLine + kEntryAmount, INT64_MIN), "", "-50.00",
       "1,800.00 "},
  };
}

TEST(BankReconWindow, DamageIsNamedTheRestReconciledAndEveryByteKept) {
  for (const HostileBook& c : hostileBooks()) {
    SCOPED_TRACE(c.what);
    Desk d;
    writeBytes(d.data("Y08.CB"), c.cashBook);
    writeBytes(d.data("Y08.AL"), c.auditList);
    if (!c.message.empty()) d.host.expectMessage(c.message);
    auto& w = d.open();
    d.host.verifyDone();
    d.statement(w, "30/6/08");  // named once: not again
    EXPECT_EQ(w.SS1.textRC(2, 4), "15");
    EXPECT_EQ(w.SS1.maxRow() >= 3 && w.SS1.textRC(3, 4) == "16" ? w.SS1.textRC(3, 2) : "",
              c.waterAmount);
    w.SS1.doubleClickCell(2, 1);
    d.savedNotice();
    input::click(w.Command1);
    EXPECT_EQ(readBytes(d.data("Y08.CB")), c.cashBookTicked);
    EXPECT_EQ(readBytes(d.data("Y08.AL")), c.auditListTicked);
    EXPECT_TRUE(w.SS2.visible());
    EXPECT_EQ(w.SS2.textRC(w.SS2.row(), 3), "Expected Bank Statement Balance :");
    EXPECT_EQ(w.SS2.textRC(w.SS2.row(), 4), c.expected);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Outstanding cheques each a window could store (99,999,999,999.99) whose total passes the range
// of money: the ticks are saved, as "SAVED" says, the overflow is told once, and no report is
// shown, as after a cash book that could not be read; the window closes as usual.
TEST(BankReconWindow, ATotalPastTheRangeOfMoneyIsToldOnceAndNoReportShown) {
  Desk d;
  std::string book = cashBook();
  for (int n = 0; n < 9300; ++n)
    book += cbImage(101, "20080615", "c", -99999999999.99, 0, "Cheque", "", 601);
  writeBytes(d.data("Y08.CB"), book);
  auto& w = d.open();
  d.statement(w, "30/6/08");
  w.SS1.doubleClickCell(2, 1);
  d.savedNotice();
  d.host.expectMessage("There is an unexpected error - Overflow Error 6");
  input::click(w.Command1);
  d.host.verifyDone();
  std::string ticked = book;
  ticked[kLine + 88] = 'Y';
  EXPECT_EQ(readBytes(d.data("Y08.CB")), ticked);
  EXPECT_EQ(readBytes(d.data("Y08.AL")), auditList("Y"));
  for (int r = 1; r <= w.SS2.maxRow(); ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(w.SS2.textRC(r, c), "") << r << "," << c;
  expectNoReportShown(w);
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<BankRecon>());
  EXPECT_EQ(d.state->OpenFormName, "");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

struct Asker : ui::Form {
  Asker() : ui::Form("Asker") {}
};

// Only a choice made in this opening goes back: a bank chosen before is forgotten when the
// picker opens, a chart without bank accounts or without anything gives nothing to pick, and
// the asker's hand-back sees only OK on a listed account.
TEST(CashBookBankPicker, OnlyAChoiceOfThisOpeningGoesBack) {
  const struct {
    const char* chart;
    std::vector<std::string> lines;
  } cases[] = {{"100,H,Cash at Bank\r\n200,H,Income\r\n", {}},
               {"", {std::string(kNoBankAccounts)}},
               {"101,A,Cheque\r\n", {"101      Cheque"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chart);
    Desk d;
    writeBytes(d.data("Smith.Coa"), c.chart);
    d.state->EntryBank = "105";
    std::vector<std::string> handed;
    d.sys->define<Asker>({.name = "Asker"}, [] { return std::make_unique<Asker>(); });
    auto& asker = d.app.form<Asker>();
    d.host.onModal(CBBankList::kName, [&](ui::Form& f) {
      auto& p = static_cast<CBBankList&>(f);
      std::vector<std::string> shown;
      for (int i = 0; i < p.List1.listCount(); ++i) shown.push_back(p.List1.List(i));
      EXPECT_EQ(shown, c.lines);
      EXPECT_EQ(p.List1.listIndex(), c.lines.size() == 1 && c.lines[0] != kNoBankAccounts ? 0 : -1);
      EXPECT_EQ(d.state->EntryBank, "");
      input::click(p.Command1);
    });
    ASSERT_TRUE(
        services::AskForBank(*d.sys, "Smith",
                             services::PickTarget::handBack(
                                 asker, "", [&](const services::PickFields& f) { handed = f; }),
                             true));
    EXPECT_EQ(d.state->ChartOfAccountsFile, d.data("Smith.Coa"));
    if (c.lines.size() == 1 && c.lines[0] != kNoBankAccounts) {
      EXPECT_EQ(handed, std::vector<std::string>{"101"});
      EXPECT_EQ(d.state->EntryBank, "101");
    } else {
      EXPECT_TRUE(handed.empty());
      EXPECT_EQ(d.state->EntryBank, "");
    }
  }
}

}  // namespace
}  // namespace cashbook
