#pragma once
// Two small windows of the editors. Recalc ("Recalculation") asks, after the units of a
// transaction changed, what is to be worked out again; the caller sets DialogCode to 0, shows
// it modally and reads DialogCode: 1 the unit price, 2 the total cost. Only its two buttons
// close it. Instruct ("Details") shows the equity-adjustment instructions of "AInst.dat" in
// the program folder beside the adjustments window, which opens and closes it.
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace services {

class System;

class Recalc : public ui::Form {
 public:
  explicit Recalc(System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  System& sys_;
};

class Instruct : public ui::Form {
 public:
  explicit Instruct(System& sys);

  ui::TextBox Text1{*this, "Text1"};

 private:
  System& sys_;
};

}  // namespace services
