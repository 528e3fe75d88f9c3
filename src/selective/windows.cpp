/*
 * Registers the period dialog and the lists window with the system, each under its own name and
 * with a factory that builds it on demand.
 */
#include "selective/windows.h"

#include <memory>

#include "selective/broker_list.h"
#include "selective/datalstx_window.h"
#include "selective/events.h"
#include "selective/history_list.h"
#include "selective/thtype.h"
#include "services/sizing.h"
#include "services/system.h"

namespace selective {

void DefineSelectiveWindows(services::System& sys) {
  // Both factories hold `sys` by reference, so it must outlive every call to them.
  sys.define<THType>({.name = THType::kName}, [&sys] { return std::make_unique<THType>(sys); });
  sys.define<DataLstX>(
      {.name = DataLstX::kName,
       .task = DataLstX::kTask,
       .sizing = {services::fillRoom(), services::fullGrid("SS1", 0), services::stretch("SS1", 1)}},
      [&sys] {
        return std::make_unique<DataLstX>(
            sys, TradingBuilders{BuildTradingEvents, LoadTradingEvents, LoadTradingByBroker});
      });
}

}  // namespace selective
