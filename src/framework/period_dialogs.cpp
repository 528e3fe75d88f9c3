/*
 * Asks for the period of a report, a cash book view or a data clearance and leaves the answer in
 * the shared state. On OK a dialog checks its dates, writes them to the state and sets answered_
 * before it unloads. The Unload handlers read that flag: without it they treat the closing as a
 * cancel and undo or mark what the caller had set up. ReportStartDate and ReportEndDate take a
 * form that depends on the dialog: keys from FinYear, ReportYear and StatDt, dd/mm/yy from
 * ReportQtr and dd/mm/yyyy from DateRange. Code that reads them must know which dialog ran.
 */
#include "framework/period_dialogs.h"

#include <array>
#include <optional>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace reports {

namespace {
constexpr const char* kStatusWindow = "Status";
// Left in DialogCode when the quarter dialog closes without a choice.
constexpr int kNoQuarter = 9;
// The system's window background, as the user has it: the chosen period stands out like a box.
constexpr ui::Color kWindowBackground = 0x80000005u;
// The data clearance's waiting codes, answered 999 when its date range is cancelled.
constexpr int kClearanceCodes[] = {166, 167, 168};
constexpr int kClearanceCancelled = 999;

// Converts a date to the calendar control's own day count, the form its setDayNumber is given
// here.
std::int32_t dayNumber(rt::Date d) {
  return ui::DateBox::dayNumberOf(d.year(), d.month(), d.day());
}

// Changes a copy of the box's present font, so its other attributes stay as they were.
void boldBox(ui::TextBox& box) {
  ui::Font f = box.font();
  f.bold = true;
  f.size = 8.25;
  box.setFont(f);
}

void selectAll(ui::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(static_cast<int>(box.text().size()));
}

// The window FinYear's OK opens for a report type; "" for none.
std::string periodReportWindow(const std::string& type) {
  for (const char* t : {"PFIncome", "RealCG", "Growth", "DivsRec"})
    if (type == t) return kStatusWindow;
  if (type == "Deposits") return "Deposits";
  if (type == "PropertyReport") return "Property";
  if (type == "TransRep" || type == "GSTRep") return "COStatus";
  return {};
}

// The window ReportYear's OK opens; "" leaves the dialog open.
std::string yearReportWindow(const std::string& type) {
  for (const char* t : {"Growth", "DivsRec", "Movements", "Receipts", "TDistributions", "RecPayQtr",
                        "FundsInvested"})
    if (type == t) return kStatusWindow;
  if (type == "PropertyReport" || type == "AnnualPropertyReport") return "Property";
  return {};
}
}  // namespace

// ---- FinYear

