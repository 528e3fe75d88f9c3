#include "platform/ui/form.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_metrics.h"

namespace ui {

HandlerHook* detail::handlerHook = nullptr;

HandlerHook* setHandlerHook(HandlerHook* hook) { return std::exchange(detail::handlerHook, hook); }

namespace {
// A control has just taken the focus, before its GotFocus runs (whose handler may place the
// caret otherwise). As the desktop's combo box does, an editable combo text is selected whole,
// so what is typed next replaces it; a text box's is when the keyboard brought the focus, and a
// click leaves the caret where it fell.
void focusTaken(Control& c, Form::FocusBy by) {
  if (c.kind() == Kind::TextBox && by == Form::FocusBy::Keyboard) {
    auto& box = static_cast<TextBox&>(c);
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.text().size()));
    return;
  }
  if (c.kind() != Kind::ComboBox) return;
  auto& combo = static_cast<ComboBox&>(c);
  if (combo.style() == ComboBox::DropDownList) return;
  combo.setSelStart(0);
  combo.setSelLength(static_cast<int>(combo.text().size()));
}
}  // namespace

// A window whose code gives it no caption has an empty title bar: its internal name is no
// title for a person.
Form::Form(std::string name) : name_(std::move(name)), app_(Application::current()) {}

Form::~Form() {
  // A form the application owns was let go before this (see ~Application); one made by hand
  // that is still loaded leaves the application's lists here, its controls having told the
  // view of their going one by one.
  if (app_ && loaded_) app_->formUnloaded(*this);
  // A control made apart from the window's class (a test's own timer) may outlive it: it is
  // cut loose so that its going later touches nothing of this form.
  for (Control* c : controls_) {
    if (app_ && c->kind() == Kind::Timer) app_->timerGone(*static_cast<Timer*>(c));
    c->form_ = nullptr;
  }
}

Application& Form::app() const {
  if (!app_) throw std::logic_error("form " + name_ + " belongs to no application");
  return *app_;
}

Control* Form::control(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (c->name() == name && c->index() == index) return c;
  return nullptr;
}

static Menu* findMenu(const std::vector<Menu*>& list, const std::string& name, int index) {
  for (Menu* m : list) {
    if (m->name() == name && m->index() == index) return m;
    if (Menu* found = findMenu(m->items(), name, index)) return found;
  }
  return nullptr;
}

Menu* Form::menu(const std::string& name, int index) const { return findMenu(menus_, name, index); }

void Form::remove(Control* c) {
  if (listener_) listener_->controlGone(*c);
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  if (active_ == c) active_ = nullptr;
  if (focused_ == c) focused_ = nullptr;
}

void Form::removeMenu(Menu* m) {
  menus_.erase(std::remove(menus_.begin(), menus_.end(), m), menus_.end());
}

void Form::menuChanged(Menu& m, MenuProp p) {
  if (listener_) listener_->menuChanged(m, p);
}

void Form::formChanged(Prop p) {
  if (listener_) listener_->formChanged(p);
  if (app_ && loaded_) app_->host().formEvent(*this, FormEvent::Changed);
}

// --- properties ---

void Form::setCaption(std::string c) {
  if (c == caption_) return;
  caption_ = std::move(c);
  formChanged(Prop::Caption);
}

void Form::move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // A move that keeps the size keeps the inside the form set: only a new size measures it
  // afresh from the outside.
  if (resized) clientW_ = clientH_ = designedW_ = designedH_ = -1;
  formChanged(Prop::Geometry);
  if (resized && loaded_) Resize();
}

int Form::scaleWidth() const { return clientW_ >= 0 ? clientW_ : std::max(0, width_ - frameW_); }
int Form::scaleHeight() const { return clientH_ >= 0 ? clientH_ : std::max(0, height_ - frameH_); }

void Form::setClientSize(int w, int h) {
  const bool resized = w + frameW_ != width_ || h + frameH_ != height_;
  if (!resized && w == clientW_ && h == clientH_) return;
  width_ = w + frameW_;
  height_ = h + frameH_;
  clientW_ = w;
  clientH_ = h;
  designedW_ = designedH_ = -1;
  formChanged(Prop::Geometry);
  if (resized && loaded_) Resize();
}

