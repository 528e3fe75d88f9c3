#include "marketvalues/tool_windows.h"

#include <memory>

#include "marketvalues/mv_delete.h"
#include "marketvalues/mv_picker.h"
#include "marketvalues/static_window.h"
#include "services/system.h"

namespace marketvalues {

void DefineMarketValueToolWindows(services::System& sys) {
  // Its height follows the room as it opens; the main window's resizing leaves it be.
  sys.define<StaticMV>({.name = "StaticMV", .task = {}, .sizing = {}},
                       [&sys] { return std::make_unique<StaticMV>(sys); });
  sys.define<MVSel>({.name = services::kMarketValueFilePicker, .task = {}, .sizing = {}},
                    [&sys] { return std::make_unique<MVSel>(sys); });
  sys.define<MVDelete>({.name = "MVDelete", .task = {}, .sizing = {}},
                       [&sys] { return std::make_unique<MVDelete>(sys); });
}

}  // namespace marketvalues
