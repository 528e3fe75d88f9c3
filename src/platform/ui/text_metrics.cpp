/*
 * Computes text widths and line heights in twips from built-in tables, without asking a font
 * engine. A font's name leads to a desktop family, the family to a face with a regular and a bold
 * table, and its size to a scale; TextMeter holds the chosen table and scale and adds up the bytes
 * of a text. Text is taken as one byte per character. The two label measures share one
 * line-breaking routine, so line count and widest line agree on where lines end. The tables are
 * constant, so calls may come in any order.
 */
#include "platform/ui/text_metrics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace ui {

namespace {

// Advance widths of Windows-1252 characters 32 to 255 in DejaVu Sans, in font units
// (2048 to the em); characters the font lacks take its missing-glyph box.
constexpr std::uint16_t kDejaVuRegular[224] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716, 1229,
    1303, 1229, 651,  721,  1061, 2048, 1024, 1024, 1024, 2748, 1300, 819,  2191, 1229, 1403, 1229,
    1229, 651,  651,  1061, 1061, 1208, 1024, 2048, 1024, 2048, 1067, 819,  2095, 1229, 1075, 1251,
    651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024,
    1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087,
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,
};

// Indexed like the regular table, by character code minus 32. All 224 entries must be written out:
// a shorter list would compile, with the rest filled with zeros and those characters measured as
// having no width.
constexpr std::uint16_t kDejaVuBold[224] = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716, 1229,
    1425, 1229, 778,  891,  1346, 2048, 1024, 1024, 1024, 2949, 1475, 844,  2390, 1229, 1485, 1229,
    1229, 778,  778,  1346, 1346, 1309, 1024, 2048, 1024, 2048, 1219, 844,  2241, 1229, 1192, 1483,
    713,  934,  1425, 1425, 1303, 1425, 748,  1024, 1024, 2048, 1155, 1323, 1716, 850,  2048, 1024,
    1024, 1716, 897,  897,  1024, 1507, 1303, 778,  1024, 897,  1155, 1323, 2120, 2120, 2120, 1188,
    1585, 1585, 1585, 1585, 1585, 1585, 2222, 1503, 1399, 1399, 1399, 1399, 762,  762,  762,  762,
    1716, 1714, 1741, 1741, 1741, 1741, 1741, 1716, 1741, 1663, 1663, 1663, 1663, 1483, 1511, 1473,
    1382, 1382, 1382, 1382, 1382, 1382, 2146, 1214, 1389, 1389, 1389, 1389, 702,  702,  702,  702,
    1407, 1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466, 1335,
};
// The same for the metric-compatible faces the desktop draws the Windows families in
// (Liberation 2: Sans for Arial and MS Sans Serif, Serif for Times New Roman; Mono, for
// Courier New, is 1229 for every character).
constexpr std::uint16_t kSansRegular[224] = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569,  569,  569,  961,  1139,
    682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139,
    1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196, 1536,
    1139, 1536, 455,  1139, 682,  2048, 1139, 1139, 682,  2048, 1366, 682,  2048, 1536, 1251, 1536,
    1536, 455,  455,  682,  682,  717,  1139, 2048, 682,  2048, 1024, 682,  1933, 1536, 1024, 1366,
    569,  682,  1139, 1139, 1139, 1139, 532,  1139, 682,  1509, 758,  1139, 1196, 682,  1509, 1131,
    819,  1124, 682,  682,  682,  1180, 1100, 682,  682,  682,  748,  1139, 1708, 1708, 1708, 1251,
    1366, 1366, 1366, 1366, 1366, 1366, 2048, 1479, 1366, 1366, 1366, 1366, 569,  569,  569,  569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1024, 1139, 1139, 1139, 1139, 569,  569,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1124, 1251, 1139, 1139, 1139, 1139, 1024, 1139, 1024,
};

