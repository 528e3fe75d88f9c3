#pragma once
// NewASX: a code typed in an entry window that neither codes list holds, added to the ASX
// codes list ("ASXCodes.lst"; CallerCode 1 the data-entry window, 4 the options entry window)
// or the miscellaneous codes list ("MisCodes.DAT"; CallerCode 2). The code is written to its
// list, which is sorted, before anything goes back to the asker: the code, the name and (for
// CallerCode 1) the class name, through the picking session kPickerName.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "services/picker.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

class NewASX : public ui::Form {
 public:
  static constexpr const char* kPickerName = "NewASX";

  explicit NewASX(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label3{*this, "Label3"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  // Writes the code; false, leaving the asker untouched, when the code is blank or the list
  // could not be written (both reported).
  bool SaveNCode();
  bool changed() const { return changed_; }

 private:
  void listClasses();
  bool codeMissing() const;
  services::System& sys_;
  core::State& state_;
  bool changed_ = false;
};

// The asker's side: sets CallerCode, loads NewASX with `code` (upper case) in its code box;
// for CallerCode 1 the ASX caption and the name and class the master list gives (the first 3
// characters tried when the whole code finds nothing); shows it modal with `target` receiving
// the new code's fields (code, name, class name); CallerCode is 0 again afterwards.
void AskForNewCode(services::System& sys, int callerCode, const std::string& code,
                   services::PickTarget target);

}  // namespace lists
