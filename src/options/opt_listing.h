#pragma once
// The printed options listing: the list drawn line by line on the printer, a bold code heading
// (code, company, strike, expiry) before each run of a code, two lines a transaction (its notes,
// then its figures at fixed stops), the total rows in bold italics, the footer at the end.
#include <string>
#include <vector>

namespace core {
class CodesList;
struct State;
}  // namespace core
namespace ui {
class Grid;
class Printer;
}  // namespace ui

namespace options {

struct ListingRange {
  bool selectedOnly = false;
  int first = 0, last = 0;
};

// One copy, one document. The grid is the options list (rows 1-2 headings, transactions from
// row 3, the last row empty). Company names come from `codes`, read once by the caller. A
// printer failure throws and leaves the document for the caller to end.
void PrintOptionListing(ui::Printer& printer, const core::State& state, const ui::Grid& grid,
                        const ListingRange& range, const core::CodesList& codes);

// The date-order layout of a brief report's grid (8 columns): no command reaches it, since the
// brief reports print through Print List; kept for the recording printer.
void PrintDateListing(ui::Printer& printer, const core::State& state, ui::Grid& grid);

}  // namespace options
