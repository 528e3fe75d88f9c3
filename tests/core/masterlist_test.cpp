/*
 * Checks reading, searching, updating and building of the master list, a file of 62-byte records
 * whose class and name are scrambled, and of its letter index. The fixture tests write both files
 * into a temporary folder, point the state at it and look codes up from a record number, as the
 * update does from the index. InitMasterTable builds the shared character table and runs before a
 * test unscrambles or reads a record directly. The building tests go the other way, from plain
 * entries to bytes, and the last one sends the supplied table through parser, builder, index and
 * search.
 */
#include "core/masterlist.h"

#include <gtest/gtest.h>

#include "core/master_image.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace core {
namespace {

using files_test::writeBytes;

// Each test gets a fresh fixture from gtest, and with it its own folder and state, so a test may
// overwrite or remove the two files, or set the open form, without touching the next one.
struct MasterFixture : ::testing::Test {
  files_test::TempFolder temp;
  State state;
  MasterFixture() {
    state.SystemFolder = temp.dir();
    writeBytes(temp / "ZerbName.Mas", core_test::MasterListBytes());
    writeBytes(temp / "ZerbName.idx", core_test::kMasterIndex);
  }
  // All three strings go in and come back, so callers preset them to tell a cleared output from an
  // untouched one. The start is a record number counted from 1, as in the letter index.
  void lookUp(std::string& code, std::string& cls, std::string& name, std::int64_t start) {
    InitMasterTable();
    ReadMasterEntry(state, code, cls, name, start);
  }
};

// A result of 0 marks a byte outside the table. The test on c < 128 keeps out letters that a
// locale might add above ASCII, and 62 distinct results are the 10 digits and 26 letters in two
// cases.
TEST(MasterTable, MapsDigitsAndLettersOnly) {
  InitMasterTable();
  std::set<int> seen;
  for (int c = 0; c < 256; ++c) {
    const bool alnum = std::isalnum(c) && c < 128;
    EXPECT_EQ(MasterChar(c) != 0, alnum) << c;
    if (alnum) {
      EXPECT_TRUE(std::isalnum(MasterChar(c)));
      seen.insert(MasterChar(c));
    }
  }
  EXPECT_EQ(seen.size(), 62u);
  // Characters outside the table pass through as they are, so blanks and punctuation stay readable
  // in the stored bytes.
  EXPECT_EQ(Unscramble(" .,-&'"), " .,-&'");
  // A record of the maker's list, unscrambled: a different table reads another list.
  EXPECT_EQ(Unscramble("DMQBMMCElnQKHEKl TF GM. g-#eOS Y"), "X9a099Wesfarmers Z1 q9. 2-#bY7 k");
}

// Every digit and letter is stored as one other digit or letter and read back as itself: the
// writer's direction is the reader's table backwards, with no two characters stored alike.
TEST(MasterTable, IsOneToOneOverTheDigitsAndLetters) {
  InitMasterTable();
  const std::string alnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // Two sets, one for each direction: 62 different stored characters show that the writer merges
  // none, and 62 different plain ones show the same of the reader.
  std::set<char> stored, plain;
  for (char c : alnum) {
    const std::string s = Scramble(std::string(1, c));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NE(alnum.find(s[0]), std::string::npos) << c;
    stored.insert(s[0]);
    plain.insert(static_cast<char>(MasterChar(static_cast<unsigned char>(c))));
    EXPECT_EQ(Unscramble(s), std::string(1, c));
  }
  EXPECT_EQ(stored.size(), 62u);
  EXPECT_EQ(plain.size(), 62u);
}

// A record scrambled by hand through the table documented in core/masterlist.h (each plain
// character found in its lower row and replaced by the one above it):
//   class "052"           0>B 5>2 2>g                                 "B2g"
//   name "Qantas Airways" Q>8 a>Q n>z t>X a>Q s>l, A>h i>I r>K w>7 a>Q y>6 s>l
//                                                                     "8QzXQl hIK7Q6l"
TEST(MasterTable, ReadsAndWritesARecordScrambledByHand) {
  // Code 6, unread bytes 3, class 3, name 35 and 15 more make 62. The name has 14 characters, so
  // 21 blanks fill its field.
  const std::string stored = "QAN   " + std::string("   ") + "B2g" + "8QzXQl hIK7Q6l" +
                             std::string(35 - 14, ' ') + std::string(15, ' ');
  ASSERT_EQ(stored.size(), kMasterRecordLength);
  InitMasterTable();
  const MasterListRecord r = MasterListRecord::read(stored);
  EXPECT_EQ(r.Code, "QAN   ");
  EXPECT_EQ(r.IndClass, "052");
  EXPECT_EQ(rt::trim(r.Name), "Qantas Airways");
  EXPECT_EQ(r.write(), stored);
}

TEST_F(MasterFixture, FindsTheNameAndClassOfACode) {
  // Seven records of 62 bytes. A blank lost from one of the image's strings would shift each
  // record after it, so the size is checked before the search.
  EXPECT_EQ(files_test::readBytes(temp / "ZerbName.Mas").size(), 7u * 62u);
  // The code is trimmed and upper-cased for the search and handed back in that form.
  std::string code = " abc ", cls, name;
  lookUp(code, cls, name, 2);
  EXPECT_EQ(code, "ABC");
  EXPECT_EQ(cls, "007");
  EXPECT_EQ(name, "A.B.C. Holdings (NZ)");
}

TEST_F(MasterFixture, TheStoredNameIsScrambled) {
  EXPECT_EQ(files_test::readBytes(temp / "ZerbName.Mas").find("Wesfarmers"), std::string::npos);
}

// Without the data entry form, a record whose first character differs from the code's ends the
// search. A search that read records and found nothing blanks the class and name.
TEST_F(MasterFixture, SearchStopsAtTheEndOfTheLettersBlockUnlessDataEntryIsOpen) {
  std::string code = "wes", cls = "old", name = "old";
  lookUp(code, cls, name, 1);  // record 1 starts with "1": a different letter
  EXPECT_EQ(code, "WES");
  EXPECT_EQ(cls, "");
  EXPECT_EQ(name, "");
  // With this form open the same search goes on past other first letters, from record 1 to WES in
  // record 7.
  state.OpenFormName = "PFData";
  lookUp(code, cls, name, 1);
  EXPECT_EQ(name, "Wesfarmers");
  name = "old";
  state.OpenFormName = "pfdata";  // names are found without regard to case
  lookUp(code, cls, name, 1);
  EXPECT_EQ(name, "Wesfarmers");
  state.OpenFormName.clear();
  code = "AXX";
  lookUp(code, cls, name, 2);  // passes AMP, stops at BHP
  EXPECT_EQ(name, "");
}

// Three cases differ in how much is left alone. A blank code changes nothing, a start past the
// last record still upper-cases the code but keeps class and name, and a missing list leaves even
// the code as given.
TEST_F(MasterFixture, LeavesTheOutputsAloneWhenNothingCanBeLookedUp) {
  std::string cls = "c", name = "n";
  std::string code = "  ";
  lookUp(code, cls, name, 1);
  EXPECT_EQ(code, "  ");
  code = "wes";
  lookUp(code, cls, name, 8);  // beyond the last record
  EXPECT_EQ(code, "WES");
  EXPECT_EQ(cls + name, "cn");
  std::filesystem::remove(temp / "ZerbName.Mas");
  code = "wes";
  lookUp(code, cls, name, 1);
  EXPECT_EQ(code + cls + name, "wescn");
}

TEST_F(MasterFixture, TheLetterIndex) {
  // Blanks around a number do not count and the second line is not read. The fixture's line has 23
  // numbers, A to W, so X, Y and Z stay 0.
  auto index = ReadMasterIndex(state);
  EXPECT_EQ(index[0], 2);
  EXPECT_EQ(index[1], 4);
  EXPECT_EQ(index[2], 6);
  EXPECT_EQ(index[22], 7);
  EXPECT_EQ(index[25], 0);
  // Text after leading digits is dropped, so "1x" gives 1, while "abc" gives 0. The empty third
  // entry keeps its place, which makes 70000 the entry of D.
  writeBytes(temp / "ZerbName.idx", "1x,abc,,70000");
  index = ReadMasterIndex(state);
  EXPECT_EQ(index[0], 1);
  EXPECT_EQ(index[1], 0);
  EXPECT_EQ(index[3], 0);  // past any master list's records
  // Commas past the 26th number only move on; a 27th entry's text is a problem.
  const std::string numbers =
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26";
  for (const char* tail : {",", ", , ,", ",,,,  ", ""}) {
    writeBytes(temp / "ZerbName.idx", numbers + tail + "\r\n");
    index = ReadMasterIndex(state);
    EXPECT_EQ(index[0], 1) << tail;
    EXPECT_EQ(index[25], 26) << tail;
  }
  // Thirty commas hold no text at all, so the result is 26 zeros and not an error.
  writeBytes(temp / "ZerbName.idx", std::string(30, ','));
  EXPECT_EQ(ReadMasterIndex(state), (std::array<std::int64_t, 26>{}));
  // Any text after the 26th number is refused, even a 0 and even when empty entries come before
  // it.
  for (const char* tail : {",27", ",,x", ", ,0"}) {
    writeBytes(temp / "ZerbName.idx", numbers + tail);
    EXPECT_THROW(ReadMasterIndex(state), rt::Error) << tail;
  }
  // A missing index reads like an empty one: no letter has a start.
  std::filesystem::remove(temp / "ZerbName.idx");
  EXPECT_EQ(ReadMasterIndex(state), (std::array<std::int64_t, 26>{}));
}

// The codes list's grid: code, name, class.
struct Rows : MasterListRows {
  std::vector<std::array<std::string, 3>> cells;
  int rowCount() const override { return static_cast<int>(cells.size()); }
  // Rows and columns count from 1 here and from 0 in the vectors. The at() calls throw on a row or
  // column outside the grid, so a wrong number from the update fails the test.
  std::string text(int row, int col) const override { return cells.at(row - 1).at(col - 1); }
  void setText(int row, int col, const std::string& t) override {
    cells.at(row - 1).at(col - 1) = t;
  }
};

// Name and class are judged separately: an empty cell is filled from the list and a filled one is
// kept, as AMP and WES show from opposite sides.
TEST_F(MasterFixture, UpdateOnlyMissing) {
  Rows rows;
  rows.cells = {{"abc", "", ""},    {"AMP", "Mine", ""}, {"BHP", "Mine", "001"},
                {"WES", "", "002"}, {"1AL", "", ""},     {"ZZZ", "", ""},
                {"  ", "", ""},     {"AXX", "", ""},     {"BXB", "", ""}};
  std::vector<int> seen;
  EXPECT_EQ(UpdateFromMasterList(state, rows, true, [&](int r) { seen.push_back(r); }),
            MasterUpdateResult::Done);
  // The callback runs once for each of the nine rows, including the blank one and the one with
  // nothing missing.
  EXPECT_EQ(seen.size(), 9u);
  // The code cell keeps its lower case; only the lookup works on the upper-cased form.
  EXPECT_EQ(rows.cells[0], (std::array<std::string, 3>{"abc", "A.B.C. Holdings (NZ)", "007"}));
  EXPECT_EQ(rows.cells[1], (std::array<std::string, 3>{"AMP", "Mine", "120"}));
  EXPECT_EQ(rows.cells[2], (std::array<std::string, 3>{"BHP", "Mine", "001"}));
  EXPECT_EQ(rows.cells[3], (std::array<std::string, 3>{"WES", "Wesfarmers", "002"}));
  // No letter entry covers a code that begins with a digit, yet it is found, as record 1.
  EXPECT_EQ(rows.cells[4], (std::array<std::string, 3>{"1AL", "One Alpha Ltd", "045"}));
  EXPECT_EQ(rows.cells[5], (std::array<std::string, 3>{"ZZZ", "", ""}));  // letter not indexed
  EXPECT_EQ(rows.cells[7], (std::array<std::string, 3>{"AXX", "", ""}));
  // The stored class is "ab " and arrives trimmed. It fills an empty cell although it is no
  // number.
  EXPECT_EQ(rows.cells[8], (std::array<std::string, 3>{"BXB", "Brambles", "ab"}));
}

// Filled cells are now replaced, but only by something usable. AMP takes both values, BXB keeps
// 002 against the listed "ab", CBA keeps both against a blank name and class 000, and AXX is not
// in the list.
TEST_F(MasterFixture, UpdateAll) {
  Rows rows;
  rows.cells = {{"AMP", "Mine", "001"},
                {"BXB", "Mine", "002"},
                {"CBA", "Bank", "003"},
                {"AXX", "Keep", "004"}};
  EXPECT_EQ(UpdateFromMasterList(state, rows, false), MasterUpdateResult::Done);
  EXPECT_EQ(rows.cells[0], (std::array<std::string, 3>{"AMP", "AMP Limited", "120"}));
  EXPECT_EQ(rows.cells[1], (std::array<std::string, 3>{"BXB", "Brambles", "002"}));
  EXPECT_EQ(rows.cells[2], (std::array<std::string, 3>{"CBA", "Bank", "003"}));
  EXPECT_EQ(rows.cells[3], (std::array<std::string, 3>{"AXX", "Keep", "004"}));
}

TEST_F(MasterFixture, UpdateFailures) {
  Rows rows;
  rows.cells = {{"AMP", "", ""}};
  // After 26 commas the "1" is a 27th entry, which the index reader refuses with an error; the
  // update turns that into a result.
  writeBytes(temp / "ZerbName.idx", std::string(26, ',') + "1");
  EXPECT_EQ(UpdateFromMasterList(state, rows, true), MasterUpdateResult::Problem);
  // The bad index goes too, so that the absent list is what remains to report.
  std::filesystem::remove(temp / "ZerbName.idx");
  std::filesystem::remove(temp / "ZerbName.Mas");
  EXPECT_EQ(UpdateFromMasterList(state, rows, true), MasterUpdateResult::NoMasterList);
  EXPECT_EQ(MasterMissingMessage(state).text,
            "There is no master list (ZerbName.Mas) in " + temp.dir() +
                "folder \r\nEither download a current file from the ZERB web page or ring ZERB ");
  // Neither failure has written to the grid.
  EXPECT_EQ(rows.cells[0], (std::array<std::string, 3>{"AMP", "", ""}));
}

// ---- making the list

// The maker's records above, written by us: the bytes no reader looks at are blanks. The
// entries are given out of code order and with classes short of three digits.
TEST(MakeMasterList, WritesTheRecordsInCodeOrderAndTheirLetterIndex) {
  const MasterListFiles made = MakeMasterList({{"WES", "Wesfarmers", ""},
                                               {"1AL", "One Alpha Ltd", "45"},
                                               {"BHP", "BHP Group", "030"},
                                               {"ABC", "A.B.C. Holdings (NZ)", "7"}});
  // Short classes are padded with zeros before scrambling: "45" becomes 045 and is stored as
  // "Bw2", "7" becomes 007 and is stored as "BBS". An empty class stays three blanks.
  EXPECT_EQ(made.list,
            "1AL      Bw2rzE hcaLQ pXU                                     "
            "ABC      BBSh.A.W. 1VcUIztl (3T)                              "
            "BHP      BkBA1j ZKVya                                         "
            "WES         CElnQKHEKl                                        ");
  // Sorted, the records are 1AL, ABC, BHP and WES, so A starts at 2, B at 3 and W at 4. 1AL has no
  // entry, and letters without a code get 0.
  EXPECT_EQ(made.index, "2,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0\r\n");
  InitMasterTable();
  // WES is the fourth record, so it begins at byte 3 * 62 = 186.
  const MasterListRecord wes = MasterListRecord::read(made.list.substr(3 * 62, 62));
  EXPECT_EQ(wes.Code, "WES   ");
  EXPECT_EQ(wes.IndClass, "   ");
  EXPECT_EQ(rt::trim(wes.Name), "Wesfarmers");
  EXPECT_EQ(wes.write(), made.list.substr(3 * 62, 62));
}

// Lookups upper-case the code, so a stored "bhp" could not match. Codes beginning with a digit are
// searched from record 1 and the search ends at another first character, so 2BE behind 1AL would
// not be reached.
TEST(MakeMasterList, RefusesWhatTheReadersWouldMisread) {
  const std::string name35(35, 'N');
  const struct {
    const char* why;
    std::vector<MasterEntry> entries;
  } cases[] = {
      {"blank code", {{"", "Name", ""}}},
      {"lower case", {{"bhp", "Name", ""}}},
      {"seven characters", {{"ABCDEFG", "Name", ""}}},
      {"a blank inside", {{"AB C", "Name", ""}}},
      {"twice", {{"BHP", "One", ""}, {"BHP", "Two", ""}}},
      {"blank name", {{"BHP", "", ""}}},
      {"36 characters", {{"BHP", name35 + "N", ""}}},
      {"control character", {{"BHP", "BHP\tGroup", ""}}},
      {"class of letters", {{"BHP", "Name", "0a1"}}},
      {"class of four digits", {{"BHP", "Name", "1234"}}},
      {"digits with two first characters", {{"1AL", "One", ""}, {"2BE", "Two", ""}}},
  };
  for (const auto& c : cases)
    EXPECT_THROW(MakeMasterList(c.entries), std::invalid_argument) << c.why;
  // The limits themselves are kept.
  const MasterListFiles made = MakeMasterList(
      {{"ABCDEF", name35, "999"}, {"1AL", "One", ""}, {"1BE", "Two", ""}});
  // 1AL and 1BE are accepted together because they share their first character, which keeps them
  // in one block from record 1.
  EXPECT_EQ(made.list.size(), 3u * 62u);
}

TEST(MakeMasterList, ReadsTheTable) {
  // Covers a note containing bars, empty and blank lines, both line endings, blanks around fields,
  // a missing class, and a last line with an empty class and no line end.
  const std::string text =
      "# a note | with | bars\r\n"
      "\r\n"
      "BHP | BHP GROUP LTD\r\n"
      "  ABC|A.B.C. HOLDINGS (NZ)|  7  \n"
      "   \n"
      "CBA|COMMONWEALTH BANK OF AUSTRALIA|";
  EXPECT_EQ(ParseMasterTable(text), (std::vector<MasterEntry>{
                                        {"BHP", "BHP GROUP LTD", ""},
                                        {"ABC", "A.B.C. HOLDINGS (NZ)", "7"},
                                        {"CBA", "COMMONWEALTH BANK OF AUSTRALIA", ""},
                                    }));
  for (const char* bad : {"# note\nBHP\n", "# note\nBHP|BHP GROUP|001|x\n"}) {
    try {
      ParseMasterTable(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).rfind("line 2:", 0), 0u) << e.what();
    }
  }
}

