// Every window the program defines, as it is designed (made fresh, never loaded): whether it is
// a child inside the main window or a window of its own, its border, and the buttons of its
// frame (control box, minimise, maximise). One row a window, as the system's own description of
// each window gives them; where that says nothing of a property, the row holds the common
// default the window keeps. A window defined with no row, or a row naming no window, fails too.
//
// Kind: Child, a child inside the main window; Own, a window of its own that some caller shows
// without waiting for it; Modal, a window of its own that every caller waits for. The last two
// look alike to the runtime (a caller decides when it shows a window), so only whether a
// window is a child is read from the form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/records.h"
#include "core/shared_lists.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "program/program.h"
#include "program/system_rows_support.h"
#include "services/tasks.h"
#include "shell/booted.h"

namespace {

enum class Kind { Child, Own, Modal };

struct Frame {
  const char* name;
  Kind kind;
  int border;
  bool controlBox, minButton, maxButton;
};

constexpr int Single = ui::bsFixedSingle, Sizable = ui::bsSizable, Dialog = ui::bsFixedDialog;
constexpr Kind Child = Kind::Child, Own = Kind::Own, Modal = Kind::Modal;

// name, kind, border, control box, minimise, maximise
const Frame kFrames[] = {
    // The shell.
    {"Logo", Own, Single, false, false, false},
    {"Main", Own, Sizable, true, true, true},
    {"PFSelection", Child, Single, false, false, false},
    {"RemLocks", Child, Dialog, true, false, false},
    {"TaskBox", Own, Dialog, false, false, false},
    {"RecSav", Own, Sizable, false, false, false},
    {"AbtZerb", Child, Dialog, true, false, false},
    {"DefFY", Modal, Sizable, true, false, false},
    {"Recalc", Modal, Dialog, false, false, false},
    {"Instruct", Child, Sizable, true, false, false},
    {"Password", Modal, Dialog, false, false, false},
    {"Pref", Child, Single, true, true, false},
    {"PFPath", Child, Dialog, true, false, false},
    {"Locate", Modal, Dialog, true, false, false},
    {"PortList", Modal, Dialog, false, true, true},
    // Reference lists.
    {"BrokerH", Own, Dialog, false, false, false},
    {"Broker1", Own, Sizable, false, true, true},
    {"DivHeads", Modal, Dialog, false, false, false},
    {"SpLoss", Modal, Sizable, true, false, false},
    {"SRNO", Modal, Dialog, true, false, false},
    {"Broker3", Own, Sizable, true, false, true},
    {"IndClassQEL", Child, Sizable, true, true, true},
    {"ReportGPS", Child, Sizable, true, true, true},
    {"ASXList", Child, Single, true, false, false},
    {"MasterUp", Modal, Dialog, true, false, false},
    // Data entry.
    {"NewASX", Modal, Dialog, true, false, false},
    {"PFData", Child, Dialog, false, false, false},
    {"BuyList", Modal, Dialog, false, false, false},
    {"Shorts", Modal, Sizable, true, true, true},
    {"InstList", Modal, Dialog, true, true, true},
    {"InstType", Modal, Dialog, true, false, false},
    // Market values.
    {"StaticMV", Child, Single, true, false, false},
    {"MVSel", Own, Dialog, true, false, false},
    {"MVDelete", Child, Single, true, false, false},
    {"MPrice", Child, Sizable, true, false, false},
    {"MVMsg", Child, Single, false, false, false},
    {"OpenZerb", Modal, Dialog, true, false, false},
    {"SaveZerb", Modal, Dialog, true, false, false},
    {"MVUpdat1", Child, Single, false, false, false},
    {"MVKB", Modal, Dialog, true, false, false},
    {"SMPath", Modal, Dialog, false, false, false},
    {"MVText", Child, Single, false, false, false},
    {"MVNelro", Modal, Dialog, false, false, false},
    {"VekPath", Modal, Dialog, false, false, false},
    // The report framework.
    {"PFonts", Own, Dialog, false, false, false},
    {"PrintZerb", Modal, Dialog, true, false, false},
    {"F1Size", Modal, Dialog, false, false, false},
    {"QELPage", Own, Single, true, false, false},
    {"GetDate", Modal, Dialog, false, false, false},
    {"SelectDate", Modal, Single, true, false, false},
    {"ReportForm", Modal, Single, true, false, false},
    {"RFormat", Own, Dialog, true, false, false},
    {"SaveExl", Modal, Dialog, true, false, false},
    {"FinYear", Own, Dialog, false, false, false},
    {"ReportYear", Own, Dialog, true, false, false},
    {"ReportQtr", Modal, Dialog, false, false, false},
    {"StatDt", Modal, Dialog, false, false, false},
    {"DateRange", Modal, Dialog, true, false, false},
    {"OldPort", Modal, Dialog, true, false, false},
    // The report windows.
    {"Status", Child, Single, true, false, true},
    {"COStatus", Child, Single, true, false, true},
    {"BkgInx", Modal, Dialog, true, false, false},
    // Equity upkeep.
    {"Adjust", Child, Single, true, false, false},
    {"AdjList", Own, Single, true, false, false},
    {"FindInv", Child, Single, true, false, true},
    {"CodeChg", Child, Single, true, false, false},
    {"ConfirmDiv", Child, Sizable, true, true, true},
    {"IndexNos", Child, Sizable, true, true, true},
    {"IndexUp", Child, Single, false, true, true},
    {"TransEdit", Modal, Dialog, true, false, false},
    // Options.
    {"OptData", Child, Dialog, true, false, false},
    {"OptBuys", Own, Dialog, true, false, false},
    {"OptTrans", Child, Single, true, false, true},
    // The cash book and the banks.
    {"COA", Child, Single, true, false, false},
    {"GLEntry", Child, Single, true, false, false},
    {"GLSplit", Child, Single, true, false, false},
    {"CBBankList", Own, Single, true, false, false},
    {"BankRecon", Child, Sizable, true, false, true},
    {"BankAC", Child, Sizable, true, true, true},
    {"BankList", Child, Single, true, false, false},
    // The transaction lists.
    {"TLType", Own, Dialog, false, false, false},
    {"TranCode", Child, Single, false, false, false},
    {"DataList", Child, Single, true, false, true},
    // Maintenance.
    {"Clearance", Child, Single, true, false, false},
    {"PFFiles", Child, Dialog, true, false, false},
    {"PFBak", Child, Dialog, false, false, false},
    {"Mortgage", Child, Dialog, true, false, false},
    {"combine", Child, Dialog, false, false, false},
    {"PFCopy", Child, Dialog, true, false, false},
    // Property and deposits.
    {"Property", Child, Sizable, true, true, true},
    {"Deposits", Child, Sizable, true, true, true},
    {"PropExpList", Modal, Single, true, false, false},
    // The selective lists.
    {"THType", Own, Dialog, true, false, false},
    {"DataLstX", Child, Single, true, false, true},
};

}  // namespace

