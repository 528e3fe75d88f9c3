/*
 * Tests the MetaStock reader from the bottom up: number and date decoding, column offsets, whole
 * folders through ReadFolder and ReadRecordByDates, and last the numbered calls of Library. The
 * folders are written by the separate fixture, whose file numbers up to 255 go into MASTER and
 * EMASTER and higher ones into XMASTER. ReadFolder turns the indexes into securities that hold a
 * data path and a column bitset, and a price is then read from the data file with these. The final
 * test damages one file at a time and asks only that reading comes to an end.
 */
#include "marketvalues/metastock_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "metastock_fixture.h"
#include "platform/files/temp_folder.h"

namespace {

namespace ms = marketvalues::metastock;
namespace fx = metastock_fixture;
using files_test::writeBytes;

// Taking ints lets values above 0x7F be written without a cast, and zero bytes are kept, which a
// plain string literal would end at.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// The worked examples of the format, decoded by hand.
struct MbfCase {
  float value;
  std::string stored;
};
// Bytes run from the lowest mantissa byte to the exponent. For example, -2.5 is -1.25 times 2: its
// IEEE exponent 128 becomes 130 (0x82), and the quarter (0x20) with the sign bit (0x80) gives
// 0xA0.
const MbfCase kMbfTable[] = {
    {1.0f, bytes({0x00, 0x00, 0x00, 0x81})},     {0.5f, bytes({0x00, 0x00, 0x00, 0x80})},
    {-2.5f, bytes({0x00, 0x00, 0xA0, 0x82})},    {123.45f, bytes({0x66, 0xE6, 0x76, 0x87})},
    {0.0f, bytes({0x00, 0x00, 0x00, 0x00})},     {1080307.0f, bytes({0x98, 0xDF, 0x03, 0x95})},
    {991231.0f, bytes({0xF0, 0xFF, 0x71, 0x94})}};

TEST(MetaStockNumbers, TheFixtureEncoderAndTheReaderDecoderEachMatchTheHandTable) {
  for (const auto& [value, stored] : kMbfTable) {
    EXPECT_EQ(fx::mbf(value), stored) << value;
    EXPECT_EQ(ms::MbfValue(stored), static_cast<double>(value)) << value;
  }
  // 123.45 is stored as the nearest single: 16180838 / 131072.
  EXPECT_EQ(ms::MbfValue(bytes({0x66, 0xE6, 0x76, 0x87})), 16180838.0 / 131072.0);
  // An exponent byte of 0 is 0 whatever the mantissa bytes hold.
  EXPECT_EQ(ms::MbfValue(bytes({0xFF, 0xFF, 0xFF, 0x00})), 0.0);
}

TEST(MetaStockNumbers, DatesGainNineteenMillionAndJunkIsNoDate) {
  // 1080307 + 19000000 is 20080307, and 991231 gives 19991231. Zero, a negative number, a fraction
  // and a number too large for the 32-bit result all give 0.
  const std::pair<double, std::int32_t> cases[] = {
      {1080307, 20080307}, {991231, 19991231}, {0, 0}, {-5, 0}, {1080307.5, 0}, {1e12, 0}};
  for (const auto& [stored, date] : cases) EXPECT_EQ(ms::DateFromYymmdd(stored), date) << stored;
}

TEST(MetaStockColumns, CloseOffsetsAndBitsetsFromCounts) {
  // Each column present takes four bytes. With 0x1F three columns come before the close, so it is
  // at 12; the open (0x20) moves it to 16 and the time (0x80) as well to 20. 0x17 lacks the close
  // bit 0x08, hence -1.
  const std::pair<std::uint8_t, int> closeAt[] = {{0x1F, 12}, {0x3F, 16}, {0x7F, 16},
                                                  {0xBF, 20}, {0xFF, 20}, {0x17, -1}};
  for (const auto& [bits, offset] : closeAt)
    EXPECT_EQ(ms::ColumnOffset(bits, ms::kClose), offset) << int{bits};
  // Time comes straight after the date and pushes the open back; without it the open is at 4.
  EXPECT_EQ(ms::ColumnOffset(0xBF, ms::kTime), 4);
  EXPECT_EQ(ms::ColumnOffset(0x7F, ms::kOpen), 4);

  struct Case {
    int count;
    char period;
    std::uint8_t bits;
  };
  // The count alone does not settle the layout: five columns are 0x1F in daily data but 0x8F, with
  // a time, in intraday data. The counts 0 and 200 match no layout and fall back to 0x7F.
  const Case fromCount[] = {{5, 'D', 0x1F}, {6, 'D', 0x3F},  {7, 'D', 0x7F}, {8, 'D', 0xFF},
                            {5, 'I', 0x8F}, {6, 'I', 0x9F},  {7, 'I', 0xBF}, {8, 'I', 0xFF},
                            {0, 'D', 0x7F}, {200, 'W', 0x7F}};
  for (const auto& c : fromCount)
    EXPECT_EQ(ms::BitsetFromCount(c.count, c.period), c.bits) << c.count << c.period;
}

class MetaStockFolder : public ::testing::Test {
 protected:
  files_test::TempFolder temp;
  // Creates the folder and returns it with the closing "/" that the fixture needs, as it simply
  // joins file names on.
  std::string dir(const std::string& name = "MS") {
    std::filesystem::create_directories(temp / name);
    return temp / (name + "/");
  }
  // The rows for 6, 7 and 10 March have closes one apart, so reading a neighbouring record shows,
  // and the weekend between them supplies dates without a record.
  static fx::Sec sec(std::string symbol, int number, float close, std::uint8_t bits = 0x7F,
                     std::string name = "") {
    if (name.empty()) name = symbol + " LTD";
    return {symbol, name, number,
            bits,   'D',  {{20080306, close - 1}, {20080307, close}, {20080310, close + 1}}};
  }
  // Asks for a single day by using it as both ends of the range. A missing record is reported with
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  static float closeOn(const ms::Security& s, std::int32_t date) {
    auto r = ms::ReadRecordByDates(s, date, date);
    EXPECT_TRUE(r.found) << s.symbol;
    return r.close;
  }
};

TEST_F(MetaStockFolder, FourSecuritiesOfSevenColumns) {
  const auto d = dir();
  // The last name has 26 characters, more than the 16 that MASTER has room for, so the full name
  // can only come from EMASTER.
  fx::writeFolder(d, {sec("BHP", 1, 1234), sec("CBA", 2, 12.5f), sec("NAB", 3, 123.45f),
                      sec("A LONG NAME CO", 4, 7, 0x7F, "A NAME LONGER THAN SIXTEEN")});
  auto index = ms::ReadFolder(d);
  ASSERT_TRUE(index.found);
  ASSERT_EQ(index.securities.size(), 4u);
  EXPECT_EQ(index.securities[0].symbol, "BHP");
  EXPECT_EQ(index.securities[0].name, "BHP LTD");
  EXPECT_EQ(index.securities[3].symbol, "A LONG NAME CO");
  EXPECT_EQ(index.securities[3].name, "A NAME LONGER THAN SIXTEEN");
  EXPECT_EQ(closeOn(index.securities[0], 20080307), 1234.0f);
  EXPECT_EQ(closeOn(index.securities[1], 20080307), 12.5f);
  EXPECT_EQ(closeOn(index.securities[2], 20080307), 123.45f);
  EXPECT_EQ(closeOn(index.securities[2], 20080310), 124.45f);
  // 8 March lies between two records, and the nearest one is not offered in its place.
  EXPECT_FALSE(ms::ReadRecordByDates(index.securities[0], 20080308, 20080308).found);
  auto r = ms::ReadRecordByDates(index.securities[0], 20080307, 20080307);
  EXPECT_EQ(r.date, 20080307);
  // The fixture stores the open as the close plus 1, and fixed values of 5000 and 77 for volume
  // and open interest.
  EXPECT_EQ(r.open, 1235.0f);
  EXPECT_EQ(r.volume, 5000.0f);
  EXPECT_EQ(r.openInterest, 77.0f);
}

TEST_F(MetaStockFolder, EveryColumnLayoutGivesItsClose) {
  // These layouts have 5, 6, 7 and 8 columns, with the close at 12, 16, 16 and 20.
  for (std::uint8_t bits : {0x1F, 0x3F, 0x7F, 0xFF}) {
    const auto d = dir("B" + std::to_string(bits));
    fx::writeFolder(d, {sec("X", 1, 40.25f, bits)});
    auto index = ms::ReadFolder(d);
    ASSERT_EQ(index.securities.size(), 1u);
    EXPECT_EQ(index.securities[0].bitset, bits);
    EXPECT_EQ(closeOn(index.securities[0], 20080307), 40.25f) << int{bits};
  }
}

TEST_F(MetaStockFolder, IntradayTakesTheLastRecordOfTheDate) {
  const auto d = dir();
  // 0xBF includes the time column. Two records share 7 March, and the one at 160000 with close 11
  // must win over the earlier close of 10.
  fx::Sec s{"IX", "INTRADAY",
            1,    0xBF,
            'I',  {{20080307, 10, 100000}, {20080307, 11, 160000}, {20080310, 12, 100000}}};
  fx::writeFolder(d, {s});
  auto index = ms::ReadFolder(d);
  ASSERT_EQ(index.securities.size(), 1u);
  auto r = ms::ReadRecordByDates(index.securities[0], 20080307, 20080307);
  EXPECT_EQ(r.close, 11.0f);
  EXPECT_EQ(r.time, 160000);
}

TEST_F(MetaStockFolder, MoreThan255SecuritiesComeFromXmaster) {
  const auto d = dir();
  std::vector<fx::Sec> secs;
  for (int n = 1; n <= 300; ++n)
    secs.push_back(sec("S" + std::to_string(n), n, static_cast<float>(n)));
  // The name field in XMASTER is 46 bytes wide, so 45 characters fill it up to one closing zero
  // byte.
  secs[299].name = "A NAME OF FORTY FIVE CHARACTERS, NOT ONE MORE";
  fx::writeFolder(d, secs);
  auto index = ms::ReadFolder(d);
  ASSERT_EQ(index.securities.size(), 300u);
  // Securities from XMASTER follow those from MASTER, so index 255 is file number 256, the first
  // with the .MWD ending.
  EXPECT_EQ(index.securities[255].symbol, "S256");
  EXPECT_EQ(index.securities[255].dataPath, d + "F256.MWD");
  EXPECT_EQ(closeOn(index.securities[255], 20080307), 256.0f);
  EXPECT_EQ(index.securities[299].name, "A NAME OF FORTY FIVE CHARACTERS, NOT ONE MORE");
}

TEST_F(MetaStockFolder, IndexesArePairedByFileNumberNotPosition) {
  const auto d = dir();
  // MASTER lists 5, 2, 9; EMASTER lists 9, 5, 2 with the real column layouts.
  std::vector<fx::Sec> master = {sec("FIVE", 5, 5, 0x1F), sec("TWO", 2, 2, 0xFF),
                                 sec("NINE", 9, 9, 0x3F, "NINE IS A LONG NAME HERE")};
  fx::writeFolder(d, master);
  // Pairing by position would give FIVE the layout of NINE, 0x3F, and look for its close at offset
  // 16 instead of 12. The result keeps the order of MASTER.
  writeBytes(d + "EMASTER", fx::emasterFile({master[2], master[0], master[1]}));
  auto index = ms::ReadFolder(d);
  ASSERT_EQ(index.securities.size(), 3u);
  const std::string symbols[] = {"FIVE", "TWO", "NINE"};
  const float closes[] = {5, 2, 9};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(index.securities[i].symbol, symbols[i]);
    EXPECT_EQ(closeOn(index.securities[i], 20080307), closes[i]) << symbols[i];
  }
  EXPECT_EQ(index.securities[2].name, "NINE IS A LONG NAME HERE");
}

