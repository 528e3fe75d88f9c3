#include "entry/inst_type.h"

#include "core/state.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"

namespace entry {

void InstTypeOption::handleClick() {
  if (!value()) {
    ui::OptionButton::handleClick();
    return;
  }
  Click();
}

InstType::InstType(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption("Instalment Type");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4200, 2700);
  Label1.setCaption("Select the type of instalment");
  Label1.move(240, 120, 3600, 255);
  const char* captions[] = {"Initial Purchase (1st Instalment)", "2nd Instalment",
                            "3rd Instalment"};
  for (int i = 0; i < 3; ++i) {
    Option1[i].setCaption(captions[i]);
    Option1[i].move(360, 480 + i * 360, 3360, 285);
    Option1[i].setTabIndex(i);
  }
  // Chosen as the window is made, before its click is handled: a choice set while loading
  // would run the click meant for a person and take the focus to OK.
  Option1[0].setValue(true);
  Command1.setCaption("OK");
  Command1.move(600, 1740, 1215, 375);
  Command1.setTabIndex(3);
  Command2.setCaption("Cancel");
  Command2.move(2280, 1740, 1215, 375);
  Command2.setTabIndex(4);

  Load = [this] {
    services::CentreForm(*this);
    // The close box answers as Cancel does: no instalment chosen.
    sys_.state.EntryType.clear();
  };
  Option1.on(&ui::OptionButton::Click, [this](int) { Command1.SetFocus(); });
  Command1.Click = [this] {
    for (int i = 0; i < 3; ++i)
      if (Option1[i].value()) sys_.state.EntryType = " " + std::to_string(i + 1);
    unload();
  };
  Command2.Click = [this] {
    sys_.state.EntryType.clear();
    unload();
  };
}

std::string AskInstalmentType(services::System& sys) {
  sys.app.form<InstType>().showModal();
  return sys.state.EntryType;
}

}  // namespace entry
