#include "shell/pfselection.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/errors.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/profile.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "services/belonging.h"
#include "services/locks.h"
#include "shell/portfolio_files.h"
#include "shell/portfolio_list.h"
#include "shell/services.h"

namespace shell {

namespace {

constexpr int kNormalHeight = 4200;
constexpr int kStripHeight = 5400;

std::string twinsMessage(const char* verb, const std::string& twins) {
  return std::string("Cannot ") + verb +
         " - the data folder holds two files of this portfolio's name that differ only in "
         "letter case, encoding or blanks: " +
         twins +
         ".\r\nWhich is this portfolio's cannot be told: rename or remove one of them outside "
         "ZERB Portfolio Manager.";
}
}  // namespace

PFSelection::PFSelection(System& sys) : ui::Form("PFSelection"), sys_(sys) {
  setCaption("Portfolio Selection");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 6075, kNormalHeight);

  List1.setSorted(true);
  List1.move(45, 45, 4065, 3660);
  setListFont(10);
  const char* captions[] = {"SELECT", "Add New Portfolio", "Rename Portfolio", "Delete Portfolio",
                            "Close",  "Decrease Font Size"};
  const int tops[] = {135, 855, 1316, 1777, 2700, 2238};
  for (int i = 0; i <= 5; ++i) {
    Command1[i].setCaption(captions[i]);
    Command1[i].move(i == 0 ? 4320 : 4275, tops[i], 1635, i == 0 ? 420 : 330);
  }
  Command1[0].setDefault(true);
  Line1.setPoints(0, 3825, 6075, 3825);
  Label1.setCaption("Portfolio name");
  Label1.move(90, 3870, 1500, 240);
  Label1.setVisible(false);
  Text1.move(45, 4140, 3570, 330);
  Text1.setVisible(false);
  Command2[0].setCaption("Add Portfolio");
  Command2[0].move(540, 4590, 1815, 330);
  Command2[1].setCaption("Cancel");
  Command2[1].move(2745, 4590, 1815, 330);
  Command2[0].setVisible(false);
  Command2[1].setVisible(false);

  Load = [this] {
    move(0, 0, width(), kNormalHeight);
    CreatePortfolioList();
    const std::string last = rt::trim(core::GetSetting(sys_.state, "LastPF"));
    if (List1.listCount() > 0) {
      int chosen = 0;
      if (!last.empty())
        for (int i = 0; i < List1.listCount(); ++i)
          if (List1.List(i) == last) {
            chosen = i;
            break;
          }
      List1.setListIndex(chosen);
    }
    if (rt::trim(core::GetSetting(sys_.state, "PFList FntSz", "10")) == "8") {
      setListFont(8);
      Command1[5].setCaption("Increase Font Size");
    } else {
      setListFont(10);
      Command1[5].setCaption("Decrease Font Size");
    }
    EditMode.clear();
    MenusOff(sys_);
    app().setMousePointer(ui::vbDefault);
  };
  Unload = [this](int&) { endEdit(); };
  List1.Click = [this] {
    CommandON();
    endEdit();
  };
  List1.DblClick = [this] { select(); };
  Command1.on(&ui::CommandButton::Click, [this](int index) {
    switch (index) {
      case 0: select(); break;
      case 4:
        EditMode.clear();
        MenusOn(sys_);
        app().DoEvents();
        unload();
        break;
      case 5:
        if (Command1[5].caption() == "Decrease Font Size") {
          setListFont(8);
          Command1[5].setCaption("Increase Font Size");
          core::SaveSetting(sys_.state, "PFList FntSz", "8");
        } else {
          setListFont(10);
          Command1[5].setCaption("Decrease Font Size");
          core::SaveSetting(sys_.state, "PFList FntSz", "10");
        }
        break;
      case 1: addPortfolio(); break;
      case 2: renamePortfolio(); break;
      case 3: deletePortfolio(); break;
      default: break;
    }
  });
  Command2.on(&ui::CommandButton::Click, [this](int index) {
    if (index == 0) {
      confirmStrip();
    } else {
      EditMode.clear();
      endEdit();
      CommandON();
    }
  });
  // A typed character that may not be in a name is refused with a beep: the key is dropped,
  // and a selection it would have replaced goes (as when the character went in and was
  // taken out again).
  Text1.KeyPress = [this](int& ascii) {
    if (ascii < 32 || ascii > 255 || !refusedInPortfolioName(static_cast<char>(ascii))) return;
    app().Beep();
    if (Text1.selLength() > 0) Text1.setSelText("");
    ascii = 0;
  };
  // Pasted text passes unfiltered: a comma or full stop in it is refused when the name is used.
  Text1.setPasteFiltered(false);
}

