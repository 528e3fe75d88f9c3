/*
 * Shows candidate purchases as rows of text and hands the chosen record number, or the
 * cancellation, back through callbacks the caller sets. Row 0 holds the column headings, so valid
 * choices start at 1, and both the click warning and ok() refuse row 0. Fill() replaces the rows,
 * and ok() reads the record number back out of the selected one.
 */
#include "entry/inst_list_window.h"

#include <cmath>

#include "core/dates_numbers.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"

namespace entry {

namespace {
constexpr const char* kTitle = "Select Initial Transaction";

std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
}  // namespace

InstList::InstList(services::System& sys) : ui::Form(kName), sys_(sys) {
  setBorderStyle(ui::bsFixedDialog);
  move(0, 0, 5400, 4200);
  Label1.setCaption("Select the initial purchase to which this instalment applies, then click OK");
  Label1.move(120, 120, 5040, 495);
  List1.setFont({.name = "Courier", .size = 9.75});
  List1.move(120, 720, 5040, 2520);
  Command1.setCaption("OK");
  Command1.move(960, 3360, 1335, 375);
  Command2.setCaption("Cancel");
  Command2.move(3000, 3360, 1335, 375);
  Load = [this] { services::CentreForm(*this); };
  Command1.Click = [this] { ok(); };
  List1.DblClick = [this] { ok(); };
  List1.Click = [this] {
    if (List1.listIndex() <= 0 || List1.listIndex() >= List1.listCount())
      app().MsgBox("Cannot select this item", ui::vbOKOnly, kTitle);
  };
  Command2.Click = [this] { cancel(); };
  // The close box only closes: no purchase is chosen, and what the person typed stays for them
  // to mend or save (the save then tells them no initial purchase was chosen).
}

void InstList::Fill(const std::string& code, const std::vector<Candidate>& candidates) {
  setCaption("Current Instalments for " + rt::trim(code));
  List1.Clear();
  List1.AddItem("Date" + std::string(8, ' ') + "Qty" + std::string(9, ' ') + "Rec");
  for (const Candidate& c : candidates) {
    const std::string date = core::ShortDate(c.buyDate, core::IfNoDate::Blank);
    // Rounds to two decimals: 12.345678 becomes 1234.5678, then 1235, then 12.35.
    const std::string units = rt::trim(rt::str(std::round(c.units * 100) / 100));
    List1.AddItem(PadTo(date, 12) + PadTo(units, 12) + std::to_string(c.record));
  }
  // With no candidates the heading stands alone and no row is selected here.
  if (List1.listCount() > 1) List1.setListIndex(1);
}

void InstList::ok() {
  const int i = List1.listIndex();
  if (i <= 0 || i >= List1.listCount()) {
    app().MsgBox("Invalid selection", ui::vbOKOnly, kTitle);
    return;
  }
  // The record number is what follows the row's last space, so a row ending in "500" and "42"
  // yields 42. That column must stay last.
  const std::string line = rt::trim(List1.List(i));
  const std::int64_t record = std::stoll(line.substr(line.find_last_of(' ') + 1));
  // Copied before unload(), so the call does not depend on the window's own member once it has
  // closed.
  auto tell = onChoose;
  unload();
  if (tell) tell(record);
}

void InstList::cancel() {
  auto then = onCancel;
  unload();
  if (then) then();
}

}  // namespace entry
