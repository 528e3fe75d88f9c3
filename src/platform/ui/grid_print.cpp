// The grid's own printing: page set-up, header and footer, page breaks with repeated titles.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/printer.h"

namespace ui {

namespace {

// Holds the clock override shared by every grid. It starts empty, and an empty function makes
// now() read the computer's clock.
std::function<std::tm()>& clockFn() {
  static std::function<std::tm()> f;
  return f;
}

// The day is the program's own today, as every other date it shows (the one a test or
// ZERB_TODAY fixes); only the hour and minute come from the computer's clock.
std::tm now() {
  // An installed clock supplies the whole value, so rt::today() has no say in it.
  if (clockFn()) return clockFn()();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  const rt::Date day = rt::today();
  // Only day, month and year are replaced. tm_wday and tm_yday still belong to the computer's
  // date, so a header code that wanted them would have to recompute them first. Months count from
  // 0 and years from 1900: 5 March 2024 is stored as 5, 2 and 124.
  tm.tm_mday = day.day();
  tm.tm_mon = day.month() - 1;
  tm.tm_year = day.year() - 1900;
  return tm;
}

constexpr double kTwipsPerInch = 1440;

// A stretch of text in one font. Neighbouring pieces in equal fonts are merged into one run as
// they are parsed.
struct Run {
  std::string text;
  Font font;
};
using RunLine = std::vector<Run>;

// A header or footer text split into its left, centre and right sections, each a list of
// lines of differently formatted runs.
struct Sections {
  // Index 0 is left, 1 centre and 2 right. drawHeaderFooter picks the alignment from the same
  // index.
  std::vector<RunLine> part[3];
};

// Reads the text in one pass, keeping a current section and a current font. The font carries over
// line breaks and section changes, and text before any section code goes to the centre. On page 2
// of 5, "&LPage &P of &N" gives one left line, "Page 2 of 5".
Sections parseHeader(std::string_view text, int page, int pages, const std::tm& tm,
                     const Font& base) {
  Sections out;
  // Each section starts with one empty line, because append writes to back() without checking.
  for (auto& p : out.part) p.emplace_back();
  Font font = base;
  int cur = 1;
  auto append = [&](std::string_view s) {
    RunLine& line = out.part[cur].back();
    if (!line.empty() && line.back().font == font) line.back().text += s;
    else line.push_back({std::string(s), font});
  };
  char buf[32];
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair is a single line break.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.part[cur].emplace_back();
      continue;
    }
    if (c != '&') {
      append(std::string_view(&text[i], 1));
      continue;
    }
    // A lone ampersand at the very end prints nothing.
    if (++i >= text.size()) break;
    char code = text[i];
    if (code >= '0' && code <= '9') {
      int size = 0;
      std::size_t j = i;
      // Takes at most three digits as the font size: "&12Total" sets 12, while "&1234" sets 123
      // and prints the 4. A size of zero is consumed but leaves the font as it was.
      for (; j < text.size() && j < i + 3 && text[j] >= '0' && text[j] <= '9'; ++j)
        size = size * 10 + (text[j] - '0');
      // Stops on the last digit, since the loop's own ++i moves past it.
      i = j - 1;
      if (size > 0) font.size = size;
      continue;
    }
    switch (code) {
      case 'L':
      case 'l': cur = 0; break;
      case 'C':
      case 'c': cur = 1; break;
      case 'R':
      case 'r': cur = 2; break;
      case 'B':
      // The style codes are toggles: the first turns the style on, the next turns it off.
      case 'b': font.bold = !font.bold; break;
      case 'I':
      case 'i': font.italic = !font.italic; break;
      case 'U':
      case 'u': font.underline = !font.underline; break;
      case 'S':
      case 's': font.strikethrough = !font.strikethrough; break;
      case 'D':
      case 'd':
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1,
                      tm.tm_year + 1900);
        append(buf);
        break;
      case 'T':
      case 't':
        std::snprintf(buf, sizeof buf, "%02d:%02d", tm.tm_hour, tm.tm_min);
        append(buf);
        break;
      case 'P':
      case 'p': append(std::to_string(page)); break;
      case 'N':
      case 'n': append(std::to_string(pages)); break;
      case '&': append("&"); break;
      default: break;  // an unknown code prints nothing
    }
  }
  // Drops lines without runs from the end of each section, so a trailing line break does not
  // lengthen it. A section with no text ends up with no lines at all.
  for (auto& p : out.part)
    while (!p.empty() && p.back().empty()) p.pop_back();
  return out;
}

