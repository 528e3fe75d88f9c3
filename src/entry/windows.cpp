/*
 * Registers the five data-entry windows with the system, each under its own kName and with a
 * factory that builds the window when called. The factories hold `sys` by reference, so it must
 * outlive them.
 */
#include "entry/windows.h"

#include <memory>

#include "entry/buylist_window.h"
#include "entry/inst_list_window.h"
#include "entry/inst_type.h"
#include "entry/pfdata_window.h"
#include "entry/shorts_window.h"
#include "services/system.h"

namespace entry {

void DefineEntryWindows(services::System& sys) {
  // Only this window names a task and a fixed size.
  sys.define<PFData>(
      {.name = PFData::kName, .task = PFData::kName, .sizing = {services::fixedSize(5835, 8160)}},
      [&sys] { return std::make_unique<PFData>(sys); });
  sys.define<BuyList>({.name = BuyList::kName}, [&sys] { return std::make_unique<BuyList>(sys); });
  sys.define<Shorts>({.name = Shorts::kName}, [&sys] { return std::make_unique<Shorts>(sys); });
  sys.define<InstList>({.name = InstList::kName},
                       [&sys] { return std::make_unique<InstList>(sys); });
  sys.define<InstType>({.name = InstType::kName},
                       [&sys] { return std::make_unique<InstType>(sys); });
}

}  // namespace entry