std::pair<int, int> Form::outsideHolding(int w, int h, int frameAcross, int frameDown) const {
  const int insideW = w - frameAcross, insideH = h - frameDown;
  int right = 0, bottom = 0;
  for (const Control* c : controls_) {
    if (c->container() || !c->visible() || c->kind() == Kind::Timer ||
        c->kind() == Kind::StatusPanel || c->width() <= 0 || c->height() <= 0 ||
        c->left() > insideW || c->top() > insideH)
      continue;
    right = std::max(right, shownRight(*c));
    bottom = std::max(bottom, shownBottom(*c));
  }
  return {std::max(w, right + frameAcross), std::max(h, bottom + frameDown)};
}

void Form::setOuterSize(int w, int h) {
  const auto [width, height] = outsideHolding(w, h, frameW_, frameH_);
  move(left_, top_, width, height);
  designedW_ = w;
  designedH_ = h;
}

void Form::setFrameSize(int across, int down) {
  stands(left_, top_, width_, height_, across, down);
}

void Form::stands(int left, int top, int width, int height, int frameAcross, int frameDown) {
  const int insideW = scaleWidth(), insideH = scaleHeight();
  const bool sized = width != width_ || height != height_;
  if (!sized && clientW_ >= 0) {
    // A new frame round the inside it was designed by: the outside grows or shrinks with it.
    width = clientW_ + frameAcross;
    height = clientH_ + frameDown;
  } else if (!sized && designedW_ >= 0 && (frameAcross != frameW_ || frameDown != frameH_)) {
    // A new frame round the outside it was designed by: it cuts its controls otherwise.
    std::tie(width, height) = outsideHolding(designedW_, designedH_, frameAcross, frameDown);
  }
  if (left == left_ && top == top_ && width == width_ && height == height_ &&
      frameAcross == frameW_ && frameDown == frameH_)
    return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  frameW_ = frameAcross;
  frameH_ = frameDown;
  if (sized) clientW_ = clientH_ = designedW_ = designedH_ = -1;
  formChanged(Prop::Geometry);
  // A window not yet shown hears of its size when it first shows.
  if (loaded_ && visible_ && (sized || scaleWidth() != insideW || scaleHeight() != insideH))
    Resize();
}

void Form::setBorderStyle(int b) {
  if (b == borderStyle_) return;
  borderStyle_ = b;
  formChanged(Prop::Style);
}
void Form::setControlBox(bool b) {
  if (b == controlBox_) return;
  controlBox_ = b;
  formChanged(Prop::Style);
}
void Form::setMinButton(bool b) {
  if (b == minButton_) return;
  minButton_ = b;
  formChanged(Prop::Style);
}
void Form::setMaxButton(bool b) {
  if (b == maxButton_) return;
  maxButton_ = b;
  formChanged(Prop::Style);
}
void Form::setWindowState(int s) {
  if (s == windowState_) return;
  windowState_ = s;
  formChanged(Prop::Geometry);
  if (loaded_) Resize();
}
void Form::setBackColor(Color c) {
  if (c == backColor_) return;
  backColor_ = c;
  formChanged(Prop::BackColor);
}
void Form::setFont(const Font& f) {
  if (f == font_) return;
  font_ = f;
  formChanged(Prop::Font);
}
void Form::setMousePointer(int p) {
  if (p == mousePointer_) return;
  mousePointer_ = p;
  formChanged(Prop::Style);
}

void Form::setVisible(bool v) {
  if (v) show();
  else hide();
}

// --- life ---

void Form::load() {
  if (loaded_) return;
  // What it belongs to is what it is loaded with, whatever a handler before its Load took.
  hookState_.reset();
  loaded_ = true;
  shownOnce_ = false;
  if (app_) app_->formLoaded(*this);
  startTimers();
  Load();
}

