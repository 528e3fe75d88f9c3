#include "platform/qt/drawn_frame.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "platform/qt/title_room.h"

namespace qtview {

namespace {

constexpr int kPadding = 4;  // between the bar's ends and the caption
constexpr int kGap = 2;      // between the buttons' group and the close box, and round them
// Drawn text runs a little wider than Qt measures it on some screens.
constexpr double kDrawnTextSlack = 1.03;

}  // namespace

FrameButton::FrameButton(Kind kind, QWidget* bar) : QAbstractButton(bar), kind_(kind) {
  setFocusPolicy(Qt::NoFocus);
  setObjectName(kind == Close      ? QStringLiteral("close")
                : kind == Minimise ? QStringLiteral("minimise")
                                   : QStringLiteral("maximise"));
}

QSize FrameButton::sizeHint() const {
  const int side = parentWidget() ? std::max(8, parentWidget()->height() - 2 * kGap) : 14;
  return {side + 2, side};
}

void FrameButton::setRestores(bool restores) {
  if (restores == restores_) return;
  restores_ = restores;
  update();
}

void FrameButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  qDrawWinButton(&p, rect(), pal, isDown(), &pal.brush(QPalette::Button));
  // The sign, in a square in the middle, moved with the button while it is held down.
  const int side = std::max(4, (std::min(width(), height()) - 4) * 4 / 7);
  QRect sign(0, 0, side, side);
  sign.moveCenter(rect().center() + (isDown() ? QPoint(1, 1) : QPoint(0, 0)));
  auto draw = [&](const QColor& colour, QPoint by) {
    const QRect r = sign.translated(by);
    p.setPen(QPen(colour, 2));
    switch (kind_) {
      case Close:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
      case Minimise:
        if (!restores_) {
          p.fillRect(r.left(), r.bottom() - 1, r.width() - 1, 2, colour);
          break;
        }
        [[fallthrough]];
      case Maximise: {
        p.setPen(QPen(colour, 1));
        if (!restores_) {
          p.drawRect(r.adjusted(0, 0, -1, -1));
          p.fillRect(r.left(), r.top(), r.width(), 2, colour);
          break;
        }
        // Two windows, one behind the other.
        const int d = std::max(2, r.width() / 3);
        const QRect back = r.adjusted(d, 0, 0, -d), front = r.adjusted(0, d, -d, 0);
        p.drawRect(back.adjusted(0, 0, -1, -1));
        p.fillRect(back.left(), back.top(), back.width(), 2, colour);
        p.fillRect(front, pal.brush(QPalette::Button));
        p.drawRect(front.adjusted(0, 0, -1, -1));
        p.fillRect(front.left(), front.top(), front.width(), 2, colour);
        break;
      }
    }
  };
  if (isEnabled()) {
    draw(pal.color(QPalette::Active, QPalette::ButtonText), {});
  } else {
    // Greyed as the desktop greys a sign: a light copy under a dark one.
    draw(pal.color(QPalette::Active, QPalette::Light), {1, 1});
    draw(pal.color(QPalette::Active, QPalette::Dark), {});
  }
}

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

FrameButton* CaptionBar::button(FrameButton::Kind kind) const {
  return kind == FrameButton::Close      ? close_.data()
         : kind == FrameButton::Minimise ? min_.data()
                                         : max_.data();
}

void CaptionBar::setButtons(const FrameButtons& buttons) {
  if (buttons == buttons_ && (close_ || !buttons.close)) return;
  buttons_ = buttons;
  auto make = [this](QPointer<FrameButton>& b, bool wanted, FrameButton::Kind kind) {
    if (!wanted) {
      delete b.data();
      return;
    }
    if (b) return;
    b = new FrameButton(kind, this);
    QWidget* window = this->window();
    connect(b, &QAbstractButton::clicked, window, [this, window, kind] {
      if (kind == FrameButton::Close) window->close();
      else if (asked) asked(kind);
      else if (kind == FrameButton::Minimise) window->showMinimized();
      else if (window->isMaximized()) window->showNormal();
      else window->showMaximized();
    });
    b->show();
  };
  make(min_, buttons.minimise, FrameButton::Minimise);
  make(max_, buttons.maximise, FrameButton::Maximise);
  make(close_, buttons.close, FrameButton::Close);
  if (close_) close_->setEnabled(buttons.closeEnabled);
  placeButtons();
  update();
}

