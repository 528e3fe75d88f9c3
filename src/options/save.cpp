/*
 * Turns the entry variables in core::State into changes on fixed-length record files, gathered in
 * one core::Batch and put on disk by a single commit at the end. The record numbers that
 * OpenContracts hands out are 1-based positions in the options file; they come back as the chosen
 * record of SaveOptionTransaction or the list given to SaveExpired. Each of those saves re-sorts
 * the file, so a number is good only until the next save and the list must then be read again.
 * LinkNo ties an opening record to whatever later closes, exercises or expires it. Types are
 * compared as exact upper-case text, so the savers trim and raise them first.
 */
#include "options/save.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "core/batch.h"
#include "core/damage.h"
#include "core/dates_numbers.h"
#include "core/entry.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/sorts.h"
#include "entry/postings.h"
#include "platform/files/fileops.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace options {

namespace {

using core::OptionRecord;
using core::TradingRecord;
using Focus = OptionOutcome::Focus;

bool isOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
  for (auto t : types)
    if (type == t) return true;
  return false;
}

constexpr int kMaxLink = 500;
constexpr const char* kTitle = "Options";
constexpr const char* kNoPick =
    "Choose the original contract from the list of open contracts before saving";

std::string upperTrim(std::string_view s) { return rt::upper(rt::trim(s)); }

// Whether the stored text, trimmed and in upper case, is `wanted` (trimmed, upper case).
bool sameUpper(std::string_view stored, std::string_view wanted) {
  stored = rt::trimView(stored);
  if (stored.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (rt::upperChar(stored[i]) != wanted[i]) return false;
  return true;
}
// Reads the field straight from the raw record bytes, without building an OptionRecord, so that
// scans of a large file stay cheap. The view points into the caller's bytes and is good only as
// long as they are.
std::string_view storedCode(std::string_view record) {
  return record.substr(core::OptionRecord::kCodeField.offset, core::OptionRecord::kCodeField.width);
}
// The type sits at byte 15, two bytes wide; the offset is written out here, so a change of the
// record layout must be made here too.
std::string_view storedType(std::string_view record) { return rt::trimView(record.substr(15, 2)); }
// Puts together the eight bytes from offset 45, lowest byte first in the file: 10 27 hex followed
// by six zero bytes gives 2710 hex, which is 10000. The caller tests only whether the result is
// above zero, so the scale of the stored amount does not matter.
std::int64_t storedOpen(std::string_view record) {
  std::uint64_t raw = 0;
  for (int i = 7; i >= 0; --i) raw = raw << 8 | static_cast<unsigned char>(record[45 + i]);
  return static_cast<std::int64_t>(raw);
}

// Rounds by writing the figure as text in the pattern and reading it back, so that what is stored
// equals what the pattern shows: 12.347 through "0.00" becomes 12.35.
rt::Currency throughPattern(double value, std::string_view pattern) {
  return rt::Currency::fromDouble(rt::val(rt::format(value, pattern)));
}
rt::Currency throughPattern(rt::Currency value, std::string_view pattern) {
  return entry::RoundThrough(value, pattern);
}
float singleThrough(double value, std::string_view pattern) {
  return entry::RoundThrough(value, pattern);
}
rt::Currency throughQty(rt::Currency value) {
  return rt::Currency::fromDouble(rt::val(core::FormatQty(value)));
}

std::string tradingPath(const core::State& state) {
  return state.PortfolioDataFolder + rt::trim(state.EquityFileName);
}
std::string cashBookPath(const core::State& state) {
  return state.PortfolioDataFolder + rt::trim(state.CurrentPortfolio) + ".CB";
}

// The money side of a type: the word of the particulars, the option account, and whether the
// money leaves the bank.
struct Money {
  const char* word;
  int account;
  bool paidOut;
};
// The last line takes every type not named before it. For the types that post money that leaves CS
// and PS; PE and EC would land there too, but the caller posts nothing for them.
Money moneyOf(std::string_view t) {
  if (isOneOf(t, {"CE", "EP"})) return {" Exercised ", 530, true};
  if (isOneOf(t, {"CB", "PB", "BC", "BP"})) return {" Bought ", 535, true};
  if (isOneOf(t, {"WC", "WP"})) return {" Written ", 235, false};
  return {" Sold ", 235, false};
}

// True means refused, with the message already shown, so the caller only has to stop.
bool refuseDate(core::ErrorHost& errors, std::string_view text) {
  if (rt::parseDate(rt::trim(text))) return false;
  errors.showMessage(DateRefusal(text), "Incorrect Date Format ");
  return true;
}

}  // namespace

