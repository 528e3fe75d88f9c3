#pragma once
// The portfolio selection window: lists the portfolios of the data folder and makes one the
// selected portfolio, under its lock, with its file names and settings. Adding, renaming and
// deleting portfolios (the edit strip) belong to another part of the shell, which attaches
// its handlers to Command1(1) to Command1(3) and Command2.
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"

namespace core {
struct State;
}

namespace shell {

class System;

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

  void CreatePortfolioList();
  void CheckAlreadyInList(const std::string& PortfolioName, bool& result) const;
  // Disables SELECT, Add, Rename and Delete; CommandON enables them and closes the edit strip.
  void CommandOFF();
  void CommandON();
  void CheckStopLoss();
  void CheckCGRebate();

 private:
  void select();
  void LoadDividendHeadings();
  void setListFont(int size);
  System& sys_;
};

// The selected portfolio's settings from its section of "QEL.ini" (the section named by
// CurrentPortfolio): the extended dividend headings and their switch, the stop-loss
// percentage and the capital-gains discount.
void LoadDividendHeadings(core::State& state);
void CheckStopLoss(core::State& state);
void CheckCGRebate(core::State& state);

}  // namespace shell
