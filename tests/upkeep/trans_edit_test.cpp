// The equity transaction edit dialog driven as a person drives it: rows of the list editor
// handed over as the list shows them, boxes typed over and left, the units question and the
// messages answered, and what the dialog hands back to the list checked against figures
// worked out by hand.
#include "upkeep/trans_edit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/entry.h"
#include "core/record_image.h"
#include "core/settings.h"
#include "framework/cashbook_figures.h"
#include "framework/windows.h"
#include "platform/files/bound.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/belonging.h"
#include "services/recalc.h"
#include "services/system.h"
#include "shell/booted.h"
#include "trans_edit_test_support.h"
#include "upkeep/upkeep_windows.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

using trans_edit_test::auditItem;
using trans_edit_test::retype;

namespace input = ui::input;
using files_test::writeBytes;
using txnlist::ListKind;
using txnlist::RowEdit;
using txnlist::RowEditOutcome;
using upkeep::TransEdit;
using upkeep_test::money;

// The back colour of a box that was left or worked out again. The greyBoxes helper compares with
// it, and so do the checks on the audit panels, whose boxes that helper does not scan.
constexpr ui::Color kGrey = 0xC0C0C0;
// Twenty characters with the leading space. The panel shows the memo padded to fifty, hence the
// thirty blanks added where the opened panel is checked; an item that is written again carries the
// text trimmed.
const std::string kPurchaseMemo = " Bought   1000   BHP";

// A row as the list shows it: the given columns (from 1), every other cell empty.
std::vector<std::string> row(int columns, const std::map<int, std::string>& cells) {
  // The cells start out empty, so a test lists just the columns it needs. A column above the given
  // count would write past the end of the vector.
  std::vector<std::string> r(static_cast<std::size_t>(columns));
  for (const auto& [column, text] : cells) r[static_cast<std::size_t>(column - 1)] = text;
  return r;
}

// The BHP parcels of the fixtures, as the trading list shows them.
std::vector<std::string> bought() {  // "B" 1000 @ 2.50, costs 20, bought 1/7/2003
  // The figures agree with one another: 1000 x 2.50 + 20 = 2520.00, and 2520 / 1000 = 2.52. In a
  // trading row box n of the dialog shows column n + 1, so column 18 is Text1[17]. The memo is
  // padded as the list holds it, while the dialog shows it trimmed.
  return row(35, {{1, "2"},
                  {2, "BHP"},
                  {3, "B"},
                  {4, "1/7/03"},
                  {5, "1"},
                  {6, "1000"},
                  {7, "2.50"},
                  {8, "20.00"},
                  {18, "2520.00"},
                  {19, "2.52"},
                  {30, "Bought parcel                 "},
                  {31, "1"},
                  {33, "101"},
                  {35, "000"}});
}
std::vector<std::string> sold() {  // the same purchase, sold 30/6/2005 @ 3.00, costs 20
  // The indexes count from 0 here, so r[20] is column 21. 1000 x 3.00 - 20 = 2980.00, 2980 / 1000
  // = 2.98, and the gain is 2980 - 2520 = 460.00. The date and total must agree with item 3 of the
  // audit list, or its panel would not be found.
  auto r = bought();
  r[2] = "S";
  r[20] = "30/6/05";
  r[21] = "3.00";
  r[22] = "20.00";
  r[24] = "2980.00";
  r[25] = "2.98";
  r[27] = "460.00";
  r[28] = "460.00";
  return r;
}
std::vector<std::string> sold1995() {  // bought 15/3/1995, total 1000.00, index 114.7
  // 1000 x .98 + 20 = 1000.00. The audit list has no purchase item for this parcel, so each test
  // that opens the row expects the "Buy Transaction" warning first; its sale of 1400.00 on
  // 10/10/2000 is item 7.
  return row(35, {{1, "5"},
                  {2, "BHP"},
                  {3, "S"},
                  {4, "15/3/95"},
                  {5, "3"},
                  {6, "1000"},
                  {7, ".98"},
                  {8, "20.00"},
                  {18, "1000.00"},
                  {19, "1.00"},
                  {20, "114.7"},
                  {21, "10/10/00"},
                  {22, "1.40"},
                  {25, "1400.00"},
                  {26, "1.40"},
                  {28, "325.85"},
                  {29, "400.00"},
                  {30, "Old parcel                    "},
                  {35, "000"}});
}
std::vector<std::string> shortSell() {  // "Z" 1000 @ 3.00, costs 20, GST 2
  // Column 4, the buy date, is left empty, and the sale side carries the figures: 1000 x 3.00 -
  // (20 + 2) = 2978.00, which is 2.978 a unit.
  return row(35, {{1, "4"},
                  {2, "BHP"},
                  {3, "Z"},
                  {5, "4"},
                  {6, "1000"},
                  {7, ".00"},
                  {18, ".00"},
                  {19, ".00"},
                  {21, "1/8/05"},
                  {22, "3.00"},
                  {23, "20.00"},
                  {24, "2.00"},
                  {25, "2978.00"},
                  {26, "2.978"},
                  {35, "000"}});
}
std::vector<std::string> instalmentSold() {  // "S" with an Inst 2 date only
  // The type stays "S" and the buy total is not adjusted for the instalment. Delete Sale goes by
  // the date in column 10, so this row turns into type "2" where a plain sold one turns into "B".
  auto r = sold();
  r[9] = "1/9/03";
  r[10] = ".50";
  return r;
}

// The fixture's audit list: 1 other; 2 purchase; 3 sale; 4 and 5 two equal sale items;
// 6 dividend; 7 the 1995 parcel's sale (no purchase item).
std::string auditList() {
  // Tests name these items by position, counted from 1, so a new one belongs at the end. The two
  // account arguments are the debit side, then the credit side. Items 4 and 5 differ in their memo
  // alone, which the search does not compare, and item 3 carries the reconciled mark that an edit
  // has to keep.
  return auditItem("20030601", 100, 101, 300, "Capital") +
         auditItem("20030701", 2520, 530, 101, kPurchaseMemo) +
         auditItem("20050630", 2980, 101, 230, " Sold   1000   BHP", "direct", "Y") +
         auditItem("20050815", 1980, 101, 230, " Sold   BHP") +
         auditItem("20050815", 1980, 101, 230, " Sold   BHP again") +
         auditItem("20050901", 40, 101, 222, " Dividend BHP") +
         auditItem("20001010", 1400, 101, 230, " Sold old BHP");
}

