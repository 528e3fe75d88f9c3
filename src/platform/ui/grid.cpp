#include "platform/ui/grid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/runtime/error.h"

namespace ui {

namespace {

const std::string kEmpty;

bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Case folding of Windows-1252 letters, for sorting without regard to case.
unsigned char fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// The grid's text metric: a character is font size x 10 twips wide.
double textTwips(std::string_view text, double size) {
  double widest = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start,
                                        end == std::string_view::npos ? text.npos : end - start);
    widest = std::max(widest, static_cast<double>(line.size()) * size * 10);
    if (end == std::string_view::npos) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return widest;
}

int lineCount(std::string_view text) {
  int n = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ++n;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      ++n;
    }
  }
  return n;
}

void hashMix(std::size_t& h, std::size_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

constexpr int kDefaultColWidth = 2304;  // 9 characters

}  // namespace

bool gridNumber(std::string_view s, double& value) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;
  std::size_t e = s.find_last_not_of(' ');
  s = s.substr(b, e - b + 1);
  bool negative = false;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = s.substr(1, s.size() - 2);
  } else if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s = s.substr(1);
  }
  if (s.empty()) return false;
  std::string digits;
  std::size_t i = 0;
  int group = 0;  // digits since the last comma
  bool comma = false, any = false;
  for (; i < s.size() && s[i] != '.'; ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      ++group;
      any = true;
    } else if (c == ',') {
      if (!any || (comma && group != 3) || (!comma && group > 3)) return false;
      comma = true;
      group = 0;
    } else {
      return false;
    }
  }
  if (comma && group != 3) return false;
  if (i < s.size()) {
    digits += '.';
    for (++i; i < s.size(); ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      digits += s[i];
      any = true;
    }
  }
  if (!any) return false;
  value = std::strtod(digits.c_str(), nullptr);
  if (negative) value = -value;
  return true;
}

std::size_t Grid::StyleHash::operator()(const CellStyle& s) const {
  std::size_t h = std::hash<std::string>()(s.font.name);
  hashMix(h, std::hash<double>()(s.font.size));
  hashMix(h, (s.hasFont << 0) | (s.font.bold << 1) | (s.font.italic << 2) |
                 (s.font.underline << 3) | (s.font.strikethrough << 4) | (s.wrap << 5));
  hashMix(h, s.color);
  hashMix(h, static_cast<std::size_t>(s.hAlign) * 16 + s.vAlign);
  for (int i = 0; i < 4; ++i) {
    hashMix(h, static_cast<std::size_t>(s.border[i]));
    hashMix(h, s.borderColor[i]);
  }
  hashMix(h, static_cast<std::size_t>(s.fillPattern));
  hashMix(h, s.fillForeground);
  hashMix(h, s.fillBackground);
  hashMix(h, std::hash<std::string>()(s.numberFormat));
  return h;
}

Grid::Grid(Form& form, std::string name, int index)
    : Control(form, Kind::Grid, std::move(name), index),
      rows_(1),
      colWidths_(kMaxCols, -1),
      colHidden_(kMaxCols, 0),
      colTexts_(kMaxCols) {
  styles_.emplace_back();
  styleIndex_.emplace(styles_[0], 0);
}

Grid::~Grid() {
  if (GridListener* l = gridListener_) {
    gridListener_ = nullptr;
    l->gridGone();
  }
}

void Grid::invalidCall() {
  throw rt::Error(rt::Error::InvalidCall, "Invalid procedure call or argument");
}
void Grid::invalidValue() { throw rt::Error(380, "Invalid property value"); }

void Grid::changed(const GridChange& c) {
  if (!repaint_) {
    pending_ = true;
    return;
  }
  if (gridListener_) gridListener_->gridChanged(c);
  switch (c.what) {
    case GridChange::Selection:
    case GridChange::Edit: notify(Prop::Selection); break;
    case GridChange::Columns:
    case GridChange::View: notify(Prop::Style); break;
    default: notify(Prop::Content);
  }
}

void Grid::checkCell(int row, int col) const {
  if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols) invalidCall();
}

void Grid::widen(int& r1, int& c1, int& r2, int& c2) const {
  if (r1 == -1) {
    r1 = 1;
    r2 = maxRow_;
  } else if (r2 == -1) {
    r2 = r1;
  }
  if (c1 == -1) {
    c1 = 1;
    c2 = maxCol_;
  } else if (c2 == -1) {
    c2 = c1;
  }
  if (c2 >= kMaxCols) c2 = maxCol_;
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
}

