#pragma once
// One form for dates and numbers throughout the system: the stored date key "yyyymmdd" and the
// shown date "dd/mm/yyyy" pass into each other only here; quantities of units are shown through
// FormatQty; prices, costs and signed amounts through the five patterns SetNumberFormats puts
// in the state.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"
#include "platform/runtime/dates.h"

namespace core {

struct State;

// "yyyymmdd" -> "dd/mm/yyyy", by position and without any check: a short or odd key is cut up
// the same way ("" gives "//").
std::string DateToDisplay(std::string_view key);
// "dd/mm/yyyy" -> "yyyymmdd", by position and without any check: an unpadded "1/7/2024" gives
// a wrong key, which callers avoid by passing padded dates.
std::string DateToKey(std::string_view display);

// ---- Dates as the windows and reports show them: every "d/m/yy" is written here ----

// What a date text shows for what is no date: the stored key cut by position as the original's
// conversion cuts it (DateToDisplay), nothing, or the text as it was given.
enum class IfNoDate { Cut, Blank, AsGiven };

// A date as "d/m/yy".
std::string ShortDate(rt::Date date);
// A stored key "yyyymmdd" as "d/m/yy", written from the key's own figures when they are eight
// naming a day of the year 100 or later; any other key as `otherwise` says.
std::string ShortDate(std::string_view key, IfNoDate otherwise = IfNoDate::Cut);
// Whether a stored key is eight figures naming a day of the year 100 or later.
bool IsDayKey(std::string_view key);
// The date a person typed, trimmed, in any form the program reads: nothing for blank text or
// text that is no date.
std::optional<rt::Date> DateOfText(std::string_view text);
// Typed text as "d/m/yy"; text that is no date shows blank or as given.
std::string ShortDateOfText(std::string_view text, IfNoDate otherwise);

// A quantity: a whole quantity (whole once rounded to four places) as "#########" (zero shows
// nothing), any other with at most four decimals as "#####0.####". A text is read by its
// leading number and, when it is not itself a number, comes back as it stands. A quantity
// beyond the 32-bit range gives "0".
std::string FormatQty(double value);
std::string FormatQty(rt::Currency value);
std::string FormatQty(std::string_view value);

// ---- Amounts as the windows, lists and reports write them ----

// An amount in "########.00": cents rounded half away from zero, no figure before the point
// under a dollar, and a minus sign before any negative amount, even one that rounds to nothing
// ("-.00"), as the pattern's section is chosen by the value before rounding.
std::string MoneyText(rt::Currency value);

// A stored date key as a number: the eight digits a key nearly always is are read directly,
// anything else as the reader takes a number from text. Reports compare thousands of them.
long DateKeyNumber(std::string_view key);
// Whether a lot bought on the stored key `buyDate` is held on the day `dayKey` (yyyymmdd as a
// number): bought that day or before, as the reports of holdings at a date count it. A blank
// buy date lies before every day.
bool BoughtBy(std::string_view buyDate, long dayKey);
// Whether the key is eight figures, with their number.
bool KeyFigures(std::string_view key, long& number);

// The five number patterns, by state.FiveDecimals.
void SetNumberFormats(State& state);

}  // namespace core
