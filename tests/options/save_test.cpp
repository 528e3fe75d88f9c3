// Saving option transactions: the record, the contract closed, the exercise's parcel and the
// postings, compared byte for byte with images made by hand.
#include "options/save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "options/options_test_support.h"
#include "platform/files/another_save.h"
#include "services/locks.h"

namespace {

constexpr const char* kNoPickText =
    "Choose the original contract from the list of open contracts before saving";

using entry::Saved;
using entry_test::auditImage;
using entry_test::cashLineImage;
using entry_test::ledgerImage;
using entry_test::Lot;
using entry_test::lotImage;
using options_test::opening;
using options_test::Opt;
using options_test::optImage;

class SaveOptionTest : public entry_test::SaverTest {
 protected:
  SaveOptionTest() { s.OptionFileName = "Growth.Opt"; }

  // An entry as the window leaves it.
  void enter(const std::string& type, const std::string& code, double contracts, double price,
             double costs, double gst, double total, const std::string& date,
             const std::string& ref, const std::string& bank) {
    s.EntryType = type;
    s.EntryCode = code;
    s.EntryDate = date;
    s.EntryExpiryDate = "18/12/04";
    s.EntryStrikePrice = entry_test::amount(4.5);
    s.EntryReference = ref;
    s.EntryUnits = entry_test::amount(contracts);
    s.EntryPrice = price;
    s.EntryCosts = entry_test::amount(costs);
    s.EntryGst = entry_test::amount(gst);
    s.EntryTotal = entry_test::amount(total);
    s.EntryAvgCost = contracts != 0 ? total / contracts : 0;
    s.EntryUnitsPerContract = entry_test::amount(1000);
    s.EntryTotalUnits = entry_test::amount(contracts * 1000);
    s.EntryAvgUnitCost = contracts != 0 ? total / (contracts * 1000) : 0;
    s.EntryBank = bank;
    s.EntryMemo = "";
    s.EntryBroker = "";
  }
  Saved save(std::int64_t chosen = 0, bool answer = true) {
    options::OptionSave how;
    how.chosenRecord = chosen;
    how.bankBox = true;
    how.confirm = [this, answer](const std::string& text, const std::string& title) {
      errors.messages.push_back(title + ": " + text);
      return answer;
    };
    return options::SaveOptionTransaction(s, errors, how).saved;
  }
  std::string opts(std::initializer_list<Opt> records) const {
    std::string bytes;
    for (const Opt& o : records) bytes += optImage(o);
    return bytes;
  }
};

// A call bought with the cash book on: the record with link 1 and its averages, one audit
// entry and two cash-book lines, sorted by account with their running balances.
TEST_F(SaveOptionTest, ACallBoughtIsStoredAndPaidFromTheBank) {
  cashBookMode();
  enter("CB", "xyzko1", 10, 250, 30, 0, 2530, "1/3/04", "C100", "101");
  ASSERT_EQ(save(), Saved::done);
  Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253);
  cb.price = 250;
  cb.commission = 30;
  cb.mark = "";  // one record: the sort leaves the file as written
  EXPECT_EQ(file("Growth.Opt"), optImage(cb));
  EXPECT_EQ(file("Growth.AL"), auditImage("20040301", 2530, 535, 101, " Bought  10   XYZKO1"));
  EXPECT_EQ(file("Growth.CB"),
            cashLineImage(101, "20040301", -2530, " Bought  10   XYZKO1", 535, -2530) +
                cashLineImage(535, "20040301", 2530, " Bought  10   XYZKO1", 101, 2530));
  EXPECT_EQ(s.EntryTransNo, 1);
  EXPECT_TRUE(errors.messages.empty());
}

