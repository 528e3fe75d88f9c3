#pragma once
// What crosses between the runtime and Qt: text (Windows-1252 inside, Unicode in Qt), twips
// and pixels, the runtime's fonts and colours, and key presses as the runtime's keystrokes.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/keys.h"

class QKeyEvent;

namespace qtview {

QString qstr(const std::string& cp1252);
std::string cpstr(const QString& s);
// A caption as plain text: "&&" is one "&", a single "&" (the access key mark) is dropped.
QString plainCaption(const std::string& cp1252);

// Pixels per twip on this screen: 1/15 at 96 dpi, scaled by the screen's logical dpi.
double pixelsPerTwip();
int px(double twips);
int twips(double pixels);

// The runtime's font at the screen's size. The windows were designed in "MS Sans Serif",
// Arial, Times New Roman and Courier New, which Linux lacks: they map to the Liberation faces
// of the same metrics (ui::desktopFamily), any other face to one of the same kind.
QFont qfont(const ui::Font& f, double zoom = 1.0);
// A colour the runtime names; nothing for "the system's colour" (the view's own default).
std::optional<QColor> qcolor(ui::Color c);
ui::Color uiColor(const QColor& c);

// A key press as the runtime's keystroke; nothing for a bare modifier or a key the runtime
// has no code for.
std::optional<ui::KeyStroke> keyStroke(const QKeyEvent& e);

}  // namespace qtview
