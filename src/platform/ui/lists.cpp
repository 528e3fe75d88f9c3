#include "platform/ui/lists.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "platform/ui/keys.h"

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

int compareNoCase(std::string_view a, std::string_view b) {
  // Windows-1252 letters, accented ones too, compare without regard to case.
  const auto& lower = lowerTable();
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = lower[static_cast<unsigned char>(a[i])];
    int y = lower[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The texts' places in sorted order, equal ones in the order given. A list saved by the program
// comes back in order and is only checked; otherwise each text is lowered once into one block
// and the sort compares those bytes as they lie (the order compareNoCase gives), so a list of
// a million texts sorts without comparing letters case by case.
std::vector<std::size_t> sortedOrder(const std::vector<std::string>& texts) {
  std::vector<std::size_t> order;
  order.reserve(texts.size());
  bool inOrder = true;
  for (std::size_t i = 1; i < texts.size() && inOrder; ++i)
    inOrder = compareNoCase(texts[i - 1], texts[i]) <= 0;
  if (inOrder) {
    for (std::size_t i = 0; i < texts.size(); ++i) order.push_back(i);
    return order;
  }
  const auto& lower = lowerTable();
  std::size_t total = 0;
  for (const std::string& t : texts) total += t.size();
  std::string lowered;
  lowered.reserve(total);
  // Each key beside its text's index, so the sort moves small pairs and reads keys in place.
  std::vector<std::pair<std::string_view, std::size_t>> keys;
  keys.reserve(texts.size());
  for (const std::string& t : texts) {
    const std::size_t at = lowered.size();
    for (char c : t) lowered.push_back(static_cast<char>(lower[static_cast<unsigned char>(c)]));
    keys.emplace_back(std::string_view(lowered.data() + at, t.size()), keys.size());
  }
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
bool ItemList::inOrderAt(int i) const {
  const int n = static_cast<int>(items.size());
  return (i == 0 || compareNoCase(items[i - 1].text, items[i].text) <= 0) &&
         (i + 1 >= n || compareNoCase(items[i].text, items[i + 1].text) <= 0);
}

int ItemList::sortedPlace(const std::string& text) const {
  if (ordered_)
    return static_cast<int>(std::upper_bound(items.begin(), items.end(), text,
                                             [](const std::string& t, const Item& item) {
                                               return compareNoCase(t, item.text) < 0;
                                             }) -
                            items.begin());
  const int n = static_cast<int>(items.size());
  int index = 0;
  while (index < n && compareNoCase(items[index].text, text) <= 0) ++index;
  return index;
}

int ItemList::add(std::string text, int index) {
  int n = static_cast<int>(items.size());
  if (index > n || index < -1) badIndex();
  if (index == -1) index = sorted ? sortedPlace(text) : n;
  items.insert(items.begin() + index, Item{std::move(text), 0, false});
  newIndex = index;
  if (ordered_) ordered_ = inOrderAt(index);
  return index;
}

void ItemList::addAll(std::vector<std::string> texts, int& follow) {
  if (texts.empty()) return;
  const std::size_t old = items.size();
  if (!sorted) {
    items.reserve(old + texts.size());
    for (std::string& t : texts) {
      items.push_back(Item{std::move(t), 0, false});
      if (ordered_) ordered_ = inOrderAt(static_cast<int>(items.size()) - 1);
    }
    newIndex = static_cast<int>(items.size()) - 1;
    return;
  }
  if (!ordered_) {
    for (std::string& t : texts)
      if (add(std::move(t), -1) <= follow) ++follow;
    return;
  }
  // The new items sorted among themselves, in the order given where they compare equal, then
  // merged after the equal ones already there: where adding them one at a time puts them.
  const auto before = [](const Item& a, const Item& b) {
    return compareNoCase(a.text, b.text) < 0;
  };
  const std::vector<std::size_t> order = sortedOrder(texts);
  const Item last{texts.back(), 0, false};
  if (follow >= 0 && static_cast<std::size_t>(follow) < old) {
    // The new texts that sort before the current item go before it.
    const std::string& current = items[static_cast<std::size_t>(follow)].text;
    std::size_t lo = 0, hi = order.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (compareNoCase(texts[order[mid]], current) < 0) lo = mid + 1;
      else hi = mid;
    }
    follow += static_cast<int>(lo);
  }
  items.reserve(old + order.size());
  for (std::size_t i : order) items.push_back(Item{std::move(texts[i]), 0, false});
  if (old > 0)
    std::inplace_merge(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(old), items.end(),
                       before);
  // The last text given went after every equal one.
  newIndex = static_cast<int>(std::upper_bound(items.begin(), items.end(), last, before) -
                              items.begin()) -
             1;
}

void ItemList::remove(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) badIndex();
  items.erase(items.begin() + index);
  if (items.empty()) ordered_ = true;
}

void ItemList::setText(int index, std::string text) {
  at(index).text = std::move(text);
  if (ordered_) ordered_ = inOrderAt(index);
}

void ItemList::clear() {
  items.clear();
  newIndex = -1;
  ordered_ = true;
}

const ItemList::Item& ItemList::at(int i) const {
  if (i < 0 || i >= static_cast<int>(items.size())) badIndex();
  return items[i];
}

ItemList::Item& ItemList::at(int i) {
  if (i < 0 || i >= static_cast<int>(items.size())) badIndex();
  return items[i];
}

// --- ComboBox ---
void ComboBox::setStyle(int s) {
  if (s == style_) return;
  style_ = s;
  notify(Prop::Style);
}

void ComboBox::AddItem(std::string text, int index) {
  int at = list_.add(std::move(text), index);
  if (listIndex_ >= at) ++listIndex_;
  notify(Prop::Items);
}

void ComboBox::AddItems(std::vector<std::string> texts) {
  if (texts.empty()) return;
  list_.addAll(std::move(texts), listIndex_);
  notify(Prop::Items);
}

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
  if (i == listIndex_) text_ = list_.at(i).text;
  notify(Prop::Items);
}

