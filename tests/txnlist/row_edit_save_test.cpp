// The edit dialog's hand-back saved with both lists: its audit-list rewrites go in with them,
// all or nothing, and only onto the items the dialog saw.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/records.h"
#include "txnlist/list_window.h"
#include "txnlist/txnlist_test_support.h"

namespace txnlist {
namespace {

using txnlist_test::Desk;
using txnlist_test::Dividend;
using txnlist_test::Parcel;
using txnlist_test::raw;
using txnlist_test::readBytes;
using txnlist_test::writeBytes;

// Lays one audit-list record out in stored order: 8 + 10 bytes of text, three 8-byte amounts, 50 +
// 1 bytes of text and 35 zero bytes, 128 in all. The debit and credit numbers are scaled by raw
// just as the amount is, so 530 is stored as 5300000.
std::string entryImage(const std::string& date, double amount, int debit, int credit,
                       const std::string& particulars) {
  core_test::Image i;
  i.text(date, 8).text("direct", 10).fixed(raw(amount)).fixed(raw(debit)).fixed(raw(credit));
  i.text(particulars, 50).text(" ", 1);
  return i.bytes() + std::string(35, '\0');
}

// Parses the image back into an entry, so the seen and rewritten entries handed to the save come
// from the same bytes that are written to or expected in the file.
core::AuditListEntry entry(const std::string& bytes) { return core::AuditListEntry::read(bytes); }

// Item numbers count from 1, so item 2 is the second record of the file and the first must come
// through untouched.
TEST(RowEditSaveTest, AuditItemsAreRewrittenOnlyWhereTheyStillHoldWhatTheEditSaw) {
  const std::string first = entryImage("20050701", 200, 530, 101, "BHP bought");
  const std::string second = entryImage("20050705", 115, 101, 227, "BHP dividend");
  const std::string rewritten = entryImage("20050705", 165, 101, 227, "BHP dividend");
  // The middle case differs from what the dialog saw by its amount, 116 against 115, and stops the
  // save. The last differs in its particulars alone, which do not count as a change: the save goes
  // ahead and the whole record, particulars included, is replaced by the rewritten one.
  const struct {
    const char* what;
    std::string stored;  // item 2 as it stands at the save
    bool saved;
  } cases[] = {
      {"unchanged since the edit", second, true},
      {"amount changed meanwhile", entryImage("20050705", 116, 101, 227, "BHP dividend"), false},
      {"only its particulars changed", entryImage("20050705", 115, 101, 227, "other"), true}};
  for (const auto& c : cases) {
    Desk d;
    Parcel p;
    const std::string equ = p.bytes(), div = Dividend{}.bytes(), al = first + c.stored;
    writeBytes(d.data("Growth.Equ"), equ);
    writeBytes(d.data("Growth.Div"), div);
    writeBytes(d.data("Growth.AL"), al);
    auto& w = d.open();
    // Row 1 is the heading, so row 2 is the first parcel; column 30 is its memo, as the
    // edited.memo expected below shows.
    w.SS1.setTextRC(2, 30, "edited");
    w.MarkChanged(ListKind::Trading, 2, 30);
    int afterSave = 0;
    RowEditOutcome outcome;
    outcome.dialogCode = 69;
    // The outcome carries both the entry the dialog saw and the one to store; the first is what
    // the stored item is held against at the save.
    outcome.audit.push_back({2, entry(second), entry(rewritten)});
    outcome.afterSave = [&afterSave] { ++afterSave; };
    if (!c.saved)
      d.host.expectMessage("Audit list item 2 has changed since the edit; nothing was saved");
    EXPECT_EQ(w.SaveAfterEdit(std::move(outcome)), c.saved) << c.what;
    d.host.verifyDone();
    Parcel edited = p;
    edited.memo = "edited";
    // A refused audit item must hold back the trading file too, or the lists and the audit list
    // would no longer agree.
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), c.saved ? edited.bytes() : equ) << c.what;
    EXPECT_EQ(readBytes(d.data("Growth.AL")), c.saved ? first + rewritten : al) << c.what;
    EXPECT_EQ(afterSave, c.saved ? 1 : 0) << c.what;
    // After a refusal the list still counts as changed, so the edit can be saved later.
    EXPECT_EQ(w.listChanged(), !c.saved) << c.what;
    // A second save does not hand the same rewrite over again.
    if (c.saved) {
      w.SaveTransactionLists();
      EXPECT_EQ(afterSave, 1);
    }
  }
}