// The system on the test host, portfolio "Cash" open in cash-book mode.
struct Desk : shell_test::Booted {
  // Fixed before the constructor's body boots the system, so nothing that depends on today's date
  // varies with the day the tests run.
  rt::FixedToday today{rt::dateSerial(2005, 7, 1)};
  core::State* state = nullptr;
  Desk() {
    state = &boot(upkeep_test::DefineWindows, "Cash");
    // Any test that wants the dialog without its audit panels sets this to 0 before opening it.
    state->CashBookMode = -1;
    // A heading is a name and a counted flag. "unnamed" is shown as D1, D2 and so on, and "0"
    // keeps the amount out of the dividend's total, so a test sets just the headings it is about.
    for (int i = 0; i < 10; ++i) state->ExtendedDividendHeadings[i] = {"unnamed", "0"};
    // Written after the boot because data() needs the portfolio folder that the boot sets up.
    writeBytes(data("Cash.AL"), auditList());
    // Account 222, used by the dividend item, is not in this chart, so that panel shows an empty
    // account name.
    writeBytes(data("Cash.Coa"),
               "\"101\",\"B\",\"Bank\"\r\n\"230\",\"I\",\"Shares sold\"\r\n"
               "\"530\",\"A\",\"Shares bought\"\r\n");
  }
  // The name is appended as it stands, so the folder has to end with its separator.
  std::string data(const std::string& name) const { return state->PortfolioDataFolder + name; }

  // Opens the dialog on the row; `steps` drive it and must close it.
  RowEditOutcome edit(ListKind kind, std::vector<std::string> cells,
                      const std::function<void(TransEdit&)>& steps) {
    // The steps are registered before EditRow is called, since the dialog is modal and EditRow
    // comes back after it has closed. The reference captured here stays valid because `steps`
    // outlives that call.
    host.onModal("TransEdit", [&](ui::Form& f) { steps(static_cast<TransEdit&>(f)); });
    RowEditOutcome out = upkeep::EditRow(*sys, RowEdit{kind, 3, std::move(cells), {}, {}});
    host.verifyDone();
    return out;
  }
  // The units question, answered 1 (UNIT PRICE) or 2 (TOTAL COST).
  void answerUnits(int answer) {
    // Call this before the units box is left, as leaving it is what raises the question. The
    // answer is captured by value because the handler runs after this method has returned.
    // Anything but 1 presses the second button.
    host.onModal("Recalc", [answer](ui::Form& f) {
      auto& r = static_cast<services::Recalc&>(f);
      input::click(answer == 1 ? r.Command1 : r.Command2);
    });
  }
  void expectWarning(const std::string& reason) {
    // Tests call this before the dialog is opened, because the search for the audit items belongs
    // to the opening and not to a later edit.
    host.expectMessage(reports::AuditListWarningText(reason));
  }
};

// The numbers come out in ascending order and cover the whole Text1 array, so comparing the list
// also catches a box that was greyed and should not have been.
std::vector<int> greyBoxes(TransEdit& w) {
  std::vector<int> out;
  for (int i = 0; i < upkeep::kTransEditBoxes; ++i)
    if (w.Text1[i].backColor() == kGrey) out.push_back(i);
  return out;
}

// The cells handed back: column (from 1) -> new text.
std::map<int, std::string> changedCells(const RowEditOutcome& out) {
  // A column without a value was not changed, while one holding empty text was changed to empty.
  // Keeping the two apart lets the Delete Sale test tell emptied cells from cells that were empty
  // already.
  std::map<int, std::string> m;
  for (std::size_t c = 0; c < out.changed.size(); ++c)
    if (out.changed[c]) m[static_cast<int>(c + 1)] = *out.changed[c];
  return m;
}

const std::string kCashBookMessage =
    "Changes have been made to cash book Full Audit List \r\nChanges wont be reflected in the "
    "cash book until the Full Audit List is displayed and Saved";

// ---- Opening ----

