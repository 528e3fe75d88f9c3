#include <filesystem>

#include "platform/ui/input.h"
#include "services/boxes.h"
#include "services/market_value_window.h"
#include "shell/about.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"
#include "shell/stand_in.h"

namespace {

using shell_test::defineStandIn;
using shell_test::readBytes;
using shell_test::writeBytes;

class Commands : public shell_test::ShellTest {
 protected:
  shell::Main& main() { return app.form<shell::Main>(); }
  // Started with the portfolio "Growth" selected and the report fonts chosen.
  void ready(std::initializer_list<std::string> files = {"Growth.Equ", "Growth.Div"}) {
    startWith(files);
    ui::input::click(app.find<shell::PFSelection>()->Command1[0]);
    state().Font2Name = "Arial";
    state().Font2Size = "10";
  }
  bool shown(const char* name) {
    const ui::Form* f = app.find(name);
    return f && f->visible();
  }
};

TEST_F(Commands, NoPortfolioIsRefusedBeforeAnythingElse) {
  startWith({"Growth.Equ"});
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  const struct {
    ui::Menu shell::Main::*item;
    const char* window;
  } cases[] = {{&shell::Main::mnuBanklist, "BankList"},  {&shell::Main::mnuSRNLst, "SRNO"},
               {&shell::Main::mnuHIN, "BrokerH"},        {&shell::Main::mnuUpdate, "PFData"},
               {&shell::Main::mnPCOp, "OptData"},        {&shell::Main::mnuEOY, "Clearance"},
               {&shell::Main::mnuTransList, "TLType"},   {&shell::Main::mnuTransCode, "TranCode"},
               {&shell::Main::mnuTransBrok, "DataLstX"}, {&shell::Main::mnuTransDate, "THType"},
               {&shell::Main::mnuTransHist, "DataLstX"}, {&shell::Main::dlOCO, "THType"},
               {&shell::Main::mnuSTODO, "THType"},       {&shell::Main::mnuAdj, "Adjust"},
               {&shell::Main::mnuPref, "Pref"},          {&shell::Main::mnuGenLed, "GLEntry"}};
  for (const auto& c : cases) defineStandIn(*sys, c.window);
  state().BrokerPickMode = true;
  state().CallSource = "DataEntry";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    if (c.window == std::string("GLEntry")) {  // the cash book's command shows in its mode only
      state().CashBookMode = -1;
      services::SetCashBookMenus(*sys);
    }
    host.expectMessage("Portfolio must be selected");
    ui::input::choose(main().*c.item);
    host.verifyDone();
    EXPECT_EQ(host.lastMessage().title, "Status");
    EXPECT_EQ(app.find(c.window), nullptr);
    EXPECT_TRUE(shown("PFSelection"));
    ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  }
  // The S.R.N list stops being a picker before the check; the H.I.N list's mode only after it.
  EXPECT_EQ(state().CallSource, "");
  EXPECT_TRUE(state().BrokerPickMode);
  EXPECT_FALSE(std::filesystem::exists(data() + "Growth.Opt"));
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(Commands, FontsNotChosenAreRefusedWithTheFontsWindow) {
  ready();
  defineStandIn(*sys, "PFonts");
  defineStandIn(*sys, "Adjust");
  state().Font2Size = "unknown";
  host.expectMessage("Fonts have not been selected");
  ui::input::choose(main().mnuAdj);
  host.verifyDone();
  EXPECT_TRUE(shown("PFonts"));
  EXPECT_EQ(app.find("Adjust"), nullptr);
}

TEST_F(Commands, ATaskWindowOpenSilencesTheOneWindowCommands) {
  ready();
  for (const char* w :
       {"BankList", "PFData", "TLType", "TranCode", "MVUpdat1", "FindInv", "OptData", "Adjust"})
    defineStandIn(*sys, w);
  state().OpenFormName = "DataList";
  state().FindInvMode = "BlanketDividends";
  for (ui::Menu* item : {&main().mnuSelPort, &main().mnuBanklist, &main().mnuUpdate,
                         &main().mnuTransList, &main().mnuNewMV, &main().mnFindInv})
    ui::input::choose(*item);
  EXPECT_TRUE(host.messages().empty());
  for (const char* w : {"PFSelection", "BankList", "PFData", "TLType", "MVUpdat1", "FindInv"})
    EXPECT_EQ(app.find(w), nullptr) << w;
  EXPECT_EQ(state().FindInvMode, "");  // cleared even though the search did not open
  // The other commands open their windows whatever is open; the code chooser after its file
  // checks, the empty dividend file said as always.
  writeBytes(data() + "Growth.Equ", std::string(288, ' '));
  host.expectMessage("There are no DIVIDEND transactions for this portfolio");
  ui::input::choose(main().mnuTransCode);
  host.verifyDone();
  ui::input::choose(main().mnuAdj);
  ui::input::choose(main().mnPCOp);  // switches the menus off itself
  EXPECT_TRUE(shown("TranCode"));
  EXPECT_TRUE(shown("Adjust"));
  EXPECT_TRUE(shown("OptData"));
  services::MenusOn(*sys);
  // With no portfolio the bank list still says so while a task window is open.
  state().CurrentPortfolio = " ";
  host.expectMessage("Portfolio must be selected");
  ui::input::choose(main().mnuBanklist);
  host.verifyDone();
}

TEST_F(Commands, EachCommandSetsWhatItsWindowReads) {
  ready();
  for (const char* w : {"ASXList", "SRNO", "BrokerH", "FindInv", "MVUpdat1", "MPrice", "MVDelete",
                        "ReportGPS", "IndClassQEL", "Mortgage", "PFFiles", "IndexUp"})
    defineStandIn(*sys, w);
  core::State& s = state();
  s.ProgressBoxOpen = false;
  ui::input::choose(main().mnuMiscCodes);
  EXPECT_EQ(s.ReportType, "Miscodes");
  EXPECT_FALSE(s.ProgressBoxOpen);
  // The codes list is open with the other list: it is closed and opened again with this one.
  ui::input::choose(main().mnuASX);
  EXPECT_EQ(s.ReportType, "ASXList");
  EXPECT_TRUE(s.ProgressBoxOpen);
  EXPECT_TRUE(shown("ASXList"));
  // Open on the list asked for (the window keeps its list in its tag as it loads): the command
  // sets what it sets every time and brings the same window forward.
  ui::Form* codes = app.find("ASXList");
  codes->setTag("ASXList");
  s.ReportType = "Value";
  s.ProgressBoxOpen = false;
  ui::input::choose(main().mnuASX);
  EXPECT_EQ(s.ReportType, "ASXList");
  EXPECT_TRUE(s.ProgressBoxOpen);
  EXPECT_EQ(app.find("ASXList"), codes);
  codes->setTag("Miscodes");
  s.ReportType = "Value";
  ui::input::choose(main().mnuMiscCodes);
  EXPECT_EQ(s.ReportType, "Miscodes");
  EXPECT_TRUE(s.ProgressBoxOpen);  // not changed by this command
  EXPECT_EQ(app.find("ASXList"), codes);

  s.CallSource = "DataEntry";
  ui::input::choose(main().mnuSRNLst);
  EXPECT_EQ(s.CallSource, "");
  s.BrokerPickMode = true;
  ui::input::choose(main().mnuHIN);
  EXPECT_FALSE(s.BrokerPickMode);
  s.CashBookMode = -1;
  services::SetCashBookMenus(*sys);
  ui::input::choose(main().mnuBnkDiv);
  EXPECT_EQ(s.FindInvMode, "BlanketDividends");
  for (const char* w : {"SRNO", "BrokerH", "FindInv"}) EXPECT_TRUE(shown(w)) << w;
  app.unload<shell::Main>();  // the stand-ins go with the frame
  s.RevalReport = true;
  main().show();
  ui::input::choose(main().mnuNewMV);
  EXPECT_FALSE(s.RevalReport);
  EXPECT_EQ(s.DialogCode, 4);
  ui::input::choose(main().mnTMV);
  EXPECT_EQ(s.DialogCode, 0);
  ui::input::choose(main().mnRMV);
  EXPECT_EQ(s.DialogCode, 66);
  ui::input::choose(main().mnuIndCls);
  ui::input::choose(main().mnMortC);
  ui::input::choose(main().mnuFiles);
  ui::input::choose(main().mnuAddIndex);
  for (const char* w : {"MVUpdat1", "MPrice", "MVDelete", "ReportGPS", "IndClassQEL", "Mortgage",
                        "PFFiles", "IndexUp"})
    EXPECT_TRUE(shown(w)) << w;
}

TEST_F(Commands, DataEntryOpensBehindTheProgressBoxWithTheMenusOff) {
  ready();
  defineStandIn(*sys, "PFData", shell_test::StandInKind::Task);
  ui::input::choose(main().mnuUpdate);
  EXPECT_TRUE(shown("PFData"));
  EXPECT_EQ(state().OpenFormName, "PFData");
  EXPECT_FALSE(app.loaded<services::TaskBox>());
  EXPECT_FALSE(main().mnuFile.enabled());
  EXPECT_EQ(host.mousePointer(), ui::vbDefault);
  app.find("PFData")->unload();
  EXPECT_TRUE(main().mnuFile.enabled());
}

TEST_F(Commands, SelectiveListsNeedTradingOrDividendRecords) {
  ready();
  defineStandIn(*sys, "DataLstX");
  defineStandIn(*sys, "THType");
  writeBytes(data() + "GROWTH.EQU", std::string(288, ' '));  // names match in any letter case
  std::filesystem::remove(data() + "Growth.Equ");
  host.expectMessage("There are no DIVIDEND transactions for this portfolio");
  ui::input::choose(main().mnuTransBrok);
  host.verifyDone();
  EXPECT_EQ(host.lastMessage().title, "Transactions");
  EXPECT_EQ(state().ListType, "ByBroker");
  EXPECT_TRUE(shown("DataLstX"));

  std::filesystem::remove(data() + "GROWTH.EQU");
  host.expectMessage("There are no TRADING transactions for this portfolio");
  host.expectMessage("There are no DIVIDEND transactions for this portfolio");
  ui::input::choose(main().mnuTransDate);
  host.verifyDone();
  EXPECT_EQ(state().ListType, "ByBroker");
  EXPECT_EQ(app.find("THType"), nullptr);
}

// A data folder whose look was refused (another account's link in its place) is told once as the
// failure it is, never as a portfolio with no trading or dividend transactions.
TEST_F(Commands, ARefusedLookAtTheTransactionsIsToldNotCalledEmpty) {
  ready();
  defineStandIn(*sys, "THType");
  std::string folder = data();
  folder.pop_back();
  std::filesystem::rename(folder, folder + "-away");
  ASSERT_EQ(::symlink((folder + "-away").c_str(), folder.c_str()), 0);
  ASSERT_EQ(::lchown(folder.c_str(), 40041, 40041), 0);
  const std::string name = std::filesystem::path(folder).filename().string();
  host.expectMessage("There is a file access problem. Check paths in Folder Locations\r\n" + name +
                     " is a link another account made: it is not followed");
  ui::input::choose(main().mnuTransDate);
  host.verifyDone();
  EXPECT_EQ(app.find("THType"), nullptr);
}

TEST_F(Commands, BriefOptionListsNeedOptionRecordsAndSayNothing) {
  ready();
  defineStandIn(*sys, "THType");
  ui::input::choose(main().dlOCO);
  EXPECT_TRUE(host.messages().empty());
  EXPECT_EQ(app.find("THType"), nullptr);
  EXPECT_EQ(readBytes(data() + "Growth.Opt"), "");  // opening it made it
  writeBytes(data() + "Growth.Opt", std::string(212, ' '));
  ui::input::choose(main().mnuSTODO);
  EXPECT_EQ(state().ListType, "OptDateSeq");
  EXPECT_TRUE(shown("THType"));
}

TEST_F(Commands, AWindowNotBuiltYetLeavesEverythingAsItWas) {
  ready();
  state().ReportType = "CStatus";
  state().DialogCode = 7;
  ui::input::choose(main().mnuUpdate);
  ui::input::choose(main().mnuGenLed);
  ui::input::choose(main().mnuNewMV);
  ui::input::choose(main().mnuASX);
  ui::input::choose(main().mnaddSMV);
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_EQ(state().ReportType, "CStatus");
  EXPECT_EQ(state().DialogCode, 7);
  EXPECT_EQ(host.mousePointer(), ui::vbDefault);
  EXPECT_TRUE(host.messages().empty());
}

// The market value file picker as the static-values command sets it up.
struct StandInMVSel : ui::Form, services::MarketValueFileWindow {
  int setUps = 0;
  StandInMVSel() : ui::Form("MVSel") {}
  void setUpForStaticValues() override {
    EXPECT_TRUE(visible());  // set up once shown
    ++setUps;
  }
};

TEST_F(Commands, AddingStaticValuesShowsTheFilePickerSetUpForThem) {
  ready();
  app.define<StandInMVSel>("MVSel");
  ui::input::choose(main().mnaddSMV);
  auto* sel = app.find<StandInMVSel>();
  ASSERT_TRUE(sel && sel->visible());
  EXPECT_EQ(sel->setUps, 1);
  EXPECT_EQ(state().DialogCode, 4);
}

// There is no counting: the first window that gives the menus back gives them all back, under
// another task window still open.
TEST_F(Commands, ClosingOneTaskWindowGivesTheMenusBackEvenUnderAnother) {
  ready();
  defineStandIn(*sys, "PFonts", shell_test::StandInKind::Task);
  defineStandIn(*sys, "Adjust", shell_test::StandInKind::Task);
  ui::input::choose(main().mnuAdj);
  EXPECT_FALSE(main().mnuFile.enabled());
  state().OpenFormName.clear();
  sys->showForm("PFonts");
  app.find("PFonts")->unload();
  EXPECT_TRUE(app.find("Adjust")->visible());
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_TRUE(main().mnuBanklist.enabled());
  app.find("Adjust")->unload();
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_TRUE(main().mnuBanklist.enabled());
}

}  // namespace
