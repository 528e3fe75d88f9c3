/*
 * Keeps the items of combo and list boxes, and carries out what code, mouse and keys do to those
 * boxes and to a tab strip. ItemList holds three parallel vectors (texts, data, selected) and
 * ordered_, which tells whether the texts stand in case-blind order and so whether binary search
 * may be used. The controls add a current index, which has to follow its item through insertions
 * and removals. Their setters change the state first, then notify the view, and fire Click or
 * Change last, because a handler may call back into the control. List items count from 0 with -1
 * for none, tabs from 1 with 0 for none.
 */
#include "platform/ui/lists.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "platform/ui/keys.h"
#include "platform/ui/text_metrics.h"

namespace ui {

namespace {

// Each byte's lower case, as rt::lowerChar gives it, looked up rather than worked out: a sort
// of a long list compares bytes millions of times.
const std::array<unsigned char, 256>& lowerTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
          rt::lowerChar(static_cast<char>(c)));
    return t;
  }();
  return table;
}

// The first bytes whose lower cases differ decide, by byte value. When one text runs out first the
// shorter one sorts first: "ann" equals "ANN" and comes before "Anna".
int compareNoCase(std::string_view a, std::string_view b) {
  // Windows-1252 letters, accented ones too, compare without regard to case.
  std::size_t n = std::min(a.size(), b.size());
  // Neighbours in a sorted list mostly begin alike: the same bytes are passed over eight at a
  // time.
  std::size_t i = 0;
  for (std::uint64_t x = 0, y = 0; i + 8 <= n; i += 8) {
    // memcpy reads the bytes whatever their alignment. A block that differs leaves i where it is,
    // so the byte loop below looks inside it; the difference may be one of case only.
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  for (; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const auto& lower = lowerTable();
    int x = lower[static_cast<unsigned char>(a[i])];
    int y = lower[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The texts' places in sorted order, equal ones in the order given; none when they stand in
// order already, as a list saved by the program comes back. Otherwise each text is lowered
// once into one block and the sort compares those bytes as they lie (the order compareNoCase
// gives), so a list of a million texts sorts without comparing letters case by case.
std::vector<std::size_t> sortedOrder(const std::vector<std::string>& texts) {
  std::vector<std::size_t> order;
  bool inOrder = true;
  for (std::size_t i = 1; i < texts.size() && inOrder; ++i)
    inOrder = compareNoCase(texts[i - 1], texts[i]) <= 0;
  if (inOrder) return order;
  order.reserve(texts.size());
  const auto& lower = lowerTable();
  std::size_t total = 0;
  for (const std::string& t : texts) total += t.size();
  std::string lowered;
  // The views in keys point into this buffer, so it must not be reallocated while it grows; the
  // full size is reserved up front.
  lowered.reserve(total);
  // Each key beside its text's index, so the sort moves small pairs and reads keys in place.
  std::vector<std::pair<std::string_view, std::size_t>> keys;
  keys.reserve(texts.size());
  for (const std::string& t : texts) {
    const std::size_t at = lowered.size();
    for (char c : t) lowered.push_back(static_cast<char>(lower[static_cast<unsigned char>(c)]));
    keys.emplace_back(std::string_view(lowered.data() + at, t.size()), keys.size());
  }
  // std::sort may reorder equal items, but the pairs compare by index after the text, which keeps
  // the given order. "b", "A", "a" become (b,0), (a,1), (a,2) and give 1, 2, 0.
  std::sort(keys.begin(), keys.end());
  for (const auto& key : keys) order.push_back(key.second);
  return order;
}

bool startsWithNoCase(const std::string& s, char c) {
  return !s.empty() && rt::lowerChar(s[0]) == rt::lowerChar(c);
}

[[noreturn]] void badIndex() { throw rt::Error(381, "Invalid property array index"); }

}  // namespace

// --- ItemList ---
std::size_t ItemList::checked(int index) const {
  if (index < 0 || index >= size()) badIndex();
  return static_cast<std::size_t>(index);
}

// Tests only the two pairs that item i belongs to. That is enough when the list was in order
// before the change at i, so callers ask only while ordered_ is true.
bool ItemList::inOrderAt(int i) const {
  const int n = size();
  return (i == 0 || compareNoCase(texts[i - 1], texts[i]) <= 0) &&
         (i + 1 >= n || compareNoCase(texts[i], texts[i + 1]) <= 0);
}

// Gives the place after every equal item, so equal texts keep the order of adding. Without order,
// binary search cannot be used and the walk stops at the first greater item: for "c" in "b", "a",
// "d" that is 2.
int ItemList::sortedPlace(const std::string& text) const {
  if (ordered_)
    return static_cast<int>(std::upper_bound(texts.begin(), texts.end(), text,
                                             [](const std::string& t, const std::string& item) {
                                               return compareNoCase(t, item) < 0;
                                             }) -
                            texts.begin());
  const int n = size();
  int index = 0;
  while (index < n && compareNoCase(texts[index], text) <= 0) ++index;
  return index;
}

// With -1 the list picks the place: by order when sorted is set, else the end. A given index is
// obeyed even in a sorted list, and ordered_ turns false when the text does not fit between its
// neighbours.
int ItemList::add(std::string text, int index) {
  int n = size();
  if (index > n || index < -1) badIndex();
  if (index == -1) index = sorted ? sortedPlace(text) : n;
  texts.insert(texts.begin() + index, std::move(text));
  data.insert(data.begin() + index, 0);
  selected.insert(selected.begin() + index, 0);
  newIndex = index;
  if (ordered_) ordered_ = inOrderAt(index);
  return index;
}

// follow is the caller's current index and rises by the number of new items that land before its
// item; -1 stays -1. An unsorted list appends, a sorted one whose texts are out of order adds one
// at a time, and an ordered one merges in a single pass, without shifting the tail for each item.
void ItemList::addAll(std::vector<std::string> added, int& follow) {
  if (added.empty()) return;
  const std::size_t old = texts.size();
  const std::size_t total = old + added.size();
  if (!sorted) {
    if (old == 0) {
      texts = std::move(added);
    } else {
      texts.reserve(total);
      std::move(added.begin(), added.end(), std::back_inserter(texts));
    }
    for (std::size_t i = old == 0 ? 1 : old; i < total && ordered_; ++i)
      ordered_ = compareNoCase(texts[i - 1], texts[i]) <= 0;
    data.resize(total, 0);
    selected.resize(total, 0);
    newIndex = static_cast<int>(total) - 1;
    return;
  }
  if (!ordered_) {
    for (std::string& t : added)
      if (add(std::move(t), -1) <= follow) ++follow;
    return;
  }
  // The new items sorted among themselves, in the order given where they compare equal, then
  // merged after the equal ones already there: where adding them one at a time puts them.
  const std::vector<std::size_t> order = sortedOrder(added);
  const bool given = order.empty();  // the texts came in order
  const auto nth = [&](std::size_t k) -> std::string& { return added[given ? k : order[k]]; };
  // Copied now, because the texts are moved out of added before newIndex is worked out.
  const std::string last = added.back();
  if (follow >= 0 && static_cast<std::size_t>(follow) < old) {
    // The new texts that sort before the current item go before it.
    const std::string& current = texts[static_cast<std::size_t>(follow)];
    // Counts the new texts that sort strictly before the current one; equal ones land after it.
    // With "b", "d" in the list, "d" current and "a", "c", "d" added, lo ends at 2 and follow goes
    // from 1 to 3.
    std::size_t lo = 0, hi = added.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (compareNoCase(nth(mid), current) < 0) lo = mid + 1;
      else hi = mid;
    }
    follow += static_cast<int>(lo);
  }
  if (old == 0 && given) {
    texts = std::move(added);
    data.assign(total, 0);
    selected.assign(total, 0);
  } else {
    std::vector<std::string> mergedTexts;
    std::vector<std::int32_t> mergedData;
    std::vector<char> mergedSelected;
    mergedTexts.reserve(total);
    mergedData.reserve(total);
    mergedSelected.reserve(total);
    std::size_t i = 0, k = 0;
    while (i < old || k < added.size()) {
      // An old item goes first unless the new one sorts strictly before it.
      if (k == added.size() || (i < old && compareNoCase(nth(k), texts[i]) >= 0)) {
        mergedTexts.push_back(std::move(texts[i]));
        mergedData.push_back(data[i]);
        mergedSelected.push_back(selected[i]);
        ++i;
      } else {
        mergedTexts.push_back(std::move(nth(k)));
        mergedData.push_back(0);
        mergedSelected.push_back(0);
        ++k;
      }
    }
    // Merging two ordered runs gives an ordered one, so ordered_ stays true and the sortedPlace
    // call below may search the merged texts by halves.
    texts = std::move(mergedTexts);
    data = std::move(mergedData);
    selected = std::move(mergedSelected);
  }
  // The last text given went after every equal one.
  newIndex = sortedPlace(last) - 1;
}

void ItemList::remove(int index) {
  const auto at = static_cast<std::ptrdiff_t>(checked(index));
  texts.erase(texts.begin() + at);
  data.erase(data.begin() + at);
  selected.erase(selected.begin() + at);
  if (texts.empty()) ordered_ = true;
}

void ItemList::setText(int index, std::string text) {
  texts[checked(index)] = std::move(text);
  if (ordered_) ordered_ = inOrderAt(index);
}

void ItemList::clear() {
  texts.clear();
  data.clear();
  selected.clear();
  newIndex = -1;
  ordered_ = true;
}

// --- ComboBox ---
void ComboBox::setStyle(int s) {
  if (s == style_) return;
  style_ = s;
  notify(Prop::Style);
}

void ComboBox::AddItem(std::string text, int index) {
  int at = list_.add(std::move(text), index);
  // An item put at or before the current one pushes it down: current 2 and a new item at 1 give 3.
  if (listIndex_ >= at) ++listIndex_;
  notify(Prop::Items);
}

void ComboBox::AddItems(std::vector<std::string> texts) {
  if (texts.empty()) return;
  list_.addAll(std::move(texts), listIndex_);
  notify(Prop::Items);
}

// Removing the current item leaves none current, without a Click. A drop-down list then shows
// nothing, while the editable styles keep the text that stands in the box.
void ComboBox::RemoveItem(int index) {
  list_.remove(index);
  if (listIndex_ == index) {
    listIndex_ = -1;
    if (style_ == DropDownList) text_.clear();
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  notify(Prop::Items);
}

void ComboBox::Clear() {
  list_.clear();
  listIndex_ = -1;
  text_.clear();
  selStart_ = selLength_ = 0;
  notify(Prop::Items);
}

void ComboBox::setList(int i, std::string text) {
  list_.setText(i, std::move(text));
  if (i == listIndex_) text_ = list_.texts[list_.checked(i)];
  notify(Prop::Items);
}

// Setting the index it already has does nothing; a real change fires Click, even for -1. The text
// is replaced without a Change, and with -1 an editable box keeps its text.
void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) badIndex();
  if (i == listIndex_) return;
  listIndex_ = i;
  if (i >= 0) text_ = list_.texts[i];
  else if (style_ == DropDownList) text_.clear();
  selStart_ = selLength_ = 0;
  notify(Prop::Selection);
  Click();
}

// Unlike setListIndex, this fires Click even when the item is already current, and it leaves the
// whole text selected.
void ComboBox::choose(int i) {
  if (i < 0 || i >= listCount()) badIndex();
  if (locked_) {
    // The view may already show the item the person pointed at: it shows the choice again.
    notify(Prop::Selection);
    return;
  }
  listIndex_ = i;
  text_ = list_.texts[i];
  selStart_ = 0;
  selLength_ = static_cast<int>(text_.size());
  notify(Prop::Selection);
  Click();
}

// The match is the first item equal without regard to case. A drop-down list accepts only a match
// and then shows the item's own spelling through setListIndex. The other styles take any text, set
// listIndex_ to the match or -1, and fire Change, not Click.
void ComboBox::setText(std::string t) {
  int match = -1;
  for (int i = 0; i < listCount(); ++i)
    if (compareNoCase(list_.texts[i], t) == 0) {
      match = i;
      break;
    }
  if (style_ == DropDownList) {
    if (match < 0) throw rt::Error(383, "'Text' property is read-only");
    setListIndex(match);
    return;
  }
  // The caret goes to 0 even when the text turns out to be the same, so callers that edit the text
  // put their caret back after this call.
  selStart_ = selLength_ = 0;
  if (t == text_) return;
  text_ = std::move(t);
  listIndex_ = match;
  notify(Prop::Text);
  Change();
}

void ComboBox::setSelStart(int s) {
  selStart_ = std::clamp(s, 0, static_cast<int>(text_.size()));
  selLength_ = 0;
  notify(Prop::Selection);
}

void ComboBox::setSelLength(int n) {
  selLength_ = std::clamp(n, 0, static_cast<int>(text_.size()) - selStart_);
  notify(Prop::Selection);
}

void ComboBox::handleChar(int a) {
  if (locked_) return;
  if (style_ == DropDownList) {
    // A letter moves to the next item that starts with it.
    int n = listCount();
    // Starts after the current item and goes round: with 4 items and index 2 the order is 3, 0, 1,
    // 2. With no current item (-1) it starts at 0.
    for (int step = 1; step <= n; ++step) {
      int i = (listIndex_ + step + n) % n;
      if (startsWithNoCase(list_.texts[i], static_cast<char>(a))) {
        setListIndex(i);
        return;
      }
    }
    return;
  }
  // The edit is made on a copy, so that setText can see a difference and fire Change. In "abcd"
  // with the caret at 2, Back gives "acd" and caret 1; with "bc" selected, typing x gives "axd"
  // and caret 2.
  std::string s = text_;
  int caret = selStart_;
  if (a == key::Back) {
    if (selLength_ > 0) {
      s.erase(selStart_, selLength_);
    } else if (selStart_ > 0) {
      s.erase(selStart_ - 1, 1);
      --caret;
    } else {
      return;
    }
  } else if (a >= 32 && a <= 255) {
    s.replace(selStart_, selLength_, 1, static_cast<char>(a));
    ++caret;
  } else {
    return;
  }
  setText(std::move(s));
  selStart_ = caret;
}

namespace {
// Replaces the selection of an editable text as typing would (Change fires).
void replaceSelection(ComboBox& c, const std::string& t) {
  std::string s = c.text();
  s.replace(c.selStart(), c.selLength(), t);
  // Read before setText, which resets selStart. setSelStart then limits the caret, in case a
  // Change handler shortened the text.
  const int caret = c.selStart() + static_cast<int>(t.size());
  c.setText(std::move(s));
  c.setSelStart(caret);
}
}  // namespace

// The editable text works as a text box's: Left, Right, Home, End (with Shift, a selection)
// and Delete; Up and Down choose the item before or after.
void ComboBox::handleKey(int code, int shift) {
  if (locked_ && (code == key::Down || code == key::Up || code == key::Delete)) return;
  if (code == key::Down && listIndex_ + 1 < listCount()) {
    setListIndex(listIndex_ + 1);
    return;
  }
  if (code == key::Up && listIndex_ > 0) {
    setListIndex(listIndex_ - 1);
    return;
  }
  if (style_ == DropDownList) return;
  const int size = static_cast<int>(text_.size());
  switch (code) {
    // With a selection, Left goes to its start and Right to its end with no further step.
    // Otherwise they move one character, and setSelStart stops them at the ends.
    case key::Left: setSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1); break;
    case key::Right: setSelStart(selStart_ + selLength_ + (selLength_ > 0 ? 0 : 1)); break;
    case key::Home:
      if (shift & kShiftMask) {
        const int end = selStart_ + selLength_;
        selStart_ = 0;
        setSelLength(end);
      } else {
        setSelStart(0);
      }
      break;
    case key::End:
      if (shift & kShiftMask) setSelLength(size - selStart_);
      else setSelStart(size);
      break;
    case key::Delete:
      if (selLength_ > 0) {
        replaceSelection(*this, "");
      } else if (selStart_ < size) {
        ++selLength_;
        replaceSelection(*this, "");
      }
      break;
    default: break;
  }
}

