#include "marketvalues/chart_data.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "chart_files.h"
#include "core/core_test_support.h"
#include "core/state.h"
#include "platform/files/child_told.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/error.h"

namespace {

using files_test::writeBytes;
using marketvalues_test::chartFile;
using marketvalues_test::chartRecord;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ChartRecordCount, TheLengthOverFiftyRoundedHalfToEven) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 0},  {25, 0},  {26, 1},  {50, 1},  {74, 1},
      {75, 2}, {100, 2}, {125, 2}, {175, 4}, {2000000, 40000}};
  for (const auto& [length, records] : cases)
    EXPECT_EQ(marketvalues::ChartRecordCount(length), records) << length << " bytes";
}

TEST(ChartFilePath, ACodeNamesAFileInsideTheFolderOnly) {
  EXPECT_EQ(marketvalues::ChartFilePath("/c/", " BHP ", ".wdt"), "/c/BHP.wdt");
  for (const char* code : {"..", ".", "../BHP", "A/B", "A\\B", "  "})
    EXPECT_FALSE(marketvalues::ChartFilePath("/c/", code, ".wdt")) << code;
}

// Why a chart file did not open is told by the failure's own cause, whatever an earlier look
// left behind (the code before it had no chart file): only a file that is not there in a folder
// that is there is "File not found".
TEST(ChartFileOpenFailure, TellsTheFailuresOwnCause) {
  files_test::TempFolder temp;
  const std::string folder = temp.dir() + "charts/", elsewhere = temp.dir() + "elsewhere/";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(elsewhere);
  writeBytes(elsewhere + "BHP.WDT", chartFile({{"20080307", 12.5f}}));
  struct Case {
    const char* what;
    std::function<void()> setUp;
    int number;
    std::string words;
    bool asSuperuser = false;  // to give a link another owner
  };
  const Case cases[] = {
      {"no file", [] {}, rt::Error::FileNotFound, "File not found"},
      {"no folder", [&] { std::filesystem::remove_all(folder); }, rt::Error::PathNotFound,
       "Path not found: the folder " + temp.dir() + "charts is not there"},
      {"a pipe in place of the file",
       [&] { ASSERT_EQ(::mkfifo((folder + "BHP.WDT").c_str(), 0600), 0); },
       rt::Error::PathFileAccess, "BHP.WDT is not an ordinary file"},
      {"another account's link in place of the file",
       [&] {
         ASSERT_EQ(::symlink((elsewhere + "BHP.WDT").c_str(), (folder + "BHP.WDT").c_str()), 0);
         ASSERT_EQ(::lchown((folder + "BHP.WDT").c_str(), 40041, 40041), 0);
       },
       rt::Error::PathFileAccess, "BHP.WDT is a link another account made: it is not followed",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asSuperuser && ::geteuid() != 0) continue;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    c.setUp();
    ASSERT_TRUE(marketvalues::ChartFileOpenFailure(temp.dir() + "NONE.WDT"));
    const std::optional<rt::Error> failure = marketvalues::ChartFileOpenFailure(folder + "BHP.WDT");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), c.number);
    EXPECT_EQ(failure->description(), c.words);
  }
}

class ChartLookups : public ::testing::Test {
 protected:
  files_test::TempFolder temp;
  std::string file(const std::string& bytes) {
    writeBytes(temp.dir() + "X.WDT", bytes);
    return temp.dir() + "x.wdt";  // another spelling of the same name
  }
};

TEST_F(ChartLookups, LatestCloseWalksBackOverRecordsWithoutAClose) {
  struct Case {
    const char* what;
    std::string bytes;
    bool found;
    std::int64_t raw;
    const char* date;
    bool last;
  };
  const std::string four = chartFile({{"20080303", 9.5f},
                                      {"20080304", 10.25f},
                                      {"20080305", 0},
                                      {"20080306", kNaN},
                                      {"20080307", 0}});
  const Case cases[] = {
      {"plain", chartFile({{"20080306", 11}, {"20080307", 12.5f}}), true, 125000, "20080307", true},
      {"last three without a close", four, true, 102500, "20080304", false},
      {"one record without a close", chartFile({{"20080307", 0}}), false, 0, "", false},
      {"one record with a close", chartFile({{"20080307", 3}}), true, 30000, "20080307", true},
      {"second of two without a close", chartFile({{"20080306", 4}, {"20080307", 0}}), false, 0, "",
       false},
      {"25 bytes", chartFile({{"20080307", 4}}).substr(0, 25), false, 0, "", false},
      // The counted partial record holds its date and close whole.
      {"75 bytes", chartFile({{"20080306", 4}, {"20080307", 5}}).substr(0, 75), true, 50000,
       "20080307", true},
      {"empty", "", false, 0, "", false},
  };
  for (const Case& c : cases) {
    const auto got = marketvalues::ChartCloseLatest(file(c.bytes));
    EXPECT_EQ(got.found, c.found) << c.what;
    EXPECT_EQ(got.price.raw(), c.raw) << c.what;
    if (c.found) {
      EXPECT_EQ(got.date, c.date) << c.what;
      EXPECT_EQ(got.lastRecord, c.last) << c.what;
    }
  }
}