// True for a line holding only spaces, or no runs. Such a line is not printed, but
// drawHeaderFooter still moves down by its measured height.
bool blankLine(const RunLine& line) {
  for (const Run& r : line)
    if (r.text.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

}  // namespace

// Passing an empty function goes back to the computer's clock.
void Grid::setClock(std::function<std::tm()> f) { clockFn() = std::move(f); }

void Grid::SetPrintScale(int percent, bool, int, int) {
  // 10 and 400 are themselves allowed. GridPrinter divides the stored value by 100, so 75 becomes
  // a factor of 0.75.
  if (percent < 10 || percent > 400) invalidValue();
  printScale_ = percent;
}

void Grid::PrintAreaFromSelection() {
  areaSet_ = true;
  // Keeps the selection as it stands now. GridPrinter clips it to the grid when printing, so it
  // may reach past the last row or column.
  area_ = sel_;
}

void Grid::PrintTitlesFromSelection() {
  if (headSel_[2]) {
    titleHeadings_ = true;
    // A first row of 0 means no title rows: GridPrinter collects them only from row 1 up, and
    // repeats the column headings instead.
    titles_ = {0, 0, 0, 0};
  } else {
    titleHeadings_ = false;
    titles_ = sel_;
  }
}

void Grid::PrintSheet(bool showDialog) {
  Printer& p = printer();
  if (!p.present()) throw rt::Error(Printer::kPrinterError, "Printer error");
  // The dialog offers a file named after what is printed: the name is known before it asks.
  const bool naming = !p.docOpen() && p.docName().empty();
  if (naming) p.setDocName(form().caption());
  if (showDialog && !p.askPrintDialog()) {
    // A cancelled dialog takes back the name set above, but leaves alone one that was there
    // before.
    if (naming) p.setDocName({});
    return;
  }
  printTo(p);
}

// Lays out and draws one print run. run() works out area, widths, scale and page breaks in that
// order, then draws the pages from them. The row and column lists are only ever appended to, so
// each run needs a new object.
class GridPrinter {
 public:
  GridPrinter(const Grid& g, Printer& p) : g_(g), p_(p) {}

  void run() {
    // Set before pageSetup() is read, so the paper sizes below are taken with the chosen
    // orientation in force.
    p_.setOrientation(g_.printLandscape_ ? Printer::Landscape : Printer::Portrait);
    p_.setScaleLeft(0);
    p_.setScaleTop(0);
    PageSetup ps = p_.pageSetup();
    paper_ = ps;
    // Margins are inches from the paper's edge, while drawing coordinates start at the printable
    // area. A 1 inch margin with printLeft at 360 gives 1440 - 360 = 1080; a margin inside the
    // unprintable strip is held at 0.
    x0_ = std::max(0.0, g_.margins_[0] * kTwipsPerInch - ps.printLeft);
    x1_ = std::min(ps.printWidth, ps.paperWidth - g_.margins_[1] * kTwipsPerInch - ps.printLeft);
    y0_ = std::max(0.0, g_.margins_[2] * kTwipsPerInch - ps.printTop);
    y1_ = std::min(ps.printHeight, ps.paperHeight - g_.margins_[3] * kTwipsPerInch - ps.printTop);
    // With less than 720 twips (half an inch) left between the margins, they are ignored in that
    // direction and the whole printable extent is used.
    if (x1_ - x0_ < 720) x0_ = 0, x1_ = ps.printWidth;
    if (y1_ - y0_ < 720) y0_ = 0, y1_ = ps.printHeight;

    // What to print.
    int r1 = 1, c1 = 1, r2 = g_.maxRow_, c2 = g_.maxCol_;
    if (g_.areaSet_) {
      r1 = std::max(1, g_.area_.r1);
      c1 = std::max(1, g_.area_.c1);
      r2 = std::min(g_.maxRow_, g_.area_.r2);
      c2 = std::min(g_.maxCol_, g_.area_.c2);
    }
    // Hidden columns drop out here, so later steps index cols_ by position and look up the real
    // column number from it.
    for (int c = c1; c <= c2; ++c)
      if (!g_.colHidden_[c - 1]) cols_.push_back(c);
    for (int r = r1; r <= r2; ++r) rows_.push_back(r);
    // Only the row span of the titles counts; their columns are those being printed. Title rows
    // may lie outside the print area.
    if (g_.titles_.r1 >= 1)
      for (int r = g_.titles_.r1; r <= std::min(g_.titles_.r2, g_.maxRow_); ++r)
        titles_.push_back(r);
    colHeadings_ = g_.printColHeading_ || g_.titleHeadings_;
    // Needs cols_ and colHeadings_ filled in, and must come before the widths are added up for the
    // scale.
    fitHeadings();

    // Scale: the set scale, shrunk further to the page width unless the report may run wide.
    scale_ = g_.printScale_ / 100.0;
    double total = 0;
    for (int c : cols_) total += colWidth(c);
    double rowHead = g_.printRowHeading_ ? rowHeadingTwips() : 0;
    // This can only shrink. With 14400 twips of columns and 9360 available, a set scale of 1
    // becomes 0.65.
    if (!g_.printWideReport_ && (total + rowHead) * scale_ > x1_ - x0_ && total + rowHead > 0)
      scale_ = (x1_ - x0_) / (total + rowHead);
    rowHeadW_ = rowHead * scale_;
    colHeadH_ = colHeadings_ ? g_.headingHeight() * scale_ : 0;

    // Columns into groups that fit across a page.
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    // Builds half-open ranges of positions in cols_. On a 9000 wide page without row headings,
    // widths 4000, 4000 and 3000 give {0,2} and {2,3}. The first column of a group is always
    // taken, so one wider than the page cannot stall the loop. The 0.5 absorbs rounding when the
    // columns were scaled to fit exactly. With no visible columns there is still one empty group.
    for (std::size_t i = 0; i < cols_.size() || groups.empty();) {
      std::size_t j = i;
      double used = rowHeadW_;
      while (j < cols_.size() &&
             (j == i || used + colWidth(cols_[j]) * scale_ <= x1_ - x0_ + 0.5)) {
        used += colWidth(cols_[j]) * scale_;
        ++j;
      }
      groups.push_back({i, j});
      if (j == i) break;
      i = j;
    }
    // Rows into pages.
    double titleH = 0;
    for (int r : titles_) titleH += g_.rowHeight(r) * scale_;
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    for (std::size_t i = 0; i < rows_.size();) {
      // Titles are repeated only on pages starting below the last title row. With titles in rows 1
      // to 2, a page starting at row 1 prints them in place and one starting at row 30 repeats
      // them. drawPage makes the same test; the two must agree or the rows will not fit the space
      // counted here.
      bool withTitles = !titles_.empty() && rows_[i] > titles_.back();
      double used = colHeadH_ + (withTitles ? titleH : 0);
      std::size_t j = i;
      while (j < rows_.size() &&
             (j == i || used + g_.rowHeight(rows_[j]) * scale_ <= y1_ - y0_ + 0.5)) {
        used += g_.rowHeight(rows_[j]) * scale_;
        ++j;
      }
      pages.push_back({i, j});
      i = j;
    }
    const int count = static_cast<int>(groups.size() * pages.size());
    int number = 0;
    // Goes down all the rows for one column group before moving across. With 2 groups and 3 row
    // pages, pages 1 to 3 show the first group and 4 to 6 the second.
    for (const auto& group : groups) {
      for (const auto& page : pages) {
        if (number++ > 0) p_.NewPage();
        drawPage(number, count, group, page);
      }
    }
    p_.EndDoc();
  }

 private:
  // A heading the window set prints whole, as the screen shows it, whatever width the window
  // gave its column: a column of short figures under a longer heading ("Total Income") widens
  // on paper rather than print its heading over the next one's.
  void fitHeadings() {
    // Indexed by column number, which starts at 1, hence the extra slot.
    widths_.assign(static_cast<std::size_t>(g_.maxCol_) + 1, 0);
    for (int c : cols_) widths_[static_cast<std::size_t>(c)] = g_.colWidthTwips(c);
    if (!colHeadings_) return;
    // Measured in the unscaled font, because the scale is worked out from these widths afterwards.
    p_.setFont(g_.fontOf(g_.styles_[g_.colHeadStyle_]));
    for (int c : cols_) {
      double& w = widths_[static_cast<std::size_t>(c)];
      const std::string text = g_.colText(c);
      // A column of no width stays that way, and a heading that is just the column's letters never
      // widens it.
      if (w <= 0 || text == Grid::columnLetters(c)) continue;
      std::string_view rest = text;
      while (!rest.empty()) {
        const std::size_t e = rest.find_first_of("\r\n");
        // The cell's padding on both sides, and a twip or two that scaling the font may add.
        w = std::max(w, p_.TextWidth(rest.substr(0, e)) + 2 * 30 + 15);
        if (e == std::string_view::npos) break;
        rest = rest.substr(e + 1);
      }
    }
  }
  double colWidth(int c) const { return widths_[static_cast<std::size_t>(c)]; }

  // Estimates the width from the digits of the last row number, at least three, at half the font
  // size per digit. With 1500 rows in size 10 that is 4 * 10 * 10 + 120 = 520 twips.
  double rowHeadingTwips() const {
    int digits = static_cast<int>(std::to_string(g_.maxRow_).size());
    double size = g_.fontOf(g_.styles_[g_.rowHeadStyle_]).size;
    return std::max(digits, 3) * size * 10 + 120;
  }

  Font scaled(Font f) const {
    // The size never falls below 1, however small the scale.
    f.size = std::max(1.0, f.size * scale_);
    return f;
  }

  void drawHeaderFooter(int page, int pages) {
    std::tm tm = now();
    // This font does not go through scaled(), so headers and footers keep their size when the grid
    // is shrunk.
    Font base{g_.defaultFont_.name, 10};
    const double left = x0_, right = x1_;
    auto draw = [&](const Sections& s, double top, bool fromBottom) {
      for (int part = 0; part < 3; ++part) {
        const auto& lines = s.part[part];
        double height = 0;
        std::vector<double> heights;
        for (const RunLine& line : lines) {
          double h = 0;
          for (const Run& r : line) {
            p_.setFont(r.font);
            h = std::max(h, p_.TextHeight("X"));
          }
          heights.push_back(h);
          height += h;
        }
        // For a footer, top is the bottom edge. Each section is raised by its full height so its
        // last line ends there: two lines of 240 above 15000 start at 14520.
        double y = fromBottom ? top - height : top;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const RunLine& line = lines[i];
          if (!blankLine(line)) {
            double w = 0;
            for (const Run& r : line) {
              p_.setFont(r.font);
              w += p_.TextWidth(r.text);
            }
            double x = part == 0 ? left : part == 1 ? (left + right - w) / 2 : right - w;
            // Set once per line: each run continues from where the previous Print left off, while
            // the height is set again for each run.
            p_.setCurrentX(x);
            for (const Run& r : line) {
              p_.setFont(r.font);
              p_.setForeColor(0);
              p_.setCurrentY(y);
              p_.Print(r.text, false);
            }
          }
          y += heights[i];
        }
      }
    };
    if (!g_.printHeader_.empty())
      draw(parseHeader(g_.printHeader_, page, pages, tm, base),
           std::max(0.0, g_.margins_[4] * kTwipsPerInch - paper_.printTop), false);
    if (!g_.printFooter_.empty())
      draw(parseHeader(g_.printFooter_, page, pages, tm, base),
           std::min(paper_.printHeight,
                    paper_.paperHeight - g_.margins_[5] * kTwipsPerInch - paper_.printTop),
           true);
  }

  // Draws one cell's fill, text and lines. span is the width the text may centre across.
  void drawCell(const CellStyle& s, const std::string& text, double x, double y, double w, double h,
                double span, bool isHeading) {
    // The fill goes first so that it cannot cover this cell's text, and the borders go last so
    // that they lie over the grid lines.
    if (s.fillPattern > 0) p_.Box(x, y, x + w, y + h, s.fillForeground, true);
    if (!text.empty()) {
      p_.setFont(scaled(g_.fontOf(s)));
      p_.setForeColor(s.color);
      const double pad = 30 * scale_;
      double lineH = p_.TextHeight("X");
      std::vector<std::string_view> lines;
      std::string_view rest = text;
      while (true) {
        std::size_t e = rest.find_first_of("\r\n");
        lines.push_back(rest.substr(0, e));
        if (e == std::string_view::npos) break;
        std::size_t next = e + 1;
        if (rest[e] == '\r' && next < rest.size() && rest[next] == '\n') ++next;
        rest = rest.substr(next);
      }
      double textH = lineH * static_cast<double>(lines.size());
      double ty = s.vAlign == 1   ? y + pad
                  : s.vAlign == 2 ? y + (h - textH) / 2
                                  : y + h - textH - pad;
      int align = s.hAlign;
      // Alignment 1 depends on the content: headings are centred, numbers go right and other text
      // goes left.
      if (isHeading && align == 1) align = 3;
      if (align == 1) {
        double v;
        align = gridNumber(text, v) ? 4 : 2;
      }
      for (std::string_view line : lines) {
        double tw = p_.TextWidth(line);
        double tx = align == 3   ? x + (w - tw) / 2
                    : align == 7 ? x + (span - tw) / 2
                    : align == 4 ? x + w - tw - pad
                                 : x + pad;
        p_.setCurrentX(tx);
        p_.setCurrentY(ty);
        p_.Print(line, false);
        ty += lineH;
      }
    }
    if (g_.printGridLines_) {
      p_.setDrawWidth(1);
      p_.Box(x, y, x + w, y + h, rgb(192, 192, 192));
    }
    // The order left, right, top, bottom matches the indexes of border and borderColor.
    const double edges[4][4] = {
        {x, y, x, y + h}, {x + w, y, x + w, y + h}, {x, y, x + w, y}, {x, y + h, x + w, y + h}};
    for (int i = 0; i < 4; ++i) {
      if (s.border[i] <= 0) continue;
      p_.setDrawWidth(s.border[i] == 2 ? 2 : s.border[i] == 5 ? 3 : 1);
      p_.Line(edges[i][0], edges[i][1], edges[i][2], edges[i][3], s.borderColor[i]);
    }
    p_.setDrawWidth(1);
  }

  void drawRow(int r, double y, std::size_t from, std::size_t to) {
    double h = g_.rowHeight(r) * scale_;
    double x = x0_;
    if (rowHeadW_ > 0) {
      drawCell(g_.styles_[g_.rowHeadStyle_], g_.rowText(r), x, y, rowHeadW_, h, rowHeadW_, true);
      x += rowHeadW_;
    }
    for (std::size_t i = from; i < to; ++i) {
      int c = cols_[i];
      double w = colWidth(c) * scale_;
      const CellStyle& s = g_.cellStyle(r, c);
      double span = w;
      // Text with alignment 7 is centred over its own cell and the empty cells after it that share
      // the alignment. Text in the first of three such columns, each 1000 wide, gets a span of
      // 3000. The span stops at the end of the column group, as the next columns are on another
      // page.
      if (s.hAlign == 7)
        for (std::size_t j = i + 1; j < to; ++j) {
          int n = cols_[j];
          if (g_.cellStyle(r, n).hAlign != 7 || !g_.textRC(r, n).empty()) break;
          span += colWidth(n) * scale_;
        }
      drawCell(s, g_.textRC(r, c), x, y, w, h, span, false);
      x += w;
    }
  }

  // Draws from the top down: column headings, repeated titles, then the page's own rows. It must
  // add up the same scaled heights that run() used to break the pages.
  void drawPage(int page, int pages, std::pair<std::size_t, std::size_t> group,
                std::pair<std::size_t, std::size_t> rows) {
    drawHeaderFooter(page, pages);
    double y = y0_;
    if (colHeadH_ > 0) {
      double x = x0_;
      if (rowHeadW_ > 0) {
        drawCell(g_.styles_[g_.cornerStyle_], g_.cornerText_, x, y, rowHeadW_, colHeadH_, rowHeadW_,
                 true);
        x += rowHeadW_;
      }
      for (std::size_t i = group.first; i < group.second; ++i) {
        double w = colWidth(cols_[i]) * scale_;
        drawCell(g_.styles_[g_.colHeadStyle_], g_.colText(cols_[i]), x, y, w, colHeadH_, w, true);
        x += w;
      }
      y += colHeadH_;
    }
    if (rows.first < rows.second && !titles_.empty() && rows_[rows.first] > titles_.back()) {
      for (int r : titles_) {
        drawRow(r, y, group.first, group.second);
        y += g_.rowHeight(r) * scale_;
      }
    }
    for (std::size_t i = rows.first; i < rows.second; ++i) {
      drawRow(rows_[i], y, group.first, group.second);
      y += g_.rowHeight(rows_[i]) * scale_;
    }
  }

  const Grid& g_;
  Printer& p_;
  PageSetup paper_;
  // The body's rectangle in twips, measured from the corner of the printable area.
  double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
  // The heading sizes are already scaled; 0 means that heading is not printed.
  double scale_ = 1, rowHeadW_ = 0, colHeadH_ = 0;
  bool colHeadings_ = false;
  std::vector<int> cols_, rows_, titles_;
  std::vector<double> widths_;  // by column number, unscaled: the window's, or its heading's
};

