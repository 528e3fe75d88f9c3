#pragma once
// An event of a control or form: one handler, attached by the window that owns the control
// (`Command1.Click = [this] { ... };`), fired by the runtime, by the view and by tests.
//
// Every handler of a window runs here and nowhere else, so what must hold around each of them
// (the files a window may change while its handler runs) is set once, by a HandlerHook, and a
// window or event added later is under it without anyone listing it. An event is made with the
// place its owner keeps its form in (`Event<> Click{formSlot()}`): there is no event without a
// window.
#include <functional>
#include <utility>

namespace ui {

class Form;

// What runs around each handler of a window. The ui layer knows nothing of what a window
// belongs to; the layer that does installs one. enter() may throw (the handler then does not
// run); leave() is called once for each enter() that returned.
class HandlerHook {
 public:
  virtual ~HandlerHook() = default;
  virtual void enter(Form& form) = 0;
  virtual void leave(Form& form) noexcept = 0;
};

// Installs `hook` (null for none) and answers the one it replaces.
HandlerHook* setHandlerHook(HandlerHook* hook);

namespace detail {

extern HandlerHook* handlerHook;

class HandlerRun {
 public:
  explicit HandlerRun(Form* form) : hook_(form ? handlerHook : nullptr), form_(form) {
    if (hook_) hook_->enter(*form_);
  }
  ~HandlerRun() {
    if (hook_) hook_->leave(*form_);
  }
  HandlerRun(const HandlerRun&) = delete;
  HandlerRun& operator=(const HandlerRun&) = delete;

 private:
  // The hook entered, which is the one left even when another is installed meanwhile.
  HandlerHook* hook_;
  Form* form_;
};

}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  // `owner` is where the control, menu or form keeps its form; it is read as the event fires
  // (a control whose form went before it has none, and its handler runs under no hook).
  explicit Event(Form* const& owner) : owner_(&owner) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Event& operator=(Handler h) {
    handler_ = std::move(h);
    return *this;
  }
  void operator()(Args... args) const {
    if (!handler_) return;
    const detail::HandlerRun run(*owner_);
    handler_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

 private:
  Form* const* owner_;
  Handler handler_;
};

}  // namespace ui
