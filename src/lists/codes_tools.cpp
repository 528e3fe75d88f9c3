/*
 * Brings the codes grid into line with the codes held in portfolios, tidies its names, and runs
 * the master-list update on it. The free functions compare plain rows and codes without touching
 * the grid. The add and remove commands gather their whole result through them first, so a failure
 * while reading leaves the cells as they were, and only then write to the grid. Each command sets
 * changed_ when it has finished instead of saving the list itself.
 */
#include "lists/codes_tools.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/masterlist.h"
#include "core/state.h"
#include "lists/codes_window.h"
#include "marketvalues/portfolio_codes.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {

// The stride of a record in ASXCodes.dat, of which only the code (first 6 bytes) and the name
// (next 30) are read here.
constexpr std::size_t kAsxDataLength = 101;
constexpr std::size_t kHeldLength = 8;

std::string key(std::string_view code) { return rt::upper(rt::trim(code)); }

// A list stores six characters of a code and a portfolio may hold a longer one (a code change
// takes eight): the two are the same security when the first six agree, or the longer code's
// row would be dropped, or written again with no name beside the named one.
std::string listedKey(std::string_view code) { return rt::trim(rt::left(key(code), 6)); }

// The held codes' work file loses its kind letters, as its other readers expect to find it
// after these commands.
void stripHeldFile(const core::State& state) {
  // Each 8-byte record is trimmed, loses its last character and is padded back to 8, so "ABCX"
  // becomes "ABC" and a single letter becomes a blank record. It must run once for a given file: a
  // second pass would cut a letter of the code itself. Bytes after the last whole record are
  // dropped.
  const std::string path = state.TempFolder + "PFCodes.tmp";
  if (!files::fileExists(path)) return;
  const std::string bytes = files::readFile(path);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at + kHeldLength <= bytes.size(); at += kHeldLength) {
    const std::string record = rt::trim(std::string_view(bytes).substr(at, kHeldLength));
    out += rt::pad(record.size() <= 1 ? std::string() : record.substr(0, record.size() - 1),
                   kHeldLength);
  }
  files::writeFileAtomic(path, out);
}

// The grid of the codes list as the master-list update fills it.
class GridRows : public core::MasterListRows {
 public:
  explicit GridRows(ui::Grid& grid) : grid_(grid) {}
  int rowCount() const override { return grid_.maxRow(); }
  std::string text(int row, int col) const override { return grid_.textRC(row, col); }
  void setText(int row, int col, const std::string& text) override {
    grid_.setTextRC(row, col, text);
  }

 private:
  // Borrowed, so the grid must outlive this object. Updates go straight into the window's cells,
  // with no copy to go back to if the update stops halfway.
  ui::Grid& grid_;
};

}  // namespace

std::vector<std::string> AsxDataNames(const core::State& state,
                                      const std::vector<std::string>& codes) {
  // The result runs parallel to the codes asked for: a name stays empty when its code is not found
  // or the file does not exist.
  std::vector<std::string> names(codes.size());
  const std::string path = state.PortfolioDataFolder + "ASXCodes.dat";
  if (codes.empty() || !files::fileIsThere(path)) return names;
  std::unordered_map<std::string, std::vector<std::size_t>> wanted;
  // A code asked for twice keeps both positions under one key, so a single pass over the file
  // fills them all.
  for (std::size_t i = 0; i < codes.size(); ++i) wanted[key(codes[i])].push_back(i);
  const std::string bytes = files::readFile(path);
  const std::size_t count = bytes.size() / kAsxDataLength;
  for (std::size_t n = 0; n < count && !wanted.empty(); ++n) {
    const std::string_view record = std::string_view(bytes).substr(n * kAsxDataLength);
    const auto it = wanted.find(key(record.substr(0, 6)));
    if (it == wanted.end()) continue;
    for (std::size_t i : it->second) names[i] = rt::trim(record.substr(6, 30));
    // The first record of a code wins, as later ones no longer find it; once nothing is wanted the
    // loop ends without reading the remaining records.
    wanted.erase(it);
  }
  return names;
}

std::vector<std::string> MissingCodes(const std::vector<CodeRow>& rows,
                                      const std::vector<std::string>& held) {
  std::unordered_set<std::string> listed;
  for (const CodeRow& row : rows) listed.insert(listedKey(row.code));
  std::vector<std::string> out;
  for (const std::string& code : held) {
    const std::string k = key(code);
    // Inserting into the set of listed codes also drops repeats among the held ones: with "ABC"
    // listed, held "abc", "XYZ" and "xyz" give just "XYZ". The code returned is the whole one, not
    // the six characters compared.
    if (k.empty() || !listed.insert(listedKey(k)).second) continue;
    out.push_back(k);
  }
  return out;
}

