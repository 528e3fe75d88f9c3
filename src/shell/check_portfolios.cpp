#include "shell/check_portfolios.h"

#include <string>
#include <vector>

#include "core/portfolio_check.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "shell/portfolio_list.h"
#include "shell/services.h"

namespace shell {

void CheckPortfolios(System& sys) {
  // Writes beyond one portfolio (it mends the files of every portfolio of the data folder): no
  // bound of a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  core::State& s = sys.state;
  ui::Application& app = sys.app;
  app.setMousePointer(ui::vbHourglass);
  ShowProgress(sys, "Checking Portfolios", "Portfolios", true);

  std::vector<std::string> checked, failed, busy;
  bool completed = true;
  try {
    app.DoEvents();
    ListPortfolios(s);
    app.DoEvents();
    core::ClassCheck run;
    for (const std::string& listed : readPortfolioList(s)) {
      const std::string name = rt::trim(listed);
      if (name.empty()) continue;
      const std::string path = s.PortfolioDataFolder + name + ".Equ";
      try {
        // Only a portfolio without a trading file is passed over: anything else in its place,
        // or a look refused, is a portfolio that could not be checked.
        if (!files::fileIsThere(path) && !files::folderExists(path)) continue;
        SetProgress(sys, "Checking : " + name);
        PortfolioLock lock(s, listed);
        if (lock.refused()) {
          busy.push_back(name + " (" + lock.holder() + ")");
          continue;
        }
        // Each portfolio is rewritten as its check ends, while its lock is held.
        core::SetIndustryClasses(s, run, path);
        checked.push_back(name);
      } catch (const rt::Error& e) {
        // The portfolio stays as it was; the others are checked all the same and the check is
        // not marked as run.
        failed.push_back(name + " could not be checked: " + e.what());
      }
    }
  } catch (...) {
    // The list of portfolios that cannot be made stops the check before any, and it is not
    // marked as run.
    completed = false;
    CloseProgress(sys);
    sys.ShowError();
  }
  // The check is marked as run only when it reached every portfolio: one in use on another
  // computer was not checked, any more than one that failed.
  if (completed && failed.empty() && busy.empty()) {
    try {
      // Both marks in one rewrite of the store: never the old mark gone and the new one missing.
      core::SaveSettings(s, {{"Ver8", "True"}}, {"Ver7"});
    } catch (...) {
      // The data version marks are notes for other programs; the portfolios are checked
      // all the same, so a failed mark is no reason to say otherwise.
    }
    SetProgress(sys, "COMPLETED");
    CloseProgress(sys);
  } else if (completed) {
    CloseProgress(sys);
  }
  app.setMousePointer(ui::vbDefault);
  if (!completed || (failed.empty() && busy.empty())) return;
  // What was checked, beside what was not.
  std::string told;
  const auto line = [&told, &s](const std::string& text) {
    told += (told.empty() ? "" : s.CrLf) + text;
  };
  if (!checked.empty()) {
    std::string names;
    for (const std::string& c : checked) names += (names.empty() ? "" : ", ") + c;
    line("Checked: " + names);
  }
  for (const std::string& f : failed) line(f);
  if (!busy.empty()) {
    std::string names;
    for (const std::string& b : busy) names += s.CrLf + b;
    line("These portfolios are in use on another computer and were not checked:" + names);
  }
  app.MsgBox(told, ui::vbOKOnly, "Check Portfolios");
}

}  // namespace shell
