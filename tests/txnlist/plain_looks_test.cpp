// The transaction list's class box offers the classes of the industry class list: one whose look
// or opening is refused (a folder in its place, another account's link whatever it names) is told
// naming it, never offered as a list of no classes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ui/grid.h"
#include "platform/ui/input.h"
#include "shell/shell_test_support.h"
#include "txnlist/cell_edit.h"
#include "txnlist/list_form.h"

namespace {

using txnlist_test::ListForm;

class PlainLooks : public shell_test::ShellTest {};

TEST_F(PlainLooks, ARefusedClassListIsToldNotOfferedEmpty) {
  start();
  app.define<ListForm>("ListForm");
  ListForm& form = app.form<ListForm>();
  form.show();
  enum class Refused { Folder, Link, LinkToNothing };
  for (const Refused how : {Refused::Folder, Refused::Link, Refused::LinkToNothing}) {
    if (how != Refused::Folder && ::geteuid() != 0) continue;
    SCOPED_TRACE(static_cast<int>(how));
    const std::string list = program() + "IndClass.dat";
    std::filesystem::remove_all(list);
    if (how == Refused::Folder) {
      std::filesystem::create_directory(list);
    } else {
      if (how == Refused::Link) shell_test::writeBytes(list + "-away", "005,Banks\r\n");
      ASSERT_EQ(::symlink((list + "-away").c_str(), list.c_str()), 0);
      ASSERT_EQ(::lchown(list.c_str(), 40103, 40103), 0);
    }
    // A folder is told as the list's own window tells it, without a line of its own.
    host.expectMessage(std::string("There is a file access problem. Check paths in Folder "
                                   "Locations") +
                       (how == Refused::Folder ? ""
                                               : "\r\nIndClass.dat is a link another account "
                                                 "made: it is not followed"));
    ui::ComboBox& box = form.Combo1;
    box.Clear();
    txnlist::IndustryClassBox classes(*sys, form.SS1, box);
    classes.fill();
    EXPECT_EQ(box.listCount(), 0);
    host.verifyDone();
    std::filesystem::remove(list + "-away");
  }
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
