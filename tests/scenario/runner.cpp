#include "scenario/runner.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/ui/application.h"

namespace fs = std::filesystem;

namespace scenario {

namespace {

fs::path makeHome() {
  std::string pattern = (fs::temp_directory_path() / "zerb-scenario-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary home");
  return pattern;
}

// Puts back an environment setting a script may change (the program's date) when the script
// ends, so the next script of the same run starts as the first did.
class SavedEnvironment {
 public:
  explicit SavedEnvironment(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
  }
  ~SavedEnvironment() {
    if (value_) ::setenv(name_, value_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

}  // namespace

fs::path keptFolder(const fs::path& script) {
  const char* root = std::getenv("ZERB_SCENARIO_KEEP");
  return (root && *root ? fs::path(root) : fs::current_path() / "scenario-kept") / script.stem();
}

namespace {}  // namespace

std::optional<Failure> runScript(const Program& program, const fs::path& script) {
  std::ifstream in(script, std::ios::binary);
  if (!in) return Failure{0, "cannot read " + script.string()};
  std::ostringstream text;
  text << in.rdbuf();
  return runScriptText(program, text.str(), script);
}

std::optional<Failure> runScriptText(const Program& program, const std::string& text,
                                     const fs::path& script) {
  fs::path home = makeHome();
  // A folder "NAME.home" beside "NAME.scn" is the home the script starts in: what must be
  // there before the program starts (settings files, a data folder) is copied in first.
  fs::path start = script.parent_path() / (script.stem().string() + ".home");
  std::error_code copied;
  if (fs::is_directory(start)) fs::copy(start, home, fs::copy_options::recursive, copied);
  std::optional<Failure> result;
  SavedEnvironment today("ZERB_TODAY");
  if (copied) result = Failure{0, "cannot copy " + start.string() + ": " + copied.message()};
  {
    TestHost host;
    try {
      if (result) throw std::runtime_error(result->message);
      std::unique_ptr<ui::Application> app = program.boot(host, home);
      Engine engine(*app, host, home, script.parent_path());
      engine.setVariable("KEEP", (home / "keep").string());
      if (program.extend) program.extend(engine);
      if (program.restart)
        engine.setRestarter([&](const std::string& commandLine) {
          app.reset();  // the running program is gone, as when its process ended
          app = program.restart(host, home, commandLine,
                                [&](ui::Application& a) { engine.attach(a); });
          if (program.extend) program.extend(engine);
        });
      result = engine.run(text);
      // A notice still waiting is one the program would show at its next selection, which the
      // script never saw.
      for (const std::string& notice : files::takeNotices())
        if (!result)
          result = Failure{0, "a notice was left waiting for the person: " + quote(notice)};
      // A change outside what a window belongs to, refused, is a fault of the program even
      // where the window told it as its own failure.
      for (const std::string& refusal : files::takeBoundRefusals()) {
        const std::string told = "a window changed a file outside what it belongs to: " + refusal;
        if (!result) result = Failure{0, told};
        else result->message += " (and " + told + ")";
      }
    } catch (const std::exception& e) {
      result = Failure{0, std::string("start-up failed: ") + e.what()};
    }
  }
  std::error_code ec;
  // What the script left in ${KEEP} outlives the temporary home, the last run's replacing the
  // one before.
  if (fs::is_directory(home / "keep")) {
    const fs::path kept = keptFolder(script);
    fs::remove_all(kept, ec);
    fs::create_directories(kept.parent_path(), ec);
    fs::copy(home / "keep", kept, fs::copy_options::recursive, ec);
    if (ec && !result)
      result = Failure{0, "cannot keep " + (home / "keep").string() + " in " + kept.string() +
                              ": " + ec.message()};
  }
  fs::remove_all(home, ec);
  return result;
}

int runnerMain(int argc, char** argv, const Program& program) {
  if (argc < 2) {
    std::cerr << "usage: " << argv[0] << " SCRIPT.scn...\n";
    return 2;
  }
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    fs::path script = argv[i];
    auto failure = runScript(program, script);
    if (failure) {
      ++failed;
      std::cout << script.string() << ":" << failure->line << ": " << failure->message << "\n";
    } else {
      std::cout << "PASS " << script.string() << "\n";
    }
  }
  return failed ? 1 : 0;
}

}  // namespace scenario
