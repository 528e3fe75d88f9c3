#pragma once
// The About window.
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace services {
class System;
}

namespace shell {

using services::System;

class AbtZerb : public ui::Form {
 public:
  explicit AbtZerb(System& sys);
  ui::Label Label1{*this, "Label1"};
  // The white panel the product name and the version line stand on.
  ui::Shape Shape1{*this, "Shape1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label6{*this, "Label6"};

 private:
  System& sys_;
};

}  // namespace shell
