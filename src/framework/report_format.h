#pragma once
// The four report styles ("Default", "Style 1" to "Style 3"): for each of eight elements of a
// report (title, client heading, date, sub-headings, column headings, body, sub-totals,
// totals) a font and a colour, kept as registry values "style.element" holding
// "name,size,bold,italic,underline,strikethrough,colour". The report windows load the style of
// their layout into the shared table and style their rows from it; RFormat edits the styles.
#include <array>
#include <optional>
#include <string>

#include "platform/runtime/error.h"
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
class Printer;
}  // namespace ui

namespace reports {

using StyleTable = std::array<std::array<std::string, 7>, 8>;

// A stored truth field: "True"/"False" in any case, or a number (non-zero is true); anything
// else raises rt::Error 13.
bool TruthOf(const std::string& field);

// What a style without stored values looks like: as reports show it (sizes 12, 10 and 9,
// mostly bold, in printer font 1) or as the style list of RFormat shows it (printer font 1 at
// its own size, regular). Either may give printer font 1 a name and size first when blank.
enum class StyleDefaults { Report, StyleList };

// The stored style `style` (its trimmed text names the keys), fields missing or blank taking
// the defaults.
StyleTable ReadStyle(core::State& state, const std::string& style, StyleDefaults defaults);
// Stores all eight elements of `table` under `style`.
void StoreStyle(const core::State& state, const std::string& style, const StyleTable& table);

// Loads style ReportStyle into ReportStyleTable with the report defaults.
void LoadReportFormat(core::State& state);

// Gives each field of ReportStyleTable that does not read (a size or colour that is no number
// or beyond its range, a truth field neither word nor number) the report default of its
// element, as if nothing were stored for that field; the element's other fields are kept. The
// error of the first that did not read, or none.
std::optional<rt::Error> DefaultUnreadableElements(core::State& state);

// Gives row `row` of `grid`, columns 1 to maxCol, the font and colour of `element` in one
// call; the row stays selected. A size, truth or colour field that is no number raises
// rt::Error 13.
void FormatRow(const core::State& state, ui::Grid& grid, int row, int element);

// The font and colour of an element, read once by a report that styles row after row with
// it; raises as FormatRow does. The second FormatRow styles a row as the first would.
struct RowStyle {
  ui::Font font;
  ui::Color colour = 0;
};
RowStyle RowStyleOf(const core::State& state, int element);
void FormatRow(ui::Grid& grid, int row, const RowStyle& style);
// The same for rows row1 to row2 at once, as each row formatted in turn leaves them.
void FormatRows(ui::Grid& grid, int row1, int row2, const RowStyle& style);

// The row styles of the elements, each read from the style table at its first use (when
// FormatRow would first read it), for a report that styles many rows.
class RowStyles {
 public:
  explicit RowStyles(const core::State& state) : state_(state) {}
  // FormatRow(state, grid, row, element), the element read once.
  void format(ui::Grid& grid, int row, int element);
  // The element's style, read now if it was not yet.
  const RowStyle& style(int element);

 private:
  const core::State& state_;
  std::array<std::optional<RowStyle>, 8> styles_;
};

// The colour of cell (row, col), which becomes the active cell; 0 when it cannot be read.
ui::Color GetCellColor(ui::Grid& grid, int row, int col);

// The printer's font and text colour from `element`.
void SetPrinterFont(const core::State& state, ui::Printer& printer, int element);

// RFormat: the four styles, one shown at a time; closing stores the style shown. It keeps its
// own style and table, so a report set up meanwhile neither changes what is edited here nor
// receives it under its own style number.
class RFormat : public ui::Form {
 public:
  explicit RFormat(services::System& sys);

  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Label Label4{*this, "Label4"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label6{*this, "Label6"};
  ui::ControlArray<ui::Label> Label1{*this, "Label1", {0, 1, 2, 3, 4, 5, 6, 7}};
  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1, 2, 3, 4, 5, 6, 7}};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1, 2, 3, 4, 5, 6, 7}};
  ui::ControlArray<ui::Line> Line1{*this, "Line1", {0, 1, 2, 3, 4, 5, 6}};

  void AdjustFont(int element);
  void SaveFormat();
  void SetRepFormat();
  const std::string& style() const { return style_; }
  const StyleTable& table() const { return table_; }

 private:
  void showElement(int element);
  services::System& sys_;
  std::string style_ = "0";
  StyleTable table_{};
  bool loading_ = false;
};

}  // namespace reports
