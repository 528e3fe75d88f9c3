#pragma once
// The preferences window ("Preferences"): the market-value update at start-up, the cash book,
// the simple bank accounts (how many, shared or per portfolio), the selected portfolio's
// capital-gains deduction and cents on the performance report; and the door to the smaller
// settings windows (dividend headings, property expenses, password, stop loss, fonts,
// financial year). Every close saves all of it and lays the main menus out for the modes.
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"

namespace core {
struct State;
}

namespace services {
class System;
}

namespace shell {

using services::System;

inline constexpr int kPrefHelpContext = 190;

class Pref : public ui::Form {
 public:
  explicit Pref(System& sys);

  ui::ControlArray<ui::CheckBox> Check1{*this, "Check1", {0, 3, 1, 4}};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {1, 0}};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::ControlArray<ui::Label> Label1{*this, "Label1", {5}};
  ui::ControlArray<ui::PictureBox> Picture1{*this, "Picture1", {0, 5, 1, 2, 3, 4}};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 5, 1, 2, 3, 4}};
  ui::CommandButton Command1{*this, "Command1"};

  // Takes every setting from the controls into the state, writes the settings files and lays
  // the main menus out for the modes.
  void SavePrefs();

 private:
  void checkClick(int index);
  void optionClick();
  void bankCountLeft();
  void pictureClick(int index);
  void setBankControls(bool shown);
  void setOptionCaptions();
  System& sys_;
};

// Writes the preferences kept in the state: "zerb.ini" QELDefault / AutoMV, QELDefault /
// CashBook, QELBank / BankON, QELBank / LimitBanks, QELBank / Banks, QELDefault /
// CentsPerform, then the selected portfolio's CGDeduct in "QEL.ini" (none when no portfolio is
// selected). True and false are written "True" and "False". Each file is one rewrite, whole or
// as it was; the second is written whatever became of the first. Answers each file that could
// not be written ("zerb.ini" first) with its failure, or nothing when both were.
struct SettingsNotSaved {
  std::string path;
  core::Failure failure;
};
[[nodiscard]] std::vector<SettingsNotSaved> WritePreferences(const core::State& state);

}  // namespace shell