// --- ListBox ---
namespace {
// A text's width in twips as the whole pixels it covers.
int coveredPixels(double twips) { return static_cast<int>(std::ceil(twips / 15 - 1e-9)); }
}  // namespace

void ListBox::AddItem(std::string text, int index) {
  // widest_ caches the widest text in pixels, -1 when unknown. A new text can only raise it, so
  // the cache is kept if it was measured in the present font. The text is measured before it is
  // moved into the list.
  if (widest_ >= 0 && widestFont_ == font())
    widest_ = std::max(widest_, coveredPixels(textWidth(font(), text)));
  int at = list_.add(std::move(text), index);
  if (listIndex_ >= at) ++listIndex_;
  notify(Prop::Items);
}

void ListBox::AddItems(std::vector<std::string> texts) {
  if (texts.empty()) return;
  widest_ = -1;
  list_.addAll(std::move(texts), listIndex_);
  notify(Prop::Items);
}

void ListBox::RemoveItem(int index) {
  list_.remove(index);
  widest_ = -1;
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  notify(Prop::Items);
}

void ListBox::Clear() {
  list_.clear();
  widest_ = -1;
  listIndex_ = -1;
  topIndex_ = 0;
  firstColumn_ = 0;
  notify(Prop::Items);
}

void ListBox::setList(int i, std::string text) {
  list_.setText(i, std::move(text));
  widest_ = -1;
  notify(Prop::Items);
}

