// Running balances the cash book would carry to the amount limit: the reconciliation and the
// valuation call such a line damaged, so no posting of the cash book's own windows may store
// one. Each poster is refused once, in the words of a typed amount past the limit, and every
// file stays as it was; a balance just below the limit is stored.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashbook/cash_desk.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/glentry_window.h"
#include "cashbook/ledger.h"
#include "core/damage.h"
#include "framework/period_dialogs.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"

namespace cashbook {
namespace {

using namespace cashbook_test;
using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

constexpr double kSixty = 60000000000;  // two of them reach 120,000,000,000

struct Desk : GLDesk {
  Desk() : GLDesk(*rt::Date::fromYmd(2009, 7, 15)) {}
  std::string file(const std::string& name) {
    return files::fileExists(data(name)) ? readBytes(data(name)) : "(none)";
  }
};

// One entry of 60,000,000,000 posted before, from bank 101 to expenses 610.
const std::string kOldList = alImage("20090701", "A", kSixty, 101, 610, "First");
const std::string kOldBook = cbImage(101, "20090701", "A", kSixty, kSixty, "First", "", 610) +
                             cbImage(610, "20090701", "A", -kSixty, -kSixty, "First", "", 101);

// Update Cash Book with a second entry on the same accounts: refused, the entry kept pending.
TEST(CashBalancesPastLimit, UpdateCashBookRefusesAPostingThatCarriesABalanceToTheLimit) {
  struct Case {
    const char* what;
    const char* amount;
    bool refused;
  };
  const Case cases[] = {
      {"120,000,000,000 in 101 and -120,000,000,000 in 610", "60000000000", true},
      {"99,999,999,999.99 in 101", "39999999999.99", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    writeBytes(d.data("Growth.AL"), kOldList);
    writeBytes(d.data("Growth.CB"), kOldBook);
    auto& w = d.open();
    auto type = [&](int box, const char* text) {
      input::focus(w.Text1[box]);
      input::edit(w.Text1[box], input::Edit::SelectAll);
      input::type(w.Text1[box], text);
    };
    type(0, "2/7/09");
    type(2, c.amount);
    type(3, "101");
    type(4, "610");
    input::click(w.Command1[0]);
    const std::size_t before = d.host.messages().size();
    if (c.refused) d.host.expectMessage("Amounts must be below 100000000000");
    input::click(w.Command1[2]);
    d.host.verifyDone();
    if (c.refused) {
      ASSERT_EQ(d.host.messages().size(), before + 1);
      EXPECT_EQ(d.host.messages().back().title, "Error");
      EXPECT_EQ(d.file("Growth.AL"), kOldList);
      EXPECT_EQ(d.file("Growth.CB"), kOldBook);
      EXPECT_EQ(d.file("Growth.Abk"), "(none)");
      // The entry waits, to be mended or deleted.
      EXPECT_TRUE(w.pendingChanged());
      EXPECT_EQ(w.SS1.textRC(1, 4), "101");
    } else {
      EXPECT_EQ(d.host.messages().size(), before);
      const double top = 99999999999.99;
      EXPECT_EQ(d.file("Growth.CB"),
                cbImage(101, "20090701", "A", kSixty, kSixty, "First", "", 610) +
                    cbImage(101, "20090702", "", 39999999999.99, top, "", "", 610) +
                    cbImage(610, "20090701", "A", -kSixty, -kSixty, "First", "", 101) +
                    cbImage(610, "20090702", "", -39999999999.99, -top, "", "", 101));
      EXPECT_FALSE(w.pendingChanged());
    }
    EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

// The full audit list saved: the cash book rebuilt from it would carry 120,000,000,000.
TEST(CashBalancesPastLimit, SavingTheFullAuditListRefusesARebuildPastTheLimit) {
  Desk d;
  const std::string list = kOldList + alImage("20090702", "B", kSixty, 101, 610, "Second");
  writeBytes(d.data("Growth.AL"), list);
  writeBytes(d.data("Growth.CB"), kOldBook);
  auto& w = d.open();
  d.host.onModal("FinYear",
                 [](ui::Form& f) { input::click(static_cast<reports::FinYear&>(f).Command1); });
  input::choose(w.glFullAL);
  ASSERT_EQ(w.SS1.maxRow(), 2);
  const std::size_t before = d.host.messages().size();
  d.host.expectMessage("Amounts must be below 100000000000");
  input::choose(w.alSaveALRT);
  ASSERT_EQ(d.host.messages().size(), before + 1);
  EXPECT_EQ(d.host.messages().back().title, "Error");
  EXPECT_EQ(d.file("Growth.AL"), list);
  EXPECT_EQ(d.file("Growth.CB"), kOldBook);
  EXPECT_EQ(d.file("Growth.Abk"), "(none)");
  // The list stays up to be mended.
  EXPECT_EQ(w.view(), "FullAuditList");
  EXPECT_EQ(d.host.mousePointer(), ui::vbDefault);
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The two sorts of the cash book's bytes and the rebuild never make a balance at the limit,
// either sign, and leave the bytes they were given as they were.
TEST(CashBalancesPastLimit, TheSortsAndTheRebuildNeverMakeABalanceAtTheLimit) {
  struct Case {
    const char* what;
    double first, second;
    std::int32_t account;  // 1000 takes the general sort's way
  };
  const Case cases[] = {
      {"100,000,000,000 exactly", 50000000000, 50000000000, 101},
      {"-120,000,000,000", -kSixty, -kSixty, 610},
      {"an account past 999", kSixty, kSixty, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string book = cbImage(c.account, "20090702", "B", c.second, 0, "", "", 0) +
                             cbImage(c.account, "20090701", "A", c.first, 0, "", "", 0);
    std::string bytes = book;
    EXPECT_THROW(SortCashBookQuickly(bytes), core::AmountPastLimit);
    EXPECT_EQ(bytes, book);
    const std::string list = alImage("20090701", "A", c.first, c.account, 0, "") +
                             alImage("20090702", "B", c.second, c.account, 0, "");
    EXPECT_THROW(RebuiltCashBook(list), core::AmountPastLimit);
  }
}

}  // namespace
}  // namespace cashbook
