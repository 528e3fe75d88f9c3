/*
 * Drives the market price window the way a person or an update does: a file is chosen in the open
 * dialog, or rows are put straight into the grid, then cells, keys and menus are used and the
 * window is closed. Each test starts from a Desk of its own, which boots the program and points it
 * at a market values folder. Expected messages and answers to dialogs are given to the test host
 * before the action that brings them up. The results are read from the grid, the messages, the
 * shared state and the bytes left in the folder.
 */
#include "marketvalues/prices_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/print_dialog.h"
#include "framework/single_date.h"
#include "framework/windows.h"
#include "framework/zoom.h"
#include "marketvalues/failing_printer.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/windows.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/runtime/error.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace marketvalues {
namespace {

using marketvalues_test::FailingPrinter;

using core_test::readBytes;
using core_test::writeBytes;
namespace input = ui::input;
using Rows = std::vector<PriceRow>;

// The booted program with a market values folder ready to use. The state belongs to the booted
// program; the pointer here only refers to it.
struct Desk : shell_test::Booted {
  core::State* state = nullptr;
  std::string folder;
  Desk() {
    // Both sets of windows are needed: the price window and its file dialogs come from one, the
    // print, zoom and date dialogs it opens from the other.
    state = &boot([](services::System& s) {
      reports::DefineFrameworkWindows(s);
      DefineMarketValuesWindows(s);
    });
    state->Font2Name = "Arial";
    state->Font2Size = "10";
    // In this folder a file is saved without asking for its name. A folder elsewhere brings up the
    // save dialog, as a later test shows.
    useFolder(files::rootDir() + "/didered/pfvals/");
  }
  // The path must end in a slash, since mv() puts the file name straight after it. Files in the
  // folder used before stay where they are.
  void useFolder(const std::string& f) {
    folder = f;
    std::filesystem::create_directories(folder);
    state->MarketValuesFolder = folder;
  }
  std::string mv(const std::string& name) const { return folder + name; }
  // Edit Market Value File, answering the open dialog with the file clicked in its list.
  MPrice& edit(const std::string& name) {
    // The answer must be in place before the window is shown, because loading the window is what
    // opens the dialog. The name is copied since the handler is kept after this statement.
    host.onModal("OpenZerb", [name](ui::Form& f) {
      auto& d = static_cast<OpenZerb&>(f);
      for (int i = 0; i < d.File1.listCount(); ++i)
        if (d.File1.List(i) == name) input::clickItem(d.File1, i);
      input::click(d.Command1);
    });
    // Zero makes the window ask for its file; updateWindow sets other codes so that it does not.
    state->DialogCode = 0;
    sys->showForm("MPrice");
    return app.form<MPrice>();
  }
};

// Loading puts codes in capitals, trims blanks and shows a price of 0 as empty, without counting
// any of this as a change. A typed price gets two decimals, while an untouched one keeps its form:
// on saving, 5 is 5.00 but .50 is still .50.
TEST(PricesWindow, EditTypeAndCloseSavesTheLoadedFile) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,12.50\r\nwes , .50\r\nNAB,0\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  EXPECT_EQ(w.caption(), "Market Prices 05Mar01");
  EXPECT_EQ(w.rows(), (Rows{{"BHP", "12.50", ""}, {"WES", ".50", ""}, {"NAB", "", ""}}));
  EXPECT_TRUE(w.mvRemovecodes.visible());
  EXPECT_FALSE(w.PricesChanged);
  EXPECT_TRUE(w.SS1.editCell(1, 2, "5"));
  EXPECT_EQ(w.SS1.textRC(1, 2), "5.00");
  EXPECT_TRUE(w.SS1.editCell(2, 1, "wes"));
  EXPECT_EQ(w.SS1.textRC(2, 1), "WES");
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,5.00\r\nWES,.50\r\nNAB,\r\n");
  EXPECT_EQ(d.state->OpenFormName, "");
  EXPECT_EQ(d.state->DialogCode, 0);
  EXPECT_TRUE(d.host.failures().empty());
}

// Another market values folder saved while the window is open: its close writes the file it
// read, in the folder it read it from, never a file of that day in the new folder.
TEST(PricesWindow, ANewMarketValuesFolderLeavesTheSaveInTheFolderRead) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,12.50\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  EXPECT_TRUE(w.SS1.editCell(1, 2, "5"));
  // Copied before useFolder replaces d.folder; from then on mv() names files in the new folder.
  const std::string read = d.folder;
  d.useFolder(files::rootDir() + "/didered/other/");
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_EQ(readBytes(read + "05Mar01.mv"), "BHP,5.00\r\n");
  EXPECT_FALSE(std::filesystem::exists(d.mv("05Mar01.mv")));
  EXPECT_TRUE(d.host.failures().empty());
}

