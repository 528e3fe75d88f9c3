#pragma once
// BankAC: one bank's statement, opened from the bank accounts list for the bank chosen there
// (Open). The rows are kept beside the grid so that items nobody edited are written back as
// they were read; every change redraws the grid from them.
#include <optional>
#include <string>
#include <vector>

#include "banks/banks_ledger.h"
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

namespace banks {

class BankAC : public ui::Form, public services::AsksToSave {
 public:
  static constexpr const char* kName = "BankAC";
  static constexpr const char* kTitle = "Bank Account";
  static constexpr int kHelpContext = 575;
  static constexpr const char* kChanged = "Bank account has changed\r\nSave Changes ?";
  static constexpr const char* kNoEdit =
      "You cannot edit this column. Edit the Debit or Credit item";
  static constexpr const char* kNoRow =
      "You must first click on the last row that you want cleared";
  static constexpr const char* kNoBalance =
      "This row shows no balance to carry forward: choose a row with a balance";
  static constexpr const char* kDamagedKept =
      "The statement shows what could be read of them. They are kept in the file as they are; "
      "delete their rows to drop them.";
  static constexpr const char* kDamagedRow =
      "This item is damaged in the file and is kept as it is. Delete its row to drop it.";
  static constexpr const char* kChangedOnDisk =
      "The statement file has been changed by another program since this window read it.\r\n"
      "Nothing was saved. Reload the statement (your changes here are dropped)?";

  explicit BankAC(services::System& sys);

  ui::Grid SS1{*this, "SS1"};
  ui::Menu bmFile{*this, "bmFile", "&File"};
  ui::Menu bmSave{bmFile, "bmSave", "&Save", {'S', ui::kCtrlMask}};
  ui::Menu bmExcel{bmFile, "bmExcel", "Save as &EXCEL File", {'E', ui::kCtrlMask}};
  ui::Menu bmSep1{bmFile, "bmSep1", "-"};
  ui::Menu bmPrint{bmFile, "bmPrint", "&Print", {ui::key::F12, ui::kCtrlMask}};
  ui::Menu bmSep2{bmFile, "bmSep2", "-"};
  ui::Menu bmExit{bmFile, "bmExit", "&Close", {'X', ui::kCtrlMask}};
  ui::Menu bmEdit{*this, "bmEdit", "&Edit"};
  ui::Menu bmAR{bmEdit, "bmAR", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu bmDR{bmEdit, "bmDR", "&Delete row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu bmSep{bmEdit, "bmSep", "-"};
  ui::Menu bmSort{bmEdit, "bmSort", "&Sort by date"};
  ui::Menu bnDisp{*this, "bnDisp", "&Display"};
  ui::Menu bmClearIt{*this, "bmClearIt", "&Clear Items"};
  ui::Menu bmBalFwd{bmClearIt, "bmBalFwd", "To &Balance Fwd"};
  ui::Menu bmHowTo{bmClearIt, "bmHowTo", "&How to clear items"};

  // Shows the statement of `bank`.
  void Open(int bank, const BankDetails& details);
  bool SaveBankAC();
  bool changed() const { return changed_; }
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  bool unsaved() const override { return changed_; }
  // The rows with their balances as shown.
  const std::vector<StatementRow>& rows();

 private:
  void load();
  // Shows every row after a change other than an edit.
  void fill();
  // The colour of a row's balance and mark: dark red for "Dr".
  void showMarkColour(int row, std::string_view mark);
  // Works out and shows the balances after an edit of `editedRow`, from that row down.
  void showBalances(int editedRow);
  // Gives rows_ the balances and marks the grid shows from behind_ down.
  void catchUp();
  void fitColumns();
  void print();
  services::System& sys_;
  core::State& state_;
  int bank_ = 0;
  BankDetails details_;
  std::string path_, asRead_;
  // The portfolio whose bank file path_ is (none when every portfolio shares the banks).
  std::optional<services::Belonging> belongs_;
  Statement read_;
  std::vector<StatementRow> rows_;
  RunningBalance balance_;  // the amounts of rows_ as numbers
  // From this row (0-based) down the balances and marks after the last edits are in the grid
  // only: rows_ takes them back (catchUp) before it is next read or changed otherwise.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t behind_ = kNone;
  bool changed_ = false;
  int aligned_ = 0;    // rows 1 to this have their column alignments
  int editedRow_ = 1;  // the balances change from the row of the edit that ended
};

}  // namespace banks
