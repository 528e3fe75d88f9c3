#include "lists/text_items.h"

#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"

namespace lists {

std::vector<std::string> lineItems(std::string_view line, std::size_t count) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  while (items.size() < count && pos <= line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::string item;
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        item = line.substr(pos + 1);
        pos = line.size();
      } else {
        item = line.substr(pos + 1, close - pos - 1);
        pos = close + 1;
      }
      const std::size_t comma = line.find(',', pos);
      pos = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
    } else {
      const std::size_t comma = line.find(',', pos);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      item = line.substr(pos, end - pos);
      pos = end + 1;
    }
    items.push_back(rt::trim(item));
  }
  items.resize(count);
  return items;
}

std::vector<std::string> readLines(const std::string& path) {
  try {
    return splitLines(files::readFile(path));
  } catch (...) {
    return {};
  }
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string withoutSeparators(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ',' && c != '"' && c != '\r' && c != '\n') out += c;
  return out;
}

}  // namespace lists
