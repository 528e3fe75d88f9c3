// A save whose rename of one file fails after its commit point is made: the window goes on as
// after a whole save, so SAVE again has nothing left to store, and the next entry's save settles
// the first before it reads what it builds on. For each saver and each file of its save.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records.h"
#include "entry/buylist_window.h"
#include "entry/entry_test_support.h"
#include "entry/pfdata_window.h"
#include "entry/sale_test_support.h"
#include "entry/savers_test_support.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"
#include "platform/runtime/strings.h"

namespace entry {
namespace {

using entry_test::auditImage;
using entry_test::cashLineImage;
using entry_test::Image;
using entry_test::ledgerImage;
using entry_test::money;
using entry_test::parcelImage;
using entry_test::readBytes;
namespace input = ui::input;

struct Unfinished : entry_test::Desk {
  PFData* w = nullptr;
  scenario::AnswerOK answers;
  std::string failing;  // the file whose rename fails while set
  Unfinished() {
    std::filesystem::create_directories(state.PortfolioDataFolder);
    answers.app = &app;
    host.setResponder(&answers);
    // The rename of `failing` fails once: the save stops past its commit point, and whoever
    // next uses the folder finishes it.
    files::setRenameFault([this](std::string_view name) {
      if (failing.empty() || rt::upper(std::string(name)) != rt::upper(failing)) return 0;
      failing.clear();
      return EIO;
    });
  }
  ~Unfinished() {
    files::setRenameFault({});
    files::takeNotices();
  }
  void enter(ui::TextBox& box, const std::string& text) {
    input::focus(box);
    input::edit(box, input::Edit::SelectAll);
    input::type(box, text);
    input::leave(box);
  }
  std::string file(const std::string& name) const { return readBytes(data(name)); }
  // The messages since `from` that start with `start`.
  int said(const std::string& start, std::size_t from = 0) const {
    int n = 0;
    for (std::size_t i = from; i < host.messages().size(); ++i)
      n += host.messages()[i].prompt.rfind(start, 0) == 0;
    return n;
  }
  // The first SAVE with `file`'s rename failing past the commit point; then SAVE once more with
  // the entry as the window left it.
  void saveUnfinishedThenAgain(const std::string& file, const std::function<void()>& click) {
    failing = file;
    click();
    failing.clear();
    ASSERT_GE(host.messages().size(), 1u);
    EXPECT_EQ(said("The save is not finished: \"" + file + "\""), 1);
    EXPECT_EQ(host.messages().front().prompt.rfind("The save is not finished", 0), 0u)
        << host.messages().front().prompt;
    const std::size_t before = host.messages().size();
    input::click(w->Command1);
    EXPECT_EQ(said("UNITS must be entered", before) + said("Dividend Data must be entered", before),
              1);
  }
};

// The records of a file, in order, so that two files are compared record for record whatever
// order a sort leaves records of equal keys in.
std::vector<std::string> recordsOf(const std::string& bytes, std::size_t length) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length)
    out.push_back(bytes.substr(at, length));
  EXPECT_EQ(bytes.size() % length, 0u);
  std::sort(out.begin(), out.end());
  return out;
}

constexpr std::size_t kLot = core::TradingRecord::kLength;

// A purchase of BHP at 2.00 with brokerage 20 and GST 2, as the trading file's sort leaves it
// (its format mark "8").
std::string bhpLot(const std::string& date, double units, double total, float auc,
                   const std::string& bank) {
  return parcelImage({.code = "BHP",
                      .type = "B",
                      .transNo = 1,
                      .buyDate = date,
                      .units = units,
                      .price = 2.0f,
                      .costs = 20,
                      .gst = 2,
                      .total = total,
                      .auc = auc,
                      .bank = bank});
}

