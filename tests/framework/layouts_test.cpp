#include "framework/layouts.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "framework/report_format.h"
#include "framework_test_support.h"
#include "platform/files/registry.h"
#include "platform/runtime/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"

namespace reports {
namespace {

namespace input = ui::input;

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") { SS1.setMaxCol(3); }
};

struct LayoutsTest : ::testing::Test, framework_test::Booted {
  Sheet sheet;
  void seed(const std::string& key, const std::string& value) {
    files::saveSetting(state->RegAppName, state->RegSection, key, value);
  }
  std::string read(const std::string& key) {
    return files::getSetting(state->RegAppName, state->RegSection, key, "(none)");
  }
};

TEST_F(LayoutsTest, AStoredLayoutIsAppliedFieldByField) {
  struct Case {
    const char* stored;  // null: nothing stored
    bool ok;
    const char* style;
    int orientation;
    bool gridLines;
    int widths[3];  // -1: as the grid had it
  } cases[] = {
      {nullptr, false, "0", 2, true, {-1, -1, -1}},
      {"3,1,False", true, "3", 1, false, {-1, -1, -1}},
      {"0,2,True,1000,1536,512,700,800", true, "0", 2, true, {1000, 1536, 512}},
      {"1,2,True,1100,0,1200", true, "1", 2, true, {1100, -1, -1}},
      {"2,5,True", true, "2", 2, true, {-1, -1, -1}},
      {"7,1,1", true, "7", 1, true, {-1, -1, -1}},
      {"\"1\",\"1\",\"False\",\"999\"", true, "1", 1, false, {999, -1, -1}},
      {",1,False,300", false, "0", 2, true, {-1, -1, -1}},
      // Numbers beyond every number: a style taken as its text, no orientation, a width as
      // wide as is stored, and a width below nothing that ends the widths.
      {"1E400,1E400,True,1E400,900", true, "1E400", 2, true, {32767, 900, -1}},
      {"-1E400,-1E400,False,900,-1E400,800", true, "-1E400", 2, false, {900, -1, -1}},
  };
  for (const Case& c : cases) {
    Sheet grid;
    const int before = grid.SS1.colWidth(1);
    state->ReportType = " CStatus ";
    state->ShowGridLines = !c.gridLines;
    if (c.stored) seed("CStatus", c.stored);
    else files::deleteSetting(state->RegAppName, state->RegSection, "CStatus");
    const std::string name = c.stored ? c.stored : "(none)";
    EXPECT_EQ(LoadReportLayout(*state, grid.SS1), c.ok) << name;
    EXPECT_EQ(state->ReportStyle, c.style) << name;
    EXPECT_EQ(state->PageOrientation, c.orientation) << name;
    EXPECT_EQ(state->ShowGridLines, c.gridLines) << name;
    for (int col = 1; col <= 3; ++col)
      EXPECT_EQ(grid.SS1.colWidth(col), c.widths[col - 1] < 0 ? before : c.widths[col - 1])
          << name << " column " << col;
  }
}

// A style beyond every number names no stored style: the report takes the defaults, not style
// 0's fonts; the format dialog then shows "Default" and stores style 0.
TEST_F(LayoutsTest, AStyleBeyondEveryNumberLoadsTheDefaultFonts) {
  seed("0.5", "Verdana,14,True,False,False,False,255");
  seed("CStatus", "1E400,1,True,900");
  state->ReportType = "CStatus";
  state->Font1Name = "Arial";
  state->Font1Size = "9";
  EXPECT_TRUE(LoadReportLayout(*state, sheet.SS1));
  LoadReportFormat(*state);
  const std::array<std::string, 7> body{"Arial", "9", "False", "False", "False", "False", "0"};
  EXPECT_EQ(state->ReportStyleTable[5], body);
  host.onModal("ReportForm", [&](ui::Form& f) {
    EXPECT_EQ(static_cast<ReportForm&>(f).Combo1.listIndex(), 0);
    input::closeBox(f);
  });
  sys->showModal("ReportForm");
  EXPECT_EQ(read("CStatus"), "0,1,True,900");
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(LayoutsTest, NoReportNameLeavesTheGridLinesAndAFaultyWordIsAConversionError) {
  state->ReportType = "  ";
  state->ShowGridLines = false;
  state->PageOrientation = 1;
  EXPECT_FALSE(LoadReportLayout(*state, sheet.SS1));
  EXPECT_EQ(state->PageOrientation, 2);
  EXPECT_FALSE(state->ShowGridLines);

  state->ReportType = "Value";
  seed("Value", "1,1,Maybe,2304");
  EXPECT_THROW(LoadReportLayout(*state, sheet.SS1), rt::Error);
  EXPECT_EQ(state->PageOrientation, 1);
}

// A stored value with one field that does not read is told once, and the report goes on with
// what was read before that field: a layout keeps the fields before it, that field and those
// after it as with nothing stored for them (grid lines as they were before the read, the widths
// from that column on left to the window to fit); a style's element takes the default of that
// field alone and keeps its other fields, before and after it.
TEST_F(LayoutsTest, AFieldThatDoesNotReadKeepsWhatWasReadBeside) {
  using Body = std::array<std::string, 7>;
  const Body defaults{"Arial", "9", "False", "False", "False", "False", "0"};
  struct Case {
    const char* layout;
    const char* body;  // the body text of the layout's style; null: nothing stored
    bool gridBefore;   // the grid lines as the read finds them
    const char* style;
    int orientation;
    bool gridLines;
    int widths[3];  // -1: as the grid had it
    int fitFrom;
    Body read;  // the body text loaded
    bool told;  // one message tells the value that does not read
  } cases[] = {
      {"1,1,False,1500,12x,1800", nullptr, true, "1", 1, false, {1500, -1, -1}, 2, defaults, true},
      {"2,1,Maybe,900", nullptr, false, "2", 1, false, {-1, -1, -1}, 1, defaults, true},
      {"2,1,Maybe,900", nullptr, true, "2", 1, true, {-1, -1, -1}, 1, defaults, true},
      {"1,2,True,900,800,700", nullptr, false, "1", 2, true, {900, 800, 700}, 0, defaults, false},
      {nullptr, nullptr, false, "0", 2, true, {-1, -1, -1}, 1, defaults, false},
      {"1,2,True,900,800,700",
       "Courier New,abc,False,True",
       false,
       "1",
       2,
       true,
       {900, 800, 700},
       0,
       {"Courier New", "9", "False", "True", "False", "False", "0"},
       true},
      {"1,2,True,900",
       "Courier New,11,Maybe,True,False,True,255",
       false,
       "1",
       2,
       true,
       {900, -1, -1},
       0,
       {"Courier New", "11", "False", "True", "False", "True", "255"},
       true},
      {"1,2,True,12x",
       "Courier New,11,True,False,False,False,red",
       false,
       "1",
       2,
       true,
       {-1, -1, -1},
       1,
       {"Courier New", "11", "True", "False", "False", "False", "0"},
       true},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.layout ? c.layout : "(none)") + " / " +
                             (c.body ? c.body : "(none)") + (c.gridBefore ? " lines" : "");
    SCOPED_TRACE(name);
    Sheet grid;
    const int before = grid.SS1.colWidth(1);
    state->Font1Name = "Arial";
    state->Font1Size = "9";
    state->ReportType = "CStatus";
    state->ShowGridLines = c.gridBefore;
    if (c.layout) seed("CStatus", c.layout);
    else files::deleteSetting(state->RegAppName, state->RegSection, "CStatus");
    if (c.body) seed(std::string(c.style) + ".5", c.body);
    else files::deleteSetting(state->RegAppName, state->RegSection, std::string(c.style) + ".5");
    const std::size_t was = host.messages().size();
    if (c.told) host.expectMessage("");
    EXPECT_EQ(LoadReportSetUp(*sys, grid.SS1), c.fitFrom);
    host.verifyDone();
    EXPECT_EQ(host.messages().size() - was, c.told ? 1u : 0u);
    EXPECT_EQ(state->ReportStyle, c.style);
    EXPECT_EQ(state->PageOrientation, c.orientation);
    EXPECT_EQ(state->ShowGridLines, c.gridLines);
    for (int col = 1; col <= 3; ++col)
      EXPECT_EQ(grid.SS1.colWidth(col), c.widths[col - 1] < 0 ? before : c.widths[col - 1])
          << "column " << col;
    EXPECT_EQ(state->ReportStyleTable[5], c.read);
  }
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(LayoutsTest, TheWindowsStoreEveryColumnsWidth) {
  state->ReportStyle = " 2 ";
  state->PageOrientation = 1;
  state->ShowGridLines = false;
  sheet.SS1.setColWidth(1, 1000);
  sheet.SS1.setColWidth(2, 1536);
  sheet.SS1.setColWidth(3, 700);
  StoreReportLayout(*state, "Brokers", sheet.SS1);
  EXPECT_EQ(read("Brokers"), "2,1,False,1000,1536,700");
}

// The dialog's choices replace the first three fields; the widths stay as stored.
TEST_F(LayoutsTest, ReportFormStoresTheChoicesOverTheStoredWidths) {
  struct Case {
    const char* stored;  // null: nothing stored
    std::function<void(ReportForm&)> choose;
    const char* after;
  } cases[] = {
      {"0,2,True,2304,1536",
       [](ReportForm& f) {
         input::chooseItem(f.Combo1, 2);
         input::click(f.Option1[0]);
         input::click(f.Option2[1]);
       },
       "2,1,False,2304,1536"},
      {nullptr, [](ReportForm&) {}, "0,2,True"},
      {"0,2,X,2304", [](ReportForm& f) { input::click(f.Option2[0]); }, "0,2,True,2304"},
      {"1,1,False", [](ReportForm& f) { input::click(f.Option1[1]); }, "1,2,False"},
  };
  for (const Case& c : cases) {
    state->ReportType = "CStatus";
    if (c.stored) {
      seed("CStatus", c.stored);
      try {
        LoadReportLayout(*state, sheet.SS1);
      } catch (const rt::Error&) {
        // "X" is no truth value: the style and orientation were applied before it.
        state->ShowGridLines = false;
      }
    } else {
      files::deleteSetting(state->RegAppName, state->RegSection, "CStatus");
      state->ReportStyle = "0";
      state->PageOrientation = 2;
      state->ShowGridLines = true;
    }
    host.onModal("ReportForm", [&](ui::Form& f) {
      auto& form = static_cast<ReportForm&>(f);
      c.choose(form);
      input::closeBox(form);
    });
    sys->showModal("ReportForm");
    EXPECT_EQ(read("CStatus"), c.after) << (c.stored ? c.stored : "(none)");
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

// The dialog opens on the style the report read: one within 0 to 3 at the list position it can
// hold, a fraction at its nearest whole position (the even one at a half), which the list then
// makes the style; one outside the range, or no number, at "Default", style 0. Closed as shown,
// it stores that style.
TEST_F(LayoutsTest, ReportFormOpensOnTheStyleItCanShowAndStoresIt) {
  struct Case {
    const char* read;
    int shown;
    const char* after;
  } cases[] = {
      {"3", 3, "3,1,True,900"},   {"2.5", 2, "2,1,True,900"},   {"1.5", 2, "2,1,True,900"},
      {"0.4", 0, "0,1,True,900"}, {"3.5", 0, "0,1,True,900"},   {"-0.5", 0, "0,1,True,900"},
      {"abc", 0, "0,1,True,900"}, {"1E400", 0, "0,1,True,900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    seed("CStatus", std::string(c.read) + ",1,True,900");
    state->ReportType = "CStatus";
    EXPECT_TRUE(LoadReportLayout(*state, sheet.SS1));
    ASSERT_EQ(state->ReportStyle, c.read);
    int shown = -1;
    host.onModal("ReportForm", [&](ui::Form& f) {
      auto& form = static_cast<ReportForm&>(f);
      shown = form.Combo1.listIndex();
      input::closeBox(form);
    });
    sys->showModal("ReportForm");
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(read("CStatus"), c.after);
  }
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
}  // namespace reports
