#include "marketvalues/update_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart_files.h"
#include "core/core_test_support.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/state.h"
#include "framework/single_date.h"
#include "framework/windows.h"
#include "marketvalues/chart_data.h"
#include "marketvalues/keyboard_entry.h"
#include "marketvalues/metastock_window.h"
#include "marketvalues/mv_dialogs.h"
#include "marketvalues/prices_window.h"
#include "marketvalues/service_window.h"
#include "marketvalues/text_window.h"
#include "marketvalues/vekpath.h"
#include "marketvalues/windows.h"
#include "metastock_fixture.h"
#include "platform/files/fileops.h"
#include "platform/files/places.h"
#include "platform/runtime/dates.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/boxes.h"
#include "services/system.h"
#include "shell/booted.h"
#include "shell/folder_windows.h"
#include "shell/main_window.h"

namespace marketvalues {
namespace {

using core_test::readBytes;
using core_test::writeBytes;
using marketvalues_test::chartFile;
namespace input = ui::input;

// ---- The plain rules

TEST(UpdateOpening, TheSourceSelectedForWhatIsRemembered) {
  struct Case {
    const char* remembered;
    bool charting, tandrel;
    int selected;
  };
  const Case cases[] = {{"0", true, true, kChartSource},
                        {"0", false, true, kTandrelSource},
                        {"0", false, false, kKeyboardSource},
                        {"1", true, true, kKeyboardSource},
                        {"2", true, false, kKeyboardSource},
                        {"3", false, false, kChartSource},
                        {"4", true, true, kServiceSource},
                        {"5", false, false, kTandrelSource},
                        {"8", true, true, kMetaStockSource},
                        {" 5 ", true, true, kTandrelSource},
                        // A number of no source selects none, installed products or not.
                        {"6", true, false, kNoSource},
                        {"7", true, true, kNoSource},
                        {"9", false, false, kNoSource},
                        {"-3", true, false, kNoSource},
                        {"99999999999999999999", false, false, kNoSource},
                        {"1E400", true, true, kNoSource}};
  for (const Case& c : cases)
    EXPECT_EQ(OpeningSource(c.remembered, c.charting, c.tandrel), c.selected)
        << "\"" << c.remembered << "\" " << c.charting << c.tandrel;
  // A text that is no number is no source to open on: the opening fails, for it to report.
  for (const char* remembered : {"abc", "", "12abc", " "}) {
    try {
      OpeningSource(remembered, true, true);
      ADD_FAILURE() << "\"" << remembered << "\" opened on a source";
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.number(), rt::Error::TypeMismatch) << "\"" << remembered << "\"";
    }
  }
}

TEST(UpdateDates, AParticularDateNeedsTwoSeparatorsAndARealDay) {
  struct Case {
    const char* typed;
    ParticularDate::Outcome outcome;
    const char* key;
  };
  const Case cases[] = {{"5-3-01", ParticularDate::Accepted, "20010305"},
                        {"7/3/08", ParticularDate::Accepted, "20080307"},
                        {"29/2/08", ParticularDate::Accepted, "20080229"},
                        {"", ParticularDate::Missing, ""},
                        {"5/3", ParticularDate::BadFormat, ""},
                        {"5 3 01", ParticularDate::BadFormat, ""},
                        {"5/3/0/1", ParticularDate::BadFormat, ""},
                        {"32/13/08", ParticularDate::BadFormat, ""},
                        {"29/2/07", ParticularDate::BadFormat, ""},
                        {"a/b/c", ParticularDate::BadFormat, ""}};
  for (const Case& c : cases) {
    const ParticularDate got = CheckParticularDate(c.typed);
    EXPECT_EQ(got.outcome, c.outcome) << c.typed;
    EXPECT_EQ(got.key, c.key) << c.typed;
  }
}

TEST(UpdateRowsOrder, CodeAndKindWithoutRegardToCaseAndNoCodeCut) {
  const std::vector<PriceRow> rows = UpdateRows({"AB", "BHP", "abc", "ABCDEFGH", " ", "ANZ"});
  std::vector<std::string> codes;
  for (const PriceRow& r : rows) {
    codes.push_back(r.code);
    EXPECT_EQ(r.kind, "E");
    EXPECT_EQ(r.price, "");
  }
  // ABCDEFGH+E sorts before ABC+E (D before E), ABC+E before AB+E (C before E).
  EXPECT_EQ(codes, (std::vector<std::string>{"ABCDEFGH", "abc", "AB", "ANZ", "BHP"}));
}

TEST(UpdatePriceTexts, StaticAndFoundForms) {
  struct Case {
    double amount;
    const char* statics;
    const char* found;
  };
  // Four places held; "0.00#" rounds the fourth away from zero.
  const Case cases[] = {
      {0.5, "0.50", "0.50"},       {12.345, "12.345", "12.345"}, {1.2346, "1.2346", "1.235"},
      {12.5, "12.50", "12.50"},    {0.1235, "0.1235", "0.124"},  {1000, "1000.00", "1000.00"},
      {0.0005, "0.0005", "0.001"}, {0.0004, "0.0004", "0.00"},   {999.9995, "999.9995", "1000.00"},
      {-1.5, "-1.50", "-1.50"}};
  for (const Case& c : cases) {
    const rt::Currency amount = rt::Currency::fromDouble(c.amount);
    EXPECT_EQ(StaticPriceText(amount), c.statics) << c.amount;
    EXPECT_EQ(FoundPriceText(amount), c.found) << c.amount;
  }
}

// ---- The windows, driven as a person would

std::string tradingFile(const std::vector<std::pair<const char*, const char*>>& lots) {
  std::string bytes;
  for (const auto& [code, type] : lots) {
    core::TradingRecord r;
    core::ClearTradingRecord(r);
    r.Code = code;
    r.TransType = type;
    bytes += r.write();
  }
  return bytes;
}

// Growth holds AB, ABC and BHP; Income holds bhp, sold ANZ and ABCDEFGH under a kind of its
// own; Cash has no trading file. Charts: AB's last day has no close, ANZ stops on 6 March.
struct Desk : shell_test::Booted {
  core::State* state = nullptr;
  std::string data, charts, values, statusBefore;
  Desk() {
    state = &boot([](services::System& s) {
      reports::DefineFrameworkWindows(s);
      DefineMarketValuesWindows(s);
    });
    state->Font2Name = "Arial";
    state->Font2Size = "10";
    data = home.dir() + "pfdata/";
    charts = home.dir() + "charts/";
    values = files::rootDir() + "/didered/pfvals/";
    for (const std::string& f : {data, charts, values}) std::filesystem::create_directories(f);
    state->PortfolioDataFolder = data;
    state->TempFolder = data;
    state->SystemFolder = home.dir();
    state->ChartDataFolder = charts;
    state->MarketValuesFolder = values;
    state->CurrentPortfolio = "Growth";
    writeBytes(data + "Growth.EQU", tradingFile({{"AB", "B"}, {"ABC", "B"}, {"BHP", "B"}}));
    writeBytes(data + "Income.EQU", tradingFile({{"bhp", "B"}, {"ANZ", "S"}, {"ABCDEFGH", "Z"}}));
    writeBytes(data + "Cash.CB", "");
    writeBytes(data + "StaticMV.dat", "BHP,0.5\r\nZZZ,1.23456\r\n");
    writeBytes(charts + "AB.WDT",
               chartFile({{"20080305", 3.0f}, {"20080306", 3.10f}, {"20080307", 0}}));
    writeBytes(charts + "ANZ.WDT", chartFile({{"20080305", 25.0f}, {"20080306", 25.10f}}));
    writeBytes(charts + "BHP.WDT", chartFile({{"20080306", 12.0f}, {"20080307", 12.50f}}));
    writeBytes(home.dir() + kChartProgram, "");
    app.form<shell::Main>().show();
    SetStatusText(*sys, "Growth");
    statusBefore = status();
    input::choose(app.form<shell::Main>().mnuNewMV);
  }
  MVUpdat1& window() { return app.form<MVUpdat1>(); }
  MPrice* prices() { return app.find<MPrice>(); }
  std::vector<std::string> column(int col) {
    std::vector<std::string> out;
    for (int r = 1; r <= prices()->SS1.maxRow(); ++r) out.push_back(prices()->SS1.textRC(r, col));
    return out;
  }
  std::string status() { return StatusText(*sys); }
  void closePrices() { input::choose(prices()->mvCMPrices); }
  bool noFiles() { return std::filesystem::is_empty(values); }
  // The date dialog: 7 March 2008 picked, then OK or Cancel.
  void answerDate(bool ok) {
    host.onModal("SelectDate", [ok](ui::Form& f) {
      auto& d = static_cast<reports::SelectDate&>(f);
      input::pickDate(d.ctDate1, 2008, 3, 7);
      input::click(d.Command1[ok ? 0 : 1]);
    });
  }
  void done() {
    host.verifyDone();
    EXPECT_TRUE(host.failures().empty());
  }
};

using Strings = std::vector<std::string>;

TEST(UpdateWindow, NothingRememberedOpensOnTheInstalledCharting) {
  Desk d;
  MVUpdat1& w = d.window();
  EXPECT_EQ(w.caption(), "Market Values Update");
  EXPECT_TRUE(w.Option3.value());
  EXPECT_TRUE(w.Option3.enabled());
  EXPECT_FALSE(w.Option5.enabled());
  EXPECT_TRUE(w.Frame1.visible());
  EXPECT_TRUE(w.Option6.value());
  EXPECT_FALSE(w.Text1.visible());
  EXPECT_EQ(w.Option7.toolTipText(), "Optional - Via ZERB Charting or Metastock data only");
  // The keyboard hides the date choice; Particular Date shows the box.
  input::click(w.Option2);
  EXPECT_FALSE(w.Frame1.visible());
  input::click(w.Option3);
  input::click(w.Option7);
  EXPECT_TRUE(w.Text1.visible());
  EXPECT_TRUE(w.Label2.visible());
  input::click(w.Command2);
  EXPECT_FALSE(d.app.loaded<MVUpdat1>());
  d.done();
}

TEST(UpdateWindow, TandrelRememberedButNotSetUpFindsNothing) {
  Desk d;
  input::click(d.window().Command2);
  core::SaveSetting(*d.state, "Market Values", "5");
  input::choose(d.app.form<shell::Main>().mnuNewMV);
  MVUpdat1& w = d.window();
  EXPECT_TRUE(w.Option5.value());
  EXPECT_FALSE(w.Option5.enabled());
  d.host.expectMessage("No data found ");
  input::click(w.Command1);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_FALSE(d.app.loaded<MVUpdat1>());
  EXPECT_TRUE(d.noFiles());
  EXPECT_EQ(core::GetSetting(*d.state, "Market Values"), "5");
  d.done();
}

// A remembered number of no source opens with none chosen and the date choice hidden; Update
// waits for a choice, and the number stays remembered.
TEST(UpdateWindow, ANumberOfNoSourceChoosesNone) {
  Desk d;
  input::click(d.window().Command2);
  core::SaveSetting(*d.state, "Market Values", "6");
  input::choose(d.app.form<shell::Main>().mnuNewMV);
  MVUpdat1& w = d.window();
  for (const ui::OptionButton* o :
       {&w.Option1, &w.Option2, &w.Option3, &w.Option4, &w.Option5, &w.Option8})
    EXPECT_FALSE(o->value()) << o->name();
  EXPECT_FALSE(w.Frame1.visible());
  EXPECT_FALSE(w.Text1.visible());
  input::click(w.Command1);
  EXPECT_TRUE(w.visible());
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_EQ(core::GetSetting(*d.state, "Market Values"), "6");
  input::click(w.Option3);
  EXPECT_TRUE(w.Frame1.visible());
  input::click(w.Command2);
  d.done();
}

TEST(UpdateWindow, ARememberedSourceThatIsNoNumberIsReportedAtTheOpening) {
  Desk d;
  input::click(d.window().Command2);
  core::SaveSetting(*d.state, "Market Values", "abc");
  d.host.expectMessage("Unexpected error - Type mismatch");
  input::choose(d.app.form<shell::Main>().mnuNewMV);
  ASSERT_FALSE(d.host.messages().empty());
  EXPECT_EQ(d.host.messages().back().title, "M/V Update");
  MVUpdat1& w = d.window();
  for (const ui::OptionButton* o :
       {&w.Option1, &w.Option2, &w.Option3, &w.Option4, &w.Option5, &w.Option8})
    EXPECT_FALSE(o->value()) << o->name();
  EXPECT_EQ(core::GetSetting(*d.state, "Market Values"), "abc");
  input::click(w.Option2);
  EXPECT_EQ(core::GetSetting(*d.state, "Market Values"), "abc");  // only Update stores it
  input::click(w.Command2);
  d.done();
}

TEST(UpdateWindow, RefusedDatesLeaveNothingBehind) {
  struct Case {
    const char* typed;
    const char* message;
    const char* title;
    int beeps;
  };
  const Case cases[] = {{"", " Date required has not been entered", "Particular Date", 1},
                        {"5/3", " Use  /   or  -  to separate day/month/year\n eg.  2/10/93",
                         "Incorrect Date Format ", 0},
                        {"32/13/08", " Use  /   or  -  to separate day/month/year\n eg.  2/10/93",
                         "Incorrect Date Format ", 0}};
  for (const Case& c : cases) {
    Desk d;
    MVUpdat1& w = d.window();
    input::click(w.Option7);
    input::type(w.Text1, c.typed);
    d.host.expectMessage(c.message);
    input::click(w.Command1);
    ASSERT_FALSE(d.host.messages().empty());
    EXPECT_EQ(d.host.lastMessage().title, c.title) << c.typed;
    EXPECT_EQ(d.host.beeps(), c.beeps) << c.typed;
    EXPECT_EQ(core::GetSetting(*d.state, "Market Values", "none"), "none") << c.typed;
    EXPECT_FALSE(d.app.loaded<MPrice>()) << c.typed;
    // Closed, the window opens again on F7: nothing holds the one-task rule shut.
    input::click(w.Command2);
    input::choose(d.app.form<shell::Main>().mnuNewMV);
    EXPECT_TRUE(d.app.loaded<MVUpdat1>()) << c.typed;
    EXPECT_TRUE(d.window().visible()) << c.typed;
    d.done();
  }
}

TEST(UpdateWindow, MetaStockAfterAParticularDateAsksForTheDate) {
  Desk d;
  MVUpdat1& w = d.window();
  input::click(w.Option7);
  input::type(w.Text1, "7/3/08");
  input::click(w.Option8);
  EXPECT_FALSE(w.Frame1.visible());
  EXPECT_EQ(w.Text1.text(), "");
  d.host.expectMessage(" Date required has not been entered");
  input::click(w.Command1);
  EXPECT_TRUE(w.visible());
  EXPECT_TRUE(w.Command1.enabled());
  EXPECT_FALSE(d.app.loaded<MPrice>());
  d.done();
}

// "Latest Date" titles the prices with the day of the first priced code's last record, when
// that record gave its price; no later code, however newer its day, and no date an earlier task
// left, titles them. Where the first priced code's price came from an earlier record (its last
// has no close), nothing dates the window: it stays undated and its close asks the day. AB (the
// first code priced) ends on 7 March without a close, or on 6 March with one; BHP ends on 7 March.
TEST(ChartingUpdate, LatestDateTitlesWithTheDayOfTheFirstPricedCodesLastRecord) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> ab;
    const char* caption;
    const char* file;  // the file the close writes (on 7 March where it asks the day)
  };
  const Case cases[] = {
      {"AB's last record has no close",
       {{"20080305", 3.0f}, {"20080306", 3.10f}, {"20080307", 0}},
       "Market Prices",
       "07Mar08.mv"},
      {"AB's last record has a close",
       {{"20080305", 3.0f}, {"20080306", 3.10f}},
       "Market Prices 06Mar08",
       "06Mar08.mv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    writeBytes(d.charts + "AB.WDT", chartFile(c.ab));
    d.state->ValuationDate = "1/1/99";  // left by an earlier task
    input::click(d.window().Command1);
    ASSERT_NE(d.prices(), nullptr);
    EXPECT_FALSE(d.app.loaded<MVUpdat1>());
    EXPECT_EQ(d.column(1), (Strings{"ABCDEFGH", "ABC", "AB", "ANZ", "BHP"}));
    EXPECT_EQ(d.column(2), (Strings{"", "", "3.10", "25.10", "12.50"}));
    EXPECT_EQ(d.column(3), (Strings{"E", "E", "E", "E", "E"}));
    EXPECT_EQ(d.prices()->caption(), c.caption);
    EXPECT_EQ(core::GetSetting(*d.state, "Market Values"), "3");
    EXPECT_EQ(d.state->PickingCode, 0);
    EXPECT_EQ(d.status(), d.statusBefore);
    EXPECT_FALSE(MainProgressBar(*d.sys)->visible());
    if (std::string(c.caption) == "Market Prices") {
      d.host.expectMessage(
          "These prices have no date. Choose the day they are prices of, to save them as that "
          "day's market value file.");
      d.answerDate(true);
    }
    d.closePrices();
    EXPECT_FALSE(d.app.loaded<MPrice>());
    EXPECT_EQ(files::listFiles(d.values + "*.mv"), std::vector<std::string>{c.file});
    EXPECT_EQ(readBytes(d.values + c.file),
              "ABCDEFGH,\r\nABC,\r\nAB,3.10\r\nANZ,25.10\r\nBHP,12.50\r\n");
    d.done();
  }
}

