#pragma once
// ConfirmDiv: the unconfirmed blanket dividends of every portfolio, each confirmed with the
// bank account it was paid into and posted on saving.
#include <optional>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "services/belonging.h"
#include "upkeep/confirm_div.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace upkeep {

class ConfirmDiv : public ui::Form, public services::AsksToSave {
 public:
  explicit ConfirmDiv(services::System& sys);

  ui::Grid SS1{*this, "SS1"};
  ui::Menu cdSaveCng{*this, "cdSaveCng", "&Save Changes"};

  void GetUnconfirmedDividends();
  // The checks of every confirmed line, then the save; false when a check refused it.
  // `ending`: the program is ending, and the window goes whatever the save does.
  bool SaveChanges(bool ending = false);

  bool confirmationsChanged() const { return changed_; }
  const services::Belonging* belonging() const override {
    return listedIn_ ? &*listedIn_ : nullptr;
  }
  bool unsaved() const override { return changed_; }
  // Its lines go into several portfolios: they can be saved while their folder is in use.
  bool saveableNow(const services::System& sys) const override {
    return listedIn_ && listedIn_->folderInUse(sys);
  }

 private:
  void doubleClicked(int row, int col);
  void headingClicked(int col);
  void setStatus(int row, const char* text);
  const UnconfirmedDividend* listed(int row) const;

  services::System& sys_;
  core::State& state_;
  std::vector<UnconfirmedDividend> listed_;
  // The folder the list was read from, and its portfolios' names since.
  std::optional<services::Belonging> listedIn_;
  bool changed_ = false;
};

}  // namespace upkeep
