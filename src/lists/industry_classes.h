#pragma once
// IndClassQEL: the industry classes "IndClass.dat" of the program folder (one line a class:
// its id in "000" form, a comma, its name) in a two-column grid, beside the report groupings
// window (ReportGPS), into which a right click on a class whose id ends in 0 picks it. The
// file is rewritten at the close when anything changed; the layout is stored under
// "IndClass" at every close. Closing either window closes the other.
#include <string>
#include <vector>

#include "core/damage.h"
#include "core/shared_save.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

struct IndustryClass {
  std::string id;
  std::string name;
  bool operator==(const IndustryClass&) const = default;
};

// The file's classes, two items at a time (id, name), blanks around each dropped.
std::vector<IndustryClass> ReadIndustryClasses(const std::string& path);
// The same, noting by its line each class whose id is a number beyond the range of numbers
// ("1E400", hundreds of digits): such a class is kept as read.
std::vector<IndustryClass> ReadIndustryClasses(const std::string& path,
                                               std::vector<core::Damage>& damaged);
// An id in "000" form; an id that no number can hold stays as it stands.
std::string ClassIdForm(std::string_view id);
// The file's text for the rows: "id,name" CR LF each, both trimmed, rows blank in both left
// out.
std::string IndustryClassesText(const std::vector<IndustryClass>& rows);
// The rows ordered by their ids' "000" text, by the list's own shell sort (rows with equal ids
// keep no particular order; blank ids come first).
std::vector<IndustryClass> SortIndustryClasses(std::vector<IndustryClass> rows);

// The numbers of a stored layout ("width,w1,w2,..."): double quotes dropped, at most 31;
// none when one of them is beyond a 32-bit whole number.
std::vector<double> LayoutNumbers(const std::string& value);
// "width,w1,...,wN" of the window and its grid's columns.
std::string LayoutText(const ui::Form& window, const ui::Grid& grid);

class IndClassQEL : public ui::Form {
 public:
  explicit IndClassQEL(services::System& sys);

  ui::Grid SS1{*this, "SS1"};

  ui::Menu icSave{*this, "icSave", "&Close"};
  ui::Menu icEdit{*this, "icEdit", "&Edit"};
  ui::Menu icAddRow{icEdit, "icAddRow", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu icDelRw{icEdit, "icDelRw", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu icSep1{icEdit, "icSep1", "-"};
  ui::Menu icSrtIC{icEdit, "icSrtIC", "&Sort List"};
  ui::Menu icDisp{*this, "icDisp", "&Display"};
  ui::Menu icPrint{*this, "icPrint", "&Print"};

  void ShowIndClass();
  void SortIC();

  bool changed() const { return changed_; }
  bool closing() const { return closing_; }
  std::vector<IndustryClass> rows() const;

 private:
  void paint(int row);
  void alignRows();
  void addRow();
  void deleteRows();
  void print();
  void pickIntoGroups(int row);
  bool close();
  services::System& sys_;
  core::State& state_;
  bool changed_ = false;
  core::AsRead asRead_;
  bool closing_ = false;
};

}  // namespace lists
