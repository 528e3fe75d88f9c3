// The look of every label and caption whose window description gives it a font, a size, a
// weight, a slant, a colour, a border or an alignment: one row each, read from the window as it
// comes on the screen, its load run and the window shown over a portfolio selected with its
// fonts chosen. A row names only what the description gives; the rest is left to the window.
// Colours the description names without a number ("red", "dark blue") take any colour of that
// hue; numbered ones must be that number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "program/program.h"
#include "scenario/test_host.h"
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

}  // namespace

TEST(LabelStyles, EveryLabelHasTheLookItsWindowGivesIt) {
  shell_test::Booted d([](services::System& s) { program::DefineWindows(s); }, "Growth");
  core::State& state = d.sys->state;
  state.Font1Name = state.Font2Name = "Arial";
  state.Font1Size = "10";
  state.Font2Size = "8";
  std::filesystem::create_directories(state.PortfolioDataFolder);
  std::ofstream(state.PortfolioDataFolder + "Growth.Equ", std::ios::binary);
  // The market value file picker comes on the screen only over a file to pick.
  std::filesystem::create_directories(state.MarketValuesFolder);
  std::ofstream(state.MarketValuesFolder + "05Mar01.mv", std::ios::binary) << "BHP,12.5\r\n";
  LoadAnswers answers;
  d.host.setResponder(&answers);
  std::string shown;  // the window the rows before read, loaded still
  for (const Style& row : kStyles) {
    const std::string where = std::string(row.window) + "." + row.control;
    if (shown != row.window) {
      if (ui::Form* before = d.app.find(shown)) before->unload();
      shown = row.window;
      if (!d.app.form(row.window)) {
        ADD_FAILURE() << row.window << " is not a window of the program";
        continue;
      }
      if (ui::Form* loaded = d.app.find(row.window)) loaded->show();
    }
    ui::Form* form = d.app.find(row.window);
    if (!form) {
      ADD_FAILURE() << row.window << " closed itself as it loaded";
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
  if (ui::Form* last = d.app.find(shown)) last->unload();
  d.host.setResponder(nullptr);
  EXPECT_TRUE(d.host.failures().empty());
}