// Prices beyond any number are named by their lines; the other rows are shown, and the file
// is written back with those lines as they stood, whether the list is saved or only closed.
TEST(PricesWindow, PricesBeyondAnyNumberAreNamedAndKept) {
  Desk d;
  // 310 nines are beyond the largest double, about 1.8e308, just as 1e400 is, but written out in
  // digits.
  const std::string digits(310, '9');
  const std::string file = "BHP,12.50\r\nXYZ,1e400\r\nABC,-1e400\r\nNAB,2\r\nQQQ," + digits +
                           "\r\n";
  writeBytes(d.mv("05Mar01.mv"), file);
  d.host.expectMessage(
      "Some records of 05Mar01.mv are damaged:\r\nrecord 2: a price beyond the range of "
      "numbers\r\nrecord 3: a price beyond the range of numbers\r\nrecord 5: a price beyond "
      "the range of numbers\r\n\r\nEach is shown with its price as the file holds it, and saved "
      "as it stands unless it is changed or deleted.");
  MPrice& w = d.edit("05Mar01.mv");
  d.host.verifyDone();
  EXPECT_EQ(d.host.lastMessage().title, "Market Prices");
  EXPECT_EQ(w.rows(), (Rows{{"BHP", "12.50", ""},
                            {"XYZ", "1e400", ""},
                            {"ABC", "-1e400", ""},
                            {"NAB", "2", ""},
                            {"QQQ", digits, ""}}));
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  // The whole file is compared, so the damaged lines must come back character for character and in
  // their places.
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), file);

  // The lines are still damaged after the first close, so opening the file again brings a message
  // again.
  d.host.expectMessage("");
  MPrice& again = d.edit("05Mar01.mv");
  // Changing a sound row forces a real save, in which the damaged rows beside it must still be
  // written as they stood.
  EXPECT_TRUE(again.SS1.editCell(4, 2, "3"));
  input::closeBox(again);
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")),
            "BHP,12.50\r\nXYZ,1e400\r\nABC,-1e400\r\nNAB,3.00\r\nQQQ," + digits + "\r\n");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(PricesWindow, AFileNamedInAnotherCaseIsSavedBackToItself) {
  Desk d;
  writeBytes(d.mv("15mar98.MV"), "BHP,1\r\n");
  MPrice& w = d.edit("15mar98.MV");
  EXPECT_EQ(w.caption(), "Market Prices 15mar98");
  // Sorting a single row leaves the contents as they were, so the checks below are about which
  // file the save went to.
  input::choose(w.mvSort);
  input::closeBox(w);
  EXPECT_EQ(readBytes(d.mv("15mar98.MV")), "BHP,1\r\n");
  EXPECT_FALSE(std::filesystem::exists(d.mv("15Mar98.mv")));
  std::size_t entries = 0;  // every save's folder lock left out
  for (const auto& e : std::filesystem::directory_iterator(d.folder))
    entries += e.path().filename() == ".journal.lock" ? 0 : 1;
  // A single entry shows that no second file in another spelling was made beside the first.
  EXPECT_EQ(entries, 1u);
}

TEST(PricesWindow, AFileNotNamedByADateIsSavedBackToItself) {
  Desk d;
  writeBytes(d.mv("Test.mv"), "BHP,1\r\n");
  MPrice& w = d.edit("Test.mv");
  // The title takes the seven characters before the extension, which is a whole date such as
  // 05Mar01. With a shorter name they reach into the path: pfvals/Test gives ls/Test. The save
  // therefore cannot depend on the title here.
  EXPECT_EQ(w.caption(), "Market Prices ls/Test");
  EXPECT_TRUE(w.SS1.editCell(1, 2, "2"));
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_EQ(readBytes(d.mv("Test.mv")), "BHP,2.00\r\n");
  d.host.verifyDone();
}

TEST(PricesWindow, ARightClickOnACodeShowsItsCompanyName) {
  Desk d;
  std::filesystem::create_directories(d.state->PortfolioDataFolder);
  // The company name comes from the code list in the portfolio data folder, so that folder has to
  // exist and hold the code.
  core::ASXCodeRecord r{"BHP", "BHP Billiton Limited", " ", "005", ""};
  writeBytes(d.state->PortfolioDataFolder + "ASXCodes.lst", r.write());
  writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\nXYZ,2\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  w.SS1.rightClickCell(1, 1);
  EXPECT_EQ(w.SS1.toolTipText(), "BHP Billiton Limited");
  // An ordinary click clears the tip, so the empty tip checked after the next two clicks is not
  // left over from BHP.
  w.SS1.clickCell(2, 1);
  EXPECT_EQ(w.SS1.toolTipText(), "");
  w.SS1.rightClickCell(2, 1);  // not in the list
  w.SS1.rightClickCell(1, 2);  // a price
  EXPECT_EQ(w.SS1.toolTipText(), "");
}

