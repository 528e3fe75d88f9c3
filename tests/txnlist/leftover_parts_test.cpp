// The adjustments log stored in other letters than the portfolio's name gives it: printed and
// shown as the log it is, never taken for no log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/core_test_support.h"
#include "core/state.h"
#include "framework/print_dialog.h"
#include "framework/windows.h"
#include "platform/ui/input.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "shell/shell_test_support.h"
#include "txnlist/adjustments_log.h"
#include "txnlist/adjustments_log_desk.h"

namespace {

// Stores an adjustments log under an upper-case file name, then runs the print and show routines
// on it in turn. The recorded printer output and the path handed to the host tell whether both
// found that file.
class LogInOtherLetters : public txnlist_test::AdjustmentsLogDesk {
 protected:
  void SetUp() override {
    AdjustmentsLogDesk::SetUp();
    state().Font2Size = "9";
  }
};

TEST_F(LogInOtherLetters, ItIsPrintedAndShown) {
  files_test::writeBytes(state().PortfolioDataFolder + "GROWTH.ADJ", "Bonus issue\r\n");
  // Set before the print call, because the dialog comes up inside it; the click on Command1
  // answers it.
  host.onModal("PrintZerb",
               [](ui::Form& f) { ui::input::click(static_cast<reports::PrintZerb&>(f).Command1); });
  txnlist::PrintAdjustments(*sys);
  host.verifyDone();
  ASSERT_EQ(device->docs.size(), 1u);
  std::string printed;
  // Each recorded text is followed by a bar, so a log drawn one character at a time reads "B|o|n|"
  // and so on.
  for (const auto& t : device->docs[0].pages.at(0).texts) printed += t.text + "|";
  EXPECT_EQ(printed.find("There are no adjustments"), std::string::npos) << printed;
  EXPECT_NE(printed.find("B|o|n|u|s| |i|s|s|u|e|"), std::string::npos) << printed;
  txnlist::ShowAdjustments(*sys);
  ASSERT_EQ(host.documents().size(), 1u);
  // The path must carry the stored file's own letters.
  EXPECT_EQ(host.documents()[0], state().PortfolioDataFolder + "GROWTH.ADJ");
  EXPECT_TRUE(host.failures().empty());
}

}  // namespace
