#pragma once
// MVSel, "Market Prices Selection": the market value files of the market values folder in
// date order, the latest selected. A report asks it for a file through PickMarketValueFile
// and gets back only what the person chose with Select or a double click on an entry; Close
// and the close box hand back nothing, whatever entry was clicked. Close alone leaves
// DialogCode 9, so that a caller reading it gives up; after the close box the caller has no
// file, as when the folder holds none. The main menu's "Add Static Market Values to MV file"
// opens it modeless to merge the static values into one file after another.
#include <optional>
#include <string>
#include <vector>

#include "marketvalues/mv_names.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "services/market_value_window.h"

namespace services {
class System;
}

namespace marketvalues {

struct PickedMarketValueFile {
  std::string name;              // the file's name as stored
  std::optional<rt::Date> date;  // the date its name spells (none for "Test.mv")
};

class MVSel : public ui::Form, public services::MarketValueFileWindow {
 public:
  explicit MVSel(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ListBox List2{*this, "List2"};
  ui::ListBox List1{*this, "List1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command4{*this, "Command4"};

  void setUpForStaticValues() override;
  // Lists the folder again and selects the latest entry.
  void ShowMV();
  // Where the choice of this opening goes (the caller's, living until the window unloads).
  void handBackTo(std::optional<PickedMarketValueFile>* target) { target_ = target; }

 private:
  void select();
  void addStatic();
  services::System& sys_;
  std::vector<MarketValueFile> files_;  // in List2's order
  bool filesListed_ = false;
  std::optional<int> choice_;  // the entry the person chose
  std::optional<PickedMarketValueFile>* target_ = nullptr;
};

// Loads the picker with the caller's prompt and its colour, shows it modal and answers the
// file chosen, or nothing.
std::optional<PickedMarketValueFile> PickMarketValueFile(services::System& sys,
                                                         const std::string& prompt,
                                                         ui::Color colour = ui::rgb(255, 0, 0));

}  // namespace marketvalues
