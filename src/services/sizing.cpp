#include "shell/child_sizing.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "shell/main_window.h"
#include "shell/system.h"

namespace shell {

namespace {

// Every step of the sizing is tried on its own: a window or control that is not there, or a
// size it refuses, is passed over and the next step runs.
void step(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
  }
}

int twips(float v) { return static_cast<int>(std::lround(v)); }

ui::Control& need(ui::Form& f, const char* name, int index = -1) {
  ui::Control* c = f.control(name, index);
  if (!c) throw std::runtime_error("no control");
  return *c;
}

// A height the window system refuses (below nothing) fails the step, as the original's did.
void setSize(ui::Control& c, int left, int width, int height) {
  if (width < 0 || height < 0) throw std::runtime_error("invalid property value");
  c.move(left, c.top(), width, height);
}

// The window takes the whole room of a child window.
void fill(ui::Form& f, const core::State& s) {
  step([&] { f.setHeight(twips(s.ChildFormHeight)); });
  step([&] { f.setWidth(twips(s.ChildFormWidth)); });
}

// The grid spans the window's inside below its own top.
void fullGrid(ui::Form& f, const char* name, int index = -1) {
  step([&] {
    ui::Control& g = need(f, name, index);
    setSize(g, 0, f.scaleWidth(), f.scaleHeight() - g.top());
  });
}

// Width and height of the inside, measured from `topOf`'s top; the control keeps its Left.
void stretch(ui::Form& f, ui::Control& c, int top) {
  setSize(c, c.left(), f.scaleWidth(), f.scaleHeight() - top);
}

// The main window's child windows side by side, each the full height of its room.
void tileVertically(System& sys) {
  const core::State& s = sys.state;
  std::vector<ui::Form*> children;
  for (ui::Form* f : sys.app.forms())
    if (f->mdiChild() && f->visible() && f->windowState() != 1) children.push_back(f);
  if (children.empty()) return;
  const int width = twips(s.ChildFormWidth) / static_cast<int>(children.size());
  int left = 0;
  for (ui::Form* f : children) {
    step([&] { f->move(left, 0, width, twips(s.ChildFormHeight)); });
    left += width;
  }
}

void fitTaskWindow(System& sys) {
  core::State& s = sys.state;
  const std::string& name = s.OpenFormName;
  ui::Application& app = sys.app;
  if (name == "GL") {
    ui::Form* coa = app.find("COA");
    ui::Form* entry = app.find("GLEntry");
    const float third = s.ChildFormWidth / 3.0f;
    if (coa) {
      step([&] { coa->setHeight(twips(s.ChildFormHeight)); });
      step([&] { coa->setWidth(twips(third)); });
      step([&] { need(*coa, "SS2").setLeft(0); });
    }
    if (entry) {
      step([&] { entry->setHeight(twips(s.ChildFormHeight)); });
      step([&] { entry->setWidth(twips(2.0f * third)); });
      step([&] { entry->setLeft(coa ? coa->width() : 0); });
    }
    return;
  }
  if (name == "IndClassQEL") {
    tileVertically(sys);
    return;
  }
  static const char* const kNames[] = {"DataList", "DatalstX", "Deposits", "Property", "COStatus",
                                      "Status",   "PFData",   "MPrice",   "BankAC"};
  bool known = false;
  for (const char* n : kNames) known = known || name == n;
  if (!known) return;
  ui::Form* found = app.find(name);
  if (!found) return;
  ui::Form& f = *found;

  if (name == "DataList") {
    fill(f, s);
    fullGrid(f, "SS1");
    step([&] { stretch(f, need(f, "SS2"), need(f, "SS1").top()); });
  } else if (name == "DatalstX") {
    fill(f, s);
    fullGrid(f, "SS1", 0);
    step([&] {
      ui::Control& g = need(f, "SS1", 1);
      stretch(f, g, g.top());
    });
  } else if (name == "Deposits" || name == "Property" || name == "BankAC") {
    fill(f, s);
    fullGrid(f, "SS1");
  } else if (name == "COStatus") {
    fill(f, s);
    fullGrid(f, "SS1");
    if (s.ReportType != "HowMuch")
      step([&] {
        ui::Control& chart = need(f, "MSChart1");
        setSize(chart, 0, f.scaleWidth(), f.scaleHeight() - need(f, "SS1").top());
      });
  } else if (name == "Status") {
    step([&] {
      ui::Menu* graph = f.menu("psGraph");
      if (!graph) throw std::runtime_error("no menu");
      graph->setCaption("&Show Graph");
    });
    step([&] { need(f, "MSChart1").setVisible(false); });
    fill(f, s);
    fullGrid(f, "SS1");
  } else if (name == "PFData") {
    step([&] { f.setHeight(5835); });
    step([&] { f.setWidth(8160); });
  } else if (name == "MPrice") {
    step([&] { f.setLeft(0); });
    step([&] { f.setHeight(twips(s.ChildFormHeight)); });
    step([&] {
      ui::Control& g = need(f, "SS1");
      stretch(f, g, g.top());
    });
  }
}

// The size stored for the next start: on the screen the windows were laid out for, no larger
// than that screen; never below 3000 twips.
int storedSize(int v, bool scaled, int most, int byDefault) {
  if (v < 3000) return byDefault;
  if (!scaled && v > most) return byDefault;
  return v;
}

}  // namespace

void ResizeActiveChild(System& sys) {
  core::State& s = sys.state;
  Main& m = sys.app.form<Main>();
  step([&] {
    s.ChildFormHeight = static_cast<float>(m.height()) -
                        static_cast<float>(m.SSPanel1.top() + m.SSPanel1.height() + 750);
    s.ChildFormWidth = static_cast<float>(m.width()) - 180.0f;
  });
  step([&] { fitTaskWindow(sys); });
  step([&] {
    core::SaveSetting(s, "AAHeight", std::to_string(storedSize(m.height(), s.ScaledScreen, 7100, 6645)));
  });
  step([&] {
    core::SaveSetting(s, "AAWidth", std::to_string(storedSize(m.width(), s.ScaledScreen, 9045, 9045)));
  });
}

void WireChildSizing(System& sys) {
  sys.commands["ResizeActiveChild"] = [&sys] { ResizeActiveChild(sys); };
}

}  // namespace shell
