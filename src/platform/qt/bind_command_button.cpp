/*
 * Shows a command button control as a push button: a click is handed to the control through the
 * site, and content copies caption, default state and picture to the widget.
 */
#include <QPushButton>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/qt/icons.h"
#include "platform/ui/input.h"

namespace qtview {
namespace {

class CommandButtonBinder : public Binder {
 public:
  QWidget* make(Site& s, Bound& b, QWidget* parent) const override {
    auto* w = new QPushButton(parent);
    // Qt turns this on for buttons in a dialog, where the focused one would then take Enter; with
    // it off, isDefault in content decides.
    w->setAutoDefault(false);
    w->setFocusPolicy(Qt::TabFocus);
    ui::Control* key = b.control;
    QObject::connect(w, &QPushButton::clicked, s.owner(),
                     [&s, key] { s.person(*key, [](ui::Control& k) { ui::input::click(k); }); });
    return w;
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::CommandButton>(*b.control);
    auto* q = static_cast<QPushButton*>(b.widget);
    q->setText(qstr(k.caption()));
    q->setDefault(k.isDefault());
    q->setIcon(pictureIcon(k.picture()));
  }
};

}  // namespace

const Binder& commandButtonBinder() {
  static const CommandButtonBinder b;
  return b;
}

}  // namespace qtview