void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) badIndex();
  if (i == listIndex_) return;
  listIndex_ = i;
  if (i >= 0) text_ = list_.items[i].text;
  else if (style_ == DropDownList) text_.clear();
  selStart_ = selLength_ = 0;
  notify(Prop::Selection);
  Click();
}

void ComboBox::choose(int i) {
  if (i < 0 || i >= listCount()) badIndex();
  listIndex_ = i;
  text_ = list_.items[i].text;
  selStart_ = 0;
  selLength_ = static_cast<int>(text_.size());
  notify(Prop::Selection);
  Click();
}

void ComboBox::setText(std::string t) {
  int match = -1;
  for (int i = 0; i < listCount(); ++i)
    if (compareNoCase(list_.items[i].text, t) == 0) {
      match = i;
      break;
    }
  if (style_ == DropDownList) {
    if (match < 0) throw rt::Error(383, "'Text' property is read-only");
    setListIndex(match);
    return;
  }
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
  if (style_ == DropDownList) {
    // A letter moves to the next item that starts with it.
    int n = listCount();
    for (int step = 1; step <= n; ++step) {
      int i = (listIndex_ + step + n) % n;
      if (startsWithNoCase(list_.items[i].text, static_cast<char>(a))) {
        setListIndex(i);
        return;
      }
    }
    return;
  }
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

void ComboBox::handleKey(int code, int) {
  if (code == key::Down && listIndex_ + 1 < listCount()) setListIndex(listIndex_ + 1);
  else if (code == key::Up && listIndex_ > 0) setListIndex(listIndex_ - 1);
}

// --- ListBox ---
void ListBox::AddItem(std::string text, int index) {
  int at = list_.add(std::move(text), index);
  if (listIndex_ >= at) ++listIndex_;
  notify(Prop::Items);
}

void ListBox::AddItems(std::vector<std::string> texts) {
  if (texts.empty()) return;
  list_.addAll(std::move(texts), listIndex_);
  notify(Prop::Items);
}

void ListBox::RemoveItem(int index) {
  list_.remove(index);
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  notify(Prop::Items);
}

void ListBox::Clear() {
  list_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
  notify(Prop::Items);
}

void ListBox::setList(int i, std::string text) {
  list_.setText(i, std::move(text));
  notify(Prop::Items);
}

void ListBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) badIndex();
  if (i == listIndex_) return;
  listIndex_ = i;
  if (multi_ == None)
    for (int k = 0; k < listCount(); ++k) list_.items[k].selected = k == i;
  notify(Prop::Selection);
  Click();
}

void ListBox::setSelected(int i, bool s) {
  auto& item = list_.at(i);
  if (multi_ == None) {
    if (s) {
      setListIndex(i);
    } else if (i == listIndex_) {
      item.selected = false;
      listIndex_ = -1;
      notify(Prop::Selection);
    }
    return;
  }
  if (item.selected == s) return;
  item.selected = s;
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

int ListBox::selCount() const {
  return static_cast<int>(std::count_if(list_.items.begin(), list_.items.end(),
                                        [](const ItemList::Item& it) { return it.selected; }));
}

std::string ListBox::text() const {
  return listIndex_ >= 0 ? list_.items[listIndex_].text : std::string();
}

void ListBox::setTopIndex(int i) {
  if (i < 0 || (i >= listCount() && listCount() > 0)) badIndex();
  if (i == topIndex_) return;
  topIndex_ = i;
  notify(Prop::Selection);
}

void ListBox::clickItem(int i) {
  auto& item = list_.at(i);
  if (multi_ == Simple) {
    item.selected = !item.selected;
  } else {
    for (auto& it : list_.items) it.selected = false;
    item.selected = true;
  }
  listIndex_ = i;
  notify(Prop::Selection);
  Click();
}

void ListBox::handleKey(int code, int) {
  if (code == key::Down && listIndex_ + 1 < listCount()) setListIndex(listIndex_ + 1);
  else if (code == key::Up && listIndex_ > 0) setListIndex(listIndex_ - 1);
}

// --- TabStrip ---
int TabStrip::AddTab(std::string key, std::string caption, std::string image, int at) {
  int n = tabCount();
  if (at < 0 || at > n + 1) throw rt::Error(35600, "Index out of bounds");
  int index = at == 0 ? n + 1 : at;
  tabs_.insert(tabs_.begin() + (index - 1),
               Tab{std::move(key), std::move(caption), std::move(image), {}});
  if (selected_ == 0) selected_ = 1;
  else if (selected_ >= index) ++selected_;
  notify(Prop::Items);
  return index;
}

void TabStrip::RemoveTab(int index) {
  tab(index);
  tabs_.erase(tabs_.begin() + (index - 1));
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
