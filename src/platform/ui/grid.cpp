#include "platform/ui/grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/runtime/error.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/text_metrics.h"

namespace ui {

namespace {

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

// The width a fitted column needs for a text: its widest line, measured in the cell's own
// font and weight as the desktop draws it.
double textTwips(std::string_view text, const TextMeter& meter) {
  double widest = 0;
  std::size_t start = 0;
  while (true) {
    // Most texts are one short line: looked for a byte at a time, not through the set search.
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) end = std::string_view::npos;
    std::string_view line = text.substr(start,
                                        end == std::string_view::npos ? text.npos : end - start);
    widest = std::max(widest, meter.width(line));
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

// What names a styling call: its kind, a text and the bytes of its other arguments.
template <class... A>
std::string opKey(char kind, const std::string& text, const A&... args) {
  std::string key(1, kind);
  key += text;
  key += '\0';
  (key.append(reinterpret_cast<const char*>(&args), sizeof args), ...);
  return key;
}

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
      colWidths_(kMaxCols, -1),
      colHidden_(kMaxCols, 0),
      colTexts_(kMaxCols) {
  styles_.emplace_back();
  styleSizes_.push_back(0);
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
  switch (c.what) {
    case GridChange::Cells:
    case GridChange::Rows:
    case GridChange::Size:
    case GridChange::All: heightsStale_ = true; break;
    default: break;
  }
  if (!repaint_) {
    pending_ = true;
    return;
  }
  if (gridListener_) {
    if (c.what == GridChange::Cells || c.what == GridChange::Rows) {
      // After the first of each, cells and rows are gathered for the listener, and the window
      // already has an update asked for.
      const bool asked = cellsTold_ || rowsTold_;
      if (c.what == GridChange::Cells ? cellsTold_ : rowsTold_) {
        gather(c);
        return;
      }
      (c.what == GridChange::Cells ? cellsTold_ : rowsTold_) = true;
      gridListener_->gridChanged(c);
      if (asked) return;
    } else {
      gridListener_->gridChanged(c);
    }
  }
  switch (c.what) {
    case GridChange::Selection:
    case GridChange::Edit: notify(Prop::Selection); break;
    case GridChange::Columns:
    case GridChange::View: notify(Prop::Style); break;
    default: notify(Prop::Content);
  }
}

void Grid::gather(const GridChange& c) {
  if (c.what == GridChange::Rows) {
    const int from = std::max(1, c.row1);
    moreRowsFrom_ = moreRowsFrom_ ? std::min(moreRowsFrom_, from) : from;
    return;
  }
  if (!moreCells_) {
    moreCells_ = c;
    return;
  }
  // A block's last row or column of -1 runs to the sheet's end.
  GridChange& m = *moreCells_;
  m.row1 = std::min(m.row1, c.row1);
  m.col1 = std::min(m.col1, c.col1);
  m.row2 = m.row2 < 0 || c.row2 < 0 ? -1 : std::max(m.row2, c.row2);
  m.col2 = m.col2 < 0 || c.col2 < 0 ? -1 : std::max(m.col2, c.col2);
}

void Grid::noticesTaken() {
  if (gridListener_) {
    if (moreCells_) gridListener_->gridChanged(*moreCells_);
    if (moreRowsFrom_) gridListener_->gridChanged({GridChange::Rows, moreRowsFrom_, 0, -1, -1});
  }
  moreCells_.reset();
  moreRowsFrom_ = 0;
  cellsTold_ = rowsTold_ = false;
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
  if (n < 0 || n > kMaxRows) invalidValue();
  if (n == maxRow_) return;
  if (editing_ && editRow_ > n) CancelCellEdit();
  if (n < maxRow_) {
    for (Column& col : cols_) cutColumn(col, n);
    if (static_cast<int>(heights_.size()) > n) heights_.resize(n);
    if (static_cast<int>(rowTexts_.size()) > n) rowTexts_.resize(n);
  }
  maxRow_ = n;
  changed({GridChange::Size});
}

void Grid::setMaxCol(int n) {
  if (n < 1 || n > kMaxCols) invalidValue();
  if (n == maxCol_) return;
  if (editing_ && editCol_ > n) CancelCellEdit();
  if (n < static_cast<int>(cols_.size())) cols_.resize(n);
  maxCol_ = n;
  changed({GridChange::Size});
}

void Grid::cutColumn(Column& col, int n) {
  if (static_cast<int>(col.texts.size()) > n) {
    for (std::size_t i = n; i < col.texts.size(); ++i) releaseText(col, col.texts[i]);
    col.texts.resize(n);
    if (col.texts.empty()) {
      col.arena.clear();
      col.garbage = 0;
    }
  }
  auto& runs = col.runs;
  while (!runs.empty() && runs.back().first > n) runs.pop_back();
  if (!runs.empty() && runs.back().style != 0) runs.push_back({n + 1, 0});
}

Grid::Column& Grid::column(int col) {
  if (col > static_cast<int>(cols_.size())) cols_.resize(col);
  return cols_[col - 1];
}

void Grid::growTo(int row, int col) {
  if (row > maxRow_) {
    maxRow_ = row;
    changed({GridChange::Size});
  }
  if (col > maxCol_) {
    maxCol_ = col;
    changed({GridChange::Size});
  }
}

std::string_view Grid::slotText(const Column& col, const Slot& s) {
  if (s.bytes[0] != kLong)
    return {reinterpret_cast<const char*>(s.bytes + 1), static_cast<std::size_t>(s.bytes[0])};
  std::uint32_t length, offset;
  std::memcpy(&length, s.bytes + 4, 4);
  std::memcpy(&offset, s.bytes + 8, 4);
  return std::string_view(col.arena).substr(offset, length);
}

void Grid::releaseText(Column& col, const Slot& s) {
  if (s.bytes[0] != kLong) return;
  std::uint32_t length;
  std::memcpy(&length, s.bytes + 4, 4);
  col.garbage += length;
}

void Grid::compactArena(Column& col) {
  decltype(col.arena) arena;
  arena.reserve(col.arena.size() - col.garbage);
  for (Slot& s : col.texts) {
    if (s.bytes[0] != kLong) continue;
    std::string_view t = slotText(col, s);
    auto offset = static_cast<std::uint32_t>(arena.size());
    arena += t;
    std::memcpy(s.bytes + 8, &offset, 4);
  }
  col.arena = std::move(arena);
  col.garbage = 0;
}

namespace {
// Column blocks kept after their sheet went: only middling ones (a sheet of tens of thousands
// of rows), as a very large block takes its pages only as it is filled anyway, and no more
// than a few sheets' worth. A block is taken again only at the very size it had.
constexpr std::size_t kKeptFrom = std::size_t{64} << 10, kKeptUpTo = std::size_t{4} << 20;
constexpr std::size_t kKeptAtMost = std::size_t{16} << 20;
struct KeptBlocks {
  std::mutex lock;
  std::vector<std::pair<void*, std::size_t>> blocks;  // oldest first
  std::size_t bytes = 0;
};
KeptBlocks& kept() {
  static KeptBlocks* k = new KeptBlocks;  // never destroyed: blocks may be freed at exit
  return *k;
}
}  // namespace

Grid::Slot* Grid::SlotAllocator::allocate(std::size_t n) {
  const std::size_t bytes = n * sizeof(Slot);
  if (bytes >= kKeptFrom && bytes <= kKeptUpTo) {
    KeptBlocks& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    for (auto it = k.blocks.end(); it != k.blocks.begin();) {
      --it;
      if (it->second != bytes) continue;
      void* p = it->first;
      k.blocks.erase(it);
      k.bytes -= bytes;
      return static_cast<Slot*>(p);
    }
  }
  return std::allocator<Slot>().allocate(n);
}

void Grid::SlotAllocator::deallocate(Slot* p, std::size_t n) noexcept {
  const std::size_t bytes = n * sizeof(Slot);
  if (p && bytes >= kKeptFrom && bytes <= kKeptUpTo) {
    KeptBlocks& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    try {
      k.blocks.emplace_back(p, bytes);
      k.bytes += bytes;
      p = nullptr;
    } catch (...) {
    }
    // The oldest go first when there are too many.
    while (k.bytes > kKeptAtMost && !k.blocks.empty()) {
      auto [q, size] = k.blocks.front();
      k.blocks.erase(k.blocks.begin());
      k.bytes -= size;
      std::allocator<Slot>().deallocate(static_cast<Slot*>(q), size / sizeof(Slot));
    }
    if (!p) return;
  }
  std::allocator<Slot>().deallocate(p, n);
}

void Grid::growColumn(Column& col, int row) const {
  const std::size_t need = static_cast<std::size_t>(row), room = col.texts.capacity();
  const bool next = need == col.texts.size() + 1;
  if (room < need) {
    // A column written row after row down past its first screens is being filled, not
    // dotted: it makes room down to the sheet's last row at once, as reserveRows does,
    // rather than copying itself over and over as it grows.
    constexpr int kFilling = 1024;
    std::size_t want = std::max(need, room + room / 2);
    if (row <= rowsHint_) want = static_cast<std::size_t>(rowsHint_);
    // A sheet that grows one row at a time as it is filled has its last row here: it still
    // grows by half, or each new row would copy the whole column.
    else if (next && row >= kFilling && row <= maxRow_)
      want = std::max(want, static_cast<std::size_t>(maxRow_));
    // The new block takes its memory before the slots are copied into it.
    Slots grown;
    grown.reserve(want);
    rt::takeMemoryNow(grown.data(), want * sizeof(Slot));
    grown.insert(grown.end(), col.texts.begin(), col.texts.end());
    col.texts.swap(grown);
  }
  if (next) col.texts.emplace_back();
  else col.texts.resize(row, Slot{});
}

void Grid::storeText(Column& col, int row, std::string_view text) {
  if (static_cast<int>(col.texts.size()) < row) {
    if (text.empty()) return;
    growColumn(col, row);
  }
  Slot& s = col.texts[row - 1];
  releaseText(col, s);
  s = Slot{};
  if (text.size() <= static_cast<std::size_t>(kInline)) {
    s.bytes[0] = static_cast<unsigned char>(text.size());
    // An empty view may hold no pointer at all, which memcpy must not be given.
    if (!text.empty()) std::memcpy(s.bytes + 1, text.data(), text.size());
    return;
  }
  // Texts replaced over and over leave their old bytes behind; the arena is rebuilt once they
  // are most of it.
  if (col.garbage > (1u << 16) && col.garbage * 2 > col.arena.size()) compactArena(col);
  if (col.arena.size() + text.size() > 0xFFFFFFFFu) {
    compactArena(col);
    if (col.arena.size() + text.size() > 0xFFFFFFFFu) throw rt::Error(7, "Out of memory");
  }
  auto length = static_cast<std::uint32_t>(text.size());
  auto offset = static_cast<std::uint32_t>(col.arena.size());
  col.arena += text;
  s.bytes[0] = kLong;
  std::memcpy(s.bytes + 4, &length, 4);
  std::memcpy(s.bytes + 8, &offset, 4);
}

std::string_view Grid::textView(int row, int col) const {
  if (row < 1 || row > maxRow_ || col < 1 || col > maxCol_ || col > static_cast<int>(cols_.size()))
    return {};
  const Column& c = cols_[col - 1];
  if (row > static_cast<int>(c.texts.size())) return {};
  return slotText(c, c.texts[row - 1]);
}

void Grid::setTextRC(int row, int col, std::string_view text) {
  checkCell(row, col);
  // A short text over a short one on the sheet, as a column of figures is rewritten: its slot
  // is made in two words and compared and stored whole (an inline slot's spare bytes are
  // always zero), without a library call for a few bytes.
  const std::size_t n = text.size();
  if (n <= static_cast<std::size_t>(kInline) && row <= maxRow_ && col <= maxCol_ &&
      col <= static_cast<int>(cols_.size())) {
    Column& c = cols_[col - 1];
    // So is a text written just below the column's last one, where the column has room (as a
    // sheet is filled row by row): its new slot is empty, as growColumn makes it.
    const auto size = static_cast<int>(c.texts.size());
    if (row == size + 1 && n > 0 && c.texts.size() < c.texts.capacity()) c.texts.emplace_back();
    if (std::endian::native == std::endian::little && row <= static_cast<int>(c.texts.size()) &&
        c.texts[row - 1].bytes[0] != kLong) {
      static_assert(sizeof(Slot) == 12);
      // The text's bytes as one number (t0, and t1 for bytes 8 on), from overlapping loads.
      const char* p = text.data();
      std::uint64_t t0 = 0, t1 = 0;
      if (n >= 8) {
        std::memcpy(&t0, p, 8);
        if (n > 8) {
          std::memcpy(&t1, p + n - 8, 8);
          t1 >>= 8 * (16 - n);
        }
      } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        t0 = a | std::uint64_t(b) << (8 * (n - 4));
      } else {
        for (std::size_t i = 0; i < n; ++i)
          t0 |= std::uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
      }
      // The slot: the length, then the bytes; bytes 0-7 and 8-11, little end first.
      const std::uint64_t low = n | t0 << 8, high = t0 >> 56 | t1 << 8;
      unsigned char* bytes = c.texts[row - 1].bytes;
      std::uint64_t oldLow;
      std::uint32_t oldHigh;
      std::memcpy(&oldLow, bytes, 8);
      std::memcpy(&oldHigh, bytes + 8, 4);
      if (oldLow == low && oldHigh == high) return;
      const auto high32 = static_cast<std::uint32_t>(high);
      std::memcpy(bytes, &low, 8);
      std::memcpy(bytes + 8, &high32, 4);
      if (repaint_) {
        changed({GridChange::Cells, row, col, row, col});
      } else {
        heightsStale_ = true;  // as changed() holds a notice back
        pending_ = true;
      }
      return;
    }
  }
  if (textView(row, col) == text) return;
  // A text read from the sheet (textView) lies in a column's slots or arena, which the store
  // may move: a new column moves every column (a short arena with it), and the store grows or
  // compacts its own column. Such a text is copied first.
  bool copy = false;
  if (!text.empty()) {
    if (col > static_cast<int>(cols_.size())) {
      copy = true;
    } else {
      const Column& own = cols_[col - 1];
      const std::less_equal<const char*> atOrBefore;
      const auto within = [&](const char* begin, std::size_t size) {
        return begin && atOrBefore(begin, text.data()) && atOrBefore(text.data(), begin + size);
      };
      copy = within(own.arena.data(), own.arena.size()) ||
             within(reinterpret_cast<const char*>(own.texts.data()),
                    own.texts.size() * sizeof(Slot));
    }
  }
  growTo(row, col);
  Column& target = column(col);
  if (copy) storeText(target, row, std::string(text));
  else storeText(target, row, text);
  changed({GridChange::Cells, row, col, row, col});
}

void Grid::setTexts(int r1, int c1, int rows, int cols, const std::string_view* texts) {
  if (rows <= 0 || cols <= 0) return;
  const int r2 = r1 + rows - 1, c2 = c1 + cols - 1;
  checkCell(r1, c1);
  checkCell(r2, c2);
  bool any = false;
  for (int j = 0; j < cols; ++j) {
    const int c = c1 + j;
    const auto at = [&](int i) { return texts[static_cast<std::size_t>(i) * cols + j]; };
    // Rows below the column's last text, as a list's new rows are, hold nothing to compare or
    // release: the column grows once to the block's last text and each text goes straight in.
    if (c > static_cast<int>(cols_.size()) || static_cast<int>(cols_[c - 1].texts.size()) < r1) {
      int last = rows - 1;
      while (last >= 0 && at(last).empty()) --last;
      if (last < 0) continue;
      growTo(r1 + last, c);
      Column& col = column(c);
      growColumn(col, r1 + last);
      for (int i = 0; i <= last; ++i) {
        const std::string_view text = at(i);
        if (text.empty()) continue;
        if (text.size() <= static_cast<std::size_t>(kInline)) {
          Slot& s = col.texts[static_cast<std::size_t>(r1 + i) - 1];
          s.bytes[0] = static_cast<unsigned char>(text.size());
          std::memcpy(s.bytes + 1, text.data(), text.size());
        } else {
          storeText(col, r1 + i, text);
        }
      }
      any = true;
      continue;
    }
    for (int i = 0; i < rows; ++i) {
      const std::string_view text = at(i);
      const int r = r1 + i;
      if (textView(r, c) == text) continue;
      growTo(r, c);
      storeText(column(c), r, text);
      any = true;
    }
  }
  if (any) changed({GridChange::Cells, r1, c1, r2, c2});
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

std::string Grid::rowText(int row) const {
  if (row < 1 || row > kMaxRows) invalidCall();
  if (static_cast<std::size_t>(row) <= rowTexts_.size() && rowTexts_[row - 1])
    return *rowTexts_[row - 1];
  return std::to_string(row);
}

void Grid::setRowText(int row, std::string text) {
  if (row < 1 || row > kMaxRows) invalidCall();
  if (rowTexts_.size() < static_cast<std::size_t>(row)) rowTexts_.resize(row);
  rowTexts_[row - 1] = std::move(text);
  changed({GridChange::Headings});
}

void Grid::clearRowTexts() {
  if (rowTexts_.empty()) return;
  rowTexts_.clear();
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
  for (std::size_t i = 0; i < rowTexts_.size() && static_cast<int>(i) < maxRow_; ++i)
    if (rowTexts_[i]) digits = std::max(digits, static_cast<int>(rowTexts_[i]->size()));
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
  styleSizes_.push_back(s.hasFont ? s.font.size : 0);
  styleIndex_.emplace(s, id);
  return id;
}

// f(style, edges) where edges has bit 0 left, 1 right, 2 top, 3 bottom set when the cell lies
// on that edge of the block; `byEdges` false when f does not look at them, and edges is 0.
template <class F>
void Grid::styleSelection(F f, const std::string& op, bool byEdges) {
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
  // A block shares few styles: each (style, edges) pair is worked out once, and for a named
  // operation once for all the calls that repeat it (a font given row by row).
  std::vector<std::pair<std::uint64_t, std::uint32_t>> local;
  if (!op.empty() && styleOps_.size() > 4096) styleOps_.clear();
  auto& remap = op.empty() ? local : styleOps_[op];
  auto restyle = [&](std::uint32_t old, int edges) {
    const std::uint64_t key = (static_cast<std::uint64_t>(old) << 4) | edges;
    for (const auto& [k, id] : remap)
      if (k == key) return id;
    CellStyle s = styles_[old];
    f(s, edges);
    const std::uint32_t id = intern(s);
    if (remap.size() < 256) remap.emplace_back(key, id);
    return id;
  };
  for (int c = c1; c <= c2; ++c) {
    Column& col = column(c);
    // A style that is the same on the edges goes down the column in one band.
    if (!byEdges) {
      mapStyles(col, r1, r2, [&](std::uint32_t old) { return restyle(old, 0); });
      continue;
    }
    const int colEdges = (c == c1 ? 1 : 0) | (c == c2 ? 2 : 0);
    // The top row, the rows between and the bottom row each lie on their own edges.
    auto band = [&](int a, int b, int edges) {
      if (a <= b) mapStyles(col, a, b, [&](std::uint32_t old) { return restyle(old, edges); });
    };
    band(r1, r1, colEdges | 4 | (r1 == r2 ? 8 : 0));
    band(r1 + 1, r2 - 1, colEdges);
    if (r2 > r1) band(r2, r2, colEdges | 8);
  }
  changed({GridChange::Cells, r1, c1, r2, c2});
}

std::uint32_t Grid::styleAt(int row, int col) const {
  if (row < 1 || row > maxRow_ || col < 1 || col > maxCol_ || col > static_cast<int>(cols_.size()))
    return 0;
  const auto& runs = cols_[col - 1].runs;
  auto it = std::upper_bound(runs.begin(), runs.end(), row,
                             [](int r, const StyleRun& run) { return r < run.first; });
  return it == runs.begin() ? 0 : std::prev(it)->style;
}

std::size_t Grid::splitRuns(Column& col, int row) {
  auto& runs = col.runs;
  if (runs.empty() || runs.front().first > 1) runs.insert(runs.begin(), {1, 0});
  // Styling goes mostly down the sheet, so the place is usually at the end.
  if (runs.back().first < row) {
    const std::uint32_t style = runs.back().style;
    runs.push_back({row, style});
    return runs.size() - 1;
  }
  // The next block down begins where the last one ended.
  if (runs.back().first == row) return runs.size() - 1;
  auto it = std::lower_bound(runs.begin(), runs.end(), row,
                             [](const StyleRun& run, int r) { return run.first < r; });
  if (it != runs.end() && it->first == row) return static_cast<std::size_t>(it - runs.begin());
  const std::uint32_t style = std::prev(it)->style;
  it = runs.insert(it, {row, style});
  return static_cast<std::size_t>(it - runs.begin());
}

void Grid::mergeRuns(Column& col, std::size_t from, std::size_t to) {
  auto& runs = col.runs;
  to = std::min(to, runs.size() - 1);
  if (from > 0) --from;
  std::size_t out = from;
  for (std::size_t i = from + 1; i <= to; ++i)
    if (runs[i].style != runs[out].style) runs[++out] = runs[i];
  runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(out + 1),
             runs.begin() + static_cast<std::ptrdiff_t>(to + 1));
}

template <class Map>
void Grid::mapStyles(Column& col, int a, int b, Map map) {
  const std::size_t first = splitRuns(col, a);
  const std::size_t end = splitRuns(col, b + 1);
  for (std::size_t i = first; i < end; ++i) col.runs[i].style = map(col.runs[i].style);
  mergeRuns(col, first, end);
}

void Grid::SetDefaultFont(const std::string& name, double size) {
  styleOps_.clear();  // a font set on a cell without one starts from the default
  if (!name.empty()) defaultFont_.name = name;
  if (size > 0) defaultFont_.size = size;
  changed({GridChange::All});
}

void Grid::SetFont(const std::string& name, double size, bool bold, bool italic, bool underline,
                   bool strikeout, Color color, bool, bool) {
  styleSelection(
      [&](CellStyle& s, int) {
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
      },
      opKey('F', name, size, bold, italic, underline, strikeout, color));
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
  styleSelection(
      [&](CellStyle& s, int) {
        if (horizontal > 0) s.hAlign = horizontal;
        if (vertical > 0) s.vAlign = vertical;
        s.wrap = wrap;
      },
      opKey('A', {}, horizontal, wrap, vertical));
}

void Grid::SetBorder(int outline, int left, int right, int top, int bottom, int, Color outlineColor,
                     Color leftColor, Color rightColor, Color topColor, Color bottomColor) {
  const int inner[4] = {left, right, top, bottom};
  const Color innerColor[4] = {leftColor, rightColor, topColor, bottomColor};
  styleSelection(
      [&](CellStyle& s, int edges) {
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
      },
      opKey('B', {}, outline, inner, outlineColor, innerColor), true);
}

void Grid::SetFillPattern(int pattern, Color foreground, Color background) {
  styleSelection(
      [&](CellStyle& s, int) {
        s.fillPattern = pattern;
        s.fillForeground = foreground;
        s.fillBackground = background;
      },
      opKey('P', {}, pattern, foreground, background));
}

const CellStyle& Grid::cellStyle(int row, int col) const { return styles_[styleAt(row, col)]; }

Font Grid::cellFont(int row, int col) const { return fontOf(cellStyle(row, col)); }
Color Grid::cellColor(int row, int col) const { return cellStyle(row, col).color; }

// ---- rows and columns

int Grid::rowHeight(int row) const {
  if (row == 0) return headingHeight();
  if (row < 0 || row > kMaxRows) invalidCall();
  if (row > maxRow_) return fontHeight(defaultFont_.size);
  if (row <= static_cast<int>(heights_.size()) && heights_[row - 1] >= 0) return heights_[row - 1];
  // The largest font of the row; cells without a font of their own are in the default font.
  double size = 0;
  const int stored = std::min(maxCol_, static_cast<int>(cols_.size()));
  bool plain = stored < maxCol_;
  for (int c = 1; c <= stored; ++c) {
    const double s = styleSizes_[styleAt(row, c)];
    if (s > 0) size = std::max(size, s);
    else plain = true;
  }
  if (plain) size = std::max(size, defaultFont_.size);
  return fontHeight(size);
}

const std::vector<Grid::HeightRun>& Grid::rowHeightRuns() const {
  if (!heightsStale_) return heightRuns_;
  heightsStale_ = false;
  heightRuns_.clear();
  auto add = [&](int row, int twips) {
    if (heightRuns_.empty() || heightRuns_.back().twips != twips)
      heightRuns_.push_back({row, twips});
  };
  // The heights from the fonts change only where some column's style runs change: walk the
  // columns' runs together, from one such row to the next.
  const int stored = std::min(maxCol_, static_cast<int>(cols_.size()));
  std::vector<std::size_t> at(stored, 0);
  const int set = std::min(maxRow_, static_cast<int>(heights_.size()));
  // A run starts only at a set height or where a column's styles change: room for that many is
  // made at once, rather than the list copying itself into new memory as it grows.
  std::size_t most = static_cast<std::size_t>(set) + 1;
  for (int c = 0; c < stored; ++c) most += cols_[c].runs.size();
  heightRuns_.reserve(std::min(most, static_cast<std::size_t>(maxRow_)));
  int row = 1;
  while (row <= maxRow_) {
    double size = stored < maxCol_ ? defaultFont_.size : 0;
    int next = maxRow_ + 1;
    for (int c = 0; c < stored; ++c) {
      const auto& runs = cols_[c].runs;
      std::size_t& i = at[c];
      while (i + 1 < runs.size() && runs[i + 1].first <= row) ++i;
      const std::uint32_t style = i < runs.size() && runs[i].first <= row ? runs[i].style : 0;
      const double s = styleSizes_[style];
      size = std::max(size, s > 0 ? s : defaultFont_.size);
      if (i < runs.size() && runs[i].first > row) next = std::min(next, runs[i].first);
      else if (i + 1 < runs.size()) next = std::min(next, runs[i + 1].first);
    }
    const int fromFonts = fontHeight(size);
    // Rows whose height was set take it, one by one.
    for (; row < next && row <= set; ++row)
      add(row, heights_[row - 1] >= 0 ? heights_[row - 1] : fromFonts);
    if (row < next) add(row, fromFonts);
    row = next;
  }
  if (heightRuns_.empty()) heightRuns_.push_back({1, fontHeight(defaultFont_.size)});
  return heightRuns_;
}

bool Grid::rowHeightSet(int row) const {
  if (row == 0) return headingHeight_ >= 0;
  return row >= 1 && row <= maxRow_ && row <= static_cast<int>(heights_.size()) &&
         heights_[row - 1] >= 0;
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
    maxRow_ = r2;
    changed({GridChange::Size});
  }
  if (static_cast<int>(heights_.size()) < r2) {
    // Heights set row after row down the sheet make room for all its rows at once.
    if (heights_.capacity() < static_cast<std::size_t>(r2))
      heights_.reserve(std::max(static_cast<std::size_t>(maxRow_), heights_.capacity() * 2));
    heights_.resize(r2, -1);
  }
  std::fill(heights_.begin() + (r1 - 1), heights_.begin() + r2, static_cast<std::int16_t>(twips));
  changed({GridChange::Rows, r1, 0, r2, -1});
}

void Grid::SetRowHeightAuto(int r1, int c1, int r2, int c2, bool) {
  if (!resolve(r1, c1, r2, c2)) return;
  if (static_cast<int>(heights_.size()) < r2) heights_.resize(r2, -1);
  for (int r = r1; r <= r2; ++r) {
    int best = 0;
    for (int c = c1; c <= std::min(c2, static_cast<int>(cols_.size())); ++c) {
      const Column& col = cols_[c - 1];
      if (r > static_cast<int>(col.texts.size())) continue;
      best = std::max(best, fontHeight(fontOf(styles_[styleAt(r, c)]).size) *
                                lineCount(slotText(col, col.texts[r - 1])));
    }
    heights_[r - 1] = -1;
    if (best > rowHeight(r)) heights_[r - 1] = static_cast<std::int16_t>(std::min(best, 32767));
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

int Grid::columnRoom() const {
  // A frame of two pixels each side and a scroll bar of seventeen, as the desktop draws them.
  constexpr int kFrame = 2 * 30, kScrollBar = 255;
  return std::max(0, width() - kFrame - rowHeadingWidth() - (showVScroll_ ? kScrollBar : 0));
}

double Grid::FitColWidthsToRoom(int c1, int c2) {
  if (c1 > c2) std::swap(c1, c2);
  if (c1 < 1 || c2 > kMaxCols) invalidCall();
  long long used = 0;
  for (int c = c1; c <= c2; ++c)
    if (!colHidden_[c - 1]) used += colWidthTwips(c);
  const int room = columnRoom();
  if (used <= room || used <= 0) return 1;
  const double factor = static_cast<double>(room) / static_cast<double>(used);
  for (int c = c1; c <= c2; ++c)
    colWidths_[c - 1] = widthFromTwips(static_cast<int>(std::floor(colWidthTwips(c) * factor)));
  changed({GridChange::Columns, 0, c1, -1, c2});
  return factor;
}

// A title over a report, or a heading over a block of columns, is drawn across the empty cells
// beside it: the width of the one column it starts in need not hold it. So are a text centred
// across a block that goes on into the next column, a text that runs on to the right
// (left-aligned, or a general text that is not a number) in a row that holds no other text, and
// a right-aligned label (no figure) that starts its row, which runs back over the cells before.
bool Grid::spansColumns(int row, int col, std::string_view text, const CellStyle& style) const {
  // The other cells of the row are looked at before the text is read as a number: in a list's
  // rows they are almost never empty.
  if (text.find_first_of("\r\n") != std::string_view::npos) return false;  // never drawn beyond
  double number = 0;
  if (style.hAlign == 4) {
    // A right-aligned label that starts its row runs back over the empty cells before it.
    if (col <= 1) return false;
    for (int c = 1; c < col; ++c)
      if (!textView(row, c).empty()) return false;
    return !gridNumber(text, number);
  }
  int next = col + 1;
  while (next <= maxCol_ && colHidden_[next - 1]) ++next;
  if (next > maxCol_ || !textView(row, next).empty()) return false;
  if (style.hAlign == 7) return cellStyle(row, next).hAlign == 7;
  if (style.hAlign != 1 && style.hAlign != 2) return false;
  for (int c = 1; c <= maxCol_; ++c)
    if (c != col && !textView(row, c).empty()) return false;
  return style.hAlign == 2 || !gridNumber(text, number);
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
    double widest = 0, spanning = 0;
    bool measured = false;
    if (headings) {
      widest = textTwips(colText(c), TextMeter(fontOf(styles_[colHeadStyle_])));
      measured = widest > 0;
    }
    // A column's cells share a few styles: each one's font is looked up once in a row.
    const Column* col = c <= static_cast<int>(cols_.size()) ? &cols_[c - 1] : nullptr;
    const int last = col ? std::min(r2, static_cast<int>(col->texts.size())) : 0;
    std::uint32_t meterStyle = 0;
    std::optional<TextMeter> meter;
    // The column's style runs are walked down beside its rows rather than searched row by row.
    std::size_t next = 0;
    std::uint32_t style = 0;
    if (col) {
      const auto& runs = col->runs;
      next = static_cast<std::size_t>(
          std::upper_bound(runs.begin(), runs.end(), r1,
                           [](int r, const StyleRun& run) { return r < run.first; }) -
          runs.begin());
      if (next > 0) style = runs[next - 1].style;
    }
    for (int r = r1; r <= last; ++r) {
      while (next < col->runs.size() && col->runs[next].first <= r) style = col->runs[next++].style;
      const std::string_view text = slotText(*col, col->texts[r - 1]);
      if (text.empty()) continue;
      const bool spans = spansColumns(r, c, text, styles_[style]);
      if (spans && measured) continue;
      if (!meter || style != meterStyle) {
        // Styles that differ only in borders or fill (ruled rows between plain ones) share
        // their font, and with it the meter.
        const CellStyle& now = styles_[style];
        const CellStyle& was = styles_[meterStyle];
        if (!meter || now.hasFont != was.hasFont || (now.hasFont && !(now.font == was.font)))
          meter.emplace(fontOf(now));
        meterStyle = style;
      }
      const double twips = textTwips(text, *meter);
      if (spans) {
        spanning = std::max(spanning, twips);
      } else {
        widest = std::max(widest, twips);
        measured = true;
      }
    }
    // A column of nothing but such texts fits them after all.
    if (!measured) widest = std::max(widest, spanning);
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
  topRow_ = std::clamp(r, 1, std::max(1, maxRow_));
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
  if (maxRow_ < 1) return false;  // a sheet of headings alone has no cell to edit
  std::string text = clear ? std::string() : cellText();
  bool cancel = false;
  EditStart(text, cancel);
  if (cancel) return false;
  editing_ = true;
  arrowsExit_ = arrowsExit;
  editRow_ = row_;
  editCol_ = col_;
  editText_ = std::move(text);
  editSelected_ = false;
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
  growTo(r, c);
  storeText(column(c), r, text);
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
  editSelected_ = false;
  changed({GridChange::Edit, editRow_, editCol_, editRow_, editCol_});
}

void Grid::selectEditText(bool all) {
  if (!editing_ || editSelected_ == (all && !editText_.empty())) return;
  editSelected_ = all && !editText_.empty();
  changed({GridChange::Edit, editRow_, editCol_, editRow_, editCol_});
}

// ---- block operations

void Grid::ClearRange(int r1, int c1, int r2, int c2, int how) {
  if (how < 1 || how > 3) invalidCall();
  if (!resolve(r1, c1, r2, c2)) return;
  for (int c = c1; c <= std::min(c2, static_cast<int>(cols_.size())); ++c) {
    Column& col = cols_[c - 1];
    if (how != 2)
      for (int r = r1; r <= std::min(r2, static_cast<int>(col.texts.size())); ++r)
        storeText(col, r, {});
    if (how != 3 && !col.runs.empty()) mapStyles(col, r1, r2, [](std::uint32_t) { return 0u; });
  }
  changed({GridChange::Cells, r1, c1, r2, c2});
}

void Grid::DeleteRange(int r1, int c1, int r2, int c2, int shift) {
  if (shift != 3) invalidCall();
  if (!resolve(r1, c1, r2, c2)) return;
  if (editing_ && editRow_ >= r1) CancelCellEdit();
  const int n = r2 - r1 + 1;
  for (Column& col : cols_) {
    if (static_cast<int>(col.texts.size()) >= r1) {
      auto last = std::min(col.texts.size(), static_cast<std::size_t>(r2));
      for (std::size_t i = r1 - 1; i < last; ++i) releaseText(col, col.texts[i]);
      col.texts.erase(col.texts.begin() + (r1 - 1),
                      col.texts.begin() + static_cast<std::ptrdiff_t>(last));
    }
    if (col.runs.empty()) continue;
    // The rows below move up; the rows freed at the bottom come from below MaxRow, so plain.
    const std::size_t first = splitRuns(col, r1), end = splitRuns(col, r2 + 1);
    col.runs.erase(col.runs.begin() + static_cast<std::ptrdiff_t>(first),
                   col.runs.begin() + static_cast<std::ptrdiff_t>(end));
    for (std::size_t i = first; i < col.runs.size(); ++i) col.runs[i].first -= n;
    mergeRuns(col, first, first + 1);
  }
  if (static_cast<int>(heights_.size()) >= r1)
    heights_.erase(heights_.begin() + (r1 - 1),
                   heights_.begin() + std::min<std::ptrdiff_t>(heights_.size(), r2));
  if (static_cast<int>(rowTexts_.size()) >= r1)
    rowTexts_.erase(rowTexts_.begin() + (r1 - 1),
                    rowTexts_.begin() + std::min<std::ptrdiff_t>(rowTexts_.size(), r2));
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
      const std::string_view t = textView(r1 + i, cols[k]);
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
  // Move the block's cells into their new rows, column by column: a slot keeps pointing into
  // its own column's arena.
  std::vector<Slot> moved(n);
  std::vector<std::uint32_t> styles(n);
  for (int c = c1; c <= c2; ++c) {
    Column& col = column(c);
    const bool anyText = static_cast<int>(col.texts.size()) >= r1;
    if (anyText) {
      if (static_cast<int>(col.texts.size()) < r2) col.texts.resize(r2, Slot{});
      for (int i = 0; i < n; ++i) moved[i] = col.texts[r1 - 1 + order[i]];
      std::copy(moved.begin(), moved.end(), col.texts.begin() + (r1 - 1));
    }
    if (col.runs.empty()) continue;
    bool uniform = true;
    for (int i = 0; i < n; ++i) {
      styles[i] = styleAt(r1 + i, c);
      uniform = uniform && styles[i] == styles[0];
    }
    if (uniform) continue;
    std::vector<StyleRun> sorted;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t style = styles[order[i]];
      if (sorted.empty() || sorted.back().style != style) sorted.push_back({r1 + i, style});
    }
    const std::size_t first = splitRuns(col, r1), end = splitRuns(col, r2 + 1);
    col.runs.erase(col.runs.begin() + static_cast<std::ptrdiff_t>(first),
                   col.runs.begin() + static_cast<std::ptrdiff_t>(end));
    col.runs.insert(col.runs.begin() + static_cast<std::ptrdiff_t>(first), sorted.begin(),
                    sorted.end());
    mergeRuns(col, first, first + sorted.size());
  }
  changed({GridChange::Cells, r1, c1, r2, c2});
}

// ---- what a person does

void Grid::clickCell(int row, int col) {
  if (row < 0 || col < 0 || row > maxRow_ || col > maxCol_) invalidCall();
  if (editing_ && !(row == editRow_ && col == editCol_) && !FinishCellEdit()) return;
  if (row == 0 && maxRow_ < 1) {
    // A heading over no rows selects nothing.
  } else if (row == 0 && col == 0) {
    userSelect({1, 1, maxRow_, maxCol_}, 1, 1);
  } else if (row == 0) {
    userSelect({1, col, maxRow_, col}, 1, col);
  } else if (col == 0) {
    userSelect({row, 1, row, maxCol_}, row, 1);
  } else {
    userSelect({row, col, row, col}, row, col);
  }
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
  auto to = [&](int r, int c) { userSelect({r, c, r, c}, r, c); };
  auto go = [&] { to(std::clamp(row_ + dr, 1, maxRow_), std::clamp(col_ + dc, 1, maxCol_)); };
  int first = 1, last = maxCol_;
  while (first < maxCol_ && colHidden_[first - 1]) ++first;
  while (last > first && colHidden_[last - 1]) --last;
  // Tab works along the rows as a form's lines are filled in: past a row's last column it goes
  // on to the first column of the next row; in a row with nothing in it, or past the last
  // row's last column, it leaves the grid for the window's next control, as a person done with
  // the lines goes on to the buttons. Shift+Tab goes back along the rows and out before the
  // first cell.
  const bool back = shift & kShiftMask;
  auto leave = [&] {
    Control* next = form().nextInTabOrder(this, back);
    if (next && next != this) form().moveFocus(next, Form::FocusBy::Keyboard);
  };
  auto tab = [&] {
    bool empty = true;
    for (int c = 1; c <= maxCol_ && empty; ++c) empty = textView(row_, c).empty();
    if (!back && (empty || (col_ >= last && row_ >= maxRow_))) {
      leave();
    } else if (!back && col_ >= last) {
      to(row_ + 1, first);
    } else if (back && col_ <= first) {
      if (row_ > 1) to(row_ - 1, last);
      else leave();
    } else {
      go();
    }
  };
  if (wasEditing) {
    if (!editing_) return;  // the handler ended the edit
    if (key == KeyEnter) {
      if (FinishCellEdit() && enterMovesDown_) {
        dr = 1;
        go();
      }
    } else if (key == KeyEscape) {
      CancelCellEdit();
    } else if (key == KeyTab) {
      if (FinishCellEdit()) tab();
    } else if ((dr || dc) && arrowsExit_) {
      if (FinishCellEdit()) go();
    } else if (dr || dc) {
      selectEditText(false);  // the caret moves within the text
    }
    return;
  }
  if (editing_) return;  // the handler started an edit
  if (maxRow_ < 1) {
    if (key == KeyTab) leave();  // no cell to move to: Tab goes on to the next control
    return;
  }
  if (key == KeyDelete && !(shift & (kShiftMask | kCtrlMask | kAltMask))) {
    // Delete empties the active cell as a person emptying it and pressing Enter would: the
    // window's edit handlers see the empty text and may refuse it.
    if (allowInCellEditing_ && editPermissions_ && StartCellEdit(true)) FinishCellEdit();
    return;
  }
  // Home goes to the row's first column and End to its last; with Ctrl, to the sheet's first
  // or last row as well.
  if (key == KeyHome || key == KeyEnd) {
    const bool ctrl = shift & kCtrlMask;
    const int r = ctrl ? (key == KeyHome ? 1 : maxRow_) : row_;
    to(std::max(1, r), key == KeyHome ? first : last);
    return;
  }
  if (key == KeyTab) tab();
  else if (dr || dc) go();
}

void Grid::keyUp(int keyCode, int shift) { GridKeyUp(keyCode, shift); }

void Grid::typeText(std::string_view text) {
  if (!editing_) {
    if (!allowInCellEditing_ || !editPermissions_) return;
    if (!StartCellEdit(true)) return;
  }
  if (editSelected_) editText_.clear();
  editSelected_ = false;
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
