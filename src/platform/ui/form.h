#pragma once
// A window. Each window of the system is a class derived from Form that holds its controls as
// members named as the window names them and attaches its handlers in its constructor.
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// The view of a form (the Qt renderer, or nothing in tests) hears of every change.
class FormListener {
 public:
  virtual ~FormListener() = default;
  virtual void changed(Control& c, Prop p) = 0;
};

class Form {
 public:
  explicit Form(std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  const std::string& name() const { return name_; }

  // Controls in declaration order (the order their constructors ran).
  const std::vector<Control*>& controls() const { return controls_; }
  Control* control(const std::string& name, int index = -1) const;

  void setListener(FormListener* l) { listener_ = l; }
  FormListener* listener() const { return listener_; }

 private:
  friend class Control;
  void add(Control* c) { controls_.push_back(c); }
  void remove(Control* c);

  std::string name_;
  std::vector<Control*> controls_;
  FormListener* listener_ = nullptr;
};

}  // namespace ui
