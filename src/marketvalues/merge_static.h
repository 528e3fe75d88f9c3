#pragma once
// Puts every entry of the static values list into one market value file: the first line of a
// code the file holds (codes trimmed, letter case ignored) takes the static amount in its
// place, the other codes are added at the end in the list's order. One read of each file and
// one atomic rewrite, so the file is either merged whole or left as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/damage.h"

namespace core {
struct State;
}

namespace marketvalues {

// The merged text of a market value file, or nothing when no entry applies (no static line
// with a comma at its second character or later and an amount that is blank or a number).
// Lines of `mvText` that take no entry keep their bytes.
// An entry whose amount is a number at or past the limit an amount can hold is passed over and
// noted in `damaged` by its line, when given.
std::optional<std::string> MergeStaticText(std::string_view mvText, std::string_view staticText,
                                           std::vector<core::Damage>* damaged = nullptr);

// Merges "StaticMV.dat" into the file at `mvPath`: true when the file was rewritten, false
// when either file is missing or empty or nothing applies. Throws rt::Error when a file cannot
// be read or the rewrite fails (the file is then as it was).
bool AddStaticValues(const core::State& state, const std::string& mvPath,
                     std::vector<core::Damage>* damaged = nullptr);

}  // namespace marketvalues