TEST(ChartingUpdate, ParticularDateKeepsWhatItDoesNotFind) {
  Desk d;
  MVUpdat1& w = d.window();
  input::click(w.Option7);
  input::type(w.Text1, "7-3-08");
  input::click(w.Command1);
  ASSERT_NE(d.prices(), nullptr);
  // AB's 7 March has no close, so 6 March's stands; ANZ has no 7 March; BHP's static 0.50 goes.
  EXPECT_EQ(d.column(2), (Strings{"", "", "3.10", "", "12.50"}));
  EXPECT_EQ(d.prices()->caption(), "Market Prices 07Mar08");
  EXPECT_EQ(d.state->StartDateText, "20080307");
  d.closePrices();
  EXPECT_EQ(readBytes(d.values + "07Mar08.mv"),
            "ABCDEFGH,\r\nABC,\r\nAB,3.10\r\nANZ,\r\nBHP,12.50\r\n");
  d.done();
}

TEST(ChartingUpdate, ADayWithoutPricesSaysSoAndSavesNothing) {
  Desk d;
  MVUpdat1& w = d.window();
  input::click(w.Option7);
  input::type(w.Text1, "1/3/08");
  d.host.expectMessage("No data found ");
  input::click(w.Command1);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_TRUE(d.noFiles());
  EXPECT_EQ(d.state->PickingCode, 0);
  d.done();
}

