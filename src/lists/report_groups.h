#pragma once
// ReportGPS: the industry groups of the reports, "RepGroup.dat" of the program folder (one line
// a group: its name, then up to 19 class ids in "000" form), in a grid of 20 columns beside the
// classifications window (IndClassQEL). An id stands at most once in the whole grid. The file
// is written at every close; a close that finds an id twice is refused. The layout is stored
// under "ReportGPS" at every close, a refused one too.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/damage.h"
#include "core/shared_save.h"
#include "platform/ui/controls.h"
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

// One group as a line gives it: fields 1 to 20 (name, then ids), each in "000" form.
using ReportGroup = std::vector<std::string>;

// The file's rows: lines shorter than two characters make none; a line "0" makes an empty
// row; any other line is cut at its commas, double quotes dropped and blanks kept.
std::vector<ReportGroup> ReadReportGroups(const std::string& path);
// The same, noting by its line each group with an id that is a number beyond the range of
// numbers ("1E400", hundreds of digits): such an id is kept as it stands.
std::vector<ReportGroup> ReadReportGroups(const std::string& path,
                                          std::vector<core::Damage>& damaged);
// The file's text: per row the trimmed name (empty when blank), then its ids trimmed and
// closed up, joined by commas, CR LF.
std::string ReportGroupsText(const std::vector<ReportGroup>& rows);

class ReportGPS : public ui::Form {
 public:
  static constexpr int kColumns = 20;

  explicit ReportGPS(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Grid SS2{*this, "SS2"};

  ui::Menu rgClose{*this, "rgClose", "&Close"};
  ui::Menu rgEdit{*this, "rgEdit", "&Edit"};
  ui::Menu rgAddRow{rgEdit, "rgAddRow", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu rgDel{rgEdit, "rgDel", "&Delete Row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu rgDisplay{*this, "rgDisplay", "&Display"};
  ui::Menu rgReset{*this, "rgReset", "&ResetColumns"};

  void LoadGroups();
  // Checks the ids and writes the file; false when the close must not go on (an id twice, or
  // the file could not be written).
  bool SaveGroups();
  // True when `id` is not blank and its "000" form stands in an id cell, the cell `skip` (row,
  // column) left out.
  bool CheckForDups(const std::string& id, std::optional<std::pair<int, int>> skip = {}) const;
  // A class picked with a right click in the classifications window: into the first blank id
  // cell of the current group.
  void pickClass(const std::string& id);

  bool closing() const { return closing_; }
  // The row last clicked in a list window's grid, shared with the other list windows.
  int currentRow() const;
  std::vector<ReportGroup> rows() const;

 private:
  void addRow();
  void deleteRows();
  void resetColumns();
  void cellClick();
  services::System& sys_;
  core::State& state_;
  bool changed_ = false;
  core::AsRead asRead_;
  bool closing_ = false;
};

}  // namespace lists
