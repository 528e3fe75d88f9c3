#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "platform/qt/binder.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/convert.h"
#include "platform/qt/icons.h"

#include <algorithm>

namespace qtview {
namespace {

// A picture takes its turn in the tab order as the original's did: while it has the keys it
// shows the focus frame, as every control that takes them does, or a key meant for the next
// control would go to it unseen.
class PictureLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = contentsRect();
    frame.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
  }
};

class PictureBoxBinder : public ClickableBinder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override {
    auto* w = new PictureLabel(parent);
    w->setAlignment(Qt::AlignCenter);
    return w;
  }

  void look(Bound& b, const std::optional<QColor>& back) const override {
    b.widget->setAutoFillBackground(back.has_value());
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::PictureBox>(*b.control);
    auto* q = static_cast<QLabel*>(b.widget);
    q->setFrameStyle(k.borderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    // A chart's picture is drawn as the clipboard's image of it is, at its own size; a picture
    // file is shown as it is; a purpose's icon fills the box less a small margin.
    if (const ui::ChartPicture* g = k.graph()) {
      q->setPixmap(QPixmap::fromImage(
          chartImage(*g, QSize(std::max(1, px(g->width)), std::max(1, px(g->height))))));
    } else if (QFileInfo::exists(qstr(k.picture()))) {
      q->setPixmap(QPixmap(qstr(k.picture())));
    } else {
      const int side = std::max(8, std::min(px(k.width()), px(k.height())) - 6);
      const QIcon icon = pictureIcon(k.picture());
      q->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(side, side));
    }
  }
};

}  // namespace

const Binder& pictureBoxBinder() {
  static const PictureBoxBinder b;
  return b;
}

}  // namespace qtview