TEST(WindowFrames, EveryWindowIsFramedAsItsRowSays) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); });
  std::map<std::string, const Frame*> rows;
  for (const Frame& f : kFrames) EXPECT_TRUE(rows.emplace(f.name, &f).second) << f.name;
  for (const std::string& name : d.app.definedNames()) {
    auto row = rows.find(name);
    if (row == rows.end()) {
      ADD_FAILURE() << name << " has no row";
      continue;
    }
    const Frame& want = *row->second;
    rows.erase(row);
    std::unique_ptr<ui::Form> form = d.app.design(name);
    ASSERT_TRUE(form) << name;
    EXPECT_EQ(form->mdiChild(), want.kind == Kind::Child) << name << ": child of the main window";
    EXPECT_EQ(form->borderStyle(), want.border) << name << ": border";
    EXPECT_EQ(form->controlBox(), want.controlBox) << name << ": control box";
    EXPECT_EQ(form->minButton(), want.minButton) << name << ": minimise button";
    EXPECT_EQ(form->maxButton(), want.maxButton) << name << ": maximise button";
  }
  for (const auto& [name, row] : rows) ADD_FAILURE() << name << " is not a window of the program";
}

// Every window whose own description gives its size stands that size outside, its frame
// included, once loaded over a main window of the size a first start gives it (9045 x 6645
// twips, centred on a screen of 15360 x 11520 at 3158, 2438, whose room for a child is 5475 high
// and 8865 wide); only a window described by its inside ("inner size", "inner area", "client
// area") has that inside, in a frame the test host takes to be 120 x 405 until a desktop
// measures it. A window stands larger than its size only where that frame would cut what a
// control it lays out shows (a box, a button's face, a caption as far as its text): it grows by
// what is cut and no more (the figures worked from the control's own place below); a control's
// empty space is cut freely. Its place is the one its description gives, where it gives one.
namespace {

// Given: at `left`, `top`; Corner: at the top left of the main window's inside; Centred: on the
// screen; OverMain: centred across the screen, its top at the main window's top plus its height
// less the room for a child; Beside: at the right edge of the window `beside` (loaded first),
// at the top; Free: placed by its caller; Designed: as built, not loaded.
enum class At { Given, Corner, Centred, OverMain, Beside, Free, Designed };

struct Size {
  const char* name;
  const char* given;  // what the window's description gives
  int width, height;  // outside, frame included; 0 where the description gives none
  At at;
  int left = 0, top = 0;         // for At::Given
  const char* beside = nullptr;  // for At::Beside
};

constexpr int kScreenW = 15360, kScreenH = 11520;
constexpr int kMainLeft = 3158, kMainTop = 2438, kMainH = 6645, kRoom = 5475;

const Size kSizes[] = {
    // The shell.
    {"Logo", "4890 x 4755, centred", 4890, 4755, At::Centred},
    {"Password", "3195 x 1515, over the main window", 3195, 1515, At::OverMain},
    {"RecSav", "3015 x 1065, centred", 3015, 1065, At::Centred},
    {"AbtZerb", "4935 x 5190, at the top left of the main window's inside", 4935, 5190, At::Corner},
    {"PFPath", "6075 x 3270, at the top left of the main window's client area", 6075, 3270,
     At::Corner},
    {"PFSelection", "6075 wide, 4200 high, at the top left", 6075, 4200, At::Corner},
    // Reference lists.
    {"SRNO", "inner size 4665 x 5505, centred", 4665 + 120, 5505 + 405, At::Centred},
    // The grid at 90, 45, 6945 x 5100 reaches past the inside of 6960 x 4815: to 7035 across,
    // 5145 down.
    {"ASXList", "7080 x 5220 (as a picker), at the top left", 7035 + 120, 5145 + 405, At::Corner},
    // The choices at 300, 4050 wide, show their captions within the inside of 4560; the hidden
    // bar is none; the buttons at 1590 and 1575, 390 high, end at 1980, past the inside's 1695.
    {"MasterUp", "4680 by 2100, centred", 4680, 1980 + 405, At::Centred},
    {"Broker3", "inner area 9870 by 3390, centred", 9870 + 120, 3390 + 405, At::Centred},
    {"ReportGPS", "4935 high as designed, at the top, beside the classifications", 8865 / 2, 4935,
     At::Beside, 0, 0, "IndClassQEL"},
    // Market values.
    {"MVMsg", "4005 by 2535, a thin border and no title, at the top, beside the prices", 4005, 2535,
     At::Beside, 0, 0, "MPrice"},
    {"MVUpdat1", "5415 by 3735 as designed, at the top left", 5415, 3735, At::Corner},
    // The second choice's caption needs 4344 (the round button, the gap and 4044 of text), so
    // the choices and the boxed note below them at 120 are 4464 wide: the note ends at 4584,
    // past the inside's 4155.
    {"MVKB", "4275 by 2760, centred", 4584 + 120, 2760, At::Centred},
    // The grid at 90, 4155 wide, ends at 4245, past the inside's 4170.
    {"StaticMV", "4290 wide, the child room high, at the top left", 4245 + 120, kRoom, At::Corner},
    {"MVText", "6585 wide as designed, 5145 high, at the top left", 6585, 5145, At::Corner},
    // The two folder choices at 855, 3840 wide, end at 4695, past the inside's 4635, but their
    // captions (no folder named) end long before: nothing shown is cut.
    {"MVNelro", "4755 by 4740, over the main window", 4755, 4740, At::OverMain},
    // SAVE and Cancel at 2520, 330 high, end at 2850, past the inside's 2610.
    {"VekPath", "5865 x 3015, centred", 5865, 2850 + 405, At::Centred},
    {"SMPath", "6885 by 1950 as designed, centred", 6885, 1950, At::Centred},
    // The report framework.
    {"OldPort", "4680 x 2595, centred", 4680, 2595, At::Centred},
    // Equity upkeep.
    // Show Instructions at 5625, 285 high, ends at 5910, past the inside's 5550.
    {"Adjust", "8835 wide and 5955 high, at the top left", 8835, 5910 + 405, At::Corner},
    // Its load reads the portfolio's adjustments: the window as designed.
    {"AdjList", "9255 by 5340", 9255, 5340, At::Designed},
    // Children that give no size of their own, placed at the top left.
    {"FindInv", "the child room, at the top left", 8865, kRoom, At::Corner},
    {"CodeChg", "at the top left, as designed", 6435, 5220, At::Corner},
    {"IndexNos", "at the top left, as designed", 5400, 6300, At::Corner},
    {"IndexUp", "at the top left, as designed", 7935, 5730, At::Corner},
    {"ConfirmDiv", "at the top left, the child room less the status panel high", 9600, kRoom - 420,
     At::Corner},
    {"TransEdit", "8775 x 5910, the main window's left, 1100 below its top, the room high", 8775,
     kRoom, At::Given, kMainLeft, kMainTop + 1100},
    // Options.
    {"OptData", "8220 by 5415, at the top left", 8220, 5415, At::Corner},
    {"OptBuys", "7995 by 2925", 7995, 2925, At::Free},
    // The cash book and the banks.
    {"GLSplit", "8235 by 4995", 8235, 4995, At::Free},
    // OK at 3375, 330 high, ends at 3705, past the inside's 3405.
    {"CBBankList", "4005 by 3810, centred", 4005, 3705 + 405, At::Centred},
    // Its load asks for the bank account first: the window as designed.
    {"BankRecon", "6570 wide", 6570, 6000, At::Designed},
    // Property.
    // The list at 90, 2940 wide, ends at 3030, past the inside's 3015; Save List at 5400, 330
    // high, ends at 5730, past the inside's 5400.
    {"PropExpList", "3135 by 5805, over the main window", 3030 + 120, 5730 + 405, At::OverMain},
    // The selective lists.
    {"THType", "client area 2565 by 2100, centred", 2565 + 120, 2100 + 405, At::Centred},
    // Maintenance.
    // The boxed advice at 90, 6630 wide, ends at 6720, past the inside's 6705; the buttons at
    // 4185, 375 high, end at 4560, past the inside's 4260.
    {"Clearance", "6825 by 4665, at the top left", 6720 + 120, 4560 + 405, At::Corner},
    // The file list at 45, 3405 high, ends at 3450, past the inside's 3180.
    {"PFBak", "7320 x 3585, at the top left", 7320, 3450 + 405, At::Corner},
    // The right-hand box at 3735, 3525 wide, ends at 7260, past the inside's 7245; the title
    // line at 45, 7260 wide, ends further, but its centred text, without a box, long before;
    // Reset at 4365, 285 high, ends at 4650, past the inside's 4380.
    {"combine", "7365 x 4785, at the top left", 7260 + 120, 4650 + 405, At::Corner},
    // The buttons at 2880, 360 high, end at 3240, past the inside's 3000.
    {"PFCopy", "4905 x 3405, at the top left", 4905, 3240 + 405, At::Corner},
    // The folder's boxed value label at 765, 3435 wide, ends at 4200, past the inside's 4170;
    // CLOSE at 3420, 315 high, ends at 3735, past the inside's 3450.
    {"PFFiles", "4290 by 3855", 4200 + 120, 3735 + 405, At::Corner},
    // The right-hand frame at 4590, 3375 wide, ends at 7965, past the inside's 7935; the frames
    // at 90, 3015 high, end at 3105, past the inside's 2865.
    {"Mortgage", "8055 by 3270", 7965 + 120, 3105 + 405, At::Corner},
    // The small dialogs over the main window, whose size is their design's.
    {"PFonts", "over the main window", 0, 0, At::OverMain},
    {"DivHeads", "over the main window", 0, 0, At::OverMain},
    {"SpLoss", "over the main window", 0, 0, At::OverMain},
    {"DefFY", "over the main window", 0, 0, At::OverMain},
    {"OpenZerb", "over the main window", 0, 0, At::OverMain},
    // Windows centred on the screen, whose size is their design's.
    {"SaveZerb", "centred", 0, 0, At::Centred},
    {"Locate", "centred", 0, 0, At::Centred},
    {"BuyList", "centred", 0, 0, At::Centred},
    {"Shorts", "centred", 0, 0, At::Centred},
    {"NewASX", "centred", 0, 0, At::Centred},
    {"TLType", "centred", 0, 0, At::Centred},
    {"GetDate", "centred", 0, 0, At::Centred},
    {"MVSel", "centred", 0, 0, At::Centred},
    {"Recalc", "centred", 0, 0, At::Centred},
    {"RFormat", "centred", 0, 0, At::Centred},
    {"ReportForm", "centred", 0, 0, At::Centred},
    {"PrintZerb", "centred", 0, 0, At::Centred},
    {"DateRange", "centred", 0, 0, At::Centred},
    {"ReportYear", "centred", 0, 0, At::Centred},
    {"StatDt", "centred", 0, 0, At::Centred},
    {"BkgInx", "centred", 0, 0, At::Centred},
};

}  // namespace

