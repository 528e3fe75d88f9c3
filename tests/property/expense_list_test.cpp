// The property expense descriptions list: adding, refusing a duplicate, removing, saving, and
// "PropExp.lst" compared byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/shared_save.h"
#include "platform/files/child_told.h"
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

// A list that could not be read at its opening (the file is another account's, not to be
// read by this one): what the person adds is kept on screen; Save List and the close's Yes say
// that nothing is saved over the file, and the window stays with the additions. No closes it.
TEST(ExpenseListTest, AListThatCouldNotBeReadIsNotSavedOverAndKeepsItsWindow) {
  ListDesk d;
  std::filesystem::create_directories(d.state().SystemFolder);
  writeBytes(d.file(), "Rates\r\n");
  ::chmod(d.file().c_str(), 0600);
  // The folders down to the list can be walked by the other account; the list cannot be read.
  for (std::filesystem::path f = d.state().SystemFolder; f.has_relative_path() && f != "/tmp";
       f = f.parent_path()) {
    ::chmod(f.c_str(), 0755);
    if (f.parent_path() == f) break;
  }
  const std::string refused =
      "PropExp.lst could not be read when this list was opened, so the list is not saved over "
      "it.";
  const std::string told = files_test::toldByChild(
      [&] {
        d.host.expectMessage("");  // the read's own failure
        auto& w = d.open();
        d.add(w, "Water");
        d.host.expectMessage(refused);
        input::click(w.Command1);
        std::string seen = d.app.find("PropExpList") ? "kept" : "closed";
        d.host.expectMessage("List has changed. Save changes?", ui::vbYes);
        d.host.expectMessage(refused);
        input::closeBox(w);
        seen += std::string(d.app.find("PropExpList") ? " kept" : " closed") + " " +
                std::to_string(w.List1.listCount()) + " " + d.host.lastMessage().title;
        d.host.expectMessage("List has changed. Save changes?", ui::vbNo);
        input::closeBox(w);
        seen += d.app.find("PropExpList") ? " kept" : " closed";
        d.host.verifyDone();
        return seen + (d.host.failures().empty() ? "" : " " + d.host.failures().front());
      },
      files_test::Account{40081, {}, std::nullopt}, 20);
  EXPECT_EQ(told, "kept kept 1 Property Expense Descriptions closed");
  EXPECT_EQ(readBytes(d.file()), "Rates\r\n");
}

}  // namespace
}  // namespace property
