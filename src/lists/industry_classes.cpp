/*
 * Loads the industry class list into an editable two-column grid and writes it back when the
 * window closes; some of its id and layout helpers also serve the report groups window. Data goes
 * from the file through ReadIndustryClasses into the grid, which is the working copy, and back
 * through rows and IndustryClassesText. asRead_ keeps what the file held at loading, so that a
 * save can tell whether another one came in between. Edits only raise changed_, and close does the
 * writing. The closing_ marks of the two windows stop each from unloading the other a second time.
 */
#include "lists/industry_classes.h"

#include <algorithm>
#include <cmath>

#include "core/file_number.h"
#include "core/settings.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "lists/grid_rows.h"
#include "lists/report_groups.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/text_file.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/text_metrics.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {
constexpr const char* kLayoutKey = "IndClass";
constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);
constexpr ui::Color kNavy = ui::rgb(0, 0, 128);
// Sort keys are text of one fixed width: shorter ids are filled with blanks and longer ones cut,
// so ids alike in their first 35 characters count as equal.
constexpr std::size_t kKeyLength = 35;

constexpr const char* kDamagedShown =
    "Their ids are shown as they stand and are saved so unless you change or delete them.";

std::string idForm(std::string_view id) { return ClassIdForm(id); }

// Decides which rows are shown in dark red: "060" passes, "065" and a blank id do not.
// pickIntoGroups tests the last digit itself, so the two must change together. The empty test
// comes first because back() on an empty string is undefined.
bool pickable(std::string_view id) {
  const std::string t = rt::trim(id);
  return !t.empty() && t.back() == '0';
}

std::string sortKey(const std::string& id) {
  std::string key = idForm(id);
  key.resize(kKeyLength, ' ');
  return key;
}
}  // namespace

// When FieldText has no result the id comes back unchanged, so there is still a text to show and
// save. The report groups window compares ids in this form, which makes "60" and "060" the same
// class.
std::string ClassIdForm(std::string_view id) {
  return core::FieldText(id, "000").value_or(std::string(id));
}

std::vector<IndustryClass> ReadIndustryClasses(const std::string& path) {
  std::vector<core::Damage> damaged;
  return ReadIndustryClasses(path, damaged);
}

std::vector<IndustryClass> ReadIndustryClasses(const std::string& path,
                                               std::vector<core::Damage>& damaged) {
  std::vector<IndustryClass> classes;
  files::TextReader reader(path);
  while (!reader.eof()) {
    IndustryClass c;
    // Taken before the id is read, because reading moves the reader on and a damage note must name
    // the line the id stands on.
    const auto line = static_cast<std::int64_t>(reader.line());
    c.id = rt::trim(reader.itemView());
    if (core::NumberBeyondRange(c.id)) core::NoteDamage(damaged, line, core::kNumberDamage);
    // A last id without its name has an empty one.
    if (!reader.eof()) c.name = rt::trim(reader.itemView());
    classes.push_back(std::move(c));
  }
  return classes;
}

std::string IndustryClassesText(const std::vector<IndustryClass>& rows) {
  std::string text;
  for (const IndustryClass& r : rows) {
    const std::string id = rt::trim(r.id), name = rt::trim(r.name);
    // Keeps the empty typing row at the end of the grid out of the file. A row with one cell
    // filled is still written: id "060" without a name gives "060,".
    if (id.empty() && name.empty()) continue;
    text += id + "," + name + "\r\n";
  }
  return text;
}

std::vector<IndustryClass> SortIndustryClasses(std::vector<IndustryClass> rows) {
  const std::size_t n = rows.size();
  std::vector<std::string> keys;
  keys.reserve(n);
  for (const IndustryClass& r : rows) keys.push_back(sortKey(r.id));
  // The gaps run ..., 15, 7, 3, 1, and equal keys are swapped when they meet, so rows with
  // equal ids come out in the order this walk leaves them.
  std::size_t gap = 4;
  while (gap < n) gap *= 2;
  // For 10 rows the gap grows 4, 8, 16 and drops to 15, so the passes run with 7, 3 and 1; for 4
  // rows or fewer only the pass with 1 runs.
  --gap;
  for (gap /= 2; gap >= 1; gap /= 2) {
    for (std::size_t j = 0; j + gap < n; ++j) {
      // b is one more than the lower index, because an unsigned index cannot go below zero: the
      // walk stops at b <= gap, before the subtraction would wrap. With gap 3 and b 5, entries 4
      // and 7 are compared, then b is 2 and entries 1 and 4 are. Keys and rows are swapped
      // together, so keys[i] belongs to rows[i] throughout.
      for (std::size_t b = j + 1; b >= 1; b -= gap) {
        const std::size_t lo = b - 1, hi = b - 1 + gap;
        if (keys[hi] > keys[lo]) break;
        std::swap(keys[hi], keys[lo]);
        std::swap(rows[hi], rows[lo]);
        if (b <= gap) break;
      }
    }
  }
  return rows;
}

