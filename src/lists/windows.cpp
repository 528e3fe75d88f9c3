#include "lists/windows.h"

#include <memory>

#include "lists/brokers_window.h"
#include "lists/codes_tools.h"
#include "lists/codes_window.h"
#include "lists/divheads_window.h"
#include "lists/hin_window.h"
#include "lists/industry_classes.h"
#include "lists/new_code.h"
#include "lists/report_groups.h"
#include "lists/srn_window.h"
#include "lists/stoploss_window.h"
#include "platform/ui/application.h"
#include "services/sizing.h"
#include "services/system.h"

namespace lists {

void DefineListWindows(services::System& sys) {
  ui::Application& app = sys.app;
  app.define<BrokerH>("BrokerH", [&sys] { return std::make_unique<BrokerH>(sys); });
  app.define<Broker1>("Broker1", [&sys] { return std::make_unique<Broker1>(sys); });
  app.define<DivHeads>("DivHeads", [&sys] { return std::make_unique<DivHeads>(sys); });
  app.define<SpLoss>("SpLoss", [&sys] { return std::make_unique<SpLoss>(sys); });
  app.define<SRNO>("SRNO", [&sys] { return std::make_unique<SRNO>(sys); });
  sys.define<Broker3>({.name = "Broker3", .task = {}, .sizing = {}},
                      [&sys] { return std::make_unique<Broker3>(sys); });
  // While the classifications are open the main window sets them and the groupings side by side.
  sys.define<IndClassQEL>(
      {.name = "IndClassQEL", .task = "IndClassQEL", .sizing = {services::tileChildren()}},
      [&sys] { return std::make_unique<IndClassQEL>(sys); });
  sys.define<ReportGPS>({.name = "ReportGPS", .task = {}, .sizing = {}},
                        [&sys] { return std::make_unique<ReportGPS>(sys); });
  sys.define<ASXList>({.name = "ASXList", .task = "", .sizing = {}},
                      [&sys] { return std::make_unique<ASXList>(sys); });
  sys.define<MasterUp>({.name = "MasterUp", .task = "", .sizing = {}},
                       [&sys] { return std::make_unique<MasterUp>(sys); });
  sys.define<NewASX>({.name = "NewASX", .task = "", .sizing = {}},
                     [&sys] { return std::make_unique<NewASX>(sys); });
}

}  // namespace lists
