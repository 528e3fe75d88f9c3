/*
 * Lets the user pick a financial-year layout and shows the current and last year's dates it gives.
 * The list position is itself the layout number, held in the shared state and written to the
 * shared settings when the window unloads.
 */
#include "shell/finyear_window.h"

#include "core/finyear.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/runtime/parse.h"
#include "services/placement.h"
#include "shell/services.h"

namespace shell {

// Reads day and month as numbers to drop leading zeros, so "01/07/2023" gives "1/7/23"; text that
// is not ten characters long comes back unchanged.
std::string shortYearDate(const std::string& date) {
  if (date.size() != 10) return date;
  return std::to_string(static_cast<int>(rt::val(date.substr(0, 2)))) + "/" +
         std::to_string(static_cast<int>(rt::val(date.substr(3, 2)))) + "/" + date.substr(8, 2);
}

DefFY::DefFY(System& sys) : ui::Form("DefFY"), sys_(sys) {
  setCaption("Define Financial Year");
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4680, 2520);
  Combo1.setStyle(ui::ComboBox::DropDownList);
  Combo1.move(240, 240, 4095, 315);
  // The order of these names matters: a name's position is the number stored as FinYearType.
  for (std::string_view name : core::kFinYearTypeNames) Combo1.AddItem(std::string(name));
  Label3[0].setCaption("Current Year");
  Label3[0].move(240, 840, 1215, 255);
  Label1.move(1560, 840, 2775, 255);
  Label3[1].setCaption("LastYear");
  Label3[1].move(240, 1200, 1215, 255);
  Label2.move(1560, 1200, 2775, 255);
  Command1.setCaption("Save");
  Command1.move(1680, 1680, 1215, 375);

  Load = [this] {
    PlaceOverMain(sys_, *this);
    // A hand-edited layout outside the list counts as July to June, which is shown (and
    // stored on closing) so that the window never shows one layout and keeps another.
    const int type = sys_.state.FinYearType;
    Combo1.setListIndex(type >= 0 && type < Combo1.listCount() ? type : 0);
  };
  Combo1.Click = [this] {
    core::State& s = sys_.state;
    s.FinYearType = Combo1.listIndex();
    // Must run after the type is set and before the captions, which read the dates from the state.
    core::FinancialYearDates(s);
    Label1.setCaption(shortYearDate(s.FinYearStart) + " to " + shortYearDate(s.FinYearEnd));
    Label2.setCaption(shortYearDate(s.LastFinYearStart) + " to " + shortYearDate(s.LastFinYearEnd));
    Label1.Refresh();
    Label2.Refresh();
  };
  Command1.Click = [this] {
    sys_.state.FinYearType = Combo1.listIndex();
    unload();
  };
  Unload = [this](int&) {
    // Runs however the window is closed, not just by Save. A failed write is reported but does not
    // stop the close, and the layout stays in force in the state.
    if (!core::WriteSharedIni("QELDefault", "FinYear", std::to_string(sys_.state.FinYearType))) {
      bool ok = true;
      core::ShowError(sys_.errors, {75, "Path/File access error"}, ok);
    }
  };
}

}  // namespace shell
