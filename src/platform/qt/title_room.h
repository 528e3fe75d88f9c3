#pragma once
// Room for a dialog's title. A message box sizes itself to its text alone, and the window
// manager then cuts a title longer than that short text ("Ad...nts" over "Adjustments made");
// the dialog is widened to what the manager's title bar needs for the whole title.
#include <QFont>
#include <QString>

class QMessageBox;

namespace qtview {

// The font of a title bar, as window managers and the program's own drawn frames use it: sans,
// 8 points, bold.
QFont titleBarFont();

// The outer width a framed window needs to show `title` whole in a window manager's title bar:
// the title in the bar's usual bold 8-point sans, a little over, and the bar's six squares
// (window icon, iconify, maximise, close and its padding).
int titleBarRoom(const QString& title);

// Widens a message box, before it is shown, so that its title shows whole.
void widenForTitle(QMessageBox& box);

}  // namespace qtview