// A folder standing where the audit list goes is no list whose items all changed: the save is
// refused as a file it cannot read, and writes nothing.
TEST(RowEditSaveTest, AFolderInTheAuditListsPlaceIsToldAsAFileProblem) {
  Desk d;
  Parcel p;
  const std::string equ = p.bytes();
  writeBytes(d.data("Growth.Equ"), equ);
  writeBytes(d.data("Growth.Div"), Dividend{}.bytes());
  std::filesystem::create_directory(d.data("Growth.AL"));
  auto& w = d.open();
  w.SS1.setTextRC(2, 30, "edited");
  w.MarkChanged(ListKind::Trading, 2, 30);
  RowEditOutcome outcome;
  outcome.dialogCode = 69;
  const std::string second = entryImage("20050705", 115, 101, 227, "BHP dividend");
  // The seen and rewritten entries are the same, so the folder is what the save has to refuse.
  outcome.audit.push_back({2, entry(second), entry(second)});
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\n"
      "Growth.AL is not an ordinary file");
  EXPECT_FALSE(w.SaveAfterEdit(std::move(outcome)));
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
  EXPECT_TRUE(std::filesystem::is_directory(d.data("Growth.AL")));
  EXPECT_TRUE(w.listChanged());
}

// Yes at the close writes nothing while the edit's audit item has changed meanwhile: the
// window stays with its edits, unless the program itself is ending, which says they are lost.
TEST(RowEditSaveTest, ACloseWhoseSaveFailsKeepsTheWindowUnlessTheProgramIsEnding) {
  const std::string first = entryImage("20050701", 200, 530, 101, "BHP bought");
  const std::string second = entryImage("20050705", 115, 101, 227, "BHP dividend");
  const std::string meanwhile = entryImage("20050705", 116, 101, 227, "BHP dividend");
  // The mode passed to unload decides the outcome: after a failed save the close box keeps the
  // window, while the other three modes let it go and add the message about lost changes.
  const struct {
    const char* what;
    int mode;
    bool closes;
  } cases[] = {{"the close box", ui::vbFormControlMenu, false},
               {"the main window closing", ui::vbFormMDIForm, true},
               {"the session ending", ui::vbAppWindows, true},
               {"the task manager", ui::vbAppTaskManager, true}};
  for (const auto& c : cases) {
    Desk d;
    Parcel p;
    const std::string equ = p.bytes(), al = first + meanwhile;
    writeBytes(d.data("Growth.Equ"), equ);
    writeBytes(d.data("Growth.Div"), Dividend{}.bytes());
    writeBytes(d.data("Growth.AL"), al);
    auto& w = d.open();
    w.SS1.setTextRC(2, 30, "edited");
    w.MarkChanged(ListKind::Trading, 2, 30);
    RowEditOutcome outcome;
    outcome.audit.push_back({2, entry(second), entry(second)});
    const std::string refused = "Audit list item 2 has changed since the edit; nothing was saved";
    d.host.expectMessage(refused);
    // This first refusal leaves the audit rewrite pending. The save made on closing meets it
    // again, which is why the same message is expected a second time after the question is
    // answered with Yes.
    w.SaveAfterEdit(std::move(outcome));
    d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
    d.host.expectMessage(refused);
    if (c.closes)
      d.host.expectMessage("Nothing was saved: the changes to the transaction lists are lost.");
    w.unload(c.mode);
    d.host.verifyDone();
    EXPECT_EQ(w.loaded(), !c.closes) << c.what;
    if (!c.closes) {
      EXPECT_EQ(w.SS1.textRC(2, 30), "edited") << c.what;
      EXPECT_TRUE(w.listChanged()) << c.what;
    }
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ) << c.what;
    EXPECT_EQ(readBytes(d.data("Growth.AL")), al) << c.what;
  }
}

}  // namespace
}  // namespace txnlist
