#include "banks/windows.h"

#include <memory>

#include "banks/banks_list_window.h"
#include "services/system.h"

namespace banks {

void DefineBankWindows(services::System& sys) {
  sys.define<BankList>({.name = BankList::kName},
                       [&sys] { return std::make_unique<BankList>(sys); });
}

}  // namespace banks
