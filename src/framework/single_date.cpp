/*
 * Asks for a single date through two modal dialogs and hands it back as an optional date. The
 * dialogs and the two Ask functions share no return value: the answer travels as text through
 * sys.state, ValuationDate for GetDate and StartDateText for SelectDate. Each Ask function
 * therefore clears its text first, shows the dialog, then parses what the OK handler left there. A
 * refused entry returns without unloading, so the dialog stays open for another try.
 */
#include "framework/single_date.h"

#include <algorithm>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "platform/files/registry.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"

namespace reports {

namespace {
constexpr const char* kBadFormatTitle = "Incorrect Date Format ";
constexpr int kCancelledCode = 12;
constexpr const char* kTodayKey = "MvKbDt";

void selectAll(ui::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(static_cast<int>(box.text().size()));
}
}  // namespace

// Counts weekdays only and knows no holidays. Monday the 10th goes back three days to Friday the
// 7th; Sunday the 9th goes back two to the same Friday; Saturday falls to the default, one day
// back.
rt::Date LastWeekdayBefore(rt::Date day) {
  switch (day.weekday()) {
    case 1: return day.addDays(-2);  // Sunday
    case 2: return day.addDays(-3);  // Monday
    default: return day.addDays(-1);
  }
}

// ---- GetDate

GetDate::GetDate(services::System& sys) : ui::Form("GetDate"), sys_(sys) {
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4200, 2550);
  Label1.setCaption("Enter Market Value Date  ( d/m/yy )");
  Label1.setAlignment(ui::Align::Center);
  Label1.move(120, 120, 3855, 255);
  Text1.move(1200, 480, 1575, 315);
  Option1[0].setCaption("Today");
  Option1[0].move(600, 960, 1335, 255);
  Option1[1].setCaption("Yesterday");
  Option1[1].move(2160, 960, 1455, 255);
  Option1[1].setValue(true);
  Command1.setCaption("OK");
  Command1.setDefault(true);
  Command1.move(1440, 1440, 1215, 435);

  Load = [this] { services::CentreForm(*this); };
  Option1.on(&ui::OptionButton::Click, [this](int i) { showDay(i == 0); });
  Command1.Click = [this] { ok(); };
  Unload = [this](int&) {
    const core::State& s = sys_.state;
    try {
      // What is remembered is the option button, not the date: a date typed by hand still stores
      // whichever of the two is set. "0" and "1" must match what preset() reads.
      files::saveSetting(s.RegAppName, s.RegSection, kTodayKey, Option1[0].value() ? "0" : "1");
    } catch (const rt::Error&) {
      // The error is shown and goes no further, and the cancel argument is left alone, so a failed
      // registry write does not hold the dialog open.
      sys_.ShowError();
    }
  };
}

void GetDate::preset(const std::string& mvKbDt) {
  Option1[mvKbDt == "0" ? 0 : 1].setValue(true);
  showDay(mvKbDt == "0");
}

void GetDate::showDay(bool today) {
  const rt::Date day = today ? rt::today() : rt::today().addDays(-1);
  Text1.setText(core::ShortDate(day));
  // With the whole date selected, typing replaces it at once.
  selectAll(Text1);
}

void GetDate::ok() {
  const std::string text = Text1.text();
  // Either character counts and they may be mixed, so "2/10-93" passes here and is left to
  // parseDate to judge.
  const auto separators = std::count_if(text.begin(), text.end(),
                                        [](char c) { return c == '/' || c == '-'; });
  if (separators != 2) {
    app().MsgBox(text.empty() ? " Date must be entered"
                              : " Use  /   or  -  to separate day/month/year\n eg.  2/10/93",
                 ui::vbOKOnly, kBadFormatTitle);
    return;
  }
  // Two separators are not enough: the prices would be stored under a day that never was.
  const std::optional<rt::Date> day = rt::parseDate(text);
  if (!day) {
    app().MsgBox(" Not a real date: check the day, month and year\n eg.  2/10/93", ui::vbOKOnly,
                 kBadFormatTitle);
    return;
  }
  // The date is rewritten in the program's short form before it is stored, so ValuationDate has
  // one format however it was typed.
  Text1.setText(core::ShortDate(*day));
  sys_.state.ValuationDate = rt::trim(Text1.text());
  unload();
}

