#include "shell/check_portfolios.h"

#include <string>
#include <vector>

#include "core/portfolio_check.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "shell/portfolio_list.h"
#include "shell/services.h"

namespace shell {

void CheckPortfolios(System& sys) {
  core::State& s = sys.state;
  ui::Application& app = sys.app;
  app.setMousePointer(ui::vbHourglass);
  ShowProgress(sys, "Checking Portfolios", "Portfolios", true);

  std::vector<std::string> busy;
  bool completed = true;
  try {
    app.DoEvents();
    ListPortfolios(s);
    app.DoEvents();
    core::ClassCheck run;
    for (const std::string& listed : readPortfolioList(s)) {
      const std::string name = rt::trim(listed);
      const std::string path = s.PortfolioDataFolder + name + ".Equ";
      if (name.empty() || !files::fileExists(path)) continue;
      SetProgress(sys, "Checking : " + name);
      PortfolioLock lock(s, listed);
      if (lock.refused()) {
        busy.push_back(name + " (" + lock.holder() + ")");
        continue;
      }
      // Each portfolio is rewritten as its check ends, while its lock is held.
      core::SetIndustryClasses(s, run, path);
    }
  } catch (...) {
    // A portfolio that cannot be read or written stops the check: those before it stay
    // checked, and the check is not marked as run.
    completed = false;
    CloseProgress(sys);
    sys.ShowError();
  }
  if (completed) {
    try {
      core::SaveSetting(s, "Ver8", "True");
    } catch (...) {
      // The data version marks are notes for other programs; the portfolios are checked
      // all the same, so a failed mark is no reason to say otherwise.
    }
    try {
      core::DeleteSetting(s, "Ver7");
    } catch (...) {
      // As above: the portfolios are checked whatever becomes of the old mark.
    }
    SetProgress(sys, "COMPLETED");
    CloseProgress(sys);
  }
  app.setMousePointer(ui::vbDefault);
  if (!busy.empty()) {
    std::string names;
    for (const std::string& b : busy) names += s.CrLf + b;
    app.MsgBox("These portfolios are in use on another computer and were not checked:" + names,
               ui::vbOKOnly, "Check Portfolios");
  }
}

}  // namespace shell
