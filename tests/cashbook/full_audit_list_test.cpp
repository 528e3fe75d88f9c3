// The full audit list as a person meets it in the cash book window: a date range headed by the
// entries' record numbers, an empty list saved over a cash book that has lines, and hostile
// audit lists (damaged records named, shown as far as they read, never saved away unasked).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cashbook/cash_desk.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/glentry_window.h"
#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "framework/period_dialogs.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"

namespace cashbook {
namespace {

using namespace cashbook_test;
using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

struct Desk : GLDesk {
  Desk() : GLDesk(*rt::Date::fromYmd(2009, 7, 15)) {}
  // Edit Full Audit List, the period dialog answered with all transactions or a range.
  void showList(GLEntry& w, const char* from = nullptr, const char* to = nullptr) {
    host.onModal("FinYear", [from, to](ui::Form& f) {
      auto& dialog = static_cast<reports::FinYear&>(f);
      if (from) {
        input::click(dialog.Check1[1]);
        input::click(dialog.Option1[0]);  // a range of its own: the boxes start empty
        input::type(dialog.Text1, from);
        input::type(dialog.Text2, to);
      }
      input::click(dialog.Command1);
    });
    input::choose(w.glFullAL);
  }
};

TEST(FullAuditList, ARangeHeadsEachRowWithItsRecordNumberInTheFile) {
  Desk d;
  writeBytes(d.data("Growth.AL"), alImage("20080630", "A", 1, 101, 610, "Before") +
                                      alImage("20080701", "B", 2, 101, 610, "First day") +
                                      alImage("20080815", "C", 3, 610, 101, "Between") +
                                      alImage("20090630", "D", 4, 101, 610, "Last day") +
                                      alImage("20090701", "E", 5, 101, 610, "After"));
  auto& w = d.open();
  d.showList(w, "1/7/08", "30/6/09");
  ASSERT_EQ(w.SS1.maxRow(), 3);
  const char* shown[][2] = {{"2", "First day"}, {"3", "Between"}, {"4", "Last day"}};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(w.SS1.rowText(r), shown[r - 1][0]) << r;
    EXPECT_EQ(w.SS1.textRC(r, 6), shown[r - 1][1]) << r;
  }
  // Closed, and the whole list: rows numbered as they come.
  input::choose(w.alCloseFullAL);
  EXPECT_EQ(w.SS1.rowText(1), "1");
  d.showList(w);
  ASSERT_EQ(w.SS1.maxRow(), 5);
  EXPECT_EQ(w.SS1.rowText(2), "2");
  EXPECT_EQ(w.SS1.textRC(2, 6), "First day");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(FullAuditList, SavingAnEmptyListOverACashBookWithLinesAsksFirst) {
  Desk d;
  const std::string cb = cbImage(101, "20080701", "X", 1, 1, "Old", "", 610) +
                         cbImage(610, "20080701", "X", -1, -1, "Old", "", 101);
  writeBytes(d.data("Growth.AL"), "");
  writeBytes(d.data("Growth.CB"), cb);
  auto& w = d.open();
  d.showList(w);
  // No: nothing is written, and the list stays up.
  d.host.expectMessage(GLEntry::kEmptiesCashBook, ui::vbNo);
  input::choose(w.alSaveALRT);
  EXPECT_EQ(readBytes(d.data("Growth.CB")), cb);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), "");
  EXPECT_EQ(w.view(), "FullAuditList");
  // Yes: the cash book follows the empty list.
  d.host.expectMessage(GLEntry::kEmptiesCashBook, ui::vbYes);
  input::choose(w.alSaveALRT);
  EXPECT_EQ(readBytes(d.data("Growth.CB")), "");
  EXPECT_EQ(w.view(), "");
  // Over an empty cash book there is nothing to lose, and nothing to ask.
  d.showList(w);
  input::choose(w.alSaveALRT);
  EXPECT_EQ(w.view(), "");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Every row deleted, each delete answered: the save empties both lists without a second question.
TEST(FullAuditList, SavingAfterEveryRowIsDeletedAsksNothingMore) {
  Desk d;
  writeBytes(d.data("Growth.AL"), alImage("20080701", "X", 1, 101, 610, "Old"));
  writeBytes(d.data("Growth.CB"), cbImage(101, "20080701", "X", 1, 1, "Old", "", 610) +
                                      cbImage(610, "20080701", "X", -1, -1, "Old", "", 101));
  auto& w = d.open();
  d.showList(w);
  w.SS1.clickCell(1, 1);
  d.host.expectMessage("Delete row 1 ?", ui::vbOK);
  input::choose(w.alDelRowFullAL);
  input::choose(w.alSaveALRT);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), "");
  EXPECT_EQ(readBytes(d.data("Growth.CB")), "");
  EXPECT_EQ(w.view(), "");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A data folder another account's link has taken the place of since the window opened: the
