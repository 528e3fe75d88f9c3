#pragma once
// "Move transaction/s to another portfolio": the selected transaction rows go into the chosen
// portfolio's trading or dividend file, which is sorted, and leave the open portfolio's file,
// both written together under the target's lock: all or nothing.
#include <functional>
#include <string>
#include <vector>

#include <optional>

#include "core/shared_save.h"
#include "platform/files/fileops.h"
#include "txnlist/delete_rows.h"
#include "txnlist/row_edit.h"

namespace core {
struct State;
}
namespace services {
class System;
}
namespace ui {
class Grid;
}

namespace txnlist {

// The target's file for the list: its name, blanks trimmed, with ".Equ" or ".div".
std::string MoveTargetPath(const core::State& state, const std::string& target, ListKind kind);

// The target's file with `records` (whole records of the list's kind) after its own whole
// records, sorted as the portfolio's sort sorts it.
std::string TargetWithMoved(const std::string& targetBytes, ListKind kind,
                            const std::vector<std::string>& records);

// Writes the target's file with the records and the open portfolio's files in one atomic
// batch (the target first, so that a failure of the last renames can only leave the rows in
// both portfolios, never in neither). Throws what the writing throws; then nothing changed.
// An open portfolio's file that no longer holds `sourceWas` (what the list last read or saved
// of it) stops the move before anything is written: its path comes back, else "".
std::string WriteMove(const core::State& state, const std::string& target, ListKind kind,
                      const std::vector<std::string>& records,
                      const std::vector<files::FileBytes>& sourceFiles,
                      const std::optional<core::AsRead>& sourceWas = std::nullopt);

// What the move needs of the window that owns the grid.
struct MoveHooks {
  // The record a data row of the grid becomes (as the save makes it).
  std::function<std::string(int row)> recordOf;
  // The open portfolio's file as last saved without the records rows first..last were read
  // from (none when they were read from none of its records).
  std::function<std::vector<files::FileBytes>(RowSpan)> sourceWithout;
  // What the open portfolio's file held when the list last read or saved it.
  std::function<std::optional<core::AsRead>()> sourceWas;
  // After the files were written and the rows left the grid: the saved file no longer holds
  // those records; the refresh is for the caller to run once the move has returned.
  std::function<void(RowSpan)> moved;
};

// The whole command on the shown grid. Answers true when rows were moved.
bool RelocateRows(services::System& sys, ui::Grid& grid, ListKind kind, const MoveHooks& hooks);

}  // namespace txnlist