int CaptionBar::buttonsRoom() const {
  const int height = fontMetrics().height() + 6;
  const int width = std::max(8, height - 2 * kGap) + 2;
  int room = 0;
  if (buttons_.minimise || buttons_.maximise)
    room += width * ((buttons_.minimise ? 1 : 0) + (buttons_.maximise ? 1 : 0)) + kGap;
  if (buttons_.close) room += width + kGap;
  return room;
}

void CaptionBar::placeButtons() {
  const int height = this->height() - 2 * kGap;
  if (height <= 0) return;
  const int width = height + 2;
  int right = this->width() - kGap;
  if (close_) {
    right -= width;
    close_->setGeometry(right, kGap, width, height);
    right -= kGap;
  }
  for (FrameButton* b : {max_.data(), min_.data()}) {
    if (!b) continue;
    right -= width;
    b->setGeometry(right, kGap, width, height);
  }
}

void CaptionBar::resizeEvent(QResizeEvent*) { placeButtons(); }

int CaptionBar::room() const {
  return static_cast<int>(std::ceil(fontMetrics().horizontalAdvance(text_) * kDrawnTextSlack)) +
         2 * kPadding + buttonsRoom();
}

QString CaptionBar::shownText() const {
  // As the desktop the program was made for draws a title too long for its bar: cut short
  // with an ellipsis, never the window widened for it.
  const int left = width() - 2 * kPadding - buttonsRoom();
  return fontMetrics().elidedText(
      text_, Qt::ElideRight, std::max(0, static_cast<int>(std::floor(left / kDrawnTextSlack))));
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
  p.drawText(rect().adjusted(kPadding, 0, -kPadding - buttonsRoom(), 0),
             Qt::AlignLeft | Qt::AlignVCenter, shownText());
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
  bar_->asked = [this](FrameButton::Kind kind) {
    if (kind == FrameButton::Minimise) {
      if (shown_ == Shown::Minimised) restore();
      else minimise();
    } else if (shown_ == Shown::Maximised) {
      restore();
    } else {
      maximise();
    }
  };
  window_->installEventFilter(this);
  bar_->installEventFilter(this);
  place();
}

namespace {
// The windows minimised by their own frames, which share the foot of the screen.
std::vector<QPointer<QWidget>>& minimisedWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}
}  // namespace

void DrawnFrame::keepNormal() {
  if (shown_ != Shown::Normal) return;
  normal_ = window_->geometry();
  normalMin_ = window_->minimumSize();
  normalMax_ = window_->maximumSize();
}

void DrawnFrame::leaveNormal() {
  window_->setMinimumSize(0, 0);
  window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QRect DrawnFrame::footPlace(QSize size) const {
  QScreen* screen = window_->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  std::vector<QRect> taken;
  for (const QPointer<QWidget>& w : minimisedWindows())
    if (w && w != window_ && w->isVisible()) taken.push_back(w->geometry());
  // Rows from the foot up, each filled from the left: one that would run past the screen's
  // right edge goes on to the row above, as the desktop lines up its minimised windows.
  const QRect foot(QPoint(room.left(), room.bottom() - size.height() + 1), size);
  for (QRect at = foot; at.top() >= room.top(); at.translate(0, -size.height())) {
    at.moveLeft(room.left());
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRect& r : taken)
        if (r.intersects(at)) {
          at.moveLeft(r.right() + 1);
          moved = true;
        }
    }
    if (at.right() <= room.right()) return at;
  }
  // A screen full of them: over the first.
  return foot;
}

void DrawnFrame::minimise() {
  if (!window_ || !bar_ || shown_ == Shown::Minimised) return;
  keepNormal();
  // What the window shows goes out of sight and keeps its size: it is the form's size still.
  hidden_.clear();
  for (QObject* o : window_->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == bar_.data() || w->isWindow() || !w->isVisibleTo(window_)) continue;
    hidden_.emplace_back(w);
    w->hide();
  }
  shown_ = Shown::Minimised;
  leaveNormal();
  const int width = std::clamp(bar_->room(), 160, 320) + 2 * kEdge;
  window_->setGeometry(footPlace(QSize(width, bar_->sizeHint().height() + 2 * kEdge)));
  minimisedWindows().emplace_back(window_);
  announce();
}

