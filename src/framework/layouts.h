#pragma once
// The layout a report, or a list printed as one, was last shown in: one registry value per
// report name, "style,orientation,True|False,width1,...,widthN" (widths in the grid's unit).
// LoadReportLayout applies it when a window sets up its report; the window stores it again
// when it closes (StoreReportLayout); ReportForm changes the first three fields.
#include <functional>
#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace core {
struct State;
}
namespace services {
class System;
}
namespace ui {
class Grid;
}

namespace reports {

// Sets ReportStyle, PageOrientation, ShowGridLines and the widths of `grid`'s columns from
// the value stored under ReportType; false when none was stored (the defaults are then in
// force). A grid-lines field that is no truth value, or a width that starts as a number and
// is none, raises rt::Error 13.
bool LoadReportLayout(core::State& state, ui::Grid& grid);

// The stored layout alone, for the lists that load no report style (the codes and brokers
// lists), read as LoadReportSetUp reads it: a value that does not read keeps the fields before
// it, and `failed` runs while its failure is handled (a list tells it or passes it over, as its
// opening does with any failure). The first column whose width the window fits, as below.
int LoadStoredLayout(core::State& state, ui::Grid& grid, const std::function<void()>& failed);

// A report's set-up of its stored layout and style: LoadReportLayout, then LoadReportFormat.
// A stored value that does not read (a width "12x", a grid-lines word neither truth word nor
// number, a font size or colour that is no number) is told once, and the report goes on with
// what was read before it: a layout keeps its fields before the one that failed, that field
// and those after it left as with nothing stored for them (grid lines as they were, the widths
// from that column on to the window); a style's field takes its default alone. The first
// column whose width the window fits: 1 with nothing stored, 0 when every width was read.
int LoadReportSetUp(services::System& sys, ui::Grid& grid);

// A report window closing stores its style as 0 when it lies outside 0 to 3 (a stored value that
// names none of the four styles); a style within the range is stored as read.
void KeepStyleInRange(core::State& state);

// Stores ReportStyle, PageOrientation, ShowGridLines and every column's width under `key`.
void StoreReportLayout(const core::State& state, const std::string& key, const ui::Grid& grid);

// ReportForm: the style, page orientation and grid lines of the report on screen; its close
// box, the only way out, stores them over the first three fields of the layout.
class ReportForm : public ui::Form {
 public:
  explicit ReportForm(services::System& sys);

  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1}};
  ui::Frame Frame2{*this, "Frame2"};
  ui::ControlArray<ui::OptionButton> Option2{*this, "Option2", {0, 1}};

 private:
  void store();
  services::System& sys_;
};

}  // namespace reports