void ListBox::setStyle(int s) {
  if (s == style_) return;
  style_ = s;
  notify(Prop::Style);
}

void ListBox::setColumns(int n) {
  if (n < 0) throw rt::Error(380, "Invalid property value");
  if (n == columns_) return;
  columns_ = n;
  firstColumn_ = 0;
  notify(Prop::Style);
}

namespace {
constexpr int kTwipsPerPixel = 15;
int pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
}  // namespace

int ListBox::insideWidthPx() const { return std::max(0, pixels(width()) - 2 * kEdgePx); }
int ListBox::insideHeightPx() const { return std::max(0, pixels(height()) - 2 * kEdgePx); }

// A whole number of pixels expressed in twips, so dividing by kTwipsPerPixel loses nothing, and at
// least one pixel, so callers can divide by it. The 1e-9 stops a rounding error from adding a
// pixel.
int ListBox::itemHeight() const {
  int px = static_cast<int>(std::ceil(lineHeight(font()) / kTwipsPerPixel - 1e-9));
  if (checkboxes()) px = std::max(px, kCheckBoxPx + 1);
  return std::max(1, px) * kTwipsPerPixel;
}

// The scroll bar takes height only when the items do not fit without it: 6 rows in 2 shown columns
// hold 12 items, and a 13th makes the rows be counted again in the height left. shownColumns
// depends on widths alone, so the two do not call each other in a circle.
int ListBox::rowsPerColumn() const {
  const int item = itemHeight() / kTwipsPerPixel;
  const int all = std::max(1, insideHeightPx() / item);
  if (columns_ <= 0 || listCount() <= all * shownColumns()) return all;
  return std::max(1, (insideHeightPx() - kScrollBarPx) / item);
}

