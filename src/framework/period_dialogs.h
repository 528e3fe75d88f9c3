#pragma once
// The period dialogs of the reports: FinYear (all transactions or a range of dates),
// ReportYear (a year ending 30 June), ReportQtr (a quarter of that year), and the two date
// ranges StatDt (data clearance) and DateRange (the cash book's trial balance). Each hands its
// answer over in the shared report variables; their close box, where a person can reach one,
// acts as their Cancel.
#include <string>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace reports {

class FinYear : public ui::Form {
 public:
  explicit FinYear(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ControlArray<ui::CheckBox> Check1{*this, "Check1", {0, 1}};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label4{*this, "Label4"};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {1, 2, 0}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  // The cash book's call: its view ("Transactions" or "FullAuditList") names the captions, and
  // no report window opens. OK leaves the period in the shared state and the menus off, as
  // for a report; Cancel leaves the state as it was and the menus on.
  static void AskCashBookPeriod(services::System& sys, const std::string& view);

 private:
  void checkClick(int index);
  void optionClick();
  void ok();
  void cancel();
  std::string rangeCaption(bool range, bool opening) const;
  services::System& sys_;
  std::string cashBookView_;  // set while the cash book asks
  bool syncing_ = false;
  bool answered_ = false;
};

class ReportYear : public ui::Form {
 public:
  explicit ReportYear(services::System& sys);

  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0}};
  ui::Label Label2{*this, "Label2"};
  ui::ListBox List1{*this, "List1"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1}};

 private:
  void ok();
  services::System& sys_;
  bool answered_ = false;
};

class ReportQtr : public ui::Form {
 public:
  explicit ReportQtr(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::ListBox List1{*this, "List1"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1}};

 private:
  void fill();
  void ok();
  services::System& sys_;
  bool answered_ = false;
};

class StatDt : public ui::Form {
 public:
  explicit StatDt(services::System& sys);

  // The data clearance's question: the boxes start from `start` and `end` where they hold
  // dates; answers true on OK (the range then in the report variables), false on Cancel.
  static bool AskClearanceRange(services::System& sys, const std::string& start,
                                const std::string& end);

  ui::Label Label4{*this, "Label4"};
  ui::Label Label2{*this, "Label2"};
  ui::Label Label3{*this, "Label3"};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1}};
  ui::DateBox ctDate1{*this, "ctDate1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void boxClick(int index);
  void ok();
  services::System& sys_;
  int filling_ = 0;
  std::string picked_;
  bool answered_ = false;
};

class DateRange : public ui::Form {
 public:
  explicit DateRange(services::System& sys);

  ui::ControlArray<ui::Label> Label1{*this, "Label1", {0, 1}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1}};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void ok();
  services::System& sys_;
  bool answered_ = false;
};

}  // namespace reports