// The static values list another account's link stands in place of (a look, or a read, refused)
// is told and ends the update, never taken for no list: BHP, priced by the list alone, would be
// saved with no price and no word said.
TEST(ChartingUpdate, AStaticValuesListThatCannotBeReadIsToldNeverTakenForNone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give a link another owner";
  Desk d;
  std::filesystem::remove(d.charts + "BHP.WDT");
  const std::string list = d.data + "StaticMV.dat", away = d.data + "away.dat";
  std::filesystem::rename(list, away);
  ASSERT_EQ(::symlink(away.c_str(), list.c_str()), 0);
  ASSERT_EQ(::lchown(list.c_str(), 40041, 40041), 0);
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nStaticMV.dat is a link "
      "another account made: it is not followed");
  input::click(d.window().Command1);
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(2), (Strings{"", "", "", "", ""}));
  EXPECT_TRUE(d.noFiles());
  EXPECT_EQ(d.status(), d.statusBefore);
  d.done();
}

TEST(ChartingUpdate, AMissingChartFolderStopsWithThePricesSoFar) {
  Desk d;
  std::filesystem::remove_all(d.charts);
  std::string charts = d.charts;
  if (charts.back() == '/') charts.pop_back();
  d.host.expectMessage("Unexpected Error No. 76\r\nPath not found: the folder " + charts +
                       " is not there");
  bool boxShown = false;
  d.host.onModal("TaskBox", [&](ui::Form& f) {
    auto& box = static_cast<services::TaskBox&>(f);
    boxShown = box.caption() == "Market Values" &&
               box.Label1.caption() == "Market Values Update incomplete";
    input::click(box.Command1);
  });
  input::click(d.window().Command1);
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(d.host.messages().front().title, "M/V Update");
  EXPECT_EQ(d.status(), d.statusBefore);
  EXPECT_FALSE(MainProgressBar(*d.sys)->visible());
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(2), (Strings{"", "", "", "", "0.50"}));
  EXPECT_EQ(d.prices()->caption(), "Market Prices");
  // Nothing names a date: the close asks the day, and saves the prices so far as its file.
  d.host.expectMessage(
      "These prices have no date. Choose the day they are prices of, to save them as that day's "
      "market value file.");
  d.answerDate(true);
  d.closePrices();
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_EQ(readBytes(d.values + "07Mar08.mv"), "ABCDEFGH,\r\nABC,\r\nAB,\r\nANZ,\r\nBHP,0.50\r\n");
  d.done();
}

TEST(ChartingUpdate, ACodeNamingAnotherFolderHasNoPrice) {
  Desk d;
  writeBytes(d.data + "Growth.EQU", tradingFile({{"../AB", "B"}}));
  writeBytes(d.home.dir() + "AB.WDT", chartFile({{"20080306", 9.0f}, {"20080307", 9.0f}}));
  input::click(d.window().Command1);
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(1), (Strings{"../AB", "ABCDEFGH", "ANZ", "BHP"}));
  EXPECT_EQ(d.column(2), (Strings{"", "", "25.10", "12.50"}));
  d.closePrices();
  d.done();
}

TEST(ChartingUpdate, NoCodesHeldEndsQuietlyWithBothWindowsOpen) {
  Desk d;
  std::filesystem::remove(d.data + "Growth.EQU");
  std::filesystem::remove(d.data + "Income.EQU");
  input::click(d.window().Command1);
  EXPECT_TRUE(d.window().visible());
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_TRUE(d.prices()->visible());
  EXPECT_EQ(d.prices()->SS1.textRC(1, 1), "");
  EXPECT_EQ(d.status(), d.statusBefore);
  EXPECT_EQ(d.state->PickingCode, 0);
  EXPECT_TRUE(d.host.messages().empty());
  d.done();
}

// An update that lists no code leaves the window undated with no price in it: whichever way it
// ends (its close, Save File, a second Update, which closes it first, or the program's end) it
// asks no day and writes nothing, so the day's file the person might have named keeps its prices.
TEST(ChartingUpdate, AnUndatedWindowWithNoPriceAsksNothingAndWritesNothing) {
  enum How { Close, SaveFile, SecondUpdate, ProgramEnds };
  struct Case {
    const char* what;
    How how;
    bool stays;  // the prices window is still open after it
  };
  const Case cases[] = {{"its close", Close, false},
                        {"Save File", SaveFile, true},
                        {"a second Update", SecondUpdate, true},
                        {"the program's end", ProgramEnds, false}};
  const std::string day = "BHP,12.50\r\nCBA,30.00\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    std::filesystem::remove(d.data + "Growth.EQU");
    std::filesystem::remove(d.data + "Income.EQU");
    writeBytes(d.values + "10Mar08.mv", day);
    // Were a day asked, it would be that file's.
    d.host.onModal("SelectDate", [](ui::Form& f) {
      auto& date = static_cast<reports::SelectDate&>(f);
      input::pickDate(date.ctDate1, 2008, 3, 10);
      input::click(date.Command1[0]);
    });
    input::click(d.window().Command1);
    ASSERT_NE(d.prices(), nullptr);
    ASSERT_EQ(d.prices()->caption(), "Market Prices");
    if (c.how == Close) d.closePrices();
    else if (c.how == SaveFile) input::choose(d.prices()->mvSave);
    else if (c.how == SecondUpdate) input::click(d.window().Command1);
    else input::choose(d.app.form<shell::Main>().mnuExit);
    EXPECT_TRUE(d.host.messages().empty());
    EXPECT_EQ(d.app.loaded<MPrice>(), c.stays);
    if (c.how == SecondUpdate) {
      // The first window went, and the second, as empty, took its place.
      EXPECT_EQ(d.prices()->caption(), "Market Prices");
      EXPECT_EQ(d.prices()->SS1.textRC(1, 1), "");
    }
    EXPECT_EQ(files::listFiles(d.values + "*.mv"), std::vector<std::string>{"10Mar08.mv"});
    EXPECT_EQ(readBytes(d.values + "10Mar08.mv"), day);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

TEST(ChartingUpdate, AFileOpenForEditingClosesBeforeTheUpdateFillsTheWindow) {
  Desk d;
  writeBytes(d.values + "05Mar08.mv", "XYZ,9\r\nQQQ,8\r\nRRR,7\r\nSSS,6\r\nTTT,5\r\nUUU,4\r\n");
  d.host.onModal("OpenZerb", [](ui::Form& f) {
    auto& open = static_cast<OpenZerb&>(f);
    for (int i = 0; i < open.File1.listCount(); ++i)
      if (open.File1.List(i) == "05Mar08.mv") input::clickItem(open.File1, i);
    input::click(open.Command1);
  });
  input::choose(d.app.form<shell::Main>().mnTMV);
  ASSERT_EQ(d.prices()->caption(), "Market Prices 05Mar08");
  writeBytes(d.charts + "AB.WDT", chartFile({{"20080306", 3.10f}, {"20080307", 3.20f}}));
  input::click(d.window().Command1);
  EXPECT_EQ(d.column(1), (Strings{"ABCDEFGH", "ABC", "AB", "ANZ", "BHP"}));
  EXPECT_EQ(d.column(2), (Strings{"", "", "3.20", "25.10", "12.50"}));
  EXPECT_EQ(d.prices()->caption(), "Market Prices 07Mar08");
  d.closePrices();
  EXPECT_EQ(readBytes(d.values + "05Mar08.mv"),
            "XYZ,9\r\nQQQ,8\r\nRRR,7\r\nSSS,6\r\nTTT,5\r\nUUU,4\r\n");
  EXPECT_EQ(readBytes(d.values + "07Mar08.mv"),
            "ABCDEFGH,\r\nABC,\r\nAB,3.20\r\nANZ,25.10\r\nBHP,12.50\r\n");
  d.done();
}

// A chart file that is there but will not open (a folder in its place) fails the file test:
// the update ends with the prices found so far and the title as it stood, without a date, so
// the close asks the day; cancelled, nothing is saved, and the prices are dropped only on Yes.
TEST(ChartingUpdate, AChartFileThatWillNotOpenEndsTheUpdateWithThePricesSoFar) {
  Desk d;
  std::filesystem::remove(d.charts + "BHP.WDT");
  std::filesystem::create_directories(d.charts + "BHP.WDT");
  d.host.expectMessage("Unexpected Error No. 57\r\nDevice I/O error");
  bool boxShown = false;
  d.host.onModal("TaskBox", [&](ui::Form& f) {
    auto& box = static_cast<services::TaskBox&>(f);
    boxShown = box.caption() == "Market Values" &&
               box.Label1.caption() == "Market Values Update incomplete";
    input::click(box.Command1);
  });
  input::click(d.window().Command1);
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(d.host.lastMessage().title, "M/V Update");
  EXPECT_EQ(d.status(), d.statusBefore);
  EXPECT_FALSE(MainProgressBar(*d.sys)->visible());
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.prices()->caption(), "Market Prices");
  EXPECT_EQ(d.column(2), (Strings{"", "", "3.10", "25.10", "0.50"}));
  const std::string choose =
      "These prices have no date. Choose the day they are prices of, to save them as that day's "
      "market value file.";
  d.host.expectMessage(choose);
  d.answerDate(false);
  d.host.expectMessage(
      "Nothing was saved: these prices have no date.\r\n\r\nClose the window and drop them?",
      ui::vbNo);
  d.closePrices();
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_TRUE(d.noFiles());
  d.host.expectMessage(choose);
  d.answerDate(true);
  d.closePrices();
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_EQ(readBytes(d.values + "07Mar08.mv"),
            "ABCDEFGH,\r\nABC,\r\nAB,3.10\r\nANZ,25.10\r\nBHP,0.50\r\n");
  d.done();
}

