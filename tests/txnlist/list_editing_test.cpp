// The editing half in the list window itself: cells typed as a person types them, rows deleted
// and moved, a row opened in a stand-in of the edit dialog, the list printed; the files
// compared byte for byte with records made by hand.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records.h"
#include "platform/runtime/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "shell/portlist.h"
#include "txnlist/list_look.h"
#include "txnlist/txnlist_test_support.h"

namespace {

using txnlist_test::Desk;
using txnlist_test::Dividend;
using txnlist_test::File;
using txnlist_test::Parcel;
using txnlist_test::readBytes;
using txnlist_test::writeBytes;
namespace input = ui::input;

// ABC sold (row 2), its total (3); XYZ bought 100 at 2.00 (row 4), its total (5); TOTALS (6).
Parcel Sold() {
  Parcel p;
  p.code = "ABC";
  p.type = "S";
  p.buyDate = "19991001";
  p.units = 1000;
  p.buyPrice = 1.5;
  p.buyCosts = 20;
  p.buyGST = 2;
  p.buyTotal = 1522;
  p.buyAUC = 1.522f;
  p.sellDate = "20010301";
  p.sellPrice = 2;
  p.sellCosts = 15;
  p.sellGST = 1.5;
  p.sellTotal = 1983.5;
  p.sellAUC = 1.9835f;
  p.gain = 461.5;
  p.gainLoss = 461.5;
  p.memo = "Sold at last";
  return p;
}
Parcel Bought() {
  Parcel p;
  p.code = "XYZ";
  p.buyDate = "20050403";
  p.memo = "First parcel";
  return p;
}

struct Window : Desk {
  using Desk::Desk;
  void enter(txnlist::DataList& w, int row, int col, const std::string& typed) {
    enter(w.SS1, row, col, typed);
  }
  void enter(ui::Grid& g, int row, int col, const std::string& typed) {
    input::focus(g);
    ui::Application::UserEvent event(app);
    g.clickCell(row, col);
    g.keyDown(13);
    if (!g.editing()) return;
    g.setEditText(typed);
    g.keyDown(13);
  }
};

TEST(ListEditing, OneEditChangesItsFieldAndTheFieldsItsRecalculationChanged) {
  Window d;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
  auto& w = d.open();
  d.enter(w, 4, 8, "12.5");
  EXPECT_EQ(w.SS1.textRC(4, 18), "212.50");
  EXPECT_TRUE(w.listChanged());
  input::choose(w.dlSave);
  Parcel edited = Bought();
  edited.buyCosts = 12.5;
  edited.buyTotal = 212.5;
  edited.buyAUC = 2.125f;
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), File(std::vector<Parcel>{Sold(), edited}));
  EXPECT_FALSE(w.listChanged());

  // A price typed with a thousands separator is the number it shows, in the row and the file.
  d.enter(w, 4, 7, "1,000");
  EXPECT_EQ(w.SS1.textRC(4, 7), "1000.00");
  input::choose(w.dlSave);
  edited.buyPrice = 1000;
  edited.buyTotal = 100012.5;
  edited.buyAUC = 1000.125f;
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), File(std::vector<Parcel>{Sold(), edited}));
  EXPECT_TRUE(d.host.failures().empty());
}

// A lot of units past the 32-bit range shows them as they are, and an edit of its costs works
// its total out from them: the list saves what it shows.
TEST(ListEditing, ALotPastTheThirtyTwoBitRangeRecalculatesFromItsUnits) {
  Window d;
  Parcel big;
  big.units = 3000000000;
  big.buyTotal = 6000000000;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{big}));
  auto& w = d.open();
  EXPECT_EQ(w.SS1.textRC(2, 6), "3000000000");
  d.enter(w, 2, 8, "10");
  EXPECT_EQ(w.SS1.textRC(2, 18), "6000000010.00");
  input::choose(w.dlSave);
  const core::TradingRecord saved = core::TradingRecord::read(readBytes(d.data("Growth.Equ")));
  EXPECT_EQ(saved.Units, rt::Currency::fromInt(3000000000));
  EXPECT_EQ(saved.BuyCosts, rt::Currency::fromInt(10));
  EXPECT_EQ(saved.BuyTotal, rt::Currency::fromInt(6000000010));
  EXPECT_TRUE(d.host.failures().empty());
}