// SAVE's own check of the dates it is handed: a text that is no date is refused in the words
// of the date boxes (two separators around no real day, or separators other than two), the
// contract date first; nothing is written.
TEST_F(SaveOptionTest, DatesThatAreNoDatesAreRefusedInTheBoxesWords) {
  const std::string format = " Use  /   or  -  to separate day/month/year\n eg.  2/10/93";
  struct Case {
    const char *date, *expiry;
    std::string told;
  };
  const Case cases[] = {
      {"31/2/04", "18/12/04", "Not a valid date"}, {"a/b/c", "18/12/04", "Not a valid date"},
      {"1/3/04", "31/2/04", "Not a valid date"},   {"1/3/04", "a/b/c", "Not a valid date"},
      {"2/10/93/1", "18/12/04", format},           {"1/3/04", "18.12.04", format}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.expiry);
    errors.messages.clear();
    enter("CB", "XYZKO1", 10, 250, 30, 0, 2530, c.date, "C100", "");
    s.EntryExpiryDate = c.expiry;
    EXPECT_EQ(save(), Saved::refused);
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Incorrect Date Format : " + c.told});
    EXPECT_FALSE(exists("Growth.Opt"));
  }
}

// Link numbers: the lowest free one among the opening records of the code, wherever in the
// file they are (a buy-back filed under another code does not hide what follows it).
TEST_F(SaveOptionTest, AnOpeningTakesTheLowestFreeLinkNumberOfItsCode) {
  Opt bc = opening("BC", "XYZKP4", 1, "B1", 4, 0, 830, 207.5);
  bc.origCode = "XYZKO1";
  bc.origNo = "W1";
  struct Case {
    const char* what;
    std::string before;
    const char* type;
    int link;
  };
  const Case cases[] = {
      {"empty file", "", "WC", 1},
      {"links 1, 2 and 4 held",
       opts({opening("CB", "XYZKO1", 1, "C1", 1, 1, 253, 253),
             opening("CB", "XYZKO1", 2, "C2", 1, 1, 253, 253),
             opening("CB", "XYZKO1", 4, "C4", 1, 1, 253, 253)}),
       "WC", 3},
      {"a buy-back of another code between",
       opts({opening("WC", "XYZKO1", 1, "W1", 10, 6, 2470, 247), bc,
             opening("CB", "XYZKO1", 2, "C2", 1, 1, 253, 253)}),
       "WP", 3},
      {"closings do not hold a number", opts({opening("CS", "XYZKO1", 2, "S2", 1, 0, 253, 253)}),
       "CB", 1},
      {"another code's numbers are free", opts({opening("CB", "XYZKP4", 1, "C1", 1, 1, 253, 253)}),
       "CB", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Growth.Opt", c.before);
    enter(c.type, "XYZKO1", 1, 250, 3, 0, 253, "1/3/04", "N1", "");
    ASSERT_EQ(save(), Saved::done);
    EXPECT_EQ(s.EntryTransNo, c.link);
  }
}

// A sale of part of a purchase: cost at the average contract cost, the profit, the open count
// of the purchase lowered, both records sorted and stamped; the proceeds into the bank.
TEST_F(SaveOptionTest, ASaleClosesItsPurchaseAndPostsTheProceeds) {
  cashBookMode();
  const Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253);
  put("Growth.Opt", optImage(cb));
  enter("CS", "XYZKO1", 4, 310, 37, 3, 1200, "1/6/04", "S1", "101");
  s.EntryOrigContractNo = "C100";
  ASSERT_EQ(save(1), Saved::done);
  Opt left = cb;
  left.open = 6;
  Opt cs;
  cs.code = "XYZKO1";
  cs.date = "20040601";
  cs.type = "CS";
  cs.expiry = "18/12/04";
  cs.strike = 4.5;
  cs.contractNo = "S1";
  cs.contracts = 4;
  cs.price = 310;
  cs.commission = 37;
  cs.gst = 3;
  cs.total = 1200;
  cs.avgContract = 300;
  cs.perContract = 1000;
  cs.units = 4000;
  cs.avgUnit = 0.3f;
  cs.origNo = "C100";
  cs.origDate = "20040301";
  cs.costClosed = 1012;
  cs.profit = 188;
  cs.link = 1;
  cs.bank = "101";
  cs.mark = "7";
  EXPECT_EQ(file("Growth.Opt"), optImage(left) + optImage(cs));
  EXPECT_EQ(file("Growth.AL"), auditImage("20040601", 1200, 101, 235, " Sold  4   XYZKO1"));
  EXPECT_EQ(file("Growth.CB"),
            cashLineImage(101, "20040601", 1200, " Sold  4   XYZKO1", 235, 1200) +
                cashLineImage(235, "20040601", -1200, " Sold  4   XYZKO1", 101, -1200));
}

