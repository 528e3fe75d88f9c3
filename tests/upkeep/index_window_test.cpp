#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/core_test_support.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"
#include "upkeep/index_window.h"
#include "upkeep/windows.h"
#include "upkeep_test_support.h"

namespace {

namespace input = ui::input;

// The list printed on the recording printer (A4, 360 twips in from each edge: 11186 x 16118
// twips; a 10-point line is 240 twips high), margins taking nothing.
struct PrintDesk : shell_test::Booted {
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  PrintDesk() {
    boot([](services::System& s) { upkeep::DefineUpkeepWindows(s); });
    core::State& s = sys->state;
    s.NoPrinter = false;
    s.Font1Name = "Arial";
    s.Font1Size = "10";
    s.PageOrientation = 1;
    s.MarginLeft = s.MarginTop = 0;
    s.MarginRight = s.MarginBottom = 1;
    ui::printer().setDevice(device);
  }
  ~PrintDesk() { ui::printer().setDevice(nullptr); }
};

struct At {
  std::string text;
  double x, y;
};

TEST(IndexNumbersPrint, TwoRowsALineUnderThePageHeading) {
  // LH = round(240 x 1.3) = 312; columns at 0.1, 0.2, 0.5, 0.6 and 0.7 of 11186: 1119, 2237,
  // 5593, 6712 and 7830. Lines per page 16118 / 312 = 51 less the bottom-margin lines; a new
  // page when the counter, from 5, reaches that less the bottom-margin lines again.
  struct Case {
    const char* what;
    int rows;
    int bottomMarginLines;
    std::vector<std::vector<At>> pages;
  };
  const At head1{"ZERB Portfolio Manager", 1119, 0}, title{"INDEX NUMBERS LIST", 1119, 240};
  const std::vector<Case> cases = {
      {"five rows",
       5,
       0,
       {{head1,
         {"Page   1", 7830, 0},
         title,
         {"1/1/01", 1119, 1560},
         {"101.0", 2237, 1560},
         {"1/1/02", 5593, 1560},
         {"102.0", 6712, 1560},
         {"1/1/03", 1119, 1872},
         {"103.0", 2237, 1872},
         {"1/1/04", 5593, 1872},
         {"104.0", 6712, 1872},
         {"1/1/05", 1119, 2184},
         {"105.0", 2237, 2184}}}},
      // 51 - 20 = 31 lines, a new page at 31 - 20 = 11: after the sixth line.
      {"fourteen rows, 20 bottom-margin lines",
       14,
       20,
       {{},
        {head1,
         {"Page   2", 7830, 0},
         title,
         {"1/1/13", 1119, 1560},
         {"113.0", 2237, 1560},
         {"1/1/14", 5593, 1560},
         {"114.0", 6712, 1560}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintDesk d;
    d.sys->state.BottomMarginLines = c.bottomMarginLines;
    std::string file;
    for (int r = 1; r <= c.rows; ++r) {
      std::string date = "1/1/" + std::string(r < 10 ? "0" : "") + std::to_string(r);
      date.resize(8, ' ');
      const float value = 100.0f + static_cast<float>(r);
      file += date + std::string(reinterpret_cast<const char*>(&value), 4);
    }
    files_test::writeBytes(d.sys->state.SystemFolder + "Indexnos.dat", file);
    auto& w = d.app.form<upkeep::IndexNos>();
    w.show();
    input::choose(w.mnPrint);
    ASSERT_EQ(d.device->docs.size(), 1u);
    const auto& doc = d.device->docs[0];
    EXPECT_TRUE(doc.ended);
    ASSERT_EQ(doc.pages.size(), c.pages.size());
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      if (c.pages[p].empty()) continue;
      const auto& texts = doc.pages[p].texts;
      ASSERT_EQ(texts.size(), c.pages[p].size()) << "page " << p + 1;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, c.pages[p][i].text);
        EXPECT_DOUBLE_EQ(texts[i].x, c.pages[p][i].x) << texts[i].text;
        EXPECT_DOUBLE_EQ(texts[i].y, c.pages[p][i].y) << texts[i].text;
      }
    }
    EXPECT_TRUE(doc.pages[0].find("ZERB Portfolio Manager")->font.bold);
    EXPECT_FALSE(doc.pages[0].find("1/1/01")->font.bold);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Sixteen quarters: the list opens on its last rows with the last index number active, and an
// added row alone is no change, so closing asks nothing.
TEST(IndexNumbersWindow, ALongListOpensAtItsEnd) {
  PrintDesk d;
  std::string file;
  for (int r = 1; r <= 16; ++r) {
    const float value = 100.0f + static_cast<float>(r);
    file += "1/1/" + std::string(r < 10 ? "0" : "") + std::to_string(r) + "  " +
            std::string(reinterpret_cast<const char*>(&value), 4);
  }
  files_test::writeBytes(d.sys->state.SystemFolder + "Indexnos.dat", file);
  auto& w = d.app.form<upkeep::IndexNos>();
  w.show();
  EXPECT_EQ(w.SS1.maxRow(), 16);
  EXPECT_EQ(w.SS1.topRow(), 6);
  EXPECT_EQ(w.SS1.row(), 16);
  EXPECT_EQ(w.SS1.col(), 2);
  EXPECT_EQ(w.SS1.textRC(16, 2), "116.0");
  input::choose(w.mnAdd);
  EXPECT_EQ(w.SS1.maxRow(), 17);
  EXPECT_EQ(w.SS1.row(), 17);
  EXPECT_EQ(w.SS1.col(), 1);
  EXPECT_FALSE(w.indexListChanged());
  input::choose(w.mnExit);
  EXPECT_EQ(d.app.find("IndexNos"), nullptr);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A new user has no index numbers file: the list opens with its headings alone, without a
// message, and Enter there edits nothing. Sort on it changes nothing but counts as a change;
// two blank rows added vanish on Sort, and Add Row gives a row to type into again.
TEST(IndexNumbersWindow, OpensWithItsHeadingsAloneWithoutAFile) {
  PrintDesk d;
  auto& w = d.app.form<upkeep::IndexNos>();
  w.show();
  EXPECT_EQ(w.SS1.maxRow(), 0);
  EXPECT_EQ(w.SS1.colText(1), "Qtr.Ending");
  EXPECT_EQ(w.SS1.colText(2), "Index No.");
  input::focus(w.SS1);
  input::keys(w, "~{DOWN}7");
  EXPECT_FALSE(w.SS1.editing());
  EXPECT_EQ(w.SS1.maxRow(), 0);
  input::choose(w.imSort);
  EXPECT_EQ(w.SS1.maxRow(), 0);
  input::choose(w.mnAdd);
  input::choose(w.mnAdd);
  EXPECT_EQ(w.SS1.maxRow(), 2);
  input::choose(w.imSort);
  EXPECT_EQ(w.SS1.maxRow(), 0);
  input::choose(w.mnAdd);
  ASSERT_EQ(w.SS1.maxRow(), 1);
  input::keys(w, "~31/3/05~");
  EXPECT_EQ(w.SS1.textRC(1, 1), "31/3/05");
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::choose(w.mnExit);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// Sort of an empty list (the headings alone) marks it changed all the same: closing asks.
TEST(IndexNumbersWindow, SortOfTheHeadingsAloneAsksAtClose) {
  PrintDesk d;
  auto& w = d.app.form<upkeep::IndexNos>();
  w.show();
  input::choose(w.imSort);
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::choose(w.mnExit);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A cell emptied (Delete, or a blank typed over it) is no date and no number: OK refuses the edit
// and Escape then brings the old text back; Cancel puts today's date, or "0.0". Either way the
// list counts as changed.
TEST(IndexNumbersWindow, AnEmptiedCellIsRefusedOrReplaced) {
  struct Case {
    const char* what;
    int col;
    const char* keys;
    int answer;
    const char* shown;
  };
  const Case cases[] = {
      {"date deleted, OK", 1, "{DEL}", ui::vbOK, "31/3/95"},
      {"date deleted, Cancel", 1, "{DEL}", ui::vbCancel, "1/7/05"},
      {"date blanked, Cancel", 1, " ~", ui::vbCancel, "1/7/05"},
      {"index deleted, OK", 2, "{DEL}", ui::vbOK, "114.7"},
      {"index deleted, Cancel", 2, "{DEL}", ui::vbCancel, "0.0"},
      {"index blanked, Cancel", 2, " ~", ui::vbCancel, "0.0"},
  };
  const rt::FixedToday today(*rt::fromKey("20050701"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintDesk d;
    const float value = 114.7f;
    files_test::writeBytes(d.sys->state.SystemFolder + "Indexnos.dat",
                           "31/3/95 " + std::string(reinterpret_cast<const char*>(&value), 4));
    auto& w = d.app.form<upkeep::IndexNos>();
    w.show();
    w.SS1.clickCell(1, c.col);
    d.host.expectMessage(c.col == 1 ? "Not a valid date" : "Data must be numeric.", c.answer);
    input::keys(w, c.keys);
    if (c.answer == ui::vbOK) {
      EXPECT_TRUE(w.SS1.editing());
      input::keys(w, "{ESC}");
    }
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.SS1.textRC(1, c.col), c.shown);
    EXPECT_TRUE(w.indexListChanged());
    ASSERT_EQ(d.host.messages().size(), 1u);
    EXPECT_EQ(d.host.messages()[0].title, c.col == 1 ? "Index Date" : "Index No.");
    d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
    input::choose(w.mnExit);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// An index number is stored in single precision: a number past it (or past every number) is
// refused in the words for a number too large, letters in the words for no number; either way OK
// goes back to the edit and Cancel puts 0 in the cell. A number within it is shown to one place.
TEST(IndexNumbersWindow, ANumberPastTheIndexIsToldAsTooLargeAndLettersAsNoNumber) {
  struct Case {
    const char* typed;
    const char* message;  // nullptr: taken
    int answer;
    const char* shown;
  };
  const Case cases[] = {
      {"1e39", " Number too large ", ui::vbOK, "114.7"},
      {"-1E39", " Number too large ", ui::vbCancel, "0.0"},
      {"1e400", " Number too large ", ui::vbCancel, "0.0"},
      {"abc", "Data must be numeric.", ui::vbOK, "114.7"},
      {"12x", "Data must be numeric.", ui::vbCancel, "0.0"},
      {"123.45", nullptr, 0, "123.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PrintDesk d;
    const float value = 114.7f;
    files_test::writeBytes(d.sys->state.SystemFolder + "Indexnos.dat",
                           "31/3/95 " + std::string(reinterpret_cast<const char*>(&value), 4));
    auto& w = d.app.form<upkeep::IndexNos>();
    w.show();
    w.SS1.clickCell(1, 2);
    w.SS1.keyDown(ui::Grid::KeyEnter);
    ASSERT_TRUE(w.SS1.editing());
    w.SS1.setEditText(c.typed);
    if (c.message) d.host.expectMessage(c.message, c.answer);
    w.SS1.keyDown(ui::Grid::KeyEnter);
    d.host.verifyDone();
    if (c.message) {
      EXPECT_EQ(d.host.lastMessage().title, "Index No.");
      EXPECT_EQ(w.SS1.editing(), c.answer == ui::vbOK);
      if (w.SS1.editing()) input::keys(w, "{ESC}");
    }
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.SS1.textRC(1, 2), c.shown);
    d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
    input::choose(w.mnExit);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// Yes at the close with a save the folder refuses (a folder stands where the backup goes):
// nothing is written and the window stays with what was typed, unless the program is ending.
TEST(IndexNumbersWindow, ACloseWhoseSaveFailsKeepsTheWindowUnlessTheProgramIsEnding) {
  const struct {
    const char* what;
    int mode;
    bool closes;
  } cases[] = {{"Exit", ui::vbFormCode, false},
               {"the close box", ui::vbFormControlMenu, false},
               {"the main window closing", ui::vbFormMDIForm, true},
               {"the session ending", ui::vbAppWindows, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrintDesk d;
    const float value = 114.7f;
    const std::string stored = "31/3/95 " + std::string(reinterpret_cast<const char*>(&value), 4);
    files_test::writeBytes(d.sys->state.SystemFolder + "Indexnos.dat", stored);
    std::filesystem::create_directory(d.sys->state.SystemFolder + "Indexnos.bak");
    auto& w = d.app.form<upkeep::IndexNos>();
    w.show();
    input::choose(w.mnAdd);
    input::keys(w, "~30/6/95~");
    ASSERT_EQ(w.SS1.textRC(2, 1), "30/6/95");
    d.host.expectMessage("File has changed. SAVE Changes?", ui::vbYes);
    d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
    if (c.closes)
      d.host.expectMessage("Nothing was saved: the changes to the index numbers are lost.");
    w.unload(c.mode);
    d.host.verifyDone();
    EXPECT_EQ(w.loaded(), !c.closes);
    if (!c.closes) {
      EXPECT_EQ(w.SS1.textRC(2, 1), "30/6/95");
      EXPECT_TRUE(w.indexListChanged());
    }
    EXPECT_EQ(files_test::readBytes(d.sys->state.SystemFolder + "Indexnos.dat"), stored);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
