#pragma once
// The keyboard source of an update: MVKB, "Market Values - Keyboard", asks whether the list is
// for every portfolio or the current one only; KeyboardEntry then closes the update window,
// shows the typing instructions beside the prices, asks the date of the prices and leaves the
// person in the first price cell.
#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace marketvalues {

class MPrice;

inline constexpr int kAllPortfolios = 0;
inline constexpr int kCurrentPortfolioOnly = 6;

class MVKB : public ui::Form {
 public:
  static constexpr const char* kName = "MVKB";

  explicit MVKB(services::System& sys);

  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1}};
  ui::Label Label1{*this, "Label1"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  services::System& sys_;
};

// What the instruction window says while prices are typed.
std::string KeyboardInstructions();

// Hands the filled prices window to the person; `savedStatus` goes back into the status panel.
void KeyboardEntry(services::System& sys, MPrice& prices, const std::string& savedStatus);

}  // namespace marketvalues