void PFSelection::setListFont(int size) {
  ui::Font f;
  f.name = "MS Sans Serif";
  f.bold = true;
  f.underline = true;
  f.size = size;
  List1.setFont(f);
  List1.Refresh();
}

void PFSelection::CreatePortfolioList() {
  try {
    // The names listed are looked up as a set, so a folder of many portfolios lists in one
    // pass; a name is left out as CheckAlreadyInList would find it.
    std::unordered_set<std::string> listed;
    for (int i = 0; i < List1.listCount(); ++i) listed.insert(rt::trim(List1.List(i)));
    bool found = false;
    std::vector<std::string> names;
    for (const std::string& name : portfolioFiles(sys_.state)) {
      found = true;
      if (listed.insert(rt::trim(name)).second) names.push_back(name);
    }
    List1.AddItems(std::move(names));
    if (!found) List1.AddItem(kNoPortfolios);
  } catch (...) {
    reportDataFolderError();
  }
}

bool PFSelection::PFCheckThere(const std::string& NewPortfolio) const {
  bool listed = false;
  CheckAlreadyInList(NewPortfolio, listed);
  return listed || portfolioFilesExist(sys_.state, rt::trim(NewPortfolio));
}

void PFSelection::CheckAlreadyInList(const std::string& PortfolioName, bool& result) const {
  result = false;
  const std::string wanted = rt::trim(PortfolioName);
  for (int i = 0; i < List1.listCount() && !result; ++i) result = rt::trim(List1.List(i)) == wanted;
}

void PFSelection::reportDataFolderError() { reportDataFolderError(core::currentFailure()); }

core::Failure PFSelection::dataFolderFailure(const core::Failure& failure) const {
  // Every file this window touches lies in the data folder, which Folder Locations names: where
  // the folder itself is missing or takes no writes, the message is the file access one alone,
  // whichever file of it met the failure first.
  // A refusal of the folder itself (another account's link in its place) names it.
  core::Failure told = failure;
  const std::string problem = core::folderProblem(sys_.state.PortfolioDataFolder);
  if (!told.ownWords && core::tellsARefusal(problem)) {
    told.description = problem;
    told.explanation.clear();
  } else if (!told.ownWords && problem == "no such folder") {
    // The folder itself is not there (moved away, or its drive gone): named, as the file layer
    // names a folder it finds missing.
    std::string folder = rt::trim(sys_.state.PortfolioDataFolder);
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    told.number = rt::Error::PathNotFound;
    told.description = "Path not found: the folder " + folder + " is not there";
    told.explanation.clear();
  } else if (!told.ownWords && !problem.empty()) {
    told.description.clear();
    told.explanation.clear();
  }
  return told;
}

void PFSelection::reportDataFolderError(const core::Failure& failure) {
  bool ok = true;
  core::ShowError(sys_.errors, dataFolderFailure(failure), ok);
  app().setMousePointer(ui::vbDefault);
}

void PFSelection::tellNotDeleted(const std::string& name, const DeleteOutcome& outcome) {
  std::string kept, gone;
  for (const NotDeleted& n : outcome.left) kept += (kept.empty() ? "" : ", ") + n.file;
  for (const std::string& file : outcome.deleted) gone += (gone.empty() ? "" : ", ") + file;
  const std::string heading = core::ErrorText(dataFolderFailure(outcome.left.front().failure));
  app().MsgBox((heading.empty() ? "" : heading + "\r\n") + name +
                   " is not deleted: these files could not be deleted: " + kept + "." +
                   (gone.empty() ? "" : "\r\nThese were deleted: " + gone + ".") +
                   "\r\nThe portfolio stays in the list with its settings.",
               ui::vbOKOnly, "Delete - " + name);
  app().setMousePointer(ui::vbDefault);
}

