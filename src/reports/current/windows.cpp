/*
 * Registers two report windows with the System by name, each with a factory that makes a new
 * window on demand.
 */
#include "reports/current/windows.h"

#include <memory>

#include "reports/current/bkginx.h"
#include "reports/current/costatus.h"
#include "services/sizing.h"
#include "services/system.h"

namespace reports {

void DefineCurrentStatusWindows(services::System& sys) {
  // The factory holds sys by reference, so the System must outlive it.
  sys.define<COStatus>(
      {.name = "COStatus",
       .task = "COStatus",
       .sizing = {services::fillRoom(), services::fullGrid("SS1"),
                  services::unlessReport("HowMuch", services::fullGrid("MSChart1", -1, "SS1"))}},
      [&sys] { return std::make_unique<COStatus>(sys); });
  // No task or sizing rules here, unlike COStatus.
  sys.define<BkgInx>({.name = "BkgInx", .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<BkgInx>(sys); });
}

}  // namespace reports
