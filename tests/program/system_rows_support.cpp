/*
 * Boots the real program in a temporary home, runs a scenario script on it and returns the first
 * failure, or nothing when every line holds. RunOnSystem lays out the home, starts the application
 * over a WatchingHost, gives the scenario engine the extra verbs and runs the caller's lines
 * around a fixed preamble. The host's listeners append what was shown to one list, `seen`, which
 * `saw` compares and empties. A restart within a script replaces the application, while the host,
 * the engine and the home stay.
 */
#include "program/system_rows_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "program/program.h"
#include "scenario/test_host.h"
#include "services/boxes.h"
#include "services/system.h"

namespace fs = std::filesystem;

namespace program_test {

namespace {

// The system outlives the windows it hands to the application: it is made first and goes last.
struct SystemHolder {
  std::unique_ptr<services::System> system;
};

// Bases are built in the order listed and destroyed in reverse, so SystemHolder has to stay first
// for its system to outlast the Application base.
struct SystemApp : SystemHolder, ui::Application {
  explicit SystemApp(ui::Host& host) : ui::Application(host) {}
};

// std::to_string gives six decimals, which are then trimmed: 100 goes from "100.000000" to "100."
// to "100", and 0.5 ends as "0.5".
std::string fmt(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A bar's showing as the person saw it: shown, hidden, or given another range while shown (its
// value moving is not noted). `who` names the window ("" for the main window's own).
struct BarSeen {
  bool shown = false;
  std::string range;  // the shown bar's range as last noted
  void note(std::vector<std::string>& seen, const std::string& who, const ui::ProgressBar& bar) {
    const std::string now = fmt(bar.min()) + ".." + fmt(bar.max());
    // A bar hidden and shown again is noted again even with the same range, because `shown` was
    // cleared in between.
    if (bar.visible() && (!shown || now != range)) seen.push_back(who + "bar " + now);
    else if (!bar.visible() && shown) seen.push_back(who + "bar gone");
    shown = bar.visible();
    range = shown ? now : "";
  }
};

// A host that notes what the person saw of the progress box, the main window's progress bar
// and its status panel, and any other window's own progress bar, as the windows paint them: the
// box as it stands at each repaint (a box shown and relabelled before it is painted shows its
// new texts); a window's own bar goes with the window.
class WatchingHost : public scenario::TestHost {
 public:
  std::vector<std::string> seen;

  // A box held up for an answer is painted as it stands while it waits.
  void runModal(ui::Form& form) override {
    // Noted before the base call, which may not return until the box is answered. Texts already
    // noted at a repaint are not added twice.
    if (&form == box_.form) box_.note();
    TestHost::runModal(form);
  }

  void formEvent(ui::Form& form, ui::FormEvent e) override {
    TestHost::formEvent(form, e);
    if (form.name() == "TaskBox") {
      if (e == ui::FormEvent::Loaded) {
        box_.host = this;
        // The cast is unchecked and relies on the form named "TaskBox" being a services::TaskBox.
        box_.form = static_cast<services::TaskBox*>(&form);
        form.setListener(&box_);
      } else if (e == ui::FormEvent::Unloaded) {
        // A box that was loaded but never painted has an empty `last` and leaves no entry.
        // Clearing `last` lets the next box be noted even if it carries the same texts.
        if (!box_.last.empty()) seen.push_back("box gone");
        box_.last.clear();
        box_.form = nullptr;
      }
    } else if (form.name() == "Main") {
      if (e == ui::FormEvent::Loaded) {
        main_.host = this;
        form.setListener(&main_);
      }
    } else if (e == ui::FormEvent::Loaded) {
      // Kept for the host's life: the form may still reach its listener as it goes.
      own_.push_back(std::make_unique<OwnBarWatch>());
      own_.back()->host = this;
      own_.back()->who = form.name() + " ";
      form.setListener(own_.back().get());
    } else if (e == ui::FormEvent::Unloaded) {
      // Only a form whose listener is still one of these watches passes the cast, and a bar
      // already hidden has had its "bar gone" from the watch itself.
      if (auto* w = dynamic_cast<OwnBarWatch*>(form.listener()); w && w->bar.shown) {
        seen.push_back(w->who + "bar gone");
        w->bar = {};
      }
    }
  }

 private:
  struct BoxWatch : ui::FormListener {
    WatchingHost* host = nullptr;
    // Not owned; set from the box's load to its unload and null otherwise, which makes note() do
    // nothing.
    services::TaskBox* form = nullptr;
    std::string last;
    void note() {
      if (!form || !form->visible()) return;
      std::string now = "box " + rt::toUtf8(form->caption()) + "|" +
                        rt::toUtf8(form->Label1.caption());
      // Each repainted control, and the form itself, can lead here, so unchanged texts are dropped
      // and one state of the box gives one entry.
      if (now == last) return;
      last = now;
      host->seen.push_back(now);
    }
    void changed(ui::Control&, ui::Prop p) override {
      if (p == ui::Prop::Repaint) note();
    }
    void formChanged(ui::Prop p) override {
      if (p == ui::Prop::Repaint) note();
    }
  };
  struct MainWatch : ui::FormListener {
    WatchingHost* host = nullptr;
    BarSeen bar;
    std::string panel;
    void changed(ui::Control& c, ui::Prop p) override {
      // A change of range has no case of its own: it is picked up at the next change of the bar's
      // value or visibility.
      if (c.name() == "ProgressBar1" && (p == ui::Prop::Visible || p == ui::Prop::Value)) {
        bar.note(host->seen, "", static_cast<ui::ProgressBar&>(c));
      } else if (c.name() == "SSPanel1" && p == ui::Prop::Caption) {
        const std::string now = rt::toUtf8(static_cast<ui::StatusPanel&>(c).caption());
        // `panel` starts empty, so an empty first caption is not noted, while clearing a text
        // later gives "panel " with nothing after it.
        if (now == panel) return;
        panel = now;
        host->seen.push_back("panel " + now);
      }
    }
  };
  struct OwnBarWatch : ui::FormListener {
    WatchingHost* host = nullptr;
    std::string who;
    BarSeen bar;
    void changed(ui::Control& c, ui::Prop p) override {
      if (c.kind() == ui::Kind::ProgressBar && (p == ui::Prop::Visible || p == ui::Prop::Value))
        bar.note(host->seen, who, static_cast<ui::ProgressBar&>(c));
    }
  };
  BoxWatch box_;
  MainWatch main_;
  // Held by pointer so that a watch keeps its address, which its form holds as listener, when the
  // vector grows.
  std::vector<std::unique_ptr<OwnBarWatch>> own_;
};

fs::path makeHome() {
  std::string pattern = (fs::temp_directory_path() / "zerb-rows-XXXXXX").string();
  // mkdtemp writes the chosen letters over the X's in the buffer, so afterwards `pattern` is the
  // path of the new folder.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary home");
  return pattern;
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps the "\r\n" line ends and record bytes exactly as given; an existing file is
  // replaced.
  std::ofstream(path, std::ios::binary) << text;
}

// Starts the program on the given home. The environment is set before program::Boot, so that the
// start already runs under it. On a restart `attachTo` is the running engine, attached before Boot
// so that it has the new application during the start; at the first start it is null, as the
// engine is built from the finished application. `system` stays null until Boot returns.
std::unique_ptr<ui::Application> boot(scenario::TestHost& host, const fs::path& home,
                                      const std::string& commandLine, scenario::Engine* attachTo) {
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("ZERB_ROOT", (home / "root").c_str(), 1);
  auto app = std::make_unique<SystemApp>(host);
  if (attachTo) attachTo->attach(*app);
  app->system = program::Boot(*app, commandLine);
  return app;
}

}  // namespace

// Drops separators, signs and brackets and compares the remaining size, so negative figures count
// as well: "(1,250.00)" becomes 1250.00 and is within range. Any other character, such as the
// slash of a date, makes the text no figure and gives false.
bool PastMoney(const std::string& text) {
  std::string digits;
  bool point = false;
  for (const char ch : text) {
    if (ch == ' ' || ch == ',' || ch == '(' || ch == ')' || ch == '-' || ch == '$') continue;
    // A second point is not taken here and fails the digit test below.
    if (ch == '.' && !point) {
      point = true;
      digits += ch;
      continue;
    }
    if (ch < '0' || ch > '9') return false;
    digits += ch;
  }
  // Blank cells, a lone "-" or a lone point stop here, as std::stod would throw on them.
  if (digits.empty() || digits == ".") return false;
  return std::stod(digits) >= 922337203685477.5808;
}

namespace {

// The verbs count on e.fail not returning: the lines after a failed check use the arguments or
// pointers it guards. `forget` and `saw` keep a reference to the host, which therefore has to
// outlive the engine.
void addVerbs(scenario::Engine& engine, WatchingHost& host) {
  using scenario::Engine;
  using scenario::Line;
  engine.addCommand("menus", [](Engine& e, const Line& l) {
    if (l.args.size() != 1 || (l.args[0] != "on" && l.args[0] != "off")) e.fail("menus on|off");
    const bool on = l.args[0] == "on";
    // Collects every menu in the wrong state, so that one failure names them all.
    std::string wrong;
    for (const char* top :
         {"mnuFile", "mnuEd", "mnuTools", "mnuMkVal", "mnuCapGn", "mnuReports", "mnuComms"})
      if (e.menu(std::string("Main.") + top).enabled() != on) wrong += std::string(" ") + top;
    if (!e.menu("Main.mnuHlp").enabled()) wrong += " mnuHlp";
    // The bank list command comes back only where the cash book is off.
    auto& sys = *static_cast<SystemApp&>(e.app()).system;
    // With "menus off" the command must be disabled in either mode.
    const bool bankList = on && sys.state.CashBookMode != -1;
    if (e.menu("Main.mnuBanklist").enabled() != bankList) wrong += " mnuBanklist";
    if (!wrong.empty()) e.fail("the menus are not " + l.args[0] + ":" + wrong);
  });
  engine.addCommand("task", [](Engine& e, const Line& l) {
    if (l.args.size() != 1) e.fail("task NAME|none");
    auto& sys = *static_cast<SystemApp&>(e.app()).system;
    const std::string want = l.args[0] == "none" ? "" : l.args[0];
    const std::string is = rt::toUtf8(sys.state.OpenFormName);
    if (!rt::equalsNoCase(is, want)) e.fail("the open task is \"" + is + "\"");
  });
  engine.addCommand("stands", [](Engine& e, const Line& l) {
    if (l.args.size() != 5) e.fail("stands FORM LEFT TOP WIDTH HEIGHT");
    const ui::Form* f = e.app().find(l.args[0]);
    if (!f) e.fail(l.args[0] + " is not loaded");
    const int is[] = {f->left(), f->top(), f->width(), f->height()};
    // "centre": the screen's middle by the window's own size.
    const ui::ScreenSize screen = e.app().host().screenSize();
    // Each half is rounded down by itself: a screen 15360 wide and a window 6001 wide give 7680 -
    // 3000 = 4680, where halving the difference would give 4679.
    const std::string middle[] = {std::to_string(screen.width / 2 - f->width() / 2),
                                  std::to_string(screen.height / 2 - f->height() / 2)};
    const char* what[] = {"left", "top", "width", "height"};
    std::string wrong;
    for (int i = 0; i < 4; ++i) {
      // "centre" is understood for left and top only; the arguments are one ahead of `is` because
      // the first is the form's name.
      const std::string want = i < 2 && l.args[i + 1] == "centre" ? middle[i] : l.args[i + 1];
      if (want != "-" && want != std::to_string(is[i]))
        wrong += std::string(" ") + what[i] + " " + std::to_string(is[i]);
    }
    if (!wrong.empty()) e.fail(l.args[0] + " stands with" + wrong);
  });
  engine.addCommand("repeat", [](Engine& e, const Line& l) {
    if (l.args.size() != 3) e.fail("repeat FILE COUNT HEX");
    const std::string& hex = l.args[2];
    if (hex.size() % 2 != 0) e.fail("the bytes are not pairs of hex digits");
    std::string record;
    // Two digits make one byte: "42480D0A" becomes B, H, carriage return, line feed, and a count
    // of 3 writes twelve bytes.
    for (std::size_t i = 0; i < hex.size(); i += 2)
      record += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    std::string whole;
    // A count of zero or less still writes the file, empty.
    for (long n = std::stol(l.args[1]); n > 0; --n) whole += record;
    writeText(e.homePath(l.args[0]), whole);
  });
  engine.addCommand("inrange", [](Engine& e, const Line& l) {
    if (l.args.size() != 1) e.fail("inrange Form.SS1");
    const auto* grid = dynamic_cast<const ui::Grid*>(&e.control(l.args[0]));
    if (!grid) e.fail(l.args[0] + " is no grid");
    // Row 0 and column 0 are not looked at.
    for (int r = 1; r <= grid->maxRow(); ++r)
      for (int c = 1; c <= grid->maxCol(); ++c)
        if (PastMoney(grid->textRC(r, c)))
          e.fail("row " + std::to_string(r) + ", column " + std::to_string(c) + " shows " +
                 grid->textRC(r, c));
  });
  engine.addCommand("forget", [&host](Engine&, const Line&) { host.seen.clear(); });
  engine.addCommand("refuse", [](Engine& e, const Line& l) {
    const bool after = l.args.size() == 4 && l.args[2] == "after";
    if ((l.args.size() != 2 && !after) || l.args[0] != "looks")
      e.fail("refuse looks FILE|none [after N]");
    std::size_t passing = 0;
    if (after) {
      try {
        passing = std::stoul(l.args[3]);
      } catch (const std::exception&) {
        e.fail("refuse looks FILE after N: N is no count");
      }
    }
    // `none` passes an empty path, the same call that RunOnSystem makes after the script.
    files::refuseLooksAt(l.args[1] == "none" ? std::string() : e.homePath(l.args[1]).string(),
                         passing);
  });
  engine.addCommand("saw", [&host](Engine& e, const Line& l) {
    if (l.args.size() != 1) e.fail("saw \"A; B; ...\"");
    std::string got;
    for (const std::string& s : host.seen) got += (got.empty() ? "" : "; ") + s;
    // Emptied before the comparison, so the next `saw` starts afresh; the joined text reads like
    // "box A|B; box gone".
    host.seen.clear();
    if (got != l.args[0]) e.fail("saw \"" + got + "\"");
  });
}

}  // namespace

std::optional<scenario::Failure> RunOnSystem(const std::string& before, const std::string& script) {
  const fs::path home = makeHome();
  writeText(home / ".config/zerb/zerb.ini",
            "[QELFonts]\r\nPFont1=Arial\r\nPFont1Sz=10\r\nPFont2=Arial\r\nPFont2Sz=8\r\n");
  writeText(home / "root/didered/pfdata/Growth.Equ", "");
  const char* today = std::getenv("ZERB_TODAY");
  // Copied at once, since a later setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> savedToday = today ? std::optional<std::string>(today)
                                                      : std::nullopt;
  std::optional<scenario::Failure> result;
  {
    // Declared outside the try block so that it outlives the engine and the application, and
    // inside this block so that all three are gone before the home is removed.
    WatchingHost host;
    try {
      std::unique_ptr<ui::Application> app = boot(host, home, "", nullptr);
      scenario::Engine engine(*app, host, home, fs::path(ZERB_SOURCE_DIR) / "tests/scenarios");
      addVerbs(engine, host);
      engine.setVariable("COMPUTER",
                         rt::toUtf8(static_cast<SystemApp&>(*app).system->state.ThisComputerName));
      engine.setRestarter([&](const std::string& commandLine) {
        // The old application has to go first: the assignment alone would boot the new one in the
        // same home while the old was still alive.
        app.reset();
        app = boot(host, home, commandLine, &engine);
      });
      // The closing `forget` drops what the start and the selection showed, so a row's first `saw`
      // covers its own lines only.
      const std::string whole = before + "\nadvance 3000\nselect PFSelection.List1 Growth\n" +
                                "click PFSelection.Command1(0)\nforget\n" + script;
      result = engine.run(whole);
      // The refusal is held by the file layer, not by the host or engine, and would otherwise
      // carry over into the next row.
      files::refuseLooksAt("");
      if (result && result->line > 0) {
        // The line itself, for a row's script has no file to count lines in.
        std::size_t at = 0;
        for (int n = 1; n < result->line && at != std::string::npos; ++n)
          at = whole.find('\n', at) + 1;
        result->message += "  [at: " + whole.substr(at, whole.find('\n', at) - at) + "]";
      }
      // Taken even after a failure, so that none waits for the next row; only the first is
      // reported, and an earlier failure is kept.
      for (const std::string& notice : files::takeNotices())
        if (!result) result = scenario::Failure{0, "a notice was left waiting: " + notice};
      if (!result && !host.failures().empty())
        result = scenario::Failure{0, host.failures().front()};
    } catch (const std::exception& e) {
      result = scenario::Failure{0, std::string("start-up failed: ") + e.what()};
    }
  }
  // A script may have changed the date, and the environment is shared by all the rows run in this
  // process.
  if (savedToday) setenv("ZERB_TODAY", savedToday->c_str(), 1);
  else unsetenv("ZERB_TODAY");
  std::error_code ec;
  // With an error code a removal that fails does not throw and leaves the row's result as it is.
  fs::remove_all(home, ec);
  return result;
}

void ExpectRowHolds(const SystemRow& row) {
  const auto failure = RunOnSystem(row.before, row.script);
  // The streamed part is evaluated only when the expectation fails, so `failure` is not
  // dereferenced while empty.
  EXPECT_FALSE(failure) << row.window << " (" << row.gives << "): line " << failure->line << ": "
                        << failure->message;
}

// The index keeps names apart when several rows drive the same window, as in "CashBook_3".
std::string RowName(const testing::TestParamInfo<SystemRow>& info) {
  return std::string(info.param.window) + "_" + std::to_string(info.index);
}

}  // namespace program_test
