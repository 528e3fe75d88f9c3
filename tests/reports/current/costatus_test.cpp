// The current-status window driven as a person would: Reports > Current Status, the market value
// file chosen (or not) in the picker, the report read off the grid, the window closed.
#include "reports/current/costatus.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <filesystem>

#include "core/core_test_support.h"
#include "core/record_image.h"
#include "core/state.h"
#include "framework/export.h"
#include "framework/layouts.h"
#include "framework/old_port.h"
#include "framework/period_dialogs.h"
#include "framework/trading_image.h"
#include "framework/windows.h"
#include "marketvalues/mv_picker.h"
#include "marketvalues/tool_windows.h"
#include "platform/files/registry.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "reports/current/bkginx.h"
#include "reports/current/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/booted.h"
#include "shell/main_window.h"

namespace reports {
namespace {

namespace input = ui::input;
using reports_test::Lot;

// Builds a holding from the four figures most tests care about; the other fields keep what Lot
// gives them by default, so a test that needs a sale or a second instalment sets those on the
// result before turning it into file bytes with image(). Dates go in as year, month, day digits:
// "20070101" is shown as 1/1/07.
Lot lot(const std::string& code, const std::string& bought, double units, double buyTotal) {
  Lot l;
  l.code = code;
  l.buyDate = bought;
  l.units = units;
  l.buyTotal = buyTotal;
  return l;
}

// Fixture for the tests below. It boots the application over a temporary folder holding one price
// file and one trading file, and sets the state the report reads. The clock starts on the date of
// the price file, so a plain open() asks no recalculation question; tests that want the question
// move the clock first.
struct COStatusTest : ::testing::Test, shell_test::Booted {
  files_test::TempFolder folder;
  core::State* state = nullptr;
  std::function<rt::Date()> clock;

