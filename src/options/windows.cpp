#include "options/windows.h"

#include <memory>

#include "options/optbuys_window.h"
#include "options/optdata_window.h"
#include "options/opttrans_window.h"
#include "services/sizing.h"
#include "services/system.h"

namespace options {

void DefineOptionsWindows(services::System& sys) {
  sys.define<OptData>({.name = OptData::kName, .task = OptData::kTask, .sizing = {}},
                      [&sys] { return std::make_unique<OptData>(sys); });
  sys.define<OptBuys>({.name = OptBuys::kName, .task = "", .sizing = {}},
                      [&sys] { return std::make_unique<OptBuys>(sys); });
  // The options list takes the room as it opens; the main window's resizing leaves it be.
  sys.define<OptTrans>({.name = OptTrans::kName, .task = {}, .sizing = {}},
                       [&sys] { return std::make_unique<OptTrans>(sys); });
}

}  // namespace options