// The cost of the contracts closed, and the question when more are closed than are open.
TEST_F(SaveOptionTest, TheCostClosedFollowsWhatIsLeftOpen) {
  struct Case {
    const char* what;
    double open, contracts, total, proceeds;
    double cost, profit, left;
    bool asked;
  };
  const Case cases[] = {
      {"the whole untouched contract", 10, 10, 1770, 2970, 2530, 440, 0, false},
      {"the rest of a contract sold before", 6, 6, 1770, 1770, 1518, 252, 0, false},
      {"more than is open, Yes", 10, 12, 3000, 3000, 3036, -36, -2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.messages.clear();
    const Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, c.open, 2530, 253);
    put("Growth.Opt", optImage(cb));
    enter("CS", "XYZKO1", c.contracts, 300, 30, 0, c.proceeds, "1/6/04", "S2", "");
    s.EntryOrigContractNo = "C100";
    ASSERT_EQ(save(1), Saved::done);
    const std::string bytes = file("Growth.Opt");
    ASSERT_EQ(bytes.size(), 424u);
    const core::OptionRecord sale = core::OptionRecord::read(std::string_view(bytes).substr(212));
    const core::OptionRecord bought = core::OptionRecord::read(
        std::string_view(bytes).substr(0, 212));
    EXPECT_EQ(sale.CostClosed, entry_test::amount(c.cost));
    EXPECT_EQ(sale.ProfitLoss, entry_test::amount(c.profit));
    EXPECT_EQ(bought.OpenContracts, entry_test::amount(c.left));
    EXPECT_EQ(errors.messages.size(), c.asked ? 1u : 0u);
  }
}

// Refusals write nothing: a No to over-selling, exercising more than is open, no contract
// picked, a pick that no longer holds the contract the list showed, a bank of no mode.
TEST_F(SaveOptionTest, ARefusedSaveWritesNothing) {
  cashBookMode();
  const std::string before = opts({opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253),
                                   opening("CS", "XYZKO1", 1, "S1", 4, 0, 1200, 300)});
  struct Case {
    const char* what;
    const char* type;
    double contracts;
    std::int64_t chosen;
    const char* origNo;
    const char* bank;
    bool answer;
    const char* message;
  };
  const Case cases[] = {
      {"No to selling more", "CS", 12, 1, "C100", "101", false,
       "Selling Options: You have sold more than you have.\r\nAre you sure this is correct?"},
      {"exercising more", "CE", 12, 1, "C100", "101", true,
       "Exercising Options: You are exercising more contracts than you have"},
      {"no pick", "CS", 1, 0, "C100", "101", true, nullptr},
      {"a pick beyond the file", "CS", 1, 3, "C100", "101", true, nullptr},
      {"a pick of a closing record", "CS", 1, 2, "S1", "101", true, nullptr},
      {"a pick of another contract number", "CS", 1, 1, "C999", "101", true, nullptr},
      {"a pick of the wrong opening type", "PS", 1, 1, "C100", "101", true, nullptr},
      {"bank 200", "CB", 1, 0, "", "200", true, nullptr},
      {"bank of letters", "CB", 1, 0, "", "abc", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Growth.Opt", before);
    errors.messages.clear();
    enter(c.type, "XYZKO1", c.contracts, 300, 30, 0, 1000, "1/6/04", "S2", c.bank);
    s.EntryOrigContractNo = c.origNo;
    EXPECT_EQ(save(c.chosen, c.answer), Saved::refused);
    EXPECT_EQ(file("Growth.Opt"), before);
    EXPECT_FALSE(exists("Growth.CB"));
    EXPECT_FALSE(exists("Growth.AL"));
    ASSERT_EQ(errors.messages.size(), 1u);
    if (c.message) {
      EXPECT_EQ(errors.messages[0], c.message);
    }
  }
}

