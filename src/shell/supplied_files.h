#pragma once
// The files supplied with the program for its program folder (the adjustment instructions,
// the default chart of accounts, the bottom-margin lines, the master list of listed companies
// and its index), built into the program.
#include <string>
#include <vector>

namespace shell {

struct SuppliedFile {
  std::string name;
  std::string bytes;
};

const std::vector<SuppliedFile>& suppliedFiles();

// The supplied files missing from `folder` (names found without regard to case), which the
// program puts there. The master list and its index go only together: when either is there,
// neither is put in place, so a user's own list is never paired with our index.
std::vector<SuppliedFile> FilesToInstall(const std::string& folder);

// Puts the supplied files in place in the program folder when they are missing. Before the
// first start-up has stored a layout, that is the default layout's program folder under the
// root, made with the layout's folders, so that the first start asks no question; afterwards
// it is the stored program folder, when it exists. Failures are passed over: a program folder
// that cannot be made leaves start-up to ask for the install drive.
void installProgramFolder();

}  // namespace shell
