#pragma once
// The record types of the portfolio files (trading, dividends, options, deposits, property,
// cash book, audit list, bank ledgers) and of the two codes lists. Each is a plain struct read from and written to its
// stored bytes field by field at the field's offset (little endian, packed, one byte a
// character).
//
// Text fields hold the stored bytes as they are, blanks included (a reserved byte keeps a zero
// byte if it held one), so a record read and written again gives the same bytes; readers trim
// where the rules say so. Writing cuts a text to its field or pads it with blanks. Codes are
// written as given: the writers trim and upper-case them first.
//
// Fixed-point fields (money, quantities, sale and option prices) are rt::Currency; purchase
// prices, average unit costs, index numbers and interest rates are 32-bit floats.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"

namespace core {

// Where a text field lies in its record (the sorts rewrite a few fields of a stored record in
// place).
struct TextField {
  std::size_t offset, width;
};

// Status byte of the five transaction records: the data clearance marks a record for removal
// with it, and the next sort of its file drops the record.
inline constexpr char kRemovalMark = 'X';

// One equity parcel ("<portfolio>.Equ").
struct TradingRecord {
  static constexpr std::size_t kLength = 288;
  static constexpr TextField kCodeField{1, 8}, kFormatMarkField{240, 1}, kSpareField{241, 47};
  // What the sort builds its key from, read straight from the stored bytes.
  static constexpr TextField kTransTypeField{9, 1}, kBuyDateField{12, 8}, kSellDateField{120, 8};
  static constexpr std::size_t kTransNoOffset = 10;  // 16-bit
  // Read straight from the stored bytes by the valuation at a date (64-bit fixed point).
  static constexpr std::size_t kUnitsOffset = 20, kBuyTotalOffset = 104;
  std::string Status;     // T(1)
  std::string Code;       // T(8)
  std::string TransType;  // T(1): B, 1, 2, 3 held; S sold; Z open short sell; M note line
  std::int16_t TransNo = 0;
  std::string BuyDate;  // D
  rt::Currency Units;
  float BuyPrice = 0;
  rt::Currency BuyCosts;
  rt::Currency BuyGST;
  std::string Inst2Date;
  float Inst2Price = 0;
  rt::Currency Inst2Costs;
  rt::Currency Inst2GST;
  std::string Inst3Date;
  float Inst3Price = 0;
  rt::Currency Inst3Costs;
  rt::Currency Inst3GST;
  rt::Currency BuyTotal;
  float BuyAUC = 0;
  float BuyIndex = 0;
  std::string SellDate;
  rt::Currency SellPrice;
  rt::Currency SellCosts;
  rt::Currency SellGST;
  rt::Currency SellTotal;
  float SellAUC = 0;
  float SellIndex = 0;
  rt::Currency CapitalGain;
  rt::Currency GainLoss;
  std::string Memo;      // T(30)
  std::string BrokerNo;  // T(6)
  std::string CertNo;    // T(12)
  std::string BankNo;    // T(3)
  std::string InstInd;   // T(1)
  std::int32_t IndClass = 0;
  std::string FormatMark;  // T(1)
  std::string Spare;       // T(47)

  static TradingRecord read(std::string_view bytes);
  std::string write() const;
};

// One dividend received ("<portfolio>.Div").
struct DividendRecord {
  static constexpr std::size_t kLength = 192;
  static constexpr TextField kCodeField{1, 8}, kFormatMarkField{179, 1}, kSpareField{181, 11};
  static constexpr TextField kDivDateField{9, 8}, kDivTypeField{17, 1};
  std::string Status;
  std::string Code;     // T(8)
  std::string DivDate;  // D
  std::string DivType;  // T(1): "D"
  std::string Memo;     // T(30)
  rt::Currency Franked;
  rt::Currency Unfranked;
  rt::Currency WithholdingTax;
  rt::Currency ImputedCredit;
  std::array<rt::Currency, 10> ExtendedAmounts{};
  rt::Currency Reserved1;
  std::string BankNo;  // T(3): "227" reinvested
  rt::Currency Reserved2;
  std::string FormatMark;
  std::string Unconfirmed;  // T(1): "Y" an unconfirmed blanket dividend
  std::string Spare;        // T(11)

