#pragma once
// AdjList: the open portfolio's adjustments log line by line; lines can be deleted and the
// rest written back into that portfolio's log. Adjustments made to its portfolio while it is open
// join its list, so a later save keeps them.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "services/belonging.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace upkeep {

class AdjList : public ui::Form, public services::AsksToSave {
 public:
  explicit AdjList(services::System& sys);

  ui::ListBox List1{*this, "List1"};
  ui::Menu mnuFile{*this, "mnuFile", "&File"};
  ui::Menu mnuSave{mnuFile, "mnuSave", "&Save"};
  ui::Menu mnuSep1{mnuFile, "mnuSep1", "-"};
  ui::Menu mnuDelete{mnuFile, "mnuDelete", "&Delete Rows/s", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu mnuSep2{mnuFile, "mnuSep2", "-"};
  ui::Menu mnuClose{mnuFile, "mnuClose", "&Close"};

  // Rewrites the log from the list; false when it could not be written (reported).
  bool SaveList();
  // Lines just appended to the log by an adjustment.
  void addLines(const std::vector<std::string>& lines);
  bool changed() const { return changed_; }
  // Its close asks to save what was typed (a new data folder asks it first).
  const services::Belonging* belonging() const override { return belongs_ ? &*belongs_ : nullptr; }
  bool unsaved() const override { return changed_; }

 private:
  std::string path() const;
  void place();
  void showPlaceholder();
  void reportFailure();

  services::System& sys_;
  core::State& state_;
  bool changed_ = false;
  bool placeholder_ = false;  // the list shows that there is no log, which is never saved
  bool unread_ = false;       // the log could not be read: it is never written over
  std::optional<services::Belonging> belongs_;  // the portfolio whose log is shown
};

}  // namespace upkeep