bool Grid::resolve(int& r1, int& c1, int& r2, int& c2) const {
  widen(r1, c1, r2, c2);
  r1 = std::max(r1, 1);
  c1 = std::max(c1, 1);
  r2 = std::min(r2, maxRow_);
  c2 = std::min(c2, maxCol_);
  return r1 <= r2 && c1 <= c2;
}

// ---- size and cells

void Grid::setMaxRow(int n) {
  if (n < 1 || n > kMaxRows) invalidValue();
  if (n == maxRow_) return;
  if (editing_ && editRow_ > n) CancelCellEdit();
  rows_.resize(n);
  maxRow_ = n;
  changed({GridChange::Size});
}

void Grid::setMaxCol(int n) {
  if (n < 1 || n > kMaxCols) invalidValue();
  if (n == maxCol_) return;
  if (editing_ && editCol_ > n) CancelCellEdit();
  if (n < maxCol_)
    for (auto& r : rows_)
      if (static_cast<int>(r.cells.size()) > n) r.cells.resize(n);
  maxCol_ = n;
  changed({GridChange::Size});
}

const Grid::Cell* Grid::findCell(int row, int col) const {
  if (row < 1 || row > maxRow_ || col < 1 || col > maxCol_) return nullptr;
  const auto& cells = rows_[row - 1].cells;
  if (col > static_cast<int>(cells.size())) return nullptr;
  return &cells[col - 1];
}

Grid::Cell& Grid::cellAt(int row, int col) {
  if (row > maxRow_) {
    rows_.resize(row);
    maxRow_ = row;
    changed({GridChange::Size});
  }
  if (col > maxCol_) {
    maxCol_ = col;
    changed({GridChange::Size});
  }
  auto& cells = rows_[row - 1].cells;
  if (col > static_cast<int>(cells.size())) cells.resize(col);
  return cells[col - 1];
}

const std::string& Grid::textRC(int row, int col) const {
  const Cell* c = findCell(row, col);
  return c ? c->text : kEmpty;
}

void Grid::setTextRC(int row, int col, std::string text) {
  checkCell(row, col);
  if (!findCell(row, col) && text.empty()) return;
  Cell& c = cellAt(row, col);
  if (c.text == text) return;
  c.text = std::move(text);
  changed({GridChange::Cells, row, col, row, col});
}

// ---- headings

std::string Grid::columnLetters(int col) {
  std::string s;
  while (col > 0) {
    --col;
    s.insert(s.begin(), static_cast<char>('A' + col % 26));
    col /= 26;
  }
  return s;
}

std::string Grid::colText(int col) const {
  if (col < 1 || col > kMaxCols) invalidCall();
  const auto& t = colTexts_[col - 1];
  return t ? *t : columnLetters(col);
}

void Grid::setColText(int col, std::string text) {
  if (col < 1 || col > kMaxCols) invalidCall();
  colTexts_[col - 1] = std::move(text);
  changed({GridChange::Headings, 0, col, 0, col});
}

void Grid::setCornerText(std::string text) {
  cornerText_ = std::move(text);
  changed({GridChange::Headings});
}

void Grid::setShowColHeading(bool s) {
  if (s == showColHeading_) return;
  showColHeading_ = s;
  changed({GridChange::View});
}

void Grid::setShowRowHeading(bool s) {
  if (s == showRowHeading_) return;
  showRowHeading_ = s;
  changed({GridChange::View});
}

int Grid::fontHeight(double size) const { return static_cast<int>(std::lround(size * 25)); }

int Grid::headingHeight() const {
  if (headingHeight_ >= 0) return headingHeight_;
  return fontHeight(fontOf(styles_[colHeadStyle_]).size);
}

void Grid::setHeadingHeight(int twips) {
  if (twips < 0) invalidValue();
  headingHeight_ = twips;
  changed({GridChange::Headings});
}

int Grid::rowHeadingWidth() const {
  if (!showRowHeading_) return 0;
  int digits = static_cast<int>(std::to_string(maxRow_).size());
  double size = fontOf(styles_[rowHeadStyle_]).size;
  // A digit is taken as 0.6 of the font size (in twips, 20 a point) so five-digit row numbers fit.
  return static_cast<int>(std::lround(std::max(digits, 3) * size * 12 + 120));
}

