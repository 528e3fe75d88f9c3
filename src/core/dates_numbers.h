#pragma once
// One form for dates and numbers throughout the system: the stored date key "yyyymmdd" and the
// shown date "dd/mm/yyyy" pass into each other only here; quantities of units are shown through
// FormatQty; prices, costs and signed amounts through the five patterns SetNumberFormats puts
// in the state.
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"

namespace core {

struct State;

// "yyyymmdd" -> "dd/mm/yyyy", by position and without any check: a short or odd key is cut up
// the same way ("" gives "//").
std::string DateToDisplay(std::string_view key);
// "dd/mm/yyyy" -> "yyyymmdd", by position and without any check: an unpadded "1/7/2024" gives
// a wrong key, which callers avoid by passing padded dates.
std::string DateToKey(std::string_view display);

// A quantity: a whole quantity (whole once rounded to four places) as "#########" (zero shows
// nothing), any other with at most four decimals as "#####0.####". A text is read by its
// leading number and, when it is not itself a number, comes back as it stands. A quantity
// beyond the 32-bit range gives "0".
std::string FormatQty(double value);
std::string FormatQty(rt::Currency value);
std::string FormatQty(std::string_view value);

// A stored date key as a number: the eight digits a key nearly always is are read directly,
// anything else as the reader takes a number from text. Reports compare thousands of them.
long DateKeyNumber(std::string_view key);
// Whether the key is eight figures, with their number.
bool KeyFigures(std::string_view key, long& number);

// The five number patterns, by state.FiveDecimals.
void SetNumberFormats(State& state);

}  // namespace core
