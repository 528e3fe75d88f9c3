/*
 * Checks how report styles are read from the settings, edited in the RFormat window and applied to
 * grid rows and the printer. A style has eight elements, each stored under a key such as "1.4" as
 * one comma-separated text: font name, size, four True or False flags and a colour. The tests seed
 * and inspect these texts directly. LoadReportFormat fills the table in the state, from which
 * FormatRow and SetPrinterFont take their element, so the tests load before they apply. The window
 * works on one style at a time and stores it on closing.
 */
#include "framework/report_format.h"

#include <gtest/gtest.h>

#include "framework_test_support.h"
#include "platform/files/registry.h"
#include "platform/runtime/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"

namespace reports {
namespace {

namespace input = ui::input;

using Element = std::array<std::string, 7>;

// Sets font 1 before each test, because elements with nothing stored fall back on it. The "Arial"
// in the expected defaults comes from here.
struct ReportFormatTest : ::testing::Test, framework_test::Booted {
  ReportFormatTest() {
    state->Font1Name = "Arial";
    state->Font1Size = "9";
  }
  std::string stored(const std::string& key) {
    // The fallback text tells a key that was never stored from one stored blank.
    return files::getSetting(state->RegAppName, state->RegSection, key, "(none)");
  }
  void store(const std::string& key, const std::string& value) {
    files::saveSetting(state->RegAppName, state->RegSection, key, value);
  }
  void expectStyle(int style, const std::array<std::string, 8>& values) {
    for (int i = 0; i < 8; ++i) {
      // Style 1, element 6 gives the key "1.6".
      const std::string key = std::to_string(style) + "." + std::to_string(i);
      EXPECT_EQ(stored(key), values[i]) << key;
    }
  }
  void expectNothingStored(int style) {
    expectStyle(style,
                {"(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)"});
  }
  // Shows the window by name. The cast is not checked at run time, so the name must be that of an
  // RFormat.
  RFormat& open() { return static_cast<RFormat&>(*sys->showForm("RFormat")); }
};

// Style 1 as the style list shows a style with nothing stored: font 1 at its size, regular.
const std::array<std::string, 8> kPlainStyle = {
    "Arial,9,False,False,False,False,0", "Arial,9,False,False,False,False,0",
    "Arial,9,False,False,False,False,0", "Arial,9,False,False,False,False,0",
    "Arial,9,False,False,False,False,0", "Arial,9,False,False,False,False,0",
    "Arial,9,False,False,False,False,0", "Arial,9,False,False,False,False,0"};

// Nothing is changed in the window, yet closing writes all eight elements of style 0. These are
// the report defaults: size 12 for the first three elements, 10 for the fourth, 9 for the rest,
// and bold for all but element 5.
TEST_F(ReportFormatTest, OpeningAndClosingStoresTheDefaultStyleAsReportsShowIt) {
  RFormat& f = open();
  EXPECT_EQ(f.caption(), "Report Format - Default");
  EXPECT_EQ(f.Label2[0].caption(), "Arial");
  EXPECT_EQ(f.Label3[3].caption(), "10");
  EXPECT_TRUE(f.Label1[4].font().bold);
  EXPECT_FALSE(f.Label1[5].font().bold);
  input::closeBox(f);
  expectStyle(0, {"Arial,12,True,False,False,False,0", "Arial,12,True,False,False,False,0",
                  "Arial,12,True,False,False,False,0", "Arial,10,True,False,False,False,0",
                  "Arial,9,True,False,False,False,0", "Arial,9,False,False,False,False,0",
                  "Arial,9,True,False,False,False,0", "Arial,9,True,False,False,False,0"});
  EXPECT_EQ(state->HelpContextId, "99");
}

TEST_F(ReportFormatTest, PickingAStyleShowsItWithTheListDefaultsAndClosingStoresOnlyIt) {
  RFormat& f = open();
  input::chooseItem(f.Combo1, 1);
  EXPECT_EQ(f.caption(), "Report Format - Style 1");
  input::closeBox(f);
  expectStyle(1, kPlainStyle);
  // Style 0 was on show when the window opened, but leaving it for another style stores nothing.
  expectNothingStored(0);
}

TEST_F(ReportFormatTest, AChangeToAStyleLeftForAnotherIsDropped) {
  RFormat& f = open();
  input::chooseItem(f.Combo1, 2);
  // The answer is prepared before the click that opens the dialog. The function checks what the
  // dialog was given, then changes it as a user would.
  host.answerFontDialog(true, [](ui::FontChoice& c) {
    EXPECT_EQ(c.title, "Printer Fonts 1");
    EXPECT_EQ(c.minSize, 4);
    EXPECT_EQ(c.maxSize, 36);
    EXPECT_TRUE(c.effects);
    c.font.name = "Verdana";
    c.font.size = 10.5;
    c.font.italic = true;
    c.color = 255;
  });
  input::click(f.Label2[3]);
  EXPECT_EQ(f.Label2[3].caption(), "Verdana");
  EXPECT_EQ(f.Label3[3].caption(), "10.5");
  input::chooseItem(f.Combo1, 3);
  // Element 3 of style 3 is shown now, without the Verdana picked for style 2.
  EXPECT_EQ(f.Label2[3].caption(), "Arial");
  input::closeBox(f);
  expectNothingStored(2);
  expectStyle(3, kPlainStyle);
  host.verifyDone();
}

TEST_F(ReportFormatTest, AFontChosenIsStoredAndACancelledDialogChangesNothing) {
  RFormat& f = open();
  input::chooseItem(f.Combo1, 1);
  host.answerFontDialog(true, [](ui::FontChoice& c) {
    // The dialog starts from the element as it stands.
    EXPECT_EQ(c.font.name, "Arial");
    EXPECT_EQ(c.font.size, 9);
    c.font.name = "Verdana";
    c.font.size = 10.5;
    c.font.bold = true;
    c.font.underline = true;
    c.color = 16711680;
  });
  input::click(f.Label1[6]);
  EXPECT_EQ(f.Label1[6].foreColor(), 16711680u);
  // The second dialog is cancelled, so element 7 must keep its plain text.
  host.answerFontDialog(false);
  input::click(f.Label3[7]);
  input::closeBox(f);
  // Only element 6 differs from the plain style. The bold and underline set in the dialog become
  // the first and third of the four flags, and the size keeps its half point.
  auto expected = kPlainStyle;
  expected[6] = "Verdana,10.5,True,False,True,False,16711680";
  expectStyle(1, expected);
  host.verifyDone();
}

TEST_F(ReportFormatTest, AReportSetUpMeanwhileNeitherChangesNorReceivesTheStyleEdited) {
  RFormat& f = open();
  input::chooseItem(f.Combo1, 1);
  // Acts as a report started while the window is open: it selects style 2 and loads it into the
  // state. The window must keep its own style number and values, or closing would write to the
  // wrong keys.
  state->ReportStyle = "2";
  LoadReportFormat(*state);
  input::closeBox(f);
  expectStyle(1, kPlainStyle);
  expectNothingStored(2);
  EXPECT_EQ(state->ReportStyle, "2");
  // Size 12 is the report default of element 0, while the window held 9 for it. Closing has
  // therefore not overwritten the table the report loaded.
  EXPECT_EQ(state->ReportStyleTable[0][1], "12");
}

TEST_F(ReportFormatTest, StoredValuesAreReadFieldByFieldWithDefaultsForTheGaps) {
  // Quotes around the name are removed on reading.
  store("1.4", "\"Courier New\",10,True,False,True,False,255");
  store("1.5", "Verdana");
  // The blank size becomes 9 and the blank first flag becomes True, the report default of element
  // 6. The True given for the second flag is kept.
  store("1.6", "Tahoma, ,,True,,,");
  // What follows the seventh field is ignored.
  store("1.7", "Lucida,8,False,False,False,False,128,x,y,z,w,v");
  // A value of spaces counts as nothing stored, so element 2 gets its full default, size 12 and
  // bold.
  store("1.2", "  ");
  const StyleTable t = ReadStyle(*state, "1", StyleDefaults::Report);
  struct Case {
    int element;
    Element expected;
  } cases[] = {
      {4, {"Courier New", "10", "True", "False", "True", "False", "255"}},
      {5, {"Verdana", "9", "False", "False", "False", "False", "0"}},
      {6, {"Tahoma", "9", "True", "True", "False", "False", "0"}},
      {7, {"Lucida", "8", "False", "False", "False", "False", "128"}},
      {2, {"Arial", "12", "True", "False", "False", "False", "0"}},
      {3, {"Arial", "10", "True", "False", "False", "False", "0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(t[c.element], c.expected) << c.element;

  // A style number outside 0 to 3 reads keys never stored.
  EXPECT_EQ(ReadStyle(*state, "7", StyleDefaults::StyleList)[4],
            (Element{"Arial", "9", "False", "False", "False", "False", "0"}));
}

TEST_F(ReportFormatTest, BlankPrinterFontTakesTheFallbackOfEachSet) {
  struct Case {
    StyleDefaults kind;
    const char* name;
  } cases[] = {{StyleDefaults::Report, "Times New Roman"}, {StyleDefaults::StyleList, "Arial"}};
  for (const Case& c : cases) {
    // Reading writes the fallback name and size back into the state, so both must be blanked again
    // for each case.
    state->Font1Name = " ";
    state->Font1Size = "";
    const StyleTable t = ReadStyle(*state, "0", c.kind);
    EXPECT_EQ(t[0][0], c.name);
    EXPECT_EQ(state->Font1Name, c.name);
    EXPECT_EQ(state->Font1Size, "9");
  }
}

// The smallest form that can hold a grid for FormatRow.
struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

TEST_F(ReportFormatTest, FormatRowStylesTheWholeRowAndNothingElse) {
  store("0.6", "Courier New,10.5,True,True,False,True,192");
  state->ReportStyle = "0";
  LoadReportFormat(*state);
  Sheet sheet;
  sheet.SS1.setMaxRow(5);
  sheet.SS1.setMaxCol(9);
  // Taken before any styling, to show later that the rows above and below row 3 were left alone.
  const ui::Font before = sheet.SS1.cellFont(2, 1);
  FormatRow(*state, sheet.SS1, 3, 6);
  const ui::Font styled{"Courier New", 10.5, true, true, false, true};
  for (int col = 1; col <= 9; ++col) {
    EXPECT_EQ(sheet.SS1.cellFont(3, col), styled) << col;
    EXPECT_EQ(sheet.SS1.cellColor(3, col), 192u) << col;
    EXPECT_EQ(sheet.SS1.cellFont(2, col), before) << col;
    EXPECT_EQ(sheet.SS1.cellFont(4, col), before) << col;
  }
  // FormatRow leaves the whole styled row selected, columns 1 to 9.
  EXPECT_EQ(sheet.SS1.selStartRow(), 3);
  EXPECT_EQ(sheet.SS1.selEndRow(), 3);
  EXPECT_EQ(sheet.SS1.selStartCol(), 1);
  EXPECT_EQ(sheet.SS1.selEndCol(), 9);

  EXPECT_EQ(GetCellColor(sheet.SS1, 3, 4), 192u);
  // Asking for a cell's colour also moves the grid's current cell there, which callers must allow
  // for.
  EXPECT_EQ(sheet.SS1.row(), 3);
  EXPECT_EQ(sheet.SS1.col(), 4);
  EXPECT_EQ(GetCellColor(sheet.SS1, 2, 4), 0u);
  // A cell the grid cannot reach reads as black.
  EXPECT_EQ(GetCellColor(sheet.SS1, 0, 4), 0u);

  // The element restyled between two rows: the next row takes the new style.
  state->ReportStyleTable[6][1] = "12";
  state->ReportStyleTable[6][6] = "255";
  // The table in the state was changed without loading again, so this shows that FormatRow looks
  // at it on each call. Row 3 keeps the style it was given earlier.
  FormatRow(*state, sheet.SS1, 4, 6);
  EXPECT_EQ(sheet.SS1.cellFont(4, 2), (ui::Font{"Courier New", 12, true, true, false, true}));
  EXPECT_EQ(sheet.SS1.cellColor(4, 2), 255u);
  EXPECT_EQ(sheet.SS1.cellFont(3, 2), styled);
}

TEST_F(ReportFormatTest, AFieldThatIsNoNumberIsRefusedWhenApplied) {
  store("0.5", "Arial,big,True,False,False,False,0");
  store("0.6", "Arial,9,maybe,False,False,False,0");
  // Loading accepts both bad texts. The error comes only when an element is applied: "big" is no
  // size and "maybe" is no flag.
  LoadReportFormat(*state);
  Sheet sheet;
  sheet.SS1.setMaxCol(3);
  for (int element : {5, 6}) {
    try {
      FormatRow(*state, sheet.SS1, 1, element);
      // Reached only when FormatRow did not throw.
      ADD_FAILURE() << element;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.number(), 13);
    }
  }
  // The window shows what it can and keeps the rest.
  RFormat& f = open();
  EXPECT_EQ(f.Label3[5].caption(), "big");
  EXPECT_EQ(f.Label2[5].caption(), "Arial");
  EXPECT_TRUE(f.Label1[5].font().bold);
  input::closeBox(f);
  // Closing writes the unreadable size back as it was, so opening the window does not lose what
  // was stored.
  EXPECT_EQ(stored("0.5"), "Arial,big,True,False,False,False,0");
}

TEST_F(ReportFormatTest, SetPrinterFontTakesEveryAttribute) {
  // All four flags are True and the size and colour are unlike the defaults, so an attribute that
  // was not passed on would show.
  store("0.4", "Courier New,11,True,True,True,True,32768");
  LoadReportFormat(*state);
  ui::Printer& p = ui::printer();
  SetPrinterFont(*state, p, 4);
  EXPECT_EQ(p.font(), (ui::Font{"Courier New", 11, true, true, true, true}));
  EXPECT_EQ(p.foreColor(), 32768u);
}

}  // namespace
}  // namespace reports
