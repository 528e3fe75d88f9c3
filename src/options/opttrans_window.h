#pragma once
// OptTrans: the options list window. From the transaction-lists chooser it lists the open
// portfolio's option transactions with their totals (editable when it covers every transaction
// of every code: edits, deletions, profit or loss, refresh and save); through OpenBriefOptions
// it shows one of the two brief options reports instead, read-only.
//
// The mode and the period are handed over when the window opens and copied once: the chooser's
// shared variables for the list, the opener's arguments for a brief report. Nothing left over
// from an earlier window (a list type of a cancelled dialog) decides what opens.
#include <memory>
#include <optional>
#include <string>

#include "options/opt_brief.h"
#include "options/opt_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "services/belonging.h"
#include "txnlist/list_model.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace options {

class OptionCellEditing;

// Opens the brief report in `order` for `filter`'s period (the period dialog's OK); false when
// the window is not defined.
bool OpenBriefOptions(services::System& sys, BriefOrder order, const txnlist::ListFilter& filter);

class OptTrans : public ui::Form, public services::KeepsBelonging {
 public:
  static constexpr const char* kName = "OptTrans";
  explicit OptTrans(services::System& sys);
  ~OptTrans() override;

  ui::Label Label1{*this, "Label1"};
  ui::Grid SS1{*this, "SS1"};

  ui::Menu dlFile{*this, "dlFile", "&File"};
  ui::Menu dlSave{dlFile, "dlSave", "&Save", {'S', ui::kCtrlMask}};
  ui::Menu dlExcel{dlFile, "dlExcel", "Save as &EXCEL file", {'E', ui::kCtrlMask}};
  ui::Menu dlsep{dlFile, "dlsep", "-"};
  ui::Menu dlPageSU{dlFile, "dlPageSU", "Pa&ge Setup", {ui::key::F12}};
  ui::Menu dlPrint{dlFile, "dlPrint", "&Print", {ui::key::F12, ui::kCtrlMask}};
  ui::Menu dlPntSpecial{dlFile, "dlPntSpecial", "&Print List"};
  ui::Menu dlsep1{dlFile, "dlsep1", "-"};
  ui::Menu dlExit{dlFile, "dlExit", "&Close", {'X', ui::kCtrlMask}};
  ui::Menu dlEdit{*this, "dlEdit", "&Edit"};
  ui::Menu mnRecPL{dlEdit, "mnRecPL", "&Recalculate Profit/Loss"};
  ui::Menu dldelete{dlEdit, "dldelete", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu dlDisp{*this, "dlDisp", "&Display"};
  ui::Menu dlShw{dlDisp, "dlShw", "Hide Columns"};
  ui::Menu dlsep6{dlDisp, "dlsep6", "-"};
  ui::Menu omZoom{dlDisp, "omZoom", "Display Size"};
  ui::Menu dlRefresh{*this, "dlRefresh", "&Refresh"};

  bool brief() const { return brief_.has_value(); }
  const txnlist::ListFilter& filter() const { return filter_; }
  // Every transaction of every code, loaded without failure: the only list that changes.
  bool editable() const { return !brief_ && filter_.editable() && !loadFailed_; }
  bool listChanged() const { return listChanged_; }
  bool fullColumns() const { return fullColumns_; }
  const std::string& source() const { return source_; }
  int normalRowHeight() const { return heights_.normal; }
  const OptListModel& model() const { return model_; }
  // The portfolio and folder the list was read from (none for a brief report).
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }

  // Writes the list over ".Opt" (editable list only); false when nothing was written.
  bool SaveOptionList();
  // Writes the rows to "Temp.wk1" and lists them again from it; ".Opt" stays as it was.
  void RefreshOptionList();

 private:
  void open();
  void openBrief(BriefOrder order);
  bool load(bool first);
  void applyEditable();
  void cellsChanged(int row, const std::vector<int>& cols);
  void deleteRows();
  void recalcProfit();
  void switchColumns();
  void print();
  void printList();
  void zoom();

  services::System& sys_;
  core::State& state_;
  std::optional<BriefOrder> brief_;
  txnlist::ListFilter filter_;
  OptListModel model_;
  OptRowHeights heights_;
  std::string source_;
  std::optional<services::Belonging> belongs_;
  bool fullColumns_ = true;
  bool listChanged_ = false;
  bool loadFailed_ = false;
  bool laidOut_ = false;
  bool noDataShown_ = false;
  std::unique_ptr<OptionCellEditing> editing_;
};

}  // namespace options
