#include "reports/framework/windows.h"

#include <memory>

#include "reports/framework/pfonts.h"
#include "services/system.h"

namespace reports {

void DefineFrameworkWindows(services::System& sys) {
  sys.define<PFonts>({.name = "PFonts", .task = {}, .sizing = {}},
                     [&sys] { return std::make_unique<PFonts>(sys); });
}

}  // namespace reports
