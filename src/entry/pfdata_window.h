#pragma once
// PFData: the data-entry window of the open portfolio. One set of boxes re-laid for each
// transaction type (equity, deposit and property classes, with their type tabs); each box
// stores its value in the entry variables as it is left, and SAVE hands the entry to the saver
// of its type, which writes it with all its postings or nothing.
//
// The window's work is spread over files by subject: the frame and layouts
// (pfdata_window.cpp), the figure boxes (entry_boxes.cpp), the code box (code_box.cpp), SAVE
// and the look-ups it and the boxes use (save_dispatch.cpp), the pickers and the small
// procedures beside them (entry_pickers.cpp).
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "entry/buylist_window.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "services/entry_support.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace entry {

// A picture button that never takes the focus: the box the person leaves for it keeps its
// turn (the code box's look-up is not run by a click on the list button).
class PickButton : public ui::PictureBox {
 public:
  using ui::PictureBox::PictureBox;
  bool canFocus() const override { return false; }
};

class PFData : public ui::Form, public services::DataEntryBoxes, private SaleCaller {
 public:
  static constexpr const char* kName = "PFData";

  explicit PFData(services::System& sys);

  // DataEntryBoxes
  ui::TextBox& entryBox(int n) override;
  ui::Label& dividendTotal() override { return Label32; }

  ui::TabStrip TabStrip1{*this, "TabStrip1"};
  ui::ControlArray<ui::TabStrip> TabStrip2{*this, "TabStrip2", {0, 1, 2}};
  ui::Label Label29{*this, "Label29"};
  ui::Label Label30{*this, "Label30"};
  ui::Label Label16{*this, "Label16"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  PickButton Picture1{*this, "Picture1"};
  ui::Label Label40{*this, "Label40"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label35{*this, "Label35"};
  ui::TextBox Text16{*this, "Text16"};
  PickButton Picture2{*this, "Picture2"};
  ui::Label Label33{*this, "Label33"};
  ui::TextBox Text15{*this, "Text15"};
  PickButton Picture4{*this, "Picture4"};
  ui::Label Label41{*this, "Label41"};
  ui::TextBox Text20{*this, "Text20"};
  PickButton Picture3{*this, "Picture3"};
  ui::CheckBox Check2{*this, "Check2"};
  ui::Label Label8{*this, "Label8"};
  ui::TextBox Text3{*this, "Text3"};
  ui::Label Label9{*this, "Label9"};
  ui::TextBox Text4{*this, "Text4"};
  ui::Label Label10{*this, "Label10"};
  ui::TextBox Text5{*this, "Text5"};
  ui::Label Label44{*this, "Label44"};
  ui::TextBox Text22{*this, "Text22"};
  ui::Label Label45{*this, "Label45"};
  ui::TextBox Text23{*this, "Text23"};
  ui::Label Label11{*this, "Label11"};
  ui::TextBox Text6{*this, "Text6"};
  ui::Label Label43{*this, "Label43"};
  ui::TextBox Text21{*this, "Text21"};
  ui::Label Label12{*this, "Label12"};
  ui::TextBox Text7{*this, "Text7"};
  ui::Label Label13{*this, "Label13"};
  ui::TextBox Text8{*this, "Text8"};
  ui::Label Label31{*this, "Label31"};
  ui::Label Label32{*this, "Label32"};
  ui::Label Label5{*this, "Label5"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::Label Label14{*this, "Label14"};
  ui::TextBox Text9{*this, "Text9"};
  ui::Label Label15{*this, "Label15"};
  ui::TextBox Text10{*this, "Text10"};
  ui::Label Label26{*this, "Label26"};
  ui::TextBox Text11{*this, "Text11"};
  ui::Label Label27{*this, "Label27"};
  ui::TextBox Text12{*this, "Text12"};
  ui::Label Label28{*this, "Label28"};
  ui::TextBox Text13{*this, "Text13"};
  ui::Label Label34{*this, "Label34"};
  ui::TextBox Text14{*this, "Text14"};
  ui::Label Label6{*this, "Label6"};
  ui::TextBox Text24{*this, "Text24"};
  ui::Label Label7{*this, "Label7"};
  ui::TextBox Text25{*this, "Text25"};
  ui::Label Label17{*this, "Label17"};
  ui::TextBox Text26{*this, "Text26"};
  ui::Label Label18{*this, "Label18"};
  ui::TextBox Text27{*this, "Text27"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::Label Label37{*this, "Label37"};
  ui::TextBox Text17{*this, "Text17"};
  ui::Label Label38{*this, "Label38"};
  ui::TextBox Text18{*this, "Text18"};
  ui::Label Label39{*this, "Label39"};
  ui::TextBox Text19{*this, "Text19"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::ControlArray<ui::Shape> Shape1{*this, "Shape1", {1}};
  ui::Shape Shape2{*this, "Shape2"};

  // The extended dividend boxes and their labels, index 0 to 9.
  std::array<ui::TextBox*, 10> extendedBoxes();
  std::array<ui::Label*, 10> extendedLabels();

  // The public methods of the window.
  void BankOFF();
  void CheckStandardBank();
  void CheckBank();
  void RecalTCost();
  void FindFirstInst();
  void FindSRN(const std::string& code);

  // The window's own state, for the tests.
  int typeIndex() const { return typeIndex_; }
  const std::string& layoutClass() const { return layoutClass_; }
  bool skipCodeCheck() const { return skipCodeCheck_; }
  bool saving() const { return saving_; }
  bool shortSellTicked() const { return shortSellTicked_; }
  std::int64_t initialInstRecNo() const { return initialInstRecNo_; }

 private:
  // Frame and layouts.
  void design();
  void formLoad();
  void formActivate();
  void classTabClick();
  void typeTabClick(int strip);
  void SetFormForType();
  void layoutEquity(const std::string& letter);
  void layoutOther(const std::string& letter);
  void resetForm();
  void closeWindow();
  void extendedClick();
  void shortSellClick();
  void pickShortSell();
  void showBoxes(bool visible, std::initializer_list<ui::Control*> controls);

  // Boxes.
  void wireBoxes();
  bool numberLeft(ui::TextBox& box);
  bool storesAmount(const ui::TextBox& box);
  // "Amounts must be below 100000000000", as a box tells it.
  void amountTooLarge();
  // Shows `figure` in `format` unless it is past the amounts' limit; false when it is told.
  bool showStoredFigure(ui::TextBox& box, double figure, const std::string& format);
  void showReinvestPrice(bool average);
  bool askPositive(const std::string& prompt, const std::string& title);
  void unitsLeft();
  void priceLeft();
  void subTotalLeft();
  void totalLeft();
  void gstLeft();
  void brokerageLeft(bool brokerage);
  void firstFigureLeft();
  void reinvestUnitsLeft();
  void reinvestPriceLeft();
  void reinvestTotalLeft();
  void dateKeyPress(int& key);
  void srnLeft();
  void unitsGotFocus();
  void moveOn(int& key);

  // Code box.
  void codeLostFocus();
  void newCode(bool equity, const std::string& code);
  // The new-code dialog for a code its list lacks; what it adds comes back into the boxes.
  void OfferNewCode(bool equity, const std::string& code);

  // SAVE.
  void save();
  bool checkEntry();
  void afterSave(bool equityToBuy);
  // A sale goes through the parcel mark-off list, which calls back here.
  void sellThroughList();
  rt::Currency unitsBeingSold() override;
  double averageProceeds() override;
  Shown shown() override;
  void saleWritten() override;
  void saleDone(bool cashBookChanged) override;
  void readyForNextEntry();
  void focusCode();

  // Pickers and procedures beside them.
  void codesListClick();
  void brokerClick();
  void bankClick();
  void srnClick();
  void LoadExpenseTypes();
  void ShowDividendTotal();

  std::string letter() const;

  services::System& sys_;
  core::State& state_;
  int typeIndex_ = 0;
  std::string layoutClass_;
  std::string resetClass_;
  bool skipCodeCheck_ = true;
  bool srnFromList_ = false;
  bool instalmentFound_ = false;
  bool firstActivation_ = true;
  bool bankListOffered_ = false;
  bool saving_ = false;
  bool shortSellTicked_ = false;
  std::int64_t initialInstRecNo_ = 0;
  // The open short sell picked for a buy-back; 0 until one is picked.
  std::int64_t shortSellRecord_ = 0;
  // The figure last told past the amounts' limit, and the box it was not shown in: leaving
  // another box with the same figures tells nothing new.
  using FigureTold = std::pair<const ui::TextBox*, double>;
  std::optional<FigureTold> figureTold_;
};

}  // namespace entry
