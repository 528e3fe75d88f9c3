#pragma once
// What the data-entry windows share: the numeric check of a number box with its message, the
// Enter key of a number box, and the emptying of the equity, deposit and property data-entry
// window's boxes after a save. The entry variables are cleared by core::ClearEntryVariables;
// a box's number is stored with core::EntryNumber / core::EntryAmount, which read it as the
// check does.
//
//   Text4.KeyPress = [this](int& k) { NumberBoxKeyPress(sys_, Text4, k); };
#include <string>

namespace ui {
class Label;
class TextBox;
}  // namespace ui

namespace services {

class System;

// The check of a number box's text: `ok` becomes -1 when it is a number or empty, 0 when it
// is not, after a beep and the message " Data must be numeric " titled " Data Input ".
void ValidateNumeric(System& sys, const std::string& value, int& ok);

// Enter in a number box: a text that is not a number keeps the focus in the box (after the
// check's message); otherwise the Enter is swallowed and the focus moves on as by Tab. The
// text passes through InputValue and the answer is left in ValidInput. Other keys pass.
void NumberBoxKeyPress(System& sys, ui::TextBox& box, int& keyAscii);

// The name the data-entry window is registered under; ClearPFDataBoxes works on the loaded
// window of that name through what it implements of DataEntryBoxes.
inline constexpr const char* kDataEntryWindow = "PFData";

// What the clearing needs of the data-entry window.
class DataEntryBoxes {
 public:
  virtual ~DataEntryBoxes() = default;
  // The window's text box Text<n> (3 to 27).
  virtual ui::TextBox& entryBox(int n) = 0;
  // The dividend total, Label32.
  virtual ui::Label& dividendTotal() = 0;
};

// Empties the data-entry window's amount boxes after a save: Text4 to Text19 (but Text20, the
// bank), Text21 to Text27 and the dividend total Label32 (redrawn at once); Text3, the
// details, shows "Div Reinvest" while a reinvested dividend is entered. The code, date and
// bank boxes keep their values. Nothing happens when the window is not loaded; a window of
// that name without DataEntryBoxes is a fault of the program and throws std::logic_error.
void ClearPFDataBoxes(System& sys);

}  // namespace services