// 250 BHP at 2.00 with brokerage 20 and GST 2 on 1/7/03 (522), then 100 on 2/7/03 (222), both
// paid from bank account 101: each stored once, whichever file's rename failed.
TEST(UnfinishedSaveTest, APurchaseIsStoredOnceAndTheNextIsStoredBeside) {
  for (const std::string failing : {"Growth.Equ", "Growth.CB", "Growth.AL"}) {
    SCOPED_TRACE(failing);
    Unfinished d;
    d.state.CashBookMode = -1;
    Image listed;
    listed.text("BHP", 6).text("BHP Billiton", 30).text("", 1).text("", 3).text("", 64);
    entry_test::writeBytes(d.data("ASXCodes.lst"), listed.bytes());
    auto& w = *(d.w = &d.open());
    auto purchase = [&](const std::string& date, const std::string& units) {
      w.Text1.setText("BHP");
      d.enter(w.Text2, date);
      d.enter(w.Text20, "101");
      d.enter(w.Text4, units);
      d.enter(w.Text5, "2");
      d.enter(w.Text22, "20");
      d.enter(w.Text21, "2");
    };
    purchase("1/7/03", "250");
    d.saveUnfinishedThenAgain(failing, [&] { input::click(w.Command1); });
    EXPECT_EQ(w.Text4.text(), "");
    purchase("2/7/03", "100");
    input::click(w.Command1);

    EXPECT_EQ(recordsOf(d.file("Growth.Equ"), kLot),
              recordsOf(bhpLot("20030701", 250, 522, 2.088f, "101") +
                            bhpLot("20030702", 100, 222, 2.22f, "101"),
                        kLot));
    const std::string p1 = " Bought   250   BHP", p2 = " Bought   100   BHP";
    EXPECT_EQ(d.file("Growth.AL"), auditImage("20030701", 522, 530, 101, p1) +
                                       auditImage("20030702", 222, 530, 101, p2));
    EXPECT_EQ(d.file("Growth.CB"), cashLineImage(101, "20030701", -522, p1, 530, -522) +
                                       cashLineImage(101, "20030702", -222, p2, 530, -744) +
                                       cashLineImage(530, "20030701", 522, p1, 101, 522) +
                                       cashLineImage(530, "20030702", 222, p2, 101, 744));
  }
}

