#include <QProgressBar>
#include <algorithm>
#include <cmath>

#include "platform/qt/binder.h"

namespace qtview {
namespace {

// The bar runs over a fixed range fine enough for any Min and Max the runtime holds.
constexpr int kSteps = 10000;

class ProgressBarBinder : public Binder {
 public:
  QWidget* make(Site&, Bound&, QWidget* parent) const override {
    auto* w = new QProgressBar(parent);
    w->setRange(0, kSteps);
    w->setTextVisible(false);
    return w;
  }

  void content(Site&, Bound& b) const override {
    auto& k = as<ui::ProgressBar>(*b.control);
    double span = k.max() - k.min();
    int v = span > 0 ? static_cast<int>(std::lround((k.value() - k.min()) / span * kSteps)) : 0;
    static_cast<QProgressBar*>(b.widget)->setValue(std::clamp(v, 0, kSteps));
  }
};

}  // namespace

const Binder& progressBarBinder() {
  static const ProgressBarBinder b;
  return b;
}

}  // namespace qtview