void PFSelection::CommandOFF() {
  for (int i = 0; i <= 3; ++i) Command1[i].setEnabled(false);
}

void PFSelection::CommandON() {
  for (int i = 0; i <= 3; ++i) Command1[i].setEnabled(true);
  Command1[0].setDefault(true);
  setHeight(kNormalHeight);
}

// A refused choice leaves nothing selected: the portfolio selected before has been let go, as
// the status panel says in red.
void PFSelection::select() {
  // Beyond one portfolio: the portfolio chosen takes its lock and the one selected before gives up its own.
  const files::WriteBound wide(files::WriteBound::kWide);
  EditMode.clear();
  endEdit();
  const std::string chosen = List1.listIndex() >= 0 ? List1.text() : std::string();
  if (rt::trim(chosen).empty()) {
    app().Beep();
    return;
  }
  if (rt::trim(chosen) == kNoPortfolios) {
    selectNone();
    app().Beep();
    return;
  }
  if (refuseFoundName(chosen)) return;
  core::Failure failure;
  switch (SelectPortfolio(sys_, chosen, &failure)) {
    case Selection::Refused:
      selectNone();
      refuseLocked();
      return;
    case Selection::Failed: reportDataFolderError(failure); return;
    case Selection::Made: break;
  }
  app().DoEvents();
  unload();
}

// The option, cash-book and HIN file names stay: nothing reaches them with no portfolio
// selected.
void PFSelection::selectNone() {
  // Beyond one portfolio: the portfolio selected before gives up its lock while none is.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  const std::string previous = rt::trim(s.CurrentPortfolio);
  if (!previous.empty()) {
    try {
      UnlockPortfolio(s, previous);
    } catch (...) {
      // A lock that cannot be given back now stays for the lock-removal window.
    }
  }
  setStatusPanel(sys_, "No Portfolio Selected", kNoneColor);
  app().DoEvents();
  s.EquityFileName.clear();
  s.DividendFileName.clear();
  s.DepositFileName.clear();
  s.PropertyFileName.clear();
  s.AdjustmentFileName.clear();
  s.CurrentPortfolio.clear();
}

Selection SelectPortfolio(System& sys, const std::string& chosen, core::Failure* failure) {
  // Beyond one portfolio: the portfolio chosen takes its lock and the one selected before gives up its own.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys.state;
  PortfolioSettings settings;
  try {
    PortfolioLock lock(s, chosen);
    if (lock.refused()) return Selection::Refused;
    // Its settings are read whole before anything is taken: a file that could not be read
    // fails the selection as a lock that could not be written does, and nothing of it is
    // taken for a default that a later save would write over what it holds.
    settings = ReadPortfolioSettings(s, chosen);
    // The selected portfolio stays locked until another is selected or the program ends.
    lock.keep();
    // The lock entries compare their keys as the settings files do: reselecting the same
    // portfolio (in any letter case) keeps the lock just confirmed.
    const std::string previous = rt::trim(s.CurrentPortfolio);
    if (!previous.empty() && !rt::equalsNoCase(previous, rt::trim(chosen)))
      UnlockPortfolio(s, previous);
  } catch (...) {
    // The why (a read-only folder, no permission, a full disk) is taken here, while the
    // failure is still being handled: the caller's message is shown after this handler ends.
    if (failure) *failure = core::currentFailure();
    return Selection::Failed;
  }
  // What a save killed part way left (here, or by another computer) is settled before the
  // portfolio's files are read.
  files::recoverTransactions(s.PortfolioDataFolder);
  TellFileNotices(sys);

  s.CurrentPortfolio = chosen;
  setStatusPanel(sys, s.CurrentPortfolio, kSelectedColor);
  sys.app.DoEvents();
  try {
    core::SaveSetting(s, "LastPF", s.CurrentPortfolio);
  } catch (...) {
    // The last portfolio is only a convenience for the next start.
  }
  SetPortfolioFileNames(s);
  TakePortfolioSettings(s, settings);
  MenusOn(sys);
  return Selection::Made;
}

void PFSelection::setPortfolioFileNames() { SetPortfolioFileNames(sys_.state); }

void TellFileNotices(System& sys) {
  for (const std::string& notice : files::takeNotices())
    sys.app.MsgBox(notice, ui::vbOKOnly, "ZERB Portfolio Manager");
}

