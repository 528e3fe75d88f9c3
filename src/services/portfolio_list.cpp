#include "services/portfolio_list.h"

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "services/belonging.h"
#include "services/system.h"
#include "services/tasks.h"

namespace services {

bool CloseOtherPortfolios(System& sys, std::string_view window) {
  ui::Form* open = sys.app.find(std::string(window));
  auto* list = dynamic_cast<PortfolioList*>(open);
  const Belonging* read = list ? list->belonging() : nullptr;
  if (!read) return true;
  const std::string why = read->unselected(sys);
  if (why.empty()) return true;
  // Its close gives the menus back as a list's does (a failed save among them); a window that
  // asks for a pick holds them off, and keeps them so.
  const bool menusOff = MenusAreOff(sys);
  const bool closed = !list->staysFor(why) && open->unload();
  if (menusOff && !MenusAreOff(sys)) MenusOff(sys);
  return closed;
}

}  // namespace services
