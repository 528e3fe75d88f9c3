#include <QRadioButton>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

class OptionButtonBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = new QRadioButton(parent);
    // The runtime clears the group's other buttons, as it does under the tests.
    w->setAutoExclusive(false);
    w->setFocusPolicy(Qt::TabFocus);
    ui::Control* key = b.control;
    QObject::connect(w, &QRadioButton::clicked, s.owner(),
                     [&s, key] { s.person(*key, [](ui::Control& k) { ui::input::click(k); }); });
    return w;
  }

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
