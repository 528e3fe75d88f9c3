#pragma once
// The listings' print dialog and the preparation before a listing prints.
//
// A list window's print command: PrintRange = 1 when its selection spans rows, else 0; stop
// when NoPrinter; PreparePrint; stop when PrintCancelled (menus on again); otherwise print
// CopiesToPrint(PrintCopies) times.
#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace reports {

// PrintZerb: every row or the selected ones, and how many copies.
class PrintZerb : public ui::Form {
 public:
  explicit PrintZerb(services::System& sys);

  ui::Frame Frame1{*this, "Frame1"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  services::System& sys_;
};

// A printer font has been chosen: a name that is neither blank nor the settings reader's
// "unknown" for a key never written.
bool FontChosen(const std::string& name);

// Asks PrintZerb, shows "PRINTING  -  WAIT" while it makes sure the listing's font (font 2
// when `useFont2`, else font 1) has been chosen, storing a font chosen here. Nothing at all
// when there is no printer. The outcome is in PrintCancelled, PrintRange and PrintCopies.
void PreparePrint(services::System& sys, bool useFont2);

inline constexpr const char* kPrintingText = "PRINTING  -  WAIT";

// A text of work in hand ("PRINTING  -  WAIT" unless named) in the main window's status panel
// for as long as it lives; the panel's text (kept in SavedPanelCaption) comes back at its end.
class TextInPanel {
 public:
  explicit TextInPanel(services::System& sys, std::string text = kPrintingText);
  ~TextInPanel();
  TextInPanel(const TextInPanel&) = delete;
  TextInPanel& operator=(const TextInPanel&) = delete;

 private:
  services::System& sys_;
  std::string text_;
};

// The copies a listing prints for the copies asked: rounded half to even.
int CopiesToPrint(double asked);

// Runs `print` with "PRINTING  -  WAIT" (title `caption`) and the hourglass up. A failure
// abandons the printer's document, so no half listing comes out, and goes to the error
// reporter. Answers whether it printed.
bool PrintWithProgress(services::System& sys, const std::string& caption,
                       const std::function<void()>& print);
// Runs `print` as it is, with no box and no hourglass, for a listing that prints at once; a
// failure is handled as above.
bool PrintAtOnce(services::System& sys, const std::function<void()>& print);

}  // namespace reports