// Expects text that has already failed to parse; it only picks the wording. "31/2/93" has two
// separators and is called no valid date, while "2.10.93" has none and gets the hint about / and
// -.
std::string DateRefusal(std::string_view text) {
  if (rt::trim(text).empty()) return " Date must be entered";
  int separators = 0;
  for (char c : text)
    if (c == '/' || c == '-') ++separators;
  // The separators were right; what they separate is no day of the calendar.
  if (separators == 2) return "Not a valid date";
  return " Use  /   or  -  to separate day/month/year\n eg.  2/10/93";
}

namespace {

// The lowest link number of 1..500 no opening record of `code` holds (1 when all are held).
// Every record is looked at: a buy-back is filed under the code of the contract it closes, so
// the records of one code need not be together.
int freeLinkNumber(core::Batch& batch, const std::string& path, const std::string& code) {
  // One slot more than the highest link, so that the number itself is the index. Slot 0 may be
  // marked by a record without a link but is never offered, since the search below starts at 1.
  std::array<bool, kMaxLink + 1> used{};
  const std::int64_t count = batch.count(path, OptionRecord::kLength);
  for (std::int64_t n = 1; n <= count; ++n) {
    const std::string_view stored = batch.stored(path, OptionRecord::kLength, n);
    // A record marked for removal is not passed over here, so its link stays taken for as long as
    // the record is in the file.
    if (!sameUpper(storedCode(stored), code) || !IsOpeningType(storedType(stored))) continue;
    const int link = OptionRecord::read(stored).LinkNo;
    // A link outside the table would write past the array. The error ends in the catch of
    // SaveOptionTransaction, and the save answers failed.
    if (link < 0 || link > kMaxLink) throw rt::Error(9, "Subscript out of range");
    used[link] = true;
  }
  // With links 1, 2 and 4 held, the answer is 3: gaps are filled before higher numbers are used.
  for (int link = 1; link <= kMaxLink; ++link)
    if (!used[link]) return link;
  return 1;
}

// 1 + the purchase parcels of `code` bought on `dateKey`; one marked for removal counts until
// the sort drops it, so the new parcel never takes a number a live one holds.
int parcelNumber(core::Batch& batch, const std::string& path, const std::string& code,
                 const std::string& dateKey) {
  using T = TradingRecord;
  int parcels = 0;
  const std::int64_t count = batch.count(path, T::kLength);
  for (std::int64_t n = 1; n <= count; ++n) {
    const std::string_view r = batch.stored(path, T::kLength, n);
    // Type and date are compared as plain bytes before the code, which needs trimming and upper
    // case. Two parcels of the code already bought that day make the new one number 3.
    if (r.substr(T::kTransTypeField.offset, 1) != "B") continue;
    if (r.substr(T::kBuyDateField.offset, T::kBuyDateField.width) != dateKey) continue;
    if (sameUpper(r.substr(T::kCodeField.offset, T::kCodeField.width), code)) ++parcels;
  }
  return parcels + 1;
}

}  // namespace

// The three groups share no type. The expiry types CX, PX and WX belong to none of them, so an
// expiry record is never offered as an open contract, never closed and never counted as holding a
// link.
bool IsOpeningType(std::string_view type) { return isOneOf(type, {"CB", "PB", "WC", "WP"}); }
bool IsClosingType(std::string_view type) { return isOneOf(type, {"CS", "PS", "BC", "BP"}); }
bool IsExerciseType(std::string_view type) { return isOneOf(type, {"CE", "PE", "EC", "EP"}); }

