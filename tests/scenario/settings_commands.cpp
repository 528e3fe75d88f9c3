// Script commands about the program's surroundings rather than its windows: the date it
// takes for today, and single keys of its settings files and of the registry store.
#include <cstdio>
#include <cstdlib>

#include "platform/files/profile.h"
#include "platform/files/registry.h"
#include "platform/runtime/encoding.h"
#include "scenario/engine.h"

namespace scenario {

namespace {

// The value a key holds, or "(missing)", for the failure message.
std::string shown(const std::optional<std::string>& value) {
  return value ? quote(*value) : std::string("(missing)");
}

// WHAT is `text "value"` or `missing`, from argument `at` on.
void compareValue(Engine& e, const Line& l, std::size_t at, const std::optional<std::string>& seen,
                  const std::string& subject) {
  if (l.args.size() == at + 1 && l.args[at] == "missing") {
    if (seen) e.fail(subject + " holds " + shown(seen));
    return;
  }
  if (l.args.size() != at + 2 || l.args[at] != "text")
    e.fail("end the line with text \"value\" or missing");
  const std::string wanted = Engine::bytes(l.args[at + 1]);
  if (!seen || *seen != wanted)
    e.fail(subject + " holds " + shown(seen) + ", expected " + quote(wanted));
}

}  // namespace

void addSettingsCommands(Engine& engine) {
  // today yyyy-mm-dd: the program's date from now on (ZERB_TODAY, read by the program as its
  // today; the runner restores it after the script).
  engine.addCommand("today", [](Engine& e, const Line& l) {
    int y = 0, m = 0, d = 0;
    char end = 0;
    if (l.args.size() != 1 ||
        std::sscanf(l.args[0].c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &end) != 3)
      e.fail("today yyyy-mm-dd");
    ::setenv("ZERB_TODAY", l.args[0].c_str(), 1);
  });
  // expectini FILE SECTION KEY text "value" | expectini FILE SECTION KEY missing |
  // expectini FILE SECTION missing: one key (or a whole section) of a settings file, read by
  // the settings files' own rules (names without regard to case, the value trimmed).
  engine.addCommand("expectini", [](Engine& e, const Line& l) {
    if (l.args.size() < 3) e.fail("expectini FILE SECTION [KEY] text \"value\" | missing");
    const std::string path = e.homePath(l.args[0]).string();
    const std::string section = Engine::bytes(l.args[1]);
    if (l.args.size() == 3) {
      if (l.args[2] != "missing") e.fail("expectini FILE SECTION missing");
      if (files::ProfileFile(path).hasSection(section))
        e.fail("section [" + l.args[1] + "] is there");
      return;
    }
    const std::string key = Engine::bytes(l.args[2]);
    compareValue(e, l, 3, files::ProfileFile(path).read(section, key),
                 l.args[0] + " [" + l.args[1] + "] " + l.args[2]);
  });
}

void addRegistryCommand(Engine& engine, std::string application, std::string section) {
  // expectregistry KEY text "value" | expectregistry KEY missing: one key of the program's
  // registry settings.
  engine.addCommand("expectregistry", [application, section](Engine& e, const Line& l) {
    if (l.args.empty()) e.fail("expectregistry KEY text \"value\" | missing");
    const std::string key = Engine::bytes(l.args[0]);
    const std::string none = "\x01";
    const std::string value = files::getSetting(application, section, key, none);
    compareValue(e, l, 1, value == none ? std::nullopt : std::optional<std::string>(value),
                 "registry " + l.args[0]);
  });
}

}  // namespace scenario