TEST(ChartingUpdate, TandrelsFolderFromItsSettingsFile) {
  Desk d;
  input::click(d.window().Command2);
  std::filesystem::remove(d.home.dir() + kChartProgram);
  const std::string second = d.home.dir() + "tandrel/";
  std::filesystem::create_directories(second);
  writeBytes(second + "ANZ.WDT", chartFile({{"20080309", 26.0f}, {"20080310", 26.25f}}));
  writeBytes(files::windowsDir() + "tandrel.ini", "[Tanpaths]\r\nChtData=" + second + "\r\n");
  input::choose(d.app.form<shell::Main>().mnuNewMV);
  MVUpdat1& w = d.window();
  EXPECT_FALSE(w.Option3.enabled());
  EXPECT_TRUE(w.Option5.enabled());
  EXPECT_TRUE(w.Option5.value());
  input::click(w.Command1);
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(2), (Strings{"", "", "", "26.25", "0.50"}));
  EXPECT_EQ(d.prices()->caption(), "Market Prices 10Mar08");
  d.closePrices();
  EXPECT_EQ(readBytes(d.values + "10Mar08.mv"),
            "ABCDEFGH,\r\nABC,\r\nAB,\r\nANZ,26.25\r\nBHP,0.50\r\n");
  d.done();
}

TEST(ChartingUpdate, TheChartingProgramUnderAnyOfItsNames) {
  for (const char* name : {kChartProgram, kChartProgram2, kChartProgram3}) {
    core_test::TempHome home;
    core::State state;
    state.SystemFolder = home.dir();
    EXPECT_FALSE(ChartingInstalled(state)) << name;
    writeBytes(home.dir() + name, "");
    EXPECT_TRUE(ChartingInstalled(state)) << name;
  }
}

TEST(ServiceUpdate, CancellingTheFileChoiceFindsNothingAndWritesNoFile) {
  Desk d;
  MVUpdat1& w = d.window();
  input::click(w.Option4);
  d.host.onModal("MVNelro", [](ui::Form& f) { input::click(static_cast<MVNelro&>(f).Command2); });
  d.host.expectMessage("No data found ");
  input::click(w.Command1);
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_FALSE(d.app.loaded<MVNelro>());
  EXPECT_TRUE(d.noFiles());
  EXPECT_EQ(core::GetSetting(*d.state, "Market Values"), std::to_string(kServiceSource));
  d.done();
}

TEST(KeyboardUpdate, AllPortfoliosTypedAndSavedOnClosing) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 3, 11));
  Desk d;
  MVUpdat1& w = d.window();
  input::click(w.Option2);
  d.host.onModal("MVKB", [](ui::Form& f) {
    auto& kb = static_cast<MVKB&>(f);
    EXPECT_EQ(kb.caption(), "Market Values - Keyboard");
    input::click(kb.Command1);
  });
  std::string offered;
  d.host.onModal("GetDate", [&offered](ui::Form& f) {
    auto& dialog = static_cast<reports::GetDate&>(f);
    offered = dialog.Text1.text();
    input::click(dialog.Command1);
  });
  input::click(w.Command1);
  EXPECT_EQ(offered, "10/3/08");
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(1), (Strings{"ABC", "AB", "BHP"}));
  EXPECT_EQ(d.column(2), (Strings{"", "", "0.50"}));
  EXPECT_EQ(d.prices()->caption(), "Market Prices 10Mar08");
  EXPECT_EQ(d.app.form<MVMsg>().Label1.caption(), KeyboardInstructions());
  EXPECT_EQ(KeyboardInstructions(),
            "The ASC codes listed are the codes contained in your portfolio(s)\r\n\r\nEnter the "
            "market price for the stock then press ENTER\r\n\r\nMarket prices can be edited at "
            "any time.");
  EXPECT_EQ(d.prices()->SS1.row(), 1);
  EXPECT_EQ(d.prices()->SS1.col(), 2);
  EXPECT_FALSE(d.app.loaded<MVUpdat1>());
  EXPECT_EQ(core::GetSetting(*d.state, "Market Values"), "2");
  EXPECT_TRUE(d.prices()->SS1.editCell(1, 2, "12.5"));
  d.closePrices();
  EXPECT_EQ(readBytes(d.values + "10Mar08.mv"), "ABC,12.50\r\nAB,\r\nBHP,0.50\r\n");
  EXPECT_EQ(core::GetSetting(*d.state, "MvKbDt"), "1");
  d.done();
}

TEST(KeyboardUpdate, CurrentPortfolioOnlyReplacesTheDatesFile) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 3, 11));
  Desk d;
  core::SaveSetting(*d.state, "MvKbDt", " 0 ");
  writeBytes(d.values + "11Mar08.mv", "ANZ,25\r\n");
  d.state->CurrentPortfolio = "Income";
  input::click(d.window().Option2);
  d.host.onModal("MVKB", [](ui::Form& f) {
    auto& kb = static_cast<MVKB&>(f);
    input::click(kb.Option1[1]);
    input::click(kb.Command1);
  });
  d.host.onModal("GetDate", [](ui::Form& f) {
    auto& dialog = static_cast<reports::GetDate&>(f);
    EXPECT_EQ(dialog.Text1.text(), "11/3/08");
    input::click(dialog.Command1);
  });
  input::click(d.window().Command1);
  EXPECT_EQ(d.column(1), (Strings{"BHP"}));
  EXPECT_EQ(d.state->KeyboardScope, kCurrentPortfolioOnly);
  // The scope window's note has warned that the date's file goes: nothing more is asked, and
  // ANZ's price goes with it. BHP keeps its static value.
  d.closePrices();
  EXPECT_EQ(readBytes(d.values + "11Mar08.mv"), "BHP,0.50\r\n");
  d.done();
}

