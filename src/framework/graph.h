#pragma once
// Report graphs: while a report builder fills its grid it collects one row per charted item
// (a label of 8 characters and an amount); DrawBarGraph draws them as bars on the window's
// chart `MSChart1`.
#include <string>
#include <vector>

namespace ui {
class Chart;
class Form;
struct ChartPicture;
}  // namespace ui

namespace reports {

struct GraphRow {
  std::string Label;  // 8 characters, blank-padded
  float Amount = 0;
};

// The rows of one report's graph; row i (from 1) is rows[i - 1].
class GraphTable {
 public:
  void clear() { rows_.clear(); }
  int count() const { return static_cast<int>(rows_.size()); }
  // Adds a row, its label cut or padded to 8 characters.
  void add(const std::string& label, double amount);
  const GraphRow& operator()(int i) const { return rows_.at(i - 1); }

 private:
  std::vector<GraphRow> rows_;
};

// Draws rows 1 to `count` of `table` on `chart`, titled with `form`'s caption. One row or none
// is not worth a chart ("Current Status Graph"); two set up the chart but draw nothing new
// ("Graph").
void DrawBarGraph(ui::Form& form, ui::Chart& chart, const GraphTable& table, int count);

// The still picture of `chart`, taken through the system clipboard: the clipboard is emptied,
// the chart's picture put on it and read back; it stays there afterwards, for the person to
// paste elsewhere.
ui::ChartPicture CopyGraphPicture(ui::Form& form, const ui::Chart& chart);

}  // namespace reports
