/*
 * Builds two small windows whose content is filled in by their Load handlers. Recalc passes its
 * answer back through the shared DialogCode, while Instruct reads a text file into its box and
 * matches its height to the adjustments window.
 */
#include "services/recalc.h"

#include <string>

#include "core/state.h"
#include "platform/files/text_file.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace services {

Recalc::Recalc(System& sys) : ui::Form("Recalc"), sys_(sys) {
  setCaption("Recalculation");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4200, 1950);
  Label1.move(120, 120, 3855, 615);
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Command1.setCaption("UNIT PRICE");
  Command1.move(240, 960, 1695, 420);
  Command2.setCaption("TOTAL COST");
  Command2.move(2160, 960, 1695, 420);

  Load = [this] {
    CentreForm(*this);
    Label1.setCaption("Units have changed." + sys_.state.CrLf +
                      "Recalculate UNIT PRICE or TOTAL COST?");
  };
  // The question has to be answered: nothing but the two buttons closes the window.
  QueryUnload = [](int& cancel, int mode) {
    // Only a close from the control menu is cancelled, so the buttons' own unload goes through.
    if (mode == ui::vbFormControlMenu) cancel = 1;
  };
  Command1.Click = [this] {
    // Stored before unload, because the caller reads it once the modal window has gone.
    sys_.state.DialogCode = 1;
    unload();
  };
  Command2.Click = [this] {
    sys_.state.DialogCode = 2;
    unload();
  };
}

Instruct::Instruct(System& sys) : ui::Form("Instruct"), sys_(sys) {
  setCaption("Details");
  setMdiChild(true);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 5400, 6000);
  Text1.setMultiLine(true);
  Text1.move(0, 0, scaleWidth(), scaleHeight());

  Load = [this] {
    if (!TaskIs(sys_, "Adjust")) return;
    // The window's own height serves when Adjust is not open; at 6000 the text box gets 5760.
    int height = this->height();
    if (ui::Form* adjust = app().find("Adjust")) height = adjust->height();
    move(left(), 0, width(), height);
    Text1.move(0, 0, scaleWidth(), static_cast<int>(height * 0.96));
    std::string text;
    try {
      // Lines are added to text one by one, so a read that fails midway keeps those before it.
      files::TextReader reader(sys_.state.SystemFolder + "AInst.dat");
      while (!reader.eof()) text += reader.readLine() + "\r\n";
    } catch (...) {
      // The box shows what could be read: nothing when the file is missing.
    }
    Text1.setText(text);
  };
}

}  // namespace services
