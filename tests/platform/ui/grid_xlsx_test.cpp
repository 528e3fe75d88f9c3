#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "outside_program.h"
#include "platform/files/child_told.h"
#include "platform/files/system_accounts.h"
#include "platform/runtime/error.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace fs = std::filesystem;

namespace {

struct Report : ui::Form {
  Report() : ui::Form("Report") {}
  ui::Grid SS1{*this, "SS1"};
};

struct Workbook : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("grid_xlsx_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

std::string unzip(const fs::path& file, const std::string& member) {
  std::string cmd = "unzip -p '" + file.string() + "' " + member + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// The XML of one cell ("B3") of the first sheet.
std::string cellXml(const std::string& sheet, const std::string& ref) {
  std::smatch m;
  std::regex re("<c r=\"" + ref + "\"[^>]*?(/>|>.*?</c>)");
  return std::regex_search(sheet, m, re) ? m.str(0) : "";
}

int errorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST_F(Workbook, WritesTheSheetWithNumbersWidthsBoldAndColours) {
  Report f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(4);
  g.setMaxCol(4);
  g.setTextRC(1, 1, "Code");
  g.setTextRC(1, 2, "Caf\xe9 & <Co>");  // Windows-1252 e acute, XML specials
  g.setTextRC(2, 1, "BHP");
  g.setTextRC(2, 2, " 1,234.50 ");
  g.setTextRC(2, 3, "(12.00)");
  g.setTextRC(2, 4, "007");  // a code keeps its zeros
  g.setTextRC(3, 1, "15/03/2001");
  g.setTextRC(3, 2, "42");
  g.setTextRC(4, 4, "last");
  g.SetSelection(1, 1, 1, 256);
  g.SetFont("Arial", 12, true, false, false, false, ui::rgb(192, 0, 0));
  g.setColWidth(2, 2560);  // 10 characters
  g.setColHidden(3, true);
  g.SetRowHeight(3, 3, 600);

  fs::path file = dir / "Report.XLS";
  g.Write(file.string(), 4);
  ASSERT_TRUE(fs::exists(file));

  std::string sheet = unzip(file, "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(sheet.empty());
  EXPECT_NE(cellXml(sheet, "A1").find("<t>Code</t>"), std::string::npos) << cellXml(sheet, "A1");
  EXPECT_NE(cellXml(sheet, "B1").find("Caf\xc3\xa9 &amp; &lt;Co&gt;"), std::string::npos);
  EXPECT_NE(cellXml(sheet, "B2").find("<v>1234.5</v>"), std::string::npos) << cellXml(sheet, "B2");
  EXPECT_NE(cellXml(sheet, "C2").find("<v>-12</v>"), std::string::npos);
  EXPECT_NE(cellXml(sheet, "D2").find("<t>007</t>"), std::string::npos);
  EXPECT_NE(cellXml(sheet, "A3").find("<t>15/03/2001</t>"), std::string::npos);
  EXPECT_NE(cellXml(sheet, "B3").find("<v>42</v>"), std::string::npos);
  EXPECT_NE(cellXml(sheet, "D4").find("<t>last</t>"), std::string::npos);
  EXPECT_NE(sheet.find("<col min=\"2\" max=\"2\" width=\"10.7"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<col min=\"3\" max=\"3\" width=\"9.7"), std::string::npos);
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<col min=\"3\" max=\"3\"[^>]*hidden=\"1\"")));
  EXPECT_TRUE(
      std::regex_search(sheet, std::regex("<row r=\"3\"[^>]*ht=\"30\"[^>]*customHeight=\"1\"")));

  std::string styles = unzip(file, "xl/styles.xml");
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
  EXPECT_NE(styles.find("rgb=\"FFC00000\""), std::string::npos);
  EXPECT_NE(styles.find("#,##0.00"), std::string::npos);  // the number shows as its text did
  EXPECT_NE(styles.find("(0.00)"), std::string::npos);

  // The row-1 cells carry the bold red style; BHP does not.
  std::smatch s1, s2;
  std::string a1 = cellXml(sheet, "A1"), a2 = cellXml(sheet, "A2");
  ASSERT_TRUE(std::regex_search(a1, s1, std::regex("s=\"(\\d+)\"")));
  EXPECT_TRUE(!std::regex_search(a2, s2, std::regex("s=\"(\\d+)\"")) || s2[1] != s1[1]);
}

TEST_F(Workbook, OpensInLibreOfficeAsItShows) {
  if (!outsideProgram("soffice")) GTEST_SKIP() << "no LibreOffice";
  Report f;
  f.SS1.setMaxRow(2);
  f.SS1.setMaxCol(2);
  f.SS1.setTextRC(1, 1, "Code");
  f.SS1.setTextRC(2, 2, "1,234.50");
  fs::path file = dir / "book.xlsx";
  f.SS1.Write(file.string(), 4);
  // The cells as shown (the last "true"), comma-separated and quoted where needed, in UTF-8.
  std::string cmd =
      "cd '" + dir.string() + "' && HOME='" + dir.string() +
      "' soffice --headless --convert-to "
      "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true' book.xlsx >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(dir / "book.csv", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "Code,\n,\"1,234.50\"\n");
}

