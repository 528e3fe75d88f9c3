/*
 * Turns the stored text of a report style into fonts and colours and applies them to grid rows and
 * to the printer. ReadStyle fills an eight by seven table of strings from the registry, with
 * defaults for blank fields. The strings are parsed only when a style is applied, so a bad field
 * raises its error there unless DefaultUnreadableElements has replaced it first. Reports work from
 * the table in the shared state, while the RFormat window edits a private copy and writes it back
 * through StoreStyle when it closes.
 */
#include "framework/report_format.h"

#include <array>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "core/state.h"
#include "framework/font_dialog.h"
#include "platform/files/registry.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/printer.h"
#include "services/placement.h"
#include "services/system.h"

namespace reports {

namespace {
constexpr int kElements = 8;
constexpr int kAttributes = 7;
constexpr const char* kHelpContext = "1160";
// The order matters: a name's index in the list is the style number its registry keys begin with.
constexpr const char* kStyleNames[] = {"Default", "Style 1", "Style 2", "Style 3"};
constexpr const char* kElementCaptions[] = {"REPORT",       "Client Heading",  "Report Date",
                                            "Sub-Headings", "Column Headings", "Body Text",
                                            "Sub-Totals",   "Overall Totals"};

rt::Error typeMismatch() { return rt::Error(rt::Error::TypeMismatch, "Type mismatch"); }

// The test comes before the conversion so that text that is no number raises an error instead of
// passing on as some figure.
double numberOf(const std::string& field) {
  if (!rt::isNumeric(field)) throw typeMismatch();
  return rt::toNumber(field);
}

// Style "2" and element 5 give the key "2.5".
std::string keyOf(const std::string& style, int element) {
  return rt::trim(style) + "." + std::to_string(element);
}

const char* word(bool b) { return b ? "True" : "False"; }

// Besides returning the fallback fields, this fills a blank Font1Name or Font1Size in the shared
// state. Whichever kind is asked for first therefore settles the name: Times New Roman for
// reports, Arial for the style list. Later calls of either kind keep it.
std::array<std::string, kAttributes> defaultsOf(core::State& s, StyleDefaults kind, int element) {
  if (kind == StyleDefaults::Report) {
    if (rt::trim(s.Font1Name).empty()) s.Font1Name = "Times New Roman";
    if (rt::trim(s.Font1Size).empty()) s.Font1Size = "9";
    // Elements 0 to 2 get size 12, element 3 gets 10 and the others 9; only element 5, the body
    // text, is not bold.
    const char* size = element <= 2 ? "12" : element == 3 ? "10" : "9";
    return {s.Font1Name, size, word(element != 5), "False", "False", "False", "0"};
  }
  if (rt::trim(s.Font1Name).empty()) s.Font1Name = "Arial";
  if (rt::trim(s.Font1Size).empty()) s.Font1Size = "9";
  return {s.Font1Name, s.Font1Size, "False", "False", "False", "False", "0"};
}

ui::Font fontOf(const std::array<std::string, kAttributes>& e) {
  return ui::Font{e[0], numberOf(e[1]), TruthOf(e[2]), TruthOf(e[3]), TruthOf(e[4]), TruthOf(e[5])};
}

ui::Color colourOf(const std::array<std::string, kAttributes>& e) {
  return static_cast<ui::Color>(rt::clng(numberOf(e[6])));
}
}  // namespace

// The words are tried first because numberOf would refuse them. "-1" reads as true and "0" as
// false.
bool TruthOf(const std::string& field) {
  if (rt::equalsNoCase(rt::trim(field), "True")) return true;
  if (rt::equalsNoCase(rt::trim(field), "False")) return false;
  return numberOf(field) != 0;
}

StyleTable ReadStyle(core::State& s, const std::string& style, StyleDefaults defaults) {
  StyleTable table{};
  std::vector<std::string> keys;
  for (int i = 0; i < kElements; ++i) keys.push_back(keyOf(style, i));
  // All eight keys are asked for in one call, and values[i] is taken as the answer to keys[i], so
  // the keys must stay in element order.
  const std::vector<std::string> values = files::getSettings(s.RegAppName, s.RegSection, keys);
  for (int i = 0; i < kElements; ++i) {
    // Worked out even when every field is stored, so a read can fill the state's blank printer
    // font in any case.
    const std::array<std::string, kAttributes> fallback = defaultsOf(s, defaults, i);
    const std::string& value = values[i];
    // Only the seven attributes are kept: a longer value (never written by the program) has
    // its extra fields passed over rather than refused.
    std::array<std::string, kAttributes> field{};
    if (!rt::trim(value).empty()) {
      std::size_t f = 0;
      // Splits at commas and drops quotation marks: "Arial",12,True gives the first three fields,
      // and the four left empty take their fallbacks below. The index f may run past the last
      // attribute, so it is checked before each write.
      for (char c : value) {
        if (c == '"') continue;
        if (c == ',') ++f;
        else if (f < kAttributes) field[f] += c;
      }
    }
    for (int k = 0; k < kAttributes; ++k)
      table[i][k] = rt::trim(field[k]).empty() ? fallback[k] : field[k];
  }
  return table;
}

void StoreStyle(const core::State& s, const std::string& style, const StyleTable& table) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < kElements; ++i) {
    // A blank field is written as nothing between its commas, which keeps the later fields in
    // place and makes ReadStyle give it the default again.
    std::string value = rt::trim(table[i][0]);
    for (int k = 1; k < kAttributes; ++k) value += "," + rt::trim(table[i][k]);
    entries.emplace_back(keyOf(style, i), rt::trim(value));
  }
  files::saveSettings(s.RegAppName, s.RegSection, entries);
}

