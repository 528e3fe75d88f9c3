#pragma once
// Which controls a person reads or clicks as a body of their own, so that another control
// over them hides something: labels, frames, shapes, lines, timers and images do not.
#include "platform/ui/control.h"

namespace layout_test {

inline bool solid(const ui::Control& c) {
  switch (c.kind()) {
    case ui::Kind::Label:
    case ui::Kind::Frame:
    case ui::Kind::Shape:
    case ui::Kind::Line:
    case ui::Kind::Timer:
    case ui::Kind::Image: return false;
    default: return true;
  }
}

}  // namespace layout_test
