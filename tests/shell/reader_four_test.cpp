// The settings file "QEL.ini" behind another account's link: the lock removal window tells the
// refusal, never "There are no current locks".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ui/input.h"
#include "services/locks.h"
#include "shell/main_window.h"
#include "shell/pfselection.h"
#include "shell/remlocks.h"
#include "shell/shell_test_support.h"

namespace {

using shell_test::writeBytes;

// Plants a foreign link in the settings file's place, then checks the refusal twice: as the
// service's exception and as the window's message.
class ReaderFourLocks : public shell_test::ShellTest {};

TEST_F(ReaderFourLocks, ARefusedLookAtTheLocksIsToldNotCalledNoLocks) {
  startWith({"Growth.Equ"});
  ui::input::click(app.find<shell::PFSelection>()->Command1[4]);
  const std::string away = data() + "kept-settings.ini";
  // The file behind the link does list a lock, Other held by PC9, so an answer of no locks would
  // be untrue.
  writeBytes(away, "[PFInUse]\r\nOther=PC9\r\n");
  // symlink fails on a name already taken.
  std::filesystem::remove(qel());
  ASSERT_EQ(::symlink(away.c_str(), qel().c_str()), 0);
  // lchown changes the link's own owner, where chown would follow it to the target; this needs the
  // superuser.
  ASSERT_EQ(::lchown(qel().c_str(), 40041, 40041), 0);
  EXPECT_THROW(services::LockSectionLines(state()), std::exception);
  host.expectMessage(
      "There is a file access problem. Check paths in Folder Locations\r\nQEL.ini is a link "
      "another account made: it is not followed");
  ui::input::choose(app.form<shell::Main>().mnRemPortLocks);
  host.verifyDone();
  // The window must still open after the refusal.
  auto* w = app.find<shell::RemLocks>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Text1.text().find("no current locks"), std::string::npos) << w->Text1.text();
  EXPECT_EQ(app.mousePointer(), ui::vbDefault);
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
