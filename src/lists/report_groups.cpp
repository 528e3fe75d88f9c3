/*
 * Edits the report groups, each a name followed by class ids, in a grid with one row a group, and
 * saves them when the window closes. ReadReportGroups turns the file's lines into rows, LoadGroups
 * puts them into the grid, and SaveGroups takes them back through rows and ReportGroupsText. An id
 * may stand only once in the whole grid, which is tested at an edit, at a pick and again before
 * saving. Picks come from the classes window through pickClass and go into the row last clicked,
 * kept in state_.CurrentRow.
 */
#include "lists/report_groups.h"

#include <unordered_map>

#include "core/file_number.h"
#include "core/filetests.h"
#include "core/settings.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "lists/grid_rows.h"
#include "lists/industry_classes.h"
#include "lists/text_items.h"
#include "platform/files/fileops.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {
constexpr const char* kLayoutKey = "ReportGPS";
constexpr ui::Color kNavy = ui::rgb(0, 0, 128);

constexpr const char* kDamagedShown =
    "Those ids are shown as they stand and are saved so unless you change or delete them.";

std::string idForm(std::string_view id) { return ClassIdForm(id); }

std::string filePath(const core::State& s) { return core::SharedList::ReportGroups(s).path(); }
}  // namespace

std::vector<ReportGroup> ReadReportGroups(const std::string& path) {
  std::vector<core::Damage> damaged;
  return ReadReportGroups(path, damaged);
}