// After an edit that recalculates the row the edited cell is the active one again: the next
// Enter opens it, its text kept, and what is typed then adds to it.
TEST(ListEditing, AfterARecalculatedRowEnterOpensTheEditedCellAgain) {
  struct Case {
    const char* name;
    int row, col;
    const char* typed;
    const char* shown;  // the cell when Enter opens it again
    const char* after;  // once "7" is typed on and entered
    int totalCol;       // a figure the recalculation changes
    const char* total;
  };
  const Case cases[] = {
      {"Buy Costs of a bought parcel", 4, 8, "12.5", "12.50", "12.507", 18, "212.51"},
      {"Sell Costs of a sold parcel", 2, 23, "20", "20.00", "20.007", 25, "1978.49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window d;
    writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
    auto& w = d.open();
    d.enter(w, c.row, c.col, c.typed);
    EXPECT_EQ(w.SS1.row(), c.row);
    EXPECT_EQ(w.SS1.col(), c.col);
    input::keys(w, "{ENTER}");
    ASSERT_TRUE(w.SS1.editing());
    EXPECT_EQ(w.SS1.editText(), c.shown);
    input::keys(w, "7{ENTER}");
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.SS1.textRC(c.row, c.col), c.after);
    EXPECT_EQ(w.SS1.textRC(c.row, c.totalCol), c.total);
    EXPECT_EQ(w.SS1.textRC(2, 29), c.row == 2 ? "456.49" : "461.50");
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A key typed on a cell changes nothing; Enter opens the cell with its text and the caret after
// it, so what is typed then adds to it, in either list.
TEST(ListEditing, TypingOnACellStartsNoEditAndEnterKeepsTheText) {
  Window d;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Bought()}));
  writeBytes(d.data("Growth.Div"), File(std::vector<Dividend>{Dividend()}));
  auto& w = d.open();
  struct Case {
    ui::Grid& grid;
    const char* before;  // the Code cell
  };
  for (const Case& c : {Case{w.SS1, "XYZ"}, Case{w.SS2, "BHP"}}) {
    if (&c.grid == &w.SS2) input::choose(w.dlShowDivs);
    input::focus(c.grid);
    c.grid.clickCell(2, 2);
    input::keys(w, "9");
    EXPECT_FALSE(c.grid.editing()) << c.before;
    EXPECT_EQ(c.grid.textRC(2, 2), c.before);
    EXPECT_FALSE(w.listChanged()) << c.before;
    input::keys(w, "{ENTER}");
    ASSERT_TRUE(c.grid.editing()) << c.before;
    EXPECT_EQ(c.grid.editText(), c.before);
    input::keys(w, "q{ENTER}");
    EXPECT_FALSE(c.grid.editing()) << c.before;
    EXPECT_EQ(c.grid.textRC(2, 2), std::string(c.before) + "Q");
    EXPECT_TRUE(w.listChanged()) << c.before;
    input::choose(w.dlSave);
  }
  Parcel bought = Bought();
  bought.code = "XYZQ";
  Dividend paid;
  paid.code = "BHPQ";
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), File(std::vector<Parcel>{bought}));
  EXPECT_EQ(readBytes(d.data("Growth.Div")), File(std::vector<Dividend>{paid}));
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ListEditing, AListOfOneCodeOrARangeIsNeverEdited) {
  Window d;
  d.state().AllTransactions = false;
  d.state().ReportStartDate = "19990101";
  d.state().ReportEndDate = "20101231";
  const std::string equ = File(std::vector<Parcel>{Sold(), Bought()});
  writeBytes(d.data("Growth.Equ"), equ);
  auto& w = d.open();
  EXPECT_FALSE(w.editable());
  d.enter(w, 4, 8, "12.5");
  EXPECT_EQ(w.SS1.textRC(4, 8), "");
  {
    ui::Application::UserEvent event(d.app);
    w.SS1.rightClickCell(4, 3);  // no menu comes up
  }
  EXPECT_FALSE(w.listChanged());
  w.unload();
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ListEditing, DeletedRowsLeaveTheListAndTheFileAtTheSave) {
  Window d;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
  auto& w = d.open();
  w.SS1.selectCells(3, 2, 3, 2);
  d.host.expectMessage("Only transactions can be deleted");
  input::choose(w.dldelete);
  w.SS1.selectCells(2, 2, 3, 2);
  d.host.expectMessage("Delete items 1 to 1 ?", ui::vbOK);
  input::choose(w.dldelete);
  d.host.verifyDone();
  // rebuilt from the rows left: new item numbers, new totals
  EXPECT_EQ(w.SS1.textRC(2, 1), "1");
  EXPECT_EQ(w.SS1.textRC(2, 2), "XYZ");
  EXPECT_EQ(w.SS1.textRC(3, 3), " Total:");
  EXPECT_EQ(w.SS1.textRC(4, 3), "TOTALS");
  EXPECT_TRUE(w.listChanged());
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), Bought().bytes());
  EXPECT_TRUE(d.host.failures().empty());
}