TEST(TransEditOpening, BoxesClosedByTheParcelsType) {
  struct Case {
    std::string type;
    std::vector<int> disabled;  // besides box 0
    bool sale;
  };
  // Boxes 9 to 12 belong to the second instalment, 13 to 16 to the third, and 20 to 28 to the
  // sale. A type closes the groups it has no figures for: "2" keeps 9 to 12 open and closes 13 to
  // 16, and "3" closes the sale alone.
  std::vector<int> bSet, twoSet, threeSet, zSet, mSet;
  for (int i = 9; i <= 16; ++i) bSet.push_back(i);
  for (int i = 13; i <= 16; ++i) twoSet.push_back(i);
  for (int i = 20; i <= 28; ++i) {
    bSet.push_back(i);
    twoSet.push_back(i);
    threeSet.push_back(i);
  }
  // A short sell has no purchase, so its buy figures are closed and its sale boxes stay open.
  for (int i = 6; i <= 19; ++i) zSet.push_back(i);
  // A note line keeps boxes 1 to 3 and its memo, box 29.
  for (int i = 4; i <= 34; ++i)
    if (i != 29) mSet.push_back(i);
  const Case cases[] = {{"B", bSet, false},     {"1", bSet, false}, {"2", twoSet, false},
                        {"3", threeSet, false}, {"Z", zSet, false}, {"M", mSet, false},
                        {"S", {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Desk d;
    d.state->CashBookMode = 0;
    // Just the type cell differs between the cases, so the open and closed boxes follow from the
    // type and not from which figures the row holds.
    auto cells = bought();
    cells[2] = c.type;
    d.edit(ListKind::Trading, cells, [&](TransEdit& w) {
      EXPECT_EQ(w.caption(), "Edit Equity Transactions");
      std::vector<int> disabled;
      // Box 0 is left out of the list because it is closed for every type, and it is checked by
      // itself below.
      for (int i = 1; i < upkeep::kTransEditBoxes; ++i) {
        if (!w.Text1[i].enabled()) disabled.push_back(i);
        EXPECT_EQ(w.Label1[i].enabled(), w.Text1[i].enabled()) << i;
      }
      EXPECT_EQ(disabled, c.disabled);
      EXPECT_FALSE(w.Text1[0].enabled());
      // Box 4 holds the total of a dividend, so a trading parcel has no use for it and it is
      // hidden with its label.
      EXPECT_FALSE(w.Text1[4].visible());
      EXPECT_FALSE(w.Label1[4].visible());
      EXPECT_EQ(w.Command3.visible(), c.sale);
      // Cash book off: no panels, the dialog's outside cut at the line, and what is left of it
      // whole: wider than the line only by what holds it whole.
      EXPECT_GE(w.width(), 5355);
      EXPECT_LE(w.width(), 5355 + 120);
      for (ui::Control* k : w.controls()) {
        // A control inside a container is skipped, since its left edge is measured from that
        // container and not from the form.
        if (!k->visible() || k->kind() == ui::Kind::Line || k->container()) continue;
        EXPECT_LE(k->left() + k->width(), w.scaleWidth()) << k->name() << "(" << k->index() << ")";
      }
      EXPECT_FALSE(w.Text2[0].visible());
      EXPECT_FALSE(w.Text3[0].visible());
      EXPECT_FALSE(w.Label2[2].visible());
      EXPECT_EQ(w.Label2[0].caption(), "BUY Transaction");
      EXPECT_EQ(w.Text1[3].text(), "1/7/03");
      EXPECT_EQ(w.Text1[29].text(), "Bought parcel");
      input::click(w.Command2);
    });
  }
}

TEST(TransEditOpening, NoDialogForABlankFirstCellOrOutsideTheList) {
  Desk d;
  auto blank = bought();
  blank[0] = "  ";
  // EditRow is called directly because no dialog may come up, so there are no steps to register. A
  // first cell of spaces counts as blank, and row 0 is refused even with good cells. Both give
  // code 0, the same as Close.
  EXPECT_EQ(upkeep::EditRow(*d.sys, RowEdit{ListKind::Trading, 3, blank, {}, {}}).dialogCode, 0);
  EXPECT_EQ(upkeep::EditRow(*d.sys, RowEdit{ListKind::Trading, 0, bought(), {}, {}}).dialogCode, 0);
  EXPECT_FALSE(d.app.loaded<TransEdit>());
  d.host.verifyDone();
}

TEST(TransEditOpening, SoldParcelShowsBothAuditItemsWithAccountNames) {
  Desk d;
  d.edit(ListKind::Trading, sold(), [&](TransEdit& w) {
    EXPECT_EQ(w.width(), 8775);
    EXPECT_TRUE(w.Command3.visible());
    EXPECT_EQ(w.Label5[0].caption(), "2");
    // The panel's boxes are date, transaction number, amount, debit account, credit account and
    // memo. Label3 holds the account names: 0 and 1 for the purchase, 2 and 3 for the sale.
    EXPECT_EQ(w.Text2[0].text(), "1/7/03");
    EXPECT_EQ(w.Text2[1].text(), "direct    ");
    EXPECT_EQ(w.Text2[2].text(), "2520.00");
    EXPECT_EQ(w.Text2[3].text(), "530");
    EXPECT_EQ(w.Text2[4].text(), "101");
    EXPECT_EQ(w.Text2[5].text(), kPurchaseMemo + std::string(30, ' '));
    EXPECT_EQ(w.Label3[0].caption(), "Shares bought");
    EXPECT_EQ(w.Label3[1].caption(), "Bank");
    EXPECT_TRUE(w.Text3[0].visible());
    EXPECT_EQ(w.Label5[1].caption(), "3");
    EXPECT_EQ(w.Text3[0].text(), "30/6/05");
    EXPECT_EQ(w.Text3[2].text(), "2980.00");
    EXPECT_EQ(w.Label3[2].caption(), "Bank");
    EXPECT_EQ(w.Label3[3].caption(), "Shares sold");
    input::click(w.Command2);
  });
}

TEST(TransEditOpening, ShortSellsAndNoteLinesAreNotLookedUp) {
  for (const char* type : {"Z", "M"}) {
    SCOPED_TRACE(type);
    Desk d;
    auto cells = shortSell();
    cells[2] = type;
    d.edit(ListKind::Trading, cells, [&](TransEdit& w) {
      // Both stay empty, without the "Cannot identify" text, because no search was made; that is
      // also why no warning is expected here.
      EXPECT_EQ(w.Label5[0].caption(), "");
      EXPECT_EQ(w.Text2[5].text(), "");
      input::click(w.Command2);
    });
  }
}

// ---- Recalculation of a trading parcel ----

TEST(TransEditRecalc, UnitsOfAPurchaseWithTotalCostCarryTheTotalIntoTheAuditItem) {
  Desk d;
  auto out = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    d.answerUnits(2);
    retype(w.Text1[5], "800");
    // 800 x 2.50 + 20 = 2020.00; 2020 / 800 = 2.525.
    EXPECT_EQ(w.Text1[17].text(), "2020.00");
    EXPECT_EQ(w.Text1[18].text(), "2.525");
    EXPECT_EQ(w.Text1[5].text(), "800");
    EXPECT_EQ(greyBoxes(w), (std::vector<int>{5, 17, 18}));
    // The new total goes straight into the panel, and the panel is what the item is written from
    // at the save.
    EXPECT_EQ(w.Text2[2].text(), "2020.00");
    EXPECT_EQ(w.Text2[2].backColor(), kGrey);
    input::click(w.Command1);
  });
  // The notice waits for the list editor's save of the audit list.
  EXPECT_TRUE(d.host.messages().empty());
  // The edit hands the notice back as a callable. The list runs it once the audit list is on disk,
  // so a save that fails does not claim that changes were made.
  ASSERT_TRUE(out.afterSave);
  d.host.expectMessage(kCashBookMessage);
  out.afterSave();
  // Save gives 69; Close and the window's close box give 0.
  EXPECT_EQ(out.dialogCode, 69);
  EXPECT_EQ(changedCells(out),
            (std::map<int, std::string>{{6, "800"}, {18, "2020.00"}, {19, "2.525"}}));
  ASSERT_EQ(out.audit.size(), 1u);
  EXPECT_EQ(out.audit[0].recordNumber, 2);
  // The item as it was found goes back along with the new one, so that the list's save can refuse
  // when the file no longer holds the former.
  EXPECT_EQ(out.audit[0].before.Amount.raw(), money(2520));
  EXPECT_EQ(out.audit[0].after.Amount.raw(), money(2020));
  EXPECT_EQ(out.audit[0].after.TransDate, "20030701");
  EXPECT_EQ(d.host.lastMessage().title, "Cash Book ");
}

TEST(TransEditRecalc, UnitsWithUnitPriceKeepTheTotalAndTheAuditItem) {
  Desk d;
  auto out = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    d.answerUnits(1);
    retype(w.Text1[5], "800");
    // (2520 - 20) / 800 = 3.125; 2520 / 800 = 3.15.
    EXPECT_EQ(w.Text1[6].text(), "3.125");
    EXPECT_EQ(w.Text1[18].text(), "3.15");
    EXPECT_EQ(greyBoxes(w), (std::vector<int>{5, 6, 18}));
    EXPECT_EQ(w.Text2[2].text(), "2520.00");
    input::click(w.Command1);
  });
  EXPECT_EQ(changedCells(out),
            (std::map<int, std::string>{{6, "800"}, {7, "3.125"}, {19, "3.15"}}));
  // The answer 1 keeps the total at 2520.00. Nothing in the audit item depends on the units or the
  // price alone, so there is no item to rewrite and no notice to show.
  EXPECT_TRUE(out.audit.empty());
  EXPECT_FALSE(out.afterSave);
}