std::vector<bool> UnheldRows(const std::vector<CodeRow>& rows,
                             const std::vector<std::string>& held) {
  std::unordered_set<std::string> holds;
  for (const std::string& code : held) holds.insert(listedKey(code));
  std::vector<bool> out;
  out.reserve(rows.size());
  for (const CodeRow& row : rows) {
    const std::string k = listedKey(row.code);
    // One answer for each row, in row order, so callers can use the index as it is. A row with a
    // blank code counts as unheld and goes out with the others.
    out.push_back(k.empty() || !holds.contains(k));
  }
  return out;
}

std::vector<CodeRow> KeepHeldCodes(const std::vector<CodeRow>& rows,
                                   const std::vector<std::string>& held) {
  const std::vector<bool> unheld = UnheldRows(rows, held);
  std::vector<CodeRow> out;
  std::unordered_set<std::string> written;
  // Held rows come first, in their old order and with their names; a code listed twice stays
  // twice, since the set is only consulted for the held codes added afterwards.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CodeRow& row = rows[i];
    if (unheld[i]) continue;
    const std::string code = rt::trim(rt::left(rt::upper(row.code), 6));
    written.insert(key(code));
    // The class is formatted, cut to three and formatted again, so the grid shows a class that
    // fits the file: "7" gives "007" and "1234" gives "123".
    out.push_back({code, rt::trim(rt::left(rt::trim(row.name), 30)),
                   ClassText(rt::trim(rt::left(ClassText(row.cls), 3)))});
  }
  for (const std::string& code : held) {
    const std::string cut = listedKey(code);
    if (cut.empty() || !written.insert(cut).second) continue;
    out.push_back({cut, "", ""});
  }
  return out;
}

void ASXList::convertNames() {
  for (int r = 1; r <= SS1.maxRow(); ++r) {
    const std::string& name = SS1.textRC(r, 2);
    if (rt::trim(name).empty()) continue;
    SS1.setTextRC(r, 2, CodesTitleCase(name));
  }
  SS1.Refresh();
  changed_ = true;
}

void ASXList::addMissing() {
  if (app().MsgBox("This procedure will add any codes in portfolios but not in ASX list.\r\n"
                   "Do you want to continue ?",
                   ui::vbYesNo, "Add Codes") != ui::vbYes) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  app().setMousePointer(ui::vbHourglass);
  services::setStatusPanel(sys_, "Checking Portfolios - Wait", services::kSelectedColor);
  // Each way out after this point calls it, or the wait message and the hourglass would stay on
  // screen.
  auto done = [this] {
    services::setStatusPanel(sys_, state_.CurrentPortfolio, services::kSelectedColor);
    app().setMousePointer(ui::vbDefault);
  };
  std::vector<std::string> missing, names;
  try {
    const auto held = marketvalues::ListPortfolioCodes(state_, true, false);
    if (held.empty()) {
      app().MsgBox("There are no stocks in your portfolios", ui::vbOKOnly, "");
      done();
      return;
    }
    // Run only when codes were found; an empty answer returns before the work file is touched.
    stripHeldFile(state_);
    missing = MissingCodes(rows(), held);
    names = AsxDataNames(state_, missing);
  } catch (...) {
    sys_.ShowError();
    done();
    return;
  }
  // Taken before the grid grows: with 10 rows and 2 missing codes, the new ones go into rows 11
  // and 12. Missing codes and names share an index.
  const int first = SS1.maxRow() + 1;
  SS1.setMaxRow(SS1.maxRow() + static_cast<int>(missing.size()));
  for (std::size_t i = 0; i < missing.size(); ++i) {
    SS1.setTextRC(first + static_cast<int>(i), 1, missing[i]);
    SS1.setTextRC(first + static_cast<int>(i), 2, names[i]);
  }
  SS1.Refresh();
  align(1, SS1.maxRow());
  SS1.SetSelection(SS1.maxRow(), 1, SS1.maxRow(), 1);
  SS1.ShowActiveCell();
  changed_ = true;
  done();
}

