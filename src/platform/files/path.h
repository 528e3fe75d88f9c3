#pragma once
// File names are looked up without regard to letter case, as on the system the data comes
// from (one file is spelt ".Equ" in one place and ".EQU" in another). Every open, test and
// listing of this library goes through resolvePath; code above it passes paths as it spells
// them. Paths are Windows-1252 text with "/" separators.
#include <string>
#include <string_view>

namespace files {

// The path of what is on disk under `path` compared without regard to case, folder by
// folder: an exact match is taken first, otherwise the first case-blind match in name
// order. From the first level that has no match on, the rest is kept as given, so a new
// file is created with the name as given in a folder found case-blind. A trailing "/" is
// kept. A way that runs through a link another account made is refused (75, naming the link:
// walk.h refuseForeignLinksOnTheWay, which walks each folder once), so that no open, listing or make of this library
// follows one at any step.
std::string resolvePath(std::string_view path);

// The two names are equal without regard to letter case (Windows-1252 letters included).
bool sameName(std::string_view a, std::string_view b);

// The name matches the listing pattern, without regard to case, with the rules of the
// original platform's listings:
// - "*" matches any run of characters, dots included;
// - "?" matches one character, or none where the name ends or a "." follows in the name
//   (so "*.d??" matches "x.d", "x.d1" and "x.d12", and "??" names of one or two characters);
// - a "." that is followed in the pattern by "*", "?" or nothing also matches the end of a
//   name that has no more characters ("*.*" matches every name, "abc.*" also "abc");
// - any other character matches itself.
bool matchesPattern(std::string_view pattern, std::string_view name);

}  // namespace files
