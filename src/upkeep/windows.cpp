/*
 * Registers the equity upkeep windows with the system, each under a name and with a factory that
 * builds the window when it is called. Nothing is constructed during registration.
 */
#include "upkeep/windows.h"

#include <memory>

#include "services/system.h"
#include "upkeep/adjlist_window.h"
#include "upkeep/adjust_window.h"
#include "upkeep/code_change_window.h"
#include "upkeep/confirm_div_window.h"
#include "upkeep/findinv_window.h"
#include "upkeep/gains_window.h"
#include "upkeep/index_window.h"
#include "upkeep/trans_edit.h"

namespace upkeep {

// The factories keep a reference to sys rather than a copy, so sys must outlive every use of them.
// AdjList and TransEdit are given an empty task; the other six use their own name.
void DefineUpkeepWindows(services::System& sys) {
  sys.define<Adjust>({.name = "Adjust", .task = "Adjust", .sizing = {}},
                     [&sys] { return std::make_unique<Adjust>(sys); });
  sys.define<AdjList>({.name = "AdjList", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<AdjList>(sys); });
  sys.define<FindInv>({.name = "FindInv", .task = "FindInv", .sizing = {}},
                      [&sys] { return std::make_unique<FindInv>(sys); });
  sys.define<CodeChg>({.name = "CodeChg", .task = "CodeChg", .sizing = {}},
                      [&sys] { return std::make_unique<CodeChg>(sys); });
  sys.define<ConfirmDiv>({.name = "ConfirmDiv", .task = "ConfirmDiv", .sizing = {}},
                         [&sys] { return std::make_unique<ConfirmDiv>(sys); });
  sys.define<IndexNos>({.name = "IndexNos", .task = "IndexNos", .sizing = {}},
                       [&sys] { return std::make_unique<IndexNos>(sys); });
  sys.define<IndexUp>({.name = "IndexUp", .task = "IndexUp", .sizing = {}},
                      [&sys] { return std::make_unique<IndexUp>(sys); });
  // The factory passes only sys; the row to edit arrives afterwards through Fill.
  sys.define<TransEdit>({.name = "TransEdit", .task = {}, .sizing = {}},
                        [&sys] { return std::make_unique<TransEdit>(sys); });
}

}  // namespace upkeep
