/*
 * Takes an old code, a new code and a company name, checks them, and passes them to ChangeCode,
 * which does the work on the files. The constructor lays out the controls and wires their events;
 * the Make Changes click stores the cleaned input in oldCode_, newCode_ and newName_, and
 * MakeChanges reads those fields, so the click's checks must run first. ChangeCode reports its
 * progress through showStage, and its outcome is shown in a message before the window closes
 * itself.
 */
#include "upkeep/code_change_window.h"

#include <vector>

#include "core/errors.h"
#include "core/lookups.h"
#include "core/state.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/portfolio_list.h"
#include "upkeep/code_change.h"

namespace upkeep {

namespace {

constexpr const char* kHelpContext = "1060";
constexpr const char* kCheckTitle = "Code changed";

const char* const kInstructions =
    "Use this procedure if the ASX code of a company\r\n"
    "is changed to another code. \r\n"
    "\r\n"
    " The system will change all references to\r\n"
    "that code to the new code\r\n"
    "1.  In all portfolios        \r\n"
    "2.  ASX List                 \r\n"
    " 3.  Market Values Lists";

}  // namespace

// The system and its state are held by reference, so both must outlive the window.
CodeChg::CodeChg(services::System& sys) : ui::Form("CodeChg"), sys_(sys), state_(sys.state) {
  setCaption("ASX Code Changed");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 6435, 5220);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Label1.move(120, 120, 6075, 2175);
  Label2[0].setCaption("Enter Old ASX Code");
  Label2[0].move(120, 2520, 2175, 285);
  Text1.move(2400, 2475, 1215, 330);
  Text1.setMaxLength(8);
  Label3.move(3720, 2520, 2475, 285);
  Label2[1].setCaption("Enter NEW ASX Code");
  Label2[1].move(120, 2985, 2175, 285);
  Text2.move(2400, 2940, 1215, 330);
  Text2.setMaxLength(8);
  Label2[2].setCaption("New Name");
  Label2[2].move(120, 3450, 2175, 285);
  Text3.move(2400, 3405, 3795, 330);
  Text3.setMaxLength(30);
  Command1.setCaption("Make Changes");
  Command1.move(1320, 4080, 1695, 435);
  Command2.setCaption("Close");
  Command2.move(3360, 4080, 1695, 435);

  Load = [this] {
    state_.HelpContextId = kHelpContext;
    services::RecordTask(sys_, *this, "CodeChg");
    move(0, 0, width(), height());
    Label1.setCaption(kInstructions);
    services::MenusOff(sys_);
  };
  // Return acts as Tab in the two code boxes. Zeroing the key keeps the box from handling the
  // Return as well.
  for (ui::TextBox* box : {&Text1, &Text2})
    box->KeyPress = [this](int& key) {
      if (key != ui::key::Return) return;
      key = 0;
      app().SendKeys("{TAB}");
    };
  // Leaving the old code's box looks up the company and offers its present name as the new one,
  // replacing what Text3 held. A blank code or a lookup without a name leaves both the label and
  // the box as they were.
  Text1.LostFocus = [this] {
    Text1.setText(rt::upper(Text1.text()));
    const std::string code = rt::trim(Text1.text());
    if (code.empty()) return;
    std::string name, industryClass;
    try {
      core::CodeDetails(state_, code, name, industryClass);
    } catch (...) {
      return;  // no codes list to name the company from: the name is typed
    }
    if (rt::trim(name).empty()) return;
    Label3.setCaption(rt::trim(name));
    Text3.setText(rt::trim(name));
  };
  Text2.LostFocus = [this] { Text2.setText(rt::upper(Text2.text())); };
  Command1.Click = [this] { makeChangesClicked(); };
  Command2.Click = [this] { unload(); };
  // Neither argument is used, so closing is never cancelled here.
  QueryUnload = [this](int&, int) {
    app().setMousePointer(ui::vbDefault);
    services::MenusOn(sys_);
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
  };
}

void CodeChg::makeChangesClicked() {
  // Cleaned the way CodeMatches compares stored codes: " bhp " becomes "BHP".
  oldCode_ = rt::upper(rt::trim(Text1.text()));
  newCode_ = rt::upper(rt::trim(Text2.text()));
  newName_ = rt::trim(Text3.text());
  const auto refuse = [this](const char* text, ui::TextBox& box) {
    app().MsgBox(text, ui::vbOKOnly, kCheckTitle);
    box.SetFocus();
  };
  if (oldCode_.empty()) return refuse("OLD ASX code must be entered", Text1);
  if (newCode_.empty()) return refuse("NEW ASX code must be entered", Text2);
  // Compared after cleaning, so "bhp" and "BHP" count as the same code.
  if (oldCode_ == newCode_) return refuse("Old and New codes cannot be the same", Text1);
  // A comma or quotation mark in a code would split the price lines for every reader.
  if (newCode_.find_first_of(",\"") != std::string::npos)
    return refuse("Code must not contain a comma or a quotation mark.", Text2);
  if (app().MsgBox("Change " + oldCode_ + " to " + newCode_, ui::vbOKCancel, "Change Codes") !=
      ui::vbOK)
    return;
  MakeChanges();
}

void CodeChg::showStage(const std::string& text) {
  Label1.setCaption("\r\n\r\n\r\n" + text);
  // Redrawn at once, because the change runs inside the click handler and the window would not
  // otherwise repaint between steps.
  Label1.Refresh();
}

void CodeChg::MakeChanges() {
  app().setMousePointer(ui::vbHourglass);
  std::vector<std::string> portfolios;
  try {
    shell::ListPortfolios(state_);
    portfolios = shell::readPortfolioList(state_);
    app().DoEvents();
  } catch (...) {
    // ShowError needs a variable to answer into; the answer is not used, as the change ends here
    // either way.
    bool ok = true;
    core::ShowError(sys_.errors, ok);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // Two sets of records under one code cannot be told apart again: ask before joining them. A
  // file that could not be looked at stops the change before anything is changed.
  bool inUse = false;
  try {
    inUse = CodeInUse(state_, portfolios, newCode_);
  } catch (...) {
    bool ok = true;
    core::ShowError(sys_.errors, ok);
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // Asked only when the code is in use. No is the default button, so a stray Return does not join
  // the records.
  if (inUse &&
      app().MsgBox(newCode_ + " is already in use. The records of " + oldCode_ +
                       " will be joined to those of " + newCode_ + ".\r\nChange all the same?",
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   "Change Codes") != ui::vbYes) {
    app().setMousePointer(ui::vbDefault);
    return;
  }
  // A blank newName_ is allowed: the codes list then keeps the name it has.
  const CodeChangeOutcome outcome = ChangeCode(state_, portfolios, oldCode_, newCode_, newName_,
                                               [this](const std::string& s) { showStage(s); });
  app().setMousePointer(ui::vbDefault);
  app().MsgBox(CodeChangeMessage(outcome), ui::vbOKOnly, "Code Changed");
  services::MenusOn(sys_);
  // Closes through the Close button's own handler, even when portfolios were passed over; the
  // message above is the window's only report of them.
  Command2.Click();
  app().setMousePointer(ui::vbDefault);
}

}  // namespace upkeep
