#include "framework/layouts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/file_number.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "platform/files/registry.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "services/placement.h"
#include "services/system.h"

namespace reports {

namespace {
constexpr std::size_t kFields = 31;  // three settings and 28 widths
// A stored width is a 16-bit integer: a column fitted to a very long text (a broker's name of
// hundreds of characters) is stored as the widest it can hold rather than failing the close.
constexpr double kWidestStored = 32767;

const char* word(bool b) { return b ? "True" : "False"; }

rt::Error typeMismatch() { return rt::Error(rt::Error::TypeMismatch, "Type mismatch"); }

std::vector<std::string> splitCommas(const std::string& value) {
  std::vector<std::string> fields(1);
  for (char c : value) {
    if (c == ',') fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

std::string stored(const core::State& s, const std::string& key) {
  return files::getSetting(s.RegAppName, s.RegSection, key);
}

// The list position the dialog can show for a style within 0 to 3: a fraction at its nearest
// whole position, as a list position holds a whole number; nothing for any other style.
std::optional<int> stylePosition(const std::string& style) {
  if (!rt::isNumeric(style)) return std::nullopt;
  // A number beyond every number ("1E400") is one past any style.
  const double v = core::ValOrInfinity(style);
  if (!(v >= 0 && v <= 3)) return std::nullopt;
  return static_cast<int>(rt::roundEven(v));
}
}  // namespace

namespace {
// The read stops at the first field that does not read, keeping those before it; `fitFrom`
// follows it: the first column whose width the layout leaves to the window (1 with nothing
// stored, or where the read stopped before its widths; 0 once every stored width is read).
bool readLayout(core::State& s, ui::Grid& grid, int& fitFrom) {
  fitFrom = 1;
  const std::string key = rt::trim(s.ReportType);
  if (key.empty()) {
    s.ReportStyle = "0";
    s.PageOrientation = 2;
    return false;
  }
  // Fields beyond the buffer are passed over; no window has that many columns.
  std::array<std::string, kFields> field;
  const std::string value = stored(s, key);
  if (!rt::trim(value).empty()) {
    std::size_t f = 0;
    for (char c : value) {
      if (c == '"') continue;
      if (c == ',') ++f;
      else if (f < kFields) field[f] += c;
    }
  }
  if (rt::trim(field[0]).empty()) {
    s.ReportStyle = "0";
    s.PageOrientation = 2;
    s.ShowGridLines = true;
    return false;
  }
  s.ReportStyle = field[0];
  // A number beyond every number's range ("1E400") is one past any orientation or width.
  const double orientation = core::ValOrInfinity(field[1]);
  s.PageOrientation = orientation == 1 || orientation == 2 ? static_cast<int>(orientation) : 2;
  s.ShowGridLines = TruthOf(field[2]);
  for (std::size_t f = 3; f < kFields; ++f) {
    if (core::ValOrInfinity(field[f]) <= 0) break;
    const int col = static_cast<int>(f) - 2;
    if (col > grid.maxCol()) continue;
    if (!rt::isNumeric(field[f])) {
      fitFrom = col;
      throw typeMismatch();
    }
    const double width = core::NumberBeyondRange(field[f]) ? kWidestStored : rt::toNumber(field[f]);
    grid.setColWidth(col, rt::cint(std::min(width, kWidestStored)));
  }
  fitFrom = 0;
  return true;
}
}  // namespace

bool LoadReportLayout(core::State& s, ui::Grid& grid) {
  int fitFrom = 0;
  return readLayout(s, grid, fitFrom);
}

int LoadStoredLayout(core::State& s, ui::Grid& grid, const std::function<void()>& failed) {
  int fitFrom = 1;
  try {
    readLayout(s, grid, fitFrom);
  } catch (...) {
    // What was read before the field that failed stays; that field and those after it are as
    // they were before the read.
    failed();
  }
  return fitFrom;
}

int LoadReportSetUp(services::System& sys, ui::Grid& grid) {
  core::State& s = sys.state;
  bool told = false;
  const auto tell = [&](const core::Failure& failure) {
    bool ok = true;
    if (!told) core::ShowError(sys.errors, failure, ok);
    told = true;
  };
  const int fitFrom = LoadStoredLayout(s, grid, [&] { tell(core::currentFailure()); });
  // The style's settings are read without failing (a store that cannot be read gives the
  // defaults); only its fields can be unreadable, each told and defaulted below.
  LoadReportFormat(s);
  if (const auto error = DefaultUnreadableElements(s)) tell(core::failureOf(*error));
  return fitFrom;
}

void KeepStyleInRange(core::State& s) {
  // A number beyond every number ("1E400") is one past the four.
  const double style = core::ValOrInfinity(s.ReportStyle);
  if (style < 0 || style > 3) s.ReportStyle = "0";
}

void StoreReportLayout(const core::State& s, const std::string& key, const ui::Grid& grid) {
  std::string value = rt::trim(s.ReportStyle) + "," + std::to_string(s.PageOrientation) + "," +
                      word(s.ShowGridLines);
  for (int col = 1; col <= grid.maxCol(); ++col)
    value += "," + std::to_string(rt::cint(std::min<double>(grid.colWidth(col), kWidestStored)));
  files::saveSetting(s.RegAppName, s.RegSection, key, rt::trim(value));
}

ReportForm::ReportForm(services::System& sys) : ui::Form("ReportForm"), sys_(sys) {
  setCaption("Select Report Format");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4470, 3660);
  Combo1.setStyle(ui::ComboBox::DropDownList);
  for (const char* style : {"Default", "Style 1", "Style 2", "Style 3"}) Combo1.AddItem(style);
  Combo1.move(1080, 120, 2175, 315);
  Frame1.setCaption("Printer Orientation");
  Frame1.move(120, 600, 4095, 975);
  const char* orientations[] = {"Portrait", "Landscape"};
  for (int i = 0; i < 2; ++i) {
    Option1[i].setContainer(&Frame1);
    Option1[i].setCaption(orientations[i]);
    Option1[i].move(240, 240 + i * 360, 3615, 255);
  }
  Frame2.setCaption("Gridlines");
  Frame2.move(120, 1680, 4095, 975);
  const char* gridLines[] = {"Screen (YES)  Printer (NO)", "Screen (NO)    Printer (NO)"};
  for (int i = 0; i < 2; ++i) {
    Option2[i].setContainer(&Frame2);
    Option2[i].setCaption(gridLines[i]);
    Option2[i].move(240, 240 + i * 360, 3615, 255);
  }

  Load = [this] {
    core::State& s = sys_.state;
    services::CentreForm(*this);
    // The list's choice of the position makes it the style, as a click on it does.
    if (const std::optional<int> position = stylePosition(s.ReportStyle)) {
      Combo1.setListIndex(*position);
    } else {
      Combo1.setListIndex(0);
      s.ReportStyle = "0";
    }
    Option1[s.PageOrientation == 1 ? 0 : 1].setValue(true);
    Option2[s.ShowGridLines ? 0 : 1].setValue(true);
  };
  Combo1.Click = [this] {
    const int i = Combo1.listIndex();
    sys_.state.ReportStyle = std::to_string(i >= 0 && i <= 3 ? i : 0);
  };
  Option1.on(&ui::OptionButton::Click,
             [this](int i) { sys_.state.PageOrientation = i == 0 ? 1 : 2; });
  Option2.on(&ui::OptionButton::Click, [this](int i) { sys_.state.ShowGridLines = i == 0; });
  Unload = [this](int&) { store(); };
}

void ReportForm::store() {
  core::State& s = sys_.state;
  KeepStyleInRange(s);
  const std::string key = rt::trim(s.ReportType);
  if (key.empty()) return;
  const std::string old = stored(s, key);
  std::string value = rt::trim(s.ReportStyle) + "," + std::to_string(s.PageOrientation) + "," +
                      word(s.ShowGridLines);
  if (old.size() > 7) {
    // The widths after the third field stay as stored, whatever that field held.
    const std::vector<std::string> fields = splitCommas(old);
    for (std::size_t f = 3; f < fields.size(); ++f) value += "," + fields[f];
  }
  try {
    files::saveSetting(s.RegAppName, s.RegSection, key, rt::trim(value));
  } catch (const rt::Error&) {
    sys_.ShowError();
  }
}

}  // namespace reports