void SetPortfolioFileNames(core::State& s) {
  const std::string name = rt::trim(s.CurrentPortfolio);
  const bool none = name.empty();
  s.EquityFileName = none ? "" : name + ".Equ";
  s.DividendFileName = none ? "" : name + ".Div";
  s.OptionFileName = none ? "" : name + ".Opt";
  s.DepositFileName = none ? "" : name + ".Dep";
  s.PropertyFileName = none ? "" : name + ".Pro";
  s.AdjustmentFileName = none ? "" : name + ".Adj";
  s.CashBookFileName = none ? "" : name + ".CB";
  s.HinFileName = none ? "" : name + ".hin";
}

// ---- Adding, renaming and deleting portfolios

void PFSelection::openStrip(const std::string& caption) {
  // SELECT stays the default while the strip is open, and is off: Enter in the name box
  // presses nothing.
  Command2[0].setVisible(true);
  Command2[1].setVisible(true);
  Command2[0].setCaption(caption);
  Label1.setCaption(caption);
  Label1.setVisible(true);
}

void PFSelection::addPortfolio() {
  endEdit();
  EditMode = "ADD";
  openStrip("Add Portfolio");
  Text1.setText("");
  Text1.setVisible(true);
  Text1.SetFocus();
  CommandOFF();
  setHeight(kStripHeight);
}

// A portfolio another tool made, whose name is too long for its lock file or holds what its
// lock entry cannot, is named plainly rather than failing at the lock with a bare error.
bool PFSelection::refuseFoundName(const std::string& name) {
  const std::string message = foundNameRefusal(name);
  if (message.empty()) return false;
  EditMode.clear();
  app().MsgBox(message, ui::vbOKOnly, kPortfolioNameTitle);
  return true;
}

void PFSelection::refuseLocked() {
  app().MsgBox(" This portfolio is currently being used by " + sys_.state.LockHolder +
                   sys_.state.CrLf + " Try again later.",
               ui::vbOKOnly, "Portfolio currently unavailable");
}

// Rename and Delete work under the portfolio's lock. A lock this computer did not hold
// before is taken only for the work and given back by endEdit.
bool PFSelection::takeEditLock(const std::string& name) {
  PortfolioLock lock(sys_.state, name);
  if (lock.refused()) {
    refuseLocked();
    return false;
  }
  editLock_ = std::move(lock);
  return true;
}

void PFSelection::endEdit() { editLock_.release(); }

void PFSelection::renamePortfolio() {
  // Beyond one portfolio: the portfolio chosen, selected or not, is locked for its rename.
  const files::WriteBound wide(files::WriteBound::kWide);
  endEdit();
  EditMode = "RENAME";
  if (List1.listIndex() < 0 || List1.listIndex() >= List1.listCount()) {
    EditMode.clear();
    app().MsgBox("No portfolio selected", ui::vbOKOnly, "Rename Portfolio");
    return;
  }
  const std::string chosen = List1.text();
  if (rt::trim(chosen) == kNoPortfolios) {
    EditMode.clear();
    app().Beep();
    return;
  }
  if (refuseFoundName(chosen)) return;
  try {
    if (!takeEditLock(rt::trim(chosen))) return;
    const std::string twins = portfolioFileSet(sys_.state, chosen).twins;
    if (!twins.empty()) {
      EditMode.clear();
      endEdit();
      app().MsgBox(twinsMessage("rename", twins), ui::vbOKOnly, "Rename Portfolio");
      return;
    }
  } catch (...) {
    const core::Failure failure = core::currentFailure();
    endEdit();
    reportDataFolderError(failure);
    return;
  }
  openStrip("Rename Portfolio");
  RenameFrom = rt::trim(chosen);
  Text1.setText(chosen);
  Text1.setVisible(true);
  Text1.setSelStart(0);
  Text1.setSelLength(static_cast<int>(chosen.size()));
  Text1.SetFocus();
  CommandOFF();
  setHeight(kStripHeight);
}

