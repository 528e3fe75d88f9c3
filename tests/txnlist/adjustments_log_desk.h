#pragma once
// The system booted with the framework's windows, Growth's adjustments log named and a printer
// that records what it is sent.
#include <memory>

#include "core/state.h"
#include "framework/windows.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "shell/shell_test_support.h"

namespace txnlist_test {

class AdjustmentsLogDesk : public shell_test::ShellTest {
 protected:
  std::shared_ptr<ui::RecordingPrinter> device = std::make_shared<ui::RecordingPrinter>();
  void SetUp() override {
    start();
    reports::DefineFrameworkWindows(*sys);
    ui::printer().setDevice(device);
    state().CurrentPortfolio = "Growth";
    state().AdjustmentFileName = "Growth.Adj";
    state().Font2Name = "Arial";
    state().MarginRight = 1;
    state().MarginBottom = 1;
    state().NoPrinter = false;
  }
  void TearDown() override { ui::printer().setDevice(nullptr); }
};

}  // namespace txnlist_test
