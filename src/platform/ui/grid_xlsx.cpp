// Saving the grid as a workbook (.xlsx) with libxlsxwriter.
#include <sys/statvfs.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/fileops.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "platform/ui/grid.h"

namespace ui {

namespace {

// The longest text a workbook cell holds, in bytes.
constexpr std::size_t kMaxString = 32767;

lxw_color_t toLxw(Color c) {
  lxw_color_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

uint8_t borderStyle(int s) {
  switch (s) {
    case 2: return LXW_BORDER_MEDIUM;
    case 3: return LXW_BORDER_DASHED;
    case 4: return LXW_BORDER_DOTTED;
    case 5: return LXW_BORDER_THICK;
    case 6: return LXW_BORDER_DOUBLE;
    default: return LXW_BORDER_THIN;
  }
}

// The number format that shows a number as its text showed it: thousands commas, the count of
// decimals and negative numbers in brackets. Empty for a plain whole number.
std::string formatOfText(std::string_view text) {
  bool commas = text.find(',') != std::string_view::npos;
  bool brackets = text.find('(') != std::string_view::npos;
  std::size_t point = text.find('.');
  std::size_t decimals = 0;
  if (point != std::string_view::npos)
    while (point + 1 + decimals < text.size() && text[point + 1 + decimals] >= '0' &&
           text[point + 1 + decimals] <= '9')
      ++decimals;
  if (!commas && !brackets && decimals == 0) return {};
  std::string f = commas ? "#,##0" : "0";
  if (decimals) f += "." + std::string(decimals, '0');
  if (brackets) f += ";(" + f + ")";
  return f;
}

// A text with a leading zero ("007", "000123") is a code, not a number: it stays text.
bool codeLike(std::string_view text) {
  std::size_t b = text.find_first_not_of(" +-(");
  return b != std::string_view::npos && b + 1 < text.size() && text[b] == '0' &&
         text[b + 1] >= '0' && text[b + 1] <= '9';
}

[[noreturn]] void fail(int number, const std::string& what) { throw rt::Error(number, what); }

}  // namespace

class GridWorkbook {
 public:
  explicit GridWorkbook(const Grid& g) : g_(g) {}

  void write(lxw_workbook* wb) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws) fail(75, "Path/File access error");
    for (int c = 1; c <= g_.maxCol_; ++c) {
      lxw_row_col_options hidden{};
      hidden.hidden = 1;
      check(worksheet_set_column_opt(ws, c - 1, c - 1, g_.colWidth(c) / 256.0, nullptr,
                                     g_.colHidden(c) ? &hidden : nullptr));
    }
    const int top = writeHeadings(ws);
    const int cols = std::min(g_.maxCol_, static_cast<int>(g_.cols_.size()));
    for (int r = 1; r <= g_.maxRow_; ++r) {
      const lxw_row_t row = static_cast<lxw_row_t>(top + r - 1);
      if (g_.rowHeightSet(r)) check(worksheet_set_row(ws, row, g_.heights_[r - 1] / 20.0, nullptr));
      for (int c = 1; c <= cols; ++c) {
        const std::string_view text = g_.textView(r, c);
        const std::uint32_t style = g_.styleAt(r, c);
        if (text.empty()) {
          if (style != 0) check(worksheet_write_blank(ws, row, c - 1, format(style, {})));
          continue;
        }
        const std::string cell(text);
        double value;
        if (!codeLike(cell) && gridNumber(cell, value))
          check(worksheet_write_number(ws, row, c - 1, value, format(style, formatOfText(cell))));
        else writeText(ws, row, c - 1, cell, format(style, {}));
      }
    }
  }

 private:
  static void writeText(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const std::string& cell,
                        lxw_format* f) {
    std::string utf8 = rt::toUtf8(cell);
    if (utf8.size() > kMaxString) {
      std::size_t cut = kMaxString;
      while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
      utf8.resize(cut);
    }
    check(worksheet_write_string(ws, row, col, utf8.c_str(), f));
  }

  // The column headings the window shows, above the sheet's own rows: one row, or two when a
  // heading runs over two lines (its first line above, the rest below; a heading of one line
  // stands in the lower row, over its column's figures). Only headings the window set count:
  // the letters of a heading strip left as it was are the workbook's own. Answers the number
  // of rows written.
  int writeHeadings(lxw_worksheet* ws) {
    if (!g_.showColHeading_) return 0;
    std::vector<std::pair<std::string, std::string>> lines(static_cast<std::size_t>(g_.maxCol_));
    int rows = 0;
    for (int c = 1; c <= g_.maxCol_; ++c) {
      const std::optional<std::string>& text = g_.colTexts_[c - 1];
      if (!text) continue;
      std::string upper = *text, lower;
      const std::size_t br = upper.find_first_of("\r\n");
      if (br != std::string::npos) {
        lower = upper.substr(br);
        upper.resize(br);
        for (char& ch : lower)
          if (ch == '\r' || ch == '\n') ch = ' ';
      }
      auto& [first, second] = lines[static_cast<std::size_t>(c - 1)];
      first = rt::trim(upper);
      second = rt::trim(lower);
      if (first.empty()) std::swap(first, second);
      if (!second.empty()) rows = 2;
      else if (!first.empty()) rows = std::max(rows, 1);
    }
    if (rows == 0) return 0;
    lxw_format* f = headingFormat();
    // A row at a time: the sheet is written in order, a row never after the one below it.
    for (int row = 0; row < rows; ++row) {
      for (int c = 1; c <= g_.maxCol_; ++c) {
        const auto& [first, second] = lines[static_cast<std::size_t>(c - 1)];
        const std::string& text = second.empty() ? (row == rows - 1 ? first : second)
                                                 : (row == 0 ? first : second);
        if (!text.empty())
          writeText(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(c - 1), text, f);
      }
    }
    // The headings stay in view over the rows, as the window's strip does.
    worksheet_freeze_panes(ws, static_cast<lxw_row_t>(rows), 0);
    return rows;
  }

