#include "lists/srn_window.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "core/records.h"
#include "lists/lists_test_support.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "services/boxes.h"
#include "services/picker.h"
#include "services/system.h"

namespace lists {
namespace {

using lists_test::readBytes;
using lists_test::writeBytes;
namespace input = ui::input;

struct PFData : ui::Form {
  ui::TextBox Text15{*this, "Text15"};
  PFData() : ui::Form("PFData") {}
};

std::string record(const std::string& code, const std::string& srn) {
  return code + std::string(6 - code.size(), ' ') + srn + std::string(13 - srn.size(), ' ') +
         std::string(29, '\0');
}

struct SrnWindow : lists_test::Desk {
  SrnWindow() { app.define<PFData>("PFData"); }
  SRNO& open() {
    auto& w = app.form<SRNO>();
    w.show();
    return w;
  }
  // The "SAVED" notice comes up modally and closes itself.
  void expectSaved() {
    host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  }
};

TEST(SrnWindowTest, ANewListIsOneEmptyRowAndCreatesTheFile) {
  SrnWindow d;
  auto& w = d.open();
  EXPECT_TRUE(files_test::onDisk(d.data("Growth.SRN")));
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.SS1.colText(1), "ASX Code");
  EXPECT_EQ(w.SS1.colWidthTwips(1), 1911);  // 46% of the grid
  EXPECT_EQ(w.SS1.row(), 1);
  EXPECT_EQ(w.SS1.col(), 2);
  EXPECT_FALSE(w.changed());
  input::closeBox(w);
  EXPECT_FALSE(d.app.loaded<SRNO>());
}

// Another account left the list's name as a link to a name in this account's private folder,
// where no file is: the list does not open, the message names the file, and nothing is made
// where the link points.
TEST(SrnWindowTest, AnotherAccountsLinkMakesNoFileWhereItPoints) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give the link another owner";
  SrnWindow d;
  const std::string outside = d.data("../private/");
  std::filesystem::create_directory(outside);
  std::filesystem::create_symlink(outside + "Growth.SRN", d.data("Growth.SRN"));
  ASSERT_EQ(::lchown(d.data("Growth.SRN").c_str(), 40002, 40002), 0);
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nGrowth.SRN is a link "
      "another account made: it is not followed");
  d.open();
  EXPECT_FALSE(files_test::onDisk(outside + "Growth.SRN"));
}

// A record cut short at the end of the file is named when the list opens and kept as it stands
// by the save.
TEST(SrnWindowTest, ARecordCutShortIsNamedAndKept) {
  SrnWindow d;
  writeBytes(d.data("Growth.SRN"), record("WES", "W1") + "BHP   B");
  d.host.expectMessage(
      "Some records of Growth.SRN are damaged:\r\nrecord 2: cut short: the file ends inside "
      "it\r\n\r\nThe record cut short is kept at the end of the file.");
  auto& w = d.open();
  d.host.verifyDone();
  EXPECT_EQ(w.rows(), (std::vector<SrnRow>{{"WES", "W1"}}));
  EXPECT_TRUE(w.SS1.editCell(1, 2, "W2"));
  d.expectSaved();
  input::choose(w.mnSave);
  EXPECT_EQ(readBytes(d.data("Growth.SRN")), record("WES", "W2") + "BHP   B");
  EXPECT_TRUE(d.host.failures().empty());
}

// A list longer than the grid shows: the entry's own row is brought into view; with none, the
// last row is made active where the list stands, at its top.
TEST(SrnWindowTest, OnlyTheEntrysRowIsScrolledIntoView) {
  struct Case {
    const char* what;
    const char* callSource;
    const char* entryCode;
    int row;
    bool atTop;
  } cases[] = {
      {"from the menu", "", "", 40, true},
      {"picker, no row of the entry's code", "DataEntry", "XYZ", 40, true},
      {"picker, the entry's code on row 35", "DataEntry", "C35", 35, false},
  };
  for (const Case& c : cases) {
    SrnWindow d;
    std::string bytes;
    for (int i = 1; i <= 40; ++i) {
      const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      bytes += record("C" + n, "S" + n);
    }
    writeBytes(d.data("Growth.SRN"), bytes);
    d.app.form<PFData>().show();
    d.state.CallSource = c.callSource;
    d.state.EntryCode = c.entryCode;
    auto& w = d.app.form<SRNO>();
    w.show();
    EXPECT_EQ(w.SS1.row(), c.row) << c.what;
    EXPECT_EQ(w.SS1.col(), 2) << c.what;
    if (c.atTop) {
      EXPECT_EQ(w.SS1.topRow(), 1) << c.what;
    } else {
      EXPECT_GT(w.SS1.topRow(), 1) << c.what;
      EXPECT_LE(w.SS1.topRow(), c.row) << c.what;
    }
    EXPECT_TRUE(d.host.failures().empty()) << c.what;
  }
}

