#include "shell/centre.h"

#include "platform/ui/application.h"
#include "shell/main_window.h"
#include "shell/system.h"

namespace shell {

void CentreForm(ui::Form& form) {
  const ui::ScreenSize screen = form.app().host().screenSize();
  form.move(screen.width / 2 - form.width() / 2, screen.height / 2 - form.height() / 2,
            form.width(), form.height());
}

void PlaceOverMain(System& sys, ui::Form& form) {
  CentreForm(form);
  const Main& main = sys.app.form<Main>();
  form.setTop(static_cast<int>(static_cast<float>(main.top() + main.height()) -
                               sys.state.ChildFormHeight));
}

}  // namespace shell
