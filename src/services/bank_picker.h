#pragma once
// What the windows that ask for a cash-book bank account need of the cash book's bank picker,
// which belongs to the cash book: the picker implements CashBookBankPicker, and the askers
// open it through AskForBank, naming the portfolio whose chart it lists and where the pick goes.
#include <string>
#include <string_view>

#include "services/picker.h"

namespace services {

class System;

// The name the cash-book bank picker is defined and picks under.
inline constexpr const char* kCashBookBankPicker = "CBBankList";

class CashBookBankPicker {
 public:
  virtual ~CashBookBankPicker() = default;
  // Lists the bank accounts of the chart at `chartPath`.
  virtual void listBanks(const std::string& chartPath) = 0;
};

// Opens the picker, modal or modeless, over `portfolio`'s chart of accounts; its OK or a double
// click hands the three-digit account number to `target` and to EntryBank. False when the
// picker is not part of the program.
bool AskForBank(System& sys, std::string_view portfolio, PickTarget target, bool modal);

}  // namespace services
