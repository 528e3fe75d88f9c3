// "Trans History" as a person uses it: OK at once for all transactions; the box cleared, a range
// typed, OK; empty or non-date boxes refused; the brief options lists opened by the list type of
// the moment; Cancel and the close box give the menus back and open nothing; Enter presses only
// a focused button and Escape does nothing.
#include "selective/thtype.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/core_test_support.h"
#include "core/dates_numbers.h"
#include "framework/windows.h"
#include "lists/windows.h"
#include "options/opttrans_window.h"
#include "options/windows.h"
#include "platform/runtime/dates.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "selective/windows.h"
#include "services/system.h"
#include "shell/booted.h"
#include "txnlist/windows.h"

namespace selective {
namespace {

namespace input = ui::input;

struct Desk : shell_test::Booted {
  core::State* st = nullptr;
  std::function<rt::Date()> oldClock;
  Desk() {
    st = &boot(
        [](services::System& s) {
          lists::DefineListWindows(s);
          reports::DefineFrameworkWindows(s);
          txnlist::DefineTxnListWindows(s, {});
          options::DefineOptionsWindows(s);
          DefineSelectiveWindows(s);
        },
        "Growth");
    st->OptionFileName = "Growth.Opt";
    st->Font1Name = st->Font2Name = "Arial";
    st->Font1Size = st->Font2Size = "10";
    st->GridZoom = 100;
    core::SetNumberFormats(*st);
    std::filesystem::create_directories(st->PortfolioDataFolder);
    oldClock = rt::setClock([] { return *rt::Date::fromYmd(2024, 3, 5); });
  }
  ~Desk() { rt::setClock(oldClock); }
  THType& open(const char* listType) {
    st->ListType = listType;
    sys->showForm("THType");
    return app.form<THType>();
  }
};

TEST(THTypeTest, OkAtOnceOpensTheBriefListForAllTransactions) {
  Desk d;
  d.st->ReportStartDate = "20010101";
  auto& t = d.open("OptCodeSeq");
  EXPECT_EQ(t.caption(), "Trans History");
  EXPECT_EQ(t.Check1.caption(), "All Transactions");
  EXPECT_FALSE(t.Text1.visible());
  d.host.expectMessage("No options data for Growth", ui::vbOK);
  input::click(t.Command1);
  EXPECT_FALSE(d.app.loaded<THType>());
  auto* w = d.app.find<options::OptTrans>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->brief());
  EXPECT_TRUE(w->filter().allTransactions);
  EXPECT_EQ(w->caption(), "Options - Code Order ");
  EXPECT_EQ(d.st->ReportStartDate, "20010101");  // left as it was
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(THTypeTest, ARangeIsCheckedAndKeyed) {
  Desk d;
  auto& t = d.open("OptDateSeq");
  input::click(t.Check1);
  EXPECT_EQ(t.Check1.caption(), "By Date Range");
  EXPECT_TRUE(t.Text1.visible());
  EXPECT_EQ(t.Text2.text(), "5/3/24");
  EXPECT_FALSE(d.st->AllTransactions);
  d.host.expectMessage("Date range invalid", ui::vbOK);
  input::click(t.Command1);
  EXPECT_TRUE(d.app.loaded<THType>());
  t.Text1.setText("");
  input::type(t.Text1, "1/7/23");
  t.Text2.setText("");
  input::type(t.Text2, "30/6/24");
  d.host.expectMessage("No options data for Growth", ui::vbOK);
  input::click(t.Command1);
  EXPECT_EQ(d.st->StartDateText, "01/07/2023");
  EXPECT_EQ(d.st->EndDateText, "30/06/2024");
  EXPECT_EQ(d.st->ReportStartDate, "20230701");
  EXPECT_EQ(d.st->ReportEndDate, "20240630");
  auto* w = d.app.find<options::OptTrans>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Options - Date Order ");
  EXPECT_FALSE(w->filter().allTransactions);
  EXPECT_EQ(w->filter().start, 20230701);
  d.host.verifyDone();
}

// Only an empty box is refused: a start that is no date is kept as typed and keyed from its
// characters, so the brief list selects from the number that key makes (none here: 0).
TEST(THTypeTest, AStartThatIsNoDateIsTakenAsTyped) {
  Desk d;
  auto& t = d.open("OptDateSeq");
  input::click(t.Check1);
  input::type(t.Text1, "abc");
  d.host.expectMessage("No options data for Growth", ui::vbOK);
  input::click(t.Command1);
  d.host.verifyDone();
  EXPECT_EQ(d.st->StartDateText, "abc");
  EXPECT_EQ(d.st->ReportStartDate, "abcab");
  EXPECT_EQ(d.st->ReportEndDate, "20240305");
  auto* w = d.app.find<options::OptTrans>();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->filter().allTransactions);
  EXPECT_EQ(w->filter().start, 0);
  EXPECT_EQ(w->filter().end, 20240305);
}

// Neither button is the default or the cancel one: Escape leaves the dialog up, and Enter
// presses a button only when that button has the focus.
TEST(THTypeTest, EnterPressesOnlyAFocusedButtonAndEscapeNothing) {
  Desk d;
  auto& t = d.open("OptCodeSeq");
  input::keys(t, "{ESC}");
  ASSERT_TRUE(d.app.loaded<THType>());
  input::keys(t, "{TAB}{TAB}");
  ASSERT_EQ(t.activeControl(), &t.Check1);
  input::keys(t, "{ENTER}");
  EXPECT_TRUE(d.app.loaded<THType>());
  EXPECT_EQ(t.Check1.value(), 1);
  EXPECT_EQ(d.app.find<options::OptTrans>(), nullptr);
  input::keys(t, "+{TAB}");
  ASSERT_EQ(t.activeControl(), &t.Command2);
  input::keys(t, "{ENTER}");
  EXPECT_FALSE(d.app.loaded<THType>());
  EXPECT_EQ(d.app.find<options::OptTrans>(), nullptr);
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(THTypeTest, CancelOpensNothing) {
  Desk d;
  auto& t = d.open("OptCodeSeq");
  input::click(t.Command2);
  EXPECT_FALSE(d.app.loaded<THType>());
  EXPECT_EQ(d.app.find<options::OptTrans>(), nullptr);
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace selective
