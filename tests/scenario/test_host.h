#pragma once
// The host the tests run the system on. Nobody sits at it: every message box, input box,
// pop-up menu, common dialog and modal window must be answered by the test, in the order it
// comes up, either from expectations declared beforehand (gtest) or by a responder that reads
// the answers from a script (the scenario engine). Anything nobody expected is a failure: it
// is recorded (failures()) and thrown as HostFailure, showing what came up. So is any of them
// shown while the program holds a folder (files::holdsAnyFolder).
#include <any>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/host.h"

namespace ui {
class Application;
class Form;
class Menu;
}  // namespace ui

namespace scenario {

class HostFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Answers asked for while an action runs, in script order.
class Responder {
 public:
  virtual ~Responder() = default;
  // Each answer left to its default is "not expected here", so a responder for one kind of
  // box names only that kind.
  // nullopt: this box was not expected here.
  virtual std::optional<int> msgBox(const std::string& /*prompt*/, int /*style*/,
                                    const std::string& /*title*/) {
    return std::nullopt;
  }
  // nullopt: not expected; "" answers Cancel.
  virtual std::optional<std::string> inputBox(const std::string& /*prompt*/,
                                              const std::string& /*title*/,
                                              const std::string& /*defaultText*/) {
    return std::nullopt;
  }
  // Drives a modal form until it closes; false when nobody drives it.
  virtual bool runModal(ui::Form& /*form*/) { return false; }
  // nullopt: not expected; a null Menu* dismisses the pop-up.
  virtual std::optional<ui::Menu*> popupMenu(ui::Form& /*form*/, ui::Menu& /*menu*/) {
    return std::nullopt;
  }
  // A common dialog ("font", "printer setup", "print"): nullopt not expected, true OK, false Cancel.
  virtual std::optional<bool> dialog(const std::string& /*kind*/) { return std::nullopt; }
  // The font dialog: as dialog("font"), and an OK may change the chosen font.
  virtual std::optional<bool> fontDialog(ui::FontChoice&) { return dialog("font"); }
};

struct MessageRecord {
  std::string prompt;
  std::string title;
  int style = 0;
  int answer = 0;
};

struct InputRecord {
  std::string prompt;
  std::string title;
  std::string defaultText;
  std::string answer;
};

// Answers every message box OK and, given the application, lets the "SAVED" notice close as
// its timer would: for a test that saves again and again and looks only at the files.
struct AnswerOK : Responder {
  ui::Application* app = nullptr;
  std::optional<int> msgBox(const std::string&, int, const std::string&) override;
  bool runModal(ui::Form& form) override;
};

class TestHost : public ui::Host {
 public:
  // --- answers declared beforehand, used in order ---
  // The next message box: its prompt must equal `prompt` ("" takes any); answered `answer`.
  void expectMessage(std::string prompt, int answer = ui::vbOK);
  // The next input box: its prompt must equal `prompt` ("" takes any); "" answers Cancel.
  void expectInput(std::string prompt, std::string answer);
  // The next pop-up menu: choose the item named `item` ("" dismisses it).
  void expectPopup(std::string item);
  // The next modal run of the form named `form`: `steps` drive it; it must be closed after.
  void onModal(std::string form, std::function<void(ui::Form&)> steps);
  // The next common dialog: OK with the choice changed by `edit` (may be empty), or Cancel.
  void answerFontDialog(bool ok, std::function<void(ui::FontChoice&)> edit = {});
  void answerPrinterDialog(bool ok, std::function<void(ui::PrinterChoice&)> edit = {});
  // What the next external programs report (default: started, exit code 0).
  void nextProgramResult(ui::ProgramResult r) { programResults_.push_back(std::move(r)); }
  void setAnotherInstance(bool b) { anotherInstance_ = b; }

  void setResponder(Responder* r) { responder_ = r; }

