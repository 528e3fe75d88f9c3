/*
 * Shows the printer's paper at a third of its size and turns the margin lines drawn on it into
 * stored margins. Load settles the orientation, ShowPage sizes the window and places the lines,
 * and paint draws them. A drag passes through pressed, moved and released, and only the release
 * changes a line's position. Top and left are stored as twips, three times the preview's, while
 * bottom and right are stored as fractions of the window's inner height and width. Changes to the
 * lines and the orientation set MarginsChanged, which makes the closing window write the settings.
 */
#include "framework/page_setup.h"

#include <cmath>

#include "core/errors.h"
#include "core/file_number.h"
#include "core/settings.h"
#include "core/state.h"
#include "framework/settings_failure.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/placement.h"
#include "services/system.h"

namespace reports {

namespace {
constexpr const char* kHelpContext = "1160";
constexpr ui::Color kMarginColor = 0x808000;
constexpr ui::Color kDragColor = 0xC0;
constexpr double kGrip = 15;  // how near a press must be to take a line
constexpr int kDefaultBottomLines = 8;
constexpr int kNoPrinterCode = 9;

// Both ends count: a line at 400 is taken by a press from 385 to 415.
bool near(double at, double line) { return line - kGrip <= at && at <= line + kGrip; }

int whole(double v) { return static_cast<int>(std::lround(v)); }

// The settings writer's form of a fraction: no blanks, none before the point (.9).
std::string fraction(float v) { return rt::trim(rt::strSingle(v)); }
}  // namespace

PageMargins MarginsInForce(const core::State& s) {
  PageMargins m{s.MarginTop, s.MarginLeft, s.MarginBottom, s.MarginRight};
  if (m.bottom == 0) m.bottom = 0.9f;
  if (m.right == 0) m.right = 0.94f;
  return m;
}

std::string BottomMarginLinesText(int lines) { return " " + std::to_string(lines) + " \r\n"; }

QELPage::QELPage(services::System& sys) : ui::Form("QELPage"), sys_(sys) {
  setCaption("Printer Page");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setFont({"MS Sans Serif", 8.25, true});
  move(0, 0, 5700, 4200);
  // The lines stay hidden until paint has positions for them, so a Load that fails or returns
  // early shows none.
  for (ui::Line* l : {&TopMargin, &BottomMargin, &LeftMargin, &RightMargin}) {
    l->setBorderColor(kMarginColor);
    l->setVisible(false);
  }
  Dragged.setBorderColor(kDragColor);
  Dragged.setVisible(false);

  Load = [this] {
    core::State& s = sys_.state;
    s.HelpContextId = kHelpContext;
    MarginsChanged = false;
    // With the printer already known to be missing, nothing is measured and the lines stay hidden.
    if (s.NoPrinter) return;
    try {
      services::CentreForm(*this);
      ui::Printer& p = ui::printer();
      p.EndDoc();
      // A stored orientation of 1 (portrait) or 2 (landscape) is imposed on the printer. Otherwise
      // the printer's own is adopted, and portrait is set if that is neither.
      if (s.PageOrientation == 1 || s.PageOrientation == 2) {
        p.setOrientation(s.PageOrientation);
      } else {
        s.PageOrientation = p.orientation();
        if (s.PageOrientation != 1 && s.PageOrientation != 2) {
          s.PageOrientation = 1;
          p.setOrientation(1);
        }
      }
      ShowPage();
      MarginsChanged = false;
      paint();
    } catch (const rt::Error& e) {
      // Load only records the failure in NoPrinter and DialogCode; Activate reads the pair and
      // closes the window.
      if (e.number() == ui::Printer::kPrinterError) {
        app().MsgBox("There is no default printer.", ui::vbOKOnly, "Printer Page");
        s.NoPrinter = true;
        s.DialogCode = kNoPrinterCode;
      } else {
        app().MsgBox("There is an unexpected error - " + e.description(), ui::vbOKOnly, "Error");
      }
      app().setMousePointer(ui::vbDefault);
    }
  };
  Activate = [this] {
    core::State& s = sys_.state;
    // Both marks are needed, and setOrientation leaves them too, so a printer lost while the
    // window is open closes it at its next activation. Clearing the code keeps the message from
    // being repeated, while NoPrinter stays set.
    if (s.DialogCode != kNoPrinterCode || !s.NoPrinter) return;
    app().MsgBox("There is no default printer and therefore cannot show Page setup", ui::vbOKOnly,
                 "Page");
    s.DialogCode = 0;
    unload();
  };
  pmClose.Click = [this] { unload(); };
  pmPort.Click = [this] { setOrientation(1); };
  pmLand.Click = [this] { setOrientation(2); };
  pmDMarg.Click = [this] { defaultMargins(); };
  pmAddBM.Click = [this] { specialAdjustment(); };
  MouseDown = [this](int, int, double x, double y) { pressed(x, y); };
  MouseMove = [this](int, int, double x, double y) { moved(x, y); };
  MouseUp = [this](int, int, double, double) { released(); };
  Unload = [this](int&) {
    dragging_ = false;
    // Closing an untouched preview writes nothing, so positions ShowPage made up for margins never
    // stored do not become stored ones.
    if (MarginsChanged) storeMargins();
    sys_.state.HelpContextId = "99";
  };
}

// Margins of 0 count as not stored: top and left then take half the unprintable border, bottom and
// right a place 1000 twips inside a third of the printable size.
void QELPage::ShowPage() {
  const core::State& s = sys_.state;
  ui::Printer& p = ui::printer();
  const ui::PageSetup page = p.pageSetup();
  // The window is sized first because the bottom and right lines are fractions of its inner area.
  // Paper of 11906 by 16838 twips gives a window of 3969 by 5613, and a stored top margin of 600
  // puts its line at 200.
  move(left(), top(), whole(page.paperWidth / 3), whole(page.paperHeight / 3));
  setCaption(width() > height() ? "Printer Page (Landscape)" : "Printer Page (Portrait)");
  TopLine = s.MarginTop != 0 ? s.MarginTop / 3.0 : (page.paperHeight - page.printHeight) / 2 / 3;
  BottomLine = s.MarginBottom != 0 ? scaleHeight() * double(s.MarginBottom)
                                   : page.printHeight / 3 - 1000;
  LeftLine = s.MarginLeft != 0 ? s.MarginLeft / 3.0 : (page.paperWidth - page.printWidth) / 2 / 3;
  RightLine = s.MarginRight != 0 ? scaleWidth() * double(s.MarginRight)
                                 : page.printWidth / 3 - 1000;
  p.EndDoc();
}

void QELPage::paint() {
  TopMargin.setPoints(1, whole(TopLine), scaleWidth(), whole(TopLine));
  BottomMargin.setPoints(1, whole(BottomLine), scaleWidth(), whole(BottomLine));
  LeftMargin.setPoints(whole(LeftLine), 1, whole(LeftLine), scaleHeight());
  RightMargin.setPoints(whole(RightLine), 1, whole(RightLine), scaleHeight());
  for (ui::Line* l : {&TopMargin, &BottomMargin, &LeftMargin, &RightMargin}) l->setVisible(true);
  Refresh();
}

void QELPage::setOrientation(int orientation) {
  core::State& s = sys_.state;
  try {
    // The printer is asked before the state changes, so a refusal leaves PageOrientation as it
    // was.
    ui::printer().setOrientation(orientation);
    s.PageOrientation = orientation;
    // The lines are placed again from the stored margins, so drags not yet stored are dropped.
    ShowPage();
    MarginsChanged = true;
    paint();
  } catch (const rt::Error& e) {
    if (e.number() == ui::Printer::kPrinterError) {
      app().MsgBox("There is no default printer. Cannot change orientation.", ui::vbOKOnly,
                   "Printer Page");
      s.NoPrinter = true;
      s.DialogCode = kNoPrinterCode;
    } else {
      app().MsgBox("There is an unexpected error - " + e.description(), ui::vbOKOnly, "Error");
    }
    app().setMousePointer(ui::vbDefault);
  }
}

// Works from the window's present inner size: a height of 5200 puts the top line at 260 and the
// bottom one at 4680. Nothing is stored until the window closes.
void QELPage::defaultMargins() {
  TopLine = 0.05 * scaleHeight();
  BottomLine = 0.90 * scaleHeight();
  LeftLine = 0.05 * scaleWidth();
  RightLine = 0.94 * scaleWidth();
  MarginsChanged = true;
  paint();
}

void QELPage::specialAdjustment() {
  core::State& s = sys_.state;
  const std::string& nl = s.CrLf;
  const std::string answer = app().InputBox(
      "Some printers may print the last few lines of a page on a new page without headings." + nl +
          "To eliminate this increase the number below to reduce the printed page by that "
          "number of lines." +
          nl + "The default is 8" + nl + nl + "Allowable range 1 to 25",
      "Print Margin Reduction", std::to_string(s.BottomMarginLines));
  // A number past every range is outside the allowed range too.
  const double lines = rt::roundEven(core::ValOrInfinity(answer));
  // The range is tested on the double, so an infinite value is never cast to int. An answer of
  // 25.4 rounds to 25 and is kept; 25.6 becomes 26 and falls back to 8.
  s.BottomMarginLines = lines < 1 || lines > 25 ? kDefaultBottomLines : static_cast<int>(lines);
  try {
    // The new number is already in force in the state, so a failed write loses it only for later
    // runs. Whatever the file error, it is reported as error 75.
    files::writeFileAtomic(s.SystemFolder + "ZerbPt.dat",
                           BottomMarginLinesText(s.BottomMarginLines));
  } catch (const rt::Error&) {
    bool ok = true;
    core::ShowError(sys_.errors, {75, "Path/File access error"}, ok);
  }
}

void QELPage::pressed(double x, double y) {
  dragging_ = false;
  dragEdge_ = 0;
  if (near(y, TopLine)) {
    dragEdge_ = 'T';
    // dragAt_ starts on the line itself, not at the press, so a click without movement leaves the
    // line where it was.
    dragAt_ = TopLine;
  } else if (near(y, BottomLine)) {
    dragEdge_ = 'B';
    dragAt_ = BottomLine;
  }
  // A press on a corner takes the upright line.
  if (near(x, LeftLine)) {
    dragEdge_ = 'L';
    dragAt_ = LeftLine;
  } else if (near(x, RightLine)) {
    dragEdge_ = 'R';
    dragAt_ = RightLine;
  }
  dragging_ = dragEdge_ != 0;
}

void QELPage::moved(double x, double y) {
  if (!dragging_) return;
  MarginsChanged = true;
  // Outside the window the last position inside is kept, and a release there drops the line at
  // that point. The change has already been noted above.
  if (x < 1 || x > width() || y < 1 || y > height()) return;
  const bool upright = dragEdge_ == 'L' || dragEdge_ == 'R';
  dragAt_ = upright ? x : y;
  if (upright) Dragged.setPoints(whole(x), 1, whole(x), height());
  else Dragged.setPoints(1, whole(y), width(), whole(y));
  Dragged.setVisible(true);
}

// Until now the margin line has stood still and only Dragged has moved; here the position is
// handed over and the lines are drawn again.
void QELPage::released() {
  if (!dragging_) return;
  switch (dragEdge_) {
    case 'T': TopLine = dragAt_; break;
    case 'B': BottomLine = dragAt_; break;
    case 'L': LeftLine = dragAt_; break;
    case 'R': RightLine = dragAt_; break;
    default: break;
  }
  Dragged.setVisible(false);
  paint();
  dragging_ = false;
}

// Reverses ShowPage's scaling: a top line at 200 is stored as 600, and a bottom line at 4680 in a
// height of 5200 as 0.9. The window must still have its size, as the fractions are taken from it.
void QELPage::storeMargins() {
  core::State& s = sys_.state;
  s.MarginTop = static_cast<std::int32_t>(rt::roundEven(3 * TopLine));
  s.MarginLeft = static_cast<std::int32_t>(rt::roundEven(3 * LeftLine));
  s.MarginBottom = static_cast<float>(BottomLine / scaleHeight());
  s.MarginRight = static_cast<float>(RightLine / scaleWidth());
  SaveSharedSettings(sys_, {{"QELPage", "PPTop", std::to_string(s.MarginTop)},
                            {"QELPage", "PPBot", fraction(s.MarginBottom)},
                            {"QELPage", "PPLft", std::to_string(s.MarginLeft)},
                            {"QELPage", "PPRht", fraction(s.MarginRight)},
                            {"QELPage", "Orient", std::to_string(s.PageOrientation)}});
}

}  // namespace reports
