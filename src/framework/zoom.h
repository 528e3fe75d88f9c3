#pragma once
// F1Size: the zoom of every report and list grid, from eight steps. The window that opened it
// applies GridZoom to its grids afterwards. Every close stores the zoom in force, so a
// cancelled dialog stores the unchanged value.
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace reports {

class F1Size : public ui::Form {
 public:
  explicit F1Size(services::System& sys);

  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1, 2, 3, 4, 5, 6, 7}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  // Stores GridZoom in [QELSForms]; a failed write is reported.
  void SaveZoom();

 private:
  services::System& sys_;
};

}  // namespace reports
