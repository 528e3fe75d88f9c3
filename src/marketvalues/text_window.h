#pragma once
// MVText, "Update Market Values from Miscellaneous TEXT Data": the person picks a price file
// from any folder, Select works out how its lines are cut (or checks a JUST DATA file) and
// shows a sample line with its fields numbered; the person names the code and price fields,
// the date of the prices and a divisor, and UPDATE starts the update in the update window.
// The folder, the fields and the divisor are remembered in section "MVText" of "zerb.ini".
#include <string>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace marketvalues {

// The date box on leaving it: a date typed with two separators ("/" or "-") in its "d/m/yy"
// form (left as typed when it is no date); none when the separators are not two.
struct TypedDate {
  bool wellFormed = false;
  std::string text;
};
TypedDate DateOnLeaving(const std::string& typed);

class MVText : public ui::Form {
 public:
  static constexpr const char* kName = "MVText";
  explicit MVText(services::System& sys);

  ui::DriveListBox Drive1{*this, "Drive1"};
  ui::DirListBox Dir1{*this, "Dir1"};
  ui::FileListBox File1{*this, "File1"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command4{*this, "Command4"};
  ui::Label Label4{*this, "Label4"};
  ui::Shape Shape1{*this, "Shape1"};
  ui::Grid SS1{*this, "SS1"};
  ui::ControlArray<ui::Label> Label3{*this, "Label3", {0, 1, 2, 3}};
  ui::ControlArray<ui::TextBox> Text1{*this, "Text1", {0, 1, 2, 3}};

  // Select's check of a JUST DATA file.
  void ChkJDFile();

 private:
  void open();
  void folderChanged();
  void fileClicked();
  void filterChosen();
  // Any change of file or folder drops the analysis: Select again before UPDATE.
  void dropAnalysis();
  void showEntries(bool visible, bool columns);
  void select();
  void detect(const std::string& text);
  void showSample(const std::vector<std::string>& fields);
  void dateLeft();
  bool column(int box, int& value);
  void update();
  services::System& sys_;
  std::string rememberedFolder_;
  std::string savedCode_, savedPrice_, savedFactor_;
  bool folderFromSettings_ = false;
};

}  // namespace marketvalues
