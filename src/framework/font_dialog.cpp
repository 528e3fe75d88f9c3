/*
 * Builds the font request for each kind of offer and shows it through the host, passing back only
 * an accepted choice.
 */
#include "framework/font_dialog.h"

#include "platform/ui/application.h"

namespace reports {

ui::FontChoice fontDialogOf(FontOffer offer, std::string title, int minSize, int maxSize) {
  ui::FontChoice c;
  c.title = std::move(title);
  c.font = ui::Font{"", 0};
  c.printerFonts = true;
  switch (offer) {
    case FontOffer::ReportFormats:
      c.effects = true;
      c.ansiOnly = true;
      break;
    // Returns before the limits below, so the sizes keep FontChoice's defaults.
    case FontOffer::AllFonts: return c;
    case FontOffer::ScalablePrinter:
      c.scalableOnly = true;
      c.ansiOnly = true;
      break;
    case FontOffer::PrinterFonts: break;
  }
  c.minSize = minSize;
  c.maxSize = maxSize;
  return c;
}

bool ShowFontDialog(ui::Application& app, ui::FontChoice& choice) {
  // The host edits a copy, so a cancel cannot leave half-changed values.
  ui::FontChoice asked = choice;
  if (!app.host().fontDialog(asked)) return false;
  choice = asked;
  return true;
}

}  // namespace reports
