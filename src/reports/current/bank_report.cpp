#include "reports/current/bank_report.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/damage.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/records.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/strings.h"
#include "reports/current/equity_status.h"

namespace reports {

namespace {

constexpr std::string_view kMoney = "########.00";
constexpr std::string_view kAmount = "########.00 ;(########.00)";
constexpr int kSubHeadings = 3, kBodyText = 5, kSubTotals = 6, kOverallTotals = 7;

// One bank as the report lists it.
struct Bank {
  int number = 0;
  std::string label;
  rt::Currency balance;
};

// Thrown with the message naming a statement's items whose amounts no window could have
// written: the report is not made from them.
struct DamagedItems {
  std::string message;
};

// Credits less debits over the whole items of the statement `fileName`; every item counts,
// whatever its date or mark.
rt::Currency balanceOf(const std::string& items, std::string_view fileName) {
  rt::Currency balance;
  std::vector<core::Damage> damage;
  constexpr std::size_t kLength = core::BankItemRecord::kLength;
  for (std::size_t at = 0; at + kLength <= items.size(); at += kLength) {
    const auto item = core::BankItemRecord::read(std::string_view(items).substr(at, kLength));
    if (core::SoundAmount(item.Credit) && core::SoundAmount(item.Debit))
      balance += item.Credit - item.Debit;
    else core::NoteDamage(damage, static_cast<std::int64_t>(at / kLength) + 1, core::kAmountDamage);
  }
  if (!damage.empty())
    throw DamagedItems{core::DamageMessage(
        fileName, damage,
        "The bank report cannot be made from them: type their amounts afresh in the bank "
        "statement, or delete their rows.")};
  return balance;
}

std::vector<core::BankListRecord> bankList(const std::string& bytes, std::size_t limit) {
  constexpr std::size_t kLength = core::BankListRecord::kLength;
  std::vector<core::BankListRecord> list;
  for (std::size_t at = 0; at + kLength <= bytes.size() && list.size() < limit; at += kLength)
    list.push_back(core::BankListRecord::read(std::string_view(bytes).substr(at, kLength)));
  return list;
}

// The statement of bank n, or nothing when it is not there (the bank then has no row).
std::optional<std::string> statement(const std::string& path) {
  if (!files::fileIsThere(path) && !files::folderExists(path)) return std::nullopt;
  return files::readFile(path);
}

// The shared accounts: every bank of the list up to BankCount whose statement exists.
std::vector<Bank> sharedBanks(const core::State& s) {
  const std::string folder = s.PortfolioDataFolder;
  const auto list = bankList(core::SharedList::Banks(s).read(),
                             static_cast<std::size_t>(std::max(0, s.BankCount)));
  std::vector<Bank> banks;
  for (std::size_t i = 1; i <= list.size(); ++i) {
    const std::string name = "Bank" + std::to_string(i) + ".Dat";
    const auto items = statement(folder + name);
    if (!items) continue;
    const auto& r = list[i - 1];
    banks.push_back({static_cast<int>(i), rt::trim(r.AccountName) + "   " + rt::trim(r.AccountType),
                     balanceOf(*items, name)});
  }
  return banks;
}

// The open portfolio's accounts: the banks named from the first defined record of its list on,
// with a balance other than 0. `listed` tells whether the list holds any record, `defined`
// whether any of them is in use.
std::vector<Bank> portfolioBanks(const core::State& s, const std::string& portfolio, bool& listed,
                                 bool& defined) {
  const std::string base = s.PortfolioDataFolder + portfolio;
  // Whether the list holds records is its own matter; the count only limits the names read.
  const std::string bytes = core::ReadIfPresent(base + ".BNK");
  listed = !bankList(bytes, 1).empty();
  const auto list = bankList(bytes, static_cast<std::size_t>(std::max(0, s.BankCount)));
  defined = false;
  std::vector<std::string> names(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& r = list[i];
    const std::string name = rt::trim(r.AccountName);
    defined = defined || !rt::trim(r.AccountNo).empty() || !name.empty() ||
              !rt::trim(r.AccountType).empty();
    if (defined) names[i] = name.empty() ? "a/c name unknown" : name;
  }
  std::vector<Bank> banks;
  if (!defined) return banks;
  for (std::size_t i = 1; i <= names.size(); ++i) {
    if (names[i - 1].empty()) continue;
    const std::string name = portfolio + ".b" + std::to_string(i);
    const auto items = statement(s.PortfolioDataFolder + name);
    if (!items) continue;
    const rt::Currency balance = balanceOf(*items, name);
    if (balance.isZero()) continue;
    banks.push_back({static_cast<int>(i), names[i - 1] + "   ", balance});
  }
  return banks;
}

void redWhenNegative(const core::State& s, ui::Grid& grid, int row, rt::Currency amount,
                     int element) {
  if (amount >= rt::Currency{}) return;
  grid.SetSelection(row, 3, row, 3);
  AdjFnt(s, grid, element, kLossRed);
}

rt::Currency layBanks(const core::State& s, ui::Grid& grid, const std::vector<Bank>& banks) {
  rt::Currency total;
  for (const Bank& b : banks) {
    const int row = grid.maxRow() + 1;
    grid.setMaxRow(row);
    FormatRow(s, grid, row, kBodyText);
    grid.setTextRC(row, 1, b.label);
    grid.setTextRC(row, 2, " " + std::to_string(b.number));
    grid.setTextRC(row, 3, rt::format(b.balance, kAmount));
    redWhenNegative(s, grid, row, b.balance, kBodyText);
    total += b.balance;
  }
  return total;
}

}  // namespace

BankReport ShowBanks(const core::State& s, core::ErrorHost& errors, ui::Grid& grid) {
  BankReport out;
  if (s.CashBookMode != 0) return out;
  const bool shared = s.LimitBanks != 0;
  const std::string portfolio = rt::trim(s.CurrentPortfolio);
  std::vector<Bank> banks;
  bool listed = false, defined = false;
  try {
    if (shared) banks = sharedBanks(s);
    else banks = portfolioBanks(s, portfolio, listed, defined);
  } catch (const DamagedItems& damaged) {
    errors.showMessage(damaged.message, "Bank Report");
    out.failed = true;
    return out;
  } catch (...) {
    bool ok = true;
    core::ShowError(errors, ok);
    out.failed = true;
    return out;
  }

  if (shared) {
    const rt::Currency total = layBanks(s, grid, banks);
    if (total.isZero()) return out;
    const int row = grid.maxRow() + 2;
    grid.setMaxRow(row);
    FormatRow(s, grid, row, kOverallTotals);
    grid.setTextRC(row, 1, "Total - All Portfolios");
    grid.setTextRC(row, 3, rt::format(total, kAmount));
    redWhenNegative(s, grid, row, total, kOverallTotals);
    return out;
  }

  if (!listed) return out;
  grid.setColText(1, portfolio);
  grid.setTextRC(1, 1, "Bank Accounts");
  FormatRow(s, grid, 1, kSubHeadings);
  grid.setMaxRow(grid.maxRow() + 1);
  if (!defined) return out;
  const rt::Currency total = layBanks(s, grid, banks);
  const int row = grid.maxRow() + 2;
  grid.setMaxRow(row);
  FormatRow(s, grid, row, kSubTotals);
  grid.setTextRC(row, 1, "Total");
  grid.setTextRC(row, 2, "Bank Accounts");
  grid.setTextRC(row, 3, rt::format(total, kMoney));
  redWhenNegative(s, grid, row, total, kSubTotals);
  return out;
}

}  // namespace reports
