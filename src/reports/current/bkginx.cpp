/*
 * Asks for the index number, brokerage rate, discount and losses choice that a report is to use.
 * FindIndex fills the dialog from the index file, the saved settings and the shared state, shows
 * it modally and returns whether it was confirmed. The answers travel through sys.state, while the
 * confirmation comes back through a pointer to a local of FindIndex. OK checks and stores the
 * typed figures, Cancel only unloads, and the window's close box counts as a confirmation with the
 * proposed index.
 */
#include "reports/current/bkginx.h"

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/registry.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"

namespace reports {

namespace {

// Distance between the tops of the three label and text rows. The controls below them and the
// form's height are worked from it: the tick box sits at 120 + 3 * 600 = 1920.
constexpr int kRowHeight = 600;

}  // namespace

// Reads the rate as a percentage, with or without its sign: "2.5" and "2.5%" both mean 2.5, not
// 0.025. An empty box means 1, and a lone "%" or other text gives nothing, which ok() refuses.
std::optional<double> BrokerageFromText(const std::string& text) {
  const std::string t = rt::trim(text);
  if (t.empty()) return 1.0;
  // The rate is kept as a single-precision figure.
  if (rt::isNumeric(t)) return core::TypedNumber(t, core::NumberField::Single);
  if (t.back() == '%') {
    const std::string number = rt::trim(t.substr(0, t.size() - 1));
    if (!number.empty()) return core::TypedNumber(number, core::NumberField::Single);
  }
  return std::nullopt;
}

BkgInx::BkgInx(services::System& sys) : ui::Form("BkgInx"), sys_(sys) {
  setCaption("Brokerage Rate and Index Number to use on report");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setClientSize(7200, 3 * kRowHeight + 1020);
  move(0, 0, 7200 + 90, 3 * kRowHeight + 1020 + 400);
  for (int i = 0; i < 3; ++i) {
    Label1[i].move(120, 120 + i * kRowHeight, 5550, 480);
    Text1[i].move(5790, 180 + i * kRowHeight, 1215, 315);
  }
  Check1.setCaption("Include losses in report");
  Check1.move(120, 120 + 3 * kRowHeight, 3000, 285);
  Command1.setCaption("OK");
  Command1.setDefault(true);
  Command1.move(3960, 120 + 3 * kRowHeight + 360, 1215, 375);
  Command2.setCaption("Cancel");
  Command2.move(5790, 120 + 3 * kRowHeight + 360, 1215, 375);

  Load = [this] { services::CentreForm(*this); };
  Command1.Click = [this] { ok(); };
  Command2.Click = [this] { unload(); };
  Check1.Click = [this] { sys_.state.IncludeLosses = Check1.value() == 1; };
  // However the dialog closes the losses box is kept as ticked; the brokerage is stored only
  // after an OK, as a close without one would store the figure in memory, 0 until a first OK,
  // over the rate the person last confirmed.
  QueryUnload = [this](int&, int mode) {
    // Has to run before the save below, which writes the state's IncludeLosses and not the box
    // itself.
    if (mode == ui::vbFormControlMenu) closedByBox();
    core::State& s = sys_.state;
    try {
      files::saveSetting(s.RegAppName, s.RegSection, "Losses", s.IncludeLosses ? "True" : "False");
    } catch (...) {
      sys_.ShowError();
    }
  };
}

// Takes proposedIndex_ and ignores anything typed in the text boxes; the brokerage and discount in
// the state stay as they were.
void BkgInx::closedByBox() {
  core::State& s = sys_.state;
  s.CpiIndex = proposedIndex_;
  s.IncludeLosses = Check1.value() == 1;
  if (confirmed_) *confirmed_ = true;
}

// All three figures are checked before the state is touched, so a refused entry leaves the earlier
// figures whole and the dialog open.
void BkgInx::ok() {
  core::State& s = sys_.state;
  const std::string index = rt::trim(Text1[0].text());
  const std::optional<double> indexNumber = core::TypedNumber(index, core::NumberField::Single);
  if (!indexNumber) {
    app().MsgBox("Invalid Index Number ", ui::vbOKOnly, "Value if Sold");
    return;
  }
  const std::optional<double> brokerage = BrokerageFromText(Text1[1].text());
  if (!brokerage) {
    app().Beep();
    Text1[1].SetFocus();
    return;
  }
  const std::optional<double> discountNumber = core::TypedNumber(Text1[2].text(),
                                                                 core::NumberField::Money);
  if (!discountNumber) {
    app().Beep();
    Text1[2].SetFocus();
    return;
  }
  const rt::Currency discount = rt::Currency::fromDouble(*discountNumber);
  // The lower bound is exclusive and the upper inclusive: -0.5 and 100 pass, -1 and 100.5 do not.
  // FindIndex uses the same lower bound to decide whether the state's discount is shown.
  if (discount <= rt::Currency::fromInt(-1) || discount > rt::Currency::fromInt(100)) {
    app().Beep();
    Text1[2].SetFocus();
    return;
  }
  s.CpiIndex = rt::csng(*indexNumber);
  s.SaleBrokeragePercent = rt::csng(*brokerage);
  s.CapitalGainDiscount = discount;
  s.IncludeLosses = Check1.value() == 1;
  try {
    files::saveSetting(s.RegAppName, s.RegSection, "Brokerage",
                       rt::toTextSingle(s.SaleBrokeragePercent));
  } catch (...) {
    // A failed save is reported but does not stop the OK: the state already holds the rate for
    // this report.
    sys_.ShowError();
  }
  if (confirmed_) *confirmed_ = true;
  unload();
}

bool FindIndex(services::System& sys) {
  core::State& s = sys.state;
  float index = 0;
  std::string quarter;
  try {
    const std::string bytes = core::ReadIfPresent(s.SystemFolder + "Indexnos.dat");
    // Whole records only; a partial one at the end is left out. The last record is taken as the
    // latest without comparing dates, so the file must be in quarter order.
    const std::size_t n = bytes.size() / core::IndexNumberRecord::kLength;
    if (n > 0) {
      const auto r = core::IndexNumberRecord::read(std::string_view(bytes).substr(
          (n - 1) * core::IndexNumberRecord::kLength, core::IndexNumberRecord::kLength));
      index = r.IndexNumber;
      if (const auto date = rt::parseDate(rt::trim(r.QuarterDate)))
        quarter = core::ShortDate(*date);
      else quarter = rt::trim(r.QuarterDate);
    }
  } catch (...) {
    // An index file that could not be read is told, never taken for none; the dialog then
    // proposes none, as it does with no index on file, and the person types one.
    sys.ShowError();
  }
  auto& d = sys.app.form<BkgInx>();
  d.Label1[0].setCaption("The latest CPI Index Factor on file is for quarter ending " + quarter +
                         "\r\nEnter the index number to use");
  d.Text1[0].setText(rt::toTextSingle(index));
  d.Label1[1].setCaption(
      "A percentage for brokerage can be deducted from the assumed sale.\r\nEnter the percentage "
      "to use");
  const std::string stored = rt::trim(
      files::getSetting(s.RegAppName, s.RegSection, "Brokerage", ""));
  // A missing or unreadable setting proposes 1, the rate an empty box also stands for.
  const double brokerage = !stored.empty() && rt::isNumeric(stored) ? rt::toNumber(stored) : 1;
  d.Text1[1].setText(rt::toText(brokerage));
  d.propose(index);
  d.Label1[2].setCaption(
      "Allowable percentage deduction from profit after 1/10/99 - 50% usual.\r\nEnter the "
      "percentage to use");
  d.Text1[2].setText(
      s.CapitalGainDiscount > rt::Currency::fromInt(-1) ? rt::toText(s.CapitalGainDiscount) : "50");
  const std::string losses = rt::trim(files::getSetting(s.RegAppName, s.RegSection, "Losses", ""));
  // Only the exact text "True", as QueryUnload writes it, ticks the box; a setting not yet saved
  // leaves it clear.
  d.Check1.setValue(losses == "True" ? 1 : 0);
  bool confirmed = false;
  // Must come before showModal, as ok() and closedByBox() report through this pointer while the
  // dialog is up; Cancel leaves it false.
  d.handBackTo(&confirmed);
  d.showModal();
  return confirmed;
}

}  // namespace reports
