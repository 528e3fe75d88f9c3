#include "marketvalues/tool_windows.h"

#include <memory>

#include "marketvalues/mv_delete.h"
#include "marketvalues/mv_picker.h"
#include "marketvalues/static_window.h"
#include "services/system.h"

namespace marketvalues {

void DefineMarketValueToolWindows(services::System& sys) {
  sys.define<StaticMV>({.name = "StaticMV", .task = "StaticMV", .sizing = {services::roomHeight()}},
                       [&sys] { return std::make_unique<StaticMV>(sys); });
  sys.define<MVSel>({.name = services::kMarketValueFilePicker, .task = {}, .sizing = {}},
                    [&sys] { return std::make_unique<MVSel>(sys); });
  sys.define<MVDelete>({.name = "MVDelete", .task = {}, .sizing = {}},
                       [&sys] { return std::make_unique<MVDelete>(sys); });
}

}  // namespace marketvalues