  static DividendRecord read(std::string_view bytes);
  std::string write() const;
};

// One option transaction ("<portfolio>.Opt").
struct OptionRecord {
  static constexpr std::size_t kLength = 212;
  static constexpr TextField kCodeField{1, 6}, kFormatMarkField{200, 1}, kSpareField{201, 11};
  std::string Status;
  std::string OptCode;       // T(6)
  std::string ContractDate;  // D
  std::string OptType;       // T(2)
  std::string ExpiryDate;    // T(8): "d/m/yy" as typed, the one date not kept as a key
  rt::Currency StrikePrice;
  std::string ContractNo;  // T(12)
  rt::Currency OpenContracts;
  rt::Currency Contracts;
  rt::Currency ContractPrice;
  rt::Currency Commission;
  rt::Currency TotalAmount;
  float AvgContractCost = 0;
  rt::Currency UnitsPerContract;
  rt::Currency TotalUnits;
  float AvgUnitCost = 0;
  std::string OrigContractNo;  // T(12)
  rt::Currency CostClosed;
  rt::Currency ProfitLoss;
  std::string BrokerNo;  // T(6)
  std::string Memo;      // T(30)
  std::int16_t LinkNo = 0;
  std::string OrigContractDate;  // D
  std::string BankNo;            // T(3)
  std::string OrigOptCode;       // T(6)
  rt::Currency GST;
  std::string FormatMark;
  std::string Spare;  // T(11)

  static OptionRecord read(std::string_view bytes);
  std::string write() const;
};

// One deposit transaction ("<portfolio>.Dep").
struct DepositRecord {
  static constexpr std::size_t kLength = 96;
  static constexpr TextField kCodeField{1, 6}, kFormatMarkField{84, 1}, kSpareField{85, 11};
  static constexpr TextField kTransDateField{7, 8}, kDepTypeField{15, 1};
  std::string Status;
  std::string DepositCode;  // T(6)
  std::string TransDate;    // D
  std::string DepType;      // T(1): "C" capital, "I" interest and costs
  std::string Details;      // T(30)
  rt::Currency Deposit;
  float InterestRate = 0;
  std::int16_t PeriodMonths = 0;
  rt::Currency Interest;
  rt::Currency Expenses;
  rt::Currency GSTPaid;
  std::string FormatMark;
  std::string Spare;  // T(11)

  static DepositRecord read(std::string_view bytes);
  std::string write() const;
};

// One property transaction ("<portfolio>.Pro").
struct PropertyRecord {
  static constexpr std::size_t kLength = 128;
  static constexpr TextField kCodeField{1, 6}, kFormatMarkField{102, 1}, kSpareField{103, 25};
  static constexpr TextField kTransDateField{7, 8}, kProTypeField{15, 1}, kDetailsField{16, 30};
  std::string Status;
  std::string PropertyCode;  // T(6)
  std::string TransDate;     // D
  std::string ProType;       // T(1): A purchase, X sale (not a removal), R rent, E expense
  std::string Details;       // T(30)
  rt::Currency Purchase;
  rt::Currency Sale;
  rt::Currency Loan;
  rt::Currency Reserved;
  rt::Currency Expenses;
  rt::Currency Income;
  rt::Currency GST;
  std::string FormatMark;
  std::string Spare;  // T(25)

  static PropertyRecord read(std::string_view bytes);
  std::string write() const;
};

// One line of one account of the cash book ("<portfolio>.CB").
struct CashBookLine {
  static constexpr std::size_t kLength = 128;
  static constexpr std::size_t kAccountOffset = 0, kAmountOffset = 22,
                               kBalanceOffset = 30;  // 32-, 64-, 64-bit
  static constexpr TextField kTransDateField{4, 8}, kReconciledField{88, 1};
  std::int32_t Account = 0;
  std::string TransDate;    // D
  std::string Reference;    // T(10)
  rt::Currency Amount;      // debit positive, credit negative
  rt::Currency Balance;     // running balance, written by the cash-book sort
  std::string Particulars;  // T(50)
  std::string Reconciled;   // T(1): "Y" reconciled
  std::int32_t ContraAccount = 0;
  std::string Spare;  // T(35)

