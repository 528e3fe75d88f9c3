#pragma once
// The running system as every window sees it: the application object with its host, the one
// shared state, the error reporter connected to the host's message box, the main window behind
// a small interface, the windows that registered themselves, the picking sessions between
// windows, and the doors by which windows of later subsystems join in (windows opened by name,
// main-menu commands by item name).
//
//   sys.define<SRNO>({.name = "SRNO"}, [&sys] { return std::make_unique<SRNO>(sys); });
//   sys.define<Deposits>({.name = "Deposits", .task = "Deposits",
//                         .sizing = {services::fillRoom(), services::fullGrid("SS1")}}, make);
//   sys.state.CurrentPortfolio ...       // every window reads the one State
//   sys.showForm("PFonts");              // a window by its registered name
//   sys.commands["mnuASX"] = [&] { ... };  // a later subsystem wires its command
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/state.h"
#include "platform/ui/application.h"
#include "services/picker.h"
#include "services/sizing.h"

namespace ui {
class Form;
}  // namespace ui

namespace services {

class Frame;
class WindowBounds;

// The error reporter's connection to the person: its messages go through the host's message
// box; the pointer goes back to the default arrow. Files are closed by their own objects.
class HostErrors : public core::ErrorHost {
 public:
  explicit HostErrors(ui::Application& app) : app_(app) {}
  void showMessage(const std::string& text, const std::string& title) override;
  void defaultPointer() override;

 private:
  ui::Application& app_;
};

// What a window tells about itself when it is defined.
struct WindowInfo {
  // The name it is found by (letter case ignored); one name per class.
  std::string name{};
  // The name it records in OpenFormName while it is open, when it is a task window whose
  // size follows the main window's (several windows may share one, fitted in the order they
  // were defined).
  std::string task{};
  // How it fits the room of a child window when the main window is resized.
  SizingRule sizing{};
  // True for a window that neither shows nor holds any file (a calculator): a restore goes on
  // while it is open.
  bool holdsNoFiles = false;
};

class System {
 public:
  // Every handler of the application's windows runs within what its window belongs to from
  // here on (services::WindowBounds).
  explicit System(ui::Application& app);
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  ui::Application& app;
  core::State state;
  HostErrors errors;
  // The picking sessions between asking windows and the pickers they open.
  Pickers pickers;
  // The windows open that recorded the task name, oldest first, with the name each recorded
  // (services::RecordTask keeps it).
  std::vector<std::pair<const ui::Form*, std::string>> taskRecords;
  // The portfolios renamed (from, to) and deleted (from, "") since the program started, each
  // with the data folder it was in, in order (services::NotePortfolioName), so that a window
  // open meanwhile follows its own and no other folder's portfolio of the name.
  struct PortfolioName {
    std::string folder, from, to;
    // The names compare letter for letter: a portfolio whose name differs only in letter case,
    // with files of its own, stays beside it (else a name in any letter case is the same).
    bool exactCase = false;
  };
  std::vector<PortfolioName> portfolioNames;
  // True while windows are closed for a change the person makes (services::CloseWindows).
  bool closingForChange = false;

  // Defines a window class with what it tells about itself (see WindowInfo). A class already
  // defined under another name, or a name taken by another class, throws std::logic_error.
  template <class F>
  void define(WindowInfo info, std::function<std::unique_ptr<F>()> make = {}) {
    app.define<F>(info.name, std::move(make));
    windows_.push_back(std::move(info));
  }
  const std::vector<WindowInfo>& windows() const { return windows_; }
  // What the window defined under this name (letter case ignored) told; null for none.
  const WindowInfo* windowInfo(std::string_view name) const;

  // The main window, through what the services need of it; the program sets where it comes
  // from (touching it loads it, as touching the original's main window did).
  void setFrame(std::function<Frame&()> frame) { frame_ = std::move(frame); }
  bool hasFrame() const { return static_cast<bool>(frame_); }
  Frame& frame() const;

  // The one error reporter, for the failure being handled (call inside a catch block): shows
  // its message (nothing for the quiet abort) and sets `ok` false.
  void ShowError(bool& ok);
  void ShowError();

  // Opens a window by its registered name, modeless; null when no such window is defined (a
  // window of a later subsystem that is not built yet).
  ui::Form* showForm(std::string_view name);
  // The same, modal; false when no such window is defined.
  bool showModal(std::string_view name);

  // Main-menu commands whose windows belong to other subsystems: choosing the main window's
  // item runs the command stored under the item's name; an item without one does nothing.
  std::map<std::string, std::function<void()>, std::less<>> commands;
  void runCommand(std::string_view item);

  // Ends the program (the original's End): runs `onEnd` once, so the program leaves its event
  // loop. A program without an event loop (the tests) only notes it.
  std::function<void()> onEnd;
  void End();
  bool ended() const { return ended_; }

 private:
  bool ended_ = false;
  std::vector<WindowInfo> windows_;
  std::function<Frame&()> frame_;
  std::unique_ptr<WindowBounds> bounds_;
};

}  // namespace services