// A system without /proc (a tmpfs over it, in a mount space of the child's own) reads a chart
// file as any other: opened by its descriptor, the close of its last record and of a record cut
// short at the end are found.
TEST_F(ChartLookups, ReadWhereThereIsNoProc) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to hide /proc";
  const std::string whole = file(chartFile({{"20080306", 11}, {"20080307", 12.5f}}));
  writeBytes(temp.dir() + "CUT.WDT", chartFile({{"20080306", 4}, {"20080307", 5}}).substr(0, 75));
  const std::string told = files_test::ChildAtWork([&]() -> std::string {
                             if (::unshare(CLONE_NEWNS) != 0 ||
                                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) !=
                                     0 ||
                                 ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
                               return "no mount space of its own";
                             if (std::filesystem::exists("/proc/self")) return "/proc is there";
                             std::string out;
                             for (const std::string& path : {whole, temp.dir() + "cut.wdt"}) {
                               const auto got = marketvalues::ChartCloseLatest(path);
                               out += (out.empty() ? "" : ", ") + got.date + " " +
                                      std::to_string(got.price.raw());
                             }
                             return out;
                           }).told();
  EXPECT_EQ(told, "20080307 125000, 20080307 50000");
}

TEST_F(ChartLookups, ACloseBecomesMoneyFromTheSinglesExactValue) {
  // 5B D3 FC 3D is the single nearest 0.12345, a little above it: 0.1235, where rounding its
  // seven printed digits would give 0.1234 or 0.123.
  const std::string bytes = chartRecord("20080307", std::string("\x5B\xD3\xFC\x3D", 4));
  EXPECT_EQ(marketvalues::ChartCloseLatest(file(bytes)).price.raw(), 1235);
  EXPECT_EQ(marketvalues::ChartCloseForDailyFile(file(bytes), "20080307").price.raw(), 1235);
}

TEST_F(ChartLookups, CloseOnADateNeedsThatDaysRecord) {
  // Friday 7 March has no close, 10 March was a holiday (no record).
  const std::string days = chartFile(
      {{"20080305", 6}, {"20080306", 7}, {"20080307", 0}, {"20080311", 8}});
  const std::pair<const char*, std::int64_t> cases[] = {
      {"20080311", 80000}, {"20080307", 70000}, {"20080306", 70000}, {"20080310", 0},
      {"20080312", 0},     {"20080305", 0},     {"20080301", 0}};
  for (const auto& [key, raw] : cases) {
    const auto got = marketvalues::ChartCloseOnDate(file(days), key);
    EXPECT_EQ(got.found, raw != 0) << key;
    EXPECT_EQ(got.price.raw(), raw) << key;
  }
  EXPECT_TRUE(marketvalues::ChartCloseOnDate(file(chartFile({{"20080305", 6}})), "20080305").found);
}

TEST_F(ChartLookups, DailyCloseIsTheLastRecordsOrOneOfTheFiveBeforeIt) {
  std::vector<std::pair<std::string, float>> ten;
  for (int d = 1; d <= 10; ++d)
    ten.push_back({"200803" + std::string(d < 10 ? "0" : "") + std::to_string(d), 1.0f * d});
  ten[6].second = 0;  // 7 March traded without a close
  struct Case {
    const char* key;
    bool found;
    std::int64_t raw;
  };
  const Case inTen[] = {{"20080310", true, 100000}, {"20080309", true, 90000},
                        {"20080305", true, 50000},  {"20080307", true, 0},
                        {"20080304", false, 0},     {"20080311", false, 0}};
  for (const Case& c : inTen) {
    const auto got = marketvalues::ChartCloseForDailyFile(file(chartFile(ten)), c.key);
    EXPECT_EQ(got.found, c.found) << c.key;
    EXPECT_EQ(got.price.raw(), c.raw) << c.key;
  }
  // Eight records: only the last one counts.
  const std::vector<std::pair<std::string, float>> eight(ten.begin() + 2, ten.end());
  EXPECT_FALSE(marketvalues::ChartCloseForDailyFile(file(chartFile(eight)), "20080309").found);
  EXPECT_TRUE(marketvalues::ChartCloseForDailyFile(file(chartFile(eight)), "20080310").found);
  // A last record without a close gives nothing, whatever the earlier ones hold.
  ten.back().second = 0;
  EXPECT_FALSE(marketvalues::ChartCloseForDailyFile(file(chartFile(ten)), "20080309").found);
  EXPECT_FALSE(marketvalues::ChartCloseForDailyFile(file(""), "20080309").found);
}

