/*
 * Drives the brokers list window through its grid, menus and close box, and checks what reaches
 * the disk, the stored layout, the asking H.I.N list and the printer. Each test builds a desk of
 * its own, writes brokers.dat before the window opens, and registers the expected messages and
 * modal answers before the action that raises them. The grid shows the code in column 1, although
 * it is the last field of a line in the file. State is shared through OpenFormName, DialogCode and
 * the font and page settings.
 */
#include "lists/brokers_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <stdexcept>

#include "core/settings.h"
#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "lists/hin_window.h"
#include "lists/lists_test_support.h"
#include "lists/windows.h"
#include "platform/files/registry.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "services/boxes.h"
#include "services/system.h"

namespace lists {
namespace {

using lists_test::readBytes;
using lists_test::writeBytes;
namespace input = ui::input;

// A data-entry window holding the task slot while the lists are used over it.
struct PFData : ui::Form {
  core::State& state;
  explicit PFData(core::State& s) : ui::Form("PFData"), state(s) {
    // The name is set on load and cleared on unload, so a test can tell whether a list opened over
    // this window has left the slot alone.
    Load = [this] { state.OpenFormName = "PFData"; };
    Unload = [this](int&) { state.OpenFormName.clear(); };
  }
};

// The common desk: the framework's windows and the data-entry window must be defined before a test
// asks the application for them.
struct BrokersWindow : lists_test::Desk {
  BrokersWindow() {
    reports::DefineFrameworkWindows(*sys);
    app.define<PFData>("PFData", [this] { return std::make_unique<PFData>(state); });
  }
  Broker3& open() {
    auto& w = app.form<Broker3>();
    w.show();
    return w;
  }
  // The default "(none)" tells a layout that was never stored from one stored empty.
  std::string layout() const { return core::GetSetting(state, "Brokers", "(none)"); }
  // The "SAVED" notice comes up modally and closes itself.
  void expectSaved() {
    // Call this before the save: the notice runs inside it, and the handler moves the clock on so
    // that the notice can close and the save return.
    host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  }
};

TEST(BrokersWindowTest, NoFileShowsThePlaceholderAndSavesAnEmptyFileWithoutBackup) {
  BrokersWindow d;
  auto& w = d.open();
  EXPECT_EQ(w.caption(), "BROKERS LIST");
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.maxCol(), 6);
  EXPECT_EQ(w.SS1.textRC(1, 1), "NO BROKERS ON FILE");
  EXPECT_EQ(w.SS1.colText(3), "Phone No.");
  EXPECT_EQ(w.SS1.colText(6), "City/Postcode");
  EXPECT_EQ(d.state.OpenFormName, "Broker3");
  EXPECT_EQ(d.state.HelpContextId, "840");
  EXPECT_FALSE(w.changed());
  d.expectSaved();
  input::choose(w.blSave);
  // The placeholder is only a row on the screen, so the saved list is empty. There was no earlier
  // file to copy, hence no brokers.bak.
  EXPECT_EQ(readBytes(d.program("brokers.dat")), "");
  EXPECT_FALSE(files_test::onDisk(d.program("brokers.bak")));
  // No layout was stored: landscape, grid lines, and each column's width as fitted.
  std::string expected = "0,2,True";
  // The widths are read here because the window is gone once it has closed, and the layout is
  // compared only after that.
  for (int c = 1; c <= 6; ++c) expected += "," + std::to_string(w.SS1.colWidth(c));
  // Nothing changed since the save: the close asks nothing.
  input::choose(w.blClose);
  EXPECT_FALSE(d.app.loaded<Broker3>());
  EXPECT_EQ(d.state.OpenFormName, "");
  EXPECT_EQ(d.state.HelpContextId, "99");
  EXPECT_EQ(d.layout(), expected);
  d.host.verifyDone();
}

TEST(BrokersWindowTest, EditedListIsSavedAfterItsBackupWithCodesInCapitals) {
  BrokersWindow d;
  // The third line carries the placeholder's words as its code, in small letters. It is still
  // taken for the placeholder and left out of the save.
  const std::string old =
      "Ann,111,Co A,1 St,Town,b2\r\n Bob , 222,Co B,2 St,City,B1\r\n,,,,,no brokers on file\r\n";
  writeBytes(d.program("brokers.dat"), old);
  auto& w = d.open();
  ASSERT_EQ(w.SS1.maxRow(), 3);
  EXPECT_EQ(w.SS1.textRC(1, 1), "b2");
  EXPECT_EQ(w.SS1.textRC(1, 2), "Ann");
  EXPECT_EQ(w.SS1.textRC(2, 2), "Bob");
  EXPECT_EQ(w.SS1.textRC(2, 6), "City");
  input::choose(w.blAdd);
  EXPECT_TRUE(w.changed());
  EXPECT_EQ(w.SS1.row(), 4);
  EXPECT_EQ(w.SS1.col(), 1);
  EXPECT_TRUE(w.SS1.editCell(4, 1, "abc"));
  input::choose(w.blAdd);                      // left empty: not written
  EXPECT_TRUE(w.SS1.editCell(3, 3, " 999 "));  // the placeholder row is never written
  d.expectSaved();
  input::choose(w.blSave);
  // The backup holds the old bytes as they were, blanks and placeholder line included, while the
  // new file has trimmed fields and codes in capitals.
  EXPECT_EQ(readBytes(d.program("brokers.bak")), old);
  EXPECT_EQ(readBytes(d.program("brokers.dat")),
            "Ann,111,Co A,1 St,Town,B2\r\nBob,222,Co B,2 St,City,B1\r\n,,,,,ABC\r\n");
  EXPECT_EQ(w.SS1.textRC(4, 1), "abc");  // the screen keeps the case typed
  EXPECT_FALSE(w.changed());
  d.host.verifyDone();
}

TEST(BrokersWindowTest, SeparatorsAreRefusedAndTheCellKeepsItsText) {
  BrokersWindow d;
  writeBytes(d.program("brokers.dat"), "Ann,111,Co A,1 St,Town,B2\r\n");
  auto& w = d.open();
  // A comma or a quote in a cell would upset the comma-separated line it is saved to, so both are
  // turned away with a beep.
  for (const char* typed : {"a,b", "say \"x\""}) {
    SCOPED_TRACE(typed);
    w.SS1.editCell(1, 4, typed);
    EXPECT_FALSE(w.SS1.editing());
    EXPECT_EQ(w.SS1.textRC(1, 4), "Co A");
  }
  EXPECT_EQ(d.host.beeps(), 2);
  // The list counts as changed even though both entries were refused and the cell reads as before.
  EXPECT_TRUE(w.changed());
  // Enter opens the active cell for editing with its text kept.
  w.SS1.clickCell(1, 4);
  // The first Enter starts the edit with the text kept and the second one commits it, so typing "
  // Ltd" adds to "Co A" instead of replacing it.
  w.SS1.keyDown(ui::Grid::KeyEnter);
  ASSERT_TRUE(w.SS1.editing());
  EXPECT_EQ(w.SS1.editText(), "Co A");
  w.SS1.typeText(" Ltd");
  w.SS1.keyDown(ui::Grid::KeyEnter);
  EXPECT_EQ(w.SS1.textRC(1, 4), "Co A Ltd");
}

TEST(BrokersWindowTest, DeleteRowsAsksWithTheRowNumbers) {
  BrokersWindow d;
  writeBytes(d.program("brokers.dat"), ",,,,,A\r\n,,,,,B\r\n,,,,,C\r\n,,,,,D\r\n,,,,,E\r\n");
  auto& w = d.open();
  // A selection in one column still stands for whole rows. Cancel keeps all five rows, moves the
  // cursor to the first selected row, column 1, and leaves the list unchanged.
  w.SS1.selectCells(2, 3, 4, 3);
  d.host.expectMessage("Delete items 2 to 4", ui::vbCancel);
  input::choose(w.blDel);
  EXPECT_EQ(w.SS1.maxRow(), 5);
  EXPECT_EQ(w.SS1.row(), 2);
  EXPECT_EQ(w.SS1.col(), 1);
  EXPECT_FALSE(w.changed());
  w.SS1.selectCells(2, 3, 4, 3);
  d.host.expectMessage("Delete items 2 to 4", ui::vbOK);
  input::choose(w.blDel);
  // Rows 2 to 4 (B, C, D) are gone: 5 - 3 = 2 rows, and E has moved up to row 2.
  EXPECT_EQ(w.SS1.maxRow(), 2);
  EXPECT_EQ(w.SS1.textRC(2, 1), "E");
  EXPECT_EQ(d.host.lastMessage().title, "Delete Rows");
  w.SS1.clickCell(1, 2);
  d.host.expectMessage("Delete row 1", ui::vbOK);
  input::choose(w.blDel);
  w.SS1.clickCell(1, 2);
  d.host.expectMessage("Delete row 1", ui::vbOK);
  input::choose(w.blDel);
  // Deleting the last remaining row empties it but leaves it in the grid, so there is still a row
  // to type in.
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.textRC(1, 1), "");
  EXPECT_TRUE(w.changed());
  d.host.verifyDone();
}

