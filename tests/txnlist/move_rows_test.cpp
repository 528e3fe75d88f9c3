// Moving rows to another portfolio: the target's file gains the rows, sorted, and the open
// portfolio's file loses them, both written together; the files compared byte for byte with
// records made by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/record_image.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "shell/pfselection.h"
#include "shell/portlist.h"
#include "shell/shell_test_support.h"
#include "txnlist/list_form.h"
#include "txnlist/move_rows.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;
using txnlist::ListKind;
using txnlist_test::ListForm;

// A bought parcel as the sort leaves it: format mark "8", filler blank.
std::string Parcel(const std::string& code, const std::string& date, char type = 'B') {
  // The fields take 1 + 8 + 1 + 2 + 8 = 20 bytes and the 220 zero bytes bring that to 240, so the
  // format mark sits at offset 240 and a whole record is 288 bytes. A changed width here shifts
  // everything after it, and records no longer line up end to end in a file.
  core_test::Image image;
  image.text(" ", 1).text(code, 8).text(std::string(1, type), 1).i16(1).text(date, 8);
  std::string bytes = image.bytes() + std::string(220, '\0');
  return bytes + "8" + std::string(47, ' ');
}

// The date comes before the type mark here, the reverse of a parcel. The fields take 48 bytes, 131
// zeros reach offset 179, and the mark and blanks close the record at 192 bytes.
std::string Dividend(const std::string& code, const std::string& date) {
  core_test::Image image;
  image.text(" ", 1).text(code, 8).text(date, 8).text("D", 1).text("", 30);
  std::string bytes = image.bytes() + std::string(131, '\0');  // amounts to offset 179
  return bytes + "8" + " " + std::string(11, ' ');
}

TEST(MoveTarget, TheMovedRecordsJoinTheTargetsAndAreSortedWithThem) {
  // The target's own records, then a partial record that appending overwrites.
  const std::string target = Parcel("ZZZ", "20010101") + Parcel("BBB", "20050101") + "tail";
  // Code decides first, then date: ZZZ comes last although its 2001 date is the earliest, and the
  // moved BBB of 2003 goes ahead of the target's own BBB of 2005. The four bytes of "tail" are
  // short of a record and must not survive into the result.
  const std::string sorted = txnlist::TargetWithMoved(
      target, ListKind::Trading, {Parcel("CCC", "20040101"), Parcel("BBB", "20030101")});
  EXPECT_EQ(sorted, Parcel("BBB", "20030101") + Parcel("BBB", "20050101") +
                        Parcel("CCC", "20040101") + Parcel("ZZZ", "20010101"));
  // An open short sell is placed by its sale date.
  EXPECT_EQ(txnlist::TargetWithMoved("", ListKind::Trading,
                                     {Parcel("AAA", "20060101"), Parcel("AAA", "", 'Z')}),
            Parcel("AAA", "", 'Z') + Parcel("AAA", "20060101"));
  EXPECT_EQ(txnlist::TargetWithMoved(Dividend("XYZ", "20010101"), ListKind::Dividends,
                                     {Dividend("ABC", "20070101")}),
            Dividend("ABC", "20070101") + Dividend("XYZ", "20010101"));
}

// Sets up Growth as the open portfolio, with its three parcels both in its file and in the grid,
// and Other as the target. Tests queue the dialog answers first and then call move(), because the
// dialogs come up inside that call.
class MovingRows : public shell_test::ShellTest {
 protected:
  ListForm* form = nullptr;
  std::vector<std::pair<int, int>> movedSpans;
  bool sourceFails = false;

  void SetUp() override {
    startWith({"Growth.Equ", "Other.Equ"});
    auto& sel = *app.find<shell::PFSelection>();
    ui::input::clickItem(sel.List1, 0);
    ui::input::click(sel.Command1[0]);
    ASSERT_EQ(state().CurrentPortfolio, "Growth");
    // Written after Growth is opened, so both files hold exactly these records when a test starts,
    // whatever opening did to them.
    writeBytes(data() + "Growth.Equ",
               Parcel("AAA", "20010101") + Parcel("BBB", "20020101") + Parcel("CCC", "20030101"));
    writeBytes(data() + "Other.Equ", Parcel("ZZZ", "19990101"));
    app.define<ListForm>("ListForm");
    form = &app.form<ListForm>();
    form->show();
    // Row 1 is the heading, so AAA, BBB and CCC land on rows 2, 4 and 6 with their totals on 3, 5
    // and 7; TOTALS is row 8 and the blank row 9. The tests' row numbers depend on this layout.
    form->addRow({"1", "AAA"});
    form->addTotal();
    form->addRow({"2", "BBB"});
    form->addTotal();
    form->addRow({"3", "CCC"});
    form->addTotal();
    form->addTotal("TOTALS");
    form->addRow({});
  }

