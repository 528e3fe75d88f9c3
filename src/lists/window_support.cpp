#include "lists/window_support.h"

#include "platform/ui/application.h"

namespace lists {

ui::Control* FindControl(ui::Application& app, const std::string& form, const std::string& control,
                         int index) {
  ui::Form* f = app.find(form);
  return f ? f->control(control, index) : nullptr;
}

}  // namespace lists
