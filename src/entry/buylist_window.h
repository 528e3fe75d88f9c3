#pragma once
// BuyList: the unsold parcels of the code being sold, where the person marks off how many
// units come from each parcel (by hand, pre-marked when the sale takes every unit held or
// exactly the first parcel, or oldest first with Auto Mark Off). Its SAVE has the sale
// written and hands control back to the selling window.
//
// The selling window (the data-entry window, later the options window) opens it with Open()
// and then shows it modal: while the marks are made, the sale's boxes cannot change under
// them.
#include <string>
#include <vector>

#include "entry/save_sale.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace entry {

// What BuyList needs of the window selling.
class SaleCaller {
 public:
  virtual ~SaleCaller() = default;
  // The units being sold, read at listing and again at SAVE.
  virtual rt::Currency unitsBeingSold() = 0;
  // The average proceeds per unit of the whole sale.
  virtual double averageProceeds() = 0;
  // What the sale's postings need of the caller's layout (its bank box).
  virtual Shown shown() = 0;
  // The sale is written; the list is still open and KeepEntryDetails still true.
  virtual void saleWritten() {}
  // The list has closed after a written sale; the caller sorts the trading file, and the
  // cash book when `cashBookChanged`.
  virtual void saleDone(bool cashBookChanged) = 0;
};

class BuyList : public ui::Form {
 public:
  static constexpr const char* kName = "BuyList";
  explicit BuyList(services::System& sys);

  // Lists the parcels of EntryCode for `caller`'s sale and pre-marks them. False when there
  // are fewer units held than being sold (the person has been told; ValidInput is 1): the
  // list is then laid out unmarked, with SAVE disabled.
  bool Open(SaleCaller& caller);
  // True once SAVE has written the sale.
  bool saved() const { return saved_; }

  ui::Label Label1{*this, "Label1"};
  ui::Grid SS1{*this, "SS1"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label6{*this, "Label6"};
  ui::Label Label5{*this, "Label5"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void ListBuys();
  void formatList();
  void editEnd(std::string& text, bool& cancel);
  void autoMarkOff();
  void reset();
  void saveSale();
  void setRemaining(rt::Currency marked);
  rt::Currency sold() const;
  int totalsRow() const { return parcels_ + 1; }

  services::System& sys_;
  core::State& state_;
  SaleCaller* caller_ = nullptr;
  int parcels_ = 0;
  bool suggestAutoMarkOff_ = false;
  bool saved_ = false;
};

}  // namespace entry