void LoadReportFormat(core::State& s) {
  s.ReportStyleTable = ReadStyle(s, s.ReportStyle, StyleDefaults::Report);
}

std::optional<rt::Error> DefaultUnreadableElements(core::State& s) {
  std::optional<rt::Error> first;
  for (int i = 0; i < kElements; ++i) {
    auto& e = s.ReportStyleTable[i];
    // The name is text and always reads; each other field is read as its kind, and only one
    // that does not read takes its default.
    for (int k = 1; k < kAttributes; ++k) {
      // The parsed values are thrown away; only whether they raise matters. The size is also
      // narrowed to single precision, as SetPrinterFont will do, so a size too large for that is
      // caught here as well.
      try {
        if (k == 1) (void)rt::csng(numberOf(e[1]));
        else if (k == kAttributes - 1) (void)colourOf(e);
        else (void)TruthOf(e[k]);
      } catch (const rt::Error& error) {
        // Only the first error is kept for the caller, but the loop goes on, so every unreadable
        // field has been replaced on return.
        if (!first) first = error;
        e[k] = defaultsOf(s, StyleDefaults::Report, i)[k];
      }
    }
  }
  return first;
}

void FormatRow(const core::State& s, ui::Grid& grid, int row, int element) {
  // The style is read before the grid is touched, so a field that does not read raises with the
  // selection unchanged.
  FormatRow(grid, row, RowStyleOf(s, element));
}

RowStyle RowStyleOf(const core::State& s, int element) {
  const auto& e = s.ReportStyleTable.at(element);
  // Reports style row after row from a table that seldom changes: each element's last reading
  // is kept with the fields it was read from, and a row whose fields are those is not read
  // again. Each thread keeps its own.
  struct Reading {
    std::array<std::string, kAttributes> fields;
    RowStyle style;
  };
  thread_local std::array<std::optional<Reading>, kElements> readings;
  auto& reading = readings.at(static_cast<std::size_t>(element));
  // Comparing all seven fields means an edited table, or another state object with other fields,
  // is read afresh.
  if (reading && reading->fields == e) return reading->style;
  RowStyle style;
  style.font = fontOf(e);
  style.colour = colourOf(e);
  // Reached only when font and colour have both been read; an error above leaves the previous
  // reading in place, still paired with its own fields.
  reading = Reading{e, style};
  return style;
}

