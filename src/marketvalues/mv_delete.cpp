#include "marketvalues/mv_delete.h"

#include "core/folders.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/system.h"
#include "services/tasks.h"

namespace marketvalues {

namespace {
constexpr const char* kTitle = "Delete Market Value File/s";
}

MVDelete::MVDelete(services::System& sys) : ui::Form("MVDelete"), sys_(sys) {
  setCaption(kTitle);
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMdiChild(true);
  move(0, 0, 5625, 5040);
  Label1.setCaption(
      "Click the checkbox to select or de-select the files to remove then click Delete Selected "
      "Files.");
  Label1.setForeColor(ui::rgb(0, 0, 255));
  Label1.setAlignment(ui::Align::Center);
  Label1.setFont({"MS Sans Serif", 9.75, false});
  Label1.move(120, 120, 5250, 735);
  List1.setStyle(ui::ListBox::Checkbox);
  // Five columns wide enough for a date's name whole beside its box.
  List1.setColumns(5);
  List1.move(120, 960, 5250, 3015);
  List1.setTabIndex(0);
  List2.setSorted(true);
  List2.setVisible(false);
  List2.move(120, 960, 5250, 3015);
  Command1[0].setCaption("Delete Selected Files");
  Command1[0].move(120, 4140, 2580, 375);
  Command1[0].setTabIndex(1);
  Command1[1].setCaption("Close");
  Command1[1].move(2790, 4140, 2580, 375);
  Command1[1].setTabIndex(2);

  Load = [this] {
    setLeft(0);
    setTop(0);
    ListMV();
  };
  Command1.on(&ui::CommandButton::Click, [this](int i) {
    if (i == 0) deleteTicked();
    else unload();
  });
}

void MVDelete::ListMV() {
  List2.Clear();
  listedFrom_ = rt::trim(sys_.state.MarketValuesFolder);
  try {
    std::vector<MarketValueFile> found = ListMarketValueFiles(listedFrom_);
    for (const MarketValueFile& f : found) List2.AddItem(f.key);
    List1.Clear();
    files_ = std::move(found);
    for (const MarketValueFile& f : files_) List1.AddItem(MarketValueShownText(f.key, false));
    // The latest date current, which ticks nothing.
    if (!files_.empty()) List1.setListIndex(List1.listCount() - 1);
  } catch (const rt::Error&) {
    sys_.ShowError();
    services::MenusOn(sys_);
  }
}

void MVDelete::deleteTicked() {
  const std::string folder = rt::trim(sys_.state.MarketValuesFolder);
  // The ticks are of the files listed: in a market values folder saved since, a file of the same
  // name is another file, never listed.
  if (folder != listedFrom_ && !core::SameFolder(folder, listedFrom_)) {
    app().MsgBox(
        "The market values folder has changed since the files were listed.\r\nNo files were "
        "deleted.",
        ui::vbOKOnly, kTitle);
    return;
  }
  for (int i = 0; i < List1.listCount() && i < static_cast<int>(files_.size()); ++i) {
    if (!List1.Selected(i)) continue;
    try {
      // The listed file itself: another spelling of its name may be another file.
      files::removeFile(folder + files_[i].name);
    } catch (const rt::Error&) {
      // One that will not go (in use, read-only, already gone) is passed over: the list
      // rebuilt below still shows it.
    }
  }
  ListMV();
}

}  // namespace marketvalues
