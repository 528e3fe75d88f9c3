#pragma once
// Every handler of a window runs within what that window belongs to: while it runs, the file
// layer refuses a change to another portfolio's file, to a portfolio's file of a data folder it
// did not read, to a market value file of a folder it did not read, and a lock mark of another
// portfolio (files::WriteBound). Nothing is listed: the hook runs around every event of every
// window of the application, so a window added later is held as it is written.
//
// What a window belongs to:
//   - one that keeps its own (services::KeepsBelonging, once it has read): that one, following
//     a rename of its portfolio, and no portfolio at all once it is deleted or the data folder
//     changed;
//   - any other: the data folder and portfolio selected as it was loaded, and the market values
//     folder in use then;
//   - the main window: the selection in force as its handler starts.
// A handler run inside another window's (a window opened, a question asked) sets its own bound
// for as long as it runs; one of the same window nested in its own keeps the one in force.
// Work whose writes go beyond one portfolio says so where it starts (files::WriteBound::kWide).
//
// A handler costs next to nothing more for it: what a window's bound names is worked out again
// only when what it is worked out from has changed, and the bound is set over those names where
// they are kept, in a place kept for the depth it runs at.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files/bound.h"
#include "platform/ui/event.h"

namespace services {

class System;

class WindowBounds : public ui::HandlerHook {
 public:
  // Installs itself for the handlers of `sys`'s application until it goes.
  explicit WindowBounds(System& sys);
  ~WindowBounds() override;
  WindowBounds(const WindowBounds&) = delete;
  WindowBounds& operator=(const WindowBounds&) = delete;

  void enter(ui::Form& form) override;
  void leave(ui::Form& form) noexcept override;

 private:
  // The names of `form`'s bound as its handler starts.
  std::shared_ptr<const files::WriteBound::Names> namesFor(ui::Form& form);
  struct Run {
    ui::Form* form = nullptr;
    // The names its bound is set over, held while it runs (a nested handler may work out
    // others for the same window).
    std::shared_ptr<const files::WriteBound::Names> names;
    std::optional<files::WriteBound> bound;  // none: the bound in force holds
  };
  System& sys_;
  ui::HandlerHook* previous_;
  // A place for each depth handlers have nested to, kept for the next handlers: the first
  // `depth_` are running, the innermost last.
  std::vector<std::unique_ptr<Run>> runs_;
  std::size_t depth_ = 0;
};

}  // namespace services