FinYear::FinYear(services::System& sys) : ui::Form("FinYear"), sys_(sys) {
  setCaption("Status Report - By Date Range");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 5535, 4395);
  Label1.setCaption(
      "Click check box to select either All Transactions or transactions within a range of "
      "dates ");
  Label1.setAlignment(ui::Align::Center);
  Label1.setBorderStyle(1);
  Label1.setWordWrap(true);
  Label1.move(120, 120, 5175, 615);
  Check1[0].setCaption("All Transactions");
  Check1[0].move(360, 900, 2055, 255);
  // Set before the Click handlers are attached below, so checkClick does not run while the dialog
  // is being built. The same holds for the option chosen further down.
  Check1[0].setValue(1);
  Check1[1].setCaption("By Date Range");
  Check1[1].move(2880, 900, 2055, 255);
  Label2.setCaption("Start Date");
  Label2.move(360, 1500, 1095, 255);
  Text1.move(1560, 1440, 1335, 315);
  Label3.setCaption("Finish Date");
  Label3.move(360, 1980, 1095, 255);
  Text2.move(1560, 1920, 1335, 315);
  boldBox(Text1);
  boldBox(Text2);
  Label4.setCaption("Financial Year");
  Label4.move(3240, 1260, 1695, 255);
  const char* options[] = {"Other", "Current FY", "Last FY"};
  // Row of each option by its index: option 1 stands at 1560, option 2 at 1890 and option 0,
  // "Other", last at 2220.
  const int rows[] = {2, 0, 1};
  for (int i : {1, 2, 0}) {
    Option1[i].setCaption(options[i]);
    Option1[i].move(3240, 1560 + rows[i] * 330, 1695, 255);
  }
  Option1[1].setValue(true);
  // The date controls start hidden to match "All Transactions"; checkClick shows and hides the
  // same set.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &Label2, &Text1, &Label3, &Text2, &Label4, &Option1[0], &Option1[1], &Option1[2]})
    c->setVisible(false);
  Command1.setCaption("OK");
  Command1.move(1080, 3360, 1215, 435);
  Command2.setCaption("Cancel");
  Command2.move(3120, 3360, 1215, 435);

  Load = [this] {
    services::CentreForm(*this);
    // Matches the check box set above, since ok reads this flag and not the box.
    sys_.state.AllTransactions = true;
    const std::string caption = rangeCaption(false, true);
    if (!caption.empty()) setCaption(caption);
  };
  Check1.on(&ui::CheckBox::Click, [this](int i) { checkClick(i); });
  Option1.on(&ui::OptionButton::Click, [this](int) { optionClick(); });
  for (ui::TextBox* box : {&Text1, &Text2})
    box->KeyPress = [this](int& ascii) {
      // Enter acts as Tab: the key is swallowed and a Tab sent in its place.
      if (ascii == 13) {
        ascii = 0;
        app().SendKeys("{TAB}");
      }
    };
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] { cancel(); };
  Unload = [this](int&) {
    // Closed by any other way than its buttons: as Cancel.
    if (!answered_) services::MenusOn(sys_);
  };
}

// The view goes into the form as well as the state. The form's copy gives the cash book's captions
// first place in rangeCaption and keeps ok from opening a report window, so it must be set before
// the dialog is shown.
void FinYear::AskCashBookPeriod(services::System& sys, const std::string& view) {
  auto& f = sys.app.form<FinYear>();
  f.cashBookView_ = view;
  sys.state.CashBookView = view;
  // The view's captions, now that it is known.
  const std::string caption = f.rangeCaption(false, true);
  if (!caption.empty()) f.setCaption(caption);
  f.showModal();
}

// The caption for a mode, "" when the table has none for this caller. The report's own rows
// come first; the income report's only as the dialog opens, so that, the cash book open, its
// check boxes take the cash book's captions as every report without rows of its own does. The
// cash book's own call takes its view's captions whatever report was asked for last.
std::string FinYear::rangeCaption(bool range, bool opening) const {
  const core::State& s = sys_.state;
  const auto cashBook = [&](const std::string& view) -> std::string {
    const char* head = view == "Transactions"    ? "Cash Book Transactions"
                       : view == "FullAuditList" ? "Cash Book Audit List"
                                                 : nullptr;
    if (!head) return {};
    return std::string(head) + (range ? " - By Date Range" : " - All Transactions");
  };
  if (!cashBookView_.empty()) return cashBook(cashBookView_);
  const std::string& type = s.ReportType;
  if (type == "Deposits")
    return range ? "Deposits Report - Date Range" : "Deposits Report - All Transactions";
  if (type == "TransRep")
    return range ? "Transaction Report - By Date Range" : "Transaction Report - All Transactions";
  if (type == "PFIncome" && opening) return "Income Report - All Transactions";
  if (type == "RealCG")
    return range ? "Realised Capital Gains - By Date Range"
                 : "Realised Capital Gains - All Transactions";
  // For type "Growth" with the view "FullAuditList", a range gives "Cash Book Audit List - By Date
  // Range".
  if (s.OpenFormName == "GL") return cashBook(s.CashBookView);
  return {};
}