void Grid::printTo(Printer& p) {
  if (!p.present()) throw rt::Error(Printer::kPrinterError, "Printer error");
  // The printer is the system's: give it back as it was.
  const int orientation = p.orientation();
  const Font font = p.font();
  const Color fore = p.foreColor();
  const double sl = p.scaleLeft(), st = p.scaleTop(), cx = p.currentX(), cy = p.currentY();
  const int drawWidth = p.drawWidth();
  // Runs after both success and failure, so a printer setting newly changed by GridPrinter has to
  // be saved above and put back here.
  auto restore = [&] {
    p.setOrientation(orientation);
    p.setFont(font);
    p.setForeColor(fore);
    p.setScaleLeft(sl);
    p.setScaleTop(st);
    p.setCurrentX(cx);
    p.setCurrentY(cy);
    p.setDrawWidth(drawWidth);
  };
  // A document the grid starts is what its window shows: unless the window named it, it is
  // named after the window's caption.
  if (!p.docOpen() && p.docName().empty()) p.setDocName(form().caption());
  try {
    GridPrinter(*this, p).run();
  } catch (...) {
    // A failure part way discards the document rather than leaving it open half drawn. The caller
    // still gets the original exception.
    p.KillDoc();
    restore();
    throw;
  }
  restore();
}

}  // namespace ui