TEST(KeyboardUpdate, CurrentPortfolioWithNoneSelected) {
  Desk d;
  d.state->CurrentPortfolio = " ";
  input::click(d.window().Option2);
  d.host.onModal("MVKB", [](ui::Form& f) {
    auto& kb = static_cast<MVKB&>(f);
    input::click(kb.Option1[1]);
    input::click(kb.Command1);
  });
  d.host.expectMessage("No portfolio selected");
  input::click(d.window().Command1);
  EXPECT_EQ(d.host.lastMessage().title, "Market Values Update");
  EXPECT_FALSE(d.app.loaded<MPrice>());
  EXPECT_FALSE(d.app.loaded<MVUpdat1>());
  EXPECT_TRUE(d.noFiles());
  input::choose(d.app.form<shell::Main>().mnuNewMV);
  EXPECT_TRUE(d.app.loaded<MVUpdat1>());
  d.done();
}

TEST(KeyboardUpdate, TheScopeWindowsCloseBoxMeansEveryPortfolio) {
  rt::FixedToday today(*rt::Date::fromYmd(2008, 3, 11));
  Desk d;
  input::click(d.window().Option2);
  d.host.onModal("MVKB", [](ui::Form& f) {
    auto& kb = static_cast<MVKB&>(f);
    input::click(kb.Option1[1]);
    kb.closeBox();
  });
  d.host.onModal("GetDate",
                 [](ui::Form& f) { input::click(static_cast<reports::GetDate&>(f).Command1); });
  input::click(d.window().Command1);
  EXPECT_EQ(d.column(1), (Strings{"ABC", "AB", "BHP"}));
  d.closePrices();
  d.done();
}

// ---- The update from MetaStock

// Folder A holds AB (3.10 in cents on 7 March) and BHP (only 6 March); folder B holds ANZ and
// a lower-case "abc", which is not ABC.
struct MetaStockDesk : Desk {
  std::string a, b;
  MetaStockDesk() {
    a = home.dir() + "ms/A/";
    b = home.dir() + "ms/B/";
    for (const std::string& f : {a, b}) std::filesystem::create_directories(f);
    metastock_fixture::writeFolder(a, {{"AB", "AB LTD", 1, 0x7F, 'D', {{20080307, 310}}},
                                       {"BHP", "BHP LTD", 2, 0x7F, 'D', {{20080306, 1200}}}});
    metastock_fixture::writeFolder(b, {{"ANZ", "ANZ LTD", 1, 0x7F, 'D', {{20080307, 2510}}},
                                       {"abc", "ABC LTD", 2, 0x7F, 'D', {{20080307, 999}}}});
    state->MetDivideBy = 100;
    input::click(window().Option8);
  }
  void writeList() {
    writeBytes(home.dir() + "ms2000.txt",
               "AB," + a + "\r\nANZ," + b + "\r\nBHP," + a + "\r\nabc," + b + "\r\n");
  }
};

TEST(MetaStockUpdate, ClosesOnTheDateAndTheCodesWithoutOneNamed) {
  MetaStockDesk d;
  d.writeList();
  d.answerDate(true);
  d.host.expectMessage("No Metastock price on 07/03/2008 for:\r\nBHP");
  input::click(d.window().Command1);
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.prices()->caption(), "Market Prices 07Mar08");
  EXPECT_EQ(d.column(1), (Strings{"ABCDEFGH", "ABC", "AB", "ANZ", "BHP"}));
  // BHP had no record that day: its static value stands.
  EXPECT_EQ(d.column(2), (Strings{"", "", "3.10", "25.10", "0.50"}));
  EXPECT_EQ(d.state->ValuationDate, "20080307");
  EXPECT_EQ(d.state->PickingCode, 0);
  EXPECT_EQ(d.status(), "Growth");
  EXPECT_FALSE(MainProgressBar(*d.sys)->visible());
  d.closePrices();
  EXPECT_EQ(readBytes(d.values + "07Mar08.mv"),
            "ABCDEFGH,\r\nABC,\r\nAB,3.10\r\nANZ,25.10\r\nBHP,0.50\r\n");
  d.done();
}

// The close over the divisor is rounded once, to the three places the price shows and is
// saved with, halves away from zero; never first to four places and then again to three.
TEST(MetaStockUpdate, TheCloseOverTheDivisorIsRoundedOnceToThreePlaces) {
  struct Case {
    int divideBy;
    float close;
    const char* price;
  };
  const Case cases[] = {
      {1, 1.23449f, "1.234"}, {100, 123.449f, "1.234"}, {1, 9.99949f, "9.999"},
      {1, 0.00049f, "0.00"},  {1, 1.2345f, "1.235"},    {100, 123.45f, "1.235"},
      {1, 2.0625f, "2.063"},  {100, 206.25f, "2.063"},  {1, 1.2355f, "1.236"},
      {1, 12.5f, "12.50"},    {100, 1234, "12.34"},     {100, 1.5f, "0.015"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.close) + " over " + std::to_string(c.divideBy));
    MetaStockDesk d;
    metastock_fixture::writeFolder(d.a, {{"AB", "AB LTD", 1, 0x7F, 'D', {{20080307, c.close}}},
                                         {"BHP", "BHP LTD", 2, 0x7F, 'D', {{20080306, 1200}}}});
    d.state->MetDivideBy = c.divideBy;
    d.writeList();
    d.answerDate(true);
    d.host.expectMessage("No Metastock price on 07/03/2008 for:\r\nBHP");
    input::click(d.window().Command1);
    ASSERT_NE(d.prices(), nullptr);
    EXPECT_EQ(d.column(2)[2], c.price);
    d.closePrices();
    EXPECT_NE(readBytes(d.values + "07Mar08.mv").find("\r\nAB," + std::string(c.price) + "\r\n"),
              std::string::npos);
    d.done();
  }
}

TEST(MetaStockUpdate, ACancelledDateOrNoListEndsCleanly) {
  {
    MetaStockDesk d;
    d.writeList();
    d.answerDate(false);
    input::click(d.window().Command1);
    EXPECT_FALSE(d.app.loaded<MPrice>());
    EXPECT_TRUE(d.noFiles());
    EXPECT_EQ(d.status(), "Growth");
    d.done();
  }
  {
    MetaStockDesk d;
    d.answerDate(true);
    d.host.onModal("SMPath", [&](ui::Form& f) {
      auto& w = static_cast<SMPath&>(f);
      d.host.expectMessage("Paths must be entered");
      input::click(w.Command1);  // "unknown" is no folder
      input::click(w.Command2);
      // No list: its read fails, and the shared reporter gives its file-access message, naming
      // the list it could not find.
      d.host.expectMessage("");
    });
    input::click(d.window().Command1);
    EXPECT_EQ(d.host.lastMessage().prompt.rfind(
                  "There is a file access problem. Check paths in Folder Locations\r\nms2000.txt "
                  "is not in the folder ",
                  0),
              0u)
        << d.host.lastMessage().prompt;
    EXPECT_EQ(d.status(), "Growth");
    EXPECT_FALSE(MainProgressBar(*d.sys)->visible());
    ASSERT_NE(d.prices(), nullptr);
    EXPECT_EQ(d.column(2), (Strings{"", "", "", "", "0.50"}));
    d.done();
  }
}

TEST(MetaStockUpdate, TheBuiltListPricesTheUpdate) {
  MetaStockDesk d;
  d.state->MetastockFolder = d.home.dir() + "ms/";
  d.sys->runCommand("BuildMetaStockList");
  EXPECT_FALSE(services::ProgressShown(*d.sys));
  EXPECT_EQ(readBytes(d.home.dir() + "mspath.txt"), d.a + "\r\n" + d.b + "\r\n");
  EXPECT_EQ(readBytes(d.home.dir() + "ms2000.txt"),
            "AB," + d.a + "\r\nANZ," + d.b + "\r\nBHP," + d.a + "\r\nabc," + d.b + "\r\n");
  d.answerDate(true);
  d.host.expectMessage("No Metastock price on 07/03/2008 for:\r\nBHP");
  input::click(d.window().Command1);
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(2), (Strings{"", "", "3.10", "25.10", "0.50"}));
  d.done();
}

