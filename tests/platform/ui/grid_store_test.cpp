// The grid's storage checked against a plain model of the sheet: texts of every length (kept in
// the cell or in the column's arena), fonts and fills set on blocks, cleared, deleted and cut
// off rows, set heights; after every step each cell, each row's height and the heights a view
// reads at once must agree with the model.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace {

struct Sheet : ui::Form {
  Sheet() : ui::Form("Sheet") {}
  ui::Grid SS1{*this, "SS1"};
};

struct ModelCell {
  std::string text;
  bool hasFont = false;
  double size = 0;
  bool bold = false;
  int fill = 0;
};

struct Model {
  int cols = 1;
  std::vector<std::vector<ModelCell>> rows{1, std::vector<ModelCell>(1)};
  std::vector<int> heights{-1};
  int maxRow() const { return static_cast<int>(rows.size()); }
  void resize(int r, int c) {
    rows.resize(r, std::vector<ModelCell>(cols));
    heights.resize(r, -1);
    if (c != cols) {
      for (auto& row : rows) row.resize(c);
      cols = c;
    }
  }
  int height(int r) const {
    if (heights[r - 1] >= 0) return heights[r - 1];
    double size = 0;
    for (const ModelCell& c : rows[r - 1]) size = std::max(size, c.hasFont ? c.size : 10.0);
    return static_cast<int>(std::lround(size * 25));
  }
};

std::string randomText(std::mt19937& random) {
  static const int lengths[] = {0, 1, 5, 11, 12, 30};
  std::string t(lengths[random() % 6], 'a');
  for (char& ch : t) ch = static_cast<char>('a' + random() % 26);
  return t;
}

void expectSame(const ui::Grid& g, const Model& m, int step) {
  ASSERT_EQ(g.maxRow(), m.maxRow()) << "step " << step;
  ASSERT_EQ(g.maxCol(), m.cols) << "step " << step;
  for (int r = 1; r <= m.maxRow(); ++r) {
    for (int c = 1; c <= m.cols; ++c) {
      const ModelCell& want = m.rows[r - 1][c - 1];
      ASSERT_EQ(g.textRC(r, c), want.text) << "step " << step << " cell " << r << "," << c;
      const ui::CellStyle& s = g.cellStyle(r, c);
      ASSERT_EQ(s.hasFont, want.hasFont) << "step " << step << " cell " << r << "," << c;
      if (want.hasFont) {
        ASSERT_EQ(s.font.size, want.size) << "step " << step << " cell " << r << "," << c;
        ASSERT_EQ(s.font.bold, want.bold) << "step " << step << " cell " << r << "," << c;
      }
      ASSERT_EQ(s.fillPattern, want.fill) << "step " << step << " cell " << r << "," << c;
    }
    ASSERT_EQ(g.rowHeight(r), m.height(r)) << "step " << step << " row " << r;
  }
  // The runs a view reads give every row the height rowHeight gives it.
  const auto& runs = g.rowHeightRuns();
  ASSERT_FALSE(runs.empty());
  ASSERT_EQ(runs.front().row, 1);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const int end = i + 1 < runs.size() ? runs[i + 1].row - 1 : g.maxRow();
    if (i + 1 < runs.size()) {
      ASSERT_NE(runs[i].twips, runs[i + 1].twips) << "runs not merged";
    }
    for (int r = runs[i].row; r <= end; ++r)
      ASSERT_EQ(runs[i].twips, m.height(r)) << "step " << step << " run row " << r;
  }
}

