// The edit dialog opened from the transaction list editor, as a person uses it: a row of the
// list chosen, "Edit Selected Transaction", the boxes typed over, "Save and Update Changes",
// and the list's save; the trading, dividend and audit-list files then compared byte for byte
// with images made by hand, in which only the edited and recalculated fields differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/record_image.h"
#include "framework/cashbook_figures.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/recalc.h"
#include "services/system.h"
#include "shell/booted.h"
#include "trans_edit_test_support.h"
#include "txnlist/list_window.h"
#include "txnlist/txnlist_test_support.h"
#include "txnlist/windows.h"
#include "upkeep/trans_edit.h"
#include "upkeep/windows.h"

namespace {

using trans_edit_test::auditItem;
using trans_edit_test::retype;

namespace input = ui::input;
using files_test::readBytes;
using files_test::writeBytes;
using txnlist_test::Dividend;
using txnlist_test::File;
using txnlist_test::Parcel;
using txnlist_test::raw;
using upkeep::TransEdit;

const std::string kCashBookMessage =
    "Changes have been made to cash book Full Audit List \r\nChanges wont be reflected in the "
    "cash book until the Full Audit List is displayed and Saved";

// Answers the audit-list notice, looking at the files as it comes up.
struct AtNotice : scenario::Responder {
  std::function<void()> look;
  int shown = 0;
  std::optional<int> msgBox(const std::string& prompt, int, const std::string& title) override {
    if (prompt != kCashBookMessage || title != "Cash Book ") return std::nullopt;
    ++shown;
    look();
    return ui::vbOK;
  }
};

// The portfolio's parcels in file order (grid rows 2 to 5).
Parcel purchase() {  // "B" 1000 @ 2.50, costs 20, bought 1/7/2003
  Parcel p;
  p.transNo = 1;
  p.buyDate = "20030701";
  p.units = 1000;
  p.buyPrice = 2.5;
  p.buyCosts = 20;
  p.buyTotal = 2520;
  p.buyAUC = 2.52f;
  p.memo = " Bought parcel";
  return p;
}
Parcel instalment() {  // "2": 500 @ 1.00 + 10, second instalment .50 + 5 on 1/9/2003
  Parcel p;
  p.type = "2";
  p.transNo = 2;
  p.buyDate = "20030801";
  p.units = 500;
  p.buyPrice = 1;
  p.buyCosts = 10;
  p.inst2Date = "20030901";
  p.inst2Price = 0.5f;
  p.inst2Costs = 5;
  p.buyTotal = 765;
  p.buyAUC = 1.53f;
  p.instInd = "I";
  return p;
}
Parcel sale() {  // the purchase sold 30/6/2005 @ 3.00, costs 20
  Parcel p = purchase();
  p.type = "S";
  p.transNo = 3;
  p.sellDate = "20050630";
  p.sellPrice = 3;
  p.sellCosts = 20;
  p.sellTotal = 2980;
  p.sellAUC = 2.98f;
  p.gain = 460;
  p.gainLoss = 460;
  return p;
}
Parcel shortSell() {  // "Z" 1000 @ 3.00, costs 20, GST 2
  Parcel p;
  p.type = "Z";
  p.transNo = 4;
  p.buyDate = "        ";
  p.units = 1000;
  p.buyPrice = 0;
  p.buyTotal = 0;
  p.buyAUC = 0;
  p.sellDate = "20050801";
  p.sellPrice = 3;
  p.sellCosts = 20;
  p.sellGST = 2;
  p.sellTotal = 2978;
  p.sellAUC = 2.978f;
  return p;
}
Dividend unfrankedOnly() {  // 40 unfranked, paid 1/9/2005
  Dividend d;
  d.date = "20050901";
  d.unfranked = 40;
  d.memo = "Final";
  return d;
}

std::vector<std::string> auditItems() {
  return {auditItem("20030601", 100, 101, 300, "Capital"),
          auditItem("20030701", 2520, 530, 101, " Bought   1000   BHP"),
          auditItem("20050630", 2980, 101, 230, " Sold   1000   BHP", "direct", "Y"),
          auditItem("20030801", 765, 530, 101, " Bought   500   BHP"),
          auditItem("20050901", 40, 101, 222, " Dividend BHP")};
}
std::string join(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& i : items) out += i;
  return out;
}

