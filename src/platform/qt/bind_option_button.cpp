#include <QMouseEvent>
#include <QRadioButton>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

// The whole of the button's place takes the mouse, as on the original's desktop, not just its
// mark and caption: a click beside a short caption is the button's, not the window's under it.
class WholeRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& at) const override { return rect().contains(at); }
};

class OptionButtonBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = new WholeRadioButton(parent);
    // The runtime clears the group's other buttons, as it does under the tests.
    w->setAutoExclusive(false);
    w->setFocusPolicy(Qt::TabFocus);
    ui::Control* key = b.control;
    QObject::connect(w, &QRadioButton::clicked, s.owner(),
                     [&s, key] { s.person(*key, [](ui::Control& k) { ui::input::click(k); }); });
    return w;
  }

  // The second press of a double click is the button's DblClick (the transaction lists'
  // kinds press OK on it), not a second click.
  bool press(Site& s, Bound& b, const QMouseEvent& m, bool dbl) const override {
    return doubleClicked(s, b, m, dbl);
  }
  // The release that ends it is the button's too, no click of the window under it.
  bool release(Site&, Bound& b) const override { return endsDoubleClick(b); }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::OptionButton>(*b.control);
    auto* q = static_cast<QRadioButton*>(b.widget);
    q->setText(qstr(k.caption()));
    q->setChecked(k.value());
  }
};

}  // namespace

const Binder& optionButtonBinder() {
  static const OptionButtonBinder b;
  return b;
}

}  // namespace qtview
