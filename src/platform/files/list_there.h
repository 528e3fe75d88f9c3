#pragma once
// A listing for a list a person is shown or a run is made over.
#include <string>
#include <string_view>
#include <vector>

namespace files {

// listFiles, where a folder that is not there (renamed away, perhaps for a moment, its files
// still in it) throws 76 naming it rather than listing nothing.
std::vector<std::string> listFilesThere(std::string_view pathPattern);
// listNameDotAny, the same way: a portfolio's files are never none for a folder away.
std::vector<std::string> listNameDotAnyThere(std::string_view folder, std::string_view name);

}  // namespace files
