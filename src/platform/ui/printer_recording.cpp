/*
 * Stores each device call as data in docs, so that a test can inspect what was printed. Calls must
 * come in the order Printer makes them: beginDoc, beginPage, then drawing, because each one writes
 * to the last document or its last page.
 */
#include "platform/ui/printer_recording.h"

#include <utility>

namespace ui {

std::vector<std::string> PrintedPage::textList() const {
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(t.text);
  return out;
}

// The pointer leads into texts, so it is invalid once another text is added to this page.
const PrintedText* PrintedPage::find(const std::string& text) const {
  for (const auto& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

PageSetup RecordingPrinter::pageSetup(int orientation, int paperSize) const {
  // Sizes other than letter are treated as A4. Landscape swaps the sides before the margins come
  // off: A4 landscape is 16838 x 11906, printable 16118 x 11186.
  double w = 11906, h = 16838;
  if (paperSize == Printer::PaperLetter) w = 12240, h = 15840;
  if (orientation == Printer::Landscape) std::swap(w, h);
  return PageSetup{w, h, 360, 360, w - 720, h - 720};
}

double RecordingPrinter::textWidth(std::string_view text, const Font& font) const {
  return static_cast<double>(text.size()) * font.size * 10;
}

double RecordingPrinter::lineHeight(const Font& font) const { return font.size * 24; }

void RecordingPrinter::beginDoc(int copies, const std::string& name) {
  docs.emplace_back();
  docs.back().copies = copies;
  docs.back().name = name;
}

void RecordingPrinter::beginPage(int orientation, int) {
  docs.back().pages.emplace_back();
  docs.back().pages.back().orientation = orientation;
}

// Needs a document with a page begun, since back() on an empty vector is undefined.
PrintedPage& RecordingPrinter::page() { return docs.back().pages.back(); }

void RecordingPrinter::drawText(double x, double y, std::string_view text, const Font& font,
                                Color color) {
  page().texts.push_back({x, y, std::string(text), font, color});
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2, Color color,
                                int width) {
  page().lines.push_back({x1, y1, x2, y2, color, width});
}

void RecordingPrinter::drawBox(double x1, double y1, double x2, double y2, Color color, int,
                               bool filled) {
  page().boxes.push_back({x1, y1, x2, y2, color, filled});
}

void RecordingPrinter::drawPicture(const ChartPicture& picture, double x, double y, double width,
                                   double height) {
  page().pictures.push_back({picture, x, y, width, height});
}

void RecordingPrinter::endDoc() { docs.back().ended = true; }
void RecordingPrinter::abortDoc() { docs.back().killed = true; }

}  // namespace ui