void DrawnFrame::maximise() {
  if (!window_ || !bar_ || shown_ == Shown::Maximised) return;
  const bool wasMinimised = shown_ == Shown::Minimised;
  keepNormal();
  shown_ = Shown::Maximised;
  leaveNormal();
  QScreen* screen = window_->screen();
  window_->setGeometry(screen ? screen->availableGeometry() : normal_);
  if (wasMinimised) showHidden();
  announce();
}

void DrawnFrame::restore() {
  if (!window_ || !bar_ || shown_ == Shown::Normal) return;
  const bool wasMinimised = shown_ == Shown::Minimised;
  shown_ = Shown::Normal;
  // Its own place and size first, then its limits (which would shrink it where it stands)
  // and what it shows: shown at the title bar's size, the form would hear of a size that was
  // never its own.
  window_->setGeometry(normal_);
  window_->setMinimumSize(normalMin_);
  window_->setMaximumSize(normalMax_);
  if (wasMinimised) showHidden();
  window_->raise();
  window_->activateWindow();
  announce();
}

void DrawnFrame::announce() {
  if (FrameButton* b = bar_->button(FrameButton::Minimise))
    b->setRestores(shown_ == Shown::Minimised);
  if (FrameButton* b = bar_->button(FrameButton::Maximise))
    b->setRestores(shown_ == Shown::Maximised);
  if (shownChanged) shownChanged();
}

void DrawnFrame::showHidden() {
  auto& minimised = minimisedWindows();
  std::erase_if(minimised, [this](const QPointer<QWidget>& w) { return !w || w == window_; });
  for (const QPointer<QWidget>& w : hidden_)
    if (w) w->show();
  hidden_.clear();
}

DrawnFrame::~DrawnFrame() {
  if (window_ && shown_ == Shown::Minimised) showHidden();
  delete bar_.data();
  if (!window_) return;
  window_->removeEventFilter(this);
  window_->setContentsMargins(0, 0, 0, 0);
  if (sizable_) {
    window_->unsetCursor();
    window_->setMouseTracking(false);
  }
  window_->update();
}

void DrawnFrame::setCaption(const QString& caption) {
  if (!window_ || !bar_) return;
  bar_->setText(caption);
  retitle();
}

void DrawnFrame::setButtons(const FrameButtons& buttons) {
  if (!window_ || !bar_) return;
  bar_->setButtons(buttons);
  retitle();
  place();
}

void DrawnFrame::retitle() {
  const bool shown = !bar_->text().isEmpty() || bar_->buttons().any();
  if (shown != titled()) {
    bar_->setVisible(shown);
    place();
  }
}

void DrawnFrame::setSizable(bool sizable) {
  if (!window_ || sizable == sizable_) return;
  sizable_ = sizable;
  // The pointer shows where a press sizes the window.
  window_->setMouseTracking(sizable);
  if (!sizable) {
    window_->unsetCursor();
    sizing_.reset();
  }
}

QSize DrawnFrame::extra() const {
  const int title = titled() ? bar_->sizeHint().height() : 0;
  return {2 * kEdge, 2 * kEdge + title};
}

int DrawnFrame::captionRoom() const { return titled() ? bar_->room() : 0; }

Qt::Edges DrawnFrame::edgesAt(QPoint at) const {
  Qt::Edges edges;
  if (!sizable_ || !window_ || window_->isMaximized() || shown_ != Shown::Normal) return edges;
  const int w = window_->width(), h = window_->height();
  if (!QRect(0, 0, w, h).contains(at)) return edges;
  const bool left = at.x() < kEdge, right = at.x() >= w - kEdge;
  const bool top = at.y() < kEdge, bottom = at.y() >= h - kEdge;
  if (left) edges |= Qt::LeftEdge;
  if (right) edges |= Qt::RightEdge;
  if (top) edges |= Qt::TopEdge;
  if (bottom) edges |= Qt::BottomEdge;
  // Near a corner, a press on either edge takes the corner.
  if (left || right) {
    if (at.y() < kCorner) edges |= Qt::TopEdge;
    else if (at.y() >= h - kCorner) edges |= Qt::BottomEdge;
  }
  if (top || bottom) {
    if (at.x() < kCorner) edges |= Qt::LeftEdge;
    else if (at.x() >= w - kCorner) edges |= Qt::RightEdge;
  }
  return edges;
}

