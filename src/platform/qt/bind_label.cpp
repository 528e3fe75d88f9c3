#include <QLabel>
#include <algorithm>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"

namespace qtview {
namespace {

class LabelBinder : public ClickableBinder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override {
    auto* w = new QLabel(parent);
    w->setTextFormat(Qt::PlainText);
    w->setWordWrap(true);
    return w;
  }

  void look(Bound& b, const std::optional<QColor>& back) const override {
    b.widget->setAutoFillBackground(back.has_value() &&
                                    as<ui::Label>(*b.control).backStyleOpaque());
  }

  // A label that sizes itself to its caption follows its font as well.
  unsigned contentProps(const Bound& b) const override {
    unsigned props = Binder::contentProps(b);
    if (as<ui::Label>(*b.control).autoSize()) props |= bit(ui::Prop::Font);
    return props;
  }

  void content(Site&, Bound& b) const override {
    auto& l = as<ui::Label>(*b.control);
    auto* q = static_cast<QLabel*>(b.widget);
    q->setText(plainCaption(l.caption()));
    q->setAlignment(hAlign(l.alignment()) | Qt::AlignTop);
    q->setFrameStyle(l.borderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    q->setLineWidth(1);
    // AutoSize: the label grows and shrinks to its caption from its Left and Top; with
    // WordWrap it keeps its width and takes the height of the wrapped caption. The
    // runtime's Width and Height stay as the window set them.
    q->setWordWrap(!l.autoSize() || l.wordWrap());
    const int width = std::max(0, px(l.width()));
    if (!l.autoSize()) q->resize(width, std::max(0, px(l.height())));
    else if (l.wordWrap()) q->resize(width, q->heightForWidth(width));
    else q->resize(q->sizeHint());
  }
};

}  // namespace

const Binder& labelBinder() {
  static const LabelBinder b;
  return b;
}

}  // namespace qtview
