#include "platform/ui/form.h"

#include <algorithm>

namespace ui {

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

Control* Form::control(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (c->name() == name && c->index() == index) return c;
  return nullptr;
}

void Form::remove(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

}  // namespace ui
