#pragma once
// GLSplit: one cash-book entry over several accounts. A date and a reference for the whole
// entry, then lines of an account with a debit or a credit; once the totals agree Add Entry
// hands every line to the cash book window's pending list as a one-sided row and closes.
#include <string>
#include <vector>

#include "cashbook/glsplit.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace cashbook {

class GLSplit : public ui::Form {
 public:
  static constexpr const char* kName = "GLSplit";
  explicit GLSplit(services::System& sys);

  ui::ControlArray<ui::Label> jeLabel3{*this, "jeLabel3", {0, 1}};
  ui::ControlArray<ui::TextBox> jeText1{*this, "jeText1", {0, 1}};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton jeCommand1{*this, "jeCommand1"};
  ui::CommandButton jeCommand3{*this, "jeCommand3"};
  ui::ControlArray<ui::CommandButton> jeCommand2{*this, "jeCommand2", {0}};
  ui::Grid SS6{*this, "SS6"};
  ui::Grid SS4{*this, "SS4"};

  // The chart's double click: the account into the line last clicked, edited or added (arrow
  // keys do not move it), after a question when that line already names one.
  void PickAccount(const std::string& number, const std::string& name);
  int currentRow() const { return currentRow_; }

  bool CheckTotals();
  void AddJournalAuditList();
  std::vector<JournalLine> lines() const;
  // True while any cell of the lines holds something typed or picked, not yet added.
  bool holdsLines() const;

 private:
  void alignLines();
  void boxLeft(int index);
  void editStart();
  void editEnd(std::string& text, bool& cancel);
  void afterChange();
  void addNewRow();
  void deleteRows();
  void addEntry();
  void selectLine(int row);

  services::System& sys_;
  core::State& state_;
  int currentRow_ = 1;
  int currentCol_ = 1;
  int editCol_ = 0;
  bool totalsAgree_ = false;
};

}  // namespace cashbook
