#pragma once
// SRNO: the S.R.N list of the selected portfolio in a two-column grid (code, S.R.N), to edit,
// sort, save, print and copy into the trading records. Opened modeless from the main menu
// (CallSource "") or modally by the data-entry window as a picker (CallSource "DataEntry",
// with a picking session asked under kPickerName for its S.R.N box): a double click on a row
// chooses it and closes the list; Enter on a row, or a row clicked or moved to, chooses it
// too. On closing, the S.R.N of the row chosen last goes back into the asking window's box;
// a close without a choice hands back nothing.
#include <optional>
#include <vector>

#include "core/shared_save.h"
#include "lists/srn.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "services/belonging.h"
#include "services/portfolio_list.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

class SRNO : public ui::Form, public services::AsksToSave, public services::PortfolioList {
 public:
  static constexpr const char* kPickerName = "SRNO";

  explicit SRNO(services::System& sys);

  ui::Grid SS1{*this, "SS1"};

  ui::Menu mnFile{*this, "mnFile", "&File"};
  ui::Menu mnSave{mnFile, "mnSave", "&Save"};
  ui::Menu mnPrint{mnFile, "mnPrint", "&Print"};
  ui::Menu mnSep1{mnFile, "mnSep1", "-"};
  ui::Menu mnExit{mnFile, "mnExit", "&Close "};
  ui::Menu mnEdit{*this, "mnEdit", "&Edit"};
  ui::Menu mnAdd{mnEdit, "mnAdd", "&AddRow", {'A', ui::kCtrlMask}};
  ui::Menu mnDel{mnEdit, "mnDel", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu mnSep2{mnEdit, "mnSep2", "-"};
  ui::Menu mnASRN{mnEdit, "mnASRN", "Add SRN Nos to Portfolio Transactions"};
  ui::Menu mnSep3{mnEdit, "mnSep3", "-"};
  ui::Menu imSort{mnEdit, "imSort", "&Sort List"};
  ui::Menu mnDisp{*this, "mnDisp", "&Display"};

  // The public methods of the window.
  void ListSRN();
  // False when nothing was written (the list changed on disk, or the write failed).
  bool SaveSRN();
  void SortSRN();

  bool changed() const { return changed_; }
  // Its close asks to save what was typed (a new data folder asks it first).
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  bool unsaved() const override { return changed_; }
  // The grid's rows 1 to MaxRow as they stand.
  std::vector<SrnRow> rows() const;

 private:
  void fontAndAlignment(int r1, int r2);
  void addRow();
  void deleteRows();
  void PrintSRN();
  void addToTrading();
  bool picker() const;
  void handBackRow(int row);
  void failed();
  void lock(bool unread);
  services::System& sys_;
  core::State& state_;
  bool changed_ = false;
  bool unread_ = false;  // the list could not be read: nothing is typed or saved
  core::AsRead asRead_;
  std::string tail_;
  std::optional<services::Belonging> belongs_;  // the portfolio whose list is shown
};

}  // namespace lists
