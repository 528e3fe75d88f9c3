#pragma once
// IndexUp: the update of index numbers and gains in the sold and held parcels of one portfolio
// or of every portfolio.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace upkeep {

class IndexUp : public ui::Form {
 public:
  explicit IndexUp(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::ListBox List1{*this, "List1"};
  ui::Label Label6{*this, "Label6"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  void UpdateIndexAndGains();

 private:
  void listPortfolios();

  services::System& sys_;
  core::State& state_;
  std::string chosen_;
  bool unlisted_ = false;  // the data folder could not be listed
};

}  // namespace upkeep