TEST(WindowFrames, EveryWindowStandsTheSizeAndPlaceItsDescriptionGives) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); });
  // The codes list as a picker lists a code.
  core::ASXCodeRecord code;
  code.Code = "BHP";
  code.Name = "BHP LIMITED";
  std::filesystem::create_directories(d.sys->state.PortfolioDataFolder);
  std::ofstream(d.sys->state.PortfolioDataFolder + "ASXCodes.lst", std::ios::binary)
      << code.write();
  // The expense descriptions list lists one.
  std::ofstream(core::SharedList::Expenses(d.sys->state).path(), std::ios::binary) << "Rates\r\n";
  const ui::Form& main = d.sys->frame().window();
  ASSERT_EQ(main.left(), kMainLeft);
  ASSERT_EQ(main.top(), kMainTop);
  ASSERT_EQ(main.height(), kMainH);
  for (const Size& row : kSizes) {
    SCOPED_TRACE(std::string(row.name) + ": " + row.given);
    std::unique_ptr<ui::Form> designed;
    if (row.at == At::Designed) designed = d.app.design(row.name);
    // The prices window beside its message opens no file, as the price update shows it.
    if (row.beside && std::string(row.beside) == "MPrice") d.sys->state.DialogCode = 64;
    ui::Form* beside = row.beside ? d.app.form(row.beside) : nullptr;
    ASSERT_TRUE(beside || !row.beside);
    ui::Form* form = designed ? designed.get() : d.app.form(row.name);
    ASSERT_TRUE(form);
    if (row.width) {
      EXPECT_EQ(form->width(), row.width);
    }
    if (row.height) {
      EXPECT_EQ(form->height(), row.height);
    }
    switch (row.at) {
      case At::Corner:
        EXPECT_EQ(form->left(), 0);
        EXPECT_EQ(form->top(), 0);
        break;
      case At::Centred:
        EXPECT_EQ(form->left(), kScreenW / 2 - form->width() / 2);
        EXPECT_EQ(form->top(), kScreenH / 2 - form->height() / 2);
        break;
      case At::OverMain:
        EXPECT_EQ(form->left(), kScreenW / 2 - form->width() / 2);
        EXPECT_EQ(form->top(), kMainTop + kMainH - kRoom);
        break;
      case At::Beside:
        EXPECT_EQ(form->left(), beside->width());
        EXPECT_EQ(form->top(), 0);
        break;
      case At::Given:
        EXPECT_EQ(form->left(), row.left);
        EXPECT_EQ(form->top(), row.top);
        break;
      case At::Free:
      case At::Designed: break;
    }
    if (!designed) form->unload();
    if (beside) beside->unload();
  }
}

