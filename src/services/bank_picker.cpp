#include "services/bank_picker.h"

#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "services/system.h"

namespace services {

bool AskForBank(System& sys, std::string_view portfolio, PickTarget target, bool modal) {
  ui::Form* form = sys.app.form(kCashBookBankPicker);
  auto* picker = dynamic_cast<CashBookBankPicker*>(form);
  if (!form || !picker) return false;
  sys.pickers.ask(kCashBookBankPicker, std::move(target));
  sys.state.ChartOfAccountsFile = sys.state.PortfolioDataFolder + std::string(portfolio) + ".Coa";
  picker->listBanks(sys.state.ChartOfAccountsFile);
  if (modal) form->showModal();
  else form->show();
  return true;
}

}  // namespace services