// Keeps the two boxes opposite: clearing one sets the other, so exactly one is ticked after a
// click. syncing_ makes the handler ignore a click raised by its own change to the other box.
void FinYear::checkClick(int index) {
  if (syncing_) return;
  syncing_ = true;
  Check1[1 - index].setValue(Check1[index].value() == 1 ? 0 : 1);
  syncing_ = false;
  const bool range = Check1[0].value() != 1;
  sys_.state.AllTransactions = !range;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &Label2, &Text1, &Label3, &Text2, &Label4, &Option1[0], &Option1[1], &Option1[2]})
    c->setVisible(range);
  const std::string caption = rangeCaption(range, false);
  if (!caption.empty()) setCaption(caption);
  if (range) {
    // Fills the boxes from the option showing, so switching back to a range replaces dates typed
    // earlier, and "Other" empties them.
    optionClick();
    Text1.SetFocus();
  }
}

// Current and last financial year come from the state's texts, and a text that is no date leaves
// its box blank.
void FinYear::optionClick() {
  const core::State& s = sys_.state;
  if (Option1[1].value()) {
    Text1.setText(core::ShortDateOfText(s.FinYearStart, core::IfNoDate::Blank));
    Text2.setText(core::ShortDateOfText(s.FinYearEnd, core::IfNoDate::Blank));
  } else if (Option1[2].value()) {
    Text1.setText(core::ShortDateOfText(s.LastFinYearStart, core::IfNoDate::Blank));
    Text2.setText(core::ShortDateOfText(s.LastFinYearEnd, core::IfNoDate::Blank));
  } else {
    Text1.setText("");
    Text2.setText("");
  }
}

// With all transactions chosen, the date fields of the state are left untouched. For a range, each
// failed check returns with the dialog open and the reason in its caption, though the typed texts
// are by then in the state.
void FinYear::ok() {
  core::State& s = sys_.state;
  if (!s.AllTransactions) {
    s.StartDateText = rt::trim(Text1.text());
    s.EndDateText = rt::trim(Text2.text());
    if (s.StartDateText.empty()) {
      setCaption("Date range invalid");
      app().Beep();
      Text1.SetFocus();
      return;
    }
    if (s.EndDateText.empty()) {
      setCaption("Date range invalid");
      Text2.SetFocus();
      return;
    }
    const auto start = core::DateOfText(s.StartDateText), end = core::DateOfText(s.EndDateText);
    if (!start || !end) {
      setCaption("Invalid dates");
      app().Beep();
      Text1.SetFocus();
      return;
    }
    // The texts are rewritten in one form, so "1/7/2023" becomes "01/07/2023", and the keys are
    // made from the same dates.
    s.StartDateText = rt::formatDate(*start, "dd/mm/yyyy");
    s.EndDateText = rt::formatDate(*end, "dd/mm/yyyy");
    s.ReportStartDate = rt::toKey(*start);
    s.ReportEndDate = rt::toKey(*end);
  }
  s.SelectedCodeOnly = false;
  // Must come before unload, or the Unload handler would turn the menus back on as for a cancel.
  answered_ = true;
  // Noted before the form unloads; a cash book call opens no window here, as its caller carries on
  // after the modal dialog.
  const bool cashBook = !cashBookView_.empty();
  unload();
  if (!cashBook) {
    const std::string window = periodReportWindow(s.ReportType);
    if (!window.empty()) sys_.showForm(window);
  }
  services::MenusOff(sys_);
}

void FinYear::cancel() {
  // Keeps the Unload handler from turning the menus on a second time. ReportType is left as it
  // was.
  answered_ = true;
  services::MenusOn(sys_);
  unload();
}

// ---- ReportYear

