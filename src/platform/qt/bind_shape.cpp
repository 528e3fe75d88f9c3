/*
 * Shows a shape control as a ShapeWidget by copying its colours and styles into the widget's
 * fields and asking for a repaint; the background comes separately, through look.
 */
#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/qt/widgets.h"

namespace qtview {
namespace {

class ShapeBinder : public Binder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override { return new ShapeWidget(parent); }

  void look(Bound& b, const std::optional<QColor>& back) const override {
    // With no background given the widget gets an invalid QColor, not a default colour.
    static_cast<ShapeWidget*>(b.widget)->back = back.value_or(QColor());
    b.widget->update();
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::Shape>(*b.control);
    auto* q = static_cast<ShapeWidget*>(b.widget);
    q->shape = k.shape();
    // A colour for which qcolor has no value is drawn black.
    q->border = qcolor(k.borderColor()).value_or(Qt::black);
    q->borderWidth = k.borderWidth();
    q->borderStyle = k.borderStyle();
    q->fill = qcolor(k.fillColor()).value_or(Qt::black);
    q->fillStyle = k.fillStyle();
    q->backOpaque = false;
    q->update();
  }
};

}  // namespace

const Binder& shapeBinder() {
  static const ShapeBinder b;
  return b;
}

}  // namespace qtview
