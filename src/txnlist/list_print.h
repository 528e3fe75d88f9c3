#pragma once
// "Print" of the list editor: the shown grid prints itself, landscape at 70 percent with its
// heading row on every page, the whole list or the block of rows the person selected.
#include <string>

#include "txnlist/row_edit.h"

namespace ui {
class Grid;
}

namespace txnlist {

// What the list covers: every transaction, or the period between two "yyyymmdd" keys.
struct PrintedPeriod {
  bool all = true;
  std::string start, end;
};

// The page header: the portfolio, then the list's name with the date of printing, or with the
// period of a date-range list.
std::string ListPrintHeader(const std::string& portfolio, ListKind kind,
                            const PrintedPeriod& period);

// Sets the grid's print settings and prints it; the heading cell of column 5 is selected
// afterwards. A failure of the grid other than its 20023 ends the print without a message.
void PrintList(const std::string& portfolio, const PrintedPeriod& period, ui::Grid& grid,
               ListKind kind);

}  // namespace txnlist
