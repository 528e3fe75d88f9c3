#pragma once
// MVNelro, "Update Market Values with ZERB/Nelro Data": the person picks one of the data
// service's download files from its In or Out folder; OK checks its kind, its name's date and
// every line, and hands it on in ImportFilePath (blank: nothing handed on). The filter and
// the folder chosen are remembered in the registry values "mvVek" and "mvVekPath".
// ImportDataServiceFile then reads the handed-on file into the market prices grid.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/folders.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"

namespace services {
class System;
}

namespace marketvalues {

class MPrice;

// The filter entries, index 0 to 9.
inline constexpr const char* kServiceFilters[] = {"*.* ",  "*.pms", "*.d",   "*.d??", "*.asx",
                                                  "*.idx", "*.opt", "*.ovs", "*.sfe", "*.sum"};

class MVNelro : public ui::Form {
 public:
  static constexpr const char* kName = "MVNelro";
  explicit MVNelro(services::System& sys);

  ui::PictureBox Picture3{*this, "Picture3"};
  ui::Label Label7{*this, "Label7"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::Label Label8{*this, "Label8"};
  ui::FileListBox File2{*this, "File2"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void open();
  // Lists a folder's files; true when it holds any (the first is then chosen).
  bool list(const std::string& folder, const std::string& pattern);
  void chooseFolder(const ui::OptionButton& option);
  void chooseFilter();
  void changeFolders();
  void ok();
  services::System& sys_;
};

// Reads the handed-on file into the grid's price column, the first record of a code deciding;
// sets ValuationDate from the file's name. True when a price was written.
bool ImportDataServiceFile(services::System& sys, MPrice& prices);

}  // namespace marketvalues
