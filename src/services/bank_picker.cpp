#include "services/bank_picker.h"

#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "services/system.h"

namespace services {

bool AskForBank(System& sys, std::string_view portfolio, PickTarget target, bool modal) {
  // A picker left open by another asker (or another row) is closed first, handing back
  // nothing: each opening lists the chart it is asked for and may run modal.
  if (ui::Form* open = sys.app.find(kCashBookBankPicker)) {
    sys.pickers.cancel(kCashBookBankPicker);
    if (!open->unload()) return false;
  }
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
