// Restore of every file after the backup folder was renamed away while the window stood open:
// the folder made afresh is empty, and the run says only what it did not copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/core_test_support.h"
#include "maintenance/backup_window.h"
#include "maintenance/windows.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;
using core_test::readBytes;
using core_test::writeBytes;

// Boots the application over a temporary home, selects the portfolio Smith, opens the restore
// window and then moves its source folder away before the restore is started. The fixture supplies
// the two folder paths, both ending in a slash, and the test drives the forms by clicks against a
// queue of expected messages. The order matters: the window has to list the files before the
// rename, or there would be nothing to report as left behind.
class RestoreFolderGone : public ::testing::Test, protected shell_test::Booted {
 protected:
  std::string data() const { return home.root() + "didered/pfdata/"; }
  std::string backup() const { return home.root() + "didered/pfbak/"; }
};

TEST_F(RestoreFolderGone, RestoreOfEveryFileSaysWhatItDidNotCopy) {
  boot(DefineMaintenanceWindows);
  fs::create_directories(data());
  fs::create_directories(backup());
  writeBytes(data() + "Smith.Equ", "mine");
  writeBytes(backup() + "Smith.Equ", "backed up");
  writeBytes(backup() + "Smith.Div", "div");
  app.advance(3000);
  auto& sel = *app.find<shell::PFSelection>();
  for (int i = 0; i < sel.List1.listCount(); ++i)
    if (sel.List1.List(i) == "Smith") ui::input::clickItem(sel.List1, i);
  ui::input::click(sel.Command1[0]);
  ASSERT_EQ(sys->state.CurrentPortfolio, "Smith");
  ui::input::choose(app.form<shell::Main>().mnuRd);
  PFBak* w = app.find<PFBak>();
  ASSERT_TRUE(w && w->visible());
  // Proves that both backup files were listed while the folder still existed, so the rename below
  // makes that list out of date.
  ASSERT_EQ(w->File1.listCount(), 2);
  const std::string away = home.root() + "didered/away";
  fs::rename(backup(), away);
  // The message names the folder without its trailing slash, so the last character is cut off.
  const std::string folder = backup().substr(0, backup().size() - 1);
  host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbYes);
  host.expectMessage("Directory not found - creating " + folder, ui::vbOK);
  host.expectMessage("", ui::vbOK);
  host.expectMessage("Not copied, no longer in the source folder:\r\nSmith.Div\r\nSmith.Equ");
  ui::input::click(w->Command3);
  host.verifyDone();
  EXPECT_EQ(host.lastMessage().title, "Backup/Restore");
  // The two copies of Smith.Equ differ in content, so an overwrite would show here as "backed up".
  EXPECT_EQ(readBytes(data() + "Smith.Equ"), "mine");
  EXPECT_FALSE(fs::exists(data() + "Smith.Div"));
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
}  // namespace maintenance
