#pragma once
// MPrice, "Market Prices": the prices of one date as code and price, to check, type, add,
// delete, sort, print and save as the market value file of that date. Opened for editing
// (DialogCode 0: it asks for a file at once) or loaded hidden by an update (DialogCode 64,
// CallerCode 999), which fills SS1, MaxRow and the caption and then shows it; a source that
// found nothing sets DialogCode 666 and closes it unsaved. Closing with changes saves.
//
// MVMsg is the small instruction window the keyboard entry writes into, beside it.
#include <string>
#include <vector>

#include "marketvalues/mv_file.h"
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

namespace marketvalues {

class MPrice : public ui::Form {
 public:
  static constexpr const char* kName = "MPrice";

  explicit MPrice(services::System& sys);

  ui::Grid SS1{*this, "SS1"};

  ui::Menu mvfile{*this, "mvfile", "&File"};
  ui::Menu mvLOMPrices{mvfile, "mvLOMPrices", "&Open Market Prices File"};
  ui::Menu mvSep1{mvfile, "mvSep1", "-"};
  ui::Menu mvSave{mvfile, "mvSave", "&Save File"};
  ui::Menu mvSep2{mvfile, "mvSep2", "-"};
  ui::Menu mvPrint{mvfile, "mvPrint", "&Print"};
  ui::Menu mvSep3{mvfile, "mvSep3", "-"};
  ui::Menu mvCMPrices{mvfile, "mvCMPrices", "&Close Market Prices"};
  ui::Menu mvEdit{*this, "mvEdit", "&Edit"};
  ui::Menu mvadd{mvEdit, "mvadd", "&Add Row", {'A', ui::kCtrlMask}};
  ui::Menu mvDel{mvEdit, "mvDel", "&Delete row", {ui::key::Delete, ui::kShiftMask}};
  ui::Menu mvTools{*this, "mvTools", "&Tools"};
  ui::Menu mvSort{mvTools, "mvSort", "&Sort List"};
  ui::Menu mvRemovecodes{mvTools, "mvRemovecodes", "&Remove codes NOT in portfolios"};
  ui::Menu mvDisp{*this, "mvDisp", "&Display"};

  // The entry points the update window and its sources use.
  void OpnMVFile();
  void ShowValues();
  // False when the write failed (reported) or nothing was written.
  bool SaveMV();
  bool MValSave();
  void DelMV();
  void RemoveUnwantedCodes();
  // One copy; false when the printer failed (reported, document dropped).
  bool PrintMV();

  std::string PriceFilePath;
  std::string FileDatePart;
  bool PricesChanged = false;

  // The grid's rows 1 to MaxRow as they stand.
  std::vector<PriceRow> rows() const;

 private:
  enum class Saved { Written, NotWritten, NoDate, Failed };
  Saved save();
  // The changed prices put away as a close puts them: false when the window is to keep them.
  // `dropQuestion` asks whether to go on without them when they could not be saved.
  bool putAway(int unloadMode, const char* dropQuestion);
  void SortMV();
  void addRow();
  void print();
  void fill(const std::vector<PriceRow>& rows);
  void styleRows(int r1, int r2);
  void keyPressed(int& key);
  services::System& sys_;
  core::State& state_;
  // The file this window loaded or last wrote: a title without a date saves back to it.
  std::string ownFile_;
  // The market values folder in use as the window opened: a dated title saves into it, even
  // after another folder is saved in Folder Locations.
  std::string folder_;
};

class MVMsg : public ui::Form {
 public:
  explicit MVMsg(services::System& sys);
  ui::Label Label1{*this, "Label1"};

 private:
  services::System& sys_;
};

}  // namespace marketvalues
