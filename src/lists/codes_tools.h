#pragma once
// The codes list's Tools: the plain work on rows (title case, the codes the portfolios hold
// added or kept) and MasterUp, the window that fills names and classes from the master list.
#include <string>
#include <vector>

#include "lists/codes_list.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

// The names of "ASXCodes.dat" (101-byte records: code at 0, 6 characters; name at 6, 30) for
// each wanted code, trimmed and upper case: the first record of a code gives its name; a code
// missing from the file, or a missing file, gives a blank name. Whole records only. One pass
// over the file whatever the number of codes. Failures throw rt::Error.
std::vector<std::string> AsxDataNames(const core::State& state,
                                      const std::vector<std::string>& codes);

// The held codes not in the rows, in held order, upper case: a held code is in the rows when its
// first six characters, trimmed and upper case, equal a row's code so cut; of held codes whose
// first six agree only the first is given.
std::vector<std::string> MissingCodes(const std::vector<CodeRow>& rows,
                                      const std::vector<std::string>& held);

// For each row, true when the remove command takes it out: its code blank, or held by no
// portfolio (codes compared by their first six characters, trimmed and upper case).
std::vector<bool> UnheldRows(const std::vector<CodeRow>& rows,
                             const std::vector<std::string>& held);

// The rows kept by the remove command: those whose code a portfolio holds (codes compared by
// their first six characters, trimmed and upper case), in their order, code upper case and cut
// to 6, name trimmed and cut to 30, class through ClassText cut to 3; then each held code cut to
// 6 that no code written before it equals, once, with blank names and classes. Rows with a blank
// code go.
std::vector<CodeRow> KeepHeldCodes(const std::vector<CodeRow>& rows,
                                   const std::vector<std::string>& held);

// MasterUp: "Update Ex Master List", run from the ASX list over its grid.
class MasterUp : public ui::Form {
 public:
  explicit MasterUp(services::System& sys);

  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1}};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void proceed();
  services::System& sys_;
};

}  // namespace lists
