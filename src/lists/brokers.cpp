#include "lists/brokers.h"

#include "core/state.h"
#include "lists/text_items.h"
#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"

namespace lists {

namespace {

std::string keyOf(std::string_view code) { return rt::upper(rt::trim(code)); }

BrokerDetails trimmed(const BrokerDetails& d) {
  return {rt::trim(d.advisor), rt::trim(d.phone), rt::trim(d.company),
          rt::trim(d.street),  rt::trim(d.city),  rt::trim(d.code)};
}

std::vector<BrokerDetails> brokersOf(std::string_view text) {
  std::vector<BrokerDetails> brokers;
  for (const auto& line : splitLines(text)) {
    if (line.empty()) continue;
    auto f = lineItems(line, 6);
    brokers.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
  }
  return brokers;
}

}  // namespace

std::string BrokersFilePath(const core::State& state) { return state.SystemFolder + "brokers.dat"; }

std::vector<BrokerDetails> ReadBrokers(const std::string& path) {
  try {
    return brokersOf(files::readFile(path));
  } catch (...) {
    return {};
  }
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
    if (!line.empty() || f != &d.advisor) line += ",";
    line += withoutSeparators(*f);
  }
  return line;
}

void SaveBroker(const std::string& path, const BrokerDetails& details) {
  const BrokerDetails record = trimmed(details);
  const std::string key = keyOf(record.code);
  // A file that is there but cannot be read stops the save: writing over it would lose it.
  const std::string old = files::fileExists(path) ? files::readFile(path) : std::string();
  std::string bytes;
  bool replaced = false;
  for (const auto& b : brokersOf(old)) {
    if (keyOf(b.code) != key) {
      bytes += BrokerLine(b) + "\r\n";
    } else if (!replaced) {
      bytes += BrokerLine(record) + "\r\n";
      replaced = true;
    }
  }
  if (!replaced) {
    // A new key goes after the lines as they stand.
    bytes = old;
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    bytes += BrokerLine(record) + "\r\n";
  }
  files::writeFileAtomic(path, bytes);
}

}  // namespace lists
