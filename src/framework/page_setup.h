#pragma once
// QELPage: the printer's paper at a third of its size, in the page orientation, with the four
// margin lines the person drags. Closing after a change stores the margins in [QELPage]; the
// special adjustment stores, at once, the lines kept free at the foot of each printed page in
// "ZerbPt.dat". Line positions are twips of the window's inner area.
#include <cstdint>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace core {
struct State;
}

namespace services {
class System;
}

namespace reports {

class QELPage : public ui::Form {
 public:
  explicit QELPage(services::System& sys);

  ui::Menu pmClose{*this, "pmClose", "&Close"};
  ui::Menu pmPort{*this, "pmPort", "&Portrait"};
  ui::Menu pmLand{*this, "pmLand", "&Landscape"};
  ui::Menu pmDMarg{*this, "pmDMarg", "&Default Margins"};
  ui::Menu pmSpec{*this, "pmSpec", "&Special"};
  ui::Menu pmAddBM{pmSpec, "pmAddBM", "Special &Adjustment to Bottom Margin"};
  // The four margin lines as painted, and the line being dragged.
  ui::Line TopMargin{*this, "TopMargin"};
  ui::Line BottomMargin{*this, "BottomMargin"};
  ui::Line LeftMargin{*this, "LeftMargin"};
  ui::Line RightMargin{*this, "RightMargin"};
  ui::Line Dragged{*this, "Dragged"};

  // Sizes the preview to the paper and places the lines from the stored margins.
  void ShowPage();

  double TopLine = 0, BottomLine = 0, LeftLine = 0, RightLine = 0;
  bool MarginsChanged = false;

 private:
  void paint();
  void setOrientation(int orientation);
  void defaultMargins();
  void specialAdjustment();
  void pressed(double x, double y);
  void moved(double x, double y);
  void released();
  void storeMargins();
  services::System& sys_;
  char dragEdge_ = 0;  // 'T', 'B', 'L', 'R' or none
  bool dragging_ = false;
  double dragAt_ = 0;  // where the dragged line stands: x for L and R, y for T and B
};

// The margins a line-by-line printout uses: the stored ones, and where no bottom or right
// margin was ever stored (a page of no height or width) the page set-up's default margins,
// the bottom at 90 % and the right at 94 % of the printable area. Top and left 0 are the
// printable area's corner.
struct PageMargins {
  std::int32_t top = 0, left = 0;  // twips into the printable area
  float bottom = 0, right = 0;     // fractions of the printable height and width
};
PageMargins MarginsInForce(const core::State& state);

// "ZerbPt.dat"'s one line for `lines`: the digits between blanks, then CR LF.
std::string BottomMarginLinesText(int lines);

}  // namespace reports
