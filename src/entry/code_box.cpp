// The code box of the data-entry window: the code looked up as the box is left, in the ASX
// codes list for equity and dividend entries and in the miscellaneous codes list otherwise; a
// known code is written back as listed with its name (and, for equities, its class and the
// portfolio's S.R.N), an unknown one is offered to the new-code dialog.
#include "core/dates_numbers.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "entry/pfdata_window.h"
#include "platform/files/record_file.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"

namespace entry {

namespace {
bool usesAsxList(const std::string& l) {
  return l == "B" || l == "S" || l == "D" || l == "Z" ||
         (l.size() == 1 && l[0] >= '1' && l[0] <= '9');
}

std::string todayText() { return core::ShortDate(rt::today()); }
}  // namespace

void PFData::codeLostFocus() {
  if (skipCodeCheck_) return;
  const std::string l = letter();
  const bool equity = usesAsxList(l);
  try {
    if (!rt::trim(Text1.text()).empty()) {
      const std::string selected = rt::upper(rt::trim(Text1.text()));
      if (equity) Text1.setText(selected);
      app().setMousePointer(ui::vbHourglass);
      bool found = false;
      if (equity) {
        files::RecordFile list(core::SharedList::AsxCodes(state_).path(),
                               core::ASXCodeRecord::kLength);
        const std::int64_t count = list.count();
        for (std::int64_t n = 1; n <= count && !found; ++n) {
          const auto record = core::ASXCodeRecord::read(list.read(n));
          if (rt::upper(rt::trim(record.Code)) != selected) continue;
          found = true;
          state_.PickedCode = record.Code;
          Text1.setText(record.Code);
          Label4.setCaption(rt::upper(rt::trim(record.Name)));
          std::string className;
          if (!rt::trim(record.IndClass).empty())
            className = core::IndustryClassName(state_, record.IndClass);
          Label3.setCaption(
              className.empty() || className == "unknown" ? "" : record.IndClass + " " + className);
          state_.EntryIndustry = record.IndClass;
        }
      } else {
        files::RecordFile list(core::SharedList::MiscCodes(state_).path(),
                               core::MisCodeRecord::kLength);
        const std::int64_t count = list.count();
        for (std::int64_t n = 1; n <= count && !found; ++n) {
          const auto record = core::MisCodeRecord::read(list.read(n));
          if (rt::trim(record.Code) != selected) continue;
          found = true;
          Text1.setText(record.Code);
          Label4.setCaption(rt::upper(rt::trim(record.Name)));
        }
      }
      app().setMousePointer(ui::vbDefault);
      if (!found) {
        newCode(equity, selected);
        return;
      }
      if (rt::trim(Text2.text()).empty()) {
        Text2.setText(todayText());
        Text2.setSelStart(0);
        Text2.setSelLength(static_cast<int>(Text2.text().size()));
      }
    }
    if (equity) {
      srnFromList_ = false;
      FindSRN(Text1.text());
    }
  } catch (...) {
    sys_.ShowError();
  }
  state_.EntryCode = Text1.text();
  if (!rt::trim(Text2.text()).empty()) {
    Text2.setSelStart(0);
    Text2.setSelLength(static_cast<int>(Text2.text().size()));
  }
  app().setMousePointer(ui::vbDefault);
}

// A code its list does not hold: the new-code dialog is offered (filled for an equity code
// from the master list), and the entry goes on at the date.
void PFData::newCode(bool equity, const std::string& code) {
  OfferNewCode(equity, code);
  if (rt::trim(Text2.text()).empty()) Text2.setText(todayText());
  state_.EntryCode = rt::upper(rt::trim(Text1.text()));
  Text2.SetFocus();
  app().setMousePointer(ui::vbDefault);
}

}  // namespace entry