// ---- active cell and selection

void Grid::moveActive(int row, int col, bool) {
  if (row == row_ && col == col_) return;
  row_ = row;
  col_ = col;
  changed({GridChange::Selection});
}

void Grid::setRow(int r) {
  if (r < 1 || r > kMaxRows) invalidValue();
  moveActive(r, col_, false);
}

void Grid::setCol(int c) {
  if (c < 1 || c > kMaxCols) invalidValue();
  moveActive(row_, c, false);
}

void Grid::SetActiveCell(int row, int col) {
  checkCell(row, col);
  sel_ = {row, col, row, col};
  headSel_[0] = headSel_[1] = headSel_[2] = false;
  row_ = row;
  col_ = col;
  changed({GridChange::Selection});
}

void Grid::ShowActiveCell() {
  int before = topRow_, beforeCol = leftCol_;
  if (row_ < topRow_) topRow_ = row_;
  double scale = viewScale_ / 100.0;
  double room = height() - (showColHeading_ ? headingHeight() * scale : 0);
  if (room > 0 && row_ > topRow_) {
    // Lowest top row that still shows the active row at the bottom.
    double used = rowHeight(row_) * scale;
    int top = row_;
    while (top > topRow_ && used + rowHeight(top - 1) * scale <= room) {
      --top;
      used += rowHeight(top) * scale;
    }
    topRow_ = std::max(topRow_, top);
  }
  if (col_ < leftCol_) leftCol_ = col_;
  double roomW = width() - rowHeadingWidth() * scale;
  if (roomW > 0 && col_ > leftCol_) {
    double used = colWidthTwips(col_) * scale;
    int left = col_;
    while (left > leftCol_ && used + colWidthTwips(left - 1) * scale <= roomW) {
      --left;
      used += colWidthTwips(left) * scale;
    }
    leftCol_ = std::max(leftCol_, left);
  }
  if (topRow_ != before || leftCol_ != beforeCol) changed({GridChange::View});
}

void Grid::SetSelection(int r1, int c1, int r2, int c2) {
  widen(r1, c1, r2, c2);
  if (r1 < 1 || c1 < 1 || r2 > kMaxRows) invalidCall();
  sel_ = {r1, c1, r2, c2};
  headSel_[0] = headSel_[1] = headSel_[2] = false;
  row_ = r1;
  col_ = c1;
  changed({GridChange::Selection});
}

void Grid::SelectHeadings(bool corner, bool rowHeadings, bool colHeadings) {
  headSel_[0] = corner;
  headSel_[1] = rowHeadings;
  headSel_[2] = colHeadings;
  changed({GridChange::Selection});
}

void Grid::setShowSelections(int s) {
  showSelections_ = s;
  changed({GridChange::View});
}

void Grid::userSelect(const Block& b, int activeRow, int activeCol) {
  Block nb = allowSelections_ ? b : Block{activeRow, activeCol, activeRow, activeCol};
  bool same = nb.r1 == sel_.r1 && nb.r2 == sel_.r2 && nb.c1 == sel_.c1 && nb.c2 == sel_.c2 &&
              activeRow == row_ && activeCol == col_;
  headSel_[0] = headSel_[1] = headSel_[2] = false;
  if (same) return;
  sel_ = nb;
  row_ = activeRow;
  col_ = activeCol;
  changed({GridChange::Selection});
  SelectionChange();
}

// ---- look

std::uint32_t Grid::intern(const CellStyle& s) {
  auto it = styleIndex_.find(s);
  if (it != styleIndex_.end()) return it->second;
  auto id = static_cast<std::uint32_t>(styles_.size());
  styles_.push_back(s);
  styleIndex_.emplace(s, id);
  return id;
}

