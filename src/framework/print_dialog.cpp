/*
 * Asks how a listing is to be printed, then runs the printing and reports what goes wrong.
 * PreparePrint shows the PrintZerb dialog, which leaves the range, the copies and the cancel flag
 * in the shared state for the caller to read. The print routine itself goes through
 * PrintWithProgress or PrintAtOnce, which turn an exception into a shown error and a false result.
 * PreparePrint and TextInPanel keep the status panel's earlier caption in the same shared field,
 * so a second use begun inside the first overwrites it.
 */
#include "framework/print_dialog.h"

#include <cmath>

#include "core/errors.h"
#include "core/settings.h"
#include "core/state.h"
#include "framework/font_dialog.h"
#include "framework/settings_failure.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/printer.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace reports {

namespace {
// Null when there is no main frame or its SSPanel1 is not a status panel; callers test for it and
// go on without the panel.
ui::StatusPanel* statusPanel(services::System& sys) {
  if (!sys.hasFrame()) return nullptr;
  return dynamic_cast<ui::StatusPanel*>(sys.frame().window().control("SSPanel1"));
}

// A font the listing needs and nobody chose yet is asked for now and stored with the other.
void askMissingFont(services::System& sys, bool useFont2) {
  core::State& s = sys.state;
  if (!FontChosen(useFont2 ? s.Font2Name : s.Font1Name)) {
    ui::FontChoice choice = fontDialogOf(FontOffer::PrinterFonts, "", 5, 12);
    // A closed dialog reports what it was preset with, and that is stored as the choice.
    ShowFontDialog(sys.app, choice);
    const std::string size = rt::toTextSingle(static_cast<float>(choice.font.size));
    if (useFont2) {
      s.Font2Name = choice.font.name;
      s.Font2Size = size;
    } else {
      s.Font1Name = choice.font.name;
      s.Font1Size = size;
      s.Font1Bold = choice.font.bold;
      s.Font1Italic = choice.font.italic;
    }
    // Both fonts are written though only one was asked for; the other goes out with the value the
    // state already holds.
    SaveSharedSettings(sys, {{"QELFonts", "PFont1", s.Font1Name},
                             {"QELFonts", "PFont1Sz", s.Font1Size},
                             {"QELFonts", "PFont2", s.Font2Name},
                             {"QELFonts", "PFont2Sz", s.Font2Size}});
  }
}
}  // namespace

// The start-up reads a font the settings file never held as "unknown".
bool FontChosen(const std::string& name) {
  const std::string trimmed = rt::trim(name);
  return !trimmed.empty() && trimmed != "unknown";
}

PrintZerb::PrintZerb(services::System& sys) : ui::Form("PrintZerb"), sys_(sys) {
  setCaption("Print");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4215, 2445);
  Frame1.move(120, 120, 2415, 975);
  Option1.setContainer(&Frame1);
  Option1.setCaption("Print All");
  Option1.move(120, 240, 2175, 255);
  Option2.setContainer(&Frame1);
  Option2.setCaption("Print Selected Only");
  Option2.move(120, 600, 2175, 255);
  Label1.setCaption("Copies");
  Label1.move(120, 1335, 735, 255);
  Text1.move(960, 1275, 735, 315);
  Command1.setCaption("Print");
  Command1.setDefault(true);
  Command1.move(2760, 240, 1215, 375);
  Command2.setCaption("Cancel");
  Command2.move(2760, 720, 1215, 375);

  // PrintRange must be set before the dialog is shown: 1 enables and preselects "Print Selected
  // Only", while another value leaves only "Print All" open.
  Load = [this] {
    services::CentreForm(*this);
    Text1.setText("1");
    const bool selected = sys_.state.PrintRange == 1;
    Option2.setEnabled(selected);
    if (selected) Option2.setValue(true);
    else Option1.setValue(true);
  };
  Activate = [this] { Text1.SetFocus(); };
  // Selects the whole text, so that typing a number replaces the preset 1.
  Text1.GotFocus = [this] {
    Text1.setSelStart(0);
    Text1.setSelLength(static_cast<int>(Text1.text().size()));
  };
  Option1.Click = [this] { sys_.state.PrintRange = 0; };
  Option2.Click = [this] { sys_.state.PrintRange = 1; };
  Command1.Click = [this] { unload(); };
  // The flag has to be set before unload(), because the Unload handler reads it to decide whether
  // to take the copies.
  Command2.Click = [this] {
    sys_.state.PrintCancelled = true;
    unload();
  };
  // Only Cancel cancels: the close box leaves the dialog as Print does, copies and all.
  Unload = [this](int&) {
    core::State& s = sys_.state;
    if (s.PrintCancelled) return;
    // A number beyond every number ("1E400") is no number of copies: one copy, as for text.
    std::optional<double> copies;
    try {
      copies = rt::tryNumber(Text1.text());
    } catch (const rt::Error&) {
    }
    // Text, zero and negative numbers give 1. A fraction is stored as typed, and CopiesToPrint
    // rounds it.
    s.PrintCopies = copies && *copies > 0 ? *copies : 1;
  };
}