TEST(TransEditRecalc, PriceOfAPurchaseAndUnitsOfZero) {
  Desk d;
  d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    retype(w.Text1[6], "2.60");
    // 1000 x 2.6 in single precision is 2599.9999; + 20 rounds to 2620.00.
    EXPECT_EQ(w.Text1[17].text(), "2620.00");
    EXPECT_EQ(w.Text1[18].text(), "2.62");
    EXPECT_EQ(w.Text1[6].text(), "2.60");
    // This box was empty in the row. The recalculation reads it as 0 and writes it in the money
    // format, but does not grey it.
    EXPECT_EQ(w.Text1[8].text(), ".00");
    EXPECT_EQ(greyBoxes(w), (std::vector<int>{6, 17, 18}));
    // Units 0: the question all the same, nothing worked out, the box left empty.
    d.answerUnits(2);
    retype(w.Text1[5], "0");
    EXPECT_EQ(w.Text1[5].text(), "");
    EXPECT_EQ(w.Text1[17].text(), "2620.00");
    input::click(w.Command2);
  });
}

TEST(TransEditRecalc, SaleTotalOfASoldParcel) {
  Desk d;
  auto out = d.edit(ListKind::Trading, sold(), [&](TransEdit& w) {
    retype(w.Text1[24], "3080.00");
    // (3080 + 20) / 1000 = 3.10; 3080 / 1000 = 3.08; 3080 - 2520 = 560, indexation over.
    EXPECT_EQ(w.Text1[21].text(), "3.10");
    EXPECT_EQ(w.Text1[25].text(), "3.08");
    EXPECT_EQ(w.Text1[28].text(), "560.00");
    EXPECT_EQ(w.Text1[27].text(), "560.00");
    EXPECT_EQ(greyBoxes(w), (std::vector<int>{21, 24, 25, 27, 28}));
    // The sale total reaches the sale's panel, and the purchase's panel keeps its amount, so one
    // item is handed back.
    EXPECT_EQ(w.Text3[2].text(), "3080.00");
    EXPECT_EQ(w.Text2[2].text(), "2520.00");
    d.host.expectMessage(kCashBookMessage);
    input::click(w.Command1);
  });
  ASSERT_EQ(out.audit.size(), 1u);
  EXPECT_EQ(out.audit[0].recordNumber, 3);
  EXPECT_EQ(out.audit[0].after.Amount.raw(), money(3080));
  EXPECT_EQ(out.audit[0].after.Reconciled, "Y");
}

TEST(TransEditRecalc, IndexedGainAndTheNotIndexedMemo) {
  Desk d;
  d.expectWarning("Buy Transaction");
  d.edit(ListKind::Trading, sold1995(), [&](TransEdit& w) {
    EXPECT_EQ(w.Text2[5].text(), " Cannot identify Cash Book Audit Item");
    EXPECT_EQ(w.Label5[1].caption(), "7");
    retype(w.Text1[24], "1500");
    // 1000 x 123.4 / 114.7 = 1075.85; 1500 - 1075.85 = 424.15.
    EXPECT_EQ(w.Text1[28].text(), "500.00");
    EXPECT_EQ(w.Text1[27].text(), "424.15");
    // The row has no index in column 27. The figure 123.4 is used for the gain without being
    // written into this box.
    EXPECT_EQ(w.Text1[26].text(), "");
    EXPECT_EQ(w.Text1[21].text(), "1.50");
    // Typing the memo is followed by the same sale total again, since leaving that box is what
    // runs the recalculation that reads the memo. A memo starting with "NI" makes the indexed gain
    // .00.
    retype(w.Text1[29], "NI test");
    retype(w.Text1[24], "1500");
    EXPECT_EQ(w.Text1[27].text(), ".00");
    input::click(w.Command2);
  });
}

TEST(TransEditRecalc, SaleCostsOfAShortSell) {
  Desk d;
  d.edit(ListKind::Trading, shortSell(), [&](TransEdit& w) {
    retype(w.Text1[22], "30");
    // 1000 x 3.00 - (30 + 2) = 2968.00.
    EXPECT_EQ(w.Text1[24].text(), "2968.00");
    EXPECT_EQ(w.Text1[25].text(), "2.968");
    EXPECT_EQ(w.Text1[22].text(), "30.00");
    EXPECT_EQ(greyBoxes(w), (std::vector<int>{22, 24, 25, 27, 28}));
    input::click(w.Command2);
  });
}

TEST(TransEditRecalc, TypeBoxTakesTheSixTypesOnly) {
  struct Case {
    const char* typed;
    const char* shown;
    int beeps;
  };
  // "M" opens as a row of its own but cannot be typed as a type: like an unknown letter it beeps
  // and the box shows "B" again. Small letters are taken and shown as capitals, without a beep.
  const Case cases[] = {{"M", "B", 1}, {"Q", "B", 1}, {"s", "S", 0}, {"z", "Z", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Desk d;
    d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
      retype(w.Text1[2], c.typed);
      EXPECT_EQ(w.Text1[2].text(), c.shown);
      EXPECT_EQ(d.host.beeps(), c.beeps);
      input::click(w.Command2);
    });
  }
}

TEST(TransEditRecalc, IndexNumbersAreRoundedOrEmptied) {
  Desk d;
  d.expectWarning("Buy Transaction");
  d.edit(ListKind::Trading, sold1995(), [&](TransEdit& w) {
    retype(w.Text1[19], "120.37");
    EXPECT_EQ(w.Text1[19].text(), "120.4");
    retype(w.Text1[26], "abc");
    EXPECT_EQ(w.Text1[26].text(), "");
    // Leaving an index box tidies that box alone. The gain is still the one from the row, because
    // no recalculation has run.
    EXPECT_EQ(w.Text1[27].text(), "325.85");
    input::click(w.Command2);
  });
}

