// The picture buttons of the data-entry window and the two procedures beside them: the
// expense categories of Combo1 and the dividend total.
#include <string>
#include <vector>

#include "core/filetests.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "entry/pfdata_window.h"
#include "lists/codes_window.h"
#include "lists/hin_window.h"
#include "lists/new_code.h"
#include "lists/srn_window.h"
#include "platform/files/text_file.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/bank_picker.h"
#include "services/picker.h"
#include "services/portfolio_list.h"
#include "services/system.h"

namespace entry {

namespace {
bool usesAsxList(const std::string& l) {
  return l == "B" || l == "1" || l == "2" || l == "3" || l == "S" || l == "Z" || l == "D";
}
}  // namespace

void PFData::codesListClick() {
  // A list left open closes first, handing its row back while it still picks for this window;
  // the code it leaves in the box is the one the list opens at.
  if (ui::Form* open = app().find("ASXList")) open->unload();
  skipCodeCheck_ = true;
  const bool misc = !usesAsxList(letter());
  const services::PickTarget boxes = lists::CodeBoxesTarget(
      *this, {&Text1, &Label4, &Label3, &Text2}, misc);
  // A picked code's class is the entry's class, as a looked-up code's is.
  lists::AskForCode(
      sys_, misc,
      services::PickTarget::handBack(Text1,
                                     [this, boxes, misc](const services::PickFields& f) {
                                       boxes.put(f);
                                       if (!misc && f.size() > 2) state_.EntryIndustry = f[2];
                                     }),
      !misc, {.print = true, .tools = true});
  skipCodeCheck_ = false;
}

// Another portfolio's list left open is closed as a list before this window asks it to pick; where it
// stays, nothing is picked and the box keeps what it holds.
void PFData::brokerClick() {
  if (!services::CloseOtherPortfolios(sys_, lists::BrokerH::kPickerName)) return;
  state_.BrokerNumber = rt::trim(Text16.text());
  state_.BrokerPickMode = true;
  state_.CallSource = "DataEntry";
  sys_.pickers.ask(lists::BrokerH::kPickerName, services::PickTarget::box(Text16));
  sys_.showForm(lists::BrokerH::kPickerName);
}

void PFData::bankClick() {
  if (state_.CashBookMode == -1) {
    services::AskForBank(sys_, rt::trim(state_.CurrentPortfolio), services::PickTarget::box(Text20),
                         false);
    return;
  }
  if (!state_.BankOn) return;
  sys_.pickers.ask("BankList", services::PickTarget::box(Text20));
  sys_.showForm("BankList");
}

void PFData::srnClick() {
  if (!services::CloseOtherPortfolios(sys_, lists::SRNO::kPickerName)) return;
  state_.CallSource = "DataEntry";
  sys_.pickers.ask(lists::SRNO::kPickerName, services::PickTarget::box(Text15));
  sys_.showModal(lists::SRNO::kPickerName);
  if (Text15.visible()) Text15.SetFocus();
}

void PFData::OfferNewCode(bool equity, const std::string& code) {
  lists::AskForNewCode(
      sys_, equity ? 1 : 2, code,
      services::PickTarget::handBack(*this, code, [this, equity](const services::PickFields& f) {
        if (!f.empty()) Text1.setText(f[0]);
        if (f.size() > 1) Label4.setCaption(f[1]);
        if (equity && f.size() > 2) Label3.setCaption(f[2]);
      }));
}

void PFData::LoadExpenseTypes() {
  const std::string l = letter();
  if (l == "I") {
    Combo1.Clear();
    for (const char* item : {" ", "Bank Charges", "Other Costs"}) Combo1.AddItem(item);
    Combo1.setListIndex(0);
  } else if (l == "E") {
    const std::string path = core::SharedList::Expenses(state_).path();
    bool listed = false;
    try {
      listed = !core::ReadIfPresent(path).empty();
    } catch (...) {
      // A list whose look was refused is told; the program's own categories do not stand in
      // for the ones it holds.
      sys_.ShowError();
      Combo1.Clear();
      Combo1.AddItem("  ");
      return;
    }
    if (listed) {
      Combo1.Clear();
      Combo1.AddItem("  ");
      std::vector<std::string> items;
      try {
        files::TextReader reader(path);
        while (!reader.eof()) {
          std::string item = rt::trim(reader.itemView());
          if (!item.empty()) items.push_back(std::move(item));
        }
      } catch (...) {
        // A list that cannot be read leaves the items read so far, and is told: never a list
        // of no types.
        Combo1.AddItems(std::move(items));
        sys_.ShowError();
        return;
      }
      Combo1.AddItems(std::move(items));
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
