#pragma once
// A main window and, inside it, a child window with menus of its own over a grid, as the market
// prices window is: its menus show on the main window's bar while the grid has the keys.

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"

namespace qttest {

struct MainMenus : ui::Form {
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuExit{mnuFile, "mnuExit", "E&xit"};
  MainMenus() : ui::Form("MainMenus") {
    setMdiFrame(true);
    move(0, 0, 9045, 6645);
  }
};

struct SheetWithMenus : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  ui::Menu mvFile{*this, "mvFile", "&File"};
  ui::Menu mvClose{mvFile, "mvClose", "&Close Market Prices"};
  ui::Menu mvEdit{*this, "mvEdit", "&Edit"};
  ui::Menu mvAdd{mvEdit, "mvAdd", "&Add Row", {'A', ui::kCtrlMask}};
  SheetWithMenus() : ui::Form("SheetWithMenus") {
    setMdiChild(true);
    move(0, 0, 6000, 4000);
    SS1.move(120, 120, 5000, 3000);
    SS1.setMaxRow(3);
    SS1.setMaxCol(2);
    SS1.setAllowInCellEditing(true);
    mvClose.Click = [this] { unload(); };
    // Each activation gives the grid the keys, at its first cell.
    Activate = [this] {
      SS1.SetFocus();
      SS1.SetActiveCell(1, 1);
    };
  }
};

}  // namespace qttest