TEST(SrnWindowTest, EditSortAndSave) {
  SrnWindow d;
  writeBytes(d.data("Growth.SRN"), record("WES", "W1") + record("BHP", "b1"));
  auto& w = d.open();
  EXPECT_EQ(w.SS1.textRC(2, 2), "B1");
  input::choose(w.mnAdd);
  EXPECT_FALSE(w.changed());
  EXPECT_TRUE(w.SS1.editCell(3, 1, "anz"));
  EXPECT_TRUE(w.SS1.editCell(3, 2, "a9 "));
  EXPECT_EQ(w.SS1.textRC(3, 1), "ANZ");
  EXPECT_TRUE(w.changed());
  input::choose(w.mnAdd);
  input::choose(w.imSort);
  EXPECT_EQ(w.rows(), (std::vector<SrnRow>{{"ANZ", "A9 "}, {"BHP", "B1"}, {"WES", "W1"}}));
  d.expectSaved();
  input::choose(w.mnSave);
  EXPECT_EQ(readBytes(d.data("Growth.SRN")),
            record("ANZ", "A9") + record("BHP", "B1") + record("WES", "W1"));
  EXPECT_EQ(w.SS1.row(), 3);
  EXPECT_FALSE(w.changed());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The spare bytes of a record are never read, only carried: every record the list writes has
// those of the last record read, and the list reads from its last record to its first.
TEST(SrnWindowTest, ASaveWritesTheSpareBytesOfTheFirstRecordIntoEveryRecord) {
  const auto spare = [](char c) { return std::string(29, c); };
  const auto withSpare = [](const std::string& code, const std::string& srn,
                            const std::string& bytes) {
    return code + std::string(6 - code.size(), ' ') + srn + std::string(13 - srn.size(), ' ') +
           bytes;
  };
  struct Case {
    const char* what;
    std::string file, saved;
  } cases[] = {
      {"two records of their own spare bytes",
       withSpare("WES", "W1", spare('a')) + withSpare("BHP", "B1", spare('b')),
       withSpare("WES", "W1", spare('a')) + withSpare("BHP", "B1", spare('a')) +
           withSpare("ANZ", "A1", spare('a'))},
      {"a record whose spare bytes differ within",
       withSpare("BHP", "B1", "x" + spare('y').substr(1)),
       withSpare("BHP", "B1", "x" + spare('y').substr(1)) +
           withSpare("ANZ", "A1", "x" + spare('y').substr(1))},
      {"no record read", "", withSpare("ANZ", "A1", spare('\0'))},
  };
  for (const Case& c : cases) {
    SrnWindow d;
    writeBytes(d.data("Growth.SRN"), c.file);
    auto& w = d.open();
    if (!c.file.empty()) input::choose(w.mnAdd);
    const int row = w.SS1.maxRow();
    EXPECT_TRUE(w.SS1.editCell(row, 1, "anz")) << c.what;
    EXPECT_TRUE(w.SS1.editCell(row, 2, "a1")) << c.what;
    d.expectSaved();
    input::choose(w.mnSave);
    EXPECT_EQ(readBytes(d.data("Growth.SRN")), c.saved) << c.what;
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty()) << c.what;
  }
}

