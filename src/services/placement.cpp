#include "services/placement.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace services {

void CentreForm(ui::Form& form) {
  const ui::ScreenSize screen = form.app().host().screenSize();
  // A window designed by its inside alone stands as large as that inside and its frame, not
  // as its outside was left (taken as it is, Transaction Lists stood 40 pixels low).
  const int width = std::max(form.width(), form.scaleWidth() + 120);
  const int height = std::max(form.height(), form.scaleHeight() + 405);
  form.move(screen.width / 2 - width / 2, screen.height / 2 - height / 2, form.width(),
            form.height());
}

void PlaceOverMain(System& sys, ui::Form& form) {
  CentreForm(form);
  const ui::Form& main = sys.frame().window();
  form.setTop(
      static_cast<int>(static_cast<float>(main.top() + main.height()) - sys.state.ChildFormHeight));
}

}  // namespace services