// f(style, edges) where edges has bit 0 left, 1 right, 2 top, 3 bottom set when the cell lies
// on that edge of the block.
template <class F>
void Grid::styleSelection(F f) {
  if (headSel_[0] || headSel_[1] || headSel_[2]) {
    std::uint32_t* ids[3] = {&cornerStyle_, &rowHeadStyle_, &colHeadStyle_};
    for (int i = 0; i < 3; ++i) {
      if (!headSel_[i]) continue;
      CellStyle s = styles_[*ids[i]];
      f(s, 15);
      *ids[i] = intern(s);
    }
    changed({GridChange::Headings});
    return;
  }
  int r1 = sel_.r1, c1 = sel_.c1, r2 = std::min(sel_.r2, maxRow_), c2 = std::min(sel_.c2, maxCol_);
  if (r1 > r2 || c1 > c2) return;
  std::unordered_map<std::uint64_t, std::uint32_t> remap;
  for (int r = r1; r <= r2; ++r) {
    auto& cells = rows_[r - 1].cells;
    if (static_cast<int>(cells.size()) < c2) cells.resize(c2);
    int rowEdges = (r == r1 ? 4 : 0) | (r == r2 ? 8 : 0);
    for (int c = c1; c <= c2; ++c) {
      int edges = rowEdges | (c == c1 ? 1 : 0) | (c == c2 ? 2 : 0);
      Cell& cell = cells[c - 1];
      std::uint64_t key = (static_cast<std::uint64_t>(cell.style) << 4) | edges;
      auto it = remap.find(key);
      if (it == remap.end()) {
        CellStyle s = styles_[cell.style];
        f(s, edges);
        it = remap.emplace(key, intern(s)).first;
      }
      cell.style = it->second;
    }
  }
  changed({GridChange::Cells, r1, c1, r2, c2});
}

void Grid::SetDefaultFont(const std::string& name, double size) {
  if (!name.empty()) defaultFont_.name = name;
  if (size > 0) defaultFont_.size = size;
  changed({GridChange::All});
}

void Grid::SetFont(const std::string& name, double size, bool bold, bool italic, bool underline,
                   bool strikeout, Color color, bool, bool) {
  styleSelection([&](CellStyle& s, int) {
    if (!s.hasFont) {
      s.font = defaultFont_;
      s.hasFont = true;
    }
    if (!name.empty()) s.font.name = name;
    if (size > 0) s.font.size = size;
    s.font.bold = bold;
    s.font.italic = italic;
    s.font.underline = underline;
    s.font.strikethrough = strikeout;
    s.color = color;
  });
}

void Grid::GetFont(std::string& name, double& size, bool& bold, bool& italic, bool& underline,
                   bool& strikeout, Color& color, bool& outline, bool& shadow) const {
  const CellStyle* s = &cellStyle(row_, col_);
  if (headSel_[0]) s = &styles_[cornerStyle_];
  else if (headSel_[1]) s = &styles_[rowHeadStyle_];
  else if (headSel_[2]) s = &styles_[colHeadStyle_];
  Font f = fontOf(*s);
  name = f.name;
  size = f.size;
  bold = f.bold;
  italic = f.italic;
  underline = f.underline;
  strikeout = f.strikethrough;
  color = s->color;
  outline = shadow = false;
}

bool Grid::selectionFontBold() const { return cellFont(row_, col_).bold; }

void Grid::setSelectionFontBold(bool bold) {
  styleSelection([&](CellStyle& s, int) {
    if (!s.hasFont) {
      s.font = defaultFont_;
      s.hasFont = true;
    }
    s.font.bold = bold;
  });
}

Color Grid::selectionFontColor() const { return cellColor(row_, col_); }

void Grid::setSelectionFontColor(Color color) {
  styleSelection([&](CellStyle& s, int) { s.color = color; });
}

std::string Grid::selectionFormat() const { return cellStyle(row_, col_).numberFormat; }

void Grid::setSelectionFormat(std::string format) {
  styleSelection([&](CellStyle& s, int) { s.numberFormat = format; });
}

void Grid::SetAlignment(int horizontal, bool wrap, int vertical, int) {
  styleSelection([&](CellStyle& s, int) {
    if (horizontal > 0) s.hAlign = horizontal;
    if (vertical > 0) s.vAlign = vertical;
    s.wrap = wrap;
  });
}

void Grid::SetBorder(int outline, int left, int right, int top, int bottom, int, Color outlineColor,
                     Color leftColor, Color rightColor, Color topColor, Color bottomColor) {
  const int inner[4] = {left, right, top, bottom};
  const Color innerColor[4] = {leftColor, rightColor, topColor, bottomColor};
  styleSelection([&](CellStyle& s, int edges) {
    for (int i = 0; i < 4; ++i) {
      if (inner[i] >= 0) {
        s.border[i] = inner[i];
        s.borderColor[i] = innerColor[i];
      }
      if (outline >= 0 && (edges & (1 << i))) {
        // The outline is drawn over the cell edges where it is a line; "none" clears them.
        s.border[i] = outline;
        s.borderColor[i] = outlineColor;
      }
    }
  });
}