  // --- records ---
  const std::vector<MessageRecord>& messages() const { return messages_; }
  // The last message box shown. None shown fails the test that asks, with its own failure,
  // where reading past the end of the records would bring down the whole test program.
  const MessageRecord& lastMessage();
  const std::vector<InputRecord>& inputs() const { return inputs_; }
  // Every font dialog shown, as it was asked (title, sizes, what it offers, the preset).
  const std::vector<ui::FontChoice>& fontDialogs() const { return fontDialogs_; }
  const std::vector<ui::ProgramRun>& programs() const { return programs_; }
  // Run as each external program is started, while what the caller holds for it is open.
  void onProgram(std::function<void(const ui::ProgramRun&)> look) {
    programLook_ = std::move(look);
  }
  const std::vector<std::string>& documents() const { return documents_; }
  const std::vector<std::pair<std::string, int>>& helps() const { return helps_; }
  const std::vector<std::string>& raised() const { return raised_; }  // forms brought to the top
  // Top menus the keyboard dropped down (Alt and a letter, F10), as "Form.menu"; nobody chooses
  // in them.
  const std::vector<std::string>& menusOpened() const { return menusOpened_; }
  // The names of the forms that came on the screen, in order, once each time they did.
  const std::vector<std::string>& shown() const { return shown_; }
  int beeps() const { return beeps_; }
  int mousePointer() const { return pointer_; }
  const std::vector<std::string>& failures() const { return failures_; }
  // Records a failure when declared answers were never used.
  void verifyDone();

  // Records a failure and throws it.
  [[noreturn]] void fail(const std::string& what);
  // Fails `what` (a window that asks a person) when this process holds a folder: the folder's
  // other writers would wait on the answer.
  void askedUnderNoHold(const std::string& what);

  // --- ui::Host ---
  int msgBox(const std::string& prompt, int style, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& def) override;
  void runModal(ui::Form& form) override;
  ui::Menu* popupMenu(ui::Form& form, ui::Menu& menu) override;
  bool fontDialog(ui::FontChoice& choice) override;
  bool printerSetupDialog(ui::PrinterChoice& choice) override;
  bool printDialog(ui::PrinterChoice& choice) override;
  void setMousePointer(int pointer) override { pointer_ = pointer; }
  void beep() override { ++beeps_; }
  void bringToTop(ui::Form& form) override;
  void openMenu(ui::Form& form, ui::Menu& top) override;
  ui::ProgramResult runProgram(const ui::ProgramRun& run) override;
  bool openDocument(const std::string& path) override;
  void setClipboardPicture(std::any picture) override { clipboard_ = std::move(picture); }
  std::any clipboardPicture() override { return clipboard_; }
  void clearClipboard() override {
    clipboard_.reset();
    clipboardText_.clear();
  }
  void setClipboardText(const std::string& utf8) override { clipboardText_ = utf8; }
  std::string clipboardText() override { return clipboardText_; }
  void showHelp(const std::string& helpFile, int contextId) override {
    helps_.emplace_back(helpFile, contextId);
  }
  ui::ScreenSize screenSize() override { return {15360, 11520}; }
  bool anotherInstanceRunning(const std::string&) override { return anotherInstance_; }
  void formEvent(ui::Form& form, ui::FormEvent e) override;

 private:
  struct Expected {
    enum Kind { Message, Input, Popup } kind;
    std::string text;
    int answer = 0;
    std::string reply;
  };
  std::optional<Expected> take(Expected::Kind kind);

  Responder* responder_ = nullptr;
  std::deque<Expected> expected_;
  std::deque<std::pair<std::string, std::function<void(ui::Form&)>>> modal_;
  std::deque<std::pair<bool, std::function<void(ui::FontChoice&)>>> fontAnswers_;
  std::deque<std::pair<bool, std::function<void(ui::PrinterChoice&)>>> printerAnswers_;
  std::deque<ui::ProgramResult> programResults_;
  bool anotherInstance_ = false;
  std::vector<std::string> shown_;

  std::vector<MessageRecord> messages_;
  std::vector<InputRecord> inputs_;
  std::vector<ui::FontChoice> fontDialogs_;
  std::vector<ui::ProgramRun> programs_;
  std::function<void(const ui::ProgramRun&)> programLook_;
  std::vector<std::string> documents_;
  std::vector<std::pair<std::string, int>> helps_;
  std::vector<std::string> raised_;
  std::vector<std::string> menusOpened_;
  std::vector<std::string> failures_;
  int beeps_ = 0;
  int pointer_ = 0;
  std::any clipboard_;
  std::string clipboardText_;
};

// Shows a message's text for failure reports: quoted, line breaks as \r\n.
std::string quote(const std::string& text);

}  // namespace scenario
