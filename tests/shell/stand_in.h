#pragma once
// Stand-ins for windows of later subsystems: a blank window registered under the window's
// name, so that a command can be seen to open it. A task stand-in keeps the contract every
// task window keeps: it records its name in OpenFormName and switches the menus off when it
// loads, and forgets the name and gives the menus back when it unloads. A recording stand-in
// only records its name while it is open (as the lists that leave the menus on do).
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/state.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "services/system.h"
#include "services/tasks.h"

namespace shell_test {

enum class StandInKind { Plain, Records, Task };

class StandIn : public ui::Form {
 public:
  StandIn(services::System& sys, const std::string& name, StandInKind kind) : ui::Form(name) {
    setMdiChild(true);
    if (kind == StandInKind::Plain) return;
    const bool task = kind == StandInKind::Task;
    Load = [this, &sys, task] {
      services::RecordTask(sys, *this, this->name());
      if (task) services::MenusOff(sys);
    };
    Unload = [this, &sys, task](int&) {
      services::ForgetTask(sys, *this);
      if (task) services::MenusOn(sys);
    };
  }
};

// The application keeps one window per class: each stand-in gets a class of its own.
template <std::size_t N>
class StandInOf : public StandIn {
 public:
  using StandIn::StandIn;
};

inline std::set<std::string>& standInNames() {
  static std::set<std::string> names;
  return names;
}

template <std::size_t... I>
void defineNth(std::size_t n, services::System& sys, const std::string& name, StandInKind kind,
               std::index_sequence<I...>) {
  ((n == I ? (sys.define<StandInOf<I>>(
                  {.name = name, .task = kind == StandInKind::Plain ? std::string() : name},
                  [&sys, name, kind] { return std::make_unique<StandInOf<I>>(sys, name, kind); }),
              0)
           : 0),
   ...);
}

// A stand-in for a window that asks a picker for one of its text boxes: its button "Ask" sets
// CallSource, opens a picking session for the box and shows the picker modally, as the
// data-entry window's picker buttons do.
class AskingStandIn : public ui::Form {
 public:
  AskingStandIn(services::System& sys, const std::string& name, const std::string& box,
                std::string picker, std::string callSource)
      : ui::Form(name), Box{*this, box} {
    setMdiChild(true);
    Box.move(120, 120, 2000, 285);
    Ask.move(120, 525, 1000, 375);
    Ask.setCaption("Ask");
    Ask.Click = [this, &sys, picker = std::move(picker), callSource = std::move(callSource)] {
      sys.state.CallSource = callSource;
      sys.pickers.ask(picker, services::PickTarget::box(Box));
      sys.showModal(picker);
      Box.SetFocus();
    };
  }
  ui::TextBox Box;
  ui::CommandButton Ask{*this, "Ask"};
};

// Defines a stand-in named `name` (at most 48 in one application); nothing when one is defined.
inline void defineStandIn(services::System& sys, const std::string& name,
                          StandInKind kind = StandInKind::Plain) {
  std::size_t used = 0;
  for (const std::string& n : sys.app.definedNames()) {
    if (rt::equalsNoCase(n, name)) return;
    if (standInNames().count(n)) ++used;
  }
  standInNames().insert(name);
  defineNth(used, sys, name, kind, std::make_index_sequence<48>{});
}

}  // namespace shell_test
