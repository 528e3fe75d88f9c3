/*
 * Shows the bank accounts of one chart of accounts and hands the chosen one back by its first
 * three characters. listBanks fills the list and preselects the first line; OK and a double click
 * both end in ok, which records the choice in EntryBank and with the pickers before it unloads,
 * because the Unload handler closes the request under the same name.
 */
#include "cashbook/cbbanklist_window.h"

#include "cashbook/bankrec.h"
#include "core/filetests.h"
#include "core/state.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"

namespace cashbook {

CBBankList::CBBankList(services::System& sys) : ui::Form(kName), sys_(sys) {
  setCaption("Cash Book Bank List");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  List1.move(45, 90, 3840, 3180);
  Command1.setCaption("OK");
  Command1.move(1170, 3375, 1365, 330);
  setOuterSize(4005, 3810);

  Load = [this] { services::CentreForm(*this); };
  Command1.Click = [this] { ok(); };
  List1.DblClick = [this] { ok(); };
  Unload = [this](int&) { sys_.pickers.close(kName); };
}

void CBBankList::listBanks(const std::string& chartPath) {
  List1.Clear();
  // A bank chosen earlier is no answer for this opening, whatever the chart holds.
  sys_.state.EntryBank.clear();
  std::string text;
  try {
    text = core::ReadIfPresent(chartPath);
  } catch (...) {
    // Reported; the list stays empty, so OK hands nothing back.
    sys_.ShowError();
    return;
  }
  if (text.empty()) {
    List1.AddItem(std::string(kNoBankAccounts));
    return;
  }
  for (std::string& line : BankAccountLines(text)) List1.AddItem(std::move(line));
  if (List1.listCount() > 0) List1.setListIndex(0);
}

void CBBankList::ok() {
  const int i = List1.listIndex();
  if (i >= 0 && i < List1.listCount()) {
    const std::string line = rt::trim(List1.List(i));
    // The notice for an empty chart is an ordinary list row, so its text has to be ruled out here.
    // A line "101 Cheque" hands back "101".
    if (line != kNoBankAccounts && line.size() > 3) {
      sys_.state.EntryBank = line.substr(0, 3);
      sys_.pickers.choose(kName, line.substr(0, 3));
    }
  }
  unload();
}

}  // namespace cashbook
