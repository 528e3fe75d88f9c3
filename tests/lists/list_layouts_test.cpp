// The codes and brokers lists read their stored layout as the reports do: a stored value with a
// field that does not read keeps what was read before that field, and the list fits its columns
// only from the width that failed on. The codes list tells the failure; the brokers list opens
// without a message, as it does with any failure of its opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "framework/windows.h"
#include "lists/brokers_window.h"
#include "lists/codes_test_support.h"
#include "lists/codes_window.h"
#include "lists/lists_test_support.h"
#include "platform/files/registry.h"
#include "platform/ui/input.h"
#include "shell/main_window.h"

namespace lists {
namespace {

namespace input = ui::input;

struct ListDesk : lists_test::Desk {
  ListDesk() {
    reports::DefineFrameworkWindows(*sys);
    lists_test::writeBytes(data("ASXCodes.lst"),
                           lists_test::asx("NAB", "National Australia Bank", "5") +
                               lists_test::asx("BHP", "BHP Billiton Limited", "120"));
    lists_test::writeBytes(data("MisCodes.DAT"),
                           lists_test::misc("HOUSE", "Beach house at Palm Beach"));
    lists_test::writeBytes(program("brokers.dat"),
                           "Ann Smith,02 9999 1111,Smith Securities,1 George St,Sydney 2000,"
                           "ss1\r\nBob,3,Co,St,Town,B2\r\n");
  }
  // Opens the list from the main window's File > Open; the grid as it stands then.
  ui::Grid& open(const std::string& key) {
    auto& main = app.form<shell::Main>();
    if (key == "Brokers") {
      input::choose(main.mnuBrok);
      return app.form<Broker3>().SS1;
    }
    input::choose(key == "ASXList" ? main.mnuASX : main.mnuMiscCodes);
    return app.form<ASXList>().SS1;
  }
};

std::vector<int> widths(const ui::Grid& grid) {
  std::vector<int> w;
  for (int c = 1; c <= grid.maxCol(); ++c) w.push_back(grid.colWidth(c));
  return w;
}

TEST(ListLayoutsTest, AFieldThatDoesNotReadCostsOnlyTheColumnsFromIt) {
  struct Case {
    const char* key;
    const char* stored;
    std::vector<int> kept;  // the widths read before the field that failed
    int orientation;
    bool gridLines;
    bool told;
  } cases[] = {
      {"ASXList", "0,1,False,1234,12x,2000", {1234}, 1, false, true},
      {"ASXList", "0,1,False,1234,2345,12x", {1234, 2345}, 1, false, true},
      {"ASXList", "0,1,Maybe,1234", {}, 1, true, true},
      {"Miscodes", "0,1,True,1234,12x", {1234}, 1, true, true},
      {"Miscodes", "0,2,True,12x,1234", {}, 2, true, true},
      {"Brokers", "0,1,False,1234,2345,3456,12x", {1234, 2345, 3456}, 1, false, false},
      {"Brokers", "0,1,True,1234,12x,800,900", {1234}, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    // What the list fits its columns to with nothing stored: the widths the failing field and
    // those after it are left to.
    std::vector<int> fitted;
    {
      ListDesk d;
      fitted = widths(d.open(c.key));
    }
    ListDesk d;
    files::saveSetting(d.state.RegAppName, d.state.RegSection, c.key, c.stored);
    d.state.ShowGridLines = true;
    if (c.told) d.host.expectMessage("");
    ui::Grid& grid = d.open(c.key);
    d.host.verifyDone();
    std::vector<int> expected = c.kept;
    for (std::size_t col = expected.size(); col < fitted.size(); ++col)
      expected.push_back(fitted[col]);
    EXPECT_EQ(widths(grid), expected);
    EXPECT_EQ(d.state.PageOrientation, c.orientation);
    EXPECT_EQ(d.state.ShowGridLines, c.gridLines);
    std::vector<std::string> told;
    for (const auto& m : d.host.messages()) told.push_back(m.prompt);
    ASSERT_EQ(told.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(told[0].rfind("There is an unexpected error - Type mismatch", 0), 0u) << told[0];
    }
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace lists
