/*
 * Registers the property, deposits and expense descriptions windows with the system, each with a
 * factory that makes the window.
 */
#include "property/windows.h"

#include <memory>

#include "property/expense_list.h"
#include "property/list_window.h"
#include "services/sizing.h"
#include "services/system.h"

namespace property {

// The factories hold sys by reference, so it must outlive them. Each window is registered under
// the kName of its own class.
void DefinePropertyWindows(services::System& sys) {
  sys.define<Property>({.name = Property::kName,
                        .task = Property::kName,
                        .sizing = {services::fillRoom(), services::fullGrid("SS1")}},
                       [&sys] { return std::make_unique<Property>(sys); });
  sys.define<Deposits>({.name = Deposits::kName,
                        .task = Deposits::kName,
                        .sizing = {services::fillRoom(), services::fullGrid("SS1")}},
                       [&sys] { return std::make_unique<Deposits>(sys); });
  sys.define<PropExpList>({.name = PropExpList::kName},
                          [&sys] { return std::make_unique<PropExpList>(sys); });
}

}  // namespace property
