#include "lists/industry_classes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>

#include "core/settings.h"
#include "framework/windows.h"
#include "lists/lists_test_support.h"
#include "lists/report_groups.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "services/sizing.h"
#include "services/system.h"
#include "services/tasks.h"
#include "shell/main_window.h"

namespace lists {
namespace {

using lists_test::readBytes;
using lists_test::writeBytes;
namespace input = ui::input;

constexpr ui::Color kDarkRed = ui::rgb(192, 0, 0);

TEST(IndustryClassesFileTest, ReadsPairsAndWritesTrimmedLines) {
  lists_test::Folders f;
  writeBytes(f.path("IndClass.dat"), " 010 , Mining \r\n,Only a name\r\n7,\r\n020");
  EXPECT_EQ(
      ReadIndustryClasses(f.path("IndClass.dat")),
      (std::vector<IndustryClass>{{"010", "Mining"}, {"", "Only a name"}, {"7", ""}, {"020", ""}}));
  EXPECT_EQ(IndustryClassesText({{" 010", "Mining "}, {"", "Only a name"}, {" ", " "}, {"7", ""}}),
            "010,Mining\r\n,Only a name\r\n7,\r\n");
}

TEST(IndustryClassesFileTest, SortsByTheIdsTextWithTheListsOwnWalk) {
  const struct {
    const char* what;
    std::vector<IndustryClass> rows, sorted;
  } cases[] = {
      {"a four-digit id between 100 and 101, 7 read as 007",
       {{"101", "a"}, {"1000", "b"}, {"100", "c"}, {"7", "d"}},
       {{"7", "d"}, {"100", "c"}, {"1000", "b"}, {"101", "a"}}},
      // Gap 1 only: the blank id swaps to the top, then the equal ids meet and swap.
      {"blank first, equal ids swapped",
       {{"010", "first"}, {"", ""}, {"010", "second"}},
       {{"", ""}, {"010", "second"}, {"010", "first"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SortIndustryClasses(c.rows), c.sorted);
  }
}

TEST(ReportGroupsFileTest, ReadsLinesAsRowsAndWritesIdsClosedUp) {
  lists_test::Folders f;
  writeBytes(f.path("RepGroup.dat"),
             "Resources,010,\"020\"\r\nx\r\n 0 \r\n5,70\r\nBanks, 60\r\n\r\nTail");
  // A line of one character makes no row; "5" is a name that reads as a number: 005.
  EXPECT_EQ(ReadReportGroups(f.path("RepGroup.dat")),
            (std::vector<ReportGroup>{
                {"Resources", "010", "020"}, {}, {"005", "070"}, {"Banks", "060"}, {"Tail"}}));
  EXPECT_EQ(ReportGroupsText({{" Res ", "010", "", " 030"}, {"", "040"}, {"", "", ""}, {"Name"}}),
            "Res,010,030\r\n,040\r\n\r\nName\r\n");
}

struct Classes : lists_test::Desk {
  Classes() {
    reports::DefineFrameworkWindows(*sys);
    state.ChildFormWidth = 9000;
    state.Font1Name = "Arial";
    state.Font1Size = "9";
  }
  // As the main menu opens them: the groupings, then the classes in front.
  void open() {
    app.form<ReportGPS>().show();
    app.form<IndClassQEL>().show();
  }
  // As a person opens them: File > Open > Industry Classifications.
  void openFromMenu() { input::choose(app.form<shell::Main>().mnuIndCls); }
  IndClassQEL& classes() { return *app.find<IndClassQEL>(); }
  ReportGPS& groups() { return *app.find<ReportGPS>(); }
};

TEST(IndustryClassesWindowTest, LoadsColoursEditsAndWritesOnlyWhenChanged) {
  Classes d;
  const std::string file = "010,Mining\r\n11,Banks\r\n";
  writeBytes(d.program("IndClass.dat"), file);
  d.open();
  auto& w = d.classes();
  EXPECT_EQ(d.state.OpenFormName, "IndClassQEL");
  EXPECT_EQ(w.SS1.maxRow(), 3);
  EXPECT_EQ(w.SS1.textRC(2, 1), "011");
  EXPECT_EQ(w.SS1.cellColor(1, 2), kDarkRed);
  EXPECT_EQ(w.SS1.cellColor(2, 1), 0);
  EXPECT_EQ(w.SS1.colText(2), "Industry Classification");
  EXPECT_EQ(w.width(), 4500);
  EXPECT_EQ(d.groups().left(), 4500);

  // Enter starts an edit in the name column only.
  w.SS1.clickCell(1, 1);
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_FALSE(w.SS1.editing());
  w.SS1.clickCell(1, 2);
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_TRUE(w.SS1.editing());
  w.SS1.CancelCellEdit();
  EXPECT_FALSE(w.changed());

  // Closing unchanged leaves the file alone but stores the layout.
  input::choose(w.icSave);
  EXPECT_FALSE(d.app.loaded<IndClassQEL>());
  EXPECT_FALSE(d.app.loaded<ReportGPS>());
  EXPECT_EQ(d.state.OpenFormName, "");
  EXPECT_EQ(readBytes(d.program("IndClass.dat")), file);
  EXPECT_EQ(core::GetSetting(d.state, "IndClass"), "4500,1280,4352");
  EXPECT_TRUE(d.host.failures().empty());
}

// Without a stored layout the columns are 1280 and 4352 units whatever the headings' font.
TEST(IndustryClassesWindowTest, TheColumnsAre1280And4352WithoutAStoredLayout) {
  for (const char* size : {"6", "10"}) {
    Classes d;
    d.state.Font2Size = size;
    writeBytes(d.program("IndClass.dat"), "010,Mining\r\n");
    d.open();
    EXPECT_EQ(d.classes().SS1.colWidth(1), 1280) << size;
    EXPECT_EQ(d.classes().SS1.colWidth(2), 4352) << size;
    input::choose(d.classes().icSave);
    EXPECT_EQ(core::GetSetting(d.state, "IndClass"), "4500,1280,4352") << size;
    EXPECT_TRUE(d.host.failures().empty()) << size;
  }
}

TEST(IndustryClassesWindowTest, IdsAreNumbersInTheirThreeDigitFormAndNamesHoldNoComma) {
  Classes d;
  d.open();
  auto& w = d.classes();
  const struct {
    int col;
    const char* typed;
    const char* message;  // the refusal, or nothing
    const char* kept;
  } cases[] = {
      {1, "7x", "Id must be numeric", ""},
      {1, "7", nullptr, "007"},
      {1, "12.5", nullptr, "013"},
      {1, "-7", nullptr, "-007"},
      {1, "1234", nullptr, "1234"},
      {2, "Oil, gas", "Commas cannot be used", ""},
      {2, "Oil and gas", nullptr, "Oil and gas"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    w.SS1.setTextRC(1, c.col, "");
    if (c.message) d.host.expectMessage(c.message);
    w.SS1.editCell(1, c.col, c.typed);
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.SS1.textRC(1, c.col), c.kept);
    if (c.message) {
      EXPECT_EQ(d.host.lastMessage().title, "Industry Class");
    }
    d.host.verifyDone();
  }
  // An id typed later is not painted until the list is sorted.
  EXPECT_TRUE(w.SS1.editCell(1, 1, "20"));
  EXPECT_EQ(w.SS1.cellColor(1, 1), 0);
  input::choose(w.icSrtIC);
  EXPECT_EQ(w.SS1.cellColor(1, 1), kDarkRed);
  EXPECT_EQ(w.SS1.textRC(1, 1), "020");
  input::choose(w.icSave);
  EXPECT_EQ(readBytes(d.program("IndClass.dat")), "020,Oil and gas\r\n");
}

// Another program's ids in the list: one that no number can hold is a damaged line, named with
// its line when the window opens and shown as it stands; the other classes are kept and the
// file is not rewritten for it. Texts that are no number stay as they are, and "1,000" is read
// by the pair rule: its comma ends the id, "000" is its name and the name "Odd" the next id.
TEST(IndustryClassesWindowTest, HostileIdsAreNamedDamagedLinesAndTheRestIsKept) {
  const std::string digits400(400, '9');
  struct Case {
    std::string id;
    bool damaged;
    std::vector<std::string> ids, names;
  } cases[] = {
      {"1E400", true, {"010", "1E400", "020", ""}, {"Mining", "Odd", "Oil", ""}},
      {"-1E400", true, {"010", "-1E400", "020", ""}, {"Mining", "Odd", "Oil", ""}},
      {digits400, true, {"010", digits400, "020", ""}, {"Mining", "Odd", "Oil", ""}},
      {"1.8E308", true, {"010", "1.8E308", "020", ""}, {"Mining", "Odd", "Oil", ""}},
      {"1.7E308",
       false,
       {"010", "17" + std::string(307, '0'), "020", ""},
       {"Mining", "Odd", "Oil", ""}},
      {"NaN", false, {"010", "NaN", "020", ""}, {"Mining", "Odd", "Oil", ""}},
      {"inf", false, {"010", "inf", "020", ""}, {"Mining", "Odd", "Oil", ""}},
      {"", false, {"010", "", "020", ""}, {"Mining", "Odd", "Oil", ""}},
      {"1,000", false, {"010", "001", "Odd", "Oil", ""}, {"Mining", "000", "020", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id.substr(0, 20));
    Classes d;
    const std::string file = "010,Mining\r\n" + c.id + ",Odd\r\n020,Oil\r\n";
    writeBytes(d.program("IndClass.dat"), file);
    if (c.damaged)
      d.host.expectMessage(
          "Some lines of IndClass.dat are damaged:\r\nline 2: a number too big for its "
          "field\r\n\r\nTheir ids are shown as they stand and are saved so unless you change or "
          "delete them.");
    d.openFromMenu();
    d.host.verifyDone();
    if (c.damaged) {
      EXPECT_EQ(d.host.lastMessage().title, "Industry Classifications");
    } else {
      EXPECT_TRUE(d.host.messages().empty());
    }
    auto& w = d.classes();
    std::vector<std::string> ids, names;
    for (int r = 1; r <= w.SS1.maxRow(); ++r) {
      ids.push_back(w.SS1.textRC(r, 1));
      names.push_back(w.SS1.textRC(r, 2));
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(w.SS1.cellColor(3, 1), c.ids[2] == "020" ? kDarkRed : ui::Color{0});
    input::choose(w.icSave);
    EXPECT_FALSE(d.app.loaded<IndClassQEL>());
    EXPECT_EQ(readBytes(d.program("IndClass.dat")), file);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The list with a damaged id sorts, saves the id as it stood and refuses such an id typed.
TEST(IndustryClassesWindowTest, ADamagedIdSortsAndIsSavedAsItStood) {
  Classes d;
  writeBytes(d.program("IndClass.dat"), "020,Oil\r\n1E400,Odd\r\n010,Mining\r\n");
  d.host.expectMessage("");
  d.openFromMenu();
  auto& w = d.classes();
  d.host.expectMessage("Id must be numeric");
  w.SS1.editCell(4, 1, "1E400");
  EXPECT_EQ(w.SS1.textRC(4, 1), "");
  input::choose(w.icSrtIC);
  EXPECT_EQ(w.SS1.textRC(1, 1), "");
  EXPECT_EQ(w.SS1.textRC(2, 1), "010");
  EXPECT_EQ(w.SS1.textRC(3, 1), "020");
  EXPECT_EQ(w.SS1.textRC(4, 1), "1E400");
  EXPECT_EQ(w.SS1.textRC(4, 2), "Odd");
  input::choose(w.icSave);
  EXPECT_EQ(readBytes(d.program("IndClass.dat")), "010,Mining\r\n020,Oil\r\n1E400,Odd\r\n");
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(IndustryClassesWindowTest, EmptyingANameAloneRewritesTheFile) {
  Classes d;
  writeBytes(d.program("IndClass.dat"), "010,Mining\r\n");
  d.open();
  auto& w = d.classes();
  w.SS1.editCell(1, 2, "");
  EXPECT_TRUE(w.changed());
  input::closeBox(w);
  EXPECT_EQ(readBytes(d.program("IndClass.dat")), "010,\r\n");
}

TEST(IndustryClassesWindowTest, AddSortAndDeleteRows) {
  Classes d;
  writeBytes(d.program("IndClass.dat"), "101,B\r\n1000,C\r\n100,A\r\n");
  d.open();
  auto& w = d.classes();
  input::choose(w.icAddRow);
  EXPECT_EQ(w.SS1.maxRow(), 5);
  EXPECT_EQ(w.SS1.row(), 5);
  input::choose(w.icSrtIC);
  // The two empty rows stand first, then the ids by their text.
  EXPECT_EQ(w.SS1.textRC(3, 1), "100");
  EXPECT_EQ(w.SS1.textRC(4, 1), "1000");
  EXPECT_EQ(w.SS1.textRC(5, 1), "101");
  EXPECT_EQ(w.SS1.cellColor(3, 2), kDarkRed);
  EXPECT_EQ(w.SS1.cellColor(5, 2), 0);
  w.SS1.selectCells(1, 1, 2, 2);
  input::choose(w.icDelRw);
  EXPECT_EQ(w.SS1.maxRow(), 3);
  w.SS1.selectCells(1, 1, 3, 1);
  input::choose(w.icDelRw);
  EXPECT_EQ(w.SS1.maxRow(), 1);
  input::choose(w.icSave);
  EXPECT_EQ(readBytes(d.program("IndClass.dat")), "");
  EXPECT_TRUE(d.host.messages().empty());
}

TEST(IndustryClassesWindowTest, AFailedWriteIsReportedAndTheClassesStayOpen) {
  Classes d;
  d.open();
  auto& w = d.classes();
  w.SS1.editCell(1, 2, "Mining");
  // Another program puts a folder where the list's file is.
  std::filesystem::remove(d.program("IndClass.dat"));
  std::filesystem::create_directory(d.program("IndClass.dat"));
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nIndClass.dat is not an "
      "ordinary file");
  input::choose(w.icSave);
  EXPECT_TRUE(d.app.loaded<IndClassQEL>());
  EXPECT_TRUE(w.changed());
  EXPECT_EQ(d.state.OpenFormName, "IndClassQEL");
  d.host.verifyDone();
}

TEST(IndustryClassesWindowTest, TheSlotOfAnotherTaskWindowIsLeftAlone) {
  Classes d;
  d.state.OpenFormName = "PFData";
  d.open();
  input::choose(d.classes().icSave);
  EXPECT_EQ(d.state.OpenFormName, "PFData");
}

TEST(IndustryClassesWindowTest, AStoredWidthIsCutToHalfTheMainWindow) {
  Classes d;
  ui::Form& main = d.sys->frame().window();
  main.move(0, 0, 12000, 9000);
  core::SaveSetting(d.state, "IndClass", "\"99999\",1000,2000");
  d.open();
  auto& w = d.classes();
  EXPECT_EQ(w.width(), main.scaleWidth() / 2);
  EXPECT_EQ(w.SS1.colWidth(1), 1000);
  EXPECT_EQ(w.SS1.colWidth(2), 2000);
}

// A stored layout holding a number no width can take is passed over whole: both windows open
// with the widths they take when none is stored.
TEST(IndustryClassesWindowTest, AStoredLayoutPastAnyWidthIsPassedOver) {
  for (const char* stored : {"1E400,1000,2000", "4000,1000,-1E400", "2147483648,1000,2000"}) {
    SCOPED_TRACE(stored);
    Classes d;
    core::SaveSetting(d.state, "IndClass", stored);
    core::SaveSetting(d.state, "ReportGPS", stored);
    d.open();
    EXPECT_TRUE(d.host.messages().empty());
    EXPECT_EQ(d.classes().width(), 4500);
    EXPECT_EQ(d.classes().SS1.colWidth(2), 4352);
    EXPECT_EQ(d.groups().SS2.colWidth(1), 768);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(IndustryClassesWindowTest, TheMainWindowSetsBothWindowsSideBySide) {
  Classes d;
  d.sys->frame().window().move(0, 0, 12000, 9000);
  d.open();
  services::ResizeActiveChild(*d.sys);
  const int height = static_cast<int>(d.state.ChildFormHeight);
  const int half = static_cast<int>(d.state.ChildFormWidth) / 2;
  ASSERT_GT(half, 0);
  for (ui::Form* w : {static_cast<ui::Form*>(&d.groups()), static_cast<ui::Form*>(&d.classes())}) {
    SCOPED_TRACE(w->name());
    EXPECT_EQ(w->width(), half);
    EXPECT_EQ(w->height(), height);
    EXPECT_EQ(w->top(), 0);
  }
  EXPECT_EQ(d.groups().left() + d.classes().left(), half);  // one at each side
}

TEST(IndustryClassesWindowTest, PrintsTheListUnderThePortfolioAndTheCaption) {
  Classes d;
  writeBytes(d.program("IndClass.dat"), "010,Mining\r\n011,Banks\r\n");
  d.open();
  auto& w = d.classes();
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  input::choose(w.icPrint);
  ui::printer().setDevice(nullptr);
  ASSERT_EQ(device->docs.size(), 1u);
  const ui::PrintedPage& page = device->docs[0].pages.at(0);
  EXPECT_EQ(page.orientation, ui::Printer::Portrait);
  for (const char* text : {"Growth", "Industry Classifications", "Class Id", "011", "Banks"})
    EXPECT_TRUE(page.find(text)) << text;
  EXPECT_TRUE(page.find("Growth")->font.bold);
  EXPECT_DOUBLE_EQ(page.find("Growth")->font.size, 12);
  EXPECT_TRUE(page.find("Industry Classifications")->font.underline);
  EXPECT_EQ(w.SS1.printHeader(), "&B&12&CGrowth\r\n&10&UIndustry Classifications\r\n");
  // With no printer the failure is reported.
  d.host.expectMessage("There is an unexpected error - Printer error Error 482");
  input::choose(w.icPrint);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  d.host.verifyDone();
}

struct Groups : Classes {
  Groups() {
    writeBytes(program("IndClass.dat"), "010,Mining\r\n011,Banks\r\n1000,Big\r\n020,Oil\r\n");
    writeBytes(program("RepGroup.dat"), "Resources,020,030\r\nOther\r\n");
    open();
  }
};

TEST(ReportGroupsWindowTest, ARightClickPicksAClassEndingInZeroIntoTheCurrentGroup) {
  Groups d;
  auto& g = d.groups();
  auto& c = d.classes();
  EXPECT_EQ(g.SS2.colText(1), "Report Group");
  EXPECT_EQ(g.SS2.colText(20), " 19");
  EXPECT_EQ(g.Label1.caption(), "Industry groups to included in classification ");
  // No group row was clicked since the window opened: nothing is placed.
  c.SS1.rightClickCell(1, 2);
  EXPECT_EQ(g.SS2.textRC(1, 4), "");
  g.SS2.clickCell(1, 1);
  c.SS1.rightClickCell(1, 2);
  EXPECT_EQ(g.SS2.textRC(1, 4), "010");
  c.SS1.rightClickCell(2, 1);  // 011: a beep only
  EXPECT_EQ(d.host.beeps(), 1);
  c.SS1.rightClickCell(3, 1);  // 1000: not three characters, nothing at all
  EXPECT_EQ(d.host.beeps(), 1);
  EXPECT_EQ(g.SS2.textRC(1, 5), "");
  d.host.expectMessage("010 is already contained in list");
  c.SS1.rightClickCell(1, 1);
  EXPECT_EQ(g.SS2.textRC(1, 5), "");
  // A click on an id in a group finds its class.
  g.SS2.clickCell(1, 2);
  EXPECT_EQ(c.SS1.row(), 4);
  input::choose(g.rgClose);
  EXPECT_EQ(readBytes(d.program("RepGroup.dat")), "Resources,020,030,010\r\nOther\r\n");
  EXPECT_FALSE(d.app.loaded<IndClassQEL>());
  d.host.verifyDone();
}

TEST(ReportGroupsWindowTest, TypedIdsAreNumbersNotAlreadyInTheGrid) {
  Groups d;
  auto& g = d.groups();
  const struct {
    int col;
    const char* typed;
    const char* message;
    const char* kept;
  } cases[] = {
      {4, "60", nullptr, "060"},
      {5, "6o", "Invalid Industry Class - Must be numerals eg 060", ""},
      {5, "20", "020 is already contained in list", ""},
      {2, "20", nullptr, "020"},  // the cell's own id is no duplicate of itself
      {1, "Oil, gas", "Commas cannot be used", "Resources"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.message) d.host.expectMessage(c.message);
    g.SS2.editCell(1, c.col, c.typed);
    EXPECT_EQ(g.SS2.textRC(1, c.col), c.kept);
    d.host.verifyDone();
  }
  EXPECT_EQ(d.host.messages().at(0).title, "Industry Class");
}

TEST(ReportGroupsWindowTest, AnIdTwiceRefusesTheCloseButStoresTheLayout) {
  Groups d;
  auto& g = d.groups();
  g.SS2.setTextRC(2, 2, "20");  // as a file holding it twice would give
  d.host.expectMessage("020 has been entered more than once");
  input::choose(g.rgClose);
  EXPECT_EQ(d.host.lastMessage().title, "Report Groups");
  EXPECT_TRUE(d.app.loaded<ReportGPS>());
  EXPECT_EQ(readBytes(d.program("RepGroup.dat")), "Resources,020,030\r\nOther\r\n");
  std::string layout = "4500,768";  // half of the room 9000 wide, and the first widths
  for (int c = 2; c <= 20; ++c) layout += ",256";
  EXPECT_EQ(core::GetSetting(d.state, "ReportGPS"), layout);
  g.SS2.setTextRC(2, 2, "");
  input::choose(g.rgClose);
  EXPECT_FALSE(d.app.loaded<ReportGPS>());
  d.host.verifyDone();
}

TEST(ReportGroupsWindowTest, EmptiedGroupsAreWrittenAndUntouchedEmptyOnesAreNot) {
  {
    Groups d;
    auto& g = d.groups();
    g.SS2.selectCells(1, 1, 2, 1);
    input::choose(g.rgDel);
    EXPECT_EQ(g.SS2.maxRow(), 1);
    input::closeBox(g);
    EXPECT_EQ(readBytes(d.program("RepGroup.dat")), "\r\n");
  }
  {
    Classes d;
    writeBytes(d.program("RepGroup.dat"), "Named only\r\n");
    d.open();
    input::closeBox(d.groups());
    EXPECT_EQ(readBytes(d.program("RepGroup.dat")), "Named only\r\n");
  }
}

// A group holding an id that no number can hold is a damaged line, named with its line; the
// groups are kept, the id is written back as it stood at the close, and typed it is refused.
TEST(ReportGroupsWindowTest, AnIdNoNumberCanHoldIsANamedDamagedLine) {
  const std::string digits400(400, '9');
  for (const std::string& id :
       {std::string("1E400"), std::string("-1E400"), digits400, std::string("1.8E308")}) {
    SCOPED_TRACE(id.substr(0, 20));
    Classes d;
    const std::string file = "Resources,020,030\r\nOther,070," + id + "\r\nLast,080\r\n";
    writeBytes(d.program("RepGroup.dat"), file);
    d.host.expectMessage(
        "Some lines of RepGroup.dat are damaged:\r\nline 2: a number too big for its "
        "field\r\n\r\nThose ids are shown as they stand and are saved so unless you change or "
        "delete them.");
    d.openFromMenu();
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Industry Groupings for Reports");
    auto& g = d.groups();
    EXPECT_EQ(g.SS2.textRC(2, 3), id);
    EXPECT_EQ(g.SS2.textRC(3, 2), "080");
    d.host.expectMessage("Invalid Industry Class - Must be numerals eg 060");
    g.SS2.editCell(3, 3, "1E400");
    EXPECT_EQ(g.SS2.textRC(3, 3), "");
    input::choose(g.rgClose);
    EXPECT_FALSE(d.app.loaded<ReportGPS>());
    EXPECT_EQ(readBytes(d.program("RepGroup.dat")), file);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(ReportGroupsWindowTest, ResetColumnsSharesTheWidth) {
  Groups d;
  auto& g = d.groups();
  g.setWidth(5120);
  input::choose(g.rgReset);
  // The grid 0.95 x 5120 = 4864 twips; W = 4864 / 256 = 19: columns 190 and 950.
  EXPECT_EQ(g.SS2.width(), 4864);
  EXPECT_EQ(g.SS2.colWidth(1), 190);
  EXPECT_EQ(g.SS2.colWidth(2), 950);
}

}  // namespace
}  // namespace lists