TEST(BrokersWindowTest, TheCloseQuestionSavesOrDropsTheChanges) {
  const struct {
    int answer;
    const char* file;
  } cases[] = {{ui::vbYes, ",,,,,X1\r\n"}, {ui::vbNo, ",,,,,OLD\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    BrokersWindow d;
    writeBytes(d.program("brokers.dat"), ",,,,,OLD\r\n");
    auto& w = d.open();
    w.SS1.editCell(1, 1, "x1");
    // The added row stays empty and must not reach the file: the answer Yes writes the one line
    // X1.
    input::choose(w.blAdd);
    d.host.expectMessage("Brokers List has changed\r\nSave Changes ?", c.answer);
    // Only the answer Yes saves, so only then may a "SAVED" notice be expected.
    if (c.answer == ui::vbYes) d.expectSaved();
    input::closeBox(w);
    EXPECT_EQ(d.host.messages().at(0).title, "Brokers");
    EXPECT_FALSE(d.app.loaded<Broker3>());
    EXPECT_EQ(readBytes(d.program("brokers.dat")), c.file);
    d.host.verifyDone();
  }
}

TEST(BrokersWindowTest, AFailedSaveIsReportedAndKeepsTheListOpenAndChanged) {
  BrokersWindow d;
  auto& w = d.open();
  w.SS1.editCell(1, 1, "x1");
  // Another program puts a folder where the list's file is.
  std::filesystem::remove(d.program("brokers.dat"));
  std::filesystem::create_directory(d.program("brokers.dat"));
  const std::string refused =
      "There is a file access problem. Check paths in Folder Locations\r\nbrokers.dat is not an "
      "ordinary file";
  d.host.expectMessage(refused);
  input::choose(w.blSave);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_TRUE(w.changed());
  // A failed save must not show the "SAVED" notice.
  EXPECT_FALSE(d.app.loaded<services::RecSav>());
  // Closing asks first, then the save fails again. The window stays open with its changes, and
  // only the answer No below lets it close without saving.
  d.host.expectMessage("Brokers List has changed\r\nSave Changes ?", ui::vbYes);
  d.host.expectMessage(refused);
  input::choose(w.blClose);
  EXPECT_TRUE(d.app.loaded<Broker3>());
  EXPECT_TRUE(w.changed());
  d.host.expectMessage("Brokers List has changed\r\nSave Changes ?", ui::vbNo);
  input::choose(w.blClose);
  EXPECT_FALSE(d.app.loaded<Broker3>());
  d.host.verifyDone();
}

// A name of hundreds of characters fits its column to a width past what the stored layout
// holds: the layout keeps the widest it can, and closing the list shows no error. A stored
// width past it is read as that widest.
TEST(BrokersWindowTest, AColumnTooWideForTheStoredLayoutIsStoredAsTheWidest) {
  BrokersWindow d;
  writeBytes(d.program("brokers.dat"), std::string(250, 'N') + ",111,Co,St,Town,A1\r\n");
  auto& w = d.open();
  // 32767 is the largest signed 16-bit number and the widest column a stored layout can hold.
  EXPECT_GT(w.SS1.colWidth(2), 32767);
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<Broker3>());
  const std::string stored = d.layout();
  EXPECT_NE(stored.find(",32767,"), std::string::npos) << stored;
  // The layout lists style, orientation, grid lines and then the six column widths, so 99999 is
  // the width of column 2.
  core::SaveSetting(d.state, "Brokers", "0,1,False,3000,99999,1000,1500,2500,4000");
  auto& again = d.open();
  EXPECT_EQ(again.SS1.colWidth(2), 32767);
  input::closeBox(again);
  EXPECT_TRUE(d.host.failures().empty());
  d.host.verifyDone();
}

