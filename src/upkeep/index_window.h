#pragma once
// IndexNos: the CPI index numbers list kept in "Indexnos.dat": edited in a grid, sorted,
// saved after a backup, printed, and on closing a changed list the offer of the update.
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "upkeep/index_numbers.h"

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

class IndexNos : public ui::Form {
 public:
  explicit IndexNos(services::System& sys);

  ui::Grid SS1{*this, "SS1"};
  ui::Label Label1{*this, "Label1"};
  ui::Menu mnFile{*this, "mnFile", "&File"};
  ui::Menu mnSave{mnFile, "mnSave", "&Save"};
  ui::Menu mnPrint{mnFile, "mnPrint", "&Print"};
  ui::Menu mnExit{mnFile, "mnExit", "&Close "};
  ui::Menu mnEdit{*this, "mnEdit", "&Edit"};
  ui::Menu mnAdd{mnEdit, "mnAdd", "&AddRow", {'A', ui::kCtrlMask}};
  ui::Menu mnDel{mnEdit, "mnDel", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu imSort{mnEdit, "imSort", "&Sort List"};
  ui::Menu mnDisp{*this, "mnDisp", "&Display"};

  void ListIndexNos();
  bool SaveIndexNos();
  void SortINums();

  bool indexListChanged() const { return changed_; }

 private:
  std::vector<IndexRow> rows() const;
  void showRows(const std::vector<IndexRow>& rows);
  void styleRows(int from, int to);
  void editEnded(std::string& text, bool& cancel);
  void deleteRows();
  void printIndexNos();
  void printList(ui::Printer& p);

  services::System& sys_;
  core::State& state_;
  bool changed_ = false;
  bool unread_ = false;  // the list could not be read: its rows are never saved
  // The program folder the list was read from: a new one saved meanwhile has its own list.
  std::string folder_;
};

}  // namespace upkeep
