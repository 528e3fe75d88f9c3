// The property expense descriptions list: adding, refusing a duplicate, removing, saving, and
// "PropExp.lst" compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/shared_save.h"
#include "platform/ui/input.h"
#include "property/expense_list.h"
#include "property/property_test_support.h"

namespace property {
namespace {

using property_test::Desk;
using property_test::readBytes;
using property_test::writeBytes;
namespace input = ui::input;

struct ListDesk : Desk {
  std::string file() const { return st->SystemFolder + "PropExp.lst"; }
  PropExpList& open() {
    auto& w = app.form<PropExpList>();
    w.show();
    return w;
  }
  void add(PropExpList& w, const std::string& text) {
    input::type(w.Text1, text);
    input::click(w.Command2[1]);
  }
};

TEST(ExpenseListTest, AddedSortedSavedAndReadBack) {
  ListDesk d;
  std::filesystem::create_directories(d.state().SystemFolder);
  writeBytes(d.file(), "Rates\r\nInsurance,Strata\r\n");
  auto& w = d.open();
  ASSERT_EQ(w.List1.listCount(), 3);
  EXPECT_EQ(w.List1.List(0), "Insurance");
  d.add(w, "Rates");
  EXPECT_EQ(d.host.beeps(), 1);
  EXPECT_EQ(w.List1.listCount(), 3);
  EXPECT_EQ(w.Text1.text(), "");
  d.add(w, "  rates ");
  d.add(w, "Rates, water");
  // A quote the file reads back as written is taken; one it would not (a leading quote, a
  // quote beside a comma) is refused with a beep.
  d.add(w, "\"Quoted\" first");
  d.add(w, "Pipe, 6\" wide");
  d.add(w, "6\" pipe");
  EXPECT_EQ(d.host.beeps(), 3);
  EXPECT_EQ(w.List1.listCount(), 6);
  EXPECT_TRUE(w.listChanged());
  input::click(w.Command1);
  EXPECT_EQ(d.app.find("PropExpList"), nullptr);
  EXPECT_EQ(readBytes(d.file()),
            "6\" pipe\r\nInsurance\r\nRates\r\nrates\r\n\"Rates, water\"\r\nStrata\r\n");
  EXPECT_EQ(ReadExpenseDescriptions(d.file()),
            (std::vector<std::string>{"6\" pipe", "Insurance", "Rates", "rates", "Rates, water",
                                      "Strata"}));
  EXPECT_TRUE(d.host.failures().empty());
}

// Another program saved the list while this window had it open: the save says so and writes
// nothing; answered Yes, the list is read again.
TEST(ExpenseListTest, ASaveOverAnotherProgramsSaveIsRefused) {
  ListDesk d;
  std::filesystem::create_directories(d.state().SystemFolder);
  writeBytes(d.file(), "Rates\r\n");
  auto& w = d.open();
  d.add(w, "Water");
  writeBytes(d.file(), "Rates\r\nStrata\r\n");
  d.host.expectMessage(core::ChangedOnDiskMessage("The expense descriptions list"), ui::vbYes);
  input::click(w.Command1);
  d.host.verifyDone();
  EXPECT_EQ(readBytes(d.file()), "Rates\r\nStrata\r\n");
  EXPECT_NE(d.app.find("PropExpList"), nullptr);
  ASSERT_EQ(w.List1.listCount(), 2);
  EXPECT_EQ(w.List1.List(1), "Strata");
  EXPECT_FALSE(w.listChanged());
  EXPECT_TRUE(d.host.failures().empty());
}

// A file in no order (made by hand, or by another program) opens sorted, texts equal but for
// case in the file's order; an item added takes its sorted place and the save keeps that order.
TEST(ExpenseListTest, AFileInNoOrderOpensSortedAndSavesSorted) {
  ListDesk d;
  std::filesystem::create_directories(d.state().SystemFolder);
  writeBytes(d.file(), "rates\r\nWater\r\n\"Agent, fees\"\r\nRates\r\nBank\r\n");
  auto& w = d.open();
  ASSERT_EQ(w.List1.listCount(), 5);
  EXPECT_EQ(w.List1.List(0), "Agent, fees");
  EXPECT_EQ(w.List1.List(2), "rates");
  EXPECT_EQ(w.List1.List(3), "Rates");
  d.add(w, "Cleaning");
  EXPECT_EQ(w.List1.List(2), "Cleaning");
  input::click(w.Command1);
  EXPECT_EQ(readBytes(d.file()),
            "\"Agent, fees\"\r\nBank\r\nCleaning\r\nrates\r\nRates\r\nWater\r\n");
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(ExpenseListTest, RemovingAllSavesAnEmptyFile) {
  ListDesk d;
  std::filesystem::create_directories(d.state().SystemFolder);
  writeBytes(d.file(), "Rates\r\n");
  auto& w = d.open();
  d.host.expectMessage("Remove   Rates", ui::vbNo);
  input::dblClickItem(w.List1, 0);
  EXPECT_EQ(w.List1.listCount(), 1);
  d.host.expectMessage("Remove   Rates", ui::vbYes);
  input::dblClickItem(w.List1, 0);
  EXPECT_EQ(w.List1.listCount(), 0);
  d.host.expectMessage("List has changed. Save changes?", ui::vbYes);
  input::closeBox(w);
  EXPECT_EQ(readBytes(d.file()), "");
  d.host.verifyDone();
  EXPECT_EQ(d.host.messages().front().title, "Remove Item From List");
}

TEST(ExpenseListTest, NoFileSaysSoAndNoAnswerKeepsTheFile) {
  ListDesk d;
  d.host.expectMessage("There are no expense descriptions");
  auto& w = d.open();
  EXPECT_EQ(d.host.lastMessage().title, "Property Expense Descriptions");
  d.add(w, "Rates");
  d.host.expectMessage("List has changed. Save changes?", ui::vbNo);
  input::closeBox(w);
  EXPECT_FALSE(std::filesystem::exists(d.file()));
  d.host.verifyDone();
}

TEST(ExpenseListTest, AListThatCannotBeWrittenKeepsItsWindow) {
  ListDesk d;
  std::filesystem::create_directories(d.state().SystemFolder);
  writeBytes(d.file(), "Rates\r\n");
  auto& w = d.open();
  d.add(w, "Water");
  std::filesystem::remove(d.file());
  std::filesystem::create_directory(d.file());  // its place taken by a folder
  d.host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nPropExp.lst is not an "
      "ordinary file");
  input::click(w.Command1);
  EXPECT_EQ(d.host.lastMessage().title, "Error");
  EXPECT_NE(d.app.find("PropExpList"), nullptr);
  EXPECT_TRUE(w.listChanged());
  d.host.expectMessage("List has changed. Save changes?", ui::vbNo);
  input::closeBox(w);
  EXPECT_EQ(d.app.find("PropExpList"), nullptr);
  d.host.verifyDone();
}

}  // namespace
}  // namespace property