void Grid::SetFillPattern(int pattern, Color foreground, Color background) {
  styleSelection([&](CellStyle& s, int) {
    s.fillPattern = pattern;
    s.fillForeground = foreground;
    s.fillBackground = background;
  });
}

const CellStyle& Grid::cellStyle(int row, int col) const {
  const Cell* c = findCell(row, col);
  return styles_[c ? c->style : 0];
}

Font Grid::cellFont(int row, int col) const { return fontOf(cellStyle(row, col)); }
Color Grid::cellColor(int row, int col) const { return cellStyle(row, col).color; }

// ---- rows and columns

int Grid::rowHeight(int row) const {
  if (row == 0) return headingHeight();
  if (row < 0 || row > kMaxRows) invalidCall();
  if (row > maxRow_) return fontHeight(defaultFont_.size);
  const RowData& r = rows_[row - 1];
  if (r.height >= 0) return r.height;
  // The largest font of the row; cells without a font of their own (stored or not) are in
  // the default font.
  double size = 0;
  bool plain = static_cast<int>(r.cells.size()) < maxCol_;
  for (const Cell& c : r.cells) {
    const CellStyle& s = styles_[c.style];
    if (s.hasFont) size = std::max(size, s.font.size);
    else plain = true;
  }
  if (plain) size = std::max(size, defaultFont_.size);
  return fontHeight(size);
}

bool Grid::rowHeightSet(int row) const {
  if (row == 0) return headingHeight_ >= 0;
  return row >= 1 && row <= maxRow_ && rows_[row - 1].height >= 0;
}

void Grid::setRowHeight(int row, int twips) {
  if (row == 0) {
    setHeadingHeight(twips);
    return;
  }
  SetRowHeight(row, row, twips, false);
}

void Grid::SetRowHeight(int r1, int r2, int twips, bool) {
  if (twips < 0 || twips > 32767) invalidValue();
  if (r1 < 1 || r1 > kMaxRows) invalidCall();
  if (r2 == -1) r2 = r1;
  if (r1 > r2) std::swap(r1, r2);
  if (r2 > maxRow_) {
    rows_.resize(r2);
    maxRow_ = r2;
    changed({GridChange::Size});
  }
  for (int r = r1; r <= r2; ++r) rows_[r - 1].height = twips;
  changed({GridChange::Rows, r1, 0, r2, -1});
}

void Grid::SetRowHeightAuto(int r1, int c1, int r2, int c2, bool) {
  if (!resolve(r1, c1, r2, c2)) return;
  for (int r = r1; r <= r2; ++r) {
    RowData& rd = rows_[r - 1];
    int best = 0;
    for (int c = c1; c <= std::min(c2, static_cast<int>(rd.cells.size())); ++c) {
      const Cell& cell = rd.cells[c - 1];
      best = std::max(best, fontHeight(fontOf(styles_[cell.style]).size) * lineCount(cell.text));
    }
    rd.height = -1;
    if (best > rowHeight(r)) rd.height = best;
  }
  changed({GridChange::Rows, r1, 0, r2, -1});
}

int Grid::twipsFromWidth(int units) { return static_cast<int>(std::lround(units * 15.0 / 32)); }
int Grid::widthFromTwips(int twips) { return static_cast<int>(std::lround(twips * 32.0 / 15)); }

int Grid::colWidth(int col) const {
  if (col < 1 || col > kMaxCols) invalidCall();
  int w = colWidths_[col - 1];
  return w < 0 ? kDefaultColWidth : w;
}

void Grid::setColWidth(int col, int units) { SetColWidth(col, col, units, false); }

void Grid::SetColWidth(int c1, int c2, int units, bool) {
  if (units < 0 || units > 65535) invalidValue();
  if (c1 > c2) std::swap(c1, c2);
  if (c1 < 1 || c2 > kMaxCols) invalidCall();
  for (int c = c1; c <= c2; ++c) colWidths_[c - 1] = units;
  changed({GridChange::Columns, 0, c1, -1, c2});
}

