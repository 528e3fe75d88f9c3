#pragma once
// BankRecon, "Bank Reconcilliation": one bank account's cash-book lines up to the statement
// date, ticked off against the bank statement; Save Reconciliation writes the ticks into the
// cash book and the audit list together and shows the reconciliation report, which prints.
// The account comes from the cash-book bank picker, asked while the window loads.
#include <cstdint>
#include <string>
#include <vector>

#include "cashbook/bankrec.h"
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

class BankRecon : public ui::Form {
 public:
  static constexpr const char* kName = "BankRecon";
  static constexpr const char* kCaption = "Bank Reconcilliation";
  explicit BankRecon(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};

  // The account being reconciled ("" when none was chosen) and whether ticks wait to be saved.
  const std::string& account() const { return account_; }
  bool changed() const { return changed_; }

  void ListAccount();
  // False when nothing was saved (told to the person; the ticks stay).
  // With the program ending, a cash book changed since the lines were listed lets the ticks go
  // (told) and answers true: the close goes on, nothing to list again.
  bool SaveRecon(bool programEnding = false);
  // False when the report could not be built (told): the grid holds nothing worth showing.
  bool ShowRecon();

 private:
  void toggle(int row);
  void dateEntered();
  void save();
  void print();
  // Asks the close question over unsaved ticks; false when the answer's save failed.
  bool settleTicks();
  void storeWidths();
  std::int32_t accountNumber() const;

  services::System& sys_;
  core::State& state_;
  Paths paths_;
  std::string account_;
  std::string statementKey_;
  bool changed_ = false;
  std::vector<ReconLine> lines_;  // by list row
  bool damageNamed_ = false;      // the cash book's damage is named once a window
};

// The texts of the window's own messages.
inline constexpr const char* kReconChangedQuestion = "Changes have been made. SAVE Changes?";
inline constexpr const char* kReconNoDate =
    "The bank statement date is not a valid date. Type it as d/m/yy";
inline constexpr const char* kReconNoAuditList =
    "The audit list is missing or empty: the reconciliation has not been saved";
inline constexpr const char* kReconNoCashBook =
    "The cash book is missing or empty: the reconciliation has not been saved";
inline constexpr const char* kReconCashBookChanged =
    "The cash book has changed since these lines were listed: nothing has been saved.\r\n"
    "The lines are listed again; tick them again and save.";
inline constexpr const char* kReconTicksLost =
    "Nothing was saved: the ticks given since the list was read are lost.";
inline constexpr const char* kReconDamaged =
    "Their amounts show blank and the report leaves them out of its figures; a tick is still "
    "kept in the line. Correct them in the cash book.";

}  // namespace cashbook