// Chooses the move on the rows first..last, picks `target` and answers OK to `question`.
void MoveTo(Window& d, txnlist::DataList& w, ui::Grid& g, int first, int last,
            const std::string& target, const std::string& question, bool emptied = false) {
  g.selectCells(first, 2, last, 2);
  d.host.onModal("PortList", [target](ui::Form& f) {
    auto& p = static_cast<shell::PortList&>(f);
    for (int i = 0; i < p.List1.listCount(); ++i)
      if (p.List1.List(i) == target) input::clickItem(p.List1, i);
    input::click(p.Command1[0]);
  });
  d.host.expectMessage(question, ui::vbOK);
  // The refresh after the move finds no row left.
  if (emptied) d.host.expectMessage("No trading data for Growth");
  input::choose(w.dlMoveTrans);
  d.host.verifyDone();
}

TEST(ListEditing, AMovedRowGoesToTheTargetSortedAndLeavesTheSourceAtOnce) {
  Window d;
  Parcel other;
  other.code = "AAA";
  other.buyDate = "20000101";
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
  writeBytes(d.data("Other.Equ"), other.bytes());
  auto& w = d.open();
  MoveTo(d, w, w.SS1, 2, 3, "Other", "Are you sure you want to\r\nmove rows 1 to 1 ? to Other");
  EXPECT_EQ(readBytes(d.data("Other.Equ")), File(std::vector<Parcel>{other, Sold()}));
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), Bought().bytes());
  EXPECT_EQ(w.SS1.textRC(2, 2), "XYZ");
  EXPECT_EQ(w.SS1.textRC(2, 1), "1");
  EXPECT_FALSE(w.listChanged());
  EXPECT_EQ(readBytes(d.data("QEL.ini")).find("Other="), std::string::npos);
  EXPECT_TRUE(d.host.failures().empty());
}