// A type that begins with E is the exercise of a written contract, one that ends with E the
// exercise of a bought one: EC leads to WC, PE to PB.
std::string OpeningTypeClosed(std::string_view type) {
  if (isOneOf(type, {"CS", "CE"})) return "CB";
  if (isOneOf(type, {"PS", "PE"})) return "PB";
  if (isOneOf(type, {"BC", "EC"})) return "WC";
  if (isOneOf(type, {"BP", "EP"})) return "WP";
  return "";
}

// The codes are trimmed and raised here, but the type is taken as it stands. "ABCXY" and "ABCZ9"
// match for BC, since both begin with "ABC"; for CS they do not.
bool CodeMatches(std::string_view type, std::string_view recordCode, std::string_view entryCode) {
  const std::string a = upperTrim(recordCode), b = upperTrim(entryCode);
  if (isOneOf(type, {"BC", "BP"})) return rt::left(a, 3) == rt::left(b, 3);
  return a == b;
}

std::string OptionsPath(const core::State& state) {
  return state.PortfolioDataFolder + rt::trim(state.OptionFileName);
}

std::string ExpiryKey(std::string_view expiry) {
  const auto date = rt::parseDate(rt::trim(expiry));
  return date ? rt::toKey(*date) : std::string();
}

// Checks that need no file come first, then each pass of the loop takes the folder, works out all
// changes and commits them last. A type outside the three groups is refused without a message.
// EntryTransNo, EntryBank and the original contract's fields in the state are set before the
// commit, so a late refusal, a failure or a dry run can leave them changed; the caller must go by
// `saved`.
OptionOutcome SaveOptionTransaction(core::State& state, core::ErrorHost& errors,
                                    const OptionSave& save) {
  const std::string t = upperTrim(state.EntryType);
  const std::string code = upperTrim(state.EntryCode);
  state.EntryTransNo = 0;
  if (!IsOpeningType(t) && !IsClosingType(t) && !IsExerciseType(t)) return {};
  if (refuseDate(errors, state.EntryDate) || refuseDate(errors, state.EntryExpiryDate)) return {};
  const bool exercise = IsExerciseType(t);
  // PE and EC skip the bank check and the posting, and they add no purchase parcel either; for
  // them only the options file changes.
  const bool posts = !isOneOf(t, {"PE", "EC"});
  entry::BankChoice bank;
  if (posts && !entry::CheckEntryBank(state, {.bankBox = save.bankBox}, errors, bank)) return {};

  // The options file as it was when the person agreed to close more contracts than are open.
  // Nobody is asked while the folder is held: the hold is let go, the person answers, and the
  // save starts again under a new hold, asking again only when another save changed the file
  // meanwhile.
  std::optional<files::FileStamp> agreed;
  for (;;) {
    try {
      // Kept in an optional so that every refusal can let the folder go before its message opens.
      // `batch` refers to the object inside, so it must not be touched after held.reset().
      std::optional<core::Batch> held;
      held.emplace(std::vector<std::string>{state.PortfolioDataFolder});
      core::Batch& batch = *held;
      const std::string path = OptionsPath(state);
      const std::int64_t count = batch.count(path, OptionRecord::kLength);
      const std::string dateKey = entry::EntryDateKey(state);

      // The original contract of a closing or exercise type: the one picked, still what the
      // list showed.
      OptionRecord original;
      rt::Currency cost;
      int link = 0;
      if (IsOpeningType(t)) {
        link = freeLinkNumber(batch, path, code);
      } else {
        const std::int64_t r = save.chosenRecord;
        if (r >= 1 && r <= count)
          original = OptionRecord::read(batch.stored(path, OptionRecord::kLength, r));
        // The position may hold another record by now, because other saves sort the file; so mark,
        // type, contract number and code are all compared again. The range is tested first, which
        // keeps the blank `original` of a bad number from being compared.
        if (r < 1 || r > count || original.Status == std::string(1, core::kRemovalMark) ||
            upperTrim(original.OptType) != OpeningTypeClosed(t) ||
            rt::trim(original.ContractNo) != rt::trim(state.EntryOrigContractNo) ||
            !CodeMatches(t, original.OptCode, code)) {
          held.reset();
          errors.showMessage(kNoPick, kTitle);
          return {entry::Saved::refused, Focus::original};
        }
        // With 10 open, entering 4 leaves 6 and entering 12 leaves -2. Below zero an exercise is
        // refused outright, while a closing goes on if the person agrees.
        const rt::Currency remaining = original.OpenContracts - state.EntryUnits;
        if (remaining.isNegative()) {
          if (exercise) {
            held.reset();
            errors.showMessage("You are exercising more contracts than you have",
                               "Exercising Options");
            return {entry::Saved::refused, Focus::contracts};
          }
          const files::FileStamp now = files::fileStamp(path);
          // Nothing has been agreed on the first pass, so the question is asked. On the next pass
          // an equal stamp lets the save through, and the negative count is stored as the open
          // count; OpenContracts and SaveExpired both pass over such a record.
          if (agreed != now) {
            held.reset();
            const bool sale = t[1] == 'S';
            const std::string text = std::string(sale ? "You have sold more than you have."
                                                      : "You cancelling out more than you have.") +
                                     state.CrLf + "Are you sure this is correct?";
            // Without a confirm function the answer counts as No.
            if (!save.confirm ||
                !save.confirm(text, sale ? "Selling Options" : "Cancelling out Options"))
              return {entry::Saved::refused, Focus::contracts};
            agreed = now;
            continue;
          }
        }
        if (exercise) {
          if (state.EntryUnits == original.Contracts) {
            cost = original.TotalAmount;
          } else {
            // An original stored with no contracts cannot be divided by, so 1000 units a contract
            // is taken instead.
            const rt::Currency perContract = original.Contracts > rt::Currency()
                                                 ? original.TotalUnits / original.Contracts
                                                 : rt::Currency::fromInt(1000);
            // A part exercise is costed by the unit: 4 of 10 contracts covering 10000 units at an
            // average of 0.25 cost 4 x 1000 x 0.25 = 1000.00. Exercising as many as were opened
            // takes the stored total, free of rounding.
            cost = throughPattern((state.EntryUnits * perContract).toDouble() *
                                      static_cast<double>(original.AvgUnitCost),
                                  "0.00");
          }
          state.EntryOrigContractNo = rt::trim(original.ContractNo);
        } else if (remaining.isZero() && original.OpenContracts == original.Contracts) {
          // Closing the whole contract in one go takes the stored total, so no rounding of the
          // average creeps in. A part, or the rest after an earlier closing, goes by the average:
          // 3 contracts at 250.50 make 751.50.
          cost = original.TotalAmount;
        } else {
          cost = rt::Currency::fromDouble(state.EntryUnits.toDouble() *
                                          static_cast<double>(original.AvgContractCost));
        }
        // More contracts closed than are open can close a cost, or make a profit, that no
        // window could have stored: refused as a typed amount is, nothing written.
        if (!core::SoundAmount(cost) ||
            (IsClosingType(t) &&
             !core::SoundAmount(t[1] == 'S' ? state.EntryTotal - cost : cost - state.EntryTotal))) {
          held.reset();
          errors.showMessage(std::string(core::kAmountTooLarge), kTitle);
          return {entry::Saved::refused, Focus::contracts};
        }
        // Only a buy-back can close a contract of another series than the one entered, as its
        // codes match on three letters, so the original's own code is kept beside it.
        if (isOneOf(t, {"BC", "BP"})) state.EntryOrigOptCode = rt::trim(original.OptCode);
        link = original.LinkNo;
        original.OpenContracts = remaining;
        // Must come before the sort below, while r still points at this record.
        batch.replace(path, OptionRecord::kLength, r, original.write());
      }
      if (link < 1) link = 1;
      state.EntryTransNo = link;
      if (rt::trim(state.EntryBank).empty()) state.EntryBank = "0";

      OptionRecord o;
      o.OptCode = code;
      o.ContractDate = dateKey;
      o.OptType = t;
      o.ExpiryDate = core::ShortDate(*rt::parseDate(rt::trim(state.EntryExpiryDate)));
      o.StrikePrice = throughPattern(state.EntryStrikePrice, state.PriceFormat);
      o.ContractNo = rt::trim(state.EntryReference);
      o.Contracts = state.EntryUnits;
      // Only an opening record carries an open count of its own; a closing or exercise has just
      // lowered the one on its original.
      if (IsOpeningType(t)) o.OpenContracts = state.EntryUnits;
      o.UnitsPerContract = throughQty(state.EntryUnitsPerContract);
      o.TotalUnits = throughQty(state.EntryTotalUnits);
      // The price, costs and total of an exercise belong to the shares. For CE and EP they go into
      // the parcel further down, and the option record leaves these fields unset.
      if (!exercise) {
        o.ContractPrice = throughPattern(state.EntryPrice, state.PriceFormat);
        o.Commission = state.EntryCosts;
        o.GST = state.EntryGst;
        o.TotalAmount = throughPattern(state.EntryTotal, entry::kTotalFormat);
        o.AvgContractCost = singleThrough(state.EntryAvgCost, state.UnitCostFormat);
        o.AvgUnitCost = singleThrough(state.EntryAvgUnitCost, state.PriceFormat);
        o.BankNo = rt::trim(state.EntryBank);
      }
      if (!IsOpeningType(t)) o.OrigContractNo = rt::trim(original.ContractNo);
      if (IsClosingType(t) || isOneOf(t, {"EC", "EP"}))
        o.OrigContractDate = rt::trim(original.ContractDate);
      if (isOneOf(t, {"BC", "BP"})) o.OrigOptCode = upperTrim(original.OptCode);
      if (IsClosingType(t)) {
        o.CostClosed = throughPattern(cost, "########.00");
        // A sale earns what came in less the cost: 900 received on a cost of 750 is 150. A
        // buy-back earns the premium taken earlier less what is paid now: 400 taken and 150 paid
        // is 250.
        o.ProfitLoss = throughPattern(
            t[1] == 'S' ? state.EntryTotal - cost : cost - state.EntryTotal, "########.00");
      } else if (exercise) {
        // The premium of the contracts exercised is closed with them: received on a written
        // option, so a profit; paid on a bought one, so a loss (the shares are bought or sold at
        // the strike alone, which does not carry it).
        o.CostClosed = cost;
        o.ProfitLoss = isOneOf(t, {"EC", "EP"}) ? cost : -cost;
      }
      o.BrokerNo = rt::trim(state.EntryBroker);
      o.Memo = rt::trim(state.EntryMemo);
      o.LinkNo = static_cast<std::int16_t>(link);
      // The figures the save works out itself (the units, the cost closed, the profit) are
      // stored below the amounts' limit as the typed ones are: nothing is written otherwise.
      bool sound = true;
      for (const rt::Currency a : {o.Contracts, o.OpenContracts, o.UnitsPerContract, o.TotalUnits,
                                   o.Commission, o.GST, o.TotalAmount, o.CostClosed, o.ProfitLoss})
        sound = sound && core::SoundAmount(a);
      if (!sound) {
        // The lowered open count of the original is already in the batch by now; it is given up
        // together with the hold.
        held.reset();
        errors.showMessage(std::string(core::kAmountTooLarge), kTitle);
        return {entry::Saved::refused, Focus::contracts};
      }
      batch.append(path, OptionRecord::kLength, o.write());
      // Sorts once, with both the changed original and the new record in place.
      batch.finishWith(path, OptionRecord::kLength,
                       [](std::string& b) { core::SortOptionBytes(b); });

      // The shares an exercise buys.
      if (isOneOf(t, {"CE", "EP"})) {
        // The first three letters of an option code are the code of its share.
        const std::string share = rt::left(code, 3);
        const std::string trading = tradingPath(state);
        TradingRecord p;
        p.Code = share;
        p.TransType = "B";
        // Counted before the append, so the new parcel does not count itself.
        p.TransNo = static_cast<std::int16_t>(parcelNumber(batch, trading, share, dateKey));
        p.BuyDate = dateKey;
        p.Units = state.EntryTotalUnits;
        p.BuyPrice = singleThrough(state.EntryPrice, state.PriceFormat);
        p.BuyCosts = state.EntryCosts;
        p.BuyGST = state.EntryGst;
        p.BuyTotal = throughPattern(state.EntryTotal, entry::kTotalFormat);
        p.BuyAUC = singleThrough(state.EntryAvgUnitCost, state.UnitCostFormat);
        p.Memo = "CALL exercised (" + rt::trim(state.EntryOrigContractNo) + ")";
        p.BrokerNo = rt::trim(state.EntryBroker);
        p.CertNo = rt::trim(state.EntryReference);
        p.BankNo = rt::trim(state.EntryBank);
        // A class in the shared codes list that no parcel can hold is no class.
        p.IndClass = static_cast<std::int32_t>(
            core::FieldNumber(core::IndustryClass(state, share), core::NumberField::Long)
                .value_or(0));
        p.FormatMark = "8";
        batch.append(trading, TradingRecord::kLength, p.write());
        batch.finishWith(trading, TradingRecord::kLength,
                         [](std::string& b) { core::SortTradingBytes(b); });
      }

      // The money.
      bool cashBookChanged = false;
      if (posts) {
        const Money m = moneyOf(t);
        const std::string particulars = m.word + rt::str(state.EntryUnits) + "   " + code;
        if (state.CashBookMode == -1) {
          if (entry::IsCashBookBank(bank.number)) {
            entry::CashEntry e;
            // Money paid out debits the option account and credits the bank, money received the
            // reverse: a CB debits 535 and credits the bank, a CS debits the bank and credits 235.
            // In cash book mode a bank number that is no cash book bank gets no posting.
            e.debit = m.paidOut ? m.account : bank.number;
            e.credit = m.paidOut ? bank.number : m.account;
            e.amount = state.EntryTotal;
            e.particulars = particulars;
            e.debitLineFirst = m.paidOut;
            entry::PostToCashBook(batch, state, dateKey, {e});
            batch.finishWith(cashBookPath(state), core::CashBookLine::kLength,
                             [](std::string& b) { core::SortCashBookBytes(b); });
            cashBookChanged = true;
          }
        } else if (auto ledger = entry::LedgerBank(state, {.bankBox = save.bankBox}, bank)) {
          // Outside cash book mode a single line goes to the ledger of the bank that LedgerBank
          // answers; when it answers none, nothing is posted.
          entry::AppendLedgerLine(batch, entry::LedgerPath(state, *ledger), dateKey, particulars,
                                  state.EntryTotal, m.paidOut);
        }
      }
      (void)cashBookChanged;
      // Until this point changes are only gathered in the batch. A dry run has passed the same
      // checks and questions and answers done without the commit.
      if (!save.dryRun) core::CommitMade(errors, [&] { batch.commit(); });
      return {entry::Saved::done};
    } catch (...) {
      // `held` lives inside the try block, so the folder has already been let go when the failure
      // is handled here.
      entry::Failed(errors);
      return {entry::Saved::failed};
    }
  }
}

