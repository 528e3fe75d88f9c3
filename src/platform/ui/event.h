#pragma once
// An event of a control or form: one handler, attached by the window that owns the control
// (`Command1.Click = [this] { ... };`), fired by the runtime, by the view and by tests.
#include <functional>
#include <utility>

namespace ui {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  Event& operator=(Handler h) {
    handler_ = std::move(h);
    return *this;
  }
  void operator()(Args... args) const {
    if (handler_) handler_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }

 private:
  Handler handler_;
};

}  // namespace ui