// Cancel and the close box must end alike: no window left open, the file untouched and NOGOOD as
// the chosen name.
TEST(PricesWindow, TheOpenDialogsRefusalsAndItsCancel) {
  for (bool closeBox : {false, true}) {
    Desk d;
    writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
    d.host.onModal("OpenZerb", [closeBox](ui::Form& f) {
      auto& o = static_cast<OpenZerb&>(f);
      EXPECT_EQ(o.File1.fileName(), "05Mar01.mv");  // the folder's first file
      EXPECT_EQ(o.Text1.text(), "");
      o.Text1.setText("prices.txt");
      input::click(o.Command1);
      // An extension without a name is refused silently. That is why three wrong names lead to
      // just two messages, counted further down.
      o.Text1.setText(".MV");
      input::click(o.Command1);  // refused without a word
      o.Text1.setText("01Jan01.mv");
      input::click(o.Command1);
      // A refusal leaves the dialog open for another try.
      EXPECT_TRUE(o.visible());
      if (closeBox) input::closeBox(o);
      else input::click(o.Command2);
    });
    d.host.expectMessage("Market Value filename invalid");
    d.host.expectMessage("Unable to open file");
    d.sys->showForm("MPrice");
    EXPECT_FALSE(d.app.loaded<MPrice>());
    EXPECT_EQ(d.state->ChosenFileName, "NOGOOD");
    EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,1\r\n");
    // An ASSERT, because the next line reads the first message by its index.
    ASSERT_EQ(d.host.messages().size(), 2u);
    EXPECT_EQ(d.host.messages()[0].title, "Open File");
    d.host.verifyDone();
  }
}

// Another account's link in the market values folder's place, as the open dialog loads or
// before a file is opened: the refusal is told as the file problem it is, no other folder's
// files are listed, nothing escapes the command, and no file is opened.
TEST(PricesWindow, TheOpenDialogTellsARefusedFolderAndOpensNothing) {
  for (bool atLoad : {true, false}) {
    SCOPED_TRACE(atLoad ? "at load" : "before Open File");
    Desk d;
    writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
    std::string folder = d.folder;
    // The slash has to go: with it, a path names what a link points to and not the link itself,
    // and the link could be neither made nor given another owner.
    folder.pop_back();
    auto exchange = [folder] {
      std::filesystem::rename(folder, folder + "-away");
      ASSERT_EQ(::symlink((folder + "-away").c_str(), folder.c_str()), 0);
      // lchown changes the owner of the link, where chown would follow it and change the folder
      // behind.
      ASSERT_EQ(::lchown(folder.c_str(), 40041, 40041), 0);
    };
    const std::string refused =
        "There is a file access problem. Check paths in Folder "
        "Locations\r\npfvals is a link another account made: it is "
        "not followed";
    // At load the refusal comes first, while the dialog fills its list, and Open File then adds
    // its own message. When the exchange comes later, the refusal is what Open File itself tells.
    if (atLoad) {
      exchange();
      d.host.expectMessage(refused);
      d.host.expectMessage("Unable to open file");
    } else {
      d.host.expectMessage(refused);
    }
    d.host.onModal("OpenZerb", [&](ui::Form& f) {
      auto& o = static_cast<OpenZerb&>(f);
      if (atLoad) {
        EXPECT_EQ(o.File1.listCount(), 0);
      } else {
        // The list was filled before the exchange, so the file still shows although its folder is
        // about to be replaced.
        EXPECT_EQ(o.File1.fileName(), "05Mar01.mv");
        exchange();
      }
      o.Text1.setText("05Mar01.mv");
      input::click(o.Command1);
      // Open File has opened nothing and left the dialog up, so Cancel is needed to leave it.
      EXPECT_TRUE(o.visible());
      input::click(o.Command2);
    });
    d.sys->showForm("MPrice");
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
    EXPECT_FALSE(d.app.loaded<MPrice>());
    EXPECT_EQ(d.state->ChosenFileName, "NOGOOD");
    EXPECT_EQ(d.host.messages().front().title, "Error");
  }
}

TEST(PricesWindow, AFolderElsewhereAsksTheSaveDialogWhichRefusesAndCancels) {
  Desk d;
  // A folder outside the default one makes Save File ask for a name instead of writing at once.
  d.useFolder(d.home.dir() + "prices/");
  writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  EXPECT_TRUE(w.SS1.editCell(1, 2, "2"));
  d.host.onModal("SaveZerb", [](ui::Form& f) {
    auto& s = static_cast<SaveZerb&>(f);
    EXPECT_EQ(s.Text1.text(), "05Mar01.mv");
    // Two different refusals: this name fails on its extension in capitals, the bare .mv on the
    // missing date before it. The messages expected below are in the same order.
    s.Text1.setText("01APR97.MV");
    input::click(s.Command1);
    s.Text1.setText(".mv");
    input::click(s.Command1);
    input::closeBox(s);  // acts as Cancel
  });
  d.host.expectMessage("Market Value filename must have an file extension of  .mv");
  d.host.expectMessage("Invalid file name. Should be in the format eg. 01Apr97.mv");
  input::choose(w.mvSave);
  EXPECT_EQ(d.host.messages().at(0).title, "Save File");
  EXPECT_EQ(d.host.messages().at(1).title, "Save Market Value File");
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,1\r\n");
  // A cancelled save must leave the change pending, or a later close would lose it.
  EXPECT_TRUE(w.PricesChanged);

  // The second time the proposed name is accepted as it stands, and the change is written and no
  // longer pending.
  d.host.onModal("SaveZerb", [](ui::Form& f) { input::click(static_cast<SaveZerb&>(f).Command1); });
  input::choose(w.mvSave);
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,2.00\r\n");
  EXPECT_FALSE(w.PricesChanged);
  d.host.verifyDone();
}

