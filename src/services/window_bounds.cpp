#include "services/window_bounds.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/form.h"
#include "services/belonging.h"
#include "services/system.h"

namespace services {

namespace {

using Names = files::WriteBound::Names;

// What a window was loaded with, kept with the form, and the names of its last bound with what
// they were worked out from.
struct Kept : ui::Form::HookState {
  Kept(const System& sys, ui::Form& form)
      : keeps(dynamic_cast<const KeepsBelonging*>(&form)), values(sys.state.MarketValuesFolder) {
    // The main window belongs to the selection as each of its handlers starts.
    if (!form.isMdiFrame()) belongs.emplace(sys);
  }

  // Whether the names kept are those worked out from these: only names worked out with the
  // folder read spelt as the one in use are kept, and they name that folder.
  bool holds(const std::string& folder, const std::string& portfolio, std::size_t seenThen,
             const System& sys, const std::string& valuesNow) const {
    return names && seen == seenThen && noted == sys.portfolioNames.size() &&
           readPortfolio == portfolio && names->dataFolder == folder &&
           folder == sys.state.PortfolioDataFolder &&
           (names->otherFolders.empty() ? valuesNow.empty()
                                        : names->otherFolders.front() == valuesNow);
  }
  void keep(std::shared_ptr<const Names> made, const std::string& portfolio, std::size_t seenThen,
            const System& sys) {
    names = std::move(made);
    readPortfolio = portfolio;
    seen = seenThen;
    noted = sys.portfolioNames.size();
  }

  const KeepsBelonging* keeps;  // the form as one that keeps its own, or null
  std::optional<Belonging> belongs;
  std::string values;
  // The names last worked out, and what from (with the folders they name): the belonging's
  // portfolio and the renames it had seen, and the renames noted.
  std::shared_ptr<const Names> names;
  std::string readPortfolio;
  std::size_t seen = 0, noted = 0;
};

std::shared_ptr<const Names> NamesOf(const System& sys, const Belonging& belongs,
                                     const std::string& values) {
  const Belonging::Target t = belongs.target(sys);
  auto names = std::make_shared<Names>();
  names->dataFolder = t.folder;
  // A portfolio deleted, or a data folder no longer in use, leaves the window none to change.
  if (t.why.empty()) names->portfolios.push_back(t.portfolio);
  if (!values.empty()) names->otherFolders.push_back(values);
  return names;
}

}  // namespace

WindowBounds::WindowBounds(System& sys) : sys_(sys), previous_(ui::setHandlerHook(this)) {}

WindowBounds::~WindowBounds() {
  if (ui::detail::handlerHook == this) ui::setHandlerHook(previous_);
}

std::shared_ptr<const files::WriteBound::Names> WindowBounds::namesFor(ui::Form& form) {
  auto& state = form.hookState();
  if (!state) state = std::make_unique<Kept>(sys_, form);
  auto& kept = static_cast<Kept&>(*state);
  const core::State& st = sys_.state;
  if (!kept.belongs) {
    // The main window: the selection now, worked out from its names alone.
    const std::size_t noted = sys_.portfolioNames.size();
    if (!kept.holds(st.PortfolioDataFolder, st.CurrentPortfolio, noted, sys_,
                    st.MarketValuesFolder))
      kept.keep(NamesOf(sys_, Belonging(sys_), st.MarketValuesFolder), st.CurrentPortfolio, noted,
                sys_);
    return kept.names;
  }
  const Belonging* own = kept.keeps ? kept.keeps->belonging() : nullptr;
  const Belonging& belongs = own ? *own : *kept.belongs;
  if (kept.holds(belongs.folder(), belongs.portfolio(), belongs.seen(), sys_, kept.values))
    return kept.names;
  auto names = NamesOf(sys_, belongs, kept.values);
  // An answer that looked at folders (two spellings of one) may differ next time.
  if (belongs.answersByName(sys_)) kept.keep(names, belongs.portfolio(), belongs.seen(), sys_);
  return names;
}

void WindowBounds::enter(ui::Form& form) {
  // Forms of another application (a second system in one process) are not this one's; a
  // handler of a window nested in its own keeps the bound in force.
  const bool bounded = form.hasApp() && &form.app() == &sys_.app &&
                       !(depth_ > 0 && runs_[depth_ - 1]->form == &form);
  std::shared_ptr<const Names> names = bounded ? namesFor(form) : nullptr;
  if (depth_ == runs_.size()) runs_.push_back(std::make_unique<Run>());
  Run& run = *runs_[depth_];
  run.form = &form;
  run.names = std::move(names);
  if (run.names) run.bound.emplace(*run.names);
  ++depth_;
}

void WindowBounds::leave(ui::Form&) noexcept {
  // The bound goes with its run, giving back the one before it.
  if (depth_ == 0) return;
  Run& run = *runs_[--depth_];
  run.bound.reset();
  run.names.reset();
}

}  // namespace services
