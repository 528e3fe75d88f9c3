#include "shell/boot.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/filetests.h"
#include "core/settings.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/recalc.h"
#include "shell/about.h"
#include "shell/finyear_window.h"
#include "shell/main_window.h"
#include "shell/password.h"
#include "shell/pfselection.h"
#include "shell/preferences.h"
#include "shell/remlocks.h"
#include "shell/startup.h"
#include "shell/supplied_files.h"
#include "shell/tool_commands.h"

namespace shell {

std::vector<SuppliedFile> FilesToInstall(const std::string& folder) {
  // The master list and its index describe each other's records: beside a list of the user's
  // own (a newer one from the maker), ours would send the look-ups to the wrong records.
  static const std::vector<std::string> together = {"ZerbName.Mas", "ZerbName.idx"};
  const bool pairMissing = std::none_of(together.begin(), together.end(), [&](const auto& name) {
    return files::fileExists(folder + name);
  });
  std::vector<SuppliedFile> wanted;
  for (const SuppliedFile& f : suppliedFiles()) {
    const bool paired = std::find(together.begin(), together.end(), f.name) != together.end();
    if (paired ? pairMissing : !files::fileExists(folder + f.name)) wanted.push_back(f);
  }
  return wanted;
}

void installProgramFolder() {
  try {
    // A settings file there that cannot be read names no layout: nothing is put in place, and
    // the start-up tells why.
    static_cast<void>(core::ReadIfPresent(core::SharedIniPath()));
    const std::string stored = rt::trim(core::ReadSharedIni("ZerbPaths", "System"));
    std::string folder;
    if (stored == "unknown") {
      // No layout stored yet: the default layout's program folder and its folders, as an
      // installer leaves them.
      folder = files::rootDir() + "/didered/";
      for (const char* sub : {"", "pfdata", "pfvals", "pfbak", "data", "download/out"})
        files::createFolder(folder + sub);
    } else {
      folder = files::toLocalPath(stored);
      if (!folder.empty() && folder.back() != '/') folder += '/';
      if (!files::folderExists(folder)) return;
    }
    // One batch, so that the master list never lands without its index.
    std::vector<files::FileBytes> batch;
    for (const SuppliedFile& f : FilesToInstall(folder))
      batch.push_back({folder + f.name, f.bytes});
    if (!batch.empty()) files::writeFilesAtomic(batch);
  } catch (...) {
    // Whatever could not be put in place is asked for by the start-up (the install drive) or
    // missed by the window that reads it, as when the files were lost.
  }
}

std::unique_ptr<System> boot(ui::Application& app, const BootOptions& options) {
  auto sys = std::make_unique<System>(app);
  System& s = *sys;
  s.onEnd = options.onEnd;
  app.setTitle("ZERB Portfolio Manager");
  s.setFrame([&app]() -> services::Frame& { return app.form<Main>(); });
  app.define<Logo>("Logo",
                   [&s, line = options.commandLine] { return std::make_unique<Logo>(s, line); });
  app.define<Main>("Main", [&s] { return std::make_unique<Main>(s); });
  app.define<PFSelection>("PFSelection", [&s] { return std::make_unique<PFSelection>(s); });
  app.define<RemLocks>("RemLocks", [&s] { return std::make_unique<RemLocks>(s); });
  app.define<services::TaskBox>("TaskBox");
  app.define<services::RecSav>("RecSav");
  app.define<AbtZerb>("AbtZerb", [&s] { return std::make_unique<AbtZerb>(s); });
  app.define<DefFY>("DefFY", [&s] { return std::make_unique<DefFY>(s); });
  app.define<services::Recalc>("Recalc", [&s] { return std::make_unique<services::Recalc>(s); });
  app.define<services::Instruct>("Instruct",
                                 [&s] { return std::make_unique<services::Instruct>(s); });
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
