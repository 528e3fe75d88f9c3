#pragma once
// StaticMV, "Static Market Values List": the static values list in a grid of codes and
// amounts, saved to "StaticMV.dat". An amount nobody edited is saved exactly as it was read.
#include "core/shared_save.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"

namespace services {
class System;
}

namespace marketvalues {

class StaticMV : public ui::Form {
 public:
  explicit StaticMV(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Grid SS1{*this, "SS1"};

  ui::Menu smvFile{*this, "smvFile", "&File"};
  ui::Menu smvSave{smvFile, "smvSave", "&Save"};
  ui::Menu smvPrint{smvFile, "smvPrint", "&Print"};
  ui::Menu smvEdit{*this, "smvEdit", "&Edit"};
  ui::Menu smvAdd{smvEdit, "smvAdd", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu smvDel{smvEdit, "smvDel", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu smvSort{smvEdit, "smvSort", "&Sort List"};

  void ShowStaticValuesList();
  // False when the list was not written (the failure has been reported).
  bool SaveList();
  void DelSMV();
  bool listChanged() const { return listChanged_; }

 private:
  void alignAll();
  services::System& sys_;
  bool listChanged_ = false;
  core::AsRead asRead_;
  // The file could not be read when the window opened: saving would overwrite what it holds.
  bool unreadable_ = false;
};

}  // namespace marketvalues
