#include "platform/ui/controls.h"
#include "platform/runtime/error.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/chart.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace ui {

// A setter that only tells the view when the value really changes.
#define UI_SETTER(Class, setter, member, prop) \
  void Class::setter(decltype(member) v) {     \
    if (v == member) return;                   \
    member = std::move(v);                     \
    notify(Prop::prop);                        \
  }

// --- Label ---
void Label::setCaption(std::string c) {
  if (c == caption_) return;
  caption_ = std::move(c);
  notify(Prop::Caption);
  Change();
}
UI_SETTER(Label, setAlignment, align_, Style)
UI_SETTER(Label, setAutoSize, autoSize_, Style)
UI_SETTER(Label, setBorderStyle, border_, Style)
UI_SETTER(Label, setWordWrap, wordWrap_, Style)
UI_SETTER(Label, setBackStyleOpaque, opaque_, Style)

// --- TextBox ---
void TextBox::setText(std::string t) {
  selStart_ = selLength_ = 0;
  if (t == text_) return;
  text_ = std::move(t);
  notify(Prop::Text);
  Change();
}
UI_SETTER(TextBox, setPasswordChar, passwordChar_, Style)
UI_SETTER(TextBox, setMultiLine, multiLine_, Style)
UI_SETTER(TextBox, setAlignment, align_, Style)
UI_SETTER(TextBox, setLocked, locked_, Style)
UI_SETTER(TextBox, setBorderStyle, border_, Style)

void TextBox::setSelStart(int s) {
  selStart_ = std::clamp(s, 0, static_cast<int>(text_.size()));
  selLength_ = 0;
  notify(Prop::Selection);
}

void TextBox::setSelLength(int n) {
  selLength_ = std::clamp(n, 0, static_cast<int>(text_.size()) - selStart_);
  notify(Prop::Selection);
}

void TextBox::setSelText(const std::string& t) {
  std::string s = text_;
  s.replace(selStart_, selLength_, t);
  edit(std::move(s), selStart_ + static_cast<int>(t.size()));
}

void TextBox::edit(std::string t, int caret) {
  bool changed = t != text_;
  text_ = std::move(t);
  selStart_ = caret;
  selLength_ = 0;
  notify(changed ? Prop::Text : Prop::Selection);
  if (changed) Change();
}

void TextBox::handleChar(int a) {
  if (a == key::Back) {
    if (locked_) return;
    if (selLength_ > 0) {
      setSelText("");
    } else if (selStart_ > 0) {
      std::string s = text_;
      s.erase(selStart_ - 1, 1);
      edit(std::move(s), selStart_ - 1);
    }
    return;
  }
  std::string ins;
  if (a == key::Return) {
    if (!multiLine_) {
      beep();
      return;
    }
    ins = "\r\n";
  } else if (a < 32 || a > 255) {
    return;  // control characters (Ctrl+letter) type nothing here
  } else {
    ins.assign(1, static_cast<char>(a));
  }
  if (locked_) return;
  std::size_t newLength = text_.size() - static_cast<std::size_t>(selLength_) + ins.size();
  if (maxLength_ > 0 && newLength > static_cast<std::size_t>(maxLength_)) {
    beep();
    return;
  }
  setSelText(ins);
}

void TextBox::handleKey(int code, int shift) {
  int size = static_cast<int>(text_.size());
  switch (code) {
    case key::Left: setSelStart(selStart_ - 1); break;
    case key::Right: setSelStart(selStart_ + selLength_ + 1); break;
    case key::Home:
      if (shift & kShiftMask) {
        int end = selStart_ + selLength_;
        selStart_ = 0;
        setSelLength(end);
      } else {
        setSelStart(0);
      }
      break;
    case key::End:
      if (shift & kShiftMask) setSelLength(size - selStart_);
      else setSelStart(size);
      break;
    case key::Delete:
      if (locked_) return;
      if (selLength_ > 0) {
        setSelText("");
      } else if (selStart_ < size) {
        std::string s = text_;
        s.erase(selStart_, 1);
        edit(std::move(s), selStart_);
      }
      break;
    default: break;
  }
}

