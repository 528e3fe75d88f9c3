#pragma once
// The portfolio selection window: lists the portfolios of the data folder and makes one the
// selected portfolio, under its lock, with its file names and settings. The same window adds,
// renames and deletes portfolios: Add and Rename take the new name in the edit strip at its
// foot (Label1, Text1, Command2), Delete asks first; Rename and Delete work only under the
// portfolio's lock.
//
// Whatever the window does, CurrentPortfolio, the file names, the settings and the status
// panel name one existing portfolio or none: a renamed portfolio becomes the selected one
// under its new name, a deleted selected portfolio leaves nothing selected, and the lock a
// Rename or Delete takes only for its own work is given back when that work ends.
#include <array>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "services/locks.h"
#include "shell/portfolio_files.h"

namespace core {
struct State;
struct Failure;
}  // namespace core

namespace services {
class System;
}

namespace shell {

using services::System;

inline constexpr const char* kNoPortfolios = "No portfolios in folder";

class PFSelection : public ui::Form {
 public:
  explicit PFSelection(System& sys);

  ui::ListBox List1{*this, "List1"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1, 2, 3, 4, 5}};
  ui::Line Line1{*this, "Line1"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::ControlArray<ui::CommandButton> Command2{*this, "Command2", {0, 1}};

  // "ADD", "RENAME", "DELETE" or empty.
  std::string EditMode;
  // The name typed into the strip (trimmed), and the portfolio being renamed.
  std::string TypedName;
  std::string RenameFrom;

  void CreatePortfolioList();
  void CheckAlreadyInList(const std::string& PortfolioName, bool& result) const;
  // Disables SELECT, Add, Rename and Delete; CommandON enables them and closes the edit strip.
  void CommandOFF();
  void CommandON();
  void CheckStopLoss();
  void CheckCGRebate();
  // True when a list entry equals the name (both trimmed, same letter case) or a file of the
  // data folder bears it (letter case ignored). Throws rt::Error when the folder cannot be read.
  bool PFCheckThere(const std::string& NewPortfolio) const;

 private:
  void select();
  void addPortfolio();
  void renamePortfolio();
  void deletePortfolio();
  void confirmStrip();
  void confirmAdd();
  void confirmRename();
  void openStrip(const std::string& caption);
  bool nameRefused();
  bool takeEditLock(const std::string& name);
  bool refuseFoundName(const std::string& name);
  void endEdit();
  void refuseLocked();
  void selectNone();
  void reportDataFolderError();  // the failure being handled
  void reportDataFolderError(const core::Failure& failure);
  // The failure as this window tells it (the data folder's own problem in its place).
  core::Failure dataFolderFailure(const core::Failure& failure) const;
  // A delete that left files: names them, and those it deleted.
  void tellNotDeleted(const std::string& name, const DeleteOutcome& outcome);
  void setPortfolioFileNames();
  void LoadDividendHeadings();
  void setListFont(int size);
  System& sys_;
  // The lock a Rename or Delete holds for its own work (given back when the work ends).
  services::PortfolioLock editLock_;
};

// Makes the named portfolio the selected one: its lock taken (the previous portfolio's given
// back), its name in the status panel and "LastPF", its file names and settings read, the
// menus on. Refused (State::LockHolder names the holder) or failed (`failure`, when given,
// says why), nothing changes.
enum class Selection { Made, Refused, Failed };
Selection SelectPortfolio(System& sys, const std::string& name, core::Failure* failure = nullptr);
// The portfolio's file names from CurrentPortfolio (all empty when none is selected).
void SetPortfolioFileNames(core::State& state);

// Shows what the file layer has to tell (a damaged save journal set aside, a save to be
// finished later), each in its own message; the start-up and the selection call it once they
// have settled the data folder.
void TellFileNotices(System& sys);

// A portfolio's settings of its section of "QEL.ini" ("unknown" where none), read at once:
// only a missing file reads as holding none; one there that cannot be read (a refused look)
// throws. Taken, they stand for the selected portfolio's as the three below set them.
struct PortfolioSettings {
  std::array<std::string, 10> headings;
  std::string extended, stopLoss, discount;
};
PortfolioSettings ReadPortfolioSettings(const core::State& state, const std::string& portfolio);
void TakePortfolioSettings(core::State& state, const PortfolioSettings& settings);

// The selected portfolio's settings from its section of "QEL.ini" (the section named by
// CurrentPortfolio): the extended dividend headings and their switch, the stop-loss
// percentage and the capital-gains discount. Read as ReadPortfolioSettings reads them: a file
// there that cannot be read throws, and nothing is taken.
void LoadDividendHeadings(core::State& state);
void CheckStopLoss(core::State& state);
void CheckCGRebate(core::State& state);

}  // namespace shell
