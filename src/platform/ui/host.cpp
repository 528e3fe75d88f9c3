/*
 * Maps a message box style to its answers, and answers to names and back; the Escape rule and the
 * name lookup reuse these two tables.
 */
#include "platform/ui/host.h"

#include <cctype>

namespace ui {

std::vector<int> msgBoxAnswers(int style) {
  // Icon and default-button bits are masked off: 36 (vbQuestion + vbYesNo) leaves 4, so Yes and
  // No.
  switch (msgBoxButtons(style)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    // Also takes 6 and 7, which the mask lets through.
    default: return {vbOK};
  }
}

int msgBoxEscapeAnswer(int style) {
  const std::vector<int> all = msgBoxAnswers(style);
  for (int a : all)
    if (a == vbCancel) return a;
  return all.size() == 1 ? all.front() : 0;
}

const char* msgBoxAnswerName(int answer) {
  switch (answer) {
    case vbOK: return "OK";
    case vbCancel: return "Cancel";
    case vbAbort: return "Abort";
    case vbRetry: return "Retry";
    case vbIgnore: return "Ignore";
    case vbYes: return "Yes";
    case vbNo: return "No";
    default: return "?";
  }
}

int msgBoxAnswerOf(const std::string& name) {
  std::string n;
  // Without the cast, a negative char would make tolower undefined.
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Relies on the answers running unbroken from vbOK to vbNo.
  for (int a = vbOK; a <= vbNo; ++a) {
    std::string known;
    for (const char* p = msgBoxAnswerName(a); *p; ++p)
      known += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (n == known) return a;
  }
  return 0;
}

}  // namespace ui
