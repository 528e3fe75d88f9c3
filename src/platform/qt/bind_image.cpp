/*
 * Shows an image control as a label holding the picture file, stretched to the label or centred at
 * its own size.
 */
#include <QFileInfo>
#include <QLabel>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"

namespace qtview {
namespace {

class ImageBinder : public ClickableBinder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override {
    auto* w = new QLabel(parent);
    w->setAlignment(Qt::AlignCenter);
    return w;
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::Image>(*b.control);
    auto* q = static_cast<QLabel*>(b.widget);
    q->setScaledContents(k.stretch());
    // A missing file gives a null pixmap, so a picture shown before is cleared and does not
    // linger.
    q->setPixmap(QFileInfo::exists(qstr(k.picture())) ? QPixmap(qstr(k.picture())) : QPixmap());
  }
};

}  // namespace

const Binder& imageBinder() {
  static const ImageBinder b;
  return b;
}

}  // namespace qtview
