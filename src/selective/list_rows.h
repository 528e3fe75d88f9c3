#pragma once
// What the trading loaders share: how a row is appended and styled, the total rows, the
// finishing look of the list, the progress bar and the once-per-window no-data message.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/currency.h"
#include "platform/ui/control.h"

namespace core {
struct State;
}
namespace ui {
class Grid;
class ProgressBar;
}  // namespace ui
namespace services {
class System;
}

namespace selective {

struct ListRun;

inline constexpr const char* kCostFormat = "#######.00#";
inline constexpr const char* kAmountFormat = "########.00";
inline constexpr const char* kIndexFormat = "######.0#";
inline constexpr ui::Color kDarkRed = 192;
inline constexpr ui::Color kDarkBlue = 8388608;

// The hourglass while it lives; the default pointer after, however the run ends.
class BusyPointer {
 public:
  explicit BusyPointer(services::System& sys);
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  services::System& sys_;
};

// A file's bytes; a file that is not there reads as empty and is not created.
std::string ReadIfThere(const std::string& path);

// Appends a row at MaxRow + 1 and answers its number.
int AppendRow(ui::Grid& grid);
// Font 2 over columns c1..c2 of the row.
void RowFont(ui::Grid& grid, const core::State& state, int row, int c1, int c2, bool bold,
             ui::Color color);

// The three sums a total row shows, in the columns given.
struct TotalColumns {
  int columns[3];
};
// Appends a total row over the whole width: font 2 bold in `color`, TotalRowHeight high,
// column 2 emptied, the label in column 3 and the sums bracketed when negative.
void TotalRow(ui::Grid& grid, const ListRun& run, const char* label, ui::Color color,
              const TotalColumns& where, const rt::Currency (&sums)[3]);

// Column 1 grey with thin black borders over every row, the alignments (centred to
// `lastCentred`, right to `lastRight`, left beyond), the widths fitted, (2, 5) active.
void FinishList(ui::Grid& grid, int lastCentred, int lastRight);

// Adds quietly: a sum that would leave the fixed-point range keeps its value.
void AddQuiet(rt::Currency& sum, rt::Currency value);

// The main window's progress bar while the window loads a list of more than one record.
class ListProgress {
 public:
  ListProgress(ListRun& run, std::int64_t count);
  void at(std::int64_t record);

 private:
  ui::ProgressBar* bar_ = nullptr;
};

// A cell's text kept for its last value: a portfolio's values repeat from row to row
// (brokerage, GST, prices, classes) and formatting through a pattern is the dearest part of
// filling a row. Values are the same only when their bits are.
template <class T>
class Remembered {
 public:
  template <class Make>
  const std::string& operator()(const T& value, Make&& make) {
    if (!has_ || std::memcmp(&value, &last_, sizeof(T)) != 0) {
      text_ = make(value);
      last_ = value;
      has_ = true;
    }
    return text_;
  }

 private:
  bool has_ = false;
  T last_{};
  std::string text_;
};

// A stored "yyyymmdd" as the lists show it, "d/m/yy" (txnlist::ListDate), the last one kept.
class DateTexts {
 public:
  const std::string& operator()(std::string_view key);

 private:
  std::string key_, text_;
  bool has_ = false;
};

// The amount a "########.00" text shows, read back.
rt::Currency ShownAmount(const std::string& text);

// "No trading data for " + the portfolio, once per window (`shown` remembers it).
void NoDataOnce(ListRun& run, int& shown, const std::string& lead);

}  // namespace selective
