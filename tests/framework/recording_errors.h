#pragma once
// An error reporter that keeps what it was asked to show, for the report tests.
#include <string>
#include <vector>

#include "core/errors.h"

namespace reports_test {

class RecordingErrors : public core::ErrorHost {
 public:
  // "title: text" of each message, in order.
  void showMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title + ": " + text);
  }
  std::vector<std::string> messages;
};

}  // namespace reports_test