// A full disk before the commit point: nothing was saved, the message is the error reporter's
// words for error 61 alone, and the entry stays to be saved again.
TEST(UnfinishedSaveTest, AFullDiskSaysSoAndKeepsTheEntry) {
  Unfinished d;
  d.state.CashBookMode = -1;
  auto& w = *(d.w = &d.open());
  w.Text1.setText("BHP");
  d.enter(w.Text2, "1/7/03");
  d.enter(w.Text20, "101");
  d.enter(w.Text4, "250");
  d.enter(w.Text5, "2");
  files::setFlushFault([](std::string_view) { return ENOSPC; });
  d.host.expectMessage("There is an unexpected error - Disk full Error 61");
  input::click(w.Command1);
  files::setFlushFault({});
  d.host.verifyDone();
  EXPECT_EQ(d.host.messages().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.Equ")));
  EXPECT_FALSE(std::filesystem::exists(d.data("Growth.AL")));
  EXPECT_EQ(w.Text4.text(), "250");
}

// A dividend as hand-made: franked 100, unfranked 20, withholding 5, into ledger bank "02".
std::string dividendImage(const std::string& date) {
  Image i;
  i.text(" ", 1)
      .text("BHP", 8)
      .text(date, 8)
      .text("D", 1)
      .text("", 30)
      .fixed(money(100))
      .fixed(money(20))
      .fixed(money(5))
      .fixed(0);
  for (int n = 0; n < 10; ++n) i.fixed(0);
  i.fixed(0).text("02", 3).fixed(0).text("8", 1).text("", 1).text("", 11);
  return i.bytes();
}

TEST(UnfinishedSaveTest, ADividendIsStoredOnceAndTheNextIsStoredBeside) {
  for (const std::string failing : {"Growth.Div", "Growth.b2"}) {
    SCOPED_TRACE(failing);
    Unfinished d;
    d.state.CashBookMode = 0;
    d.state.BankOn = true;
    d.state.BankCount = 4;
    d.state.LimitBanks = 0;
    auto& w = *(d.w = &d.open());
    input::clickTab(w.TabStrip2[0], 4);
    auto dividend = [&](const std::string& date) {
      w.Text1.setText("BHP");
      d.enter(w.Text2, date);
      d.enter(w.Text20, "02");
      d.enter(w.Text22, "100");
      d.enter(w.Text5, "20");
      d.enter(w.Text6, "5");
    };
    dividend("15/9/03");
    d.saveUnfinishedThenAgain(failing, [&] { input::click(w.Command1); });
    EXPECT_EQ(w.Label32.caption(), "");
    dividend("16/9/03");
    input::click(w.Command1);

    EXPECT_EQ(d.file("Growth.Div"), dividendImage("20030915") + dividendImage("20030916"));
    EXPECT_EQ(d.file("Growth.b2"), ledgerImage("20030915", "BHP    Dividend", 0, 115) +
                                       ledgerImage("20030916", "BHP    Dividend", 0, 115));
  }
}

// 400 of 1000 BHP (bought 1/10/1999) sold on 1/7/03 into bank 105 through the mark-off list,
// then 100 bought on 2/7/03 from the same bank: the sale is stored once, the parcel not back
// to unsold, and the purchase beside it.
TEST(UnfinishedSaveTest, ASaleIsStoredOnceAndTheNextEntryIsStoredBeside) {
  const entry_test::Parcel bhp{.code = "BHP",
                               .type = "B",
                               .transNo = 1,
                               .buyDate = "19991001",
                               .units = 1000,
                               .price = 1.5f,
                               .costs = 20,
                               .gst = 2,
                               .total = 1522,
                               .auc = 1.522f};
  for (const std::string failing : {"Growth.Equ", "Growth.CB", "Growth.AL"}) {
    SCOPED_TRACE(failing);
    Unfinished d;
    d.state.CashBookMode = -1;
    entry_test::writeBytes(d.data("Growth.Equ"), parcelImage(bhp));
    Image listed;
    listed.text("BHP", 6).text("BHP Billiton", 30).text("", 1).text("", 3).text("", 64);
    entry_test::writeBytes(d.data("ASXCodes.lst"), listed.bytes());
    auto& w = *(d.w = &d.open());
    input::clickTab(w.TabStrip2[0], 3);
    w.Text1.setText("BHP");
    d.enter(w.Text2, "1/7/03");
    d.enter(w.Text20, "105");
    d.enter(w.Text4, "400");
    d.enter(w.Text5, "2");
    d.enter(w.Text22, "15");
    d.enter(w.Text21, "1.5");
    bool listClosed = false;
    d.saveUnfinishedThenAgain(failing, [&] {
      d.host.onModal("BuyList", [&](ui::Form& f) {
        auto& l = static_cast<BuyList&>(f);
        input::click(l.Command3);  // Auto Mark Off
        input::click(l.Command1);  // SAVE
        listClosed = !l.loaded();
      });
      input::click(w.Command1);
    });
    EXPECT_TRUE(listClosed);
    input::clickTab(w.TabStrip2[0], 1);
    w.Text1.setText("BHP");
    d.enter(w.Text2, "2/7/03");
    d.enter(w.Text20, "105");
    d.enter(w.Text4, "100");
    d.enter(w.Text5, "2");
    d.enter(w.Text22, "20");
    d.enter(w.Text21, "2");
    input::click(w.Command1);
    d.host.verifyDone();

    const auto [sold, rest] = entry_test::SplitBhp(bhp);
    EXPECT_EQ(recordsOf(d.file("Growth.Equ"), kLot),
              recordsOf(parcelImage(sold) + parcelImage(rest) +
                            bhpLot("20030702", 100, 222, 2.22f, "105"),
                        kLot));
    const std::string s = "Sold   400   BHP", p = " Bought   100   BHP";
    EXPECT_EQ(d.file("Growth.AL"), auditImage("20030701", 783.5, 105, 230, s) +
                                       auditImage("20030702", 222, 530, 105, p));
    EXPECT_EQ(d.file("Growth.CB"), cashLineImage(105, "20030701", 783.5, s, 230, 783.5) +
                                       cashLineImage(105, "20030702", -222, p, 530, 561.5) +
                                       cashLineImage(230, "20030701", -783.5, s, 105, -783.5) +
                                       cashLineImage(530, "20030702", 222, p, 105, 222));
  }
}

}  // namespace
}  // namespace entry