// Portfolio "Growth" in cash-book mode, its list editor handed the edit dialog.
struct Desk : shell_test::Booted {
  core::State* st = nullptr;
  rt::FixedToday today{rt::dateSerial(2006, 7, 1)};

  Desk() {
    st = &boot(
        [](services::System& s) {
          lists::DefineListWindows(s);
          reports::DefineFrameworkWindows(s);
          upkeep::DefineUpkeepWindows(s);
          txnlist::DefineTxnListWindows(s, upkeep::EditRow);
        },
        "Growth");
    core::State& s = *st;
    s.EquityFileName = "Growth.Equ";
    s.DividendFileName = "Growth.Div";
    s.AdjustmentFileName = "Growth.Adj";
    s.Font1Name = s.Font2Name = "Arial";
    s.Font1Size = s.Font2Size = "10";
    s.GridZoom = 100;
    s.CashBookMode = -1;
    for (int i = 0; i < 10; ++i) s.ExtendedDividendHeadings[i] = {"unnamed", "0"};
    s.AllTransactions = true;
    s.SelectedCodeOnly = false;
    writeBytes(data("Growth.Equ"), File<Parcel>({purchase(), instalment(), sale(), shortSell()}));
    writeBytes(data("Growth.Div"), File<Dividend>({unfrankedOnly()}));
    writeBytes(data("Growth.AL"), join(auditItems()));
    writeBytes(data("Growth.Coa"), "\"101\",\"B\",\"Bank\"\r\n\"530\",\"A\",\"Shares bought\"\r\n");
  }
  std::string data(const std::string& name) const { return st->PortfolioDataFolder + name; }

  // Opens the list, chooses the row and "Edit Selected Transaction"; `steps` drive the dialog.
  txnlist::DataList& edit(bool dividends, int row, const std::function<void(TransEdit&)>& steps) {
    auto& w = app.form<txnlist::DataList>();
    w.show();
    if (dividends) input::choose(w.dlShowDivs);
    ui::Grid& grid = dividends ? w.SS2 : w.SS1;
    grid.clickCell(row, 2);
    host.onModal("TransEdit", [&](ui::Form& f) { steps(static_cast<TransEdit&>(f)); });
    input::choose(w.dlEditTrans);
    return w;
  }
  void answerUnits(int answer) {
    host.onModal("Recalc", [answer](ui::Form& f) {
      auto& r = static_cast<services::Recalc&>(f);
      input::click(answer == 1 ? r.Command1 : r.Command2);
    });
  }
};

// One edit of each kind of row, saved through the list.
struct Case {
  const char* what;
  bool dividends;
  int row;
  std::function<void(Desk&, TransEdit&)> steps;
  bool auditChanged;
  std::vector<Parcel> parcels;
  std::vector<Dividend> dividendRecords;
  std::vector<std::string> audit;
};

