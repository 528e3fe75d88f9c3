#pragma once
// The look a save takes before it reads a file only where it is there.
#include <string_view>

namespace files {

// True when the ordinary file at `path` is there, false only where it is missing from a folder
// that is there; a folder that is not there throws 76 naming it. Any other answer of the look (another account's link on the way, or at the name
// leading nowhere, a folder that cannot be entered, or exchanged while it was walked) throws as
// a read of the file would: a look that failed is never taken for a file that is not there,
// which the save would write anew over what it never read.
bool fileIsThere(std::string_view path);

}  // namespace files
