#include "services/sizing.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/child_area.h"
#include "platform/ui/menu.h"
#include "services/system.h"
#include "services/tasks.h"

namespace services {

namespace {

int twips(float v) { return static_cast<int>(std::lround(v)); }

ui::Control& need(ui::Form& f, const std::string& name, int index) {
  ui::Control* c = f.control(name, index);
  if (!c)
    throw std::logic_error("the sizing rule of " + f.name() + " names the control " + name +
                           (index >= 0 ? "(" + std::to_string(index) + ")" : "") +
                           ", which it lacks");
  return *c;
}

// A size below nothing is refused by the window system, as the original's was.
void setSize(ui::Control& c, int left, int width, int height) {
  if (width < 0 || height < 0) throw SizeRefused{};
  c.move(left, c.top(), width, height);
}

void setFormHeight(ui::Form& f, int h) {
  if (h < 0) throw SizeRefused{};
  f.setHeight(h);
}

void setFormWidth(ui::Form& f, int w) {
  if (w < 0) throw SizeRefused{};
  f.setWidth(w);
}

// The size stored for the next start: on the screen the windows were laid out for, no larger
// than that screen; never below 3000 twips.
int storedSize(int v, bool scaled, int most, int byDefault) {
  if (v < 3000) return byDefault;
  if (!scaled && v > most) return byDefault;
  return v;
}

}  // namespace

SizingRule& SizingRule::then(SizingStep step) {
  steps_.push_back(std::move(step));
  return *this;
}

void SizingRule::apply(ui::Form& form, const Room& room) const {
  for (const SizingStep& step : steps_) {
    try {
      step(form, room);
    } catch (const SizeRefused&) {
      // The next step runs all the same.
    }
  }
}

SizingStep fillRoom() {
  return [](ui::Form& f, const Room& r) {
    try {
      setFormHeight(f, r.height);
    } catch (const SizeRefused&) {
    }
    setFormWidth(f, r.width);
  };
}

SizingStep roomHeight() {
  return [](ui::Form& f, const Room& r) { setFormHeight(f, r.height); };
}

SizingStep roomWidthShare(int num, int den) {
  return [num, den](ui::Form& f, const Room& r) {
    setFormWidth(
        f, twips(static_cast<float>(r.width) * static_cast<float>(num) / static_cast<float>(den)));
  };
}

SizingStep fixedSize(int height, int width) {
  return [height, width](ui::Form& f, const Room&) {
    f.setHeight(height);
    f.setWidth(width);
  };
}

SizingStep atLeft() {
  return [](ui::Form& f, const Room&) { f.setLeft(0); };
}

SizingStep besidePrevious() {
  return [](ui::Form& f, const Room& r) { f.setLeft(r.previous ? r.previous->width() : 0); };
}

SizingStep fullGrid(std::string control, int index, std::string from) {
  return [control, index, from](ui::Form& f, const Room&) {
    ui::Control& g = need(f, control, index);
    const int top = from.empty() ? g.top() : need(f, from, -1).top();
    setSize(g, 0, f.scaleWidth(), f.scaleHeight() - top);
  };
}

SizingStep stretch(std::string control, int index, std::string from) {
  return [control, index, from](ui::Form& f, const Room&) {
    ui::Control& c = need(f, control, index);
    const int top = from.empty() ? c.top() : need(f, from, -1).top();
    setSize(c, c.left(), f.scaleWidth(), f.scaleHeight() - top);
  };
}

SizingStep controlAtLeft(std::string control, int index) {
  return [control, index](ui::Form& f, const Room&) { need(f, control, index).setLeft(0); };
}

SizingStep hideControl(std::string control) {
  return [control](ui::Form& f, const Room&) { need(f, control, -1).setVisible(false); };
}

SizingStep menuCaption(std::string menu, std::string caption) {
  return [menu, caption](ui::Form& f, const Room&) {
    ui::Menu* m = f.menu(menu);
    if (!m)
      throw std::logic_error("the sizing rule of " + f.name() + " names the menu item " + menu +
                             ", which it lacks");
    m->setCaption(caption);
  };
}

SizingStep unlessReport(std::string report, SizingStep step) {
  return [report, step](ui::Form& f, const Room& r) {
    if (!r.state || r.state->ReportType != report) step(f, r);
  };
}

SizingStep tileChildren() {
  return [](ui::Form& f, const Room& r) {
    std::vector<ui::Form*> children;
    const ui::Form* frame = nullptr;
    for (ui::Form* c : f.app().forms()) {
      if (c->isMdiFrame()) frame = c;
      if (c->mdiChild() && c->visible() && c->windowState() != 1) children.push_back(c);
    }
    if (children.empty()) return;
    // The children are tiled over the frame's whole area for them, not the smaller room a task
    // window is fitted to; where nothing has measured that area, over the room.
    ui::ChildArea area{r.width, r.height};
    if (frame)
      if (const std::optional<ui::ChildArea> measured = ui::childArea(*frame)) area = *measured;
    const int count = static_cast<int>(children.size());
    const int width = area.width / count;
    for (int i = 0; i < count; ++i) {
      // The last one reaches the area's right edge, whatever the division left over.
      const int w = i + 1 == count ? area.width - i * width : width;
      if (width >= 0 && area.height >= 0) children[i]->move(i * width, 0, w, area.height);
    }
  };
}

void ResizeActiveChild(System& sys) {
  core::State& s = sys.state;
  if (!sys.hasFrame()) return;
  Frame& frame = sys.frame();
  const Room room = frame.room();
  s.ChildFormHeight = static_cast<float>(room.height);
  s.ChildFormWidth = static_cast<float>(room.width);
  Room fit{twips(s.ChildFormHeight), twips(s.ChildFormWidth), nullptr, &s};
  if (!s.OpenFormName.empty()) {
    for (const WindowInfo& w : sys.windows()) {
      if (w.sizing.empty() || w.task != s.OpenFormName) continue;
      ui::Form* f = sys.app.find(w.name);
      if (!f) continue;
      w.sizing.apply(*f, fit);
      fit.previous = f;
    }
  }
  const ui::Form& m = frame.window();
  // A maximised or minimised main window keeps the size it had as a window: the screen's
  // size kept would open it next time larger than the screen with its frame.
  if (m.windowState() != 0) return;
  // One rewrite: a height saved without its width would open the next start out of shape.
  core::SaveSettings(
      s, {{"AAHeight", std::to_string(storedSize(m.height(), s.ScaledScreen, 7100, 6645))},
          {"AAWidth", std::to_string(storedSize(m.width(), s.ScaledScreen, 9045, 9045))}});
}

}  // namespace services
