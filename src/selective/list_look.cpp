/*
 * Shades and frames grid blocks by selecting each one first, because the fill, border and font
 * calls act on the current selection, which stays on that block afterwards.
 */
#include "selective/list_look.h"

#include "core/state.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"

namespace selective {

namespace {
void greyBlock(ui::Grid& g) {
  g.SetFillPattern(1, kLightGrey, kLightGrey);
  g.SetBorder(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
}
}  // namespace

void HeadingRowLook(ui::Grid& grid, const core::State& state) {
  grid.SetSelection(1, 1, 1, grid.maxCol());
  greyBlock(grid);
  grid.SetFont(rt::trim(state.Font2Name), rt::val(state.Font2Size), false, false, false, false, 0);
}

void ItemColumnLook(ui::Grid& grid) {
  grid.SetSelection(1, 1, grid.maxRow(), 1);
  greyBlock(grid);
}

}  // namespace selective
