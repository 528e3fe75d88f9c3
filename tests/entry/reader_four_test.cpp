// The property expense types behind another account's link: the refusal is told as the list's
// problem, never taken for a list with no types.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "entry/entry_test_support.h"
#include "entry/pfdata_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"

namespace entry {
namespace {

TEST(ReaderFourEntry, ARefusedLookAtTheExpenseTypesIsTold) {
  entry_test::Desk d;
  std::filesystem::create_directories(d.state.PortfolioDataFolder);
  auto& w = d.open();
  const std::string away = d.program("kept-types.lst");
  files_test::writeBytes(away, "Rates\r\nWater\r\n");
  const std::string path = d.program("PropExp.lst");
  std::filesystem::remove(path);
  ASSERT_EQ(::symlink(away.c_str(), path.c_str()), 0);
  ASSERT_EQ(::lchown(path.c_str(), 40041, 40041), 0);
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nPropExp.lst is a link "
      "another account made: it is not followed");
  ui::input::clickTab(w.TabStrip1, 3);
  ui::input::clickTab(w.TabStrip2[2], 3);
  d.host.verifyDone();
  EXPECT_EQ(d.host.messages().size(), 1u);
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace entry
