#include "upkeep/windows.h"

#include <memory>

#include "services/system.h"
#include "upkeep/adjlist_window.h"
#include "upkeep/adjust_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/trans_edit.h"

namespace upkeep {

void DefineUpkeepWindows(services::System& sys) {
  sys.define<Adjust>({.name = "Adjust", .task = "Adjust", .sizing = {}},
                     [&sys] { return std::make_unique<Adjust>(sys); });
  sys.define<AdjList>({.name = "AdjList", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<AdjList>(sys); });
  sys.define<FindInv>({.name = "FindInv", .task = "FindInv", .sizing = {}},
                      [&sys] { return std::make_unique<FindInv>(sys); });
  sys.define<TransEdit>({.name = "TransEdit", .task = {}, .sizing = {}},
                        [&sys] { return std::make_unique<TransEdit>(sys); });
}

}  // namespace upkeep