// A move takes out of the open portfolio's file the records its rows were read from, as last
// saved, and nothing else: what was typed or deleted and not saved stays unsaved, kept in the
// list, and the close still asks about it. The moved row takes what its row shows.
TEST(ListEditing, AMoveSavesNothingElseOfTheList) {
  constexpr const char* kChanged = "File has changed. SAVE Changes?";
  Parcel other;
  other.code = "AAA";
  other.buyDate = "20000101";
  Parcel brokered = Sold(), renamed = Bought();
  brokered.broker = "15";
  renamed.memo = "Renamed memo";
  struct Case {
    const char* name;
    std::function<void(Window&, txnlist::DataList&)> first;  // left unsaved
    int row;                                                 // XYZ's row when it is moved
    const char* item;                                        // its item number then
    std::string moved;                                       // the record Other's file gains
    const char* broker;                                      // the Bkr cell of row 2 after the move
    int answer;                                              // to the question at the close
    std::string closed;  // Growth's file once the window is closed
  };
  const Case cases[] = {
      {"a broker typed", [](Window& d, txnlist::DataList& w) { d.enter(w, 2, 31, "15"); }, 4, "2",
       Bought().bytes(), "15", ui::vbYes, brokered.bytes()},
      {"a broker typed and kept unsaved at both switches",
       [kChanged](Window& d, txnlist::DataList& w) {
         d.enter(w, 2, 31, "15");
         d.host.expectMessage(kChanged, ui::vbNo);
         input::choose(w.dlShowDivs);
         d.host.expectMessage(kChanged, ui::vbNo);
         input::choose(w.dlShowDivs);
       },
       4, "2", Bought().bytes(), "15", ui::vbNo, Sold().bytes()},
      {"the sold parcel deleted",
       [](Window& d, txnlist::DataList& w) {
         w.SS1.selectCells(2, 2, 3, 2);
         d.host.expectMessage("Delete items 1 to 1 ?", ui::vbOK);
         input::choose(w.dldelete);
       },
       2, "1", Bought().bytes(), "", ui::vbYes, ""},
      {"the moved row's own memo typed",
       [](Window& d, txnlist::DataList& w) { d.enter(w, 4, 30, "Renamed memo"); }, 4, "2",
       renamed.bytes(), "1", ui::vbNo, Sold().bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window d;
    writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
    writeBytes(d.data("Other.Equ"), other.bytes());
    auto& w = d.open();
    c.first(d, w);
    MoveTo(d, w, w.SS1, c.row, c.row, "Other",
           std::string("Are you sure you want to\r\nmove row ") + c.item + " ? to Other",
           c.closed.empty());
    EXPECT_EQ(readBytes(d.data("Other.Equ")), other.bytes() + c.moved);
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), Sold().bytes());
    EXPECT_TRUE(w.listChanged());
    EXPECT_EQ(w.SS1.textRC(2, 31), c.broker);  // the list still shows what was typed
    d.host.expectMessage(kChanged, c.answer);
    input::choose(w.dlExit);
    d.host.verifyDone();
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), c.closed);
    EXPECT_EQ(readBytes(d.data("Other.Equ")), other.bytes() + c.moved);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(ListEditing, AMovedDividendTakesOnlyItsOwnRecordOutOfTheSavedList) {
  Window d;
  Dividend bhp, xyz, typed;
  xyz.code = "XYZ";
  xyz.franked = 50;
  typed.memo = "Typed";
  const std::string saved = File(std::vector<Dividend>{bhp, xyz});
  writeBytes(d.data("Growth.Equ"), Bought().bytes());
  writeBytes(d.data("Growth.Div"), saved);
  writeBytes(d.data("Other.Equ"), "");
  auto& w = d.open();
  input::choose(w.dlShowDivs);
  d.enter(w.SS2, 2, 20, "Typed");
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::choose(w.dlShowDivs);
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::choose(w.dlShowDivs);
  MoveTo(d, w, w.SS2, 4, 5, "Other", "Are you sure you want to\r\nmove rows 2 to 2 ? to Other");
  EXPECT_EQ(readBytes(d.data("Other.div")), xyz.bytes());
  EXPECT_EQ(readBytes(d.data("Growth.Div")), bhp.bytes());
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), Bought().bytes());
  EXPECT_TRUE(w.listChanged());
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  input::choose(w.dlExit);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.data("Growth.Div")), typed.bytes());
  EXPECT_TRUE(d.host.failures().empty());
}

