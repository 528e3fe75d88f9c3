#include "reports/current/transaction_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>

#include "core/dates_numbers.h"
#include "core/errors.h"
#include "core/filetests.h"
#include "core/lookups.h"
#include "core/records.h"
#include "core/state.h"
#include "framework/report_format.h"
#include "platform/files/fileops.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/numformat.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "reports/current/equity_status.h"

namespace reports {

namespace {

constexpr int kSubHeadings = 3, kBodyText = 5, kSubTotals = 6;
constexpr int kColumns = 12;
constexpr int kLeft = 2, kCentre = 3, kRight = 4, kTop = 1;
constexpr std::string_view kCosts = "#######.00#";
constexpr std::string_view kAmount = "########.00";

using Cells = std::array<std::string, kColumns>;

// A date key as the number the period compares: a blank or unreadable date is 0.
std::int64_t dateNumber(const std::string& key) {
  return static_cast<std::int64_t>(rt::val(rt::trim(key)));
}

// A fixed-point quantity in plain decimal form: no separators, no trailing zero decimals.
std::string plain(rt::Currency value) {
  const std::int64_t raw = value.raw();
  const std::uint64_t magnitude = raw < 0 ? 0 - static_cast<std::uint64_t>(raw)
                                          : static_cast<std::uint64_t>(raw);
  std::string text = std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(magnitude % 10000);
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return raw < 0 ? "-" + text : text;
}

// The units as FormatQty shows them, read back: what the row shows and the holding adds.
rt::Currency shownUnits(rt::Currency units) {
  const std::string shown = core::FormatQty(units);
  return shown.empty() ? rt::Currency{} : rt::Currency::fromDouble(rt::val(shown));
}

std::string blankIfZero(rt::Currency value, std::string_view pattern) {
  return value.isZero() ? std::string() : rt::format(value, pattern);
}

const rt::Currency kGstCap = rt::Currency::fromInt(300);

class Builder {
 public:
  Builder(const core::State& state, ui::Grid& grid, bool firstBuild, TransactionReport& out)
      : s_(state), grid_(grid), firstBuild_(firstBuild), out_(out) {}

  void run(const std::vector<std::string_view>& lots, const core::CodesList& codes,
           const std::string& path) {
    codes_ = &codes;
    const int top = grid_.maxRow();
    FormatRow(s_, grid_, top, kSubHeadings);
    out_.dateKeys.assign(static_cast<std::size_t>(top), std::string());
    if (lots.empty()) {
      grid_.setTextRC(top, 2, " No Trading data in file " + path);
      return;
    }
    const bool all = s_.AllTransactions;
    const std::int64_t start = dateNumber(s_.ReportStartDate), end = dateNumber(s_.ReportEndDate);
    const auto inPeriod = [&](const std::string& key) {
      const std::int64_t d = dateNumber(key);
      return all || (start <= d && d <= end);
    };
    try {
      layAll(lots, inPeriod);
    } catch (...) {
      // What was laid before the failure stays in the grid to be read; the group in progress
      // gets no total, as its holding is what could not be worked out.
      place(top);
      throw;
    }
    endGroup(groupCode_);
    place(top);
  }

 private:
  template <class InPeriod>
  void layAll(const std::vector<std::string_view>& lots, const InPeriod& inPeriod) {
    for (const std::string_view bytes : lots) {
      const core::TradingRecord r = core::TradingRecord::read(bytes);
      const std::string type = r.TransType;
      bool buyRow = false, sellRow = false;
      if (type == "B" || type == "1" || type == "2" || type == "3") {
        if (!inPeriod(r.BuyDate)) continue;
        buyRow = true;
      } else if (type == "S") {
        buyRow = inPeriod(r.BuyDate);
        sellRow = inPeriod(r.SellDate);
        if (!buyRow && !sellRow) continue;
      }
      const std::string code = rt::trim(r.Code);
      if (groupOpen_ && code != groupCode_) endGroup(code);
      if (type == "M") continue;
      groupOpen_ = true;
      if (buyRow) lay(r, code, false);
      if (sellRow) lay(r, code, true);
    }
  }

