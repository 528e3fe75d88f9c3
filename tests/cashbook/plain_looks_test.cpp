// The journal names each account typed from the chart of accounts: a chart whose look or read is
// refused (a folder in its place, another account's link whatever it names) is told naming it,
// never read as a chart without the account.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cashbook/cash_desk.h"
#include "cashbook/glentry_window.h"
#include "cashbook/glsplit_window.h"
#include "core/dates_numbers.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"

namespace cashbook {
namespace {

namespace input = ui::input;

TEST(PlainLooks, AnAccountTypedOverARefusedChartIsToldNotLeftNameless) {
  enum class Refused { None, Folder, Link, LinkToNothing };
  const struct {
    Refused how;
    const char* told;
    const char* name;
  } cases[] = {
      {Refused::None, nullptr, "Fees"},
      {Refused::Folder, "Growth.Coa is not an ordinary file", ""},
      {Refused::Link, "Growth.Coa is a link another account made: it is not followed", ""},
      {Refused::LinkToNothing, "Growth.Coa is a link another account made: it is not followed", ""},
  };
  for (const auto& c : cases) {
    if ((c.how == Refused::Link || c.how == Refused::LinkToNothing) && ::geteuid() != 0) continue;
    SCOPED_TRACE(static_cast<int>(c.how));
    cashbook_test::CashDesk d;
    rt::FixedToday today{*rt::Date::fromYmd(2008, 7, 15)};
    core::SetNumberFormats(*d.state);
    files_test::writeBytes(d.data("Growth.Coa"), "601,E,Fees\r\n");
    auto& entry = d.app.form<GLEntry>();
    entry.show();
    input::click(entry.Command2);
    GLSplit* s = d.app.find<GLSplit>();
    ASSERT_NE(s, nullptr);
    // The chart is put aside once the journal is open.
    const std::string chart = d.data("Growth.Coa");
    if (c.how != Refused::None) std::filesystem::remove(chart);
    if (c.how == Refused::Folder) std::filesystem::create_directory(chart);
    if (c.how == Refused::Link || c.how == Refused::LinkToNothing) {
      if (c.how == Refused::Link) files_test::writeBytes(chart + "-away", "601,E,Theirs\r\n");
      ASSERT_EQ(::symlink((chart + "-away").c_str(), chart.c_str()), 0);
      ASSERT_EQ(::lchown(chart.c_str(), 40105, 40105), 0);
    }
    if (c.told)
      d.host.expectMessage(
          std::string("There is a file access problem. Check paths in Folder Locations\r\n") +
          c.told);
    EXPECT_TRUE(s->SS6.editCell(1, 1, "601"));
    EXPECT_EQ(s->SS6.textRC(1, 2), c.name);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace cashbook
