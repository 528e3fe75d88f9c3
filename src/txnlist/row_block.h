#pragma once
// The plain rows of a list, given their font and height as one block once a run of them ends
// rather than row by row: a list of 100,000 parcels is a few hundred runs between its totals.
// The cells that stand out in another colour get their font after the block's, as they did
// after their row's. Fills and borders may go on meanwhile: they touch no font.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/grid.h"

namespace txnlist {

class RowBlock {
 public:
  RowBlock(ui::Grid& grid, std::string font, double size, int height)
      : grid_(grid), font_(std::move(font)), size_(size), height_(height) {}
  // Row `row` is a plain row; rows given in turn without a gap make one block.
  void add(int row) {
    if (first_ && row == last_ + 1) {
      last_ = row;
      return;
    }
    flush();
    first_ = last_ = row;
  }
  // A cell of a plain row added so far, in its own colour.
  void standOut(int row, int col, ui::Color color) { cells_.push_back({row, col, color}); }
  // Gives the rows added so far their look; call before any other row's font, and at the end.
  void flush() {
    if (!first_) return;
    grid_.SetSelection(first_, 1, last_, grid_.maxCol());
    grid_.SetFont(font_, size_, false, false, false, false, 0);
    grid_.SetRowHeight(first_, last_, height_);
    for (const Cell& c : cells_) {
      grid_.SetSelection(c.row, c.col, c.row, c.col);
      grid_.SetFont(font_, size_, false, false, false, false, c.color);
    }
    cells_.clear();
    first_ = last_ = 0;
  }

 private:
  struct Cell {
    int row, col;
    ui::Color color;
  };
  ui::Grid& grid_;
  std::string font_;
  double size_;
  int height_;
  int first_ = 0, last_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace txnlist