// Filters on the raw bytes and decodes a full OptionRecord only for the contracts it returns.
// `type` must already be trimmed and in upper case; `code` is normalised here.
std::vector<OpenContract> OpenContracts(const core::State& state, std::string_view type,
                                        std::string_view code) {
  std::vector<OpenContract> found;
  const std::string path = OptionsPath(state);
  const std::string bytes = core::ReadIfPresent(path);
  const std::string opening = type.empty() ? std::string() : OpeningTypeClosed(type);
  const std::string wanted = upperTrim(code);
  // A buy-back offers the written contracts of every series of the share.
  const bool byShare = type == "BC" || type == "BP";
  const std::string share = rt::left(wanted, 3);
  // Whole records only: bytes at the end that do not fill a record are left out of the count.
  const std::size_t count = bytes.size() / OptionRecord::kLength;
  for (std::size_t n = 1; n <= count; ++n) {
    const std::string_view stored = std::string_view(bytes).substr((n - 1) * OptionRecord::kLength,
                                                                   OptionRecord::kLength);
    // The code first: it passes over most records of a large file.
    if (byShare) {
      const std::string_view c = rt::trimView(storedCode(stored));
      if (!sameUpper(c.substr(0, std::min<std::size_t>(3, c.size())), share)) continue;
    } else if (!(type.empty() && wanted.empty()) && !sameUpper(storedCode(stored), wanted)) {
      continue;
    }
    if (stored[0] == core::kRemovalMark) continue;
    const std::string_view t = storedType(stored);
    if (type.empty() ? !IsOpeningType(t) : t != opening) continue;
    // Drops contracts closed in full and also those closed beyond what was open, whose count is
    // negative.
    if (storedOpen(stored) <= 0) continue;
    found.push_back({static_cast<std::int64_t>(n), OptionRecord::read(stored)});
  }
  return found;
}

