#pragma once
// A recording printer that reads the main window's status panel as each document ends: what a
// listing tells the person there while it prints, and that no progress box stands beside it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/printer.h"
#include "platform/ui/printer_recording.h"
#include "services/system.h"
#include "services/tasks.h"

namespace framework_test {

class PanelWhilePrinting : public ui::RecordingPrinter {
 public:
  // Installs itself as the printer and sets the panel's own text to `caption`.
  static std::shared_ptr<PanelWhilePrinting> install(services::System& sys,
                                                     const std::string& caption) {
    auto device = std::make_shared<PanelWhilePrinting>(sys);
    device->panel().setCaption(caption);
    ui::printer().setDevice(device);
    return device;
  }
  explicit PanelWhilePrinting(services::System& sys) : sys_(sys) {}

  ui::StatusPanel& panel() {
    return static_cast<ui::StatusPanel&>(*sys_.frame().window().control("SSPanel1"));
  }
  // The panel's text at the end of each document printed.
  std::vector<std::string> seen;

  void endDoc() override {
    seen.push_back(panel().caption());
    EXPECT_EQ(sys_.app.find("TaskBox"), nullptr);
    RecordingPrinter::endDoc();
  }

 private:
  services::System& sys_;
};

}  // namespace framework_test
