/*
 * Decodes the index and price files of a MetaStock folder from their bytes and offers them through
 * numbered calls. ReadFolder joins up to three index files into one list of securities, each with
 * its column bitset and the path of its data file; ReadRecordByDates needs just those two to find
 * a price. Library keeps the opened folders in `open_` and hands out handles made of folder number
 * and file number. MSFL1_Initialize must come before MSFL1_OpenDirectory, and a handle works only
 * while its folder is open.
 */
#include "marketvalues/metastock_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <unordered_map>

#include "platform/files/fileops.h"
#include "platform/runtime/strings.h"

namespace marketvalues::metastock {

namespace {

// Unsigned, so a byte above 127 does not turn negative. The position is not checked here: callers
// test the size first.
std::uint8_t byteAt(std::string_view b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

// Low byte first: the bytes 0x2C 0x01 give 44 + 256 = 300.
unsigned u16At(std::string_view b, std::size_t at) {
  return byteAt(b, at) | (unsigned{byteAt(b, at + 1)} << 8);
}

// Text fields end at their first NUL (what follows may be junk) and lose trailing blanks.
std::string field(std::string_view b, std::size_t at, std::size_t width, std::size_t keep) {
  std::string_view s = b.substr(at, width);
  // Without a NUL, find answers npos and the full width is kept.
  s = s.substr(0, s.find('\0'));
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s.substr(0, keep));
}

// A copy from Windows may spell the names in any case; a name in capitals wins over another
// spelling of it, which only Linux can hold side by side.
class FolderFiles {
 public:
  explicit FolderFiles(std::string_view folder) : folder_(folder) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
    for (auto& name : files::listFiles(folder_)) {
      auto key = rt::upper(name);
      auto [it, added] = byUpper_.try_emplace(key, name);
      if (!added && name == key) it->second = name;
    }
  }
  // The path of the file, empty when the folder has none of that name.
  std::string find(std::string_view upperName) const {
    auto it = byUpper_.find(std::string(upperName));
    return it == byUpper_.end() ? std::string() : folder_ + it->second;
  }
  // The bytes of the file, empty when it is missing or unreadable.
  std::string read(std::string_view upperName) const {
    auto path = find(upperName);
    if (path.empty()) return {};
    try {
      return files::readFile(path);
    } catch (const std::exception&) {
      return {};
    }
  }

 private:
  std::string folder_;
  std::unordered_map<std::string, std::string> byUpper_;
};

// How many records of `length` a file holds after its header record, as the header count
// says but never more than its size allows.
std::size_t recordsHeld(std::size_t headerCount, std::size_t fileSize, std::size_t length) {
  // The header fills one record's space, hence the minus one: 530 bytes at length 53 make 10 slots
  // and 9 records, even if the header claims 200. `length` must not be 0.
  const std::size_t bySize = fileSize / length;
  return std::min(headerCount, bySize == 0 ? 0 : bySize - 1);
}

// Without a date a record cannot be matched, and without a close it has no price to give.
bool bitsetUsable(std::uint8_t bitset) { return (bitset & kDate) && (bitset & kClose); }

// In capitals, because FolderFiles looks names up by their upper-case form.
std::string dataFileName(int fileNumber) {
  return "F" + std::to_string(fileNumber) + (fileNumber <= 255 ? ".DAT" : ".MWD");
}

struct Emaster {
  int count = 0;
  std::uint8_t bitset = 0;
  char period = 'D';
  std::string symbol, name;
};

}  // namespace

// The top bit of the third byte is the sign; its place in the mantissa belongs to a leading 1 that
// is not stored, added back as 0x800000. For 00 00 A0 84 the mantissa is 0xA00000 and the exponent
// 132 - 152 = -20, which makes 10, negated to -10.
double MbfValue(std::string_view b) {
  if (b.size() < 4 || byteAt(b, 3) == 0) return 0;
  const std::uint32_t m = byteAt(b, 0) | (std::uint32_t{byteAt(b, 1)} << 8) |
                          (std::uint32_t{byteAt(b, 2) & 0x7Fu} << 16);
  const double v = std::ldexp(static_cast<double>(m + 0x800000u), int{byteAt(b, 3)} - 152);
  return (byteAt(b, 2) & 0x80) ? -v : v;
}