// An index is single precision: one past it is emptied as letters are, and the gain worked out
// by the next recalculation never reads it. A money box starting with a number past every
// range is no number.
TEST(TransEditRecalc, NumbersPastTheirFiguresAreNeverRead) {
  Desk d;
  d.expectWarning("Buy Transaction");
  d.edit(ListKind::Trading, sold1995(), [&](TransEdit& w) {
    // Single precision ends near 3.4e38, so 1e39 and 3.5e38 are just past it, while 1e400 is past
    // double precision too. The last case shows that the exponent form itself is accepted, as 1e2
    // becomes 100.0.
    struct Case {
      int box;
      const char* typed;
      const char* shown;
    } cases[] = {{19, "1e400", ""},
                 {26, "-1E400", ""},
                 {19, "1e39", ""},
                 {26, "-3.5e38", ""},
                 {19, "1e2", "100.0"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      EXPECT_NO_THROW({
        retype(w.Text1[c.box], c.typed);
        EXPECT_EQ(w.Text1[c.box].text(), c.shown);
        retype(w.Text1[19], "");
        retype(w.Text1[26], "");
      });
    }
    retype(w.Text1[19], "1e39");
    retype(w.Text1[26], "3.5e38");
    // Both index boxes were typed past the range just before. Leaving the costs box runs a
    // recalculation over the whole parcel, which must not fail on them.
    EXPECT_NO_THROW(retype(w.Text1[7], "30"));
    EXPECT_EQ(w.Text1[7].text(), "30.00");
    d.host.expectMessage("Data must be numeric.");
    EXPECT_NO_THROW(retype(w.Text1[8], "1e400x"));
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Edit");
    input::click(w.Command2);
  });
  EXPECT_TRUE(d.host.failures().empty());
}

// A money box left holding what is not a number stands for the number its text starts with,
// 0 when none, and is written back as that number in its format; only a text no recalculation
// has read (punctuation alone) is refused at Save.
TEST(TransEditRecalc, NonNumbersReadAsTheNumberTheyStartWith) {
  Desk d;
  auto out = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    // The second character is the letter O. The text reads as 2, so the total is 1000 x 2.50 + 2 =
    // 2502.00, and "abc" further down reads as 0 and gives 2500.00.
    retype(w.Text1[7], "2O");
    EXPECT_EQ(w.Text1[7].text(), "2.00");
    EXPECT_EQ(w.Text1[17].text(), "2502.00");
    retype(w.Text1[7], "abc");
    EXPECT_EQ(w.Text1[7].text(), ".00");
    EXPECT_EQ(w.Text1[17].text(), "2500.00");
    EXPECT_TRUE(d.host.messages().empty());
    // A thousands separator reads as the number it shows.
    retype(w.Text1[7], "1,020");
    EXPECT_EQ(w.Text1[17].text(), "3520.00");
    retype(w.Text1[8], ".");
    d.host.expectMessage("Data must be numeric.");
    input::click(w.Command1);
    EXPECT_EQ(d.host.lastMessage().title, "Edit");
    EXPECT_TRUE(w.loaded());
    input::click(w.Command2);
  });
  EXPECT_EQ(out.dialogCode, 0);
}

// An amount at or beyond the limit is refused on leaving its box and at save, titled with the
// box's caption; the box keeps what was typed and the totals stay as they were.
TEST(TransEditRecalc, AmountsBeyondTheLimitAreRefusedNamingTheBox) {
  Desk d;
  auto out = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    // The first amount is exactly the limit, which is already refused, and the second shows that
    // the limit holds for negative amounts as well. `was` puts the row's own text back, so the
    // next case starts with one bad box at most.
    struct Case {
      int box;
      const char* typed;
      const char* title;
      const char* was;
    } cases[] = {{7, "100000000000", "BUY Costs", "20.00"}, {8, "-1e12", "BUY GST", ""}};
    for (const Case& c : cases) {
      d.host.expectMessage(std::string(core::kAmountTooLarge));
      retype(w.Text1[c.box], c.typed);
      EXPECT_EQ(d.host.lastMessage().title, c.title);
      EXPECT_EQ(w.Text1[c.box].text(), c.typed);
      EXPECT_EQ(w.Text1[17].text(), "2520.00");
      d.host.expectMessage(std::string(core::kAmountTooLarge));
      input::click(w.Command1);
      EXPECT_EQ(d.host.lastMessage().title, c.title);
      EXPECT_TRUE(w.loaded());
      retype(w.Text1[c.box], c.was);
    }
    // Just below the limit is an amount: 1000 at 2.50 and costs of 99999999999.99.
    retype(w.Text1[7], "99999999999.99");
    EXPECT_EQ(w.Text1[17].text(), "100000002499.99");
    input::click(w.Command2);
  });
  EXPECT_EQ(out.dialogCode, 0);
}

TEST(TransEditRecalc, EnterMovesToTheNextBox) {
  Desk d;
  d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    // The text is typed without leaving the box, so it is the Enter key that moves on. The dialog
    // must still be open afterwards, which shows that Enter did not press Save.
    input::type(w.Text1[7], "5");
    input::keys(w, "{ENTER}");
    EXPECT_EQ(d.app.activeControl(), &w.Text1[8]);
    EXPECT_TRUE(w.loaded());
    input::click(w.Command2);
  });
}

// ---- Dates ----

TEST(TransEditDates, ABadDateIsRefusedAndNeverSaved) {
  Desk d;
  auto out = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    const std::string message = "Enter as d/m/yy  ( eg 21/5/03 )";
    d.host.expectMessage(message);
    retype(w.Text1[3], "31/2/05");
    EXPECT_EQ(d.host.lastMessage().title, "Invalid Date");
    // A refused date is not carried into the panel, which still shows the purchase's own.
    EXPECT_EQ(w.Text2[0].text(), "1/7/03");
    // No message is expected for leaving the box a second time with the same text. Save checks the
    // date again, so it cannot get through that way.
    input::leave(w.Text1[3]);
    d.host.expectMessage(message);
    input::click(w.Command1);
    EXPECT_TRUE(w.loaded());
    // A leading zero and a four-digit year are accepted and shown in the list's short form, and
    // the panel takes over that form.
    retype(w.Text1[3], "30/06/2005");
    EXPECT_EQ(w.Text1[3].text(), "30/6/05");
    EXPECT_EQ(w.Text2[0].text(), "30/6/05");
    EXPECT_EQ(w.Text2[0].backColor(), kGrey);
    d.host.expectMessage(kCashBookMessage);
    input::click(w.Command1);
  });
  EXPECT_EQ(changedCells(out), (std::map<int, std::string>{{4, "30/6/05"}}));
  ASSERT_EQ(out.audit.size(), 1u);
  EXPECT_EQ(out.audit[0].after.TransDate, "20050630");
  EXPECT_EQ(out.audit[0].after.Amount.raw(), money(2520));
}

// ---- Delete Sale ----