TEST_F(MetaStockFolder, DamagedOrMissingIndexesAndDataFiles) {
  // Without EMASTER the layout comes from the MASTER count (daily 5 = no open).
  auto d = dir("NOE");
  fx::writeFolder(d, {sec("FIVE", 1, 5, 0x1F, "SIXTEEN CHARS AB")}, {.emaster = false});
  auto index = ms::ReadFolder(d);
  ASSERT_EQ(index.securities.size(), 1u);
  EXPECT_EQ(index.securities[0].name, "SIXTEEN CHARS AB");
  EXPECT_EQ(closeOn(index.securities[0], 20080307), 5.0f);

  // A plain-text XMASTER is no XMASTER.
  d = dir("JUNKX");
  fx::writeFolder(d, {sec("A", 1, 1)});
  // 600 bytes is exactly four XMASTER records of 150, so the size looks right and the contents
  // have to give it away.
  writeBytes(d + "XMASTER", std::string(600, 'x'));
  EXPECT_EQ(ms::ReadFolder(d).securities.size(), 1u);

  // A missing data file is a security without prices, not a broken folder.
  d = dir("NODATA");
  fx::writeFolder(d, {sec("A", 1, 1), sec("B", 2, 2)});
  std::filesystem::remove(d + "F1.DAT");
  index = ms::ReadFolder(d);
  ASSERT_EQ(index.securities.size(), 2u);
  EXPECT_FALSE(ms::ReadRecordByDates(index.securities[0], 20080307, 20080307).found);
  EXPECT_EQ(closeOn(index.securities[1], 20080307), 2.0f);

  // last_rec 0 falls back to the size; a last_rec beyond the size is cut to it.
  d = dir("LASTREC");
  fx::writeFolder(d, {sec("A", 1, 1), sec("B", 2, 2)});
  auto f1 = files_test::readBytes(d + "F1.DAT");
  // Bytes 2 and 3 hold the number of rows plus one, here 4. The closes checked below belong to the
  // last row, so they also show that no row is lost.
  f1[2] = f1[3] = 0;
  writeBytes(d + "F1.DAT", f1);
  auto f2 = files_test::readBytes(d + "F2.DAT");
  f2[2] = f2[3] = '\xFF';
  writeBytes(d + "F2.DAT", f2);
  index = ms::ReadFolder(d);
  EXPECT_EQ(closeOn(index.securities[0], 20080310), 2.0f);
  EXPECT_EQ(closeOn(index.securities[1], 20080310), 3.0f);

  // No MASTER: not a MetaStock folder.
  d = dir("NONE");
  EXPECT_FALSE(ms::ReadFolder(d).found);
  EXPECT_FALSE(ms::ReadFolder(temp / "NOT THERE/").found);
}

