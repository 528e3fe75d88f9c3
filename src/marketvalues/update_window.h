#pragma once
// MVUpdat1, "Market Values Update": where every new market value file begins. The person
// chooses a source of prices (and, for the charting sources, the latest prices or those of a
// particular date) and presses Update; MarketValues then lists the codes held into the market
// prices window, puts in the static values and hands over to the source, which fills in the
// prices. The source number is remembered in the registry value "Market Values".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketvalues/mv_file.h"
#include "platform/runtime/currency.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "services/tasks.h"

namespace core {
struct State;
}
namespace services {
class System;
}

namespace marketvalues {

// The numbers the sources are remembered by; kNoSource selects none.
inline constexpr int kNoSource = 0;
inline constexpr int kTextSource = 1;
inline constexpr int kKeyboardSource = 2;
inline constexpr int kChartSource = 3;
inline constexpr int kServiceSource = 4;
inline constexpr int kTandrelSource = 5;
inline constexpr int kMetaStockSource = 8;

// A third name the maker's charting program went by, beside the two in chart_data.h.
inline constexpr const char* kChartProgram3 = "ZChart16.exe";

// The maker's charting program is in the program folder under one of its names.
bool ChartingInstalled(const core::State& state);
// "Tandrel.Ini" is in the Windows folder and names a chart folder.
bool TandrelInstalled();

// The source the window opens on for the remembered text: a remembered text source opens on
// the keyboard; nothing remembered (0) takes the maker's charting source when installed, else
// Tandrel's, else the keyboard; any other number selects none. A text that is no number fails
// with rt::Error 13 (Type mismatch), for the opening to report.
int OpeningSource(std::string_view remembered, bool charting, bool tandrel);

// The particular date typed: its key "yyyymmdd", or why it is refused.
struct ParticularDate {
  enum Outcome { Accepted, Missing, BadFormat } outcome = Missing;
  std::string key;
};
ParticularDate CheckParticularDate(std::string_view text);

// The rows the update lists: one per code, ordered as "code + kind letter" without regard to
// case (so ABC comes before AB), the kind letter "E" in the hidden column.
std::vector<PriceRow> UpdateRows(const std::vector<std::string>& codes);

// A static value as the update writes it ("0.00##"), and a found price ("0.00#").
std::string StaticPriceText(rt::Currency amount);
std::string FoundPriceText(rt::Currency price);

// The main window's status panel text (empty without a main window), and setting it.
std::string StatusText(services::System& sys);
void SetStatusText(services::System& sys, const std::string& text);
using services::HideProgressBar;
using services::MainProgressBar;

class MVUpdat1 : public ui::Form {
 public:
  static constexpr const char* kName = "MVUpdat1";

  explicit MVUpdat1(services::System& sys);

  ui::Label Label1{*this, "Label1"};
  ui::Frame Frame2{*this, "Frame2"};
  ui::OptionButton Option2{*this, "Option2"};
  ui::OptionButton Option3{*this, "Option3"};
  ui::OptionButton Option5{*this, "Option5"};
  ui::OptionButton Option4{*this, "Option4"};
  ui::OptionButton Option1{*this, "Option1"};
  ui::OptionButton Option8{*this, "Option8"};
  ui::Frame Frame1{*this, "Frame1"};
  ui::OptionButton Option6{*this, "Option6"};
  ui::OptionButton Option7{*this, "Option7"};
  ui::Label Label2{*this, "Label2"};
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::ListBox List1{*this, "List1"};

  // The status panel's text when Update was pressed, given back when the update ends.
  std::string SavedStatusCaption;

  void MarketValues();

 private:
  void open();
  void showDateOptions(bool charting);
  void update();
  // False (after saying why) when the date choice of a dated source is refused.
  bool dateChecked();
  void close();
  services::System& sys_;
  core::State& state_;
};

}  // namespace marketvalues
