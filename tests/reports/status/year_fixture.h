#pragma once
// The cash-book portfolio "Y08" of the yearly statement tests: a chart of accounts, a cash book
// of 128-byte lines in account and date order with their running balances, one purchase of BHP
// and five price files, for the year ending 30 June 2008.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "framework/trading_image.h"
#include "platform/files/temp_folder.h"
#include "platform/runtime/currency.h"

namespace status_test {

// One cash-book line as stored.
struct BookLine {
  std::int32_t account;
  std::string date;
  double amount, balance;
  std::int32_t contra;
};

inline std::string BookImage(const std::vector<BookLine>& lines) {
  std::string bytes;
  for (const BookLine& l : lines) {
    core::CashBookLine r;
    r.Account = l.account;
    r.TransDate = l.date;
    r.Reference = "REF";
    r.Amount = rt::Currency::fromDouble(l.amount);
    r.Balance = rt::Currency::fromDouble(l.balance);
    r.Particulars = "entry";
    r.Reconciled = " ";
    r.ContraAccount = l.contra;
    bytes += r.write();
  }
  return bytes;
}

// The Y08 cash book written out line by line; the balances worked out by hand.
inline std::vector<BookLine> Y08Lines() {
  return {
      {101, "20070601", 10000, 10000, 210},   {101, "20070630", 50, 10050, 250},
      {101, "20070815", 250, 10300, 300},     {101, "20070915", 700, 11000, 220},
      {101, "20071001", -522, 10478, 530},    {101, "20080110", -330, 10148, 410},
      {101, "20080315", 800, 10948, 220},     {101, "20080630", 120, 11068, 250},
      {210, "20070601", -10000, -10000, 101}, {220, "20070915", -700, -700, 101},
      {220, "20080315", -800, -1500, 101},    {250, "20070630", -50, -50, 101},
      {250, "20080630", -120, -170, 101},     {300, "20070815", -250, -250, 101},
      {410, "20080110", 330, 330, 101},       {530, "20071001", 522, 522, 101},
  };
}

// An entry of the cases that add to the book: `amount` debited to `debit`, credited to `credit`.
struct Entry {
  std::string date;
  std::int32_t debit, credit;
  double amount;
};

// The lines of the entries put in account and date order (same-day lines as entered) with each
// account's running balance, as the cash book keeps them.
inline std::vector<BookLine> WithEntries(std::vector<BookLine> lines,
                                         const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    lines.push_back({e.debit, e.date, e.amount, 0, e.credit});
    lines.push_back({e.credit, e.date, -e.amount, 0, e.debit});
  }
  std::stable_sort(lines.begin(), lines.end(), [](const BookLine& a, const BookLine& b) {
    return a.account != b.account ? a.account < b.account : a.date < b.date;
  });
  double balance = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n == 0 || lines[n].account != lines[n - 1].account) balance = 0;
    balance += lines[n].amount;
    lines[n].balance = balance;
  }
  return lines;
}

inline const char* kY08Chart =
    "100,H,Cash at Bank\r\n101,A,Cheque Account\r\n200,H,Income\r\n210,L,Loan\r\n"
    "220,I,Franked Dividends\r\n222,I,Unfranked Dividends\r\n224,E,Withholding Tax\r\n"
    "225,I,Trust Distributions\r\n230,I,Share Sales\r\n250,I,Interest\r\n300,I,Other Income\r\n"
    "400,H,Expenses\r\n410,E,Accounting Fees\r\n530,A,Share Purchases\r\n";

// BHP: 250 units bought on 1/10/07 at 2.00 with 20.00 costs and 2.00 GST, 522.00 in all.
inline std::string Y08Trading() {
  reports_test::Lot bhp;
  bhp.code = "BHP";
  bhp.buyDate = "20071001";
  bhp.units = 250;
  bhp.buyPrice = 2;
  bhp.buyCosts = 20;
  bhp.buyGst = 2;
  bhp.buyTotal = 522;
  bhp.buyAuc = 2.088f;
  return reports_test::image(bhp);
}

// The price files of the period dates: 30/06/2007 is a Saturday and 30/09/2007 a Sunday, so
// their Fridays' files stand in.
inline std::vector<std::pair<std::string, std::string>> Y08Prices() {
  return {{"29Jun07.mv", "BHP,2.10\r\n"},
          {"28Sep07.mv", "BHP,2.00\r\n"},
          {"31Dec07.mv", "BHP,2.40\r\n"},
          {"31Mar08.mv", "BHP,2.20\r\n"},
          {"30Jun08.mv", "BHP,2.64\r\n"}};
}

// Writes the whole portfolio: data folder files and the price files.
inline void WriteY08(const std::filesystem::path& data, const std::filesystem::path& values) {
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(values);
  files_test::writeBytes(data / "Y08.Coa", kY08Chart);
  files_test::writeBytes(data / "Y08.CB", BookImage(Y08Lines()));
  files_test::writeBytes(data / "Y08.Equ", Y08Trading());
  for (const auto& [name, text] : Y08Prices()) files_test::writeBytes(values / name, text);
}

}  // namespace status_test
