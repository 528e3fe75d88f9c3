#include "platform/ui/control.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace ui {

Control::Control(Form& form, Kind kind, std::string name, int index)
    : form_(&form), kind_(kind), name_(std::move(name)), index_(index) {
  form.add(this);
}

Control::~Control() {
  if (form_) form_->remove(this);
}

void Control::beep() const {
  if (form_->hasApp()) form_->app().Beep();
}

void Control::SetFocus() { form_->moveFocus(this); }

void Control::Refresh() { notify(Prop::Repaint); }

bool Control::canFocus() const {
  switch (kind_) {
    case Kind::Label:
    case Kind::Frame:
    case Kind::Shape:
    case Kind::Line:
    case Kind::Image:
    case Kind::Timer:
    case Kind::ProgressBar:
    case Kind::StatusPanel:
    case Kind::Chart: return false;
    default: break;
  }
  if (!visible_ || !enabled_) return false;
  for (Control* c = container_; c; c = c->container_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void Control::handleChar(int) {}
void Control::handleKey(int, int) {}
void Control::handleClick() { Click(); }

void Control::notify(Prop p) {
  if (auto* l = form_->listener()) l->changed(*this, p);
}

void Control::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  notify(Prop::Visible);
}

void Control::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  notify(Prop::Enabled);
  enabledChanged();
}

void Control::move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  notify(Prop::Geometry);
}

void Control::setFont(const Font& f) {
  if (f == font_) return;
  font_ = f;
  notify(Prop::Font);
}

void Control::setForeColor(Color c) {
  if (c == foreColor_) return;
  foreColor_ = c;
  notify(Prop::ForeColor);
}

void Control::setBackColor(Color c) {
  if (c == backColor_) return;
  backColor_ = c;
  notify(Prop::BackColor);
}

void Control::setToolTipText(std::string t) {
  if (t == toolTip_) return;
  toolTip_ = std::move(t);
  notify(Prop::ToolTip);
}

void Control::setTabIndex(int i) {
  if (i == tabIndex_) return;
  tabIndex_ = i;
  notify(Prop::TabOrder);
}

void Control::setTabStop(bool s) {
  if (s == tabStop_) return;
  tabStop_ = s;
  notify(Prop::TabOrder);
}

}  // namespace ui
