// The options list window as a person uses it: opened from the transaction-lists chooser, cells
// edited (Enter, the text, Enter), rows deleted, profit or loss recalculated, refreshed and
// saved; the brief reports through their opener. Files compared byte for byte with images made
// field by field, cells with figures worked by hand.
#include "options/opttrans_window.h"
#include "options/options_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "core/core_test_support.h"
#include "core/damage.h"
#include "core/records.h"
#include "framework/export.h"
#include "framework/panel_while_printing.h"
#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "lists/codes_window.h"
#include "lists/windows.h"
#include "options/opt_list_support.h"
#include "options/opt_listing.h"
#include "options/windows.h"
#include "platform/runtime/strings.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/printer_recording.h"
#include "scenario/test_host.h"
#include "services/recalc.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/booted.h"
#include "txnlist/chooser.h"
#include "txnlist/list_look.h"
#include "txnlist/windows.h"

namespace options {
namespace {

using files_test::readBytes;
using files_test::writeBytes;
using options_test::Opt;
using options_test::optFile;
using options_test::optImage;
using options_test::smallPortfolio;
namespace input = ui::input;

// Two XYZKO1 call contracts bought at 50, with their costs: the list's row the edits work on.
Opt boughtCall() {
  Opt cb;
  cb.code = "XYZKO1";
  cb.date = "20080102";
  cb.type = "CB";
  cb.expiry = "30/6/08";
  cb.contracts = 2;
  cb.price = 50;
  cb.commission = 10;
  cb.gst = 1;
  cb.total = 111;
  cb.avgContract = 55.5f;
  cb.perContract = 1000;
  cb.units = 2000;
  cb.avgUnit = 0.0555f;
  cb.open = 2;
  cb.link = 1;
  cb.bank = "0";
  cb.mark = "7";
  return cb;
}

struct Desk : shell_test::Booted {
  core::State* st = nullptr;
  Desk() {
    st = &boot(options_test::DefineOptionListWindows, "Growth");
    core::State& s = *st;
    s.EquityFileName = "Growth.Equ";
    s.DividendFileName = "Growth.Div";
    s.DepositFileName = "Growth.Dep";
    s.PropertyFileName = "Growth.Pro";
    options_test::SetListState(s);
    s.SelectedCodeOnly = false;
  }
  std::string data(const std::string& name) const { return st->PortfolioDataFolder + name; }
  // The chooser's "PUT and CALL OPTIONS" for all transactions, OK.
  OptTrans& fromChooser() { return options_test::OptionsFromChooser(*this); }
  void enter(OptTrans& w, int row, int col, const std::string& typed) {
    ui::Grid& g = w.SS1;
    input::focus(g);
    ui::Application::UserEvent event(app);
    g.clickCell(row, col);
    g.keyDown(13);
    if (!g.editing()) return;
    g.setEditText(typed);
    g.keyDown(13);
  }
};

TEST(OptTransWindow, OpensFromTheChooserAndSavesUntouchedRecordsByteForByte) {
  Desk d;
  auto recs = smallPortfolio();
  recs[0].total = 2530.125;  // shown as 2530.13, kept as stored
  recs[1].costClosed = -12.5;
  const std::string file = optFile(recs);
  writeBytes(d.data("Growth.Opt"), file);
  auto& w = d.fromChooser();
  EXPECT_TRUE(w.editable());
  EXPECT_TRUE(w.dlSave.visible());
  EXPECT_TRUE(w.dlEdit.visible());
  EXPECT_FALSE(w.dlPntSpecial.visible());
  EXPECT_EQ(w.dlShw.caption(), "Brief Columns");
  EXPECT_EQ(d.st->OpenFormName, "OptTrans");
  EXPECT_EQ(w.SS1.textRC(5, 3), " Total:");
  EXPECT_EQ(w.SS1.textRC(9, 3), "TOTALS");
  input::choose(w.dlSave);
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), file);
  d.host.verifyDone();
  // Refresh writes the work file only.
  input::choose(w.dlRefresh);
  EXPECT_EQ(readBytes(d.st->TempFolder + "Temp.wk1"), file);
  EXPECT_EQ(w.SS1.textRC(9, 3), "TOTALS");
  input::choose(w.dlExit);
  EXPECT_EQ(d.app.find<OptTrans>(), nullptr);
  EXPECT_EQ(d.st->OpenFormName, "");
  EXPECT_TRUE(d.host.failures().empty());
}