// A date field holding a number beyond every number is no day: the walk passes it, in the
// last record or before it, and finds the day asked for or nothing.
TEST_F(ChartLookups, ADateBeyondEveryNumberIsNoDay) {
  std::vector<std::pair<std::string, float>> ten;
  for (int d = 1; d <= 10; ++d)
    ten.push_back({"200803" + std::string(d < 10 ? "0" : "") + std::to_string(d), 1.0f * d});
  ten[8].first = "1E99999";
  EXPECT_EQ(marketvalues::ChartCloseForDailyFile(file(chartFile(ten)), "20080308").price.raw(),
            80000);
  ten[9].first = "9E400";
  EXPECT_EQ(marketvalues::ChartCloseForDailyFile(file(chartFile(ten)), "20080308").price.raw(),
            80000);
  EXPECT_FALSE(marketvalues::ChartCloseForDailyFile(file(chartFile(ten)), "20080311").found);
}

TEST_F(ChartLookups, AMissingFileIsAnError) {
  EXPECT_THROW(marketvalues::ChartCloseLatest(temp.dir() + "none.wdt"), rt::Error);
}

TEST(ChartFolders, WhereEachSourceFindsItsFiles) {
  core_test::TempHome home;
  core::State state;
  state.SystemFolder = home.dir();
  state.ChartDataFolder = "/charts/";
  // Without the Tandrel settings the update looks in "unknown" and the daily file makes nothing.
  EXPECT_EQ(marketvalues::ChartFolderForUpdate(state, marketvalues::ChartSource::CHP), "unknown");
  EXPECT_FALSE(marketvalues::ChartFolderForDailyFile(state, 5));
  writeBytes(home.windowsDir() + "TANDREL.INI", "[Tanpaths]\r\nChtData= C:\\Tan\\Data\\ \r\n");
  EXPECT_EQ(marketvalues::ReadChartIni("Tanpaths", "ChtData"), "C:\\Tan\\Data\\");
  EXPECT_EQ(marketvalues::ChartFolderForUpdate(state, marketvalues::ChartSource::CHP),
            home.root() + "Tan/Data/");
  EXPECT_EQ(marketvalues::ChartFolderForDailyFile(state, 5), home.root() + "Tan/Data/");
  writeBytes(home.windowsDir() + "TANDREL.INI", "[Tanpaths]\r\nChtData=unknown\r\n");
  EXPECT_FALSE(marketvalues::ChartFolderForDailyFile(state, 5));

  EXPECT_EQ(marketvalues::ChartFolderForUpdate(state, marketvalues::ChartSource::CHD), "/charts/");
  EXPECT_FALSE(marketvalues::ChartFolderForDailyFile(state, 3));  // no charting program
  writeBytes(home.dir() + marketvalues::kChartProgram2, "");
  EXPECT_EQ(marketvalues::ChartFolderForDailyFile(state, 3), "/charts/");
  writeBytes(home.windowsDir() + "zerb.ini", "[Download]\r\nDataService=3\r\n");
  writeBytes(home.dir() + marketvalues::kChartPathListFile2, "\"C:\\Two\\\",x\r\n");
  EXPECT_EQ(marketvalues::ChartFolderForDailyFile(state, 3), home.root() + "Two/");
  writeBytes(home.dir() + marketvalues::kChartPathListFile,
             "\"C:\\Prog\\\",\"C:\\One\\\",a,b,c\r\n");
  EXPECT_EQ(marketvalues::ChartFolderForDailyFile(state, 3), home.root() + "One/");
  EXPECT_FALSE(marketvalues::ChartFolderForDailyFile(state, 1));
}

}  // namespace
