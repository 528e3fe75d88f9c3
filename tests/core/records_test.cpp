#include "core/records.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "platform/files/record_file.h"
#include "record_image.h"

namespace {

using core_test::Image;
using rt::Currency;

Currency raw(std::int64_t r) { return Currency::fromRaw(r); }

template <class Record>
void expectImage(const Record& rec, const std::string& image) {
  ASSERT_EQ(image.size(), Record::kLength);
  const std::string written = rec.write();
  EXPECT_EQ(written, image);
  EXPECT_EQ(Record::read(image).write(), image);  // read keeps every byte for a rewrite
}

TEST(Records, TradingRecordBytes) {
  core::TradingRecord r;
  r.Status = " ";
  r.Code = "BHP";
  r.TransType = "S";
  r.TransNo = 513;
  r.BuyDate = "19990920";
  r.Units = raw(15000000);
  r.BuyPrice = 12.5f;
  r.BuyCosts = raw(-1);
  r.BuyGST = raw(2);
  r.Inst2Date = "20000101";
  r.Inst2Price = 1.25f;
  r.Inst2Costs = raw(3);
  r.Inst2GST = raw(4);
  r.Inst3Date = "20010101";
  r.Inst3Price = -2.5f;
  r.Inst3Costs = raw(5);
  r.Inst3GST = raw(6);
  r.BuyTotal = raw(0x0102030405060708);
  r.BuyAUC = 0.1f;
  r.BuyIndex = 123.4f;
  r.SellDate = "20020202";
  r.SellPrice = raw(7);
  r.SellCosts = raw(8);
  r.SellGST = raw(9);
  r.SellTotal = raw(10);
  r.SellAUC = 3.0f;
  r.SellIndex = 4.0f;
  r.CapitalGain = raw(11);
  r.GainLoss = raw(-12);
  r.Memo = "NI a memo longer than thirty characters is cut";
  r.BrokerNo = "2";
  r.CertNo = "X0012345678";
  r.BankNo = "101";
  r.InstInd = "I";
  r.IndClass = -70000;
  r.FormatMark = "8";
  Image i;
  i.text(" ", 1)
      .text("BHP", 8)
      .text("S", 1)
      .i16(513)
      .text("19990920", 8)
      .fixed(15000000)
      .single(12.5f)
      .fixed(-1)
      .fixed(2)
      .text("20000101", 8)
      .single(1.25f)
      .fixed(3)
      .fixed(4)
      .text("20010101", 8)
      .single(-2.5f)
      .fixed(5)
      .fixed(6)
      .fixed(0x0102030405060708)
      .single(0.1f)
      .single(123.4f)
      .text("20020202", 8)
      .fixed(7)
      .fixed(8)
      .fixed(9)
      .fixed(10)
      .single(3.0f)
      .single(4.0f)
      .fixed(11)
      .fixed(-12)
      .text("NI a memo longer than thirty characters is cut", 30)
      .text("2", 6)
      .text("X0012345678", 12)
      .text("101", 3)
      .text("I", 1)
      .i32(-70000)
      .text("8", 1)
      .text("", 47);
  expectImage(r, i.bytes());

  const auto back = core::TradingRecord::read(i.bytes());
  EXPECT_EQ(back.Code, "BHP     ");  // stored text as it is; readers trim
  EXPECT_EQ(back.TransNo, 513);
  EXPECT_EQ(back.BuyTotal, raw(0x0102030405060708));
  EXPECT_EQ(back.Inst3Price, -2.5f);
  EXPECT_EQ(back.IndClass, -70000);
  EXPECT_EQ(back.Memo, "NI a memo longer than thirty c");
}

TEST(Records, DividendRecordBytes) {
  core::DividendRecord r;
  r.Code = "CBA";
  r.DivDate = "20240315";
  r.DivType = "D";
  r.Memo = "Interim";
  r.Franked = raw(1000000);
  r.Unfranked = raw(2);
  r.WithholdingTax = raw(3);
  r.ImputedCredit = raw(4);
  for (int k = 0; k < 10; ++k) r.ExtendedAmounts[k] = raw(100 + k);
  r.BankNo = "227";
  r.FormatMark = "8";
  r.Unconfirmed = "Y";
  Image i;
  i.text("", 1)
      .text("CBA", 8)
      .text("20240315", 8)
      .text("D", 1)
      .text("Interim", 30)
      .fixed(1000000)
      .fixed(2)
      .fixed(3)
      .fixed(4);
  for (int k = 0; k < 10; ++k) i.fixed(100 + k);
  i.fixed(0).text("227", 3).fixed(0).text("8", 1).text("Y", 1).text("", 11);
  expectImage(r, i.bytes());
  EXPECT_EQ(core::DividendRecord::read(i.bytes()).ExtendedAmounts[9], raw(109));
}

TEST(Records, OptionRecordBytes) {
  core::OptionRecord r;
  r.Status = "X";
  r.OptCode = "BHPKL7";
  r.ContractDate = "20240102";
  r.OptType = "CB";
  r.ExpiryDate = "28/3/24";
  r.StrikePrice = raw(1);
  r.ContractNo = "C123";
  r.OpenContracts = raw(2);
  r.Contracts = raw(3);
  r.ContractPrice = raw(4);
  r.Commission = raw(5);
  r.TotalAmount = raw(6);
  r.AvgContractCost = 7.5f;
  r.UnitsPerContract = raw(10000000);
  r.TotalUnits = raw(8);
  r.AvgUnitCost = 0.25f;
  r.OrigContractNo = "C100";
  r.CostClosed = raw(9);
  r.ProfitLoss = raw(-10);
  r.BrokerNo = "3";
  r.Memo = "memo";
  r.LinkNo = 500;
  r.OrigContractDate = "20231201";
  r.BankNo = "0";
  r.OrigOptCode = "BHPKK7";
  r.GST = raw(11);
  r.FormatMark = "7";
  Image i;
  i.text("X", 1)
      .text("BHPKL7", 6)
      .text("20240102", 8)
      .text("CB", 2)
      .text("28/3/24", 8)
      .fixed(1)
      .text("C123", 12)
      .fixed(2)
      .fixed(3)
      .fixed(4)
      .fixed(5)
      .fixed(6)
      .single(7.5f)
      .fixed(10000000)
      .fixed(8)
      .single(0.25f)
      .text("C100", 12)
      .fixed(9)
      .fixed(-10)
      .text("3", 6)
      .text("memo", 30)
      .i16(500)
      .text("20231201", 8)
      .text("0", 3)
      .text("BHPKK7", 6)
      .fixed(11)
      .text("7", 1)
      .text("", 11);
  expectImage(r, i.bytes());
}

TEST(Records, DepositAndPropertyRecordBytes) {
  core::DepositRecord d;
  d.DepositCode = "TD1";
  d.TransDate = "20240630";
  d.DepType = "I";
  d.Details = "Other Costs";
  d.Deposit = raw(-50000);
  d.InterestRate = 4.35f;
  d.PeriodMonths = 12;
  d.Interest = raw(1);
  d.Expenses = raw(2);
  d.GSTPaid = raw(3);
  d.FormatMark = "8";
  Image di;
  di.text("", 1)
      .text("TD1", 6)
      .text("20240630", 8)
      .text("I", 1)
      .text("Other Costs", 30)
      .fixed(-50000)
      .single(4.35f)
      .i16(12)
      .fixed(1)
      .fixed(2)
      .fixed(3)
      .text("8", 1)
      .text("", 11);
  expectImage(d, di.bytes());

  core::PropertyRecord p;
  p.PropertyCode = "HOUSE";
  p.TransDate = "20240101";
  p.ProType = "X";  // a sale, not a removal mark
  p.Details = "Sale";
  p.Purchase = raw(1);
  p.Sale = raw(2);
  p.Loan = raw(3);
  p.Reserved = raw(4);
  p.Expenses = raw(5);
  p.Income = raw(6);
  p.GST = raw(7);
  p.FormatMark = "8";
  Image pi;
  pi.text("", 1)
      .text("HOUSE", 6)
      .text("20240101", 8)
      .text("X", 1)
      .text("Sale", 30)
      .fixed(1)
      .fixed(2)
      .fixed(3)
      .fixed(4)
      .fixed(5)
      .fixed(6)
      .fixed(7)
      .text("8", 1)
      .text("", 25);
  expectImage(p, pi.bytes());
}

TEST(Records, CashBookAndCodesListRecordBytes) {
  core::CashBookLine c;
  c.Account = 101;
  c.TransDate = "20240701";
  c.Reference = "direct";
  c.Amount = raw(-123456);
  c.Balance = raw(654321);
  c.Particulars = "Purchase BHP";
  c.Reconciled = "Y";
  c.ContraAccount = 640;
  Image ci;
  ci.i32(101)
      .text("20240701", 8)
      .text("direct", 10)
      .fixed(-123456)
      .fixed(654321)
      .text("Purchase BHP", 50)
      .text("Y", 1)
      .i32(640)
      .text("", 35);
  expectImage(c, ci.bytes());

  core::ASXCodeRecord a;
  a.Code = "BHP";
  a.Name = "BHP Group";
  a.Flag = std::string(1, '\0');  // a reserved zero byte is kept
  a.IndClass = "005";
  Image ai;
  ai.text("BHP", 6).text("BHP Group", 30).le(0, 1).text("005", 3).text("", 64);
  expectImage(a, ai.bytes());

  core::MisCodeRecord m;
  m.Code = "HOUSE";
  m.Name = "12 High St";
  Image mi;
  mi.text("HOUSE", 6).text("12 High St", 30).text("", 1).text("", 27);
  expectImage(m, mi.bytes());
}

// The audit list holds account numbers as fixed-point values and leaves its spare bytes zero;
// the ledger's reserved first byte is a zero byte too, its spare blanks.
TEST(Records, AuditListAndBankLedgerRecordBytes) {
  core::AuditListEntry a;
  a.TransDate = "20030701";
  a.Reference = "direct";
  a.Amount = raw(5220000);
  a.DebitAccount = raw(5300000);
  a.CreditAccount = raw(1010000);
  a.Particulars = " Bought   250   BHP";
  Image ai;
  ai.text("20030701", 8)
      .text("direct", 10)
      .fixed(5220000)
      .fixed(5300000)
      .fixed(1010000)
      .text(" Bought   250   BHP", 50)
      .text("", 1);
  for (int i = 0; i < 35; ++i) ai.le(0, 1);
  expectImage(a, ai.bytes());

  core::BankItemRecord b;
  b.ItemDate = "20030701";
  b.Particulars = "TD1 Deposit  a details text that is too long";
  b.Debit = raw(-1);
  b.Credit = raw(50000000);
  Image bi;
  bi.le(0, 1)
      .text("20030701", 8)
      .text("TD1 Deposit  a details text th", 30)
      .fixed(-1)
      .fixed(50000000)
      .text("", 9);
  expectImage(b, bi.bytes());
}

// A bank of the bank list: texts cut to their widths; a new record's reserved bytes are zero,
// a read record's come back as they were.
TEST(Records, BankListRecordBytes) {
  core::BankListRecord r;
  r.AccountNo = "062-000 1234 5678 9012";  // 22 characters: cut to 20
  r.AccountName = "Cheque account";
  r.AccountType = "Cheque";
  Image i;
  i.text("062-000 1234 5678 9012", 20).text("Cheque account", 60).text("Cheque", 30);
  for (int k = 0; k < 50; ++k) i.le(0, 1);
  expectImage(r, i.bytes());

  Image stored;
  stored.text("1", 20).text("Savings", 60).text("", 30).text("kept spare", 50);
  const auto back = core::BankListRecord::read(stored.bytes());
  EXPECT_EQ(back.write(), stored.bytes());
}

// The sorts build their keys and tidy the records straight from the stored bytes, at the
// positions the header gives them: a written record must hold each field there.
TEST(Records, TheSortsFieldPositionsAreWhereTheRecordsHoldThem) {
  auto at = [](const std::string& bytes, core::TextField f) {
    return bytes.substr(f.offset, f.width);
  };
  {
    core::TradingRecord r;
    r.TransType = "Z";
    r.TransNo = -2;
    r.BuyDate = "20240102";
    r.SellDate = "20250304";
    const std::string b = r.write();
    EXPECT_EQ(at(b, core::TradingRecord::kTransTypeField), "Z");
    EXPECT_EQ(at(b, core::TradingRecord::kBuyDateField), "20240102");
    EXPECT_EQ(at(b, core::TradingRecord::kSellDateField), "20250304");
    EXPECT_EQ(b.substr(core::TradingRecord::kTransNoOffset, 2), "\xFE\xFF");
  }
  {
    core::DividendRecord r;
    r.DivDate = "20240102";
    r.DivType = "D";
    const std::string b = r.write();
    EXPECT_EQ(at(b, core::DividendRecord::kDivDateField), "20240102");
    EXPECT_EQ(at(b, core::DividendRecord::kDivTypeField), "D");
  }
  {
    core::DepositRecord r;
    r.TransDate = "20240102";
    r.DepType = "I";
    const std::string b = r.write();
    EXPECT_EQ(at(b, core::DepositRecord::kTransDateField), "20240102");
    EXPECT_EQ(at(b, core::DepositRecord::kDepTypeField), "I");
  }
  {
    core::PropertyRecord r;
    r.TransDate = "20240102";
    r.ProType = "E";
    r.Details = "Rates for the year";
    const std::string b = r.write();
    EXPECT_EQ(at(b, core::PropertyRecord::kTransDateField), "20240102");
    EXPECT_EQ(at(b, core::PropertyRecord::kProTypeField), "E");
    EXPECT_EQ(at(b, core::PropertyRecord::kDetailsField), "Rates for the year            ");
  }
  {
    core::CashBookLine l;
    l.Account = 0x01020304;
    l.TransDate = "20240102";
    l.Amount = Currency::fromRaw(0x1112131415161718);
    l.Balance = Currency::fromRaw(0x2122232425262728);
    l.Reconciled = "Y";
    const std::string b = l.write();
    EXPECT_EQ(b.substr(core::CashBookLine::kAccountOffset, 4), "\x04\x03\x02\x01");
    EXPECT_EQ(b.substr(core::CashBookLine::kAmountOffset, 8), "\x18\x17\x16\x15\x14\x13\x12\x11");
    EXPECT_EQ(b.substr(core::CashBookLine::kBalanceOffset, 8), "\x28\x27\x26\x25\x24\x23\x22\x21");
    EXPECT_EQ(at(b, core::CashBookLine::kTransDateField), "20240102");
    EXPECT_EQ(at(b, core::CashBookLine::kReconciledField), "Y");
  }
}

TEST(Records, ClearedTradingRecords) {
  core::TradingRecord r;
  r.Code = "BHP";
  r.Units = raw(5);
  core::ClearTradingRecord(r);
  Image i;
  i.text("", 10)
      .i16(0)
      .text("", 8)
      .fixed(0)
      .single(0)
      .fixed(0)
      .fixed(0)
      .text("", 8)
      .single(0)
      .fixed(0)
      .fixed(0)
      .text("", 8)
      .single(0)
      .fixed(0)
      .fixed(0)
      .fixed(0)
      .single(0)
      .single(0)
      .text("", 8)
      .fixed(0)
      .fixed(0)
      .fixed(0)
      .fixed(0)
      .single(0)
      .single(0)
      .fixed(0)
      .fixed(0)
      .text("", 52)
      .i32(0)
      .text("8", 1)
      .text("", 47);
  EXPECT_EQ(r.write(), i.bytes());
  core::ClearSecondTradingRecord(r);
  EXPECT_EQ(r.write()[240], ' ');
}

TEST(Records, FileWithATrailingPartialRecordLosesNothing) {
  core_test::TempHome home;
  const std::string path = home.dir() + "Growth.Equ";
  core::TradingRecord a, b;
  a.Code = "AAA";
  b.Code = "BBB";
  const std::string partial(100, 'p');
  core_test::writeBytes(path, a.write() + partial);
  {
    files::RecordFile f(path, core::TradingRecord::kLength);
    ASSERT_EQ(f.count(), 1);
    EXPECT_EQ(core::TradingRecord::read(f.read(1)).Code, "AAA     ");
    f.append(b.write());
  }
  EXPECT_EQ(core_test::readBytes(path), a.write() + b.write() + partial);
}

}  // namespace
