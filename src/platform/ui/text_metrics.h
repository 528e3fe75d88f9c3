#pragma once
// How wide a caption is drawn, for the checks that no window clips its text. The windows ask
// for "MS Sans Serif", which Linux desktops draw in their sans-serif font, DejaVu Sans; the
// widths here are that font's own advance widths (regular and bold, without hinting, as Qt
// lays text out), so a window can be checked without a screen. Other families are measured
// as the sans-serif one: only captions in the default family are checked exactly.
#include <string>
#include <string_view>

#include "platform/ui/control.h"

namespace ui {

// The width of one line of Windows-1252 text in the font, in twips.
double textWidth(const Font& font, std::string_view text);
// The height of a line of text in the font (ascent and descent), in twips.
double lineHeight(const Font& font);
// A caption as drawn: "&" marks the access key and is not drawn; "&&" draws one "&".
std::string plainCaption(std::string_view caption);
// The lines a caption takes in a box `width` twips wide: line breaks always end a line, and a
// word-wrapping box breaks between words (a word longer than the box stays whole).
int wrappedLines(const Font& font, std::string_view text, double width, bool wordWrap);

}  // namespace ui