// Bold needs a table of its own because the widths do not grow by a fixed factor: "a" is 1139
// units in both weights, while "b" goes from 1139 to 1251.
constexpr std::uint16_t kSansBold[224] = {
    569,  682,  971,  1139, 1139, 1821, 1479, 487,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 682,  682,  1196, 1196, 1196, 1251,
    1997, 1479, 1479, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1139, 1479, 1251, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 682,  569,  682,  1196, 1139,
    682,  1139, 1251, 1139, 1251, 1139, 682,  1251, 1251, 569,  569,  1139, 569,  1821, 1251, 1251,
    1251, 1251, 797,  1139, 682,  1251, 1139, 1593, 1139, 1139, 1024, 797,  573,  797,  1196, 1536,
    1139, 1536, 569,  1139, 1024, 2048, 1139, 1139, 682,  2048, 1366, 682,  2048, 1536, 1251, 1536,
    1536, 569,  569,  1024, 1024, 717,  1139, 2048, 682,  2048, 1139, 682,  1933, 1536, 1024, 1366,
    569,  682,  1139, 1139, 1139, 1139, 573,  1139, 682,  1509, 758,  1139, 1196, 682,  1509, 1131,
    819,  1124, 682,  682,  682,  1180, 1139, 682,  682,  682,  748,  1139, 1708, 1708, 1708, 1251,
    1479, 1479, 1479, 1479, 1479, 1479, 2048, 1479, 1366, 1366, 1366, 1366, 569,  569,  569,  569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1139, 1139, 1139, 1139, 1139, 569,  569,  569,  569,
    1251, 1251, 1251, 1251, 1251, 1251, 1251, 1124, 1251, 1251, 1251, 1251, 1251, 1139, 1251, 1139,
};

// Digits are 1024 units, half an em, so at 10 points each takes exactly 100 twips.
constexpr std::uint16_t kSerifRegular[224] = {
    512,  682,  836,  1024, 1024, 1706, 1593, 369,  682,  682,  1024, 1155, 512,  682,  512,  569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 569,  569,  1155, 1155, 1155, 909,
    1886, 1479, 1366, 1366, 1479, 1251, 1139, 1479, 1479, 682,  797,  1479, 1251, 1821, 1479, 1479,
    1139, 1479, 1366, 1139, 1251, 1479, 1479, 1933, 1479, 1479, 1251, 682,  569,  682,  961,  1024,
    682,  909,  1024, 909,  1024, 909,  682,  1024, 1024, 569,  569,  1024, 569,  1593, 1024, 1024,
    1024, 1024, 682,  797,  569,  1024, 1024, 1479, 1024, 1024, 909,  983,  410,  983,  1108, 1593,
    1024, 1593, 682,  1024, 909,  2048, 1024, 1024, 682,  2048, 1139, 682,  1821, 1593, 1251, 1593,
    1593, 682,  682,  909,  909,  717,  1024, 2048, 682,  2007, 797,  682,  1479, 1593, 909,  1479,
    512,  682,  1024, 1024, 1024, 1024, 410,  1024, 682,  1556, 565,  1024, 1155, 682,  1556, 1024,
    819,  1124, 614,  614,  682,  1180, 928,  682,  682,  614,  635,  1024, 1536, 1536, 1536, 909,
    1479, 1479, 1479, 1479, 1479, 1479, 1821, 1366, 1251, 1251, 1251, 1251, 682,  682,  682,  682,
    1479, 1479, 1479, 1479, 1479, 1479, 1479, 1155, 1479, 1479, 1479, 1479, 1479, 1479, 1139, 1024,
    909,  909,  909,  909,  909,  909,  1366, 909,  909,  909,  909,  909,  569,  569,  569,  569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1124, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,
};