  static CashBookLine read(std::string_view bytes);
  std::string write() const;
};

// One cash-book entry as entered ("<portfolio>.AL"): one amount moved from the credit account
// to the debit account, standing for two lines of the cash book (the debit account's +Amount,
// the credit account's -Amount, each naming the other as contra account).
struct AuditListEntry {
  static constexpr std::size_t kLength = 128;
  std::string TransDate;  // D
  std::string Reference;  // T(10): "direct" for postings made by data entry
  rt::Currency Amount;
  // Chart-of-accounts numbers held as fixed-point values (account 101 is 101.0000).
  rt::Currency DebitAccount;
  rt::Currency CreditAccount;
  std::string Particulars;  // T(50)
  std::string Reconciled;   // T(1): "Y" once the bank side is reconciled
  std::string Spare;        // 35 bytes no reader gives a meaning to: zero bytes when new

  static AuditListEntry read(std::string_view bytes);
  std::string write() const;
};

// One line of a simple bank account's ledger ("Bank<n>.Dat" shared, "<portfolio>.b<n>" per
// portfolio). The statement reads the balance as credits less debits.
struct BankItemRecord {
  static constexpr std::size_t kLength = 64;
  std::string Mark;         // 1 reserved byte: a zero byte, since no writer sets it
  std::string ItemDate;     // D
  std::string Particulars;  // T(30)
  rt::Currency Debit;       // paid out
  rt::Currency Credit;      // paid in
  std::string Spare;        // T(9)

  static BankItemRecord read(std::string_view bytes);
  std::string write() const;
};

// One numbered bank of the simple bank ledgers ("BankList.Dat" shared, "<portfolio>.BNK" per
// portfolio): record n is bank n, and three blank texts are a bank number not in use.
struct BankListRecord {
  static constexpr std::size_t kLength = 160;
  std::string AccountNo;    // T(20)
  std::string AccountName;  // T(60)
  std::string AccountType;  // T(30)
  std::string Spare;        // 50 reserved bytes: zero bytes when new, kept as read otherwise

  static BankListRecord read(std::string_view bytes);
  std::string write() const;
};

// One listed code ("ASXCodes.lst").
struct ASXCodeRecord {
  static constexpr std::size_t kLength = 104;
  std::string Code;      // T(6)
  std::string Name;      // T(30)
  std::string Flag;      // T(1), reserved
  std::string IndClass;  // T(3): "005", blank when none
  std::string Spare;     // T(64)

  static ASXCodeRecord read(std::string_view bytes);
  std::string write() const;
};

// One miscellaneous code ("MisCodes.DAT").
struct MisCodeRecord {
  static constexpr std::size_t kLength = 64;
  std::string Code;   // T(6)
  std::string Name;   // T(30)
  std::string Flag;   // T(1), reserved
  std::string Spare;  // T(27)

  static MisCodeRecord read(std::string_view bytes);
  std::string write() const;
};

// One CPI index number ("Indexnos.dat"): the quarter-ending date as typed ("30/9/99",
// blank-padded, the one date besides the option expiry not kept as a key) and its number.
struct IndexNumberRecord {
  static constexpr std::size_t kLength = 12;
  std::string QuarterDate;  // T(8)
  float IndexNumber = 0;

  static IndexNumberRecord read(std::string_view bytes);
  std::string write() const;
};

// A cleared trading record: texts blank, numbers 0, the format mark "8".
void ClearTradingRecord(TradingRecord& record);
// The same with the format mark blank too.
void ClearSecondTradingRecord(TradingRecord& record);

}  // namespace core