int ListBox::widestPx() const {
  if (widest_ < 0 || !(widestFont_ == font())) {
    const TextMeter meter(font());
    double widest = 0;
    for (const std::string& t : list_.texts) widest = std::max(widest, meter.width(t));
    widest_ = coveredPixels(widest);
    widestFont_ = font();
  }
  return widest_;
}

// With 200 pixels inside, an entry of 60 and 4 columns set, 3 fit, each 200 / 3 = 66 pixels wide,
// or 990 twips. An entry wider than the list still gets one column.
int ListBox::columnWidth() const {
  const int inside = insideWidthPx();
  if (columns_ <= 0) return inside * kTwipsPerPixel;
  const int entry = widestPx() + 2 * kTextMarginPx + (checkboxes() ? kCheckBoxPx + 2 : 0);
  // As many columns as fit the widest entry, the list's own number at most, share the inside:
  // past the last whole column a part of the next would show, or, scrolled to the end,
  // nothing at all.
  const int fit = std::clamp(inside / entry, 1, columns_);
  return inside / fit * kTwipsPerPixel;
}

int ListBox::shownColumns() const {
  if (columns_ <= 0) return 1;
  const int width = columnWidth() / kTwipsPerPixel;
  return width > 0 ? std::clamp(insideWidthPx() / width, 1, columns_) : columns_;
}

