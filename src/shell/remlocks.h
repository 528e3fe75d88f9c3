#pragma once
// The lock-removal window (Tools > Network Admin): lists the portfolio locks of the data
// folder and erases them all, for use after a network or power failure.
#include <optional>

#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "services/belonging.h"

namespace services {
class System;
}

namespace shell {

using services::System;

inline constexpr const char* kNoLocks = "There are no current locks";

class RemLocks : public ui::Form {
 public:
  explicit RemLocks(System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1}};
  ui::Timer Timer1{*this, "Timer1"};

  void ListAllPFLocks();

 private:
  System& sys_;
  // The data folder whose locks the list shows: only its section is erased.
  std::optional<services::Belonging> listed_;
};

}  // namespace shell
