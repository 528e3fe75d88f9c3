#pragma once
// Larger transaction files for the clearance's kill tests and benchmarks, made from the record
// types: codes in the files' sorted order, as a portfolio's files are after any save. The
// range they are made for is 1/7/2003 - 30/6/2004.
#include <cstdint>
#include <random>
#include <string>

#include "core/records.h"
#include "maintenance/clearance.h"

namespace clearance_fixtures {

inline const maintenance::ClearRange& range() {
  static const maintenance::ClearRange r = maintenance::MakeClearRange("20030701", "20040630");
  return r;
}

inline std::string code(int i) {
  return std::string{char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
}

inline std::string day(std::mt19937& random, int year) {
  return std::to_string(year * 10000 + (1 + int(random() % 12)) * 100 + 1 + int(random() % 28));
}

// n lots, soldPercent of them sold in the range, the others held; a few lots a purchase day.
inline std::string equities(int n, int soldPercent) {
  std::mt19937 random(n);
  std::string bytes;
  bytes.reserve(std::size_t(n) * core::TradingRecord::kLength);
  core::TradingRecord r;
  r.FormatMark = "8";
  r.Units = rt::Currency::fromInt(100);
  int lot = 0;
  for (int c = 0; lot < n; ++c) {
    r.Code = code(c);
    for (int d = 0; d < 10 && lot < n; ++d) {
      r.BuyDate = std::to_string(19940101 + d * 10000 + c % 6 * 100);
      for (int k = 1; k <= 10 && lot < n; ++k, ++lot) {
        const bool sold = int(random() % 100) < soldPercent;
        r.TransType = sold ? "S" : "B";
        r.TransNo = static_cast<std::int16_t>(k);
        r.SellDate = sold ? day(random, 2003 + int(random() % 2)) : "";
        if (sold && r.SellDate < "20030701") r.SellDate = "20030815";
        if (sold && r.SellDate > "20040630") r.SellDate = "20040315";
        r.Memo = "lot " + std::to_string(lot);
        bytes += r.write();
      }
    }
  }
  return bytes;
}

inline std::string dividends(int n) {
  std::mt19937 random(n);
  std::string bytes;
  core::DividendRecord r;
  r.Status = " ";
  r.DivType = "D";
  r.FormatMark = "8";
  for (int i = 0; i < n; ++i) {
    r.Code = code(i / 20);
    r.DivDate = std::to_string(20000101 + i % 20 * 2500);
    r.Franked = rt::Currency::fromInt(10 + i % 90);
    bytes += r.write();
  }
  return bytes;
}

// n records: bought calls, half of them closed by a sale in the range (some in part).
inline std::string options(int n) {
  std::string bytes;
  core::OptionRecord o;
  o.Status = " ";
  o.FormatMark = "7";
  o.UnitsPerContract = rt::Currency::fromInt(1000);
  o.ContractPrice = rt::Currency::fromInt(2);
  o.AvgContractCost = 2.5f;
  for (int i = 0; i + 1 < n; i += 2) {
    const bool part = i % 6 == 0;
    o.OptCode = code(i / 40) + "KO1";
    o.ContractDate = "20031001";
    o.OptType = "CB";
    o.ContractNo = "C" + std::to_string(i);
    o.OrigContractNo = "";
    o.Contracts = rt::Currency::fromInt(10);
    o.OpenContracts = rt::Currency::fromInt(part ? 4 : 0);
    o.TotalAmount = rt::Currency::fromInt(25);
    o.LinkNo = 1;
    bytes += o.write();
    o.ContractDate = "20040301";
    o.OptType = "CS";
    o.ContractNo = "S" + std::to_string(i);
    o.OrigContractNo = "C" + std::to_string(i);
    o.Contracts = rt::Currency::fromInt(part ? 6 : 10);
    o.OpenContracts = rt::Currency();
    o.LinkNo = 2;
    bytes += o.write();
  }
  return bytes;
}

// n records over codes of twenty records each: deposits, interest and withdrawals over four
// years, half of them in the range.
inline std::string deposits(int n) {
  std::string bytes;
  core::DepositRecord d;
  d.Status = " ";
  d.FormatMark = "8";
  for (int i = 0; i < n; ++i) {
    d.DepositCode = code(i / 20);
    d.TransDate = std::to_string(20020101 + i % 20 / 5 * 10000 + i % 5 * 200);
    d.DepType = i % 2 ? "I" : "C";
    d.Deposit = rt::Currency::fromInt(i % 2 ? 0 : 1000);
    d.Interest = rt::Currency::fromInt(i % 2 ? 50 : 0);
    d.InterestRate = 5.5f;
    d.PeriodMonths = 12;
    bytes += d.write();
  }
  return bytes;
}

// n records over properties of ten records each: a purchase, expenses and rents, some sold.
inline std::string property(int n) {
  std::string bytes;
  core::PropertyRecord p;
  p.Status = " ";
  p.FormatMark = "8";
  for (int i = 0; i < n; ++i) {
    const int k = i % 10;
    p.PropertyCode = code(i / 10);
    p.TransDate = std::to_string(20030801 + k * 100);
    p.ProType = k == 0 ? "A" : k == 9 && i / 10 % 3 == 0 ? "X" : k % 2 ? "E" : "R";
    p.Details = k == 0 ? "Purchase" : "Item " + std::to_string(k);
    p.Purchase = rt::Currency::fromInt(k == 0 ? 300000 : 0);
    p.Loan = rt::Currency::fromInt(k == 0 ? 100000 : 0);
    p.Expenses = rt::Currency::fromInt(k % 2 ? 100 : 0);
    p.Income = rt::Currency::fromInt(k % 2 ? 0 : 200);
    bytes += p.write();
  }
  return bytes;
}

inline std::string make(maintenance::ClearKind kind, int n) {
  switch (kind) {
    case maintenance::ClearKind::Equities: return equities(n, 40);
    case maintenance::ClearKind::Dividends: return dividends(n);
    case maintenance::ClearKind::Options: return options(n);
    case maintenance::ClearKind::Deposits: return deposits(n);
    case maintenance::ClearKind::Property: return property(n);
  }
  return {};
}

}  // namespace clearance_fixtures
