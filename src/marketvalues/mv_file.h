#pragma once
// Market value files: the prices of one date, one line per stock, "CODE,PRICE" and CR LF,
// named after the date ("01Apr97.mv"). The market prices window loads, sorts and saves them
// through these plain functions, so that they run and are tested without a window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/damage.h"

namespace marketvalues {

// One row of the market prices grid: the texts as the cells hold them, and the hidden kind
// letter an update writes (never saved).
struct PriceRow {
  std::string code;
  std::string price;
  std::string kind;
  bool operator==(const PriceRow&) const = default;
};

// The rows of a file: the code trimmed and in capitals; the price text trimmed and kept as it
// stands when the number it starts with (as the reports read it) is not 0, so that a save
// writes it back unchanged ("12.5abc" stays "12.5abc"), else left empty. A line without a comma
// is all code. A file of no bytes gives no rows. A failure to read throws rt::Error and gives nothing:
// a file is never loaded in part, so a partial list can never be saved over it.
std::vector<PriceRow> ReadMVFile(const std::string& path);
// The same, naming in `damaged` each line (by its number) whose price is beyond any number
// ("1e400", hundreds of digits): its row keeps the price as the line holds it, so that a save
// writes the line back as it was unless the person changes it.
std::vector<PriceRow> ReadMVFile(const std::string& path, std::vector<core::Damage>& damaged);
inline constexpr const char* kPriceDamage = "a price beyond the range of numbers";
inline constexpr const char* kPricesDamageKept =
    "Each is shown with its price as the file holds it, and saved as it stands unless it is "
    "changed or deleted.";

// The bytes a save writes: every row with a code or a price, cells as they stand.
std::string MVFileText(const std::vector<PriceRow>& rows);

// Replaces the file atomically with MVFileText(rows); a failure throws rt::Error and leaves
// the old file as it was.
void WriteMVFile(const std::string& path, const std::vector<PriceRow>& rows);

// Sort List: blank rows dropped, codes trimmed, ordered by the kind letter and the code as
// typed (35 characters, by character code), with the window's own Shell sort, which also
// exchanges equal keys: two rows of one code come out in reverse order.
std::vector<PriceRow> SortPriceRows(const std::vector<PriceRow>& rows);

// The date name "ddMMMyy" (month with a capital first letter) read from the last seven
// characters of a window title; nothing when they are not a date ("Market Prices").
std::optional<std::string> TitleDateName(std::string_view title);

// True when prices are kept in the standard folder, rootDir() + "/didered/pfvals/" or a
// folder below it, compared without regard to case: saves there need no save dialog.
bool StandardMVFolder(std::string_view folder);

// A typed price as the grid keeps it: "########.00###" when it reads as a number (so "1,000"
// becomes "1000.00" and 0.5 ".50"), else unchanged.
std::string TypedPrice(std::string_view text);

// The rows of codes a portfolio holds (codes compared trimmed and in capitals), as the removal
// of unwanted codes reads them back: each code trimmed and in capitals, each price formatted
// "###0.00##" (a text that is no number stays as it is), no kind letters.
std::vector<PriceRow> HeldRows(const std::vector<PriceRow>& rows,
                               const std::vector<std::string>& heldCodes);

}  // namespace marketvalues
