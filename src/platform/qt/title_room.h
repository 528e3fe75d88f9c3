#pragma once
// Room for a dialog's title. A message box sizes itself to its text alone, and a title longer
// than that short text would then be cut ("Ad...nts" over "Adjustments made"); the dialog is
// widened to what its title bar needs for the whole title.
#include <QFont>
#include <QString>

class QMessageBox;

namespace qtview {

// The font of a title bar, as window managers and the program's own drawn frames use it: sans,
// 8 points, bold.
QFont titleBarFont();

// Widens a message box, before it is shown, so that what it shows is at least `room` wide:
// the room its title bar needs to show the title whole.
void widenForTitle(QMessageBox& box, int room);

}  // namespace qtview
