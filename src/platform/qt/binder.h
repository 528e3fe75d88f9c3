#pragma once
// What one kind of control needs from the view, kept apart per kind so that a new kind is one
// new binder and the view stays the same: the binder makes the widget, brings it in step with
// the runtime's properties, and routes the input only that kind takes. The view keeps what
// every kind shares (place, look, keys, focus) and asks the binder for the rest.
#include <QColor>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/controls.h"

class QObject;
class QWidget;
class QKeyEvent;
class QMouseEvent;
class QComboBox;
class QListWidget;

namespace ui {
class Form;
}

namespace qtview {

class QtHost;
class Binder;

constexpr unsigned bit(ui::Prop p) { return 1u << static_cast<unsigned>(p); }
constexpr unsigned kAllProps = 0xFFFFFFFFu;
constexpr unsigned kLookProps = bit(ui::Prop::Visible) | bit(ui::Prop::Enabled) |
                                bit(ui::Prop::Font) | bit(ui::Prop::ForeColor) |
                                bit(ui::Prop::BackColor) | bit(ui::Prop::ToolTip);
constexpr unsigned kContentProps = bit(ui::Prop::Caption) | bit(ui::Prop::Text) |
                                   bit(ui::Prop::Value) | bit(ui::Prop::Items) |
                                   bit(ui::Prop::Selection) | bit(ui::Prop::Content) |
                                   bit(ui::Prop::Style);

// One control as the view shows it.
struct Bound {
  ui::Control* control = nullptr;
  ui::Kind kind{};
  std::string name;
  int index = -1;
  QWidget* widget = nullptr;  // the outer widget placed on the canvas
  unsigned dirty = 0;         // bits of ui::Prop
  const Binder* binder = nullptr;
  // The button's next release ends a double click: its click was the first release's.
  bool doubled = false;
};

// The view as a binder sees it.
class Site {
 public:
  virtual QtHost& host() = 0;
  // The object a binder's connections live with.
  virtual QObject* owner() = 0;
  // The form shown; null once it has unloaded.
  virtual ui::Form* form() const = 0;
  // The view itself is changing widgets: their signals are not a person.
  virtual bool applying() const = 0;
  // The control is still the one its widget was made for.
  virtual bool live(ui::Control& c) = 0;
  // A person's action on the control, run in the runtime; the widget is brought back in step
  // afterwards, since it may have changed itself or the runtime refused the change.
  virtual void person(ui::Control& c, const std::function<void(ui::Control&)>& f) = 0;
  // Input on `o` (a part of the control's widget) reaches the view as input on `c`.
  virtual void watch(QObject* o, ui::Control& c) = 0;

 protected:
  ~Site() = default;
};

class Binder {
 public:
  virtual ~Binder() = default;
  // The control's widget on `parent`; null for a control nothing shows.
  virtual QWidget* make(Site& s, Bound& b, QWidget* parent) const = 0;
  // The widget at the control's place.
  virtual void geometry(Bound& b) const;
  // What the kind adds to the common look (colours, font, visibility are the view's).
  virtual void look(Bound&, const std::optional<QColor>& /*back*/) const {}
  // The control's own content: caption, text, value, items, style.
  virtual void content(Site& s, Bound& b) const = 0;
  // The properties that change the content as shown.
  virtual unsigned contentProps(const Bound&) const {
    return kContentProps | bit(ui::Prop::Geometry);
  }
  // The widget spans its container's width at the top (the frame's status panel).
  virtual bool docked(const Bound&) const { return false; }
  // The widget handles this key itself instead of handing it to the runtime.
  virtual bool ownsKey(const QKeyEvent&) const { return false; }
  // A press of a mouse button on the widget (`dbl`: the second press of a double click); true
  // when the binder took it.
  virtual bool press(Site&, Bound&, const QMouseEvent&, bool /*dbl*/) const { return false; }
  // The left button released over the widget; true when the binder took it.
  virtual bool release(Site&, Bound&) const { return false; }
  // The runtime's control is going: the widget must not reach it any more.
  virtual void detach(Bound&) const {}
  // The view has brought everything in step.
  virtual void flush(Bound&) const {}
};

const Binder& binderFor(ui::Kind kind);

// The list box, the file list and the folder list: one widget kind, rows picked by the mouse.
class ListBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override;
  bool press(Site& s, Bound& b, const QMouseEvent& m, bool dbl) const override;

 protected:
  // `w` made ready as every list is and placed in the view.
  static QWidget* setUp(Site& s, Bound& b, QListWidget* w);
  // What a click (or double click) on `row` does in the runtime; worked out before the
  // runtime runs, while the rows are the ones the person saw.
  virtual std::function<void(ui::Control&)> pick(ui::Control& c, int row, bool dbl) const = 0;
};

// The second press of a double click with the left button: the control's DblClick, once its
// first press and release have made their click; the release that follows makes none. True
// when it was that press (the widget then never sees it, so it does not take it as a click of
// its own).
bool doubleClicked(Site& s, Bound& b, const QMouseEvent& m, bool dbl);
// The release that ends a double click; it is forgotten.
bool endsDoubleClick(Bound& b);

// Controls that take a click when the left button is released over them. The mouse's presses
// and releases over them are theirs: none reaches the window under them.
class ClickableBinder : public Binder {
 public:
  bool press(Site& s, Bound& b, const QMouseEvent& m, bool dbl) const override;
  bool release(Site& s, Bound& b) const override;
};

class DropCombo;
// The drop-down list of a combo box or a drive list; a person's choice of row `i` runs
// `choose` in the runtime.
DropCombo* makeDropDown(Site& s, ui::Control& c, QWidget* parent,
                        std::function<void(ui::Control&, int)> choose);

// Shared by the binders.
Qt::Alignment hAlign(ui::Align a);
// Selected text shows only in the box that has the focus, as the desktop's boxes hide theirs:
// a selection left in another box would tell a person the keys go there.
bool showsSelection(Site& s, const ui::Control& c);
// Puts `items` into a list when they differ from what it shows (a refill loses the scroll place).
void syncItems(QListWidget* w, const QStringList& items);
void syncItems(QComboBox* w, const QStringList& items);

template <class T>
T& as(ui::Control& c) {
  return static_cast<T&>(c);
}

}  // namespace qtview
