#pragma once
// The destination portfolio picker: the transaction list editor's move asks in it which
// portfolio receives the transactions it moves out of the open portfolio. The open portfolio
// and a portfolio another computer holds are refused; the chosen one comes back locked for
// this computer.
//
//   shell::MoveDestination to = shell::ChooseMoveDestination(sys);
//   if (!to) return;             // cancelled or refused
//   ... move the rows into to.name()'s files ...
//   // the lock taken for the move goes with `to`
#include <string>
#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "services/locks.h"

namespace services {
class System;
}

namespace shell {

using services::System;

class PortList : public ui::Form {
 public:
  explicit PortList(System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ListBox List1{*this, "List1"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1}};

  // Set by whoever shows the window to receive the lock "Select" takes (given back when the
  // move ends); without it the lock stays with this computer.
  services::PortfolioLock* lockTaken = nullptr;

 private:
  void select();
  System& sys_;
};

// The portfolio chosen for a move, with the lock the picker took for it; the lock is given
// back when the object goes (a lock this computer held before the choice is kept).
class MoveDestination {
 public:
  MoveDestination() = default;
  MoveDestination(std::string name, services::PortfolioLock lock)
      : name_(std::move(name)), lock_(std::move(lock)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  // Gives the lock back now (the move has ended).
  void release() { lock_.release(); }

 private:
  std::string name_;
  services::PortfolioLock lock_;
};

// Shows PortList modally and answers the portfolio chosen (empty when cancelled or refused);
// TargetPortfolio holds the same name.
MoveDestination ChooseMoveDestination(System& sys);

}  // namespace shell