TEST_F(MetaStockFolder, NamesInAnyLetterCaseCapitalsWinningATie) {
  auto d = dir("LOWER");
  fx::writeFolder(d, {sec("bhp", 1, 3)}, {.lowerCase = true});
  auto index = ms::ReadFolder(d);
  ASSERT_EQ(index.securities.size(), 1u);
  EXPECT_EQ(index.securities[0].symbol, "bhp");  // letter case as stored
  EXPECT_EQ(closeOn(index.securities[0], 20080307), 3.0f);

  d = dir("MIXED");
  fx::writeFolder(d, {sec("A", 1, 4)});
  std::filesystem::rename(d + "MASTER", d + "Master");
  std::filesystem::rename(d + "F1.DAT", d + "f1.Dat");
  index = ms::ReadFolder(d);
  ASSERT_EQ(index.securities.size(), 1u);
  EXPECT_EQ(index.securities[0].dataPath, d + "f1.Dat");
  EXPECT_EQ(closeOn(index.securities[0], 20080307), 4.0f);

  // Only Linux can hold two spellings side by side: the one in capitals is read.
  writeBytes(d + "F1.DAT", fx::dataFile(sec("A", 1, 8)));
  // The folder is read again because the earlier index still points to f1.Dat. The two files
  // differ in their close, 4 against 8, which tells which one was opened.
  EXPECT_EQ(closeOn(ms::ReadFolder(d).securities[0], 20080307), 8.0f);
}