void FormatRow(ui::Grid& grid, int row, const RowStyle& style) {
  FormatRows(grid, row, row, style);
}

void FormatRows(ui::Grid& grid, int row1, int row2, const RowStyle& style) {
  const ui::Font& font = style.font;
  // SetFont acts on the selected cells, so the selection has to come first. It starts at column 1,
  // leaving column 0 as it is.
  grid.SetSelection(row1, 1, row2, grid.maxCol());
  grid.SetFont(font.name, font.size, font.bold, font.italic, font.underline, font.strikethrough,
               style.colour, false, false);
}

void RowStyles::format(ui::Grid& grid, int row, int element) {
  FormatRow(grid, row, style(element));
}

// Once read, an element's style is kept for the life of this object, so later changes to the table
// do not show in it. If reading raises, the slot stays empty and the next call tries again.
const RowStyle& RowStyles::style(int element) {
  auto& style = styles_.at(static_cast<std::size_t>(element));
  if (!style) style = RowStyleOf(state_, element);
  return *style;
}

// GetFont reports on the active cell, hence the move, which is not undone. A result of 0 may also
// be a real colour of 0, so callers cannot tell failure from it.
ui::Color GetCellColor(ui::Grid& grid, int row, int col) {
  try {
    grid.SetActiveCell(row, col);
    std::string name;
    double size = 0;
    bool bold = false, italic = false, underline = false, strikeout = false;
    bool outline = false, shadow = false;
    ui::Color colour = 0;
    grid.GetFont(name, size, bold, italic, underline, strikeout, colour, outline, shadow);
    return colour;
  } catch (const std::exception&) {
    return 0;
  }
}

// The properties are set one at a time, so a field that does not read raises with the earlier ones
// already changed on the printer.
void SetPrinterFont(const core::State& s, ui::Printer& printer, int element) {
  const auto& e = s.ReportStyleTable.at(element);
  printer.setFontName(e[0]);
  printer.setFontSize(rt::csng(numberOf(e[1])));
  printer.setFontBold(TruthOf(e[2]));
  printer.setFontItalic(TruthOf(e[3]));
  printer.setFontUnderline(TruthOf(e[4]));
  printer.setFontStrikethru(TruthOf(e[5]));
  printer.setForeColor(colourOf(e));
}

// ---- RFormat

RFormat::RFormat(services::System& sys) : ui::Form("RFormat"), sys_(sys) {
  setCaption("Report Format -");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 6135, 5790);
  Label4.setCaption("Report Format Style");
  Label4.move(240, 180, 1695, 255);
  Combo1.setStyle(ui::ComboBox::DropDownList);
  Combo1.move(2040, 120, 2175, 315);
  for (const char* name : kStyleNames) Combo1.AddItem(name);
  Frame1.move(120, 600, 5775, 4695);
  Label5.setContainer(&Frame1);
  Label5.setCaption("Font");
  Label5.move(2280, 180, 1095, 255);
  Label6.setContainer(&Frame1);
  Label6.setCaption("Size");
  Label6.move(4920, 180, 615, 255);
  for (int i = 0; i < kElements; ++i) {
    // Rows are 520 apart: element 2 starts at 1520, its line lies at 1970 and element 3 starts at
    // 2000. The last element has no line beneath it.
    const int top = 480 + i * 520;
    Label1[i].setContainer(&Frame1);
    Label1[i].setCaption(kElementCaptions[i]);
    Label1[i].move(120, top, 2055, 375);
    Label2[i].setContainer(&Frame1);
    Label2[i].move(2280, top, 2535, 375);
    Label3[i].setContainer(&Frame1);
    Label3[i].move(4920, top, 735, 375);
    if (i < kElements - 1) {
      Line1[i].setContainer(&Frame1);
      Line1[i].setPoints(120, top + 450, 5655, top + 450);
    }
  }

  Load = [this] {
    core::State& s = sys_.state;
    services::CentreForm(*this);
    s.HelpContextId = kHelpContext;
    // The flag makes the Click handler return at once should setting the index fire it; the style
    // is then read here, with the report defaults rather than the style list's.
    loading_ = true;
    Combo1.setListIndex(0);
    loading_ = false;
    style_ = "0";
    setCaption("Report Format - " + rt::trim(Combo1.text()));
    table_ = ReadStyle(s, style_, StyleDefaults::Report);
    SetRepFormat();
  };
  Combo1.Click = [this] {
    if (loading_ || Combo1.listIndex() < 0) return;
    // The list index becomes the style number, so picking "Style 2" reads keys "2.0" to "2.7".
    style_ = std::to_string(Combo1.listIndex());
    setCaption("Report Format - " + Combo1.text());
    table_ = ReadStyle(sys_.state, style_, StyleDefaults::StyleList);
    SetRepFormat();
  };
  for (auto* labels : {&Label1, &Label2, &Label3})
    labels->on(&ui::Control::Click, [this](int i) { AdjustFont(i); });
  // The whole table is stored even if nothing was edited, so defaults filled in by ReadStyle
  // become stored values.
  Unload = [this](int&) {
    sys_.state.HelpContextId = "99";
    SaveFormat();
  };
}

