// The codes list opened from a code cell of the transaction list stays open beside it. Once the
// list's rows are deleted or listed again, the row that asked may hold another transaction:
// the pick made afterwards changes no row, and what is saved is each transaction's own code.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/record_image.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "platform/ui/input.h"
#include "txnlist/list_window.h"
#include "txnlist/txnlist_test_support.h"

namespace txnlist {
namespace {

using txnlist_test::Desk;
using txnlist_test::Dividend;
using txnlist_test::File;
using txnlist_test::Parcel;
using txnlist_test::readBytes;
using txnlist_test::writeBytes;
namespace input = ui::input;

Parcel parcel(const char* code) {
  Parcel p;
  p.code = code;
  return p;
}

Dividend dividend(const char* code) {
  Dividend d;
  d.code = code;
  d.franked = 100;
  return d;
}

std::vector<std::string> codes(const ui::Grid& g) {
  std::vector<std::string> out;
  for (int r = 1; r <= g.maxRow(); ++r) out.push_back(g.textRC(r, 2));
  return out;
}

// The first transaction deleted, and the list saved.
void deleteTheFirstRow(Desk& d, DataList& w, ui::Grid& g) {
  g.selectCells(2, 2, 2, 2);
  d.host.expectMessage("Delete row 1 ?", ui::vbOK);
  input::choose(w.dldelete);
  input::choose(w.dlSave);
}

// Each list holds three codes, a row and its total row each: 2, 4 and 6, TOTALS at 8. The code
// cell of row 4 asks; the rows then move so that the third code stands in row 4.
TEST(PickAcrossMovedRows, ThePickChangesNoOtherTransaction) {
  const struct Case {
    const char* what;
    bool dividends;
    std::function<void(Desk&, DataList&, ui::Grid&)> move;
    // The stored list after the rows moved and the pick came.
    std::string stored;
  } cases[] = {
      {"a deleted trading row", false, deleteTheFirstRow,
       File(std::vector<Parcel>{parcel("MNO"), parcel("XYZ")})},
      {"a trading list sorted by its save and read again", false,
       [](Desk& d, DataList& w, ui::Grid& g) {
         input::focus(g);
         ui::Application::UserEvent event(d.app);
         g.clickCell(2, 2);
         g.keyDown(ui::Grid::KeyEnter);
         g.setEditText("ZZZ");
         g.keyDown(ui::Grid::KeyEnter);
         input::choose(w.dlSave);
       },
       File(std::vector<Parcel>{parcel("MNO"), parcel("XYZ"), parcel("ZZZ")})},
      {"a deleted dividend row", true, deleteTheFirstRow,
       File(std::vector<Dividend>{dividend("MNO"), dividend("XYZ")})},
  };
  core_test::Image asx;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    writeBytes(d.data("ASXCodes.lst"), asx.bytes());
    writeBytes(d.data("Growth.Equ"),
               File(std::vector<Parcel>{parcel("ABC"), parcel("MNO"), parcel("XYZ")}));
    writeBytes(d.data("Growth.Div"),
               File(std::vector<Dividend>{dividend("ABC"), dividend("MNO"), dividend("XYZ")}));
    auto& w = d.open();
    if (c.dividends) input::choose(w.dlShowDivs);
    ui::Grid& g = c.dividends ? w.SS2 : w.SS1;
    ASSERT_EQ(g.textRC(4, 2), "MNO");
    {
      ui::Application::UserEvent event(d.app);
      g.doubleClickCell(4, 2);
    }
    auto* list = d.app.find<lists::ASXList>();
    ASSERT_NE(list, nullptr);
    c.move(d, w, g);
    d.host.verifyDone();
    ASSERT_EQ(g.textRC(4, 2), "XYZ");
    const std::vector<std::string> before = codes(g);
    list->SS1.doubleClickCell(1, 1);
    EXPECT_EQ(codes(g), before);
    input::choose(w.dlSave);
    EXPECT_EQ(readBytes(d.data(c.dividends ? "Growth.Div" : "Growth.Equ")), c.stored);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The heading row, a total row and the empty row after the list stand for no record: a code or
// broker slot picked there would show as taken, yet no save writes it. The picker still opens
// from them; the pick goes into a transaction's row only. Rows as above: 2, 4 and 6
// transactions, 3, 5 and 7 their totals, TOTALS at 8, the empty row at 9.
TEST(PickIntoARow, OnlyATransactionsRowTakesThePick) {
  const struct Case {
    const char* what;
    bool dividends;
    int col;
    const char* picked;  // what a transaction's row takes
  } cases[] = {{"a trading code", false, 2, "AMP"},
               {"a trading broker slot", false, 31, "1"},
               {"a dividend code", true, 2, "AMP"}};
  core_test::Image asx;
  asx.text("AMP", 6).text("Amp Limited", 30).text("", 1).text("010", 3).text("", 64);
  const std::string equ = File(std::vector<Parcel>{parcel("ABC"), parcel("MNO"), parcel("XYZ")});
  const std::string div = File(
      std::vector<Dividend>{dividend("ABC"), dividend("MNO"), dividend("XYZ")});
  for (const Case& c : cases) {
    for (const int row : {1, 3, 8, 9, 4}) {
      SCOPED_TRACE(std::string(c.what) + " into row " + std::to_string(row));
      const bool transaction = row == 4;
      Desk d;
      writeBytes(d.data("ASXCodes.lst"), asx.bytes());
      d.state().HinFileName = "Growth.hin";
      writeBytes(d.data("Growth.hin"), "H1,B1\r\n");
      writeBytes(d.data("Growth.Equ"), equ);
      writeBytes(d.data("Growth.Div"), div);
      auto& w = d.open();
      if (c.dividends) input::choose(w.dlShowDivs);
      ui::Grid& g = c.dividends ? w.SS2 : w.SS1;
      ASSERT_EQ(g.textRC(8, 3), "TOTALS");
      ASSERT_EQ(g.maxRow(), 9);
      const std::string held = g.textRC(row, c.col);
      {
        ui::Application::UserEvent event(d.app);
        g.doubleClickCell(row, c.col);
      }
      if (c.col == 2) {
        auto* list = d.app.find<lists::ASXList>();
        ASSERT_NE(list, nullptr);
        list->SS1.doubleClickCell(1, 1);
      } else {
        auto* hin = d.app.find<lists::BrokerH>();
        ASSERT_NE(hin, nullptr);
        input::focus(hin->Text1[0]);
        input::click(hin->Command1);
        EXPECT_EQ(d.app.find("BrokerH"), nullptr);
      }
      EXPECT_EQ(g.textRC(row, c.col), transaction ? c.picked : held);
      if (!transaction) {
        input::choose(w.dlSave);
        EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
        EXPECT_EQ(readBytes(d.data("Growth.Div")), div);
      }
      EXPECT_TRUE(d.host.failures().empty());
    }
  }
}

}  // namespace
}  // namespace txnlist
