#include "framework/export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "core/settings.h"
#include "framework_test_support.h"
#include "outside_program.h"
#include "platform/files/fileops.h"
#include "platform/ui/grid.h"
#include "platform/ui/input.h"

namespace reports {
namespace {

namespace fs = std::filesystem;
namespace input = ui::input;

struct Report : ui::Form {
  Report() : ui::Form("Report") {}
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};
};

// Three rows of four columns: a heading of two lines, a hidden column, an amount with a
// thousands separator, a quote, an empty cell, an amount in brackets, a character of the
// western set and blanks around a code.
void fill(ui::Grid& g) {
  g.setMaxRow(3);
  g.setMaxCol(4);
  g.setColText(1, "ASX Code");
  g.setColText(2, " Name ");
  g.setColText(3, "Value\r\nBought");
  g.setColText(4, "Note");
  g.setColHidden(4, true);
  const char* cells[3][4] = {{"  BHP", "BHP Billiton", "1,234.00", "x"},
                             {"NAB", "Nat \"Aust\" Bank", "(109.00)", ""},
                             {"", "Caf\xE9", "", "hid"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) g.setTextRC(r + 1, c + 1, cells[r][c]);
}

const std::string kRows =
    "BHP,BHP Billiton,\"1,234.00\",x\r\n"
    "NAB,\"Nat \"\"Aust\"\" Bank\",(109.00),\r\n"
    ",Caf\xE9,,hid\r\n";
const std::string kHeading = "ASX Code,Name,Value Bought,Note\r\n";

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct ExportTest : ::testing::Test, framework_test::Booted {
  fs::path out = fs::path(home.dir()) / "out";
  Report report;
  ExportTest() {
    fs::create_directories(out);
    state->ExcelFolder = out.string() + "/";
    fill(report.SS1);
  }
  // The dialog answered with `name` and the option given; SAVED expected when `saved`.
  void save(const std::string& base, const std::string& name, bool asText, bool saved = true) {
    host.onModal("SaveExl", [=](ui::Form& f) {
      auto& d = static_cast<SaveExl&>(f);
      if (asText) input::click(d.Option1[1]);
      d.Text1.setText(name);
      input::click(d.Command1);
    });
    if (saved) host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
    SaveAsExcel(*sys, report, base);
  }
};

TEST(GridText, QuotesOnlyWhatWouldSplitAFieldAndKeepsTheWesternBytes) {
  Report r;
  fill(r.SS1);
  EXPECT_EQ(GridText(r.SS1, true), kHeading + kRows);
  EXPECT_EQ(GridText(r.SS1, false), kRows);
}

// A report keeps more columns than it fills (the bank report's 23 for its 3): every line holds
// all 23 fields, the empty and hidden ones too, whatever the cells hold.
TEST(GridText, WritesEveryColumnOfTheGrid) {
  Report r;
  ui::Grid& g = r.SS1;
  g.setMaxRow(3);
  g.setMaxCol(23);
  const char* headings[] = {"Bank Account", "Bank No", "Total $"};
  for (int c = 1; c <= 23; ++c) g.setColText(c, c <= 3 ? headings[c - 1] : "");
  g.setTextRC(1, 1, "Cheque");
  g.setTextRC(1, 3, "749.50");
  g.setTextRC(2, 5, "  ");  // blanks trimmed to an empty field
  g.setTextRC(3, 9, "x");
  g.setColHidden(9, true);
  const std::string twenty(20, ',');
  EXPECT_EQ(GridText(g, true), "Bank Account,Bank No,Total $" + twenty + "\r\n" + "Cheque,,749.50" +
                                   twenty + "\r\n" + ",," + twenty + "\r\n" +
                                   ",,,,,,,,x,,,,,,,,,,,,,,\r\n");
  EXPECT_EQ(GridText(g, false),
            "Cheque,,749.50" + twenty + "\r\n,," + twenty + "\r\n,,,,,,,,x,,,,,,,,,,,,,,\r\n");

  Report empty;
  empty.SS1.setMaxRow(2);
  empty.SS1.setMaxCol(5);
  EXPECT_EQ(GridText(empty.SS1, false), ",,,,\r\n,,,,\r\n") << "five empty fields a row";
  empty.SS1.setMaxCol(1);
  EXPECT_EQ(GridText(empty.SS1, false), "\r\n\r\n") << "one empty field a row";
}

struct SelectiveLists : ui::Form {
  SelectiveLists() : ui::Form("DatalstX") {}
  ui::Grid trades{*this, "SS1", 0};
  ui::Grid dividends{*this, "SS1", 1};
};

struct CashBook : ui::Form {
  CashBook() : ui::Form("GL") {}
  ui::Grid SS1{*this, "SS1"};
  ui::Grid SS2{*this, "SS2"};
  ui::Grid SS3{*this, "SS3"};
};

TEST(SavedGrid, EachWindowSavesItsOwnGrid) {
  SelectiveLists lists;
  CashBook book;
  Report report;
  const struct {
    ui::Form& form;
    const char* openFormName;
    bool dividends;
    const ui::Grid& saved;
    const ui::Grid& headings;
  } cases[] = {{lists, "DatalstX", true, lists.dividends, lists.trades},
               {lists, "datalstx", false, lists.trades, lists.trades},
               {book, "GL", true, book.SS2, book.SS1},
               {book, "gl", false, book.SS3, book.SS1},
               {report, "COStatus", true, report.SS2, report.SS1},
               {report, "", false, report.SS1, report.SS1}};
  for (const auto& c : cases) {
    EXPECT_EQ(&SavedGrid(c.form, c.openFormName, c.dividends), &c.saved) << c.openFormName;
    EXPECT_EQ(&HeadingGrid(c.form, c.openFormName), &c.headings) << c.openFormName;
  }
}

TEST_F(ExportTest, TheDialogRefusesBadNamesAndSavesTheTextChosen) {
  host.onModal("SaveExl", [&](ui::Form& f) {
    auto& d = static_cast<SaveExl&>(f);
    EXPECT_EQ(d.Text1.text(), "Smith CSTAT.XLS");
    EXPECT_EQ(d.Dir1.path(), out.string());
    EXPECT_EQ(state->DialogCode, 80);
    input::click(d.Option1[1]);
    EXPECT_EQ(state->DialogCode, 85);
    struct Refusal {
      const char* name;
      const char* prompt;
      const char* title;
    } refusals[] = {{"a.XL", "File extension must be .XLS", "Save as Excel file"},
                    {".XLS", "Invalid file name", "Save as Excel File"},
                    {"abc", "File extension must be .XLS", "Save as Excel file"}};
    for (const Refusal& r : refusals) {
      host.expectMessage(r.prompt);
      d.Text1.setText(r.name);
      input::click(d.Command1);
      EXPECT_EQ(host.lastMessage().title, r.title) << r.name;
      EXPECT_TRUE(d.visible()) << r.name;
    }
    d.Text1.setText("a.xls");
    input::click(d.Command1);
  });
  host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  SaveAsExcel(*sys, report, " Smith CSTAT ");
  // The option decides the form, not the name.
  EXPECT_EQ(bytesOf(out / "a.xls"), kHeading + kRows);
  host.verifyDone();
}

// The name offered ends in ".XLS" whichever kind of file is chosen, and the comma option
// writes text under it.
TEST_F(ExportTest, TheOfferedNameKeepsItsXlsEndingAndTheOptionDecidesTheKind) {
  host.onModal("SaveExl", [&](ui::Form& f) {
    auto& d = static_cast<SaveExl&>(f);
    EXPECT_EQ(d.Text1.text(), "Smith BankRep.XLS");
    input::click(d.Option1[1]);
    EXPECT_EQ(d.Text1.text(), "Smith BankRep.XLS");
    input::click(d.Option1[0]);
    input::click(d.Option1[1]);
    EXPECT_EQ(d.Text1.text(), "Smith BankRep.XLS");
    input::click(d.Command1);
  });
  host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  SaveAsExcel(*sys, report, " Smith BankRep ");
  EXPECT_EQ(bytesOf(out / "Smith BankRep.XLS"), kHeading + kRows);
  EXPECT_FALSE(fs::exists(out / "Smith BankRep.CSV"));
  host.verifyDone();
}

TEST_F(ExportTest, TheHeadingLineFollowsTheFirstGridAndDividendNamesSaveTheOtherGrid) {
  fill(report.SS2);
  report.SS2.setTextRC(1, 1, "DIV");
  report.SS1.setShowColHeading(false);
  save("Smith_DIVS", "divs.csv", true);
  EXPECT_EQ(bytesOf(out / "divs.csv"), "DIV" + kRows.substr(3));
  host.verifyDone();
}

TEST_F(ExportTest, ExistingFileIsReplacedOnlyAfterYes) {
  files::writeFileAtomic((out / "old.csv").string(), "old");
  const std::string prompt = (out / "old.csv").string() +
                             " already exists.\r\nOverwrite this file ?";
  host.expectMessage(prompt, ui::vbNo);
  save("x", "old.csv", true, false);
  EXPECT_EQ(bytesOf(out / "old.csv"), "old");
  EXPECT_EQ(host.lastMessage().title, "File Already Exists");

  // Found without regard to case, asked about as typed.
  host.expectMessage((out / "OLD.CSV").string() + " already exists.\r\nOverwrite this file ?",
                     ui::vbYes);
  save("x", "OLD.CSV", true);
  EXPECT_EQ(bytesOf(out / "old.csv"), kHeading + kRows);
  EXPECT_FALSE(fs::exists(out / "OLD.CSV"));
  host.verifyDone();
}

// Another account's link on the way to the file named (a folder typed before the name): the
// refused look is told, never taken for no file there, so nothing is asked and nothing written,
// in either form.
TEST_F(ExportTest, ARefusedLookAtTheChosenFileIsToldWithoutTheQuestion) {
  const fs::path away = fs::path(home.dir()) / "away";
  fs::create_directories(away);
  std::ofstream(away / "old.csv", std::ios::binary) << "old";
  const fs::path link = out / "sub";
  ASSERT_EQ(::symlink(away.c_str(), link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), 40041, 40041), 0);
  for (bool asText : {true, false}) {
    host.expectMessage(
        "There is a file access problem. Check paths in Folder Locations\r\nsub is a link "
        "another account made: it is not followed");
    save("x", "sub/old.csv", asText, false);
    EXPECT_EQ(bytesOf(away / "old.csv"), "old");
  }
  // Nothing is made behind the link, not even a lock.
  std::vector<std::string> behind;
  for (const auto& e : fs::directory_iterator(away)) behind.push_back(e.path().filename().string());
  EXPECT_EQ(behind, std::vector<std::string>{"old.csv"});
  host.verifyDone();
}

TEST_F(ExportTest, CancelAndTheCloseBoxWriteNothing) {
  const std::function<void(SaveExl&)> ways[] = {[](SaveExl& d) { input::click(d.Command2); },
                                                [](SaveExl& d) { input::closeBox(d); }};
  for (const auto& way : ways) {
    host.onModal("SaveExl", [&](ui::Form& f) { way(static_cast<SaveExl&>(f)); });
    SaveAsExcel(*sys, report, "Smith CSTAT");
    EXPECT_EQ(state->ChosenFileName, "NOGOOD");
    EXPECT_EQ(state->DialogCode, 0);
  }
  EXPECT_TRUE(fs::is_empty(out));
  host.verifyDone();
}

TEST_F(ExportTest, AFailedSaveIsReportedWithoutNoticeAndLeavesTheOldFile) {
  // A folder where the file should be: neither form can be written there.
  fs::create_directories(out / "taken.csv");
  for (bool asText : {true, false}) {
    host.expectMessage("There is a file access problem. Check paths in Folder Locations");
    save("x", "taken.csv", asText, false);
    EXPECT_TRUE(fs::is_directory(out / "taken.csv"));
  }
  host.verifyDone();
}

TEST_F(ExportTest, TheFolderIsRememberedOnlyWhenItChanges) {
  const fs::path other = out / "Other";
  fs::create_directories(other);
  ASSERT_TRUE(core::WriteSharedIni("SavedAsXL", "XLFiles", "unchanged"));
  save("x", "same.csv", true);
  EXPECT_EQ(core::ReadSharedIni("SavedAsXL", "XLFiles"), "unchanged");

  host.onModal("SaveExl", [&](ui::Form& f) {
    auto& d = static_cast<SaveExl&>(f);
    input::openFolder(d.Dir1, 0);
    d.Text1.setText("there.csv");
    input::click(d.Command1);
  });
  host.onModal("RecSav", [this](ui::Form&) { app.advance(600); });
  SaveAsExcel(*sys, report, "x");
  // The workbook option was left on: a workbook under the name given.
  EXPECT_EQ(bytesOf(other / "there.csv").substr(0, 2), "PK");
  EXPECT_EQ(core::ReadSharedIni("SavedAsXL", "XLFiles"), other.string() + "/");
  EXPECT_EQ(state->ExcelFolder, other.string() + "/");
  host.verifyDone();
}

// A remembered folder that is no longer there leaves the folder list on its starting folder
// (the program's current folder): the file goes there, and that folder is remembered.
TEST_F(ExportTest, AFolderNoLongerThereLeavesTheListOnItsStartingFolder) {
  const fs::path start = out / "Program";
  fs::create_directories(start);
  app.folderLister().setStartFolder(start.string());
  state->ExcelFolder = (out / "Gone").string() + "/";
  save("x", "kept.csv", true);
  EXPECT_EQ(bytesOf(start / "kept.csv"), kHeading + kRows);
  EXPECT_EQ(core::ReadSharedIni("SavedAsXL", "XLFiles"), start.string() + "/");
  EXPECT_EQ(state->ExcelFolder, start.string() + "/");
  host.verifyDone();
}

TEST_F(ExportTest, TheWorkbookReadsBackAsTheGridsTextsAndNumbers) {
  if (!outsideProgram("soffice")) GTEST_SKIP() << "no LibreOffice";
  save("x", "book.xls", false);
  // The workbook's raw values, texts quoted, numbers not, in UTF-8.
  fs::copy_file(out / "book.xls", out / "book.xlsx");
  const std::string cmd = "cd '" + out.string() + "' && HOME='" + out.string() +
                          "' soffice --headless --convert-to "
                          "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false' "
                          "book.xlsx >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The headings the grid shows stand above its rows, a heading of two lines over two rows.
  EXPECT_EQ(bytesOf(out / "book.csv"),
            ",,\"Value\",\n"
            "\"ASX Code\",\"Name\",\"Bought\",\"Note\"\n"
            "\"  BHP\",\"BHP Billiton\",1234,\"x\"\n"
            "\"NAB\",\"Nat \"\"Aust\"\" Bank\",-109,\n"
            ",\"Caf\xC3\xA9\",,\"hid\"\n");
  host.verifyDone();
}

}  // namespace
}  // namespace reports
