#pragma once
// Saving a report or list grid as a workbook or as comma-separated text, under a name and in
// a folder picked in SaveExl; the folder of the last save is remembered in [SavedAsXL].
#include <string>
#include <string_view>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"

namespace services {
class System;
}
namespace ui {
class Grid;
}

namespace reports {

// The grid a window saves: the selective lists keep dividends in SS1(1), the cash book its
// register in SS3; elsewhere SS2 holds the dividends.
ui::Grid& SavedGrid(ui::Form& form, std::string_view openFormName, bool dividendGrid);
// Whose column headings decide whether the text starts with a heading line.
ui::Grid& HeadingGrid(ui::Form& form, std::string_view openFormName);

// The comma-separated text of `grid` (Windows-1252 bytes, CR LF lines): a heading line when
// `headingLine`, then every row, each cell trimmed, in every column of the grid (hidden and
// empty ones too). A field that holds a comma, a quote or a line break is quoted, its quotes
// doubled, so it stays one field.
std::string GridText(const ui::Grid& grid, bool headingLine);

// Writes that text to `path` in one atomic rewrite (a failure leaves an existing file whole).
void WriteGridText(ui::Form& form, std::string_view openFormName, const std::string& path,
                   bool dividendGrid);

// The whole command: the dialog, the overwrite question, the file and the "SAVED" notice. A
// failure is reported and no notice shows. The dividend grid is saved when the name ends in
// "DIVS".
void SaveAsExcel(services::System& sys, ui::Form& form, const std::string& baseName);
// The same for a window that says itself which of its grids it shows, whatever the name ends
// in ("HDivs0" after a search of all portfolios); the grid is the one the window's own name
// picks.
void SaveAsExcel(services::System& sys, ui::Form& form, const std::string& baseName,
                 bool dividendGrid);

class SaveExl : public ui::Form {
 public:
  explicit SaveExl(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::DriveListBox Drive1{*this, "Drive1"};
  ui::Label Label2{*this, "Label2"};
  ui::DirListBox Dir1{*this, "Dir1"};
  ui::ControlArray<ui::OptionButton> Option1{*this, "Option1", {0, 1}};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

  // Offers `name` in the file name box. The kind of file is the option's alone: the name keeps
  // its ending whichever option is chosen, so a ".XLS" name may hold comma text.
  void propose(const std::string& name);

 private:
  void saveFile();
  services::System& sys_;
  std::string chosenFolder_;
  bool chosen_ = false;
};

}  // namespace reports
