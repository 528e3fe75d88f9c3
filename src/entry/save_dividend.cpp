#include "entry/savers.h"

namespace entry {

// Placeholder until the saver lands: the window can be built and driven against it.
Outcome SaveDividend(core::State&, core::ErrorHost& errors, const Shown&) {
  errors.showMessage("This transaction cannot be saved yet", "Data Entry");
  return {};
}

}  // namespace entry
