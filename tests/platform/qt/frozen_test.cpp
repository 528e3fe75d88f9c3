// Frozen rows and columns stay on the screen while the sheet scrolls far under them, and a
// click on them reaches the grid as a click on the sheet does.
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "platform/qt/convert.h"
#include "platform/qt/form_view.h"
#include "platform/qt/grid_view.h"
#include "platform/ui/grid.h"
#include "qt_support.h"

namespace {

using qtview::px;
using ViewTest = qttest::ViewTest;

struct Trades : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Trades() : ui::Form("Trades") {
    move(0, 0, 9000, 6000);
    SS1.move(0, 0, 8800, 5400);
    SS1.setMaxRow(50000);
    SS1.setMaxCol(35);
    SS1.setFixedRows(1);
    SS1.setFixedCols(1);
    SS1.setRowHeight(1, 3 * 255);  // a heading row three lines tall
  }
};

// The cell of a view under a point of another widget, 1-based.
std::pair<int, int> cellUnder(QTableView* v, QWidget* from, QPoint p) {
  QPoint q = v->viewport()->mapFrom(from, p);
  return {v->rowAt(q.y()) + 1, v->columnAt(q.x()) + 1};
}

TEST_F(ViewTest, FrozenRowsAndColumnsStayWhileTheSheetScrollsAndTakeClicks) {
  auto& f = app.form<Trades>();
  std::vector<std::pair<int, int>> clicks;
  f.SS1.CellClick = [&](int r, int c) { clicks.emplace_back(r, c); };
  f.show();
  qttest::settle();
  auto* grid = qobject_cast<qtview::GridView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(grid);
  QTableView* cols = grid->frozenColumnPane();
  QTableView* rows = grid->frozenRowPane();
  QTableView* corner = grid->frozenCornerPane();

  host.dispatch([&] {
    f.SS1.setTopRow(40000);
    f.SS1.setLeftCol(20);
  });
  host.flush();
  qttest::settle();

  const QRect vp = grid->viewport()->geometry();
  const int colW = grid->horizontalHeader()->sectionSize(0),
            rowH = grid->verticalHeader()->sectionSize(0);
  ASSERT_TRUE(cols->isVisible() && rows->isVisible() && corner->isVisible());
  // The column pane runs down beside the row headings, headed by its column's heading.
  EXPECT_EQ(cols->geometry(), QRect(vp.left(), vp.top() - grid->horizontalHeader()->height(), colW,
                                    vp.height() + grid->horizontalHeader()->height()));
  // The row pane runs across below the column headings, with its row's heading.
  EXPECT_EQ(rows->geometry(), QRect(vp.left() - grid->verticalHeader()->width(), vp.top(),
                                    vp.width() + grid->verticalHeader()->width(), rowH));
  EXPECT_EQ(corner->geometry(), QRect(vp.left(), vp.top(), colW, rowH));
  EXPECT_EQ(rowH, px(3 * 255));

  // The first row and column beside the frozen ones are the top row and left column; the
  // panes show row 1 and column 1 and scroll in step with the sheet.
  const QPoint belowCorner = vp.topLeft() + QPoint(colW + 2, rowH + 2);
  EXPECT_EQ(cellUnder(grid, grid, belowCorner), std::make_pair(40000, 20));
  EXPECT_EQ(cellUnder(cols, grid, belowCorner - QPoint(4, 0)), std::make_pair(40000, 1));
  EXPECT_EQ(cellUnder(rows, grid, belowCorner - QPoint(0, 4)), std::make_pair(1, 20));
  EXPECT_EQ(cellUnder(corner, grid, vp.topLeft() + QPoint(1, 1)), std::make_pair(1, 1));

  // Clicks on the panes are the grid's clicks on those cells.
  QTest::mouseClick(cols->viewport(), Qt::LeftButton, {},
                    cols->viewport()->mapFrom(grid, belowCorner - QPoint(4, 0)));
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                    rows->viewport()->mapFrom(grid, belowCorner - QPoint(0, 4)));
  QTest::mouseClick(corner->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{40000, 1}, {1, 20}, {1, 1}}));
  EXPECT_EQ(f.SS1.row(), 1);
  EXPECT_EQ(f.SS1.col(), 1);
  EXPECT_TRUE(corner->selectionModel()->isSelected(corner->model()->index(0, 0)));
  // Selecting a frozen cell does not scroll the sheet back.
  EXPECT_EQ(cellUnder(grid, grid, belowCorner), std::make_pair(40000, 20));

  // A wheel turn over a pane scrolls the sheet, and the column pane with it.
  const int before = grid->verticalScrollBar()->value();
  const QPointF at(2, 200);
  QWheelEvent wheel(at, cols->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(cols->viewport(), &wheel);
  EXPECT_GT(grid->verticalScrollBar()->value(), before);
  EXPECT_EQ(cols->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
  host.dispatch([&] { f.SS1.setTopRow(40000); });
  host.flush();

  // Zoom, a new width and an edit in a frozen cell keep the panes in step.
  host.dispatch([&] {
    f.SS1.setViewScale(200);
    f.SS1.setColWidthTwips(1, 2000);
  });
  host.flush();
  qttest::settle();
  EXPECT_EQ(cols->width(), grid->horizontalHeader()->sectionSize(0));
  EXPECT_EQ(cols->horizontalHeader()->sectionSize(0), px(2000 * 2.0));
  EXPECT_EQ(rows->height(), px(3 * 255 * 2.0));
  EXPECT_EQ(cols->verticalHeader()->sectionSize(39999), grid->verticalHeader()->sectionSize(39999));
  EXPECT_EQ(
      cellUnder(cols, grid, grid->viewport()->geometry().topLeft() + QPoint(2, rows->height() + 2))
          .first,
      cellUnder(
          grid, grid,
          grid->viewport()->geometry().topLeft() + QPoint(cols->width() + 2, rows->height() + 2))
          .first);
  QTest::keyClicks(grid, "Code");
  ASSERT_TRUE(f.SS1.editing());
  EXPECT_EQ(grid->editor()->parentWidget(), corner->viewport());
  EXPECT_TRUE(grid->editor()->isVisible());

  // Unfreezing hides the panes.
  host.dispatch([&] {
    f.SS1.CancelCellEdit();
    f.SS1.setFixedRows(0);
    f.SS1.setFixedCols(0);
  });
  host.flush();
  EXPECT_TRUE(cols->isHidden() && rows->isHidden() && corner->isHidden());
}

// A grid that grows or shrinks tells its views of the rows that came or went, so the views
// keep their row heights, their scrolling and the panes in step instead of starting over.
TEST_F(ViewTest, ANewRowCountInsertsOrRemovesRowsAndKeepsThePlace) {
  auto& f = app.form<Trades>();
  f.show();
  qttest::settle();
  auto* grid = qobject_cast<qtview::GridView*>(host.view(f)->widget(f.SS1));
  ASSERT_TRUE(grid);
  host.dispatch([&] {
    f.SS1.setTopRow(40000);
    f.SS1.setRowHeight(40001, 600);
  });
  host.flush();
  qttest::settle();
  const int scrolled = grid->verticalScrollBar()->value();
  int resets = 0, inserted = 0, removed = 0;
  QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
  QObject::connect(grid->model(), &QAbstractItemModel::rowsRemoved,
                   [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });

  host.dispatch([&] {
    f.SS1.setMaxRow(50010);
    f.SS1.setRowHeight(50005, 900);
  });
  host.flush();
  qttest::settle();
  EXPECT_EQ(grid->model()->rowCount(), 50010);
  EXPECT_EQ(inserted, 10);
  EXPECT_EQ(grid->verticalHeader()->sectionSize(0), px(3 * 255));
  EXPECT_EQ(grid->verticalHeader()->sectionSize(40000), px(600));
  EXPECT_EQ(grid->verticalHeader()->sectionSize(50004), px(900));
  EXPECT_EQ(grid->frozenColumnPane()->verticalHeader()->sectionSize(50004), px(900));
  EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);

  host.dispatch([&] { f.SS1.setMaxRow(45000); });
  host.flush();
  qttest::settle();
  EXPECT_EQ(grid->model()->rowCount(), 45000);
  EXPECT_EQ(removed, 5010);
  EXPECT_EQ(grid->verticalHeader()->sectionSize(40000), px(600));
  EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(resets, 0);
}

}  // namespace
