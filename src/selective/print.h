#pragma once
// "Print" of the selective lists window: the shown grid prints itself, landscape with grid
// lines at 80 percent, under the portfolio's name and the list's title with the date of
// printing or the period of a dated Date Order list.
#include <string>

namespace services {
class System;
}
namespace ui {
class Grid;
}

namespace selective {

// What the list on the page covers: a period only for the Date Order list shown for one.
struct PrintedList {
  std::string portfolio;  // as stored
  std::string title;      // the window's list title
  bool dividends = false;
  bool period = false;
  std::string startKey, endKey;  // "yyyymmdd"
};

std::string SelectivePrintHeader(const PrintedList& list);

// The rows the person selected (SelStartRow to SelEndRow, when they differ) or the whole grid
// across every column; row 1, column 5 is selected afterwards. The grid's 20023 is passed
// over; a failure of the printer is reported, any other failure ends the print quietly.
void PrintSelectiveList(services::System& sys, ui::Grid& grid, const PrintedList& list);

}  // namespace selective