// "5000,1280,4352" gives the window width, then the widths of columns 1 and 2. There is one field
// from the start, so the result is empty only when a field is refused, and callers may read n[0]
// once they have tested empty().
std::vector<double> LayoutNumbers(const std::string& value) {
  std::vector<std::string> fields(1);
  for (char c : value) {
    if (c == '"') continue;
    if (c == ',') {
      // The comma after the 31st field ends the reading: what follows is dropped without spoiling
      // the numbers before it.
      if (fields.size() == 31) break;
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  std::vector<double> numbers;
  numbers.reserve(fields.size());
  for (const std::string& f : fields) {
    // A width no window or column can take ("1E400", hundreds of digits) spoils the layout
    // stored: it is passed over whole, as if none were stored.
    const auto number = core::FieldNumber(f, core::NumberField::Long);
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

// The order must match what the Load handlers apply: position 0 is the window, position c is
// column c.
std::string LayoutText(const ui::Form& window, const ui::Grid& grid) {
  std::string text = std::to_string(window.width());
  for (int c = 1; c <= grid.maxCol(); ++c) text += "," + std::to_string(grid.colWidth(c));
  return text;
}

IndClassQEL::IndClassQEL(services::System& sys)
    : ui::Form("IndClassQEL"), sys_(sys), state_(sys.state) {
  setCaption("Industry Classifications");
  setMdiChild(true);
  move(0, 0, 5000, 4935);
  SS1.move(0, 0, 4800, 4000);

  // The order matters here: the grid gets its two columns before the stored widths are applied,
  // because that loop stops at maxCol, and one empty row before ShowIndClass, which leaves that
  // row standing when there is no file.
  Load = [this] {
    state_.HelpContextId = "";
    changed_ = false;
    closing_ = false;
    services::RecordTaskIfFree(sys_, *this, "IndClassQEL");
    if (state_.ChildFormHeight > 0) setHeight(static_cast<int>(state_.ChildFormHeight));
    SS1.move(0, 0, scaleWidth(), scaleHeight());
    // A zoom outside 10 to 400 is passed over and the grid keeps the scale it has.
    if (state_.GridZoom >= 10 && state_.GridZoom <= 400)
      SS1.setViewScale(static_cast<int>(state_.GridZoom));
    SS1.setMaxCol(2);
    SS1.setMaxRow(1);
    SS1.setColText(1, "Class Id");
    SS1.setColText(2, "Industry Classification");
    SS1.SelectHeadings(false, false, true);
    SS1.SetFont(state_.Font1Name, rt::val(state_.Font2Size), false, false, false, false, kNavy);
    SS1.SelectHeadings(false, false, false);
    const std::string stored = core::GetSetting(state_, kLayoutKey, "0");
    const std::vector<double> n = rt::trim(stored) != "0" ? LayoutNumbers(stored)
                                                          : std::vector<double>();
    if (!n.empty()) {
      // The stored width is held to half the frame, since the groups window starts where this one
      // ends: in a frame 12000 wide, a stored 7000 becomes 6000.
      double w = n[0];
      if (sys_.hasFrame())
        w = std::min(w, static_cast<double>(sys_.frame().window().scaleWidth()) / 2);
      setWidth(static_cast<int>(w));
      for (std::size_t c = 1; c < n.size() && static_cast<int>(c) <= SS1.maxCol(); ++c)
        SS1.setColWidth(static_cast<int>(c), static_cast<int>(n[c]));
    } else {
      setWidth(static_cast<int>(state_.ChildFormWidth / 2));
      SS1.SetColWidthLong(1, 1, 1280);
      SS1.SetColWidth(2, 2, 4352);
    }
    ShowIndClass();
    SS1.SetSelection(1, 1, 1, 1);
    SS1.SetActiveCell(1, 1);
    app().setMousePointer(ui::vbDefault);
  };

  Resize = [this] {
    if (scaleWidth() > 0 && scaleHeight() > 0) SS1.move(0, 0, scaleWidth(), scaleHeight());
  };

  icSave.Click = [this] { unload(); };
  icAddRow.Click = [this] { addRow(); };
  icDelRw.Click = [this] { deleteRows(); };
  icSrtIC.Click = [this] { SortIC(); };
  icDisp.Click = [this] { ZoomGrid(sys_, SS1); };
  icPrint.Click = [this] { print(); };

  // Runs when a cell edit ends, and may rewrite the text or cancel the edit. Column 1 takes
  // numbers only and turns "60" into "060"; column 2 refuses commas because a comma parts the id
  // from the name in the file.
  SS1.EditEnd = [this](std::string& text, bool& cancel) {
    // Emptying a cell is a change like any other, so the emptied list is written.
    changed_ = true;
    if (rt::trim(text).empty()) return;
    const auto refuse = [&](const char* message) {
      cancel = true;
      SS1.CancelCellEdit();
      app().MsgBox(message, ui::vbOKOnly, "Industry Class");
      SS1.SetFocus();
    };
    if (SS1.editCol() == 1) {
      // A number beyond every number's range is no id either: it could not be put in its form.
      if (rt::isNumeric(text) && !core::NumberBeyondRange(text)) text = idForm(text);
      else refuse("Id must be numeric");
    } else if (SS1.editCol() == 2 && rt::trim(text).find(',') != std::string::npos) {
      refuse("Commas cannot be used");
    }
  };
  // Enter opens the name cell for editing, and the key is zeroed so that it is not acted on again.
  // In column 1, or while an edit is open, Enter is left to the grid.
  SS1.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS1.editing() || SS1.col() < 2) return;
    key = 0;
    SS1.StartCellEdit(false, true, false);
  };
  SS1.CellRightClick = [this](int row, int) { pickIntoGroups(row); };

  // KeepAfterFailedSave is asked only when close fails. Its true keeps the window open; its false
  // lets the window go without the save.
  QueryUnload = [this](int& cancel, int mode) {
    if (!close() &&
        services::KeepAfterFailedSave(sys_, mode, "the industry classes", "Industry Classes"))
      cancel = 1;
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
  };
}

// Gives one entry for each grid row, blank ones included: SortIC relies on getting as many entries
// as the grid has rows.
std::vector<IndustryClass> IndClassQEL::rows() const {
  std::vector<IndustryClass> out;
  out.reserve(static_cast<std::size_t>(SS1.maxRow()));
  for (int r = 1; r <= SS1.maxRow(); ++r) out.push_back({SS1.textRC(r, 1), SS1.textRC(r, 2)});
  return out;
}

// Only adds the colour and never removes it, so a caller that puts other ids into painted rows
// must reset the colour first, as SortIC does. For a pickable id it also moves the selection.
void IndClassQEL::paint(int row) {
  if (!pickable(SS1.textRC(row, 1))) return;
  SS1.SetSelection(row, 1, row, 2);
  SS1.setSelectionFontColor(kDarkRed);
}

// Alignment and format act on the current selection, so each column is selected in turn. The
// selection is left on column 2, which is why addRow selects its own cell again afterwards.
void IndClassQEL::alignRows() {
  SS1.SetSelection(1, 1, SS1.maxRow(), 1);
  SS1.SetAlignment(3, false, 1);
  SS1.setSelectionFormat("000");
  SS1.SetSelection(1, 2, SS1.maxRow(), 2);
  SS1.SetAlignment(2, false, 1);
}

// Does not empty the grid first: a missing or unreadable file leaves the cells as they were, so
// close blanks them before calling this again. The grid is unlocked at the start because an
// earlier failed read may have locked it.
void IndClassQEL::ShowIndClass() {
  const std::string path = core::SharedList::IndustryClasses(state_).path();
  std::vector<IndustryClass> classes;
  std::vector<core::Damage> damaged;
  SS1.setEnabled(true);
  try {
    // Noted before the read: a save between the two makes this window's save refuse, never pass.
    core::ReadShared(path, asRead_);
    if (!files::fileIsThere(path)) return;
    classes = ReadIndustryClasses(path, damaged);
  } catch (...) {
    // A list that could not be read (its look refused for a link on the way) is told and shown
    // locked: classes typed into the empty grid would be saved over the ones it holds.
    sys_.ShowError();
    SS1.setEnabled(false);
    return;
  }
  // Each class fills the last row, and one empty row follows for the next class typed.
  SS1.setMaxRow(static_cast<int>(classes.size()) + 1);
  int row = 0;
  for (const IndustryClass& c : classes) {
    ++row;
    SS1.setTextRC(row, 1, idForm(c.id));
    SS1.setTextRC(row, 2, c.name);
    paint(row);
  }
  alignRows();
  // Told last, when the ids the message speaks of are already in the grid.
  if (!damaged.empty())
    app().MsgBox(core::LineDamageMessage("IndClass.dat", damaged, kDamagedShown), ui::vbOKOnly,
                 caption());
}

// The font is set on the new row alone, while alignRows covers all rows and moves the selection,
// so the new row's first cell is selected last.
void IndClassQEL::addRow() {
  const int row = SS1.maxRow() + 1;
  SS1.setMaxRow(row);
  SS1.SetSelection(row, 1, row, SS1.maxCol());
  SS1.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  alignRows();
  SS1.SetSelection(row, 1, row, 1);
  SS1.SetActiveCell(row, 1);
  changed_ = true;
}

void IndClassQEL::deleteRows() {
  DeleteRows(SS1, SelectedRows(SS1));
  changed_ = true;
  app().setMousePointer(ui::vbDefault);
}

void IndClassQEL::SortIC() {
  changed_ = true;
  // Copied and sorted before the grid is cleared, because the grid holds the only copy of unsaved
  // edits.
  const std::vector<IndustryClass> sorted = SortIndustryClasses(rows());
  const int n = SS1.maxRow();
  if (n > 1) {
    SS1.ClearRange(1, 1, n, SS1.maxCol(), 3);
    SS1.SetSelection(1, 1, n, 2);
    // The red belongs to the cells and not to the ids that move between them, so all rows go back
    // to black before paint marks the pickable ones again.
    SS1.setSelectionFontColor(0);
  }
  for (int i = 1; i <= n; ++i) {
    SS1.setTextRC(i, 1, idForm(sorted[static_cast<std::size_t>(i) - 1].id));
    SS1.setTextRC(i, 2, sorted[static_cast<std::size_t>(i) - 1].name);
    paint(i);
  }
  SS1.SetSelection(1, 1, 1, 1);
  SS1.SetActiveCell(1, 1);
}

void IndClassQEL::print() {
  SS1.setPrintTopMargin(1.3);
  SS1.setPrintLeftMargin(0.5);
  SS1.setPrintRightMargin(0.5);
  SS1.setPrintGridLines(true);
  SS1.setPrintLandscape(false);
  SS1.setPrintRowHeading(false);
  SS1.setPrintColHeading(true);
  SS1.setPrintHeader("&B&12&C" + state_.CurrentPortfolio + state_.CrLf + "&10&U" + caption() +
                     state_.CrLf);
  // The print area is taken from the selection, so the whole grid has to be selected just before.
  SS1.SetSelection(1, 1, SS1.maxRow(), SS1.maxCol());
  SS1.PrintAreaFromSelection();
  SS1.SetPrintScale(100, true, 100, 100);
  try {
    SS1.PrintSheetDirect();
  } catch (...) {
    sys_.ShowError();
  }
  SS1.SetSelection(1, 5, 1, 5);
}

// Hands the clicked class to the groups window, and does nothing when that window is not open or
// not visible. The id must have three characters and end in 0: "060" is passed on, "065" beeps,
// and "1060" is passed over silently.
void IndClassQEL::pickIntoGroups(int row) {
  if (row == 0) {
    app().SendKeys("{DOWN}{UP}");
    return;
  }
  auto* groups = app().find<ReportGPS>();
  if (!groups || !groups->visible() || row < 1 || row > SS1.maxRow()) return;
  const std::string id = rt::trim(SS1.textRC(row, 1));
  if (id.size() != 3) return;
  if (id.back() != '0') {
    app().Beep();
    return;
  }
  groups->pickClass(id);
}

// Returns true when the window may go. It is marked as closing before the groups window is
// unloaded, because that window's Unload looks at closing() and would otherwise unload this one
// again from inside. Both failure paths clear the mark, since the window may stay open.
bool IndClassQEL::close() {
  closing_ = true;
  if (auto* groups = app().find<ReportGPS>(); groups && !groups->closing()) groups->unload();
  app().DoEvents();
  if (changed_) {
    try {
      const core::SharedList list = core::SharedList::IndustryClasses(state_);
      // A false result means the file no longer matches asRead_ and was not written. Yes drops the
      // edits made here and shows the list as it now stands; No keeps them. Both return false, and
      // QueryUnload then settles whether the window stays.
      if (!list.replace(asRead_, IndustryClassesText(rows()))) {
        closing_ = false;
        if (app().MsgBox(list.changedMessage(), ui::vbYesNo, "Industry Classes") == ui::vbYes) {
          SS1.setMaxRow(1);
          SS1.setTextRC(1, 1, "");
          SS1.setTextRC(1, 2, "");
          ShowIndClass();
          changed_ = false;
        }
        return false;
      }
    } catch (...) {
      // The classes stay on screen, still marked changed, for another try.
      sys_.ShowError();
      closing_ = false;
      return false;
    }
  }
  // Reached only when the classes were saved or had not changed. A layout that cannot be stored is
  // told but does not hold the window open.
  try {
    core::SaveSetting(state_, kLayoutKey, LayoutText(*this, SS1));
  } catch (...) {
    sys_.ShowError();
  }
  return true;
}

}  // namespace lists