// A MetaStock folder with no folders below it: while the message says so, the progress box
// still reads "CREATING LIST", the stage the build stopped at; the lists are not replaced.
TEST(MetaStockUpdate, NoFoldersAreToldWhileTheBoxReadsCreatingList) {
  MetaStockDesk d;
  d.writeList();
  std::filesystem::create_directories(d.home.dir() + "empty/");
  d.state->MetastockFolder = d.home.dir() + "empty/";
  struct Watching : scenario::Responder {
    ui::Application* app = nullptr;
    std::vector<std::string> seen;
    std::optional<int> msgBox(const std::string& prompt, int, const std::string& title) override {
      auto* box = static_cast<services::TaskBox*>(app->find("TaskBox"));
      seen.push_back(prompt + " | " + title + " | " +
                     (box && box->visible() ? box->Label1.caption() : "no box"));
      return ui::vbOK;
    }
  } watching;
  watching.app = &d.app;
  d.host.setResponder(&watching);
  d.sys->runCommand("BuildMetaStockList");
  d.host.setResponder(nullptr);
  EXPECT_EQ(watching.seen, (std::vector<std::string>{
                               "No Metastock files/folders found at that path | Metastock Folders "
                               "| CREATING LIST"}));
  EXPECT_FALSE(services::ProgressShown(*d.sys));
  EXPECT_EQ(readBytes(d.home.dir() + "mspath.txt"), "");
  EXPECT_EQ(readBytes(d.home.dir() + "ms2000.txt"),
            "AB," + d.a + "\r\nANZ," + d.b + "\r\nBHP," + d.a + "\r\nabc," + d.b + "\r\n");
  d.done();
}

// The bar stands at each code as the update reaches it, and a folder is read when its first
// code is reached: the codes of that folder are priced before the bar moves on. Folder A holds
// AB and BHP, folder B ANZ, between them in the grid; so when the bar reaches ANZ, BHP (read
// with AB) already has its price and ANZ has none yet.
TEST(MetaStockUpdate, TheBarMovesOverTheReadingOfTheFolders) {
  MetaStockDesk d;
  metastock_fixture::writeFolder(d.a, {{"AB", "AB LTD", 1, 0x7F, 'D', {{20080307, 310}}},
                                       {"BHP", "BHP LTD", 2, 0x7F, 'D', {{20080307, 1250}}}});
  metastock_fixture::writeFolder(d.b, {{"ANZ", "ANZ LTD", 1, 0x7F, 'D', {{20080307, 2510}}}});
  d.writeList();
  struct BarWatch : ui::FormListener {
    Desk* desk = nullptr;
    std::vector<std::string> seen;
    void changed(ui::Control& c, ui::Prop p) override {
      if (c.name() != "ProgressBar1" || p != ui::Prop::Value || !desk->prices()) return;
      const auto& bar = static_cast<ui::ProgressBar&>(c);
      if (bar.value() < 1) return;
      std::string prices;
      const Strings column = desk->column(2);
      for (std::size_t i = 0; i < column.size(); ++i) prices += (i ? " " : "") + column[i];
      const std::string now = std::to_string(static_cast<int>(bar.value())) + ": " + prices;
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
  } watch;
  watch.desk = &d;
  shell::Main& main = d.app.form<shell::Main>();
  ui::FormListener* before = main.listener();
  main.setListener(&watch);
  d.answerDate(true);
  input::click(d.window().Command1);
  main.setListener(before);
  // Blank prices stand as nothing between the blanks.
  EXPECT_EQ(watch.seen, (Strings{"1:     0.50", "2:     0.50", "3:     0.50", "4:   3.10  12.50",
                                 "5:   3.10 25.10 12.50"}));
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(2), (Strings{"", "", "3.10", "25.10", "12.50"}));
  d.closePrices();
  d.done();
}

// The build tells each step while it runs: the folders are walked under "CHECKING FOLDERS" (the
// folder list is written when "CREATING LIST" shows), the securities are listed under "CREATING
// LIST" (the list stands unsorted when "SORTING LIST" shows), and sorted under "SORTING LIST"
// (the list stands sorted when "FINISHED" shows).
TEST(MetaStockUpdate, TheBuildShowsEachStepAsItRuns) {
  // Made before the desk, so that it outlives the box: the box's controls tell its listener
  // as they go with the application's forms.
  struct LabelWatch : ui::FormListener {
    std::string paths, list;
    std::vector<std::string> seen;
    services::TaskBox* box = nullptr;
    void changed(ui::Control& c, ui::Prop p) override {
      if (&c == &box->Label1) formChanged(p);
    }
    // As the box is painted, whole or its label alone.
    void formChanged(ui::Prop p) override {
      if (p != ui::Prop::Repaint || !box->visible()) return;
      const std::string now = box->Label1.caption() + " | " + readBytes(paths) + " | " +
                              readBytes(list);
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
  } watch;
  MetaStockDesk d;
  const std::string paths = d.home.dir() + "mspath.txt", list = d.home.dir() + "ms2000.txt";
  writeBytes(paths, "old paths\r\n");
  writeBytes(list, "old list\r\n");
  metastock_fixture::writeFolder(
      d.a, {{"ZZZ", "ZZZ LTD", 1, 0x7F, 'D', {}}, {"AB", "AB LTD", 2, 0x7F, 'D', {}}});
  d.state->MetastockFolder = d.home.dir() + "ms/";
  watch.paths = paths;
  watch.list = list;
  auto& box = d.app.form<services::TaskBox>();
  watch.box = &box;
  box.setListener(&watch);
  d.sys->runCommand("BuildMetaStockList");
  const std::string folders = d.a + "\r\n" + d.b + "\r\n";
  EXPECT_EQ(watch.seen, (Strings{"CHECKING FOLDERS | old paths\r\n | old list\r\n",
                                 "CREATING LIST | " + folders + " | old list\r\n",
                                 "SORTING LIST | " + folders + " | ZZZ," + d.a + "\r\nAB," + d.a +
                                     "\r\nANZ," + d.b + "\r\nabc," + d.b + "\r\n",
                                 "FINISHED | " + folders + " | AB," + d.a + "\r\nANZ," + d.b +
                                     "\r\nZZZ," + d.a + "\r\nabc," + d.b + "\r\n"}));
  EXPECT_FALSE(services::ProgressShown(*d.sys));
  d.done();
}

// The words beside the folder box stand on the window itself, without a box of their own.
TEST(MetaStockFolderWindow, TheFolderWordsAreTransparent) {
  MetaStockDesk d;
  bool opened = false;
  d.host.onModal("SMPath", [&](ui::Form& f) {
    opened = true;
    auto& w = static_cast<SMPath&>(f);
    EXPECT_EQ(w.Label4.caption(), "METASTOCK Data File Folder");
    EXPECT_FALSE(w.Label4.backStyleOpaque());
    input::click(w.Command2);
  });
  d.sys->showModal("SMPath");
  EXPECT_TRUE(opened);
  d.done();
}

TEST(MetaStockFolderWindow, OkStoresTheFolderAndDivisorCancelChangesNothing) {
  MetaStockDesk d;
  input::click(d.window().Command2);
  const std::string folder = d.home.dir() + "ms/NEW";
  // Cancel after a tick: the divisor of the run and the settings file stay.
  d.host.onModal("SMPath", [&](ui::Form& f) {
    auto& w = static_cast<SMPath&>(f);
    EXPECT_EQ(w.caption(), "MsPath Details");
    EXPECT_EQ(w.Text2.text(), "unknown");
    EXPECT_EQ(w.Check1.value(), 0);
    input::click(w.Check1);
    input::click(w.Command2);
  });
  d.sys->showModal("SMPath");
  EXPECT_EQ(d.state->DialogCode, 12);
  EXPECT_EQ(d.state->MetDivideBy, 100);
  // Never written: the reading of a missing key.
  EXPECT_EQ(core::ReadSharedIni("MetastockData", "MetDivideBy"), "unknown");

  // An empty box, then a folder to be made, ticked.
  d.state->DialogCode = 0;
  d.host.onModal("SMPath", [&](ui::Form& f) {
    auto& w = static_cast<SMPath&>(f);
    input::type(w.Text2, "");
    w.Text2.setText("");
    input::leave(w.Text2);
    EXPECT_EQ(w.Text2.text(), "/");
    EXPECT_EQ(w.Text2.backColor(), ui::rgb(255, 255, 255));
    EXPECT_EQ(w.Text2.foreColor(), ui::rgb(0, 0, 128));
    d.host.expectMessage("Paths must be entered");
    input::click(w.Command1);
    EXPECT_TRUE(w.loaded());
    w.Text2.setText(folder);
    input::click(w.Check1);
    d.host.expectMessage(
        "Folder " + folder + "/  does not exist. Do you want to create this folder?", ui::vbYes);
    input::click(w.Command1);
  });
  d.sys->showModal("SMPath");
  EXPECT_EQ(d.state->DialogCode, 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(d.state->MetastockFolder, folder + "/");
  EXPECT_EQ(d.state->MetDivideBy, 1);
  EXPECT_EQ(core::ReadSharedIni("ZerbPaths", "Metastock"), folder + "/");
  EXPECT_EQ(core::ReadSharedIni("MetastockData", "MetDivideBy"), "1");
  d.done();
}

// The creation question makes the last folder of the path alone; whatever comes of it, the
// path is stored and the window closes. A folder that could not be made is told.
TEST(MetaStockFolderWindow, YesMakesTheLastFolderOnlyAndThePathIsStoredWhatever) {
  struct Case {
    const char* folder;  // below the home
    int answer;
    bool told;            // "could not be created"
    const char* made;     // the folders there afterwards, below the home; none when ""
    const char* missing;  // a folder still missing afterwards
  };
  const Case cases[] = {
      {"ms/NEW", ui::vbYes, false, "ms/NEW", ""},
      {"ms/GONE/NEW", ui::vbYes, true, "", "ms/GONE"},
      {"ms/NEW", ui::vbNo, false, "", "ms/NEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + (c.answer == ui::vbYes ? " Yes" : " No"));
    MetaStockDesk d;
    input::click(d.window().Command2);
    const std::string folder = d.home.dir() + c.folder + "/";
    d.state->DialogCode = 0;
    d.host.onModal("SMPath", [&](ui::Form& f) {
      auto& w = static_cast<SMPath&>(f);
      w.Text2.setText(folder);
      d.host.expectMessage(
          "Folder " + folder + "  does not exist. Do you want to create this folder?", c.answer);
      if (c.told) d.host.expectMessage("Folder " + folder + " could not be created");
      input::click(w.Command1);
    });
    d.sys->showModal("SMPath");
    EXPECT_FALSE(d.app.loaded<SMPath>());
    EXPECT_EQ(d.state->DialogCode, 0);
    if (*c.made) {
      EXPECT_TRUE(std::filesystem::is_directory(d.home.dir() + c.made));
    }
    if (*c.missing) {
      EXPECT_FALSE(std::filesystem::exists(d.home.dir() + c.missing));
    }
    EXPECT_EQ(d.state->MetastockFolder, folder);
    EXPECT_EQ(core::ReadSharedIni("ZerbPaths", "Metastock"), folder);
    EXPECT_EQ(core::ReadSharedIni("MetastockData", "MetDivideBy"), "100");
    d.done();
  }
}

// A folder key stored blank opens the window with a blank box; only a missing key reads
// "unknown". OK then asks for a folder.
TEST(MetaStockFolderWindow, AFolderStoredBlankOpensBlank) {
  MetaStockDesk d;
  input::click(d.window().Command2);
  writeBytes(core::SharedIniPath(), "[ZerbPaths]\r\nMetastock=  \r\n");
  d.host.onModal("SMPath", [&](ui::Form& f) {
    auto& w = static_cast<SMPath&>(f);
    EXPECT_EQ(w.Text2.text(), "");
    d.host.expectMessage("Paths must be entered");
    input::click(w.Command1);
    input::click(w.Command2);
  });
  d.sys->showModal("SMPath");
  EXPECT_EQ(d.state->MetastockFolder, "");
  EXPECT_EQ(d.state->DialogCode, 12);
  d.done();
}

// The folder picture takes its turn between the folder box and the tick, and answers a click
// alone: Space and Enter on it open no folder picker and press no button; the tick after it
// takes the next Space.
TEST(MetaStockFolderWindow, ThePictureAnswersNoKeysAndTheTickAfterItTakesSpace) {
  MetaStockDesk d;
  input::click(d.window().Command2);
  d.host.onModal("SMPath", [&](ui::Form& f) {
    auto& w = static_cast<SMPath&>(f);
    input::leave(w.Text2);
    ASSERT_EQ(w.activeControl(), &w.Picture1);
    // A folder picker that came up would be a modal window nobody declared: a failure.
    for (const char* key : {" ", "{ENTER}", "{ESC}"}) {
      SCOPED_TRACE(key);
      input::keys(w, key);
      ASSERT_TRUE(w.loaded());
      EXPECT_EQ(w.activeControl(), &w.Picture1);
    }
    input::keys(w, "{TAB} ");
    EXPECT_EQ(w.Check1.value(), 1);
    input::click(w.Command2);
  });
  d.sys->showModal("SMPath");
  EXPECT_EQ(d.state->DialogCode, 12);
  d.done();
}

TEST(MetaStockUpdate, WithoutAListTheFolderWindowAndTheQuestionBuildIt) {
  MetaStockDesk d;
  d.answerDate(true);
  d.host.onModal("SMPath", [&](ui::Form& f) {
    auto& w = static_cast<SMPath&>(f);
    w.Text2.setText(d.home.dir() + "ms/");
    input::click(w.Command1);
  });
  d.host.expectMessage("Create ZERB / Metastock File List ?", ui::vbOK);
  d.host.expectMessage("No Metastock price on 07/03/2008 for:\r\nBHP");
  input::click(d.window().Command1);
  EXPECT_EQ(readBytes(d.home.dir() + "ms2000.txt"),
            "AB," + d.a + "\r\nANZ," + d.b + "\r\nBHP," + d.a + "\r\nabc," + d.b + "\r\n");
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(2), (Strings{"", "", "3.10", "25.10", "0.50"}));
  d.done();
}

}  // namespace
}  // namespace marketvalues

