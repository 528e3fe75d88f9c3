#pragma once
// PropExpList: the descriptions a property expense may be given, one list for all portfolios
// in "PropExp.lst" in the program folder, kept from the preferences. Data entry offers them
// when a property expense is entered.
#include <string>
#include <string_view>
#include <vector>

#include "core/shared_save.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace property {

// The descriptions of the file's text: comma-separated items, a quoted item keeping its
// commas, each trimmed, empty ones passed over.
std::vector<std::string> ReadExpenseDescriptions(std::string_view path);
// The file's text: one description a line with CR LF, in the order given; a description that
// holds a comma is quoted, so that it reads back as one.
std::string ExpenseListText(const std::vector<std::string>& descriptions);

class PropExpList : public ui::Form {
 public:
  static constexpr const char* kName = "PropExpList";
  explicit PropExpList(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::TextBox Text1{*this, "Text1"};
  ui::ControlArray<ui::CommandButton> Command2{*this, "Command2", {1}};
  ui::ListBox List1{*this, "List1"};
  ui::Label Label2{*this, "Label2"};
  ui::CommandButton Command1{*this, "Command1"};

  bool listChanged() const { return listChanged_; }
  // Writes the list; false when it could not be written (reported) or the file could not be
  // read at opening, which the window then leaves alone.
  bool SavePEList();

 private:
  void open();
  void add();
  void remove();
  std::string path() const;
  services::System& sys_;
  bool listChanged_ = false;
  core::AsRead asRead_;
  bool unreadable_ = false;
};

}  // namespace property
