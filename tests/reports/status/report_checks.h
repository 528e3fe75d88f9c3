#pragma once
// Checks of a built status report against cells and graph rows written out by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reports/status/status_builders.h"

namespace status_test {

struct Cell {
  int row, col;
  std::string text;
};

inline void expectCells(const reports::StatusReport& report, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    ASSERT_LE(c.row, static_cast<int>(report.rows.size())) << "row " << c.row;
    EXPECT_EQ(report.rows[c.row - 1].cell(c.col), c.text) << "row " << c.row << " col " << c.col;
  }
}

inline std::vector<std::pair<std::string, float>> graph(const reports::StatusReport& report) {
  std::vector<std::pair<std::string, float>> out;
  for (int n = 1; n <= report.graph.count(); ++n)
    out.emplace_back(report.graph(n).Label, report.graph(n).Amount);
  return out;
}

}  // namespace status_test