  enum class Kind { Buy, Sell, Total };
  struct Pending {
    Kind kind;
    Cells cells;
    std::string key;
    bool lossesMarked = false;  // a sell row's cells in red, once its units are counted
  };

  // The rows go in from row `top` on (the row already there first), the grid grown once.
  void place(int top) {
    if (rows_.empty()) return;
    grid_.setMaxRow(top + static_cast<int>(rows_.size()) - 1);
    out_.dateKeys.resize(static_cast<std::size_t>(grid_.maxRow()));
    // Rows of one kind take their font in one call. Each row's height, texts and losses come
    // once every row has its font, which leaves them as styling row by row did.
    auto elementOf = [](const Pending& p) {
      return p.kind == Kind::Total ? kSubTotals : kBodyText;
    };
    RowStyles styles(s_);
    for (std::size_t i = 0; i < rows_.size();) {
      const int element = elementOf(rows_[i]);
      std::size_t j = i + 1;
      while (j < rows_.size() && elementOf(rows_[j]) == element) ++j;
      FormatRows(grid_, top + static_cast<int>(i), top + static_cast<int>(j) - 1,
                 styles.style(element));
      i = j;
    }
    int row = top;
    for (Pending& p : rows_) {
      if (p.kind == Kind::Total && firstBuild_)
        grid_.setRowHeight(row, static_cast<int>(rt::roundEven(grid_.rowHeight(row) * 1.5)));
      for (int col = 1; col <= kColumns; ++col)
        if (!p.cells[col - 1].empty()) grid_.setTextRC(row, col, std::move(p.cells[col - 1]));
      if (p.lossesMarked) {
        for (const int col : {3, 7, 10}) {
          grid_.SetSelection(row, col, row, col);
          AdjFnt(s_, grid_, kBodyText, kLossRed);
        }
      }
      out_.dateKeys[static_cast<std::size_t>(row - 1)] = std::move(p.key);
      ++row;
    }
    // The selection where styling the last row, and then its losses, left it.
    if (!rows_.back().lossesMarked) grid_.SetSelection(row - 1, 1, row - 1, grid_.maxCol());
  }

  void lay(const core::TradingRecord& r, const std::string& code, bool sell) {
    groupHasRows_ = true;
    groupCode_ = code;
    const bool instalments = !sell && (r.TransType == "2" || r.TransType == "3");
    rt::Currency costs = sell ? r.SellCosts : r.BuyCosts;
    rt::Currency gst = sell ? r.SellGST : r.BuyGST;
    std::string price;
    if (sell) {
      price = rt::format(r.SellPrice, s_.PriceFormat);
    } else if (instalments) {
      const float sum = r.BuyPrice + r.Inst2Price + r.Inst3Price;
      price = rt::format(rt::roundEven(static_cast<double>(sum), 4), s_.PriceFormat);
      costs = r.BuyCosts + r.Inst2Costs + r.Inst3Costs;
      gst = r.BuyGST + r.Inst2GST + r.Inst3GST;
    } else {
      price = rt::format(static_cast<double>(r.BuyPrice), s_.PriceFormat);
    }
    if (!instalments && gst > kGstCap) gst = rt::Currency{};
    const rt::Currency units = shownUnits(r.Units);
    const std::string& key = sell ? r.SellDate : r.BuyDate;
    Cells cells = {code,
                   std::string(codes_->StoredName(code)),
                   sell ? "Sell" : "Buy",
                   core::ShortDate(key),
                   rt::trim(r.CertNo),
                   price,
                   units.isZero() ? std::string() : plain(units),
                   blankIfZero(costs, kCosts),
                   blankIfZero(gst, kAmount),
                   rt::format(sell ? r.SellTotal : r.BuyTotal, kAmount),
                   sell ? core::ShortDate(r.BuyDate) : std::string(),
                   sell ? rt::format(r.BuyTotal, kAmount) : std::string()};
    rows_.push_back({sell ? Kind::Sell : Kind::Buy, std::move(cells), key, false});
    if (sell) net_ -= units;
    else net_ += units;
    rows_.back().lossesMarked = sell;
  }

