#pragma once
// Pictures the view puts on windows: the program's own icon, and the icon of a picture
// button named by its purpose.
#include <QIcon>
#include <string>

namespace qtview {

// The program's icon, drawn here so it needs no image plug-in: a rising line on a dark blue
// tile with the program's initial.
QIcon programIcon();

// The icon of a picture button whose picture names its purpose ("browse", "list", "edit",
// "password", "stoploss", "fonts", "calendar", "tool"): the desktop theme's icon for it, or
// Qt's standard one where no theme has it. A picture that names an image file shows that
// file. A null icon for an empty or unknown name.
QIcon pictureIcon(const std::string& picture);

}  // namespace qtview
