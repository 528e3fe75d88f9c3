#pragma once
// Mortgage: the mortgage calculator, two loan calculators side by side (the monthly payment
// over a term, the number of months at a payment). It touches no portfolio data.
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace maintenance {

class Mortgage : public ui::Form {
 public:
  explicit Mortgage(services::System& sys);

  ui::Shape Shape1{*this, "Shape1"};
  ui::Shape Shape2{*this, "Shape2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label5{*this, "Label5"};
  ui::ControlArray<ui::Label> Label1{*this, "Label1", {0, 1, 2, 3, 4, 6, 7}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2, 3, 4, 5}};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label6{*this, "Label6"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1, 2}};

 private:
  void paymentOverTerm();
  void monthsAtPayment();
  // The box's number, or none after the person was told and sent back to the box.
  bool read(int box, double& value);
  void unexpected(const std::exception& e);

  services::System& sys_;
};

}  // namespace maintenance
