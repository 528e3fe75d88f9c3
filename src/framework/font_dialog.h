#pragma once
// The font dialog as the report windows ask for it: which fonts it offers, its title, the
// sizes it offers and the preset font. A cancelled dialog leaves the choice as preset.
#include <string>

#include "platform/ui/host.h"

namespace ui {
class Application;
}

namespace reports {

// The four ways the windows ask for a font.
enum class FontOffer {
  ReportFormats,    // screen and printer fonts, western sets only, with underline and colour
  AllFonts,         // every screen and printer font that exists, any size
  ScalablePrinter,  // fonts that scale on both screen and printer, western sets only
  PrinterFonts,     // the printer's own fonts
};

// A dialog of `offer` titled `title`; the sizes are limited to min..max except for AllFonts.
ui::FontChoice fontDialogOf(FontOffer offer, std::string title, int minSize, int maxSize);

// Shows the dialog; false when the person cancelled (the choice is then unchanged).
bool ShowFontDialog(ui::Application& app, ui::FontChoice& choice);

}  // namespace reports
