#pragma once
// A recording printer that fails as the second page of a printout starts.
#include "platform/runtime/error.h"
#include "platform/ui/printer_recording.h"

namespace marketvalues_test {

class FailingPrinter : public ui::RecordingPrinter {
 public:
  void beginPage(int orientation, int paperSize) override {
    if (++pagesBegun_ == 2) throw rt::Error(482, "Printer error");
    RecordingPrinter::beginPage(orientation, paperSize);
  }

 private:
  int pagesBegun_ = 0;
};

}  // namespace marketvalues_test
