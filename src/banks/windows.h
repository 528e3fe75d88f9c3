#pragma once
// Joins the simple bank ledgers to the running system: the bank accounts list BankList.
namespace services {
class System;
}

namespace banks {

void DefineBankWindows(services::System& sys);

}  // namespace banks
