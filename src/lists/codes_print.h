#pragma once
// The codes list printout: code and name pairs in two halves of the page, filled across and
// then down, under a heading repeated on every page, in printer font 1.
#include <vector>

#include "lists/codes_list.h"

namespace core {
struct State;
}
namespace ui {
class Printer;
}

namespace lists {

// One copy, one document: the rows from `first` to `last` (1-based, inclusive), headed by the
// list title of the mode. Failures throw rt::Error.
void PrintCodesRows(ui::Printer& printer, const core::State& state, bool misc,
                    const std::vector<CodeRow>& rows, int first, int last);

}  // namespace lists
