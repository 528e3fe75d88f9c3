/*
 * Drives the choice of a destination portfolio for a move through its forms and checks which lock
 * lines remain under [PFInUse]. A test first opens a portfolio in PFSelection, then queues a
 * handler for the modal PortList, and last calls ChooseMoveDestination, which runs that handler.
 * The handler has to be queued before the call.
 */
#include <string>

#include "platform/ui/input.h"
#include "shell/pfselection.h"
#include "shell/portlist.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::readBytes;
using shell_test::writeBytes;

class DestinationPicker : public shell_test::ShellTest {
 protected:
  void selectFirst() {
    auto& sel = *app.find<shell::PFSelection>();
    ui::input::clickItem(sel.List1, 0);
    ui::input::click(sel.Command1[0]);
  }
  // The next picker run picks `name` and presses Select.
  void pick(const std::string& name) {
    // The name is captured by value because the handler runs after pick() has returned. A name
    // that is not in the list selects nothing, yet Select is still pressed.
    host.onModal("PortList", [name](ui::Form& f) {
      auto& w = static_cast<shell::PortList&>(f);
      for (int i = 0; i < w.List1.listCount(); ++i)
        if (w.List1.List(i) == name) ui::input::clickItem(w.List1, i);
      ui::input::click(w.Command1[0]);
    });
  }
  std::string lockOf(const std::string& name) {
    return name + "=" + state().ThisComputerName + "\r\n";
  }
};

TEST_F(DestinationPicker, TheLockTakenForTheMoveGoesWhenTheMoveEnds) {
  startWith({"Growth.Equ", "Income.Equ"});
  selectFirst();
  pick("Income");
  {
    // The Income lock lasts as long as this object, so the block's end removes its line while
    // Growth, still open, keeps its own.
    shell::MoveDestination to = shell::ChooseMoveDestination(*sys);
    ASSERT_TRUE(to);
    EXPECT_EQ(to.name(), "Income");
    EXPECT_EQ(state().TargetPortfolio, "Income");
    EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + lockOf("Growth") + lockOf("Income"));
  }
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + lockOf("Growth"));
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(DestinationPicker, ALockThisComputerHeldBeforeIsKept) {
  startWith({"Growth.Equ", "Income.Equ"});
  selectFirst();
  // Puts the Income lock in place before the picker runs, so this choice is not what took it and
  // must not drop it.
  writeBytes(qel(), "[PFInUse]\r\n" + lockOf("Growth") + lockOf("Income"));
  pick("Income");
  shell::ChooseMoveDestination(*sys).release();
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + lockOf("Growth") + lockOf("Income"));
  EXPECT_TRUE(host.failures().empty());
}

TEST_F(DestinationPicker, WithOnlyTheOpenPortfolioOnlyCancelCloses) {
  startWith({"Growth.Equ"});
  selectFirst();
  host.onModal("PortList", [](ui::Form& f) {
    auto& w = static_cast<shell::PortList&>(f);
    EXPECT_FALSE(w.Command1[0].enabled());
    ui::input::clickItem(w.List1, 0);
    ui::input::click(w.Command1[1]);
  });
  // Cancelling gives a result that tests false, with no target set and the open portfolio's lock
  // untouched.
  EXPECT_FALSE(shell::ChooseMoveDestination(*sys));
  EXPECT_EQ(state().TargetPortfolio, "");
  EXPECT_EQ(readBytes(qel()), "[PFInUse]\r\n" + lockOf("Growth"));
  host.verifyDone();
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
