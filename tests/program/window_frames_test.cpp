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

#include <map>
#include <memory>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "program/program.h"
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

// Where the windows that place themselves stand once loaded, over a main window of the size a
// first start gives it (9045 x 6645 twips, centred on a screen of 15360 x 11520 at 3158, 2438),
// whose room for a child is 5475 high (less the status panel of 420 and 750) and 8865 wide.
TEST(WindowFrames, WindowsPlaceThemselvesWhereTheirRowSays) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); });
  d.sys->frame();  // the main window, loaded
  struct Place {
    const char* name;
    int left, top, width, height;
  };
  const Place places[] = {
      // Children at the top left of the main window's inner area.
      {"Adjust", 0, 0, 8835, 6435},
      {"FindInv", 0, 0, 8865, 5475},
      {"CodeChg", 0, 0, 6435, 5220},
      {"IndexNos", 0, 0, 5400, 6300},
      {"IndexUp", 0, 0, 7935, 5730},
      {"ConfirmDiv", 0, 0, 9600, 5475 - 420},
      // Centred on the screen, then its top at the main window's top and height less the room.
      // It is designed by its inside, 4755 x 4740: its outside holds a frame of 120 x 405 round
      // that.
      {"MVNelro", 7680 - (4755 + 120) / 2, 2438 + 6645 - 5475, 4875, 5145},
      // Centred on the screen, designed by its inside, 2565 x 2100.
      {"THType", 7680 - (2565 + 120) / 2, 5760 - (2100 + 405) / 2, 2685, 2505},
      // At the main window's left, 1100 below its top, as high as the room.
      {"TransEdit", 3158, 2438 + 1100, 8775, 5475},
  };
  for (const Place& p : places) {
    ui::Form* form = d.app.form(p.name);
    ASSERT_TRUE(form) << p.name;
    EXPECT_EQ(form->left(), p.left) << p.name;
    EXPECT_EQ(form->top(), p.top) << p.name;
    EXPECT_EQ(form->width(), p.width) << p.name;
    EXPECT_EQ(form->height(), p.height) << p.name;
    form->unload();
  }
  EXPECT_TRUE(d.host.failures().empty());
}
