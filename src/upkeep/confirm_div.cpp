#include "upkeep/confirm_div.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string_view>

#include "core/errors.h"
#include "core/file_number.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"
#include "shell/pfselection.h"

namespace upkeep {

namespace {

using D = core::DividendRecord;
constexpr std::size_t kBankOffset = 168, kBankWidth = 3, kUnconfirmedOffset = 180;

std::string portfolioFile(const core::State& state, const std::string& portfolio,
                          const char* extension) {
  return state.PortfolioDataFolder + portfolio + extension;
}

// The add-to-total flags of a portfolio's extended dividend headings, read as the portfolio
// selection reads them for the open portfolio. Throws where "QEL.ini" is there and cannot be
// read (a refused look): its defaults would add amounts the portfolio leaves out.
std::array<bool, 10> includedAmounts(const core::State& state, const std::string& portfolio) {
  core::State own = state;
  own.CurrentPortfolio = portfolio;
  shell::TakePortfolioSettings(own, shell::ReadPortfolioSettings(own, portfolio));
  std::array<bool, 10> included{};
  for (std::size_t i = 0; i < included.size(); ++i)
    included[i] = rt::val(own.ExtendedDividendHeadings[i][1]) == 1;
  return included;
}

struct Kind {
  std::int32_t account;
  const char* text;
};
constexpr Kind kFranked{220, " -  Fully franked div "};
constexpr Kind kUnfranked{222, " -  Unfranked div "};
constexpr Kind kTrust{225, " -  Trust distribution"};

// Appends one posting: the audit entry (bank debited, income credited), then the income line
// and the bank line.
void post(std::string& auditList, std::string& cashBook, const std::string& dateKey,
          std::int32_t bank, const Kind& kind, rt::Currency amount, const std::string& code) {
  const std::string particulars = code + kind.text;
  core::AuditListEntry audit;
  audit.TransDate = dateKey;
  audit.Reference = "Cfm";
  audit.Amount = amount;
  audit.DebitAccount = rt::Currency::fromInt(bank);
  audit.CreditAccount = rt::Currency::fromInt(kind.account);
  audit.Particulars = particulars;
  auditList += audit.write();

  core::CashBookLine income;
  income.Account = kind.account;
  income.TransDate = dateKey;
  income.Reference = "Cfm";
  income.Amount = -amount;
  income.Particulars = particulars;
  income.ContraAccount = bank;
  core::CashBookLine banked = income;
  banked.Account = bank;
  banked.Amount = amount;
  banked.ContraAccount = kind.account;
  cashBook += income.write();
  cashBook += banked.write();
}

// The file's bytes with any partial record at its end cut off, so that appended records start
// on a record boundary.
std::string wholeRecords(const std::string& path, std::size_t length) {
  if (!files::fileIsThere(path)) return {};
  std::string bytes = files::readFile(path);
  bytes.resize(bytes.size() / length * length);
  return bytes;
}

// Confirms and posts the lines of one portfolio; answers false when none was written.
bool savePortfolio(const core::State& state, const std::string& portfolio,
                   const std::vector<const Confirmation*>& lines, ConfirmOutcome& outcome) {
  const std::string divPath = portfolioFile(state, portfolio, ".Div");
  const std::string cbPath = portfolioFile(state, portfolio, ".CB");
  const std::string alPath = portfolioFile(state, portfolio, ".AL");
  // What an earlier save left unfinished is settled before the three files are read.
  const files::SaveScope scope({divPath, alPath, cbPath});
  if (!(files::fileIsThere(divPath) && files::fileSize(divPath) > 0)) {
    for (const Confirmation* c : lines)
      outcome.skipped.push_back(DescribeDividend(c->listed) + ": its dividend file is gone");
    return false;
  }
  std::string dividends = files::readFile(divPath);
  std::string cashBook = wholeRecords(cbPath, core::CashBookLine::kLength);
  std::string auditList = wholeRecords(alPath, core::AuditListEntry::kLength);
  const auto count = static_cast<std::int64_t>(dividends.size() / D::kLength);
  bool any = false;
  for (const Confirmation* c : lines) {
    const UnconfirmedDividend& listed = c->listed;
    if (listed.record < 1 || listed.record > count) {
      outcome.skipped.push_back(DescribeDividend(listed) + ": no longer in its dividend file");
      continue;
    }
    if (!IsPostableBank(c->bank)) {
      outcome.skipped.push_back(DescribeDividend(listed) + ": no bank account from 101 to 199");
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(listed.record - 1) * D::kLength;
    const D r = D::read(std::string_view(dividends).substr(at, D::kLength));
    if (rt::trim(r.Unconfirmed) != "Y" || rt::upper(rt::trim(r.Code)) != rt::upper(listed.code) ||
        r.DivDate != listed.dateKey) {
      outcome.skipped.push_back(DescribeDividend(listed) + ": no longer unconfirmed");
      continue;
    }
    std::string bank = rt::trim(c->bank).substr(0, kBankWidth);
    bank.resize(kBankWidth, ' ');
    dividends.replace(at + kBankOffset, kBankWidth, bank);
    dividends[at + kUnconfirmedOffset] = ' ';
    const auto account = static_cast<std::int32_t>(rt::val(c->bank));
    const std::string code = rt::upper(rt::trim(r.Code));
    rt::Currency trust;
    for (const rt::Currency& a : r.ExtendedAmounts) trust = trust + a;
    for (const auto& [kind, amount] :
         {std::pair{kFranked, r.Franked}, std::pair{kUnfranked, r.Unfranked},
          std::pair{kTrust, trust}})
      if (amount > rt::Currency())
        post(auditList, cashBook, r.DivDate, account, kind, amount, code);
    core::SortCashBookBytes(cashBook);
    any = true;
  }
  if (!any) return false;
  files::writeFilesAtomic({{divPath, dividends}, {alPath, auditList}, {cbPath, cashBook}});
  return true;
}

}  // namespace

std::vector<UnconfirmedDividend> ListUnconfirmed(const core::State& state,
                                                 const std::vector<std::string>& portfolios,
                                                 core::ErrorHost& errors) {
  std::vector<UnconfirmedDividend> lines;
  bool headingsUnread = false;
  for (const std::string& name : portfolios) {
    const std::string portfolio = rt::trim(name);
    if (portfolio.empty()) continue;
    const std::string path = portfolioFile(state, portfolio, ".Div");
    std::string bytes;
    try {
      bytes = core::ReadIfPresent(path);
    } catch (...) {
      // A portfolio whose dividends cannot be read is told, never taken for one with none.
      bool ok = true;
      core::ShowError(errors, ok);
      continue;
    }
    bool flagsRead = false;
    std::array<bool, 10> included{};
    for (std::size_t at = 0; at + D::kLength <= bytes.size(); at += D::kLength) {
      const D r = D::read(std::string_view(bytes).substr(at, D::kLength));
      if (rt::trim(r.Unconfirmed) != "Y") continue;
      if (!flagsRead) {
        try {
          included = includedAmounts(state, portfolio);
        } catch (...) {
          // Every portfolio reads the one file: its failure is told once.
          bool ok = true;
          if (!headingsUnread) core::ShowError(errors, ok);
          headingsUnread = true;
          break;
        }
        flagsRead = true;
      }
      UnconfirmedDividend d;
      d.portfolio = portfolio;
      d.record = static_cast<std::int64_t>(at / D::kLength) + 1;
      d.code = rt::trim(r.Code);
      d.dateKey = r.DivDate;
      d.amount = r.Franked + r.Unfranked - r.WithholdingTax;
      for (std::size_t i = 0; i < included.size(); ++i)
        if (included[i]) d.amount = d.amount + r.ExtendedAmounts[i];
      d.bank = rt::trim(r.BankNo);
      lines.push_back(std::move(d));
    }
  }
  return lines;
}

std::string DescribeDividend(const UnconfirmedDividend& d) {
  return d.code + " of " + d.dateKey.substr(6, 2) + "/" + d.dateKey.substr(4, 2) + "/" +
         d.dateKey.substr(0, 4) + " in " + d.portfolio;
}

bool IsPostableBank(const std::string& bank) {
  const std::string b = rt::trim(bank);
  if (b.empty() || !std::all_of(b.begin(), b.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const double n = core::ValOrInfinity(b);  // hundreds of digits are past every bank
  return n >= 101 && n <= 199;
}

ConfirmOutcome SaveConfirmations(core::State& state, const std::vector<Confirmation>& lines) {
  // Writes beyond one portfolio (it confirms dividends in every portfolio that has them): no bound
  // of a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  ConfirmOutcome outcome;
  // Portfolios in the order their first line comes, each with its lines in grid order.
  std::vector<std::pair<std::string, std::vector<const Confirmation*>>> byPortfolio;
  for (const Confirmation& c : lines) {
    const std::string name = rt::trim(c.listed.portfolio);
    auto it = std::find_if(byPortfolio.begin(), byPortfolio.end(),
                           [&](const auto& p) { return rt::upper(p.first) == rt::upper(name); });
    if (it == byPortfolio.end()) it = byPortfolio.insert(byPortfolio.end(), {name, {}});
    it->second.push_back(&c);
  }
  std::vector<services::PortfolioLock> locks;
  for (const auto& [name, portfolioLines] : byPortfolio) {
    try {
      locks.emplace_back(state, name);
    } catch (const rt::Error& e) {
      outcome.failed.push_back(name + ": " + e.what());
      return outcome;
    }
    if (locks.back().refused()) {
      outcome.heldPortfolio = name;
      outcome.holder = locks.back().holder();
      return outcome;
    }
  }
  for (const auto& [name, portfolioLines] : byPortfolio) {
    try {
      if (savePortfolio(state, name, portfolioLines, outcome)) outcome.saved.push_back(name);
    } catch (const files::SaveProblem& e) {
      // Past its commit point the portfolio's confirmations are made; the rest of its files
      // are put in place when the folder is next used.
      if (e.unfinished()) {
        outcome.saved.push_back(name);
        outcome.unfinished.push_back(e.description());
      } else {
        outcome.failed.push_back(name + ": " + e.what());
      }
    } catch (const rt::Error& e) {
      outcome.failed.push_back(name + ": " + e.what());
    }
  }
  return outcome;
}

std::string ConfirmOutcomeMessage(const ConfirmOutcome& outcome) {
  if (!outcome.heldPortfolio.empty())
    return "Cannot start this process \r\n" + outcome.heldPortfolio +
           " is currently being used by " + outcome.holder + "\r\n Try again later.";
  std::string text;
  if (!outcome.skipped.empty()) {
    text += "Not confirmed:";
    for (const std::string& s : outcome.skipped) text += "\r\n" + s;
  }
  if (!outcome.failed.empty()) {
    text += std::string(text.empty() ? "" : "\r\n") + "Could not be written:";
    for (const std::string& s : outcome.failed) text += "\r\n" + s;
    // Beside what was not written, what was.
    if (!outcome.saved.empty()) {
      std::string names;
      for (const std::string& s : outcome.saved) names += (names.empty() ? "" : ", ") + s;
      text = "Written: " + names + "\r\n" + text;
    }
  }
  for (const std::string& s : outcome.unfinished)
    text += std::string(text.empty() ? "" : "\r\n") + s;
  return text;
}

}  // namespace upkeep
