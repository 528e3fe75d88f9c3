/*
 * Shows the extended dividend headings for editing and saves them on request. Load fills the boxes
 * and ticks from the state's table, and the edit handlers then set changed_. SAVE and a Yes at the
 * closing question both go through save(), which gathers all ten rows, has SaveDividendHeadings
 * update the state and the settings, and clears changed_. The window's edits reach the state only
 * through that call.
 */
#include "lists/divheads_window.h"

#include "core/errors.h"
#include "core/settings.h"
#include "core/state.h"
#include "lists/divheads.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/boxes.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace lists {

namespace {
constexpr const char* kHelpContext = "834";
const char* tickCaption(int value) { return value == 1 ? "YES" : "NO"; }
}  // namespace

DivHeads::DivHeads(services::System& sys) : ui::Form("DivHeads"), sys_(sys), state_(sys.state) {
  setCaption("Extended Dividend Headings");
  setBorderStyle(ui::bsFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 5400, 6300);
  Label1.move(240, 120, 4920, 495);
  Label8.setForeColor(ui::rgb(0, 0, 128));
  Label8.setFont({"MS Sans Serif", 8.25, true});
  Label8.move(240, 660, 4920, 255);
  Label3.setCaption("HEADING");
  Label3.move(720, 1020, 2400, 255);
  Label9.setCaption("Add to Div Total");
  Label9.move(3360, 1020, 1560, 255);
  for (int i = 0; i < kDividendHeadings; ++i) {
    Label2[i].setCaption(std::to_string(i + 1));
    Label2[i].move(240, 1335 + i * 390, 375, 255);
    Text1[i].setForeColor(ui::rgb(0, 0, 128));
    Text1[i].move(720, 1320 + i * 390, 2400, 315);
    // Row i takes tab stops 2i and 2i + 1, so focus runs heading, tick, next heading; the last
    // tick has 19, just before SAVE at 20.
    Text1[i].setTabIndex(2 * i);
    Check1[i].setValue(1);
    Check1[i].setCaption("YES");
    Check1[i].move(3600, 1320 + i * 390, 855, 315);
    Check1[i].setTabIndex(2 * i + 1);
  }
  Command1.setCaption("SAVE");
  Command1.move(1080, 5340, 1335, 435);
  Command1.setTabIndex(20);
  Command2.setCaption("Close");
  Command2.move(2880, 5340, 1335, 435);
  Command2.setTabIndex(21);

  Load = [this] {
    services::RecordTask(sys_, *this, "DivHeads");
    services::PlaceOverMain(sys_, *this);
    state_.HelpContextId = kHelpContext;
    Label1.setCaption(
        "This option allows you to set the headings for the 10 extended dividend entry boxes." +
        state_.CrLf);
    Label8.setCaption(state_.CurrentPortfolio);
    // Keeps the Click handler from treating the ticks set below as the person's: it would mark a
    // change and send a TAB for them.
    loading_ = true;
    for (int i = 0; i < kDividendHeadings; ++i) {
      auto& row = state_.ExtendedDividendHeadings[i];
      Text1[i].setText(row[0]);
      const double flag = rt::val(row[1]);
      // A flag such as 2 is put right in the state as 1 and shown ticked; only 0 shows unticked.
      if (flag != 0 && flag != 1) row[1] = "1";
      Check1[i].setValue(flag == 0 ? 0 : 1);
      Check1[i].setCaption(tickCaption(Check1[i].value()));
    }
    loading_ = false;
    // Cleared last, because filling the boxes can raise Change, which sets it.
    changed_ = false;
  };

  Text1.on(&ui::TextBox::Change, [this](int) { changed_ = true; });
  Text1.on(&ui::TextBox::KeyPress, [this](int, int& key) {
    if (key == ui::key::Return) {
      key = 0;
      app().SendKeys("{TAB}");
    }
  });
  Check1.on(&ui::CheckBox::Click, [this](int) {
    if (loading_) return;
    changed_ = true;
    // Moving the focus on also brings the caption up to date, as LostFocus is where YES or NO is
    // rewritten after a click.
    app().SendKeys("{TAB}");
  });
  Check1.on(&ui::CheckBox::KeyPress, [this](int i, int& key) {
    if (key != ui::key::Return) return;
    key = 0;
    Check1[i].setValue(Check1[i].value() == 1 ? 0 : 1);
  });
  Check1.on(&ui::CheckBox::LostFocus, [this](int i) {
    Check1[i].setCaption(tickCaption(Check1[i].value()));
    changed_ = true;
  });

  Command1.Click = [this] {
    save();
    unload();
  };
  Command2.Click = [this] { unload(); };
  // Runs for both buttons. After SAVE changed_ is already false, so nothing is asked; after Close
  // an answer other than Yes drops the edits and the window still closes.
  QueryUnload = [this](int&, int) {
    if (changed_ && app().MsgBox("List has changed" + state_.CrLf + "Save Changes ?", ui::vbYesNo,
                                 "Dividend Headings") == ui::vbYes)
      save();
    changed_ = false;
    app().setMousePointer(ui::vbDefault);
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
  };
}

void DivHeads::save() {
  std::array<DividendHeading, kDividendHeadings> headings;
  for (int i = 0; i < kDividendHeadings; ++i) {
    // Rewrites the box only when a comma has to go, so that it shows the heading as stored. Blanks
    // at the ends of other headings are trimmed in SaveDividendHeadings.
    if (rt::trim(Text1[i].text()).find(',') != std::string::npos)
      Text1[i].setText(StoredHeading(Text1[i].text()));
    headings[i] = {Text1[i].text(), Check1[i].value() == 1};
  }
  // The headings hold for this session either way; a failed write is said once, never as saved.
  if (const auto failure = SaveDividendHeadings(state_, headings)) {
    core::ShowSettingsNotSaved(sys_.errors, *failure, {core::PortfolioIniPath(state_)});
  } else {
    services::ShowSaved(sys_, false);
  }
  // Cleared after the boxes may have been rewritten above, which can set it again, and after a
  // failed write too, so the unload that follows does not ask.
  changed_ = false;
}

}  // namespace lists
