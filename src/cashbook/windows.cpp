/*
 * Registers the cash book's windows with the running system, pairing a description of each with a
 * factory that builds it on demand. The chart and the cash book share one task and divide the
 * room's width between them, while the other windows carry no task or sizing of their own. Each
 * factory keeps a reference to the system, which must therefore outlive it.
 */
#include "cashbook/windows.h"

#include <memory>

#include "cashbook/bankrec_window.h"
#include "cashbook/cbbanklist_window.h"
#include "cashbook/coa_window.h"
#include "cashbook/glentry_window.h"
#include "cashbook/glsplit_window.h"
#include "services/sizing.h"
#include "services/system.h"

namespace cashbook {

void DefineCashBookWindows(services::System& sys) {
  // The chart first: the cash book is placed beside it.
  sys.define<COA>({.name = COA::kName,
                   .task = GLEntry::kTask,
                   .sizing = {services::roomHeight(), services::roomWidthShare(1, 3),
                              services::controlAtLeft("SS2")}},
                  [&sys] { return std::make_unique<COA>(sys); });
  // The shares 1/3 and 2/3 fill the width together: change one and the other must follow.
  sys.define<GLEntry>({.name = GLEntry::kName,
                       .task = GLEntry::kTask,
                       .sizing = {services::roomHeight(), services::roomWidthShare(2, 3),
                                  services::besidePrevious()}},
                      [&sys] { return std::make_unique<GLEntry>(sys); });
  sys.define<GLSplit>({.name = GLSplit::kName}, [&sys] { return std::make_unique<GLSplit>(sys); });
  sys.define<CBBankList>({.name = CBBankList::kName},
                         [&sys] { return std::make_unique<CBBankList>(sys); });
  // Its height follows the room as it opens; the main window's resizing leaves it be.
  sys.define<BankRecon>({.name = BankRecon::kName, .task = {}, .sizing = {}},
                        [&sys] { return std::make_unique<BankRecon>(sys); });
}

}  // namespace cashbook
