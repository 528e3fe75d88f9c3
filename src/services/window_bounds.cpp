#include "services/window_bounds.h"

#include <string>
#include <utility>

#include "platform/ui/form.h"
#include "services/belonging.h"
#include "services/system.h"

namespace services {

namespace {

// What a window was loaded with, kept with the form.
struct LoadedWith : ui::Form::HookState {
  explicit LoadedWith(const System& sys) : belongs(sys), values(sys.state.MarketValuesFolder) {}
  Belonging belongs;
  std::string values;
};

std::unique_ptr<files::WriteBound> BoundOf(const System& sys, const Belonging& belongs,
                                           const std::string& values) {
  const Belonging::Target t = belongs.target(sys);
  std::vector<std::string> portfolios;
  // A portfolio deleted, or a data folder no longer in use, leaves the window none to change.
  if (t.why.empty()) portfolios.push_back(t.portfolio);
  std::vector<std::string> others;
  if (!values.empty()) others.push_back(values);
  return std::make_unique<files::WriteBound>(t.folder, std::move(portfolios), others);
}

}  // namespace

WindowBounds::WindowBounds(System& sys) : sys_(sys), previous_(ui::setHandlerHook(this)) {}

WindowBounds::~WindowBounds() {
  if (ui::detail::handlerHook == this) ui::setHandlerHook(previous_);
}

void WindowBounds::enter(ui::Form& form) {
  // Forms of another application (a second system in one process) are not this one's.
  if (!form.hasApp() || &form.app() != &sys_.app ||
      (!runs_.empty() && runs_.back().form == &form)) {
    runs_.push_back({&form, nullptr});
    return;
  }
  std::unique_ptr<files::WriteBound> bound;
  if (form.isMdiFrame()) {
    bound = BoundOf(sys_, Belonging(sys_), sys_.state.MarketValuesFolder);
  } else {
    auto& state = form.hookState();
    if (!state) state = std::make_unique<LoadedWith>(sys_);
    const auto& loaded = static_cast<const LoadedWith&>(*state);
    const auto* keeps = dynamic_cast<const KeepsBelonging*>(&form);
    const Belonging* own = keeps ? keeps->belonging() : nullptr;
    bound = BoundOf(sys_, own ? *own : loaded.belongs, loaded.values);
  }
  runs_.push_back({&form, std::move(bound)});
}

void WindowBounds::leave(ui::Form&) noexcept {
  // The bound goes with its run, giving back the one before it.
  if (!runs_.empty()) runs_.pop_back();
}

}  // namespace services
