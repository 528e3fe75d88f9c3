/*
 * Shows a status panel as a filled, framed QLabel that takes clicks, and docks it across its
 * container when its alignment asks for that.
 */
#include <QLabel>
#include <algorithm>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"

namespace qtview {
namespace {

class StatusPanelBinder : public ClickableBinder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override {
    auto* w = new QLabel(parent);
    w->setTextFormat(Qt::PlainText);
    w->setAutoFillBackground(true);
    return w;
  }

  // Align 1 puts the panel across the top of its container, whatever its own width says.
  bool docked(const Bound& b) const override {
    return as<ui::StatusPanel>(*b.control).align() == 1;
  }

  void geometry(Bound& b) const override {
    if (!docked(b)) return Binder::geometry(b);
    ui::Control& c = *b.control;
    QWidget* parent = b.widget->parentWidget();
    // Docked, only Top and Height count: the panel starts at 0 and takes the parent's width as it
    // is at this moment.
    b.widget->setGeometry(0, px(c.top()), parent ? parent->width() : px(c.width()), px(c.height()));
  }

  void look(Bound& b, const std::optional<QColor>&) const override {
    // The background passed in is ignored, so the panel stays filled even without one.
    b.widget->setAutoFillBackground(true);
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::StatusPanel>(*b.control);
    auto* q = static_cast<QLabel*>(b.widget);
    q->setText(qstr(k.caption()));
    q->setAlignment(hAlign(k.alignment()) | Qt::AlignVCenter);
    // A bevel of 0 draws no frame, 1 a sunken one, and other values a raised one.
    int shadow = k.bevelOuter() == 1 ? QFrame::Sunken : QFrame::Raised;
    q->setFrameStyle(k.bevelOuter() == 0 ? QFrame::NoFrame : (QFrame::Panel | shadow));
    q->setLineWidth(std::max(1, k.bevelWidth()));
    q->setIndent(px(std::max(k.borderWidth(), 1) * 15) + 2);
    if (docked(b)) geometry(b);
  }
};

}  // namespace

const Binder& statusPanelBinder() {
  static const StatusPanelBinder b;
  return b;
}

}  // namespace qtview
