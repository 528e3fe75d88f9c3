#pragma once
// ASXList: the ASX codes list ("ASXCodes.lst") or the miscellaneous codes list ("MisCodes.DAT")
// in a grid, to edit, add and delete rows, sort by a heading, save, print and keep up with
// the portfolios. Which list it shows is fixed when it loads (ReportType "ASXList" or
// "Miscodes"); its saves and its layout go to that list only.
//
// It is also the code picker of every window that needs a code: the asker calls AskForCode
// with where the pick goes; the row the person double-clicks, or the row clicked or moved to
// before closing the list, goes back as the fields code, name (both trimmed and upper case)
// and, from the ASX list, the class ("000"). A close without such a choice hands back the
// asker's own code where the list stands on it, and nothing otherwise; a close by the asker
// hands back nothing. An entry window's ASX pick only hides the list: it goes on picking for
// that window until it unloads, and an unload then hands nothing back once the asker's box
// no longer holds the code last picked (the person typed another since).
#include <optional>
#include <string>
#include <vector>

#include "core/sorts.h"
#include "lists/codes_list.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "services/picker.h"

namespace core {
struct State;
}
namespace services {
class System;
}
namespace ui {
class Label;
class TextBox;
}  // namespace ui

namespace lists {

class ASXList : public ui::Form {
 public:
  static constexpr const char* kPickerName = "ASXList";

  explicit ASXList(services::System& sys);

  ui::Grid SS1{*this, "SS1"};

  ui::Menu axFile{*this, "axFile", "&File"};
  ui::Menu axSave{axFile, "axSave", "&Save"};
  ui::Menu axPrint{axFile, "axPrint", "&Print"};
  ui::Menu axSep1{axFile, "axSep1", "-"};
  ui::Menu axClose{axFile, "axClose", "&Close"};
  ui::Menu axEdit{*this, "axEdit", "&Edit"};
  ui::Menu axAdd{axEdit, "axAdd", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu axDel{axEdit, "axDel", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu axTools{*this, "axTools", "&Tools"};
  ui::Menu axMaster{axTools, "axMaster", "&Update Names from ZERB Master List"};
  ui::Menu axConvert{axTools, "axConvert", "&Convert Names to Title Case"};
  ui::Menu axRemoveCodes{axTools, "axRemoveCodes", "&Remove Codes NOT in Portfolios "};
  ui::Menu axAddMissing{axTools, "axAddMissing", "&Add Portfolio Codes not in ASX List"};

  // The public methods of the window.
  void ListASXCodes();
  void ListMiscodes();
  // False when the list could not be written (reported; the grid and the changed mark stay).
  bool SaveASX();
  bool SaveMisCodes();
  void ASXCloseDown();
  void PrintCodesList();

  bool misc() const { return misc_; }
  // Set as an asker's session begins: after a double-clicked pick the list is only hidden,
  // keeping its rows and any unsaved changes for the asker's next pick (the entry windows' ASX
  // picks); whether the asker is a grid cell; Delete Row and the commands named switched off,
  // to stay off while the list stays loaded, picking or not.
  void beginPicking(bool hideAfterPick, bool askedForCell, bool printOff, bool toolsOff);
  bool changed() const { return changed_; }
  std::vector<CodeRow> rows() const;

 private:
  void fill(const std::vector<CodeRow>& rows);
  // Reads the list of the mode into read_ and names its damaged records; false when it failed
  // (reported).
  bool readList();
  void align(int r1, int r2);
  void showPickStart();
  bool save();
  void addRow();
  void deleteRows();
  CodesListFile read_;
  void chooseRow(int row);
  // Chooses the row the list stands at, unless the asker holds a code the list lacks or asks
  // for an empty grid cell.
  void chooseAskersRow();
  // Hands the row back to the asker, then hides the list or closes it.
  void handBack(int row);
  // Hides the list or closes it, handing back what was chosen.
  void finishPick();
  bool picking() const;
  // The tools (their own file).
  void addMissing();
  void removeCodes();
  void convertNames();
  void masterUpdate();
  void setRows(const std::vector<CodeRow>& rows);

  services::System& sys_;
  core::State& state_;
  bool misc_ = false;
  bool changed_ = false;
  bool hideAfterPick_ = false;
  bool askedForCell_ = false;
  bool menusHeldOff_ = false;
  // The code a pick last wrote into the asker while the list stayed loaded (hidden).
  std::optional<std::string> handedBack_;
  int gridTopAtLoad_ = 0;
  int headingHeightAtLoad_ = 0;
};

// The codes lists' sorts after a write report through the one error reporter.
class ReportingSortHost : public core::SortHost {
 public:
  explicit ReportingSortHost(services::System& sys) : sys_(sys) {}
  void showMessage(const std::string& text, const std::string& title) override;
  void defaultPointer() override;
  void busyPointer() override;

 private:
  services::System& sys_;
};

// What the asking window shows a code pick in: the code box, the name label, the class label
// and the date box (any may be missing). The code and name go in; the class too when the pick
// comes from the ASX list; a blank date box gets today's date ("d/m/yy"), wholly selected, and
// only then is the asker raised. A pick from the miscellaneous list always raises it.
struct CodeBoxes {
  ui::TextBox* code = nullptr;
  ui::Label* name = nullptr;
  ui::Label* industry = nullptr;
  ui::TextBox* date = nullptr;
};
services::PickTarget CodeBoxesTarget(ui::Form& asker, CodeBoxes boxes, bool misc);

// The list's commands an asker switches off besides Delete Row (the data-entry window: Print
// and the Tools menu); nothing switches them on again while the list stays loaded.
struct AskerMenusOff {
  bool print = false;
  bool tools = false;
};

// The asker's side: opens the ASX list (misc false) or the miscellaneous list as a picker for
// `target`, positioned at the target's current code. A list open in the other mode is closed
// first (with its close question; when that is refused nothing opens). A code asked for in an
// empty list is refused with the list's message; a blank code opens even an empty list, to
// type into. False when the picker did not open. `hideAfterPick`: an ASX pick hides the list
// instead of closing it (the entry windows ask so).
bool AskForCode(services::System& sys, bool misc, services::PickTarget target,
                bool hideAfterPick = false, AskerMenusOff off = {});

// AskForCode's first step, for an asker that opens the list itself: the list open in the other
// mode is closed (with its close question). False when it stays open, and nothing is to open.
bool CloseCodesListOfOtherMode(services::System& sys, bool misc);

}  // namespace lists