TEST(SrnWindowTest, DeleteRowsAndDiscardChangesOnClose) {
  SrnWindow d;
  writeBytes(d.data("Growth.SRN"), record("A", "1") + record("B", "2") + record("C", "3"));
  auto& w = d.open();
  w.SS1.selectCells(2, 2, 3, 2);
  d.host.expectMessage("Delete selected rows", ui::vbCancel);
  input::choose(w.mnDel);
  EXPECT_EQ(w.SS1.row(), 2);
  EXPECT_EQ(w.SS1.col(), 1);
  EXPECT_EQ(w.SS1.maxRow(), 3);
  d.host.expectMessage("Delete selected rows", ui::vbOK);
  w.SS1.selectCells(2, 2, 3, 2);
  input::choose(w.mnDel);
  EXPECT_EQ(w.rows(), (std::vector<SrnRow>{{"A", "1"}}));
  d.host.expectMessage("Delete row", ui::vbOK);
  w.SS1.selectCells(1, 1, 1, 1);
  input::choose(w.mnDel);
  EXPECT_EQ(w.SS1.maxRow(), 1);
  EXPECT_EQ(w.rows(), (std::vector<SrnRow>{{"", ""}}));
  d.host.expectMessage("File has changed. SAVE Changes?", ui::vbNo);
  input::choose(w.mnExit);
  EXPECT_EQ(d.host.lastMessage().title, "S.R.N List");
  EXPECT_EQ(readBytes(d.data("Growth.SRN")),
            record("A", "1") + record("B", "2") + record("C", "3"));
  d.host.verifyDone();
}

// The data-entry window asks the list as a picker for its S.R.N box; however the list is closed,
// the S.R.N of the row it stands at comes back.
TEST(SrnWindowTest, AsAPickerTheActiveRowComesBackAtEveryClose) {
  struct Case {
    const char* what;
    std::function<void(SRNO&)> act;
    const char* expected;
  } cases[] = {
      {"closed untouched: the entry's code row", [](SRNO& w) { input::closeBox(w); }, "B1"},
      {"double click", [](SRNO& w) { w.SS1.doubleClickCell(3, 1); }, "B2"},
      {"row clicked, then closed",
       [](SRNO& w) {
         w.SS1.clickCell(1, 1);
         input::closeBox(w);
       },
       "W1"},
      {"moved to with the arrow key, then closed from the menu",
       [](SRNO& w) {
         w.SS1.SetFocus();
         input::keys(w, "{DOWN}");
         input::choose(w.mnExit);
       },
       "B2"},
      {"Enter on the row shown (the edit it starts is left with Escape)",
       [](SRNO& w) {
         w.SS1.SetFocus();
         input::keys(w, "{ENTER}{ESC}");
         input::closeBox(w);
       },
       "B1"},
      {"a row clicked, another moved to: the last counts",
       [](SRNO& w) {
         w.SS1.clickCell(3, 2);
         w.SS1.SetFocus();
         input::keys(w, "{UP}{UP}");
         input::closeBox(w);
       },
       "W1"},
  };
  for (const Case& c : cases) {
    SrnWindow d;
    writeBytes(d.data("Growth.SRN"),
               record("WES", "W1") + record("BHP", "B1") + record("BHP", "B2"));
    auto& entry = d.app.form<PFData>();
    entry.show();
    entry.Text15.setText("OLD");
    d.state.CallSource = "DataEntry";
    d.state.EntryCode = " bhp";
    d.sys->pickers.ask(SRNO::kPickerName, services::PickTarget::box(entry.Text15));
    d.host.onModal("SRNO", [&](ui::Form& f) {
      auto& w = static_cast<SRNO&>(f);
      EXPECT_EQ(w.SS1.row(), 2) << c.what;  // the first record of the entry's code
      EXPECT_EQ(w.SS1.col(), 2) << c.what;
      c.act(w);
    });
    d.app.form<SRNO>().showModal();
    EXPECT_FALSE(d.app.loaded<SRNO>()) << c.what;
    EXPECT_EQ(entry.Text15.text(), c.expected) << c.what;
    EXPECT_FALSE(d.sys->pickers.asked(SRNO::kPickerName)) << c.what;
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty()) << c.what;
  }
}

