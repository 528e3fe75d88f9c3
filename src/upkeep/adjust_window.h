#pragma once
// Adjust: a bonus issue, reconstruction, call or capital return applied to the marked purchase
// lots of one stock in the open portfolio, after a question, and logged in the portfolio's
// adjustments log.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/currency.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "services/belonging.h"
#include "upkeep/adjust.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace upkeep {

class Adjust : public ui::Form, public services::KeepsBelonging {
 public:
  // What its handlers may change (services::WindowBounds): the portfolio it read.
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  explicit Adjust(services::System& sys);

  ui::Label Label6{*this, "Label6"};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 2, 3, 4}};
  ui::TextBox Text5{*this, "Text5"};
  ui::Label Label7{*this, "Label7"};
  ui::Label Label8{*this, "Label8"};
  ui::TextBox Text4{*this, "Text4"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label13{*this, "Label13"};
  ui::Label Label11{*this, "Label11"};
  ui::Label Label14{*this, "Label14"};
  ui::Label Label12{*this, "Label12"};
  ui::Label Label15{*this, "Label15"};
  ui::Label Label16{*this, "Label16"};
  ui::Label Label9{*this, "Label9"};
  ui::Label Label10{*this, "Label10"};
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command5{*this, "Command5"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command7{*this, "Command7"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command6{*this, "Command6"};
  ui::Timer Timer1{*this, "Timer1"};

  void ClearAdj();
  void ListHoldings();
  void SumSelected();

 private:
  void chooseKind(int index);
  void codeEntered();
  void dateEntered();
  void clickSelect(int row);
  void selectAll();
  void makeAdjustments();
  void layoutGrids();
  ui::Font reportFont() const;
  bool ratioKind() const { return kind_ == AdjustKind::Bonus || kind_ == AdjustKind::Split; }
  std::string newUnitsText(double holding, bool selectAll) const;
  int lastRow() const { return SS1.maxRow(); }
  bool marked(int row) const;
  void refuse(const std::string& text, ui::Control& focus);

  services::System& sys_;
  core::State& state_;
  AdjustKind kind_ = AdjustKind::Bonus;
  std::string code_;
  rt::Currency ratioNew_, ratioHeld_, amount_;
  float unitsSelected_ = 0;
  bool loading_ = false;
  // The portfolio whose holdings the window lists: the adjustment goes into its files only.
  std::optional<services::Belonging> belongs_;
  // The lots the grid lists, row 2 on.
  std::vector<HeldLot> listed_;
};

}  // namespace upkeep