std::vector<ReportGroup> ReadReportGroups(const std::string& path,
                                          std::vector<core::Damage>& damaged) {
  std::vector<ReportGroup> rows;
  // Counts the skipped lines too, so that a damage note names the line's true place in the file.
  std::int64_t number = 0;
  for (const std::string& line : splitLines(core::ReadIfPresent(path))) {
    ++number;
    // An empty line or a bare "0" is too short and gives no row. A "0" with blanks around it
    // passes here and gives a row without cells.
    if (line.size() < 2) continue;
    ReportGroup row;
    if (rt::trim(line) != "0") {
      row.emplace_back();
      for (char c : line) {
        if (c == '"') continue;
        if (c == ',') row.emplace_back();
        else row.back() += c;
      }
      // Starts at field 1 because field 0 is the name. One note a line is enough, hence the break.
      // The test runs before the cut to kColumns, so a damaged id that is then cut off is still
      // noted.
      for (std::size_t f = 1; f < row.size(); ++f)
        if (core::NumberBeyondRange(row[f])) {
          core::NoteDamage(damaged, number, core::kNumberDamage);
          break;
        }
      for (std::string& field : row) field = idForm(field);
      // The grid has room for a name and 19 ids; the window never writes more.
      if (row.size() > static_cast<std::size_t>(ReportGPS::kColumns))
        row.resize(ReportGPS::kColumns);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The cells "Mining", "010", "", "030" become "Mining,010,030". A row with nothing in it becomes
// an empty line, which ReadReportGroups skips, so it is gone at the next opening.
std::string ReportGroupsText(const std::vector<ReportGroup>& rows) {
  std::string text;
  for (const ReportGroup& row : rows) {
    std::string line = row.empty() ? std::string() : rt::trim(row[0]);
    // Ids close up behind the name, so a blank cell between two never loses the one after it.
    for (std::size_t c = 1; c < row.size(); ++c) {
      const std::string id = rt::trim(row[c]);
      if (!id.empty()) line += "," + id;
    }
    text += line + "\r\n";
  }
  return text;
}

ReportGPS::ReportGPS(services::System& sys) : ui::Form("ReportGPS"), sys_(sys), state_(sys.state) {
  setCaption("Industry Groupings for Reports");
  setMdiChild(true);
  move(0, 0, 6000, 4935);
  Label1.setCaption("Industry groups to included in classification ");
  Label1.setForeColor(kNavy);
  Label1.setAlignment(ui::Align::Center);
  Label1.move(0, 0, 5880, 255);
  SS2.move(0, 255, 5880, 3900);

  // The columns must exist before widths and groups are put into them, and the single row set here
  // is what remains when LoadGroups finds no groups.
  Load = [this] {
    state_.HelpContextId = "";
    // The row last clicked stays as it was: a pick right after opening goes into that group.
    changed_ = false;
    closing_ = false;
    setTop(0);
    // Starts where the classes window ends, taking that window to stand at the left edge.
    setLeft(app().form<IndClassQEL>().width());
    SS2.move(0, Label1.height(), SS2.width(), SS2.height());
    SS2.setMaxCol(kColumns);
    SS2.setMaxRow(1);
    SS2.setColText(1, "Report Group");
    for (int c = 2; c <= kColumns; ++c) SS2.setColText(c, " " + std::to_string(c - 1));
    SS2.SelectHeadings(false, false, true);
    SS2.SetFont(state_.Font1Name, rt::val(state_.Font2Size), false, false, false, false, kNavy);
    SS2.SelectHeadings(false, false, false);
    const std::string stored = core::GetSetting(state_, kLayoutKey, "0");
    const std::vector<double> n = rt::trim(stored) != "0" ? LayoutNumbers(stored)
                                                          : std::vector<double>();
    if (!n.empty()) {
      setWidth(static_cast<int>(n[0]));
      for (std::size_t c = 1; c < n.size() && static_cast<int>(c) <= kColumns; ++c)
        SS2.setColWidth(static_cast<int>(c), static_cast<int>(n[c]));
    } else {
      setWidth(static_cast<int>(state_.ChildFormWidth / 2));
      SS2.SetColWidthLong(1, 1, 768);
      SS2.SetColWidth(2, kColumns, 256);
    }
    LoadGroups();
    SS2.SetSelection(1, 1, 1, 1);
    SS2.SetActiveCell(1, 1);
  };

  // Without the test, a window lower than its label would give the grid a negative height.
  Resize = [this] {
    const int h = scaleHeight() - Label1.height();
    if (scaleWidth() > 0 && h > 0) {
      Label1.setWidth(scaleWidth());
      SS2.move(0, Label1.height(), scaleWidth(), h);
    }
  };

  rgClose.Click = [this] { unload(); };
  rgAddRow.Click = [this] { addRow(); };
  rgDel.Click = [this] { deleteRows(); };
  rgDisplay.Click = [this] { ZoomGrid(sys_, SS2); };
  rgReset.Click = [this] { resetColumns(); };

  SS2.CellClick = [this](int, int) { cellClick(); };
  // Only an accepted edit marks the groups as changed; a refused one leaves changed_ as it was. An
  // emptied cell is accepted at once, since it can be neither a bad id nor a duplicate.
  SS2.EditEnd = [this](std::string& text, bool& cancel) {
    if (rt::trim(text).empty()) {
      changed_ = true;
      return;
    }
    const auto refuse = [&](const std::string& message, const std::string& title) {
      cancel = true;
      SS2.CancelCellEdit();
      app().MsgBox(message, ui::vbOKOnly, title);
    };
    const int col = SS2.editCol();
    if (col == 1) {
      if (rt::trim(text).find(',') != std::string::npos)
        return refuse("Commas cannot be used", "Industry Class");
    } else {
      if (!rt::isNumeric(text) || core::NumberBeyondRange(text))
        return refuse("Invalid Industry Class - Must be numerals eg 060", "Industry Class");
      // Put in its form before the duplicate test, so the message names the id as the grid shows
      // it: a second "60" is refused as "060".
      text = idForm(text);
      // The cell being typed over is no rival of its own new text.
      if (CheckForDups(text, std::pair{SS2.editRow(), col}))
        return refuse(text + " is already contained in list", "");
    }
    changed_ = true;
  };
  // Enter opens the current cell for editing whatever its column, the name included, and is zeroed
  // so that it is not acted on again.
  SS2.GridKeyPress = [this](int& key) {
    if (key != ui::Grid::KeyEnter || SS2.editing()) return;
    key = 0;
    SS2.StartCellEdit(false, true, false);
  };

  // closing_ is set first and stays set into Unload, where the classes window is unloaded and
  // would otherwise unload this one again. It is cleared only when the close is called off; the
  // layout is stored even then.
  QueryUnload = [this](int& cancel, int mode) {
    closing_ = true;
    if (!SaveGroups() &&
        services::KeepAfterFailedSave(sys_, mode, "the report groups", "Report Groups")) {
      cancel = 1;
      closing_ = false;
    }
    try {
      core::SaveSetting(state_, kLayoutKey, LayoutText(*this, SS2));
    } catch (...) {
      sys_.ShowError();
    }
    app().setMousePointer(ui::vbDefault);
  };
  Unload = [this](int&) {
    state_.HelpContextId = "99";
    if (auto* classes = app().find<IndClassQEL>(); classes && !classes->closing())
      classes->unload();
  };
}

std::vector<ReportGroup> ReportGPS::rows() const {
  std::vector<ReportGroup> out;
  out.reserve(static_cast<std::size_t>(SS2.maxRow()));
  for (int r = 1; r <= SS2.maxRow(); ++r) {
    ReportGroup row;
    for (int c = 1; c <= SS2.maxCol(); ++c) row.push_back(SS2.textRC(r, c));
    out.push_back(std::move(row));
  }
  return out;
}

// Writes only the cells that each group has and clears nothing, and returns early when there are
// no groups. A caller reloading over a filled grid must blank it first, as SaveGroups does.
void ReportGPS::LoadGroups() {
  std::vector<ReportGroup> groups;
  std::vector<core::Damage> damaged;
  SS2.setEnabled(true);
  try {
    // Noted before the read: a save between the two makes this window's save refuse, never pass.
    core::ReadShared(filePath(state_), asRead_);
    groups = ReadReportGroups(filePath(state_), damaged);
  } catch (...) {
    // An unreadable file (its look refused for a link on the way) is told and leaves the one
    // empty row, locked: groups typed there would be saved over the ones it holds.
    sys_.ShowError();
    SS2.setEnabled(false);
    return;
  }
  if (groups.empty()) return;
  SS2.setMaxRow(static_cast<int>(groups.size()));
  int row = 0;
  for (const ReportGroup& g : groups) {
    ++row;
    for (std::size_t c = 0; c < g.size(); ++c) SS2.setTextRC(row, static_cast<int>(c) + 1, g[c]);
  }
  if (!damaged.empty())
    app().MsgBox(core::LineDamageMessage("RepGroup.dat", damaged, kDamagedShown), ui::vbOKOnly,
                 caption());
}

// Searches the id cells of all rows, not just one, because a class may stand in one group only.
// Both sides are compared in "000" form, so "60" matches "060". skip is the row and column of a
// cell to leave out.
bool ReportGPS::CheckForDups(const std::string& id, std::optional<std::pair<int, int>> skip) const {
  if (rt::trim(id).empty()) return false;
  const std::string wanted = idForm(id);
  for (int r = 1; r <= SS2.maxRow(); ++r)
    for (int c = 2; c <= SS2.maxCol(); ++c) {
      if (skip && skip->first == r && skip->second == c) continue;
      const std::string& cell = SS2.textRC(r, c);
      if (!rt::trim(cell).empty() && idForm(cell) == wanted) return true;
    }
  return false;
}

// True lets the window close; false means that nothing was written, even when the groups were just
// read again. Some paths return with the hourglass still showing, and QueryUnload puts the pointer
// back.
bool ReportGPS::SaveGroups() {
  app().setMousePointer(ui::vbHourglass);
  std::vector<std::string> ids;
  for (int r = 1; r <= SS2.maxRow(); ++r)
    for (int c = 2; c <= SS2.maxCol(); ++c) {
      const std::string id = rt::trim(SS2.textRC(r, c));
      if (!id.empty()) ids.push_back(idForm(id));
    }
  // Groups emptied in this window are written too, so they do not come back at the next opening.
  if (ids.empty() && !changed_) return true;
  // Counting first and looking afterwards makes the id reported the first one in grid order that
  // occurs twice: for 010, 060, 060, 010 it is 010.
  std::unordered_map<std::string, int> seen;
  for (const std::string& id : ids) ++seen[id];
  for (const std::string& id : ids) {
    if (seen[id] < 2) continue;
    app().setMousePointer(ui::vbDefault);
    app().MsgBox(id + " has been entered more than once", ui::vbOKOnly, "Report Groups");
    return false;
  }
  // Nothing typed here: another program's save since this window read the file is left as it
  // is, not written over with what this window read.
  if (!changed_ && core::ReadNow(filePath(state_)) != asRead_) return true;
  // Also reached with nothing typed, as long as the file is still as it was read; it is then
  // rewritten in the form ReportGroupsText gives.
  try {
    const core::SharedList list = core::SharedList::ReportGroups(state_);
    if (!list.replace(asRead_, ReportGroupsText(rows()))) {
      app().setMousePointer(ui::vbDefault);
      if (app().MsgBox(list.changedMessage(), ui::vbYesNo, "Report Groups") == ui::vbYes) {
        // LoadGroups leaves the cells alone when the file has no groups or cannot be read, so the
        // old ones are blanked before it runs.
        for (int r = 1; r <= SS2.maxRow(); ++r)
          for (int c = 1; c <= SS2.maxCol(); ++c) SS2.setTextRC(r, c, "");
        SS2.setMaxRow(1);
        LoadGroups();
        changed_ = false;
      }
      return false;
    }
  } catch (...) {
    sys_.ShowError();
    return false;
  }
  changed_ = false;
  return true;
}

// Puts the id into the first empty id cell of the row last clicked: with "010", "" and "030" in
// columns 2 to 4 it goes into column 3. A row without an empty cell takes nothing.
void ReportGPS::pickClass(const std::string& id) {
  // CurrentRow is kept in the shared state and not by the grid, so it may lie outside the rows
  // there are now and is tested before use.
  if (state_.CurrentRow >= 1 && state_.CurrentRow <= SS2.maxRow()) {
    if (CheckForDups(id)) {
      app().MsgBox(id + " is already contained in list");
    } else {
      for (int c = 2; c <= SS2.maxCol(); ++c) {
        const std::string cell = rt::trim(SS2.textRC(state_.CurrentRow, c));
        if (cell == id) break;
        if (cell.empty()) {
          SS2.setTextRC(state_.CurrentRow, c, id);
          changed_ = true;
          break;
        }
      }
    }
  }
  SS2.Refresh();
}

int ReportGPS::currentRow() const { return state_.CurrentRow; }

// Sets the row that later picks go into, even for a click on the name, then selects the clicked id
// in the classes window. The ids are compared as they stand, which works because both windows put
// them in "000" form when they read and edit them.
void ReportGPS::cellClick() {
  state_.CurrentRow = SS2.row();
  const int col = SS2.col();
  if (col < 2) return;
  const std::string id = rt::trim(SS2.textRC(SS2.row(), col));
  if (id.empty()) return;
  auto* classes = app().find<IndClassQEL>();
  if (!classes) return;
  ui::Grid& g = classes->SS1;
  for (int r = 1; r <= g.maxRow(); ++r) {
    if (rt::trim(g.textRC(r, 1)) != id) continue;
    g.SetSelection(r, 1, r, 1);
    g.SetActiveCell(r, 1);
    g.ShowActiveCell();
    return;
  }
}

// The font goes on the new row alone, the alignment on columns 1 and 2 of all rows. Each call acts
// on the selection made just before it, so the pairs must stay together.
void ReportGPS::addRow() {
  const int row = SS2.maxRow() + 1;
  SS2.setMaxRow(row);
  SS2.SetSelection(row, 1, row, SS2.maxCol());
  SS2.SetFont(state_.Font1Name, rt::val(state_.Font1Size), false, false, false, false, 0);
  SS2.SetSelection(1, 1, row, 1);
  SS2.SetAlignment(3, false, 1);
  SS2.SetSelection(1, 2, row, 2);
  SS2.SetAlignment(2, false, 1);
  SS2.SetSelection(row, 1, row, 1);
  SS2.SetActiveCell(row, 1);
  changed_ = true;
}

void ReportGPS::deleteRows() {
  DeleteRows(SS2, SelectedRows(SS2));
  // Without this mark, SaveGroups would return early for a grid left with no ids and the deleted
  // groups would stay in the file.
  changed_ = true;
  app().setMousePointer(ui::vbDefault);
}

// In a window 6000 wide the grid is set to 5700, w is 5700 / 256 = 22.27, and the first two
// columns get 223 and 1113. Columns from 3 on keep their widths.
void ReportGPS::resetColumns() {
  SS2.setWidth(static_cast<int>(width() * 0.95));
  const double w = SS2.width() / 256.0;
  SS2.setColWidth(1, static_cast<int>(rt::roundEven(10 * w)));
  SS2.setColWidth(2, static_cast<int>(rt::roundEven(50 * w)));
}

}  // namespace lists