TEST(TransEditThroughTheList, EachKindOfRowEditedAndSaved) {
  std::vector<Case> cases;
  {
    // 800 x 2.50 + 20 = 2020.00, 2020 / 800 = 2.525; the purchase item follows.
    Parcel p = purchase();
    p.units = 800;
    p.buyTotal = 2020;
    p.buyAUC = 2.525f;
    auto audit = auditItems();
    // The item is written as its panel stands: the memo box's text trimmed.
    audit[1] = auditItem("20030701", 2020, 530, 101, "Bought   1000   BHP");
    cases.push_back({"purchase: units with total cost",
                     false,
                     2,
                     [](Desk& d, TransEdit& w) {
                       d.answerUnits(2);
                       retype(w.Text1[5], "800");
                     },
                     true,
                     {p, instalment(), sale(), shortSell()},
                     {unfrankedOnly()},
                     audit});
  }
  {
    // 500 x 1.00 + 10 + 500 x .50 + 15 = 775.00, 775 / 500 = 1.55.
    Parcel p = instalment();
    p.inst2Costs = 15;
    p.buyTotal = 775;
    p.buyAUC = 1.55f;
    auto audit = auditItems();
    audit[3] = auditItem("20030801", 775, 530, 101, "Bought   500   BHP");
    cases.push_back({"instalment: second instalment costs",
                     false,
                     3,
                     [](Desk&, TransEdit& w) { retype(w.Text1[11], "15"); },
                     true,
                     {purchase(), p, sale(), shortSell()},
                     {unfrankedOnly()},
                     audit});
  }
  {
    // (3080 + 20) / 1000 = 3.10; 3080 / 1000 = 3.08; gain 3080 - 2520 = 560.
    Parcel p = sale();
    p.sellPrice = 3.1;
    p.sellTotal = 3080;
    p.sellAUC = 3.08f;
    p.gain = 560;
    p.gainLoss = 560;
    auto audit = auditItems();
    audit[2] = auditItem("20050630", 3080, 101, 230, "Sold   1000   BHP", "direct", "Y");
    cases.push_back({"sale: sale total",
                     false,
                     4,
                     [](Desk&, TransEdit& w) { retype(w.Text1[24], "3080"); },
                     true,
                     {purchase(), instalment(), p, shortSell()},
                     {unfrankedOnly()},
                     audit});
  }
  {
    // The sale's panel typed over (Trans No, credit account, memo) and its date retyped as it
    // was: the item is written whole from the panel, its amount unchanged, the reconciled
    // mark kept, the spare bytes blank; the list itself is as it was.
    std::string item = auditItem("20050630", 2980, 101, 231, "Sold through the broker", "C-778",
                                 "Y");
    auto audit = auditItems();
    audit[2] = item;
    cases.push_back({"sale: panel typed over, date retyped unchanged",
                     false,
                     4,
                     [](Desk&, TransEdit& w) {
                       retype(w.Text3[1], "C-778");
                       retype(w.Text3[4], "231");
                       retype(w.Text3[5], "  Sold through the broker");
                       retype(w.Text1[20], "30/6/05");
                       EXPECT_EQ(w.Text3[0].text(), "30/6/05");
                     },
                     true,
                     {purchase(), instalment(), sale(), shortSell()},
                     {unfrankedOnly()},
                     audit});
  }
  {
    // Delete Sale: a parcel without instalments is a purchase again (its type edited, the
    // save sorts the file: code, date, parcel number); its sale item is left blank in its
    // place, the reconciled mark kept.
    Parcel p = sale();
    p.type = "B";
    p.sellDate = "        ";
    p.sellPrice = p.sellCosts = p.sellTotal = p.gain = p.gainLoss = 0;
    p.sellAUC = 0;
    auto audit = auditItems();
    audit[2] = std::string(18, ' ') + std::string(24, '\0') + std::string(50, ' ') + "Y" +
               std::string(35, ' ');
    cases.push_back({"sale: Delete Sale",
                     false,
                     4,
                     [](Desk& d, TransEdit& w) {
                       d.host.expectMessage("This will remove the SELL transaction. Are you sure?",
                                            ui::vbYes);
                       input::click(w.Command3);
                     },
                     true,
                     {purchase(), p, instalment(), shortSell()},
                     {unfrankedOnly()},
                     audit});
  }
  {
    // 1000 x 3.00 - (30 + 2) = 2968.00, 2.968 a unit; a short sell has no audit item.
    Parcel p = shortSell();
    p.sellCosts = 30;
    p.sellTotal = 2968;
    p.sellAUC = 2.968f;
    cases.push_back({"short sell: sale costs",
                     false,
                     5,
                     [](Desk&, TransEdit& w) { retype(w.Text1[22], "30"); },
                     false,
                     {purchase(), instalment(), sale(), p},
                     {unfrankedOnly()},
                     auditItems()});
  }
  {
    // The dividend's item is shown and never rewritten.
    Dividend v = unfrankedOnly();
    v.franked = 10;
    cases.push_back({"dividend: franked amount",
                     true,
                     2,
                     [](Desk&, TransEdit& w) {
                       EXPECT_EQ(w.Label5[0].caption(), "5");
                       retype(w.Text1[6], "10");
                       EXPECT_EQ(w.Text1[4].text(), "50.00");
                     },
                     false,
                     {purchase(), instalment(), sale(), shortSell()},
                     {v},
                     auditItems()});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    // The audit-list notice comes once the audit list has been written.
    AtNotice notice;
    notice.look = [&] { EXPECT_EQ(readBytes(d.data("Growth.AL")), join(c.audit)); };
    d.host.setResponder(&notice);
    auto& w = d.edit(c.dividends, c.row, [&](TransEdit& t) {
      c.steps(d, t);
      input::click(t.Command1);
    });
    d.host.setResponder(nullptr);
    EXPECT_EQ(notice.shown, c.auditChanged ? 1 : 0);
    d.host.verifyDone();
    for (const auto& f : d.host.failures()) ADD_FAILURE() << f;
    EXPECT_FALSE(w.listChanged());
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), File<Parcel>(c.parcels));
    EXPECT_EQ(readBytes(d.data("Growth.Div")), File<Dividend>(c.dividendRecords));
    EXPECT_EQ(readBytes(d.data("Growth.AL")), join(c.audit));
  }
}

