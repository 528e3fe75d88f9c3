#pragma once
// COA: the portfolio's chart of accounts beside the cash book window, edited, sorted, printed
// and saved here, and the account picker of the cash book's entry boxes (a double click).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashbook/ledger.h"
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

namespace cashbook {

class COA : public ui::Form, public services::AsksToSave {
 public:
  static constexpr const char* kName = "COA";
  explicit COA(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Grid SS2{*this, "SS2"};

  ui::Menu mnFile{*this, "mnFile", "&File"};
  ui::Menu mnSave{mnFile, "mnSave", "&Save", {'S', ui::kCtrlMask}};
  ui::Menu mnPrint{mnFile, "mnPrint", "&Print", {'P', ui::kCtrlMask}};
  ui::Menu mnCls{mnFile, "mnCls", "&Close", {'X', ui::kCtrlMask}};
  ui::Menu mnEdit{*this, "mnEdit", "&Edit"};
  ui::Menu mnSrt{mnEdit, "mnSrt", "&Sort List"};
  ui::Menu mnAdd{mnEdit, "mnAdd", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu mnDelete{mnEdit, "mnDelete", "&Delete Row/s", {ui::key::Delete, ui::kShiftMask}};

  void ShowCOA();
  // Writes the grid to the chart; a failure is reported and the edits stay marked.
  bool SaveCOA();
  // The account a number names in the grid, as the entry boxes look it up.
  struct Found {
    bool heading = false;
    std::string name;
  };
  std::optional<Found> Lookup(std::int32_t account) const;
  std::vector<ChartLine> rows() const;
  bool chartChanged() const { return chartChanged_; }
  // Its close asks to save what was typed (a new data folder asks it first).
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  bool unsaved() const override { return chartChanged_; }

 private:
  // A row's style is its number's at load; it moves with the row and stays through edits.
  enum class RowStyle { Plain, Heading, Protected };
  static RowStyle styleOf(std::string_view number);
  RowStyle styleShown(int row) const;
  void paintRow(int row, RowStyle style);
  void alignRows();
  void alignAdded(int from);
  void addRow(bool edit);
  void deleteRows();
  void sortList();
  void print();
  void pick(int row, int col);
  void enterKey(int& key);
  bool locked(int row) const;
  bool queryClose(int mode);
  services::System& sys_;
  core::State& state_;
  bool chartChanged_ = false;
  bool unread_ = false;  // the chart could not be read: it is never saved
  // The chart shown, and the portfolio it is of: a bank picker for another portfolio names its
  // own chart in the shared state meanwhile.
  std::string chartFile_;
  std::optional<services::Belonging> belongs_;
};

}  // namespace cashbook
