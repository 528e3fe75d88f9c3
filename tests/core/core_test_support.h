#pragma once
// A home of our own for one test: the Windows folder (config) and the root folder that stands
// for the install drive both lie in a temporary folder removed afterwards.
#include "platform/files/temp_folder.h"

namespace core_test {

using files_test::readBytes;
using files_test::writeBytes;

class TempHome {
 public:
  TempHome()
      : config_("XDG_CONFIG_HOME", folder_.dir() + "config"),
        root_("ZERB_ROOT", folder_.dir() + "root") {
    std::filesystem::create_directories(folder_.dir() + "root");
    std::filesystem::create_directories(folder_.dir() + "config/zerb");
  }
  std::string dir() const { return folder_.dir(); }
  std::string root() const { return folder_.dir() + "root/"; }
  std::string windowsDir() const { return folder_.dir() + "config/zerb/"; }

 private:
  files_test::TempFolder folder_;
  files_test::EnvVar config_;
  files_test::EnvVar root_;
};

}  // namespace core_test
