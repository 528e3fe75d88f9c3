#pragma once
// The brief options reports in the options window's grid: every transaction in one line of
// eight columns with its contract value counted in or out, in the stored code order with each
// code's gain or loss, or in contract-date order with a running total.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "txnlist/list_model.h"

namespace core {
struct State;
}
namespace ui {
class Grid;
}

namespace options {

enum class BriefOrder { Code, Date };

// The window caption of each report.
const char* BriefCaption(BriefOrder order);

// The record numbers of the live records (not "X") of `bytes` in contract-date order: the
// 35-character key of date, code, link digits and type compared as text (a link 10 before 9),
// by the system's gap sort.
std::vector<std::int64_t> DateOrder(const std::string& bytes);

struct BriefLoad {
  std::int64_t records = 0;  // live records in the file
  std::int64_t listed = 0;
};

// Fills the grid (8 columns, row 1 blank under the heading strip, one row a transaction, the
// report's blank rows) from the options file's bytes. Records marked "X" are never listed.
// `progressOver` is told how many records the report reads (the whole file in code order; in
// date order the records not marked "X", which are all its work copy holds) and answers what
// hears the number of each record as it is read: its number in the file or in date order.
BriefLoad FillBriefReport(
    ui::Grid& grid, const std::string& bytes, BriefOrder order, const txnlist::ListFilter& filter,
    core::State& state,
    const std::function<txnlist::RecordProgress(std::int64_t)>& progressOver = {});

// The particulars of a transaction, as column 4 shows them.
std::string BriefParticulars(const std::string& code, const std::string& type,
                             const std::string& contracts, const std::string& strike,
                             const std::string& expiry);

}  // namespace options
