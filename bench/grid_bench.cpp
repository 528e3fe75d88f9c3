// Showing a grid of 50,000 rows, every second one of its own height, against a plain table
// view of the same cells.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <string>

#include "bench_support.h"
#include "platform/qt/headless.h"
#include "platform/qt/host.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace {

constexpr int kRows = 50000, kCols = 12;

void fill(ui::Grid& g) {
  g.setMaxRow(kRows);
  g.setMaxCol(kCols);
  for (int r = 1; r <= kRows; ++r) {
    if (r % 2 == 0) g.setRowHeight(r, 255 + 15 * (r % 7));
    for (int c = 1; c <= 3; ++c) g.setTextRC(r, c, std::to_string(r * c));
  }
}

struct Sheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  Sheet() : ui::Form("Sheet") {
    move(0, 0, 12000, 8000);
    SS1.move(0, 0, 11800, 7400);
  }
};

// The same cells through the plainest model.
class PlainModel : public QAbstractTableModel {
 public:
  explicit PlainModel(const ui::Grid& g) : grid_(g) {}
  int rowCount(const QModelIndex& = {}) const override { return grid_.maxRow(); }
  int columnCount(const QModelIndex& = {}) const override { return grid_.maxCol(); }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(grid_.textRC(i.row() + 1, i.column() + 1));
  }

 private:
  const ui::Grid& grid_;
};

struct Session {
  qtview::QtHost host;
  ui::Application app{host};
  Session() { host.attach(app); }
  ~Session() { host.release(); }
};

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

const bool registered = [] {
  bench::pair(
      "grid showing 50,000 rows of mixed heights", "a plain table view",
      [](benchmark::State& st) {
        qtview::headlessApplication();
        Session s;
        for (auto _ : st) {
          // As a report does it: the window is on the screen, and one event fills the grid.
          st.PauseTiming();
          auto& f = s.app.form<Sheet>();
          f.show();
          s.host.flush();
          settle();
          st.ResumeTiming();
          s.host.dispatch([&] { fill(f.SS1); });
          s.host.flush();
          settle();
          st.PauseTiming();
          s.app.unload<Sheet>();
          settle();
          st.ResumeTiming();
        }
      },
      [](benchmark::State& st) {
        qtview::headlessApplication();
        Session s;
        auto& f = s.app.form<Sheet>();  // only for its cells; never shown
        s.host.dispatch([&] { fill(f.SS1); });
        s.host.flush();
        settle();
        for (auto _ : st) {
          PlainModel model(f.SS1);
          QTableView view;
          view.resize(11800 / 15, 7400 / 15);
          view.setModel(&model);
          view.show();
          settle();
        }
        s.app.unload<Sheet>();
      });
  return true;
}();

}  // namespace
