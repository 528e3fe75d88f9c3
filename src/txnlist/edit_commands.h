#pragma once
// The editing half of the list editor joined to its window: in-cell editing and the pickers of
// the trading grid, the industry-class box, the right-click Edit menu, and the commands Delete
// Row, Move, Edit Selected Transaction, Print, Print Adjustments and Show Adjustments.

namespace services {
class System;
}

namespace txnlist {

class DataList;

// Attaches to a window just made; what it attaches lives as long as the window.
void AttachListEditing(DataList& window, services::System& sys);

}  // namespace txnlist