void Grid::SetColWidthAuto(int r1, int c1, int r2, int c2, bool) {
  bool headings = r1 <= 0;
  if (r1 == 0) r1 = 1;
  if (!resolve(r1, c1, r2, c2)) {
    if (!headings) return;
    r1 = 1;
    r2 = 0;  // headings only
    if (c2 >= kMaxCols || c2 > maxCol_) c2 = maxCol_;
  }
  for (int c = c1; c <= c2; ++c) {
    double widest = 0;
    if (headings) widest = textTwips(colText(c), fontOf(styles_[colHeadStyle_]).size);
    for (int r = r1; r <= r2; ++r) {
      const Cell* cell = findCell(r, c);
      if (!cell || cell->text.empty()) continue;
      widest = std::max(widest, textTwips(cell->text, fontOf(styles_[cell->style]).size));
    }
    if (widest > 0) colWidths_[c - 1] = widthFromTwips(static_cast<int>(std::lround(widest)) + 120);
  }
  changed({GridChange::Columns, 0, c1, -1, c2});
}

bool Grid::colHidden(int col) const {
  if (col < 1 || col > kMaxCols) invalidCall();
  return colHidden_[col - 1] != 0;
}

void Grid::setColHidden(int col, bool hidden) { SetColHidden(col, col, hidden); }

void Grid::SetColHidden(int c1, int c2, bool hidden) {
  if (c1 > c2) std::swap(c1, c2);
  if (c1 < 1 || c2 > kMaxCols) invalidCall();
  for (int c = c1; c <= c2; ++c) colHidden_[c - 1] = hidden;
  changed({GridChange::Columns, 0, c1, -1, c2});
}

// ---- view

void Grid::setFixedRows(int n) {
  if (n < 0) invalidValue();
  fixedRows_ = n;
  changed({GridChange::View});
}

void Grid::setFixedCol(int c) {
  fixedCol_ = c;
  changed({GridChange::View});
}

void Grid::setFixedCols(int n) {
  if (n < 0) invalidValue();
  fixedCols_ = n;
  changed({GridChange::View});
}

void Grid::setTopRow(int r) {
  topRow_ = std::clamp(r, 1, maxRow_);
  changed({GridChange::View});
}

void Grid::setLeftCol(int c) {
  leftCol_ = std::clamp(c, 1, maxCol_);
  changed({GridChange::View});
}

void Grid::setGridLinesVisible(bool v) {
  if (v == gridLines_) return;
  gridLines_ = v;
  changed({GridChange::View});
}

void Grid::setViewScale(int percent) {
  if (percent < 10 || percent > 400) invalidValue();
  if (percent == viewScale_) return;
  viewScale_ = percent;
  changed({GridChange::View});
}

void Grid::setMousePointer(int p) {
  mousePointer_ = p;
  changed({GridChange::View});
}

void Grid::setRepaint(bool r) {
  repaint_ = r;
  if (r && pending_) {
    pending_ = false;
    changed({GridChange::All});
  }
}

void Grid::Refresh() {
  pending_ = false;
  if (gridListener_) gridListener_->gridChanged({GridChange::All});
  notify(Prop::Content);
}

// ---- editing

bool Grid::StartCellEdit(bool clear, bool, bool arrowsExit) {
  if (editing_) return true;
  std::string text = clear ? std::string() : cellText();
  bool cancel = false;
  EditStart(text, cancel);
  if (cancel) return false;
  editing_ = true;
  arrowsExit_ = arrowsExit;
  editRow_ = row_;
  editCol_ = col_;
  editText_ = std::move(text);
  changed({GridChange::Edit, editRow_, editCol_, editRow_, editCol_});
  return true;
}

bool Grid::FinishCellEdit() {
  if (!editing_) return true;
  std::string text = editText_;
  bool cancel = false;
  EditEnd(text, cancel);
  if (!editing_) return true;  // the handler ended or dropped the edit itself
  if (cancel) {
    changed({GridChange::Edit, editRow_, editCol_, editRow_, editCol_});
    return false;
  }
  editing_ = false;
  int r = editRow_, c = editCol_;
  editText_.clear();
  changed({GridChange::Edit, r, c, r, c});
  Cell& cell = cellAt(r, c);
  cell.text = std::move(text);
  changed({GridChange::Cells, r, c, r, c});
  AfterEdit();
  AfterChange();
  return true;
}

