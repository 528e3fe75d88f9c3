#include "platform/qt/drawn_frame.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "platform/qt/title_room.h"

namespace qtview {

namespace {

constexpr int kPadding = 4;  // between the bar's ends and the caption

}  // namespace

CaptionBar::CaptionBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("caption"));
  setFont(titleBarFont());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionBar::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

int CaptionBar::room() const {
  // Drawn text runs a little wider than Qt measures it on some screens.
  return static_cast<int>(std::ceil(fontMetrics().horizontalAdvance(text_) * 1.03)) + 2 * kPadding;
}

QSize CaptionBar::sizeHint() const { return {room(), fontMetrics().height() + 6}; }

void CaptionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool active = window()->isActiveWindow();
  const QPalette& pal = palette();
  p.fillRect(rect(), active ? pal.color(QPalette::Active, QPalette::Highlight)
                            : pal.color(QPalette::Active, QPalette::Mid));
  p.setPen(active ? pal.color(QPalette::Active, QPalette::HighlightedText)
                  : pal.color(QPalette::Active, QPalette::Window));
  p.drawText(rect().adjusted(kPadding, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

bool CaptionBar::event(QEvent* e) {
  // The window passes its activation on to its parts: the title shows which window is active.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate ||
      e->type() == QEvent::ActivationChange)
    update();
  return QWidget::event(e);
}

void CaptionBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  QWindow* handle = window()->windowHandle();
  if (handle && handle->startSystemMove()) return;
  grab_ = e->globalPosition().toPoint() - window()->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* e) {
  if (grab_ && (e->buttons() & Qt::LeftButton))
    window()->move(e->globalPosition().toPoint() - *grab_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent*) { grab_.reset(); }

DrawnFrame::DrawnFrame(QWidget* window) : window_(window), bar_(new CaptionBar(window)) {
  bar_->hide();
  window_->installEventFilter(this);
  place();
}

DrawnFrame::~DrawnFrame() {
  delete bar_.data();
  if (!window_) return;
  window_->removeEventFilter(this);
  if (QLayout* lay = window_->layout()) lay->setContentsMargins(0, 0, 0, 0);
  window_->update();
}

void DrawnFrame::setCaption(const QString& caption) {
  if (!window_ || !bar_) return;
  bar_->setText(caption);
  const bool shown = !caption.isEmpty();
  if (shown != titled()) {
    bar_->setVisible(shown);
    place();
  }
}

QSize DrawnFrame::extra() const {
  const int title = titled() ? bar_->sizeHint().height() : 0;
  return {2 * kEdge, 2 * kEdge + title};
}

int DrawnFrame::captionRoom() const { return titled() ? bar_->room() : 0; }

void DrawnFrame::place() {
  if (!window_ || !bar_) return;
  const int title = titled() ? bar_->sizeHint().height() : 0;
  if (QLayout* lay = window_->layout()) lay->setContentsMargins(kEdge, kEdge + title, kEdge, kEdge);
  bar_->setGeometry(kEdge, kEdge, std::max(0, window_->width() - 2 * kEdge), title);
  window_->update();
}

bool DrawnFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.data()) {
    if (event->type() == QEvent::Resize) place();
    if (event->type() == QEvent::Paint) {
      // The window's own paint event: what is drawn here lies under its children, which keep
      // within the edge.
      QPainter p(window_);
      qDrawWinPanel(&p, window_->rect(), window_->palette(), false);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qtview
