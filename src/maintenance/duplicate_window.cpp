#include "maintenance/duplicate_window.h"

#include <exception>

#include "core/state.h"
#include "maintenance/duplicate.h"
#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/locks.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/portfolio_files.h"

namespace maintenance {

namespace {
constexpr ui::Color kNavy = 0x800000;
constexpr const char* kTitle = "Duplicate Portfolio";
}  // namespace

PFCopy::PFCopy(services::System& sys) : ui::Form("PFCopy"), sys_(sys) {
  setCaption("Create Duplicate Portfolio");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  Label1.setBorderStyle(1);
  Label1.setWordWrap(true);
  Label1.move(270, 90, 4335, 1140);
  Label2[0].setCaption("Current Portfolio :");
  Label2[0].move(270, 1350, 1320, 195);
  ui::Font bold;
  bold.bold = true;
  Label3.setFont(bold);
  Label3.setForeColor(kNavy);
  Label3.setBorderStyle(1);
  Label3.move(270, 1575, 4335, 285);
  Label2[2].setCaption("Duplicate Portfolio Name");
  Label2[2].move(270, 1980, 2355, 240);
  Text1.move(315, 2295, 4290, 330);
  Command1.setCaption("Duplicate");
  Command1.move(1170, 2880, 1185, 360);
  Command2.setCaption("Close");
  Command2.move(2880, 2880, 1185, 360);
  setOuterSize(4905, 3405);

  Load = [this] {
    core::State& s = sys_.state;
    services::RecordTask(sys_, *this, "PFCopy");
    services::MenusOff(sys_);
    s.HelpContextId = "250";
    move(0, 0, width(), height());
    const std::string& crlf = s.CrLf;
    Label1.setCaption(
        "   This procedure allows you to make a duplicate copy of the     CURRENTLY SELECTED "
        "PORTFOLIO." +
        crlf + crlf + "    1. Enter a unique name for the duplicate portfolio" + crlf +
        "    2. Click DUPLICATE");
    Label3.setCaption(s.CurrentPortfolio);
    try {
      Text1.setText(SuggestedCopyName(s, s.CurrentPortfolio));
    } catch (const std::exception& e) {
      app().MsgBox(std::string("There is an unexpected error - ") + e.what(), ui::vbOKOnly,
                   "Error");
      services::MenusOn(sys_);
      app().setMousePointer(ui::vbDefault);
    }
  };
  Command1.Click = [this] { duplicate(); };
  Command2.Click = [this] { unload(); };
  // Every way of closing gives the menus back.
  Unload = [this](int&) {
    core::State& s = sys_.state;
    services::MenusOn(sys_);
    services::ForgetTask(sys_, *this);
    s.HelpContextId = "99";
  };
}

bool PFCopy::refuse(const std::string& message, const std::string& title) {
  app().MsgBox(message, ui::vbOKOnly, title);
  Text1.SetFocus();
  return true;
}

bool PFCopy::nameRefused(const std::string& source, const std::string& copy) {
  if (source.empty() || copy.empty()) {
    app().MsgBox("Cannot duplicate. Make sure a portfolio is selected", ui::vbOKOnly, kTitle);
    return true;
  }
  // A wildcard, a folder separator or a full stop would make the look-ups and the copies act
  // on other files: the name rules come before any file is touched.
  const std::string problem = shell::portfolioNameProblem(copy);
  if (!problem.empty()) return refuse(problem, shell::kPortfolioNameTitle);
  if (rt::equalsNoCase(copy, source))
    return refuse("Duplicate portfolio name cannot be the same as the portfolio to be copied",
                  kTitle);
  return false;
}

bool PFCopy::foreignRefused(const std::string& copy) {
  // "QEL" would take the settings file for an earlier portfolio of that name.
  const std::string foreign = ForeignFileOf(sys_.state, copy);
  if (foreign.empty()) return false;
  return refuse(
      "Duplicate portfolio name cannot be used - the data file " + foreign + " bears that name",
      kTitle);
}

void PFCopy::duplicate() {
  // Beyond one portfolio: the copy is a portfolio no window read, locked and written here.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys_.state;
  const std::string source = rt::trim(s.CurrentPortfolio);
  const std::string copy = rt::trim(Text1.text());
  std::string twins;
  try {
    if (nameRefused(source, copy)) return;
    // The copy's name is locked (in any letter case) before the folder is looked at: another
    // copy adding or making a portfolio of that name meanwhile is refused, or refuses this.
    services::PortfolioLock lock(s, copy);
    if (lock.refused()) {
      refuse(" This portfolio is currently being used by " + lock.holder() + s.CrLf +
                 " Try again later.",
             "Portfolio currently unavailable");
      return;
    }
    if (foreignRefused(copy)) return;
    if (!files::listNameDotAnyThere(s.PortfolioDataFolder, copy).empty() &&
        app().MsgBox("There are data files existing for the intended copy name  " + s.CrLf +
                         "Do you want to overwrite this data ?",
                     ui::vbYesNo, "Duplicate") != ui::vbYes)
      return;
    if (app().MsgBox(source + s.CrLf + "Make duplicate copy in portfolio " + s.CrLf + copy +
                         s.CrLf + s.CrLf + "Is this correct ?",
                     ui::vbYesNo, "Duplicate") != ui::vbYes) {
      unload();
      return;
    }
    app().setMousePointer(ui::vbHourglass);
    twins = CaseTwinsText(DuplicateCaseTwins(s, source), s.CrLf);
    DuplicatePortfolio(s, copy);
  } catch (...) {
    // Nothing is said to be done that was not: the window stays for another try.
    sys_.ShowError();
    app().setMousePointer(ui::vbDefault);
    return;
  }
  app().setMousePointer(ui::vbDefault);
  app().MsgBox("Portfolio Duplicated" + twins, ui::vbOKOnly, kTitle);
  unload();
}

}  // namespace maintenance