TEST_F(MetaStockFolder, TheLibraryCalls) {
  const auto d = dir();
  // The blanks stored after BHP must not reach Symbol, and the two CBA entries stay separate
  // because their file numbers differ.
  fx::writeFolder(d, {sec("BHP   ", 3, 1234), sec("CBA", 7, 5), sec("CBA", 8, 6)});
  ms::Library lib;
  EXPECT_EQ(lib.MSFL1_GetMSFLState(), ms::kNotInitialised);
  int dirNo = 0;
  // Opening a folder before MSFL1_Initialize is an error; errors are negative return values
  // throughout these calls.
  EXPECT_LT(lib.MSFL1_OpenDirectory(d, dirNo, 0), 0);
  EXPECT_EQ(lib.MSFL1_Initialize("Zerb", "ZerbUser", 8000), 0);
  EXPECT_NE(lib.MSFL1_GetMSFLState(), ms::kNotInitialised);

  EXPECT_LT(lib.MSFL1_OpenDirectory(temp / "NOT THERE", dirNo, 0), 0);
  EXPECT_EQ(dirNo, 0);
  ASSERT_EQ(lib.MSFL1_OpenDirectory(d, dirNo, 0), 0);
  EXPECT_EQ(dirNo, 1);
  int second = 0;
  // The same folder may be open twice, and each opening gets its own number.
  ASSERT_EQ(lib.MSFL1_OpenDirectory(d, second, 0), 0);
  EXPECT_EQ(second, 2);

  std::int64_t count = 0;
  EXPECT_EQ(lib.MSFL1_GetSecurityCount(1, count), 0);
  EXPECT_EQ(count, 3);

  ms::SecurityInfo info;
  ASSERT_EQ(lib.MSFL1_GetFirstSecurityInfo(2, info), 0);
  // A handle is the directory number times 65536 plus the file number, so file 3 in directory 2 is
  // 131075.
  EXPECT_EQ(info.Handle, 2 * 65536 + 3);
  EXPECT_EQ(info.Symbol, "BHP");
  EXPECT_EQ(info.TotalSize, 148);
  // Each step passes the last handle to get the next security, and a negative result ends the
  // walk.
  std::vector<std::int32_t> handles{info.Handle};
  while (lib.MSFL1_GetNextSecurityInfo(handles.back(), info) >= 0) handles.push_back(info.Handle);
  EXPECT_EQ(handles, (std::vector<std::int32_t>{2 * 65536 + 3, 2 * 65536 + 7, 2 * 65536 + 8}));

  ms::PriceRecord rec;
  std::int32_t got = 0;
  ms::DateTimePair on{20080307, 0}, off{20080308, 0};
  EXPECT_GE(lib.MSFL2_ReadMultipleRecsByDates(65536 + 3, rec, on, on, got, 2), 0);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(rec.close, 1234.0f);
  // With no record on the date the call fails and also sets the count, 1 from the call before,
  // back to 0.
  EXPECT_LT(lib.MSFL2_ReadMultipleRecsByDates(65536 + 3, rec, off, off, got, 2), 0);
  EXPECT_EQ(got, 0);
  // Directory 99 was never opened, so the handle is refused although file number 3 exists.
  EXPECT_LT(lib.MSFL2_ReadMultipleRecsByDates(99 * 65536 + 3, rec, on, on, got, 2), 0);

  // A freed number is given again, the lowest first.
  EXPECT_EQ(lib.MSFL1_CloseDirectory(1), 0);
  int third = 0;
  ASSERT_EQ(lib.MSFL1_OpenDirectory(d, third, 0), 0);
  EXPECT_EQ(third, 1);
  // Directories 1 and 2 are still open here; shutting down does not require closing them first.
  EXPECT_EQ(lib.MSFL1_Shutdown(), 0);
  EXPECT_EQ(lib.MSFL1_GetMSFLState(), ms::kNotInitialised);
}

