#pragma once
// The brokers file "brokers.dat" in the program folder: one line a broker, six fields
// separated by commas, unquoted, CR LF: advisor, phone, company, street, city state postcode,
// and the broker's participant identification number or code, which is the key. Keys are
// compared trimmed and without regard to case; where a key stands twice the first line counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// SystemFolder followed by "brokers.dat".
std::string BrokersFilePath(const core::State& state);

// Every line of the file as six trimmed fields (a short line has empty fields at its end,
// an empty line is no broker). A missing or unreadable file has no brokers.
std::vector<BrokerDetails> ReadBrokers(const std::string& path);

// The first broker whose key equals `code` (both trimmed, without regard to case).
std::optional<BrokerDetails> FindBroker(const std::string& path, std::string_view code);

// One line of the file: the six fields joined by commas (each without commas, quotes and line
// breaks), no line end.
std::string BrokerLine(const BrokerDetails& details);

// Stores the details (each field trimmed) under their key (`details.code`, which must not be
// blank): the first line with that key is replaced and any later one with it left out, the
// other lines keep their order (written back from their fields as read); a key not on file is
// added at the end. The file is replaced atomically, so a failure leaves the old one whole;
// failures throw rt::Error.
void SaveBroker(const std::string& path, const BrokerDetails& details);

}  // namespace lists
