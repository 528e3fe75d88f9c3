#pragma once
// The chart control of the report windows (`MSChart1`): a table of values, rows 1..rowCount by
// columns 1..columnCount, with row and column labels, a chart type, a title and a legend. The
// windows fill it through the original's cursor properties: set row() (and column()), then
// setData() and setRowLabel() apply to that row. The view draws it (Qt Charts); a still picture
// of it, for the picture box and the printer, is a ChartPicture value that any printer backend
// can draw.
//
// Rules a window author must know:
// - Rows and columns count from 1; row() and column() must lie within the counts (error 380
//   otherwise). Raising a count keeps the data there; lowering it drops the rest.
// - Setting the counts or the type does not clear data or labels.
// - CopyChartPicture() returns the picture; putting it on the clipboard is the host's work.
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// A still picture of a chart: what it shows, at a size in twips.
struct ChartPicture {
  struct Row {
    std::string label;
    std::vector<double> values;  // one per column
    bool operator==(const Row&) const = default;
  };
  int chartType = 1;
  std::string title;
  bool showLegend = false;
  std::vector<std::string> columnLabels;
  std::vector<Row> rows;
  double width = 0, height = 0;
  bool operator==(const ChartPicture&) const = default;
};

class Chart : public Control {
 public:
  // The chart types the windows use (the original's numbering).
  enum : int { Bar3d = 0, Bar2d = 1 };

  Chart(Form& form, std::string name, int index = -1);

  int chartType() const { return chartType_; }
  void setChartType(int t);
  int drawMode() const { return drawMode_; }
  void setDrawMode(int m) { drawMode_ = m; }
  const std::string& titleText() const { return title_; }
  void setTitleText(std::string t);
  bool showLegend() const { return showLegend_; }
  void setShowLegend(bool s);

  int rowCount() const { return static_cast<int>(rows_.size()); }
  void setRowCount(int n);
  int columnCount() const { return columnCount_; }
  void setColumnCount(int n);

  // The cursor.
  int row() const { return row_; }
  void setRow(int r);
  int column() const { return column_; }
  void setColumn(int c);

  // The value and labels at the cursor.
  double data() const;
  void setData(double v);
  const std::string& rowLabel() const;
  void setRowLabel(std::string label);
  const std::string& columnLabel() const;
  void setColumnLabel(std::string label);

  // Direct reads for the view and tests.
  double value(int row, int column) const;
  const std::string& rowLabelAt(int row) const;
  const std::string& columnLabelAt(int column) const;

  ChartPicture CopyChartPicture() const;

 private:
  struct Row {
    std::string label;
    std::vector<double> values;
  };
  Row& at(int r);
  const Row& at(int r) const;

  int chartType_ = Bar2d;
  int drawMode_ = 0;
  std::string title_;
  bool showLegend_ = false;
  int columnCount_ = 1;
  std::vector<Row> rows_;
  std::vector<std::string> columnLabels_;
  int row_ = 1, column_ = 1;
};

}  // namespace ui
