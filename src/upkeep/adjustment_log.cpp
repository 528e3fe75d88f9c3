/*
 * Turns log text into lines and lines back into CR LF text, which the save hands over as one
 * whole.
 */
#include "upkeep/adjustment_log.h"

#include "core/filetests.h"
#include "platform/files/fileops.h"

namespace upkeep {

std::vector<std::string> LogLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // A final line feed adds no empty last line: the next start equals the size and the loop ends.
    at = end + 1;
  }
  return lines;
}

std::vector<std::string> ReadAdjustmentLog(const std::string& path) {
  return LogLines(core::ReadIfPresent(path));
}

void SaveAdjustmentLog(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  files::writeFileAtomic(path, text);
}

}  // namespace upkeep
