#pragma once
// The selection window as the person uses it: a portfolio clicked in its list, then OK.
#include <string>

#include "platform/ui/input.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"

namespace shell_test {

class SelectionWindowTest : public ShellTest {
 protected:
  shell::PFSelection& window() { return *app.find<shell::PFSelection>(); }
  void choose(const std::string& name) {
    auto& list = window().List1;
    for (int i = 0; i < list.listCount(); ++i)
      if (list.List(i) == name) ui::input::clickItem(list, i);
    ui::input::click(window().Command1[0]);
  }
};

}  // namespace shell_test