// A number cell takes only a number its field can hold: the amounts are money, the link a
// 16-bit number. One past them is refused as no number is, and the row and the file keep
// their figures; one at the edge is taken.
TEST(OptTransWindow, NumbersPastTheirFieldsAreRefusedAndNothingIsWiped) {
  Desk d;
  Opt cb = boughtCall();
  writeBytes(d.data("Growth.Opt"), optFile({cb}));
  auto& w = d.fromChooser();
  struct Case {
    int col;
    const char* typed;
    bool taken;
  } cases[] = {
      {10, "1e400", false},
      {10, "922337203685478", false},
      {6, "1E400", false},
      {8, "1e400", false},
      {13, "-1e39", false},
      {11, "922337203685478", false},
      {26, "32768", false},
      {26, "-32769", false},
      {26, "32767", true},
      // Columns taken unchecked: a number their single or money fields cannot hold.
      {14, "1e39", false},
      {17, "-3.5e38", false},
      {16, "922337203685478", false},
      {14, "1e400", false},
      {17, ".0555", true},
      {15, "1e400", false},
      {13, "1e400 abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
    if (!c.taken) d.host.expectMessage("Data must be numeric.", ui::vbOK);
    d.enter(w, 3, c.col, c.typed);
    EXPECT_EQ(w.SS1.editing(), !c.taken);
    if (!c.taken) w.SS1.CancelCellEdit();
    EXPECT_EQ(w.SS1.textRC(3, 13), "111.00");
    d.host.verifyDone();
  }
  input::choose(w.dlSave);
  Opt saved = cb;
  saved.link = 32767;
  saved.status = " ";
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optImage(saved));
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(OptTransWindow, EditsRecomputeTheRowAndSaveOnlyWhatChanged) {
  Desk d;
  Opt cb = boughtCall();
  writeBytes(d.data("Growth.Opt"), optFile({cb}));
  auto& w = d.fromChooser();
  d.enter(w, 3, 10, "60");
  EXPECT_EQ(w.SS1.textRC(3, 13), "131.00");
  EXPECT_EQ(w.SS1.textRC(3, 14), "65.50");
  EXPECT_EQ(w.SS1.textRC(3, 17), ".0655");
  EXPECT_TRUE(w.listChanged());
  // Contracts 4, answered UNIT PRICE: 30 a contract, 32.75 on average.
  d.host.onModal("Recalc",
                 [](ui::Form& f) { input::click(static_cast<services::Recalc&>(f).Command1); });
  d.enter(w, 3, 9, "4");
  EXPECT_EQ(w.SS1.textRC(3, 10), "30.00");
  EXPECT_EQ(w.SS1.textRC(3, 14), "32.75");
  EXPECT_EQ(w.SS1.textRC(3, 16), "4000");
  // A date that is no date and letters in the costs are refused.
  d.host.expectMessage("Not a valid date", ui::vbOK);
  d.enter(w, 3, 3, "32/1/08");
  EXPECT_TRUE(w.SS1.editing());
  w.SS1.CancelCellEdit();
  d.host.expectMessage("Data must be numeric.", ui::vbOK);
  d.enter(w, 3, 11, "abc");
  w.SS1.CancelCellEdit();
  // Letters in the total are taken, the row recomputed with a total of 0: the price
  // (0 - 10 - 1) / 4; a total typed again brings the row back.
  d.enter(w, 3, 13, "abc");
  EXPECT_FALSE(w.SS1.editing());
  EXPECT_EQ(w.SS1.textRC(3, 13), ".00");
  EXPECT_EQ(w.SS1.textRC(3, 10), "-2.75");
  d.enter(w, 3, 13, "131");
  EXPECT_EQ(w.SS1.textRC(3, 10), "30.00");
  EXPECT_EQ(w.SS1.textRC(3, 14), "32.75");
  // The link cell: 2.5 is stored as 2.
  d.enter(w, 3, 26, "2.5");
  d.enter(w, 3, 2, " xyzko2 ");
  EXPECT_EQ(w.SS1.textRC(3, 2), "XYZKO2");
  input::choose(w.dlSave);
  Opt saved = cb;
  saved.code = "XYZKO2";
  saved.contracts = 4;
  saved.price = 30;
  saved.total = 131;
  saved.avgContract = 32.75f;
  saved.units = 4000;
  saved.avgUnit = static_cast<float>(131.0 / 4000);
  saved.link = 2;
  saved.status = " ";
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optImage(saved));
  EXPECT_FALSE(w.listChanged());
  d.host.verifyDone();
}

// A Units per Contract edit shades that cell and Total Units; the average unit cost it
// recomputes is stored, unshaded, as are the cells written back in their formats.
TEST(OptTransWindow, AUnitsPerContractEditShadesItsOwnTwoColumns) {
  Desk d;
  Opt cb = boughtCall();
  writeBytes(d.data("Growth.Opt"), optFile({cb}));
  auto& w = d.fromChooser();
  d.enter(w, 3, 15, "500");
  EXPECT_EQ(w.SS1.textRC(3, 16), "1000");
  EXPECT_EQ(w.SS1.textRC(3, 17), ".111");
  for (int c = 9; c <= 17; ++c)
    EXPECT_EQ(w.SS1.cellStyle(3, c).fillPattern == 1 &&
                  w.SS1.cellStyle(3, c).fillForeground == txnlist::kEditedShade,
              c == 15 || c == 16)
        << c;
  input::choose(w.dlSave);
  Opt saved = cb;
  saved.perContract = 500;
  saved.units = 1000;
  saved.avgUnit = 0.111f;
  saved.status = " ";
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optImage(saved));
  d.host.verifyDone();
}