// Lines the list cannot read as their six fields are named when it opens, shown as they could
// be read, and written back as they stood unless their rows are changed or deleted.
TEST(BrokersWindowTest, LinesThatAreNotSixFieldsAreNamedAndKept) {
  BrokersWindow d;
  const std::string old =
      "\"Unclosed,A,B,C,D,E2\r\nAnn,111,Co A,1 St,Town,A1\r\n\"Smith, J\",2,Co,St,Town,S1\r\n"
      "a,b,c,d,e,F1,extra\r\n";
  writeBytes(d.program("brokers.dat"), old);
  d.host.expectMessage(
      "Some records of brokers.dat are damaged:\r\nrecord 1: a line that cannot be read as its "
      "six fields\r\nrecord 3: a line that cannot be read as its six fields\r\nrecord 4: a line "
      "that cannot be read as its six fields\r\n\r\nEach is shown as it could be read, and "
      "saved as it stands unless its row is changed or deleted.");
  auto& w = d.open();
  d.host.verifyDone();
  ASSERT_EQ(w.SS1.maxRow(), 4);
  // The unclosed quote takes in the commas after it, so the whole line lands in the advisor column
  // and the code stays empty.
  EXPECT_EQ(w.SS1.textRC(1, 2), "Unclosed,A,B,C,D,E2");
  EXPECT_EQ(w.SS1.textRC(1, 1), "");
  EXPECT_EQ(w.SS1.textRC(3, 2), "Smith, J");
  EXPECT_EQ(w.SS1.textRC(3, 1), "S1");
  EXPECT_TRUE(w.SS1.editCell(2, 3, "112"));
  d.expectSaved();
  input::choose(w.blSave);
  // Saving Ann's new phone number rewrites her line alone; the three damaged lines keep their
  // quotes and extra field.
  EXPECT_EQ(readBytes(d.program("brokers.dat")),
            "\"Unclosed,A,B,C,D,E2\r\nAnn,112,Co A,1 St,Town,A1\r\n\"Smith, J\",2,Co,St,Town,S1\r\n"
            "a,b,c,d,e,F1,extra\r\n");
  // Changed, a damaged line is written from its row; deleted, it is gone.
  EXPECT_TRUE(w.SS1.editCell(3, 3, "3"));
  w.SS1.SetSelection(4, 1, 4, 1);
  d.host.expectMessage("Delete row 4", ui::vbOK);
  input::choose(w.blDel);
  d.expectSaved();
  input::choose(w.blSave);
  EXPECT_EQ(readBytes(d.program("brokers.dat")),
            "\"Unclosed,A,B,C,D,E2\r\nAnn,112,Co A,1 St,Town,A1\r\nSmith J,3,Co,St,Town,S1\r\n");
  input::closeBox(w);
  d.host.verifyDone();
}

