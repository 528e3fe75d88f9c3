// The by-broker list reads the portfolio's H.I.N list for the names of its groups: one whose look
// or read is refused (a folder in its place, another account's link whatever it names) is told
// naming it, and no list is shown as if the portfolio had no H.I.N lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "list_desk.h"
#include "selective/broker_list.h"

namespace selective {
namespace {

using list_test::Desk;
using list_test::Join;
using list_test::Lot;

TEST(PlainLooks, ARefusedHinListIsToldNotListedAsNoHinLines) {
  enum class Refused { Folder, Link, LinkToNothing };
  for (const Refused how : {Refused::Folder, Refused::Link, Refused::LinkToNothing}) {
    if (how != Refused::Folder && ::geteuid() != 0) continue;
    SCOPED_TRACE(static_cast<int>(how));
    Desk d;
    d.form.prepareTrading(35);
    d.run.ListType = "ByBroker";
    core_test::writeBytes(d.temp("Temp.Wk3"), Join({Lot{.code = "ABC",
                                                        .type = "B",
                                                        .transNo = 1,
                                                        .buyDate = "20000101",
                                                        .units = 50,
                                                        .buyTotal = 100,
                                                        .broker = "1",
                                                        .formatMark = "8"}}));
    const std::string hin = d.data("Smith.Hin");
    if (how == Refused::Folder) {
      std::filesystem::create_directory(hin);
    } else {
      if (how == Refused::Link) core_test::writeBytes(hin + "-away", "H111,ABC\r\n");
      ASSERT_EQ(::symlink((hin + "-away").c_str(), hin.c_str()), 0);
      ASSERT_EQ(::lchown(hin.c_str(), 40093, 40093), 0);
    }
    d.host.expectMessage(std::string("There is a file access problem. Check paths in Folder "
                                     "Locations\r\nSmith.Hin ") +
                         (how == Refused::Folder ? "is not an ordinary file"
                                                 : "is a link another account made: it is not "
                                                   "followed"));
    LoadTradingByBroker(d.run);
    d.host.verifyDone();
    EXPECT_EQ(d.host.messages().size(), 1u);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace selective
