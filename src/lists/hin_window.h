#pragma once
// BrokerH: the H.I.N list of the selected portfolio, six rows of an H.I.N and its broker code.
// Opened from the main menu as a plain list (BrokerPickMode false), or as a picker by the
// data-entry window (CallSource "DataEntry", its broker box), the options entry window
// ("OptEntry") and the transaction list editor ("TransList", the active cell of its grid),
// which ask a picking session under kPickerName for that box or cell and set BrokerNumber to
// the slot they hold and BrokerPickMode true. The chosen slot number is handed back only by
// "Save/Close", once the pairs are saved; any other close hands back nothing.
//
// Broker1: the details of the broker of one row, kept in "brokers.dat"; opened by "Show
// Details" of the H.I.N list after DetailBrokerCode, DetailHin and CallerCode are set.
#include <optional>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "services/belonging.h"
#include "services/portfolio_list.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

class BrokerH : public ui::Form, public services::PortfolioList {
 public:
  explicit BrokerH(services::System& sys);
  static constexpr const char* kPickerName = "BrokerH";

  ui::Label Label3{*this, "Label3"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::Label> Label4{*this, "Label4", {0, 1, 2, 3, 4, 5}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2, 3, 4, 5}};
  ui::ControlArray<ui::TextBox> Text2{*this, "Text2", {0, 1, 2, 3, 4, 5}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command3{*this, "Command3"};

  // The row the window works on (the box last entered, clicked or changed), 0 to 5.
  int chosenRow() const { return chosen_ < 0 ? 0 : chosen_; }
  bool changed() const { return changed_; }
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  // Pairs typed, or a broker's details window open over a row: only Save/Close ends them.
  bool staysFor(const std::string& why) override;

 private:
  void showDetails();
  void saveClose();
  enum class Written { saved, kept, dropped };
  Written writeOwnFile();
  void writeChoice(int slot);
  services::System& sys_;
  core::State& state_;
  std::optional<services::Belonging> belongs_;  // the portfolio whose pairs are shown
  bool changed_ = false;
  // Typed since the list was read (the read's own filling sets changed_ too): only that is lost
  // by a close that does not save.
  bool typed_ = false;
  bool unread_ = false;  // the list could not be read: nothing is saved or handed back
  int chosen_ = -1;
  bool firstActivation_ = false;
};

class Broker1 : public ui::Form {
 public:
  explicit Broker1(services::System& sys);

  ui::Label Label8{*this, "Label8"};
  ui::Label Label10{*this, "Label10"};
  ui::Label Label9{*this, "Label9"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label6{*this, "Label6"};
  ui::Label Label7{*this, "Label7"};
  ui::TextBox Text2{*this, "Text2"};
  ui::TextBox Text3{*this, "Text3"};
  ui::TextBox Text4{*this, "Text4"};
  ui::TextBox Text5{*this, "Text5"};
  ui::TextBox Text6{*this, "Text6"};
  ui::TextBox Text7{*this, "Text7"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  void saveClose();
  services::System& sys_;
  core::State& state_;
  bool closing_ = false;
};

}  // namespace lists