void PreparePrint(services::System& sys, bool useFont2) {
  core::State& s = sys.state;
  if (s.NoPrinter) return;
  // Cleared before the dialog opens: a flag left from an earlier cancel would make Unload skip the
  // copies.
  s.PrintCancelled = false;
  ui::StatusPanel* panel = statusPanel(sys);
  try {
    sys.showModal("PrintZerb");
    if (panel) {
      s.SavedPanelCaption = panel->caption();
      panel->setCaption(kPrintingText);
      panel->Refresh();
    }
    askMissingFont(sys, useFont2);
  } catch (...) {
    // A failure in the dialog or the font step is not shown; it counts as a cancel.
    s.PrintCancelled = true;
  }
  // If the dialog failed before the printing text was set, the caption does not match and the
  // saved one is not put back.
  if (panel && panel->caption() == kPrintingText) panel->setCaption(s.SavedPanelCaption);
}

TextInPanel::TextInPanel(services::System& sys, std::string text)
    : sys_(sys), text_(std::move(text)) {
  ui::StatusPanel* panel = statusPanel(sys_);
  if (!panel) return;
  sys_.state.SavedPanelCaption = panel->caption();
  panel->setCaption(text_);
  panel->Refresh();
}

TextInPanel::~TextInPanel() {
  // Looked up afresh, since the frame may have gone since the constructor ran.
  ui::StatusPanel* panel = statusPanel(sys_);
  // What changed the panel meanwhile (a selection) is left standing.
  if (panel && panel->caption() == text_) panel->setCaption(sys_.state.SavedPanelCaption);
}

// Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int CopiesToPrint(double asked) { return static_cast<int>(rt::roundEven(asked)); }

namespace {

// A null caption means no progress box and no hourglass. True means that print() returned without
// throwing.
bool printOrReport(services::System& sys, const std::string* caption,
                   const std::function<void()>& print) {
  if (caption) {
    services::ShowProgress(sys, "PRINTING  -  WAIT", *caption);
    sys.app.setMousePointer(ui::vbHourglass);
  }
  try {
    print();
  } catch (...) {
    // Drops the half-made document. A second failure here is swallowed so that the progress box
    // still closes and the error is still shown.
    try {
      if (ui::printer().docOpen()) ui::printer().KillDoc();
    } catch (...) {
    }
    if (caption) services::CloseProgress(sys);
    sys.ShowError();
    sys.app.setMousePointer(ui::vbDefault);
    return false;
  }
  if (caption) {
    services::CloseProgress(sys);
    sys.app.setMousePointer(ui::vbDefault);
  }
  return true;
}

}  // namespace

bool PrintWithProgress(services::System& sys, const std::string& caption,
                       const std::function<void()>& print) {
  return printOrReport(sys, &caption, print);
}

bool PrintAtOnce(services::System& sys, const std::function<void()>& print) {
  return printOrReport(sys, nullptr, print);
}

}  // namespace reports
