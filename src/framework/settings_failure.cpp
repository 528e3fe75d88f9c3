#include "framework/settings_failure.h"

#include "core/errors.h"
#include "core/settings.h"
#include "services/system.h"

namespace reports {

void ReportSharedIniFailure(services::System& sys) {
  bool ok = true;
  core::ShowError(sys.errors, {75, "Path/File access error"}, ok);
}

}  // namespace reports
