// Script commands about what the program asked of the host: programs started, help opened.
#include "platform/ui/host.h"
#include "scenario/engine.h"
#include "scenario/test_host.h"

namespace scenario {

void addHostCommands(Engine& engine) {
  // expectrun FOLDER ARG0 [ARG...]: the last program started ran from FOLDER with exactly
  // this argument vector.
  engine.addCommand("expectrun", [](Engine& e, const Line& l) {
    if (l.args.size() < 2) e.fail("expectrun FOLDER ARG0 [ARG...]");
    const auto& runs = e.host().programs();
    if (runs.empty()) e.fail("no program was started");
    const ui::ProgramRun& run = runs.back();
    std::vector<std::string> wanted;
    for (std::size_t i = 1; i < l.args.size(); ++i) wanted.push_back(Engine::bytes(l.args[i]));
    std::string seen;
    for (const auto& a : run.argv) seen += " " + quote(a);
    if (run.argv != wanted) e.fail("the program's arguments were" + seen);
    if (run.workingFolder != Engine::bytes(l.args[0]))
      e.fail("the program ran from " + quote(run.workingFolder));
    if (!run.wait) e.fail("the program was not waited for");
  });
  // programs N: so many programs have been started.
  engine.addCommand("programs", [](Engine& e, const Line& l) {
    if (l.args.size() != 1) e.fail("programs N");
    const auto n = e.host().programs().size();
    if (std::to_string(n) != l.args[0]) e.fail(std::to_string(n) + " programs were started");
  });
  // nostart "why": the next program start fails with that reason.
  engine.addCommand("nostart", [](Engine& e, const Line& l) {
    if (l.args.size() != 1) e.fail("nostart \"why\"");
    e.host().nextProgramResult({false, 0, Engine::bytes(l.args[0])});
  });
  // help CONTEXT: the last help opened was at that context.
  engine.addCommand("help", [](Engine& e, const Line& l) {
    if (l.args.size() != 1) e.fail("help CONTEXT");
    const auto& helps = e.host().helps();
    if (helps.empty()) e.fail("no help was opened");
    if (std::to_string(helps.back().second) != l.args[0])
      e.fail("the help opened at context " + std::to_string(helps.back().second));
  });
}

}  // namespace scenario
