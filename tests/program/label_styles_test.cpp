// The look of every label and caption whose window description gives it a font, a size, a
// weight, a slant, a colour, a border or an alignment: one row each, read from the window as it
// comes on the screen. A row names only what the description gives; the rest is left to the
// window. Colours the description names without a number ("red", "dark blue") take any colour
// of that hue; numbered ones must be that number.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "program/program.h"
#include "shell/booted.h"

namespace {

// A colour as the description gives it.
struct Hue {
  enum Kind { None, Exact, Red, Blue, Green, Magenta } kind = None;
  ui::Color value = 0;
  bool matches(ui::Color c) const {
    if (c == ui::kDefaultColor || (c & 0x80000000u)) return kind == None;
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    switch (kind) {
      case None: return true;
      case Exact: return c == value;
      case Red: return r >= 128 && g == 0 && b == 0;
      case Blue: return b >= 128 && r == 0 && g == 0;
      case Green: return g >= 128 && r == 0 && b == 0;
      case Magenta: return r >= 128 && r == b && g == 0;
    }
    return false;
  }
  std::string text() const {
    static const char* const names[] = {"any", "", "red", "blue", "green", "magenta"};
    return kind == Exact ? std::to_string(value) : names[kind];
  }
};
constexpr Hue any{}, red{Hue::Red}, blue{Hue::Blue}, green{Hue::Green}, magenta{Hue::Magenta};
constexpr Hue exact(ui::Color c) { return {Hue::Exact, c}; }
constexpr Hue white = exact(0xFFFFFF);

// Weights: bits, or -1 when the description gives none.
constexpr int Plain = 0, Bold = 1, Italic = 2, Underline = 4, NoWeight = -1;
constexpr int NoBorder = -1;

struct Style {
  const char* window;
  const char* control;  // "Label3" or "Label3(1)"
  double size;          // 0: not given
  int weight;
  const char* font;  // nullptr: not given
  Hue fore, back;
  int border;         // 0 none, 1 single; NoBorder: not given
  const char* align;  // "left", "centre", "right"; nullptr: not given
};

// clang-format off
const Style kStyles[] = {
    // The folder picker.
    {"Locate", "Label3(1)", 9.75, Bold, nullptr, red, any, NoBorder, nullptr},
    {"Locate", "Label3(0)", 0, NoWeight, nullptr, any, white, 1, nullptr},
    {"Locate", "Label1", 0, Italic, nullptr, any, any, NoBorder, nullptr},
    // The units-changed question.
    {"Recalc", "Label1", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    // The splash window.
    {"Logo", "Label6", 24, Bold, nullptr, blue, any, NoBorder, "centre"},
    {"Logo", "Label4", 18, Bold, nullptr, blue, any, NoBorder, "centre"},
    // The start-up password.
    {"Password", "Label2", 0, NoWeight, nullptr, blue, any, NoBorder, "centre"},
    // The network locks.
    {"RemLocks", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    // The progress box, the saved notice and About.
    {"TaskBox", "Label1", 12, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"RecSav", "Label1", 13.5, Bold, nullptr, exact(0xFF), any, NoBorder, "centre"},
    {"AbtZerb", "Label2", 9.75, Bold, nullptr, exact(0x800000), any, NoBorder, "centre"},
    {"AbtZerb", "Label3", 0, NoWeight, nullptr, blue, any, NoBorder, "centre"},
    // The destination portfolio picker.
    {"PortList", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    // The H.I.N list and the broker's details.
    {"BrokerH", "Label3", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"Broker1", "Label10", 12, Bold, nullptr, any, any, NoBorder, nullptr},
    // The extended dividend headings.
    {"DivHeads", "Label8", 0, Bold, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(0)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(9)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    // The stop-loss setting.
    {"SpLoss", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    // The industry groupings.
    {"ReportGPS", "Label1", 0, NoWeight, nullptr, blue, any, NoBorder, "centre"},
    // The data-entry window (dark blue 000080, red FF0000).
    {"PFData", "Label29", 0, Bold, nullptr, exact(0x800000), any, NoBorder, "centre"},
    {"PFData", "Label30", 12, Bold, nullptr, exact(0xFF), any, 1, "centre"},
    {"PFData", "Label16", 0, Bold, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label40", 0, NoWeight, nullptr, exact(0xFF), any, NoBorder, "centre"},
    {"PFData", "Label4", 0, Bold, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label3", 0, Bold, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label35", 0, NoWeight, nullptr, exact(0xFF), any, NoBorder, nullptr},
    {"PFData", "Label33", 0, NoWeight, nullptr, exact(0xFF), any, NoBorder, "centre"},
    {"PFData", "Label41", 0, NoWeight, nullptr, exact(0xFF), any, NoBorder, nullptr},
    {"PFData", "Label11", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label12", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label13", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label31", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label32", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, nullptr},
    {"PFData", "Label5", 0, NoWeight, nullptr, exact(0xFF), any, 1, "centre"},
    // The sale parcel mark-off.
    {"BuyList", "Label1", 0, Bold, nullptr, red, any, NoBorder, nullptr},
    {"BuyList", "Label2", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"BuyList", "Label4", 0, Bold, nullptr, red, any, 1, nullptr},
    {"BuyList", "Label5", 0, Bold, nullptr, green, any, NoBorder, nullptr},
    // The transaction list editor.
    {"DataList", "Label7", 0, NoWeight, nullptr, blue, any, NoBorder, "centre"},
    // The market values.
    {"MVMsg", "Label1", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"MVUpdat1", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"MVUpdat1", "Label2", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"MVKB", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"MVSel", "Label1", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"StaticMV", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"MVText", "Label1", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"MVNelro", "Label8", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"VekPath", "Label6", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"MVDelete", "Label1", 9.75, NoWeight, nullptr, blue, any, NoBorder, "centre"},
    {"SMPath", "Label4", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Command1", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Command2", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Text2", 8.25, Plain, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Check1", 8.25, Plain, "MS Sans Serif", any, any, NoBorder, nullptr},
    // The report framework.
    {"OldPort", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"PFonts", "Label12", 0, NoWeight, nullptr, blue, white, NoBorder, nullptr},
    {"PFonts", "Label8", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Label9", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Label10", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Label11", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Command1", 0, Bold, nullptr, any, any, NoBorder, nullptr},
    {"PFonts", "Command2", 0, Bold, nullptr, any, any, NoBorder, nullptr},
    {"FinYear", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"ReportYear", "Label3(0)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"ReportYear", "Label2", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"ReportQtr", "Label1", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"GetDate", "Label1", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"StatDt", "Label4", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"StatDt", "Label2", 8.25, Bold, nullptr, any, any, NoBorder, nullptr},
    {"StatDt", "Label3", 8.25, Bold, nullptr, any, any, NoBorder, nullptr},
    {"StatDt", "Text1(0)", 8.25, Bold, nullptr, any, any, NoBorder, nullptr},
    {"StatDt", "Text1(1)", 8.25, Bold, nullptr, any, any, NoBorder, nullptr},
    // The current-status reports.
    {"COStatus", "Label5", 0, NoWeight, nullptr, any, white, 1, "centre"},
    {"COStatus", "Label6", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"COStatus", "Label7", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"COStatus", "Label8", 0, NoWeight, nullptr, magenta, any, NoBorder, nullptr},
    // The equity adjustments.
    {"Adjust", "Label6", 8.25, Bold, "MS Sans Serif", any, any, 1, "centre"},
    {"Adjust", "Label8", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, "centre"},
    {"Adjust", "Label11", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"Adjust", "Label12", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"Adjust", "Label16", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"Adjust", "Label9", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"Adjust", "Command1", 8.25, Bold | Underline, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Adjust", "Command2", 8.25, Underline, "MS Sans Serif", any, any, NoBorder, nullptr},
    // The search of all portfolios.
    {"FindInv", "Label1", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"FindInv", "Label2(0)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"FindInv", "Label2(1)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    // The equity transaction edit dialog.
    {"TransEdit", "Label3(0)", 0, Underline, nullptr, blue, any, NoBorder, "centre"},
    {"TransEdit", "Label3(1)", 0, Underline, nullptr, blue, any, NoBorder, "centre"},
    {"TransEdit", "Command1", 0, Bold, nullptr, any, any, NoBorder, nullptr},
    // The code change and the index update.
    {"CodeChg", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"IndexUp", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"IndexUp", "Label5", 0, NoWeight, nullptr, blue, white, 1, nullptr},
    // The option entry.
    {"OptData", "Label4", 0, Bold, nullptr, blue, any, NoBorder, nullptr},
    {"OptData", "Label30", 18, NoWeight, nullptr, red, any, 1, nullptr},
    {"OptData", "Command1", 0, Bold, nullptr, any, any, NoBorder, nullptr},
    {"OptData", "Command2", 0, Bold, nullptr, any, any, NoBorder, nullptr},
    // The cash book.
    {"GLEntry", "Label3(9)", 0, Bold | Underline, nullptr, any, any, NoBorder, nullptr},
    {"GLEntry", "Label4(0)", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"GLEntry", "Label4(1)", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"GLEntry", "Label1(3)", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"GLEntry", "Label3(5)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"GLEntry", "Label1(4)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"GLEntry", "Text1(4)", 0, NoWeight, nullptr, red, any, NoBorder, "centre"},
    {"GLEntry", "Text1(3)", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"GLEntry", "Text1(0)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"GLEntry", "Text1(1)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"GLEntry", "Text1(2)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"GLSplit", "Label1", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    // The property expense descriptions.
    {"PropExpList", "Label2", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    // The selective lists.
    {"DataLstX", "Label7", 8.25, Bold, "MS Sans Serif", exact(0x800000), any, NoBorder, nullptr},
    {"DataLstX", "Label6", 0, NoWeight, nullptr, exact(0xFF), any, NoBorder, nullptr},
    // Clearance, backup, combine, duplicate and the mortgage calculator.
    {"Clearance", "Label1", 0, NoWeight, nullptr, exact(0x800000), any, 1, "centre"},
    {"Clearance", "Label2(0)", 8.25, Underline, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Clearance", "Label2(1)", 8.25, Underline, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Clearance", "Label4(0)", 8.25, Bold, "MS Sans Serif", exact(0xC00000), any, NoBorder, "centre"},
    {"Clearance", "Label4(1)", 8.25, Bold, "MS Sans Serif", exact(0xC00000), any, NoBorder, "centre"},
    {"PFBak", "Label4", 8.25, Bold, "MS Sans Serif", exact(0xC00000), any, NoBorder, nullptr},
    {"combine", "Label8", 9.75, NoWeight, "MS Sans Serif", any, any, NoBorder, "centre"},
    {"combine", "Label1", 8.25, NoWeight, nullptr, exact(0xFF), any, 1, "centre"},
    {"combine", "Label4", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"combine", "Label5", 0, NoWeight, nullptr, any, any, NoBorder, "centre"},
    {"combine", "Label6", 8.25, NoWeight, nullptr, exact(0xFF00FF), white, 1, "centre"},
    {"PFCopy", "Label1", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFCopy", "Label3", 8.25, Bold, "MS Sans Serif", exact(0x800000), any, 1, nullptr},
    {"Mortgage", "Label3", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"Mortgage", "Label5", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"Mortgage", "Label2", 9.75, Underline, "MS Sans Serif", exact(0xC00000), any, NoBorder, nullptr},
    {"Mortgage", "Label4", 9.75, Underline, "MS Sans Serif", exact(0xC00000), any, NoBorder, nullptr},
    {"Mortgage", "Label6", 9.75, Underline, "MS Sans Serif", exact(0xC00000), any, NoBorder, nullptr},
};
// clang-format on

ui::Control* controlOf(ui::Form& form, const std::string& spec) {
  const auto open = spec.find('(');
  if (open == std::string::npos) return form.control(spec);
  return form.control(spec.substr(0, open), std::stoi(spec.substr(open + 1)));
}

std::string alignOf(const ui::Control& c) {
  ui::Align a;
  if (c.kind() == ui::Kind::Label) a = static_cast<const ui::Label&>(c).alignment();
  else if (c.kind() == ui::Kind::TextBox) a = static_cast<const ui::TextBox&>(c).alignment();
  else return "none";
  return a == ui::Align::Center ? "centre" : a == ui::Align::Right ? "right" : "left";
}

int borderOf(const ui::Control& c) {
  if (c.kind() == ui::Kind::Label) return static_cast<const ui::Label&>(c).borderStyle();
  if (c.kind() == ui::Kind::TextBox) return static_cast<const ui::TextBox&>(c).borderStyle();
  return -1;
}

int weightOf(const ui::Font& f) {
  return (f.bold ? Bold : 0) | (f.italic ? Italic : 0) | (f.underline ? Underline : 0);
}

}  // namespace

TEST(LabelStyles, EveryLabelHasTheLookItsWindowGivesIt) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); });
  for (const Style& row : kStyles) {
    const std::string where = std::string(row.window) + "." + row.control;
    std::unique_ptr<ui::Form> form = d.app.design(row.window);
    if (!form) {
      ADD_FAILURE() << row.window << " is not a window of the program";
      continue;
    }
    const ui::Control* c = controlOf(*form, row.control);
    if (!c) {
      ADD_FAILURE() << where << " is not a control of the window";
      continue;
    }
    const ui::Font& f = c->font();
    if (row.font) {
      EXPECT_EQ(f.name, row.font) << where;
    }
    if (row.size > 0) {
      EXPECT_EQ(f.size, row.size) << where;
    }
    if (row.weight != NoWeight) {
      EXPECT_EQ(weightOf(f), row.weight) << where << ": weight";
    }
    EXPECT_TRUE(row.fore.matches(c->foreColor()))
        << where << ": text colour " << c->foreColor() << ", wanted " << row.fore.text();
    EXPECT_TRUE(row.back.matches(c->backColor()))
        << where << ": background " << c->backColor() << ", wanted " << row.back.text();
    if (row.border != NoBorder) {
      EXPECT_EQ(borderOf(*c), row.border) << where << ": border";
    }
    if (row.align) {
      EXPECT_EQ(alignOf(*c), row.align) << where << ": alignment";
    }
  }
  EXPECT_TRUE(d.host.failures().empty());
}