// Figures past their range: closing more contracts than are open, agreed to, at the average
// cost of a contract of 90,000,000,000 closes 180,000,000,000, past what a window can store. The
// save is refused as a typed amount is, and nothing is written.
TEST_F(SaveOptionTest, ACostClosedPastTheAmountLimitIsRefused) {
  const std::string before = opts({opening("CB", "XYZKO1", 1, "C100", 1, 1, 9e10, 9e10f)});
  put("Growth.Opt", before);
  enter("CS", "XYZKO1", 2, 300, 30, 0, 1000, "1/6/04", "S2", "");
  s.EntryOrigContractNo = "C100";
  EXPECT_EQ(save(1), Saved::refused);
  EXPECT_EQ(file("Growth.Opt"), before);
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{
                "Selling Options: You have sold more than you have.\r\nAre you sure this is "
                "correct?",
                "Options: Amounts must be below 100000000000"}));
}

// Figures the save works out itself: total units past the 32-bit range are stored as they are;
// units or a profit at or past the amounts' limit refuse the save, which writes nothing.
TEST_F(SaveOptionTest, WorkedOutFiguresAreStoredWithinTheAmountLimit) {
  cashBookMode();
  enter("CB", "XYZKO1", 3000000, 0.01, 0, 0, 30000, "1/3/04", "C100", "101");
  ASSERT_EQ(save(), Saved::done);
  const std::string bytes = file("Growth.Opt");
  ASSERT_EQ(bytes.size(), 212u);
  EXPECT_EQ(core::OptionRecord::read(bytes).TotalUnits, rt::Currency::fromInt(3000000000));

  // A call bought for 99,999,999,990 sold whole for a loss of as much again.
  const std::string before = optImage(opening("CB", "XYZKO1", 1, "C100", 10, 10, 99999999990, 1));
  struct Case {
    const char* what;
    const char* type;
    double contracts, total;
    std::int64_t chosen;
  };
  const Case cases[] = {
      {"100 million contracts of 1000 units", "CB", 100000000, 1000, 0},
      {"a loss of 199,999,999,980", "CS", 10, -99999999990, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder / "Growth.AL");
    std::filesystem::remove(folder / "Growth.CB");
    put("Growth.Opt", before);
    errors.messages.clear();
    enter(c.type, "XYZKO1", c.contracts, 0, 0, 0, c.total, "1/6/04", "S2", "101");
    s.EntryOrigContractNo = "C100";
    EXPECT_EQ(save(c.chosen), Saved::refused);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"Options: Amounts must be below 100000000000"});
    EXPECT_EQ(file("Growth.Opt"), before);
    EXPECT_FALSE(exists("Growth.CB"));
    EXPECT_FALSE(exists("Growth.AL"));
  }
}

