/*
 * Builds the data clearance window and drives a run over one portfolio's files. Loading notes
 * which portfolio the window belongs to and enables a box for each kind whose file holds data. The
 * clear button then checks the portfolio, the ticks and the two date labels before it writes the
 * range into the shared state, where both the question texts and the clearing read it; process
 * must therefore not run before that. Each ticked kind is asked about, measured and handed to
 * ClearFile, and its outcome is kept in results_. The closing summary is made from results_, so it
 * can show outcomes of earlier runs too.
 */
#include "maintenance/clearance_window.h"

#include <optional>

#include "core/dates_numbers.h"
#include "core/state.h"
#include "framework/period_dialogs.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/system.h"
#include "services/tasks.h"

namespace maintenance {

namespace {

constexpr const char* kCrLf = "\r\n";
// Blue sits in the high byte and red in the low one, so 0x800000 is a dark blue.
constexpr ui::Color kDarkBlue = 0x800000, kBlue = 0xC00000;

// The kinds in the order of the check boxes and of the run.
constexpr ClearKind kKinds[] = {ClearKind::Equities, ClearKind::Dividends, ClearKind::Options,
                                ClearKind::Deposits, ClearKind::Property};
// Indexed like the check boxes: the first five must stay in kKinds' order, and the sixth has no
// kind behind it.
constexpr const char* kCaptions[] = {"EQUITIES", "DIVIDENDS", "PUT AND CALL OPTIONS",
                                     "DEPOSITS", "PROPERTY",  "CASH BOOK"};
// Same order as kCaptions. The trailing spaces pad the names so that the counts roughly line up in
// the summary.
constexpr const char* kSummaryLabels[] = {"Equities         ",  "Dividend         ",
                                          "Option            ", "Deposit          ",
                                          "Property         ",  "Cash Book     "};

// The button set does more than choose buttons: process also looks at it to decide whether the
// file must exist before the question is asked.
struct Question {
  int buttons;
  const char* title;
};

Question questionOf(ClearKind kind) {
  switch (kind) {
    case ClearKind::Equities: return {ui::vbYesNo, "EQUITIES"};
    case ClearKind::Dividends: return {ui::vbYesNo, "Dividends"};
    case ClearKind::Options: return {ui::vbYesNoCancel, "OPTIONS"};
    case ClearKind::Deposits: return {ui::vbYesNoCancel, "DEPOSITS"};
    case ClearKind::Property: return {ui::vbYesNoCancel, "PROPERTY"};
  }
  return {ui::vbYesNo, ""};
}

// The text for equities and dividends shows the date range. The other three leave the range out
// and carry the advice on printed copies and a backup instead.
std::string questionText(ClearKind kind, const core::State& s) {
  const std::string& p = s.CurrentPortfolio;
  const std::string range = "Date range " +
                            core::ShortDateOfText(s.StartDateText, core::IfNoDate::AsGiven) +
                            " to " + core::ShortDateOfText(s.EndDateText, core::IfNoDate::AsGiven) +
                            kCrLf;
  const std::string keep =
      std::string(
          "For your own records and for tax purposes make sure you have a printed copy "
          "of transactions for the period before proceeding.") +
      kCrLf;
  switch (kind) {
    case ClearKind::Equities:
      return "DATA CLEARANCE for " + p + kCrLf + kCrLf + "EQUITIES" + kCrLf + kCrLf + range +
             "Removes the SOLD transactions, in that date range, from the Portfolio." + kCrLf +
             "All BUY transactions with a current holding balance are retained " + kCrLf + kCrLf +
             "Proceed with EQUITY clearance ?";
    case ClearKind::Dividends:
      return "DATA CLEARANCE for " + p + kCrLf + kCrLf + "DIVIDENDS" + kCrLf + kCrLf + range +
             "Removes the DIVIDEND transactions, in that date range, from the Portfolio." + kCrLf +
             kCrLf + "Proceed with DIVIDEND clearance ?";
    case ClearKind::Options:
      return "END OF FINANCIAL YEAR CLEARANCE for " + p + kCrLf + kCrLf + "PUT and CALL OPTIONS" +
             kCrLf +
             "Removes SALES and EXPIRED transactions from the Portfolio within the date range. " +
             kCrLf + "All BUY transactions with a current holding balance are retained " + kCrLf +
             kCrLf + keep +
             " We also suggest that you make a backup of the portfolio on diskette. " + kCrLf +
             kCrLf + "Proceed with PUT and CALL OPTION clearance ?";
    case ClearKind::Deposits:
      return "END OF FINANCIAL YEAR CLEARANCE for " + p + kCrLf + kCrLf + "DEPOSITS" + kCrLf +
             "Removes the INTEREST and EXPENSE transactions from the Portfolio and any "
             "deposits that have been withdrawn within the date range." +
             kCrLf + "Current DEPOSIT transactions are retained " + kCrLf + kCrLf + keep +
             " We also suggest that you make a backup of the portfolio on diskette." + kCrLf +
             kCrLf + " Proceed with DEPOSIT clearance ?";
    case ClearKind::Property:
      return "END OF FINANCIAL YEAR CLEARANCE for " + p + kCrLf + kCrLf + "PROPERTY" + kCrLf +
             "Removes ALL  EXPENSE and INCOME transactions from the Portfolio and any property "
             "that has been sold." +
             kCrLf + kCrLf + keep +
             "We also suggest that you make a backup of the portfolio on diskette." + kCrLf +
             kCrLf + "Proceed with PROPERTY clearance ?";
  }
  return {};
}

// The message for a file without records, and its title; none for dividends.
std::optional<std::pair<std::string, std::string>> emptyMessage(ClearKind kind,
                                                                const core::State& s) {
  // Each case either sets both pointers or returns, so neither is null when the strings are built
  // below. A kind added to the enum needs its own case here.
  const char* what = nullptr;
  const char* title = nullptr;
  switch (kind) {
    case ClearKind::Equities: what = "Trading", title = "Trading Transactions"; break;
    // With no message to show, process resets the dividends' result to zero instead.
    case ClearKind::Dividends: return std::nullopt;
    case ClearKind::Options: what = "Options", title = "Option Transactions"; break;
    case ClearKind::Deposits: what = "Deposit", title = "Deposit Transactions"; break;
    case ClearKind::Property: what = "Property", title = "Property Transactions"; break;
  }
  return std::make_pair(std::string(" No ") + what + " data on file for  " + s.CurrentPortfolio,
                        std::string(title));
}

}  // namespace

// Only the fixed layout and the handlers are set here. Whatever depends on the portfolio waits for
// Load, which reads the state as it is when the window opens.
Clearance::Clearance(services::System& sys) : ui::Form("Clearance"), sys_(sys) {
  setCaption("Data Clearance");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Label1.setForeColor(kDarkBlue);
  Label1.move(90, 90, 6630, 1635);
  ui::Font underlined;
  underlined.underline = true;
  Label2[0].setCaption("Select items to clear");
  Label2[0].setFont(underlined);
  Label2[0].move(720, 1845, 2355, 195);
  Shape1.move(360, 1800, 2805, 2265);
  // The boxes stand 315 apart, so the first is at 2115 and the sixth at 2115 + 5 * 315 = 3690.
  for (int i = 0; i < 6; ++i) {
    Check1[i].setCaption(kCaptions[i]);
    Check1[i].move(450, 2115 + 315 * i, 2625, 285);
  }
  Shape2.move(3645, 1800, 2760, 1005);
  Label2[1].setCaption("Date Range Selected");
  Label2[1].setFont(underlined);
  Label2[1].move(3780, 1845, 2310, 195);
  Label3[0].setCaption("Start Date");
  Label3[0].move(3780, 2115, 1095, 240);
  Label3[1].setCaption("End Date");
  Label3[1].move(3780, 2430, 1095, 240);
  ui::Font bold;
  bold.bold = true;
  // The same 315 step puts the two dates level with their headings at 2115 and 2430.
  for (int i : {0, 1}) {
    Label4[i].setAlignment(ui::Align::Center);
    Label4[i].setFont(bold);
    Label4[i].setForeColor(kBlue);
    Label4[i].move(4995, 2115 + 315 * i, 1230, 240);
  }
  Command1.setCaption("Select Date Range");
  Command1.move(3645, 2835, 2760, 285);
  Command2[0].setCaption("Clear Selected Items");
  Command2[0].move(1395, 4185, 1770, 375);
  Command2[1].setCaption("Close");
  Command2[1].move(3690, 4185, 1770, 375);
  setOuterSize(6825, 4665);

  Load = [this] {
    move(0, 0, width(), height());
    // Taken before the boxes are offered: clearSelected later compares the selection with this and
    // refuses to run if it has moved on.
    belongs_.emplace(sys_);
    setCaption("Data Clearance for " + rt::trim(sys_.state.CurrentPortfolio));
    Label1.setCaption(
        std::string("This optional DATA CLEARANCE procedure allows you to remove unwanted old "
                    "transactions from your portfolio.") +
        kCrLf +
        "It is advisable that you retain at least the last 2 years of transactions as a "
        "minimum. " +
        kCrLf + kCrLf +
        "You should either make a BACKUP or a DUPLICATE of this Portfolio before proceeding.");
    CheckCurrentItems();
  };
  Command1.Click = [this] { selectDateRange(); };
  Command2.on(&ui::CommandButton::Click, [this](int index) {
    if (index == 0) clearSelected();
    else unload();
  });
  // The yes-or-no steps in process turn the menus off, and there only a Cancel answer turns them
  // on again, so closing the window has to do it.
  QueryUnload = [this](int&, int) { services::MenusOn(sys_); };
}

std::string Clearance::filePath(ClearKind kind) const {
  const core::State& s = sys_.state;
  switch (kind) {
    case ClearKind::Equities: return s.PortfolioDataFolder + s.EquityFileName;
    case ClearKind::Dividends: return s.PortfolioDataFolder + s.DividendFileName;
    case ClearKind::Options: return s.PortfolioDataFolder + s.OptionFileName;
    case ClearKind::Deposits: return s.PortfolioDataFolder + s.DepositFileName;
    case ClearKind::Property: return s.PortfolioDataFolder + s.PropertyFileName;
  }
  return {};
}

namespace {
// Whether the file holds anything. A look that was refused (a link on the way to the data
// folder) is thrown, never taken for a file with nothing to clear.
bool holdsData(const std::string& path) {
  // With an empty file name the path is just the data folder; a path ending in a slash is not
  // taken for a file.
  if (path.empty() || path.back() == '/') return false;
  // Any size above zero counts, so a file holding less than one record still gets its box; process
  // catches that case with its own size test.
  return files::fileIsThere(path) && files::fileSize(path) > 0;
}
}  // namespace

// Enables the five boxes by what their files hold at this moment. One refused look does not stop
// the others from being tried.
void Clearance::CheckCurrentItems() {
  bool told = false;
  for (int i = 0; i < 5; ++i) {
    bool has = false;
    try {
      has = holdsData(filePath(kKinds[i]));
    } catch (...) {
      // Said once: the box stays off, as for a file with nothing in it.
      if (!told) sys_.ShowError();
      told = true;
    }
    Check1[i].setEnabled(has);
  }
  // The sixth box has no entry in kKinds and no file, so it is disabled and hidden rather than
  // offered.
  Check1[5].setEnabled(false);
  Check1[5].setVisible(false);
}

void Clearance::selectDateRange() {
  // The labels show only a range the dialog accepted: a Cancel leaves them as they were.
  if (!reports::StatDt::AskClearanceRange(sys_, Label4[0].caption(), Label4[1].caption())) return;
  // An accepted dialog leaves its range in the shared state, and the labels copy it from there.
  // They are the window's own record of the range, which clearSelected reads back.
  Label4[0].setCaption(sys_.state.StartDateText);
  Label4[1].setCaption(sys_.state.EndDateText);
}

// Every check comes before the state is changed, so a refused run leaves the report dates as they
// were.
void Clearance::clearSelected() {
  core::State& s = sys_.state;
  // The steps clear the selected portfolio's files: only while that is still the portfolio the
  // caption and the boxes are of (under its name now), in the folder they were found in.
  if (const std::string why = belongs_ ? belongs_->unselected(sys_) : std::string(); !why.empty()) {
    app().MsgBox(why + kCrLf + "Nothing was cleared.", ui::vbOKOnly, "Data Clearance");
    return;
  }
  bool any = false;
  for (int i = 0; i < 6; ++i)
    if (Check1[i].value() == 1) any = true;
  if (!any) {
    app().MsgBox(std::string("There are no items selected to clear") + kCrLf +
                     "Tick the items to clear and retry",
                 ui::vbOKOnly, "Date Clearance");
    return;
  }
  // Read from the labels and not from the state, so a range put there by other work since the
  // dialog does not slip into this run.
  const auto start = core::DateOfText(Label4[0].caption());
  const auto end = core::DateOfText(Label4[1].caption());
  if (!start || !end) {
    app().MsgBox(
        std::string("Date range is invalid ") + kCrLf + "Select a valid date range and retry",
        ui::vbOKOnly, "Invalid Dates");
    // Opens the range dialog straight away, but the run still ends here: the clear button must be
    // clicked again.
    Command1.Click();
    return;
  }
  // Each date is stored twice, as text for the questions and as a key for the clearing: 1 July
  // 2003 becomes "01/07/2003" and "20030701".
  s.StartDateText = rt::formatDate(*start, "dd/mm/yyyy");
  s.ReportStartDate = rt::toKey(*start);
  s.EndDateText = rt::formatDate(*end, "dd/mm/yyyy");
  s.ReportEndDate = rt::toKey(*end);
  ClearUnwantedData();
}

// The button is off for the length of the run, so that a click while a question or progress box is
// up cannot start a second run inside the first.
void Clearance::ClearUnwantedData() {
  Command2[0].setEnabled(false);
  // A kind's count stands until a step of that kind completes again: a run that leaves a kind
  // out still reports what the window last removed from it.
  for (int i = 0; i < 5; ++i)
    if (Check1[i].value() == 1) process(kKinds[i]);
  Label1.setCaption(summary());
  Label1.Refresh();
  Command2[0].setEnabled(true);
}

// Writes one line a label. The sixth has no entry in results_, hence the i < 5 tests and its
// constant 0; a kind that has not been run also shows 0.
std::string Clearance::summary() const {
  std::string text = std::string("COMPLETED - Transactions Removed :-") + kCrLf;
  for (int i = 0; i < 6; ++i) {
    text += kSummaryLabels[i];
    text += ' ';
    // Failure is tested first because a failed step leaves the older count in place, which must
    // not be shown as its outcome.
    if (i < 5 && results_[i].failed) text += "failed";
    else text += std::to_string(i < 5 ? results_[i].removed : 0);
    text += kCrLf;
  }
  return text;
}

// Takes one kind from question to result. Kinds with a Cancel button have their file looked for
// first, so nothing is asked about a missing file; the other two ask first and look afterwards. A
// declined question or a missing file returns without touching the result.
void Clearance::process(ClearKind kind) {
  core::State& s = sys_.state;
  // The enum's value is the index, so the enum, kKinds and the summary labels must keep one order:
  // Equities is 0 and Property is 4.
  StepResult& result = results_[static_cast<int>(kind)];
  const std::string path = filePath(kind);
  const Question q = questionOf(kind);
  s.ValidInput = 0;
  const bool asksCancel = q.buttons == ui::vbYesNoCancel;
  // A look that was refused (a link on the way) is told and fails the step, never taken for a
  // file that is not there.
  const auto there = [&] {
    try {
      return files::fileIsThere(path);
    } catch (...) {
      result.failed = true;
      bool ok = true;
      sys_.ShowError(ok);
      return false;
    }
  };
  if (asksCancel) {
    if (!there()) return;
  } else {
    services::MenusOff(sys_);
  }
  const int answer = app().MsgBox(questionText(kind, s), q.buttons, q.title);
  // Cancel ends this kind's step, not the run: ClearUnwantedData goes on to the next ticked kind.
  if (answer == ui::vbCancel) {
    services::MenusOn(sys_);
    if (sys_.hasFrame()) sys_.frame().window().ZOrder();
    return;
  }
  if (answer != ui::vbYes) return;
  // A 9999 left in DialogCode by other work would suppress the progress box below.
  if (kind == ClearKind::Options || kind == ClearKind::Deposits) s.DialogCode = 0;
  // For the kinds already looked for above this is a second look, as the file may have gone while
  // the question was open.
  if (!there()) return;

  try {
    // Less than one whole record counts as no data. ClearFile would leave such a file alone and
    // answer 0, so testing here is what allows the user to be told.
    if (files::fileSize(path) < static_cast<std::int64_t>(RecordLength(kind))) {
      if (const auto empty = emptyMessage(kind, s)) {
        app().MsgBox(empty->first, ui::vbOKOnly, empty->second);
      } else {
        result = {};
      }
      return;
    }
    const bool progressBox = s.DialogCode != 9999 && !s.QuietSort;
    // The range includes both end dates. Of the stages reported, only Sorting matters here,
    // because the box belongs to the packing.
    const std::int64_t removed = ClearFile(
        kind, path, MakeClearRange(s.ReportStartDate, s.ReportEndDate), [&](ClearStage stage) {
          if (stage == ClearStage::Sorting && progressBox) {
            app().setMousePointer(ui::vbHourglass);
            services::ShowProgress(sys_, SortLabel(kind), SortCaption(kind));
          }
        });
    services::CloseProgress(sys_);
    app().setMousePointer(ui::vbDefault);
    // Replaces the whole result, which also wipes a failure left by an earlier run.
    result = {.removed = removed};
  } catch (...) {
    services::CloseProgress(sys_);
    // ClearFile leaves the file as it was when it throws, so only the flag changes and the count
    // of the last completed step stays.
    result.failed = true;
    bool ok = true;
    sys_.ShowError(ok);
  }
  s.ValidInput = 0;
}

}  // namespace maintenance
