#include "framework/old_port.h"

#include <memory>

#include "core/state.h"
#include "services/placement.h"
#include "services/system.h"

namespace reports {

namespace {
constexpr ui::Color kWindowBackground = 0x80000005u, kWindowText = 0x80000008u;
}  // namespace

OldPort::OldPort(services::System& sys) : ui::Form("OldPort"), sys_(sys) {
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  // The explanation stands in the system's window colours, as a text box does.
  Label1.setBackColor(kWindowBackground);
  Label1.setForeColor(kWindowText);
  Label1.setWordWrap(true);
  // The inner area is 2190 twips high: the rows are packed so that OK stays inside it.
  Label1.move(120, 120, 4335, 975);
  Option1[0].setCaption("Use current holdings for this portfolio");
  Option1[0].move(240, 1170, 4215, 255);
  Option1[1].move(240, 1440, 4215, 255);
  Command1.setCaption("OK");
  Command1.setDefault(true);
  Command1.move(1732, 1770, 1095, 375);
  setOuterSize(4680, 2595);

  Load = [this] {
    services::CentreForm(*this);
    const core::State& state = sys_.state;
    const std::string& date = state.ValuationDate;
    Label1.setCaption("The portfolio can be recalculated to reflect the portfolio holdings at " +
                      date + "\r\n\r\nChoose the option required");
    Option1[1].setCaption("Recalculate holdings to " + date);
    setCaption("Portfolio Recalculation to " + date);
    Option1[0].setValue(true);
  };
  // The dialog has no cancel: however it closes, the option showing is the answer.
  Unload = [this](int&) { sys_.state.UseCurrentHoldings = Option1[0].value(); };
  Command1.Click = [this] { unload(); };
}

void DefineOldPort(services::System& sys) {
  sys.define<OldPort>({.name = "OldPort"}, [&sys] { return std::make_unique<OldPort>(sys); });
}

}  // namespace reports
