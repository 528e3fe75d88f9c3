// A restore selects the portfolio again from the files it left: a look at one of them that is
// refused (another account's link in its place that names nothing) is told naming it, never
// taken for a portfolio the restore took away.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/core_test_support.h"
#include "maintenance/backup_window.h"
#include "maintenance/windows.h"
#include "platform/ui/input.h"
#include "shell/booted.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"

namespace maintenance {
namespace {

namespace fs = std::filesystem;
using core_test::writeBytes;

struct Stand : shell_test::Booted {
  std::string data() const { return home.root() + "didered/pfdata/"; }
  std::string backup() const { return home.root() + "didered/pfbak/"; }
  core::State& state() { return sys->state; }
};

TEST(PlainLooks, ARestoreToldOfARefusedLookSelectsNoneAndSaysWhy) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  Stand d;
  d.boot(DefineMaintenanceWindows);
  fs::create_directories(d.data());
  fs::create_directories(d.backup());
  writeBytes(d.data() + "Smith.Equ", "mine");
  writeBytes(d.backup() + "Smith.Hin", "h");
  d.app.advance(3000);
  auto& sel = *d.app.find<shell::PFSelection>();
  for (int i = 0; i < sel.List1.listCount(); ++i)
    if (sel.List1.List(i) == "Smith") ui::input::clickItem(sel.List1, i);
  ui::input::click(sel.Command1[0]);
  ASSERT_EQ(d.state().CurrentPortfolio, "Smith");
  // Meanwhile another account puts its link in the place of Smith's trading file.
  const std::string equ = d.data() + "Smith.Equ";
  fs::remove(equ);
  ASSERT_EQ(::symlink((d.home.root() + "away").c_str(), equ.c_str()), 0);
  ASSERT_EQ(::lchown(equ.c_str(), 40101, 40101), 0);

  ui::input::choose(d.app.form<shell::Main>().mnuRd);
  PFBak* w = d.app.find<PFBak>();
  ASSERT_TRUE(w && w->visible());
  d.host.expectMessage(
      "Any files with the same name and extension in the destination folder will be "
      "overwritten.\r\nDo you want to continue ?",
      ui::vbYes);
  d.host.expectMessage("", ui::vbOK);
  d.host.expectMessage(" File Backup/Restore completed ");
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nSmith.Equ is a link "
      "another account made: it is not followed");
  ui::input::click(w->Command3);
  EXPECT_EQ(d.state().CurrentPortfolio, "");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace maintenance