// ---- SelectDate

SelectDate::SelectDate(services::System& sys) : ui::Form("SelectDate"), sys_(sys) {
  setCaption("Select Date");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 3870, 3900);
  ctDate1.move(120, 120, 3495, 2775);
  Command1[0].setCaption("OK");
  Command1[0].move(360, 3060, 1215, 375);
  Command1[1].setCaption("Cancel");
  Command1[1].move(2160, 3060, 1215, 375);

  Load = [this] {
    services::CentreForm(*this);
    const rt::Date day = LastWeekdayBefore(rt::today());
    ctDate1.setDayNumber(ui::DateBox::dayNumberOf(day.year(), day.month(), day.day()));
    app().setMousePointer(ui::vbDefault);
  };
  Command1.on(&ui::CommandButton::Click, [this](int i) {
    if (i == 0) ok();
    else cancel();
  });
  // Only the close box is handled here. An unload from ok() must not take this branch, or the date
  // just chosen would be wiped.
  QueryUnload = [this](int&, int mode) {
    // The close box is a way out: no earlier answer may pass for this one.
    if (mode == ui::vbFormControlMenu) {
      sys_.state.StartDateText.clear();
      sys_.state.DialogCode = kCancelledCode;
    }
  };
}

void SelectDate::ok() {
  core::State& s = sys_.state;
  // Pads with zeros on the left: 5 at width 2 gives "05". The min keeps the count of zeros from
  // going below 0 when the number is already wider.
  auto digits = [](int v, int width) {
    std::string t = std::to_string(v);
    return std::string(width - std::min<int>(width, static_cast<int>(t.size())), '0') + t;
  };
  // With no date in the control all three parts become 0, which builds exactly the key refused
  // below.
  const int day = ctDate1.hasDate() ? ctDate1.dayPart() : 0;
  const int month = ctDate1.hasDate() ? ctDate1.monthPart() : 0;
  const int year = ctDate1.hasDate() ? ctDate1.yearPart() : 0;
  const std::string key = digits(year, 4) + digits(month, 2) + digits(day, 2);
  if (key == "00000000") {
    app().MsgBox("No date selected", ui::vbOKOnly, "");
    return;
  }
  // 5 March 2024 gives "20240305" here and "05/03/2024" in EndDateText.
  s.StartDateText = key;
  s.EndDateText = digits(day, 2) + "/" + digits(month, 2) + "/" + digits(year, 4);
  unload();
}

void SelectDate::cancel() {
  sys_.state.StartDateText.clear();
  sys_.state.DialogCode = kCancelledCode;
  unload();
}

// ---- The callers' side

std::optional<rt::Date> AskValuationDate(services::System& sys) {
  const core::State& s = sys.state;
  auto& dialog = sys.app.form<GetDate>();
  // The preset must come before showModal, which returns only once the dialog is closed.
  dialog.preset(rt::trim(files::getSetting(s.RegAppName, s.RegSection, kTodayKey, "1")));
  sys.state.ValuationDate.clear();
  dialog.showModal();
  return rt::parseDate(sys.state.ValuationDate);
}

std::optional<rt::Date> AskPriceDate(services::System& sys) {
  // Cleared first, so an answer from an earlier run of the dialog never passes for this one.
  sys.state.StartDateText.clear();
  // The dialog is found by name, so this string must match the one in DefineFrameworkWindows.
  sys.showModal("SelectDate");
  return rt::fromKey(sys.state.StartDateText);
}

}  // namespace reports