// --- CommandButton ---
UI_SETTER(CommandButton, setCaption, caption_, Caption)
UI_SETTER(CommandButton, setPicture, picture_, Content)

void CommandButton::setDefault(bool d) {
  if (d)
    for (Control* c : form().controls())
      if (c != this && c->kind() == Kind::CommandButton) {
        auto* b = static_cast<CommandButton*>(c);
        if (b->default_) {
          b->default_ = false;
          b->notify(Prop::Style);
        }
      }
  if (d == default_) return;
  default_ = d;
  notify(Prop::Style);
}

void CommandButton::setCancel(bool c) {
  if (c)
    for (Control* o : form().controls())
      if (o != this && o->kind() == Kind::CommandButton)
        static_cast<CommandButton*>(o)->cancel_ = false;
  cancel_ = c;
}

void CommandButton::setValue(bool v) {
  if (v) Click();
}

void CommandButton::handleChar(int a) {
  if (a == ' ' || a == key::Return) Click();
}

// --- CheckBox ---
UI_SETTER(CheckBox, setCaption, caption_, Caption)
UI_SETTER(CheckBox, setAlignment, align_, Style)

void CheckBox::setValue(int v) {
  if (v < 0 || v > 2) throw rt::Error(380, "Invalid property value");
  if (v == value_) return;
  value_ = v;
  notify(Prop::Value);
  Click();
}

void CheckBox::handleClick() { setValue(value_ == 1 ? 0 : 1); }

void CheckBox::handleChar(int a) {
  if (a == ' ') handleClick();
}

// --- OptionButton ---
UI_SETTER(OptionButton, setCaption, caption_, Caption)

void OptionButton::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  notify(Prop::Value);
  if (!v) return;
  for (Control* c : form().controls())
    if (c != this && c->kind() == Kind::OptionButton && c->container() == container()) {
      auto* o = static_cast<OptionButton*>(c);
      if (o->value_) {
        o->value_ = false;
        o->notify(Prop::Value);
      }
    }
  Click();
}

void OptionButton::handleClick() { setValue(true); }

void OptionButton::handleChar(int a) {
  if (a == ' ') handleClick();
}

