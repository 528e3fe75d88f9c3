/*
 * Tells the program about each market values window by giving it a name, its settings and a
 * factory that makes the window, and adds one command; no window is made here.
 */
#include "marketvalues/windows.h"

#include <memory>

#include "marketvalues/keyboard_entry.h"
#include "marketvalues/metastock_list.h"
#include "marketvalues/metastock_window.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_window.h"
#include "marketvalues/update_window.h"
#include "marketvalues/vekpath.h"
#include "services/sizing.h"
#include "services/system.h"

namespace marketvalues {

// The factories and the command keep a reference to sys, not a copy, so sys must outlive them.
// Call this before one of these windows is asked for.
void DefineMarketValuesWindows(services::System& sys) {
  // The one definition here that gives a task and sizing; the others leave both empty or at their
  // defaults.
  sys.define<MPrice>(
      {.name = MPrice::kName,
       .task = MPrice::kName,
       .sizing = {services::atLeft(), services::roomHeight(), services::stretch("SS1")}},
      [&sys] { return std::make_unique<MPrice>(sys); });
  sys.define<MVMsg>({.name = "MVMsg"}, [&sys] { return std::make_unique<MVMsg>(sys); });
  sys.define<OpenZerb>({.name = "OpenZerb"}, [&sys] { return std::make_unique<OpenZerb>(sys); });
  sys.define<SaveZerb>({.name = "SaveZerb"}, [&sys] { return std::make_unique<SaveZerb>(sys); });
  sys.define<MVUpdat1>({.name = MVUpdat1::kName, .task = {}, .sizing = {}},
                       [&sys] { return std::make_unique<MVUpdat1>(sys); });
  sys.define<MVKB>({.name = MVKB::kName, .task = {}, .sizing = {}},
                   [&sys] { return std::make_unique<MVKB>(sys); });
  sys.define<SMPath>({.name = SMPath::kName, .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<SMPath>(sys); });
  sys.define<MVText>({.name = MVText::kName, .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<MVText>(sys); });
  sys.define<MVNelro>({.name = MVNelro::kName, .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<MVNelro>(sys); });
  sys.define<VekPath>({.name = VekPath::kName, .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<VekPath>(sys); });
  // Registered by name, so that it can be run without including the header of the list builder.
  sys.commands["BuildMetaStockList"] = [&sys] { BuildMetaStockList(sys); };
}

}  // namespace marketvalues