void Form::show() {
  load();
  if (!loaded_) return;  // its Load unloaded it
  if (!visible_) {
    visible_ = true;
    formChanged(Prop::Visible);
    if (app_) app_->formShown(*this);
    if (!shownOnce_) {
      shownOnce_ = true;
      Resize();
    }
  }
  if (app_ && loaded_ && visible_) app_->activate(this);
}

void Form::showModal() {
  if (modal_) throw std::logic_error("form " + name_ + " is already shown modally");
  // The modal run is part of the event that called it: a form it unloads (this one too) is
  // destroyed only once that event ends, so neither the host, the reset below nor the caller
  // reading the form's answer reaches freed memory. Code that runs outside any event (a test)
  // leaves it to the next event's end.
  struct Held {
    int* depth;
    ~Held() {
      if (depth) --*depth;
    }
  } held{app_ ? &app_->depth_ : nullptr};
  if (held.depth) ++*held.depth;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{modal_};
  modal_ = true;
  show();
  if (app_ && !modalDone()) app_->host().runModal(*this);
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  formChanged(Prop::Visible);
  if (app_) app_->formHidden(*this);
}

bool Form::unload(int mode) {
  if (!loaded_ || unloading_) return true;
  int cancel = 0;
  QueryUnload(cancel, mode);
  if (cancel) return false;
  if (mdiFrame_ && app_) {
    // The frame closes its children first, the last loaded first.
    std::vector<Form*> children;
    for (Form* f : app_->forms())
      if (f != this && f->mdiChild()) children.push_back(f);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (!(*it)->unload(vbFormMDIForm)) return false;
  }
  cancel = 0;
  Unload(cancel);
  if (cancel) return false;
  if (!loaded_) return true;  // its own handler unloaded it already
  unloading_ = true;
  stopTimers();
  active_ = focused_ = nullptr;
  if (visible_) {
    visible_ = false;
    formChanged(Prop::Visible);
    if (app_) app_->formHidden(*this);
  }
  loaded_ = false;
  unloading_ = false;
  if (app_) app_->formUnloaded(*this);  // may hand this instance to the graveyard
  return true;
}

void Form::ZOrder() {
  if (app_ && visible_) app_->host().bringToTop(*this);
}

void Form::Refresh() { formChanged(Prop::Repaint); }

void Form::PopupMenu(Menu& menu) {
  if (!app_) return;
  menu.Click();
  Menu* chosen = app_->host().popupMenu(*this, menu);
  if (chosen && chosen->visible() && chosen->enabled() && !chosen->isSeparator()) chosen->Click();
}

// --- focus ---

