#include "marketvalues/keyboard_entry.h"

#include <optional>

#include "core/state.h"
#include "framework/single_date.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/update_window.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"

namespace marketvalues {

MVKB::MVKB(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption("Market Values - Keyboard");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  // The second choice's capitals reach past the width first drawn: the choices and the note
  // below them are as wide as that caption needs and a margin, and the window grows to hold them.
  Option1[0].setCaption("Update market values for ALL PORTFOLIOS");
  Option1[0].move(120, 120, 4464, 255);
  Option1[1].setCaption("Update market values for CURRENT PORTFOLIO only");
  Option1[1].move(120, 420, 4464, 255);
  Option1[0].setValue(true);
  Label1.setCaption(
      "Note: If you select only the \"current portfolio\" option then any previous market value "
      "files for this date will be overwritten");
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.move(120, 780, 4464, 855);
  Command1.setCaption("OK");
  Command1.move(1805, 1800, 1095, 375);
  setOuterSize(4275, 2760);

  Load = [this] {
    services::CentreForm(*this);
    sys_.state.KeyboardScope = kAllPortfolios;
    app().setMousePointer(ui::vbDefault);
  };
  Command1.Click = [this] {
    sys_.state.KeyboardScope = Option1[0].value() ? kAllPortfolios : kCurrentPortfolioOnly;
    unload();
    app().setMousePointer(ui::vbHourglass);
  };
}

std::string KeyboardInstructions() {
  return "The ASC codes listed are the codes contained in your portfolio(s)\r\n\r\n"
         "Enter the market price for the stock then press ENTER\r\n\r\n"
         "Market prices can be edited at any time.";
}

void KeyboardEntry(services::System& sys, MPrice& prices, const std::string& savedStatus) {
  ui::Application& app = sys.app;
  SetStatusText(sys, savedStatus);
  app.setMousePointer(ui::vbDefault);
  services::CloseProgress(sys);
  app.unload<MVUpdat1>();
  app.DoEvents();
  auto& instructions = app.form<MVMsg>();
  instructions.show();
  instructions.Label1.setCaption(KeyboardInstructions());
  instructions.Label1.Refresh();
  const std::optional<rt::Date> day = reports::AskValuationDate(sys);
  // The dialog is left only with a real date; without one the title keeps no stale date.
  prices.setCaption(day ? "Market Prices " + rt::formatDate(*day, "ddmmmyy") : "Market Prices");
  prices.SS1.SetSelection(1, 2, 1, 2);
  prices.SS1.SetFocus();
  app.setMousePointer(ui::vbDefault);
}

}  // namespace marketvalues
