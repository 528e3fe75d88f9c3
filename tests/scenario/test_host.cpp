#include "scenario/test_host.h"

#include <algorithm>

#include "platform/files/testing.h"
#include "platform/runtime/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace scenario {

std::optional<int> AnswerOK::msgBox(const std::string&, int, const std::string&) {
  return ui::vbOK;
}

bool AnswerOK::runModal(ui::Form& form) {
  if (!app || form.name() != "RecSav") return false;
  app->advance(600);
  return true;
}

std::string quote(const std::string& text) {
  std::string s = "\"";
  for (char c : rt::toUtf8(text)) {
    if (c == '\r') s += "\\r";
    else if (c == '\n') s += "\\n";
    else if (c == '"') s += "\\\"";
    else s += c;
  }
  return s + "\"";
}

void TestHost::fail(const std::string& what) {
  failures_.push_back(what);
  throw HostFailure(what);
}

void TestHost::askedUnderNoHold(const std::string& what) {
  if (files::holdsAnyFolder())
    fail(what +
         " was shown while this program holds a folder: another copy's saves there "
         "wait for the person's answer");
}

const MessageRecord& TestHost::lastMessage() {
  if (messages_.empty()) fail("no message box was shown");
  return messages_.back();
}

void TestHost::expectMessage(std::string prompt, int answer) {
  expected_.push_back({Expected::Message, std::move(prompt), answer, {}});
}

void TestHost::expectInput(std::string prompt, std::string answer) {
  expected_.push_back({Expected::Input, std::move(prompt), 0, std::move(answer)});
}

void TestHost::expectPopup(std::string item) {
  expected_.push_back({Expected::Popup, {}, 0, std::move(item)});
}

void TestHost::onModal(std::string form, std::function<void(ui::Form&)> steps) {
  modal_.emplace_back(std::move(form), std::move(steps));
}

void TestHost::answerFontDialog(bool ok, std::function<void(ui::FontChoice&)> edit) {
  fontAnswers_.emplace_back(ok, std::move(edit));
}

void TestHost::answerPrinterDialog(bool ok, std::function<void(ui::PrinterChoice&)> edit) {
  printerAnswers_.emplace_back(ok, std::move(edit));
}

void TestHost::verifyDone() {
  if (!expected_.empty()) {
    const Expected& e = expected_.front();
    failures_.push_back(std::string(e.kind == Expected::Message ? "message box "
                                    : e.kind == Expected::Input ? "input box "
                                                                : "pop-up menu ") +
                        quote(e.text) + " was expected and never came");
  }
  if (!modal_.empty())
    failures_.push_back("modal form " + modal_.front().first + " was expected and never shown");
}

std::optional<TestHost::Expected> TestHost::take(Expected::Kind kind) {
  if (expected_.empty() || expected_.front().kind != kind) return std::nullopt;
  Expected e = expected_.front();
  expected_.pop_front();
  return e;
}

int TestHost::msgBox(const std::string& prompt, int style, const std::string& title) {
  askedUnderNoHold("message box " + quote(prompt));
  std::optional<int> answer;
  if (auto e = take(Expected::Message)) {
    if (!e->text.empty() && e->text != prompt)
      fail("message box " + quote(prompt) + " came where " + quote(e->text) + " was expected");
    answer = e->answer;
  } else if (responder_) {
    answer = responder_->msgBox(prompt, style, title);
  }
  if (!answer) fail("unexpected message box " + quote(prompt) + " (title " + quote(title) + ")");
  auto offered = ui::msgBoxAnswers(style);
  if (std::find(offered.begin(), offered.end(), *answer) == offered.end())
    fail(std::string("answer ") + ui::msgBoxAnswerName(*answer) +
         " is not offered by message box " + quote(prompt));
  messages_.push_back({prompt, title, style, *answer});
  return *answer;
}

std::string TestHost::inputBox(const std::string& prompt, const std::string& title,
                               const std::string& def) {
  askedUnderNoHold("input box " + quote(prompt));
  std::optional<std::string> answer;
  if (auto e = take(Expected::Input)) {
    if (!e->text.empty() && e->text != prompt)
      fail("input box " + quote(prompt) + " came where " + quote(e->text) + " was expected");
    answer = e->reply;
  } else if (responder_) {
    answer = responder_->inputBox(prompt, title, def);
  }
  if (!answer) fail("unexpected input box " + quote(prompt) + " (title " + quote(title) + ")");
  inputs_.push_back({prompt, title, def, *answer});
  return *answer;
}

