#include "banks/windows.h"

#include <memory>

#include "banks/banks_list_window.h"
#include "banks/banks_statement_window.h"
#include "services/sizing.h"
#include "services/system.h"

namespace banks {

void DefineBankWindows(services::System& sys) {
  sys.define<BankAC>({.name = BankAC::kName,
                      .task = BankAC::kName,
                      .sizing = {services::fillRoom(), services::fullGrid("SS1")}},
                     [&sys] { return std::make_unique<BankAC>(sys); });
  sys.define<BankList>({.name = BankList::kName}, [&sys] {
    auto list = std::make_unique<BankList>(sys);
    list->openStatement = [&sys](int bank, const BankDetails& details) {
      // A statement still open (the list kept beside it) is closed through its own question
      // first, so that its edits are saved or dropped by the person, never by the reload.
      if (auto* open = sys.app.find<BankAC>(); open && !open->unload()) return;
      if (auto* f = dynamic_cast<BankAC*>(sys.showForm(BankAC::kName))) f->Open(bank, details);
    };
    return list;
  });
}

}  // namespace banks
