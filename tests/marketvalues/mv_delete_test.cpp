#include "marketvalues/mv_delete.h"

#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "shell/main_window.h"
#include "tools_test_support.h"

namespace {

using marketvalues::MVDelete;
using marketvalues_test::entries;
using marketvalues_test::writeBytes;
namespace input = ui::input;

struct Deleting : marketvalues_test::Tools {
  MVDelete& open() {
    input::choose(app.form<shell::Main>().mnRMV);
    return app.form<MVDelete>();
  }
  static std::vector<bool> ticks(const MVDelete& w) {
    std::vector<bool> out;
    for (int i = 0; i < w.List1.listCount(); ++i) out.push_back(w.List1.Selected(i));
    return out;
  }
};

TEST(DeleteWindowTest, TickedFilesGoAtOnce) {
  Deleting d;
  d.marketValueFiles({"15Mar98.mv", "01APR97.MV", "Test.mv"});
  auto& w = d.open();
  EXPECT_EQ(w.caption(), "Delete Market Value File/s");
  EXPECT_EQ(d.state().DialogCode, 66);
  EXPECT_EQ(entries(w.List1), (std::vector<std::string>{"01Apr97", "15Mar98", "Test"}));
  EXPECT_EQ(w.List1.listIndex(), 2);
  EXPECT_EQ(Deleting::ticks(w), (std::vector<bool>{false, false, false}));

  input::clickCheckBox(w.List1, 0);
  input::clickCheckBox(w.List1, 2);
  input::click(w.Command1[0]);
  EXPECT_FALSE(files_test::onDisk(d.mv("01APR97.MV")));
  EXPECT_FALSE(files_test::onDisk(d.mv("Test.mv")));
  EXPECT_TRUE(files_test::onDisk(d.mv("15Mar98.mv")));
  EXPECT_EQ(entries(w.List1), (std::vector<std::string>{"15Mar98"}));
  EXPECT_EQ(Deleting::ticks(w), (std::vector<bool>{false}));
  EXPECT_EQ(w.List1.listIndex(), 0);
  EXPECT_TRUE(d.host.messages().empty());

  // Nothing ticked: nothing goes, the folder listed again.
  d.marketValueFiles({"02Jan05.mv"});
  input::click(w.Command1[0]);
  EXPECT_EQ(entries(w.List1), (std::vector<std::string>{"15Mar98", "02Jan05"}));
  EXPECT_TRUE(files_test::onDisk(d.mv("15Mar98.mv")));
  EXPECT_TRUE(d.host.messages().empty());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

// The current entry is not a tick: neither the latest file, current when the window opens,
// nor an entry made current by a click on its name is deleted unless its box is ticked; a
// second click on the current entry's name, or Space, ticks it, and a click on a ticked box
// clears it.
TEST(DeleteWindowTest, OnlyTickedEntriesGoNotTheCurrentOne) {
  Deleting d;
  d.marketValueFiles({"01Apr97.mv", "02Apr97.mv", "03Apr97.mv", "04Apr97.mv", "05Apr97.mv"});
  auto& w = d.open();
  EXPECT_EQ(w.List1.listIndex(), 4);
  input::clickItem(w.List1, 0);
  input::clickCheckBox(w.List1, 1);
  input::clickCheckBox(w.List1, 3);
  input::clickCheckBox(w.List1, 3);
  input::clickItem(w.List1, 2);
  input::clickItem(w.List1, 2);
  EXPECT_EQ(w.List1.listIndex(), 2);
  EXPECT_EQ(Deleting::ticks(w), (std::vector<bool>{false, true, true, false, false}));
  input::click(w.Command1[0]);
  EXPECT_EQ(entries(w.List1), (std::vector<std::string>{"01Apr97", "04Apr97", "05Apr97"}));
  EXPECT_EQ(w.List1.listIndex(), 2);
  EXPECT_EQ(Deleting::ticks(w), (std::vector<bool>{false, false, false}));

  // Space on the current entry, the latest again after the deletion.
  input::focus(w.List1);
  input::keys(w, " ");
  input::click(w.Command1[0]);
  EXPECT_EQ(entries(w.List1), (std::vector<std::string>{"01Apr97", "04Apr97"}));
  EXPECT_TRUE(d.host.messages().empty());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(DeleteWindowTest, TwoSpellingsAreTwoFilesAndAFileThatCannotGoIsPassedOverSilently) {
  Deleting d;
  d.marketValueFiles({"01APR97.MV", "01Apr97.mv", "15Mar98.mv"});
  auto& w = d.open();
  EXPECT_EQ(entries(w.List1), (std::vector<std::string>{"01Apr97", "01Apr97", "15Mar98"}));
  input::clickCheckBox(w.List1, 1);
  input::clickCheckBox(w.List1, 2);
  // Gone before the deletion comes to it.
  std::filesystem::remove(d.mv("15Mar98.mv"));
  input::click(w.Command1[0]);
  EXPECT_TRUE(d.host.messages().empty());
  EXPECT_TRUE(files_test::onDisk(d.mv("01APR97.MV")));
  EXPECT_FALSE(files_test::onDisk(d.mv("01Apr97.mv")));
  EXPECT_EQ(entries(w.List1), (std::vector<std::string>{"01Apr97"}));
  input::click(w.Command1[1]);
  EXPECT_FALSE(d.app.loaded<MVDelete>());
  d.host.verifyDone();
  EXPECT_TRUE(d.host.failures().empty());
}

TEST(DeleteWindowTest, AnEmptyFolderShowsAnEmptyList) {
  Deleting d;
  auto& w = d.open();
  EXPECT_EQ(w.List1.listCount(), 0);
  input::click(w.Command1[0]);
  EXPECT_TRUE(d.host.messages().empty());
}

}  // namespace