void ASXList::removeCodes() {
  // The hourglass is already on while the question is asked, so declining has to restore the
  // pointer too.
  app().setMousePointer(ui::vbHourglass);
  if (app().MsgBox("This procedure will remove ASX codes in this list that are not used by any "
                   "portfolio \r\nand add any codes in portfolios but not in ASX list. \r\n"
                   "Do you want to continue ?",
                   ui::vbYesNo, "Remove Codes") != ui::vbYes) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  std::vector<CodeRow> kept;
  std::vector<bool> marked;
  try {
    const auto held = marketvalues::ListPortfolioCodes(state_, true, false);
    if (held.empty()) {
      app().MsgBox("There are no stocks in your portfolios", ui::vbOKOnly, "");
      app().setMousePointer(ui::vbDefault);
      return;
    }
    stripHeldFile(state_);
    // A single row with a blank code stands for an empty list. The rows are then built from the
    // held codes alone, and marked stays empty, which skips the "DEL" step below.
    if (SS1.maxRow() == 1 && rt::trim(SS1.textRC(1, 1)).empty()) {
      // The list stores six characters: held codes alike in those are one row, or the save
      // would write the same code twice.
      std::set<std::string> listed;
      for (const std::string& code : held)
        if (listed.insert(listedKey(code)).second) kept.push_back({key(code), "", ""});
    } else {
      const std::vector<CodeRow> listed = rows();
      // KeepHeldCodes applies this same test to the same rows, so the rows marked are exactly
      // those it leaves out.
      marked = UnheldRows(listed, held);
      kept = KeepHeldCodes(listed, held);
    }
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // The rows going out show "DEL" in their class cell while the list is rebuilt.
  for (std::size_t i = 0; i < marked.size(); ++i)
    if (marked[i]) SS1.setTextRC(static_cast<int>(i) + 1, 3, "DEL");
  if (!marked.empty()) {
    // Painted now, before the rebuild: the sheet's own Refresh waits for the next pause.
    SS1.Refresh();
    static_cast<ui::Control&>(SS1).Refresh();
  }
  setRows(kept);
  SS1.Refresh();
  changed_ = true;
  app().setMousePointer(ui::vbDefault);
}

void ASXList::masterUpdate() {
  sys_.showModal("MasterUp");
  // The dialog writes into this grid itself and no outcome is looked at here, so the list counts
  // as changed even after Cancel.
  changed_ = true;
}

MasterUp::MasterUp(services::System& sys) : ui::Form("MasterUp"), sys_(sys) {
  setCaption("Update Ex Master List");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  Option1[1].setCaption("Update only missing names and ind. classifications");
  Option1[1].move(300, 195, 4050, 240);
  Option1[0].setCaption("Update all names and industry classifications");
  Option1[0].move(300, 600, 4050, 240);
  ProgressBar1.move(120, 1110, 4485, 240);
  ProgressBar1.setVisible(false);
  Command1.setCaption("Proceed");
  Command1.move(525, 1590, 1215, 390);
  Command2.setCaption("Cancel");
  Command2.move(2655, 1575, 1215, 390);
  // Filling in only what is missing is the default; this button's value is what proceed passes on
  // as the choice between the two.
  Option1[1].setValue(true);
  setOuterSize(4680, 2100);

  Load = [this] { services::CentreForm(*this); };
  Command1.Click = [this] { proceed(); };
  Command2.Click = [this] { unload(); };
}

void MasterUp::proceed() {
  // The update works on the cells of the open codes window; without one there is nothing to fill
  // and the dialog just closes.
  auto* list = dynamic_cast<ASXList*>(app().find("ASXList"));
  if (!list) {
    unload();
    return;
  }
  app().setMousePointer(ui::vbHourglass);
  GridRows rows(list->SS1);
  const int count = rows.rowCount();
  // The bar starts at 1, so a list of one row or none gets a maximum of 100 to keep the range from
  // being empty.
  ProgressBar1.setMax(count > 1 ? count : 100);
  ProgressBar1.setMin(1);
  ProgressBar1.setVisible(true);
  ProgressBar1.setValue(1);
  std::string refused;
  const auto result = core::UpdateFromMasterList(
      sys_.state, rows, Option1[1].value(),
      [this](int row) {
        // Row numbers outside the bar's range are ignored, such as 0, which lies below its minimum
        // of 1.
        if (row >= ProgressBar1.min() && row <= ProgressBar1.max()) ProgressBar1.setValue(row);
      },
      &refused);
  // Done before the result is looked at, since a failed update may already have changed some
  // cells.
  list->SS1.Refresh();
  if (result == core::MasterUpdateResult::Problem) {
    // A failed update closes the window, and its bar with it, before it says so.
    unload();
    const core::MasterMessage problem = core::MasterProblemMessage(refused);
    app().MsgBox(problem.text, ui::vbOKOnly, problem.title);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // With failure dealt with above, a result other than Done is told as a missing master list. Here
  // the message comes first and the window closes after it.
  const core::MasterMessage message = result == core::MasterUpdateResult::Done
                                          ? core::MasterClosingNotice()
                                          : core::MasterMissingMessage(sys_.state);
  app().MsgBox(message.text, ui::vbOKOnly, message.title);
  unload();
  app().setMousePointer(ui::vbDefault);
}

}  // namespace lists
