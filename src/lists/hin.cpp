#include "lists/hin.h"

#include "core/state.h"
#include "lists/text_items.h"
#include "platform/files/fileops.h"

namespace lists {

std::string HinFilePath(const core::State& state) {
  return state.PortfolioDataFolder + state.HinFileName;
}

bool ReadHinFile(const std::string& path, HinSlots& slots) {
  if (!files::fileHasData(path)) return false;
  const auto lines = readLines(path);
  for (std::size_t k = 0; k < lines.size() && k < slots.size(); ++k) {
    const auto items = lineItems(lines[k], 2);
    slots[k] = {items[0], items[1]};
  }
  return true;
}

std::string HinFileBytes(const HinSlots& slots) {
  std::string bytes;
  for (const auto& pair : slots)
    bytes += withoutSeparators(pair.hin) + "," + withoutSeparators(pair.brokerCode) + "\r\n";
  return bytes;
}

void WriteHinFile(const std::string& path, const HinSlots& slots) {
  files::writeFileAtomic(path, HinFileBytes(slots));
}

}  // namespace lists
