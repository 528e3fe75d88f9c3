#include "lists/stoploss_window.h"

#include "core/errors.h"
#include "core/settings.h"
#include "core/state.h"
#include "lists/stoploss.h"
#include "platform/runtime/numformat.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {
constexpr const char* kHelpContext = "835";
}

SpLoss::SpLoss(services::System& sys) : ui::Form("SpLoss"), sys_(sys), state_(sys.state) {
  setCaption("Set Stop Loss/Gain Indicator");
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 5280, 4200);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.move(240, 120, 4680, 2400);
  Label2.setCaption("Enter Stop Loss/Gain");
  Label2.move(600, 2760, 2055, 255);
  Text1.move(2760, 2730, 1095, 315);
  Text1.setTabIndex(0);
  Command1.setCaption("SAVE");
  Command1.setDefault(true);
  Command1.move(960, 3240, 1335, 435);
  Command1.setTabIndex(1);
  Command2.setCaption("CLOSE");
  Command2.move(2880, 3240, 1335, 435);
  Command2.setTabIndex(2);

  Load = [this] {
    services::RecordTask(sys_, *this, "SpLoss");
    state_.HelpContextId = kHelpContext;
    services::PlaceOverMain(sys_, *this);
    const std::string& n = state_.CrLf;
    Label1.setCaption(n + "This procedure sets a Stop Loss (or Gain) indicator" + n +
                      "for the selected portfolio." + n +
                      "The CURRENT STATUS SUMMARY report will then show :-" + n +
                      "any stocks at the percentage or over in BLUE" + n +
                      "any stocks within 2% of that percentage in MAGENTA" + n + n +
                      "To set a Loss indicator of 10% : Enter as -10 " + n +
                      "To set a Gain indicator of 10%  : Enter as  10 " + n);
    Text1.setText(rt::str(state_.StopLoss));
    Text1.setSelStart(0);
    Text1.setSelLength(static_cast<int>(Text1.text().size()));
  };
  Command1.Click = [this] { save(); };
  Command2.Click = [this] { unload(); };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
  };
}

void SpLoss::save() {
  int percentage = 0;
  switch (ReadStopLoss(Text1.text(), percentage)) {
    case StopLossInput::NotNumeric:
      app().Beep();
      app().MsgBox(" Data must be numeric ", ui::vbOKOnly, " Data Input ");
      app().Beep();
      return;
    case StopLossInput::OutOfRange:
      app().Beep();
      app().MsgBox(" Enter a percentage from -32768 to 32767 ", ui::vbOKOnly, " Data Input ");
      return;
    case StopLossInput::Valid: break;
  }
  // The percentage holds for this session either way; a settings file that took nothing is
  // told, never shown as saved.
  if (const auto failure = SaveStopLoss(state_, percentage)) {
    core::ShowSettingsNotSaved(sys_.errors, *failure, {core::PortfolioIniPath(state_)});
  } else {
    services::ShowSaved(sys_, false);
  }
  unload();
}

}  // namespace lists
