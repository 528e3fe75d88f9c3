#pragma once
// PFonts: the two printer fonts (font 1 for portrait reports and lists, font 2 for landscape
// ones) and whether report graphs print in colour. Opened modeless by the main window's check
// before a task and by the report and list windows that find font 2 not chosen, and modal
// from the preferences. The fonts change as soon as a font dialog closes; SAVE stores them in
// [QELFonts] of "zerb.ini".
//
// While it is open it names itself in OpenFormName, and clears the name when it closes. Shown
// modeless (by a task's font check) it gives the menus back as it closes; shown modal (by the
// preferences) it leaves them to its caller.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace reports {

class PFonts : public ui::Form {
 public:
  explicit PFonts(services::System& sys);

  ui::Label Label12{*this, "Label12"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::Label Label8{*this, "Label8"};
  ui::Label Label10{*this, "Label10"};
  ui::Label Label9{*this, "Label9"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label11{*this, "Label11"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command4{*this, "Command4"};

 private:
  void showChoice();
  void selectFont(int which);
  void save();
  services::System& sys_;
  bool tookMenus_ = false;
};

}  // namespace reports
