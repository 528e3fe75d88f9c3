#pragma once
// A listing for a list a person is shown or a run is made over.
#include <string>
#include <string_view>
#include <vector>

namespace files {

// listFiles, where a folder that is not there (renamed away, perhaps for a moment, its files
// still in it) throws 76 naming it rather than listing nothing.
std::vector<std::string> listFilesThere(std::string_view pathPattern);

// listNameDotAny, where a folder that is not there throws 76 naming it rather than listing
// nothing: for a look whose empty answer would be taken as "no such portfolio".
std::vector<std::string> listNameDotAnyThere(std::string_view folder, std::string_view name);

}  // namespace files
