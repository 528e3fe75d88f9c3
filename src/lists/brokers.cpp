/*
 * Reads the brokers file into records and writes one record back without harming the other lines.
 * BrokersOf does the parsing for both reading and saving, and sets aside the text of each line
 * that its fields could not reproduce. SaveBroker rebuilds the file from those records, using the
 * text set aside where there is one.
 */
#include "lists/brokers.h"

#include "core/filetests.h"
#include "core/shared_lists.h"
#include "core/state.h"
#include "lists/text_items.h"
#include "platform/files/fileops.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"

namespace lists {

namespace {

std::string keyOf(std::string_view code) { return rt::upper(rt::trim(code)); }

BrokerDetails trimmed(const BrokerDetails& d) {
  return {rt::trim(d.advisor), rt::trim(d.phone), rt::trim(d.company),
          rt::trim(d.street),  rt::trim(d.city),  rt::trim(d.code)};
}

}  // namespace

bool SoundBrokerLine(std::string_view line) {
  if (line.find('"') != std::string_view::npos) return false;
  std::size_t commas = 0;
  for (const char c : line) commas += c == ',';
  // Five commas make six fields. A shorter line is sound too.
  return commas <= 5;
}

BrokersFile BrokersOf(std::string_view text) {
  BrokersFile file;
  std::int64_t number = 0;
  for (const auto& line : splitLines(text)) {
    ++number;
    if (line.empty()) continue;
    auto f = lineItems(line, 6);
    file.brokers.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    if (SoundBrokerLine(line)) continue;
    core::NoteDamage(file.damaged, number, kBrokerLineDamage);
    file.kept.push_back({file.brokers.size() - 1, line});
  }
  return file;
}

BrokersFile ReadBrokersFile(const std::string& path) {
  core::AsRead read;
  const std::string text = core::ReadShared(path, read);
  BrokersFile file = BrokersOf(text);
  file.asRead = read;
  return file;
}

std::string BrokersFilePath(const core::State& state) {
  return core::SharedList::Brokers(state).path();
}

std::vector<BrokerDetails> ReadBrokers(const std::string& path) {
  return BrokersOf(core::ReadIfPresent(path)).brokers;
}

std::optional<BrokerDetails> FindBroker(const std::string& path, std::string_view code) {
  const std::string key = keyOf(code);
  for (auto& b : ReadBrokers(path))
    if (keyOf(b.code) == key) return b;
  return std::nullopt;
}

std::string BrokerLine(const BrokerDetails& d) {
  std::string line;
  for (const std::string* f : {&d.advisor, &d.phone, &d.company, &d.street, &d.city, &d.code}) {
    // The pointer test keeps the fields in place when the first ones are empty: with no advisor
    // the line is still empty at the phone, yet needs its comma.
    if (!line.empty() || f != &d.advisor) line += ",";
    line += withoutSeparators(*f);
  }
  return line;
}

void SaveBroker(const core::State& state, const BrokerDetails& details) {
  const BrokerDetails record = trimmed(details);
  const std::string key = keyOf(record.code);
  // A file that is there but cannot be read stops the save: writing over it would lose it.
  core::SharedList::Brokers(state).update([&](std::string& bytes) {
    const std::string old = std::move(bytes);
    const BrokersFile file = BrokersOf(old);
    bytes.clear();
    bool replaced = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < file.brokers.size(); ++i) {
      const BrokerDetails& b = file.brokers[i];
      const std::string* asRead = nullptr;
      // The kept lines are in broker order, so one cursor is enough: with damage at brokers 2 and
      // 5 it waits at 2, then at 5.
      if (kept < file.kept.size() && file.kept[kept].broker == i) asRead = &file.kept[kept].line;
      if (keyOf(b.code) != key) {
        bytes += (asRead ? *asRead : BrokerLine(b)) + "\r\n";
      } else if (!replaced) {
        bytes += BrokerLine(record) + "\r\n";
        replaced = true;
      }
      // Moves on even when the damaged line was replaced or left out; otherwise the cursor would
      // stick and later damaged lines would be rewritten from their fields.
      if (asRead) ++kept;
    }
    if (!replaced) {
      // A new key goes after the lines as they stand.
      bytes = old;
      // Without a line end here the new broker would run on from the last one.
      if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
      bytes += BrokerLine(record) + "\r\n";
    }
    return true;
  });
}

}  // namespace lists