ReportYear::ReportYear(services::System& sys) : ui::Form("ReportYear"), sys_(sys) {
  setCaption("Report Year Ending");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 3975, 3930);
  Label3[0].setCaption("Year ending");
  Label3[0].setAlignment(ui::Align::Right);
  Label3[0].move(120, 180, 1335, 255);
  Label2.setAlignment(ui::Align::Center);
  Label2.setBorderStyle(1);
  Label2.setBackColor(kWindowBackground);
  Label2.move(1560, 120, 1575, 315);
  List1.move(1560, 540, 1575, 2400);
  Command1[0].setCaption("OK");
  Command1[0].move(360, 3120, 1215, 375);
  Command1[1].setCaption("Cancel");
  Command1[1].move(2160, 3120, 1215, 375);

  Load = [this] {
    services::CentreForm(*this);
    const rt::Date today = rt::today();
    // From July on, the year end ahead falls in the next calendar year. In August 2024 the list
    // runs from 30/6/2025 down to 30/6/2015, in March 2024 from 30/6/2024 to 30/6/2014: eleven
    // entries either way.
    const int first = today.year() + (today.month() > 6 ? 1 : 0);
    for (int y = first; y > first - 11; --y) List1.AddItem("30/6/" + std::to_string(y));
    List1.setListIndex(0);
    Label2.setCaption(List1.List(0));
  };
  List1.Click = [this] {
    // The label holds the answer: ok reads its caption, not the list's selection.
    if (List1.listIndex() >= 0) Label2.setCaption(List1.List(List1.listIndex()));
  };
  List1.DblClick = [this] {
    if (List1.listIndex() >= 0) Label2.setCaption(List1.List(List1.listIndex()));
    ok();
  };
  Command1.on(&ui::CommandButton::Click, [this](int i) {
    if (i == 0) {
      ok();
      return;
    }
    // The flag stops Unload from doing the same work again; that handler covers the close box.
    answered_ = true;
    services::MenusOn(sys_);
    sys_.state.ReportType.clear();
    unload();
  });
  Unload = [this](int&) {
    if (answered_) return;
    services::MenusOn(sys_);
    sys_.state.ReportType.clear();
  };
}

// Fills the state from the label first and looks for a window last, so a type without one leaves
// the dialog open with the period already written.
void ReportYear::ok() {
  core::State& s = sys_.state;
  s.EndDateText = rt::trim(Label2.caption());
  const auto end = core::DateOfText(s.EndDateText);
  if (!end) {
    app().MsgBox("Invalid date selected", ui::vbOKOnly, "Report Year");
    return;
  }
  s.EndDateText = rt::formatDate(*end, "dd/mm/yyyy");
  s.ReportEndDate = rt::toKey(*end);
  // The period begins on the 1 July before the year end.
  const rt::Date start = *rt::Date::fromYmd(end->year() - 1, 7, 1);
  s.StartDateText = rt::formatDate(start, "dd/mm/yyyy");
  s.ReportStartDate = rt::toKey(start);
  // The yearly title shows the year end only for a range.
  s.AllTransactions = false;
  const std::string window = yearReportWindow(s.ReportType);
  if (window.empty()) return;
  services::MenusOff(sys_);
  // Without this, Unload would clear ReportType, which several reports sharing the "Status" window
  // are told apart by, and turn the menus on again.
  answered_ = true;
  unload();
  sys_.showForm(window);
}

// ---- ReportQtr

