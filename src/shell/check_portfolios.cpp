#include "shell/check_portfolios.h"

#include <string>
#include <utility>
#include <vector>

#include "core/portfolio_check.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "shell/about.h"
#include "shell/locks.h"
#include "shell/portfolio_list.h"
#include "shell/system.h"

namespace shell {

namespace {

bool heldHere(const core::State& s, const std::string& name) {
  const std::string holder = rt::trim(core::ReadPortfolioIni(s, kLockSection, name));
  return holder != "unknown" && !holder.empty() && holder == rt::trim(s.ThisComputerName);
}

}  // namespace

void CheckPortfolios(System& sys) {
  core::State& s = sys.state;
  ui::Application& app = sys.app;
  app.setMousePointer(ui::vbHourglass);
  TaskBox& box = app.form<TaskBox>();
  box.setCaption("Portfolios");
  box.Label1.setCaption("Checking Portfolios");
  box.Label2.setVisible(true);
  box.Label3.setVisible(true);
  box.show();

  std::vector<std::string> busy;
  bool completed = true;
  try {
    app.DoEvents();
    ListPortfolios(s);
    app.DoEvents();
    core::ClassCheck run;
    // The files are rewritten together at the end, so the portfolios this check locked stay
    // locked until then.
    std::vector<files::FileBytes> rewrites;
    std::vector<std::string> locked;
    auto unlockAll = [&] {
      for (const std::string& name : std::exchange(locked, {})) UnlockPortfolio(s, name);
    };
    try {
      for (const std::string& listed : readPortfolioList(s)) {
        const std::string name = rt::trim(listed);
        const std::string path = s.PortfolioDataFolder + name + ".Equ";
        if (name.empty() || !files::fileExists(path)) continue;
        box.Label1.setCaption("Checking : " + name);
        box.Label1.Refresh();
        const bool mine = heldHere(s, listed);
        if (LockPortfolio(s, listed)) {
          busy.push_back(name + " (" + s.LockHolder + ")");
          continue;
        }
        if (!mine) locked.push_back(listed);
        if (auto bytes = core::IndustryClassesSet(s, run, path))
          rewrites.push_back({path, std::move(*bytes)});
      }
      files::writeFilesAtomic(rewrites);
    } catch (...) {
      unlockAll();
      throw;
    }
    unlockAll();
  } catch (...) {
    // A portfolio that cannot be read or written stops the check before any file is
    // rewritten, and the check is not marked as run.
    completed = false;
    app.unload<TaskBox>();
    sys.ShowError();
  }
  if (completed) {
    try {
      core::SaveSetting(s, "Ver8", "True");
    } catch (...) {
    }
    try {
      core::DeleteSetting(s, "Ver7");
    } catch (...) {
    }
    box.Label1.setCaption("COMPLETED");
    app.unload<TaskBox>();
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