TEST_F(Workbook, FailuresAreRaisedAndLeaveTheOldFileAlone) {
  Report f;
  f.SS1.setTextRC(1, 1, "new");
  EXPECT_EQ(errorNumber([&] { f.SS1.Write((dir / "missing" / "a.xlsx").string(), 4); }), 76);
  fs::create_directories(dir / "taken.xlsx");
  EXPECT_EQ(errorNumber([&] { f.SS1.Write((dir / "taken.xlsx").string(), 4); }), 75);
  EXPECT_EQ(errorNumber([&] { f.SS1.Write((dir / "a.csv").string(), 1); }), 5);

  // A good write replaces the old file whole and leaves no work file behind (the folder's lock
  // file, which every save there takes, stays). The name is matched without regard to case:
  // "OLD.XLS" replaces "old.xls".
  fs::path file = dir / "old.xls";
  std::ofstream(file) << "old";
  f.SS1.Write((dir / "OLD.XLS").string(), 4);
  EXPECT_NE(unzip(file, "xl/worksheets/sheet1.xml").find("<t>new</t>"), std::string::npos);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir))
    entries += e.path().filename() != "taken.xlsx" && e.path().filename() != ".journal.lock";
  EXPECT_EQ(entries, 1);
}

// A workbook's name the file system takes is never refused for the length of its work copy's
// name: one of 248 bytes (255 the most a name may have) is written, and nothing else is left.
TEST_F(Workbook, ANameOf248BytesIsWritten) {
  Report f;
  f.SS1.setTextRC(1, 1, "long");
  const std::string name = std::string(243, 'W') + ".xlsx";
  ASSERT_EQ(name.size(), 248u);
  f.SS1.Write((dir / name).string(), 4);
  EXPECT_NE(unzip(dir / name, "xl/worksheets/sheet1.xml").find("<t>long</t>"), std::string::npos);
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != ".journal.lock") left.insert(e.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>{name});
}

// A link another account made stands under the name, leading nowhere: the workbook is refused
// (as the printer's PDF file is), naming it, and the link stays as it was.
TEST_F(Workbook, ALinkAnotherAccountMadeUnderTheNameIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  Report f;
  f.SS1.setTextRC(1, 1, "new");
  const fs::path book = dir / "Book.xlsx";
  ASSERT_EQ(::symlink((dir / "away.xlsx").c_str(), book.c_str()), 0);
  ASSERT_EQ(::lchown(book.c_str(), 40035, 40035), 0);
  try {
    f.SS1.Write(book.string(), 4);
    ADD_FAILURE() << "written";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_STREQ(e.what(), "Book.xlsx is a link another account made: it is not followed");
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(book)));
  EXPECT_FALSE(fs::exists(dir / "away.xlsx"));
}

