#pragma once
// PFFiles: the names of the selected portfolio's files and the folder they lie in, formed from
// the settings alone when the window opens (no file is opened or tested).
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace maintenance {

class PFFiles : public ui::Form {
 public:
  explicit PFFiles(services::System& sys);

  // Caption labels at the left, value labels at the right, row by row from the folder down.
  ui::Label Label2{*this, "Label2"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label9{*this, "Label9"};
  ui::Label Label6{*this, "Label6"};
  ui::Label Label10{*this, "Label10"};
  ui::Label Label3{*this, "Label3"};
  ui::Label Label13{*this, "Label13"};
  ui::Label Label7{*this, "Label7"};
  ui::Label Label11{*this, "Label11"};
  ui::Label Label5{*this, "Label5"};
  ui::Label Label12{*this, "Label12"};
  ui::Label Label8{*this, "Label8"};
  ui::Label Label14{*this, "Label14"};
  ui::Label Label4{*this, "Label4"};
  ui::Label Label16{*this, "Label16"};
  ui::Label Label15{*this, "Label15"};
  ui::Label Label23{*this, "Label23"};
  ui::Label Label21{*this, "Label21"};
  ui::Label Label24{*this, "Label24"};
  ui::Label Label22{*this, "Label22"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  void fill();

  services::System& sys_;
};

// The bank statement files as the window names them: "Smith.b1 to .b5" (a set per portfolio)
// or "Bank1 to 5.dat" (one set for all portfolios).
std::string BankFilesText(const std::string& portfolio, bool shared, int bankCount);

}  // namespace maintenance
