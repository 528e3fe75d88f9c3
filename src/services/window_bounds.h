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
#include <memory>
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
  struct Run {
    ui::Form* form;
    std::unique_ptr<files::WriteBound> bound;  // null: the bound in force holds
  };
  System& sys_;
  ui::HandlerHook* previous_;
  std::vector<Run> runs_;
};

}  // namespace services
