/*
 * Runs the update of index numbers and capital gains for one portfolio or for all those listed,
 * and tells the user how it ended. Loading fills the sorted list and picks a starting portfolio; a
 * click on a row replaces that pick, which chosen_ holds until Update is pressed. Update collects
 * the names and hands them to RunGainsUpdate, which does the file work and reports each
 * portfolio's outcome for one closing message. Loading turns the menus off and the Close button's
 * handler turns them on again, so a run over all portfolios ends by calling that handler.
 */
#include "upkeep/gains_window.h"

#include <vector>

#include "core/entry.h"
#include "core/errors.h"
#include "core/state.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/portfolio_list.h"
#include "upkeep/gains_update.h"

namespace upkeep {

namespace {

constexpr const char* kHelpContext = "1075";
// Colours keep blue in the high byte and red in the low one: 0x800000 is blue at half strength.
constexpr ui::Color kDarkBlue = 0x800000, kWhite = 0xFFFFFF;

}  // namespace

IndexUp::IndexUp(services::System& sys) : ui::Form("IndexUp"), sys_(sys), state_(sys.state) {
  setCaption("Add Index Numbers to Transactions / Update Capital Gains");
  setMdiChild(true);
  setBorderStyle(ui::bsFixedSingle);
  setControlBox(false);
  move(0, 0, 7935, 5730);
  Label1.setBorderStyle(1);
  Label1.setAlignment(ui::Align::Center);
  Label1.setWordWrap(true);
  Label1.move(120, 120, 7575, 1095);
  Label2.setCaption("No.");
  Label2.move(120, 1320, 495, 240);
  Label3.setCaption("Portfolio Name");
  Label3.move(720, 1320, 2295, 240);
  List1.setSorted(true);
  List1.move(120, 1560, 3375, 3495);
  Label4.setCaption("Portfolio Selected");
  Label4.move(3720, 1560, 3975, 240);
  Label5.setBorderStyle(1);
  Label5.setBackColor(kWhite);
  Label5.setForeColor(kDarkBlue);
  Label5.setAlignment(ui::Align::Center);
  Label5.move(3720, 1800, 3975, 375);
  Label6.setCaption("Update Options");
  Label6.move(3720, 2400, 3975, 240);
  Option1.setCaption("Single Portfolio");
  Option1.move(3840, 2700, 2535, 285);
  Option2.setCaption("All Portfolios");
  Option2.move(3840, 3030, 2535, 285);
  Command1.setCaption("Update");
  Command1.move(3840, 4560, 1575, 435);
  Command2.setCaption("Close");
  Command2.move(5640, 4560, 1575, 435);

  Load = [this] {
    services::RecordTask(sys_, *this, "IndexUp");
    state_.HelpContextId = kHelpContext;
    move(0, 0, width(), height());
    services::MenusOff(sys_);
    Label1.setCaption(
        "This process checks each transaction, adds the applicable Index numbers \r\n"
        "then recalculates capital gains information on transactions.\r\n\r\n"
        "You can process individual portfolios or all portfolios\r\n");
    Option2.setValue(true);
    listPortfolios();
  };
  List1.Click = [this] {
    // A click that lands on no row leaves the earlier choice standing.
    if (List1.listIndex() < 0) return;
    chosen_ = List1.List(List1.listIndex());
    Label5.setCaption(chosen_);
  };
  Command1.Click = [this] { UpdateIndexAndGains(); };
  Command2.Click = [this] {
    services::MenusOn(sys_);
    unload();
  };
  Unload = [this](int&) {
    services::ForgetTask(sys_, *this);
    state_.HelpContextId = "99";
  };
}

void IndexUp::listPortfolios() {
  // A data folder that cannot be listed is told as its problem; the window stays, its list
  // empty.
  const std::vector<std::string> names = shell::ListedPortfolios(sys_, &unlisted_);
  app().DoEvents();
  for (const std::string& name : names)
    if (!rt::trim(name).empty()) List1.AddItem(rt::trim(name));
  if (List1.listCount() == 0) return;
  int chosen = 0;
  // The portfolio in use is preselected; when it is not in the list, the first row is.
  for (int i = 0; i < List1.listCount(); ++i)
    if (rt::trim(List1.List(i)) == rt::trim(state_.CurrentPortfolio)) {
      chosen = i;
      break;
    }
  List1.setListIndex(chosen);
  chosen_ = List1.List(chosen);
  Label5.setCaption(chosen_);
}

void IndexUp::UpdateIndexAndGains() {
  const bool all = Option2.value();
  std::vector<std::string> names;
  if (all) {
    for (int i = 0; i < List1.listCount(); ++i) names.push_back(List1.List(i));
  } else {
    // A single run needs a name: with none chosen it stops here, before any file is read.
    if (rt::trim(chosen_).empty()) {
      Label5.setCaption("Not a valid portfolio");
      return;
    }
    names.push_back(chosen_);
  }
  app().setMousePointer(ui::vbHourglass);
  std::vector<PortfolioUpdate> results;
  bool ran = false;
  try {
    // The last argument, !all, lets a portfolio named alone gain an empty trading file when it has
    // none; a run over all makes no such file.
    ran = RunGainsUpdate(
        state_, names, results,
        [this, all](const std::string& name) {
          if (!all) return;
          Label5.setCaption("UPDATING " + name);
          // The whole run happens inside this handler, so the label is repainted here for each
          // name.
          Label5.Refresh();
        },
        !all);
  } catch (...) {
    // The index numbers file could not be read: no portfolio was touched.
    app().setMousePointer(ui::vbDefault);
    bool ok = true;
    core::ShowError(sys_.errors, ok);
    return;
  }
  if (!ran) {
    app().setMousePointer(ui::vbDefault);
    app().MsgBox(kNoIndexNumbers, ui::vbOKOnly, "Index Numbers");
    return;
  }
  // The index numbers are read before the list is looked at: an empty list of portfolios is
  // told only when there were index numbers to add.
  if (all && names.empty() && unlisted_) {
    // No portfolio was listed because the folder could not be: it is looked at again, and a
    // folder still unlisted is told as its problem once more, the window kept.
    app().setMousePointer(ui::vbDefault);
    // listPortfolios adds to the rows already there, so the list is emptied first.
    List1.Clear();
    listPortfolios();
    return;
  }
  if (all && names.empty()) {
    app().setMousePointer(ui::vbDefault);
    app().MsgBox("There are no portfolios available", ui::vbOKOnly, "Index Numbers");
    Command2.Click();
    return;
  }
  // Only the label is emptied: chosen_ keeps its name, so another press in single mode updates the
  // same portfolio again.
  Label5.setCaption("");
  Label5.Refresh();
  core::ClearEntryVariables(state_);
  app().setMousePointer(ui::vbDefault);
  app().MsgBox(GainsUpdateMessage(results, all), ui::vbOKOnly, "Index Update");
  // A single run keeps the window open for the next portfolio.
  if (all) Command2.Click();
}

}  // namespace upkeep
