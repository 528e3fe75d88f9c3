#pragma once
// The application object: one instance of each window class, created on first use and loaded
// when touched (the original's implicit form instances); the loaded forms in load order (the
// original's Forms collection); the active form; the Host; the clock and timers; the queue of
// sent keys.
//
//   app.define<PFSelect>("PFSelection", [&] { return std::make_unique<PFSelect>(state); });
//   app.form<PFSelect>().show();            // loads (Load runs) and shows it
//   if (auto* f = app.find<PFSelect>()) ... // only when loaded; never loads
//
// Touching a form through form<F>() loads it, as touching a control of an unloaded form did.
// A form unloaded is destroyed once the event that unloaded it has finished, so the next
// form<F>() makes a fresh instance with its design values.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/host.h"
#include "platform/ui/keys.h"

namespace ui {

class FolderLister;
class Timer;

class Application {
 public:
  explicit Application(Host& host);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // The application alive now (forms made while it lives belong to it); null when none.
  static Application* current();

  Host& host() const { return *host_; }

  // --- window classes ---
  // Registers a window class under its name (the scenario runner finds forms by it; letter
  // case is ignored) with the way to make an instance. A default-constructible class needs no
  // registration for form<F>(). Defining a class again under its own name changes only the
  // way to make it; a class under a second name, or a name already taken by another class, is
  // a fault of the program and throws std::logic_error, since either would make one of the
  // two names find the wrong window.
  template <class F>
  void define(std::string name, std::function<std::unique_ptr<F>()> make = {}) {
    static_assert(std::is_base_of_v<Form, F>);
    std::function<std::unique_ptr<Form>()> m;
    if (make) m = [make] { return std::unique_ptr<Form>(make()); };
    else if constexpr (std::is_default_constructible_v<F>)
      m = [] { return std::unique_ptr<Form>(new F()); };
    else throw std::logic_error("form class " + name + " needs a factory");
    defineSlot(typeid(F), std::move(name), std::move(m));
  }
  // The instance of F, made if needed and loaded (Load runs on first touch).
  template <class F>
  F& form() {
    Slot* s = slot(typeid(F));
    if (!s) {
      if constexpr (std::is_default_constructible_v<F>) {
        define<F>(F().name());
        s = slot(typeid(F));
      } else {
        throw std::logic_error("form class not defined");
      }
    }
    return static_cast<F&>(touch(*s));
  }
  // The instance of F when it is loaded, else null; never loads.
  template <class F>
  F* find() const {
    const Slot* s = slot(typeid(F));
    return s && s->instance && s->instance->loaded() ? static_cast<F*>(s->instance.get()) : nullptr;
  }
  template <class F>
  bool loaded() const {
    return find<F>() != nullptr;
  }
  // Unloads F when it is loaded (never loads it first); false when the unload was cancelled.
  template <class F>
  bool unload(int mode = vbFormCode) {
    F* f = find<F>();
    return f ? f->unload(mode) : true;
  }
  // By registered name (case ignored): the instance, loaded; null for an unknown name.
  Form* form(const std::string& name);
  // A loaded form by its name (case ignored), else null.
  Form* find(const std::string& name) const;
  std::vector<std::string> definedNames() const;
  // A fresh instance of the class registered under `name`, as it is designed, never loaded
  // and not the one the name finds; null for an unknown name or a class made only by form<F>().
  std::unique_ptr<Form> design(const std::string& name) const;

  // Loaded forms in load order.
  const std::vector<Form*>& forms() const { return forms_; }
  // The form that has the focus (a modal form while it is up); null when none is shown.
  Form* activeForm() const { return active_; }
  // The control with the focus on the active form.
  Control* activeControl() const;

  // --- person-facing helpers (through the Host) ---
  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }
  // Title "" means the application's title.
  int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
  std::string InputBox(const std::string& prompt, const std::string& title = "",
                       const std::string& defaultText = "");
  void Beep();
  // Screen.MousePointer.
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int p);
  // App.HelpFile; F1 opens it at the active control's or form's help context id.
  const std::string& helpFile() const { return helpFile_; }
  void setHelpFile(std::string f) { helpFile_ = std::move(f); }

  FolderLister& folderLister() const { return *lister_; }
  void setFolderLister(FolderLister& l) { lister_ = &l; }

  // --- keys ---
  // Queues keystrokes (send-keys notation, see keys.h) for the active form's focused control;
  // they run after the current event handler returns, or at DoEvents.
  void SendKeys(const std::string& keys);
  // Runs what is queued now (sent keys) and lets the host process its own events.
  void DoEvents();
  bool keysPending() const { return !keys_.empty(); }

  // --- clock and timers (milliseconds) ---
  std::int64_t now() const { return now_; }
  // Moves the clock on, firing every timer that falls due on the way, in time order.
  void advance(std::int64_t ms);
  // When the next timer falls due, if any runs.
  std::optional<std::int64_t> nextTimerDue() const;

  // Every entry from outside (a person's action through ui/input.h, a timer, a host event)
  // runs inside a UserEvent: when it ends, sent keys run, and once the outermost one ends the
  // forms unloaded on the way are destroyed. What a sent key's work throws as the event ends
  // cannot leave the destructor that runs it: it is held, and thrown by throwHeld once the
  // event has ended.
  class UserEvent {
   public:
    explicit UserEvent(Application& app);
    ~UserEvent();
    UserEvent(const UserEvent&) = delete;
    UserEvent& operator=(const UserEvent&) = delete;

   private:
    Application& app_;
  };
  // Throws what a sent key's work threw as its event ended (the first, when several did), once.
  void throwHeld();

 private:
  friend class Form;
  friend class Timer;
  struct Slot {
    std::type_index type;
    std::string name;
    std::function<std::unique_ptr<Form>()> make;
    std::unique_ptr<Form> instance;
  };
  void defineSlot(std::type_index t, std::string name, std::function<std::unique_ptr<Form>()> make);
  Slot* slot(std::type_index t);
  const Slot* slot(std::type_index t) const;
  Form& touch(Slot& s);
  void formLoaded(Form& f);
  void formUnloaded(Form& f);
  void formShown(Form& f);
  void formHidden(Form& f);
  void activate(Form* f);
  void timerChanged(Timer& t);
  void timerGone(Timer& t);
  void drainKeys();
  void finishEvent();

  Host* host_;
  Application* previous_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<Form*> forms_;
  std::vector<Form*> zorder_;  // shown forms, most recently active last
  Form* active_ = nullptr;
  std::vector<std::unique_ptr<Form>> graveyard_;
  std::deque<KeyStroke> keys_;
  std::vector<Timer*> timers_;
  std::uint64_t timerOrder_ = 0;
  std::int64_t now_ = 0;
  int depth_ = 0;
  std::exception_ptr held_;
  int mousePointer_ = 0;
  std::string title_;
  std::string helpFile_;
  std::unique_ptr<FolderLister> ownLister_;
  FolderLister* lister_;
};

}  // namespace ui