TEST(TransEditThroughTheList, CloseOrNoEditLeavesEveryFileAsItWas) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Desk d;
    // An old parcel whose total has more than two decimals and whose date the list shows
    // without its century.
    Parcel old = purchase();
    old.buyDate = "19250701";
    old.buyTotal = 1522.0049;
    writeBytes(d.data("Growth.Equ"), File<Parcel>({old, instalment()}));
    const std::string equ = readBytes(d.data("Growth.Equ"));
    d.host.expectMessage(reports::AuditListWarningText("Buy Transaction"));
    d.edit(false, 2, [&](TransEdit& w) {
      if (way == 0) {
        input::click(w.Command1);
        return;
      }
      retype(w.Text1[7], "25");
      if (way == 1) input::click(w.Command2);
      else input::closeBox(w);
    });
    d.host.verifyDone();
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
    EXPECT_EQ(readBytes(d.data("Growth.Div")), File<Dividend>({unfrankedOnly()}));
    EXPECT_EQ(readBytes(d.data("Growth.AL")), join(auditItems()));
  }
}

TEST(TransEditThroughTheList, AnAuditListThatCannotBeWrittenOrHasChangedSavesNothing) {
  for (bool unreadable : {true, false}) {
    SCOPED_TRACE(unreadable ? "the audit list cannot be read at the save"
                            : "its item changed while the dialog was open");
    Desk d;
    const std::string equ = readBytes(d.data("Growth.Equ"));
    // The failure alone: no word of changes made to the audit list.
    d.host.expectMessage(unreadable ? ""
                                    : "Audit list item 2 has changed since the edit; nothing "
                                      "was saved");
    auto& w = d.edit(false, 2, [&](TransEdit& t) {
      d.answerUnits(2);
      retype(t.Text1[5], "800");
      // Meanwhile the audit list goes (a folder of that name stands in its place), or its
      // item is edited elsewhere.
      std::filesystem::remove(d.data("Growth.AL"));
      if (unreadable) {
        std::filesystem::create_directory(d.data("Growth.AL"));
      } else {
        auto audit = auditItems();
        audit[1] = auditItem("20030701", 2600, 530, 101, " Bought   1000   BHP");
        writeBytes(d.data("Growth.AL"), join(audit));
      }
      input::click(t.Command1);
    });
    d.host.verifyDone();
    ASSERT_EQ(d.host.messages().size(), 1u);
    EXPECT_TRUE(w.listChanged());
    EXPECT_EQ(w.SS1.textRC(2, 6), "800");
    EXPECT_EQ(readBytes(d.data("Growth.Equ")), equ);
    EXPECT_EQ(readBytes(d.data("Growth.Div")), File<Dividend>({unfrankedOnly()}));
  }
}

}  // namespace