  COStatusTest() {
    // The windows are registered while booting because they are later opened and found by name,
    // such as "MVSel", "OldPort" and "COStatus".
    state = &boot([](services::System& s) {
      marketvalues::DefineMarketValueToolWindows(s);
      DefineFrameworkWindows(s);
      DefineCurrentStatusWindows(s);
    });
    // The folders must exist before the files are written below. The names are appended to
    // folder.dir() with no separator, so it has to end in one.
    for (const char* f : {"data", "temp", "mv"})
      std::filesystem::create_directories(folder.dir() + f);
    // The portfolio's name comes back in several places checked below: the status panel, the
    // header of a printed page and the proposed export name, "Smith CSTAT.XLS".
    state->CurrentPortfolio = "Smith";
    // The panel names the portfolio, as selecting it does.
    services::setStatusPanel(*sys, "Smith", services::kSelectedColor);
    state->PortfolioDataFolder = folder.dir() + "data/";
    state->TempFolder = folder.dir() + "temp/";
    state->MarketValuesFolder = folder.dir() + "mv/";
    state->EquityFileName = "Smith.Equ";
    state->OptionFileName = "Smith.Opt";
    state->DividendFileName = "Smith.Div";
    state->DepositFileName = "Smith.Dep";
    state->Font1Name = state->Font2Name = "Arial";
    state->Font1Size = state->Font2Size = "9";
    state->ReportPriceFormat = "######0.00##";
    // The same day as 30Jun08.mv. With a later day the report would first open OldPort to ask
    // about recalculating, and tests without a handler for it would meet a window they do not
    // expect.
    today(30, 6, 2008);
    // MNO has no price here on purpose, so it is valued at nothing and named by unpriced(). The
    // price of XYZ has three decimals so that a value needs rounding: 333 x 1.805 = 601.065, shown
    // as 601.07.
    files_test::writeBytes(folder.dir() + "mv/30Jun08.mv", "\"ABC\",3.10\r\n\"XYZ\",1.805\r\n");
    // XYZ is bought on 1/7/08, one day after the date of the prices. It is listed when the report
    // reads the current holdings and drops out when they are recalculated to 30/6/08, which is how
    // the tests tell the two apart.
    files_test::writeBytes(folder.dir() + "data/Smith.Equ",
                           image(lot("ABC", "20070101", 1500, 3839.90)) +
                               image(lot("MNO", "20070101", 200, 500)) +
                               image(lot("XYZ", "20080701", 333, 600)));
  }
  // The clock belongs to the whole process, not to the fixture, so a date left set here would
  // carry over into whichever test runs next.
  ~COStatusTest() override { rt::setClock(nullptr); }
  // The date is captured by value, so the clock keeps working after this call returns. A test may
  // call it again to move to another day.
  void today(int d, int m, int y) {
    rt::setClock([d, m, y] { return rt::dateSerial(y, m, d); });
  }
  shell::Main& main() { return static_cast<shell::Main&>(sys->frame().window()); }
  // Looks the window up afresh at each call and gives null when none is open, which is what the
  // tests compare with after a cancel or a close. A pointer taken before csExit must not be used
  // after it.
  COStatus* window() { return static_cast<COStatus*>(app.find("COStatus")); }
  // The stored layout of the equity status report. The default "(none)" marks a key that was never
  // written, so a test can tell "nothing stored" from a stored text.
  std::string layout() {
    return files::getSetting(state->RegAppName, state->RegSection, "CStatus", "(none)");
  }
  // Reports > Current Status, the picker answered by `steps`.
  void open(std::function<void(marketvalues::MVSel&)> steps) {
    // The handler has to be in place before the menu is chosen: the picker is modal and runs
    // inside that choice, so by the time choose() returns it has been answered and the report
    // window is open or given up.
    host.onModal("MVSel", [steps](ui::Form& f) { steps(static_cast<marketvalues::MVSel&>(f)); });
    input::choose(main().mnuCurrStat);
  }
};

// One pass from menu to close: the picker, the figures, the switch to the graph and back, then the
// layout written on closing. The order matters, because the stored layout is checked to be absent
// just before csExit and present just after.
TEST_F(COStatusTest, TheReportFromTheMenuAndItsLayoutKeptOnClosing) {
  std::string label;
  // The label is copied out while the picker is open, since the form is gone when open() returns.
  open([&label](marketvalues::MVSel& w) {
    label = w.Label1.caption();
    input::click(w.Command1);
  });
  EXPECT_EQ(label, "Current Equity Status\r\nSelect market value date to use on report");
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Current Equity Status Report @ 30/6/08");
  EXPECT_EQ(state->ValuationDate, "30/6/08");
  EXPECT_EQ(w->SS1.colText(6), "Price\r\n30/6/08");
  EXPECT_EQ(w->SS1.colText(1), "ASX\r\nCode");
  EXPECT_EQ(w->SS1.textRC(2, 1), "ABC");
  // 1500 units at 3.10. The trailing space is part of the cell's text, so an exact comparison has
  // to carry it.
  EXPECT_EQ(w->SS1.textRC(2, 7), "4650.00 ");
  // MNO cost 500.00 and has no price, so its value is nothing and the whole cost counts as lost.
  // The brackets mark a loss.
  EXPECT_EQ(w->SS1.textRC(3, 9), "(100%)");
  EXPECT_EQ(w->SS1.textRC(4, 7), "601.07 ");
  EXPECT_EQ(w->unpriced(), std::vector<std::string>{"MNO"});
  // In this grid 2 is left, 3 is centred and 4 is right, as the headings and figures of the
  // valuation test also show. Figures sit right, the code and the percentage centred, the name
  // left.
  EXPECT_EQ(w->SS1.cellStyle(2, 5).hAlign, 4);
  EXPECT_EQ(w->SS1.cellStyle(2, 9).hAlign, 3);
  EXPECT_EQ(w->SS1.cellStyle(2, 1).hAlign, 3);
  EXPECT_EQ(w->SS1.cellStyle(2, 2).hAlign, 2);
  EXPECT_EQ(w->SS1.selStartRow(), 1);
  EXPECT_EQ(w->SS1.selStartCol(), 3);
  EXPECT_EQ(w->Label6.caption(), "Stop Loss Not Active");
  EXPECT_FALSE(w->csPnt.visible());
  // The main menus stay off while the report window is open. The same check after csExit shows
  // that closing turns them on again.
  EXPECT_FALSE(main().mnuReports.enabled());

  // The graph's picture goes through the clipboard, emptied first, and stays there.
  host.setClipboardText("copied before");
  // csShowGr is a switch whose caption names what the next choice will do, so once the graph is up
  // it reads "Show Report".
  input::choose(w->csShowGr);
  EXPECT_EQ(w->csShowGr.caption(), "Show Report");
  EXPECT_FALSE(w->SS1.visible());
  // The window shows the picture read back from the clipboard, the chart hidden.
  EXPECT_FALSE(w->MSChart1.visible());
  EXPECT_TRUE(w->Picture1.visible());
  {
    // The picture is kept in a local std::any because the pointer below points into it. The
    // pointer form of any_cast gives null for another type instead of throwing, so a clipboard
    // holding something else fails the assertion cleanly.
    const std::any held = host.clipboardPicture();
    const auto* onClipboard = std::any_cast<ui::ChartPicture>(&held);
    ASSERT_NE(onClipboard, nullptr);
    ASSERT_NE(w->Picture1.graph(), nullptr);
    EXPECT_EQ(*w->Picture1.graph(), *onClipboard);
  }
  input::choose(w->csShowGr);
  EXPECT_EQ(w->csShowGr.caption(), "Show Graph");
  EXPECT_TRUE(w->SS1.visible());
  EXPECT_FALSE(w->Picture1.visible());
  EXPECT_FALSE(w->MSChart1.visible());
  // "copied before" was put there first so that this can show the clipboard was emptied, not
  // merely added to.
  EXPECT_EQ(host.clipboardText(), "");
  const std::any held = host.clipboardPicture();
  const auto* onClipboard = std::any_cast<ui::ChartPicture>(&held);
  ASSERT_NE(onClipboard, nullptr);
  ASSERT_TRUE(w->graphPicture());
  EXPECT_EQ(*onClipboard, *w->graphPicture());
  EXPECT_EQ(onClipboard->title, "Current Equity Status Report @ 30/6/08");
  std::vector<std::string> labels;
  for (const auto& row : onClipboard->rows) labels.push_back(row.label);
  // Each code is padded with blanks to eight characters. MNO is in the chart too, although it has
  // no price.
  EXPECT_EQ(labels, (std::vector<std::string>{"ABC     ", "MNO     ", "XYZ     "}));

  EXPECT_EQ(layout(), "(none)");
  input::choose(w->csExit);
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  const std::string stored = layout();
  // rfind with a start of 0 can match at the first character and nowhere else, so this tests that
  // the text begins with the prefix. The whole text goes into the failure message because the
  // fields after the prefix are not compared.
  EXPECT_EQ(stored.rfind("0,2,True,", 0), 0u) << stored;
  // Eleven commas make twelve fields: the style, two more settings and nine further values, the
  // same shape as the layout seeded in the fonts test.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 11) << stored;
  // Closing empties the report's name. Tests that open the window through showForm() therefore
  // have to set ReportType again each time.
  EXPECT_EQ(state->ReportType, "");
  EXPECT_TRUE(host.failures().empty());
}

// Figures past their range, one row each: a figure the report computes past the range of money
// is told once through the builder's handler and never shown (no holding priced at nothing, no
// wrapped value); a stored amount no window could have written (at or past 100,000,000,000) is
// damaged for the valuation as for the lists: named, and no valuation made from it. The equity
// status's handler gives the menus back; the valuation's leaves the window as after any failure.
TEST_F(COStatusTest, FiguresPastTheirRangeAreToldOnceAndNeverShown) {
  const std::string overflow = "There is an unexpected error - Overflow Error 6";
  const std::string damaged =
      "Some records of Smith.Equ are damaged:\r\nrecord 1: an amount at or past the limit of "
      "100000000000\r\n\r\nThe valuation cannot be made from them: type their amounts afresh in "
      "the "
      "transaction list, or delete their rows.";
  // A short sell: sold on the day of the lot's own date, with nothing paid for it. The excessive
  // amount sits in the sale proceeds, so the check has to look beyond the units and the buy total.
  Lot shortAbc = lot("ABC", "20070101", 100, 0);
  shortAbc.type = "Z";
  shortAbc.sellDate = "20070101";
  shortAbc.sellTotal = 5e14;
  // Exactly 100,000,000,000 units, to show that the limit itself is already refused and not just
  // amounts above it.
  Lot unitsAtLimit = lot("ABC", "20070101", 1e11, 100);
  // One row for each failing report. The menu item is a pointer to a member, so the table can name
  // it without a window at hand; it is applied to main() when the case runs.
  struct Case {
    const char* what;
    const char* report;
    ui::Menu shell::Main::*menu;
    std::string prices;
    std::string trading;  // empty: the fixture's ABC 1500, MNO 200, XYZ 333
    std::string told;
    // Whether the File menu is on again after the failure, while the report window is still open.
    // It is true for the equity status and the unrealised gains, false for the two valuations.
    bool menusOn;
  };
  // A sound first record. With it in front, the damaged XYZ lot is the second in the file and the
  // message must say "record 2".
  const std::string abc = image(lot("ABC", "20070101", 1500, 3839.90));
  // The same stored lot for every report that reads the lots: XYZ's 200,000,000,000 units,
  // within the range of money, would show as 361000000000.00 at 1.805.
  const std::string xyzPastTheLimit = abc + image(lot("XYZ", "20070101", 2e11, 600));
  // The three reports word the message alike except for what cannot be made, so that noun is the
  // parameter: "valuation", "equity status" or "report".
  const auto damagedXyz = [](const std::string& report) {
    return "Some records of Smith.Equ are damaged:\r\nrecord 2: an amount at or past the limit of "
           "100000000000\r\n\r\nThe " +
           report +
           " cannot be made from them: type their amounts afresh in the transaction list, or "
           "delete their rows.";
  };
  // The prices reach the range of money from two sides. 99999999999999 can be held by itself, but
  // 1500 units of it come to about 1.5e17; 1e17 is already too large as a price. Cases that use
  // the fixture's own lots come first, because later ones overwrite the trading file.
  const Case cases[] = {
      {"equity status, 1500 units at 1e14", "CStatus", &shell::Main::mnuCurrStat,
       "\"ABC\",99999999999999\r\n\"MNO\",1\r\n", "", overflow, true},
      {"equity status, a price past money", "CStatus", &shell::Main::mnuCurrStat,
       "\"ABC\",1e17\r\n\"MNO\",1\r\n", "", overflow, true},
      {"valuation, 1500 units at 1e13", "Value", &shell::Main::mnuPFVal,
       "\"ABC\",1e13\r\n\"MNO\",1\r\n", "", overflow, false},
      {"valuation by industry, 1500 units at 1e13", "ValueInd", &shell::Main::mnuPFValInd,
       "\"ABC\",1e13\r\n\"MNO\",1\r\n", "", overflow, false},
      {"valuation, a stored buy total of 5e14", "Value", &shell::Main::mnuPFVal, "\"ABC\",3.10\r\n",
       image(lot("ABC", "20070101", 1500, 5e14)), damaged, false},
      {"valuation, stored units at the limit", "Value", &shell::Main::mnuPFVal, "\"ABC\",3.10\r\n",
       image(unitsAtLimit), damaged, false},
      {"valuation, a short sell's stored proceeds of 5e14", "Value", &shell::Main::mnuPFVal,
       "\"ABC\",3.10\r\n", image(shortAbc) + abc, damaged, false},
      {"valuation, XYZ's stored units past the limit", "Value", &shell::Main::mnuPFVal,
       "\"ABC\",3.10\r\n\"XYZ\",1.805\r\n", xyzPastTheLimit, damagedXyz("valuation"), false},
      {"equity status, XYZ's stored units past the limit", "CStatus", &shell::Main::mnuCurrStat,
       "\"ABC\",3.10\r\n\"XYZ\",1.805\r\n", xyzPastTheLimit, damagedXyz("equity status"), true},
      {"unrealised gains, XYZ's stored units past the limit", "HowMuch", &shell::Main::mnuVIS,
       "\"ABC\",3.10\r\n\"XYZ\",1.805\r\n", xyzPastTheLimit, damagedXyz("report"), true},
      // 99,999,999,999 / 0.0001 = 999,999,999,990,000.
      {"equity status, ABC's average cost past money", "CStatus", &shell::Main::mnuCurrStat,
       "\"ABC\",3.10\r\n", image(lot("ABC", "20070101", 0.0001, 99999999999)), overflow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files_test::writeBytes(folder.dir() + "mv/30Jun08.mv", c.prices);
    // An empty text leaves the trading file as it stands, and nothing restores it between cases.
    // The cases without lots of their own rely on running before the first one that writes some;
    // one added at the end would read the lots of the case before it.
    if (!c.trading.empty()) files_test::writeBytes(folder.dir() + "data/Smith.Equ", c.trading);
    host.onModal("MVSel",
                 [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
    // Only the plain valuation asks this question. The comparison is with the full name, so
    // "ValueInd" does not match.
    if (std::string(c.report) == "Value")
      host.expectMessage("Show totals only for equity holdings on report ?", ui::vbNo);
    if (std::string(c.report) == "HowMuch")
      host.onModal("BkgInx", [](ui::Form& f) { input::click(static_cast<BkgInx&>(f).Command1); });
    host.expectMessage(c.told);
    // The host keeps the messages of earlier cases, and several cases expect the same text.
    // Counting starts from here so that an earlier telling is not taken for this one.
    const std::size_t before = host.messages().size();
    input::choose(main().*c.menu);
    host.verifyDone();
    COStatus* w = window();
    ASSERT_NE(w, nullptr);
    // verifyDone() deals with what was expected; this count adds that the error was not told a
    // second time. The valuation's question has another text and so does not count.
    int told = 0;
    for (std::size_t m = before; m < host.messages().size(); ++m)
      told += host.messages()[m].prompt == c.told;
    EXPECT_EQ(told, 1);
    // No row shows ABC priced or valued: the build ended before its first row.
    for (int row = 1; row <= w->SS1.maxRow(); ++row)
      for (int col = 1; col <= w->SS1.maxCol(); ++col)
        EXPECT_NE(rt::trim(w->SS1.textRC(row, col)), "ABC") << row << "," << col;
    // Checked before the window is closed, because closing turns the menus on in both groups and
    // would hide the difference.
    EXPECT_EQ(main().mnuFile.enabled(), c.menusOn);
    input::choose(w->csExit);
    EXPECT_TRUE(main().mnuFile.enabled());
  }
  EXPECT_TRUE(host.failures().empty());
}

// Command2 cancels the picker. The report is then given up before its window is shown, so the
// menus must come back without a close, and no layout may be written for a window nobody saw.
TEST_F(COStatusTest, NoChoiceNoWindowAndNothingStored) {
  open([](marketvalues::MVSel& w) { input::click(w.Command2); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout(), "(none)");
  EXPECT_TRUE(host.failures().empty());
}

// With today one day past the prices' date, the report offers to work out the holdings as they
// stood then. Choosing that shows in two places: the caption begins "Recalculated" and the later
// purchase is missing.
TEST_F(COStatusTest, APastDateAsksWhetherToRecalculate) {
  today(1, 7, 2008);
  // OldPort comes up after the picker within the same menu choice, so its handler is registered
  // before open(). Option1[1] is the choice to recalculate.
  host.onModal("OldPort", [](ui::Form& f) {
    auto& o = static_cast<OldPort&>(f);
    input::click(o.Option1[1]);
    input::click(o.Command1);
  });
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Recalculated Equity Status Report @ 30/6/08");
  // XYZ was bought on 1/7/08, after the date of the prices.
  EXPECT_EQ(w->SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(w->SS1.textRC(3, 1), "MNO");
  // Row 1 holds a heading, so holdings start at row 2. Three lots would reach row 4; an empty code
  // there shows that XYZ was left out.
  EXPECT_EQ(w->SS1.textRC(4, 1), "");
  EXPECT_TRUE(host.failures().empty());
}

// A recalculation that fails is told, and the report reads the live files, its caption naming
// them as current: XYZ, bought after the date of the prices, is listed.
TEST_F(COStatusTest, AFailedRecalculationLeavesTheReportOnTheLiveFiles) {
  today(1, 7, 2008);
  // This folder is never created, so the recalculation has nowhere to put its work files and fails
  // after the user has asked for it.
  state->TempFolder = folder.dir() + "gone/";
  host.onModal("OldPort", [](ui::Form& f) {
    auto& o = static_cast<OldPort&>(f);
    input::click(o.Option1[1]);
    input::click(o.Command1);
  });
  host.expectMessage("");
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Current Equity Status Report @ 30/6/08");
  EXPECT_EQ(w->SS1.textRC(2, 1), "ABC");
  EXPECT_EQ(w->SS1.textRC(4, 1), "XYZ");
  // The state must agree with the caption: the flag says the live files are in use, although the
  // user chose to recalculate.
  EXPECT_TRUE(state->UseCurrentHoldings);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, WithoutFontsTheFontsWindowOpensInstead) {
  // A layout is stored beforehand so the test can show that a window closing without ever having
  // laid out its report does not overwrite it with values of its own.
  files::saveSetting(state->RegAppName, state->RegSection, "CStatus", "1,2,True,5,5,5,5,5,5,5,5,5");
  // A size that is no number stands for fonts not yet chosen. The report tells the user and opens
  // PFonts in place of itself.
  state->Font1Size = "unknown";
  host.expectMessage("Fonts have not been selected");
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(layout(), "1,2,True,5,5,5,5,5,5,5,5,5");
  // The report window closing gives the menus back, with no counting, though the fonts window
  // it opened is still up.
  ASSERT_NE(app.find("PFonts"), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  app.find("PFonts")->unload();
  EXPECT_TRUE(main().mnuReports.enabled());
}

// Closing stores the style as read when it lies within 0 to 3, a fraction too, and 0 when it
// lies outside them, a fraction just outside too.
TEST_F(COStatusTest, AStyleOutsideTheFourIsStoredAsNoughtAndOneWithinAsRead) {
  // The pairs cover both sides of each end: -0.5 and 3.5 are just outside and become 0, 3 is the
  // last style kept, and 2.5 shows that a fraction within the range is not rounded away.
  for (const auto& [read, stored] :
       {std::pair{"-0.5", "0"}, std::pair{"3.5", "0"}, std::pair{"4", "0"}, std::pair{"2.5", "2.5"},
        std::pair{"3", "3"}}) {
    SCOPED_TRACE(read);
    // Three fields and no widths: a short layout must still open. On closing the text is longer,
    // which the comma at the end of the expected prefix checks.
    files::saveSetting(state->RegAppName, state->RegSection, "CStatus",
                       std::string(read) + ",1,False");
    open([](marketvalues::MVSel& w) { input::click(w.Command1); });
    COStatus* w = window();
    ASSERT_NE(w, nullptr);
    // The state holds the style exactly as read, even "4". The replacement by 0 is seen in the
    // stored text after closing.
    EXPECT_EQ(state->ReportStyle, read);
    input::choose(w->csExit);
    EXPECT_EQ(window(), nullptr);
    const std::string kept = layout();
    // The prefix includes the comma after the style, so a stored "2" cannot pass for "2.5", nor
    // the other way round.
    EXPECT_EQ(kept.rfind(std::string(stored) + ",1,False,", 0), 0u) << kept;
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, AnotherStyleRebuildsTheReportAndIsKept) {
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  // Noted before the rebuild. If the heightening were repeated at each set-up, the strip would
  // grow with every use of Report Format.
  const int strip = w->SS1.headingHeight();
  // The item chosen is applied when the form is closed by its box; there is no separate button to
  // press. Item 2 becomes the style "2", which is then the first field of the stored layout.
  host.onModal("ReportForm", [](ui::Form& f) {
    auto& form = static_cast<ReportForm&>(f);
    input::chooseItem(form.Combo1, 2);
    input::closeBox(form);
  });
  input::choose(w->csFmtRep);
  EXPECT_EQ(state->ReportStyle, "2");
  EXPECT_EQ(w->SS1.textRC(2, 7), "4650.00 ");
  EXPECT_EQ(w->SS1.textRC(1, 2), "HOLDINGS :");
  EXPECT_EQ(w->SS1.headingHeight(), strip);  // heightened in the first set-up only
  EXPECT_EQ(w->caption(), "Current Equity Status Report @ 30/6/08");
  input::choose(w->csExit);
  const std::string stored = layout();
  EXPECT_EQ(stored.rfind("2,2,True,", 0), 0u) << stored;
  EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 11) << stored;
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, ExportProposesThePortfolioAndTheReport) {
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  std::string proposed;
  // The proposed name is read and the dialog cancelled with Command2, so nothing is exported.
  // Capturing by reference is sound because the dialog runs inside the choose() below, while the
  // string is still alive.
  host.onModal("SaveExl", [&proposed](ui::Form& f) {
    proposed = static_cast<SaveExl&>(f).Text1.text();
    input::click(static_cast<SaveExl&>(f).Command2);
  });
  input::choose(window()->csExcel);
  EXPECT_EQ(proposed, "Smith CSTAT.XLS");
}

TEST_F(COStatusTest, APriceFileGoneOrNamingNoDateGivesNoReport) {
  const std::string mv = folder.dir() + "mv/";
  // Gone after the choice: removed while the recalculation question is open.
  today(1, 7, 2008);
  // Removing the file in this handler hits the gap between choosing it and reading it. The clock
  // was moved to 1/7/08 just to make this question appear; which answer is given does not matter
  // here.
  host.onModal("OldPort", [mv](ui::Form& f) {
    std::filesystem::remove(mv + "30Jun08.mv");
    input::click(static_cast<OldPort&>(f).Command1);
  });
  host.expectMessage("The market value file " + mv + "30Jun08.mv cannot be found");
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout(), "(none)");
  // The report given up after "Loading - WAIT" leaves the panel naming the portfolio again.
  EXPECT_EQ(main().SSPanel1.caption(), "Smith");

  // The first file is gone by now, so Test.mv is the one price file left for the picker. Its
  // contents are sound; it is the name, from which the valuation date is taken, that cannot be
  // read as a date.
  files_test::writeBytes(mv + "Test.mv", "\"ABC\",3.10\r\n");
  host.expectMessage("The market value file Test.mv does not name a date");
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(layout(), "(none)");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, TheGridFontFromThePrinterFonts) {
  // The grid takes whole sizes, and a half goes to the even neighbour: 10.5 gives 10, 11.5 gives
  // 12. In the last row the second size is "0"; the grid then uses 8, and the first size in the
  // state is itself replaced by "8". In the other rows the state keeps the size as written.
  struct Case {
    const char *font1Size, *font2Size;
    double gridSize;
    const char* font1SizeAfter;
  } cases[] = {{"10.5", "9", 10, "10.5"}, {"11.5", "9", 12, "11.5"}, {"11", "0", 8, "8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font1Size) + " " + c.font2Size);
    state->Font1Name = "Courier New";
    state->Font1Size = c.font1Size;
    state->Font2Size = c.font2Size;
    // showForm() goes past the menu item, so the report's name has to be set here. It is set on
    // each pass because closing the window empties it.
    state->ReportType = "CStatus";
    host.onModal("MVSel",
                 [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
    sys->showForm("COStatus");
    COStatus* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SS1.defaultFont().name, "Courier New");
    EXPECT_EQ(w->SS1.defaultFont().size, c.gridSize);
    EXPECT_EQ(state->Font1Size, c.font1SizeAfter);
    input::choose(w->csExit);
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusTest, EachReportNameSetsUpItsWindow) {
  // A discount with a fraction, so that the heading of the unrealised gains column, "Less 33.5 %",
  // shows it was taken from the state and not from a fixed text.
  state->CapitalGainDiscount = rt::Currency::fromDouble(33.5);
  // What the window should look like for one report name. headings lists just the columns worth
  // checking, while hidden is complete: a column missing from it must be visible.
  struct Case {
    const char* report;
    bool picker;
    const char* caption;
    int helpId, maxCol;
    std::vector<std::pair<int, const char*>> headings;
    std::vector<int> hidden;
    std::vector<const char*> menusOff, menusOn;
  } cases[] = {
      {"OptStat",
       true,
       "CURRENT OPEN PUT and CALL OPTIONS @ 30/6/08",
       705,
       10,
       {{4, "OPEN\r\nC'tracts"}, {7, "Price\r\n30/6/08"}, {10, "%\r\n+/-"}},
       {},
       {"csPnt", "csPage", "csAdj"},
       {"csShowGr", "csPGph"}},
      {"Value",
       true,
       "Portfolio Valuation @ 30/6/08",
       730,
       11,
       {{1, ""}, {11, ""}},
       {},
       {"csPnt", "csPage"},
       {"csAdj"}},
      {"ValueInd",
       true,
       "Portfolio Valuation by Industry @ 30/6/08",
       732,
       11,
       {{5, ""}},
       {},
       {"csPnt", "csPage"},
       {"csAdj"}},
      {"HowMuch",
       true,
       "Unrealised Capital Gains / Loss Report  @  30/6/08",
       735,
       13,
       {{2, "Purchase\r\nDate"}, {11, "Gain/Loss\r\nLess 33.5 %"}, {13, "Wgt"}},
       {},
       {"csPnt", "csPage", "csPGph", "csShowGr", "csAdj"},
       {}},
      {"TransRep",
       false,
       "Transaction Report  - All Transactions",
       738,
       12,
       {{3, "Buy /\r\nSell"}, {12, "Buy\r\nCost"}},
       {11, 12},
       {"csPGph", "csShowGr", "csPnt", "csPage", "csAdj"},
       {"csOpt"}},
      {"BankRep",
       false,
       "   BANK REPORT - 30/6/08",
       850,
       23,
       {{3, "Total $"}, {4, ""}},
       {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
       {"csPnt", "csPage", "csPGph", "csShowGr", "csAdj"},
       {"csPSpec"}},
      {"GSTRep",
       false,
       " GST Paid Report - All Transactions",
       739,
       3,
       {{2, "Particulars"}},
       {},
       {"csPGph", "csPnt", "csPage", "csShowGr", "csAdj"},
       {}},
  };
  state->AllTransactions = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    state->ReportType = c.report;
    // BankRep opens no picker, yet its caption carries a date, so the date has to be in the state
    // already. For the reports with a picker the chosen file sets it again.
    state->ValuationDate = "30/6/08";
    state->AllTransactions = true;
    if (c.picker)
      host.onModal("MVSel", [](ui::Form& f) {
        input::click(static_cast<marketvalues::MVSel&>(f).Command1);
      });
    // Answered with Yes here, unlike the other tests, so that showTotalsOnly() can be seen to
    // follow the answer.
    if (std::string(c.report) == "Value")
      host.expectMessage("Show totals only for equity holdings on report ?", ui::vbYes);
    if (std::string(c.report) == "HowMuch")
      host.onModal("BkgInx", [](ui::Form& f) { input::click(static_cast<BkgInx&>(f).Command1); });
    sys->showForm("COStatus");
    COStatus* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), c.caption);
    EXPECT_EQ(w->helpContextID(), c.helpId);
    EXPECT_EQ(w->SS1.maxCol(), c.maxCol);
    for (const auto& [col, text] : c.headings) EXPECT_EQ(w->SS1.colText(col), text) << col;
    // The first build heightens the strip of two-line headings from the line of the 9-point
    // heading font, 225 twips: the options status and unrealised gains to 2.5 times it, 562.5
    // rounded to even, the transaction report to twice it.
    if (const std::string n = c.report; n == "OptStat" || n == "HowMuch" || n == "TransRep") {
      // The heights below are worked out for a 9-point heading. If the style table changes, this
      // fails first and points to the cause.
      ASSERT_EQ(state->ReportStyleTable[4][1], "9");
      EXPECT_EQ(w->SS1.headingHeight(), n == "TransRep" ? 450 : 562) << n;
    }
    // Walks the columns up to maxCol both ways: those listed must be hidden and the rest shown.
    // For TransRep that means 11 and 12, the columns of the buy date and cost.
    for (int col = 1; col <= c.maxCol; ++col)
      EXPECT_EQ(w->SS1.colHidden(col),
                std::find(c.hidden.begin(), c.hidden.end(), col) != c.hidden.end())
          << col;
    for (const char* m : c.menusOff) EXPECT_FALSE(w->menu(m)->visible()) << m;
    for (const char* m : c.menusOn) EXPECT_TRUE(w->menu(m)->visible()) << m;
    // Every report of this window has its builder now.
    EXPECT_TRUE(w->built()) << c.report;
    if (std::string(c.report) == "Value") {
      EXPECT_TRUE(w->showTotalsOnly());
      // Adjust Columns shows the heading strip to drag widths in, and hides it again.
      EXPECT_FALSE(w->SS1.showColHeading());
      input::choose(w->csAdj);
      EXPECT_TRUE(w->SS1.showColHeading());
      input::choose(w->csAdj);
      EXPECT_FALSE(w->SS1.showColHeading());
    }
    input::choose(w->csExit);
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// The index numbers file: quarter-ending date (8 characters) and index number.
std::string indexRecord(const std::string& quarter, float index) {
  core_test::Image i;
  i.text(quarter, 8).single(index);
  return i.bytes();
}

// Over the heading strip as the first build left it (the grid 225 twips down, the strip of two-line
// headings doubled to 450) the grid keeps its own pointer; anywhere else it shows the arrow.
TEST_F(COStatusTest, ThePointerOverTheHeadingStrip) {
  open([](marketvalues::MVSel& w) { input::click(w.Command1); });
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  // The coordinates in the table are absolute and hold only for this position and height, so both
  // are asserted before they are used.
  ASSERT_EQ(w->SS1.top(), 225);
  ASSERT_EQ(w->SS1.headingHeight(), 450);
  const int right = w->SS1.left() + w->SS1.width();
  // The points lie on and just past each edge: y = 225 and 450 still count as the strip, 224 and
  // 451 do not; x = right counts, right + 1 does not.
  struct Case {
    double x, y;
    int pointer;
  } cases[] = {
      {100, 300, ui::vbDefault},       {100, 1000, ui::vbArrow},
      {0, 225, ui::vbDefault},         {100, 450, ui::vbDefault},
      {100, 451, ui::vbArrow},         {100, 224, ui::vbArrow},
      {right + 1.0, 300, ui::vbArrow}, {static_cast<double>(right), 300, ui::vbDefault},
  };
  for (const Case& c : cases) {
    w->SS1.mouseMove(0, 0, c.x, c.y);
    EXPECT_EQ(w->SS1.mousePointer(), c.pointer) << c.x << "," << c.y;
  }
  // A rebuild by Report Format keeps the strip measured at loading.
  host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  input::choose(w->csFmtRep);
  w->SS1.mouseMove(0, 0, 100, 300);
  EXPECT_EQ(w->SS1.mousePointer(), ui::vbDefault);
  input::choose(w->csExit);
  EXPECT_TRUE(host.failures().empty());
}

// Adds what the BkgInx dialog reads: the index numbers file, a discount of 50 and the stored
// brokerage and losses settings. FindIndex() opens the dialog and gives back whether the report
// may go on.
struct BkgInxTest : COStatusTest {
  BkgInxTest() {
    state->SystemFolder = folder.dir();
    // Two quarters in date order. The dialog is expected to offer the last one, 30/9/99 with 68.7,
    // so having an earlier record shows it does not stop at the first.
    files_test::writeBytes(folder.dir() + "Indexnos.dat",
                           indexRecord("30/6/99", 68.5f) + indexRecord("30/9/99", 68.7f));
    state->CapitalGainDiscount = rt::Currency::fromInt(50);
  }
  std::string stored(const char* key) {
    return files::getSetting(state->RegAppName, state->RegSection, key, "(none)");
  }
  void store(const char* key, const char* value) {
    files::saveSetting(state->RegAppName, state->RegSection, key, value);
  }
};

// Each row gives stored settings and the values the boxes should start with. A brokerage that is
// no number, blank or absent becomes 1. The losses text is trimmed but its case counts: " True "
// ticks the box, "true" does not. A discount of -1 falls back to 50, whereas -0.5 is kept.
TEST_F(BkgInxTest, WhatItProposes) {
  struct Case {
    const char *brokerage, *losses;
    double discount;
    const char *brokerageShown, *discountShown;
    int ticked;
  } cases[] = {
      {"2.5", "True", 50, "2.5", "50", 1},
      {"abc", "true", -1, "1", "50", 0},
      {nullptr, " True ", 33.5, "1", "33.5", 1},
      {" ", "False", -0.5, "1", "-0.5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brokerage ? c.brokerage : "(none)");
    // A null in the table means the setting is absent. It has to be deleted, since the pass before
    // stored "abc" under the same key.
    if (c.brokerage) store("Brokerage", c.brokerage);
    else files::deleteSetting(state->RegAppName, state->RegSection, "Brokerage");
    store("Losses", c.losses);
    state->CapitalGainDiscount = rt::Currency::fromDouble(c.discount);
    host.onModal("BkgInx", [&c](ui::Form& f) {
      auto& d = static_cast<BkgInx&>(f);
      EXPECT_EQ(d.caption(), "Brokerage Rate and Index Number to use on report");
      EXPECT_EQ(d.Label1[0].caption(),
                "The latest CPI Index Factor on file is for quarter ending 30/9/99\r\nEnter the "
                "index number to use");
      // The file holds 68.7 as a single-precision number. The box must show its short form, not
      // the digits that appear when it is widened to double.
      EXPECT_EQ(d.Text1[0].text(), "68.7");
      EXPECT_EQ(d.Text1[1].text(), c.brokerageShown);
      EXPECT_EQ(d.Text1[2].text(), c.discountShown);
      EXPECT_EQ(d.Check1.value(), c.ticked);
      input::click(d.Command2);
    });
    // The handler above runs inside this call and cancels the dialog, which is why the answer is
    // false.
    EXPECT_FALSE(FindIndex(*sys));
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BkgInxTest, OnlyAnOkWithThreeGoodBoxesSetsAndStoresTheFigures) {
  // Texts typed into the three boxes and what becomes of them. An empty brokerage counts as 1 and
  // a trailing % is dropped, so "1.5%" gives 1.5. The discount is money with four decimals:
  // 33.33333 is kept as 33.3333. It may go down to -0.5 but not to -1, and 100 is the top, 100.01
  // being refused.
  struct Case {
    const char *index, *brokerage, *discount;
    bool accepted;
    float cpi, brokeragePercent;
    double discountValue;
    const char* storedBrokerage;
  } cases[] = {
      {"70.1", "2.5", "0", true, 70.1f, 2.5f, 0, "2.5"},
      {"70.1", "", "100", true, 70.1f, 1, 100, "1"},
      {"70.1", "1.5%", "-0.5", true, 70.1f, 1.5f, -0.5, "1.5"},
      {"70.1", "2", "33.33333", true, 70.1f, 2, 33.3333, "2"},
      {"70.1", "2", "-1", false, 0, 0, 0, ""},
      {"70.1", "2", "100.01", false, 0, 0, 0, ""},
      {"70.1", "2", "150", false, 0, 0, 0, ""},
      {"70.1", "2", "half", false, 0, 0, 0, ""},
      {"70.1", "two%", "50", false, 0, 0, 0, ""},
      // The index and the rate are single-precision figures, the discount money: a number past
      // its figure is refused as a text that is none.
      {"3.4e38", "-3.4E38", "50", true, 3.4e38f, -3.4e38f, 50, "-3.4E+38"},
      {"70.1", "1e39", "50", false, 0, 0, 0, ""},
      {"70.1", "-1E39%", "50", false, 0, 0, 0, ""},
      {"70.1", "2", "1e400", false, 0, 0, 0, ""},
      {"70.1", "2", "-1E400", false, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + " " + c.brokerage + " " + c.discount);
    // Put back on each pass. Without it a refused case could find the figures of the accepted one
    // before it and the checks for "unchanged" would mean nothing.
    state->CpiIndex = 0;
    state->SaleBrokeragePercent = 0;
    state->IncludeLosses = false;
    state->CapitalGainDiscount = rt::Currency::fromInt(50);
    files::deleteSetting(state->RegAppName, state->RegSection, "Brokerage");
    files::deleteSetting(state->RegAppName, state->RegSection, "Losses");
    const int beeps = host.beeps();
    host.onModal("BkgInx", [&](ui::Form& f) {
      auto& d = static_cast<BkgInx&>(f);
      // The boxes open with proposed values; they are emptied so that what is typed is the whole
      // text.
      for (int i = 0; i < 3; ++i) d.Text1[i].setText("");
      input::type(d.Text1[0], c.index);
      input::type(d.Text1[1], c.brokerage);
      input::type(d.Text1[2], c.discount);
      // The box starts unticked, its setting and flag having just been cleared, so one click ticks
      // it. This happens before OK, and so takes effect in refused cases as well.
      input::click(d.Check1);
      input::click(d.Command1);
      // An accepted OK ends the dialog. What follows is for a refusal: one beep, the dialog still
      // open, and then a cancel, without which the modal call would not end.
      if (c.accepted) return;
      EXPECT_EQ(host.beeps(), beeps + 1);
      EXPECT_NE(app.find("BkgInx"), nullptr);
      input::click(d.Command2);
    });
    EXPECT_EQ(FindIndex(*sys), c.accepted);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(state->CpiIndex, c.cpi);
      EXPECT_FLOAT_EQ(state->SaleBrokeragePercent, c.brokeragePercent);
      // Compared as money, so the expected figure goes through the same four-decimal form as the
      // one in the state.
      EXPECT_EQ(state->CapitalGainDiscount, rt::Currency::fromDouble(c.discountValue));
      EXPECT_TRUE(state->IncludeLosses);
      EXPECT_EQ(stored("Losses"), "True");
      EXPECT_EQ(stored("Brokerage"), c.storedBrokerage);
    } else {
      // Refused, then cancelled: no figure changes and no brokerage is stored; the losses box
      // ticked is kept, as its click already changed the flag.
      EXPECT_EQ(state->CpiIndex, 0);
      EXPECT_EQ(state->SaleBrokeragePercent, 0);
      EXPECT_EQ(state->CapitalGainDiscount, rt::Currency::fromInt(50));
      EXPECT_TRUE(state->IncludeLosses);
      EXPECT_EQ(stored("Brokerage"), "(none)");
      EXPECT_EQ(stored("Losses"), "True");
    }
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(BkgInxTest, ABlankIndexIsRefusedWithAMessage) {
  // An index past a single-precision figure is no index either.
  for (const char* index : {"", "1e39", "-1E39", "1e400"}) {
    SCOPED_TRACE(index);
    host.expectMessage("Invalid Index Number ");
    host.onModal("BkgInx", [this, index](ui::Form& f) {
      auto& d = static_cast<BkgInx&>(f);
      // Set directly, which also covers the empty text. A bad index is told in a message, whereas
      // a bad brokerage or discount in the test before this one is answered with a beep.
      d.Text1[0].setText(index);
      input::click(d.Command1);
      EXPECT_NE(app.find("BkgInx"), nullptr);
      input::click(d.Command2);
    });
    EXPECT_FALSE(FindIndex(*sys));
    host.verifyDone();
  }
  EXPECT_TRUE(host.failures().empty());
}

// First the dialog is cancelled: no window, the menus on, and neither the brokerage nor a layout
// stored. Then the report is opened properly and rebuilt with Report Format, which must use the
// figures it already has.
TEST_F(BkgInxTest, CancelledTheReportIsAbandonedAndAReformatAsksNothing) {
  state->ReportType = "HowMuch";
  host.onModal("MVSel",
               [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
  host.onModal("BkgInx", [](ui::Form& f) { input::click(static_cast<BkgInx&>(f).Command2); });
  input::choose(main().mnuVIS);
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(main().mnuReports.enabled());
  EXPECT_EQ(stored("Brokerage"), "(none)");
  EXPECT_EQ(stored("HowMuch"), "(none)");

  host.onModal("MVSel",
               [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
  host.onModal("BkgInx", [](ui::Form& f) { input::click(static_cast<BkgInx&>(f).Command1); });
  input::choose(main().mnuVIS);
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->helpContextID(), 735);
  // No brokerage was ever stored, so the dialog offers 1, and OK takes it over as it stands.
  EXPECT_FLOAT_EQ(w->brokeragePercent(), 1);
  // No BkgInx is expected again.
  input::click(w->Label5);
  ASSERT_FALSE(host.helps().empty());
  EXPECT_EQ(host.helps().back().second, 480);
  EXPECT_EQ(w->helpContextID(), 735);
  host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  input::choose(w->csFmtRep);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// The close box is no cancel: the report is built with the index on file (68.7), the
// brokerage as it was in memory (0 at the program's start, though the box offers the stored
// 2.5) and the losses box as ticked; the discount stays as it was, the losses box's state is
// stored and the stored brokerage stays.
TEST_F(BkgInxTest, TheCloseBoxBuildsTheReportWithTheBrokerageInMemory) {
  state->ReportType = "HowMuch";
  // Set to 0 so that it differs from both the stored 2.5 and the default of 1. A report that took
  // its rate from the box would then show.
  state->SaleBrokeragePercent = 0;
  state->CpiIndex = 0;
  state->IncludeLosses = false;
  store("Brokerage", "2.5");
  host.onModal("MVSel",
               [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
  host.onModal("BkgInx", [](ui::Form& f) {
    auto& d = static_cast<BkgInx&>(f);
    EXPECT_EQ(d.Text1[1].text(), "2.5");
    input::click(d.Check1);
    input::closeBox(f);
  });
  input::choose(main().mnuVIS);
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->brokeragePercent(), 0);
  EXPECT_FLOAT_EQ(state->SaleBrokeragePercent, 0);
  EXPECT_FLOAT_EQ(state->CpiIndex, 68.7f);
  EXPECT_TRUE(state->IncludeLosses);
  EXPECT_EQ(state->CapitalGainDiscount, rt::Currency::fromInt(50));
  // The rate in use is printed above the figures, here a zero with its decimal point kept.
  // Together with the index in column 12 it shows the user what the report was worked out with.
  EXPECT_EQ(w->SS1.textRC(1, 8), "0.%");
  EXPECT_EQ(w->SS1.textRC(1, 12), "Index  68.7");
  EXPECT_EQ(stored("Brokerage"), "2.5");
  EXPECT_EQ(stored("Losses"), "True");
  input::choose(w->csExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// From the menu: the rows priced from the picked file, sub-totals half as high again as the
// heading line until Report Format lays the report out again; a price file gone by then is
// reported and leaves the grid cleared.
TEST_F(BkgInxTest, UnrealisedGainsFromTheMenuAndAfterReportFormat) {
  state->ReportType = "HowMuch";
  host.onModal("MVSel",
               [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
  host.onModal("BkgInx", [](ui::Form& f) { input::click(static_cast<BkgInx&>(f).Command1); });
  input::choose(main().mnuVIS);
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->SS1.maxRow(), 8);
  // Picks the columns that follow from each other: code, units, brokerage, proceeds after
  // brokerage, and gain or loss.
  auto cells = [w](int row) {
    std::vector<std::string> texts;
    for (int col : {1, 3, 8, 9, 10}) texts.push_back(w->SS1.textRC(row, col));
    return texts;
  };
  using Row = std::vector<std::string>;
  EXPECT_EQ(w->SS1.textRC(1, 2), "HOLDINGS :");
  EXPECT_EQ(cells(2), (Row{"ABC", "1500", "46.50 ", "4603.50 ", "763.60 "}));
  EXPECT_EQ(cells(4), (Row{"MNO", "200", ".00 ", ".00 ", "(500.00)"}));
  // 333 x 1.805 = 601.065, less 6.01 brokerage.
  EXPECT_EQ(cells(6), (Row{"XYZ", "333", "6.01 ", "595.06 ", "(4.95)"}));
  EXPECT_EQ(w->SS1.textRC(6, 13), "0");
  EXPECT_EQ(w->SS1.textRC(8, 1), "TOTALS:");
  // The total is taken before the gains are rounded: 763.60 - 500.00 - 4.945 = 258.655, shown as
  // 258.66. Adding the figures as displayed, with XYZ at 4.95, would give 258.65.
  EXPECT_EQ(w->SS1.textRC(8, 10), "258.66 ");
  EXPECT_EQ(w->normalRowHeight(), static_cast<int>(std::lround(w->SS1.rowHeight(1) * 1.5)));

  host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  input::choose(w->csFmtRep);
  EXPECT_EQ(w->SS1.maxRow(), 8);
  EXPECT_EQ(w->SS1.textRC(8, 10), "258.66 ");
  EXPECT_EQ(w->normalRowHeight(), w->SS1.rowHeight(1));

  const std::string mv = folder.dir() + "mv/30Jun08.mv";
  // The price file is read again on a rebuild, so its absence is noticed there although the report
  // is already on the screen.
  std::filesystem::remove(mv);
  host.expectMessage("The market value file " + mv + " cannot be found");
  host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  input::choose(w->csFmtRep);
  // The same window must still be open: a failed rebuild empties the grid down to one blank row
  // but does not close it.
  ASSERT_EQ(window(), w);
  EXPECT_EQ(w->SS1.maxRow(), 1);
  EXPECT_EQ(w->SS1.textRC(1, 2), "");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// A build that fails part way (its file a folder) is told once and hands the main menus back,
// for each of the builders of this window; the window stays with what it laid out.
TEST_F(BkgInxTest, ABuildThatFailsPartWayPutsTheMenusBackOn) {
  struct Case {
    const char* report;
    ui::Menu shell::Main::*menu;
    const char* file;
  };
  // HowMuch comes last for a reason: its pass replaces Smith.Equ with a folder and then deletes
  // that, leaving no trading file for a case after it.
  const Case cases[] = {{"CStatus", &shell::Main::mnuCurrStat, "Smith.Div"},
                        {"OptStat", &shell::Main::mnuOpStat, "Smith.Opt"},
                        {"HowMuch", &shell::Main::mnuVIS, "Smith.Equ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    const std::string path = folder.dir() + "data/" + c.file;
    // Removing a file that does not exist is no error here, which matters for Smith.Div and
    // Smith.Opt, as the fixture never writes them. A folder of the same name then exists but
    // cannot be read as a file.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    host.onModal("MVSel",
                 [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
    if (std::string(c.report) == "HowMuch")
      host.onModal("BkgInx", [](ui::Form& f) { input::click(static_cast<BkgInx&>(f).Command1); });
    host.expectMessage("");
    input::choose(main().*c.menu);
    COStatus* w = window();
    ASSERT_NE(w, nullptr);
    host.verifyDone();
    // Only the opening is compared; what follows it depends on the file concerned.
    EXPECT_EQ(host.lastMessage().prompt.rfind(
                  "There is a file access problem. Check paths in Folder Locations", 0),
              0u);
    EXPECT_TRUE(main().mnuFile.enabled());
    EXPECT_TRUE(main().mnuReports.enabled());
    input::choose(w->csExit);
    std::filesystem::remove(path);
  }
  EXPECT_TRUE(host.failures().empty());
}

// The valuation reports and the printing of every report on a recording printer.
struct COStatusPrint : COStatusTest {
  std::shared_ptr<ui::RecordingPrinter> paper = std::make_shared<ui::RecordingPrinter>();
  COStatusPrint() {
    ui::printer().setDevice(paper);
    state->NoPrinter = false;
  }
  // The printer is shared by the whole process, so the recorder is taken off again before the next
  // test. This runs ahead of the base fixture's destructor.
  ~COStatusPrint() override { ui::printer().setDevice(nullptr); }
  // Opens the report named `report`, answering the market value picker and the questions.
  COStatus* openReport(const std::string& report) {
    state->ReportType = report;
    // These three work from transactions and not from market prices, so no picker opens. A handler
    // registered for them would be left unused and trip verifyDone().
    if (report != "TransRep" && report != "BankRep" && report != "GSTRep")
      host.onModal("MVSel", [](ui::Form& f) {
        input::click(static_cast<marketvalues::MVSel&>(f).Command1);
      });
    if (report == "Value")
      host.expectMessage("Show totals only for equity holdings on report ?", ui::vbNo);
    if (report == "HowMuch")
      host.onModal("BkgInx", [](ui::Form& f) { input::click(static_cast<BkgInx&>(f).Command1); });
    sys->showForm("COStatus");
    return window();
  }
};

TEST_F(COStatusPrint, TheValuationFromTheMenu) {
  // ABC 1500 for 3839.90 at 3.10: 4650.00; MNO 200 for 500.00, no price; XYZ 333 for 600.00
  // at 1.805: 601.07. No banks, no deposits: the portfolio value is the equities', 5251.07.
  host.onModal("MVSel",
               [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
  host.expectMessage("Show totals only for equity holdings on report ?", ui::vbNo);
  input::choose(main().mnuPFVal);
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Portfolio Valuation @ 30/6/08");
  // Shares of the portfolio value: 4650.00 / 5251.07 is 88.55% and 601.07 / 5251.07 is 11.45%. MNO
  // adds nothing, so the two make up the whole.
  EXPECT_EQ(w->SS1.textRC(4, 11), "88.55% ");
  EXPECT_EQ(w->SS1.textRC(10, 11), "11.45% ");
  EXPECT_EQ(w->SS1.textRC(12, 8), "5251.07");
  EXPECT_EQ(w->SS1.textRC(15, 2), "Portfolio Value");
  EXPECT_EQ(w->SS1.textRC(15, 11), "100.00% ");
  // The heading row: code and name to the left, the figures' headings centred; figures right.
  EXPECT_EQ(w->SS1.cellStyle(2, 2).hAlign, 2);
  EXPECT_EQ(w->SS1.cellStyle(2, 5).hAlign, 3);
  EXPECT_EQ(w->SS1.cellStyle(3, 5).hAlign, 4);
  EXPECT_TRUE(w->csPGph.visible());
  std::string proposed;
  host.onModal("SaveExl", [&proposed](ui::Form& f) {
    proposed = static_cast<SaveExl&>(f).Text1.text();
    input::click(static_cast<SaveExl&>(f).Command2);
  });
  input::choose(w->csExcel);
  // The valuation adds PVAL to the portfolio's name. The valuation by industry further down
  // proposes the bare name, "Smith.XLS".
  EXPECT_EQ(proposed, "Smith PVAL.XLS");
  input::choose(w->csExit);

  host.onModal("MVSel",
               [](ui::Form& f) { input::click(static_cast<marketvalues::MVSel&>(f).Command1); });
  input::choose(main().mnuPFValInd);
  // The first window was closed by csExit, so the pointer has to be fetched again before it is
  // used.
  w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Portfolio Valuation by Industry @ 30/6/08");
  EXPECT_EQ(w->SS1.textRC(4, 2), "Miscellaneous");
  host.onModal("SaveExl", [&proposed](ui::Form& f) {
    proposed = static_cast<SaveExl&>(f).Text1.text();
    input::click(static_cast<SaveExl&>(f).Command2);
  });
  input::choose(w->csExcel);
  EXPECT_EQ(proposed, "Smith.XLS");
  input::choose(w->csExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(COStatusPrint, EachReportPrintsWithItsPageSetUp) {
  // One printing of one report. An orientation of 1 is portrait and anything else here landscape.
  // Selected rows narrow the printed area to themselves; with none selected it runs from row 1 to
  // the end given by area2.
  struct Case {
    const char* report;
    int orientation;
    int from, to;      // rows selected before printing; 0 none
    bool titles;       // row 2 repeats on every page; the bottom margin stays the grid's
    int area1, area2;  // 0 as area2: MaxRow
  };
  const Case cases[] = {
      {"CStatus", 2, 0, 0, false, 1, -1},  // -1: the report's last row, short of MaxRow
      {"CStatus", 2, 3, 5, false, 3, 5},  {"OptStat", 1, 0, 0, false, 1, 0},
      {"HowMuch", 2, 0, 0, false, 1, 0},  {"TransRep", 2, 0, 0, false, 1, 0},
      {"BankRep", 1, 0, 0, false, 1, 0},  {"GSTRep", 2, 0, 0, false, 1, 0},
      {"Value", 2, 0, 0, true, 1, 0},     {"Value", 2, 3, 5, true, 3, 5},
      {"ValueInd", 1, 0, 0, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + std::to_string(c.from));
    COStatus* w = openReport(c.report);
    ASSERT_NE(w, nullptr);
    // As the report's layout left it, or as Page Set-up changes it meanwhile.
    state->PageOrientation = c.orientation;
    // Columns 3 to 4 are selected, but only the rows matter to the print area. Printing is then
    // expected to move the selection back to row 1, column 2.
    if (c.from > 0) w->SS1.SetSelection(c.from, 3, c.to, 4);
    // Read before printing, since the valuations must leave this margin alone while the other
    // reports set it to 0.5.
    const double gridBottom = w->SS1.printBottomMargin();
    const std::size_t docs = paper->docs.size();
    host.answerPrinterDialog(true);
    input::choose(w->csPSpec);
    EXPECT_EQ(paper->docs.size(), docs + 1);
    EXPECT_DOUBLE_EQ(w->SS1.printTopMargin(), 1.3);
    EXPECT_DOUBLE_EQ(w->SS1.printLeftMargin(), 0.5);
    EXPECT_DOUBLE_EQ(w->SS1.printRightMargin(), 0.5);
    EXPECT_DOUBLE_EQ(w->SS1.printBottomMargin(), c.titles ? gridBottom : 0.5);
    EXPECT_EQ(w->SS1.printLandscape(), c.orientation != 1);
    EXPECT_FALSE(w->SS1.printGridLines());
    EXPECT_FALSE(w->SS1.printRowHeading());
    EXPECT_TRUE(w->SS1.printColHeading());
    EXPECT_EQ(w->SS1.printHeader(), "&B&12&CSmith\r\n&10&U" + w->caption() + "\r\n");
    EXPECT_EQ(w->SS1.printAreaRow1(), c.area1);
    // Turns the table's shorthand into a row: 0 is the grid's last row and -1 the last row the
    // report filled, which for the equity status comes before the end of the grid.
    const int last = c.area2 == 0 ? w->SS1.maxRow() : c.area2 == -1 ? w->LastReportRow : c.area2;
    EXPECT_EQ(w->SS1.printAreaRow2(), last);
    EXPECT_EQ(w->SS1.printTitleRow1(), c.titles ? 2 : 0);
    EXPECT_EQ(w->SS1.printTitleRow2(), c.titles ? 2 : 0);
    EXPECT_EQ(w->SS1.selStartRow(), 1);
    EXPECT_EQ(w->SS1.selStartCol(), 2);
    EXPECT_EQ(paper->docs.back().pages.front().orientation,
              c.orientation == 1 ? ui::Printer::Portrait : ui::Printer::Landscape);
    EXPECT_NE(paper->docs.back().pages.front().find("Smith"), nullptr);
    input::choose(w->csExit);
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// With 120 different codes the report cannot fit on one page. "Security" stands in the heading
// row, so finding it on each page shows the title row being repeated and not just printed once.
TEST_F(COStatusPrint, ALongValuationRepeatsItsHeadingsOnEveryPage) {
  std::string bytes;
  for (int n = 0; n < 120; ++n)
    bytes += image(lot("C" + std::to_string(1000 + n), "20070101", 10, 10));
  files_test::writeBytes(folder.dir() + "data/Smith.Equ", bytes);
  COStatus* w = openReport("Value");
  ASSERT_NE(w, nullptr);
  host.answerPrinterDialog(true);
  input::choose(w->csPSpec);
  ASSERT_EQ(paper->docs.size(), 1u);
  const auto& pages = paper->docs[0].pages;
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t p = 0; p < pages.size(); ++p)
    EXPECT_NE(pages[p].find("Security"), nullptr) << "page " << p + 1;
  input::choose(w->csExit);
  EXPECT_TRUE(host.failures().empty());
}

// Printing needs a picture that showing the graph creates. The first choice therefore prints
// nothing and shows the graph; the picture then outlives the switch back to the grid, and the
// second choice can print it.
TEST_F(COStatusPrint, PrintGraphWaitsForTheGraphAndLeavesThePrinterAsItWas) {
  COStatus* w = openReport("CStatus");
  ASSERT_NE(w, nullptr);
  // Before the graph was ever shown: said so, and the graph shown (3 codes: a chart).
  host.expectMessage("The Graph has to be displayed at least once before it can be printed");
  input::choose(w->csPGph);
  EXPECT_TRUE(w->graphShowing());
  EXPECT_TRUE(paper->docs.empty());
  input::choose(w->csShowGr);  // back to the report: the picture stays
  // The graph is printed across the page. Starting from portrait makes it visible that the
  // printer's own setting is put back afterwards.
  ui::printer().setOrientation(ui::Printer::Portrait);
  input::choose(w->csPGph);
  ASSERT_EQ(paper->docs.size(), 1u);
  ASSERT_EQ(paper->docs[0].pages.size(), 1u);
  const ui::PrintedPage& page = paper->docs[0].pages[0];
  EXPECT_EQ(page.orientation, ui::Printer::Landscape);
  ASSERT_EQ(page.pictures.size(), 1u);
  // A4 across, less 360 twips each side: 16118 by 11186; a tenth of each.
  EXPECT_DOUBLE_EQ(page.pictures[0].x, 1611.8);
  EXPECT_DOUBLE_EQ(page.pictures[0].y, 1118.6);
  EXPECT_EQ(page.pictures[0].picture.title, w->graphPicture()->title);
  EXPECT_EQ(ui::printer().orientation(), ui::Printer::Portrait);

  // With NoPrinter set the same choice must print nothing, so the count of documents stays at one.
  state->NoPrinter = true;
  input::choose(w->csPGph);
  EXPECT_EQ(paper->docs.size(), 1u);
  input::choose(w->csExit);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
}  // namespace reports

namespace reports {
namespace {

// The transaction report from Reports > Transaction Report for 1/7/07 to 30/6/08: the ABC sale of 10/8/07 (500 bought 1/2/06 for 1021.76,
// sold for 1528.24) and the XYZ purchase of 1/9/07 (100 at 1.50 + 0.75, 258.00); the ABC
// purchase of 15/3/07 lies before the period.
struct TransRepTest : COStatusTest {
  TransRepTest() {
    core_test::Image codes;
    // Fixed-width fields of 6, 30, 4 and 64 characters. The name keeps its padding when read,
    // which is why the expected rows carry trailing blanks.
    codes.text("ABC", 6).text("ABC LIMITED", 30).text(" 005", 4).text("", 64);
    codes.text("XYZ", 6).text("XYZ MINING", 30).text(" 005", 4).text("", 64);
    files_test::writeBytes(folder.dir() + "data/ASXCodes.lst", codes.bytes());
    // Bought before the period and sold within it, so the sale alone is reported: 500 x 3.10 =
    // 1550.00, less 19.95 and 1.81, gives 1528.24.
    Lot sold = lot("ABC", "20060201", 500, 1021.76);
    sold.type = "S";
    sold.buyPrice = 2.00f;
    sold.sellDate = "20070810";
    sold.sellPrice = 3.10;
    sold.sellCosts = 19.95;
    sold.sellGst = 1.81;
    sold.sellTotal = 1528.24;
    // Bought before the period and never sold. It should leave no row and must not count in the
    // holding total, which stays at -500.
    Lot held = lot("ABC", "20070315", 1000, 2521.95);
    Lot xyz = lot("XYZ", "20070901", 100, 258.00);
    // A purchase in two instalments. The report shows their sum as the price, 2.25, and 100 x 2.25
    // + 30.00 + 3.00 gives the 258.00 of the lot.
    xyz.type = "2";
    xyz.buyPrice = 1.50f;
    xyz.inst2Price = 0.75f;
    xyz.buyCosts = 30.00;
    xyz.buyGst = 3.00;
    files_test::writeBytes(folder.dir() + "data/Smith.Equ", image(sold) + image(held) + image(xyz));
    state->PriceFormat = "#######.00##";
  }
  // Copies the twelve cells of a row, finding the window afresh each time. Since the texts are
  // copies, a row saved earlier can be compared after the grid has been laid out again.
  std::vector<std::string> row(int r) {
    std::vector<std::string> texts;
    for (int c = 1; c <= 12; ++c) texts.push_back(window()->SS1.textRC(r, c));
    return texts;
  }
};

using Cells = std::vector<std::string>;
// The last two cells are the buy date and cost of the lot that was sold. They are filled in from
// the start, though their columns stay hidden until csBS shows them; a purchase leaves them empty.
const Cells kSell = {"ABC",    "ABC LIMITED                   ",
                     "Sell",   "10/8/07",
                     "C123",   "3.10",
                     "500",    "19.95",
                     "1.81",   "1528.24",
                     "1/2/06", "1021.76"};
const Cells kBuy = {"XYZ",  "XYZ MINING                    ",
                    "Buy",  "1/9/07",
                    "C123", "2.25",
                    "100",  "30.00",
                    "3.00", "258.00",
                    "",     ""};

TEST_F(TransRepTest, FromTheMenuReLaidTwiceAndBackToTheReport) {
  input::choose(main().mnuTR);
  // The period window is not modal: the menu choice returns with it open, so it is found by name
  // and answered here instead of in a handler.
  auto* period = static_cast<FinYear*>(app.find("FinYear"));
  ASSERT_NE(period, nullptr);
  input::click(period->Check1[1]);
  period->Text1.setText("1/7/07");
  period->Text2.setText("30/6/08");
  input::click(period->Command1);
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Transaction Report 1/7/07 to 30/6/08");
  EXPECT_EQ(state->StartDateText, "1/7/07");
  EXPECT_EQ(state->EndDateText, "30/6/08");
  // Units moved within the period, not units held: the sale of 500 gives -500 although 1000 ABC
  // remain.
  const Cells abcTotal = {"Total", "Holding", "", "", "", "", "-500", "", "", "", "", ""};
  const Cells xyzTotal = {"Total", "Holding", "", "", "", "", "100", "", "", "", "", ""};
  const std::vector<Cells> report = {kSell, abcTotal, kBuy, xyzTotal};
  // Used for the first build and again after Report Format, so both are held to the same rows. An
  // ASSERT inside a lambda leaves only the lambda; the test itself goes on.
  const auto expectReport = [&] {
    ASSERT_EQ(w->SS1.maxRow(), 4);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(row(r), report[r - 1]) << "row " << r;
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(w->SS1.colHidden(c), c >= 11) << c;
    EXPECT_EQ(w->SS1.cellColor(1, 7), 192);
    EXPECT_EQ(w->SS1.cellColor(1, 6), w->SS1.cellColor(3, 6));
    EXPECT_EQ(w->SS1.cellStyle(1, 1).hAlign, 3);
    EXPECT_EQ(w->SS1.cellStyle(1, 2).hAlign, 2);
    EXPECT_EQ(w->SS1.cellStyle(1, 3).hAlign, 3);
    EXPECT_EQ(w->SS1.cellStyle(1, 12).hAlign, 4);
  };
  expectReport();
  // The set-up fits the row heights after the build; Report Format must not make them grow.
  const int totalHeight = w->SS1.rowHeight(2);
  EXPECT_EQ(w->SS1.rowHeight(4), totalHeight);
  EXPECT_EQ(w->SS1.selStartRow(), 1);
  EXPECT_EQ(w->SS1.selStartCol(), 2);
  EXPECT_TRUE(w->csBS.visible());

  const Cells blank(12);
  // The re-lay reads its rows back from a work file field by field, the names trimmed.
  const auto trimmedName = [](Cells c) {
    // For a name of nothing but blanks, find_last_not_of gives npos, and adding 1 wraps to 0, so
    // the whole text is erased as it should be.
    c[1].erase(c[1].find_last_not_of(' ') + 1);
    return c;
  };
  // Purchases come first, then sales, each group with its totals and a blank row. The holding
  // totals of the first layout are gone, and the sales total also adds up the buy costs, 1021.76.
  const std::vector<Cells> relaid = {
      trimmedName(kBuy),
      {"", "Total BUYS", "", "", "", "", "", "30.00", "3.00", "258.00", "", ""},
      blank,
      trimmedName(kSell),
      {"", "Total SELLS", "", "", "", "", "", "19.95", "1.81", "1528.24", "", "1021.76"},
      blank};
  // The second use starts from a grid that already holds totals and blank rows. It must give the
  // same six rows and not take those for transactions.
  for (int use = 1; use <= 2; ++use) {
    input::choose(w->csBS);
    ASSERT_EQ(w->SS1.maxRow(), 6) << use;
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(row(r), relaid[r - 1]) << "use " << use << " row " << r;
    EXPECT_FALSE(w->SS1.colHidden(11));
    EXPECT_FALSE(w->SS1.colHidden(12));
    EXPECT_EQ(w->SS1.cellColor(4, 10), 192);
  }
  host.onModal("ReportForm", [](ui::Form& f) { input::closeBox(f); });
  // Report Format goes back to the first layout: four rows, the names padded again and columns 11
  // and 12 hidden once more.
  input::choose(w->csFmtRep);
  expectReport();
  EXPECT_EQ(w->SS1.rowHeight(2), totalHeight);
  EXPECT_EQ(w->SS1.rowHeight(4), totalHeight);
  input::choose(w->csExit);
  EXPECT_EQ(window(), nullptr);
  EXPECT_NE(files::getSetting(state->RegAppName, state->RegSection, "TransRep", "(none)"),
            "(none)");
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(TransRepTest, TooFewRowsAndAnUnreadableFile) {
  // One purchase and its total: the notice, and the report as it was.
  files_test::writeBytes(folder.dir() + "data/Smith.Equ", image(lot("ABC", "20070315", 1000, 10)));
  state->ReportType = "TransRep";
  state->AllTransactions = true;
  sys->showForm("COStatus");
  COStatus* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Transaction Report  - All Transactions");
  // Taken before csBS is used, so the comparison after the notice shows that no row was disturbed.
  const auto before = std::make_pair(row(1), row(2));
  host.expectMessage("Not enough transactions", ui::vbOK);
  input::choose(w->csBS);
  EXPECT_EQ(std::make_pair(row(1), row(2)), before);
  EXPECT_EQ(row(1)[3], "15/3/07");
  // The two columns are shown even though the new layout was refused; the rows alone stay as they
  // were.
  EXPECT_FALSE(w->SS1.colHidden(11));
  EXPECT_FALSE(w->SS1.colHidden(12));
  input::choose(w->csExit);
  // A folder where the trading file should be: one error report, no rows, the window usable.
  std::filesystem::remove(folder.dir() + "data/Smith.Equ");
  std::filesystem::create_directories(folder.dir() + "data/Smith.Equ");
  // Needed again because closing the first window emptied the name.
  state->ReportType = "TransRep";
  host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nSmith.Equ is not an "
      "ordinary file",
      ui::vbOK);
  // Switched off first, since otherwise the check that the failed build turns the menus on would
  // pass without it doing anything.
  services::MenusOff(*sys);  // as the period dialog leaves them
  sys->showForm("COStatus");
  w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SS1.maxRow(), 1);
  // Round brackets make twelve empty texts. With braces this would be a list holding 12 as an
  // element, which is not a text.
  EXPECT_EQ(row(1), Cells(12));
  // The failed build hands the menus back; the window stays to be closed.
  EXPECT_TRUE(main().mnuReports.enabled());
  input::choose(w->csExit);
  EXPECT_EQ(window(), nullptr);
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
}  // namespace reports