// Shows no message and catches nothing, so the caller handles errors. The sort waits until after
// the loop because the numbers in `records` are positions in the file as it stood at the start.
int SaveExpired(const core::State& state, const std::vector<std::int64_t>& records) {
  core::Batch batch({state.PortfolioDataFolder});
  const std::string path = OptionsPath(state);
  const std::int64_t count = batch.count(path, OptionRecord::kLength);
  int written = 0;
  for (const std::int64_t r : records) {
    if (r < 1 || r > count) continue;
    OptionRecord o = OptionRecord::read(batch.stored(path, OptionRecord::kLength, r));
    const std::string t = upperTrim(o.OptType);
    if (o.Status == std::string(1, core::kRemovalMark) || !IsOpeningType(t) ||
        o.OpenContracts <= rt::Currency())
      continue;
    const rt::Currency n = o.OpenContracts;
    const rt::Currency c = rt::Currency::fromDouble(n.toDouble() *
                                                    static_cast<double>(o.AvgContractCost));
    // The record is copied twice: `closed` replaces the original with nothing left open, and `x`
    // becomes the new expiry record.
    OptionRecord closed = o;
    closed.OpenContracts = rt::Currency();
    batch.replace(path, OptionRecord::kLength, r, closed.write());

    // Whatever is not overwritten below carries over from the opening record, the option code,
    // strike price and link number among them.
    OptionRecord x = o;
    const bool written_ = t[0] == 'W';
    // WC and WP both become WX, so the memo keeps the letter that tells them apart: three written
    // puts give "(3 WP Expired) ", three bought calls "(3 CALL Expired) ".
    x.OptType = written_ ? "WX" : t == "CB" ? "CX" : "PX";
    const std::string count_ = rt::trim(rt::str(n));
    x.Memo = written_ ? "(" + count_ + " W" + t.substr(1, 1) + " Expired) "
                      : "(" + count_ + (t == "CB" ? " CALL" : " PUT") + " Expired) ";
    // Dated on the day of expiry, not the day this runs; an expiry text that is no date leaves the
    // key empty.
    x.ContractDate = ExpiryKey(o.ExpiryDate);
    x.Contracts = n;
    x.OpenContracts = rt::Currency();
    x.Commission = x.GST = x.TotalAmount = rt::Currency();
    x.AvgContractCost = x.AvgUnitCost = 0;
    // Only the contracts still open expire: 3 left at 1000 units each make 3000, whatever number
    // was opened.
    x.TotalUnits = n * o.UnitsPerContract;
    x.CostClosed = written_ ? c : o.TotalAmount;
    // The writer keeps the premium and the buyer loses it: 3 open contracts at an average cost of
    // 120.00 give 360.00 on a written option and -360.00 on a bought one.
    x.ProfitLoss = written_ ? c : -c;
    x.OrigContractNo = o.ContractNo;
    x.OrigContractDate = o.ContractDate;
    batch.append(path, OptionRecord::kLength, x.write());
    ++written;
  }
  // When every number was passed over, the file is neither sorted nor committed.
  if (written == 0) return 0;
  batch.finishWith(path, OptionRecord::kLength, [](std::string& b) { core::SortOptionBytes(b); });
  batch.commit();
  return written;
}

}  // namespace options