void PFSelection::deletePortfolio() {
  // Beyond one portfolio: the portfolio chosen, selected or not, is locked for its deletion.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  endEdit();
  EditMode = "DELETE";
  const int index = List1.listIndex();
  if (index < 0 || index >= List1.listCount()) {
    EditMode.clear();
    app().MsgBox("No portfolio selected", ui::vbOKOnly, "Delete Portfolio");
    return;
  }
  const std::string name = rt::trim(List1.List(index));
  if (name == kNoPortfolios) {
    EditMode.clear();
    List1.RemoveItem(index);
    return;
  }
  if (refuseFoundName(name)) return;
  PortfolioFileSet set;
  try {
    if (!takeEditLock(name)) return;
    // Its files are known under its lock, before the person is asked.
    set = portfolioFileSet(s, List1.List(index));
  } catch (...) {
    const core::Failure failure = core::currentFailure();
    endEdit();
    reportDataFolderError(failure);
    return;
  }
  if (!set.twins.empty()) {
    EditMode.clear();
    endEdit();
    app().MsgBox(twinsMessage("delete", set.twins), ui::vbOKOnly, "Delete Portfolio");
    return;
  }
  if (app().MsgBox("Are you sure you want to delete this portfolio - All data for this portfolio "
                   "will be lost ?",
                   ui::vbYesNo, "Delete - " + name) != ui::vbYes) {
    endEdit();
    return;
  }
  const DeleteOutcome outcome = deletePortfolioFiles(s, set);
  if (!outcome.left.empty()) {
    // What could not be deleted keeps the portfolio: its entry, its settings and the files
    // left stay (a file that lists it among them), and the lock taken for the delete goes back.
    tellNotDeleted(name, outcome);
    EditMode.clear();
    endEdit();
    return;
  }
  services::NotePortfolioName(sys_, name, "", set.twinStays);
  // Its settings go with it, still under its lock, so a later portfolio of the name starts
  // from the defaults; a twin in another letter case reads them too, and keeps them.
  std::optional<core::Failure> settingsLeft;
  if (!set.twinStays) {
    try {
      files::ProfileFile(core::PortfolioIniPath(s)).removeSection(name);
    } catch (...) {
      settingsLeft = core::currentFailure();
    }
  }
  if (settingsLeft) {
    const std::string heading = core::ErrorText(dataFolderFailure(*settingsLeft));
    app().MsgBox((heading.empty() ? "" : heading + "\r\n") + "The files of " + name +
                     " were deleted; its settings could not be taken out of " +
                     core::PortfolioIniPath(s) + ".",
                 ui::vbOKOnly, "Delete - " + name);
  }
  List1.RemoveItem(index);
  EditMode.clear();
  // The lock of a portfolio that is gone protects nothing; the twin's is the same mark.
  if (set.twinStays) editLock_.release();
  else editLock_.drop();
  const std::string current = rt::trim(s.CurrentPortfolio);
  if (set.twinStays ? current == name : rt::equalsNoCase(current, name)) {
    s.CurrentPortfolio.clear();
    setPortfolioFileNames();
    setStatusPanel(sys_, "No Portfolio Selected", kNoneColor);
    app().DoEvents();
  }
}

void PFSelection::confirmStrip() {
  if (EditMode == "ADD") confirmAdd();
  else if (EditMode == "RENAME") confirmRename();
  else CommandON();
}

// A name the key filter would not have let through is refused here too, whichever way it
// reached the box; the strip stays open for correction.
bool PFSelection::nameRefused() {
  TypedName = rt::trim(Text1.text());
  const std::string message = portfolioNameProblem(TypedName);
  if (message.empty()) return false;
  app().MsgBox(message, ui::vbOKOnly, kPortfolioNameTitle);
  Text1.SetFocus();
  return true;
}

