#pragma once
// List-like controls: combo box, list box and tab strip. Item indexes count from 0 (tabs from
// 1, as the original's Tabs collection); ListIndex -1 means nothing chosen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// The item list shared by combo and list boxes.
class ItemList {
 public:
  bool sorted = false;
  // Read freely; changed only through the members below, which keep track of whether the
  // texts still stand in order (an item placed at a given index, or a text replaced, may
  // break it). An item's text, data and selection lie side by side in three arrays rather than
  // as one record an item: a list filled from a file of a million lines keeps the texts just
  // as they were read, with no copy made.
  std::vector<std::string> texts;
  std::vector<std::int32_t> data;
  std::vector<char> selected;  // 1 for a selected item
  int newIndex = -1;
  int size() const { return static_cast<int>(texts.size()); }
  // `index` when it names an item; else the original's "Invalid property array index".
  std::size_t checked(int index) const;
  // Index the item went to: `index` when given (-1 appends), else its sorted place when sorted
  // (compared without regard to case, after equal texts), else the end. Throws
  // std::out_of_range for an index beyond the end.
  int add(std::string text, int index);
  // The texts added in turn as add(text, -1) adds each, in one pass over the list however
  // many there are. `follow`, the index of an item (-1 for none), becomes that item's index.
  void addAll(std::vector<std::string> added, int& follow);
  void remove(int index);  // std::out_of_range when there is no such item
  void setText(int index, std::string text);
  void clear();

 private:
  // The first index from which every item compares after `text`, as a scan from the top
  // finds it; a search by halves while the items are known to be in order.
  int sortedPlace(const std::string& text) const;
  // Whether item i stands in order with its neighbours.
  bool inOrderAt(int i) const;
  bool ordered_ = true;  // every item compares at or after the one before it
};

class ComboBox : public Control {
 public:
  // 0 drop-down with an editable text, 1 simple, 2 drop-down list (text only from the list).
  enum Style { DropDownCombo = 0, SimpleCombo = 1, DropDownList = 2 };
  ComboBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::ComboBox, std::move(name), index) {}

  int style() const { return style_; }
  void setStyle(int s);
  bool sorted() const { return list_.sorted; }
  void setSorted(bool s) { list_.sorted = s; }

  void AddItem(std::string text, int index = -1);
  // Each text added as AddItem(text) adds it, the view told once: a list filled from a file
  // of any length fills in time linear in its length.
  void AddItems(std::vector<std::string> texts);
  void RemoveItem(int index);
  void Clear();
  int listCount() const { return list_.size(); }
  const std::string& List(int i) const { return list_.texts[list_.checked(i)]; }
  void setList(int i, std::string text);
  std::int32_t ItemData(int i) const { return list_.data[list_.checked(i)]; }
  void setItemData(int i, std::int32_t v) { list_.data[list_.checked(i)] = v; }
  int newIndex() const { return list_.newIndex; }

  int listIndex() const { return listIndex_; }
  // Chooses an item (its text becomes the text) and fires Click when the choice changes.
  // -1 clears the choice (and the text of a drop-down list).
  void setListIndex(int i);

  const std::string& text() const { return text_; }
  // Editable styles: the text changes (Change fires) and ListIndex follows an item of the same
  // text, without Click. Drop-down list: the item of that text (case ignored) is chosen as
  // by ListIndex; a text that is not in the list is refused with std::invalid_argument (the
  // original's "Text property is read-only").
  void setText(std::string t);
  int selStart() const { return selStart_; }
  void setSelStart(int s);
  int selLength() const { return selLength_; }
  void setSelLength(int n);
  // Locked: the list opens and can be read, but the person chooses nothing in it and types
  // nothing into it; code still sets the choice and the text.
  bool locked() const { return locked_; }
  void setLocked(bool l) { locked_ = l; }

  Event<> Change{formSlot()};
  Event<> DropDown{formSlot()};

  void handleChar(int ascii) override;
  void handleKey(int keyCode, int shift) override;
  // A person chose item i from the drop-down: Click fires even when it was already chosen.
  void choose(int i);

 private:
  ItemList list_;
  int style_ = DropDownCombo;
  int listIndex_ = -1;
  std::string text_;
  int selStart_ = 0, selLength_ = 0;
  bool locked_ = false;
};

class ListBox : public Control {
 public:
  // 0 one item at a time, 1 simple multi-select (a click toggles), 2 extended.
  enum MultiSelect { None = 0, Simple = 1, Extended = 2 };
  // 0 text only; 1 a check box before each item. With check boxes `Selected(i)` is the item's
  // tick and ListIndex the current item, apart from it: making an item current ticks nothing.
  // A click on an item's box ticks or clears it and makes it current; a click on the text of
  // the current item ticks or clears it too, on another item's text only makes that one
  // current; Space ticks or clears the current item; the arrow keys move the current item.
  // MultiSelect plays no part.
  enum Style { Standard = 0, Checkbox = 1 };
  ListBox(Form& f, std::string name, int index = -1)
      : Control(f, Kind::ListBox, std::move(name), index) {}

  bool sorted() const { return list_.sorted; }
  void setSorted(bool s) { list_.sorted = s; }
  int multiSelect() const { return multi_; }
  void setMultiSelect(int m) { multi_ = m; }
  int style() const { return style_; }
  void setStyle(int s);
  bool checkboxes() const { return style_ == Checkbox; }
  // 0: one column scrolled up and down. n: the entries laid down the first column and on at
  // the top of the next, n columns side by side at an equal share of the width, scrolled
  // across a column at a time by a horizontal scroll bar once there are more entries than
  // the n columns show; Down and Up move by one entry, Right and Left by a column's rows.
  int columns() const { return columns_; }
  void setColumns(int n);

