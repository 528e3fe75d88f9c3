#include "core/records.h"

#include <stdexcept>

#include "platform/files/bytes.h"

namespace core {

namespace {

// Field kinds with their stored widths, so a field can only be read and written as its kind.
struct Text {
  std::size_t offset, width;
};
struct Fixed {  // F: value x 10,000 in a signed 64-bit integer
  std::size_t offset;
  static constexpr std::size_t width = 8;
};
struct Single {  // R: 32-bit float
  std::size_t offset;
  static constexpr std::size_t width = 4;
};
struct Int16 {
  std::size_t offset;
  static constexpr std::size_t width = 2;
};
struct Int32 {
  std::size_t offset;
  static constexpr std::size_t width = 4;
};
constexpr Text Date(std::size_t offset) { return {offset, 8}; }  // D: "yyyymmdd"

// The fields, in stored order, follow each other without gaps and fill the record exactly.
template <class... Field>
constexpr bool packed(std::size_t length, Field... fields) {
  std::size_t at = 0;
  bool ok = true;
  ((ok = ok && fields.offset == at, at += fields.width), ...);
  return ok && at == length;
}

void put(files::ByteWriter& w, Text f, const std::string& v) { w.putText(f.offset, v, f.width); }
void put(files::ByteWriter& w, Fixed f, rt::Currency v) { w.putI64(f.offset, v.raw()); }
void put(files::ByteWriter& w, Single f, float v) { w.putF32(f.offset, v); }
void put(files::ByteWriter& w, Int16 f, std::int16_t v) { w.putI16(f.offset, v); }
void put(files::ByteWriter& w, Int32 f, std::int32_t v) { w.putI32(f.offset, v); }

void get(const files::ByteReader& r, Text f, std::string& v) { v = r.getText(f.offset, f.width); }
void get(const files::ByteReader& r, Fixed f, rt::Currency& v) {
  v = rt::Currency::fromRaw(r.getI64(f.offset));
}
void get(const files::ByteReader& r, Single f, float& v) { v = r.getF32(f.offset); }
void get(const files::ByteReader& r, Int16 f, std::int16_t& v) { v = r.getI16(f.offset); }
void get(const files::ByteReader& r, Int32 f, std::int32_t& v) { v = r.getI32(f.offset); }

// A record of the wrong length is a fault of the calling code.
files::ByteReader reader(std::string_view bytes, std::size_t length) {
  if (bytes.size() != length) throw std::length_error("record of the wrong length");
  return files::ByteReader(bytes);
}

// ---- TradingRecord
namespace tr {
constexpr Text Status{0, 1}, Code{1, 8}, TransType{9, 1};
constexpr Int16 TransNo{10};
constexpr Text BuyDate = Date(12);
constexpr Fixed Units{20};
constexpr Single BuyPrice{28};
constexpr Fixed BuyCosts{32}, BuyGST{40};
constexpr Text Inst2Date = Date(48);
constexpr Single Inst2Price{56};
constexpr Fixed Inst2Costs{60}, Inst2GST{68};
constexpr Text Inst3Date = Date(76);
constexpr Single Inst3Price{84};
constexpr Fixed Inst3Costs{88}, Inst3GST{96}, BuyTotal{104};
constexpr Single BuyAUC{112}, BuyIndex{116};
constexpr Text SellDate = Date(120);
constexpr Fixed SellPrice{128}, SellCosts{136}, SellGST{144}, SellTotal{152};
constexpr Single SellAUC{160}, SellIndex{164};
constexpr Fixed CapitalGain{168}, GainLoss{176};
constexpr Text Memo{184, 30}, BrokerNo{214, 6}, CertNo{220, 12}, BankNo{232, 3}, InstInd{235, 1};
constexpr Int32 IndClass{236};
constexpr Text FormatMark{240, 1}, Spare{241, 47};
static_assert(packed(TradingRecord::kLength, Status, Code, TransType, TransNo, BuyDate, Units,
                     BuyPrice, BuyCosts, BuyGST, Inst2Date, Inst2Price, Inst2Costs, Inst2GST,
                     Inst3Date, Inst3Price, Inst3Costs, Inst3GST, BuyTotal, BuyAUC, BuyIndex,
                     SellDate, SellPrice, SellCosts, SellGST, SellTotal, SellAUC, SellIndex,
                     CapitalGain, GainLoss, Memo, BrokerNo, CertNo, BankNo, InstInd, IndClass,
                     FormatMark, Spare));
}  // namespace tr

// ---- DividendRecord
namespace dv {
constexpr Text Status{0, 1}, Code{1, 8};
constexpr Text DivDate = Date(9);
constexpr Text DivType{17, 1}, Memo{18, 30};
constexpr Fixed Franked{48}, Unfranked{56}, WithholdingTax{64}, ImputedCredit{72};
constexpr Fixed ExtendedAmount(std::size_t i) { return {80 + 8 * i}; }
constexpr Text ExtendedAmounts{80, 10 * Fixed::width};  // for the layout check
constexpr Fixed Reserved1{160};
constexpr Text BankNo{168, 3};
constexpr Fixed Reserved2{171};
constexpr Text FormatMark{179, 1}, Unconfirmed{180, 1}, Spare{181, 11};
static_assert(packed(DividendRecord::kLength, Status, Code, DivDate, DivType, Memo, Franked,
                     Unfranked, WithholdingTax, ImputedCredit, ExtendedAmounts, Reserved1,
                     BankNo, Reserved2, FormatMark, Unconfirmed, Spare));
}  // namespace dv

// ---- OptionRecord
namespace op {
constexpr Text Status{0, 1}, OptCode{1, 6};
constexpr Text ContractDate = Date(7);
constexpr Text OptType{15, 2}, ExpiryDate{17, 8};
constexpr Fixed StrikePrice{25};
constexpr Text ContractNo{33, 12};
constexpr Fixed OpenContracts{45}, Contracts{53}, ContractPrice{61}, Commission{69},
    TotalAmount{77};
constexpr Single AvgContractCost{85};
constexpr Fixed UnitsPerContract{89}, TotalUnits{97};
constexpr Single AvgUnitCost{105};
constexpr Text OrigContractNo{109, 12};
constexpr Fixed CostClosed{121}, ProfitLoss{129};
constexpr Text BrokerNo{137, 6}, Memo{143, 30};
constexpr Int16 LinkNo{173};
constexpr Text OrigContractDate = Date(175);
constexpr Text BankNo{183, 3}, OrigOptCode{186, 6};
constexpr Fixed GST{192};
constexpr Text FormatMark{200, 1}, Spare{201, 11};
static_assert(packed(OptionRecord::kLength, Status, OptCode, ContractDate, OptType, ExpiryDate,
                     StrikePrice, ContractNo, OpenContracts, Contracts, ContractPrice,
                     Commission, TotalAmount, AvgContractCost, UnitsPerContract, TotalUnits,
                     AvgUnitCost, OrigContractNo, CostClosed, ProfitLoss, BrokerNo, Memo,
                     LinkNo, OrigContractDate, BankNo, OrigOptCode, GST, FormatMark, Spare));
}  // namespace op

// ---- DepositRecord
namespace dp {
constexpr Text Status{0, 1}, DepositCode{1, 6};
constexpr Text TransDate = Date(7);
constexpr Text DepType{15, 1}, Details{16, 30};
constexpr Fixed Deposit{46};
constexpr Single InterestRate{54};
constexpr Int16 PeriodMonths{58};
constexpr Fixed Interest{60}, Expenses{68}, GSTPaid{76};
constexpr Text FormatMark{84, 1}, Spare{85, 11};
static_assert(packed(DepositRecord::kLength, Status, DepositCode, TransDate, DepType, Details,
                     Deposit, InterestRate, PeriodMonths, Interest, Expenses, GSTPaid,
                     FormatMark, Spare));
}  // namespace dp

// ---- PropertyRecord
namespace pr {
constexpr Text Status{0, 1}, PropertyCode{1, 6};
constexpr Text TransDate = Date(7);
constexpr Text ProType{15, 1}, Details{16, 30};
constexpr Fixed Purchase{46}, Sale{54}, Loan{62}, Reserved{70}, Expenses{78}, Income{86},
    GST{94};
constexpr Text FormatMark{102, 1}, Spare{103, 25};
static_assert(packed(PropertyRecord::kLength, Status, PropertyCode, TransDate, ProType, Details,
                     Purchase, Sale, Loan, Reserved, Expenses, Income, GST, FormatMark, Spare));
}  // namespace pr

// ---- CashBookLine
namespace cb {
constexpr Int32 Account{0};
constexpr Text TransDate = Date(4);
constexpr Text Reference{12, 10};
constexpr Fixed Amount{22}, Balance{30};
constexpr Text Particulars{38, 50}, Reconciled{88, 1};
constexpr Int32 ContraAccount{89};
constexpr Text Spare{93, 35};
static_assert(packed(CashBookLine::kLength, Account, TransDate, Reference, Amount, Balance,
                     Particulars, Reconciled, ContraAccount, Spare));
}  // namespace cb

// ---- ASXCodeRecord
namespace ax {
constexpr Text Code{0, 6}, Name{6, 30}, Flag{36, 1}, IndClass{37, 3}, Spare{40, 64};
static_assert(packed(ASXCodeRecord::kLength, Code, Name, Flag, IndClass, Spare));
}  // namespace ax

// ---- MisCodeRecord
namespace mc {
constexpr Text Code{0, 6}, Name{6, 30}, Flag{36, 1}, Spare{37, 27};
static_assert(packed(MisCodeRecord::kLength, Code, Name, Flag, Spare));
}  // namespace mc


// The field positions the header gives the sorts are those of the layouts above.
constexpr bool same(TextField a, Text b) { return a.offset == b.offset && a.width == b.width; }
template <class Record>
constexpr bool sameFields(Text code, Text mark, Text spare) {
  return same(Record::kCodeField, code) && same(Record::kFormatMarkField, mark) &&
         same(Record::kSpareField, spare);
}
static_assert(sameFields<TradingRecord>(tr::Code, tr::FormatMark, tr::Spare));
static_assert(sameFields<DividendRecord>(dv::Code, dv::FormatMark, dv::Spare));
static_assert(sameFields<OptionRecord>(op::OptCode, op::FormatMark, op::Spare));
static_assert(sameFields<DepositRecord>(dp::DepositCode, dp::FormatMark, dp::Spare));
static_assert(sameFields<PropertyRecord>(pr::PropertyCode, pr::FormatMark, pr::Spare));

}  // namespace

// Each record is read and written with one list of its fields, so the two directions cannot
// drift apart: FIELDS(F) applies F to every (record member, stored field) pair.

#define TRADING_FIELDS(F)                                                                  \
  F(Status, tr::Status) F(Code, tr::Code) F(TransType, tr::TransType) F(TransNo, tr::TransNo) \
  F(BuyDate, tr::BuyDate) F(Units, tr::Units) F(BuyPrice, tr::BuyPrice)                     \
  F(BuyCosts, tr::BuyCosts) F(BuyGST, tr::BuyGST) F(Inst2Date, tr::Inst2Date)               \
  F(Inst2Price, tr::Inst2Price) F(Inst2Costs, tr::Inst2Costs) F(Inst2GST, tr::Inst2GST)     \
  F(Inst3Date, tr::Inst3Date) F(Inst3Price, tr::Inst3Price) F(Inst3Costs, tr::Inst3Costs)   \
  F(Inst3GST, tr::Inst3GST) F(BuyTotal, tr::BuyTotal) F(BuyAUC, tr::BuyAUC)                 \
  F(BuyIndex, tr::BuyIndex) F(SellDate, tr::SellDate) F(SellPrice, tr::SellPrice)           \
  F(SellCosts, tr::SellCosts) F(SellGST, tr::SellGST) F(SellTotal, tr::SellTotal)           \
  F(SellAUC, tr::SellAUC) F(SellIndex, tr::SellIndex) F(CapitalGain, tr::CapitalGain)       \
  F(GainLoss, tr::GainLoss) F(Memo, tr::Memo) F(BrokerNo, tr::BrokerNo)                     \
  F(CertNo, tr::CertNo) F(BankNo, tr::BankNo) F(InstInd, tr::InstInd)                       \
  F(IndClass, tr::IndClass) F(FormatMark, tr::FormatMark) F(Spare, tr::Spare)

#define DIVIDEND_FIELDS(F)                                                                  \
  F(Status, dv::Status) F(Code, dv::Code) F(DivDate, dv::DivDate) F(DivType, dv::DivType)    \
  F(Memo, dv::Memo) F(Franked, dv::Franked) F(Unfranked, dv::Unfranked)                     \
  F(WithholdingTax, dv::WithholdingTax) F(ImputedCredit, dv::ImputedCredit)                 \
  F(ExtendedAmounts[0], dv::ExtendedAmount(0)) F(ExtendedAmounts[1], dv::ExtendedAmount(1))  \
  F(ExtendedAmounts[2], dv::ExtendedAmount(2)) F(ExtendedAmounts[3], dv::ExtendedAmount(3))  \
  F(ExtendedAmounts[4], dv::ExtendedAmount(4)) F(ExtendedAmounts[5], dv::ExtendedAmount(5))  \
  F(ExtendedAmounts[6], dv::ExtendedAmount(6)) F(ExtendedAmounts[7], dv::ExtendedAmount(7))  \
  F(ExtendedAmounts[8], dv::ExtendedAmount(8)) F(ExtendedAmounts[9], dv::ExtendedAmount(9))  \
  F(Reserved1, dv::Reserved1) F(BankNo, dv::BankNo) F(Reserved2, dv::Reserved2)             \
  F(FormatMark, dv::FormatMark) F(Unconfirmed, dv::Unconfirmed) F(Spare, dv::Spare)

#define OPTION_FIELDS(F)                                                                    \
  F(Status, op::Status) F(OptCode, op::OptCode) F(ContractDate, op::ContractDate)           \
  F(OptType, op::OptType) F(ExpiryDate, op::ExpiryDate) F(StrikePrice, op::StrikePrice)     \
  F(ContractNo, op::ContractNo) F(OpenContracts, op::OpenContracts)                         \
  F(Contracts, op::Contracts) F(ContractPrice, op::ContractPrice)                           \
  F(Commission, op::Commission) F(TotalAmount, op::TotalAmount)                             \
  F(AvgContractCost, op::AvgContractCost) F(UnitsPerContract, op::UnitsPerContract)         \
  F(TotalUnits, op::TotalUnits) F(AvgUnitCost, op::AvgUnitCost)                             \
  F(OrigContractNo, op::OrigContractNo) F(CostClosed, op::CostClosed)                       \
  F(ProfitLoss, op::ProfitLoss) F(BrokerNo, op::BrokerNo) F(Memo, op::Memo)                 \
  F(LinkNo, op::LinkNo) F(OrigContractDate, op::OrigContractDate) F(BankNo, op::BankNo)     \
  F(OrigOptCode, op::OrigOptCode) F(GST, op::GST) F(FormatMark, op::FormatMark)             \
  F(Spare, op::Spare)

#define DEPOSIT_FIELDS(F)                                                                   \
  F(Status, dp::Status) F(DepositCode, dp::DepositCode) F(TransDate, dp::TransDate)         \
  F(DepType, dp::DepType) F(Details, dp::Details) F(Deposit, dp::Deposit)                   \
  F(InterestRate, dp::InterestRate) F(PeriodMonths, dp::PeriodMonths)                       \
  F(Interest, dp::Interest) F(Expenses, dp::Expenses) F(GSTPaid, dp::GSTPaid)               \
  F(FormatMark, dp::FormatMark) F(Spare, dp::Spare)

#define PROPERTY_FIELDS(F)                                                                  \
  F(Status, pr::Status) F(PropertyCode, pr::PropertyCode) F(TransDate, pr::TransDate)       \
  F(ProType, pr::ProType) F(Details, pr::Details) F(Purchase, pr::Purchase)                 \
  F(Sale, pr::Sale) F(Loan, pr::Loan) F(Reserved, pr::Reserved) F(Expenses, pr::Expenses)   \
  F(Income, pr::Income) F(GST, pr::GST) F(FormatMark, pr::FormatMark) F(Spare, pr::Spare)

#define CASHBOOK_FIELDS(F)                                                                  \
  F(Account, cb::Account) F(TransDate, cb::TransDate) F(Reference, cb::Reference)           \
  F(Amount, cb::Amount) F(Balance, cb::Balance) F(Particulars, cb::Particulars)             \
  F(Reconciled, cb::Reconciled) F(ContraAccount, cb::ContraAccount) F(Spare, cb::Spare)

#define ASXCODE_FIELDS(F) \
  F(Code, ax::Code) F(Name, ax::Name) F(Flag, ax::Flag) F(IndClass, ax::IndClass) F(Spare, ax::Spare)

#define MISCODE_FIELDS(F) F(Code, mc::Code) F(Name, mc::Name) F(Flag, mc::Flag) F(Spare, mc::Spare)

#define READ_FIELD(member, field) get(r, field, rec.member);
#define WRITE_FIELD(member, field) put(w, field, member);

#define RECORD_IO(Type, FIELDS)                            \
  Type Type::read(std::string_view bytes) {                \
    const files::ByteReader r = reader(bytes, kLength);    \
    Type rec;                                              \
    FIELDS(READ_FIELD)                                     \
    return rec;                                            \
  }                                                        \
  std::string Type::write() const {                        \
    files::ByteWriter w(kLength);                          \
    FIELDS(WRITE_FIELD)                                    \
    return w.take();                                       \
  }

RECORD_IO(TradingRecord, TRADING_FIELDS)
RECORD_IO(DividendRecord, DIVIDEND_FIELDS)
RECORD_IO(OptionRecord, OPTION_FIELDS)
RECORD_IO(DepositRecord, DEPOSIT_FIELDS)
RECORD_IO(PropertyRecord, PROPERTY_FIELDS)
RECORD_IO(CashBookLine, CASHBOOK_FIELDS)
RECORD_IO(ASXCodeRecord, ASXCODE_FIELDS)
RECORD_IO(MisCodeRecord, MISCODE_FIELDS)

void ClearTradingRecord(TradingRecord& record) {
  record = TradingRecord{};
  record.FormatMark.assign(1, '8');
}

void ClearSecondTradingRecord(TradingRecord& record) { record = TradingRecord{}; }

}  // namespace core