// Digits keep the regular width of 1024 units, so a number is as wide in bold as in regular, while
// a letter such as "b" grows from 1024 to 1139.
constexpr std::uint16_t kSerifBold[224] = {
    512,  682,  1137, 1024, 1024, 2048, 1706, 569,  682,  682,  1024, 1167, 512,  682,  512,  569,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 682,  682,  1167, 1167, 1167, 1024,
    1905, 1479, 1366, 1479, 1479, 1366, 1251, 1593, 1593, 797,  1024, 1593, 1366, 1933, 1479, 1593,
    1251, 1593, 1479, 1139, 1366, 1479, 1479, 2048, 1479, 1479, 1366, 682,  569,  682,  1190, 1024,
    682,  1024, 1139, 909,  1139, 909,  682,  1024, 1139, 569,  682,  1139, 569,  1706, 1139, 1024,
    1139, 1139, 909,  797,  682,  1139, 1024, 1479, 1024, 1024, 909,  807,  451,  807,  1065, 1593,
    1024, 1593, 682,  1024, 1024, 2048, 1024, 1024, 682,  2048, 1139, 682,  2048, 1593, 1366, 1593,
    1593, 682,  682,  1024, 1024, 717,  1024, 2048, 682,  2048, 797,  682,  1479, 1593, 909,  1479,
    512,  682,  1024, 1024, 1024, 1024, 451,  1024, 682,  1530, 614,  1024, 1167, 682,  1530, 1024,
    819,  1124, 614,  614,  682,  1180, 1106, 683,  682,  614,  676,  1024, 1536, 1536, 1536, 1024,
    1479, 1479, 1479, 1479, 1479, 1479, 2048, 1479, 1366, 1366, 1366, 1366, 797,  797,  797,  797,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1167, 1593, 1479, 1479, 1479, 1479, 1479, 1251, 1139,
    1024, 1024, 1024, 1024, 1024, 1024, 1479, 909,  909,  909,  909,  909,  569,  569,  569,  569,
    1024, 1139, 1024, 1024, 1024, 1024, 1024, 1124, 1024, 1139, 1139, 1139, 1139, 1024, 1139, 1024,
};

// Filled at compile time, and declared before kMonoFace, which takes its address.
constexpr std::array<std::uint16_t, 224> kMono = [] {
  std::array<std::uint16_t, 224> widths{};
  widths.fill(1229);
  return widths;
}();

// The tables are pointed to, not owned, and must outlive the face. Ascent and descent are in font
// units and serve both weights, so bold changes a text's width but not its line height.
struct Face {
  const std::uint16_t* regular;
  const std::uint16_t* bold;
  double ascent, descent;
};
constexpr double kUnitsPerEm = 2048;
constexpr Face kDejaVu{kDejaVuRegular, kDejaVuBold, 1901, 483};
constexpr Face kSans{kSansRegular, kSansBold, 1854, 434};
constexpr Face kSerif{kSerifRegular, kSerifBold, 1825, 443};
// Both weights use the same table, so bold does not widen fixed-pitch text.
constexpr Face kMonoFace{kMono.data(), kMono.data(), 1705, 615};

