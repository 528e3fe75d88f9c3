#pragma once
// BankList: the numbered bank accounts of the simple bank ledgers, to name, save and open a
// bank's statement from (F4), and the bank picker of the share and option entry windows, which
// ask it for their bank box under kPickerName. The mode is fixed when the window opens: a
// picking session open then makes it a picker. Only a non-blank row the person chose (clicked,
// moved to or double-clicked) goes back to the asking box.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "banks/banks_ledger.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "services/belonging.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace banks {

class BankList : public ui::Form, public services::KeepsBelonging {
 public:
  // What its handlers may change (services::WindowBounds): the portfolio it read.
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  static constexpr const char* kName = "BankList";
  static constexpr const char* kPickerName = "BankList";
  static constexpr const char* kTitle = "Bank List";
  static constexpr int kHelpContext = 570;
  static constexpr const char* kChanged = "Bank List has changed \n Save changes? ";
  static constexpr const char* kBlankLine =
      "This line is blank and cannot be selected. \r\nEnter details if you want this line to be "
      "selected";
  static constexpr const char* kChangedOnDisk =
      "The bank list has been changed by another program since this window read it.\r\n"
      "Nothing was saved. Reload the list (your changes here are dropped)?";

  explicit BankList(services::System& sys);

  ui::Label Label3{*this, "Label3"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label1{*this, "Label1"};
  ui::Grid SS1{*this, "SS1"};

  ui::Menu blClose{*this, "blClose", "&Close"};
  ui::Menu blSave{*this, "blSave", "&Save"};
  ui::Menu blOpen{*this, "blOpen", "&Show Account "};
  ui::Menu blEdit{*this, "blEdit", "&Edit"};
  ui::Menu blPrint{*this, "blPrint", "&Print"};

  void DispAccount();
  // False when nothing was written (a failure reported, the file changed on disk, or its
  // portfolio deleted, held by another computer or left with its data folder).
  bool SaveBankList();

  bool changed() const { return changed_; }
  bool picker() const { return picker_; }
  int currentBank() const { return currentBank_; }
  std::vector<BankDetails> rows() const;

  // Opens the statement of a bank (set by whoever defines the statement window); nothing
  // opens while it is empty.
  std::function<void(int, const BankDetails&)> openStatement;

 private:
  void load();
  void setCurrent(int row);
  void handBackCurrent();
  bool rowBlank(int row) const;
  void pick(int row);
  void editEnd(std::string& text);
  services::System& sys_;
  core::State& state_;
  BankListFile read_;
  std::string asRead_;
  // The portfolio whose own list it read (banks kept for each portfolio); none for the list
  // all portfolios share.
  std::optional<services::Belonging> belongs_;
  bool picker_ = false;
  bool changed_ = false;
  int currentBank_ = 1;
};

}  // namespace banks
