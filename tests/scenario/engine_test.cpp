// The scenario engine reports the first failure with its line and what it saw.
#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/files/registry.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "scenario/demo/demo_forms.h"
#include "scenario/engine.h"
#include "scenario/runner.h"

namespace {

namespace fs = std::filesystem;

// Boots the demo program in a temporary home and plays short scripts through an Engine, comparing
// the reported line and message with what each script should give. The table-driven tests take
// only `home` from here and build a host, application and engine of their own for each case, so no
// window or recorded box carries over. Files in `home` and environment variables do carry over
// between the cases of one test. ExtraCommandsPlugIn uses the fixture's own engine, and the
// held-folder test its host.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    // The test's name is part of the path, so two tests of this class do not share a home.
    home = fs::temp_directory_path() /
           ("zerb-engine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(home);
    // The home has to exist before the program boots in it, and the application before the Engine,
    // which keeps a pointer to it and a reference to `host`.
    app = demo::program().boot(host, home);
    engine = std::make_unique<scenario::Engine>(*app, host, home,
                                                fs::path(ZERB_SOURCE_DIR) / "tests/scenario/demo");
  }
  ~EngineTest() override {
    // Taken down in the reverse order of the constructor: the engine refers to the application,
    // and both must be gone before their folder is deleted. Left to the members' own destruction,
    // they would outlive the folder, since this body runs first.
    engine.reset();
    app.reset();
    fs::remove_all(home);
  }
  std::optional<scenario::Failure> run(const std::string& script) { return engine->run(script); }

  fs::path home;
  scenario::TestHost host;
  std::unique_ptr<ui::Application> app;
  std::unique_ptr<scenario::Engine> engine;
};

TEST_F(EngineTest, ReportsTheFirstFailureWithItsLine) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  } cases[] = {
      {"show DemoMain\n\n# comment\nclick DemoMain.Command1(0)\n", 4,
       "unexpected message box \"CODE must be entered\" (title \"Data Input\")"},
      {"show DemoMain\nclick DemoMain.Command1(0)\nmessage \"Other\"\n", 3,
       "message box \"CODE must be entered\" came where \"Other\" was expected"},
      {"show DemoMain\nmessage \"x\"\n", 2, "a message box was expected here and none came"},
      {"show DemoMain\npress {F2}\ntype DemoName.Text1 \"a\"\n", 2,
       "the script ended while modal form DemoName was open"},
      {"show DemoMain\npress {F2}\nexpect DemoName.Text1 text \"b\"\n", 3,
       "DemoName.Text1 text is \"\", expected \"b\""},
      {"show DemoMain\nset DemoMain.Text1 \"A\"\nclose DemoMain\nmessage * Maybe\n", 4,
       "unknown answer Maybe"},
      {"frobnicate\n", 1, "unknown command frobnicate"},
      {"click Nowhere.Text1\n", 1, "form Nowhere is not loaded"},
      {"show DemoMain\nexpect file out/demo.txt exists\n", 2, ""},
  };
  for (auto& c : cases) {
    // Each case on a fresh host and application.
    scenario::TestHost freshHost;
    auto freshApp = demo::program().boot(freshHost, home);
    // `home` also serves as the script folder, which will do because no script here uses `copy`.
    scenario::Engine e(*freshApp, freshHost, home, home);
    auto f = e.run(c.script);
    // Stops the test at a script that wrongly passes, as the lines below dereference `f`.
    ASSERT_TRUE(f.has_value()) << c.script;
    EXPECT_EQ(f->line, c.line) << c.script;
    // An empty message in the table means that only the line number is checked.
    if (*c.message) {
      EXPECT_EQ(f->message, c.message) << c.script;
    }
  }
}