std::int32_t DateFromYymmdd(double yymmdd) {
  // Written as a negated range so that NaN is refused too, and the cast below stays in range.
  // Month and day are not checked. 991231 becomes 19991231 and 1050317 becomes 20050317.
  if (!(yymmdd > 0 && yymmdd < 10000000) || yymmdd != std::floor(yymmdd)) return 0;
  return static_cast<std::int32_t>(yymmdd) + 19000000;
}

// Seven daily columns give 0x7F, six intraday ones 0x80 | 0x1F = 0x9F. The result has the date and
// close bits for any input, so it passes bitsetUsable.
std::uint8_t BitsetFromCount(int count, char period) {
  if (count < 5 || count > 8) count = 7;
  if (count == 8) return 0xFF;
  if (period == 'I' || period == 'i')
    return static_cast<std::uint8_t>(kTime | ((1u << (count - 1)) - 1));
  return static_cast<std::uint8_t>((1u << count) - 1);
}

int ColumnOffset(std::uint8_t bitset, std::uint8_t column) {
  // Columns lie in this order, not in the order of their bits. Each one present before the wanted
  // column adds 4 bytes: the close is at 16 for 0x7F, but at 12 for 0x1F, which has no open.
  static constexpr std::uint8_t kRecordOrder[] = {kDate, kTime,  kOpen,   kHigh,
                                                  kLow,  kClose, kVolume, kOpenInterest};
  if (!(bitset & column)) return -1;
  int offset = 0;
  for (auto c : kRecordOrder) {
    if (c == column) return offset;
    if (bitset & c) offset += 4;
  }
  return -1;
}

FolderIndex ReadFolder(std::string_view folder) {
  FolderIndex index;
  const FolderFiles files(folder);
  // Presence alone decides: a MASTER that exists but cannot be read still counts as found, and the
  // EMASTER entries then stand in for it.
  if (files.find("MASTER").empty()) return index;
  index.found = true;

  std::map<int, Emaster> emaster;  // the first record of each file number
  std::vector<int> emasterOrder;
  const std::string e = files.read("EMASTER");
  if (e.size() >= 192) {
    const std::size_t n = recordsHeld(byteAt(e, 0), e.size(), 192);
    for (std::size_t r = 1; r <= n; ++r) {
      // Slot 0 is the header, so record r starts at 192 * r; recordsHeld keeps the slice inside
      // the file.
      const std::string_view rec = std::string_view(e).substr(192 * r, 192);
      const int number = byteAt(rec, 2);
      if (number == 0 || emaster.count(number)) continue;
      std::string name = field(rec, 139, 52, 45);
      // The shorter field serves only when the long one is empty.
      if (name.empty()) name = field(rec, 32, 16, 15);
      emaster[number] = {byteAt(rec, 6), byteAt(rec, 7), static_cast<char>(rec[60]),
                         field(rec, 11, 14, 14), std::move(name)};
      emasterOrder.push_back(number);
    }
  }

  std::map<int, bool> taken;
  // The first entry of a file number wins, so the order of the index passes below sets the
  // priority. A security without a data file is still listed, with an empty path.
  auto add = [&](Security s) {
    if (taken[s.fileNumber]) return;
    taken[s.fileNumber] = true;
    s.dataPath = files.find(dataFileName(s.fileNumber));
    index.securities.push_back(std::move(s));
  };
  auto bitsetOf = [](std::uint8_t stored, int count, char period) {
    // The stored bitset counts only if it has as many bits as the index has columns: 0x7F fits a
    // count of 7, but with a count of 6 a daily security gets 0x3F instead.
    const bool agrees = std::popcount(stored) == count && bitsetUsable(stored);
    return agrees ? stored : BitsetFromCount(count, period);
  };

  const std::string m = files.read("MASTER");
  const std::size_t masterCount = m.size() >= 53 ? recordsHeld(byteAt(m, 0), m.size(), 53) : 0;
  for (std::size_t r = 1; r <= masterCount; ++r) {
    const std::string_view rec = std::string_view(m).substr(53 * r, 53);
    Security s;
    s.fileNumber = byteAt(rec, 0);
    if (s.fileNumber == 0) continue;
    const int count = byteAt(rec, 4);
    const char period = rec[33];
    s.symbol = field(rec, 36, 14, 14);
    s.name = field(rec, 7, 16, 16);
    s.bitset = BitsetFromCount(count, period);
    // Symbol and column count stay those of MASTER; EMASTER gives the name, and the bitset where
    // it agrees with that count.
    if (auto it = emaster.find(s.fileNumber); it != emaster.end()) {
      s.name = it->second.name;
      s.bitset = bitsetOf(it->second.bitset, count, period);
    }
    add(std::move(s));
  }
  if (index.securities.empty()) {
    // Runs through `emasterOrder` because the map itself would give the securities sorted by file
    // number.
    for (int number : emasterOrder) {
      const Emaster& em = emaster[number];
      add({em.symbol, em.name, number, bitsetOf(em.bitset, em.count, em.period), {}});
    }
  }

  const std::string x = files.read("XMASTER");
  if (x.size() >= 150 && x.compare(0, 4, "\x5D\xFE\x58\x4D") == 0) {
    const std::size_t n = recordsHeld(u16At(x, 10), x.size(), 150);
    for (std::size_t r = 1; r <= n; ++r) {
      const std::string_view rec = std::string_view(x).substr(150 * r, 150);
      const int number = static_cast<int>(u16At(rec, 65));
      // Lower numbers are left to MASTER and EMASTER, which store them in one byte.
      if (number <= 255) continue;
      const std::uint8_t bitset = byteAt(rec, 70);
      add({field(rec, 1, 15, 14),
           field(rec, 16, 46, 45),
           number,
           bitsetUsable(bitset) ? bitset : std::uint8_t{0x7F},
           {}});
    }
  }
  return index;
}

