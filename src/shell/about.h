#pragma once
// Three small windows other parts show: the progress box, the "SAVED" notice and the About
// window.
#include "platform/ui/application.h"
#include "platform/ui/controls.h"

namespace shell {

class System;

// The progress box. Callers drive it: show it, set its caption (the subject) and Label1 (the
// activity), refresh; optionally show Label2/Label3 with the item in hand; unload it at the
// end, or show Command1 ("OK") and leave it for the person to close.
class TaskBox : public ui::Form {
 public:
  TaskBox();
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::CommandButton Command1{*this, "Command1"};
};

// "SAVED", closing itself 600 ms after it loads (shown modal or modeless).
class RecSav : public ui::Form {
 public:
  RecSav();
  ui::Label Label1{*this, "Label1"};
  ui::Timer Timer1{*this, "Timer1"};
};

class AbtZerb : public ui::Form {
 public:
  explicit AbtZerb(System& sys);
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label6{*this, "Label6"};

 private:
  System& sys_;
};

}  // namespace shell
