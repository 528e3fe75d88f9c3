#pragma once
// What the transaction list editor hands to the equity edit dialog and takes back from it.
// The dialog belongs to equity upkeep, which is built after the lists: the program hands the
// list editor a function that opens it (DefineTxnListWindows), so neither window reaches into
// the other's controls.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

namespace services {
class Belonging;
class System;
}  // namespace services

namespace txnlist {

enum class ListKind { Trading, Dividends };

// Where a list's files are: its data folder and its portfolio, and what the list's files belong
// to (the list's own, which outlives the modal dialog; null: the selected portfolio).
struct ListFiles {
  std::string folder;
  std::string portfolio;
  const services::Belonging* belongs = nullptr;
};

// One data row of a list, as the grid shows it.
struct RowEdit {
  ListKind kind = ListKind::Trading;
  int row = 0;                        // the grid row (EditRow)
  std::vector<std::string> cells;     // cells[i] is the text of column i + 1
  std::vector<std::string> headings;  // headings[i] is the heading of column i + 1
  // The files the list was read from (its portfolio under its name now), whatever is selected
  // since: the edit's audit items and their accounts' names are that portfolio's. Empty: the
  // selected portfolio's.
  ListFiles files;
};

// An audit-list item the edit changes. At save the list editor re-reads item `recordNumber`
// of ".AL" and writes `after` only when the item still holds `before`'s date, amount and
// accounts; otherwise it reports the item and writes nothing.
struct AuditRewrite {
  long recordNumber = 0;
  core::AuditListEntry before;
  core::AuditListEntry after;
};

struct RowEditOutcome {
  // 69: the row was changed and both lists are to be saved; 0: nothing to do.
  int dialogCode = 0;
  // Same size as RowEdit::cells: the new text of each column the edit changed, nothing for a
  // column left as it was (so the save converts only those).
  std::vector<std::optional<std::string>> changed;
  std::vector<AuditRewrite> audit;
  // Run once after the lists (and ".AL") were saved successfully.
  std::function<void()> afterSave;
};

// Opens the edit dialog on `edit` and returns what the person did.
using RowEditor = std::function<RowEditOutcome(services::System&, const RowEdit&)>;

}  // namespace txnlist