// A box brought up by a key sent to the program, run as its event ends (inside the event's
// destructor), is the line's as any other box: a script line answers it, and one the script
// does not declare, or declares otherwise, fails the run naming it; the run goes on to tell it.
TEST_F(EngineTest, ABoxASentKeyBringsAsItsEventEndsIsAnsweredOrFailsAsAnyOther) {
  const struct {
    const char* script;
    int line;  // 0: the run passes
    const char* message;
  } cases[] = {
      {"show DemoMain\nsendkeys %s\nmessage \"CODE must be entered\"\n", 0, ""},
      {"show DemoMain\nsendkeys %s\n", 2,
       "unexpected message box \"CODE must be entered\" (title \"Data Input\")"},
      {"show DemoMain\nsendkeys %s\nmessage \"Other\"\n", 3,
       "message box \"CODE must be entered\" came where \"Other\" was expected"},
      {"show DemoMain\nsendkeys %s\nexpect DemoMain.Text1 text \"b\"\nmessage *\n", 3,
       "DemoMain.Text1 text is \"\", expected \"b\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    scenario::TestHost freshHost;
    auto freshApp = demo::program().boot(freshHost, home);
    scenario::Engine e(*freshApp, freshHost, home, home);
    // Keys sent by the line's own work, as a key handler sends them: they run once its event
    // ends.
    e.addCommand("sendkeys", [](scenario::Engine& engine, const scenario::Line& l) {
      // Must be alive when SendKeys is called: the keys wait for this event to end, which happens
      // as the handler returns and `event` is destroyed. The box thus comes up while the
      // `sendkeys` line is still running.
      ui::Application::UserEvent event(engine.app());
      engine.app().SendKeys(l.args.at(0));
    });
    const auto f = e.run(c.script);
    if (c.line == 0) {
      // The text after << is evaluated only when the check fails, so `f` holds a value whenever it
      // is dereferenced.
      EXPECT_FALSE(f.has_value()) << f->message;
      // Exactly one box shows that the key was handled, and handled once; a script that merely
      // passed would not tell.
      ASSERT_EQ(freshHost.messages().size(), 1u);
      EXPECT_EQ(freshHost.messages()[0].prompt, "CODE must be entered");
      continue;
    }
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->line, c.line);
    EXPECT_EQ(f->message, c.message);
  }
}