TEST(PricesWindow, RefusedCodesAndPricesStayInEdit) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  struct Case {
    int col;
    const char* typed;
    const char* message;
  };
  // A comma or quotation mark in a code would upset the file, whose lines are a code, a comma and
  // a price. The number 1.8e308 lies just past the largest double, and 922337203685478 just past
  // the largest amount of money.
  const Case cases[] = {{1, "B,HP", "Code must not contain a comma or a quotation mark."},
                        {1, "B\"HP", "Code must not contain a comma or a quotation mark."},
                        {2, "abc", "Price must be numeric."},
                        // A price is read back as a double: one past it is no price either.
                        {2, "1e400", "Price must be numeric."},
                        {2, "-1E400", "Price must be numeric."},
                        {2, "1.8e308", "Price must be numeric."},
                        // A price is money to every report that reads it: one past the range
                        // of money (922,337,203,685,477.5807) is too large.
                        {2, "99999999999999999", " Number too large "},
                        {2, "922337203685478", " Number too large "},
                        {2, "-1e15", " Number too large "}};
  for (const Case& c : cases) {
    d.host.expectMessage(c.message);
    // A refused entry stays open in its cell with the window already marked as changed. It has to
    // be cancelled before the next case can type into the grid.
    EXPECT_FALSE(w.SS1.editCell(1, c.col, c.typed)) << c.typed;
    // No title of its own: the program's, as the grid's other messages.
    EXPECT_EQ(d.host.messages().back().title, "ZERB Portfolio Manager") << c.typed;
    EXPECT_TRUE(w.SS1.editing());
    EXPECT_TRUE(w.PricesChanged);
    w.SS1.CancelCellEdit();
  }
  // After all the refusals the row is as it was loaded, its price not even reformatted.
  EXPECT_EQ(w.rows(), (Rows{{"BHP", "1", ""}}));
  // The most money holds.
  EXPECT_TRUE(w.SS1.editCell(1, 2, "922337203685477"));
  EXPECT_EQ(w.SS1.textRC(1, 2), "922337203685477.00");
  // A comma between thousands is accepted but taken out, so the saved line keeps its single comma.
  EXPECT_TRUE(w.SS1.editCell(1, 2, "1,000"));
  EXPECT_EQ(w.SS1.textRC(1, 2), "1000.00");
  // A blank price is no error: a code may stand without one.
  EXPECT_TRUE(w.SS1.editCell(1, 2, " "));
  d.host.verifyDone();
}

TEST(PricesWindow, KeysMoveDownAndUpInThePriceColumn) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "A,1\r\nB,2\r\nC,3\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  w.SS1.SetActiveCell(1, 1);
  // From the code column Tab goes to the price column of the next row, not to the price beside the
  // code.
  w.SS1.keyDown(ui::Grid::KeyTab);
  EXPECT_EQ(w.SS1.row(), 2);
  EXPECT_EQ(w.SS1.col(), 2);
  w.SS1.keyDown(ui::Grid::KeyDown);
  EXPECT_EQ(w.SS1.row(), 3);
  w.SS1.keyDown(ui::Grid::KeyTab);  // the last row: no move
  EXPECT_EQ(w.SS1.row(), 3);
  EXPECT_EQ(w.SS1.col(), 2);
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_TRUE(w.SS1.editing());
  EXPECT_EQ(w.SS1.editText(), "3");
  // Enter opened the cell with its text kept, so 7 is added to the 3 and makes 37.
  w.SS1.typeText("7");  // after the text kept
  // Leaving with an arrow key ends the edit, stores the price as 37.00 and then moves up.
  w.SS1.keyDown(ui::Grid::KeyUp);
  EXPECT_FALSE(w.SS1.editing());
  EXPECT_EQ(w.SS1.textRC(3, 2), "37.00");
  EXPECT_EQ(w.SS1.row(), 2);
  w.SS1.keyDown(ui::Grid::KeyUp);
  w.SS1.keyDown(ui::Grid::KeyUp);  // row 1: no move
  EXPECT_EQ(w.SS1.row(), 1);
}