TEST(TransEditDeleteSale, TypeFromTheInstalmentDates) {
  struct Case {
    const char* inst2;
    const char* inst3;
    const char* type;
  };
  const Case cases[] = {{"", "", "B"}, {"1/9/03", "", "2"}, {"1/9/03", "1/3/04", "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Desk d;
    auto cells = sold();
    // Columns 10 and 14, the dates of the second and third instalments. Delete Sale picks the type
    // by which of them is filled: none gives "B", the first alone "2", and both "3".
    cells[9] = c.inst2;
    cells[13] = c.inst3;
    d.host.expectMessage("This will remove the SELL transaction. Are you sure?", ui::vbYes);
    auto out = d.edit(ListKind::Trading, cells, [&](TransEdit& w) {
      input::click(w.Command3);
      EXPECT_EQ(w.Text1[2].text(), c.type);
      d.host.expectMessage(kCashBookMessage);
      input::click(w.Command1);
    });
    EXPECT_EQ(changedCells(out)[3], c.type);
  }
}

TEST(TransEditDeleteSale, NoChangesNothingYesEmptiesTheSaleAndItsAuditItem) {
  Desk d;
  // The two answers are used in this order: the first press of the button must leave the sale as
  // it was, and the second one removes it.
  d.host.expectMessage("This will remove the SELL transaction. Are you sure?", ui::vbNo);
  d.host.expectMessage("This will remove the SELL transaction. Are you sure?", ui::vbYes);
  auto out = d.edit(ListKind::Trading, instalmentSold(), [&](TransEdit& w) {
    input::click(w.Command3);
    EXPECT_EQ(d.host.lastMessage().title, "Delete SELL");
    EXPECT_EQ(w.Text1[2].text(), "S");
    EXPECT_EQ(w.Text1[24].text(), "2980.00");
    input::click(w.Command3);
    EXPECT_EQ(w.Text1[2].text(), "2");
    for (int i = 20; i <= 28; ++i) EXPECT_EQ(w.Text1[i].text(), "") << i;
    for (int j = 0; j < 6; ++j) EXPECT_EQ(w.Text3[j].text(), "") << j;
    EXPECT_EQ(w.Label3[3].caption(), "");
    EXPECT_EQ(w.Text1[29].text(), "Bought parcel");
    d.host.expectMessage(kCashBookMessage);
    input::click(w.Command1);
  });
  // Columns 24 and 27 are missing although their boxes are emptied too: the row had nothing in
  // them, so they did not change.
  EXPECT_EQ(changedCells(out),
            (std::map<int, std::string>{
                {3, "2"}, {21, ""}, {22, ""}, {23, ""}, {25, ""}, {26, ""}, {28, ""}, {29, ""}}));
  ASSERT_EQ(out.audit.size(), 1u);
  EXPECT_EQ(out.audit[0].recordNumber, 3);
  // The item keeps its place and its 128 bytes: 8 + 10 blanks, 24 zero bytes, a memo of 50 blanks,
  // the reconciled mark and 35 spare blanks. Items behind it therefore keep their numbers.
  EXPECT_EQ(out.audit[0].after.write(), std::string(8 + 10, ' ') + std::string(24, '\0') +
                                            std::string(50, ' ') + "Y" + std::string(35, ' '));
}

// ---- The audit items ----

TEST(TransEditAudit, TheSearchRunsOnceSoTheUnitsQuestionLosesNoChange) {
  Desk d;
  auto out = d.edit(ListKind::Trading, sold(), [&](TransEdit& w) {
    // 3000 - 25 = 2975.00 now stands in the panel while the file still holds 2980.00. A second
    // search with the new figures would find no such item, and this change would be lost when the
    // units are edited next.
    retype(w.Text1[22], "25");
    EXPECT_EQ(w.Text3[2].text(), "2975.00");
    d.answerUnits(2);
    retype(w.Text1[5], "500");
    // 500 x 2.50 + 20 = 1270.00; 500 x 3.00 - 25 = 1475.00.
    EXPECT_EQ(w.Text2[2].text(), "1270.00");
    EXPECT_EQ(w.Text3[2].text(), "1475.00");
    d.host.expectMessage(kCashBookMessage);
    input::click(w.Command1);
  });
  ASSERT_EQ(out.audit.size(), 2u);
  EXPECT_EQ(out.audit[0].recordNumber, 2);
  EXPECT_EQ(out.audit[0].after.Amount.raw(), money(1270));
  EXPECT_EQ(out.audit[1].recordNumber, 3);
  EXPECT_EQ(out.audit[1].after.Amount.raw(), money(1475));
}

TEST(TransEditAudit, EqualItemsAreShownWarnedAndNeverRewritten) {
  Desk d;
  auto cells = sold();
  // This date and total fit items 4 and 5 alike. The first is shown for information, and as
  // neither can be singled out, the new total of 2000 reaches neither the panel nor the audit
  // list, although the parcel itself is still saved.
  cells[20] = "15/8/05";
  cells[24] = "1980.00";
  d.expectWarning("Sell Transaction (audit list items 4 and 5 match it equally; none is changed)");
  auto out = d.edit(ListKind::Trading, cells, [&](TransEdit& w) {
    EXPECT_EQ(w.Label5[1].caption(), "4");
    retype(w.Text1[24], "2000");
    EXPECT_EQ(w.Text3[2].text(), "1980.00");
    input::click(w.Command1);
  });
  EXPECT_EQ(out.dialogCode, 69);
  EXPECT_TRUE(out.audit.empty());
}

TEST(TransEditAudit, PanelTypingAloneIsNeverWrittenAndCloseHandsBackNothing) {
  Desk d;
  // No box of the parcel is edited, so the item does not count as changed, and what was typed into
  // the panel is dropped at the save.
  auto out = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
    retype(w.Text2[5], "Something else");
    retype(w.Text2[3], "999");
    input::click(w.Command1);
  });
  EXPECT_EQ(out.dialogCode, 69);
  EXPECT_TRUE(out.audit.empty());
  EXPECT_TRUE(changedCells(out).empty());
  // Both ways out are tried after a real edit with recalculated boxes, so there is something that
  // could be handed back by mistake.
  for (bool closeBox : {false, true}) {
    auto closed = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
      d.answerUnits(2);
      retype(w.Text1[5], "800");
      if (closeBox) input::closeBox(w);
      else input::click(w.Command2);
    });
    EXPECT_EQ(closed.dialogCode, 0);
    EXPECT_TRUE(changedCells(closed).empty());
    EXPECT_TRUE(closed.audit.empty());
  }
}

