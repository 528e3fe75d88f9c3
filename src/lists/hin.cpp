#include "lists/hin.h"

#include "core/filetests.h"
#include "core/state.h"
#include "lists/text_items.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace lists {

namespace {

// A value as its line takes it: no comma or line break, which would split the line, and no
// double quote where the reader would take it to open a quoted item. A quote inside a value is
// kept, as the reader keeps it.
std::string lineValue(std::string_view text) {
  std::string out;
  bool opening = true;
  for (char c : text) {
    if (c == ',' || c == '\r' || c == '\n' || (c == '"' && opening)) continue;
    if (c != ' ' && c != '\t') opening = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string HinFilePath(const core::State& state) {
  return state.PortfolioDataFolder + state.HinFileName;
}

namespace {
// The list as core::ReadIfPresent reads it, where a data folder that is not there (moved away by
// a writer of its parent, a drive gone) is no missing list: it fails naming the folder, never
// shown as a portfolio without entries.
std::string ReadIfFolderThere(const std::string& path) {
  if (files::fileIsThere(path) || files::folderExists(path)) return files::readFile(path);
  const auto slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !files::folderExists(path.substr(0, slash + 1)))
    throw rt::Error(rt::Error::PathNotFound,
                    "Path not found: the folder " + path.substr(0, slash) + " is not there");
  return {};
}
}  // namespace

bool ReadHinFile(const std::string& path, HinSlots& slots) {
  // No file name (no portfolio's list named): no pairs.
  if (path.empty() || path.back() == '/') return false;
  const std::string bytes = ReadIfFolderThere(path);
  if (bytes.empty()) return false;
  const auto lines = splitLines(bytes);
  for (std::size_t k = 0; k < lines.size() && k < slots.size(); ++k) {
    const auto items = lineItems(lines[k], 2);
    slots[k] = {items[0], items[1]};
  }
  return true;
}

std::string HinFileBytes(const HinSlots& slots) {
  const auto blank = [](const HinPair& p) {
    return rt::trim(p.hin).empty() && rt::trim(p.brokerCode).empty();
  };
  std::size_t used = slots.size();
  while (used > 0 && blank(slots[used - 1])) --used;
  std::string bytes;
  for (std::size_t k = 0; k < used; ++k)
    bytes += lineValue(slots[k].hin) + "," + lineValue(slots[k].brokerCode) + "\r\n";
  return bytes;
}

void WriteHinFile(const std::string& path, const HinSlots& slots) {
  files::writeFileAtomic(path, HinFileBytes(slots));
}

}  // namespace lists