TEST(GridStore, AgreesWithAPlainModelThroughRandomEdits) {
  std::mt19937 random(42);
  Sheet sheet;
  ui::Grid& g = sheet.SS1;
  Model m;
  g.setMaxCol(6);
  g.setMaxRow(40);
  m.resize(40, 6);
  for (int step = 0; step < 1500; ++step) {
    const int op = static_cast<int>(random() % 9);
    int r1 = 1 + static_cast<int>(random() % m.maxRow());
    int r2 = std::min(m.maxRow(), r1 + static_cast<int>(random() % 12));
    int c1 = 1 + static_cast<int>(random() % m.cols);
    int c2 = std::min(m.cols, c1 + static_cast<int>(random() % 3));
    switch (op) {
      case 0:
      case 1: {  // a text, sometimes just below the sheet, which grows it
        const int r = 1 + static_cast<int>(random() % (m.maxRow() + 2));
        std::string t = randomText(random);
        if (r > m.maxRow() && !t.empty()) m.resize(r, m.cols);
        if (r <= m.maxRow()) m.rows[r - 1][c1 - 1].text = t;
        g.setTextRC(r, c1, t);
        break;
      }
      case 2: {  // a font on a block
        const double sizes[] = {8, 10, 14};
        const double size = sizes[random() % 3];
        const bool bold = random() % 2;
        g.SetSelection(r1, c1, r2, c2);
        g.SetFont("Arial", size, bold, false, false, false, 0);
        for (int r = r1; r <= r2; ++r)
          for (int c = c1; c <= c2; ++c) {
            ModelCell& cell = m.rows[r - 1][c - 1];
            cell.hasFont = true;
            cell.size = size;
            cell.bold = bold;
          }
        break;
      }
      case 3: {  // a fill, on whole rows at times
        if (random() % 2) c1 = 1, c2 = m.cols;
        g.SetSelection(r1, c1, r2, c2);
        g.SetFillPattern(1, ui::rgb(200, 200, 200), ui::rgb(200, 200, 200));
        for (int r = r1; r <= r2; ++r)
          for (int c = c1; c <= c2; ++c) m.rows[r - 1][c - 1].fill = 1;
        break;
      }
      case 4: {  // clearing texts, styles or both
        const int how = 1 + static_cast<int>(random() % 3);
        g.ClearRange(r1, c1, r2, c2, how);
        for (int r = r1; r <= r2; ++r)
          for (int c = c1; c <= c2; ++c) {
            ModelCell& cell = m.rows[r - 1][c - 1];
            if (how != 2) cell.text.clear();
            if (how != 3) cell = ModelCell{cell.text};
          }
        break;
      }
      case 5: {  // deleting whole rows: those below move up, the freed ones are empty
        g.DeleteRange(r1, 1, r2, 1, 3);
        const int n = r2 - r1 + 1;
        m.rows.erase(m.rows.begin() + (r1 - 1), m.rows.begin() + r2);
        m.heights.erase(m.heights.begin() + (r1 - 1), m.heights.begin() + r2);
        m.rows.resize(m.rows.size() + n, std::vector<ModelCell>(m.cols));
        m.heights.resize(m.heights.size() + n, -1);
        break;
      }
      case 6: {  // the sheet cut and grown again
        const int n = std::max(1, m.maxRow() - 3 + static_cast<int>(random() % 7));
        g.setMaxRow(n);
        m.rows.resize(std::min(n, m.maxRow()));
        m.heights.resize(m.rows.size());
        m.resize(n, m.cols);
        break;
      }
      case 7: {  // heights set on rows
        const int twips = 200 + 15 * static_cast<int>(random() % 10);
        g.SetRowHeight(r1, r2, twips);
        for (int r = r1; r <= r2; ++r) m.heights[r - 1] = twips;
        break;
      }
      case 8: {  // fewer columns, then more
        const int n = 3 + static_cast<int>(random() % 5);
        g.setMaxCol(n);
        for (auto& row : m.rows) row.resize(std::min(n, m.cols));
        m.cols = std::min(n, m.cols);
        m.resize(m.maxRow(), n);
        break;
      }
    }
    expectSame(g, m, step);
    if (HasFatalFailure()) return;
  }
}

TEST(GridStore, ASortMovesTextsOfEveryLengthAndTheirStylesTogether) {
  Sheet sheet;
  ui::Grid& g = sheet.SS1;
  const std::vector<std::string> keys = {"30", "10", "", "20", "5"};
  for (int r = 1; r <= 5; ++r) {
    g.setTextRC(r, 1, keys[r - 1]);
    g.setTextRC(r, 2, "a long text of row " + std::to_string(r));  // kept in the arena
    g.setTextRC(r, 3, "r" + std::to_string(r));
  }
  g.SetSelection(2, 1, 2, 3);  // the row keyed "10"
  g.SetFont("Arial", 14, true, false, false, false, 0);
  g.SortRange(1, 1, 5, 3, true, 1);
  const std::vector<int> from = {5, 2, 4, 1, 3};  // 5, 10, 20, 30, blank last
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(g.textRC(r, 1), keys[from[r - 1] - 1]);
    EXPECT_EQ(g.textRC(r, 2), "a long text of row " + std::to_string(from[r - 1]));
    EXPECT_EQ(g.textRC(r, 3), "r" + std::to_string(from[r - 1]));
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.cellFont(r, c).bold, from[r - 1] == 2) << r;
  }
  EXPECT_EQ(g.rowHeight(2), 350);  // 14 points, moved with its cells' font
  EXPECT_EQ(g.rowHeight(1), 250);
}