void RFormat::SaveFormat() {
  try {
    StoreStyle(sys_.state, style_, table_);
  } catch (const rt::Error&) {
    sys_.ShowError();
  }
}

void RFormat::SetRepFormat() {
  for (int i = 0; i < kElements; ++i) showElement(i);
}

void RFormat::showElement(int i) {
  const auto& e = table_[i];
  // A field the label cannot take leaves that property as it was; the rest still apply.
  ui::Font font = Label1[i].font();
  font.name = e[0];
  // Each field gets its own attempt, so one that raises does not keep the next from being applied.
  const auto attempt = [](auto apply) {
    try {
      apply();
    } catch (const rt::Error&) {
    }
  };
  attempt([&] { font.size = numberOf(e[1]); });
  attempt([&] { font.bold = TruthOf(e[2]); });
  attempt([&] { font.italic = TruthOf(e[3]); });
  attempt([&] { font.underline = TruthOf(e[4]); });
  attempt([&] { font.strikethrough = TruthOf(e[5]); });
  Label1[i].setFont(font);
  attempt([&] { Label1[i].setForeColor(colourOf(e)); });
  // The name and size are shown as the table's raw text, even where the size could not be applied
  // to the sample label.
  Label2[i].setCaption(e[0]);
  Label3[i].setCaption(e[1]);
}

void RFormat::AdjustFont(int i) {
  app().setMousePointer(ui::vbHourglass);
  ui::FontChoice choice = fontDialogOf(FontOffer::ReportFormats, "Printer Fonts 1", 4, 36);
  const auto& e = table_[i];
  // The dialog starts from the label's font, which is already parsed, so an unreadable field
  // cannot stop it opening; an unreadable colour starts as 0.
  choice.font = Label1[i].font();
  choice.color = 0;
  try {
    choice.color = colourOf(e);
  } catch (const rt::Error&) {
  }
  // Cancelling leaves the element as it was, which is what the preset would give back.
  if (ShowFontDialog(app(), choice)) {
    // Each value is turned back into text that numberOf, TruthOf and colourOf can read. Only the
    // window's table changes here; the registry is written by SaveFormat.
    table_[i] = {choice.font.name,
                 rt::toTextSingle(static_cast<float>(choice.font.size)),
                 word(choice.font.bold),
                 word(choice.font.italic),
                 word(choice.font.underline),
                 word(choice.font.strikethrough),
                 std::to_string(static_cast<std::int32_t>(choice.color))};
    showElement(i);
  }
  app().setMousePointer(ui::vbDefault);
}

}  // namespace reports
