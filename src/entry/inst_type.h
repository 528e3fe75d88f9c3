#pragma once
// InstType: which step of an instalment purchase is being entered, asked when the
// data-entry window's Instalment tab is chosen. OK leaves " 1", " 2" or " 3" in EntryType;
// Cancel, and the close box, leave it blank.
#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace entry {

// An instalment type option: a person's click fires Click also on the option already chosen,
// so that it too moves the focus to OK.
class InstTypeOption : public ui::OptionButton {
 public:
  using ui::OptionButton::OptionButton;
  void handleClick() override;
};

class InstType : public ui::Form {
 public:
  static constexpr const char* kName = "InstType";
  explicit InstType(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<InstTypeOption> Option1{*this, "Option1", {0, 1, 2}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  services::System& sys_;
};

// Shows InstType modally and answers what it left in EntryType.
std::string AskInstalmentType(services::System& sys);

}  // namespace entry
