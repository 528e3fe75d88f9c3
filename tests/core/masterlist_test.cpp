#include "core/masterlist.h"

#include <gtest/gtest.h>

#include "core/master_image.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "core/state.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace core {
namespace {

using files_test::writeBytes;

struct MasterFixture : ::testing::Test {
  files_test::TempFolder temp;
  State state;
  MasterFixture() {
    state.SystemFolder = temp.dir();
    writeBytes(temp / "ZerbName.Mas", core_test::MasterListBytes());
    writeBytes(temp / "ZerbName.idx", core_test::kMasterIndex);
  }
  void lookUp(std::string& code, std::string& cls, std::string& name, std::int64_t start) {
    InitMasterTable();
    ReadMasterEntry(state, code, cls, name, start);
  }
};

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
  EXPECT_EQ(Unscramble(" .,-&'"), " .,-&'");
  // A record of the maker's list, unscrambled: a different table reads another list.
  EXPECT_EQ(Unscramble("DMQBMMCElnQKHEKl TF GM. g-#eOS Y"), "X9a099Wesfarmers Z1 q9. 2-#bY7 k");
}

TEST_F(MasterFixture, FindsTheNameAndClassOfACode) {
  EXPECT_EQ(files_test::readBytes(temp / "ZerbName.Mas").size(), 7u * 62u);
  std::string code = " abc ", cls, name;
  lookUp(code, cls, name, 2);
  EXPECT_EQ(code, "ABC");
  EXPECT_EQ(cls, "007");
  EXPECT_EQ(name, "A.B.C. Holdings (NZ)");
}

TEST_F(MasterFixture, TheStoredNameIsScrambled) {
  EXPECT_EQ(files_test::readBytes(temp / "ZerbName.Mas").find("Wesfarmers"), std::string::npos);
}

TEST_F(MasterFixture, SearchStopsAtTheEndOfTheLettersBlockUnlessDataEntryIsOpen) {
  std::string code = "wes", cls = "old", name = "old";
  lookUp(code, cls, name, 1);  // record 1 starts with "1": a different letter
  EXPECT_EQ(code, "WES");
  EXPECT_EQ(cls, "");
  EXPECT_EQ(name, "");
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
  auto index = ReadMasterIndex(state);
  EXPECT_EQ(index[0], 2);
  EXPECT_EQ(index[1], 4);
  EXPECT_EQ(index[2], 6);
  EXPECT_EQ(index[22], 7);
  EXPECT_EQ(index[25], 0);
  writeBytes(temp / "ZerbName.idx", "1x,abc,,70000");
  index = ReadMasterIndex(state);
  EXPECT_EQ(index[0], 1);
  EXPECT_EQ(index[1], 0);
  EXPECT_EQ(index[3], 70000);
  writeBytes(temp / "ZerbName.idx", std::string(26, ','));
  EXPECT_THROW(ReadMasterIndex(state), rt::Error);
  std::filesystem::remove(temp / "ZerbName.idx");
  EXPECT_EQ(ReadMasterIndex(state), (std::array<std::int64_t, 26>{}));
}

// The codes list's grid: code, name, class.
struct Rows : MasterListRows {
  std::vector<std::array<std::string, 3>> cells;
  int rowCount() const override { return static_cast<int>(cells.size()); }
  std::string text(int row, int col) const override { return cells.at(row - 1).at(col - 1); }
  void setText(int row, int col, const std::string& t) override {
    cells.at(row - 1).at(col - 1) = t;
  }
};

TEST_F(MasterFixture, UpdateOnlyMissing) {
  Rows rows;
  rows.cells = {{"abc", "", ""},    {"AMP", "Mine", ""}, {"BHP", "Mine", "001"},
                {"WES", "", "002"}, {"1AL", "", ""},     {"ZZZ", "", ""},
                {"  ", "", ""},     {"AXX", "", ""},     {"BXB", "", ""}};
  std::vector<int> seen;
  EXPECT_EQ(UpdateFromMasterList(state, rows, true, [&](int r) { seen.push_back(r); }),
            MasterUpdateResult::Done);
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(rows.cells[0], (std::array<std::string, 3>{"abc", "A.B.C. Holdings (NZ)", "007"}));
  EXPECT_EQ(rows.cells[1], (std::array<std::string, 3>{"AMP", "Mine", "120"}));
  EXPECT_EQ(rows.cells[2], (std::array<std::string, 3>{"BHP", "Mine", "001"}));
  EXPECT_EQ(rows.cells[3], (std::array<std::string, 3>{"WES", "Wesfarmers", "002"}));
  EXPECT_EQ(rows.cells[4], (std::array<std::string, 3>{"1AL", "One Alpha Ltd", "045"}));
  EXPECT_EQ(rows.cells[5], (std::array<std::string, 3>{"ZZZ", "", ""}));  // letter not indexed
  EXPECT_EQ(rows.cells[7], (std::array<std::string, 3>{"AXX", "", ""}));
  EXPECT_EQ(rows.cells[8], (std::array<std::string, 3>{"BXB", "Brambles", "ab"}));
}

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
  writeBytes(temp / "ZerbName.idx", std::string(30, ','));
  EXPECT_EQ(UpdateFromMasterList(state, rows, true), MasterUpdateResult::Problem);
  std::filesystem::remove(temp / "ZerbName.idx");
  std::filesystem::remove(temp / "ZerbName.Mas");
  EXPECT_EQ(UpdateFromMasterList(state, rows, true), MasterUpdateResult::NoMasterList);
  EXPECT_EQ(MasterMissingMessage(state).text,
            "There is no master list (ZerbName.Mas) in " + temp.dir() +
                "folder \r\nEither download a current file from the ZERB web page or ring ZERB ");
  EXPECT_EQ(rows.cells[0], (std::array<std::string, 3>{"AMP", "", ""}));
}

}  // namespace
}  // namespace core