bool ListBox::scrollBarShown() const { return columns_ > 0 && columnCount() > shownColumns(); }

int ListBox::columnCount() const {
  const int rows = rowsPerColumn();
  return (listCount() + rows - 1) / rows;
}

int ListBox::firstColumn() const {
  if (columns_ <= 0) return 0;
  // The stored column can be out of range after the items, font or size change, so it is limited
  // at each reading. With 5 columns, 3 of them shown, the highest is 2.
  return std::clamp(firstColumn_, 0, std::max(0, columnCount() - shownColumns()));
}

void ListBox::scrollToColumn(int c) {
  if (columns_ <= 0) return;
  c = std::clamp(c, 0, std::max(0, columnCount() - shownColumns()));
  if (c == firstColumn()) return;
  firstColumn_ = c;
  notify(Prop::Selection);
}

// Scrolls no further than needed: with 3 columns shown from 0, column 4 makes 4 - 3 + 1 = 2 the
// first. It sends no notice; its callers do that next.
void ListBox::showCurrent() {
  if (columns_ <= 0 || listIndex_ < 0) return;
  const int col = columnOf(listIndex_);
  const int first = firstColumn();
  if (col < first) firstColumn_ = col;
  else if (col >= first + shownColumns()) firstColumn_ = col - shownColumns() + 1;
  else firstColumn_ = first;
}

