#pragma once
// The bank balances report: the balance of each simple bank ledger (credits less debits over
// every item of its statement) and their total, for the accounts shared by every portfolio or
// for the open portfolio's own. The bank list and every statement are read before a row is
// laid; nothing is created.
#include "platform/ui/grid.h"

namespace core {
struct State;
class ErrorHost;
}  // namespace core

namespace reports {

struct BankReport {
  bool failed = false;  // a bank file could not be read (reported): no row laid
};

// Lays the report into `grid`, which holds its headings and one empty row; the per-portfolio
// layout puts the portfolio's name in place of the first heading. In cash-book mode nothing.
BankReport ShowBanks(const core::State& state, core::ErrorHost& errors, ui::Grid& grid);

}  // namespace reports