// The units question closed by the session ending answers neither: the typed contracts stay,
// and nothing of the row is worked out again, shaded or stored but that cell.
TEST(OptTransWindow, AContractsEditWhoseQuestionIsClosedUnansweredTouchesNothingElse) {
  Desk d;
  Opt cb = boughtCall();
  writeBytes(d.data("Growth.Opt"), optFile({cb}));
  auto& w = d.fromChooser();
  std::vector<std::string> shown;
  for (int c = 10; c <= 17; ++c) shown.push_back(w.SS1.textRC(3, c));
  d.host.onModal("Recalc", [](ui::Form& f) { f.unload(ui::vbAppWindows); });
  d.enter(w, 3, 9, "4");
  d.host.verifyDone();
  EXPECT_EQ(w.SS1.textRC(3, 9), "4");
  for (int c = 10; c <= 17; ++c) {
    EXPECT_EQ(w.SS1.textRC(3, c), shown[static_cast<std::size_t>(c - 10)]) << c;
    EXPECT_FALSE(w.SS1.cellStyle(3, c).fillPattern == 1 &&
                 w.SS1.cellStyle(3, c).fillForeground == txnlist::kEditedShade)
        << c;
  }
  input::choose(w.dlSave);
  Opt saved = cb;
  saved.contracts = 4;
  saved.status = " ";
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optImage(saved));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Every cell stored as money takes a typed figure only below the amounts' limit, as the trading
// list's cells do: one at or past it is refused in the limit's words, the row and the file keep
// their figures, and a figure at the edge is taken and saved. A sound figure the row's
// recomputation takes past the limit is refused the same way.
TEST(OptTransWindow, TypedFiguresAtTheAmountsLimitAreRefused) {
  Desk d;
  Opt cb = boughtCall();
  writeBytes(d.data("Growth.Opt"), optFile({cb}));
  auto& w = d.fromChooser();
  const struct Case {
    int col;
    const char* typed;
  } refused[] = {
      {6, "100000000000"},  {8, "1e14"},           {9, "100000000000"},  {10, "1e14"},
      {11, "100000000000"}, {12, "1e14"},          {13, "1e14 dollars"}, {15, "100000000000"},
      {16, "1e14"},         {19, "-100000000000"}, {23, "1e14"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
    d.host.expectMessage(std::string(core::kAmountTooLarge), ui::vbOK);
    d.enter(w, 3, c.col, c.typed);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Edit");
    EXPECT_TRUE(w.SS1.editing());
    w.SS1.CancelCellEdit();
    EXPECT_EQ(w.SS1.textRC(3, 13), "111.00");
  }
  // Sound figures whose row works out past the limit: told, and the cell as it was.
  for (const Case& c : {Case{10, "99999999999"}, Case{11, "99999999999.99"}}) {
    SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
    const std::string was = w.SS1.textRC(3, c.col);
    d.host.expectMessage(std::string(core::kAmountTooLarge), ui::vbOK);
    d.enter(w, 3, c.col, c.typed);
    d.host.verifyDone();
    EXPECT_EQ(w.SS1.textRC(3, c.col), was);
    EXPECT_EQ(w.SS1.textRC(3, 13), "111.00");
  }
  d.enter(w, 3, 23, "-99999999999.99");
  EXPECT_FALSE(w.SS1.editing());
  input::choose(w.dlSave);
  d.host.verifyDone();
  Opt saved = cb;
  saved.profit = -99999999999.99;
  saved.status = " ";
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optImage(saved));
  EXPECT_TRUE(d.host.failures().empty());
}

// The Average and Total Units columns take any text, which the save reads as the number it
// starts with (0 when none); a number past the field is refused even behind letters.
TEST(OptTransWindow, TheUncheckedColumnsSaveTheNumberATextStartsWith) {
  Desk d;
  Opt cb = boughtCall();
  writeBytes(d.data("Growth.Opt"), optFile({cb}));
  auto& w = d.fromChooser();
  const auto edit = [&] {
    d.enter(w, 3, 14, "12abc");
    d.enter(w, 3, 16, "none");
    d.host.expectMessage("Data must be numeric.", ui::vbOK);
    d.enter(w, 3, 17, "1e39 a unit");
    d.host.verifyDone();
    EXPECT_TRUE(w.SS1.editing());
    w.SS1.CancelCellEdit();
    input::choose(w.dlSave);
    d.host.verifyDone();
  };
  EXPECT_NO_THROW(edit());
  Opt saved = cb;
  saved.avgContract = 12;
  saved.units = 0;
  saved.status = " ";
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optImage(saved));
  EXPECT_TRUE(d.host.failures().empty());
}

// The main window's progress bar as the save drives it: what it shows at each change.
struct BarWatch : ui::FormListener {
  ui::ProgressBar* bar = nullptr;
  std::vector<std::string> seen;
  void changed(ui::Control& c, ui::Prop p) override {
    if (&c != bar) return;
    if (p == ui::Prop::Visible) seen.push_back(bar->visible() ? "shown" : "hidden");
    else if (p == ui::Prop::Value && bar->visible())
      seen.push_back(std::to_string(static_cast<int>(bar->value())));
  }
};

