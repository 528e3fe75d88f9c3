// make_master_list TABLE FOLDER: writes "ZerbName.Mas" and "ZerbName.idx" into FOLDER from the
// companies of TABLE (see data/master_list.txt). The build runs it so that the list supplied
// with the program is always the table's; a table the readers would misread stops the build.
#include <exception>
#include <iostream>
#include <string>

#include "core/masterlist.h"
#include "platform/files/fileops.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_master_list TABLE FOLDER\n";
    return 2;
  }
  try {
    const core::MasterListFiles made = core::MakeMasterList(
        core::ParseMasterTable(files::readFile(argv[1])));
    std::string folder = argv[2];
    if (!folder.empty() && folder.back() != '/') folder += '/';
    files::createFolder(folder);
    files::writeFilesAtomic(
        {{folder + "ZerbName.Mas", made.list}, {folder + "ZerbName.idx", made.index}});
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