// The question over closing more contracts than are open waits for the person with no folder
// held: another copy of the program selects a portfolio (its lock written into the settings
// file) and saves into the data folder meanwhile. When that save is
// of the options file, the check is made again on what it left: the question again over a
// contract still open, the pick refused once the contract is another.
TEST_F(SaveOptionTest, NoFolderIsHeldWhileThePersonIsAsked) {
  const Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253);
  const std::string renumbered = optImage(opening("CB", "XYZKO1", 1, "C999", 10, 10, 2530, 253));
  const std::string asked =
      "Selling Options: You have sold more than you have.\r\nAre you sure this is correct?";
  struct Case {
    const char* what;
    std::string meanwhile;  // what the other copy saves as the options file ("" another file)
    Saved saved;
    std::vector<std::string> messages;
    std::string optionsAfter;  // "" the sale made
  };
  const Case cases[] = {
      {"another file saved", "", Saved::done, {asked}, ""},
      {"the same contract saved again", optImage(cb), Saved::done, {asked, asked}, ""},
      {"the contract renumbered",
       renumbered,
       Saved::refused,
       {asked, std::string("Options: ") + kNoPickText},
       renumbered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("Growth.Opt", optImage(cb));
    std::filesystem::remove(s.PortfolioDataFolder + "QEL.ini");
    errors.messages.clear();
    enter("CS", "XYZKO1", 12, 300, 30, 0, 3000, "1/6/04", "S2", "");
    s.EntryOrigContractNo = "C100";
    std::vector<std::string> told;
    std::string selected;
    options::OptionSave how;
    how.chosenRecord = 1;
    how.confirm = [&](const std::string& text, const std::string& title) {
      errors.messages.push_back(title + ": " + text);
      const bool first = told.empty();
      if (first)
        selected = files_test::toldByChild([&] {
          files::setJournalLockWait(0.2);
          core::State there = s;
          there.ThisComputerName = "THERE";
          return std::string(services::LockPortfolio(there, "Other") ? "refused" : "selected");
        });
      told.push_back(files_test::savedByAnotherCopy(
          s.PortfolioDataFolder + (first && !c.meanwhile.empty() ? "Growth.Opt" : "Other.Equ"),
          first && !c.meanwhile.empty() ? c.meanwhile : "other"));
      return true;
    };
    EXPECT_EQ(options::SaveOptionTransaction(s, errors, how).saved, c.saved);
    EXPECT_EQ(selected, "selected");
    for (const std::string& t : told) EXPECT_EQ(t, files_test::kSavedMeanwhile);
    EXPECT_EQ(errors.messages, c.messages);
    const std::string bytes = file("Growth.Opt");
    if (c.optionsAfter.empty()) {
      ASSERT_EQ(bytes.size(), 424u);
      const core::OptionRecord bought = core::OptionRecord::read(
          std::string_view(bytes).substr(0, 212));
      EXPECT_EQ(bought.OpenContracts, entry_test::amount(-2));
    } else {
      EXPECT_EQ(bytes, c.optionsAfter);
    }
  }
}

// A bought call exercised in full: the option record keeps no money and no bank, the purchase
// is closed, a live parcel of the share is bought (its number after the day's other parcels,
// the one marked for removal among them, its class from the codes list) and the cost is paid
// to account 530.
TEST_F(SaveOptionTest, ACallExercisedBuysTheShares) {
  cashBookMode();
  core::ASXCodeRecord xyz;
  xyz.Code = "XYZ";
  xyz.Name = "XYZ LIMITED";
  xyz.IndClass = "012";
  put("ASXCodes.lst", xyz.write());
  Lot held;
  held.code = "XYZ";
  held.type = "B";
  held.buyDate = "20041215";
  held.units = 100;
  held.price = 4;
  held.total = 400;
  held.auc = 4;
  Lot removed = held;
  removed.status = "X";
  removed.buyDate = "20041215";
  put("Growth.Equ", lotImage(held) + lotImage(removed));
  const Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253);
  put("Growth.Opt", optImage(cb));

  enter("CE", "XYZKO1", 10, 4.5, 0, 0, 45000, "15/12/04", "", "101");
  s.EntryAvgCost = 0;
  s.EntryAvgUnitCost = 4.5;
  s.EntryOrigContractNo = "C100";
  ASSERT_EQ(save(1), Saved::done);

  Opt closed = cb;
  closed.open = 0;
  Opt ce;
  ce.code = "XYZKO1";
  ce.date = "20041215";
  ce.type = "CE";
  ce.expiry = "18/12/04";
  ce.strike = 4.5;
  ce.contracts = 10;
  ce.perContract = 1000;
  ce.units = 10000;
  ce.origNo = "C100";
  ce.costClosed = 2530;  // the whole premium of the untouched purchase, lost
  ce.profit = -2530;
  ce.link = 1;
  ce.mark = "7";
  EXPECT_EQ(file("Growth.Opt"), optImage(closed) + optImage(ce));

  Lot bought;
  bought.code = "XYZ";
  bought.type = "B";
  bought.transNo = 3;
  bought.buyDate = "20041215";
  bought.units = 10000;
  bought.price = 4.5f;
  bought.total = 45000;
  bought.auc = 4.5f;
  bought.memo = "CALL exercised (C100)";
  bought.bank = "101";
  bought.indClass = 12;
  std::string expected = lotImage(held) + lotImage(bought);
  expected[240] = '8';        // the sort stamps every parcel
  expected[288 + 240] = '8';  // and drops the one marked for removal
  EXPECT_EQ(file("Growth.Equ"), expected);
  EXPECT_EQ(file("Growth.AL"), auditImage("20041215", 45000, 530, 101, " Exercised  10   XYZKO1"));
}