TEST(OptTransWindow, SaveRunsTheMainWindowsBarOverTheRowsAndAFailureLeavesItShowing) {
  Desk d;
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  auto& w = d.fromChooser();
  ASSERT_EQ(w.SS1.maxRow(), 10);
  ui::Form& main = d.sys->frame().window();
  BarWatch watch;
  watch.bar = services::MainProgressBar(*d.sys);
  ASSERT_NE(watch.bar, nullptr);
  main.setListener(&watch);
  input::choose(w.dlSave);
  // Rows 3 to 9, each before it is read; then back to 1 and hidden.
  EXPECT_EQ(watch.seen, (std::vector<std::string>{"shown", "3", "4", "5", "6", "7", "8", "9", "10",
                                                  "1", "hidden"}));
  EXPECT_EQ(watch.bar->min(), 1);
  EXPECT_EQ(watch.bar->max(), 10);

  watch.seen.clear();
  std::filesystem::remove(d.data("Growth.Opt"));
  std::filesystem::create_directories(d.data("Growth.Opt"));
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations", ui::vbOK);
  input::choose(w.dlSave);
  main.setListener(nullptr);
  EXPECT_EQ(watch.seen,
            (std::vector<std::string>{"shown", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_TRUE(watch.bar->visible());
  EXPECT_EQ(watch.bar->value(), 10);
  d.host.verifyDone();
}

TEST(OptTransWindow, DeletionProfitAndAFailedSaveAtClosing) {
  Desk d;
  const auto recs = smallPortfolio();
  writeBytes(d.data("Growth.Opt"), optFile(recs));
  auto& w = d.fromChooser();
  // A total row alone is no transaction.
  w.SS1.selectCells(5, 2, 5, 2);
  d.host.expectMessage("Only transactions can be deleted", ui::vbOK);
  input::choose(w.dldelete);
  // Row 4 (item 2): the code's totals come back without it.
  w.SS1.selectCells(4, 2, 4, 2);
  d.host.expectMessage("Delete row 2 ?", ui::vbOK);
  input::choose(w.dldelete);
  EXPECT_EQ(w.SS1.textRC(4, 3), " Total:");
  EXPECT_EQ(w.SS1.textRC(4, 11), "30.00 ");
  EXPECT_EQ(w.SS1.textRC(4, 13), "2530.00 ");
  EXPECT_EQ(w.SS1.textRC(5, 1), "2");                         // renumbered from the work file
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optFile(recs));  // only the work file changed
  // Recalculate Profit/Loss on the buy-back, the premium bought back less the cost of buying it
  // back: a loss in dark red, then a gain in black again.
  for (const auto& [cost, profit, colour] :
       {std::tuple{"250", "-50.00", kDarkRed}, std::tuple{"350", "50.00", ui::Color{0}}}) {
    d.enter(w, 6, 19, cost);
    input::choose(w.mnRecPL);
    EXPECT_EQ(w.SS1.textRC(6, 23), profit) << cost;
    EXPECT_EQ(w.SS1.cellColor(6, 23), colour) << cost;
  }
  // A save that fails at the closing question keeps the window and its changes.
  std::filesystem::remove(d.data("Growth.Opt"));
  std::filesystem::create_directories(d.data("Growth.Opt"));
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations", ui::vbOK);
  input::choose(w.dlExit);
  ASSERT_NE(d.app.find<OptTrans>(), nullptr);
  EXPECT_TRUE(w.listChanged());
  std::filesystem::remove(d.data("Growth.Opt"));
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
  input::choose(w.dlExit);
  EXPECT_EQ(d.app.find<OptTrans>(), nullptr);
  Opt wc = recs[2], bc = recs[3];
  bc.costClosed = 350;
  bc.profit = 50;
  bc.status = " ";
  EXPECT_EQ(readBytes(d.data("Growth.Opt")), optImage(recs[0]) + optImage(wc) + optImage(bc));
  d.host.verifyDone();
}

TEST(OptTransWindow, ARangeIsReadOnlyAndAStaleListTypeOpensTheList) {
  Desk d;
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  d.st->ListType = "OptCodeSeq";  // a period dialog cancelled earlier
  d.st->AllTransactions = false;
  d.st->ReportStartDate = "20070801";
  d.st->ReportEndDate = "20071231";
  auto& w = *static_cast<OptTrans*>(d.sys->showForm("OptTrans"));
  EXPECT_FALSE(w.brief());
  EXPECT_FALSE(w.editable());
  EXPECT_FALSE(w.dlSave.visible());
  EXPECT_FALSE(w.dlEdit.visible());
  EXPECT_EQ(w.SS1.textRC(3, 1), "2");
  input::choose(w.dlExit);
  EXPECT_TRUE(d.host.failures().empty());
}

// A double click on a code cell opens the codes list on every row and in every mode: an item
// row and a total row of the editable list, the read-only list of a date range and both brief
// reports. The pick is written into the cell; the editable list's close asks, while from the
// read-only list and a brief report nothing is saved and the close asks nothing.
TEST(OptTransWindow, ACodeCellPicksFromTheCodesListInEveryMode) {
  enum class Mode { editable, range, briefCode, briefDate };
  struct Case {
    const char* what;
    Mode mode;
    bool totalRow;  // the double click falls on a code total row, else on the first item row
  };
  const Case cases[] = {
      {"editable item row", Mode::editable, false}, {"editable total row", Mode::editable, true},
      {"read-only list", Mode::range, false},       {"read-only list total row", Mode::range, true},
      {"brief code order", Mode::briefCode, false}, {"brief date order", Mode::briefDate, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    std::string codes;
    for (const char* code : {"XYZ", "XYZKO1", "ZZZKQ9"})
      codes += core::ASXCodeRecord{code, std::string(code) + " LIMITED", " ", "", ""}.write();
    writeBytes(d.data("ASXCodes.lst"), codes);
    const std::string file = optFile(smallPortfolio());
    writeBytes(d.data("Growth.Opt"), file);
    OptTrans* w = nullptr;
    switch (c.mode) {
      case Mode::editable: w = &d.fromChooser(); break;
      case Mode::range:
        d.st->AllTransactions = false;
        d.st->ReportStartDate = "20070701";
        d.st->ReportEndDate = "20081231";
        w = static_cast<OptTrans*>(d.sys->showForm("OptTrans"));
        break;
      case Mode::briefCode:
      case Mode::briefDate:
        ASSERT_TRUE(OpenBriefOptions(
            *d.sys, c.mode == Mode::briefCode ? BriefOrder::Code : BriefOrder::Date, {}));
        w = d.app.find<OptTrans>();
        break;
    }
    ASSERT_NE(w, nullptr);
    ui::Grid& g = w->SS1;
    const int first = c.mode == Mode::briefCode || c.mode == Mode::briefDate ? 2 : 3;
    int row = first;
    if (c.totalRow) {
      // The first code's total row: the first row after the items with no item number.
      while (row <= g.maxRow() && !rt::trim(g.textRC(row, 1)).empty()) ++row;
      ASSERT_LE(row, g.maxRow());
      ASSERT_FALSE(rt::trim(g.textRC(row - 1, 1)).empty());
    }
    g.doubleClickCell(row, 2);
    auto* list = d.app.find<lists::ASXList>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->visible());
    list->SS1.doubleClickCell(3, 1);
    EXPECT_EQ(g.textRC(row, 2), "ZZZKQ9");
    // The editable list counts any pick as a change and asks; its No keeps the file.
    if (c.mode == Mode::editable) d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
    input::choose(w->dlExit);
    EXPECT_EQ(d.app.find<OptTrans>(), nullptr);
    EXPECT_EQ(readBytes(d.data("Growth.Opt")), file);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(OptTransWindow, BriefReportsInCodeAndDateOrder) {
  Desk d;
  auto recs = smallPortfolio();
  Opt later = recs[0];  // same date and code as the first, links 9 and 10
  recs[0].link = 9;
  later.link = 10;
  later.contractNo = "C110";
  later.total = 100;
  recs.push_back(later);
  writeBytes(d.data("Growth.Opt"), optFile(recs));
  txnlist::ListFilter all;
  ASSERT_TRUE(OpenBriefOptions(*d.sys, BriefOrder::Code, all));
  auto* w = d.app.find<OptTrans>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->brief());
  EXPECT_EQ(w->caption(), "Options - Code Order ");
  EXPECT_FALSE(w->dlSave.visible());
  EXPECT_FALSE(w->dlPrint.visible());
  EXPECT_TRUE(w->dlPntSpecial.visible());
  ui::Grid& g = w->SS1;
  EXPECT_EQ(g.textRC(2, 4), "XYZKO1 Call Buy 10 C'tracts  Stk $ 4.50 Exp 30/6/08");
  EXPECT_EQ(g.textRC(2, 6), "2530.00");
  EXPECT_EQ(g.cellColor(2, 6), kDarkRed);
  EXPECT_EQ(g.textRC(3, 6), "1207.00");
  EXPECT_EQ(g.cellColor(3, 6), 0);
  // The code's gain or loss and the running total stand on its last row, a blank row after.
  EXPECT_EQ(g.textRC(3, 7), "(1323.00)");
  EXPECT_EQ(g.cellColor(3, 7), kDarkRed);
  EXPECT_EQ(g.textRC(3, 8), "(1323.00)");
  EXPECT_EQ(g.textRC(4, 1), "");
  EXPECT_EQ(g.textRC(2, 7), "");
  input::choose(w->dlExit);

  ASSERT_TRUE(OpenBriefOptions(*d.sys, BriefOrder::Date, all));
  w = d.app.find<OptTrans>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Options - Date Order ");
  ui::Grid& h = w->SS1;
  EXPECT_EQ(h.textRC(2, 2), "C110");  // link 10 sorts before 9 on one date
  EXPECT_EQ(h.textRC(3, 2), "C100");
  EXPECT_EQ(h.textRC(2, 8), "(100.00)");
  EXPECT_EQ(h.textRC(3, 8), "(2630.00)");
  EXPECT_TRUE(h.colHidden(7));
  input::choose(w->dlExit);
  // The chooser afterwards opens the list, whatever a brief opening left.
  d.st->ListType = "OptDateSeq";
  auto& list = d.fromChooser();
  EXPECT_FALSE(list.brief());
  EXPECT_TRUE(d.host.failures().empty());
}

// The date order lists a file of one record as stored, marked or not, its code in the letters
// it was typed in; the codes of a file it sorts are read in capitals.
TEST(OptTransWindow, TheDateOrderShowsALoneRecordsCodeAsStored) {
  struct Case {
    const char* what;
    int records;
    std::string status, shown;
  };
  const Case cases[] = {
      {"one record", 1, "", "xyzko1 Call Buy 10 C'tracts  Stk $ 4.50 Exp 30/6/08"},
      {"one record marked", 1, "X", "xyzko1 Call Buy 10 C'tracts  Stk $ 4.50 Exp 30/6/08"},
      {"two records", 2, "", "XYZKO1 Call Buy 10 C'tracts  Stk $ 4.50 Exp 30/6/08"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Desk d;
    Opt lower = smallPortfolio()[0];
    lower.code = "xyzko1";
    lower.status = k.status;
    writeBytes(d.data("Growth.Opt"), optFile(std::vector<Opt>(k.records, lower)));
    ASSERT_TRUE(OpenBriefOptions(*d.sys, BriefOrder::Date, txnlist::ListFilter{}));
    auto* w = d.app.find<OptTrans>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SS1.textRC(2, 4), k.shown);
    EXPECT_EQ(w->SS1.textRC(2, 6), "2530.00");
    input::choose(w->dlExit);
  }
}

// The brief reports run the main window's bar over the records they read: the date order over
// its work copy, which leaves out the record marked "X" (1 to 3 for four records), the code
// order over the options file (1 to 4).
TEST(OptTransWindow, TheBriefReportsBarRunsOverTheRecordsTheyRead) {
  Desk d;
  std::vector<Opt> recs = smallPortfolio();
  recs.resize(4);
  recs[1].status = "X";
  writeBytes(d.data("Growth.Opt"), optFile(recs));
  ui::Form& main = d.sys->frame().window();
  BarWatch watch;
  watch.bar = services::MainProgressBar(*d.sys);
  ASSERT_NE(watch.bar, nullptr);
  main.setListener(&watch);
  txnlist::ListFilter all;
  ASSERT_TRUE(OpenBriefOptions(*d.sys, BriefOrder::Date, all));
  // Shown standing at 1, the first record's number; then 2 and 3, and back to 1.
  EXPECT_EQ(watch.seen, (std::vector<std::string>{"shown", "2", "3", "1", "hidden"}));
  EXPECT_EQ(watch.bar->min(), 1);
  EXPECT_EQ(watch.bar->max(), 3);
  input::choose(d.app.find<OptTrans>()->dlExit);
  watch.seen.clear();
  ASSERT_TRUE(OpenBriefOptions(*d.sys, BriefOrder::Code, all));
  main.setListener(nullptr);
  EXPECT_EQ(watch.bar->min(), 1);
  EXPECT_EQ(watch.bar->max(), 4);
  EXPECT_EQ(watch.seen.front(), "shown");
  EXPECT_EQ(watch.seen.back(), "hidden");
  input::choose(d.app.find<OptTrans>()->dlExit);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(OptTransWindow, SaveAsExcelProposesOptrAndTheSearchSuffix) {
  Desk d;
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  auto& w = d.fromChooser();
  for (const char* suffix : {"", "0"}) {
    d.st->ExportSuffix = suffix;
    std::string proposed;
    d.host.onModal("SaveExl", [&proposed](ui::Form& f) {
      auto& dialog = static_cast<reports::SaveExl&>(f);
      proposed = dialog.Text1.text();
      input::click(dialog.Command2);
    });
    input::choose(w.dlExcel);
    EXPECT_EQ(proposed, std::string("OPTR") + suffix + ".XLS");
  }
  d.host.verifyDone();
}

struct Printing : Desk {
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  Printing() {
    ui::printer().setDevice(device);
    st->NoPrinter = false;
    st->PageOrientation = 2;
    st->MarginLeft = 300;
    st->MarginTop = 200;
    st->MarginRight = 0.9f;
    st->MarginBottom = 0.9f;
    st->BottomMarginLines = 2;
    core::ASXCodeRecord r;
    r.Code = "XYZKO1";
    r.Name = "XYZ LIMITED";
    writeBytes(data("ASXCodes.lst"), r.write());
  }
  ~Printing() { ui::printer().setDevice(nullptr); }
  void answerPrint(const char* copies) {
    host.onModal("PrintZerb", [copies](ui::Form& f) {
      auto& dialog = static_cast<reports::PrintZerb&>(f);
      dialog.Text1.setText("");
      input::type(dialog.Text1, copies);
      input::click(dialog.Command1);
    });
  }
};

// With no font 2 chosen (the font dialog closed unanswered) each of two copies says so under
// "PRINTING  -  WAIT" in the status panel, and nothing is printed; the panel's text comes back.
TEST(OptTransWindow, NoFont2IsToldForEachCopyWhilePrinting) {
  Printing d;
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  auto& w = d.fromChooser();
  auto& panel = static_cast<ui::StatusPanel&>(*d.sys->frame().window().control("SSPanel1"));
  panel.setCaption("Growth");
  d.st->Font2Name = "";
  d.st->Font2Size = "9";
  d.answerPrint("2");
  d.host.answerFontDialog(false);
  struct PanelAtMessage : scenario::Responder {
    ui::StatusPanel* panel = nullptr;
    std::vector<std::string> seen;
    std::optional<int> msgBox(const std::string& prompt, int, const std::string& title) override {
      seen.push_back(title + ": " + prompt.substr(0, prompt.find('\r')) + " / " + panel->caption());
      return ui::vbOK;
    }
  } look;
  look.panel = &panel;
  d.host.setResponder(&look);
  input::choose(w.dlPrint);
  d.host.setResponder(nullptr);
  const std::string told =
      "Font2: Font2 has to be set before the report can be printed. / PRINTING  -  WAIT";
  EXPECT_EQ(look.seen, (std::vector<std::string>{told, told}));
  EXPECT_TRUE(d.device->docs.empty());
  EXPECT_EQ(panel.caption(), "Growth");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(OptTransWindow, PrintsTheListingByCodeOneDocumentACopy) {
  Printing d;
  d.st->Font2Size = "9";
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  auto& w = d.fromChooser();
  w.SS1.selectCells(3, 5, 3, 5);
  d.answerPrint("2");
  input::choose(w.dlPrint);
  ASSERT_EQ(d.device->docs.size(), 2u);
  for (const ui::PrintedDoc& doc : d.device->docs) {
    ASSERT_EQ(doc.pages.size(), 1u);
    const ui::PrintedPage& p = doc.pages[0];
    const std::vector<std::string> texts = p.textList();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].rfind("CALL and PUT TRANSACTION LISTING     ", 0), 0u) << texts[0];
    EXPECT_NE(p.find("Page   1"), nullptr);
    EXPECT_NE(p.find("XYZKO1  XYZ LIMITED   STRIKE $ 4.50   EXPIRES 30/6/08"), nullptr);
    EXPECT_NE(p.find("XYZKQ2     STRIKE $ 4.50   EXPIRES 30/6/08"), nullptr);
    EXPECT_NE(p.find("Broker 2   Contract No: C100  first buy"), nullptr);
    EXPECT_NE(p.find("Contract No: B300   Cancels out XYZKP4"), nullptr);
    const ui::PrintedText* total = p.find("1323.00 ");
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->font.bold);
    EXPECT_TRUE(total->font.italic);
    const ui::PrintedText* footer = p.find("ZERB Investor Software");
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->font.size, 7);
    // A notes line and its figures: the figures one line below the notes.
    const ui::PrintedText* notes = p.find("Broker 2   Contract No: C100  first buy");
    const ui::PrintedText* figures = p.find("2530.00");
    ASSERT_NE(figures, nullptr);
    EXPECT_GT(figures->y, notes->y);
  }
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The opening's load moves the main window's bar over the records and ends with it back at 1 and
// hidden. Refresh tells itself in the status panel, not in a progress box: a refresh that cannot
// write its work file shows its failure under that text, and the panel's own text comes back.
TEST(OptTransWindow, OpeningMovesTheBarAndRefreshIsToldInTheStatusPanel) {
  Desk d;
  const auto recs = smallPortfolio();
  ASSERT_GT(recs.size(), 1u);
  writeBytes(d.data("Growth.Opt"), optFile(recs));
  auto& panel = static_cast<ui::StatusPanel&>(*d.sys->frame().window().control("SSPanel1"));
  panel.setCaption("Growth");
  auto& w = d.fromChooser();
  const ui::ProgressBar* bar = services::MainProgressBar(*d.sys);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->visible());
  EXPECT_EQ(bar->min(), 1);
  EXPECT_EQ(bar->max(), static_cast<double>(recs.size()));
  EXPECT_EQ(bar->value(), 1);

  struct Watching : scenario::Responder {
    ui::StatusPanel* panel = nullptr;
    std::vector<std::string> seen;
    std::optional<int> msgBox(const std::string&, int, const std::string&) override {
      seen.push_back(panel->caption());
      return ui::vbOK;
    }
  } watching;
  watching.panel = &panel;
  d.host.setResponder(&watching);
  std::filesystem::create_directories(d.st->TempFolder + "Temp.wk1");
  input::choose(w.dlRefresh);
  EXPECT_EQ(watching.seen, std::vector<std::string>{"Refreshing Option Transactions"});
  EXPECT_EQ(panel.caption(), "Growth");
  std::filesystem::remove(d.st->TempFolder + "Temp.wk1");
  input::choose(w.dlRefresh);
  EXPECT_EQ(watching.seen.size(), 1u);
  EXPECT_EQ(panel.caption(), "Growth");
  EXPECT_EQ(d.app.find("TaskBox"), nullptr);
  EXPECT_FALSE(bar->visible());  // a refresh leaves the bar alone
  EXPECT_EQ(bar->value(), 1);
  d.host.setResponder(nullptr);
  input::choose(w.dlExit);
  EXPECT_TRUE(d.host.failures().empty());
}

// Each copy prints with "PRINTING  -  WAIT" in the main window's status panel and no progress
// box; the panel's own text is back once the printing ends.
TEST(OptTransWindow, PrintingIsToldInTheStatusPanel) {
  Printing d;
  const auto watching = framework_test::PanelWhilePrinting::install(*d.sys, "Growth");
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  auto& w = d.fromChooser();
  d.st->Font2Size = "9";
  d.answerPrint("2");
  input::choose(w.dlPrint);
  EXPECT_EQ(watching->seen, (std::vector<std::string>{"PRINTING  -  WAIT", "PRINTING  -  WAIT"}));
  EXPECT_EQ(watching->panel().caption(), "Growth");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A total row is half as high again as a transaction row, made whole as a 16-bit integer is:
// halves to even. Headings in 11 points give rows of 275 twips and total rows of 412.
TEST(OptTransWindow, TotalRowsAreHalfAsHighAgainHalvesToEven) {
  Desk d;
  d.st->Font2Size = "11";
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  OptTrans& w = d.fromChooser();
  ASSERT_EQ(w.SS1.rowHeight(1), 275);
  std::vector<int> heights;
  for (int row = 3; row <= w.SS1.maxRow(); ++row) heights.push_back(w.SS1.rowHeight(row));
  EXPECT_NE(std::find(heights.begin(), heights.end(), 412), heights.end());
  EXPECT_EQ(std::find(heights.begin(), heights.end(), 413), heights.end());
  input::choose(w.dlExit);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(OptTransListing, AListOfOneCodePrintsNoHeadingForItsEmptyRows) {
  Printing d;
  d.st->Font2Size = "9";
  d.st->SelectedCodeOnly = true;
  d.st->SelectedCode = "XYZKO1";
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  auto* w = static_cast<OptTrans*>(d.sys->showForm("OptTrans"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SS1.maxRow(), 7);  // two rows, the total, two empty rows
  d.answerPrint("1");
  input::choose(w->dlPrint);
  ASSERT_EQ(d.device->docs.size(), 1u);
  int headings = 0;
  for (const std::string& t : d.device->docs[0].pages.at(0).textList())
    if (t.find("STRIKE $") != std::string::npos) ++headings;
  EXPECT_EQ(headings, 1);
  d.host.verifyDone();
}

// A bold font 1 makes the page heading bold, never the transactions: the code heading alone is
// bold, its notes and figures plain, and the total rows bold italic.
TEST(OptTransListing, ABoldFont1LeavesTheTransactionsPlain) {
  Printing d;
  d.st->Font2Size = "9";
  d.st->Font1Bold = true;
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  auto& w = d.fromChooser();
  d.answerPrint("1");
  input::choose(w.dlPrint);
  ASSERT_EQ(d.device->docs.size(), 1u);
  const ui::PrintedPage& p = d.device->docs[0].pages.at(0);
  const auto boldOf = [&p](const char* text) {
    const ui::PrintedText* t = p.find(text);
    EXPECT_NE(t, nullptr) << text;
    return t && t->font.bold;
  };
  EXPECT_TRUE(boldOf("Page   1"));
  EXPECT_TRUE(boldOf("XYZKO1  XYZ LIMITED   STRIKE $ 4.50   EXPIRES 30/6/08"));
  EXPECT_FALSE(boldOf("Broker 2   Contract No: C100  first buy"));
  EXPECT_FALSE(boldOf("Contract No: B300   Cancels out XYZKP4"));
  EXPECT_FALSE(boldOf("2530.00"));
  EXPECT_TRUE(boldOf("1323.00 "));
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// No command prints the date layout (Print is hidden in the brief reports): it is kept, and
// printed here from the date-order report's grid with each cell's colour.
TEST(OptTransListing, TheDateLayoutPrintsTheBriefGridInItsColours) {
  Printing d;
  writeBytes(d.data("Growth.Opt"), optFile(smallPortfolio()));
  ASSERT_TRUE(OpenBriefOptions(*d.sys, BriefOrder::Date, {}));
  auto* w = d.app.find<OptTrans>();
  ASSERT_NE(w, nullptr);
  PrintDateListing(ui::printer(), *d.st, w->SS1);
  ASSERT_EQ(d.device->docs.size(), 1u);
  const ui::PrintedPage& p = d.device->docs[0].pages.at(0);
  EXPECT_EQ(p.textList().at(0).rfind("CALL and PUT TRANSACTION LISTING (Date Sequence)", 0), 0u);
  const ui::PrintedText* buy = p.find("2530.00");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->color, kDarkRed);
  const ui::PrintedText* sale = p.find("1207.00");
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->color, 0);
  EXPECT_NE(p.find("ZERB Investor Software"), nullptr);
}

}  // namespace
}  // namespace options
