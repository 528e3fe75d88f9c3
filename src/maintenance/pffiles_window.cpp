/*
 * Lays out a fixed dialog of caption and value labels and fills it with file names built from the
 * shared state. The constructor only places controls and sets handlers; Load registers the window
 * as a task, moves it to the top left and calls fill(). The close button and loss of activation
 * both unload the window, and Unload takes the task registration back.
 */
#include "maintenance/pffiles_window.h"

#include "core/state.h"
#include "platform/runtime/strings.h"
#include "services/system.h"
#include "services/tasks.h"

namespace maintenance {

std::string BankFilesText(const std::string& portfolio, bool shared, int bankCount) {
  if (shared) return "Bank1 to " + std::to_string(bankCount) + ".dat";
  return portfolio + ".b1 to .b" + std::to_string(bankCount);
}

PFFiles::PFFiles(services::System& sys) : ui::Form("PFFiles"), sys_(sys) {
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  Label2.setCaption("Folder");
  Label2.move(135, 180, 615, 285);
  Label1.setBorderStyle(1);
  Label1.move(765, 180, 3435, 285);
  struct Row {
    ui::Label& caption;
    ui::Label& value;
    const char* text;
  };
  // The label numbers follow no order, so this table alone pairs each caption with its value.
  // fill() addresses the value labels directly, and a changed pair here would put a file name
  // beside the wrong caption.
  Row rows[] = {{Label9, Label6, "Equities"},      {Label10, Label3, "Dividends"},
                {Label13, Label7, "Options"},      {Label11, Label5, "Property"},
                {Label12, Label8, "I.B.Deposits"}, {Label14, Label4, "Adjustments"},
                {Label16, Label15, "Bank A/cs"},   {Label23, Label21, "Cash Book"},
                {Label24, Label22, "Audit List"}};
  // Nine rows 315 apart start at 495, so the last begins at 3015 and ends at 3300, clear of the
  // button at 3420. Another row needs the button and the window height moved too.
  int top = 495;
  for (Row& r : rows) {
    r.caption.setCaption(r.text);
    r.caption.move(135, top, 1185, 285);
    r.value.setBorderStyle(1);
    r.value.move(1395, top, 2805, 285);
    top += 315;
  }
  Command1.setCaption("CLOSE");
  Command1.move(1620, 3420, 1095, 315);
  setOuterSize(4290, 3855);

  Load = [this] {
    services::RecordTask(sys_, *this, "PFFiles");
    move(0, 0, width(), height());
    fill();
  };
  Command1.Click = [this] { unload(); };
  Deactivate = [this] { unload(); };
  Unload = [this](int&) {
    // The name goes back to the window still open that held it before, not to one closed
    // meanwhile.
    services::ForgetTask(sys_, *this);
  };
}

void PFFiles::fill() {
  const core::State& s = sys_.state;
  Label1.setCaption(rt::trim(s.PortfolioDataFolder));
  const std::string pf = rt::trim(s.CurrentPortfolio);
  // Without a portfolio the folder is still shown, but no file names are formed.
  if (pf.empty()) {
    setCaption("NO PORTFOLIO SELECTED");
    return;
  }
  setCaption(pf);
  Label6.setCaption(pf + ".Equ");
  Label3.setCaption(pf + ".div");
  Label7.setCaption(pf + ".opt");
  Label5.setCaption(pf + ".pro");
  Label8.setCaption(pf + ".dep");
  Label4.setCaption(pf + ".adj");
  if (s.BankOn) Label15.setCaption(BankFilesText(pf, s.LimitBanks != 0, s.BankCount));
  if (s.CashBookMode == -1) {
    Label21.setCaption(pf + ".CB");
    Label22.setCaption(pf + ".AL");
  }
}

}  // namespace maintenance
