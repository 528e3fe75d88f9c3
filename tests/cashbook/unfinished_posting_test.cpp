// Update Cash Book whose rename of one file fails after its commit point: the posting is made,
// the pending list emptied, and nothing stores it twice, whoever finishes it (this window's
// next posting, or another copy's start); the next posting settles it before it reads.
#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "cashbook/cash_desk.h"
#include "cashbook/cashbook_test_support.h"
#include "cashbook/glentry_window.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"
#include "platform/runtime/strings.h"
#include "platform/ui/input.h"
#include "scenario/test_host.h"

namespace cashbook {
namespace {

using namespace cashbook_test;
using files_test::readBytes;
using files_test::writeBytes;
namespace input = ui::input;

TEST(UnfinishedPosting, IsMadeOnceAndTheNextPostingIsKeptBesideIt) {
  enum class Then { updateAgain, secondCopyStartsThenUpdateAgain, nextPosting };
  for (const std::string failing : {"Growth.Abk", "Growth.CB", "Growth.AL"}) {
    for (const Then then :
         {Then::updateAgain, Then::secondCopyStartsThenUpdateAgain, Then::nextPosting}) {
      SCOPED_TRACE(failing + " then " + std::to_string(static_cast<int>(then)));
      GLDesk d(*rt::Date::fromYmd(2008, 7, 15));
      scenario::AnswerOK answers;
      d.host.setResponder(&answers);
      const std::string old = alImage("20080101", "X", 1, 101, 610, "Old");
      writeBytes(d.data("Growth.AL"), old);
      writeBytes(d.data("Growth.CB"), cbImage(101, "20080101", "X", 1, 1, "Old", "", 610) +
                                          cbImage(610, "20080101", "X", -1, -1, "Old", "", 101));
      bool failOn = true;
      files::setRenameFault([&](std::string_view name) {
        return failOn && rt::upper(std::string(name)) == rt::upper(failing) ? EIO : 0;
      });
      auto& w = d.open();
      auto retype = [](ui::TextBox& box, const char* text) {
        input::focus(box);
        input::edit(box, input::Edit::SelectAll);
        input::type(box, text);
      };
      auto post = [&](const char* date, const char* amount, const char* dr, const char* cr) {
        retype(w.Text1[0], date);
        retype(w.Text1[2], amount);
        retype(w.Text1[3], dr);
        retype(w.Text1[4], cr);
        input::click(w.Command1[0]);
        input::click(w.Command1[2]);
      };
      post("1/7/08", "5", "101", "610");
      failOn = false;
      ASSERT_FALSE(d.host.messages().empty());
      EXPECT_EQ(d.host.messages().front().prompt.rfind(
                    "The save is not finished: \"" + failing + "\"", 0),
                0u)
          << d.host.messages().front().prompt;
      // Made: the pending list is empty, nothing is left to post again.
      EXPECT_FALSE(w.pendingChanged());
      EXPECT_EQ(w.SS1.textRC(1, 3), "");
      if (then == Then::secondCopyStartsThenUpdateAgain)
        files::recoverTransactions(d.state->PortfolioDataFolder);
      if (then != Then::nextPosting) input::click(w.Command1[2]);
      post("2/7/08", "7", "601", "105");
      files::setRenameFault({});

      const std::string first = alImage("20080701", "", 5, 101, 610, "");
      EXPECT_EQ(readBytes(d.data("Growth.AL")),
                old + first + alImage("20080702", "", 7, 601, 105, ""));
      EXPECT_EQ(readBytes(d.data("Growth.Abk")), old + first);
      EXPECT_EQ(readBytes(d.data("Growth.CB")),
                cbImage(101, "20080101", "X", 1, 1, "Old", "", 610) +
                    cbImage(101, "20080701", "", 5, 6, "", "", 610) +
                    cbImage(105, "20080702", "", -7, -7, "", "", 601) +
                    cbImage(601, "20080702", "", 7, 7, "", "", 105) +
                    cbImage(610, "20080101", "X", -1, -1, "Old", "", 101) +
                    cbImage(610, "20080701", "", -5, -6, "", "", 101));
      EXPECT_TRUE(d.host.failures().empty());
    }
  }
}

}  // namespace
}  // namespace cashbook