void PFSelection::confirmAdd() {
  // Beyond one portfolio: a portfolio no window has read takes its lock and its first file.
  const files::WriteBound wide(files::WriteBound::kWide);
  if (nameRefused()) return;
  if (!TypedName.empty()) {
    PortfolioLock made;
    bool there = false;
    try {
      // The name's lock (in any letter case) is taken before the folder is looked at, so that
      // another copy making a portfolio of this name, past its own look but before its first
      // file is in place, refuses this one rather than both making it.
      made = PortfolioLock(sys_.state, TypedName);
      if (made.refused()) {
        refuseLocked();
        Text1.SetFocus();
        return;
      }
      there = PFCheckThere(TypedName);
      if (!there) {
        createPortfolioFile(sys_.state, TypedName);
        // The folder holds a portfolio now: the entry saying it held none goes.
        for (int i = List1.listCount() - 1; i >= 0; --i)
          if (rt::trim(List1.List(i)) == kNoPortfolios) List1.RemoveItem(i);
        List1.AddItem(TypedName);
      }
    } catch (...) {
      // Nothing of the name is left for a portfolio never made: its mark and lock file go
      // before the person is told.
      const core::Failure failure = core::currentFailure();
      made.giveBackRefused();
      reportDataFolderError(failure);
      return;
    }
    if (there) {
      made.giveBackRefused();
      app().MsgBox("Cannot create - portfolio already exists", ui::vbOKOnly, "Create Portfolio");
    }
  }
  CommandON();
}

void PFSelection::confirmRename() {
  // Beyond one portfolio: the files and locks of two names change.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  if (nameRefused()) return;
  if (TypedName.empty()) {
    endEdit();
    CommandON();
    return;
  }
  PortfolioLock renamed;
  PortfolioFileSet set;
  PortfolioSettings settings;
  try {
    // A click on the list gave the portfolio's lock back and left the rename armed: its files
    // move only under the lock, taken again.
    if (!editLock_.held() && !takeEditLock(RenameFrom)) {
      EditMode.clear();
      CommandON();
      return;
    }
    // The new name is locked before the folder is looked at and any file moves, so the renamed
    // portfolio is never out of this computer's hands (a lock left under that name by another
    // computer refuses it), and another copy making a portfolio of that name meanwhile refuses
    // one of the two.
    renamed = PortfolioLock(s, TypedName);
    if (renamed.refused()) {
      refuseLocked();
      endEdit();
      CommandON();
      return;
    }
    if (PFCheckThere(TypedName)) {
      app().MsgBox("Cannot rename - portfolio already exists", ui::vbOKOnly, "Rename Portfolio");
      endEdit();
      CommandON();
      return;
    }
    set = portfolioFileSet(s, RenameFrom);
    if (!set.twins.empty()) {
      app().MsgBox(twinsMessage("rename", set.twins), ui::vbOKOnly, "Rename Portfolio");
      endEdit();
      CommandON();
      return;
    }
    // The settings the renamed portfolio goes on with are read whole before anything moves,
    // under both locks: the section moves with its files as it is (a twin that stays keeps it,
    // and the new name has its own). A file that could not be read refuses the rename, as the
    // selection is refused, rather than defaults being taken that a later save would write
    // over what the file holds.
    settings = ReadPortfolioSettings(s, set.twinStays ? TypedName : RenameFrom);
  } catch (...) {
    reportDataFolderError();
    return;
  }
  try {
    renamePortfolioFiles(s, set, TypedName);
    // The portfolio's settings move with its files, while both names are locked here; a twin
    // in another letter case reads them too, and keeps them.
    if (!set.twinStays && !core::RenamePortfolioIniSection(s, RenameFrom, TypedName)) {
      renamePortfolioFiles(s, TypedName, RenameFrom);
      throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
    }
  } catch (...) {
    // Every file is back under the old name; the strip stays open, and the new name's lock
    // goes with `renamed`.
    reportDataFolderError();
    return;
  }
  renamed.keep();
  services::NotePortfolioName(sys_, RenameFrom, TypedName, set.twinStays);
  if (set.twinStays) editLock_.release();
  else editLock_.drop();
  // The renamed portfolio becomes the selected one: the one selected before gives up its lock
  // as it would to a SELECT.
  const std::string previous = rt::trim(s.CurrentPortfolio);
  if (!previous.empty() && !rt::equalsNoCase(previous, RenameFrom) &&
      !rt::equalsNoCase(previous, TypedName)) {
    try {
      UnlockPortfolio(s, previous);
    } catch (...) {
      // Released at shut-down, as every mark of this computer is.
    }
  }
  int index = List1.listIndex();
  if (index < 0 || rt::trim(List1.List(index)) != RenameFrom)
    for (index = List1.listCount() - 1; index >= 0 && rt::trim(List1.List(index)) != RenameFrom;)
      --index;
  if (index >= 0) List1.setList(index, TypedName);
  List1.Refresh();
  s.CurrentPortfolio = TypedName;
  setPortfolioFileNames();
  TakePortfolioSettings(s, settings);
  setStatusPanel(sys_, s.CurrentPortfolio, kSelectedColor);
  CommandON();
}