// A save leaves the lists as they stand: the totals as they were filled, the edited cells
// shaded, the rows numbered by the file first read (a record marked for removal went before
// them). A refresh rebuilds them; a second save writes the same bytes.
TEST(ListEditing, ASaveLeavesTotalsShadingAndNumbersAsTheyStand) {
  Window d;
  Parcel gone, a, b, costed;
  gone.status = "X";
  costed.buyCosts = 10;
  costed.buyTotal = 210;
  costed.buyAUC = 2.1f;
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{gone, a, b}));
  auto& w = d.open();
  ASSERT_EQ(w.SS1.textRC(4, 3), " Total:");
  d.enter(w, 3, 8, "10");
  EXPECT_EQ(w.SS1.textRC(3, 18), "210.00");
  input::choose(w.dlSave);
  const std::string saved = File(std::vector<Parcel>{a, costed});
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), saved);
  EXPECT_FALSE(w.listChanged());
  EXPECT_EQ(w.SS1.textRC(4, 18), "400.00");
  EXPECT_EQ(w.SS1.cellStyle(3, 8).fillForeground, txnlist::kEditedShade);
  EXPECT_EQ(w.SS1.textRC(2, 1), "2");
  EXPECT_EQ(w.SS1.textRC(3, 1), "3");
  EXPECT_EQ(w.source(txnlist::ListKind::Trading), d.data("Growth.Equ"));
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), saved);
  input::choose(w.dlRefresh);
  EXPECT_EQ(w.SS1.textRC(4, 18), "410.00");
  EXPECT_EQ(w.SS1.textRC(2, 1), "1");
  EXPECT_EQ(w.SS1.textRC(3, 1), "2");
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), saved);
  EXPECT_TRUE(d.host.failures().empty());
}

