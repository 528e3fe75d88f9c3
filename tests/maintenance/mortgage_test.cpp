// The mortgage calculator driven as a person drives it: the figures typed, Calculate clicked,
// the result labels and messages read; the cases worked by hand.
#include "maintenance/mortgage_window.h"

#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "maintenance/windows.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"
#include "services/system.h"
#include "shell/booted.h"

namespace maintenance {
namespace {

namespace input = ui::input;

struct Desk : shell_test::Booted {
  Mortgage* w = nullptr;
  Desk() {
    boot([](services::System& s) { DefineMaintenanceWindows(s); });
    w = static_cast<Mortgage*>(sys->showForm("Mortgage"));
  }
  void enter(int first, std::initializer_list<const char*> figures) {
    int box = first;
    for (const char* f : figures) {
      input::focus(w->Text1[box]);
      w->Text1[box].setText("");
      input::type(w->Text1[box], f);
      ++box;
    }
  }
};

TEST(Mortgage, PaymentOverATerm) {
  struct Case {
    const char *loan, *rate, *term, *shown;
  } cases[] = {
      {"100000", "6", "25", "$ 644.30"},
      {"12000", "0", "1", "$ 1000.00"},   // the loan divided evenly
      {"10000", "6", "2.5", "$ 443.21"},  // 2.5 years taken as 2
      {"10000", "6", "3.5", "$ 234.85"},  // 3.5 years taken as 4
      {"-10000", "6", "2", "$ -443.21"},
      {"0", "6", "5", " Problem calculating "},
      // The boxes take an amount with the currency sign, as a person writes it.
      {"$100000", "6", "25", "$ 644.30"},
      {"100,000$", "6", "25", "$ 644.30"},
      {"-$10000", "6", "2", "$ -443.21"},
  };
  Desk d;
  for (const Case& c : cases) {
    d.enter(0, {c.loan, c.rate, c.term});
    input::click(d.w->Command1[0]);
    EXPECT_EQ(d.w->Label2.caption(), c.shown) << c.loan << " " << c.rate << " " << c.term;
  }
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(Mortgage, TermsWithoutAPayment) {
  Desk d;
  d.enter(0, {"10000", "6", "0"});
  d.host.expectMessage("There is an unexpected error - Division by zero");
  input::click(d.w->Command1[0]);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  // The one error handler writes the months result, whichever panel was calculating.
  EXPECT_EQ(d.w->Label2.caption(), "");
  EXPECT_EQ(d.w->Label4.caption(), " Problem ");

  d.enter(0, {"10000", "6", "3000"});
  d.host.expectMessage("There is an unexpected error - Overflow");
  input::click(d.w->Command1[0]);

  d.w->Text1[2].setText("");
  d.host.expectMessage("The figures entered must be numeric");
  input::click(d.w->Command1[0]);
  EXPECT_EQ(d.host.lastMessage().title, "Invalid Data");
  EXPECT_EQ(d.w->activeControl(), &d.w->Text1[2]);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// A payment past the range of money, of a loan and a rate each a person may type (a loan of
// 900,000,000,000,000 at 2,400% a year pays about three times the loan a month), is told as the
// calculator's other failures are and never shown.
TEST(Mortgage, APaymentPastTheRangeOfMoneyIsToldAndNotShown) {
  Desk d;
  d.enter(0, {"900000000000000", "2400", "10"});
  d.host.expectMessage("There is an unexpected error - Overflow");
  input::click(d.w->Command1[0]);
  d.host.verifyDone();
  EXPECT_EQ(d.w->Label2.caption(), "");
  EXPECT_EQ(d.w->Label4.caption(), " Problem ");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(Mortgage, MonthsAtAPayment) {
  struct Case {
    const char *loan, *rate, *payment, *months, *years;
  } cases[] = {
      {"100000", "6", "1000", "139 months", "11.6 years"},
      {"10000", "7.5", "150", "87 months", "7.2 years"},
      {"12000", "0", "1000", "12 months", "1. years"},
      // The least payment accepted: ln(501) / ln(1.005) = 1246.4 months.
      {"100000", "6", "501", "1246 months", "103.9 years"},
  };
  Desk d;
  for (const Case& c : cases) {
    d.enter(3, {c.loan, c.rate, c.payment});
    input::click(d.w->Command1[2]);
    EXPECT_EQ(d.w->Label4.caption(), c.months) << c.loan << " " << c.payment;
    EXPECT_EQ(d.w->Label6.caption(), c.years) << c.loan << " " << c.payment;
  }
  // Entering a box of the panel clears its results.
  input::focus(d.w->Text1[4]);
  EXPECT_EQ(d.w->Label4.caption(), "");
  EXPECT_EQ(d.w->Label6.caption(), "");

  d.enter(3, {"0", "6", "100"});
  input::click(d.w->Command1[2]);
  EXPECT_EQ(d.w->Label4.caption(), " Problem ");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(Mortgage, PaymentsBelowTheMinimum) {
  Desk d;
  d.enter(3, {"100000", "6", "500"});
  d.host.expectMessage("Minimum payment possible is  $ 501");
  input::click(d.w->Command1[2]);
  EXPECT_EQ(d.w->Label4.caption(), "");
  d.enter(3, {"10000", "7.5", "63"});  // 63.5 rounds to 64
  d.host.expectMessage("Minimum payment possible is  $ 64");
  input::click(d.w->Command1[2]);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(Mortgage, EnterMovesOnOnlyAfterANumber) {
  Desk d;
  d.enter(0, {"abc"});
  input::keys(*d.w, "{ENTER}");
  EXPECT_EQ(d.w->activeControl(), &d.w->Text1[0]);
  EXPECT_EQ(d.host.beeps(), 1);
  d.w->Text1[0].setText("6");
  input::keys(*d.w, "{ENTER}");
  EXPECT_EQ(d.w->activeControl(), &d.w->Text1[1]);
  d.enter(1, {"$6"});
  input::keys(*d.w, "{ENTER}");
  EXPECT_EQ(d.w->activeControl(), &d.w->Text1[2]);
  // Enter in the last box of a panel goes to its Calculate.
  d.enter(2, {"25"});
  input::keys(*d.w, "{ENTER}");
  EXPECT_EQ(d.w->activeControl(), &d.w->Command1[0]);
  EXPECT_TRUE(d.host.failures().empty());
}

}  // namespace
}  // namespace maintenance