  // The heading strip's font and colour, bold and centred over the column.
  lxw_format* headingFormat() {
    const CellStyle& s = g_.styles_[g_.colHeadStyle_];
    lxw_format* f = workbook_add_format(wb_);
    const Font font = g_.fontOf(s);
    format_set_font_name(f, rt::toUtf8(font.name).c_str());
    format_set_font_size(f, font.size);
    format_set_bold(f);
    if (font.italic) format_set_italic(f);
    if (s.color != 0) format_set_font_color(f, toLxw(s.color));
    format_set_align(f, LXW_ALIGN_CENTER);
    return f;
  }

  static void check(lxw_error e) {
    if (e != LXW_NO_ERROR) fail(75, std::string("Path/File access error: ") + lxw_strerror(e));
  }

  lxw_format* format(std::uint32_t id, const std::string& numberFormat) {
    auto key = std::make_pair(id, numberFormat);
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    const CellStyle& s = g_.styles_[id];
    lxw_format* f = workbook_add_format(wb_);
    Font font = g_.fontOf(s);
    format_set_font_name(f, rt::toUtf8(font.name).c_str());
    format_set_font_size(f, font.size);
    if (font.bold) format_set_bold(f);
    if (font.italic) format_set_italic(f);
    if (font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (font.strikethrough) format_set_font_strikeout(f);
    if (s.color != 0) format_set_font_color(f, toLxw(s.color));
    switch (s.hAlign) {
      case 2: format_set_align(f, LXW_ALIGN_LEFT); break;
      case 3: format_set_align(f, LXW_ALIGN_CENTER); break;
      case 4: format_set_align(f, LXW_ALIGN_RIGHT); break;
      case 7: format_set_align(f, LXW_ALIGN_CENTER_ACROSS); break;
      default: break;
    }
    if (s.vAlign == 1) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    if (s.vAlign == 2) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.wrap) format_set_text_wrap(f);
    void (*sides[4])(lxw_format*, uint8_t) = {format_set_left, format_set_right, format_set_top,
                                              format_set_bottom};
    void (*colors[4])(lxw_format*, lxw_color_t) = {format_set_left_color, format_set_right_color,
                                                   format_set_top_color, format_set_bottom_color};
    for (int i = 0; i < 4; ++i) {
      if (s.border[i] <= 0) continue;
      sides[i](f, borderStyle(s.border[i]));
      colors[i](f, toLxw(s.borderColor[i]));
    }
    if (s.fillPattern > 0) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, toLxw(s.fillForeground));
    }
    const std::string& nf = s.numberFormat.empty() ? numberFormat : s.numberFormat;
    if (!nf.empty()) format_set_num_format(f, nf.c_str());
    formats_.emplace(key, f);
    return f;
  }

 public:
  lxw_workbook* wb_ = nullptr;

 private:
  const Grid& g_;
  std::map<std::pair<std::uint32_t, std::string>, lxw_format*> formats_;
};

void Grid::Write(const std::string& path, int fileType) {
  if (fileType != 4) invalidCall();
  // The library opens the file it writes by name: it is handed one in a folder of this process's
  // own, whose bytes the file layer copies into its work copy, which is lent what its folder lends
  // and renamed over the file (found without regard to case, so "REPORT.XLS" replaces
  // "report.xls") once the library is done.
  files::writeFileAtomicByName(path, [&](const std::string& os) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(os.c_str(), &options);
    if (!wb) fail(75, "Path/File access error");
    GridWorkbook book(*this);
    book.wb_ = wb;
    try {
      book.write(wb);
    } catch (...) {
      workbook_close(wb);
      throw;
    }
    const lxw_error e = workbook_close(wb);
    if (e == LXW_NO_ERROR) return;
    // The library tells only that its write failed: a disk with no room left is said as such,
    // as every save says it, not taken for a path at fault.
    const int err = errno;
    struct statvfs room {};
    if (err == ENOSPC || err == EDQUOT || err == EFBIG ||
        (::statvfs(os.c_str(), &room) == 0 && room.f_bavail == 0))
      fail(61, "Disk full");
    fail(75, std::string("Path/File access error: ") + lxw_strerror(e));
  });
}

}  // namespace ui
