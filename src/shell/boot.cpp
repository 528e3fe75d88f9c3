#include <memory>

#include "platform/ui/application.h"
#include "shell/about.h"
#include "shell/finyear_window.h"
#include "shell/main_window.h"
#include "shell/password.h"
#include "shell/preferences.h"
#include "shell/pfselection.h"
#include "shell/recalc.h"
#include "shell/remlocks.h"
#include "shell/startup.h"
#include "shell/supplied_files.h"
#include "shell/system.h"
#include "shell/tool_commands.h"

namespace shell {

std::unique_ptr<System> boot(ui::Application& app, const BootOptions& options) {
  auto sys = std::make_unique<System>(app);
  System& s = *sys;
  s.onEnd = options.onEnd;
  app.setTitle("ZERB Portfolio Manager");
  app.define<Logo>("Logo", [&s, line = options.commandLine] { return std::make_unique<Logo>(s, line); });
  app.define<Main>("Main", [&s] { return std::make_unique<Main>(s); });
  app.define<PFSelection>("PFSelection", [&s] { return std::make_unique<PFSelection>(s); });
  app.define<RemLocks>("RemLocks", [&s] { return std::make_unique<RemLocks>(s); });
  app.define<TaskBox>("TaskBox");
  app.define<RecSav>("RecSav");
  app.define<AbtZerb>("AbtZerb", [&s] { return std::make_unique<AbtZerb>(s); });
  app.define<DefFY>("DefFY", [&s] { return std::make_unique<DefFY>(s); });
  app.define<Recalc>("Recalc", [&s] { return std::make_unique<Recalc>(s); });
  app.define<Instruct>("Instruct", [&s] { return std::make_unique<Instruct>(s); });
  app.define<Password>("Password", [&s] { return std::make_unique<Password>(s); });
  app.define<Pref>("Pref", [&s] { return std::make_unique<Pref>(s); });
  WireToolCommands(s);
  if (options.defineWindows) options.defineWindows(s);

  installProgramFolder();
  Logo& logo = app.form<Logo>();
  if (s.ended()) {
    // Whatever the start-up loaded (the password window loads the main window) closes too.
    app.unload<Logo>();
    while (!app.forms().empty())
      if (!app.forms().back()->unload()) break;
    return sys;
  }
  logo.show();
  return sys;
}

}  // namespace shell