// A system without /proc (hidden in a child) writes a workbook as any other: what the library
// wrote by a name reaches the file in place of the old one, lent as the folder lends, and no
// work copy is left beside it.
TEST_F(Workbook, WrittenWhereThereIsNoProc) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to hide /proc";
  const fs::path book = dir / "Book.xlsx";
  {
    std::ofstream old(book);
    old << "old";
  }
  const std::string told = files_test::toldByChild([&]() -> std::string {
    if (const std::string why = files_test::hideProc(); !why.empty()) return why;
    Report f;
    f.SS1.setMaxRow(1);
    f.SS1.setMaxCol(1);
    f.SS1.setTextRC(1, 1, "BHP");
    f.SS1.Write((dir / "BOOK.XLSX").string(), 4);
    return "written";
  });
  EXPECT_EQ(told, "written");
  EXPECT_NE(cellXml(unzip(book, "xl/worksheets/sheet1.xml"), "A1").find("<t>BHP</t>"),
            std::string::npos);
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != ".journal.lock") names.insert(e.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"Book.xlsx"});
}

// The headings the window shows stand above the sheet's rows: one row, or two where a heading
// runs over two lines (a heading of one line then stands over its figures); the rows, their
// heights and the hidden columns move down with them, and the headings stay in view.
TEST_F(Workbook, TheColumnHeadingsShownStandAboveTheRows) {
  Report f;
  ui::Grid& g = f.SS1;
  g.setMaxRow(2);
  g.setMaxCol(5);
  g.setColText(1, "ASX\r\nCode");
  g.setColText(2, "Name");
  g.setColText(3, " Total \r\n$ ");
  g.setColText(4, "Note");
  g.setColHidden(4, true);
  g.setColText(5, "");
  g.setTextRC(1, 1, "BHP");
  g.setTextRC(1, 3, "1,234.50");
  g.setTextRC(2, 2, "last");
  g.SetRowHeight(2, 2, 600);
  const fs::path file = dir / "Family CSTAT.XLS";
  g.Write(file.string(), 4);
  const std::string sheet = unzip(file, "xl/worksheets/sheet1.xml");
  const struct {
    const char* ref;
    const char* text;
  } cells[] = {{"A1", "<t>ASX</t>"},   {"A2", "<t>Code</t>"},   {"B2", "<t>Name</t>"},
               {"C1", "<t>Total</t>"}, {"C2", "<t>$</t>"},      {"D2", "<t>Note</t>"},
               {"A3", "<t>BHP</t>"},   {"C3", "<v>1234.5</v>"}, {"B4", "<t>last</t>"}};
  for (const auto& c : cells)
    EXPECT_NE(cellXml(sheet, c.ref).find(c.text), std::string::npos) << c.ref << " " << sheet;
  for (const char* none : {"B1", "D1", "E1", "E2"}) EXPECT_EQ(cellXml(sheet, none), "") << none;
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<row r=\"4\"[^>]*ht=\"30\"")));
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<col min=\"4\" max=\"4\"[^>]*hidden=\"1\"")));
  EXPECT_NE(sheet.find("<pane ySplit=\"2\" topLeftCell=\"A3\""), std::string::npos) << sheet;

  // Headings of one line take one row.
  g.setColText(1, "Code");
  g.setColText(3, "Total $");
  g.Write(file.string(), 4);
  const std::string one = unzip(file, "xl/worksheets/sheet1.xml");
  EXPECT_NE(cellXml(one, "A1").find("<t>Code</t>"), std::string::npos) << one;
  EXPECT_NE(cellXml(one, "A2").find("<t>BHP</t>"), std::string::npos) << one;

  // No heading row where the window shows none: the strip hidden, or left at its letters.
  Report plain;
  plain.SS1.setTextRC(1, 1, "BHP");
  plain.SS1.setColText(2, "");
  const fs::path letters = dir / "letters.XLS";
  plain.SS1.Write(letters.string(), 4);
  EXPECT_NE(cellXml(unzip(letters, "xl/worksheets/sheet1.xml"), "A1").find("<t>BHP</t>"),
            std::string::npos);
  g.setShowColHeading(false);
  g.Write(file.string(), 4);
  const std::string hidden = unzip(file, "xl/worksheets/sheet1.xml");
  EXPECT_NE(cellXml(hidden, "A1").find("<t>BHP</t>"), std::string::npos) << hidden;
  EXPECT_EQ(hidden.find("<pane"), std::string::npos);
}

