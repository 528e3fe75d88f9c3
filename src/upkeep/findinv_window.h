#pragma once
// FindInv: which portfolios hold a stock, with the cost and the value at a typed price; in its
// blanket dividend mode (FindInvMode "BlanketDividends") the same holdings split into dividend
// amounts and written, unconfirmed, into each portfolio's dividend file.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "services/belonging.h"

namespace core {
struct State;
}
namespace services {
class System;
}
namespace ui {
class Printer;
}

namespace upkeep {

class FindInv : public ui::Form {
 public:
  explicit FindInv(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1}};
  ui::ControlArray<ui::TextBox> Text2{*this, "Text2", {0, 1}};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label3{*this, "Label3"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};
  ui::Grid SS1{*this, "SS1"};
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuPageSetup{mnuFile, "mnuPageSetup", "Pa&ge setup", {ui::key::F12, 0}};
  ui::Menu mnuPrint{mnuFile, "mnuPrint", "&Print Report", {ui::key::F12, ui::kCtrlMask}};
  ui::Menu mnuSep1{mnuFile, "mnuSep1", "-"};
  ui::Menu mnuClose{mnuFile, "mnuClose", "C&lose", {'X', ui::kCtrlMask}};
  ui::Menu mnuEdit{*this, "mnuEdit", "&Edit"};
  ui::Menu mnuDelete{mnuEdit, "mnuDelete", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu mnuDisplay{*this, "mnuDisplay", "&Display"};

  void SearchPortfolios();
  void CheckValues();

 private:
  bool blanket() const;
  void find();
  void recalculate();
  void tellValuesPastRange();
  void deleteRows();
  void writeDividends();
  void printReport();
  void printPage(ui::Printer& p);
  std::vector<std::vector<std::string>> rows() const;

  services::System& sys_;
  core::State& state_;
  std::string code_;
  // The folder the grid's holdings were found in, and their portfolios' names since.
  std::optional<services::Belonging> searched_;
};

}  // namespace upkeep
