#pragma once
// What the main menu's "Add Static Market Values to MV file" needs of the market value file
// picker, which belongs to the market values subsystem: the window implements this, so the
// command sets it up without knowing its controls.

namespace services {

// The name the market value file picker is defined under.
inline constexpr const char* kMarketValueFilePicker = "MVSel";

class MarketValueFileWindow {
 public:
  virtual ~MarketValueFileWindow() = default;
  // Set up, once shown, for adding static values to a file: Command1 and Command3 hidden,
  // Command4 shown and enabled, Label1 "Add static market values to market value file. ".
  virtual void setUpForStaticValues() = 0;
};

}  // namespace services