ReportQtr::ReportQtr(services::System& sys) : ui::Form("ReportQtr"), sys_(sys) {
  setCaption("Report Quarter");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4095, 2985);
  Label1.setBorderStyle(1);
  Label1.setBackColor(kWindowBackground);
  Label1.move(120, 120, 3735, 315);
  List1.move(120, 540, 3735, 1230);
  Command1[0].setCaption("OK");
  Command1[0].move(480, 1980, 1215, 375);
  Command1[1].setCaption("Cancel");
  Command1[1].move(2280, 1980, 1215, 375);

  Load = [this] {
    services::CentreForm(*this);
    fill();
  };
  List1.Click = [this] {
    if (List1.listIndex() >= 0) Label1.setCaption(List1.List(List1.listIndex()));
  };
  List1.DblClick = [this] {
    if (List1.listIndex() >= 0) Label1.setCaption(List1.List(List1.listIndex()));
    ok();
  };
  Command1.on(&ui::CommandButton::Click, [this](int i) {
    if (i == 0) {
      ok();
      return;
    }
    unload();  // as Cancel
  });
  Unload = [this](int&) {
    // An accepted quarter keeps ReportType. Any other closing clears it and leaves kNoQuarter in
    // DialogCode as the sign that nothing was chosen.
    if (answered_) return;
    services::MenusOn(sys_);
    sys_.state.ReportType.clear();
    sys_.state.DialogCode = kNoQuarter;
  };
}

// QuarterDates holds five boundaries: the day before the first quarter, then the last day of each.
// With 30/06/2023 and 30/09/2023 as the first two, the first row reads "1st   :  01/07/23 to
// 30/09/23".
void ReportQtr::fill() {
  const core::State& s = sys_.state;
  const char* prefixes[] = {"1st   :  ", "2nd   :  ", "3rd   :  ", "4th   :  "};
  try {
    for (int k = 1; k <= 4; ++k) {
      const auto before = core::DateOfText(s.QuarterDates[k - 1]),
                 last = core::DateOfText(s.QuarterDates[k]);
      // Sends an unreadable boundary to the handler below, which adds the advice on regional
      // settings for this error number alone.
      if (!before || !last) throw rt::Error(rt::Error::TypeMismatch, "Type mismatch");
      List1.AddItem(std::string(prefixes[k - 1]) + rt::formatDate(before->addDays(1), "dd/mm/yy") +
                    " to " + rt::formatDate(*last, "dd/mm/yy"));
    }
  } catch (const rt::Error& e) {
    const bool mismatch = e.number() == rt::Error::TypeMismatch;
    sys_.ShowError();
    if (mismatch)
      app().MsgBox(
          "There is a date problem. Make sure the Regional Settings (Control Panel) is set up "
          "for Australian date format",
          ui::vbOKOnly, "Date format");
    app().setMousePointer(ui::vbDefault);
  }
  // Rows added before a failure stay and can be chosen; with none, the label stays empty and ok
  // does nothing.
  if (List1.listCount() > 0) {
    List1.setListIndex(0);
    Label1.setCaption(List1.List(0));
  }
}

void ReportQtr::ok() {
  core::State& s = sys_.state;
  const std::string chosen = rt::trim(Label1.caption());
  // Nothing to choose (the list could not be built): the person can only cancel.
  if (chosen.empty()) return;
  const std::string head = chosen.substr(0, 3);
  if (head == "1st" || head == "2nd" || head == "3rd" || head == "4th") {
    // Cuts the dates out by position, so it depends on the exact layout fill builds: a prefix of 9
    // characters, a date of 8, " to " of 4 and a date of 8, 29 in all. Changing a prefix or the
    // date format there means changing these offsets too.
    s.ReportStartDate = chosen.size() >= 17 ? chosen.substr(9, 8) : std::string();
    s.ReportEndDate = chosen.size() >= 29 ? chosen.substr(21, 8) : std::string();
  } else {
    s.ReportStartDate.clear();
    s.ReportEndDate.clear();
  }
  if (s.ReportType == "RecPayQtr") {
    services::MenusOff(sys_);
    answered_ = true;
    unload();
    sys_.showForm(kStatusWindow);
  } else if (s.ReportType == "PropertyReport") {
    // The property report closes the dialog as answered but, unlike the receipts and payments one
    // above, opens no window here.
    services::MenusOff(sys_);
    answered_ = true;
    unload();
  }
}

// ---- StatDt