// A window that asks a person while the program holds a folder (a save's scope, a file's lock)
// fails even where the script answers it: another copy's saves there would wait on the answer.
// The same scripts with no hold pass.
TEST_F(EngineTest, AWindowThatAsksWhileAFolderIsHeldFails) {
  // The trailing slash matters, as the lock's file name is appended to it directly.
  const std::string folder = home.string() + "/";
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"show DemoMain\nclick DemoMain.Command1(0)\nmessage \"CODE must be entered\"\n",
       "message box \"CODE must be entered\" was shown while this program holds a folder"},
      {"show DemoMain\npress {F2}\ntype DemoName.Text1 \"a\"\npress ~\n",
       "modal form DemoName was shown while this program holds a folder"},
  };
  // Each entry takes its hold when called, not when the table is built. std::any accepts only
  // copyable values, and a shared_ptr is one whatever it points to, so two unrelated types fit one
  // signature.
  const std::pair<const char*, std::function<std::any()>> holds[] = {
      {"a save's scope", [&] { return std::make_shared<files::SaveScope>(std::vector{folder}); }},
      {"a file's lock", [&] { return std::make_shared<files::FileLock>(folder + "QEL.ini"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    for (const auto& [what, take] : holds) {
      SCOPED_TRACE(what);
      scenario::TestHost heldHost;
      auto heldApp = demo::program().boot(heldHost, home);
      scenario::Engine e(*heldApp, heldHost, home, home);
      // Taken after the boot, so only the script runs under the hold. It is released at the end of
      // each pass, before the next boot and before the run without a hold below.
      const std::any hold = take();
      const auto f = e.run(c.script);
      ASSERT_TRUE(f.has_value());
      EXPECT_EQ(f->line, 2);
      // rfind from position 0 finds the text only at the very start, so this is a prefix test and
      // the message may say more after it.
      EXPECT_EQ(f->message.rfind(c.message, 0), 0u) << f->message;
    }
    scenario::TestHost freeHost;
    auto freeApp = demo::program().boot(freeHost, home);
    scenario::Engine e(*freeApp, freeHost, home, home);
    EXPECT_FALSE(e.run(c.script).has_value());
  }
  // Asked of the host directly, as a window would, with the answer declared.
  files::SaveScope scope({folder});
  host.expectInput("", "x");
  EXPECT_THROW(host.inputBox("Name?", "Title", ""), scenario::HostFailure);
  // The host both throws and records the failure, so it can still be found if window code swallows
  // the exception.
  ASSERT_FALSE(host.failures().empty());
  EXPECT_EQ(host.failures().back().rfind("input box \"Name?\" was shown while", 0), 0u);
}

// Keys are read as written: a repeat count after a blank, quoted or not.
TEST_F(EngineTest, PressTakesTheKeysAsWritten) {
  const std::string start = "show DemoMain\nfocus DemoMain.Text1\n";
  struct Case {
    std::string script;
    int line;  // 0: the script passes
  } cases[] = {
      {start + "press {TAB 3}\nexpect DemoMain.Command1(0) focus\n", 0},
      {start + "press \"{TAB 2}\"\nexpect DemoMain.Check1 focus\n", 0},
      {start + "press {TAB}\nexpect DemoMain.Combo1 focus\n", 0},
      {start + "type DemoMain.Text1 \"abc\"\npress {BS 2}\nexpect DemoMain.Text1 text \"A\"\n", 0},
      {start + "press {TAB 3}\nexpect DemoMain.Check1 focus\n", 4},
  };
  for (const Case& c : cases) {
    scenario::TestHost freshHost;
    auto freshApp = demo::program().boot(freshHost, home);
    scenario::Engine e(*freshApp, freshHost, home, home);
    auto f = e.run(c.script);
    EXPECT_EQ(f ? f->line : 0, c.line) << c.script << (f ? f->message : "");
  }
}

// The header lists `cell` among the verbs an Engine already has; `seen` becoming 3 shows that the
// handler added here is the one that runs. What it throws through fail() comes back from run() as
// a Failure with the line's number.
TEST_F(EngineTest, ExtraCommandsPlugIn) {
  int seen = 0;
  engine->addCommand("cell", [&](scenario::Engine& e, const scenario::Line& l) {
    seen = std::stoi(l.args.at(0));
    if (seen > 5) e.fail("no such row");
  });
  EXPECT_FALSE(run("cell 3\n").has_value());
  EXPECT_EQ(seen, 3);
  // The same engine runs a second script, and its lines are counted from 1 again.
  auto f = run("cell 3\ncell 9\n");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->line, 2);
  EXPECT_EQ(f->message, "no such row");
}

TEST_F(EngineTest, ChecksOfTitlesSettingsAndTheDate) {
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  fs::create_directories(home / "config/zerb");
  // Stored under the same application and section that addRegistryCommand is given below. The
  // cases ask for it as `lastpf` too, as the name's case does not matter; AAHeight is not saved,
  // so it must read as missing.
  files::saveSetting("App", "Sect", "LastPF", "Growth");
  const std::string ini = "write s.ini \"[Growth]\\r\\nStopLoss = -10\\r\\n\"\n";
  struct Case {
    std::string script;
    int line;  // 0: the script passes
    std::string message;
  };
  // Messages are compared whole. `message *` accepts any prompt, but a box that asks a question
  // still needs its answer named, as in `message * No`. With `expectini`, `missing` after a key is
  // about that key, and directly after a section about the whole section.
  const Case cases[] = {
      {"show DemoMain\nclick DemoMain.Command1(0)\nmessage \"CODE must be entered\" title \"Data "
       "Input\"\n",
       0, ""},
      {"show DemoMain\nclick DemoMain.Command1(0)\nmessage * title \"Demo\"\n", 3,
       "message box \"CODE must be entered\" is titled \"Data Input\""},
      {"show DemoMain\nset DemoMain.Text1 \"A\"\nclose DemoMain\nmessage * No title \"Demo\"\n", 0,
       ""},
      {"show DemoMain\nset DemoMain.Text1 \"A\"\nclose DemoMain\nmessage * title \"Demo\"\n", 4,
       "message box \"Close without saving?\" asks a question: name the answer"},
      {ini + "expectini s.ini growth STOPLOSS text \"-10\"\nexpectini s.ini Growth Div0 "
             "missing\nexpectini s.ini Income missing\n",
       0, ""},
      {ini + "expectini s.ini Growth StopLoss text \"-1\"\n", 2,
       "s.ini [Growth] StopLoss holds \"-10\", expected \"-1\""},
      {ini + "expectini s.ini Growth StopLoss missing\n", 2,
       "s.ini [Growth] StopLoss holds \"-10\""},
      {ini + "expectini s.ini Growth Div0 text \"x\"\n", 2,
       "s.ini [Growth] Div0 holds (missing), expected \"x\""},
      {ini + "expectini s.ini GROWTH missing\n", 2, "section [GROWTH] is there"},
      {"expectregistry lastpf text \"Growth\"\nexpectregistry AAHeight missing\n", 0, ""},
      {"expectregistry LastPF text \"Income\"\n", 1,
       "registry LastPF holds \"Growth\", expected \"Income\""},
      {"today 2008-6-30\n", 0, ""},
      {"today 30/06/2008\n", 1, "today yyyy-mm-dd"},
  };
  for (const auto& c : cases) {
    scenario::TestHost freshHost;
    auto freshApp = demo::program().boot(freshHost, home);
    scenario::Engine e(*freshApp, freshHost, home, home);
    scenario::addRegistryCommand(e, "App", "Sect");
    auto f = e.run(c.script);
    EXPECT_EQ(f ? f->line : 0, c.line) << c.script;
    EXPECT_EQ(f ? f->message : "", c.message) << c.script;
  }
  // The program reads the date the script fixed.
  EXPECT_EQ(rt::today(), *rt::Date::fromYmd(2008, 6, 30));
  ::unsetenv("ZERB_TODAY");
}

// ZERB_SCENARIO_KEEP names a parent folder, and each script gets a subfolder called after its file
// without the extension: keeper.scn gives kept/keeper. ${KEEP} stands for that subfolder, while a
// relative path such as scratch.txt goes to the temporary home and is not kept.
TEST(Runner, KeepsTheKeepFolderAndPutsTheDateBack) {
  const fs::path base = fs::temp_directory_path() / ("zerb-keep-" + std::to_string(::getpid()));
  fs::create_directories(base);
  ::setenv("ZERB_SCENARIO_KEEP", (base / "kept").c_str(), 1);
  ::unsetenv("ZERB_TODAY");
  const fs::path script = base / "keeper.scn";
  // The stream is a temporary, closed at the end of this statement, so the script is fully on disk
  // before runScript reads it.
  std::ofstream(script)
      << "today 2010-01-31\nwrite ${KEEP}/out/report.txt \"figures\"\nwrite scratch.txt \"gone\"\n";
  EXPECT_FALSE(scenario::runScript(demo::program(), script).has_value());
  EXPECT_EQ(scenario::keptFolder(script), base / "kept/keeper");
  std::ifstream in(base / "kept/keeper/out/report.txt");
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "figures");
  EXPECT_FALSE(fs::exists(base / "kept/keeper/scratch.txt"));
  // The variable was unset before the run, so null here means that the script's `today` was undone
  // and not merely overwritten.
  EXPECT_EQ(std::getenv("ZERB_TODAY"), nullptr);
  ::unsetenv("ZERB_SCENARIO_KEEP");
  fs::remove_all(base);
}

TEST(SplitWords, QuotesAndEscapes) {
  // The splitter receives \r, \n, \" and \x41 as backslash sequences and must decode them itself;
  // \x41 becomes A. The blanks after the closing quote add no empty word.
  EXPECT_EQ(scenario::splitWords("type A.B \"x y\\r\\n\\\"z\\x41\"  "),
            (std::vector<std::string>{"type", "A.B", "x y\r\n\"zA"}));
  // A comment may be indented: the # need only be the first character that is not blank.
  EXPECT_TRUE(scenario::splitWords("   # note").empty());
  EXPECT_THROW(scenario::splitWords("type \"open"), scenario::ScriptError);
}

}  // namespace
