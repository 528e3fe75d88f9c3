/*
 * Checks how unconfirmed dividends are listed and confirmed, down to the bytes of the files. A
 * fixture lays out portfolios as .Div, .CB and .AL files beside QEL.ini in a test folder;
 * ListUnconfirmed turns marked .Div records into lines, the tests pair each line with a bank
 * account, and SaveConfirmations writes the result back. Whole files are then compared with images
 * built field by field, so one stray byte fails a test. Listing has to come before saving, because
 * a line carries the number of the record it was read from and the save looks at that record again
 * before it posts.
 */
#include "upkeep/confirm_div.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "core/errors.h"
#include "upkeep_test_support.h"

namespace {

using upkeep::Confirmation;
using upkeep::UnconfirmedDividend;
using upkeep_test::Dividend;
using upkeep_test::dividendImage;
using upkeep_test::Image;
using upkeep_test::money;

// Uses the same money() scaling as the file images, so listed amounts and stored amounts are
// checked in one unit.
rt::Currency amount(double v) { return rt::Currency::fromRaw(money(v)); }

// One cash book record. A posting makes two of them, with account and contra exchanged and the
// sign turned: 60 into 101 against 220 gives {101, 60, contra 220} and {220, -60, contra 101}.
struct Line {
  std::int32_t account;
  std::string date, reference;
  double amount, balance;
  std::string particulars, reconciled;
  std::int32_t contra;
};
// The order and widths of these fields are the record layout, so changing one shifts the bytes
// after it. The balance is taken from the caller and not added up here, which keeps the expected
// running totals independent of the code under test.
std::string cashBookImage(const std::vector<Line>& lines) {
  Image i;
  for (const Line& l : lines)
    i.i32(l.account)
        .text(l.date, 8)
        .text(l.reference, 10)
        .fixed(money(l.amount))
        .fixed(money(l.balance))
        .text(l.particulars, 50)
        .text(l.reconciled, 1)
        .i32(l.contra)
        .text("", 35);
  return i.bytes();
}

// One audit entry. It names both sides itself, the bank as debit and the dividend's account as
// credit, so a posting needs one entry here where the cash book needs two lines.
struct Audit {
  std::string date;
  double amount;
  double debit, credit;
  std::string particulars;
};
std::string auditImage(const std::vector<Audit>& entries) {
  Image i;
  for (const Audit& a : entries) {
    i.text(a.date, 8).text("Cfm", 10).fixed(money(a.amount)).fixed(money(a.debit));
    i.fixed(money(a.credit)).text(a.particulars, 50).text("", 1);
    // Four values of 8 bytes and one of 3 make 35, the width that the cash book image fills with
    // text instead.
    i.le(0, 8).le(0, 8).le(0, 8).le(0, 8).le(0, 3);  // the spare bytes stay zero
  }
  return i.bytes();
}

// The balance of 500 is where the later lines of account 101 carry on from, so the first 100
// posted there must show 600.
const Line kOpening{101, "20040101", "Open", 500, 500, "Opening balance", "Y", 0};
// Not a real entry: it only has to come back unchanged in front of the new ones, which shows that
// a save appends to the audit file.
const std::string kOpeningAudit = std::string(128, 'o');

// A: unconfirmed dividends in records 3 and 5 (record 4 of another portfolio's kind, already
// confirmed); B: none; C: one in record 1 and no cash book yet. Portfolio list order A, B, C.
// The messages told, each as "title: text".
struct Told : core::ErrorHost {
  // Keeps the message instead of showing it, so a test can check the wording, the title and how
  // many times it was told.
  void showMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title + ": " + text);
  }
  std::vector<std::string> messages;
};

