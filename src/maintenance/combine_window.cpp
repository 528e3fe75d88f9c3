/*
 * Lets the user pick several portfolios and combine their files into another one. A click in the
 * portfolio list has two meanings, told apart by DialogCode in the shared state: it adds a source
 * until COMBINE TO is pressed, and names the destination after that. Activating the window goes
 * back to choosing sources but keeps a destination already named, so the choice is tested again
 * before a run. The run locks the destination and then the sources, warns about data to be
 * overwritten, and has CombinePortfolios do the work. When it succeeds, the destination is made
 * the selected portfolio.
 */
#include "maintenance/combine_window.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "core/state.h"
#include "maintenance/combine.h"
#include "platform/files/bound.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/locks.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/pfselection.h"
#include "shell/portfolio_files.h"
#include "shell/portfolio_list.h"

namespace maintenance {

namespace {

constexpr ui::Color kRed = 0x0000FF, kMagenta = 0xFF00FF, kWhite = 0xFFFFFF, kLightGrey = 0xC0C0C0;
// Held in DialogCode while a click names the destination; with any other value there a click adds
// a source.
constexpr int kChoosingDestination = 7;
constexpr const char* kTitle = "Combine Portfolios";

}  // namespace

// The window has no control box, so it is left by Cancel or by a finished run. Both of those turn
// the menus back on before closing, which the Unload handler does not do.
Combine::Combine(services::System& sys) : ui::Form("combine"), sys_(sys) {
  setCaption("Combine Portfolios");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  ui::Font bold;
  bold.bold = true;
  setFont(bold);
  ui::Font title;
  title.size = 9.75;
  Label8.setFont(title);
  Label8.setAlignment(ui::Align::Center);
  Label8.setBackStyleOpaque(false);
  Label8.move(45, 90, 7260, 285);
  Label1.setForeColor(kRed);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Label1.move(405, 450, 6585, 825);
  Shape1.setFillStyle(1);
  Shape1.move(90, 1350, 3570, 2535);
  Shape2.setFillStyle(0);
  Shape2.setFillColor(kLightGrey);
  Shape2.move(3735, 1350, 3525, 3210);
  for (ui::Label* l : {&Label4, &Label5}) {
    l->setFont(bold);
    l->setAlignment(ui::Align::Center);
    l->setBackStyleOpaque(false);
  }
  Label4.setCaption("PORTFOLIO LIST");
  Label4.move(945, 1395, 1635, 240);
  Label5.setCaption("COMBINE LIST");
  Label5.move(4770, 1395, 1410, 195);
  for (int i : {0, 1}) {
    Label3[i].setCaption("Portfolio Name");
    Label3[i].setBackStyleOpaque(false);
  }
  Label3[0].move(1530, 1710, 1455, 195);
  Label3[1].move(4905, 1710, 1455, 195);
  List1.setSorted(true);
  List1.move(135, 1980, 3435, 1815);
  // Sorting decides more than the display: the sources are read in this list's order, not in the
  // order they were clicked.
  List2.setSorted(true);
  List2.setForeColor(kRed);
  List2.move(3780, 1980, 3435, 1815);
  Command3.setCaption("COMBINE TO");
  Command3.move(4365, 3870, 2355, 285);
  Label6.setForeColor(kMagenta);
  Label6.setBackColor(kWhite);
  Label6.setBorderStyle(1);
  Label6.setAlignment(ui::Align::Center);
  Label6.move(3780, 4185, 3435, 285);
  Command2.setCaption("Cancel");
  Command2.move(270, 4005, 1095, 285);
  Command1.setCaption("Combine as selected");
  Command1.move(1575, 4095, 2040, 405);
  Command4.setCaption("Reset");
  Command4.move(270, 4365, 1095, 285);
  setOuterSize(7365, 4785);

  // The task recorded here is forgotten again in Unload, which also moves the help context on from
  // this window's "230".
  Load = [this] {
    core::State& s = sys_.state;
    s.HelpContextId = "230";
    move(0, 0, width(), height());
    s.DialogCode = 0;
    services::RecordTask(sys_, *this, "Combine");
    Label8.setCaption("Combine Equity, Dividend, Option, Deposits and Property for viewing");
    start();
  };
  // Also runs when the user comes back from another window, so a half-made choice of destination
  // falls back to choosing sources, while the lists and Label6 stay.
  Activate = [this] { choosingSources(); };
  List1.Click = [this] { portfolioClicked(); };
  List2.Click = [this] { combineListClicked(); };
  Command3.Click = [this] { combineTo(); };
  Command1.Click = [this] { combineAsSelected(); };
  // The menus were turned off by start and have to be turned on before the window goes.
  Command2.Click = [this] {
    services::MenusOn(sys_);
    sys_.state.DialogCode = 0;
    close();
  };
  // The window loads afresh, at the top left where it loads: lists rebuilt, nothing chosen,
  // menus still off.
  Command4.Click = [this] {
    move(0, 0, width(), height());
    start();
    choosingSources();
  };
  Unload = [this](int&) {
    core::State& s = sys_.state;
    services::ForgetTask(sys_, *this);
    s.HelpContextId = "99";
  };
}

// Shared by Load and Reset. Both lists, the destination and the two action buttons are cleared
// before the names are read, so a failed read cannot leave old choices behind.
void Combine::start() {
  core::State& s = sys_.state;
  services::MenusOff(sys_);
  List1.Clear();
  List2.Clear();
  Label6.setCaption("");
  Label6.setVisible(false);
  Command1.setEnabled(false);
  Command3.setEnabled(false);
  try {
    shell::ListPortfolios(s);
    for (const std::string& line : shell::readPortfolioList(s)) {
      // The name is what stands before the first comma. In a line without a comma find gives npos,
      // and substr then takes the whole line.
      const std::string name = rt::trim(line.substr(0, line.find(',')));
      if (!name.empty()) List1.AddItem(name);
    }
  } catch (...) {
    // The window opens all the same, with the names read so far.
    sys_.ShowError();
  }
  // Not kChoosingDestination, so a click adds a source even before choosingSources sets the code
  // to 0.
  s.DialogCode = 6;
  List2.setToolTipText("Portfolios to combine");
  Command3.setToolTipText("Allows selection of  portfolio combined portfolio");
  Command1.setToolTipText("Combines selected portfolios");
}

// Resets the instructions and the meaning of a click, nothing else: the combine list, the
// destination and the buttons keep their state.
void Combine::choosingSources() {
  const std::string& crlf = sys_.state.CrLf;
  Label1.setCaption("Click each portfolio that you wish to combine from the PORTFOLIO LIST." +
                    crlf + "When complete click the 'COMBINE TO' button." + crlf + crlf +
                    "To Remove an item from the COMBINE LIST, click that item");
  sys_.state.DialogCode = 0;
}

// Trims the list's entries but not the name, so callers pass a trimmed one. "Alpha" and "ALPHA"
// match only with ignoreCase.
bool Combine::inCombineList(const std::string& name, bool ignoreCase) const {
  for (int i = 0; i < List2.listCount(); ++i) {
    const std::string entry = rt::trim(List2.List(i));
    if (ignoreCase ? rt::equalsNoCase(entry, name) : entry == name) return true;
  }
  return false;
}

// Handles both meanings of a click in the portfolio list. The refusal of unusable names comes
// first, so it covers sources and destinations alike.
void Combine::portfolioClicked() {
  core::State& s = sys_.state;
  const std::string name = rt::trim(List1.text());
  if (name.empty()) return;
  // A portfolio another tool made under a name its lock cannot hold is refused as the selection
  // refuses it, before it is a source or the destination.
  if (const std::string refusal = shell::foundNameRefusal(name); !refusal.empty()) {
    app().MsgBox(refusal, ui::vbOKOnly, shell::kPortfolioNameTitle);
    return;
  }
  if (s.DialogCode != kChoosingDestination) {
    // A name listed twice would have its files read twice and its records doubled in the result.
    if (inCombineList(name, false)) {
      app().Beep();
      return;
    }
    List2.AddItem(List1.text());
    // COMBINE TO opens at the second source: after the first click the count is 1 and the button
    // stays off.
    if (List2.listCount() > 1) Command3.setEnabled(true);
    // A destination chosen earlier can be run again once there is a source.
    if (!Label6.caption().empty()) Command1.setEnabled(true);
    return;
  }
  // Letter case is ignored here: the same portfolio's files in any case are the same files.
  if (inCombineList(name, true)) {
    app().MsgBox("A portfolio being combined cannot be the destination portfolio", ui::vbOKOnly,
                 kTitle);
    return;
  }
  // DialogCode is left as it is, so a click on another portfolio simply replaces the destination.
  Label6.setCaption(name);
  const std::string& crlf = s.CrLf;
  Label1.setCaption(crlf + "Click  Combine as Selected    to combine portfolios " + crlf +
                    "or to change destination click another Portfolio");
  // The sources may have been removed since COMBINE TO was pressed, as their list can still be
  // clicked.
  Command1.setEnabled(List2.listCount() > 0);
}

// Clicking a source takes it out. The buttons are set from the count after the removal.
void Combine::combineListClicked() {
  const int i = List2.listIndex();
  if (i < 0) return;
  List2.RemoveItem(i);
  // With one source left no new destination can be asked for, but a run into one already chosen
  // stays possible.
  if (List2.listCount() < 2) Command3.setEnabled(false);
  // No run without a source.
  if (List2.listCount() == 0) Command1.setEnabled(false);
}

// Switches the list's clicks to naming the destination. The run button is not enabled here but by
// the click that follows.
void Combine::combineTo() {
  const std::string& crlf = sys_.state.CrLf;
  Label6.setVisible(true);
  Label1.setCaption(crlf + "Click the destination portfolio from the PORTFOLIO LIST" + crlf +
                    "that will be the Combined Portfolio." + crlf);
  sys_.state.DialogCode = kChoosingDestination;
}

void Combine::combineAsSelected() {
  core::State& s = sys_.state;
  std::vector<std::string> sources;
  // Copied out of the list before the question is put, so that what the user confirms is exactly
  // what is run.
  for (int i = 0; i < List2.listCount(); ++i) sources.push_back(rt::trim(List2.List(i)));
  const std::string destination = rt::trim(Label6.caption());
  if (sources.empty() || destination.empty()) return;
  // Added as a source after it was chosen (the window was left and entered again).
  if (inCombineList(destination, true)) {
    app().MsgBox("A portfolio being combined cannot be the destination portfolio", ui::vbOKOnly,
                 kTitle);
    return;
  }
  std::string question = "Combine Portfolios :" + s.CrLf;
  for (const std::string& source : sources) question += source + ", ";
  question += s.CrLf + "into : " + s.CrLf + destination;
  if (app().MsgBox(question, ui::vbOKCancel, kTitle) != ui::vbOK) return;
  // By now the user has been told why or has declined the overwrite. The window stays open with
  // its lists for another try.
  if (!run(sources, destination)) return;
  app().MsgBox("Files have been combined", ui::vbOKOnly, "Combine Files");
  services::MenusOn(sys_);
  s.DialogCode = 0;
  close();
}

// Returns true once the files are combined. On the ways out with false the destination's files are
// as they were: refusals and the overwrite question come before any write, and CombinePortfolios
// replaces the files in one transaction.
bool Combine::run(const std::vector<std::string>& sources, const std::string& destination) {
  // Beyond one portfolio: the destination, selected or not, is locked and written from others.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  const std::string& folder = s.PortfolioDataFolder;
  // Declared outside the try block because it is needed after it, when the destination is
  // selected.
  services::PortfolioLock lock;
  try {
    lock = services::PortfolioLock(s, destination);
    if (lock.refused()) {
      app().MsgBox(" This portfolio is currently being used by " + lock.holder() + s.CrLf +
                       " Try again later.",
                   ui::vbOKOnly, "Portfolio currently unavailable");
      return false;
    }
    // The sources are held while they are read, as a restore holds what it replaces: another
    // computer or copy writing one of them (its own combine into it, a posting) refuses the
    // run, so that no source is read half old and half new.
    std::vector<services::PortfolioLock> held;
    // Any one refusal ends the run. The locks already taken sit in held, which is local to the try
    // block and goes with it.
    for (const std::string& source : sources) {
      services::PortfolioLock sourceLock(s, source);
      if (sourceLock.refused()) {
        app().MsgBox(" Portfolio " + source + " is currently being used by " + sourceLock.holder() +
                         s.CrLf + " Try again later.",
                     ui::vbOKOnly, "Portfolio currently unavailable");
        return false;
      }
      held.push_back(std::move(sourceLock));
    }
    // Asked after the locks are taken, so another copy of the program cannot change the files
    // between this look and the write. An empty destination is not asked about.
    if (DestinationHasData(folder, destination) &&
        app().MsgBox(destination + "  contains data" + s.CrLf + "THIS DATA WILL BE OVERWRITTEN" +
                         s.CrLf + "Continue ?",
                     ui::vbOKCancel, kTitle) != ui::vbOK)
      return false;
    app().setMousePointer(ui::vbHourglass);
    services::setStatusPanel(sys_, "Combining Portfolios - Wait", services::kSelectedColor);
    // Lets the pointer and the panel be drawn before the long work starts.
    app().DoEvents();
    CombinePortfolios(folder, sources, destination, [this](CombineStage stage, std::size_t) {
      if (stage == CombineStage::Sorting) {
        services::setStatusPanel(sys_, "Sorting Transactions", services::kSelectedColor);
        app().DoEvents();
      }
    });
  } catch (const std::invalid_argument&) {
    // CombinePortfolios makes its checks on the names before it reads a file, so nothing has been
    // changed here. The panel still shows the waiting text and is put back before the message.
    app().setMousePointer(ui::vbDefault);
    showSelectedPortfolio();
    app().MsgBox("A portfolio being combined cannot be the destination portfolio", ui::vbOKOnly,
                 kTitle);
    return false;
  } catch (...) {
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    showSelectedPortfolio();
    return false;
  }
  // The destination becomes the selected portfolio in full, as the selection window makes it:
  // later work posts where the status panel says.
  const shell::Selection selected = shell::SelectPortfolio(sys_, destination);
  // Keeps the destination's lock beyond this function, since it is now the selected portfolio. If
  // the selection was not made, the panel goes back to the portfolio that is current.
  if (selected == shell::Selection::Made) lock.keep();
  else showSelectedPortfolio();
  app().setMousePointer(ui::vbDefault);
  // True even when the selection was not made: the files have been written by then.
  return true;
}

// Replaces the progress text in the status panel with the current portfolio's name, or with a
// notice when none is selected.
void Combine::showSelectedPortfolio() {
  const std::string current = rt::trim(sys_.state.CurrentPortfolio);
  if (current.empty())
    services::setStatusPanel(sys_, "No Portfolio Selected", services::kNoneColor);
  else services::setStatusPanel(sys_, current, services::kSelectedColor);
}

void Combine::close() { unload(); }

}  // namespace maintenance
