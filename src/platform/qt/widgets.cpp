#include "platform/qt/widgets.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>

namespace qtview {

namespace {
Qt::PenStyle penStyle(int style) {
  switch (style) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}
Qt::BrushStyle brushStyle(int style) {
  switch (style) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}
}  // namespace

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF r = rect();
  if (backOpaque && back.isValid()) p.fillRect(r, back);
  const double half = borderWidth / 2.0;
  r.adjust(half, half, -half, -half);
  if (shape == 1 || shape == 3 || shape == 5) {  // square forms: centred, the shorter side
    double side = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  QPen pen(border, borderWidth, penStyle(borderStyle));
  p.setPen(pen);
  p.setBrush(QBrush(fill, brushStyle(fillStyle)));
  switch (shape) {
    case 2:
    case 3: p.drawEllipse(r); break;
    case 4:
    case 5:
      p.drawRoundedRect(r, std::min(r.width(), r.height()) / 6,
                        std::min(r.width(), r.height()) / 6);
      break;
    default: p.drawRect(r); break;
  }
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(color, width));
  p.drawLine(from, to);
}

void MenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenuBar::initStyleOption(option, action);
  // The styles draw a title highlighted when it is selected and pressed; while the bar holds
  // the keys its selected title is the one they go to.
  if (hasFocus() && (option->state & QStyle::State_Selected)) option->state |= QStyle::State_Sunken;
}

MainWindow::MainWindow() {
  auto* central = new QWidget(this);
  layout_ = new QVBoxLayout(central);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  mdi_ = new QMdiArea(central);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout_->addWidget(mdi_, 1);
  setCentralWidget(central);
  bar_ = new MenuBar(this);
  setMenuBar(bar_);
}

void MainWindow::setTop(QWidget* top) {
  top_ = top;
  layout_->insertWidget(0, top);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // The frame form decides: its QueryUnload may refuse, and its unload closes the window.
  e->ignore();
  if (onClose) onClose();
}

}  // namespace qtview
