#pragma once
// The by-broker list: the lots of the broker-sorted work file, one row a lot, a group at each
// change of broker slot under a heading row with the slot's H.I.N and the broker's company,
// a " Total:" row after each group and "TOTALS" at the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/brokers.h"
#include "lists/hin.h"

namespace selective {

struct ListRun;

// The H.I.N list and the brokers file as one build reads them.
struct BrokerNames {
  lists::HinSlots slots{};
  std::vector<lists::BrokerDetails> brokers;
  // The H.I.N of a lot's slot and the company of the broker whose code it holds; a blank or
  // unknown slot, or a slot without a broker code, finds no broker ("No Broker Details"):
  // a blank code is never matched against a brokers line that lacks one.
  std::string hin(const std::string& brokerNo) const;
  std::string company(const std::string& brokerNo) const;
};

// Appends the rows of the work file's bytes to the run's trading grid and finishes its look.
// Records marked "X" are passed over. Answers the lots listed.
std::int64_t FillBrokerList(ListRun& run, std::string_view lots, const BrokerNames& names);

// Reads the run's trading work file, the portfolio's H.I.N list and "brokers.dat" once each,
// sets TradingRecordCount, says once per window when there are no lots, and fills the list; a
// failure is reported and the rows written so far stay.
void LoadTradingByBroker(ListRun& run);

}  // namespace selective
