/*
 * Builds a ChartView from the bound chart control, then passes content changes on to it as a
 * refresh and the unbinding as a detach; no chart data is copied here.
 */
#include "platform/qt/binder.h"
#include "platform/qt/chart_view.h"
#include "platform/ui/chart.h"

namespace qtview {
namespace {

class ChartBinder : public Binder {
 public:
  QWidget* make(Site&, Bound& b, QWidget* parent) const override {
    return new ChartView(as<ui::Chart>(*b.control), parent);
  }
  void content(Site&, Bound& b) const override { static_cast<ChartView*>(b.widget)->refresh(); }
  void detach(Bound& b) const override { static_cast<ChartView*>(b.widget)->detach(); }
};

}  // namespace

const Binder& chartBinder() {
  static const ChartBinder b;
  return b;
}

}  // namespace qtview