// Makes a font name comparable with the lower-case names in desktopFamily(). Trailing spaces are
// dropped, so "Arial  " still matches; leading ones stay.
std::string lower(std::string_view name) {
  std::string out;
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which bytes above 127 would give where char is signed.
  for (char ch : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The names compared here must be spelled exactly as desktopFamily() returns them. A family not
// listed is measured with the DejaVu tables, so a new mapping there also needs a face here, or its
// widths will be those of another font.
const Face& faceOf(const Font& f) {
  const std::string family = desktopFamily(f.name);
  if (family == "Liberation Sans") return kSans;
  if (family == "Liberation Serif") return kSerif;
  if (family == "Liberation Mono") return kMonoFace;
  return kDejaVu;
}

// A point is 20 twips, so a font unit at `size` points is size * 20 / 2048 twips.
double twipsPerUnit(const Font& f) { return (f.size > 0 ? f.size : 8.25) * 20.0 / kUnitsPerEm; }

}  // namespace

// Matches the name without regard to case or trailing spaces, and takes an empty name as
// Liberation Sans.
std::string desktopFamily(std::string_view name) {
  const std::string l = lower(name);
  if (l.empty() || l == "ms sans serif" || l == "microsoft sans serif" || l == "ms shell dlg" ||
      l == "ms shell dlg 2" || l == "arial" || l == "helvetica" || l == "system")
    return "Liberation Sans";
  if (l == "times new roman" || l == "times" || l == "ms serif") return "Liberation Serif";
  if (l == "courier new" || l == "courier") return "Liberation Mono";
  // An unknown family goes back exactly as given, with its own case and spaces, not in the lowered
  // form used for matching.
  return std::string(name);
}

// Looks the face up again on each call. Code that measures many texts in one font can keep a
// TextMeter and pay for the lookup once.
double textWidth(const Font& font, std::string_view text) { return TextMeter(font).width(text); }

// The table and scale are settled here, so a later change to the font does not affect this meter.
// The table belongs to a constant face and stays valid for the whole run.
TextMeter::TextMeter(const Font& font)
    : widths_(font.bold ? faceOf(font).bold : faceOf(font).regular), scale_(twipsPerUnit(font)) {}

double TextMeter::width(std::string_view text) const {
  double units = 0;
  for (char c : text) {
    // Without the cast, bytes from 128 up could be negative and miss their table entries. As
    // unsigned values they reach index 255 - 32 = 223, the last one.
    auto b = static_cast<unsigned char>(c);
    // Control characters, such as tabs and line breaks, add no width.
    if (b >= 32) units += widths_[b - 32];
  }
  // Whole units are summed first and scaled once, so rounding does not build up over a long text.
  // An "A" in 10-point Arial is 1366 units, or 1366 * 200 / 2048 = 133.4 twips.
  return units * scale_;
}

// Depends on family and size only. A size of 0 or less is measured as 8.25 points, as it is for
// widths.
double lineHeight(const Font& font) {
  const Face& face = faceOf(font);
  return (face.ascent + face.descent) * twipsPerUnit(font);
}

// Removes the access-key marks from a caption: "&File" becomes "File", and a doubled mark stands
// for one real ampersand, so "A && B" becomes "A & B".
std::string plainCaption(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') out += caption[i];
    else if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
  }
  return out;
}

namespace {

// Each line as the label draws it, by its width: the text's own lines, and where it wraps the
// greedy filling the label does (a word goes on the line while it fits).
template <class Visit>
void forEachDrawnLine(const Font& font, std::string_view text, double width, bool wordWrap,
                      Visit visit) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Only LF ends a line here; the CR of a CR LF is cut off so that it is not taken as part of
    // the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!wordWrap) {
      visit(textWidth(font, line));
    } else {
      // Width of the line being filled; 0 means that nothing with a width stands on it yet.
      double used = 0;
      std::size_t i = 0;
      while (i < line.size()) {
        std::size_t wordEnd = line.find(' ', i);
        if (wordEnd == std::string_view::npos) wordEnd = line.size();
        const double word = textWidth(font, line.substr(i, wordEnd - i));
        // The space counts only between words, so the first word of a line, including one just
        // wrapped, starts at the edge.
        const double space = used > 0 ? textWidth(font, " ") : 0;
        // In 10-point Arial with a width of 300, "a b c" fills 111.2 + 55.6 + 111.2 = 278.0 twips;
        // adding " c" would make 433.6, so 278.0 is reported and "c" starts the next line at 100.
        // Because used must be above 0, a word wider than the limit is put on a line of its own
        // and not split.
        if (used > 0 && used + space + word > width) {
          visit(used);
          used = word;
        } else {
          used += space + word;
        }
        // Steps over the space. After the last word this passes the end of the line and stops the
        // loop.
        i = wordEnd + 1;
      }
      // Reports the line still being filled. An empty line gets here with 0, so blank lines are
      // counted too.
      visit(used);
    }
    // Tested after the visit, so the text behind the last LF is reported even when empty: "a\n"
    // gives two lines, and an empty text gives one.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace

// Never less than 1. Without wordWrap the width plays no part and the result is the number of LF
// characters plus one.
int wrappedLines(const Font& font, std::string_view text, double width, bool wordWrap) {
  int lines = 0;
  forEachDrawnLine(font, text, width, wordWrap, [&](double) { ++lines; });
  return lines;
}

// Can exceed the given width, either without wordWrap or when a single word is wider than the
// limit.
double widestLine(const Font& font, std::string_view text, double width, bool wordWrap) {
  double widest = 0;
  forEachDrawnLine(font, text, width, wordWrap,
                   [&](double line) { widest = std::max(widest, line); });
  return widest;
}

}  // namespace ui
