/*
 * Follows the market value file of the previous weekday from the date rule, through the text built
 * for each code, to whole runs started by the picker or by AutoUpdateFromChartData. Charts writes
 * three chart files into a temporary folder, and Daily points the program's settings at that
 * folder and adds a portfolio, so a test changes just what its case is about. Today is pinned with
 * rt::FixedToday because the target date is worked out from it. Two marks carry over between
 * openings: AutoMVDone in the state and the stored MVDate setting. A test that wants a second run
 * to do real work has to clear them.
 */
#include "marketvalues/daily_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "chart_files.h"
#include "core/records.h"
#include "core/settings.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/mv_picker.h"
#include "platform/files/places.h"
#include "platform/files/temp_folder.h"
#include "platform/ui/input.h"
#include "services/boxes.h"
#include "tools_test_support.h"

namespace {

using marketvalues_test::chartFile;
using marketvalues_test::readBytes;
using marketvalues_test::writeBytes;
namespace input = ui::input;

// The result of fromYmd is dereferenced unchecked, so day must be a real day of March.
rt::Date march(int day) { return *rt::Date::fromYmd(2008, 3, day); }

TEST(DailyTargetDate, TheLastWeekdayBeforeToday) {
  // 8 and 9 March 2008 are a weekend and the 10th is a Monday, so all three go back to Friday the
  // 7th; from the 11th on the target is simply the day before.
  const std::pair<int, int> cases[] = {{8, 7}, {9, 7}, {10, 7}, {11, 10}, {12, 11}, {14, 13}};
  for (const auto& [today, target] : cases)
    EXPECT_EQ(marketvalues::DailyTargetDate(march(today)), march(target)) << today << " March";
}

// Nine trading days to Friday 7 March (BHP), one that stops on Thursday (WES), one whose
// Friday record is among the five before its last and has no close (NAB).
struct Charts {
  files_test::TempFolder temp;
  Charts() {
    std::vector<std::pair<std::string, float>> bhp;
    // One digit is appended to "2008022", giving 20080221 to 20080227, so d has to stay below 10.
    for (int d = 1; d <= 7; ++d) bhp.push_back({"2008022" + std::to_string(d), 10});
    bhp.push_back({"20080306", 12});
    bhp.push_back({"20080307", 12.5f});
    writeBytes(temp.dir() + "BHP.WDT", chartFile(bhp));
    // The three names mix capitals and small letters while codes are asked for in capitals, so
    // finding a chart must not depend on letter case.
    writeBytes(temp.dir() + "WES.wdt", chartFile({{"20080306", 40}}));
    std::vector<std::pair<std::string, float>> nab;
    for (int d = 1; d <= 6; ++d) nab.push_back({"2008030" + std::to_string(d), 30});
    // A close of 0 means no close: the record is found, but the line gets no price.
    nab.push_back({"20080307", 0});
    for (int d = 10; d <= 12; ++d) nab.push_back({"200803" + std::to_string(d), 31});
    writeBytes(temp.dir() + "nab.WDT", chartFile(nab));
  }
};

TEST(MakeDailyText, ALineForEveryCodeInOrderAndAPriceWhereFound) {
  Charts charts;
  // CBA has no chart file and "../BHP" would name one outside the folder. Both still get a line
  // that ends at the comma, so the text has one line per code asked for, in the same order.
  const auto got = marketvalues::MakeDailyText({"WES", "BHP", "CBA", "NAB", "../BHP"},
                                               charts.temp.dir(), "20080307", false);
  EXPECT_TRUE(got.found);
  EXPECT_EQ(got.text, "WES,\r\nBHP,12.5\r\nCBA,\r\nNAB,\r\n../BHP,\r\n");
  const auto none = marketvalues::MakeDailyText({"WES", "CBA"}, charts.temp.dir(), "20080307",
                                                false);
  EXPECT_FALSE(none.found);
  // The Friday record without a close still counts as found.
  EXPECT_TRUE(marketvalues::MakeDailyText({"NAB"}, charts.temp.dir(), "20080307", false).found);
}

// Joins one written record per code into the bytes of a portfolio file. Each record is cleared
// first, so the fields not set here have defined contents.
std::string tradingFile(const std::vector<const char*>& codes) {
  std::string bytes;
  for (const char* code : codes) {
    core::TradingRecord r;
    core::ClearTradingRecord(r);
    r.Code = code;
    r.TransType = "B";
    bytes += r.write();
  }
  return bytes;
}

// Sets up a program in which an update succeeds: a portfolio of BHP and CBA, the chart folder, the
// charting program and source 3. Cases then take away or change one of these.
struct Daily : marketvalues_test::Tools {
  Charts charts;
  Daily() {
    writeBytes(data("Growth.EQU"), tradingFile({"BHP", "CBA"}));
    state().ChartDataFolder = charts.temp.dir();
    state().AutoMV = -1;
    // An empty file will do, because it is the presence of the program that counts.
    writeBytes(data(marketvalues::kChartProgram), "");
    core::SaveSetting(state(), "Market Values", "3");
  }
  std::string mvDate() { return core::GetSetting(state(), "MVDate"); }
  // The picker opened by a report and closed at once.
  std::vector<std::string> openPicker() {
    std::vector<std::string> listed;
    // The form is modal, so its handler must be in place before PickMarketValueFile is called. It
    // copies the list before the click, which closes the form and lets the call return.
    host.onModal("MVSel", [&listed](ui::Form& f) {
      listed = marketvalues_test::entries(static_cast<marketvalues::MVSel&>(f).List2);
      input::click(static_cast<marketvalues::MVSel&>(f).Command2);
    });
    marketvalues::PickMarketValueFile(*sys, "x");
    return listed;
  }
};

TEST(DailyFileTest, TheFirstPickerOfARunMakesThePreviousWeekdaysFileOnce) {
  for (int today : {8, 9, 10}) {
    Daily d;
    rt::FixedToday fixed(march(today));
    // An older file shows that the new one is listed beside it and does not replace it.
    writeBytes(d.mv("06Mar08.mv"), "BHP,1\r\n");
    EXPECT_EQ(d.openPicker(), (std::vector<std::string>{"06MAR08", "07MAR08"})) << today;
    EXPECT_EQ(readBytes(d.mv("07Mar08.mv")), "BHP,12.5\r\nCBA,\r\n") << today;
    EXPECT_EQ(d.mvDate(), "07Mar08");
    EXPECT_TRUE(d.state().AutoMVDone);
    EXPECT_FALSE(d.app.loaded<services::TaskBox>());
    // A later run on another of those days finds the date done; this run's next opening
    // does not even look.
    std::filesystem::remove(d.mv("07Mar08.mv"));
    d.openPicker();
    // AutoMVDone alone stopped the opening above. Clearing it imitates a new run of the program,
    // which is then stopped by MVDate, still 07Mar08.
    d.state().AutoMVDone = false;
    d.openPicker();
    EXPECT_FALSE(files_test::onDisk(d.mv("07Mar08.mv")));
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(DailyFileTest, WhatLeavesNoFile) {
  struct Case {
    const char* what;
    std::function<void(Daily&)> set;
    // The expected AutoMVDone. True also means that MVDate holds the target date although no file
    // was made, so the day is not tried again.
    bool autoDone;
  };
  const Case cases[] = {
      {"opened for deletion", [](Daily& d) { d.state().DialogCode = 66; }, false},
      {"another source", [](Daily& d) { core::SaveSetting(d.state(), "Market Values", "1"); },
       true},
      {"no charting program",
       [](Daily& d) { std::filesystem::remove(d.data(marketvalues::kChartProgram)); }, true},
      {"Tandrel without its settings",
       [](Daily& d) { core::SaveSetting(d.state(), "Market Values", "5"); }, true},
      {"a stored source beyond every number",
       [](Daily& d) { core::SaveSetting(d.state(), "Market Values", "1E400"); }, true},
      {"a stored source past any source",
       [](Daily& d) { core::SaveSetting(d.state(), "Market Values", "32768"); }, true},
      {"no code traded that day",
       [](Daily& d) {
         // The target is 11 March, but the WES chart ends on the 6th and CBA has none, so no line
         // can have a price.
         writeBytes(d.data("Growth.EQU"), tradingFile({"WES", "CBA"}));
       },
       true},
  };
  for (const Case& c : cases) {
    Daily d;
    rt::FixedToday fixed(march(12));
    c.set(d);
    writeBytes(d.mv("06Mar08.mv"), "BHP,1\r\n");
    d.openPicker();
    EXPECT_FALSE(files_test::onDisk(d.mv("11Mar08.mv"))) << c.what;
    EXPECT_EQ(d.state().AutoMVDone, c.autoDone) << c.what;
    EXPECT_EQ(d.mvDate(), c.autoDone ? "11Mar08" : "") << c.what;
    EXPECT_TRUE(d.host.failures().empty()) << c.what;
  }
}

TEST(DailyFileTest, AnExistingFileIsKeptUnlessItIsEmpty) {
  Daily d;
  rt::FixedToday fixed(march(10));
  writeBytes(d.mv("07MAR08.MV"), "OLD,1\r\n");
  marketvalues::AutoUpdateFromChartData(*d.sys);
  EXPECT_EQ(readBytes(d.mv("07MAR08.MV")), "OLD,1\r\n");
  // A stored MVDate of 07Mar08 would stop the second call before it looked at the empty file.
  core::SaveSetting(d.state(), "MVDate", "");
  writeBytes(d.mv("07MAR08.MV"), "");
  marketvalues::AutoUpdateFromChartData(*d.sys);
  EXPECT_FALSE(files_test::onDisk(d.mv("07MAR08.MV")));
  EXPECT_EQ(readBytes(d.mv("07Mar08.mv")), "BHP,12.5\r\nCBA,\r\n");
}

// With the Tandrel product's data a chart file that is there but cannot be read (a link another
// account made) stops the run where it stands, and the person is told: the lines before it stay
// in the file when a price of the day is among them; with none before it there is no file.
TEST(DailyFileTest, AChartThatCannotBeReadKeepsTheLinesBeforeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  struct Case {
    std::vector<const char*> codes;
    const char* kept;  // nullptr: no file
  };
  // CBA is the unreadable chart in both. In the first, BHP has its 12.5 before CBA is reached, so
  // two lines stay and NAB is never read; in the second only WES without a price comes before it,
  // and BHP comes too late.
  const Case cases[] = {{{"WES", "BHP", "CBA", "NAB"}, "WES,\r\nBHP,12.5\r\n"},
                        {{"WES", "CBA", "BHP"}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes.size());
    Daily d;
    rt::FixedToday fixed(march(10));
    writeBytes(d.data("Growth.EQU"), tradingFile(c.codes));
    // Source 5 takes its chart folder from this ini file, which here names the same folder as
    // ChartDataFolder.
    writeBytes(files::windowsDir() + "tandrel.ini",
               "[Tanpaths]\r\nChtData=" + d.charts.temp.dir() + "\r\n");
    core::SaveSetting(d.state(), "Market Values", "5");
    const std::string away = d.data("away.wdt");
    // The link leads to a good chart, so its owner is the sole reason for the refusal.
    writeBytes(away, readBytes(d.charts.temp.dir() + "BHP.WDT"));
    const std::string link = d.charts.temp.dir() + "CBA.wdt";
    ASSERT_EQ(::symlink(away.c_str(), link.c_str()), 0);
    // lchown changes the link itself; chown would follow it and change the file behind it.
    ASSERT_EQ(::lchown(link.c_str(), 40041, 40041), 0);
    d.host.expectMessage(
        "There is a file access problem. Check paths in Folder Locations\r\nCBA.wdt is a link "
        "another account made: it is not followed");
    marketvalues::AutoUpdateFromChartData(*d.sys);
    if (c.kept) {
      EXPECT_EQ(readBytes(d.mv("07Mar08.mv")), c.kept);
    } else {
      EXPECT_FALSE(files_test::onDisk(d.mv("07Mar08.mv")));
    }
    // A run that broke off still marks the date as done and leaves no task box open.
    EXPECT_EQ(d.mvDate(), "07Mar08");
    EXPECT_FALSE(d.app.loaded<services::TaskBox>());
    d.host.verifyDone();
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(DailyFileTest, NoStocksIsSaidOnce) {
  Daily d;
  rt::FixedToday fixed(march(10));
  // This is the one portfolio file Daily writes, so no codes are left.
  std::filesystem::remove(d.data("Growth.EQU"));
  d.host.expectMessage("There are no stocks in your portfolios");
  marketvalues::AutoUpdateFromChartData(*d.sys);
  EXPECT_FALSE(d.app.loaded<services::TaskBox>());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
