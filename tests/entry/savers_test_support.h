#pragma once
// A portfolio folder of its own for each saver test, the state of an entry about to be saved,
// and hand-made images of the records the savers write, built field by field without the
// record code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates_numbers.h"
#include "core/record_image.h"
#include "core/state.h"
#include "framework/recording_errors.h"
#include "platform/files/temp_folder.h"

namespace entry_test {

using core_test::Image;

class SaverTest : public ::testing::Test {
 protected:
  SaverTest() {
    s.PortfolioDataFolder = folder.dir();
    s.SystemFolder = folder.dir();
    s.CurrentPortfolio = "Growth";
    s.EquityFileName = "Growth.Equ";
    s.DividendFileName = "Growth.Div";
    s.DepositFileName = "Growth.Dep";
    s.PropertyFileName = "Growth.Pro";
    core::SetNumberFormats(s);
  }
  std::string file(const std::string& name) const { return files_test::readBytes(folder / name); }
  bool exists(const std::string& name) const { return files_test::onDisk(folder / name); }
  void put(const std::string& name, const std::string& bytes) const {
    files_test::writeBytes(folder / name, bytes);
  }
  // Cash-book mode, or bank ledgers with `banks` accounts (shared by every portfolio or not).
  void cashBookMode() { s.CashBookMode = -1; }
  void ledgers(int banks, bool shared) {
    s.CashBookMode = 0;
    s.BankOn = true;
    s.BankCount = banks;
    s.LimitBanks = shared ? -1 : 0;
  }

  files_test::TempFolder folder;
  core::State s;
  reports_test::RecordingErrors errors;
};

// Money as stored: value x 10,000.
constexpr std::int64_t money(double v) {
  return static_cast<std::int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5));
}
inline rt::Currency amount(double v) { return rt::Currency::fromRaw(money(v)); }

inline std::string auditImage(const std::string& date, double amount, int debit, int credit,
                              const std::string& particulars) {
  Image i;
  i.text(date, 8)
      .text("direct", 10)
      .fixed(money(amount))
      .fixed(debit * 10000LL)
      .fixed(credit * 10000LL)
      .text(particulars, 50)
      .text("", 1);
  for (int n = 0; n < 35; ++n) i.le(0, 1);
  return i.bytes();
}

// `balance` is the running balance the cash book's sort writes; appended lines have none.
inline std::string cashLineImage(int account, const std::string& date, double amount,
                                 const std::string& particulars, int contra, double balance = 0) {
  Image i;
  i.i32(account)
      .text(date, 8)
      .text("direct", 10)
      .fixed(money(amount))
      .fixed(money(balance))
      .text(particulars, 50)
      .text("", 1)
      .i32(contra)
      .text("", 35);
  return i.bytes();
}

inline std::string ledgerImage(const std::string& date, const std::string& particulars,
                               double debit, double credit) {
  Image i;
  i.le(0, 1)
      .text(date, 8)
      .text(particulars, 30)
      .fixed(money(debit))
      .fixed(money(credit))
      .text("", 9);
  return i.bytes();
}

// Ledger lines of one date, in order.
struct LedgerLine {
  const char* particulars;
  double debit, credit;
};
inline std::string ledgerImages(const std::string& date, const std::vector<LedgerLine>& lines) {
  std::string bytes;
  for (const LedgerLine& l : lines) bytes += ledgerImage(date, l.particulars, l.debit, l.credit);
  return bytes;
}

// The fields a new parcel fills; every other field blank or 0, the format mark left blank.
struct Lot {
  std::string code{}, type{};
  std::int16_t transNo = 1;
  std::string buyDate{};
  double units = 0;
  float price = 0;
  double costs = 0, gst = 0, total = 0;
  float auc = 0, index = 0;
  std::string memo{}, broker{}, cert{}, bank{}, instInd{};
  std::int32_t indClass = 0;
  std::string status = "";
};

inline std::string lotImage(const Lot& l) {
  Image i;
  i.text(l.status, 1)
      .text(l.code, 8)
      .text(l.type, 1)
      .i16(l.transNo)
      .text(l.buyDate, 8)
      .fixed(money(l.units))
      .single(l.price)
      .fixed(money(l.costs))
      .fixed(money(l.gst));
  for (int inst = 0; inst < 2; ++inst) i.text("", 8).single(0).fixed(0).fixed(0);
  i.fixed(money(l.total)).single(l.auc).single(l.index);
  i.text("", 8).fixed(0).fixed(0).fixed(0).fixed(0).single(0).single(0).fixed(0).fixed(0);
  i.text(l.memo, 30)
      .text(l.broker, 6)
      .text(l.cert, 12)
      .text(l.bank, 3)
      .text(l.instInd, 1)
      .i32(l.indClass)
      .text("", 1)
      .text("", 47);
  return i.bytes();
}

}  // namespace entry_test
