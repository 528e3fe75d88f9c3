#pragma once
// How wide a caption is drawn, for the checks that no window clips its text and for fitting
// grid columns. The windows and reports name MS Sans Serif, Arial, Times New Roman and Courier
// New and were laid out for their metrics: the desktop draws them in the metric-compatible
// Liberation faces (installed by scripts/setup), and the widths here are those faces' own
// advance widths (regular and bold, without hinting, as Qt lays text out), so a window can be
// checked without a screen. Any other family is drawn in the desktop's sans-serif font,
// DejaVu Sans, and measured as that.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

namespace ui {

// The family the desktop draws a Windows family in: the Liberation face of the same metrics,
// or the name itself.
std::string desktopFamily(std::string_view name);
// The width of one line of Windows-1252 text in the font, in twips.
double textWidth(const Font& font, std::string_view text);
// Many texts in one font (a column fitted to its cells): the font is looked up once, and each
// width is the one textWidth gives.
class TextMeter {
 public:
  explicit TextMeter(const Font& font);
  double width(std::string_view text) const;

 private:
  const std::uint16_t* widths_;
  double scale_;
};
// The height of a line of text in the font (ascent and descent), in twips.
double lineHeight(const Font& font);
// A caption as drawn: "&" marks the access key and is not drawn; "&&" draws one "&".
std::string plainCaption(std::string_view caption);
// The lines a caption takes in a box `width` twips wide: line breaks always end a line, and a
// word-wrapping box breaks between words (a word longer than the box stays whole).
int wrappedLines(const Font& font, std::string_view text, double width, bool wordWrap);
// The widest of those lines, in twips.
double widestLine(const Font& font, std::string_view text, double width, bool wordWrap);

}  // namespace ui
