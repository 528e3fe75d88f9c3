#pragma once
// CBBankList, "Cash Book Bank List": the bank accounts (101 to 199) of a portfolio's chart of
// accounts, for the windows that need one in cash-book mode. They open it through
// services::AskForBank; only OK or a double click on an account hands the account back, to the
// asker's registered target; the close box hands back nothing.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "services/bank_picker.h"

namespace services {
class System;
}

namespace cashbook {

class CBBankList : public ui::Form, public services::CashBookBankPicker {
 public:
  static constexpr const char* kName = services::kCashBookBankPicker;
  explicit CBBankList(services::System& sys);

  ui::ListBox List1{*this, "List1"};
  ui::CommandButton Command1{*this, "Command1"};

  void listBanks(const std::string& chartPath) override;

 private:
  void ok();
  services::System& sys_;
};

}  // namespace cashbook
