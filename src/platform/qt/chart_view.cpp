#include "platform/qt/chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/qt/convert.h"

namespace qtview {

ChartView::ChartView(ui::Chart& chart, QWidget* parent) : QChartView(parent), chart_(&chart) {
  setRenderHint(QPainter::Antialiasing);
  refresh();
}

void ChartView::refresh() {
  if (!chart_) return;
  auto* c = new QChart();
  c->setTitle(qstr(chart_->titleText()));
  c->legend()->setVisible(chart_->showLegend());
  auto* series = new QBarSeries();
  QStringList categories;
  // Labels kept blank-padded to a fixed width would be cut short for the blanks they end in.
  for (int r = 1; r <= chart_->rowCount(); ++r) {
    QString label = qstr(chart_->rowLabelAt(r));
    while (label.endsWith(QLatin1Char(' '))) label.chop(1);
    categories << label;
  }
  double lo = 0, hi = 0;
  for (int col = 1; col <= chart_->columnCount(); ++col) {
    auto* set = new QBarSet(qstr(chart_->columnLabelAt(col)));
    for (int r = 1; r <= chart_->rowCount(); ++r) {
      double v = chart_->value(r, col);
      *set << v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    series->append(set);
  }
  c->addSeries(series);
  auto* x = new QBarCategoryAxis();
  x->append(categories);
  // Labels are short (eight characters): whole, and turned upright where many bars leave each
  // one less room than its text.
  x->setTruncateLabels(false);
  if (categories.size() > 6) x->setLabelsAngle(-90);
  c->addAxis(x, Qt::AlignBottom);
  series->attachAxis(x);
  auto* y = new QValueAxis();
  y->setRange(lo, hi > lo ? hi : lo + 1);
  y->applyNiceNumbers();
  c->addAxis(y, Qt::AlignLeft);
  series->attachAxis(y);
  QChart* old = chart();
  setChart(c);
  delete old;
}

void paintChartPicture(QPainter& p, const QRectF& area, const ui::ChartPicture& pic) {
  p.save();
  p.setClipRect(area);
  p.fillRect(area, Qt::white);
  const double unit = std::max(1.0, std::min(area.width(), area.height()) / 60.0);
  QFont f(QStringLiteral("Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(static_cast<int>(std::max(4.0, unit * 1.6)));
  QFont title = f;
  title.setPixelSize(static_cast<int>(std::max(5.0, unit * 2.2)));
  title.setBold(true);
  QRectF r = area.adjusted(unit * 2, unit, -unit * 2, -unit);
  p.setPen(Qt::black);
  if (!pic.title.empty()) {
    p.setFont(title);
    QRectF t(r.left(), r.top(), r.width(), unit * 3.5);
    p.drawText(t, Qt::AlignCenter, qstr(pic.title));
    r.setTop(t.bottom() + unit);
  }
  p.setFont(f);
  const int columns = static_cast<int>(pic.columnLabels.size());
  if (pic.showLegend && columns > 0) r.setRight(r.right() - unit * 14);
  double lo = 0, hi = 0;
  for (const auto& row : pic.rows)
    for (double v : row.values) lo = std::min(lo, v), hi = std::max(hi, v);
  if (hi <= lo) hi = lo + 1;
  const double labelH = unit * 3;
  const double axisW = unit * 8;
  QRectF plot(r.left() + axisW, r.top(), r.width() - axisW, r.height() - labelH);
  auto yOf = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };
  // Axis with a few steps.
  p.setPen(QPen(Qt::gray, 0));
  for (int i = 0; i <= 4; ++i) {
    double v = lo + (hi - lo) * i / 4;
    double y = yOf(v);
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.drawText(QRectF(r.left(), y - unit * 1.5, axisW - unit * 0.5, unit * 3),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'g', 6));
  }
  p.setPen(QPen(Qt::black, 0));
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  static const QColor palette[] = {QColor(0x33, 0x66, 0xCC), QColor(0xDC, 0x39, 0x12),
                                   QColor(0xFF, 0x99, 0x00), QColor(0x10, 0x96, 0x18),
                                   QColor(0x99, 0x00, 0x99), QColor(0x00, 0x99, 0xC6)};
  const int n = static_cast<int>(pic.rows.size());
  if (n > 0) {
    const double slot = plot.width() / n;
    const int per = std::max(1, columns);
    const double barW = slot * 0.7 / per;
    for (int i = 0; i < n; ++i) {
      const auto& row = pic.rows[static_cast<std::size_t>(i)];
      for (int c = 0; c < static_cast<int>(row.values.size()); ++c) {
        double x = plot.left() + slot * i + slot * 0.15 + barW * c;
        double y0 = yOf(std::max(0.0, lo)), y1 = yOf(row.values[static_cast<std::size_t>(c)]);
        p.fillRect(QRectF(x, std::min(y0, y1), barW, std::abs(y1 - y0)), palette[c % 6]);
      }
      p.drawText(QRectF(plot.left() + slot * i, plot.bottom(), slot, labelH),
                 Qt::AlignHCenter | Qt::AlignTop, qstr(row.label));
    }
  }
  if (pic.showLegend) {
    double y = r.top();
    for (int c = 0; c < columns; ++c) {
      p.fillRect(QRectF(r.right() + unit, y + unit * 0.5, unit * 2, unit * 2), palette[c % 6]);
      p.drawText(QRectF(r.right() + unit * 4, y, unit * 10, unit * 3),
                 Qt::AlignLeft | Qt::AlignVCenter,
                 qstr(pic.columnLabels[static_cast<std::size_t>(c)]));
      y += unit * 3;
    }
  }
  p.restore();
}

QImage chartImage(const ui::ChartPicture& picture, QSize size) {
  QImage img(size.isValid() && !size.isEmpty() ? size : QSize(640, 480), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  paintChartPicture(p, QRectF(QPointF(0, 0), QSizeF(img.size())), picture);
  return img;
}

}  // namespace qtview
