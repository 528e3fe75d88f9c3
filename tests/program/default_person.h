#pragma once
// A person at the desk who answers whatever a command brings up by its defaults: each message
// box's default button, every input box, common dialog and pop-up menu cancelled (the print
// dialog given its OK, so the printout runs), and each window waiting for an answer ended with
// its own button (a market value file's Select), else its OK, Cancel, Close or Exit, else its
// close box. The tables that run every command of the menus over odd data use it.
#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "scenario/test_host.h"

namespace program_test {

inline bool capitalsEqual(std::string a, const char* b) {
  std::string want = b;
  for (std::string* s : {&a, &want}) {
    std::string out;
    for (char c : *s)
      if (c != '&' && c != ' ')
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    *s = out;
  }
  return a == want;
}

// The windows asking for an answer whose own button gives it (a file chosen, say), where OK
// is no button of theirs.
inline const std::map<std::string, const char*> kOwnAction = {{"MVSel", "Select"},
                                                              {"PrintZerb", "Print"}};

// Answers as a person who presses each box's default button, cancels every input box, common
// dialog and pop-up menu, and ends each window waiting for an answer with its OK (else its
// Cancel or Close, else its close box).
struct Person : scenario::Responder {
  ui::Application* app = nullptr;
  int boxes = 0;
  std::map<std::string, int> asked;
  // A question asked a second time ("try again?") is answered with its last button: a person
  // gives up rather than answer the same way for ever.
  std::optional<int> msgBox(const std::string& prompt, int style, const std::string&) override {
    if (++boxes > 40) throw std::runtime_error("more than 40 message boxes: the command loops");
    const auto offered = ui::msgBoxAnswers(style);
    if (++asked[prompt] > 1) return offered.back();
    const std::size_t byDefault = static_cast<std::size_t>((style >> 8) & 3);
    return offered.at(byDefault < offered.size() ? byDefault : 0);
  }
  std::optional<std::string> inputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::string();
  }
  std::optional<ui::Menu*> popupMenu(ui::Form&, ui::Menu&) override { return nullptr; }
  // The print dialog is answered with its OK, so the printout runs.
  std::optional<bool> dialog(const std::string& kind) override { return kind == "print"; }
  bool runModal(ui::Form& form) override {
    if (form.name() == "RecSav") {
      app->advance(600);
      return true;
    }
    // A window whose answer is a button of its own has it pressed first.
    if (const auto own = kOwnAction.find(form.name()); own != kOwnAction.end())
      if (ui::CommandButton* button = buttonOf(form, own->second)) ui::input::click(*button);
    for (const char* caption : {"OK", "Cancel", "Close", "Exit"}) {
      if (form.modalDone()) return true;
      if (ui::CommandButton* button = buttonOf(form, caption)) ui::input::click(*button);
    }
    if (!form.modalDone()) ui::input::closeBox(form);
    return true;
  }
  // The form's visible, enabled button with that caption (access keys and blanks aside).
  static ui::CommandButton* buttonOf(ui::Form& form, const char* caption) {
    for (ui::Control* c : form.controls()) {
      auto* button = dynamic_cast<ui::CommandButton*>(c);
      if (button && button->visible() && button->enabled() &&
          capitalsEqual(button->caption(), caption))
        return button;
    }
    return nullptr;
  }
};

}  // namespace program_test
