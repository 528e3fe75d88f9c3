#include "core/portfolio_check.h"

#include <cstdint>
#include <string_view>

#include "core/file_number.h"
#include "core/lookups.h"
#include "core/records.h"
#include "platform/files/fileops.h"
#include "platform/runtime/parse.h"
#include "platform/runtime/strings.h"

namespace core {

namespace {

// Where a trading record keeps its code and its class (32-bit little endian); only these
// bytes are touched, so every other byte of the file stays as it was written.
constexpr std::size_t kCodeOffset = TradingRecord::kCodeField.offset;
constexpr std::size_t kCodeLength = TradingRecord::kCodeField.width;
constexpr std::size_t kClassOffset = 236;

std::int32_t classAt(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

void putClass(std::string& bytes, std::size_t at, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

int ListedClass(const State& state, ClassCheck& run, const std::string& code) {
  const std::string key = rt::upper(rt::trim(code));
  auto it = run.known.find(key);
  if (it != run.known.end()) return it->second;
  if (!run.codes) run.codes.emplace(state);
  const std::string text = run.codes->IndustryClass(key);
  // The list is shared: a class no parcel can hold is no class, as one that is no number.
  const int cls = rt::isNumeric(text)
                      ? static_cast<int>(FieldNumber(text, NumberField::Long).value_or(0))
                      : 0;
  run.known.emplace(key, cls);
  return cls;
}

std::optional<std::string> IndustryClassesSet(const State& state, ClassCheck& run,
                                              const std::string& path) {
  std::string bytes = files::readFile(path);
  const std::size_t length = TradingRecord::kLength;
  const std::size_t count = bytes.size() / length;
  bool changed = false;
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t base = n * length;
    const std::string code = rt::trim(
        std::string_view(bytes).substr(base + kCodeOffset, kCodeLength));
    if (!code.empty()) run.lastClass = ListedClass(state, run, code);
    if (classAt(bytes, base + kClassOffset) != run.lastClass) {
      putClass(bytes, base + kClassOffset, run.lastClass);
      changed = true;
    }
  }
  if (!changed) return std::nullopt;
  return bytes;
}

bool SetIndustryClasses(const State& state, ClassCheck& run, const std::string& path) {
  const auto bytes = IndustryClassesSet(state, run, path);
  if (bytes) files::writeFileAtomic(path, *bytes);
  return bytes.has_value();
}

}  // namespace core