// Damaged folders of every kind are read without a crash or a hang: cut files, junk bytes,
// counts that disagree with the sizes, repeated file numbers.
TEST_F(MetaStockFolder, DamagedFilesNeverCrashOrHang) {
  std::vector<fx::Sec> secs;
  // Steps of three give 87 securities numbered 1 to 259. The last two, 256 and 259, are too high
  // for MASTER, which is why the index files below are split at secs.end() - 2.
  for (int n = 1; n <= 260; n += 3)
    secs.push_back(sec("S" + std::to_string(n), n, 1, n % 2 ? 0x7F : 0xBF));
  // Three data files are enough; the other securities are listed without one, which the reader
  // must also cope with.
  const std::map<std::string, std::string> good = {
      {"MASTER", fx::masterFile({secs.begin(), secs.end() - 2})},
      {"EMASTER", fx::emasterFile({secs.begin(), secs.end() - 2})},
      {"XMASTER", fx::xmasterFile({secs.end() - 2, secs.end()})},
      {"F1.DAT", fx::dataFile(secs[0])},
      {"F4.DAT", fx::dataFile(secs[1])},
      {"F259.MWD", fx::dataFile(secs.back())}};
  // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
  std::mt19937 random(20080307);
  auto read = [](const std::string& d) {
    auto index = ms::ReadFolder(d);
    for (const auto& s : index.securities) ms::ReadRecordByDates(s, 0, 99999999);
    ms::Library lib;
    lib.MSFL1_Initialize("Zerb", "ZerbUser", 8000);
    int no = 0;
    // Refusing a damaged folder is a valid outcome, so the listing is simply left out.
    if (lib.MSFL1_OpenDirectory(d, no, 0) < 0) return;
    ms::SecurityInfo info;
    std::size_t listed = 0;
    // Repeated file numbers give equal handles, which could send the walk back to an earlier
    // entry. Counting the steps against the number of securities turns an endless loop into a
    // failure.
    for (int rc = lib.MSFL1_GetFirstSecurityInfo(no, info); rc >= 0;
         rc = lib.MSFL1_GetNextSecurityInfo(info.Handle, info))
      ASSERT_LE(++listed, index.securities.size());
  };
  int round = 0;
  for (const auto& [victim, original] : good) {
    for (int trial = 0; trial < 60; ++trial) {
      // A new folder for each trial keeps damage from an earlier one out; the good files are
      // written first and the victim is then overwritten.
      const auto d = dir("F" + std::to_string(round++));
      for (const auto& [name, b] : good) writeBytes(d + name, b);
      std::string bad = original;
      switch (trial % 4) {
        // The added 1 lets the cut range from an empty file up to the full length.
        case 0: bad.resize(random() % (bad.size() + 1)); break;
        case 1:
          for (int k = 0; k < 20; ++k) bad[random() % bad.size()] = static_cast<char>(random());
          break;
        case 2:  // counts claiming more than the file holds
          // In the fixture's layout, MASTER, EMASTER and the data files have their counts within
          // bytes 0 to 3, and XMASTER has its counts at 10 and 14.
          bad[0] = bad[1] = bad[2] = bad[3] = '\xFF';
          if (bad.size() > 15) bad[10] = bad[11] = bad[14] = bad[15] = '\xFF';
          break;
        case 3:
          for (char& c : bad) c = static_cast<char>(random());
          break;
      }
      writeBytes(d + victim, bad);
      read(d);
    }
  }
}

}  // namespace
