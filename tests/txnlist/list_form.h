#pragma once
// A bare window holding a trading grid laid out as the list shows it: heading row, data rows of
// the normal height with their item number in column 1, and taller total rows without one.
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"

namespace txnlist_test {

inline constexpr int kNormalHeight = 255;
inline constexpr int kTotalHeight = 574;  // CInt(255 x 1.5) x 1.5, rounded

class ListForm : public ui::Form {
 public:
  ListForm() : ui::Form("ListForm") {
    move(0, 0, 12000, 8000);
    SS1.move(0, 300, 11800, 7500);
    SS1.setMaxCol(35);
    SS1.setMaxRow(1);
    SS1.setTextRC(1, 1, "Item");
  }
  ui::Grid SS1{*this, "SS1"};
  ui::ComboBox Combo1{*this, "Combo1"};

  // Adds a data row (cells[c - 1] is column c).
  int addRow(const std::vector<std::string>& cells) {
    const int r = SS1.maxRow() + 1;
    SS1.setMaxRow(r);
    for (std::size_t c = 0; c < cells.size(); ++c)
      if (!cells[c].empty()) SS1.setTextRC(r, static_cast<int>(c) + 1, cells[c]);
    SS1.setRowHeight(r, kNormalHeight);
    return r;
  }
  // Adds a total row with its label.
  int addTotal(const std::string& label = " Total:") {
    const int r = SS1.maxRow() + 1;
    SS1.setMaxRow(r);
    SS1.setTextRC(r, 3, label);
    SS1.setRowHeight(r, kTotalHeight);
    return r;
  }
  std::vector<std::string> row(int r) const {
    std::vector<std::string> cells;
    for (int c = 1; c <= SS1.maxCol(); ++c) cells.push_back(SS1.textRC(r, c));
    return cells;
  }
};

}  // namespace txnlist_test
