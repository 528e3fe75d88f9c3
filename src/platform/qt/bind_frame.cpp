/*
 * Shows a frame control as a group box with the caption as its title, drawn flat when the border
 * style is 0.
 */
#include <QGroupBox>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"

namespace qtview {
namespace {

class FrameBinder : public ClickableBinder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override { return new QGroupBox(parent); }

  void look(Bound& b, const std::optional<QColor>& back) const override {
    // Without a colour of its own the frame is not filled, and its parent's background shows
    // through.
    b.widget->setAutoFillBackground(back.has_value());
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::Frame>(*b.control);
    auto* q = static_cast<QGroupBox*>(b.widget);
    q->setTitle(qstr(k.caption()));
    q->setFlat(k.borderStyle() == 0);
  }
};

}  // namespace

const Binder& frameBinder() {
  static const FrameBinder b;
  return b;
}

}  // namespace qtview
