#pragma once
// Shorts: the open short sells of the portfolio (of the code typed, when there is one), shown
// when a buy is ticked as a short-sell buy-back; a click on a row picks the short sell bought
// back.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"

namespace core {
struct State;
struct TradingRecord;
}  // namespace core
namespace services {
class System;
}

namespace entry {

class Shorts : public ui::Form {
 public:
  static constexpr const char* kName = "Shorts";
  explicit Shorts(services::System& sys);

  // Lists the open short sells of `code` (every code when blank); false when there is none.
  bool ListShorts(const std::string& code);
  // Told of the short sell clicked (its record number and record), or of 0 and an empty
  // record when a click closed the picker with none.
  std::function<void(std::int64_t, const core::TradingRecord&)> onPick;

  ui::Label Label1{*this, "Label1"};
  ui::Grid SS6{*this, "SS6"};
  ui::Menu mnuClose{*this, "mnuClose", "&Close"};

 private:
  void pick(int row);
  services::System& sys_;
  core::State& state_;
};

}  // namespace entry