// The arrows move along the buttons of the group, in tab order and round from the last to the
// first, passing over those that cannot take the focus; the one reached is chosen, as on every
// desktop.
void OptionButton::handleKey(int code, int shift) {
  const bool back = code == key::Up || code == key::Left;
  if ((!back && code != key::Down && code != key::Right) || (shift & (kCtrlMask | kAltMask)))
    return;
  std::vector<Control*> group;
  for (Control* c : form().controls())
    if (c->kind() == Kind::OptionButton && c->container() == container()) group.push_back(c);
  std::stable_sort(group.begin(), group.end(),
                   [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
  const auto at = std::find(group.begin(), group.end(), this);
  if (at == group.end()) return;
  const std::size_t n = group.size();
  std::size_t i = static_cast<std::size_t>(at - group.begin());
  for (std::size_t step = 1; step < n; ++step) {
    auto* next = static_cast<OptionButton*>(group[back ? (i + n - step) % n : (i + step) % n]);
    if (!next->canFocus()) continue;
    if (form().moveFocus(next, Form::FocusBy::Keyboard)) next->setValue(true);
    return;
  }
}

// --- Frame, Shape, Line, PictureBox, Image ---
UI_SETTER(Frame, setCaption, caption_, Caption)
UI_SETTER(Frame, setBorderStyle, border_, Style)
UI_SETTER(Shape, setShape, shape_, Style)
UI_SETTER(Shape, setBorderColor, borderColor_, Style)
UI_SETTER(Shape, setBorderWidth, borderWidth_, Style)
UI_SETTER(Shape, setBorderStyle, borderStyle_, Style)
UI_SETTER(Shape, setFillColor, fillColor_, Style)
UI_SETTER(Shape, setFillStyle, fillStyle_, Style)
UI_SETTER(Line, setBorderColor, borderColor_, Style)
UI_SETTER(Line, setBorderWidth, borderWidth_, Style)
UI_SETTER(PictureBox, setPicture, picture_, Content)
UI_SETTER(PictureBox, setBorderStyle, border_, Style)

void PictureBox::setGraph(const ChartPicture& g) {
  graph_ = std::make_shared<const ChartPicture>(g);
  notify(Prop::Content);
}

void PictureBox::clearGraph() {
  if (!graph_) return;
  graph_.reset();
  notify(Prop::Content);
}

UI_SETTER(Image, setPicture, picture_, Content)
UI_SETTER(Image, setStretch, stretch_, Style)

void Line::setPoints(int x1, int y1, int x2, int y2) {
  if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  notify(Prop::Geometry);
}

// --- ProgressBar ---
// Min and Max are taken as given (a window may set Max to a count of 0); the value is kept
// inside them. A value set outside them is a fault of the caller.
void ProgressBar::setMin(double v) {
  min_ = v;
  value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  notify(Prop::Value);
}

void ProgressBar::setMax(double v) {
  max_ = v;
  value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  notify(Prop::Value);
}

void ProgressBar::setValue(double v) {
  if (v < std::min(min_, max_) || v > std::max(min_, max_))
    throw rt::Error(380, "Invalid property value");
  if (v == value_) return;
  value_ = v;
  notify(Prop::Value);
}

// --- StatusPanel ---
UI_SETTER(StatusPanel, setCaption, caption_, Caption)
UI_SETTER(StatusPanel, setAlignment, align_, Style)
UI_SETTER(StatusPanel, setBevelOuter, bevelOuter_, Style)
UI_SETTER(StatusPanel, setBevelInner, bevelInner_, Style)
UI_SETTER(StatusPanel, setBevelWidth, bevelWidth_, Style)
UI_SETTER(StatusPanel, setBorderWidth, borderWidth_, Style)
UI_SETTER(StatusPanel, setAlign, dock_, Geometry)

// --- DateBox ---
std::int32_t DateBox::dayNumberOf(int y, int m, int d) {
  // Days from the civil epoch (H. Hinnant's algorithm), then from 1 January 1900.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int32_t days = era * 146097 + doe - 719468;  // days since 1970-01-01
  return days + 25567;                                    // 1900-01-01 is day 0
}

void DateBox::civilOf(std::int32_t n, int& year, int& month, int& day) {
  std::int32_t z = n - 25567 + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2);
}

void DateBox::setDayNumber(std::int32_t d) {
  if (has_ && d == day_) return;
  day_ = d;
  has_ = true;
  notify(Prop::Value);
}

void DateBox::ResetCalendar() {
  if (!has_) return;
  has_ = false;
  day_ = 0;
  notify(Prop::Value);
}

int DateBox::dayPart() const {
  if (!has_) return 0;
  int y, m, d;
  civilOf(day_, y, m, d);
  return d;
}
int DateBox::monthPart() const {
  if (!has_) return 0;
  int y, m, d;
  civilOf(day_, y, m, d);
  return m;
}
int DateBox::yearPart() const {
  if (!has_) return 0;
  int y, m, d;
  civilOf(day_, y, m, d);
  return y;
}

// --- Timer ---
Timer::Timer(Form& f, std::string name, int index)
    : Control(f, Kind::Timer, std::move(name), index) {}

Timer::~Timer() {
  if (hasForm() && form().hasApp()) form().app().timerGone(*this);
}

void Timer::setInterval(int ms) {
  if (ms < 0) throw rt::Error(380, "Invalid property value");
  interval_ = ms;
  restart();
}

void Timer::restart() {
  Form& f = form();
  if (f.loaded() && enabled() && interval_ > 0 && f.hasApp()) {
    Application& app = f.app();
    scheduled_ = true;
    due_ = app.now() + interval_;
    order_ = ++app.timerOrder_;
    app.timerChanged(*this);
  } else {
    scheduled_ = false;
  }
}

}  // namespace ui
