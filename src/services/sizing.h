#pragma once
// Keeps the large task windows filling the main window. A window tells, when it is defined,
// the task name it records in OpenFormName and its sizing rule (WindowInfo); on every resize
// of the main window ResizeActiveChild recomputes the room a child window has
// (ChildFormHeight, ChildFormWidth), fits the windows registered under the task named by
// OpenFormName to it, and remembers the main window's size in the registry settings
// ("AAHeight", "AAWidth") for the next start.
//
//   .sizing = {services::fillRoom(), services::fullGrid("SS1")}
//   .sizing = {services::roomHeight(), services::stretch("SS1")}
//
// A step the window system refuses (a size below nothing, as a room smaller than the window's
// band gives) is passed over and the next step runs, as the original did. A rule that names a
// control the window lacks is a fault of the window: it throws std::logic_error.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace core {
struct State;
}  // namespace core

namespace ui {
class Form;
}

namespace services {

class System;

// The room a child window has, in twips, the window of the same task fitted just before this
// one (null for the first), and the program's state the rules may read.
struct Room {
  int height = 0;
  int width = 0;
  ui::Form* previous = nullptr;
  const core::State* state = nullptr;
};

using SizingStep = std::function<void(ui::Form&, const Room&)>;

class SizingRule {
 public:
  SizingRule() = default;
  SizingRule(std::initializer_list<SizingStep> steps) : steps_(steps) {}
  SizingRule& then(SizingStep step);
  bool empty() const { return steps_.empty(); }
  void apply(ui::Form& form, const Room& room) const;

 private:
  std::vector<SizingStep> steps_;
};

// The shapes a rule is made of.
SizingStep fillRoom();                        // the window takes the room's height and width
SizingStep roomHeight();                      // the room's height only
SizingStep roomWidthShare(int num, int den);  // that share of the room's width
SizingStep fixedSize(int height, int width);
SizingStep atLeft();          // the window's left edge at 0
SizingStep besidePrevious();  // left edge at the previous window's width
// The grid (or chart) at the left edge, spanning the inside's width, its height reaching the
// inside's bottom measured from the top of `from` (its own when empty).
SizingStep fullGrid(std::string control, int index = -1, std::string from = {});
// The control keeps its left and spans the inside's width, and its height reaches the inside's
// bottom measured from the top of `from` (itself when empty).
SizingStep stretch(std::string control, int index = -1, std::string from = {});
// The control at the left edge of the window.
SizingStep controlAtLeft(std::string control, int index = -1);
SizingStep hideControl(std::string control);
SizingStep menuCaption(std::string menu, std::string caption);
// The step, except while ReportType is `report`.
SizingStep unlessReport(std::string report, SizingStep step);
// Every shown, not minimised child window of the main window side by side, each the room's
// full height.
SizingStep tileChildren();

// Raised by a step the window system refuses; the rule passes over it.
struct SizeRefused {};

void ResizeActiveChild(System& sys);

}  // namespace services
