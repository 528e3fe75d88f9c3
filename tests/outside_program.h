#pragma once
// Checks that hand a file to a program outside the suite (LibreOffice) run only where
// it is installed: a developer's machine without it skips the check, but in CI (CI=true) a
// missing program fails, so that the check never passes by not running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// True when `program` can be run; in CI a missing one is a failure of the calling test.
inline bool outsideProgram(const std::string& program) {
  if (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0) return true;
  const char* ci = std::getenv("CI");
  if (ci && std::string(ci) == "true")
    ADD_FAILURE() << program << " is not installed (scripts/setup installs it)";
  return false;
}