// audit list cannot be looked at, which is told naming the link, and no list is shown (an empty
// one, saved, would empty the cash book).
TEST(FullAuditList, AListThatCannotBeLookedAtIsToldNeverShownEmpty) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  Desk d;
  const std::string al = alImage("20080701", "X", 1, 101, 610, "Old");
  writeBytes(d.data("Growth.AL"), al);
  auto& w = d.open();
  std::string folder = d.state->PortfolioDataFolder;
  folder.pop_back();
  const std::string away = folder + "-away";
  std::filesystem::rename(folder, away);
  ASSERT_EQ(::symlink(away.c_str(), folder.c_str()), 0);
  ASSERT_EQ(::lchown(folder.c_str(), 40041, 40041), 0);
  const std::string name = std::filesystem::path(folder).filename().string();
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" +
                       name + " is a link another account made: it is not followed");
  d.showList(w);
  d.host.verifyDone();
  // Back in data entry, under its own caption.
  EXPECT_EQ(w.view(), "AuditList");
  EXPECT_EQ(w.caption(), "Cash Book Data Entry");
  EXPECT_EQ(readBytes(away + "/Growth.AL"), al);
}

// Two sound entries, and one to go between them whose amount is at or past the limit of what is stored.
struct Hostile {
  std::string e1 = alImage("20080701", "A", 10, 101, 610, "One");
  std::string e3 = alImage("20080702", "C", 5, 610, 101, "Three");
  std::string hugeAmount = [] {
    core_test::Image huge;
    huge.text("20080701", 8).text("B", 10).fixed(0x7FFFFFFFFFFFFFFF).fixed(1010000).fixed(6100000);
    return huge.bytes() + std::string(86, ' ');
  }();
};

