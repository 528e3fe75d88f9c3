#pragma once
// The texts of a list's rows, handed to the grid a run of rows at a time. The grid holds its
// texts a column at a time; given row by row, a list of 35 columns touched 35 places of memory
// for every row, which cost more than making the texts. Rows given in turn without a gap are
// kept until the run is long enough, or ends, and then stored as one block.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/grid.h"

namespace txnlist {

class RowTexts {
 public:
  RowTexts(ui::Grid& grid, int columns)
      : grid_(grid),
        columns_(columns),
        texts_(static_cast<std::size_t>(kRows) * columns),
        views_(texts_.size()) {}
  RowTexts(const RowTexts&) = delete;
  RowTexts& operator=(const RowTexts&) = delete;

  // The texts of row `row`, cells[i] for column i + 1 (taken; `cells` is left with others).
  void add(int row, std::vector<std::string>& cells) {
    if (held_ > 0 && (row != first_ + held_ || held_ == kRows)) flush();
    if (held_ == 0) first_ = row;
    std::string* into = texts_.data() + static_cast<std::size_t>(held_) * columns_;
    for (int c = 0; c < columns_; ++c) into[c].swap(cells[c]);
    ++held_;
  }
  // Stores the rows kept so far; call before anything reads the texts back.
  void flush() {
    if (held_ == 0) return;
    const std::size_t n = static_cast<std::size_t>(held_) * columns_;
    for (std::size_t i = 0; i < n; ++i) views_[i] = texts_[i];
    grid_.setTexts(first_, 1, held_, columns_, views_.data());
    held_ = 0;
  }

 private:
  static constexpr int kRows = 256;
  ui::Grid& grid_;
  int columns_;
  int first_ = 0, held_ = 0;
  std::vector<std::string> texts_;
  std::vector<std::string_view> views_;
};

}  // namespace txnlist