TEST(BrokersWindowTest, AStoredLayoutIsAppliedAndStoredAgainWithStyleZero) {
  BrokersWindow d;
  core::SaveSetting(d.state, "Brokers", "2,1,False,3000,2000,1000,1500,2500,4000");
  auto& w = d.open();
  EXPECT_EQ(w.SS1.colWidth(1), 3000);
  EXPECT_EQ(w.SS1.colWidth(6), 4000);
  // The second value of the layout, 1, becomes the page orientation. The first, 2, is not kept:
  // the close stores 0 in its place.
  EXPECT_EQ(d.state.PageOrientation, 1);
  input::closeBox(w);
  EXPECT_EQ(d.layout(), "0,1,False,3000,2000,1000,1500,2500,4000");
}

// The H.I.N list asks for a broker when its slot has no code; the brokers list hands the code
// back only to a slot that asked and is still there.
struct Picking : BrokersWindow {
  // Points to the H.I.N window shown by the constructor. A test that unloads that window must not
  // use it afterwards.
  BrokerH* hin = nullptr;
  Picking() {
    // X1 has a broker and X2 has none, so the second slot is the one that can ask. In brokers.dat
    // the first code has blanks around it and the second line has no code at all.
    writeBytes(data("Growth.hin"), "X1,B1\r\nX2,\r\n");
    writeBytes(program("brokers.dat"), "Ann,111,Co A,1 St,Town, b2x \r\n,,,,,\r\n");
    hin = &app.form<BrokerH>();
    hin->show();
  }
  Broker3& askFromSlot2() {
    input::dblClick(hin->Text2[1]);
    Broker3* list = app.find<Broker3>();
    // Stops the test with a clear message when the double click opened nothing, as the reference
    // returned below needs a window.
    if (!list) throw std::runtime_error("the brokers list did not open");
    return *list;
  }
};

