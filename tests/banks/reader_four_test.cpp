// A balance carried forward past the amount limit: the bank statement refuses it with the words
// of a typed amount past the limit, its rows as they were and nothing to save.
#include <gtest/gtest.h>

#include <string>

#include "bank_desk.h"

namespace banks {
namespace {

using namespace bank_desk;

// Two items of 60,000,000,000 and one of 1: row 2 shows a balance of 120,000,000,000, in
// credit or in debit.
TEST(ReaderFourStatement, ABalanceForwardPastTheLimitIsRefused) {
  constexpr std::int64_t k60 = 600000000000000;
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"credits", item("20080701", "A", 0, k60) + item("20080702", "B", 0, k60) +
                      item("20080703", "C", 10000, 0)},
      {"debits", item("20080701", "A", k60, 0) + item("20080702", "B", k60, 0) +
                     item("20080703", "C", 0, 10000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    writeBytes(d.data("BankList.Dat"), kThree);
    writeBytes(d.data("Bank2.Dat"), c.bytes);
    auto& w = d.statement(2);
    w.SS1.clickCell(2, 2);
    d.host.expectMessage("Amounts must be below 100000000000", ui::vbOK);
    ui::input::choose(w.bmBalFwd);
    d.host.verifyDone();
    EXPECT_EQ(d.host.lastMessage().title, "Clear Items");
    ASSERT_EQ(w.SS1.maxRow(), 3);
    EXPECT_EQ(w.SS1.textRC(1, 2), "A");
    EXPECT_EQ(w.SS1.textRC(2, 2), "B");
    // Nothing changed: the window closes without its save question.
    ui::input::choose(w.bmExit);
    EXPECT_EQ(d.app.find<BankAC>(), nullptr);
    EXPECT_EQ(readBytes(d.data("Bank2.Dat")), c.bytes);
    EXPECT_TRUE(d.host.failures().empty());
  }
}

}  // namespace
}  // namespace banks