PriceRecord ReadRecordByDates(const Security& security, std::int32_t start, std::int32_t end) {
  PriceRecord found;
  if (security.dataPath.empty()) return found;
  std::string bytes;
  try {
    bytes = files::readFile(security.dataPath);
  } catch (const std::exception&) {
    return found;
  }
  const std::uint8_t bits = security.bitset;
  const std::size_t length = 4 * static_cast<std::size_t>(std::popcount(bits));
  const int dateAt = ColumnOffset(bits, kDate);
  // A date column means at least one set bit, so `length` is 4 or more: the division in
  // recordsHeld and the header read below rely on it.
  if (dateAt < 0 || bytes.size() < length) return found;
  const std::size_t lastRec = u16At(bytes, 2);
  // The stored number includes the header: 11 means 10 records. With 0 the file size alone sets
  // the count.
  const std::size_t count = recordsHeld(lastRec == 0 ? bytes.size() : lastRec - 1, bytes.size(),
                                        length);
  const std::string_view all(bytes);
  auto column = [&](std::string_view rec, std::uint8_t c) -> double {
    const int at = ColumnOffset(bits, c);
    return at < 0 ? 0 : MbfValue(rec.substr(static_cast<std::size_t>(at), 4));
  };
  for (std::size_t r = 1; r <= count; ++r) {
    const std::string_view rec = all.substr(length * r, length);
    const std::int32_t date = DateFromYymmdd(
        MbfValue(rec.substr(static_cast<std::size_t>(dateAt), 4)));
    // No early exit: a later match overwrites an earlier one, so the last matching record in file
    // order wins, even if its date is not the latest.
    if (date == 0 || date < start || date > end) continue;
    found.found = true;
    found.date = date;
    // Clamped first, since casting a double outside the integer range is undefined.
    found.time = static_cast<std::int32_t>(std::clamp(column(rec, kTime), 0.0, 1e9));
    found.open = static_cast<float>(column(rec, kOpen));
    found.high = static_cast<float>(column(rec, kHigh));
    found.low = static_cast<float>(column(rec, kLow));
    found.close = static_cast<float>(column(rec, kClose));
    found.volume = static_cast<float>(column(rec, kVolume));
    found.openInterest = static_cast<float>(column(rec, kOpenInterest));
  }
  return found;
}