class Confirming : public upkeep_test::FolderTest {
 protected:
  // The members below are initialised before this body runs, so their images can be written here
  // although they are declared further down.
  Confirming() {
    s.ThisComputerName = "HERE";
    put("A.Div", aBefore);
    put("A.CB", cashBookImage({kOpening}));
    put("A.AL", kOpeningAudit);
    put("B.Div", dividendImage({.code = "BHP", .date = "20040315", .unconfirmed = " "}));
    put("C.Div", cBefore);
    put("QEL.ini", qel);
  }
  // Lists the three lines and gives A's two the bank 101 and C's one the bank 102. The lines
  // reflect the files at the time of the call, so a test that wants a stale line changes the file
  // afterwards.
  std::vector<Confirmation> confirmations() const {
    const auto listed = upkeep::ListUnconfirmed(s, {"A", "B", "C"}, told);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_EQ(listed.size(), 3u);
    std::vector<Confirmation> out;
    for (const auto& d : listed) out.push_back({d, d.portfolio == "C" ? "102" : "101"});
    return out;
  }

  // The mark is left at the default of the Dividend helper, which counts as unconfirmed. The
  // listed amount is 60 + 40 = 100.
  const Dividend bhp{.code = "BHP", .date = "20040315", .franked = 60, .unfranked = 40};
  const Dividend nab{.code = "NAB", .date = "20040315", .franked = 100};
  // Five records of 192 bytes, numbered from 1, so record 3 starts at byte 2 x 192 = 384. Neither
  // the " " of records 1 and 2 nor the "N" of record 4 counts as unconfirmed. This member uses bhp
  // and nab and must stay declared after them, since members are initialised in that order.
  const std::string aBefore =
      dividendImage({.code = "BHP", .date = "20040101", .franked = 5, .unconfirmed = " "}) +
      dividendImage({.status = "X", .code = "BHP", .date = "20040201", .unconfirmed = " "}) +
      dividendImage(bhp) + dividendImage({.code = "ANZ", .franked = 9, .unconfirmed = "N"}) +
      dividendImage(nab);
  const std::string cBefore = dividendImage(bhp);
  // Mutable because confirmations() is const and still has to pass it on to be written to.
  mutable Told told;
  // B is held by another computer but has nothing to confirm, so its hold must not stop a save of
  // A and C.
  const std::string qel = "[PFInUse]\r\nB=PC-2\r\n";
};

TEST_F(Confirming, EveryUnconfirmedDividendOfEveryPortfolioIsListed) {
  // A name with blanks around it, an empty name and a portfolio without a file add no line and
  // don't end the listing: C, which comes after the empty name, is still read.
  const auto listed = upkeep::ListUnconfirmed(s, {"A", " B ", "", "C", "Gone"}, told);
  ASSERT_EQ(listed.size(), 3u);
  // Record numbers count from 1 within each portfolio's own file, in the order of the names given.
  const std::vector<std::pair<std::int64_t, std::string>> expected{
      {3, "BHP"}, {5, "NAB"}, {1, "BHP"}};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].record, expected[i].first) << i;
    EXPECT_EQ(listed[i].code, expected[i].second) << i;
  }
  EXPECT_EQ(listed[0].portfolio, "A");
  EXPECT_EQ(listed[0].dateKey, "20040315");
  EXPECT_EQ(listed[0].amount, amount(100));
  EXPECT_EQ(listed[2].portfolio, "C");
}

TEST_F(Confirming, AmountsAddTheExtendedAmountsOfTheLinesOwnPortfolio) {
  // D includes none of its extended amounts (taxable, tax free and tax deferred off); E keeps
  // the defaults, which include all ten.
  put("QEL.ini", qel + "[D]\r\nDiv0=Taxable, 0\r\nDiv1=Tax Free, 0\r\nDiv2=Tax Def'rd, 0\r\n" +
                     "Div3=Other, 0\r\n");
  // The first four extended amounts belong to Div0 to Div3. D must switch off Div3 too, or its 2
  // would make the amount 67.
  const Dividend d{.franked = 50, .unfranked = 20, .withholding = 5, .extended = {10, 5, 0, 2}};
  put("D.Div", dividendImage(d));
  put("E.Div", dividendImage(d));
  const auto listed = upkeep::ListUnconfirmed(s, {"D", "E"}, told);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].amount, amount(65));  // 50 + 20 - 5
  EXPECT_EQ(listed[1].amount, amount(82));  // 65 + 10 + 5 + 2
}

