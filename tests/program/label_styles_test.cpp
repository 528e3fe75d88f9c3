// The look of every label and caption whose window description gives it a font, a size, a
// weight, a slant, a colour, a border or an alignment: one row each, read from the window as it
// comes on the screen, its load run and the window shown over a portfolio selected with its
// fonts chosen. A row names only what the description gives; the rest is left to the window.
// Colours the description names without a number ("red", "dark blue") take any colour of that
// hue; numbered ones must be that number. A second table holds the grids' areas (headings' fonts,
// fills, borders and colours) the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "program/program.h"
#include "scenario/test_host.h"
#include "shell/booted.h"

namespace {

// A colour as the description gives it.
struct Hue {
  enum Kind { None, Exact, Red, Blue, Green, Magenta } kind = None;
  ui::Color value = 0;
  bool matches(ui::Color c) const {
    if (kind == Exact) return c == value;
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
// The system's colours, as the user has them.
constexpr Hue windowText = exact(0x80000008u), windowBackground = exact(0x80000005u);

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
    {"BrokerH", "Label4(0)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"BrokerH", "Label4(1)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"BrokerH", "Label4(2)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"BrokerH", "Label4(3)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"BrokerH", "Label4(4)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"BrokerH", "Label4(5)", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
    {"Broker1", "Label10", 12, Bold, nullptr, any, any, NoBorder, nullptr},
    // The extended dividend headings.
    {"DivHeads", "Label8", 0, Bold, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(0)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(1)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(2)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(3)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(4)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(5)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(6)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(7)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
    {"DivHeads", "Text1(8)", 0, NoWeight, nullptr, blue, any, NoBorder, nullptr},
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
    {"PFData", "Label32", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, "left"},
    {"PFData", "Label5", 0, NoWeight, nullptr, exact(0xFF), any, 1, "centre"},
    {"PFData", "Label9", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text4", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label10", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text5", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label44", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text22", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label45", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text23", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label11", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text6", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label43", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text21", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label12", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text7", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label13", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text8", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label14", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text9", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label15", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text10", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label26", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text11", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label27", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text12", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label28", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text13", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label34", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text14", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label6", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text24", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label7", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text25", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label17", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text26", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label18", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text27", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label37", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text17", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label38", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text18", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Label39", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"PFData", "Text19", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    // Laid out for a Buy as it first comes on the screen: its total and average in dark blue.
    {"PFData", "Text7", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, "right"},
    {"PFData", "Text8", 0, NoWeight, nullptr, exact(0x800000), any, NoBorder, "right"},
    {"PFData", "Check2", 0, NoWeight, nullptr, exact(0xC00000), any, NoBorder, nullptr},
    {"PFData", "Command1", 0, Bold, nullptr, any, any, NoBorder, nullptr},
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
    {"VekPath", "Label1", 9.75, Plain, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"VekPath", "Folder", 9.75, Plain, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"MVDelete", "Label1", 9.75, NoWeight, nullptr, blue, any, NoBorder, "centre"},
    {"SMPath", "Label4", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Command1", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Command2", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Text2", 8.25, Plain, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"SMPath", "Check1", 8.25, Plain, "MS Sans Serif", any, any, NoBorder, nullptr},
    // The report framework.
    {"OldPort", "Label1", 0, NoWeight, nullptr, windowText, windowBackground, 1, "centre"},
    {"PFonts", "Label12", 0, NoWeight, nullptr, blue, white, NoBorder, nullptr},
    {"PFonts", "Label8", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Label9", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Label10", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Label11", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
    {"PFonts", "Command1", 0, Bold, nullptr, any, any, NoBorder, nullptr},
    {"PFonts", "Command2", 0, Bold, nullptr, any, any, NoBorder, nullptr},
    {"FinYear", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"ReportYear", "Label3(0)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"ReportYear", "Label2", 0, NoWeight, nullptr, any, windowBackground, 1, "centre"},
    {"ReportQtr", "Label1", 0, NoWeight, nullptr, any, windowBackground, 1, nullptr},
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
    {"TransEdit", "Text1(0)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(1)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(2)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(3)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(4)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(5)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(6)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(7)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(8)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(9)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(10)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(11)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(12)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(13)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(14)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(15)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(16)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(17)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(18)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(19)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(20)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(21)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(22)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(23)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(24)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(25)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(26)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(27)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(28)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(30)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(31)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(32)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(33)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    {"TransEdit", "Text1(34)", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
    // The code change and the index update.
    {"CodeChg", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"IndexUp", "Label1", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"IndexUp", "Label5", 0, NoWeight, nullptr, blue, white, 1, nullptr},
    // The option entry.
    {"OptData", "Label4", 0, Bold, nullptr, blue, any, NoBorder, nullptr},
    {"OptData", "Label6", 0, NoWeight, nullptr, red, any, NoBorder, nullptr},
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
    // The bank reconciliation.
    {"BankRecon", "Label1", 0, NoWeight, nullptr, any, any, NoBorder, "right"},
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
    // The portfolio's file names: the value labels bordered.
    {"PFFiles", "Label1", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label6", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label3", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label7", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label5", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label8", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label4", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label15", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label21", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFFiles", "Label22", 0, NoWeight, nullptr, any, any, 1, nullptr},
    {"PFCopy", "Label3", 8.25, Bold, "MS Sans Serif", exact(0x800000), any, 1, nullptr},
    {"Mortgage", "Label3", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"Mortgage", "Label5", 0, NoWeight, nullptr, any, any, 1, "centre"},
    {"Mortgage", "Label2", 9.75, Underline, "MS Sans Serif", exact(0xC00000), any, NoBorder, nullptr},
    {"Mortgage", "Label4", 9.75, Underline, "MS Sans Serif", exact(0xC00000), any, NoBorder, nullptr},
    {"Mortgage", "Label6", 9.75, Underline, "MS Sans Serif", exact(0xC00000), any, NoBorder, nullptr},
    // The broker details: bold MS Sans Serif 8.25 throughout, but the H.I.N at the top.
    {"Broker1", "Label8", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Label9", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, "centre"},
    {"Broker1", "Label1", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Label2", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Label3", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Label4", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Label5", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Label6", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Label7", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Text2", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Text3", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Text4", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Text5", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Text6", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Text7", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    {"Broker1", "Command1", 8.25, Bold, "MS Sans Serif", any, any, NoBorder, nullptr},
    // The initial purchases an instalment may apply to: a fixed-pitch list, so its columns line up.
    {"InstList", "List1", 9.75, NoWeight, "Courier", any, any, NoBorder, nullptr},
    // The current-status window's graph picture.
    {"COStatus", "Picture1", 0, NoWeight, nullptr, any, white, NoBorder, nullptr},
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

// What a window's load may ask on the desk: every message answered as its least button
// (OK, or No to a question), every input box and dialog cancelled, and every window it shows
// and waits for closed at once.
struct LoadAnswers : scenario::Responder {
  std::optional<int> msgBox(const std::string&, int style, const std::string&) override {
    switch (style & 7) {
      case ui::vbYesNo:
      case ui::vbYesNoCancel: return ui::vbNo;
      case ui::vbOKCancel: return ui::vbCancel;
      default: return ui::vbOK;
    }
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return "";
  }
  bool runModal(ui::Form& form) override {
    form.unload();
    return true;
  }
  std::optional<ui::Menu*> popupMenu(ui::Form&, ui::Menu&) override { return nullptr; }
  std::optional<bool> dialog(const std::string&) override { return false; }
};

// The desk every row's window comes on: a portfolio selected, font 1 and font 2 chosen apart
// (so that one cannot pass for the other) and a market value file to pick.
void setDesk(shell_test::Booted& d) {
  core::State& state = d.sys->state;
  state.Font1Name = "Courier New";
  state.Font1Size = "10";
  state.Font2Name = "Arial";
  state.Font2Size = "8";
  std::filesystem::create_directories(state.PortfolioDataFolder);
  std::ofstream(state.PortfolioDataFolder + "Growth.Equ", std::ios::binary);
  // The market value file picker comes on the screen only over a file to pick.
  std::filesystem::create_directories(state.MarketValuesFolder);
  std::ofstream(state.MarketValuesFolder + "05Mar01.mv", std::ios::binary) << "BHP,12.5\r\n";
}

// Loads and shows the window unless the rows before left it loaded (unloading theirs): null
// when it closed itself as it came.
ui::Form* comeOnScreen(shell_test::Booted& d, std::string& shown, const std::string& window) {
  if (shown != window) {
    if (ui::Form* before = d.app.find(shown)) before->unload();
    shown = window;
    // The market prices come on the screen from an update, which fills them itself: their
    // load then asks for no file.
    if (window == "MPrice") d.sys->state.DialogCode = 64;
    if (!d.app.form(window)) {
      ADD_FAILURE() << window << " did not come on the screen (no such window, or its load "
                    << "closed it)";
      return nullptr;
    }
    if (ui::Form* loaded = d.app.find(window)) loaded->show();
  }
  ui::Form* form = d.app.find(window);
  if (!form) ADD_FAILURE() << window << " closed itself as it loaded";
  return form;
}

// The look of every block of a grid whose window description gives its font, colour, fill or
// borders as the window comes on the screen (its headings above all): one row a block, row 0
// being the column-heading strip and row -1 the row-heading strip. Font 1 and font 2 stand for
// the fonts chosen on the desk.
constexpr const char* Font1 = "Courier New 10";
constexpr const char* Font2 = "Arial 8";
constexpr int NoFill = 0, FillNotGiven = -1;
constexpr int Thin = 1, BorderNotGiven = -1;

struct Area {
  const char* window;
  const char* grid;
  int row1, col1, row2, col2;
  const char* font;  // "NAME SIZE"; nullptr: not given
  int weight;
  Hue fore;
  int fill;    // the solid fill's colour (both colours of the pattern); NoFill; FillNotGiven
  int border;  // every side of every cell; BorderNotGiven
};

constexpr ui::Color kLightGrey = 12632256, kHeadingGrey = 14737632;
constexpr Hue black = exact(0), navy = exact(0x800000);

// clang-format off
const Area kAreas[] = {
    // The transaction list editor: the trading headings of columns 1 to 3 and 21 to 35 grey,
    // bordered, in font 2; those of columns 4 to 20 as the sheet has them; every dividend
    // heading grey, bordered, in font 2.
    {"DataList", "SS1", 1, 1, 1, 3, Font2, Plain, black, static_cast<int>(kHeadingGrey), Thin},
    {"DataList", "SS1", 1, 21, 1, 35, Font2, Plain, black, static_cast<int>(kHeadingGrey), Thin},
    {"DataList", "SS1", 1, 4, 1, 20, nullptr, NoWeight, any, NoFill, BorderNotGiven},
    {"DataList", "SS2", 1, 1, 1, 22, Font2, Plain, black, static_cast<int>(kHeadingGrey), Thin},
    // The market prices: headings and row headings in font 2, navy, not bold.
    {"MPrice", "SS1", 0, 1, 0, 2, Font2, Plain, navy, FillNotGiven, BorderNotGiven},
    {"MPrice", "SS1", -1, 1, -1, 1, Font2, Plain, navy, FillNotGiven, BorderNotGiven},
    // The cash book's entry: headings in Arial 10 bold, navy.
    {"GLEntry", "SS1", 0, 1, 0, 7, "Arial 10", Bold, navy, FillNotGiven, BorderNotGiven},
    // The bank accounts list: headings in font 1, dark blue, plain.
    {"BankList", "SS1", 0, 1, 0, 4, Font1, Plain, navy, FillNotGiven, BorderNotGiven},
    // The selective lists: the heading row light grey, bordered, font 2 regular and black.
    {"DataLstX", "SS1(0)", 1, 1, 1, 15, Font2, Plain, black, static_cast<int>(kLightGrey), Thin},
};
// clang-format on

const ui::CellStyle& styleOf(const ui::Grid& g, int row, int col) {
  if (row == 0) return g.colHeadingStyle();
  if (row < 0) return g.rowHeadingStyle();
  return g.cellStyle(row, col);
}

}  // namespace

TEST(LabelStyles, EveryLabelHasTheLookItsWindowGivesIt) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); }, "Growth");
  setDesk(d);
  LoadAnswers answers;
  d.host.setResponder(&answers);
  std::string shown;  // the window the rows before read, loaded still
  for (const Style& row : kStyles) {
    const std::string where = std::string(row.window) + "." + row.control;
    ui::Form* form = comeOnScreen(d, shown, row.window);
    if (!form) continue;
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
  if (ui::Form* last = d.app.find(shown)) last->unload();
  d.host.setResponder(nullptr);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(LabelStyles, EveryGridAreaHasTheLookItsWindowGivesIt) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); }, "Growth");
  setDesk(d);
  LoadAnswers answers;
  d.host.setResponder(&answers);
  std::string shown;
  for (const Area& row : kAreas) {
    ui::Form* form = comeOnScreen(d, shown, row.window);
    if (!form) continue;
    const ui::Control* c = controlOf(*form, row.grid);
    const auto* g = dynamic_cast<const ui::Grid*>(c);
    if (!g) {
      ADD_FAILURE() << row.window << "." << row.grid << " is not a grid of the window";
      continue;
    }
    for (int r = row.row1; r <= row.row2; ++r)
      for (int col = row.col1; col <= row.col2; ++col) {
        const std::string where = std::string(row.window) + "." + row.grid + " (" +
                                  std::to_string(r) + ", " + std::to_string(col) + ")";
        const ui::CellStyle& st = styleOf(*g, r, col);
        const ui::Font f = st.hasFont ? st.font : g->defaultFont();
        if (row.font) {
          std::ostringstream seen;
          seen << f.name << " " << f.size;
          EXPECT_EQ(seen.str(), row.font) << where;
        }
        if (row.weight != NoWeight) {
          EXPECT_EQ(weightOf(f), row.weight) << where << ": weight";
        }
        // A cell without a font of its own is drawn black.
        const ui::Color colour = st.hasFont || r <= 0 ? st.color : 0;
        EXPECT_TRUE(row.fore.kind == Hue::None || row.fore.matches(colour))
            << where << ": text colour " << colour << ", wanted " << row.fore.text();
        if (row.fill == NoFill) {
          EXPECT_EQ(st.fillPattern, 0) << where << ": fill";
        } else if (row.fill != FillNotGiven) {
          EXPECT_EQ(st.fillPattern, 1) << where << ": fill";
          EXPECT_EQ(st.fillForeground, static_cast<ui::Color>(row.fill)) << where << ": fill";
          EXPECT_EQ(st.fillBackground, static_cast<ui::Color>(row.fill)) << where << ": fill";
        }
        if (row.border != BorderNotGiven) {
          for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(st.border[side], row.border) << where << ": border " << side;
            EXPECT_EQ(st.borderColor[side], 0u) << where << ": border colour " << side;
          }
        }
      }
  }
  if (ui::Form* last = d.app.find(shown)) last->unload();
  d.host.setResponder(nullptr);
  EXPECT_TRUE(d.host.failures().empty());
}