// A bought call or put of 2 contracts (1,033.00: 500.00 a contract, 30.00 commission, 3.00 GST;
// 0.5165 a unit) exercised at 45 with 100.00 commission and 10.00 GST: the exercise closes the
// premium of the contracts exercised as a loss of the option, the whole 1,033.00 for both, and
// 1 x 1000 x 0.5165 = 516.50 for one. A call still buys its shares at the exercise total alone:
// 2000 x 45 + 110 = 90,110.00, or 45,110.00 for one contract.
TEST_F(SaveOptionTest, ABoughtOptionExercisedClosesItsPremiumAsALoss) {
  struct Case {
    const char* what;
    const char* type;
    const char* opening;
    double contracts, cost, left, total;
    float unitAverage;
  };
  const Case cases[] = {
      {"a call, both contracts", "CE", "CB", 2, 1033, 0, 90110, 45.055f},
      {"a call, one of two", "CE", "CB", 1, 516.5, 1, 45110, 45.11f},
      {"a put, both contracts", "PE", "PB", 2, 1033, 0, 89890, 44.945f},
      {"a put, one of two", "PE", "PB", 1, 516.5, 1, 44890, 44.89f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder / "Growth.Equ");
    Opt bought = opening(c.opening, "XYZKO1", 1, "C1", 2, 2, 1033, 516.5f);
    bought.strike = 45;
    bought.price = 500;
    bought.commission = 30;
    bought.gst = 3;
    put("Growth.Opt", optImage(bought));
    enter(c.type, "XYZKO1", c.contracts, 45, 100, 10, c.total, "15/12/04", "", "");
    s.EntryStrikePrice = entry_test::amount(45);
    s.EntryOrigContractNo = "C1";
    ASSERT_EQ(save(1), Saved::done);

    Opt left = bought;
    left.open = c.left;
    Opt ex;
    ex.code = "XYZKO1";
    ex.date = "20041215";
    ex.type = c.type;
    ex.expiry = "18/12/04";
    ex.strike = 45;
    ex.contracts = c.contracts;
    ex.perContract = 1000;
    ex.units = c.contracts * 1000;
    ex.origNo = "C1";
    ex.costClosed = c.cost;
    ex.profit = -c.cost;
    ex.link = 1;
    ex.mark = "7";
    EXPECT_EQ(file("Growth.Opt"), optImage(left) + optImage(ex));

    if (std::string(c.type) == "CE") {
      Lot shares;
      shares.code = "XYZ";
      shares.type = "B";
      shares.buyDate = "20041215";
      shares.units = c.contracts * 1000;
      shares.price = 45;
      shares.costs = 100;
      shares.gst = 10;
      shares.total = c.total;
      shares.auc = c.unitAverage;
      shares.memo = "CALL exercised (C1)";
      shares.bank = "0";
      std::string expected = lotImage(shares);
      expected[240] = '8';
      EXPECT_EQ(file("Growth.Equ"), expected);
    } else {
      EXPECT_FALSE(exists("Growth.Equ"));
    }
  }
}