// Controls whose window's description gives their place or size, read from the window as it
// stands once loaded (where its load places them) or as designed: one row a control, naming
// only what the description gives (kFree where it gives nothing).
namespace {

constexpr int kFree = -1;

struct Place {
  const char* window;
  const char* control;
  int left, top, width, height;
  bool loaded = false;  // the window's load places it
  int index = -1;       // the member of a control array
};

const Place kPlaces[] = {
    // The data-entry window.
    {"PFData", "Label29", 6030, 0, 1170, 465},
    {"PFData", "Label16", 1575, 825, 2220, 225},
    {"PFData", "Label33", 1650, 1665, 825, 420},
    {"PFData", "Label31", 180, 4665, kFree, kFree},
    {"PFData", "Label32", 1635, 4665, 1140, 195},
    {"PFData", "Text9", 3960, 2430, kFree, kFree},
    {"PFData", "Text13", 3960, 3495, kFree, kFree},
    {"PFData", "Text14", 6270, 2430, kFree, kFree},
    {"PFData", "Text27", 6270, 3510, kFree, kFree},
    // The equity adjustments: the ratio's caption, "New share(s) for every" whole.
    {"Adjust", "Label2", 3330, 1215, 1680, 240},
    // The search of all portfolios: the grid keeps its top whatever the room.
    {"FindInv", "SS1", 135, 675, kFree, kFree, true},
    // The equity adjustments: the ratio, the running totals and the grid as placed, the totals'
    // captions reaching under the right-aligned figures' empty left ends.
    {"Adjust", "Label1", 1935, 1215, 600, 240},
    {"Adjust", "Text2", 4995, 1170, 555, 285},
    {"Adjust", "Label13", 6210, 945, 1140, 240},
    {"Adjust", "Label11", 7290, 945, 1185, 240},
    {"Adjust", "Label14", 6210, 1215, 1140, 240},
    {"Adjust", "Label12", 7290, 1215, 1185, 240},
    {"Adjust", "Label15", 6210, 1485, 915, 240},
    {"Adjust", "Label10", 3735, 1935, 4020, 240},
    {"Adjust", "SS1", 45, 2205, 8610, 2760},
    // The search of all portfolios: the code's caption, and the date box under the price box.
    {"FindInv", "Label1", 135, 90, 420, 240},
    {"FindInv", "Text2", 4095, 360, 1095, 285, false, 1},
    // The search of all portfolios: the grid as loaded, 0.99 of the window's 8865 wide.
    {"FindInv", "SS1", 135, 675, 8776, kFree, true},
    // The cash book: the account names beside their boxes, as high as the boxes.
    {"GLEntry", "Label1", 2430, 5130, 3480, 285, false, 3},
    {"GLEntry", "Label1", 2430, 5400, 3480, 285, false, 4},
};

}  // namespace

