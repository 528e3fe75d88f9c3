/*
 * Gives each stored record type its byte layout and builds its read and write from that one table.
 * A layout ties a struct member to an offset, with a width stated for texts and following from the
 * kind of field for numbers and dates, so both directions go through the same positions.
 * Compile-time checks then hold the layouts of the sortable transaction records against the
 * positions the header publishes for code that patches stored bytes directly. At the end come the
 * two ways of resetting a trading record, which differ only in the format mark.
 */
#include "core/records.h"

#include "platform/files/record_layout.h"

namespace core {

namespace {

using files::bytes;
using files::date;
using files::fixed;
using files::integer;
using files::repeated;
using files::single;
using files::text;

// Fields lie end to end, so each offset is the previous offset plus the previous width: Units at
// 20 takes 8 bytes, BuyPrice at 28 takes 4, BuyCosts starts at 32. The last field closes the
// record: 241 + 47 = 288, which is kLength. Widening a field therefore shifts all that follow and
// makes files already stored unreadable; new data has to come out of Spare. IndClass must stay a
// 32-bit value at 236, because the industry class check in portfolio_check.cpp patches those four
// bytes through its own constant, not through this table.
constexpr files::RecordLayout kTrading{
    TradingRecord::kLength,
    text(&TradingRecord::Status, 0, 1),
    text(&TradingRecord::Code, 1, 8),
    text(&TradingRecord::TransType, 9, 1),
    integer(&TradingRecord::TransNo, 10),
    date(&TradingRecord::BuyDate, 12),
    fixed(&TradingRecord::Units, 20),
    single(&TradingRecord::BuyPrice, 28),
    fixed(&TradingRecord::BuyCosts, 32),
    fixed(&TradingRecord::BuyGST, 40),
    date(&TradingRecord::Inst2Date, 48),
    single(&TradingRecord::Inst2Price, 56),
    fixed(&TradingRecord::Inst2Costs, 60),
    fixed(&TradingRecord::Inst2GST, 68),
    date(&TradingRecord::Inst3Date, 76),
    single(&TradingRecord::Inst3Price, 84),
    fixed(&TradingRecord::Inst3Costs, 88),
    fixed(&TradingRecord::Inst3GST, 96),
    fixed(&TradingRecord::BuyTotal, 104),
    single(&TradingRecord::BuyAUC, 112),
    single(&TradingRecord::BuyIndex, 116),
    date(&TradingRecord::SellDate, 120),
    fixed(&TradingRecord::SellPrice, 128),
    fixed(&TradingRecord::SellCosts, 136),
    fixed(&TradingRecord::SellGST, 144),
    fixed(&TradingRecord::SellTotal, 152),
    single(&TradingRecord::SellAUC, 160),
    single(&TradingRecord::SellIndex, 164),
    fixed(&TradingRecord::CapitalGain, 168),
    fixed(&TradingRecord::GainLoss, 176),
    text(&TradingRecord::Memo, 184, 30),
    text(&TradingRecord::BrokerNo, 214, 6),
    text(&TradingRecord::CertNo, 220, 12),
    text(&TradingRecord::BankNo, 232, 3),
    text(&TradingRecord::InstInd, 235, 1),
    integer(&TradingRecord::IndClass, 236),
    text(&TradingRecord::FormatMark, 240, 1),
    text(&TradingRecord::Spare, 241, 47),
};

// ExtendedAmounts is an array of ten 8-byte amounts, so it covers bytes 80 to 159 and Reserved1
// follows at 160. Reserved2 starts at the odd offset 171, right after the 3-byte BankNo: the
// format is packed, and no padding may be put in to align it.
constexpr files::RecordLayout kDividend{
    DividendRecord::kLength,
    text(&DividendRecord::Status, 0, 1),
    text(&DividendRecord::Code, 1, 8),
    date(&DividendRecord::DivDate, 9),
    text(&DividendRecord::DivType, 17, 1),
    text(&DividendRecord::Memo, 18, 30),
    fixed(&DividendRecord::Franked, 48),
    fixed(&DividendRecord::Unfranked, 56),
    fixed(&DividendRecord::WithholdingTax, 64),
    fixed(&DividendRecord::ImputedCredit, 72),
    repeated(&DividendRecord::ExtendedAmounts, 80, files::kind::Fixed{}),
    fixed(&DividendRecord::Reserved1, 160),
    text(&DividendRecord::BankNo, 168, 3),
    fixed(&DividendRecord::Reserved2, 171),
    text(&DividendRecord::FormatMark, 179, 1),
    text(&DividendRecord::Unconfirmed, 180, 1),
    text(&DividendRecord::Spare, 181, 11),
};

// ExpiryDate is laid out as text although it is a date, because it is stored as typed; the
// contract dates beside it use the date kind. OptCode is 6 wide here, against 8 for the code of a
// trading or dividend record, so the date after it starts at 7 and not at 9.
constexpr files::RecordLayout kOption{
    OptionRecord::kLength,
    text(&OptionRecord::Status, 0, 1),
    text(&OptionRecord::OptCode, 1, 6),
    date(&OptionRecord::ContractDate, 7),
    text(&OptionRecord::OptType, 15, 2),
    text(&OptionRecord::ExpiryDate, 17, 8),
    fixed(&OptionRecord::StrikePrice, 25),
    text(&OptionRecord::ContractNo, 33, 12),
    fixed(&OptionRecord::OpenContracts, 45),
    fixed(&OptionRecord::Contracts, 53),
    fixed(&OptionRecord::ContractPrice, 61),
    fixed(&OptionRecord::Commission, 69),
    fixed(&OptionRecord::TotalAmount, 77),
    single(&OptionRecord::AvgContractCost, 85),
    fixed(&OptionRecord::UnitsPerContract, 89),
    fixed(&OptionRecord::TotalUnits, 97),
    single(&OptionRecord::AvgUnitCost, 105),
    text(&OptionRecord::OrigContractNo, 109, 12),
    fixed(&OptionRecord::CostClosed, 121),
    fixed(&OptionRecord::ProfitLoss, 129),
    text(&OptionRecord::BrokerNo, 137, 6),
    text(&OptionRecord::Memo, 143, 30),
    integer(&OptionRecord::LinkNo, 173),
    date(&OptionRecord::OrigContractDate, 175),
    text(&OptionRecord::BankNo, 183, 3),
    text(&OptionRecord::OrigOptCode, 186, 6),
    fixed(&OptionRecord::GST, 192),
    text(&OptionRecord::FormatMark, 200, 1),
    text(&OptionRecord::Spare, 201, 11),
};

// PeriodMonths is a 16-bit member, so it fills only bytes 58 and 59 and Interest starts at 60.
// Changing the member to a wider integer would run into Interest.
constexpr files::RecordLayout kDeposit{
    DepositRecord::kLength,
    text(&DepositRecord::Status, 0, 1),
    text(&DepositRecord::DepositCode, 1, 6),
    date(&DepositRecord::TransDate, 7),
    text(&DepositRecord::DepType, 15, 1),
    text(&DepositRecord::Details, 16, 30),
    fixed(&DepositRecord::Deposit, 46),
    single(&DepositRecord::InterestRate, 54),
    integer(&DepositRecord::PeriodMonths, 58),
    fixed(&DepositRecord::Interest, 60),
    fixed(&DepositRecord::Expenses, 68),
    fixed(&DepositRecord::GSTPaid, 76),
    text(&DepositRecord::FormatMark, 84, 1),
    text(&DepositRecord::Spare, 85, 11),
};

// Up to Details this matches the deposit layout byte for byte; from 46 on, seven 8-byte amounts
// run to 102, where the format mark stands. Reserved holds its place among them, so that Expenses
// stays at 78.
constexpr files::RecordLayout kProperty{
    PropertyRecord::kLength,
    text(&PropertyRecord::Status, 0, 1),
    text(&PropertyRecord::PropertyCode, 1, 6),
    date(&PropertyRecord::TransDate, 7),
    text(&PropertyRecord::ProType, 15, 1),
    text(&PropertyRecord::Details, 16, 30),
    fixed(&PropertyRecord::Purchase, 46),
    fixed(&PropertyRecord::Sale, 54),
    fixed(&PropertyRecord::Loan, 62),
    fixed(&PropertyRecord::Reserved, 70),
    fixed(&PropertyRecord::Expenses, 78),
    fixed(&PropertyRecord::Income, 86),
    fixed(&PropertyRecord::GST, 94),
    text(&PropertyRecord::FormatMark, 102, 1),
    text(&PropertyRecord::Spare, 103, 25),
};

// Both account numbers are 32-bit, at 0 and at 89. There is no status byte or format mark, so
// sortFieldsAgree cannot be used on this type; the header's offsets for the account, amount and
// balance have to be kept equal to these by hand.
constexpr files::RecordLayout kCashBook{
    CashBookLine::kLength,
    integer(&CashBookLine::Account, 0),
    date(&CashBookLine::TransDate, 4),
    text(&CashBookLine::Reference, 12, 10),
    fixed(&CashBookLine::Amount, 22),
    fixed(&CashBookLine::Balance, 30),
    text(&CashBookLine::Particulars, 38, 50),
    text(&CashBookLine::Reconciled, 88, 1),
    integer(&CashBookLine::ContraAccount, 89),
    text(&CashBookLine::Spare, 93, 35),
};

// The accounts are 8-byte fixed-point fields here, unlike the 32-bit integers of a cash book line,
// so the two 128-byte records are not interchangeable. Spare uses the bytes kind because a new
// entry holds zero bytes there, not blanks.
constexpr files::RecordLayout kAuditList{
    AuditListEntry::kLength,
    date(&AuditListEntry::TransDate, 0),
    text(&AuditListEntry::Reference, 8, 10),
    fixed(&AuditListEntry::Amount, 18),
    fixed(&AuditListEntry::DebitAccount, 26),
    fixed(&AuditListEntry::CreditAccount, 34),
    text(&AuditListEntry::Particulars, 42, 50),
    text(&AuditListEntry::Reconciled, 92, 1),
    bytes(&AuditListEntry::Spare, 93, 35),
};

// The one-byte Mark pushes everything after it to odd offsets: the date at 1, the amounts at 39
// and 47.
constexpr files::RecordLayout kBankItem{
    BankItemRecord::kLength,
    bytes(&BankItemRecord::Mark, 0, 1),
    date(&BankItemRecord::ItemDate, 1),
    text(&BankItemRecord::Particulars, 9, 30),
    fixed(&BankItemRecord::Debit, 39),
    fixed(&BankItemRecord::Credit, 47),
    text(&BankItemRecord::Spare, 55, 9),
};

// The three texts fill 20 + 60 + 30 = 110 bytes, which is where the reserved bytes begin.
constexpr files::RecordLayout kBankList{
    BankListRecord::kLength,
    text(&BankListRecord::AccountNo, 0, 20),
    text(&BankListRecord::AccountName, 20, 60),
    text(&BankListRecord::AccountType, 80, 30),
    bytes(&BankListRecord::Spare, 110, 50),
};

// The first 37 bytes are laid out as in a miscellaneous code; the class at 37 is text, so its
// leading zeros survive.
constexpr files::RecordLayout kASXCode{
    ASXCodeRecord::kLength,
    text(&ASXCodeRecord::Code, 0, 6),
    text(&ASXCodeRecord::Name, 6, 30),
    text(&ASXCodeRecord::Flag, 36, 1),
    text(&ASXCodeRecord::IndClass, 37, 3),
    text(&ASXCodeRecord::Spare, 40, 64),
};

constexpr files::RecordLayout kMisCode{
    MisCodeRecord::kLength,
    text(&MisCodeRecord::Code, 0, 6),
    text(&MisCodeRecord::Name, 6, 30),
    text(&MisCodeRecord::Flag, 36, 1),
    text(&MisCodeRecord::Spare, 37, 27),
};

// QuarterDate is text because the date is kept as typed, in 8 characters; the 4-byte number then
// ends the record at 12.
constexpr files::RecordLayout kIndexNumber{
    IndexNumberRecord::kLength,
    text(&IndexNumberRecord::QuarterDate, 0, 8),
    single(&IndexNumberRecord::IndexNumber, 8),
};

// The sorts rewrite the code, the format mark and the filler in place through the positions
// the header gives them: those must be where the layouts put the fields.
template <class Record, class Layout>
constexpr bool sortFieldsAgree(const Layout& layout, std::string Record::*code) {
  // The header's TextField and the layout's FieldPlace are different types, so offset and width
  // are compared one by one.
  auto same = [](TextField stated, files::FieldPlace laid) {
    return stated.offset == laid.offset && stated.width == laid.width;
  };
  // The code member is passed in because its name differs between records (Code, OptCode,
  // DepositCode), while FormatMark and Spare are named alike in all that are checked.
  return same(Record::kCodeField, layout.place(code)) &&
         same(Record::kFormatMarkField, layout.place(&Record::FormatMark)) &&
         same(Record::kSpareField, layout.place(&Record::Spare));
}
// For trading this compares code 1/8, format mark 240/1 and filler 241/47 (offset/width). A field
// moved in only one of the two places stops the build, before a sort can overwrite the wrong bytes
// of a user's file.
static_assert(sortFieldsAgree(kTrading, &TradingRecord::Code));
// The valuation at a date reads these two amounts straight from the stored bytes, so their offsets
// are pinned as well.
static_assert(kTrading.place(&TradingRecord::Units).offset == TradingRecord::kUnitsOffset);
static_assert(kTrading.place(&TradingRecord::BuyTotal).offset == TradingRecord::kBuyTotalOffset);
static_assert(sortFieldsAgree(kDividend, &DividendRecord::Code));
static_assert(sortFieldsAgree(kOption, &OptionRecord::OptCode));
static_assert(sortFieldsAgree(kDeposit, &DepositRecord::DepositCode));
static_assert(sortFieldsAgree(kProperty, &PropertyRecord::PropertyCode));

}  // namespace

// Defines both members of a record type from one layout. A new record type needs its layout above
// and a line below.
#define RECORD_IO(Type, layout)                                          \
  Type Type::read(std::string_view bytes) { return layout.read(bytes); } \
  std::string Type::write() const { return layout.write(*this); }

RECORD_IO(TradingRecord, kTrading)
RECORD_IO(DividendRecord, kDividend)
RECORD_IO(OptionRecord, kOption)
RECORD_IO(DepositRecord, kDeposit)
RECORD_IO(IndexNumberRecord, kIndexNumber)
RECORD_IO(PropertyRecord, kProperty)
RECORD_IO(CashBookLine, kCashBook)
RECORD_IO(AuditListEntry, kAuditList)
RECORD_IO(BankItemRecord, kBankItem)
RECORD_IO(BankListRecord, kBankList)
RECORD_IO(ASXCodeRecord, kASXCode)
RECORD_IO(MisCodeRecord, kMisCode)

void ClearTradingRecord(TradingRecord& record) {
  // Texts become empty strings, not runs of blanks; writing pads them to their field width.
  record = TradingRecord{};
  // Has to follow the reset, which would otherwise empty the mark again.
  record.FormatMark.assign(1, '8');
}

// The mark stays empty here and is written as a blank.
void ClearSecondTradingRecord(TradingRecord& record) { record = TradingRecord{}; }

}  // namespace core