TEST(BrokersPickerTest, ADoubleClickHandsTheCodeToTheAskingSlotAndCloses) {
  Picking d;
  d.app.form<PFData>().show();
  d.hin->show();  // the person comes back to the H.I.N list
  auto& w = d.askFromSlot2();
  EXPECT_EQ(d.state.OpenFormName, "PFData");  // the slot was taken
  w.SS1.doubleClickCell(2, 3);                // a row without a code does nothing
  EXPECT_TRUE(d.app.loaded<Broker3>());
  w.SS1.doubleClickCell(1, 3);
  EXPECT_FALSE(d.app.loaded<Broker3>());
  // The code is handed over trimmed but in the case of the file, "b2x"; picking does not put it in
  // capitals as saving does.
  EXPECT_EQ(d.hin->Text2[1].text(), "b2x");
  EXPECT_TRUE(d.hin->changed());
  EXPECT_EQ(d.state.OpenFormName, "PFData");
  // The request is used up, so a list opened later does not take itself for a picker.
  EXPECT_EQ(d.state.DialogCode, 0);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(BrokersPickerTest, AListNotAskedOrWhoseAskerClosedPicksNothing) {
  Picking d;
  // Opened from the menu, whatever another window left in DialogCode.
  d.state.DialogCode = 2;
  auto& menu = d.open();
  menu.SS1.doubleClickCell(1, 1);
  EXPECT_TRUE(d.app.loaded<Broker3>());
  input::closeBox(menu);

  auto& w = d.askFromSlot2();
  // The asker goes while the list is still open. The pick then has no slot to fill, and the list
  // must stay open without an error.
  d.hin->unload();
  w.SS1.doubleClickCell(1, 1);
  EXPECT_TRUE(d.app.loaded<Broker3>());
  input::closeBox(w);
  EXPECT_TRUE(d.host.failures().empty());
}

struct Printing : BrokersWindow {
  // Shared with the printer, so the recorded pages can still be read after the printer has let go
  // of the device.
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  Printing() {
    ui::printer().setDevice(device);
    state.NoPrinter = false;
    state.PageOrientation = 2;
    state.MarginLeft = 300;
    state.MarginTop = 200;
    // The right and bottom margins are factors of the page size, while the left and top ones are
    // distances in twips.
    state.MarginRight = 0.9f;
    state.MarginBottom = 0.9f;
    state.Font1Name = "Courier";
    state.Font1Size = "10";
  }
  // The printer is shared by the whole program, so the device is taken away again, even when a
  // test ends early.
  ~Printing() { ui::printer().setDevice(nullptr); }
  // Call this before choosing Print: the dialog is modal, and the handler types the number of
  // copies and confirms from inside it.
  void answerPrint(const char* copies) {
    host.onModal("PrintZerb", [copies](ui::Form& f) {
      auto& dialog = static_cast<reports::PrintZerb&>(f);
      input::type(dialog.Text1, copies);
      input::click(dialog.Command1);
    });
  }
};

TEST(BrokersPrintTest, EachCopyIsADocumentWithTheRowsAtTheirShareOfTheWidth) {
  Printing d;
  writeBytes(d.program("brokers.dat"), "Ann,111,Co A,1 St,Town,B2\r\n");
  auto& w = d.open();
  w.SS1.editCell(1, 3, "222");  // unsaved edits print too
  d.answerPrint("2");
  input::choose(w.blPrint);
  ASSERT_EQ(d.device->docs.size(), 2u);
  for (const ui::PrintedDoc& doc : d.device->docs) {
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(doc.ended);
    const ui::PrintedPage& page = doc.pages[0];
    EXPECT_EQ(page.orientation, ui::Printer::Landscape);
    EXPECT_EQ(page.textList(),
              (std::vector<std::string>{"BROKER LIST", "Code", "Advisor", "Phone No", "Company",
                                        "Address", "City/Postcode", "B2", "Ann", "222", "Co A",
                                        "1 St", "Town"}));
    // Landscape A4 is 16118 twips wide inside: W = round(16118 x 0.9 - 300) = 14206. A column
    // stands 300 (the moved origin) + 300 + W x share from the printable edge. Each copy's
    // lines run 240 twips apart from the top margin, 200: two empty lines, the title, one empty
    // line, the heading, one empty line, the rows.
    const ui::PrintedText* title = page.find("BROKER LIST");
    // With W = 14206 the shares work out as 0.001 for the title, 0.2 for the phone and 0.8 for the
    // city: 600 + 14.206 = 614.206, 600 + 2841.2 = 3441.2 and 600 + 11364.8 = 11964.8.
    EXPECT_NEAR(title->x, 614.206, 0.01);
    EXPECT_DOUBLE_EQ(title->y, 200 + 2 * 240);
    const ui::PrintedText* phone = page.find("Phone No");
    EXPECT_NEAR(phone->x, 3441.2, 0.01);
    EXPECT_DOUBLE_EQ(phone->y, 200 + 4 * 240);
    EXPECT_TRUE(phone->font.bold);
    const ui::PrintedText* town = page.find("Town");
    EXPECT_NEAR(town->x, 11964.8, 0.01);
    EXPECT_DOUBLE_EQ(town->y, 200 + 6 * 240);
    EXPECT_FALSE(town->font.bold);
    EXPECT_EQ(town->font.name, "Courier");
  }
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());
  EXPECT_TRUE(d.host.fontDialogs().empty());
  d.host.verifyDone();
}

