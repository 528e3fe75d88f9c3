#include <QCheckBox>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

// The whole of the button's place takes the mouse, as on the original's desktop, not just its
// mark and caption: a click beside a short caption is the button's, not the window's under it.
class WholeCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& at) const override { return rect().contains(at); }
};

class CheckBoxBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = new WholeCheckBox(parent);
    w->setFocusPolicy(Qt::TabFocus);
    ui::Control* key = b.control;
    QObject::connect(w, &QCheckBox::clicked, s.owner(),
                     [&s, key] { s.person(*key, [](ui::Control& k) { ui::input::click(k); }); });
    return w;
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::CheckBox>(*b.control);
    auto* q = static_cast<QCheckBox*>(b.widget);
    q->setText(qstr(k.caption()));
    q->setTristate(k.value() == 2);
    q->setCheckState(k.value() == 1   ? Qt::Checked
                     : k.value() == 2 ? Qt::PartiallyChecked
                                      : Qt::Unchecked);
    q->setLayoutDirection(k.alignment() == ui::Align::Right ? Qt::RightToLeft : Qt::LeftToRight);
  }
};

}  // namespace

const Binder& checkBoxBinder() {
  static const CheckBoxBinder b;
  return b;
}

}  // namespace qtview
