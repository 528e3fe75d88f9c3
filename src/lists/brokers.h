#pragma once
// The brokers file "brokers.dat" in the program folder: one line a broker, six fields
// separated by commas, unquoted, CR LF: advisor, phone, company, street, city state postcode,
// and the broker's participant identification number or code, which is the key. Keys are
// compared trimmed and without regard to case; where a key stands twice the first line counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/damage.h"
#include "core/shared_save.h"

namespace core {
struct State;
}

namespace lists {

struct BrokerDetails {
  std::string advisor;
  std::string phone;
  std::string company;
  std::string street;
  std::string city;
  std::string code;
  bool operator==(const BrokerDetails&) const = default;
};

// The brokers list's file in SystemFolder (core::SharedList::Brokers).
std::string BrokersFilePath(const core::State& state);

// Every line of the file as six trimmed fields (a short line has empty fields at its end,
// an empty line is no broker). A missing file has no brokers; one that cannot be read throws
// rt::Error, never read as a list of none.
std::vector<BrokerDetails> ReadBrokers(const std::string& path);

// A line the program can read but could not write back as it stands: one holding a double
// quotation mark (a quoted field, or a quote never closed, whose commas the reader takes into
// one field) or more than six fields. Such a line is named and written back as it was read
// unless the person changes or deletes its broker.
bool SoundBrokerLine(std::string_view line);
inline constexpr const char* kBrokerLineDamage = "a line that cannot be read as its six fields";

// The file as the brokers list reads it: every broker as ReadBrokers gives it, the damaged
// lines named (by line number) and kept with their text, and what was read, for the save's
// comparison. Failures throw rt::Error (a missing file has no brokers).
struct BrokersFile {
  std::vector<BrokerDetails> brokers;
  std::vector<core::Damage> damaged;
  // Each damaged line: the broker it gave (an index into brokers) and the line as it stands.
  struct Kept {
    std::size_t broker = 0;
    std::string line;
  };
  std::vector<Kept> kept;
  core::AsRead asRead;
};
BrokersFile ReadBrokersFile(const std::string& path);
BrokersFile BrokersOf(std::string_view text);

// The first broker whose key equals `code` (both trimmed, without regard to case).
std::optional<BrokerDetails> FindBroker(const std::string& path, std::string_view code);

// One line of the file: the six fields joined by commas (each without commas, quotes and line
// breaks), no line end.
std::string BrokerLine(const BrokerDetails& details);

// Stores the details (each field trimmed) under their key (`details.code`, which must not be
// blank): the first line with that key is replaced and any later one with it left out, the
// other lines keep their order (written back from their fields as read); a key not on file is
// added at the end. The file is replaced atomically, so a failure leaves the old one whole;
// failures throw rt::Error. A damaged line is written back as it was. The file is read and
// written under its lock (core::SharedList), so another copy's save is never lost.
void SaveBroker(const core::State& state, const BrokerDetails& details);

}  // namespace lists
