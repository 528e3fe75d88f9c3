#pragma once
// The chart on the screen (Qt Charts, bars), and a still chart picture drawn with any painter
// (the printer, the clipboard's image).
#include <QChartView>
#include <QImage>

#include "platform/ui/chart.h"

class QPainter;

namespace qtview {

class ChartView : public QChartView {
  Q_OBJECT
 public:
  ChartView(ui::Chart& chart, QWidget* parent);
  // Draws the chart's data again.
  void refresh();
  void detach() { chart_ = nullptr; }

 private:
  ui::Chart* chart_;
};

// Draws a chart picture into `area` (device units of the painter): the title, the bars of
// each row and column with the row labels under them, and the legend when asked.
void paintChartPicture(QPainter& p, const QRectF& area, const ui::ChartPicture& picture);
// The picture as an image of the given size in pixels.
QImage chartImage(const ui::ChartPicture& picture, QSize size);

}  // namespace qtview