StatDt::StatDt(services::System& sys) : ui::Form("StatDt"), sys_(sys) {
  setCaption("Date Range - Transaction Clearance");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 7095, 3690);
  Label4.setCaption("Dates entered as d/m/yy   eg 30/6/03");
  Label4.setAlignment(ui::Align::Center);
  Label4.setBackStyleOpaque(false);
  Label4.move(120, 120, 3135, 255);
  Label2.setCaption("Start date");
  Label2.move(240, 720, 1095, 255);
  Text1[0].move(1440, 660, 1455, 315);
  Label3.setCaption("Finish date");
  Label3.move(240, 1320, 1095, 255);
  Text1[1].move(1440, 1260, 1455, 315);
  for (int i : {0, 1}) boldBox(Text1[i]);
  for (ui::Label* l : {&Label2, &Label3}) l->setFont({.bold = true});
  ctDate1.move(3360, 120, 3495, 2775);
  ctDate1.setVisible(false);
  Command1.setCaption("OK");
  Command1.move(240, 2160, 1215, 375);
  Command2.setCaption("Cancel");
  Command2.move(1680, 2160, 1215, 375);

  Load = [this] {
    services::CentreForm(*this);
    sys_.state.AllTransactions = false;
    Label4.setVisible(true);
    setCaption("Date Range - Transaction Clearance");
  };
  Text1.on(&ui::TextBox::Click, [this](int i) { boxClick(i); });
  ctDate1.CalendarDateChange = [this](int y, int m, int d) {
    const auto day = rt::Date::fromYmd(y, m, d);
    // A day that does not exist leaves the box and picked_ as they were.
    if (!day) return;
    // Kept because CalendarDateSelect brings no date of its own and writes this one.
    picked_ = core::ShortDate(*day);
    Text1[filling_].setText(picked_);
  };
  ctDate1.CalendarDateSelect = [this] { Text1[filling_].setText(picked_); };
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] { unload(); };  // as Cancel
  Unload = [this](int&) {
    // After OK the menus and DialogCode are left alone; otherwise a waiting code of 166, 167 or
    // 168 becomes 999, and other codes stay.
    if (answered_) return;
    core::State& s = sys_.state;
    services::MenusOn(sys_);
    // The clearance window waits on one of its codes; a cancelled range answers it.
    for (int code : kClearanceCodes)
      if (s.DialogCode == code) s.DialogCode = kClearanceCancelled;
  };
}

// A suggested date that does not read leaves its box unchanged. The result is answered_, which ok
// sets only after both dates have passed its checks; the range itself is then in the state.
bool StatDt::AskClearanceRange(services::System& sys, const std::string& start,
                               const std::string& end) {
  auto& f = sys.app.form<StatDt>();
  if (core::DateOfText(start)) f.Text1[0].setText(start);
  if (core::DateOfText(end)) f.Text1[1].setText(end);
  f.showModal();
  return f.answered_;
}

void StatDt::boxClick(int i) {
  // Set first, because the calendar's handlers write into whichever box this names.
  filling_ = i;
  const auto start = core::DateOfText(Text1[0].text());
  if (i == 0) {
    setCaption("Select START DATE");
    if (start) {
      ctDate1.setDayNumber(dayNumber(*start));
    } else {
      // Without a readable start date, 1 July two calendar years back is offered and put in the
      // box: any day in 2025 gives 1/7/2023.
      const rt::Date first = *rt::Date::fromYmd(rt::today().year() - 2, 7, 1);
      ctDate1.setDayNumber(dayNumber(first));
      Text1[0].setText(core::ShortDate(first));
    }
  } else {
    setCaption("Select FINISH DATE");
    // The finish box's own date comes first, then 364 days after the start, so 1/7/2022 leads to
    // 30/6/2023, and with neither the calendar is reset.
    if (const auto finish = core::DateOfText(Text1[1].text()))
      ctDate1.setDayNumber(dayNumber(*finish));
    else if (start) ctDate1.setDayNumber(dayNumber(start->addDays(364)));
    else ctDate1.ResetCalendar();
  }
  ctDate1.setVisible(true);
}

