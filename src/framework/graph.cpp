/*
 * Collects labelled amounts and draws them as bars on a chart, whose picture can then be copied
 * through the clipboard. Drawing needs at least three rows; fewer bring a message instead.
 */
#include "framework/graph.h"

#include <any>

#include "platform/ui/application.h"
#include "platform/ui/chart.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"

namespace reports {

namespace {
constexpr std::size_t kLabelWidth = 8;
constexpr const char* kTooFew = "There is not enough data to display a meaningful graph";
}  // namespace

// "Brokerage" is cut to "Brokerag"; "Cash" gets four blanks. The amount is narrowed to float.
void GraphTable::add(const std::string& label, double amount) {
  std::string l = label.substr(0, kLabelWidth);
  l.resize(kLabelWidth, ' ');
  rows_.push_back({std::move(l), static_cast<float>(amount)});
}

void DrawBarGraph(ui::Form& form, ui::Chart& chart, const GraphTable& table, int count) {
  if (count <= 1) {
    form.app().MsgBox(kTooFew, ui::vbOKOnly, "Current Status Graph");
    return;
  }
  chart.setDrawMode(0);
  chart.setColumnCount(1);
  chart.setChartType(ui::Chart::Bar2d);
  chart.setTitleText(form.caption());
  chart.setShowLegend(false);
  if (count == 2) {
    form.app().MsgBox(kTooFew, ui::vbOKOnly, "Graph");
    return;
  }
  // `count` may not exceed the table's rows: table(i) is range-checked and throws.
  chart.setRowCount(count);
  for (int i = 1; i <= count; ++i) {
    chart.setRow(i);
    chart.setData(table(i).Amount);
    chart.setRowLabel(table(i).Label);
  }
}

ui::ChartPicture CopyGraphPicture(ui::Form& form, const ui::Chart& chart) {
  ui::Host& host = form.app().host();
  host.clearClipboard();
  host.setClipboardPicture(chart.CopyChartPicture());
  // The pointer form of any_cast gives null for an empty or different content instead of throwing.
  const std::any back = host.clipboardPicture();
  if (const auto* picture = std::any_cast<ui::ChartPicture>(&back)) return *picture;
  // Nothing came back (no clipboard to hold it): the chart's own picture serves.
  return chart.CopyChartPicture();
}

}  // namespace reports
