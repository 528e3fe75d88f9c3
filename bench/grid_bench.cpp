// Showing a grid of 50,000 rows, every second one of its own height, against a plain table
// view of the same cells; and a sheet of a million rows of ten columns filled, styled in blocks
// and shown, against holding the same texts as plain strings, with the grid's bytes per cell.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <string>
#include <vector>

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

constexpr int kBigRows = 1000000, kBigCols = 10;

// The text of a cell of the big sheet: codes, dates, amounts with thousands separators, units
// and a name longer than most.
std::string bigText(int r, int c) {
  switch (c) {
    case 1:
      return std::string{char('A' + r % 26), char('A' + r / 26 % 26), char('A' + r / 676 % 26)};
    case 2:
      return std::to_string(10 + r % 18) + "/0" + std::to_string(1 + r % 9) + "/20" +
             std::to_string(10 + r % 15);
    case 3: return "Company " + std::to_string(r) + " Limited";
    default: {
      const long cents = (static_cast<long>(r) * 7919 * c) % 100000000;
      std::string whole = std::to_string(cents / 100);
      for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ",");
      const long part = cents % 100;
      return whole + (part < 10 ? ".0" : ".") + std::to_string(part);
    }
  }
}

struct BigSheet : ui::Form {
  ui::Grid SS1{*this, "SS1"};
  BigSheet() : ui::Form("BigSheet") {
    move(0, 0, 12000, 8000);
    SS1.move(0, 0, 11800, 7400);
  }
};

// As a report fills its sheet: texts cell by cell, then looks on blocks (the heading row, the
// number columns, a band of every thousand rows, a total row every hundred).
void fillBig(ui::Grid& g) {
  g.setRepaint(false);
  g.setMaxCol(kBigCols);
  g.setMaxRow(kBigRows);
  for (int r = 1; r <= kBigRows; ++r)
    for (int c = 1; c <= kBigCols; ++c) g.setTextRC(r, c, bigText(r, c));
  g.SetSelection(1, 1, 1, kBigCols);
  g.SetFont("Arial", 10, true, false, false, false, 0);
  g.SetSelection(2, 4, kBigRows, kBigCols);
  g.SetAlignment(4, false, 3);
  for (int r = 1000; r <= kBigRows; r += 2000) {
    g.SetSelection(r, 1, std::min(r + 999, kBigRows), kBigCols);
    g.SetFillPattern(1, ui::rgb(240, 240, 240), ui::rgb(240, 240, 240));
  }
  for (int r = 100; r <= kBigRows; r += 100) {
    g.SetSelection(r, 1, r, kBigCols);
    g.SetFont("", 0, true, false, false, false, ui::rgb(0, 0, 128));
    g.SetBorder(-1, -1, -1, 1, -1, 0, 0, 0, 0, 0, 0);
  }
  g.SetColWidthAuto(1, 1, kBigRows, kBigCols);
  g.SetActiveCell(1, 1);
  g.setRepaint(true);
}

const bool registered = [] {
  bench::pair(
      "grid of 1,000,000 x 10 filled, styled, shown", "the texts as plain strings",
      [](benchmark::State& st) {
        qtview::headlessApplication();
        Session s;
        double bytesPerCell = 0;
        for (auto _ : st) {
          const double before = bench::residentKb();
          auto& f = s.app.form<BigSheet>();
          f.show();
          s.host.dispatch([&] { fillBig(f.SS1); });
          s.host.flush();
          settle();
          bytesPerCell = (bench::residentKb() - before) * 1024 / (double(kBigRows) * kBigCols);
          benchmark::DoNotOptimize(f.SS1.textRC(kBigRows, kBigCols).size());
          st.PauseTiming();
          s.app.unload<BigSheet>();
          settle();
          st.ResumeTiming();
        }
        st.counters["bytes_per_cell"] = bytesPerCell;
      },
      [](benchmark::State& st) {
        double bytesPerCell = 0;
        for (auto _ : st) {
          const double before = bench::residentKb();
          std::vector<std::string> texts;
          texts.reserve(std::size_t(kBigRows) * kBigCols);
          for (int r = 1; r <= kBigRows; ++r)
            for (int c = 1; c <= kBigCols; ++c) texts.push_back(bigText(r, c));
          bytesPerCell = (bench::residentKb() - before) * 1024 / (double(kBigRows) * kBigCols);
          benchmark::DoNotOptimize(texts.back().size());
        }
        st.counters["bytes_per_cell"] = bytesPerCell;
      });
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