TEST(WindowFrames, EveryControlStandsWhereItsDescriptionPutsIt) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); });
  for (const Place& row : kPlaces) {
    SCOPED_TRACE(std::string(row.window) + "." + row.control);
    std::unique_ptr<ui::Form> designed;
    if (!row.loaded) designed = d.app.design(row.window);
    ui::Form* form = designed ? designed.get() : d.app.form(row.window);
    ASSERT_TRUE(form);
    const ui::Control* c = form->control(row.control, row.index);
    ASSERT_TRUE(c);
    for (auto [given, seen, what] :
         {std::tuple{row.left, c->left(), "left"}, std::tuple{row.top, c->top(), "top"},
          std::tuple{row.width, c->width(), "width"},
          std::tuple{row.height, c->height(), "height"}})
      if (given != kFree) {
        EXPECT_EQ(seen, given) << what;
      }
    if (!designed) form->unload();
  }
}

// Windows whose place or size comes as they load over data, or as a person works them, each
// driven from the main menu on a fresh start (the main window at 3158, 2438, 9045 x 6645, its
// room for a child 8865 wide and 5475 high, so that a dialog over it stands at 3608): `stands
// FORM LEFT TOP WIDTH HEIGHT`, "-" for a figure its description does not give, "centre" for
// the screen's middle (15360 x 11520) by the window's own size.
namespace {

// The cash book on, with a chart, a cash book and an audit list for "Growth".
constexpr const char* kCashBook =
    "copy fixtures/bankrec/Y08.CB root/didered/pfdata/Growth.CB\n"
    "copy fixtures/bankrec/Y08.AL root/didered/pfdata/Growth.AL\n"
    "write root/didered/pfdata/Growth.Coa \"100,H,Cash at Bank\\r\\n101,A,Cheque "
    "Account\\r\\n200,H,Income\\r\\n\"\n"
    "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
    "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELDefault]\\r\\nCashBook=True\\r\\n\"\n"
    "today 2008-07-15\nrestart\n";

const program_test::SystemRow kAsLoaded[] = {
    {"Main", "9045 x 6645 at a first start, centred", "", "stands Main 3158 2438 9045 6645"},
    {"BankRecon", "6570 wide, the child room high, at the top left", kCashBook,
     R"(menu mnuBnkRec
click CBBankList.Command1
expect BankRecon visible true
stands BankRecon 0 0 6570 5475)"},
    {"AdjList", "9255 by 5340, centred", "",
     R"(menu mnuAdj
click Adjust.Command4
expect AdjList visible true
stands AdjList 3053 3090 9255 5340)"},
    {"PFSelection", "6075 wide, 5400 high with its edit strip open, at the top left", "",
     R"(menu mnuSelPort
expect PFSelection visible true
stands PFSelection 0 0 6075 4200
click PFSelection.Command1(1)
stands PFSelection 0 0 6075 5400)"},
    {"ASXList", "the codes list: at the top left, the child room high",
     "write root/didered/pfdata/ASXCodes.lst \"NAB   National                       5       "
     "                                                           \"",
     R"(menu mnuASX
expect ASXList visible true
stands ASXList 0 0 - 5475)"},
    {"DivHeads", "over the main window", "",
     R"(menu mnuPref
click Pref.Picture1(0)
expect DivHeads visible true
stands DivHeads centre 3608 - -
click DivHeads.Command2)"},
    {"PFonts", "over the main window", "",
     R"(menu mnuPref
click Pref.Picture1(3)
expect PFonts visible true
stands PFonts centre 3608 - -
click PFonts.Command4)"},
    {"DefFY", "over the main window", "",
     R"(menu mnuPref
click Pref.Picture1(4)
expect DefFY visible true
stands DefFY centre 3608 - -
close DefFY)"},
    {"ReportQtr", "the quarter dialog after the year's, both centred",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart",
     R"(menu mnuProQ
stands ReportYear centre centre - -
select ReportYear.List1 "30/6/2008"
click ReportYear.Command1(0)
stands ReportQtr centre centre - -
click ReportQtr.Command1(0)
expect Property visible true)"},
    // Children sized to the main window's room for a child.
    {"IndClassQEL", "at the top left, the child room high", "",
     R"(menu mnuIndCls
expect IndClassQEL visible true
stands IndClassQEL 0 0 - 5475)"},
    {"GLEntry", "the child room high, two thirds of its width, at the top", kCashBook,
     R"(menu mnuGenLed
expect GLEntry visible true
stands GLEntry - 0 5910 5475)"},
    // Over the foot of the cash-book entry window: as wide as it, its top 4995 + 120 above the
    // entry window's foot (5475 - 5115), at the chart window's right edge.
    {"GLSplit", "4995 high, over the lower part of the cash-book entry window", kCashBook,
     R"(menu mnuGenLed
expect GLEntry visible true
click GLEntry.Command2
expect GLSplit visible true
stands GLSplit - 360 5910 4995)"},
    {"BankAC", "the child room, at the top left",
     "copy fixtures/banks/three.Dat root/didered/pfdata/Growth.BNK",
     R"(menu mnuBanklist
cell BankList.SS1 1 3 click
menu blOpen
expect BankAC visible true
stands BankAC 0 0 8865 5475)"},
    {"DataList", "the child room, at the top left",
     "copy transaction_lists.home/root/didered/pfdata/Growth.Equ root/didered/pfdata/\n"
     "copy transaction_lists.home/root/didered/pfdata/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Command1
expect DataList visible true
stands DataList 0 0 8865 5475)"},
    {"DataLstX", "the child room, at the top left",
     "copy fixtures/selective/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/selective/Growth.Div root/didered/pfdata/",
     R"(menu mnuTransHist
expect DataLstX visible true
stands DataLstX 0 0 8865 5475)"},
    {"Status", "the child room, at the top left",
     "copy fixtures/status/Smith.Equ root/didered/pfdata/Growth.Equ\n"
     "copy fixtures/status/ASXCodes.lst root/didered/pfdata/\ntoday 2005-07-15\nrestart",
     R"(menu mnHld
expect Status visible true
stands Status 0 0 8865 5475)"},
    {"COStatus", "the child room, at the top left",
     "write .config/zerb/zerb.ini \"[QELFonts]\\r\\nPFont1=Arial\\r\\nPFont1Sz=10\\r\\n"
     "PFont2=Arial\\r\\nPFont2Sz=8\\r\\n[QELBank]\\r\\nBankON=True\\r\\n\"\nrestart",
     R"(menu mnuBnkAcBal
expect COStatus visible true
stands COStatus 0 0 8865 5475)"},
    {"OptTrans", "the child room, at the top left",
     "copy fixtures/optlist/Growth.Opt root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option4
click TLType.Command1
expect OptTrans visible true
stands OptTrans 0 0 8865 5475)"},
    {"Property", "the child room, at the top left",
     "copy fixtures/property/Growth.Pro root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/",
     R"(menu mnuTransList
click TLType.Option3
click TLType.Command1
expect Property visible true
stands Property 0 0 8865 5475)"},
    {"Deposits", "the child room, at the top left",
     "copy fixtures/property/Growth.Equ root/didered/pfdata/\n"
     "copy fixtures/property/Growth.Dep root/didered/pfdata/\n"
     "copy fixtures/property/MisCodes.DAT root/didered/pfdata/\ntoday 2008-07-20\nrestart",
     R"(menu mnuIBDep
click FinYear.Check1(1)
set FinYear.Text1 "1/7/07"
set FinYear.Text2 "30/6/08"
click FinYear.Command1
expect Deposits visible true
stands Deposits 0 0 8865 5475)"},
    {"MPrice", "half the child room wide, the room high, at the top left",
     "mkdir root/didered/pfvals\nwrite root/didered/pfvals/05Mar01.mv \"BHP,12.50\\r\\n\"",
     R"(menu mnTMV
expect OpenZerb visible true
stands OpenZerb centre 3608 - -
set OpenZerb.Text1 "05Mar01.mv"
click OpenZerb.Command1
expect MPrice visible true
stands MPrice 0 0 4432 5475)"},
};

class WindowsAsLoaded : public testing::TestWithParam<program_test::SystemRow> {};

TEST_P(WindowsAsLoaded, StandAsTheirDescriptionsGive) { program_test::ExpectRowHolds(GetParam()); }

INSTANTIATE_TEST_SUITE_P(WindowFrames, WindowsAsLoaded, testing::ValuesIn(kAsLoaded),
                         program_test::RowName);

}  // namespace
