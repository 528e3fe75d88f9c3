#pragma once
// Codes list records typed by hand, every unused byte a blank: ASX code 6, name 30, flag 1,
// class 3, spare 64; miscellaneous code 6, name 30, flag 1, spare 27.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace lists_test {

inline std::string asx(const std::string& code, const std::string& name, const std::string& cls) {
  return code + std::string(6 - code.size(), ' ') + name + std::string(30 - name.size(), ' ') +
         " " + cls + std::string(3 - cls.size(), ' ') + std::string(64, ' ');
}

inline std::string misc(const std::string& code, const std::string& name) {
  return code + std::string(6 - code.size(), ' ') + name + std::string(30 - name.size(), ' ') +
         std::string(28, ' ');
}

// An entry window stands in for the askers of codes: code box, name and class labels, date
// box.
struct EntryStandIn : ui::Form {
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text2{*this, "Text2"};
  EntryStandIn() : ui::Form("EntryStandIn") {}
};

}  // namespace lists_test