// Takes a point in twips and returns -1 outside the inner area or past the last item. In columns
// the items run downwards first: with 6 rows, first column 1, the second column shown and its
// third row, the item is (1 + 1) * 6 + 2 = 14.
int ListBox::itemAt(int x, int y, bool* onBox) const {
  if (onBox) *onBox = false;
  const int item = itemHeight() / kTwipsPerPixel;
  const int px = pixels(x) - kEdgePx, py = pixels(y) - kEdgePx;
  if (px < 0 || py < 0 || px >= insideWidthPx() || py >= insideHeightPx()) return -1;
  int i = -1, left = 0;
  if (columns_ <= 0) {
    i = topIndex_ + py / item;
  } else {
    const int width = columnWidth() / kTwipsPerPixel;
    const int rows = rowsPerColumn();
    // The strip under the last whole row belongs to no item; without this test a point there would
    // give an item of the next column.
    if (width <= 0 || py >= rows * item) return -1;
    const int shown = px / width;
    i = (firstColumn() + shown) * rows + py / item;
    left = shown * width;
  }
  if (i >= listCount()) return -1;
  // The box, drawn a pixel in from the entry's edge, and a pixel of margin either side.
  if (onBox) *onBox = checkboxes() && px - left <= kCheckBoxPx + 3;
  return i;
}

void ListBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) badIndex();
  if (i == listIndex_) return;
  listIndex_ = i;
  // In a plain single-choice list the flags mirror listIndex_, and -1 clears them all. With check
  // boxes they hold the ticks, and in the multi-choice styles the selection, so there they are
  // left alone.
  if (multi_ == None && !checkboxes())
    for (int k = 0; k < listCount(); ++k) list_.selected[k] = k == i;
  showCurrent();
  notify(Prop::Selection);
  Click();
}