void StatDt::ok() {
  core::State& s = sys_.state;
  s.AllTransactions = false;
  s.StartDateText = rt::trim(Text1[0].text());
  s.EndDateText = rt::trim(Text1[1].text());
  // An empty box is no date: it never stands for "from the beginning".
  const auto start = core::DateOfText(s.StartDateText), finish = core::DateOfText(s.EndDateText);
  if (!start || !finish) {
    setCaption("Invalid dates");
    app().Beep();
    Text1[0].SetFocus();
    return;
  }
  // Equal dates are refused as well, so the shortest range accepted ends the day after it starts.
  if (*finish <= *start) {
    app().MsgBox("End date must be later than start date", ui::vbOKOnly, "Date Range");
    return;
  }
  s.ReportStartDate = rt::toKey(*start);
  s.ReportEndDate = rt::toKey(*finish);
  // Set before unload so that the waiting clearance code is not answered as cancelled.
  answered_ = true;
  unload();
  services::MenusOff(sys_);
}

// ---- DateRange

DateRange::DateRange(services::System& sys) : ui::Form("DateRange"), sys_(sys) {
  setCaption("Date Range");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4350, 2400);
  const char* labels[] = {"Start Date - d/m/yy", "End Date - d/m/yy"};
  for (int i : {0, 1}) {
    Label1[i].setCaption(labels[i]);
    Label1[i].move(120, 180 + i * 480, 1815, 255);
    Text1[i].move(2040, 120 + i * 480, 1455, 315);
  }
  Command1.setCaption("OK");
  Command1.setDefault(true);
  Command1.move(480, 1260, 1215, 375);
  Command2.setCaption("Cancel");
  Command2.move(2280, 1260, 1215, 375);

  Load = [this] {
    services::CentreForm(*this);
    const rt::Date today = rt::today();
    Text1[1].setText(core::ShortDate(today));
    // The range offered starts with the financial year in progress: on 10 March 2025 it begins at
    // 1/7/2024, on 10 August 2025 at 1/7/2025, and it ends today.
    const int year = today.month() > 6 ? today.year() : today.year() - 1;
    Text1[0].setText(core::ShortDate(*rt::Date::fromYmd(year, 7, 1)));
  };
  // Selecting the whole text lets typing replace the suggested date; a click in either box does
  // the same.
  Activate = [this] { selectAll(Text1[0]); };
  Text1.on(&ui::TextBox::Click, [this](int i) { selectAll(Text1[i]); });
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] { unload(); };
  Unload = [this](int&) {
    // Cancel, and the close box alike, leave no range for the cash book to build.
    if (answered_) return;
    sys_.state.ReportStartDate.clear();
    sys_.state.ReportEndDate.clear();
  };
}

void DateRange::ok() {
  core::State& s = sys_.state;
  const char* titles[] = {"Start Date", "End Date"};
  // Both dates are gathered here before the state is touched, so an invalid second date does not
  // leave half a new range behind.
  std::array<rt::Date, 2> days{};
  for (int i : {0, 1}) {
    const auto d = core::DateOfText(Text1[i].text());
    if (!d) {
      app().MsgBox("Invalid date", ui::vbOKOnly, titles[i]);
      Text1[i].SetFocus();
      return;
    }
    days[i] = *d;
  }
  // These are dd/mm/yyyy texts, not the keys that FinYear, ReportYear and StatDt put in the same
  // fields.
  s.ReportStartDate = rt::formatDate(days[0], "dd/mm/yyyy");
  s.ReportEndDate = rt::formatDate(days[1], "dd/mm/yyyy");
  // Without it, Unload would clear the two dates just stored.
  answered_ = true;
  unload();
}

}  // namespace reports