  txnlist::MoveHooks hooks() {
    txnlist::MoveHooks h;
    // Rebuilds the record from the code in column 2; the dates must match those SetUp wrote, or
    // the byte comparisons fail.
    h.recordOf = [this](int row) {
      const std::string code = form->SS1.textRC(row, 2);
      return Parcel(code, code == "AAA" ? "20010101" : code == "BBB" ? "20020101" : "20030101");
    };
    // Copies h as it stands now, so recordOf has to be assigned before this line; the copy also
    // stays valid once hooks() has returned.
    h.sourceWithout = [this, h](txnlist::RowSpan span) {
      // Fails before any bytes are handed back, as an unwritable folder would.
      if (sourceFails) throw rt::Error(75, "Path/File access error");
      std::string bytes;
      // Starts below the heading and passes over rows with an empty first column, which leaves out
      // totals and the blank row. For the span 4 to 6 only row 2 remains, giving a file with AAA
      // alone.
      for (int r = 2; r <= form->SS1.maxRow(); ++r)
        if ((r < span.first || r > span.last) && !form->SS1.textRC(r, 1).empty())
          bytes += h.recordOf(r);
      return std::vector<files::FileBytes>{{data() + "Growth.Equ", bytes}};
    };
    h.moved = [this](txnlist::RowSpan span) { movedSpans.emplace_back(span.first, span.last); };
    return h;
  }
  // Looks the portfolio up by name, so the order of the list doesn't matter. It only registers the
  // answer, so it must run before the move that opens the dialog.
  void pick(const std::string& name) {
    host.onModal("PortList", [name](ui::Form& f) {
      auto& w = static_cast<shell::PortList&>(f);
      for (int i = 0; i < w.List1.listCount(); ++i)
        if (w.List1.List(i) == name) ui::input::clickItem(w.List1, i);
      ui::input::click(w.Command1[0]);
    });
  }
  // Both corners are in column 2, so the selection covers just part of each row; whole rows are
  // moved all the same.
  bool move(int r1, int r2) {
    form->SS1.selectCells(r1, 2, r2, 2);
    return txnlist::RelocateRows(*sys, form->SS1, ListKind::Trading, hooks());
  }
  std::string lockOf(const std::string& name) {
    return name + "=" + state().ThisComputerName + "\r\n";
  }
};

TEST_F(MovingRows, BothPortfoliosAreWrittenAndTheTargetsLockGoesBack) {
  pick("Other");
  // The question quotes the numbers in column 1, not grid rows: grid rows 4 and 6 carry 2 and 3.
  host.expectMessage("Are you sure you want to\r\nmove rows 2 to 3 ? to Other", ui::vbOK);
  ASSERT_TRUE(move(4, 6));  // BBB, its total, CCC
  host.verifyDone();
  EXPECT_EQ(readBytes(data() + "Other.Equ"),
            Parcel("BBB", "20020101") + Parcel("CCC", "20030101") + Parcel("ZZZ", "19990101"));
  EXPECT_EQ(readBytes(data() + "Growth.Equ"), Parcel("AAA", "20010101"));
  // Growth is still open and keeps its entry, while no entry for Other may remain.
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + lockOf("Growth"));
  EXPECT_EQ(movedSpans, (std::vector<std::pair<int, int>>{{4, 6}}));
  EXPECT_EQ(form->SS1.textRC(4, 1), "");  // the row after the moved ones moved up
  // This is the total that stood on row 7 under CCC; three rows were removed, so it is now on row
  // 4 and the last row went from 9 to 6.
  EXPECT_EQ(form->SS1.textRC(4, 3), " Total:");
  EXPECT_EQ(form->SS1.maxRow(), 6);
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(MovingRows, RefusalsLeaveBothPortfoliosAsTheyWere) {
  // Taken before the first attempt and compared after the last, so a write by any of the refusals
  // in between would show.
  const std::string growth = readBytes(data() + "Growth.Equ");
  const std::string other = readBytes(data() + "Other.Equ");
  // a single total row
  host.expectMessage("No rows selected", ui::vbOK);
  EXPECT_FALSE(move(3, 3));
  // the heading row alone
  host.expectMessage("No rows selected", ui::vbOK);
  EXPECT_FALSE(move(1, 1));
  // the target is in use on another computer
  writeBytes(qel(), "[PFInUse]\r\n" + lockOf("Growth") + "Other=ELSEWHERE\r\n");
  pick("Other");
  host.expectMessage(" This portfolio is currently being used by ELSEWHERE\r\n Try again later.",
                     ui::vbOK);
  // With the target locked, the move ends on this second message and the question about the rows
  // is never asked.
  host.expectMessage("Relocation cancelled", ui::vbOK);
  EXPECT_FALSE(move(2, 2));
  // cancelled at the question
  writeBytes(qel(), "[PFInUse]\r\n" + lockOf("Growth"));
  pick("Other");
  // A single row gets its own wording, "row 1", without a range.
  host.expectMessage("Are you sure you want to\r\nmove row 1 ? to Other", ui::vbCancel);
  EXPECT_FALSE(move(2, 2));
  // the open portfolio's lists cannot be written: neither file changes
  sourceFails = true;
  pick("Other");
  host.expectMessage("Are you sure you want to\r\nmove rows 1 to 2 ? to Other", ui::vbOK);
  host.expectMessage("There is a file access problem. Check paths in Folder Locations", ui::vbOK);
  // Rows 1 to 4 take in AAA and BBB, hence "rows 1 to 2" in the question.
  EXPECT_FALSE(move(1, 4));  // the heading row never counts
  host.verifyDone();
  EXPECT_EQ(readBytes(data() + "Growth.Equ"), growth);
  EXPECT_EQ(readBytes(data() + "Other.Equ"), other);
  // Other's entry must be gone after the failed write too, or the portfolio would stay marked as
  // in use.
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + lockOf("Growth"));
  EXPECT_TRUE(movedSpans.empty());
  EXPECT_EQ(form->SS1.maxRow(), 9);
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