namespace {

// A reader's run at a folder while the program writes there: every entry it lists, it tries to
// open for writing, until `stop` is there. Answers the names it won a descriptor to write with.
std::string tryEveryEntry(const std::string& folder, const std::string& stop) {
  std::set<std::string> won;
  for (unsigned spins = 1;; ++spins) {
    if (spins % 16 == 0 && ::access(stop.c_str(), F_OK) == 0) break;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return "cannot list";
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const int fd = ::open((folder + name).c_str(),
                            O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        won.insert(name[0] == '.' ? "a hidden file" : name);
      }
    }
    ::closedir(d);
  }
  std::string told;
  for (const std::string& name : won) told += (told.empty() ? "won " : ", ") + name;
  return told.empty() ? "none won" : told;
}

}  // namespace

// Accounts that may not write the folder (a reader of its group in a 2750 folder, an account
// outside the group in a 2775 one) keep trying to open for writing every entry they see there
// while its owner, under umask 000, writes workbooks into it: the workbook library's work file is
// its maker's alone until it is lent what the folder lends, so none wins a descriptor, and each
// workbook ends as the folder lends it.
TEST(WorkbookLending, NoReaderWinsTheWorkFileAndTheWorkbookEndsLent) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make accounts";
  files_test::SystemAccounts made;
  const gid_t G = made.group("g"), Go = made.group("go"), Gn = made.group("gn");
  const uid_t O = made.user("o", Go, {G}), A = made.user("a", G), N = made.user("n", Gn);
  const fs::path base = fs::temp_directory_path() /
                        ("grid_xlsx_lending_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
  const struct {
    const char* what;
    mode_t folder;
    uid_t reader;
    mode_t lent;
  } rows[] = {{"2750, a reader of the group", 02750, A, 0640},
              {"2775, an account outside the group", 02775, N, 0664}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = (base / (std::to_string(row.folder) + "/")).string();
    const std::string stop = (base / ("stop" + std::to_string(row.folder))).string();
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::chown(folder.c_str(), O, G), 0);
    ASSERT_EQ(::chmod(folder.c_str(), row.folder), 0);
    files_test::ChildAtWork reader([&] { return tryEveryEntry(folder, stop); },
                                   files_test::SystemAccounts::as(row.reader, 022), 120);
    files_test::ChildAtWork maker(
        [&] {
          Report f;
          f.SS1.setMaxRow(3000);
          f.SS1.setMaxCol(6);
          for (int r = 1; r <= 3000; ++r)
            for (int c = 1; c <= 6; ++c)
              f.SS1.setTextRC(r, c, c % 2 ? "Text " + std::to_string(r) : std::to_string(r * c));
          for (int k = 0; k < 20; ++k) f.SS1.Write(folder + "Book.xlsx", 4);
          return std::string("written");
        },
        files_test::SystemAccounts::as(O, 000), 120);
    EXPECT_EQ(maker.told(), "written");
    std::ofstream(stop) << "";
    EXPECT_EQ(reader.told(), "none won");
    struct stat st {};
    ASSERT_EQ(::stat((folder + "Book.xlsx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, row.lent);
    EXPECT_EQ(st.st_gid, G);
    EXPECT_NE(cellXml(unzip(folder + "Book.xlsx", "xl/worksheets/sheet1.xml"), "B3000")
                  .find("<v>6000</v>"),
              std::string::npos);
    // Nothing of the library's work is left beside it.
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
    left.erase(".journal.lock");
    EXPECT_EQ(left, std::set<std::string>{"Book.xlsx"});
  }
  fs::remove_all(base);
}
