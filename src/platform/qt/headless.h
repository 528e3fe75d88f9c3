#pragma once
// The one QApplication of a program that drives the view without a person (the view's tests,
// the benchmarks): offscreen unless a platform is named, in the Fusion style when it is
// there so sizes do not depend on the desktop, and never quitting when a window closes.
#include <QApplication>

namespace qtview {

QApplication& headlessApplication();

}  // namespace qtview
