/*
 * Lists the market value files of a folder and passes the chosen one back to the caller.
 * PickMarketValueFile obtains the form, whose Load handler fills files_ and List2 in the same
 * order, then registers a local variable as target_ and waits in showModal. A choice is kept only
 * as an index into files_ (choice_), which the Unload handler turns into a name and date. After
 * setUpForStaticValues, Command4 instead merges static values into the selected file and leaves
 * the window open.
 */
#include "marketvalues/mv_picker.h"

#include "core/damage.h"

#include "core/filetests.h"
#include "core/state.h"
#include "marketvalues/daily_file.h"
#include "marketvalues/merge_static.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {
constexpr const char* kTitle = "Static Market Values";
}  // namespace

MVSel::MVSel(services::System& sys) : ui::Form(services::kMarketValueFilePicker), sys_(sys) {
  setCaption("Market Prices Selection");
  setBorderStyle(ui::bsFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  move(0, 0, 4110, 4050);
  Label1.setForeColor(ui::rgb(255, 0, 0));
  Label1.setAlignment(ui::Align::Center);
  Label1.move(120, 120, 3735, 735);
  List2.setColumns(4);
  List2.move(120, 960, 3735, 2160);
  List2.setTabIndex(0);
  List1.setSorted(true);
  List1.setVisible(false);
  List1.move(120, 960, 3735, 2160);
  Command1.setCaption("Select");
  Command1.setFont({"MS Sans Serif", 8.25, true});
  Command1.move(120, 3240, 1155, 375);
  Command1.setTabIndex(1);
  Command4.setCaption("Add Static MV");
  Command4.move(1410, 3240, 1155, 375);
  Command4.setVisible(false);
  Command4.setEnabled(false);
  Command2.setCaption("Close");
  Command2.move(2700, 3240, 1155, 375);
  Command2.setTabIndex(2);

  Load = [this] {
    services::CentreForm(*this);
    core::State& s = sys_.state;
    // DialogCode has to be read before it is zeroed below, since 66 skips the chart data update.
    // The update comes before ShowMV so that the folder is listed after it, and AutoMVDone keeps
    // later openings from repeating it.
    if (s.DialogCode != 66 && s.AutoMV != 0) {
      if (!s.AutoMVDone) AutoUpdateFromChartData(sys_);
      s.AutoMVDone = true;
    }
    s.DialogCode = 0;
    ShowMV();
  };
  // Load only notes its result in filesListed_, which is false for an empty folder and for a
  // failed listing alike; the message and the closing wait until the form is activated.
  Activate = [this] {
    if (filesListed_) return;
    app().MsgBox(
        "There are no Market Prices to use for this report. Update market prices and retry.");
    unload();
  };
  List2.DblClick = [this] {
    if (List2.listIndex() >= 0) select();
  };
  Command1.Click = [this] { select(); };
  Command2.Click = [this] {
    sys_.state.DialogCode = 9;
    choice_.reset();
    unload();
  };
  Command4.Click = [this] { addStatic(); };
  QueryUnload = [this](int&, int mode) {
    // The close box chooses nothing, whatever entry was clicked; unlike Close it is no cancel
    // (DialogCode stays 0): the asking window hears "no file chosen", as when the folder holds
    // none, and the revaluation asks again where Close would give up.
    if (mode == ui::vbFormControlMenu) choice_.reset();
  };
  Unload = [this](int&) {
    sys_.state.HelpContextId = "99";
    if (target_ && choice_ && *choice_ < static_cast<int>(files_.size())) {
      const MarketValueFile& f = files_[*choice_];
      // A file removed since the listing is handed back all the same: the report tells that it
      // cannot be found. A look that was refused is told here, never taken for a file that is
      // gone, and hands nothing back.
      const auto there = core::FileThereOrTold(sys_.errors,
                                               rt::trim(sys_.state.MarketValuesFolder) + f.name);
      if (there) *target_ = PickedMarketValueFile{f.name, f.date};
    }
    // The target is a local of PickMarketValueFile and is gone once that returns, so a later
    // unload must not write through it.
    target_ = nullptr;
  };
}

void MVSel::setUpForStaticValues() {
  Command1.setVisible(false);
  Command4.setVisible(true);
  Command4.setEnabled(true);
  Label1.setCaption("Add static market values to market value file. ");
}

void MVSel::ShowMV() {
  core::State& s = sys_.state;
  filesListed_ = false;
  List1.Clear();
  try {
    // The listing goes into a local first: if it throws, files_ and List2 still match each other
    // and ChosenFileName keeps its value.
    std::vector<MarketValueFile> found = ListMarketValueFiles(rt::trim(s.MarketValuesFolder));
    s.ChosenFileName.clear();
    for (const MarketValueFile& f : found) List1.AddItem(f.key);
    if (!found.empty()) {
      filesListed_ = true;
      List2.Clear();
      files_ = std::move(found);
      for (const MarketValueFile& f : files_) List2.AddItem(MarketValueShownText(f.key, true));
      // Keys ascend, so with the dates 19970401 and 19970502 the later one is at index 2 - 1 = 1.
      List2.setListIndex(List2.listCount() - 1);
    }
  } catch (const rt::Error&) {
    sys_.ShowError();
    services::MenusOn(sys_);
  }
}

void MVSel::select() {
  const int i = List2.listIndex();
  if (i < 0) return;
  choice_ = i;
  // Built from the shown text, so its case can differ from the stored name: "01Apr97.mv" has the
  // key "19970401", is shown as "01APR97" and gives "01APR97.mv" here, while Unload hands back the
  // name held in files_.
  sys_.state.ChosenFileName = rt::trim(List2.List(i)) + ".mv";
  unload();
}

void MVSel::addStatic() {
  const int i = List2.listIndex();
  if (i < 0 || i >= static_cast<int>(files_.size())) return;
  const std::string path = rt::trim(sys_.state.MarketValuesFolder) + files_[i].name;
  const auto there = core::FileThereOrTold(sys_.errors, path);
  if (!there || !*there) return;
  app().setMousePointer(ui::vbHourglass);
  // Stays false when AddStaticValues throws, so the error is followed by the "Unable" text.
  bool added = false;
  std::vector<core::Damage> damaged;
  try {
    added = AddStaticValues(sys_.state, path, &damaged);
  } catch (const rt::Error&) {
    sys_.ShowError();
  }
  std::string text = added ? "Static Market Values added to file"
                           : "Unable to add Static Market Values ";
  if (!damaged.empty())
    text += "\r\n\r\n" + core::LineDamageMessage("StaticMV.dat", damaged, "They were not added.");
  app().MsgBox(text, ui::vbOKOnly, kTitle);
  app().setMousePointer(ui::vbDefault);
}

std::optional<PickedMarketValueFile> PickMarketValueFile(services::System& sys,
                                                         const std::string& prompt,
                                                         ui::Color colour) {
  std::optional<PickedMarketValueFile> picked;
  auto& sel = sys.app.form<MVSel>();
  if (!sel.loaded()) return picked;
  sel.Label1.setCaption(prompt);
  sel.Label1.setForeColor(colour);
  // Must come before showModal, because Unload fills picked while that call is still running.
  sel.handBackTo(&picked);
  sel.showModal();
  return picked;
}

}  // namespace marketvalues
