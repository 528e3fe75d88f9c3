/*
 * Shows a line control as a LineWidget: content copies the pen, then calls geometry, which places
 * the widget and sets both ends inside it.
 */
#include <algorithm>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"
#include "platform/qt/widgets.h"

namespace qtview {
namespace {

class LineBinder : public Binder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override { return new LineWidget(parent); }

  // The widget is the line's box, widened by the pen so the ends are drawn whole.
  void geometry(Bound& b) const override {
    auto& l = as<ui::Line>(*b.control);
    double pad = std::max(1, l.borderWidth());
    QPointF a(px(l.x1()), px(l.y1())), z(px(l.x2()), px(l.y2()));
    // normalized() allows the ends in either order: (10, 40) and (30, 20) with a pad of 1 give a
    // box from (9, 19) to (31, 41), and from becomes (1, 21).
    QRectF box = QRectF(a, z).normalized().adjusted(-pad, -pad, pad, pad);
    b.widget->setGeometry(box.toAlignedRect());
    auto* lw = static_cast<LineWidget*>(b.widget);
    lw->from = a - box.topLeft();
    lw->to = z - box.topLeft();
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::Line>(*b.control);
    auto* q = static_cast<LineWidget*>(b.widget);
    q->color = qcolor(k.borderColor()).value_or(Qt::black);
    q->width = k.borderWidth();
    geometry(b);
    q->update();
  }
};

}  // namespace

const Binder& lineBinder() {
  static const LineBinder b;
  return b;
}

}  // namespace qtview
