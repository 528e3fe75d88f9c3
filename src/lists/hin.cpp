#include "lists/hin.h"

#include "core/filetests.h"
#include "core/state.h"
#include "lists/text_items.h"
#include "platform/files/fileops.h"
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

bool ReadHinFile(const std::string& path, HinSlots& slots) {
  // No file name (no portfolio's list named): no pairs.
  if (path.empty() || path.back() == '/') return false;
  const std::string bytes = core::ReadIfPresent(path);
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
