#pragma once
// The transaction list editor's windows: the choosers TLType and TranCode, and DataList.
#include "txnlist/row_edit.h"

namespace services {
class System;
}

namespace txnlist {

// `editor` opens the equity edit dialog on a row (none: the edit command does nothing).
void DefineTxnListWindows(services::System& sys, RowEditor editor = {});

}  // namespace txnlist