// With check boxes this goes through toggle, and only when the tick would change. In a
// single-choice list, true makes the item current, while false matters only for the current item,
// which it drops without a Click. In the other styles a changed flag also makes the item current
// and fires Click.
void ListBox::setSelected(int i, bool s) {
  char& item = list_.selected[list_.checked(i)];
  if (checkboxes()) {
    if ((item != 0) != s) toggle(i);
    return;
  }
  if (multi_ == None) {
    if (s) {
      setListIndex(i);
    } else if (i == listIndex_) {
      item = 0;
      listIndex_ = -1;
      notify(Prop::Selection);
    }
    return;
  }
  if ((item != 0) == s) return;
  item = s ? 1 : 0;
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

int ListBox::selCount() const {
  // Counts the value 1, so code that sets these flags must write 1 and not some other non-zero
  // value.
  return static_cast<int>(std::count(list_.selected.begin(), list_.selected.end(), 1));
}

std::string ListBox::text() const {
  return listIndex_ >= 0 ? list_.texts[listIndex_] : std::string();
}

int ListBox::topIndex() const { return columns_ > 0 ? firstColumn() * rowsPerColumn() : topIndex_; }

void ListBox::setTopIndex(int i) {
  if (i < 0 || (i >= listCount() && listCount() > 0)) badIndex();
  if (columns_ > 0) {
    scrollToColumn(columnOf(i));
    return;
  }
  if (i == topIndex_) return;
  topIndex_ = i;
  notify(Prop::Selection);
}

// Fires ItemCheck before Click and leaves the current index alone. The reference is not used after
// notify, since a handler that changes the list could move the flags in memory.
void ListBox::toggle(int i) {
  char& item = list_.selected[list_.checked(i)];
  item = item ? 0 : 1;
  notify(Prop::Selection);
  ItemCheck(i);
  Click();
}

void ListBox::clickCheckBox(int i) {
  list_.checked(i);
  if (!checkboxes()) {
    clickItem(i);
    return;
  }
  // The index is set directly because setListIndex would fire a Click of its own, besides the one
  // from toggle.
  if (listIndex_ != i) {
    listIndex_ = i;
    showCurrent();
    notify(Prop::Selection);
  }
  toggle(i);
}

void ListBox::clickItem(int i) {
  const std::size_t at = list_.checked(i);
  if (checkboxes()) {
    if (i == listIndex_) toggle(i);
    else setListIndex(i);
    return;
  }
  // Simple style flips this one item and keeps the rest; the others clear everything first. Unlike
  // setListIndex, a click on the current item fires Click again.
  if (multi_ == Simple) {
    list_.selected[at] = list_.selected[at] ? 0 : 1;
  } else {
    std::fill(list_.selected.begin(), list_.selected.end(), 0);
    list_.selected[at] = 1;
  }
  listIndex_ = i;
  showCurrent();
  notify(Prop::Selection);
  Click();
}

void ListBox::handleChar(int ascii) {
  if (ascii == ' ' && checkboxes() && listIndex_ >= 0) toggle(listIndex_);
}

void ListBox::handleKey(int code, int) {
  const int n = listCount();
  if (n == 0) return;
  const int at = listIndex_;
  int to = at;
  // Up and Down stop at the ends; Right and Left jump a column. With 13 items in 6 rows, Right
  // from 8 goes to min(14, 12) = 12 and Left to 2, while Left in the first column stays.
  if (code == key::Down) to = at + 1 < n ? at + 1 : at;
  else if (code == key::Up) to = at > 0 ? at - 1 : at;
  else if (columns_ > 0 && code == key::Right)
    to = std::min(std::max(at, 0) + rowsPerColumn(), n - 1);
  else if (columns_ > 0 && code == key::Left)
    to = at >= rowsPerColumn() ? at - rowsPerColumn() : at;
  else return;
  // Nothing current yet: the first entry comes first, whichever way the key goes.
  if (at < 0) to = 0;
  if (to != at) setListIndex(to);
}

// --- TabStrip ---
int TabStrip::AddTab(std::string key, std::string caption, std::string image, int at) {
  int n = tabCount();
  if (at < 0 || at > n + 1) throw rt::Error(35600, "Index out of bounds");
  int index = at == 0 ? n + 1 : at;
  tabs_.insert(tabs_.begin() + (index - 1),
               Tab{std::move(key), std::move(caption), std::move(image), {}});
  // The first tab added becomes the selected one. Later, a tab put at or before the selected one
  // pushes it along: selected 2 and a new tab at 1 give 3.
  if (selected_ == 0) selected_ = 1;
  else if (selected_ >= index) ++selected_;
  notify(Prop::Items);
  return index;
}

void TabStrip::RemoveTab(int index) {
  tab(index);
  tabs_.erase(tabs_.begin() + (index - 1));
  // tabCount is already the new count here. With the last of 3 tabs selected, removing the first
  // gives 3 > 2 and so 2, the same tab. Removing the selected tab selects the one after it, else
  // the new last one, or 0 when none is left.
  if (selected_ > tabCount()) selected_ = tabCount();
  else if (selected_ > index) --selected_;
  notify(Prop::Items);
}

void TabStrip::ClearTabs() {
  tabs_.clear();
  selected_ = 0;
  notify(Prop::Items);
}

const TabStrip::Tab& TabStrip::tab(int index) const {
  if (index < 1 || index > tabCount()) throw rt::Error(35600, "Index out of bounds");
  return tabs_[index - 1];
}

int TabStrip::indexOf(const std::string& key) const {
  for (int i = 0; i < tabCount(); ++i)
    if (tabs_[i].key == key) return i + 1;
  return 0;
}

void TabStrip::setTabCaption(int index, std::string caption) {
  tab(index);
  tabs_[index - 1].caption = std::move(caption);
  notify(Prop::Items);
}

void TabStrip::setTabImage(int index, std::string image) {
  tab(index);
  if (tabs_[index - 1].image == image) return;
  tabs_[index - 1].image = std::move(image);
  notify(Prop::Items);
}

const std::string& TabStrip::selectedKey() const {
  static const std::string none;
  return selected_ ? tabs_[selected_ - 1].key : none;
}

// Click fires even when the tab is already selected, but the view is told only of a change.
void TabStrip::select(int index) {
  tab(index);
  bool changed = index != selected_;
  selected_ = index;
  if (changed) notify(Prop::Selection);
  Click();
}

void TabStrip::select(const std::string& key) {
  int i = indexOf(key);
  if (!i) throw rt::Error(35601, "Element not found");
  select(i);
}

void TabStrip::handleKey(int code, int) {
  if (code == key::Right && selected_ < tabCount()) select(selected_ + 1);
  else if (code == key::Left && selected_ > 1) select(selected_ - 1);
}

}  // namespace ui
