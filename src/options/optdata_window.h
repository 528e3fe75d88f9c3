#pragma once
// OptData: the entry of one put or call option transaction of the open portfolio. Thirteen
// types (bought, sold, written, bought back, exercised, expired); the boxes keep the entry
// variables current as they are left, the amount boxes keep the total and the averages
// following the type's formula, a closing or exercise type takes its original contract from
// the open contracts list, and SAVE checks the entry and saves it with all it changes. An
// exercise that sells shares (PE, EC) has its parcels marked off in the parcel list first.
#include <cstdint>
#include <string>

#include "entry/buylist_window.h"
#include "options/save.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "services/picker.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace options {

// A picture button that never takes the focus: the box the person leaves for it keeps its
// turn.
class PickButton : public ui::PictureBox {
 public:
  using ui::PictureBox::PictureBox;
  bool canFocus() const override { return false; }
};

class OptData : public ui::Form, private entry::SaleCaller {
 public:
  static constexpr const char* kName = "OptData";
  static constexpr const char* kTask = "OPTData";

  explicit OptData(services::System& sys);

  // The open contracts the chosen closing or exercise type may close, in the open contracts
  // list.
  void GetOptBuys();
  // The record number of the contract picked last; 0 when none holds.
  std::int64_t chosenRecord() const { return chosen_; }

  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::OptionButton> Option1{
      *this, "Option1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  ui::ControlArray<ui::Label> Label2{*this, "Label2", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label5{*this, "Label5"};
  ui::TextBox Text1{*this, "Text1"};
  PickButton Picture1{*this, "Picture1"};
  ui::Label Label6{*this, "Label6"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label20{*this, "Label20"};
  ui::TextBox Text14{*this, "Text14"};
  PickButton Picture3{*this, "Picture3"};
  ui::Label Label8{*this, "Label8"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label14{*this, "Label14"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label16{*this, "Label16"};
  ui::TextBox Text4{*this, "Text4"};
  ui::Label Label23{*this, "Label23"};
  PickButton Picture2{*this, "Picture2"};
  ui::TextBox Text5{*this, "Text5"};
  ui::Label Label41{*this, "Label41"};
  PickButton Picture4{*this, "Picture4"};
  ui::TextBox Text20{*this, "Text20"};
  ui::Label Label33{*this, "Label33"};
  ui::TextBox Text6{*this, "Text6"};
  ui::Label Label24{*this, "Label24"};
  ui::TextBox Text7{*this, "Text7"};
  ui::Label Label25{*this, "Label25"};
  ui::Label Label29{*this, "Label29"};
  ui::Label Label30{*this, "Label30"};
  ui::Label Label9{*this, "Label9"};
  ui::TextBox Text9{*this, "Text9"};
  ui::Label Label22{*this, "Label22"};
  ui::TextBox Text16{*this, "Text16"};
  ui::Label Label10{*this, "Label10"};
  ui::TextBox Text10{*this, "Text10"};
  ui::Label Label11{*this, "Label11"};
  ui::TextBox Text11{*this, "Text11"};
  ui::Label Label21{*this, "Label21"};
  ui::TextBox Text15{*this, "Text15"};
  ui::Label Label12{*this, "Label12"};
  ui::TextBox Text12{*this, "Text12"};
  ui::Label Label13{*this, "Label13"};
  ui::TextBox Text13{*this, "Text13"};
  ui::Label Label7{*this, "Label7"};
  ui::TextBox Text8{*this, "Text8"};
  ui::Label Label15{*this, "Label15"};
  ui::Label Label18{*this, "Label18"};
  ui::Label Label17{*this, "Label17"};
  ui::Label Label19{*this, "Label19"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  void design();
  void wire();
  void formLoad();
  void typeClick(int index);
  void ChangeOptCol();
  void CheckBank();
  void BankOFF();
  void codeLostFocus();
  void dateLostFocus(ui::TextBox& box, std::string& entry);
  void moveOn(int& key);
  // The amounts.
  void recalc();
  void recalcFigures();
  bool totalShown() const;
  bool pricePerContract(rt::Currency& price);
  bool negativeQuestion(ui::TextBox& box, rt::Currency& value, const char* message,
                        const char* title);
  // A box holding an amount beyond what can be entered: refused, titled with the box's label,
  // and the box keeps what was typed.
  bool amountRefused(ui::TextBox& box, const ui::Label& label);
  void contractsLostFocus();
  void pricePerOptionLostFocus();
  void priceLostFocus();
  void costsLostFocus(ui::TextBox& box, rt::Currency& value, const char* message,
                      const char* title);
  void totalLostFocus();
  void unitsPerContractLostFocus();
  // The pickers.
  void codesListClick();
  void brokerClick();
  void bankClick();
  void takeContract(const services::PickFields& fields);
  // SAVE, RESET, CLOSE.
  void save();
  bool checkEntry();
  void saveAndFinish(bool afterParcelList);
  void exerciseSellingShares();
  void afterSave(bool modalNotice);
  void endSteps();
  void reset();
  void closeWindow();
  OptionSave how(bool dryRun = false);

  // SaleCaller
  rt::Currency unitsBeingSold() override;
  double averageProceeds() override;
  entry::Shown shown() override;
  void saleDone(bool cashBookChanged) override;

  services::System& sys_;
  core::State& state_;
  int typeIndex_ = 0;
  std::string typeCode_;
  std::string typeAtReset_;
  bool codeChecked_ = true;
  bool expiryCheckOn_ = false;
  bool loading_ = false;
  bool bankPickerShown_ = false;
  rt::Currency pricePerOption_;
  bool totalUnworked_ = false;  // the last recalculation ran past the range of money
  int origRefFocusStage_ = 0;
  std::int64_t chosen_ = 0;
};

}  // namespace options