TEST_F(Confirming, SaveClearsTheMarkStoresTheBankAndPostsEachKind) {
  const auto outcome = upkeep::SaveConfirmations(s, confirmations());
  EXPECT_EQ(outcome.saved, (std::vector<std::string>{"A", "C"}));
  EXPECT_TRUE(outcome.skipped.empty());
  EXPECT_TRUE(outcome.failed.empty());
  EXPECT_EQ(upkeep::ConfirmOutcomeMessage(outcome), "");

  // The only fields a confirmed record may change are the mark and the bank, so the expected
  // records are copies with just these two set.
  Dividend bhpDone = bhp, nabDone = nab;
  bhpDone.unconfirmed = nabDone.unconfirmed = " ";
  bhpDone.bank = nabDone.bank = "101";
  // Records 1, 2 and 4 are cut from the old bytes, which checks that the save rewrites records 3
  // and 5 in place.
  EXPECT_EQ(file("A.Div"), aBefore.substr(0, 2 * 192) + dividendImage(bhpDone) +
                               aBefore.substr(3 * 192, 192) + dividendImage(nabDone));
  const std::string franked = "BHP -  Fully franked div ", unfranked = "BHP -  Unfranked div ";
  const std::string nabFranked = "NAB -  Fully franked div ";
  // One entry for each kind with an amount: BHP gives franked 60 to 220 and unfranked 40 to 222,
  // while NAB has no unfranked part and gives a single entry.
  EXPECT_EQ(file("A.AL"), kOpeningAudit + auditImage({{"20040315", 60, 101, 220, franked},
                                                      {"20040315", 40, 101, 222, unfranked},
                                                      {"20040315", 100, 101, 220, nabFranked}}));
  // Sorted by account and date after each dividend; equal keys exchanged by the sort (worked
  // through by hand, two sorts).
  EXPECT_EQ(file("A.CB"), cashBookImage({kOpening,
                                         {101, "20040315", "Cfm", 100, 600, nabFranked, " ", 220},
                                         {101, "20040315", "Cfm", 40, 640, unfranked, " ", 222},
                                         {101, "20040315", "Cfm", 60, 700, franked, " ", 220},
                                         {220, "20040315", "Cfm", -60, -60, franked, " ", 101},
                                         {220, "20040315", "Cfm", -100, -160, nabFranked, " ", 101},
                                         {222, "20040315", "Cfm", -40, -40, unfranked, " ", 101}}));
  // C holds the same dividend as A's record 3, so the copy serves again with the other bank.
  bhpDone.bank = "102";
  EXPECT_EQ(file("C.Div"), dividendImage(bhpDone));
  // C starts without an audit file or a cash book, so both must be created, and the balances start
  // from nothing: 40, then 40 + 60 = 100.
  EXPECT_EQ(file("C.AL"), auditImage({{"20040315", 60, 102, 220, franked},
                                      {"20040315", 40, 102, 222, unfranked}}));
  EXPECT_EQ(file("C.CB"), cashBookImage({{102, "20040315", "Cfm", 40, 40, unfranked, " ", 222},
                                         {102, "20040315", "Cfm", 60, 100, franked, " ", 220},
                                         {220, "20040315", "Cfm", -60, -60, franked, " ", 102},
                                         {222, "20040315", "Cfm", -40, -40, unfranked, " ", 102}}));
  EXPECT_EQ(file("QEL.ini"), qel);  // the locks taken for the save are given back
}