// Each hostile audit list is named record by record when it is listed, the list is drawn with
// the entry boxes out of its way, and a save that would drop or carry a damaged entry is
// refused with the files as they were.
TEST(FullAuditList, DamagedEntriesAreNamedShownAndNeverSavedAway) {
  const Hostile h;
  const std::string &e1 = h.e1, &e3 = h.e3, &hugeAmount = h.hugeAmount;
  std::string blanks;
  for (int i = 0; i < 5; ++i) blanks += std::string(128, ' ');
  const std::string noDate = alImage("2008AB01", "B", 1, 101, 610, "Odd");
  const std::string cb = cbImage(101, "20080701", "A", 10, 10, "One", "", 610) +
                         cbImage(610, "20080701", "A", -10, -10, "One", "", 101);
  const std::string blankLine =
      "an amount at or past the limit of 100000000000; an account number beyond any chart";
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> damage;  // the message's lines
    int rows;
    const char* refusal;                          // the save's refusal, or nullptr when it saves
    std::string advice = GLEntry::kDamagedShown;  // the message's last line
  };
  const Case cases[] = {
      {"five entries of blanks",
       blanks,
       {"record 1: " + std::string(blankLine), "record 2: " + std::string(blankLine),
        "record 3: " + std::string(blankLine), "record 4: " + std::string(blankLine),
        "record 5: " + std::string(blankLine)},
       5,
       "Cannot save - row 1 is record 1 of the audit list, which is damaged (an amount at or past "
       "the limit of 100000000000; an account number beyond any chart): correct it or delete the "
       "row"},
      {"an amount beyond the range",
       e1 + hugeAmount + e3,
       {"record 2: an amount at or past the limit of 100000000000"},
       3,
       "Cannot save - row 2 is record 2 of the audit list, which is damaged (an amount at or past "
       "the limit of 100000000000): correct it or delete the row"},
      {"a date that is no date",
       e1 + noDate + e3,
       {"record 2: a date that is no date"},
       3,
       "Cannot save - row 2 is record 2 of the audit list, which is damaged (a date that is no "
       "date): correct it or delete the row"},
      // A cut-short end has no row to correct or delete: the save writes it back as read.
      {"a record cut short",
       e1 + e3 + e1.substr(0, 50),
       {"record 3: cut short: the file ends inside it"},
       2,
       nullptr,
       "A save keeps the cut-short end as it stands."},
      {"a damaged record and a cut-short end",
       e1 + hugeAmount + e3 + e1.substr(0, 50),
       {"record 2: an amount at or past the limit of 100000000000",
        "record 4: cut short: the file ends inside it"},
       3,
       "Cannot save - row 2 is record 2 of the audit list, which is damaged (an amount at or "
       "past the limit of 100000000000): correct it or delete the row",
       "The list shows what could be read of them. The audit list cannot be saved while they "
       "are in it: correct or delete their rows. A save keeps the cut-short end as it stands."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d;
    writeBytes(d.data("Growth.AL"), c.file);
    writeBytes(d.data("Growth.CB"), cb);
    auto& w = d.open();
    std::string message = "Some records of Growth.AL are damaged:";
    for (const std::string& line : c.damage) message += "\r\n" + line;
    d.host.expectMessage(message + "\r\n\r\n" + c.advice);
    d.showList(w);
    EXPECT_EQ(w.view(), "FullAuditList");
    ASSERT_EQ(w.SS1.maxRow(), c.rows);
    // The boxes the grid covers are out of the way while it shows.
    EXPECT_FALSE(w.Text1[0].visible());
    EXPECT_FALSE(w.Command1[0].visible());
    if (c.refusal) d.host.expectMessage(c.refusal);
    input::choose(w.alSaveALRT);
    EXPECT_EQ(readBytes(d.data("Growth.AL")), c.file);
    if (c.refusal) {
      EXPECT_EQ(readBytes(d.data("Growth.CB")), cb);
      EXPECT_EQ(w.view(), "FullAuditList");
    } else {
      EXPECT_EQ(w.view(), "");
      EXPECT_TRUE(w.Text1[0].visible());
    }
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A range is read-only: its damaged records (shown or not) are named without a word of saving,
// and the rows are spoken of only where one of them is a damaged record.
TEST(FullAuditList, ARangesDamageIsToldWithoutTheLineAboutSaving) {
  const Hostile h;
  const std::string cutShort = "\r\nrecord 4: cut short: the file ends inside it";
  struct Case {
    const char* name;
    const char* from;
    std::string tail, lines, advice;
    int rows;
  };
  const Case cases[] = {
      {"a damaged record outside the range", "2/7/08", "", "", "", 1},
      {"and a cut-short end", "2/7/08", h.e1.substr(0, 50), cutShort, "", 1},
      {"a damaged record in the range", "1/7/08", "", "",
       "\r\n\r\nThe list shows what could be read of them.", 3},
      {"in the range, and a cut-short end", "1/7/08", h.e1.substr(0, 50), cutShort,
       "\r\n\r\nThe list shows what could be read of them.", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d;
    writeBytes(d.data("Growth.AL"), h.e1 + h.hugeAmount + h.e3 + c.tail);
    auto& w = d.open();
    d.host.expectMessage(
        "Some records of Growth.AL are damaged:\r\nrecord 2: an amount at or past the limit of "
        "100000000000" +
        c.lines + c.advice);
    d.showList(w, c.from, "30/6/09");
    EXPECT_EQ(w.SS1.maxRow(), c.rows);
    EXPECT_EQ(w.SS1.textRC(c.rows, 6), "Three");
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(FullAuditList, ADamagedEntryGoesOnlyWhenItsRowIsDeletedOrMended) {
  const Hostile h;
  const std::string &e1 = h.e1, &e3 = h.e3, &hugeAmount = h.hugeAmount;
  {
    // Mended: the amount typed into its row replaces the damaged one, the rest kept as read.
    Desk d;
    writeBytes(d.data("Growth.AL"), e1 + hugeAmount + e3);
    auto& w = d.open();
    d.host.expectMessage(
        "Some records of Growth.AL are damaged:\r\nrecord 2: an amount at or past the limit of "
        "100000000000\r\n\r\nThe list shows what could be read of them. The audit list cannot be "
        "saved "
        "while they are in it: correct or delete their rows.");
    d.showList(w);
    EXPECT_EQ(w.SS1.textRC(2, 3), "");
    EXPECT_EQ(w.SS1.textRC(2, 4), "101");
    EXPECT_TRUE(w.SS1.editCell(2, 3, "7"));
    input::choose(w.alSaveALRT);
    core_test::Image mended;
    mended.text("20080701", 8).text("B", 10).fixed(70000).fixed(1010000).fixed(6100000);
    EXPECT_EQ(readBytes(d.data("Growth.AL")), e1 + mended.bytes() + std::string(86, ' ') + e3);
    d.host.verifyDone();
  }
  // Deleted: the other two entries and the cash book rebuilt from them alone.
  Desk d;
  writeBytes(d.data("Growth.AL"), e1 + hugeAmount + e3);
  auto& w = d.open();
  d.host.expectMessage(
      "Some records of Growth.AL are damaged:\r\nrecord 2: an amount at or past the limit of "
      "100000000000\r\n\r\nThe list shows what could be read of them. The audit list cannot be "
      "saved "
      "while they are in it: correct or delete their rows.");
  d.showList(w);
  w.SS1.clickCell(2, 1);
  d.host.expectMessage("Delete row 2 ?", ui::vbOK);
  input::choose(w.alDelRowFullAL);
  input::choose(w.alSaveALRT);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), e1 + e3);
  EXPECT_EQ(readBytes(d.data("Growth.CB")),
            cbImage(101, "20080701", "A", 10, 10, "One", "", 610) +
                cbImage(101, "20080702", "C", -5, 5, "Three", "", 610) +
                cbImage(610, "20080701", "A", -10, -10, "One", "", 101) +
                cbImage(610, "20080702", "C", 5, -5, "Three", "", 101));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A posting sorts the whole cash book: a damaged line there is named and nothing is posted,
// until the book is rebuilt from the audit list.
TEST(FullAuditList, APostingOverADamagedCashBookNamesTheLineAndWritesNothing) {
  Desk d;
  const std::string al = alImage("20080701", "A", 10, 101, 610, "One");
  core_test::Image bad;
  bad.i32(101).text("20080701", 8).text("A", 10).fixed(0x7FFFFFFFFFFFFFFF).fixed(0);
  const std::string damaged = bad.bytes() + std::string(50, ' ') + " " + std::string(39, '\0');
  const std::string cb = damaged + cbImage(610, "20080701", "A", -10, -10, "One", "", 101);
  writeBytes(d.data("Growth.AL"), al);
  writeBytes(d.data("Growth.CB"), cb);
  auto& w = d.open();
  input::type(w.Text1[0], "2/7/08");
  input::type(w.Text1[2], "4");
  input::type(w.Text1[3], "610");
  input::type(w.Text1[4], "101");
  input::click(w.Command1[0]);
  d.host.expectMessage(
      "Some records of Growth.CB are damaged:\r\nrecord 1: an amount at or past the limit of "
      "100000000000"
      "\r\n\r\n" +
      std::string(GLEntry::kDamagedBook));
  input::click(w.Command1[2]);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al);
  EXPECT_EQ(readBytes(d.data("Growth.CB")), cb);
  EXPECT_TRUE(w.pendingChanged());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The damaged book's advice followed with an entry pending: Edit Full Audit List opens, the
// entry waits aside unposted while the book is rebuilt, and comes back to be posted into it.
TEST(FullAuditList, EntriesPendingOverADamagedCashBookWaitForItsRebuild) {
  Desk d;
  const std::string al = alImage("20080701", "A", 10, 101, 610, "One");
  core_test::Image bad;
  bad.i32(101).text("20080701", 8).text("A", 10).fixed(0x7FFFFFFFFFFFFFFF).fixed(0);
  const std::string cb = bad.bytes() + std::string(50, ' ') + " " + std::string(39, '\0') +
                         cbImage(610, "20080701", "A", -10, -10, "One", "", 101);
  writeBytes(d.data("Growth.AL"), al);
  writeBytes(d.data("Growth.CB"), cb);
  auto& w = d.open();
  input::type(w.Text1[0], "2/7/08");
  input::type(w.Text1[2], "4");
  input::type(w.Text1[3], "610");
  input::type(w.Text1[4], "101");
  input::click(w.Command1[0]);
  d.host.expectMessage(
      "Some records of Growth.CB are damaged:\r\nrecord 1: an amount at or past the limit of "
      "100000000000"
      "\r\n\r\n" +
      std::string(GLEntry::kDamagedBook));
  input::click(w.Command1[2]);

  d.showList(w);
  EXPECT_EQ(w.view(), "FullAuditList");
  ASSERT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.textRC(1, 6), "One");
  input::choose(w.alSaveALRT);
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al);
  EXPECT_EQ(readBytes(d.data("Growth.CB")),
            cbImage(101, "20080701", "A", 10, 10, "One", "", 610) +
                cbImage(610, "20080701", "A", -10, -10, "One", "", 101));
  // Back in data entry the entry is pending again, still unposted.
  EXPECT_TRUE(w.pendingChanged());
  ASSERT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.textRC(1, 1), "2/7/08");
  EXPECT_EQ(w.SS1.textRC(1, 3), "4.00");
  EXPECT_EQ(w.SS1.textRC(1, 4), "610");
  EXPECT_EQ(w.Label4[0].caption(), "Dr   4.00");

  input::click(w.Command1[2]);
  EXPECT_FALSE(w.pendingChanged());
  EXPECT_EQ(readBytes(d.data("Growth.AL")), al + alImage("20080702", "", 4, 610, 101, ""));
  EXPECT_EQ(readBytes(d.data("Growth.CB")),
            cbImage(101, "20080701", "A", 10, 10, "One", "", 610) +
                cbImage(101, "20080702", "", -4, 6, "", "", 610) +
                cbImage(610, "20080701", "A", -10, -10, "One", "", 101) +
                cbImage(610, "20080702", "", 4, -6, "", "", 101));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Amounts the totals could not hold are refused where they are typed, naming the box.
TEST(FullAuditList, AnAmountTooLargeForTheTotalsIsRefusedInItsBox) {
  Desk d;
  auto& w = d.open();
  input::type(w.Text1[0], "1/7/08");
  d.host.expectMessage("Amounts must be below 100000000000");
  input::type(w.Text1[2], "500000000000000");
  input::leave(w.Text1[2]);
  EXPECT_EQ(d.app.activeControl(), &w.Text1[2]);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace cashbook