// The list supplied with the program, made from its table and read back as the update reads
// it: every company is found from its letter's first record with the table's name.
TEST(SuppliedMasterList, ReadsBackAsTheTable) {
  const auto entries = ParseMasterTable(files::readFile(ZERB_SOURCE_DIR "/data/master_list.txt"));
  // Stops here if the table came out short, since the loop below would pass on an empty one
  // without checking anything.
  ASSERT_GE(entries.size(), 200u);
  files_test::TempFolder temp;
  State state;
  state.SystemFolder = temp.dir();
  const MasterListFiles made = MakeMasterList(entries);
  writeBytes(temp / "ZerbName.Mas", made.list);
  writeBytes(temp / "ZerbName.idx", made.index);
  InitMasterTable();
  const auto index = ReadMasterIndex(state);
  for (const MasterEntry& e : entries) {
    // As the codes list keeps names: upper case, whole within its 30 characters.
    EXPECT_LE(e.name.size(), 30u) << e.code;
    EXPECT_EQ(rt::upper(e.name), e.name) << e.code;
    EXPECT_EQ(e.industryClass, "") << e.code << ": no class table is supplied";
    // The class starts as "x" so that the blank expected below must have been written by the
    // lookup.
    std::string code = e.code, cls = "x", name;
    const char first = e.code[0];
    // Each letter starts at its index entry and any other first character at record 1, the block
    // the builder keeps for codes that begin with a digit.
    ReadMasterEntry(state, code, cls, name, first >= 'A' && first <= 'Z' ? index[first - 'A'] : 1);
    EXPECT_EQ(name, e.name) << e.code;
    EXPECT_EQ(cls, "") << e.code;
  }
  // Some well-known companies, as the table gives them at its date.
  std::string code = "cba", cls, name;
  ReadMasterEntry(state, code, cls, name, index['C' - 'A']);
  EXPECT_EQ(name, "COMMONWEALTH BANK OF AUSTRALIA");
  code = "ZZZZ";
  // The old name must be gone afterwards: an unlisted code blanks it.
  name = "old";
  ReadMasterEntry(state, code, cls, name, index['Z' - 'A']);
  EXPECT_EQ(name, "");
}

}  // namespace
}  // namespace core
