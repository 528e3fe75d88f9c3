#include "platform/ui/application.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/input.h"

namespace ui {

namespace {
Application* g_current = nullptr;

bool sameName(const std::string& a, const std::string& b) { return rt::equalsNoCase(a, b); }
}  // namespace

Application::Application(Host& host)
    : host_(&host),
      previous_(g_current),
      ownLister_(std::make_unique<LocalFolderLister>()),
      lister_(ownLister_.get()) {
  g_current = this;
}

Application::~Application() {
  // Forms go before the application they point to. The host lets go of each one still loaded
  // (its view detaches) while the window's controls are all alive, the last loaded first, as
  // if it unloaded without its events; only then is any form destroyed.
  while (!forms_.empty()) {
    Form& f = *forms_.back();
    f.stopTimers();
    f.active_ = f.focused_ = nullptr;
    f.visible_ = f.loaded_ = false;
    formUnloaded(f);
  }
  graveyard_.clear();
  for (auto& s : slots_) s->instance.reset();
  if (g_current == this) g_current = previous_;
}

Application* Application::current() { return g_current; }

// --- window classes ---

void Application::defineSlot(std::type_index t, std::string name,
                             std::function<std::unique_ptr<Form>()> make) {
  for (auto& s : slots_)
    if (s->type != t && sameName(s->name, name))
      throw std::logic_error("window name " + name + " is taken by another class (defined as " +
                             s->name + ")");
  if (Slot* s = slot(t)) {
    if (!sameName(s->name, name))
      throw std::logic_error("window class " + s->name + " cannot be defined again as " + name);
    s->make = std::move(make);
    return;
  }
  slots_.push_back(std::make_unique<Slot>(Slot{t, std::move(name), std::move(make), nullptr}));
}

Application::Slot* Application::slot(std::type_index t) {
  for (auto& s : slots_)
    if (s->type == t) return s.get();
  return nullptr;
}

const Application::Slot* Application::slot(std::type_index t) const {
  for (auto& s : slots_)
    if (s->type == t) return s.get();
  return nullptr;
}

Form& Application::touch(Slot& s) {
  if (s.instance && !s.instance->loaded()) graveyard_.push_back(std::move(s.instance));
  if (!s.instance) {
    Application* saved = g_current;
    g_current = this;
    s.instance = s.make();
    g_current = saved;
    s.instance->app_ = this;
  }
  // Its Load may unload it again, handing it to the graveyard: the form itself stays valid
  // until the event ends, the slot's pointer does not.
  Form& f = *s.instance;
  f.load();
  return f;
}

Form* Application::form(const std::string& name) {
  for (auto& s : slots_)
    if (sameName(s->name, name)) {
      Form& f = touch(*s);
      // A form whose Load unloaded it again is not there to show: showing it would load it
      // (and run its Load) a second time.
      return f.loaded() ? &f : nullptr;
    }
  return nullptr;
}

Form* Application::find(const std::string& name) const {
  for (Form* f : forms_)
    if (sameName(f->name(), name)) return f;
  return nullptr;
}

std::vector<std::string> Application::definedNames() const {
  std::vector<std::string> v;
  for (auto& s : slots_) v.push_back(s->name);
  return v;
}

std::unique_ptr<Form> Application::design(const std::string& name) const {
  for (auto& s : slots_)
    if (sameName(s->name, name)) return s->make ? s->make() : nullptr;
  return nullptr;
}

Control* Application::activeControl() const { return active_ ? active_->activeControl() : nullptr; }

// --- form life ---

void Application::formLoaded(Form& f) {
  forms_.push_back(&f);
  host_->formEvent(f, FormEvent::Loaded);
}

void Application::formUnloaded(Form& f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &f), forms_.end());
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), &f), zorder_.end());
  if (active_ == &f) active_ = nullptr;
  host_->formEvent(f, FormEvent::Unloaded);
  for (auto& s : slots_)
    if (s->instance.get() == &f) graveyard_.push_back(std::move(s->instance));
}

void Application::formShown(Form& f) { host_->formEvent(f, FormEvent::Shown); }

void Application::formHidden(Form& f) {
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), &f), zorder_.end());
  host_->formEvent(f, FormEvent::Hidden);
  if (active_ != &f) return;
  active_ = nullptr;
  if (f.loaded() && !f.unloading_) f.deactivated();
  // The window that was active before it comes back to the front.
  if (!zorder_.empty()) activate(zorder_.back());
}

void Application::activate(Form* f) {
  if (!f) return;
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), f), zorder_.end());
  zorder_.push_back(f);
  if (active_ == f) return;
  Form* previous = active_;
  active_ = f;
  host_->formEvent(*f, FormEvent::Activated);
  if (previous && previous->loaded()) previous->deactivated();
  if (active_ == f) f->activated();
}

// --- helpers ---

int Application::MsgBox(const std::string& prompt, int style, const std::string& title) {
  return host_->msgBox(prompt, style, title.empty() ? title_ : title);
}

std::string Application::InputBox(const std::string& prompt, const std::string& title,
                                  const std::string& def) {
  return host_->inputBox(prompt, title.empty() ? title_ : title, def);
}

void Application::Beep() { host_->beep(); }

void Application::setMousePointer(int p) {
  mousePointer_ = p;
  host_->setMousePointer(p);
}

// --- keys ---

void Application::SendKeys(const std::string& keys) {
  for (const KeyStroke& k : parseKeys(keys)) keys_.push_back(k);
}

void Application::drainKeys() {
  while (!keys_.empty()) {
    KeyStroke k = keys_.front();
    keys_.pop_front();
    if (active_) input::key(*active_, k);
  }
}

void Application::DoEvents() {
  drainKeys();
  host_->doEvents();
}

Application::UserEvent::UserEvent(Application& app) : app_(app) { ++app_.depth_; }

Application::UserEvent::~UserEvent() {
  try {
    app_.drainKeys();
  } catch (...) {
    if (!app_.held_) app_.held_ = std::current_exception();
  }
  --app_.depth_;
  if (app_.depth_ == 0) app_.graveyard_.clear();
}

void Application::throwHeld() {
  if (!held_) return;
  std::rethrow_exception(std::exchange(held_, nullptr));
}

// --- timers ---

void Application::timerChanged(Timer& t) {
  if (std::find(timers_.begin(), timers_.end(), &t) == timers_.end()) timers_.push_back(&t);
}

void Application::timerGone(Timer& t) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), &t), timers_.end());
}

std::optional<std::int64_t> Application::nextTimerDue() const {
  std::optional<std::int64_t> due;
  for (Timer* t : timers_)
    if (t->scheduled_ && (!due || t->due_ < *due)) due = t->due_;
  return due;
}

void Application::advance(std::int64_t ms) {
  std::int64_t target = now_ + ms;
  for (;;) {
    Timer* next = nullptr;
    for (Timer* t : timers_)
      if (t->scheduled_ && t->due_ <= target &&
          (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_)))
        next = t;
    if (!next) break;
    now_ = std::max(now_, next->due_);
    next->due_ += next->interval_;
    UserEvent e(*this);
    next->Tick();
  }
  // A timer's handler may have run a modal window whose own events moved the clock further.
  now_ = std::max(now_, target);
}

}  // namespace ui
