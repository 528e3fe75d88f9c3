#include "upkeep/adjlist_window.h"

#include <algorithm>
#include <optional>

#include "core/errors.h"
#include "core/state.h"
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "services/belonging.h"
#include "services/hold_to_write.h"
#include "services/placement.h"
#include "services/system.h"
#include "services/tasks.h"
#include "upkeep/adjustment_log.h"

namespace upkeep {

namespace {
constexpr const char* kHelpContext = "1045";
constexpr ui::Color kNavy = 0x800000;
}  // namespace

AdjList::AdjList(services::System& sys) : ui::Form("AdjList"), sys_(sys), state_(sys.state) {
  setCaption("Equity Adjustments");
  setBorderStyle(ui::bsFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  List1.setMultiSelect(ui::ListBox::Extended);
  List1.setFont({.name = "Courier", .size = 9.75});
  List1.setForeColor(kNavy);
  List1.setBackColor(0xFFFFFF);
  setOuterSize(9255, 5340);

  Load = [this] {
    services::CentreForm(*this);
    state_.HelpContextId = kHelpContext;
    app().setMousePointer(ui::vbHourglass);
    place();
    setCaption(rt::trim(state_.CurrentPortfolio) + " - Equity Adjustments");
    List1.Clear();
    unread_ = false;
    belongs_.emplace(sys_);
    try {
      const auto lines = ReadAdjustmentLog(path());
      for (const std::string& line : lines) List1.AddItem(line);
      if (lines.empty()) showPlaceholder();
    } catch (...) {
      reportFailure();
      showPlaceholder();
      unread_ = true;
    }
    changed_ = false;
    app().setMousePointer(ui::vbDefault);
  };
  Resize = [this] { place(); };
  mnuSave.Click = [this] { SaveList(); };
  mnuDelete.Click = [this] {
    bool removed = false;
    for (int i = List1.listCount() - 1; i >= 0; --i) {
      if (!List1.Selected(i)) continue;
      List1.RemoveItem(i);
      removed = true;
    }
    if (!removed) return;
    placeholder_ = false;
    // A log that could not be read is never written over: removing its placeholder changes
    // nothing. Of a log missing or empty it leaves the empty log to be saved.
    if (!unread_) changed_ = true;
  };
  mnuClose.Click = [this] { unload(); };
  QueryUnload = [this](int& cancel, int mode) {
    if (!changed_) return;
    if (app().MsgBox("Adjustments List has changes. Save Changes?", ui::vbYesNo,
                     "Adjustment List") == ui::vbYes &&
        !SaveList() &&
        services::KeepAfterFailedSave(sys_, mode, "the adjustments list", "Adjustment List"))
      cancel = 1;
  };
  Unload = [this](int&) { state_.HelpContextId = "99"; };
}

void AdjList::reportFailure() {
  bool ok = true;
  core::ShowError(sys_.errors, ok);
}

std::string AdjList::path() const {
  return state_.PortfolioDataFolder + rt::trim(state_.AdjustmentFileName);
}

void AdjList::place() {
  List1.move(100, 0, std::max(0, scaleWidth() - 200), std::max(0, scaleHeight() - 100));
}

void AdjList::showPlaceholder() {
  List1.Clear();
  List1.AddItem(kNoAdjustments);
  placeholder_ = true;
}

bool AdjList::SaveList() {
  std::vector<std::string> lines;
  if (!placeholder_)
    for (int i = 0; i < List1.listCount(); ++i) lines.push_back(List1.List(i));
  if ((placeholder_ && !changed_) || unread_) return true;
  // The lines go back into the log of the portfolio they were read from (under its name now),
  // under its lock, also where another portfolio has been selected since.
  std::optional<services::PortfolioLock> lock;
  const auto own = services::HoldToWrite(sys_, *belongs_,
                                         {"adjustments list", false, "Adjustment List"}, lock);
  if (!own) return false;
  try {
    SaveAdjustmentLog(own->folder + own->portfolio + ".Adj", lines);
  } catch (...) {
    // The lock is given back before anyone is told.
    lock.reset();
    reportFailure();
    return false;
  }
  changed_ = false;
  return true;
}

void AdjList::addLines(const std::vector<std::string>& lines) {
  // Another portfolio's adjustment is written to its own log, never shown as this one's.
  if (!belongs_ || !belongs_->unselected(sys_).empty()) return;
  if (placeholder_) {
    List1.Clear();
    placeholder_ = false;
  }
  for (const std::string& line : lines) List1.AddItem(line);
}

}  // namespace upkeep