TEST_F(Confirming, ASecondSaveOfTheSameLinesPostsNothing) {
  // The same lines are passed twice without a new listing, so the second save meets records whose
  // mark it has already cleared.
  const auto lines = confirmations();
  upkeep::SaveConfirmations(s, lines);
  const std::string div = file("A.Div"), al = file("A.AL"), cb = file("A.CB");
  const auto again = upkeep::SaveConfirmations(s, lines);
  EXPECT_TRUE(again.saved.empty());
  ASSERT_EQ(again.skipped.size(), 3u);
  EXPECT_EQ(again.skipped[0], "BHP of 15/03/2004 in A: no longer unconfirmed");
  EXPECT_EQ(file("A.Div"), div);
  EXPECT_EQ(file("A.AL"), al);
  EXPECT_EQ(file("A.CB"), cb);
  // The heading is 14 characters and its line end 2, which makes the 16 compared here.
  EXPECT_EQ(upkeep::ConfirmOutcomeMessage(again).substr(0, 16), "Not confirmed:\r\n");
}

TEST_F(Confirming, APortfolioHeldElsewhereStopsTheWholeSave) {
  // Replaces B's hold with one on C. A comes before C in the lines, so A's files would already be
  // changed if the locks were not all taken before the first write.
  put("QEL.ini", "[PFInUse]\r\nC=PC-2\r\n");
  const auto outcome = upkeep::SaveConfirmations(s, confirmations());
  EXPECT_EQ(outcome.heldPortfolio, "C");
  EXPECT_EQ(outcome.holder, "PC-2");
  EXPECT_TRUE(outcome.saved.empty());
  EXPECT_EQ(upkeep::ConfirmOutcomeMessage(outcome),
            "Cannot start this process \r\nC is currently being used by PC-2\r\n Try again later.");
  EXPECT_EQ(file("A.Div"), aBefore);
  EXPECT_EQ(file("A.CB"), cashBookImage({kOpening}));
  EXPECT_EQ(file("A.AL"), kOpeningAudit);
  EXPECT_EQ(file("C.Div"), cBefore);
  EXPECT_FALSE(exists("C.CB"));
  EXPECT_EQ(file("QEL.ini"), "[PFInUse]\r\nC=PC-2\r\n");  // A's lock given back
}

TEST_F(Confirming, LinesWhoseRecordChangedOrWhoseBankCannotPostArePassedOver) {
  // Listed before A.Div is changed below; a later listing would return only two lines and leave no
  // lines[2].
  auto lines = confirmations();
  lines[2].bank = "250";
  // Record 3 of A no longer holds the listed dividend: another computer confirmed it.
  Dividend done = bhp;
  done.unconfirmed = " ";
  put("A.Div", aBefore.substr(0, 2 * 192) + dividendImage(done) + aBefore.substr(3 * 192));
  const auto outcome = upkeep::SaveConfirmations(s, lines);
  // A counts as saved although one of its two lines was passed over, so a portfolio can appear
  // both here and in the skipped lines.
  EXPECT_EQ(outcome.saved, std::vector<std::string>{"A"});
  EXPECT_EQ(outcome.skipped,
            (std::vector<std::string>{"BHP of 15/03/2004 in A: no longer unconfirmed",
                                      "BHP of 15/03/2004 in C: no bank account from 101 to 199"}));
  EXPECT_EQ(file("C.Div"), cBefore);
  const std::string nabFranked = "NAB -  Fully franked div ";
  // Only NAB is posted: 500 + 100 = 600 in the bank and -100 in 220.
  EXPECT_EQ(file("A.CB"),
            cashBookImage({kOpening,
                           {101, "20040315", "Cfm", 100, 600, nabFranked, " ", 220},
                           {220, "20040315", "Cfm", -100, -100, nabFranked, " ", 101}}));
}