// ---- Library ----

int Library::MSFL1_Initialize(std::string_view, std::string_view, int) {
  initialised_ = true;
  return 0;
}

// Dropping the folders makes all earlier handles fail, since the lookups test `open_` and not
// `initialised_`.
int Library::MSFL1_Shutdown() {
  open_.clear();
  initialised_ = false;
  return 0;
}

int Library::MSFL1_OpenDirectory(std::string_view path, int& dirNumber, int) {
  if (!initialised_) return kNotInitialised;
  // Takes the first gap: with 1 and 3 open, the new folder becomes 2.
  int number = 1;
  while (open_.count(number)) ++number;
  if (number > 255) return kFailed;
  FolderIndex index = ReadFolder(path);
  if (!index.found) return kFailed;
  Directory dir;
  dir.securities = std::move(index.securities);
  // Positions stay valid because the list is not changed once the folder is open.
  for (std::size_t i = 0; i < dir.securities.size(); ++i)
    dir.byFileNumber[dir.securities[i].fileNumber] = i;
  open_[number] = std::move(dir);
  dirNumber = number;
  return 0;
}

// The number becomes free for the next folder opened, so handles from the closed one must not be
// kept.
int Library::MSFL1_CloseDirectory(int dirNumber) { return open_.erase(dirNumber) ? 0 : kFailed; }

int Library::MSFL1_GetSecurityCount(int dirNumber, std::int64_t& count) const {
  auto it = open_.find(dirNumber);
  if (it == open_.end()) return kFailed;
  count = static_cast<std::int64_t>(it->second.securities.size());
  return 0;
}

void Library::fill(int dirNumber, const Security& s, SecurityInfo& info) const {
  // Folder 2 and file 300 give 131372; dividing by 65536 yields 2 again and the remainder 300.
  // File numbers fit because the indexes store them in one or two bytes.
  info.Handle = dirNumber * 65536 + s.fileNumber;
  info.Name = s.name;
  info.Symbol = s.symbol;
}

int Library::MSFL1_GetFirstSecurityInfo(int dirNumber, SecurityInfo& info) const {
  auto it = open_.find(dirNumber);
  if (it == open_.end() || it->second.securities.empty()) return kFailed;
  fill(dirNumber, it->second.securities.front(), info);
  return 0;
}

// Takes a handle apart again. `position` is written only on success.
const Security* Library::find(std::int32_t handle, std::size_t* position) const {
  auto dir = open_.find(handle / 65536);
  if (handle < 0 || dir == open_.end()) return nullptr;
  auto at = dir->second.byFileNumber.find(handle % 65536);
  if (at == dir->second.byFileNumber.end()) return nullptr;
  if (position) *position = at->second;
  return &dir->second.securities[at->second];
}

// Goes on from the handle alone, with no cursor kept. An unknown handle and the end of the list
// both answer kFailed.
int Library::MSFL1_GetNextSecurityInfo(std::int32_t handle, SecurityInfo& info) const {
  std::size_t position = 0;
  if (!find(handle, &position)) return kFailed;
  const auto& list = open_.at(handle / 65536).securities;
  if (position + 1 >= list.size()) return kFailed;
  fill(handle / 65536, list[position + 1], info);
  return 0;
}

int Library::MSFL2_ReadMultipleRecsByDates(std::int32_t handle, PriceRecord& record,
                                           const DateTimePair& start, const DateTimePair& end,
                                           std::int32_t& count, int) const {
  count = 0;
  const Security* s = find(handle);
  if (!s) return kFailed;
  // Only the dates select; the times of the pairs are not used. The data file is read anew on each
  // call, and `record` is left untouched on failure.
  PriceRecord r = ReadRecordByDates(*s, start.Date, end.Date);
  if (!r.found) return kFailed;
  record = r;
  count = 1;
  return 0;
}

}  // namespace marketvalues::metastock
