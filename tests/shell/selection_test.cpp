#include "core/settings.h"
#include "platform/files/registry.h"
#include "platform/runtime/parse.h"
#include "platform/ui/input.h"
#include "services/locks.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

class Selection : public shell_test::ShellTest {
 protected:
  shell::PFSelection& window() { return *app.find<shell::PFSelection>(); }
  void choose(const std::string& name) {
    auto& list = window().List1;
    for (int i = 0; i < list.listCount(); ++i)
      if (list.List(i) == name) ui::input::clickItem(list, i);
    ui::input::click(window().Command1[0]);
  }
  shell::Main& main() { return app.form<shell::Main>(); }
};

TEST_F(Selection, OpensOnTheLastPortfolioWhenItIsListedWithTheSameLetterCase) {
  start(false);
  touch("Alpha.Equ");
  touch("Beta.Equ");
  core::SaveSetting(state(), "LastPF", "beta");
  app.advance(3000);
  EXPECT_EQ(window().List1.text(), "Alpha");
  app.unload<shell::PFSelection>();
  core::SaveSetting(state(), "LastPF", "Beta");
  app.form<shell::PFSelection>().show();
  EXPECT_EQ(window().List1.text(), "Beta");
}

TEST_F(Selection, AnEmptyFolderOffersNothingToSelect) {
  start();
  ASSERT_EQ(window().List1.listCount(), 1);
  EXPECT_EQ(window().List1.List(0), "No portfolios in folder");
  ui::input::click(window().Command1[0]);
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_TRUE(app.loaded<shell::PFSelection>());
  EXPECT_EQ(state().CurrentPortfolio, "");
}

TEST_F(Selection, SelectSetsFileNamesAndThePortfolioSettingsOfItsSection) {
  startWith({"My Fund.Equ"});
  writeBytes(qel(),
             "[ My Fund ]\r\nDiv1=Rebates, 0\r\nDiv3=Heading only\r\nDiv4=,0\r\nDiv5=X,YES\r\n"
             "StopLoss=7.5\r\nCGDeduct=100.5\r\nExtended=1\r\n");
  choose("My Fund");
  const core::State& s = state();
  EXPECT_EQ(s.CurrentPortfolio, "My Fund");
  EXPECT_EQ(s.EquityFileName, "My Fund.Equ");
  EXPECT_EQ(s.CashBookFileName, "My Fund.CB");
  EXPECT_EQ(s.HinFileName, "My Fund.hin");
  const std::array<std::array<std::string, 2>, 10> headings = {{{"Taxable", "1"},
                                                                {"Rebates", "0"},
                                                                {"Tax Def'rd", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "0"},
                                                                {"X", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "1"},
                                                                {"unnamed", "1"}}};
  EXPECT_EQ(s.ExtendedDividendHeadings, headings);
  EXPECT_EQ(s.ExtendedDividends, 1);
  EXPECT_EQ(s.StopLoss, 8);
  EXPECT_EQ(s.CapitalGainDiscount, rt::ccur(50.0));
  EXPECT_EQ(readBytes(qel()).substr(readBytes(qel()).find("[PFInUse]")),
            "[PFInUse]\r\nMy Fund=" + s.ThisComputerName + "\r\n");
  EXPECT_EQ(core::GetSetting(s, "LastPF"), "My Fund");
}

TEST_F(Selection, StopLossAndDiscountValues) {
  startWith({"G.Equ"});
  struct Case {
    const char* stopLoss;
    int want;
    const char* discount;
    double wantDiscount;
  } cases[] = {
      {"-10", -10, "100", 100}, {"6.5", 6, "0", 0}, {"abc", 0, "-1", 50}, {nullptr, 0, "x", 50}};
  for (const Case& c : cases) {
    writeBytes(qel(), std::string("[G]\r\n") +
                          (c.stopLoss ? std::string("StopLoss=") + c.stopLoss + "\r\n" : "") +
                          "CGDeduct=" + c.discount + "\r\n");
    state().CurrentPortfolio = "G";
    shell::CheckStopLoss(state());
    shell::CheckCGRebate(state());
    EXPECT_EQ(state().StopLoss, c.want) << (c.stopLoss ? c.stopLoss : "missing");
    EXPECT_EQ(state().CapitalGainDiscount, rt::ccur(c.wantDiscount)) << c.discount;
  }
}

TEST_F(Selection, ARefusedSelectLeavesThePreviousSelectionWhole) {
  startWith({"Growth.Equ", "Income.Equ"});
  writeBytes(qel(), "[Growth]\r\nStopLoss=-5\r\n");
  choose("Growth");
  app.form<shell::PFSelection>().show();
  writeBytes(qel(), readBytes(qel()) + "Income=OTHERPC\r\n");
  host.expectMessage(" This portfolio is currently being used by OTHERPC\r\n Try again later.");
  choose("Income");
  host.verifyDone();
  ASSERT_EQ(host.messages().back().title, "Portfolio currently unavailable");
  const core::State& s = state();
  EXPECT_EQ(s.CurrentPortfolio, "Growth");
  EXPECT_EQ(s.EquityFileName, "Growth.Equ");
  EXPECT_EQ(s.DividendFileName, "Growth.Div");
  EXPECT_EQ(s.StopLoss, -5);
  EXPECT_EQ(main().SSPanel1.caption(), "Growth");
  EXPECT_TRUE(app.loaded<shell::PFSelection>());
  EXPECT_NE(readBytes(qel()).find("Growth=" + s.ThisComputerName), std::string::npos);
}

TEST_F(Selection, ReselectingInAnotherLetterCaseKeepsTheLock) {
  startWith({"Growth.Equ", "GROWTH.Div"});
  choose("Growth");
  app.form<shell::PFSelection>().show();
  choose("GROWTH");
  EXPECT_EQ(state().CurrentPortfolio, "GROWTH");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\nGrowth=" + state().ThisComputerName + "\r\n");
}

TEST_F(Selection, CloseKeepsTheSelectionAndTheFontChoiceSurvivesARestart) {
  startWith({"Growth.Equ"});
  EXPECT_FALSE(main().mnuFile.enabled());
  ui::input::click(window().Command1[5]);
  EXPECT_EQ(window().Command1[5].caption(), "Increase Font Size");
  EXPECT_EQ(window().List1.font().size, 8);
  ui::input::click(window().Command1[4]);
  EXPECT_FALSE(app.loaded<shell::PFSelection>());
  EXPECT_TRUE(main().mnuFile.enabled());
  EXPECT_EQ(state().CurrentPortfolio, "");
  app.form<shell::PFSelection>().show();
  EXPECT_EQ(window().Command1[5].caption(), "Increase Font Size");
  EXPECT_EQ(window().List1.font().size, 8);
}

}  // namespace
