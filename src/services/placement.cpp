/*
 * Positions windows from the screen size and the main window's bounds, leaving their size
 * unchanged.
 */
#include "services/placement.h"

#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace services {

void CentreForm(ui::Form& form) {
  const ui::ScreenSize screen = form.app().host().screenSize();
  form.move(screen.width / 2 - form.width() / 2, screen.height / 2 - form.height() / 2,
            form.width(), form.height());
}

void PlaceOverMain(System& sys, ui::Form& form) {
  CentreForm(form);
  const ui::Form& main = sys.frame().window();
  // With the main window's top at 1000, its height 8000 and ChildFormHeight 6500, the top becomes
  // 2500.
  form.setTop(
      static_cast<int>(static_cast<float>(main.top() + main.height()) - sys.state.ChildFormHeight));
}

}  // namespace services