  void endGroup(const std::string& nextCode) {
    if (groupHasRows_) {
      Pending total{Kind::Total, {}, {}, false};
      total.cells[0] = "Total";
      total.cells[1] = "Holding";
      total.cells[6] = plain(net_);
      rows_.push_back(std::move(total));
    }
    groupCode_ = nextCode;
    groupHasRows_ = false;
    net_ = rt::Currency{};
  }

  const core::State& s_;
  ui::Grid& grid_;
  bool firstBuild_;
  TransactionReport& out_;
  const core::CodesList* codes_ = nullptr;
  std::string groupCode_;
  bool groupOpen_ = false, groupHasRows_ = false;
  // Held in small blocks, not one that grows: the rows of a large report would make a block
  // past the size the allocator keeps for reuse, taken fresh from the system at every run and
  // costing more than the report doubled.
  std::deque<Pending> rows_;
  rt::Currency net_;
};

// One buy or sell row of the report, as the re-lay carries it.
struct Line {
  Cells cells;
  std::string key;
  std::int64_t date = 0;  // the key as the sort compares it
};

rt::Currency leadingNumber(const std::string& text) {
  return rt::Currency::fromDouble(rt::val(text));
}

// One line of a re-lay work file: the twelve fields, a comma after each but the last; a buy's
// fields 11 and 12 stay empty. A field holding a comma goes between double quotes, so that the
// line still reads back as twelve fields.
std::string workLine(const Line& l, bool sell) {
  std::string out;
  for (int col = 1; col <= kColumns; ++col) {
    const std::string field = !sell && col > 10 ? std::string() : l.cells[col - 1];
    out += field.find(',') == std::string::npos ? field : "\"" + field + "\"";
    out += col < kColumns ? "," : "\r\n";
  }
  return out;
}

}  // namespace

TransactionReport ShowTrans(const core::State& state, core::ErrorHost& errors, ui::Grid& grid,
                            bool firstBuild) {
  TransactionReport out;
  out.caption = "Transaction Report ";
  if (state.AllTransactions) {
    out.caption += " - All Transactions";
  } else {
    out.startText = core::ShortDate(rt::trim(state.ReportStartDate));
    out.endText = core::ShortDate(rt::trim(state.ReportEndDate));
    out.caption += out.startText + " to " + out.endText;
  }
  const std::string path = state.PortfolioDataFolder + state.EquityFileName;
  try {
    // Both files whole before any row: a file that cannot be read lays nothing.
    const std::string trading = core::ReadIfPresent(path);
    const core::CodesList codes(state);
    const auto lots = LiveRecords(trading, core::TradingRecord::kLength);
    Builder(state, grid, firstBuild, out).run(lots, codes, path);
  } catch (...) {
    bool ok = true;
    core::ShowError(errors, ok);
    out.failed = true;
  }
  return out;
}

Relay ListBuysAndSells(const core::State& state, ui::Grid& grid,
                       std::vector<std::string>& dateKeys) {
  const int rows = grid.maxRow();
  if (rows < 3) {
    // The sells' buy date and cost show whether or not there is enough to re-lay.
    grid.setColHidden(11, false);
    grid.setColHidden(12, false);
    return Relay::NotEnough;
  }
  // The rows stay where they are read; the sorts move pointers to them.
  std::vector<Line> lines;
  lines.reserve(static_cast<std::size_t>(rows));
  std::vector<const Line*> buys, sells;
  for (int row = 1; row <= rows; ++row) {
    const std::string kind = rt::trim(grid.textRC(row, 3));
    if (kind != "Buy" && kind != "Sell") continue;
    Line line;
    for (int col = 1; col <= kColumns; ++col) line.cells[col - 1] = rt::trim(grid.textRC(row, col));
    if (static_cast<std::size_t>(row) <= dateKeys.size()) line.key = dateKeys[row - 1];
    line.cells[3] = core::ShortDate(line.key);
    line.date = dateNumber(line.key);
    lines.push_back(std::move(line));
    (kind == "Buy" ? buys : sells).push_back(&lines.back());
  }
  // Rows of one kind and date keep the order the report gave them.
  const auto byDate = [](const Line* a, const Line* b) { return a->date < b->date; };
  std::stable_sort(buys.begin(), buys.end(), byDate);
  std::stable_sort(sells.begin(), sells.end(), byDate);
  rt::Currency buyTotal, buyCosts, buyGst, sellTotal, sellCost, sellCosts, sellGst;
  for (const Line* l : buys) {
    buyTotal += leadingNumber(l->cells[9]);
    buyCosts += leadingNumber(l->cells[7]);
    buyGst += leadingNumber(l->cells[8]);
  }
  for (const Line* l : sells) {
    sellTotal += leadingNumber(l->cells[9]);
    sellCost += leadingNumber(l->cells[11]);
    sellCosts += leadingNumber(l->cells[7]);
    sellGst += leadingNumber(l->cells[8]);
  }

  // The buys and the sells each go to their work file in the temporary folder, left there
  // afterwards; a file that cannot be written stops the re-lay before the grid changes.
  std::string buyLines, sellLines;
  for (const Line* l : buys) buyLines += workLine(*l, false);
  for (const Line* l : sells) sellLines += workLine(*l, true);
  files::writeFileAtomic(state.TempFolder + "Temp.Wk3", buyLines);
  files::writeFileAtomic(state.TempFolder + "Temp.Wk4", sellLines);

  // The new layout is complete: only now does the grid change.
  grid.DeleteRange(1, 1, rows, grid.maxCol(), 3);
  const int last = static_cast<int>(buys.size() + sells.size()) + 4;
  grid.setMaxRow(last);
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(last));
  int row = 0;
  const auto layLine = [&](const Line& l) {
    ++row;
    for (int col = 1; col <= kColumns; ++col)
      if (!l.cells[col - 1].empty()) grid.setTextRC(row, col, l.cells[col - 1]);
    FormatRow(state, grid, row, kBodyText);
    keys.push_back(l.key);
  };
  const auto totalRow = [&](const char* label,
                            std::initializer_list<std::pair<int, rt::Currency>> figures) {
    ++row;
    FormatRow(state, grid, row, kSubTotals);
    grid.setTextRC(row, 2, label);
    for (const auto& [col, value] : figures) grid.setTextRC(row, col, rt::format(value, kAmount));
    keys.emplace_back();
    ++row;  // the blank row after it
    keys.emplace_back();
  };
  for (const Line* l : buys) layLine(*l);
  totalRow("Total BUYS", {{10, buyTotal}, {8, buyCosts}, {9, buyGst}});
  for (const Line* l : sells) {
    layLine(*l);
    for (const int col : {3, 7, 10}) {
      grid.SetSelection(row, col, row, col);
      AdjFnt(state, grid, kBodyText, kLossRed);
    }
  }
  totalRow("Total SELLS", {{10, sellTotal}, {12, sellCost}, {8, sellCosts}, {9, sellGst}});
  grid.SetColHidden(11, 12, false);
  const std::array<std::array<int, 3>, 4> blocks = {
      {{1, 1, kCentre}, {3, 3, kCentre}, {2, 2, kLeft}, {4, grid.maxCol(), kRight}}};
  for (const auto& [c1, c2, how] : blocks) {
    grid.SetSelection(1, c1, last, c2);
    grid.SetAlignment(how, false, kTop, 0);
  }
  grid.SetSelection(1, 2, 1, 2);
  dateKeys = std::move(keys);
  return Relay::Done;
}

}  // namespace reports
