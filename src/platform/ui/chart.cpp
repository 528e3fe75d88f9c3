#include "platform/ui/chart.h"

#include "platform/runtime/error.h"

namespace ui {

namespace {
[[noreturn]] void invalidValue() { throw rt::Error(380, "Invalid property value"); }
}  // namespace

Chart::Chart(Form& form, std::string name, int index)
    : Control(form, Kind::Chart, std::move(name), index), rows_(1) {
  rows_[0].values.resize(1);
  columnLabels_.resize(1);
}

void Chart::setChartType(int t) {
  if (t < 0) invalidValue();
  if (t == chartType_) return;
  chartType_ = t;
  notify(Prop::Style);
}

void Chart::setTitleText(std::string t) {
  if (t == title_) return;
  title_ = std::move(t);
  notify(Prop::Style);
}

void Chart::setShowLegend(bool s) {
  if (s == showLegend_) return;
  showLegend_ = s;
  notify(Prop::Style);
}

void Chart::setRowCount(int n) {
  if (n < 1) invalidValue();
  rows_.resize(n);
  for (auto& r : rows_) r.values.resize(columnCount_);
  if (row_ > n) row_ = n;
  notify(Prop::Content);
}

void Chart::setColumnCount(int n) {
  if (n < 1) invalidValue();
  columnCount_ = n;
  for (auto& r : rows_) r.values.resize(n);
  columnLabels_.resize(n);
  if (column_ > n) column_ = n;
  notify(Prop::Content);
}

void Chart::setRow(int r) {
  if (r < 1 || r > rowCount()) invalidValue();
  row_ = r;
}

void Chart::setColumn(int c) {
  if (c < 1 || c > columnCount_) invalidValue();
  column_ = c;
}

Chart::Row& Chart::at(int r) {
  if (r < 1 || r > rowCount()) invalidValue();
  return rows_[r - 1];
}

const Chart::Row& Chart::at(int r) const {
  if (r < 1 || r > rowCount()) invalidValue();
  return rows_[r - 1];
}

double Chart::data() const { return value(row_, column_); }

void Chart::setData(double v) {
  at(row_).values[column_ - 1] = v;
  notify(Prop::Content);
}

const std::string& Chart::rowLabel() const { return rowLabelAt(row_); }

void Chart::setRowLabel(std::string label) {
  at(row_).label = std::move(label);
  notify(Prop::Content);
}

const std::string& Chart::columnLabel() const { return columnLabelAt(column_); }

void Chart::setColumnLabel(std::string label) {
  columnLabels_[column_ - 1] = std::move(label);
  notify(Prop::Content);
}

double Chart::value(int row, int column) const {
  const Row& r = at(row);
  if (column < 1 || column > columnCount_) invalidValue();
  return r.values[column - 1];
}

const std::string& Chart::rowLabelAt(int row) const { return at(row).label; }

const std::string& Chart::columnLabelAt(int column) const {
  if (column < 1 || column > columnCount_) invalidValue();
  return columnLabels_[column - 1];
}

ChartPicture Chart::CopyChartPicture() const {
  ChartPicture p;
  p.chartType = chartType_;
  p.title = title_;
  p.showLegend = showLegend_;
  p.columnLabels = columnLabels_;
  for (const auto& r : rows_) p.rows.push_back({r.label, r.values});
  p.width = width();
  p.height = height();
  return p;
}

}  // namespace ui
