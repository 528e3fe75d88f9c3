// The index proposed by the unrealised gains dialog when the index numbers file is not there to
// read: missing, it is none and nothing is said; refused, it is told, never taken for none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/record_image.h"
#include "core/state.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "reports/current/bkginx.h"
#include "reports/current/windows.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace reports {
namespace {

namespace input = ui::input;

TEST(IndexOnFileTest, AMissingFileIsNoIndexAndARefusedOneIsTold) {
  struct Case {
    const char* what;
    bool refused;  // another account's link stands where the file goes
    const char* told;
  };
  const Case cases[] = {
      {"no index numbers file", false, ""},
      {"another account's link", true,
       "There is a file access problem. Check paths in Folder Locations\r\nIndexnos.dat is a link "
       "another account made: it is not followed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell_test::Booted b(DefineCurrentStatusWindows);
    files_test::TempFolder folder;
    b.sys->state.SystemFolder = folder.dir();
    const std::string file = folder.dir() + "Indexnos.dat";
    if (c.refused) {
      core_test::Image record;
      record.text("30/9/99", 8).single(68.7f);
      files_test::writeBytes(folder.dir() + "elsewhere.dat", record.bytes());
      ASSERT_EQ(::symlink((folder.dir() + "elsewhere.dat").c_str(), file.c_str()), 0);
      ASSERT_EQ(::lchown(file.c_str(), 40002, 40002), 0);
    }
    if (*c.told) b.host.expectMessage(c.told);
    bool shown = false;
    b.host.onModal("BkgInx", [&](ui::Form& f) {
      shown = true;
      auto& d = static_cast<BkgInx&>(f);
      EXPECT_EQ(d.Label1[0].caption(),
                "The latest CPI Index Factor on file is for quarter ending \r\nEnter the index "
                "number to use");
      EXPECT_EQ(d.Text1[0].text(), "0");
      input::click(d.Command2);
    });
    EXPECT_FALSE(FindIndex(*b.sys));
    EXPECT_TRUE(shown);
    b.host.verifyDone();
    EXPECT_TRUE(b.host.failures().empty());
  }
}

}  // namespace
}  // namespace reports