void DrawnFrame::place() {
  if (!window_ || !bar_) return;
  const int title = titled() ? bar_->sizeHint().height() : 0;
  window_->setContentsMargins(kEdge, kEdge + title, kEdge, kEdge);
  bar_->setGeometry(kEdge, kEdge, std::max(0, window_->width() - 2 * kEdge), title);
  window_->update();
}

namespace {

Qt::CursorShape cursorFor(Qt::Edges e) {
  const bool h = e & (Qt::LeftEdge | Qt::RightEdge), v = e & (Qt::TopEdge | Qt::BottomEdge);
  if (h && v)
    return (e & Qt::LeftEdge) == bool(e & Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  return h ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

bool DrawnFrame::eventFilter(QObject* watched, QEvent* event) {
  // A click on a minimised window's title bar brings it back. The bar is compared last: while
  // it is being destroyed its events still come here, and it is a caption bar no more.
  if (event->type() == QEvent::MouseButtonPress && shown_ == Shown::Minimised &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && watched == bar_.data()) {
    restore();
    return true;
  }
  if (watched != window_.data()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize: place(); break;
    case QEvent::Paint: {
      // The window's own paint event: what is drawn here lies under its children, which keep
      // within the edge.
      QPainter p(window_);
      qDrawWinPanel(&p, window_->rect(), window_->palette(), false);
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      const Qt::Edges edges = m->button() == Qt::LeftButton ? edgesAt(m->position().toPoint())
                                                            : Qt::Edges();
      if (!edges) break;
      QWindow* handle = window_->windowHandle();
      if (!(handle && handle->startSystemResize(edges)))
        sizing_ = Sizing{edges, m->globalPosition().toPoint(), window_->geometry()};
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (sizing_ && (m->buttons() & Qt::LeftButton)) {
        const QPoint by = m->globalPosition().toPoint() - sizing_->press;
        QRect r = sizing_->start;
        const QSize least = window_->minimumSize().expandedTo(extra() + QSize(kCorner, 0));
        if (sizing_->edges & Qt::LeftEdge)
          r.setLeft(std::min(r.left() + by.x(), r.right() - least.width() + 1));
        if (sizing_->edges & Qt::RightEdge)
          r.setRight(std::max(r.right() + by.x(), r.left() + least.width() - 1));
        if (sizing_->edges & Qt::TopEdge)
          r.setTop(std::min(r.top() + by.y(), r.bottom() - least.height() + 1));
        if (sizing_->edges & Qt::BottomEdge)
          r.setBottom(std::max(r.bottom() + by.y(), r.top() + least.height() - 1));
        window_->setGeometry(r);
        return true;
      }
      if (!sizable_) break;
      const Qt::Edges edges = edgesAt(m->position().toPoint());
      if (edges) window_->setCursor(cursorFor(edges));
      else window_->unsetCursor();
      break;
    }
    case QEvent::MouseButtonRelease:
      if (sizing_) {
        sizing_.reset();
        return true;
      }
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void offerNoIconify(QWidget* window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // Qt's X11 platform reads the window's type from this property whenever its flags are set
  // (toolbar: 0x8) and names the dialog type after it; a manager takes the first it knows.
  window->winId();
  QWindow* handle = window->windowHandle();
  if (!handle || handle->isVisible()) return;
  handle->setProperty("_q_xcb_wm_window_type", 0x8);
  const Qt::WindowFlags flags = handle->flags();
  handle->setFlags(flags ^ Qt::WindowContextHelpButtonHint);
  handle->setFlags(flags);
}

}  // namespace qtview