TEST(BrokersPrintTest, ACancelledPrintPrintsNothingAndAsksNoFont) {
  Printing d;
  // Without a font name a print would ask for one. Cancelling the print dialog comes first, so the
  // font dialog must not appear.
  d.state.Font1Name = "";
  auto& w = d.open();
  d.host.onModal("PrintZerb",
                 [](ui::Form& f) { input::click(static_cast<reports::PrintZerb&>(f).Command2); });
  input::choose(w.blPrint);
  EXPECT_TRUE(d.device->docs.empty());
  EXPECT_TRUE(d.host.fontDialogs().empty());
  d.host.verifyDone();
}

TEST(BrokersPrintTest, AnUnnamedFontIsAskedOnceAndEachCopyWithoutOneSaysSo) {
  Printing d;
  // A name of one blank counts as no name. The font dialog is turned down once, and each of the
  // three copies then shows the message instead of printing.
  d.state.Font1Name = " ";
  d.state.Font2Name = "Arial";
  d.state.Font2Size = "9";
  auto& w = d.open();
  d.answerPrint("3");
  d.host.answerFontDialog(false);
  const std::string message =
      "Font1 has to be set before the report can be printed.\r\nSelect Fonts for both Font1 and "
      "Font2 then retry.";
  for (int i = 0; i < 3; ++i) d.host.expectMessage(message);
  input::choose(w.blPrint);
  EXPECT_TRUE(d.device->docs.empty());
  ASSERT_EQ(d.host.fontDialogs().size(), 1u);
  EXPECT_EQ(d.host.fontDialogs()[0].minSize, 5);
  EXPECT_EQ(d.host.fontDialogs()[0].maxSize, 12);
  EXPECT_EQ(d.host.lastMessage().title, "Font1");
  // Font 2 is stored even though the choice of font 1 was cancelled.
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont2"), "Arial");
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont2Sz"), "9");

  // A font chosen in the dialog prints and is stored for the next time.
  d.answerPrint("1");
  // The second run asks again because the first one left font 1 unnamed. This time the choice is
  // used at once and written to the shared settings.
  d.host.answerFontDialog(true, [](ui::FontChoice& c) { c.font = {"Times", 11}; });
  input::choose(w.blPrint);
  ASSERT_EQ(d.device->docs.size(), 1u);
  EXPECT_EQ(d.device->docs[0].pages.at(0).find("BROKER LIST")->font.name, "Times");
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont1"), "Times");
  EXPECT_EQ(core::ReadSharedIni("QELFonts", "PFont1Sz"), "11");
  d.host.verifyDone();
}

TEST(BrokersPrintTest, APrinterFailureIsReportedAndTheProgressBoxGoes) {
  Printing d;
  auto& w = d.open();
  // The constructor attached the recorder; taking it away leaves the printer without a device, so
  // the print fails after the dialog is confirmed.
  ui::printer().setDevice(nullptr);
  d.answerPrint("1");
  d.host.expectMessage("There is an unexpected error - Printer error Error 482");
  input::choose(w.blPrint);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  // The failure must still clear up behind itself: the progress box closes and the mouse pointer
  // returns to normal.
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());
  EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
  d.host.verifyDone();
}

}  // namespace
}  // namespace lists
