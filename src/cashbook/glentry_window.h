#pragma once
// GLEntry: the cash book window. Entries typed into its boxes wait in the pending list (SS1)
// until Update Cash Book posts them; its menus show the transaction list and the trial
// balances (SS3) and the full audit list (SS1), which is corrected in place and rebuilds the
// cash book. The chart of accounts window opens beside it and closes with it.
#include <optional>
#include <string>
#include <vector>

#include "cashbook/ledger.h"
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

namespace cashbook {

class GLEntry : public ui::Form, public services::AsksToSave {
 public:
  static constexpr const char* kName = "GLEntry";
  static constexpr const char* kTask = "GL";
  explicit GLEntry(services::System& sys);

  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS3{*this, "SS3"};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1, 2, 3, 4, 5, 9}};
  ui::CommandButton Command2{*this, "Command2"};
  ui::ControlArray<ui::Label> Label4{*this, "Label4", {0, 1}};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1, 2, 4}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2, 3, 4, 5}};
  ui::ControlArray<ui::Label> Label1{*this, "Label1", {3, 4}};

  ui::Menu glFl{*this, "glFl", "&File"};
  ui::Menu cbSaveExcel{glFl, "cbSaveExcel", "&Save as Excel File"};
  ui::Menu glPrint{glFl, "glPrint", "&Print"};
  ui::Menu glCL{glFl, "glCL", "&Close"};
  ui::Menu alEdit{*this, "alEdit", "&Edit"};
  ui::Menu alDelRw{alEdit, "alDelRw", "&Delete Row"};
  ui::Menu glFullAL{alEdit, "glFullAL", "&Edit Full Audit List"};
  ui::Menu glDatEnt{*this, "glDatEnt", "&Data Entry"};
  ui::Menu glTransactions{*this, "glTransactions", "&Transaction List"};
  ui::Menu glTB{*this, "glTB", "Trial &Balance"};
  ui::Menu mnTBLatest{glTB, "mnTBLatest", "&Latest"};
  ui::Menu mnTBDRange{glTB, "mnTBDRange", "&By Date Range"};
  ui::Menu alFullAL{*this, "alFullAL", "&Audit List"};
  ui::Menu alSaveALRT{alFullAL, "alSaveALRT", "&Save Audit List and Refresh Transactions"};
  ui::Menu alPrintFullAL{alFullAL, "alPrintFullAL", "&Print Audit List"};
  ui::Menu alCloseFullAL{alFullAL, "alCloseFullAL", "&Close Audit List"};
  ui::Menu alEditFullAL{*this, "alEditFullAL", "&Edit Audit List"};
  ui::Menu alDelRowFullAL{alEditFullAL, "alDelRowFullAL", "&Delete Row/s"};

  // The view shown: "AuditList", "Transactions", "TrialBalance", "FullAuditList" or "".
  const std::string& view() const { return view_; }
  bool pendingChanged() const { return pendingChanged_; }
  // Whether the pending list is what the grid shows (a journal is added only then).
  bool showsDataEntry() const { return view_.empty() || view_ == "AuditList"; }
  bool fullListChanged() const { return fullListChanged_; }
  // Its close asks to post the pending entries and to save the audit list edited (a new data
  // folder asks it first); it refuses while the journal is open, and for a new data folder
  // only while the journal holds lines.
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  bool unsaved() const override;
  // Its journal or split entry is open with lines in it.
  bool refusesToClose() const override;

  // Adds a pending row as Add Entry does (the journal's lines come this way): the row is
  // styled, the totals recomputed, the list marked changed and Update Cash Book enabled.
  void AddPendingRow(const EntryRow& row);
  // The first row of the list shown (pending entries or audit list) that names the account as
  // debit or credit (the trimmed texts compared), for the chart's deletion; 0 for none.
  int RowUsingAccount(const std::string& account) const;
  // The chart's double click: the account into the account box that last had the focus.
  void PickAccount(const std::string& number, const std::string& name);
  int entryBoxIndex() const { return entryBoxIndex_; }

  bool AddToAuditList();
  Totals CheckTotals();
  // Posts the pending list; false when it was refused or failed (the rows stay).
  bool UpdateCashBook();
  void ShowTransactions();
  void ShowTrialBalance();
  void TrialBalanceByDate();
  void ShowFullAuditList();
  // Rewrites the audit list and rebuilds the cash book; false when refused or failed.
  bool SaveFullAuditList();
  static constexpr const char* kSplitOpen = "The Split or Journal entry form must be closed";
  static constexpr const char* kEmptiesCashBook =
      "The audit list holds no entries. Saving it empties the cash book, which is rebuilt from "
      "it, and its lines are lost.\r\n\r\nSave the empty audit list?";
  static constexpr const char* kDamagedBook =
      "Nothing was posted. The cash book can be rebuilt from the audit list: Edit Full Audit "
      "List, then Save Audit List and Refresh Transactions.";
  static constexpr const char* kDamagedShown =
      "The list shows what could be read of them. The audit list cannot be saved while they are "
      "in it: correct or delete their rows.";
  // A last record cut short has no row: the save writes it back as it was read.
  static constexpr const char* kCutShortAlsoKept = "A save keeps the cut-short end as it stands.";
  // A list of a date range is never saved.
  static constexpr const char* kDamagedReadOnly = "The list shows what could be read of them.";

 private:
  bool journalHoldsLines() const;
  std::vector<EntryRow> gridRows() const;
  void setRow(int row, const EntryRow& r);
  void styleEntryRows();
  void clearEntryGrid();
  void setEntryControls(bool on);
  void showReportGrid();
  void ALMenusON();
  void ALMenusOFF();
  void reportMenus();
  // Shows the pending list with data entry's caption and menus.
  void dataEntryView();
  void closeFullList(bool ask);
  void deleteRows(bool fullList);
  void printView(bool fullListOnly);
  void saveExcel();
  void boxLeft(int index);
  void accountBoxLeft(int index);
  void gridEnter();
  void gridEditEnd(std::string& text, bool& cancel);
  bool amountCell(std::string& text);
  void gridChanged();
  bool queryClose(int mode);
  // The report grid's columns with their headings, over `rows` empty rows.
  void reportHeadings(const std::vector<const char*>& headings, int rows);
  // Takes the lock of the portfolio the cash book was read for, following a rename; false, with
  // a word, where it has been deleted or the data folder left, or another computer holds it.
  void followRename();
  bool holdOwnPortfolio(std::optional<services::PortfolioLock>& lock);
  void fillReport(const std::vector<std::array<std::string, 4>>& rows);
  // Shows a trial balance under `caption`, or says why there is none (answers false); without a
  // chart the grid keeps its headings over `emptyRows`.
  bool showBalances(const TrialBalance& tb, const std::string& caption, int emptyRows);

  services::System& sys_;
  core::State& state_;
  Paths paths_;
  std::optional<services::Belonging> belongs_;  // the portfolio of paths_
  std::string view_;
  bool pendingChanged_ = false;
  bool fullListChanged_ = false;
  bool allTransactions_ = true;
  bool updateEnabled_ = false;  // from the first entry on, as long as the window is open
  int entryBoxIndex_ = -1;
  int entryGridHeight_ = 0;
  std::vector<std::string> sources_;   // the full list's stored entries, by grid row
  std::vector<std::int64_t> records_;  // and their record numbers in the audit list
  std::string tail_;                   // the audit list's last record cut short, as read
  bool shownEmpty_ = false;            // the full list was read without an entry
  bool bookDamaged_ = false;           // the last posting was refused over a damaged cash book
  std::vector<EntryRow> keptPending_;  // the pending entries while the audit list is shown
  // Hides or shows again what the full list's grid covers.
  void showEntryArea(bool visible);
};

}  // namespace cashbook