void TestHost::runModal(ui::Form& form) {
  askedUnderNoHold("modal form " + form.name());
  bool driven = false;
  for (auto it = modal_.begin(); it != modal_.end(); ++it)
    if (it->first == form.name()) {
      auto steps = std::move(it->second);
      modal_.erase(it);
      steps(form);
      driven = true;
      break;
    }
  if (!driven && responder_) driven = responder_->runModal(form);
  if (!driven) fail("modal form " + form.name() + " was shown and nothing drives it");
  if (!form.modalDone()) fail("modal form " + form.name() + " is still open after its steps");
}

ui::Menu* TestHost::popupMenu(ui::Form& form, ui::Menu& menu) {
  askedUnderNoHold("pop-up menu " + menu.name());
  std::optional<ui::Menu*> chosen;
  if (auto e = take(Expected::Popup)) {
    if (e->reply.empty()) {
      chosen = nullptr;
    } else {
      ui::Menu* m = form.menu(e->reply);
      if (!m || m->parent() != &menu)
        fail("pop-up menu " + menu.name() + " has no item " + e->reply);
      chosen = m;
    }
  } else if (responder_) {
    chosen = responder_->popupMenu(form, menu);
  }
  if (!chosen) fail("unexpected pop-up menu " + menu.name() + " on " + form.name());
  return *chosen;
}

bool TestHost::fontDialog(ui::FontChoice& choice) {
  askedUnderNoHold("the font dialog");
  fontDialogs_.push_back(choice);
  bool ok = false;
  if (!fontAnswers_.empty()) {
    auto [answer, edit] = fontAnswers_.front();
    fontAnswers_.pop_front();
    if (answer && edit) edit(choice);
    ok = answer;
  } else {
    std::optional<bool> answer = responder_ ? responder_->fontDialog(choice) : std::nullopt;
    if (!answer) fail("unexpected font dialog");
    ok = *answer;
  }
  // The desktop's dialog keeps itself open on an OK with no size, or one outside the range it
  // was asked for: a person can hand back neither.
  const bool limited = choice.minSize > 0 || choice.maxSize > 0;
  if (ok && (choice.font.size <= 0 ||
             (limited && (choice.font.size < choice.minSize ||
                          (choice.maxSize > 0 && choice.font.size > choice.maxSize)))))
    fail("the font dialog " + quote(choice.title) + " refuses OK with the size " +
         (choice.font.size <= 0 ? std::string("empty") : std::to_string(choice.font.size)));
  return ok;
}

bool TestHost::printerSetupDialog(ui::PrinterChoice& choice) {
  askedUnderNoHold("the printer set-up dialog");
  if (!printerAnswers_.empty()) {
    auto [ok, edit] = printerAnswers_.front();
    printerAnswers_.pop_front();
    if (ok && edit) edit(choice);
    return ok;
  }
  std::optional<bool> ok = responder_ ? responder_->dialog("printer setup") : std::nullopt;
  if (!ok) fail("unexpected printer set-up dialog");
  return *ok;
}

bool TestHost::printDialog(ui::PrinterChoice& choice) {
  askedUnderNoHold("the print dialog");
  if (!printerAnswers_.empty()) {
    auto [ok, edit] = printerAnswers_.front();
    printerAnswers_.pop_front();
    if (ok && edit) edit(choice);
    return ok;
  }
  std::optional<bool> ok = responder_ ? responder_->dialog("print") : std::nullopt;
  if (!ok) fail("unexpected print dialog");
  return *ok;
}

void TestHost::bringToTop(ui::Form& form) { raised_.push_back(form.name()); }

void TestHost::openMenu(ui::Form& form, ui::Menu& top) {
  menusOpened_.push_back(form.name() + "." + top.name());
}

ui::ProgramResult TestHost::runProgram(const ui::ProgramRun& run) {
  programs_.push_back(run);
  if (programLook_) programLook_(run);
  if (programResults_.empty()) return {true, 0, {}};
  ui::ProgramResult r = programResults_.front();
  programResults_.pop_front();
  return r;
}

bool TestHost::openDocument(const std::string& path) {
  documents_.push_back(path);
  return true;
}

void TestHost::formEvent(ui::Form& form, ui::FormEvent e) {
  if (e == ui::FormEvent::Shown) shown_.push_back(form.name());
}

}  // namespace scenario
