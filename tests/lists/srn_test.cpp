/*
 * Checks how the list of codes and S.R.N numbers is written to and read from a file of
 * fixed-length records, sorted, copied into the trading file and printed. The file tests pass the
 * state of a Folders to the functions and compare the bytes they leave with records built by small
 * helpers. The printing tests send pages to a recording device and compare the texts found at
 * exact positions.
 */
#include "lists/srn.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "lists/lists_test_support.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"

namespace lists {
namespace {

using lists_test::Folders;
using lists_test::readBytes;
using lists_test::writeBytes;

// Builds one 48-byte record: the code padded to 6, the number to 13, then 29 zero bytes. Callers
// must cut longer values themselves, since the unsigned subtraction would wrap to a huge length
// and the string would throw.
std::string srnRecord(const std::string& code, const std::string& srn) {
  std::string r = code + std::string(6 - code.size(), ' ') + srn +
                  std::string(13 - srn.size(), ' ');
  return r + std::string(29, '\0');
}

TEST(SrnFile, SavesNonBlankRowsInGridOrder) {
  Folders f;
  // Both fields are trimmed, but only the code is put in upper case. Long values are cut, the code
  // to 6 characters and the number from 14 to 13. A row with a number and no code is kept.
  WriteSrnList(f.state,
               {{" bhp ", " i0012 "}, {"  ", " "}, {"TOOLONGCODE", "12345678901234"}, {"", "X9"}});
  EXPECT_EQ(readBytes(f.path("Growth.SRN")),
            srnRecord("BHP", "i0012") + srnRecord("TOOLON", "1234567890123") + srnRecord("", "X9"));
}

TEST(SrnFile, ReadsTrimmedUpperCaseAndCreatesAMissingFile) {
  Folders f;
  EXPECT_TRUE(ReadSrnList(SrnFilePath(f.state)).empty());
  EXPECT_TRUE(files_test::onDisk(f.path("Growth.SRN")));
  // Reading puts the number in upper case too, which writing does not, and returns a blank record
  // as an empty row. The 7 bytes of "partial" are short of 48 and make no row.
  writeBytes(f.path("Growth.SRN"), srnRecord("bhp", "i12") + srnRecord("", "") + "partial");
  EXPECT_EQ(ReadSrnList(SrnFilePath(f.state)), (std::vector<SrnRow>{{"BHP", "I12"}, {"", ""}}));
}

TEST(SrnSort, DropsBlankRowsAndOrdersByCode) {
  // Codes come back in upper case, numbers as given: x2 stays x2. The row with no code sorts
  // first.
  EXPECT_EQ(SortSrnRows({{"wes", "1"}, {" ", ""}, {"", "3"}, {"BHP", "x2"}, {"anz", "4"}}),
            (std::vector<SrnRow>{{"", "3"}, {"ANZ", "4"}, {"BHP", "x2"}, {"WES", "1"}}));
  // Rows with equal codes are exchanged too.
  EXPECT_EQ(SortSrnRows({{"X", "1"}, {"X", "2"}}), (std::vector<SrnRow>{{"X", "2"}, {"X", "1"}}));
  EXPECT_TRUE(SortSrnRows({{"", ""}, {" ", " "}}).empty());
}

std::string trading(const std::string& status, const std::string& code, const std::string& cert) {
  core::TradingRecord r;
  r.Status = status;
  r.Code = code;
  r.CertNo = cert;
  r.Memo = "memo";
  return r.write();
}

TEST(SrnIntoTrading, TheFirstMatchingRowDecides) {
  Folders f;
  const std::string before = trading(" ", "BHP", "OLD") + trading("X", "anz ", "") +
                             trading(" ", "WES", "KEEP") + trading(" ", "", "") +
                             trading(" ", "CBA", "C1");
  writeBytes(f.path("Growth.Equ"), before + "tail");
  // Codes match whatever their case or outer blanks. The first WES row has a blank number, so KEEP
  // stays and W2 is not tried; CBA.LONGER does not match CBA. CertNo holds 12 characters, so the
  // 13-digit number loses its last.
  const std::vector<SrnRow> rows = {
      {"bhp", " 1234567890123 "}, {" ANZ ", "A9"}, {"WES", " "}, {"WES", "W2"}, {"", "BLANK"},
      {"CBA.LONGER", "C2"}};
  ASSERT_TRUE(AddSrnToTrading(f.state, rows));
  EXPECT_EQ(f.state.TradingRecordCount, 5);
  EXPECT_EQ(readBytes(f.path("Growth.Equ")),
            trading(" ", "BHP", "123456789012") + trading("X", "anz ", "A9") +
                trading(" ", "WES", "KEEP") + trading(" ", "", "BLANK") +
                trading(" ", "CBA", "C1") + "tail");
  const std::string once = readBytes(f.path("Growth.Equ"));
  ASSERT_TRUE(AddSrnToTrading(f.state, rows));
  EXPECT_EQ(readBytes(f.path("Growth.Equ")), once);
}

TEST(SrnIntoTrading, NoTradingFileChangesNothing) {
  Folders f;
  // ReadSrnList creates its missing file; this call returns false and makes none.
  EXPECT_FALSE(AddSrnToTrading(f.state, {{"BHP", "1"}}));
  EXPECT_FALSE(files_test::onDisk(f.path("Growth.Equ")));
}

// The recording printer: a 10-point line is 240 twips high, the printable A4 area 11186 x
// 16118 twips. So the printout's line height is 312, x1..x5 are 1119, 2237, 5593, 6712, 7830.
struct PrintFixture : ::testing::Test {
  Folders f;
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  ui::Printer printer;
  PrintFixture() {
    printer.setDevice(device);
    f.state.PageOrientation = 1;
    f.state.Font2Name = "Arial";
    f.state.Font2Size = "10";
    // A margin of 1 takes the whole printable width or height, while 0 would bring in the
    // defaults.
    f.state.MarginRight = 1;
    f.state.MarginBottom = 1;
  }
  std::vector<std::string> at(const ui::PrintedPage& page, double y) const {
    std::vector<std::string> texts;
    // Comparing y exactly works because the expected positions are whole twips; x is cut to a
    // whole number.
    for (const auto& t : page.texts)
      if (t.y == y) texts.push_back(t.text + "@" + std::to_string(static_cast<int>(t.x)));
    return texts;
  }
};

TEST_F(PrintFixture, TwoEntriesALineUnderTheHeading) {
  PrintSrnList(printer, f.state,
               {{"BHP", "I1"}, {"ANZ", "I2"}, {"", ""}, {"wes longer", "I4"}, {"CBA", "I5"}});
  ASSERT_EQ(device->docs.size(), 1u);
  ASSERT_TRUE(device->docs[0].ended);
  ASSERT_EQ(device->docs[0].pages.size(), 1u);
  const auto& page = device->docs[0].pages[0];
  EXPECT_EQ(at(page, 0),
            (std::vector<std::string>{"ZERB Portfolio Manager@1119", "Page   1@7830"}));
  EXPECT_EQ(at(page, 240), (std::vector<std::string>{"Growth - S.R.N LIST@1119"}));
  EXPECT_EQ(at(page, 1560),
            (std::vector<std::string>{"BHP@1119", "I1@2237", "ANZ@5593", "I2@6712"}));
  EXPECT_EQ(at(page, 1872), (std::vector<std::string>{"wes longer@5593", "I4@6712"}));
  // The last entry has no partner, so single blanks are printed in the right half.
  EXPECT_EQ(at(page, 2184), (std::vector<std::string>{"CBA@1119", "I5@2237", " @5593", " @6712"}));
  EXPECT_TRUE(page.find("ZERB Portfolio Manager")->font.bold);
  EXPECT_FALSE(page.find("BHP")->font.bold);
}

TEST_F(PrintFixture, ALastFullPageStartsAPageWithOnlyTheHeading) {
  // 16118 / 312 = 51 lines; less 22 bottom lines twice leaves entries on lines 5 and 6.
  f.state.BottomMarginLines = 22;
  f.state.Font1Bold = true;
  PrintSrnList(printer, f.state, {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
  const auto& pages = device->docs.at(0).pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(at(pages[0], 1872), (std::vector<std::string>{"C@1119", "3@2237", "D@5593", "4@6712"}));
  EXPECT_EQ(pages[1].textList(), (std::vector<std::string>{"ZERB Portfolio Manager", "Page   2",
                                                           "Growth - S.R.N LIST"}));
  // Font1Bold makes the entries bold, although the fixture sets the font's name and size through
  // the Font2 fields.
  EXPECT_TRUE(pages[0].find("C")->font.bold);
}

// Never set up: the page set-up's default bottom (90 %) and right (94 %) margins. The width is
// 11186 x .94 = 10514.84, so 10515, the columns at 1052 (1051.5 to even) and 7360 (7360.5 to
// even); the height 16118 x .9 = 14506.2, so 14506, 46 lines of 312: 30 lines from line 5 fit.
TEST_F(PrintFixture, WithNoMarginsStoredTheDefaultMarginsHold) {
  f.state.MarginRight = 0;
  f.state.MarginBottom = 0;
  std::vector<SrnRow> rows;
  for (int i = 0; i < 60; ++i) rows.push_back({"C" + std::to_string(i), "S" + std::to_string(i)});
  PrintSrnList(printer, f.state, rows);
  ASSERT_EQ(device->docs.at(0).pages.size(), 1u);
  const auto& page = device->docs[0].pages[0];
  EXPECT_EQ(at(page, 0),
            (std::vector<std::string>{"ZERB Portfolio Manager@1052", "Page   1@7360"}));
  EXPECT_EQ(page.find("C59")->y, (5 + 29) * 312);
}

TEST_F(PrintFixture, NoPrinterFails) {
  ui::Printer none;
  EXPECT_THROW(PrintSrnList(none, f.state, {{"A", "1"}}), rt::Error);
}

}  // namespace
}  // namespace lists
