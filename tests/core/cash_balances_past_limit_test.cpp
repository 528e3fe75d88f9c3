// The cash-book sort never stores a running balance at or past the amount limit, where the
// reconciliation and the valuation would call the line damaged: the sort of the file then
// writes nothing, the sort of bytes leaves them as they were, and the reporter tells the
// failure in the words of a typed amount past the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/damage.h"
#include "core/errors.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "core_test_support.h"

namespace {

using core_test::readBytes;
using core_test::TempHome;
using core_test::writeBytes;

struct Host : core::SortHost {
  std::vector<std::string> told;
  void showMessage(const std::string& text, const std::string& title) override {
    told.push_back(title + ": " + text);
  }
};

std::string lineBytes(std::int32_t account, const std::string& date, std::int64_t raw) {
  core::CashBookLine l;
  l.Account = account;
  l.TransDate = date;
  l.Amount = rt::Currency::fromRaw(raw);
  l.Particulars = "p";
  return l.write();
}

TEST(CashBalancesPastLimit, TheSortWritesNoBalanceAtTheLimit) {
  constexpr std::int64_t kLimit = core::kAmountLimitRaw;
  struct Case {
    const char* what;
    std::int32_t account;
    std::int64_t first, second;
    bool refused;
  };
  const Case cases[] = {
      {"60,000,000,000 twice", 101, kLimit * 6 / 10, kLimit * 6 / 10, true},
      {"100,000,000,000 exactly", 101, kLimit / 2, kLimit / 2, true},
      {"-100,000,000,000 exactly", 610, -kLimit / 2, -kLimit / 2, true},
      {"one ten-thousandth below", 101, kLimit / 2, kLimit / 2 - 1, false},
      {"an account past 999", 1000, kLimit * 6 / 10, kLimit * 6 / 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempHome home;
    core::State state;
    state.PortfolioDataFolder = home.dir();
    state.TempFolder = home.dir();
    state.CurrentPortfolio = "Growth";
    const std::string book = lineBytes(c.account, "20090702", c.second) +
                             lineBytes(c.account, "20090701", c.first);
    writeBytes(home.dir() + "Growth.CB", book);
    Host host;
    if (c.refused) {
      bool ok = true;
      try {
        core::SortCashBook(state, host);
      } catch (...) {
        core::ShowError(host, ok);
      }
      EXPECT_FALSE(ok);
      EXPECT_EQ(host.told, std::vector<std::string>{"Error: Amounts must be below 100000000000"});
      EXPECT_EQ(readBytes(home.dir() + "Growth.CB"), book);
      std::string bytes = book;
      EXPECT_THROW(core::SortCashBookBytes(bytes), core::AmountPastLimit);
      EXPECT_EQ(bytes, book);
    } else {
      core::SortCashBook(state, host);
      const std::string sorted = readBytes(home.dir() + "Growth.CB");
      ASSERT_EQ(sorted.size(), 256u);
      const auto last = core::CashBookLine::read(std::string_view(sorted).substr(128));
      EXPECT_EQ(last.Balance.raw(), kLimit - 1);
      EXPECT_TRUE(host.told.empty());
    }
  }
}

}  // namespace
