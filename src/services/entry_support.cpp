/*
 * Checks typed numbers, handles Enter in number boxes and empties the data-entry window after a
 * save. The key handler leaves the box's text and the verdict in the shared state, so both outlast
 * the key press.
 */
#include "services/entry_support.h"

#include <stdexcept>

#include "core/entry.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "services/system.h"

namespace services {

void ValidateNumeric(System& sys, const std::string& value, int& ok) {
  ok = -1;
  if (core::EntryIsNumeric(value)) return;
  sys.app.Beep();
  ok = 0;
  sys.app.MsgBox(" Data must be numeric ", ui::vbOKOnly, " Data Input ");
}

void NumberBoxKeyPress(System& sys, ui::TextBox& box, int& keyAscii) {
  if (keyAscii != ui::key::Return) return;
  core::State& s = sys.state;
  s.InputValue = box.text();
  s.ValidInput = -1;
  // An empty box skips the check, so the -1 set above stands and Enter moves on.
  if (!box.text().empty()) ValidateNumeric(sys, s.InputValue, s.ValidInput);
  // A refused number leaves the key to the box, which beeps at it too.
  if (s.ValidInput == 0) return;
  keyAscii = 0;
  sys.app.SendKeys("{TAB}");
}

void ClearPFDataBoxes(System& sys) {
  ui::Form* form = sys.app.find(kDataEntryWindow);
  if (!form) return;
  // DataEntryBoxes does not derive from ui::Form, so this casts sideways within the window object
  // and gives null when the window does not implement it.
  auto* entry = dynamic_cast<DataEntryBoxes*>(form);
  if (!entry) throw std::logic_error(form->name() + " is not the data-entry window");
  entry->entryBox(3).setText(sys.state.DividendReinvest ? "Div Reinvest" : "");
  for (int n :
       {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27})
    entry->entryBox(n).setText("");
  ui::Label& total = entry->dividendTotal();
  total.setCaption("");
  total.Refresh();
}

}  // namespace services