// In the last row neither Tab nor the Enter that ends an edit moves on, and neither adds a row:
// the arrow keys go from a code to its price, Add Row makes the next row. Before the last row
// the Enter that ends an edit goes down. A refused price keeps its cell.
TEST(PricesWindow, TheLastRowKeepsItsCellOnTabAndEnter) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,1.00\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  // The steps use 0 for the menu command, which works as long as no key used here has that value.
  constexpr int kAddRow = 0;
  struct Step {
    const char* typed;
    int key;  // kAddRow: Edit > Add Row
    int row, col, maxRow;
  };
  // The steps run on one grid, each starting from the cell the step before left, so their order
  // matters. Typing without opening the cell first replaces its text: 4.5, 7 and 8 all go into the
  // same price, which ends as 8.00. Going up from the code of row 3 lands in the price column of
  // row 2.
  const Step steps[] = {
      {"", kAddRow, 2, 1, 2},
      {"wes", ui::Grid::KeyEnter, 2, 1, 2},
      {"", ui::Grid::KeyRight, 2, 2, 2},
      {"4.5", ui::Grid::KeyEnter, 2, 2, 2},
      {"", ui::Grid::KeyTab, 2, 2, 2},
      {"7", ui::Grid::KeyTab, 2, 2, 2},
      {"", kAddRow, 3, 1, 3},
      {"anz", ui::Grid::KeyTab, 3, 1, 3},
      {"", ui::Grid::KeyUp, 2, 2, 3},
      {"8", ui::Grid::KeyEnter, 3, 2, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.typed) + " then " + std::to_string(s.key));
    // With nothing typed the key is pressed on a cell that is not being edited, which is a case of
    // its own.
    if (*s.typed) w.SS1.typeText(s.typed);
    if (s.key == kAddRow) input::choose(w.mvadd);
    else w.SS1.keyDown(s.key);
    // The key must have ended the edit even where the cell does not move.
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.SS1.row(), s.row);
    EXPECT_EQ(w.SS1.col(), s.col);
    EXPECT_EQ(w.SS1.maxRow(), s.maxRow);
  }
  EXPECT_EQ(w.rows(), (Rows{{"BHP", "1.00", ""}, {"WES", "8.00", ""}, {"ANZ", "", ""}}));
  d.host.expectMessage("Price must be numeric.");
  w.SS1.typeText("x");
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_TRUE(w.SS1.editing());
  EXPECT_EQ(w.SS1.row(), 3);
  EXPECT_EQ(w.SS1.maxRow(), 3);
  w.SS1.CancelCellEdit();
  d.host.verifyDone();
}

TEST(PricesWindow, SortDeleteAndAddRows) {
  Desk d;
  // The empty line in the file makes no row: three rows are shown, not four.
  writeBytes(d.mv("05Mar01.mv"), "CBA,30.00\r\n\r\nAMP,5.00\r\nBHP,12.50\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  input::choose(w.mvSort);
  EXPECT_EQ(w.rows(), (Rows{{"AMP", "5.00", ""}, {"BHP", "12.50", ""}, {"CBA", "30.00", ""}}));
  EXPECT_EQ(w.SS1.row(), 1);
  EXPECT_EQ(w.SS1.col(), 2);
  input::choose(w.mvadd);
  input::choose(w.mvadd);
  // The three rows read and two added; the last one added becomes the active row.
  EXPECT_EQ(w.SS1.maxRow(), 5);
  EXPECT_EQ(w.SS1.row(), 5);
  // Rows 2 to 4 are BHP, CBA and the first empty row, so AMP and the second empty row are left.
  w.SS1.selectCells(2, 1, 4, 1);
  d.host.expectMessage("Delete items 2 to 4 ?", ui::vbOK);
  input::choose(w.mvDel);
  EXPECT_EQ(d.host.lastMessage().title, "Delete Rows");
  EXPECT_EQ(w.rows(), (Rows{{"AMP", "5.00", ""}, {"", "", ""}}));
  EXPECT_EQ(w.SS1.row(), 2);
  w.SS1.SetSelection(1, 1, 1, 1);
  // Cancelling the question keeps the row, and the count below stays at 2.
  d.host.expectMessage("Delete row 1 ?", ui::vbCancel);
  input::choose(w.mvDel);
  EXPECT_EQ(w.SS1.maxRow(), 2);
  input::closeBox(w);
  // The empty row left in the grid is not written to the file.
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "AMP,5.00\r\n");
  d.host.verifyDone();
}