void Grid::CancelCellEdit() {
  if (!editing_) return;
  editing_ = false;
  editText_.clear();
  changed({GridChange::Edit, editRow_, editCol_, editRow_, editCol_});
}

void Grid::setEditText(std::string text) {
  if (!editing_) invalidCall();
  editText_ = std::move(text);
  changed({GridChange::Edit, editRow_, editCol_, editRow_, editCol_});
}

// ---- block operations

void Grid::ClearRange(int r1, int c1, int r2, int c2, int how) {
  if (how < 1 || how > 3) invalidCall();
  if (!resolve(r1, c1, r2, c2)) return;
  for (int r = r1; r <= r2; ++r) {
    auto& cells = rows_[r - 1].cells;
    int last = std::min(c2, static_cast<int>(cells.size()));
    for (int c = c1; c <= last; ++c) {
      if (how != 2) cells[c - 1].text.clear();
      if (how != 3) cells[c - 1].style = 0;
    }
  }
  changed({GridChange::Cells, r1, c1, r2, c2});
}

void Grid::DeleteRange(int r1, int c1, int r2, int c2, int shift) {
  if (shift != 3) invalidCall();
  if (!resolve(r1, c1, r2, c2)) return;
  if (editing_ && editRow_ >= r1) CancelCellEdit();
  rows_.erase(rows_.begin() + (r1 - 1), rows_.begin() + r2);
  rows_.resize(maxRow_);
  changed({GridChange::Rows, r1, 0, -1, -1});
}

void Grid::SortRange(int r1, int c1, int r2, int c2, bool byRows, int key1, int key2, int key3) {
  if (!byRows) invalidCall();
  if (!resolve(r1, c1, r2, c2)) return;
  if (editing_ && editRow_ >= r1 && editRow_ <= r2) CancelCellEdit();
  struct Key {
    int kind;  // 0 number, 1 text, 2 blank
    double number;
    std::string text;
  };
  int keys[3] = {key1, key2, key3};
  int nkeys = 0;
  int cols[3];
  bool desc[3];
  for (int k : keys) {
    if (k == 0 || std::abs(k) > maxCol_) continue;
    cols[nkeys] = std::abs(k);
    desc[nkeys] = k < 0;
    ++nkeys;
  }
  const int n = r2 - r1 + 1;
  if (nkeys == 0 || n < 2) return;
  std::vector<Key> table(static_cast<std::size_t>(n) * nkeys);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < nkeys; ++k) {
      Key& key = table[static_cast<std::size_t>(i) * nkeys + k];
      const std::string& t = textRC(r1 + i, cols[k]);
      if (isBlank(t)) {
        key.kind = 2;
      } else if (gridNumber(t, key.number)) {
        key.kind = 0;
      } else {
        key.kind = 1;
        key.text.reserve(t.size());
        for (unsigned char ch : t) key.text += static_cast<char>(fold(ch));
      }
    }
  }
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  auto compare = [&](const Key& a, const Key& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == 0) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.kind == 1) {
      int c = std::string_view(a.text).compare(b.text);  // bytes as unsigned char
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return 0;
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (int k = 0; k < nkeys; ++k) {
      const Key& ka = table[static_cast<std::size_t>(a) * nkeys + k];
      const Key& kb = table[static_cast<std::size_t>(b) * nkeys + k];
      int c = compare(ka, kb);
      if (c == 0) continue;
      // Blanks stay last in either direction.
      if (desc[k] && ka.kind != 2 && kb.kind != 2) c = -c;
      return c < 0;
    }
    return false;
  });
  // Move the block's cells into their new rows.
  const int width = c2 - c1 + 1;
  std::vector<Cell> block(static_cast<std::size_t>(n) * width);
  for (int i = 0; i < n; ++i) {
    auto& cells = rows_[r1 + i - 1].cells;
    int last = std::min(c2, static_cast<int>(cells.size()));
    for (int c = c1; c <= last; ++c)
      block[static_cast<std::size_t>(i) * width + (c - c1)] = std::move(cells[c - 1]);
  }
  for (int i = 0; i < n; ++i) {
    auto& cells = rows_[r1 + i - 1].cells;
    int from = order[i];
    bool any = false;
    for (int c = 0; c < width && !any; ++c) {
      const Cell& cell = block[static_cast<std::size_t>(from) * width + c];
      any = !cell.text.empty() || cell.style != 0;
    }
    if (!any && static_cast<int>(cells.size()) < c1) continue;
    if (static_cast<int>(cells.size()) < c2) cells.resize(c2);
    for (int c = 0; c < width; ++c)
      cells[c1 - 1 + c] = std::move(block[static_cast<std::size_t>(from) * width + c]);
  }
  changed({GridChange::Cells, r1, c1, r2, c2});
}

