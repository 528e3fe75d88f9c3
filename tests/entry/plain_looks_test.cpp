// The lists the data-entry window offers to choose from: one whose look or read is refused (a
// folder in its place, another account's link whatever it names) is told naming it, and the
// program's own items never stand in for what it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entry/entry_test_support.h"
#include "entry/pfdata_window.h"
#include "platform/ui/input.h"

namespace {

namespace input = ui::input;
using entry_test::Desk;

TEST(PlainLooks, ARefusedExpenseListIsToldNotReplacedByTheProgramsOwn) {
  enum class Refused { Folder, Link, LinkToNothing };
  for (const Refused how : {Refused::Folder, Refused::Link, Refused::LinkToNothing}) {
    if (how != Refused::Folder && ::geteuid() != 0) continue;
    SCOPED_TRACE(static_cast<int>(how));
    Desk d;
    std::filesystem::create_directories(d.state.PortfolioDataFolder);
    auto& w = d.open();
    const std::string list = d.program("PropExp.lst");
    if (how == Refused::Folder) {
      std::filesystem::create_directory(list);
    } else {
      if (how == Refused::Link) core_test::writeBytes(list + "-away", "Rates,Insurance\r\n");
      ASSERT_EQ(::symlink((list + "-away").c_str(), list.c_str()), 0);
      ASSERT_EQ(::lchown(list.c_str(), 40097, 40097), 0);
    }
    d.host.expectMessage(std::string("There is a file access problem. Check paths in Folder "
                                     "Locations\r\nPropExp.lst ") +
                         (how == Refused::Folder ? "is not an ordinary file"
                                                 : "is a link another account made: it is not "
                                                   "followed"));
    input::clickTab(w.TabStrip1, 3);
    input::clickTab(w.TabStrip2[2], 3);
    std::vector<std::string> items;
    for (int i = 0; i < w.Combo1.listCount(); ++i) items.push_back(w.Combo1.List(i));
    EXPECT_EQ(items, std::vector<std::string>{"  "});
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
