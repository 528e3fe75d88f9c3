#pragma once
// MVDelete, "Delete Market Value File/s": the market value files in date order, each with a
// tick; the ticked ones are deleted at once. Once a market values folder other than the one
// listed is in use, nothing is deleted and the change is named.
#include <string>
#include <vector>

#include "marketvalues/mv_names.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace marketvalues {

class MVDelete : public ui::Form {
 public:
  explicit MVDelete(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  // A check box per entry: Selected(i) is its tick, ListIndex the current entry.
  ui::ListBox List1{*this, "List1"};
  ui::ListBox List2{*this, "List2"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1}};

  // Lists the folder again, all unticked, the latest entry current.
  void ListMV();

 private:
  void deleteTicked();
  services::System& sys_;
  std::vector<MarketValueFile> files_;  // in List1's order
  std::string listedFrom_;              // the folder files_ were found in
};

}  // namespace marketvalues