namespace marketvalues {
namespace {

// Saved columns and factor that no box could hold ("1E400", a factor past a float) propose
// nothing; the others are proposed as ever, and nothing is told.
TEST(TextUpdate, SavedNumbersPastTheirBoxesProposeNothing) {
  Desk d;
  const std::string folder = d.home.dir() + "in";
  std::filesystem::create_directories(folder);
  writeBytes(folder + "/prices.csv", "BHP,1.25,x\r\n");
  ASSERT_TRUE(core::WriteSharedIni("MVText", "TextPath", folder + "/"));
  ASSERT_TRUE(core::WriteSharedIni("MVText", "Code", "1E400"));
  ASSERT_TRUE(core::WriteSharedIni("MVText", "Price", "2"));
  ASSERT_TRUE(core::WriteSharedIni("MVText", "Factor", "3.5E38"));
  MVUpdat1& w = d.window();
  input::click(w.Option1);
  auto& text = d.app.form<MVText>();
  input::clickItem(text.File1, 0);
  input::click(text.Command1);
  EXPECT_EQ(text.Text1[0].text(), "");
  EXPECT_EQ(text.Text1[1].text(), "2");
  EXPECT_EQ(text.Text1[3].text(), "0");  // as the window sets it
  EXPECT_TRUE(d.host.messages().empty());
  EXPECT_TRUE(d.host.failures().empty());
}

// A price file gone between Select and UPDATE: the update stops at once with the file's path
// (a JUST DATA file: the system's description), and the status panel and progress bar do not
// go on saying it runs.
// Select on a JUST DATA file shows UPDATE and leaves Select showing, each clear of the other
// and whole in the window; a comma file's Select gives way to UPDATE.
TEST(TextUpdate, SelectStaysBesideUpdateForAJustDataFile) {
  struct Case {
    const char* name;
    const char* bytes;
    bool selectStays;
  };
  const Case cases[] = {{"prices.csv", "BHP,1.25\r\n", false},
                        {"prices.jd", "ad20080307x\r\ncBHPsa125\r\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk d;
    const std::string folder = d.home.dir() + "in";
    std::filesystem::create_directories(folder);
    writeBytes(folder + "/" + c.name, c.bytes);
    input::click(d.window().Option1);
    auto& text = d.app.form<MVText>();
    text.Dir1.setPath(folder);
    input::clickItem(text.File1, 0);
    input::click(text.Command1);
    EXPECT_TRUE(text.Command4.visible());
    EXPECT_EQ(text.Command1.visible(), c.selectStays);
    const auto apart = [](const ui::Control& a, const ui::Control& b) {
      return a.left() + a.width() <= b.left() || b.left() + b.width() <= a.left() ||
             a.top() + a.height() <= b.top() || b.top() + b.height() <= a.top();
    };
    for (const ui::Control* other : {static_cast<const ui::Control*>(&text.Command1),
                                     static_cast<const ui::Control*>(&text.Command2)})
      EXPECT_TRUE(apart(text.Command4, *other)) << other->name();
    EXPECT_LE(text.Command4.top() + text.Command4.height(), text.scaleHeight());
    if (c.selectStays) {
      // Select again analyses the file again: the entries stay as they were.
      input::click(text.Command1);
      EXPECT_TRUE(text.Command1.visible());
      EXPECT_TRUE(text.Command4.visible());
      EXPECT_EQ(text.Text1[2].text(), "7/3/08");
    }
    input::click(text.Command2);
    d.done();
  }
}

// A code column that passed its check stays when the price column then fails: a later
// JUST DATA update, which checks neither, remembers it.
TEST(TextUpdate, ACodeColumnThatPassedStaysWhenThePriceColumnFails) {
  Desk d;
  const std::string folder = d.home.dir() + "in";
  std::filesystem::create_directories(folder);
  writeBytes(folder + "/a.csv", "BHP,1.25,x\r\n");
  writeBytes(folder + "/b.jd", "ad20080307x\r\ncBHPsa125\r\n");
  input::click(d.window().Option1);
  auto& text = d.app.form<MVText>();
  text.Dir1.setPath(folder);
  input::clickItem(text.File1, 0);
  input::click(text.Command1);
  input::type(text.Text1[0], "2");
  input::type(text.Text1[1], "4");
  input::type(text.Text1[2], "7/3/08");
  d.host.expectMessage("Column number not valid");
  input::click(text.Command4);
  EXPECT_EQ(d.host.lastMessage().title, "Column Number");
  EXPECT_EQ(d.state->TextCodeColumn, 2);
  EXPECT_EQ(d.state->TextPriceColumn, 0);
  input::clickItem(text.File1, 1);
  input::click(text.Command1);
  input::click(text.Command4);
  ASSERT_NE(d.prices(), nullptr);
  EXPECT_EQ(d.column(2), (Strings{"", "", "", "", "1.25"}));
  EXPECT_EQ(core::ReadSharedIni("MVText", "Code"), "2");
  EXPECT_EQ(core::ReadSharedIni("MVText", "Price"), "0");
  d.closePrices();
  d.done();
}

// A column past every number is past the file's fields; a division factor the price reader's
// single precision cannot hold is refused in its box. Either keeps the window, with nothing
// remembered and no update started.
TEST(TextUpdate, NumbersPastTheirFiguresKeepTheWindow) {
  struct Case {
    int box;
    const char* typed;
    const char* refusal;
    const char* title;
  } cases[] = {
      {0, "1e400", "Column number not valid", "Column Number"},
      {1, "-1E400", "Column number not valid", "Column Number"},
      {3, "1e39", "Data must be numeric.", "Price Division Factor"},
      {3, "-3.5e38", "Data must be numeric.", "Price Division Factor"},
      {3, "1e400 a share", "Data must be numeric.", "Price Division Factor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Desk d;
    const std::string folder = d.home.dir() + "in";
    std::filesystem::create_directories(folder);
    writeBytes(folder + "/a.csv", "BHP,1.25,x\r\n");
    input::click(d.window().Option1);
    auto& text = d.app.form<MVText>();
    text.Dir1.setPath(folder);
    input::clickItem(text.File1, 0);
    input::click(text.Command1);
    text.Text1[0].setText("1");
    text.Text1[1].setText("2");
    text.Text1[2].setText("7/3/08");
    text.Text1[c.box].setText(c.typed);
    const auto update = [&] {
      d.host.expectMessage(c.refusal);
      input::click(text.Command4);
      d.host.verifyDone();
      EXPECT_EQ(d.host.lastMessage().title, c.title);
      EXPECT_TRUE(d.app.loaded<MVText>());
      EXPECT_EQ(text.activeControl(), &text.Text1[c.box]);
      EXPECT_EQ(text.Text1[c.box].text(), c.typed);
      EXPECT_EQ(d.prices(), nullptr);
      EXPECT_NE(core::ReadSharedIni("MVText", "Factor"), c.typed);
      input::click(text.Command2);
      d.done();
    };
    EXPECT_NO_THROW(update());
  }
}

TEST(TextUpdate, AFileGoneBeforeTheUpdateStopsIt) {
  struct Case {
    const char* name;
    const char* bytes;
    bool justData;
  };
  const Case cases[] = {{"prices.csv", "BHP,1.25\r\n", false},
                        {"prices.jd", "ad20080307x\r\ncBHPsa125\r\n", true}};
  for (const Case& c : cases) {
    Desk d;
    const std::string folder = d.home.dir() + "in";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + c.name;
    writeBytes(path, c.bytes);
    MVUpdat1& w = d.window();
    input::click(w.Option1);
    auto& text = d.app.form<MVText>();
    text.Dir1.setPath(folder);
    input::clickItem(text.File1, 0);
    input::click(text.Command1);
    if (c.justData) {
      EXPECT_EQ(text.Text1[2].text(), "7/3/08");  // from the file's first line
    } else {
      input::type(text.Text1[0], "1");
      input::type(text.Text1[1], "2");
      input::type(text.Text1[2], "7/3/08");
    }
    std::filesystem::remove(path);
    d.host.expectMessage(c.justData ? "Unexpected error. File not found: " + std::string(c.name) +
                                          " is not in the folder " + folder
                                    : path + " not found");
    input::click(text.Command4);
    ASSERT_FALSE(d.host.messages().empty()) << c.name;
    EXPECT_EQ(d.host.lastMessage().title, "M/V Data") << c.name;
    EXPECT_EQ(d.status(), d.statusBefore) << c.name;
    EXPECT_FALSE(MainProgressBar(*d.sys)->visible()) << c.name;
    ASSERT_NE(d.prices(), nullptr) << c.name;
    EXPECT_EQ(d.column(2), (Strings{"", "", "", "", "0.50"})) << c.name;
    d.done();
  }
}

}  // namespace
}  // namespace marketvalues

namespace marketvalues {
namespace {

// The data-service window opens on the remembered folder and filter; anything else opens on
// the Out folder with the first filter, the folder's first file chosen.
TEST(ServiceWindow, OpensOnTheRememberedFolderAndFilter) {
  struct Case {
    const char* filter;  // "mvVek", nullptr: none stored
    const char* folder;  // "mvVekPath"
    const char* shown;
    bool in;
    const char* chosen;
  };
  const Case cases[] = {{nullptr, nullptr, "*.* ", false, "15JAN08.ASX"},
                        {"7", "1", "*.ovs", true, "15JAN08.OVS"},
                        {"12", "2", "*.* ", false, "15JAN08.ASX"},
                        {"-1", "3", "*.* ", false, "15JAN08.ASX"},
                        {"4", "1", "*.asx", true, "16JAN08.ASX"}};
  for (const Case& c : cases) {
    Desk d;
    core::State& s = *d.state;
    s.DownloadInFolder = d.home.dir() + "in/";
    s.DownloadOutFolder = d.home.dir() + "out/";
    std::filesystem::create_directories(s.DownloadInFolder);
    std::filesystem::create_directories(s.DownloadOutFolder);
    writeBytes(s.DownloadOutFolder + "15JAN08.ASX", "");
    writeBytes(s.DownloadInFolder + "15JAN08.OVS", "");
    writeBytes(s.DownloadInFolder + "16JAN08.ASX", "");
    if (c.filter) core::SaveSetting(s, "mvVek", c.filter);
    if (c.folder) core::SaveSetting(s, "mvVekPath", c.folder);
    auto& w = d.app.form<MVNelro>();
    w.show();
    EXPECT_EQ(w.Combo1.text(), c.shown) << c.filter;
    EXPECT_EQ(w.Option1.value(), c.in) << c.filter;
    EXPECT_EQ(w.Label8.caption(), c.chosen) << c.filter;
    input::click(w.Command2);
    EXPECT_EQ(core::GetSetting(s, "mvVekPath"), c.in ? "1" : "2") << c.filter;
    d.done();
  }
}

// The words beside the folder picture stand on the window itself, without a box of their own.
TEST(ServiceWindow, TheFolderPictureWordsAreTransparent) {
  Desk d;
  auto& w = d.app.form<MVNelro>();
  w.show();
  EXPECT_EQ(w.Label7.caption(), "Directory/Folders");
  EXPECT_FALSE(w.Label7.backStyleOpaque());
  input::click(w.Command2);
  d.done();
}

// NELRO Path Details opened from the folder picture: its two headings stand out at 9.75 points
// over the 8.25 of the labels under them.
TEST(ServiceFolders, TheHeadingsAreLargerThanTheLabels) {
  Desk d;
  auto& w = d.app.form<MVNelro>();
  w.show();
  bool opened = false;
  d.host.onModal("VekPath", [&](ui::Form& f) {
    opened = true;
    auto& v = static_cast<VekPath&>(f);
    EXPECT_EQ(v.Label1.caption(), "File Type");
    EXPECT_EQ(v.Folder.caption(), "Folder Locations");
    for (const ui::Label* heading : {&v.Label1, &v.Folder})
      EXPECT_EQ(heading->font(), (ui::Font{"MS Sans Serif", 9.75, false})) << heading->caption();
    for (const ui::Label* label : {&v.Label3, &v.Label4, &v.Label5})
      EXPECT_EQ(label->font(), (ui::Font{"MS Sans Serif", 8.25, false})) << label->caption();
    input::click(v.Command2);
  });
  d.host.expectMessage("", ui::vbYes);  // the folders are missing: enter them
  input::click(w.Picture3);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(d.app.loaded<VekPath>());
  input::click(w.Command2);
  d.done();
}

}  // namespace
}  // namespace marketvalues