TEST(TransEditAudit, APanelThatMakesNoAuditItemIsRefusedAtTheSave) {
  struct Case {
    int box;
    const char* text;
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {0, "", "Enter as d/m/yy  ( eg 21/5/03 )", "Invalid Date"},
      {0, "soon", "Enter as d/m/yy  ( eg 21/5/03 )", "Invalid Date"},
      {2, "lots", "Data must be numeric.", "Edit"},
      {3, "53O", "Account must be a whole number", "Edit"},
      {4, "-101", "Account must be a whole number", "Edit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " " + c.text);
    Desk d;
    auto out = d.edit(ListKind::Trading, bought(), [&](TransEdit& w) {
      // The units are edited first so that there is an item to write, as typing in the panel alone
      // would not lead to one.
      d.answerUnits(2);
      retype(w.Text1[5], "800");
      // Taken after the recalculation, so the amount put back later is 2020.00 and not the 2520.00
      // of the file. That is why all five cases end with the same item.
      const std::string was = w.Text2[c.box].text();
      retype(w.Text2[c.box], c.text);
      d.host.expectMessage(c.message);
      input::click(w.Command1);
      EXPECT_EQ(d.host.lastMessage().title, c.title);
      ASSERT_TRUE(w.loaded());
      // The focus goes to the box at fault, and the dialog stays open so that the text can be
      // corrected and saved.
      EXPECT_EQ(w.activeControl(), &w.Text2[c.box]);
      retype(w.Text2[c.box], was);
      d.host.expectMessage(kCashBookMessage);
      input::click(w.Command1);
    });
    ASSERT_EQ(out.audit.size(), 1u);
    EXPECT_EQ(out.audit[0].after.write(),
              trans_edit_test::auditItem("20030701", 2020, 530, 101, "Bought   1000   BHP"));
  }
}

TEST(TransEditAudit, AnOldRowSavedWithoutAnEditChangesNothing) {
  Desk d;
  // 1/7/1925, total 1522.0049 listed as 1522.00: no item of that date.
  auto cells = bought();
  // The list shows no century and rounds the total, so reading these cells back would give other
  // values. Boxes that were not edited are therefore not handed back at all.
  cells[3] = "1/7/25";
  cells[17] = "1522.00";
  d.expectWarning("Buy Transaction");
  auto out = d.edit(ListKind::Trading, cells, [&](TransEdit& w) { input::click(w.Command1); });
  EXPECT_EQ(out.dialogCode, 69);
  EXPECT_TRUE(changedCells(out).empty());
  EXPECT_TRUE(out.audit.empty());
}

// ---- Dividends ----

std::vector<std::string> dividend(const std::map<int, std::string>& amounts) {
  // A dividend row has 22 columns, and its memo is in column 20. The given amounts are put in
  // last, so they can also replace one of the fixed cells.
  auto r = row(22, {{1, "6"}, {2, "BHP"}, {3, "D"}, {4, "1/9/05"}, {20, "Interim"}});
  for (const auto& [c, t] : amounts) r[static_cast<std::size_t>(c - 1)] = t;
  return r;
}

TEST(TransEditDividends, TotalFromTheCountedAmounts) {
  Desk d;
  d.state->ExtendedDividendHeadings[0] = {"unnamed", "1"};
  d.state->ExtendedDividendHeadings[1] = {"Bonus ", "0"};
  // 50 + 20 - 5 + 10 = 75.00, which no item holds.
  d.expectWarning("Dividend Transaction");
  auto out = d.edit(
      ListKind::Dividends,
      dividend(
          {{5, "75.00"}, {6, "20.00"}, {7, "50.00"}, {9, "5.00"}, {10, "10.00"}, {11, "7.00"}}),
      [&](TransEdit& w) {
        EXPECT_EQ(w.Label2[0].caption(), "Dividend Received");
        EXPECT_EQ(w.Label1[4].caption(), "Dividend");
        EXPECT_EQ(w.Label1[9].caption(), "D1");
        EXPECT_EQ(w.Label1[10].caption(), "Bonus ");
        EXPECT_EQ(w.Label1[11].caption(), "D3");
        EXPECT_FALSE(w.Text1[19].visible());
        EXPECT_FALSE(w.Text1[34].visible());
        EXPECT_TRUE(w.Text1[4].visible());
        // The memo comes from column 20 here but is shown in box 29, the same box as for a parcel,
        // so the rule of box n for column n + 1 does not hold for it.
        EXPECT_EQ(w.Text1[29].text(), "Interim");
        EXPECT_EQ(w.Text2[5].text(), " Cannot identify Cash Book Audit Item");
        // 50 + 30 - 5 + 10 = 85.00. The 7.00 in column 11 stays out because its heading is not
        // counted, and for the same reason the 9 typed there next leaves the total alone.
        retype(w.Text1[5], "30");
        EXPECT_EQ(w.Text1[5].text(), "30.00");
        EXPECT_EQ(w.Text1[4].text(), "85.00");
        retype(w.Text1[10], "9");
        EXPECT_EQ(w.Text1[10].text(), "9.00");
        EXPECT_EQ(w.Text1[4].text(), "85.00");
        retype(w.Text1[7], "21.43");
        EXPECT_EQ(w.Text1[7].text(), "21.43");
        // Box 7 is shown and handed back, but it has no part in the total.
        EXPECT_EQ(w.Text1[4].text(), "85.00");
        EXPECT_EQ(greyBoxes(w), (std::vector<int>{4, 5, 7, 10}));
        input::click(w.Command1);
      });
  EXPECT_EQ(changedCells(out),
            (std::map<int, std::string>{{5, "85.00"}, {6, "30.00"}, {8, "21.43"}, {11, "9.00"}}));
  EXPECT_TRUE(out.audit.empty());
}

TEST(TransEditDividends, TheItemIsShownAndNeverRewritten) {
  Desk d;
  auto out = d.edit(ListKind::Dividends, dividend({{5, "40.00"}, {6, "40.00"}}), [&](TransEdit& w) {
    EXPECT_EQ(w.Label5[0].caption(), "6");
    EXPECT_EQ(w.Text2[2].text(), "40.00");
    EXPECT_EQ(w.Label3[1].caption(), "");
    // A digit typed and taken back leaves the date blank: refused, and greyed as every box left.
    d.host.expectMessage("Enter as d/m/yy  ( eg 21/5/03 )");
    // The box is driven by hand here, since the text has to be typed and then taken back before
    // the box is left.
    input::focus(w.Text1[3]);
    input::edit(w.Text1[3], input::Edit::SelectAll);
    input::type(w.Text1[3], "2");
    input::keys(w, "{BS}");
    input::leave(w.Text1[3]);
    EXPECT_EQ(w.Text1[3].text(), "");
    EXPECT_EQ(w.Text1[3].backColor(), kGrey);
    retype(w.Text1[3], "2/9/05");
    // 40 + 45 = 85.00 becomes the new total. Neither that nor the new date reaches the audit list,
    // because a dividend's item is for display.
    retype(w.Text1[6], "45");
    input::click(w.Command1);
  });
  EXPECT_EQ(changedCells(out),
            (std::map<int, std::string>{{4, "2/9/05"}, {5, "85.00"}, {7, "45.00"}}));
  EXPECT_TRUE(out.audit.empty());
}

// Opened from the list of a portfolio no longer selected (Cash's list stays open, Income is
// selected since): the dialog belongs to that list, so its handlers run within Cash's bound, and
// its extended amounts are captioned and counted in the dividend by Cash's settings, not by the
// selected portfolio's.
TEST(TransEditDividends, OpenedFromAnotherPortfoliosListItsBoundAndHeadingsAreThatPortfolios) {
  Desk d;
  // Made while Cash is still the selected portfolio, so that it stands for Cash after the
  // selection moves on. The edit holds a pointer to it, so it must outlive the dialog.
  const services::Belonging cash(*d.sys);
  ASSERT_TRUE(core::WritePortfolioIni(*d.state, "Cash", "Div0", "Cash Bonus,1"));
  ASSERT_TRUE(core::WritePortfolioIni(*d.state, "Cash", "Div1", "Rebate,0"));
  // Income selected, its own headings taken.
  d.state->CurrentPortfolio = "Income";
  d.state->ExtendedDividendHeadings[0] = {"Income One", "0"};
  d.state->ExtendedDividendHeadings[1] = {"Income Two", "1"};
  std::string bound;
  d.host.onModal("TransEdit", [&](ui::Form& f) {
    auto& w = static_cast<TransEdit&>(f);
    // The handler notes which write bound is in force while it runs. Setting it from the test is
    // enough, since calling it goes the way of the dialog's own events.
    w.Click = [&] {
      const files::WriteBound* b = files::writeBound();
      bound = !b ? "no bound" : b->wide() ? "a wide bound" : b->describe();
    };
    w.Click();
    EXPECT_EQ(w.Label1[9].caption(), "Cash Bonus");
    EXPECT_EQ(w.Label1[10].caption(), "Rebate");
    // 40 unfranked and 10 of Cash's counted first amount: 50.00.
    retype(w.Text1[9], "10");
    EXPECT_EQ(w.Text1[4].text(), "50.00");
    retype(w.Text1[10], "7");
    EXPECT_EQ(w.Text1[4].text(), "50.00");
    input::click(w.Command2);
  });
  RowEdit edit{ListKind::Dividends, 3, dividend({{5, "40.00"}, {6, "40.00"}}), {}, {}};
  // The RowEdit is put together here, and not through d.edit, because the folder, the portfolio's
  // name and its belonging have to be passed along.
  edit.files = {d.state->PortfolioDataFolder, "Cash", &cash};
  const RowEditOutcome out = upkeep::EditRow(*d.sys, edit);
  d.host.verifyDone();
  EXPECT_EQ(out.dialogCode, 0);
  // rfind with position 0 tests for a beginning, so the description may go on after the folder.
  EXPECT_EQ(bound.rfind("the portfolio Cash of the folder " + d.state->PortfolioDataFolder, 0), 0u)
      << bound;
}

// ---- The search itself ----

TEST(AuditSearch, DateAmountAndAccountMustAllMatch) {
  using upkeep::AuditKey;
  using Side = AuditKey::Side;
  const std::string list = auditList();
  auto amount = [](double v) { return rt::Currency::fromRaw(money(v)); };
  struct Case {
    const char* what;
    AuditKey key;
    long record;
    std::vector<long> also;
  };
  const Case cases[] = {
      {"purchase", {"20030701", amount(2520), Side::Debit, 530}, 2, {}},
      {"credit side is not the debit side", {"20030701", amount(2520), Side::Credit, 530}, 0, {}},
      {"amount to the 1/10000",
       {"20030701", rt::Currency::fromRaw(money(2520) + 1), Side::Debit, 530},
       0,
       {}},
      {"date all eight characters", {"2003071", amount(2520), Side::Debit, 530}, 0, {}},
      {"sale", {"20050630", amount(2980), Side::Credit, 230}, 3, {}},
      {"equal items", {"20050815", amount(1980), Side::Credit, 230}, 4, {5}},
      {"dividend", {"20050901", amount(40), Side::Credit, 222}, 6, {}},
      {"another account", {"20050901", amount(40), Side::Credit, 220}, 0, {}},
  };
  std::vector<AuditKey> keys;
  // All the keys go into one search, and the results come back in the order of the keys, which is
  // why the loop below can pair them by index.
  for (const Case& c : cases) keys.push_back(c.key);
  // A partial record at the end is not read.
  const auto finds = upkeep::FindAuditItems(list + list.substr(128, 60), keys);
  ASSERT_EQ(finds.size(), std::size(cases));
  for (std::size_t k = 0; k < finds.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_EQ(finds[k].record, cases[k].record);
    EXPECT_EQ(finds[k].alsoMatching, cases[k].also);
    if (finds[k].found()) {
      // Writing the entry again must give the same 128 bytes, so nothing is lost by reading an
      // item, its spare bytes included.
      EXPECT_EQ(finds[k].entry.write(),
                list.substr(static_cast<std::size_t>(finds[k].record - 1) * 128, 128));
    }
  }
  // An empty list is no error: there is still one result for the key, marked as not found.
  EXPECT_FALSE(upkeep::FindAuditItems("", keys)[0].found());
}

TEST(AuditSearch, ALongListReadInPiecesNumbersEveryRecord) {
  using upkeep::AuditKey;
  files_test::TempFolder folder;
  // Matches on both sides of the first piece's end (2,048 records) and in the last record,
  // then half a record.
  std::string list;
  for (int n = 1; n <= 3000; ++n) {
    // Every other record has its own number as the amount and a different date, so the second key
    // finds record 2500 alone, and record 1980 does not match the first key despite its amount.
    const bool match = n == 2048 || n == 2049 || n == 3000;
    list += auditItem(match ? "20050815" : "20040101", match ? 1980 : n, 101, 230, "x");
  }
  list += list.substr(0, 100);
  const std::string path = folder.dir() + "Long.al";
  writeBytes(path, list);
  const std::vector<AuditKey> keys = {
      {"20050815", rt::Currency::fromRaw(money(1980)), AuditKey::Side::Credit, 230},
      {"20040101", rt::Currency::fromRaw(money(2500)), AuditKey::Side::Credit, 230}};
  // Found without regard to the name's letter case.
  const auto finds = upkeep::FindAuditItemsInFile(folder.dir() + "LONG.AL", keys);
  EXPECT_EQ(finds[0].record, 2048);
  EXPECT_EQ(finds[0].alsoMatching, (std::vector<long>{2049, 3000}));
  EXPECT_EQ(finds[1].record, 2500);
  EXPECT_TRUE(finds[1].alsoMatching.empty());
  // A missing file is an error and not an empty result, so it cannot be mistaken for a list
  // without the item.
  EXPECT_THROW(upkeep::FindAuditItemsInFile(folder.dir() + "None.AL", keys), rt::Error);
}

}  // namespace