// Opened from the main menu nobody asked for a pick: a double click chooses nothing and
// leaves the list open, and no other window is written to.
TEST(SrnWindowTest, AsAListNothingIsHandedBack) {
  SrnWindow d;
  writeBytes(d.data("Growth.SRN"), record("WES", "W1"));
  auto& entry = d.app.form<PFData>();
  entry.show();
  entry.Text15.setText("OLD");
  auto& w = d.open();
  w.SS1.clickCell(1, 2);
  w.SS1.doubleClickCell(1, 2);
  EXPECT_TRUE(d.app.loaded<SRNO>());
  input::closeBox(w);
  EXPECT_EQ(entry.Text15.text(), "OLD");
}

TEST(SrnWindowTest, NumbersIntoTradingRecords) {
  SrnWindow d;
  auto& w = d.open();
  d.host.expectMessage("There are no SRN numbers in the list");
  input::choose(w.mnASRN);
  EXPECT_EQ(d.host.lastMessage().title, "SRN");

  core::TradingRecord r;
  r.Code = "BHP";
  writeBytes(d.data("Growth.Equ"), r.write());
  w.SS1.setTextRC(1, 1, "BHP");
  w.SS1.setTextRC(1, 2, "I0001");
  d.host.expectMessage(
      "This will check and update the SRN numbers to all equity transactions in this portfolio.",
      ui::vbCancel);
  input::choose(w.mnASRN);
  EXPECT_EQ(core::TradingRecord::read(readBytes(d.data("Growth.Equ"))).CertNo,
            std::string(12, ' '));
  d.host.expectMessage(
      "This will check and update the SRN numbers to all equity transactions in this portfolio.",
      ui::vbOK);
  // The progress box, as it comes up, keeps its own title.
  auto& box = d.app.form<services::TaskBox>();
  std::string title, text;
  box.Activate = [&] {
    title = box.caption();
    text = box.Label1.caption();
  };
  input::choose(w.mnASRN);
  EXPECT_EQ(title, "Task Box");
  EXPECT_EQ(text, "Checking : ");
  EXPECT_EQ(core::TradingRecord::read(readBytes(d.data("Growth.Equ"))).CertNo, "I0001       ");
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());
  EXPECT_FALSE(w.changed());
  d.host.verifyDone();
}

// Another account's link in the data folder's place once the list is open: after the
// question, the refusal is told; it is no portfolio without a trading file, whose numbers go
// nowhere without a word.
TEST(SrnWindowTest, ARefusedLookAtTheTradingFileIsTold) {
  SrnWindow d;
  core::TradingRecord r;
  r.Code = "BHP";
  writeBytes(d.data("Growth.Equ"), r.write());
  auto& w = d.open();
  std::string folder = d.data("");
  folder.pop_back();
  const std::string outside = folder + "-away/";
  std::filesystem::rename(folder, outside);
  ASSERT_EQ(::symlink(outside.c_str(), folder.c_str()), 0);
  ASSERT_EQ(::lchown(folder.c_str(), 40002, 40002), 0);
  w.SS1.setTextRC(1, 1, "BHP");
  w.SS1.setTextRC(1, 2, "I0001");
  d.host.expectMessage(
      "This will check and update the SRN numbers to all equity transactions in this portfolio.",
      ui::vbOK);
  d.host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" +
                       std::filesystem::path(folder).filename().string() +
                       " is a link another account made: it is not followed");
  input::choose(w.mnASRN);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
  EXPECT_EQ(readBytes(outside + "Growth.Equ"), r.write());
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());
}

TEST(SrnWindowTest, PrintsTheGridToThePrinter) {
  SrnWindow d;
  auto device = std::make_shared<ui::RecordingPrinter>();
  ui::printer().setDevice(device);
  d.state.NoPrinter = false;
  d.state.MarginRight = 1;
  d.state.MarginBottom = 1;
  writeBytes(d.data("Growth.SRN"), record("BHP", "B1"));
  auto& w = d.open();
  input::choose(w.mnPrint);
  ui::printer().setDevice(nullptr);
  ASSERT_EQ(device->docs.size(), 1u);
  EXPECT_TRUE(device->docs[0].pages.at(0).find("BHP"));
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());

  d.host.expectMessage(
      "There is an unexpected error - Printer error Error 482");  // no printer: the error reporter's message
  input::choose(w.mnPrint);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  d.host.verifyDone();
}

}  // namespace
}  // namespace lists
