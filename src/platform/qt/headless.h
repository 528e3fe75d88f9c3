#pragma once
// The one QApplication of a program that drives the view without a person (the view's tests,
// the benchmarks): offscreen unless a platform is named, in the Fusion style when it is
// there so sizes do not depend on the desktop, and never quitting when a window closes.
#include <QApplication>

namespace qtview {

QApplication& headlessApplication();

// What every Qt application of the program sets once it exists: its name, its own icon on
// every window and message box, the Fusion style where it is there, and no quitting when a
// window closes (the main window's unload ends the program).
void configureApplication();

}  // namespace qtview
