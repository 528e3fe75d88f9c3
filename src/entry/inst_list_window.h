#pragma once
// InstList: the initial purchases a second or third instalment may apply to, when there are
// several; the person picks one with OK or a double click. Cancel chooses none and resets the
// data-entry window; the close box chooses none and leaves the entry as it stands.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace entry {

class InstList : public ui::Form {
 public:
  static constexpr const char* kName = "InstList";
  explicit InstList(services::System& sys);

  struct Candidate {
    std::string buyDate;  // "yyyymmdd"
    double units = 0;
    std::int64_t record = 0;
  };
  // Fills the list for `code`, line 1 selected.
  void Fill(const std::string& code, const std::vector<Candidate>& candidates);
  // Told of the record chosen with OK or a double click.
  std::function<void(std::int64_t)> onChoose;
  // Run after Cancel has closed the window.
  std::function<void()> onCancel;

  ui::Label Label1{*this, "Label1"};
  ui::ListBox List1{*this, "List1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void ok();
  void cancel();
  services::System& sys_;
};

}  // namespace entry
