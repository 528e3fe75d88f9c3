#pragma once
// The two one-date dialogs of the market value updates. GetDate: the date of the prices
// about to be typed, today, yesterday or typed; it is left only with a real date, which it
// puts in ValuationDate, and remembers today or yesterday in the registry value "MvKbDt".
// SelectDate: a day on the calendar, preset to the last weekday before today; OK puts it in
// StartDateText ("yyyymmdd") and EndDateText ("dd/mm/yyyy"), Cancel and the close box empty
// StartDateText and set DialogCode 12.
#include <optional>
#include <string>

#include "platform/runtime/dates.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace reports {

class GetDate : public ui::Form {
 public:
  explicit GetDate(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1}};
  ui::CommandButton Command1{*this, "Command1"};

  // The caller's preset: "0" today, anything else yesterday, the date in the box selected.
  void preset(const std::string& mvKbDt);

 private:
  void showDay(bool today);
  void ok();
  services::System& sys_;
};

class SelectDate : public ui::Form {
 public:
  explicit SelectDate(services::System& sys);

  ui::DateBox ctDate1{*this, "ctDate1"};
  ui::ControlArray<ui::CommandButton> Command1{*this, "Command1", {0, 1}};

 private:
  void ok();
  void cancel();
  services::System& sys_;
};

// The last weekday before `day`: Friday for a Saturday, Sunday or Monday.
rt::Date LastWeekdayBefore(rt::Date day);

// GetDate as the keyboard update asks it: preset from "MvKbDt" (default "1"), shown modal;
// the date chosen.
std::optional<rt::Date> AskValuationDate(services::System& sys);
// SelectDate as the price-file update asks it: the date picked, or none when cancelled.
std::optional<rt::Date> AskPriceDate(services::System& sys);

}  // namespace reports
