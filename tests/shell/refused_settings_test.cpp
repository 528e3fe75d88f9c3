// The portfolio's settings read at its selection while another account puts its own link in
// the data folder's place: the selection is refused as for any file it cannot read, and nothing
// of the file is taken for a default that a later save would write over it.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/testing.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/selection_window.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

class RefusedSettings : public shell_test::SelectionWindowTest {};

TEST_F(RefusedSettings, ALinkInTheFoldersPlaceOnceTheLockIsTakenRefusesTheSelection) {
  startWith({"Growth.Equ"});
  const std::string held = "[Growth]\r\nDiv0=Franked,1\r\nStopLoss=-10\r\nCGDeduct=30\r\n";
  writeBytes(qel(), held);
  std::string folder = data();
  folder.pop_back();
  const std::string name = std::filesystem::path(folder).filename().string();
  // The other account's link comes as this computer's mark has been put in the settings file.
  bool exchanged = false;
  files::setFlushFault([&](std::string_view) {
    if (exchanged || readBytes(qel()).find("[PFInUse]") == std::string::npos) return 0;
    exchanged = true;
    std::filesystem::rename(folder, folder + "-away");
    EXPECT_EQ(::symlink((folder + "-away").c_str(), folder.c_str()), 0);
    EXPECT_EQ(::lchown(folder.c_str(), 40041, 40041), 0);
    return 0;
  });
  host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" + name +
                     " is a link another account made: it is not followed");
  choose("Growth");
  files::setFlushFault(nullptr);
  host.verifyDone();
  ASSERT_TRUE(exchanged);
  EXPECT_EQ(state().CurrentPortfolio, "");
  EXPECT_TRUE(app.loaded<shell::PFSelection>());
  std::filesystem::remove(folder);
  std::filesystem::rename(folder + "-away", folder);
  EXPECT_EQ(readBytes(qel()).substr(0, held.size()), held);
}

}  // namespace