void PFSelection::LoadDividendHeadings() { shell::LoadDividendHeadings(sys_.state); }
void PFSelection::CheckStopLoss() { shell::CheckStopLoss(sys_.state); }
void PFSelection::CheckCGRebate() { shell::CheckCGRebate(sys_.state); }

namespace {

constexpr int kHeadings = 10;

std::string headingKey(int n) { return "Div" + std::to_string(n); }

void takeHeading(core::State& s, int n, std::string value) {
  try {
    if (rt::trim(value) == "unknown")
      value = n == 0 ? "Taxable,1" : n == 1 ? "Tax Free,1" : n == 2 ? "Tax Def'rd,1" : "unnamed";
    const auto comma = value.find(',');
    std::string heading = "unnamed";
    std::string flag = "1";
    if (comma != std::string::npos) {
      heading = rt::trim(value.substr(0, comma));
      if (heading.empty()) heading = "unnamed";
      if (rt::trim(value.substr(comma + 1)) == "0") flag = "0";
    }
    s.ExtendedDividendHeadings[n][0] = heading;
    s.ExtendedDividendHeadings[n][1] = flag;
  } catch (...) {
    // A heading that cannot be read keeps what it held.
  }
}

void takeExtended(core::State& s, std::string value) {
  try {
    if (rt::trim(value) == "unknown") value = "0";
    s.ExtendedDividends = rt::clng(rt::val(value));
  } catch (...) {
    // Out of range: the switch keeps its value.
  }
}

void takeStopLoss(core::State& s, const std::string& value) {
  try {
    const auto number = rt::tryNumber(rt::trim(value));
    s.StopLoss = number ? rt::cint(*number) : 0;
  } catch (...) {
    // A percentage beyond a whole number's range keeps the old one.
  }
}

void takeDiscount(core::State& s, const std::string& value) {
  try {
    const auto number = rt::tryNumber(value);
    s.CapitalGainDiscount = number && *number >= 0 && *number <= 100 ? rt::ccur(*number)
                                                                     : rt::ccur(50.0);
  } catch (...) {
    s.CapitalGainDiscount = rt::ccur(50.0);
  }
}

}  // namespace

PortfolioSettings ReadPortfolioSettings(const core::State& s, const std::string& portfolio) {
  std::vector<std::string> names;
  for (int n = 0; n < kHeadings; ++n) names.push_back(headingKey(n));
  std::vector<std::string_view> keys(names.begin(), names.end());
  keys.insert(keys.end(), {"Extended", "StopLoss", "CGDeduct"});
  const std::vector<std::string> values = core::ReadPortfolioIniThere(s, portfolio, keys);
  PortfolioSettings read;
  for (int n = 0; n < kHeadings; ++n) read.headings[n] = values[n];
  read.extended = values[kHeadings];
  read.stopLoss = values[kHeadings + 1];
  read.discount = values[kHeadings + 2];
  return read;
}

void TakePortfolioSettings(core::State& s, const PortfolioSettings& read) {
  for (int n = 0; n < kHeadings; ++n) takeHeading(s, n, read.headings[n]);
  takeExtended(s, read.extended);
  takeStopLoss(s, read.stopLoss);
  takeDiscount(s, read.discount);
}

// Each reads the section as the selection does: a file that could not be read throws, and
// nothing of it is taken for a default.
void LoadDividendHeadings(core::State& s) {
  const PortfolioSettings read = ReadPortfolioSettings(s, s.CurrentPortfolio);
  for (int n = 0; n < kHeadings; ++n) takeHeading(s, n, read.headings[n]);
  takeExtended(s, read.extended);
}

void CheckStopLoss(core::State& s) {
  takeStopLoss(s, ReadPortfolioSettings(s, s.CurrentPortfolio).stopLoss);
}

void CheckCGRebate(core::State& s) {
  takeDiscount(s, ReadPortfolioSettings(s, s.CurrentPortfolio).discount);
}

}  // namespace shell