TEST(GridStore, ALongTextRewrittenOverAndOverKeepsItsColumnSmall) {
  Sheet sheet;
  ui::Grid& g = sheet.SS1;
  g.setTextRC(1, 2, "neighbour that stays put");
  std::string last;
  for (int i = 0; i < 20000; ++i) {
    last = "a text too long to sit in its cell, number " + std::to_string(i);
    g.setTextRC(3, 2, last);
  }
  EXPECT_EQ(g.textRC(3, 2), last);
  EXPECT_EQ(g.textRC(1, 2), "neighbour that stays put");
}

}  // namespace

// A block of texts given at once lands as its cells given one by one would: texts of every
// length, empty ones clearing what was there, blocks reaching below or right of the sheet
// growing it, and the sheet cut between blocks.
TEST(GridStore, ABlockOfTextsLandsAsItsCellsGivenOneByOne) {
  std::mt19937 random(7);
  Sheet sheet;
  ui::Grid& g = sheet.SS1;
  Model m;
  g.setMaxCol(4);
  g.setMaxRow(10);
  m.resize(10, 4);
  for (int step = 0; step < 600; ++step) {
    if (random() % 8 == 0) {
      const int n = std::max(1, m.maxRow() - 6 + static_cast<int>(random() % 9));
      g.setMaxRow(n);
      m.rows.resize(std::min(n, m.maxRow()));
      m.heights.resize(m.rows.size());
      m.resize(n, m.cols);
    } else {
      const int r1 = 1 + static_cast<int>(random() % (m.maxRow() + 3));
      const int c1 = 1 + static_cast<int>(random() % (m.cols + 1));
      const int rows = 1 + static_cast<int>(random() % 6),
                cols = 1 + static_cast<int>(random() % 4);
      std::vector<std::string> texts(static_cast<std::size_t>(rows) * cols);
      for (auto& t : texts) t = randomText(random);
      for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
          const std::string& t = texts[static_cast<std::size_t>(i) * cols + j];
          const int r = r1 + i, c = c1 + j;
          if (t.empty() && (r > m.maxRow() || c > m.cols)) continue;
          m.resize(std::max(r, m.maxRow()), std::max(c, m.cols));
          m.rows[r - 1][c - 1].text = t;
        }
      const std::vector<std::string_view> views(texts.begin(), texts.end());
      g.setTexts(r1, c1, rows, cols, views.data());
    }
    expectSame(g, m, step);
    if (HasFatalFailure()) return;
  }
}

TEST(GridStore, ATextReadFromItsOwnColumnIsStoredWholeWhenTheColumnIsCompacted) {
  Sheet sheet;
  ui::Grid& g = sheet.SS1;
  const std::string kept = "a text too long for its cell, copied down its own column";
  g.setTextRC(1, 1, kept);
  // Each copy of row 1's text, read in place, is dropped again, until the old bytes make the
  // store of a copy compact the column under it.
  for (int i = 0; i < 3000; ++i) {
    g.setTextRC(3, 1, g.textView(1, 1));
    ASSERT_EQ(g.textRC(3, 1), kept) << i;
    g.setTextRC(3, 1, "");
  }
  // Short texts read in place go over short and long ones alike.
  g.setTextRC(4, 1, "short");
  g.setTextRC(1, 1, g.textView(4, 1));
  g.setTextRC(5, 1, g.textView(4, 1));
  EXPECT_EQ(g.textRC(1, 1), "short");
  EXPECT_EQ(g.textRC(5, 1), "short");
  // Read in place into rows the column has yet to hold, and into a column the sheet has yet
  // to hold: both move what the text was read from.
  g.setTextRC(4000, 1, g.textView(4, 1));
  g.setMaxCol(9);
  g.setTextRC(1, 9, g.textView(4000, 1));
  g.setTextRC(2, 8, g.textView(1, 1));
  EXPECT_EQ(g.textRC(4000, 1), "short");
  EXPECT_EQ(g.textRC(1, 9), "short");
  EXPECT_EQ(g.textRC(2, 8), "short");
}

TEST(GridStore, EveryShortLengthOverEveryOtherReadsBackAsWritten) {
  Sheet sheet;
  ui::Grid& g = sheet.SS1;
  const std::string digits = "0123456789abcdef";
  for (std::size_t before = 0; before <= 13; ++before) {
    for (std::size_t after = 0; after <= 13; ++after) {
      const std::string first = digits.substr(0, before), second = digits.substr(16 - after);
      g.setTextRC(2, 1, first);
      g.setTextRC(2, 1, second);
      ASSERT_EQ(g.textRC(2, 1), second) << before << " then " << after;
      // The same text again changes nothing, and a text one byte longer is seen as new.
      g.setTextRC(2, 1, second);
      ASSERT_EQ(g.textRC(2, 1), second) << before << " then " << after;
      g.setTextRC(2, 1, second + "!");
      ASSERT_EQ(g.textRC(2, 1), second + "!") << before << " then " << after;
    }
  }
}