  void AddItem(std::string text, int index = -1);
  // Each text added as AddItem(text) adds it, the view told once: a list filled from a file
  // of any length fills in time linear in its length.
  void AddItems(std::vector<std::string> texts);
  void RemoveItem(int index);
  void Clear();
  int listCount() const { return list_.size(); }
  const std::string& List(int i) const { return list_.texts[list_.checked(i)]; }
  void setList(int i, std::string text);
  std::int32_t ItemData(int i) const { return list_.data[list_.checked(i)]; }
  void setItemData(int i, std::int32_t v) { list_.data[list_.checked(i)] = v; }
  int newIndex() const { return list_.newIndex; }

  int listIndex() const { return listIndex_; }
  // Makes item i the current item (and, without multi-select, the one selected item); fires
  // Click when the current item changes.
  void setListIndex(int i);
  bool Selected(int i) const { return list_.selected[list_.checked(i)] != 0; }
  // Without multi-select this chooses the item as ListIndex does (false clears the choice when
  // it is the chosen one); with multi-select it marks the item and fires Click on a change;
  // with check boxes it ticks or clears the item, firing ItemCheck and then Click on a change.
  void setSelected(int i, bool s);
  int selCount() const;
  // The text of the current item ("" when none).
  std::string text() const;
  int topIndex() const;
  // With columns, the first entry of the column that holds item i comes first.
  void setTopIndex(int i);

  // The layout of a list in columns, in twips within the list's outer edge (the drawn edge is
  // two pixels a side, as the desktop's sunken edge). Rows are whole pixels high: the font's
  // line, or the check box and a pixel more when that is higher.
  int itemHeight() const;
  // Entries one column shows: the inside's height (less the scroll bar while it shows) over
  // the item height, at least 1.
  int rowsPerColumn() const;
  // An equal share of the inside's width among the list's columns; where the widest entry
  // would not show whole in a share (its box, its text and their margins), among as many as
  // show it whole, one at least. A column list shows every entry whole and its columns fill
  // the inside.
  int columnWidth() const;
  // The columns side by side in sight: `columns()`, or fewer when they are wider than a share.
  int shownColumns() const;
  // The horizontal scroll bar shows: more entries than the columns hold.
  bool scrollBarShown() const;
  // The columns the entries fill, and the first one shown (the scroll position).
  int columnCount() const;
  int firstColumn() const;
  // A person moved the scroll bar: column c comes first, as far as the last columns allow.
  void scrollToColumn(int c);
  int columnOf(int i) const { return rowsPerColumn() > 0 ? i / rowsPerColumn() : 0; }
  int rowOf(int i) const { return rowsPerColumn() > 0 ? i % rowsPerColumn() : i; }
  // The entry drawn under the point (x, y) twips from the list's outer top-left corner, -1
  // for none; `onBox` tells whether the point falls on its check box (the box and its margin
  // at the entry's left).
  int itemAt(int x, int y, bool* onBox = nullptr) const;
  // Pixels of the layout, as the view draws it.
  static constexpr int kEdgePx = 2;
  static constexpr int kScrollBarPx = 17;
  static constexpr int kCheckBoxPx = 13;
  // The room either side of an entry's text within its column.
  static constexpr int kTextMarginPx = 3;

  // A check box's tick changed, by a person or by code (the item's index); before Click.
  Event<int> ItemCheck{formSlot()};

  void handleChar(int ascii) override;
  void handleKey(int keyCode, int shift) override;
  // A person clicked item i: it becomes current (toggled under simple multi-select; with
  // check boxes, ticked or cleared when it was current already) and Click fires.
  void clickItem(int i);
  // A person clicked the check box of item i (a list with check boxes): it becomes current
  // and is ticked or cleared.
  void clickCheckBox(int i);

 private:
  void toggle(int i);
  // Columns: the current item's column comes into sight, scrolling as little as it can.
  void showCurrent();
  int insideWidthPx() const;
  int insideHeightPx() const;
  // The widest entry drawn in the list's font, in pixels; kept until the entries or the font
  // change (an entry added only widens it).
  int widestPx() const;
  mutable int widest_ = -1;  // -1: to be measured
  mutable Font widestFont_;
  ItemList list_;
  int multi_ = None;
  int style_ = Standard;
  int columns_ = 0;
  int listIndex_ = -1;
  int topIndex_ = 0;
  int firstColumn_ = 0;
};

// A strip of keyed tabs. Selecting a tab, from code or by a person, fires Click, also when
// it is already the selected one.
class TabStrip : public Control {
 public:
  struct Tab {
    std::string key;
    std::string caption;
    std::string image;  // picture key; empty for none
    std::string toolTipText;
  };
  TabStrip(Form& f, std::string name, int index = -1)
      : Control(f, Kind::TabStrip, std::move(name), index) {}

  // Adds a tab at position `at` (1-based; 0 appends); returns its index.
  int AddTab(std::string key, std::string caption, std::string image = {}, int at = 0);
  void RemoveTab(int index);
  void ClearTabs();
  int tabCount() const { return static_cast<int>(tabs_.size()); }
  const Tab& tab(int index) const;            // 1-based; std::out_of_range when missing
  int indexOf(const std::string& key) const;  // 0 when no tab has that key
  void setTabCaption(int index, std::string caption);
  void setTabImage(int index, std::string image);

  int selectedIndex() const { return selected_; }  // 0 when there are no tabs
  const std::string& selectedKey() const;
  void select(int index);               // SelectedItem = Tabs(index)
  void select(const std::string& key);  // SelectedItem = Tabs(key)

  void handleKey(int keyCode, int shift) override;

 private:
  std::vector<Tab> tabs_;
  int selected_ = 0;
};

}  // namespace ui
