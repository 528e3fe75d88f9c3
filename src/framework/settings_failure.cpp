/*
 * Passes a batch of settings to one write of the shared ini; a failure is shown, not returned, so
 * callers carry on either way.
 */
#include "framework/settings_failure.h"

#include "core/errors.h"
#include "core/settings.h"
#include "services/system.h"

namespace reports {

void SaveSharedSettings(services::System& sys, const std::vector<core::Setting>& settings) {
  const std::string path = core::SharedIniPath();
  if (const auto failure = core::WriteSettings(path, settings))
    core::ShowSettingsNotSaved(sys.errors, *failure, {path});
}

}  // namespace reports
