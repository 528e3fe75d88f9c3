#include "platform/ui/text_metrics.h"

#include <cstdint>
#include <string>

namespace ui {

namespace {

// Advance widths of Windows-1252 characters 32 to 255 in DejaVu Sans, in font units
// (2048 to the em); characters the font lacks take its missing-glyph box.
constexpr std::uint16_t kRegular[224] = {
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

constexpr std::uint16_t kBold[224] = {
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
constexpr double kUnitsPerEm = 2048, kAscent = 1901, kDescent = 483;

// A point is 20 twips, so a font unit at `size` points is size * 20 / 2048 twips.
double twipsPerUnit(const Font& f) { return (f.size > 0 ? f.size : 8.25) * 20.0 / kUnitsPerEm; }

}  // namespace

double textWidth(const Font& font, std::string_view text) {
  const std::uint16_t* widths = font.bold ? kBold : kRegular;
  double units = 0;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 32) units += widths[b - 32];
  }
  return units * twipsPerUnit(font);
}

double lineHeight(const Font& font) { return (kAscent + kDescent) * twipsPerUnit(font); }

std::string plainCaption(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') out += caption[i];
    else if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
  }
  return out;
}

int wrappedLines(const Font& font, std::string_view text, double width, bool wordWrap) {
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lines;
    if (wordWrap) {
      // Greedy filling, as the label draws it: a word goes on the line while it fits.
      double used = 0;
      std::size_t i = 0;
      while (i < line.size()) {
        std::size_t wordEnd = line.find(' ', i);
        if (wordEnd == std::string_view::npos) wordEnd = line.size();
        const double word = textWidth(font, line.substr(i, wordEnd - i));
        const double space = used > 0 ? textWidth(font, " ") : 0;
        if (used > 0 && used + space + word > width) {
          ++lines;
          used = word;
        } else {
          used += space + word;
        }
        i = wordEnd + 1;
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace ui
