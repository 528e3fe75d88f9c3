#include <QLabel>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/qt/binder.h"
#include "platform/qt/convert.h"

namespace qtview {
namespace {

// The desktop's text layout may wrap a line after a "/" or a "-" inside a word ("( d/m/" over
// "yy )"); the windows were drawn by a system that wraps at blanks only. Every other place
// where a line could break is joined with a zero width joiner, drawn as nothing (a word
// joiner would do the same, but it is drawn from a fallback face whose taller line pushes
// the caption's foot down). A folder's path (a word from a "/" at its start) has no blanks and
// is longer here than the original's drive paths: it may break after each of its "/".
QString wrappedAtBlanksOnly(const QString& text) {
  QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
  QString out;
  out.reserve(text.size() + 4);
  qsizetype from = 0;
  for (qsizetype at = lines.toNextBoundary(); at > 0 && at < text.size();
       at = lines.toNextBoundary()) {
    if (text[at - 1].isSpace() || text[at].isSpace()) continue;
    if (text[at - 1] == QLatin1Char('/')) {
      qsizetype start = at - 1;
      while (start > 0 && !text[start - 1].isSpace()) --start;
      if (text[start] == QLatin1Char('/')) continue;
    }
    out += QStringView(text).mid(from, at - from);
    out += QChar(0x200D);
    from = at;
  }
  if (from == 0) return text;
  out += QStringView(text).mid(from);
  return out;
}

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
    q->setText(wrappedAtBlanksOnly(plainCaption(l.caption())));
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
