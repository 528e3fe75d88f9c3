// The picture buttons of the data-entry window and the two procedures beside them: the
// expense categories of Combo1 and the dividend total.
#include "core/filetests.h"
#include "core/state.h"
#include "entry/pfdata_window.h"
#include "lists/hin_window.h"
#include "lists/srn_window.h"
#include "platform/files/text_file.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/picker.h"
#include "services/system.h"

namespace entry {

namespace {
bool usesAsxList(const std::string& l) {
  return l == "B" || l == "1" || l == "2" || l == "3" || l == "S" || l == "Z" || l == "D";
}
}  // namespace

void PFData::codesListClick() {
  skipCodeCheck_ = true;
  const bool asx = usesAsxList(letter());
  sys_.pickers.ask(asx ? "ASXList" : "Miscodes", services::PickTarget::box(Text1));
  sys_.showForm(asx ? "ASXList" : "Miscodes");
  skipCodeCheck_ = false;
}

void PFData::brokerClick() {
  state_.BrokerNumber = rt::trim(Text16.text());
  state_.BrokerPickMode = true;
  state_.CallSource = "DataEntry";
  sys_.pickers.ask(lists::BrokerH::kPickerName, services::PickTarget::box(Text16));
  sys_.showForm(lists::BrokerH::kPickerName);
}

void PFData::bankClick() {
  // The bank lists belong to the cash book and the bank accounts, which are not part of the
  // system yet: the bank number is typed meanwhile.
  if (state_.CashBookMode == -1 || state_.BankOn) app().MsgBox(kNoBankList, ui::vbOKOnly, "BANK");
}

void PFData::srnClick() {
  state_.CallSource = "DataEntry";
  sys_.pickers.ask(lists::SRNO::kPickerName, services::PickTarget::box(Text15));
  sys_.showModal(lists::SRNO::kPickerName);
  if (Text15.visible()) Text15.SetFocus();
}

bool PFData::OfferNewCode(const std::string& code, const std::string& name,
                          const std::string& industry) {
  // The new-code dialog comes with the codes list window; until then the typed code stays.
  (void)code;
  (void)name;
  (void)industry;
  return sys_.showModal("NewASX");
}

void PFData::LoadExpenseTypes() {
  const std::string l = letter();
  if (l == "I") {
    Combo1.Clear();
    for (const char* item : {" ", "Bank Charges", "Other Costs"}) Combo1.AddItem(item);
    Combo1.setListIndex(0);
  } else if (l == "E") {
    const std::string path = state_.SystemFolder + "PropExp.lst";
    if (core::FileHasData(path)) {
      Combo1.Clear();
      Combo1.AddItem("  ");
      try {
        files::TextReader reader(path);
        while (!reader.eof()) {
          const std::string item = rt::trim(reader.itemView());
          if (!item.empty()) Combo1.AddItem(item);
        }
      } catch (...) {
        // A list that cannot be read leaves the items read so far.
      }
    } else {
      Combo1.Clear();
      for (const char* item :
           {" ", "Adjustments", "Advertising", "Agents Fees", "Bank Charges", "Other"})
        Combo1.AddItem(item);
      Combo1.setListIndex(0);
    }
  }
}

void PFData::ShowDividendTotal() {
  rt::Currency total = state_.EntryFranked + state_.EntryUnfranked - state_.EntryWithholdingTax;
  if (state_.ExtendedDividends == 1)
    for (int i = 0; i < 10; ++i)
      if (rt::val(state_.ExtendedDividendHeadings[i][1]) == 1)
        total += state_.EntryExtendedAmounts[i];
  state_.EntryDividendTotal = total;
  Label32.setCaption(rt::format(total, "########.00"));
  Label32.Refresh();
}

}  // namespace entry
