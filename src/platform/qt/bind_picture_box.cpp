#include <QFileInfo>
#include <QLabel>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"

namespace qtview {
namespace {

class PictureBoxBinder : public ClickableBinder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override {
    auto* w = new QLabel(parent);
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
    q->setPixmap(QFileInfo::exists(qstr(k.picture())) ? QPixmap(qstr(k.picture())) : QPixmap());
  }
};

}  // namespace

const Binder& pictureBoxBinder() {
  static const PictureBoxBinder b;
  return b;
}

}  // namespace qtview