// ABC deleted and saved, then XYZ moved: the open portfolio's file holds neither, whatever
// came between the save and the move: each row stands for its record in the file as saved.
TEST(ListEditing, AMoveAfterASaveTakesItsRowOutOfTheFileAsSaved) {
  Parcel other, memoed = Bought();
  other.code = "AAA";
  other.buyDate = "20000101";
  memoed.memo = "Typed after";
  struct Case {
    const char* name;
    std::function<void(Window&, txnlist::DataList&)> between;
    std::string moved;
  };
  const Case cases[] = {
      {"the move at once", [](Window&, txnlist::DataList&) {}, Bought().bytes()},
      {"a refresh first", [](Window&, txnlist::DataList& w) { input::choose(w.dlRefresh); },
       Bought().bytes()},
      {"a memo typed and saved first",
       [](Window& d, txnlist::DataList& w) {
         d.enter(w, 2, 30, "Typed after");
         input::choose(w.dlSave);
       },
       memoed.bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window d;
    writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
    writeBytes(d.data("Other.Equ"), other.bytes());
    auto& w = d.open();
    w.SS1.selectCells(2, 2, 3, 2);
    d.host.expectMessage("Delete items 1 to 1 ?", ui::vbOK);
    input::choose(w.dldelete);
    input::choose(w.dlSave);
    ASSERT_EQ(readBytes(d.data("Growth.Equ")), Bought().bytes());
    c.between(d, w);
    MoveTo(d, w, w.SS1, 2, 2, "Other", "Are you sure you want to\r\nmove row 1 ? to Other", true);
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), "");
    EXPECT_EQ(readBytes(d.data("Other.Equ")), other.bytes() + c.moved);
    EXPECT_FALSE(w.listChanged());
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// A code edited leaves the list out of the order others read the file in: the save sorts it.
// A refresh, a deleted row or a move between the edit and the save keeps that so, and saving
// after a refresh writes the same records as saving before it.
TEST(ListEditing, AnEditedCodeIsSavedSortedAfterARefreshADeleteOrAMove) {
  enum How { AtOnce, Refresh, Delete, Move };
  struct Case {
    const char* what;
    How how;
    std::vector<std::string> codes;  // of the saved file, in order
  };
  const Case cases[] = {{"saved at once", AtOnce, {"AAB", "ABC", "ZZZ"}},
                        {"after a Refresh", Refresh, {"AAB", "ABC", "ZZZ"}},
                        {"after a Delete Row", Delete, {"AAB", "ABC"}},
                        {"after a Move", Move, {"AAB", "ABC"}}};
  std::string atOnce;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window d;
    Parcel last = Bought(), other;
    last.code = "ZZZ";
    other.code = "AAA";
    writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought(), last}));
    writeBytes(d.data("Other.Equ"), other.bytes());
    auto& w = d.open();
    ASSERT_EQ(w.SS1.textRC(6, 2), "ZZZ");
    d.enter(w, 4, 2, "aab");
    ASSERT_EQ(w.SS1.textRC(4, 2), "AAB");
    if (c.how == Refresh) {
      input::choose(w.dlRefresh);
    } else if (c.how == Delete) {
      w.SS1.selectCells(6, 2, 7, 2);
      d.host.expectMessage("Delete items 3 to 3 ?", ui::vbOK);
      input::choose(w.dldelete);
    } else if (c.how == Move) {
      MoveTo(d, w, w.SS1, 6, 7, "Other", "Are you sure you want to\r\nmove rows 3 to 3 ? to Other");
    }
    input::choose(w.dlSave);
    const std::string saved = readBytes(d.data("Growth.Equ"));
    std::vector<std::string> codes;
    for (std::size_t at = 0; at + core::TradingRecord::kLength <= saved.size();
         at += core::TradingRecord::kLength)
      codes.push_back(rt::trim(core::TradingRecord::read(
                                   std::string_view(saved).substr(at, core::TradingRecord::kLength))
                                   .Code));
    EXPECT_EQ(codes, c.codes);
    if (c.how == AtOnce) atOnce = saved;
    if (c.how == Refresh) {
      EXPECT_EQ(saved, atOnce);
    }
    EXPECT_FALSE(w.listChanged());
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The empty row after the TOTALS row stands for no record: nothing typed there is taken.
TEST(ListEditing, TheRowAfterTheTotalsTakesNoText) {
  for (const int col : {2, 7, 30}) {
    SCOPED_TRACE(col);
    Window d;
    const std::string equ = File(std::vector<Parcel>{Sold(), Bought()});
    writeBytes(d.data("Growth.Equ"), equ);
    auto& w = d.open();
    ASSERT_EQ(w.SS1.textRC(6, 3), "TOTALS");
    ASSERT_EQ(w.SS1.maxRow(), 7);
    d.enter(w, 7, col, "ABC");
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.SS1.textRC(7, col), "");
    EXPECT_FALSE(w.listChanged());
    w.unload();
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(ListEditing, AnEditDialogChangeIsWrittenWithTheEarlierEdits) {
  std::vector<txnlist::RowEdit> handed;
  Window d([&handed](services::System&, const txnlist::RowEdit& edit) {
    handed.push_back(edit);
    txnlist::RowEditOutcome out;
    out.dialogCode = 69;
    out.changed.resize(edit.cells.size());
    out.changed[29] = "Changed in the dialog";
    return out;
  });
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
  auto& w = d.open();
  d.enter(w, 2, 30, "Typed first");
  w.SS1.SetActiveCell(3, 2);  // a total row: nothing opens
  input::choose(w.dlEditTrans);
  EXPECT_TRUE(handed.empty());
  w.SS1.SetActiveCell(4, 2);
  input::choose(w.dlEditTrans);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].cells[2], "B");
  Parcel sold = Sold(), bought = Bought();
  sold.memo = "Typed first";
  bought.memo = "Changed in the dialog";
  EXPECT_EQ(readBytes(d.data("Growth.Equ")), File(std::vector<Parcel>{sold, bought}));
  EXPECT_FALSE(w.listChanged());
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ListEditing, PrintingTheShownListFromItsMenu) {
  Window d;
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  writeBytes(d.data("Growth.Equ"), File(std::vector<Parcel>{Sold(), Bought()}));
  auto& w = d.open();
  input::choose(w.dlPrint);
  EXPECT_EQ(w.SS1.printHeader(), "&B&U&18&CGrowth\r\n&12Trading Transactions       &D");
  EXPECT_EQ(w.SS1.printAreaRow2(), w.SS1.maxRow());
  EXPECT_EQ(device->docs.size(), 1u);
  ui::printer().setDevice(nullptr);
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
