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
// measures it. A window stands larger than its size only where a control it lays out would
// otherwise be cut: it then holds that control whole with the margin its design keeps at its
// left and top edges (the figures worked from the control's own place below). Its place is the
// one its description gives, where it gives one.
namespace {

enum class At { Given, Corner, Centred, OverMain, Free, Designed };

struct Size {
  const char* name;
  const char* given;  // what the window's description gives
  int width, height;  // outside, frame included
  At at;
  int left = 0, top = 0;  // for At::Given
};

constexpr int kScreenW = 15360, kScreenH = 11520;
constexpr int kMainLeft = 3158, kMainTop = 2438, kMainH = 6645, kRoom = 5475;

const Size kSizes[] = {
    // The shell.
    {"Logo", "4890 x 4755, centred", 4890, 4755, At::Centred},
    {"Password", "3195 x 1515", 3195, 1515, At::Free},
    {"RecSav", "3015 x 1065", 3015, 1065, At::Free},
    {"AbtZerb", "4935 x 5190, at the top left of the main window's inside", 4935, 5190, At::Corner},
    {"PFPath", "6075 x 3270, at the top left of the main window's client area", 6075, 3270,
     At::Corner},
    {"PFSelection", "6075 wide, 4200 high, at the top left", 6075, 4200, At::Corner},
    // Reference lists.
    {"SRNO", "inner size 4665 x 5505, centred", 4665 + 120, 5505 + 405, At::Centred},
    // The grid at 90, 45, 6945 x 5100 reaches past the inside of 6960 x 4815: 7035 + 45 across,
    // 5145 + 45 down.
    {"ASXList", "7080 x 5220 (as a picker), at the top left", 7035 + 45 + 120, 5145 + 45 + 405,
     At::Corner},
    // The choices, widened to 4650 at 240 so that their captions show whole, end at 4890; the
    // buttons at 1590 and 1575, 390 high, end at 1980: both past the inside of 4560 x 1695.
    {"MasterUp", "4680 by 2100, centred", 4890 + 120 + 120, 1980 + 120 + 405, At::Centred},
    {"Broker3", "inner area 9870 by 3390, centred", 9870 + 120, 3390 + 405, At::Centred},
    {"ReportGPS", "4935 high as designed, half the child room wide", 8865 / 2, 4935, At::Free},
    // Market values.
    {"MVMsg", "4005 by 2535, a thin border and no title", 4005, 2535, At::Free},
    {"MVUpdat1", "5415 by 3735 as designed, at the top left", 5415, 3735, At::Corner},
    // The choices, widened to 4695 at 120 so that the second one's capitals show whole, end at
    // 4815, past the inside's 4155.
    {"MVKB", "4275 by 2760, centred", 4815 + 120 + 120, 2760, At::Centred},
    // The grid at 90, 4155 wide, ends at 4245, past the inside's 4170.
    {"StaticMV", "4290 wide, the child room high, at the top left", 4245 + 45 + 120, kRoom,
     At::Corner},
    {"MVText", "6585 wide as designed, 5145 high, at the top left", 6585, 5145, At::Corner},
    // The two folder choices at 855, 3840 wide, end at 4695, past the inside's 4635.
    {"MVNelro", "4755 by 4740, over the main window", 4695 + 120 + 120, 4740, At::OverMain},
    // SAVE and Cancel at 2520, 330 high, end at 2850, past the inside's 2610; the frame round
    // the boxes starts at 90.
    {"VekPath", "5865 x 3015, centred", 5865, 2850 + 90 + 405, At::Centred},
    {"SMPath", "6885 by 1950 as designed, centred", 6885, 1950, At::Centred},
    // The report framework.
    {"OldPort", "4680 x 2595, centred", 4680, 2595, At::Centred},
    // Equity upkeep.
    // Show Instructions at 5625, 285 high, ends at 5910, past the inside's 5550.
    {"Adjust", "8835 wide and 5955 high, at the top left", 8835, 5910 + 45 + 405, At::Corner},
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
    // OK at 3375, 330 high, ends at 3705, past the inside's 3405; the list starts 45 in.
    {"CBBankList", "4005 by 3810, centred", 4005, 3705 + 45 + 405, At::Centred},
    // Its load asks for the bank account first: the window as designed.
    {"BankRecon", "6570 wide", 6570, 6000, At::Designed},
    // Property.
    // The list at 90, 2940 wide, ends at 3030, past the inside's 3015; Save List at 5400, 330
    // high, ends at 5730, past the inside's 5400; the heading starts 45 down.
    {"PropExpList", "3135 by 5805, over the main window", 3030 + 45 + 120, 5730 + 45 + 405,
     At::OverMain},
    // The selective lists.
    {"THType", "client area 2565 by 2100, centred", 2565 + 120, 2100 + 405, At::Centred},
    // Maintenance.
    // The advice at 90, 6630 wide, ends at 6720, past the inside's 6705; the buttons at 4185, 375
    // high, end at 4560, past the inside's 4260.
    {"Clearance", "6825 by 4665, at the top left", 6720 + 90 + 120, 4560 + 90 + 405, At::Corner},
    // The file list at 45, 3405 high, ends at 3450, past the inside's 3180.
    {"PFBak", "7320 x 3585, at the top left", 7320, 3450 + 45 + 405, At::Corner},
    // The title line at 45, 7260 wide, ends at 7305, past the inside's 7245; Reset at 4365, 285
    // high, ends at 4650, past the inside's 4380.
    {"combine", "7365 x 4785, at the top left", 7305 + 45 + 120, 4650 + 45 + 405, At::Corner},
    // The buttons at 2880, 360 high, end at 3240, past the inside's 3000.
    {"PFCopy", "4905 x 3405, at the top left", 4905, 3240 + 90 + 405, At::Corner},
    // The folder's value label at 765, 3435 wide, ends at 4200, past the inside's 4170; CLOSE
    // at 3420, 315 high, ends at 3735, past the inside's 3450.
    {"PFFiles", "4290 by 3855", 4200 + 120 + 120, 3735 + 120 + 405, At::Corner},
    // The right-hand frame at 4590, 3375 wide, ends at 7965, past the inside's 7935; the frames
    // at 90, 3015 high, end at 3105, past the inside's 2865; they start at 90.
    {"Mortgage", "8055 by 3270", 7965 + 90 + 120, 3105 + 90 + 405, At::Corner},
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
    ui::Form* form = designed ? designed.get() : d.app.form(row.name);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->width(), row.width);
    EXPECT_EQ(form->height(), row.height);
    switch (row.at) {
      case At::Corner:
        EXPECT_EQ(form->left(), 0);
        EXPECT_EQ(form->top(), 0);
        break;
      case At::Centred:
        EXPECT_EQ(form->left(), kScreenW / 2 - row.width / 2);
        EXPECT_EQ(form->top(), kScreenH / 2 - row.height / 2);
        break;
      case At::OverMain:
        EXPECT_EQ(form->left(), kScreenW / 2 - row.width / 2);
        EXPECT_EQ(form->top(), kMainTop + kMainH - kRoom);
        break;
      case At::Given:
        EXPECT_EQ(form->left(), row.left);
        EXPECT_EQ(form->top(), row.top);
        break;
      case At::Free:
      case At::Designed: break;
    }
    if (!designed) form->unload();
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
    const ui::Control* c = form->control(row.control);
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