// The headings are read where "QEL.ini" is there: a missing file keeps the defaults, which add
// every extended amount; another account's link in its place is told once, and no line of a
// portfolio it stands for is listed, so none is confirmed at an amount of headings never read.
TEST_F(Confirming, AnUnreadHeadingsFileIsToldAndListsNothing) {
  const Dividend d{.franked = 50, .unfranked = 20, .withholding = 5, .extended = {10, 5, 0, 2}};
  put("D.Div", dividendImage(d));
  const std::string qelPath = s.PortfolioDataFolder + "QEL.ini";
  // The fixture has written this file, so it must be removed to reach the defaults: 50 + 20 - 5 +
  // 10 + 5 + 2 = 82.
  std::filesystem::remove(qelPath);
  const auto defaults = upkeep::ListUnconfirmed(s, {"D"}, told);
  ASSERT_EQ(defaults.size(), 1u);
  EXPECT_EQ(defaults[0].amount, amount(82));
  EXPECT_EQ(told.messages, std::vector<std::string>{});

  const std::string away = s.PortfolioDataFolder + "elsewhere.ini";
  files_test::writeBytes(away, qel + "[D]\r\nDiv0=Taxable, 0\r\n");
  // lchown changes the owner of the link itself and not of the file it points to. Giving a link to
  // another account normally needs root rights, and without them the test stops at that assertion.
  ASSERT_EQ(::symlink(away.c_str(), qelPath.c_str()), 0);
  ASSERT_EQ(::lchown(qelPath.c_str(), 40041, 40041), 0);
  // Two portfolios are asked for and both have unconfirmed dividends, yet the message below may
  // appear only once.
  EXPECT_EQ(upkeep::ListUnconfirmed(s, {"D", "A"}, told).size(), 0u);
  EXPECT_EQ(told.messages,
            std::vector<std::string>{"Error: There is a file access problem. Check paths in "
                                     "Folder Locations\r\nQEL.ini is a link another account "
                                     "made: it is not followed"});
}

TEST_F(Confirming, ATrustDistributionAddsEveryExtendedAmount) {
  put("QEL.ini", qel + "[T]\r\nDiv0=Taxable, 0\r\nDiv1=Tax Free, 0\r\n");
  // Neither franked nor unfranked is given, and this is the kind posted as a trust distribution,
  // to account 225. The save posts 10 + 5 = 15 from the record, not the 0 that was listed.
  const Dividend trust{.code = "GPT", .date = "20040630", .extended = {10, 5}};
  put("T.Div", dividendImage(trust));
  const auto listed = upkeep::ListUnconfirmed(s, {"T"}, told);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].amount, amount(0));  // the flags leave both out of the list's amount
  upkeep::SaveConfirmations(s, {{listed[0], "101"}});
  const std::string text = "GPT -  Trust distribution";
  EXPECT_EQ(file("T.AL"), auditImage({{"20040630", 15, 101, 225, text}}));
  EXPECT_EQ(file("T.CB"), cashBookImage({{101, "20040630", "Cfm", 15, 15, text, " ", 225},
                                         {225, "20040630", "Cfm", -15, -15, text, " ", 101}}));
}

TEST(ConfirmBank, OnlyTheCashBookBanksCanBePosted) {
  // 400 nines exceed even the largest double, so the check has to refuse a number it can't hold
  // and not wrap or throw. The string must outlive the table, which keeps only a pointer to its
  // characters.
  const std::string pastEveryNumber(400, '9');
  const std::pair<const char*, bool> cases[] = {{"101", true},
                                                {" 199 ", true},
                                                {"100", false},
                                                {"200", false},
                                                {"250", false},
                                                {"", false},
                                                {"1O1", false},
                                                {"-101", false},
                                                {"10.5", false},
                                                {"0101", true},
                                                {pastEveryNumber.c_str(), false}};
  for (const auto& [bank, ok] : cases) EXPECT_EQ(upkeep::IsPostableBank(bank), ok) << bank;
}

}  // namespace