// The kept rows are read back with their prices formatted "###0.00##": 12.12345 to four
// decimals, its half rounded up, is 12.1235.
TEST(PricesWindow, RemovesTheCodesNoPortfolioHoldsReadingTheKeptPricesFormatted) {
  Desk d;
  // The portfolio codes are gathered through a work file in this folder, so it has to be a real
  // one.
  d.state->TempFolder = d.home.dir();
  std::filesystem::create_directories(d.state->PortfolioDataFolder);
  core::TradingRecord r;
  core::ClearTradingRecord(r);
  r.Code = "BHP";
  // A sale is enough to keep a code: all records of the portfolios count here, not just parcels
  // still held.
  r.TransType = "S";
  writeBytes(d.state->PortfolioDataFolder + "Growth.EQU", r.write());
  writeBytes(d.mv("05Mar01.mv"), "XYZ,1\r\nBHP,12.12345\r\nWES,.50\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  d.host.expectMessage(
      "This procedure will remove the market value items in this list for the stocks that are NOT "
      "in any of the portfolios in this current folder.\r\n\r\nWe suggest that you only need to "
      "use this option if you are using an older or slow computer and the time taken to display a "
      "report is excessive.\r\n\r\nDo you want to continue ?",
      ui::vbNo);
  input::choose(w.mvRemovecodes);
  // No leaves both the rows and the mark for changes alone.
  EXPECT_EQ(w.SS1.maxRow(), 3);
  EXPECT_FALSE(w.PricesChanged);
  d.host.expectMessage(
      "This procedure will remove the market value items in this list for the stocks that are NOT "
      "in any of the portfolios in this current folder.\r\n\r\nWe suggest that you only need to "
      "use this option if you are using an older or slow computer and the time taken to display a "
      "report is excessive.\r\n\r\nDo you want to continue ?",
      ui::vbYes);
  input::choose(w.mvRemovecodes);
  EXPECT_EQ(d.host.lastMessage().title, "Remove Codes");
  EXPECT_EQ(d.host.lastMessage().prompt.rfind("This procedure will remove the market value "
                                              "items in this list for the stocks that are "
                                              "NOT in any of the portfolios",
                                              0),
            0u);
  // XYZ and WES are in no portfolio and go; the code with the sale stays.
  EXPECT_EQ(w.rows(), (Rows{{"BHP", "12.1235", ""}}));
  EXPECT_TRUE(w.PricesChanged);

  // With no trading file left there are no codes at all. The command then says so and keeps the
  // list, where matching against nothing would have emptied it.
  std::filesystem::remove(d.state->PortfolioDataFolder + "Growth.EQU");
  d.host.expectMessage(
      "This procedure will remove the market value items in this list for the stocks that are NOT "
      "in any of the portfolios in this current folder.\r\n\r\nWe suggest that you only need to "
      "use this option if you are using an older or slow computer and the time taken to display a "
      "report is excessive.\r\n\r\nDo you want to continue ?",
      ui::vbYes);
  d.host.expectMessage("There are no stocks in your portfolios");
  input::choose(w.mvRemovecodes);
  EXPECT_EQ(w.SS1.maxRow(), 1);
  d.host.verifyDone();
}

TEST(PricesWindow, AFailedSaveIsReportedAndKeepsTheWindowAndItsChanges) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  EXPECT_TRUE(w.SS1.editCell(1, 2, "2"));
  // A file that may only be read makes the save fail while the loaded rows are still in the grid.
  std::filesystem::permissions(d.mv("05Mar01.mv"), std::filesystem::perms::owner_read);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations");
  d.host.expectMessage(
      "Nothing was saved: the prices could not be written.\r\n\r\nClose the window and drop them?",
      ui::vbNo);
  // The close first tells the failed save, then asks whether to drop the prices; the No given
  // above keeps the window open.
  input::closeBox(w);
  // Write access is given back so that the second close, with the same change still pending, can
  // save it.
  std::filesystem::permissions(d.mv("05Mar01.mv"), std::filesystem::perms::owner_all);
  EXPECT_TRUE(d.app.loaded<MPrice>());
  EXPECT_TRUE(w.PricesChanged);
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,1\r\n");
  input::closeBox(w);
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,2.00\r\n");
  d.host.verifyDone();
}

TEST(PricesWindow, DisplayZoomsTheGrid) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  d.host.onModal("F1Size", [](ui::Form& f) {
    auto& z = static_cast<reports::F1Size&>(f);
    // The option at index 7 is the one for 200 percent, which the grid's scale confirms below.
    input::click(z.Option1[7]);
    input::click(z.Command1);
  });
  input::choose(w.mvDisp);
  EXPECT_EQ(w.SS1.viewScale(), 200);
  d.host.verifyDone();
}

TEST(PricesWindow, AFileGoneBeforeItIsReadIsReportedAndTheWindowClosesUnsaved) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
  d.host.onModal("OpenZerb", [&d](ui::Form& f) {
    auto& o = static_cast<OpenZerb&>(f);
    o.Text1.setText("05Mar01.mv");
    input::click(o.Command1);
    // Open File has already accepted the name, so the file goes missing between that check and the
    // reading.
    std::filesystem::remove(d.mv("05Mar01.mv"));  // by another program, as the dialog closes
  });
  std::string folder = d.mv("");
  // The message names the folder without its closing slash, so the expected text is built the same
  // way.
  if (folder.back() == '/') folder.pop_back();
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\n05Mar01.mv is not in "
      "the folder " +
      folder);
  d.sys->showForm("MPrice");
  EXPECT_FALSE(d.app.loaded<MPrice>());
  // Closing must not write an empty list where the file used to be.
  EXPECT_FALSE(std::filesystem::exists(d.mv("05Mar01.mv")));
  d.host.verifyDone();
}

// As the update window loads it: hidden, asking for no file, filled, then shown.
MPrice& updateWindow(Desk& d, const std::string& title) {
  // Both codes are set before the window is asked for, because it goes by them as it loads: it
  // then opens no dialog and stays hidden.
  d.state->DialogCode = 64;
  d.state->CallerCode = 999;
  MPrice& w = d.app.form<MPrice>();
  w.SS1.setMaxRow(2);
  w.SS1.setTextRC(1, 1, "WES");
  // The third column is kept in the grid but not saved: the file holds just the code and the
  // price.
  w.SS1.setTextRC(1, 3, "E");
  w.SS1.setTextRC(2, 1, "BHP");
  w.SS1.setTextRC(2, 2, "12.50");
  w.SS1.setTextRC(2, 3, "E");
  // The date in the title decides which file a close writes, so the title has to be set before
  // then.
  w.setCaption(title);
  w.show();
  return w;
}

