#pragma once
// The industry class of each trading parcel, set from the ASX codes list: the work of the
// portfolio check for one portfolio's trading file. The walk over every portfolio, with its
// locks and progress box, is the shell's.
#include <map>
#include <optional>
#include <string>

#include "core/lookups.h"

namespace core {

struct State;

// What one run of the check carries from record to record and from file to file: the class
// last looked up (a record with a blank code takes it), the classes already found and the
// codes list, read at the first code and not again.
struct ClassCheck {
  int lastClass = 0;
  std::map<std::string, int> known;  // upper-cased trimmed code -> class
  std::optional<CodesList> codes;
};

// The class the codes list gives a code (trimmed, upper-cased): its number, 0 when the code is
// not listed. Failures reading the list throw rt::Error.
int ListedClass(const State& state, ClassCheck& run, const std::string& code);

// Sets the industry class of every whole record of the trading file at `path` (records marked
// deleted included) to the class of its code; a partial record at the end is kept as it is.
// The file is rewritten, atomically, only when a class changed; answers whether it was.
// Failures throw rt::Error (the file is then as it was).
bool SetIndustryClasses(const State& state, ClassCheck& run, const std::string& path);
// The same work for a run that writes many files together: the file's new bytes when a class
// changed, nothing when the file may stay as it is.
std::optional<std::string> IndustryClassesSet(const State& state, ClassCheck& run,
                                              const std::string& path);

}  // namespace core
