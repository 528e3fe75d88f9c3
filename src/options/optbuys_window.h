#pragma once
// OptBuys: the open contracts of the open portfolio. In pick mode it lists the contracts a
// closing or exercise type may close, and a click on a row hands that contract to the asking
// entry window (a double click also closes the list). In expiry mode it lists every open
// contract of a code (or of every code); the person marks those that expired, and on closing,
// after a question, each marked contract is closed with its expiry record.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "services/picker.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace options {

class OptBuys : public ui::Form {
 public:
  static constexpr const char* kName = "OptBuys";
  explicit OptBuys(services::System& sys);

  // Lists the contracts `type` may close under `code` and shows the list modeless; `target`
  // receives the record number and the contract number of each row clicked, and `closed` runs
  // after a double click has closed the list. With nothing to offer the person is told and the
  // list closes: false.
  bool OpenForPick(const std::string& type, const std::string& code, services::PickTarget target,
                   std::function<void()> closed = {});
  // Lists every open contract of `code` (every code when blank) for marking; the caller shows
  // the window modal.
  void OpenForExpiry(const std::string& code);
  // Sets or removes the mark of a row (expiry mode).
  void ToggleMark(int row);

  ui::Grid SS6{*this, "SS6"};
  ui::Menu ocClse{*this, "ocClse", "&Close"};
  ui::Menu ocExp{*this, "ocExp", "&Mark as EXPIRED"};

 private:
  void layout(bool expiry);
  void fill(const std::string& type, const std::string& code);
  void styleSheet();
  void pick(int row, bool close);
  bool queryClose();
  void SaveExpired();

  services::System& sys_;
  core::State& state_;
  bool expiry_ = false;
  int listed_ = 0;
  bool marksChanged_ = false;
  services::PickTarget target_;
  std::function<void()> closed_;
};

}  // namespace options
