#pragma once
// Broker3: the brokers list "brokers.dat" in a six-column grid (code first), to edit, add and
// delete rows, save after a "brokers.bak" copy, and print. Opened modeless from the main menu,
// or by the H.I.N list's "Show Details" for a slot without a broker code, which asks a picking
// session under kPickerName for that slot's code box: only then does a double click on a row
// with a code hand that code back and close the list. A list opened from the main menu is
// never a picker, whatever another window left in DialogCode.
#include <vector>

#include "lists/brokers.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace lists {

class Broker3 : public ui::Form {
 public:
  static constexpr const char* kPickerName = "Broker3";
  // What column 1 holds when there is no broker on file; such a row is never written.
  static constexpr const char* kNoBrokers = "NO BROKERS ON FILE";

  explicit Broker3(services::System& sys);

  ui::Grid SS1{*this, "SS1"};

  ui::Menu blFile{*this, "blFile", "&File"};
  ui::Menu blSave{blFile, "blSave", "&Save"};
  ui::Menu blPrint{blFile, "blPrint", "&Print"};
  ui::Menu blsep{blFile, "blsep", "-"};
  ui::Menu blClose{blFile, "blClose", "&Close"};
  ui::Menu blEdit{*this, "blEdit", "&Edit"};
  ui::Menu blAdd{blEdit, "blAdd", "&AddRow"};
  ui::Menu blDel{blEdit, "blDel", "&Delete Row"};

  // Writes the grid to the brokers file; false (reported, the list still marked changed) when
  // it could not be written.
  bool SaveBrokers();
  // One printed copy of the list as it stands on screen.
  void BrokerPrint();

  bool changed() const { return changed_; }

 private:
  void fontAndAlignment(int r1, int r2);
  void listBrokers();
  void addRow();
  void deleteRows();
  void printCommand();
  void pick(int row);
  services::System& sys_;
  BrokersFile read_;
  core::State& state_;
  bool changed_ = false;
  bool unreadable_ = false;  // the list could not be read when listed: it is never saved over
};

// The lines the grid's rows give in "brokers.dat" (the code in capitals, the other fields
// trimmed), leaving out the placeholder row and rows with nothing in them. A row that still
// shows what a damaged line of `read` gave is written as that line stood.
std::string BrokersFileText(const std::vector<BrokerDetails>& rows, const BrokersFile& read = {});
inline constexpr const char* kBrokersDamageKept =
    "Each is shown as it could be read, and saved as it stands unless its row is changed or "
    "deleted.";

}  // namespace lists