std::vector<Control*> Form::tabOrder() const {
  std::vector<Control*> v;
  for (Control* c : controls_)
    if (c->tabStop() && c->canFocus()) v.push_back(c);
  std::stable_sort(v.begin(), v.end(),
                   [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
  return v;
}

Control* Form::nextInTabOrder(Control* from, bool backwards) const {
  auto order = tabOrder();
  if (order.empty()) return nullptr;
  auto it = std::find(order.begin(), order.end(), from);
  if (it == order.end()) return backwards ? order.back() : order.front();
  std::size_t i = static_cast<std::size_t>(it - order.begin());
  std::size_t n = order.size();
  return order[backwards ? (i + n - 1) % n : (i + 1) % n];
}

Control* Form::defaultButton() const {
  for (Control* c : controls_)
    if (c->kind() == Kind::CommandButton && static_cast<CommandButton*>(c)->isDefault() &&
        c->visible() && c->enabled())
      return c;
  return nullptr;
}

Control* Form::cancelButton() const {
  for (Control* c : controls_)
    if (c->kind() == Kind::CommandButton && static_cast<CommandButton*>(c)->cancel() &&
        c->visible() && c->enabled())
      return c;
  return nullptr;
}

bool Form::moveFocus(Control* c, FocusBy by) {
  if (c && !c->canFocus()) return false;
  // A form that is not on the screen only remembers where the focus is to go.
  if (!visible_ || !loaded_) {
    active_ = c;
    return true;
  }
  // Focusing a control of another window brings that window to the front first.
  if (app_ && app_->activeForm() != this) {
    if (focused_ != c) {
      if (focused_) focused_->LostFocus();
      focused_ = nullptr;
    }
    active_ = c;
    app_->activate(this);
    return active_ == c;
  }
  if (c == active_ && c == focused_) return true;
  Control* old = focused_;
  active_ = c;
  unsigned serial = ++focusSerial_;
  if (old && old != c) {
    focused_ = nullptr;
    old->LostFocus();
    if (serial != focusSerial_) return active_ == c && focused_ == c;
  }
  focused_ = c;
  if (c && old != c) {
    focusTaken(*c, by);
    c->GotFocus();
  }
  return active_ == c;
}

void Form::activated() {
  Activate();
  if (app_ && app_->activeForm() != this) return;
  // The first time on the screen the focus goes to the first control in tab order; later the
  // control that had it keeps it.
  if (!active_) active_ = nextInTabOrder(nullptr);
  if (active_ && !active_->canFocus()) active_ = nextInTabOrder(active_);
  if (active_ && focused_ != active_) {
    Control* c = active_;
    focused_ = c;
    focusTaken(*c, FocusBy::Other);
    c->GotFocus();
  }
}

void Form::deactivated() { Deactivate(); }

void Form::startTimers() {
  for (Control* c : controls_)
    if (c->kind() == Kind::Timer) static_cast<Timer*>(c)->restart();
}

void Form::stopTimers() {
  for (Control* c : controls_)
    if (c->kind() == Kind::Timer) static_cast<Timer*>(c)->scheduled_ = false;
}

// --- what a control shows ---

namespace {

// The desktop draws a font at a whole number of pixels (at 96 dots an inch 8.25 and 8 points
// both take 11 pixels, 10 points 13).
Font drawnFont(Font font) {
  const double size = font.size > 0 ? font.size : 8.25;
  font.size = std::round(size * 96 / 72) * 72 / 96;
  return font;
}

// The round button or tick box and the gap after it, before an option's or a check box's
// caption (20 pixels).
constexpr int kButtonAndGap = 300;

int up(double twips) { return static_cast<int>(std::ceil(twips - 1e-9)); }

// A label that draws its box (a border, or a fill of its own colour) shows all of it.
bool drawsBox(const Label& l) {
  if (l.borderStyle() != 0 || l.autoSize()) return true;
  if (!l.backStyleOpaque() || l.backColor() == kDefaultColor) return false;
  return l.backColor() != l.form().backColor();
}

}  // namespace

int shownRight(const Control& c) {
  const int right = c.left() + c.width();
  auto beside = [&](const std::string& caption) {
    const std::string text = plainCaption(caption);
    return std::min(right, c.left() + kButtonAndGap + up(textWidth(drawnFont(c.font()), text)));
  };
  if (const auto* option = dynamic_cast<const OptionButton*>(&c)) return beside(option->caption());
  if (const auto* box = dynamic_cast<const CheckBox*>(&c))
    // A caption left of a tick box at its right edge: the box is at the edge.
    return box->alignment() == Align::Right ? right : beside(box->caption());
  const auto* l = dynamic_cast<const Label*>(&c);
  if (!l || drawsBox(*l)) return right;
  const std::string text = plainCaption(l->caption());
  if (text.empty()) return c.left();
  // The view wraps a label between words, as the original did.
  const double widest = widestLine(drawnFont(l->font()), text, c.width(), true);
  switch (l->alignment()) {
    case Align::Left: return std::min(right, c.left() + up(widest));
    case Align::Center: return std::min(right, c.left() + up((c.width() + widest) / 2));
    default: return right;
  }
}

int shownBottom(const Control& c) {
  const int bottom = c.top() + c.height();
  const auto* l = dynamic_cast<const Label*>(&c);
  if (!l || drawsBox(*l)) return bottom;
  const std::string text = plainCaption(l->caption());
  if (text.empty()) return c.top();
  const Font font = drawnFont(l->font());
  return std::min(bottom,
                  c.top() + up(wrappedLines(font, text, c.width(), true) * lineHeight(font)));
}

}  // namespace ui
