#pragma once
// combine: chooses the portfolios to combine (the COMBINE LIST) and the existing portfolio
// that receives them, then runs the combine (maintenance/combine.h) under the destination's
// lock. After a completed run the destination is the selected portfolio; a refusal, a Cancel
// or a failure leaves the selection and the status panel as they were.
#include <string>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace maintenance {

class Combine : public ui::Form {
 public:
  explicit Combine(services::System& sys);

  ui::Label Label8{*this, "Label8"};
  ui::Label Label1{*this, "Label1"};
  ui::Shape Shape1{*this, "Shape1"};
  ui::Shape Shape2{*this, "Shape2"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label5{*this, "Label5"};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1}};
  ui::ListBox List1{*this, "List1"};
  ui::ListBox List2{*this, "List2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::Label Label6{*this, "Label6"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command4{*this, "Command4"};

 private:
  void start();
  void choosingSources();
  void portfolioClicked();
  void combineListClicked();
  void combineTo();
  void combineAsSelected();
  // The run once confirmed; false when it did not complete (the window stays open).
  bool run(const std::vector<std::string>& sources, const std::string& destination);
  void showSelectedPortfolio();
  bool inCombineList(const std::string& name, bool ignoreCase) const;
  void close();

  services::System& sys_;
};

}  // namespace maintenance
