// Items added to list and combo boxes many at a time land where adding them one at a time puts
// them: a sorted list places each after the texts equal to it (letter case ignored), the current
// item stays the current item, and NewIndex names the last text given. A sorted list whose texts
// were put out of order by hand keeps placing a new item before the first text after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/lists.h"
#include "scenario/test_host.h"

namespace {

using Texts = std::vector<std::string>;

struct Boxes : ui::Form {
  Boxes() : ui::Form("Boxes") {}
  ui::ListBox List1{*this, "List1"};
  ui::ComboBox Combo1{*this, "Combo1"};
};

struct Case {
  const char* what;
  bool sorted;
  Texts before;      // added one at a time first
  int current;       // the current item then (-1 none)
  Texts added;       // added at once
  Texts after;       // the items afterwards, worked out by hand
  int newIndex;      // the last text given
  int currentAfter;  // where the current item went
};

const Case kCases[] = {
    {"sorted, empty: equal texts in the order given",
     true,
     {},
     -1,
     {"wow", "BHP", "anz", "Bhp"},
     {"anz", "BHP", "Bhp", "wow"},
     2,
     -1},
    {"sorted, among items: after the equal ones there",
     true,
     {"b", "d"},
     1,
     {"c", "a", "D", "e"},
     {"a", "b", "c", "d", "D", "e"},
     5,
     3},
    {"sorted, the current item first, new ones all after it",
     true,
     {"a", "m"},
     0,
     {"z", "n", "A"},
     {"a", "A", "m", "n", "z"},
     1,
     0},
    {"sorted, accented letters of either case alike",
     true,
     {"\xC9t\xE9"},
     0,
     {"\xE9t\xE9", "Ete"},
     {"Ete", "\xC9t\xE9", "\xE9t\xE9"},
     0,
     1},
    {"unsorted: at the end in the order given", false, {"z"}, 0, {"b", "a"}, {"z", "b", "a"}, 2, 0},
    {"nothing added leaves all as it was", true, {"a"}, 0, {}, {"a"}, 0, 0},
};

class ListItems : public ::testing::TestWithParam<Case> {
 protected:
  scenario::TestHost host;
  ui::Application app{host};
  Boxes f;
};

TEST_P(ListItems, ListBoxAddsAllAsOneAtATime) {
  const Case& c = GetParam();
  f.List1.setSorted(c.sorted);
  for (const std::string& t : c.before) f.List1.AddItem(t);
  if (c.current >= 0) f.List1.setListIndex(c.current);
  f.List1.AddItems(c.added);
  Texts shown;
  for (int i = 0; i < f.List1.listCount(); ++i) shown.push_back(f.List1.List(i));
  EXPECT_EQ(shown, c.after);
  EXPECT_EQ(f.List1.newIndex(), c.newIndex);
  EXPECT_EQ(f.List1.listIndex(), c.currentAfter);
  if (c.currentAfter >= 0) {
    EXPECT_TRUE(f.List1.Selected(c.currentAfter));
  }
}

TEST_P(ListItems, ComboBoxAddsAllAsOneAtATime) {
  const Case& c = GetParam();
  f.Combo1.setSorted(c.sorted);
  for (const std::string& t : c.before) f.Combo1.AddItem(t);
  if (c.current >= 0) f.Combo1.setListIndex(c.current);
  f.Combo1.AddItems(c.added);
  Texts shown;
  for (int i = 0; i < f.Combo1.listCount(); ++i) shown.push_back(f.Combo1.List(i));
  EXPECT_EQ(shown, c.after);
  EXPECT_EQ(f.Combo1.newIndex(), c.newIndex);
  EXPECT_EQ(f.Combo1.listIndex(), c.currentAfter);
  if (c.current >= 0) {
    EXPECT_EQ(f.Combo1.text(), c.before[static_cast<std::size_t>(c.current)]);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ListItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

// A text replaced in a sorted list can leave it out of order; items added afterwards go before
// the first text that sorts after them, scanning from the top, one at a time or many at once.
TEST(ListItemsOutOfOrder, PlacedBeforeTheFirstLaterText) {
  scenario::TestHost host;
  ui::Application app{host};
  Boxes f;
  f.List1.setSorted(true);
  f.List1.AddItems({"a", "b", "c"});
  f.List1.setList(0, "e");  // e, b, c
  f.List1.AddItem("d");
  EXPECT_EQ(f.List1.newIndex(), 0);
  f.List1.setListIndex(3);  // c
  f.List1.AddItems({"f", "bb"});
  Texts shown;
  for (int i = 0; i < f.List1.listCount(); ++i) shown.push_back(f.List1.List(i));
  EXPECT_EQ(shown, (Texts{"bb", "d", "e", "b", "c", "f"}));
  EXPECT_EQ(f.List1.newIndex(), 0);
  EXPECT_EQ(f.List1.listIndex(), 4);
  // Emptied, the list is in order again and sorts as before.
  f.List1.Clear();
  f.List1.AddItems({"y", "x"});
  f.List1.AddItem("xa");
  EXPECT_EQ(f.List1.List(0), "x");
  EXPECT_EQ(f.List1.List(1), "xa");
  EXPECT_EQ(f.List1.newIndex(), 1);
}

}  // namespace

// Each item's data and selection go with its text when new texts are merged in among them.
TEST(ListItemsMerged, DataAndSelectionStayWithTheirTexts) {
  scenario::TestHost host;
  ui::Application app{host};
  Boxes f;
  f.List1.setSorted(true);
  f.List1.setMultiSelect(ui::ListBox::Simple);
  f.List1.AddItems({"b", "d", "f"});
  f.List1.setItemData(0, 20);
  f.List1.setItemData(1, 40);
  f.List1.setItemData(2, 60);
  f.List1.setSelected(1, true);
  f.List1.AddItems({"e", "a", "D", "g"});
  const Texts expected{"a", "b", "d", "D", "e", "f", "g"};
  const int data[] = {0, 20, 40, 0, 0, 60, 0};
  ASSERT_EQ(f.List1.listCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(f.List1.List(i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(f.List1.ItemData(i), data[i]) << i;
    EXPECT_EQ(f.List1.Selected(i), i == 2) << i;
  }
  EXPECT_EQ(f.List1.selCount(), 1);
  f.List1.RemoveItem(2);
  EXPECT_EQ(f.List1.ItemData(2), 0);
  EXPECT_EQ(f.List1.selCount(), 0);
}
