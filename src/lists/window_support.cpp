#include "lists/window_support.h"

#include "platform/ui/application.h"
#include "shell/about.h"
#include "shell/system.h"

namespace lists {

ui::Control* FindControl(ui::Application& app, const std::string& form, const std::string& control,
                         int index) {
  ui::Form* f = app.find(form);
  return f ? f->control(control, index) : nullptr;
}

void ShowSaved(shell::System& sys, bool modal) {
  auto& notice = sys.app.form<shell::RecSav>();
  if (modal)
    notice.showModal();
  else
    notice.show();
}

void ShowProgress(shell::System& sys, const std::string& label, const std::string& caption) {
  auto& box = sys.app.form<shell::TaskBox>();
  box.setCaption(caption);
  box.Label1.setCaption(label);
  box.show();
  box.Refresh();
}

void CloseProgress(shell::System& sys) { sys.app.unload<shell::TaskBox>(); }

}  // namespace lists