// The shares a call buys take their class from the codes list, which any computer of the folder
// may have written: a class no parcel can hold is no class, as one that is no number.
TEST_F(SaveOptionTest, TheSharesACallBuysTakeTheirCodesClassOrNone) {
  const struct {
    const char* listed;
    std::int32_t expected;
  } cases[] = {{"012", 12}, {"ab", 0}, {"9E9", 0}, {"-99", -99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    errors.messages.clear();
    std::filesystem::remove(folder / "Growth.Equ");
    core::ASXCodeRecord xyz;
    xyz.Code = "XYZ";
    xyz.Name = "XYZ LIMITED";
    xyz.IndClass = c.listed;
    put("ASXCodes.lst", xyz.write());
    Opt bought = opening("CB", "XYZKO1", 1, "C1", 1, 1, 516.5, 516.5f);
    bought.strike = 45;
    put("Growth.Opt", optImage(bought));
    enter("CE", "XYZKO1", 1, 45, 0, 0, 45000, "15/12/04", "", "");
    s.EntryStrikePrice = entry_test::amount(45);
    s.EntryOrigContractNo = "C1";
    ASSERT_EQ(save(1), Saved::done);
    EXPECT_TRUE(errors.messages.empty());

    Lot shares;
    shares.code = "XYZ";
    shares.type = "B";
    shares.buyDate = "20041215";
    shares.units = 1000;
    shares.price = 45;
    shares.total = 45000;
    shares.auc = 45;
    shares.memo = "CALL exercised (C1)";
    shares.bank = "0";
    shares.indClass = c.expected;
    std::string expected = lotImage(shares);
    expected[240] = '8';
    EXPECT_EQ(file("Growth.Equ"), expected);
  }
}

// A written call exercised for part of its contracts: cost and profit at the units' share of
// the premium, nothing posted, no parcel (the shares were sold through the parcel list).
TEST_F(SaveOptionTest, AWrittenCallExercisedInPartRecordsItsShareOfThePremium) {
  cashBookMode();
  Opt wc = opening("WC", "XYZKO1", 1, "W1", 10, 10, 2500, 250);
  wc.avgUnit = 0.25f;
  put("Growth.Opt", optImage(wc));
  enter("EC", "XYZKO1", 3, 4.5, 0, 0, 13500, "15/12/04", "", "101");
  s.EntryOrigContractNo = "W1";
  ASSERT_EQ(save(1), Saved::done);
  const std::string bytes = file("Growth.Opt");
  ASSERT_EQ(bytes.size(), 424u);
  const core::OptionRecord ec = core::OptionRecord::read(std::string_view(bytes).substr(212));
  EXPECT_EQ(ec.CostClosed, entry_test::amount(750));
  EXPECT_EQ(ec.ProfitLoss, entry_test::amount(750));
  EXPECT_EQ(ec.OrigContractDate, "20040301");
  EXPECT_EQ(ec.BankNo, "   ");
  EXPECT_EQ(core::OptionRecord::read(std::string_view(bytes).substr(0, 212)).OpenContracts,
            entry_test::amount(7));
  EXPECT_FALSE(exists("Growth.Equ"));
  EXPECT_FALSE(exists("Growth.AL"));
  EXPECT_FALSE(exists("Growth.CB"));
}

// A buy-back closes a written call of another series of the share and keeps its code.
TEST_F(SaveOptionTest, ABuyBackKeepsTheCodeOfTheContractItCloses) {
  put("Growth.Opt", optImage(opening("WC", "XYZKO1", 1, "W1", 10, 10, 2500, 250)));
  enter("BC", "XYZKP4", 4, 200, 30, 0, 830, "1/6/04", "B1", "");
  s.EntryOrigContractNo = "W1";
  ASSERT_EQ(save(1), Saved::done);
  const std::string bytes = file("Growth.Opt");
  ASSERT_EQ(bytes.size(), 424u);
  const core::OptionRecord bc = core::OptionRecord::read(std::string_view(bytes).substr(212));
  EXPECT_EQ(bc.OrigOptCode, "XYZKO1");
  EXPECT_EQ(bc.OptCode, "XYZKP4");
  EXPECT_EQ(bc.CostClosed, entry_test::amount(1000));
  EXPECT_EQ(bc.ProfitLoss, entry_test::amount(170));
  EXPECT_EQ(bc.LinkNo, 1);
}

// Bank ledgers: the line goes to the ledger the checked number names.
TEST_F(SaveOptionTest, ACallWrittenIsCreditedToTheBankLedger) {
  struct Case {
    const char* what;
    bool shared;
    const char* bank;
    const char* ledger;
  };
  const Case cases[] = {
      {"shared", true, "2", "Bank2.Dat"},
      {"per portfolio", false, "2", "Growth.b2"},
      {"typed with a zero", false, "02", "Growth.b2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    entry_test::SaverTest::ledgers(3, c.shared);
    std::filesystem::remove(folder / "Growth.Opt");
    enter("WC", "XYZKO1", 5, 200, 25, 0, 975, "1/3/04", "W5", c.bank);
    ASSERT_EQ(save(), Saved::done);
    EXPECT_EQ(file(c.ledger), ledgerImage("20040301", " Written  5   XYZKO1", 0, 975));
    std::filesystem::remove(folder / c.ledger);
  }
  enter("WC", "XYZKO1", 5, 200, 25, 0, 975, "1/3/04", "W5", "4");
  EXPECT_EQ(save(), Saved::refused);
}

// A cash book that cannot be written leaves every file as it was.
TEST_F(SaveOptionTest, AReadOnlyCashBookLeavesEveryFileAsItWas) {
  cashBookMode();
  const std::string before = optImage(opening("CB", "XYZKO1", 1, "C100", 10, 10, 2530, 253));
  put("Growth.Opt", before);
  put("Growth.AL", "");
  put("Growth.CB", "");
  std::filesystem::permissions(folder / "Growth.CB", std::filesystem::perms::owner_read);
  enter("CS", "XYZKO1", 4, 310, 37, 3, 1200, "1/6/04", "S1", "101");
  s.EntryOrigContractNo = "C100";
  EXPECT_EQ(save(1), Saved::failed);
  EXPECT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(file("Growth.Opt"), before);
  EXPECT_EQ(file("Growth.AL"), "");
  EXPECT_EQ(file("Growth.CB"), "");
}

// Expiry: each marked open contract gets open 0 and an expiry record; an already expired or
// removed contract and a number outside the file are passed over.
TEST_F(SaveOptionTest, ExpiredContractsAreClosedWithTheirExpiryRecords) {
  Opt cb = opening("CB", "XYZKO1", 1, "C100", 10, 6, 1000, 100);
  Opt wp = opening("WP", "XYZKP4", 1, "P5", 5, 5, 200, 40);
  Opt removed = opening("CB", "XYZKO1", 2, "C200", 3, 3, 300, 100);
  removed.status = "X";
  put("Growth.Opt", opts({cb, wp, removed}));
  EXPECT_EQ(options::SaveExpired(s, {1, 2, 3, 9}), 2);

  Opt cbClosed = cb;
  cbClosed.open = 0;
  Opt cx = cb;
  cx.type = "CX";
  cx.memo = "(6 CALL Expired) ";
  cx.date = "20041218";
  cx.contracts = 6;
  cx.open = 0;
  cx.total = 0;
  cx.avgContract = 0;
  cx.avgUnit = 0;
  cx.units = 6000;
  cx.costClosed = 1000;
  cx.profit = -600;
  cx.origNo = "C100";
  cx.origDate = "20040301";
  Opt wpClosed = wp;
  wpClosed.open = 0;
  Opt wx = wp;
  wx.type = "WX";
  wx.memo = "(5 WP Expired) ";
  wx.date = "20041218";
  wx.contracts = 5;
  wx.open = 0;
  wx.total = 0;
  wx.avgContract = 0;
  wx.avgUnit = 0;
  wx.units = 5000;
  wx.costClosed = 200;
  wx.profit = 200;
  wx.origNo = "P5";
  wx.origDate = "20040301";
  // Sorted by code and link; the removed record is dropped.
  EXPECT_EQ(file("Growth.Opt"), opts({cbClosed, cx, wpClosed, wx}));

  const std::string after = file("Growth.Opt");
  EXPECT_EQ(options::SaveExpired(s, {1, 2}), 0);
  EXPECT_EQ(file("Growth.Opt"), after);
}

TEST(ExpiryKey, TwoDigitYearsTakeTheirCentury) {
  EXPECT_EQ(options::ExpiryKey("18/12/04"), "20041218");
  EXPECT_EQ(options::ExpiryKey("1/6/29"), "20290601");
  EXPECT_EQ(options::ExpiryKey("1/6/30"), "19300601");
  EXPECT_EQ(options::ExpiryKey("31/2/04"), "");
}

}  // namespace
