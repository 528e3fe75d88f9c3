// The data service's folder list behind another account's link: the refusal is told as the
// file's problem, never taken for folders missing, and no save writes the defaults over it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/core_test_support.h"
#include "framework/windows.h"
#include "marketvalues/vekpath.h"
#include "marketvalues/windows.h"
#include "platform/files/places.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace marketvalues {
namespace {

TEST(ReaderFourFolders, ARefusedLookAtTheFolderListIsToldAndNothingSaved) {
  shell_test::Booted b;
  b.boot([](services::System& s) {
    reports::DefineFrameworkWindows(s);
    DefineMarketValuesWindows(s);
  });
  const std::string path = files::windowsDir() + "Vekpath.dat";
  const std::string away = files::windowsDir() + "kept-folders.dat";
  const std::string folders = "/real/a/\r\n/real/b/\r\n/real/c/\r\n";
  core_test::writeBytes(away, folders);
  ASSERT_EQ(::symlink(away.c_str(), path.c_str()), 0);
  ASSERT_EQ(::lchown(path.c_str(), 40041, 40041), 0);
  EXPECT_THROW(ReadServiceFolders(path), std::exception);
  b.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nVekpath.dat is a link "
      "another account made: it is not followed");
  b.app.form<VekPath>().show();
  b.host.verifyDone();
  EXPECT_EQ(b.host.messages().size(), 1u);
  EXPECT_EQ(b.app.find<VekPath>(), nullptr);
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(core_test::readBytes(away), folders);
  EXPECT_TRUE(b.host.failures().empty());
}

}  // namespace
}  // namespace marketvalues