TEST(PricesWindow, AnUpdateSavesOnClosingOverTheDatesFileWithoutAQuestion) {
  Desk d;
  MPrice& w = updateWindow(d, "Market Prices 05Mar01");
  EXPECT_FALSE(w.mvRemovecodes.visible());
  // Rows filled in by an update count as changes without any typing, or closing would not save
  // them.
  EXPECT_TRUE(w.PricesChanged);
  input::closeBox(w);
  // A code without a price is still written, with nothing after its comma.
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "WES,\r\nBHP,12.50\r\n");

  // A second update of the date, sorted this time, replaces the first without a question.
  MPrice& again = updateWindow(d, "Market Prices 05mar01");
  input::choose(again.mvSort);
  input::closeBox(again);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,12.50\r\nWES,\r\n");

  // A source that found nothing closes it unsaved.
  MPrice& empty = updateWindow(d, "Market Prices");
  // This code makes the close drop everything: the rows are not saved, and the missing date in the
  // title brings no question.
  d.state->DialogCode = 666;
  input::closeBox(empty);
  EXPECT_EQ(readBytes(d.mv("05Mar01.mv")), "BHP,12.50\r\nWES,\r\n");
  d.host.verifyDone();
}

// Prices an update could not date: Save File and every close ask the day, and the title carries
// it once chosen. Without one nothing is written, and that is said: Save File keeps the window;
// a close asks whether to drop the prices, and No keeps the window and its rows; a close as the
// program ends goes on after saying it.
TEST(PricesWindow, PricesWithoutADateAskTheirDayAndNeverEndSilently) {
  const std::string choose =
      "These prices have no date. Choose the day they are prices of, to save them as that day's "
      "market value file.";
  const std::string notSaved = "Nothing was saved: these prices have no date.";
  // When a close is cancelled, the same words as in the plain message start the question, so a row
  // expects either one or the other.
  const std::string drop = notSaved + "\r\n\r\nClose the window and drop them?";
  enum How { SaveFile, CloseBox, ProgramEnds };
  struct Case {
    const char* what;
    How how;
    bool dated;      // a day picked in the date dialog; else cancelled
    int dropAnswer;  // the answer to the drop question; 0 when none comes
    bool told;       // "Nothing was saved" told with OK
    bool stays;      // the window is still open
  };
  // A picked day saves in all three ways of ending, and just the two closes also shut the window.
  // Without a day, the answer No and the cancelled Save File keep it open; a program that is
  // ending cannot be held up, so there the message is told and the window goes.
  const Case cases[] = {
      {"Save File, a day picked", SaveFile, true, 0, false, true},
      {"Save File, cancelled", SaveFile, false, 0, true, true},
      {"close, a day picked", CloseBox, true, 0, false, false},
      {"close, cancelled, dropped", CloseBox, false, ui::vbYes, false, false},
      {"close, cancelled, kept", CloseBox, false, ui::vbNo, false, true},
      {"program ending, a day picked", ProgramEnds, true, 0, false, false},
      {"program ending, cancelled", ProgramEnds, false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    MPrice& w = updateWindow(d, "Market Prices");
    // A date unlike the one picked below, so that any change to it, or a file saved under it,
    // would show.
    d.state->StartDateText = "20010305";  // the update's own, which the question leaves alone
    d.host.expectMessage(choose);
    d.host.onModal("SelectDate", [&c](ui::Form& f) {
      auto& date = static_cast<reports::SelectDate&>(f);
      // The day is picked in the cancelled cases too: Cancel must ignore it and leave the prices
      // undated.
      input::pickDate(date.ctDate1, 2008, 3, 7);
      input::click(date.Command1[c.dated ? 0 : 1]);
    });
    // Queued after the question for a day, which is the order in which a person meets them.
    if (c.told) d.host.expectMessage(notSaved);
    if (c.dropAnswer) d.host.expectMessage(drop, c.dropAnswer);
    if (c.how == SaveFile) input::choose(w.mvSave);
    else if (c.how == CloseBox) input::closeBox(w);
    else w.unload(ui::vbFormMDIForm);
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
    for (const auto& m : d.host.messages()) EXPECT_EQ(m.title, "Market Prices") << m.prompt;
    EXPECT_EQ(d.state->StartDateText, "20010305");
    // An ASSERT, because the checks below read the window through its reference, which is no use
    // if the window is gone when it should be open.
    ASSERT_EQ(d.app.loaded<MPrice>(), c.stays);
    // The seventh of March 2008 becomes 07Mar08.mv. Listing the whole folder also shows that
    // nothing was saved under another day.
    EXPECT_EQ(files::listFiles(d.mv("*.mv")),
              c.dated ? std::vector<std::string>{"07Mar08.mv"} : std::vector<std::string>{});
    if (c.dated) {
      EXPECT_EQ(readBytes(d.mv("07Mar08.mv")), "WES,\r\nBHP,12.50\r\n");
    }
    if (c.stays) {
      EXPECT_EQ(w.caption(), c.dated ? "Market Prices 07Mar08" : "Market Prices");
      EXPECT_EQ(w.rows(), (Rows{{"WES", "", "E"}, {"BHP", "12.50", "E"}}));
      // Just a completed save clears the mark; a cancelled one leaves the prices pending.
      EXPECT_EQ(w.PricesChanged, !c.dated);
    }
  }
}

// A person drawing the window's edge or corner: the window stays at the top left with the
// room's height, and the grid takes the new width less 150 and the whole inside height.
TEST(PricesWindow, ResizedTheGridFollowsTheWidthAndTheHeightStaysTheRooms) {
  Desk d;
  writeBytes(d.mv("05Mar01.mv"), "BHP,1\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  const int room = static_cast<int>(d.state->ChildFormHeight);
  // Guards the height check below, which would prove nothing against a room of no height.
  ASSERT_GT(room, 0);
  for (const int wider : {1500, -900}) {
    SCOPED_TRACE(wider);
    // The second pass starts from the width the first one left: 1500 wider, then 900 narrower. The
    // height asked for is 600 less each time and must be put back to the room's.
    w.move(w.left(), w.top(), w.width() + wider, w.height() - 600);
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.top(), 0);
    EXPECT_EQ(w.height(), room);
    EXPECT_EQ(w.SS1.left(), 0);
    EXPECT_EQ(w.SS1.width(), w.width() - 150);
    EXPECT_EQ(w.SS1.height(), w.scaleHeight() - w.SS1.top());
  }
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(PricesWindow, PrintsTheSelectedRowsOnThePrinterAndReportsAFailure) {
  Desk d;
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  d.state->NoPrinter = false;
  // The printer and its page settings are set by hand here, as no print set-up has been run.
  d.state->Font1Name = "Arial";
  d.state->PageOrientation = 1;
  d.state->MarginRight = 1;
  d.state->MarginBottom = 1;
  writeBytes(d.mv("05Mar01.mv"), "A,1\r\nB,2\r\nC,3\r\nD,4\r\nE,5\r\nF,6\r\nG,7\r\n");
  MPrice& w = d.edit("05Mar01.mv");
  // Rows 3 to 6, the codes C to F.
  w.SS1.selectCells(3, 1, 6, 2);
  d.host.onModal("PrintZerb", [](ui::Form& f) {
    auto& p = static_cast<reports::PrintZerb&>(f);
    // With several rows selected the dialog already has this choice set, so it is confirmed
    // without touching it.
    EXPECT_TRUE(p.Option2.value());
    input::click(p.Command1);
  });
  input::choose(w.mvPrint);
  ASSERT_EQ(device->docs.size(), 1u);
  const auto& page = device->docs[0].pages.at(0);
  // Two rows are printed side by side: C and D share a line, and E starts the next one under C. B
  // and G lie just outside the selection and must be missing.
  EXPECT_EQ(page.find("C")->y, page.find("D")->y);
  EXPECT_EQ(page.find("E")->x, page.find("C")->x);
  EXPECT_EQ(page.find("B"), nullptr);
  EXPECT_EQ(page.find("G"), nullptr);
  EXPECT_EQ(page.find("Market Prices 05Mar01")->y, 240);

  d.state->NoPrinter = true;
  input::choose(w.mvPrint);
  // With no printer the command prints nothing, so the count stays at the one document from
  // before.
  EXPECT_EQ(device->docs.size(), 1u);

  // Two copies asked, the printer failing as the second page of the first starts: reported
  // once, that document dropped, no second copy, the progress box closed.
  auto failing = std::make_shared<FailingPrinter>();
  ui::printer().setDevice(failing);
  d.state->NoPrinter = false;
  d.state->BottomMarginLines = 20;  // 51 lines less 20 twice: 11 lines of rows a page
  // A selection of one cell takes the place of the rows chosen before, so that the longer list is
  // printed.
  w.SS1.SetSelection(1, 1, 1, 1);
  // Adds 33 rows to the seven read. Forty rows at two a line need 20 lines, more than the 11 that
  // fit, so a second page is certain to start.
  for (int i = 8; i <= 40; ++i) w.SS1.setTextRC(i, 1, "R" + std::to_string(i));
  d.host.onModal("PrintZerb", [](ui::Form& f) {
    auto& p = static_cast<reports::PrintZerb&>(f);
    p.Text1.setText("2");
    input::click(p.Command1);
  });
  d.host.expectMessage("There is an unexpected error - Printer error Error 482");
  input::choose(w.mvPrint);
  // One document although two copies were asked for: the failure ends the whole job, not just the
  // copy it struck.
  ASSERT_EQ(failing->docs.size(), 1u);
  EXPECT_TRUE(failing->docs[0].killed);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_EQ(d.app.find("TaskBox"), nullptr);
  // The printer is shared by the whole program, so the failing device is taken out before another
  // test can print to it.
  ui::printer().setDevice(nullptr);
  d.host.verifyDone();
}

}  // namespace
}  // namespace marketvalues
