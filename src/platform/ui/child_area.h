#pragma once
// The MDI frame's area for its child windows: its inside less its menu bar and the controls
// docked across its top, as the view measures it once the frame is laid out. Unknown where no
// view measures it (the tests' host) and until it has; the sizing rules then keep to the room
// the program computes for a child.
#include <optional>

namespace ui {

class Form;

struct ChildArea {
  int width = 0;  // twips
  int height = 0;
};

// True when the area is new.
bool setChildArea(const Form& frame, ChildArea area);
std::optional<ChildArea> childArea(const Form& frame);
// The frame has gone: its area with it.
void forgetChildArea(const Form& frame);

}  // namespace ui
