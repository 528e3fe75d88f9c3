#include "app/app_support.h"

#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace apptest {

fs::path makeProgramHome(const std::string& tag) {
  fs::path home = fs::temp_directory_path() / ("zerb_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(dataFolder(home));
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::setenv("ZERB_ROOT", (home / "data" / "zerb").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
  fs::create_directories(home / "run");
  // Qt takes a runtime folder only when it is private; otherwise it falls back to one shared
  // by every test process, where the single-instance lock of another test would be found.
  fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
  return home;
}

fs::path dataFolder(const fs::path& home) { return home / "data" / "zerb" / "didered" / "pfdata"; }

}  // namespace apptest
