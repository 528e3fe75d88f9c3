#pragma once
// The scenario engine: reads a plain-text script (language in tests/README.md) and drives an
// Application under the TestHost as a person would. Message boxes, input boxes, pop-up menus
// and modal windows that come up while a line runs are answered by the lines that follow it.
// The first failure stops the script; run() reports its line and what was seen.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenario/test_host.h"

namespace ui {
class Application;
class Control;
class Form;
class Menu;
}  // namespace ui

namespace scenario {

struct Line {
  int number = 0;
  std::string verb;
  std::vector<std::string> args;  // quotes removed, escapes applied, still UTF-8
  std::string text;               // the line as written
};

// Splits a script line into words; "quoted words" may hold blanks and the escapes \" \\ \r
// \n \t \xHH. Blank lines and lines starting with # give no words.
std::vector<std::string> splitWords(const std::string& line);

class Engine;
// The grid-cell verbs (cell, expectcell); every Engine has them.
void addCellCommands(Engine& engine);
// The verbs about programs started and help opened (host_commands.cpp).
void addHostCommands(Engine& engine);
// The verbs about the date and the settings files (settings_commands.cpp); every Engine has
// them.
void addSettingsCommands(Engine& engine);
// expectregistry, for a program whose registry settings lie under `application` / `section`.
void addRegistryCommand(Engine& engine, std::string application, std::string section);
// The verbs about pasting and beeps (input_commands.cpp).
void addInputCommands(Engine& engine);

struct Failure {
  int line = 0;
  std::string message;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Engine : public Responder {
 public:
  // `home` is the temporary home of the run (relative paths in scripts are taken from it);
  // `scriptDir` is where fixtures named by `copy` are looked for.
  Engine(ui::Application& app, TestHost& host, std::filesystem::path home,
         std::filesystem::path scriptDir);
  ~Engine() override;

  // Adds a verb (the extension point for commands of other controls, such as grid cells).
  // The handler throws ScriptError to fail the line.
  using Command = std::function<void(Engine&, const Line&)>;
  void addCommand(const std::string& verb, Command c);
  // A text that `${NAME}` stands for in every word of the script (HOME is the temporary
  // home's path); set before run().
  void setVariable(const std::string& name, std::string value);

  // Runs a whole script; nullopt when every line passed.
  std::optional<Failure> run(const std::string& script);

  // The verb `restart [SWITCHES]` starts the program again in the same home: the runner drops
  // the running application (as if its process had ended) and makes a new one, attaching it
  // here before its start-up runs. Set by the runner when its program can restart.
  using Restarter = std::function<void(const std::string& commandLine)>;
  void setRestarter(Restarter r) { restarter_ = std::move(r); }
  // Drives `app` from now on.
  void attach(ui::Application& app) { app_ = &app; }

  // --- helpers for commands ---
  ui::Application& app() const { return *app_; }
  TestHost& host() const { return host_; }
  // A loaded form by name; fails the line when it is not loaded.
  ui::Form& loadedForm(const std::string& name) const;
  // "Form.Control" or "Form.Control(3)".
  ui::Control& control(const std::string& target) const;
  // "Form.mnuName", "Form.mnuName(2)" or "mnuName" (the active form's menus, then the MDI
  // frame's, then any loaded form's).
  ui::Menu& menu(const std::string& target) const;
  std::filesystem::path homePath(const std::string& p) const;
  // Script text (UTF-8) to the system's bytes.
  static std::string bytes(const std::string& scriptText);
  [[noreturn]] static void fail(const std::string& what) { throw ScriptError(what); }

  // --- Responder ---
  std::optional<int> msgBox(const std::string& prompt, int style,
                            const std::string& title) override;
  std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  bool runModal(ui::Form& form) override;
  std::optional<ui::Menu*> popupMenu(ui::Form& form, ui::Menu& menu) override;
  std::optional<bool> dialog(const std::string& kind) override;
  std::optional<bool> fontDialog(ui::FontChoice& choice) override;

 private:
  void execute(const Line& line);
  const Line* peek(const std::string& verb) const;
  void expect(const Line& line);

  ui::Application* app_;
  TestHost& host_;
  Restarter restarter_;
  std::filesystem::path home_;
  std::filesystem::path scriptDir_;
  std::map<std::string, Command> commands_;
  std::map<std::string, std::string> variables_;
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  int current_ = 0;                 // the line running now (innermost)
  std::optional<Failure> failure_;  // the first failure, even if window code swallowed it
};

}  // namespace scenario
