#pragma once
// TLType: which transaction list to show (equities and dividends, deposits, property, options)
// and whether all transactions or a date range. TranCode: the codes of the portfolio's trading
// and dividend files, to show the list of one code; it stays open behind the list it opened.
// Both hand their choice to the list windows through the shared variables only.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}
namespace core {
struct State;
}

namespace txnlist {

class TLType : public ui::Form {
 public:
  static constexpr const char* kName = "TLType";
  explicit TLType(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::OptionButton Option3{*this, "Option3"};
  ui::OptionButton Option4{*this, "Option4"};
  ui::Shape Shape1{*this, "Shape1"};
  ui::Shape Shape2{*this, "Shape2"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void chooseKind(bool keepTick);
  void applyTick();
  void ok();
  bool range();
  services::System& sys_;
  core::State& state_;
};

class TranCode : public ui::Form {
 public:
  static constexpr const char* kName = "TranCode";
  explicit TranCode(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ListBox List1{*this, "List1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void listCodes();
  void ok();
  services::System& sys_;
  core::State& state_;
};

// A file of the portfolio has data when it exists and holds at least one byte; a look that
// was refused (another account's link on the way) throws.
bool HasData(const core::State& state, const std::string& fileName);

}  // namespace txnlist