// ---- what a person does

void Grid::clickCell(int row, int col) {
  if (row < 0 || col < 0 || row > maxRow_ || col > maxCol_) invalidCall();
  if (editing_ && !(row == editRow_ && col == editCol_) && !FinishCellEdit()) return;
  if (row == 0 && col == 0) userSelect({1, 1, maxRow_, maxCol_}, 1, 1);
  else if (row == 0) userSelect({1, col, maxRow_, col}, 1, col);
  else if (col == 0) userSelect({row, 1, row, maxCol_}, row, 1);
  else userSelect({row, col, row, col}, row, col);
  CellClick(row, col);
}

void Grid::doubleClickCell(int row, int col) {
  if (row < 0 || col < 0 || row > maxRow_ || col > maxCol_) invalidCall();
  if (editing_ && !(row == editRow_ && col == editCol_) && !FinishCellEdit()) return;
  if (row > 0 && col > 0) userSelect({row, col, row, col}, row, col);
  CellDoubleClick(row, col);
}

void Grid::rightClickCell(int row, int col) {
  if (row < 0 || col < 0 || row > maxRow_ || col > maxCol_) invalidCall();
  CellRightClick(row, col);
}

void Grid::selectCells(int r1, int c1, int r2, int c2) {
  checkCell(r1, c1);
  checkCell(r2, c2);
  if (editing_ && !FinishCellEdit()) return;
  Block b{std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
  userSelect(b, r1, c1);
}

void Grid::handleChar(int ascii) {
  if (ascii == KeyEnter || ascii == KeyEscape || ascii == KeyTab) {
    keyDown(ascii);
  } else if (ascii >= 32 && ascii < 256) {
    typeText(std::string(1, static_cast<char>(ascii)));
  }
}

void Grid::handleKey(int keyCode, int shift) { keyDown(keyCode, shift); }

void Grid::keyDown(int keyCode, int shift) {
  int key = keyCode;
  const int r0 = row_, c0 = col_;
  const bool wasEditing = editing_;
  GridKeyPress(key);
  if (key == 0 || row_ != r0 || col_ != c0) return;
  int dr = 0, dc = 0;
  switch (key) {
    case KeyLeft: dc = -1; break;
    case KeyRight: dc = 1; break;
    case KeyUp: dr = -1; break;
    case KeyDown: dr = 1; break;
    case KeyTab: dc = (shift & 1) ? -1 : 1; break;
    default: break;
  }
  auto go = [&] {
    int r = std::clamp(row_ + dr, 1, maxRow_);
    int c = std::clamp(col_ + dc, 1, maxCol_);
    userSelect({r, c, r, c}, r, c);
  };
  if (wasEditing) {
    if (!editing_) return;  // the handler ended the edit
    if (key == KeyEnter) {
      FinishCellEdit();
    } else if (key == KeyEscape) {
      CancelCellEdit();
    } else if (key == KeyTab || ((dr || dc) && arrowsExit_)) {
      if (FinishCellEdit()) go();
    }
    return;
  }
  if (editing_) return;  // the handler started an edit
  if (dr || dc) go();
}

void Grid::keyUp(int keyCode, int shift) { GridKeyUp(keyCode, shift); }

void Grid::typeText(std::string_view text) {
  if (!editing_) {
    if (!allowInCellEditing_ || !editPermissions_) return;
    if (!StartCellEdit(true)) return;
  }
  editText_ += text;
  changed({GridChange::Edit, editRow_, editCol_, editRow_, editCol_});
}

void Grid::mouseMove(int button, int shift, double x, double y) {
  GridMouseMove(button, shift, x, y);
}

bool Grid::editCell(int row, int col, std::string text) {
  checkCell(row, col);
  if (editing_ && !FinishCellEdit()) return false;
  userSelect({row, col, row, col}, row, col);
  if (!StartCellEdit()) return false;
  setEditText(std::move(text));
  return FinishCellEdit();
}

}  // namespace ui
