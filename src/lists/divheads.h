#pragma once
// The ten extended dividend headings of a portfolio, kept in its section of "QEL.ini" under
// the keys Div0 to Div9: the heading, a comma, a blank and the add-to-dividend-total flag 1
// or 0 (the settings writer trims the value). The portfolio selection reads them back into
// the state's ExtendedDividendHeadings.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace core {
struct State;
}

namespace lists {

inline constexpr int kDividendHeadings = 10;

struct DividendHeading {
  std::string heading;
  bool include = true;
};

// The heading as stored: every comma removed, then trimmed.
std::string StoredHeading(std::string_view heading);

// The value of one Div key: StoredHeading, a comma, a blank and 1 or 0.
std::string DividendHeadingValue(std::string_view heading, bool include);

// Sets the state's table (column 0 the stored heading, column 1 " 1" or " 0") and writes the
// ten keys in the selected portfolio's section in one rewrite of "QEL.ini": all ten or none.
// Empty when written, else the failure.
[[nodiscard]] std::optional<core::Failure> SaveDividendHeadings(
    core::State& state, const std::array<DividendHeading, kDividendHeadings>& headings);

}  // namespace lists
