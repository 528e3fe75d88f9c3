#pragma once
// Our own reader of MetaStock folders, behind the calls the price updates were written
// against (the maker's file library does not exist on this system). It only reads: nothing
// here ever writes into a MetaStock folder. Every count and offset taken from a file is
// checked against that file's size first, because these folders come from other programs
// and are often damaged: a damaged index or data file reads as fewer securities or no price,
// never as a fault of the program.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace marketvalues::metastock {

// ---- Decoding ----

// The four bytes of a Microsoft Binary Format single as stored; an exponent byte of 0 is 0
// whatever the other bytes hold. The result is exact.
double MbfValue(std::string_view fourBytes);

// A stored YYMMDD number (years from 2000 have three digits) as YYYYMMDD; 0 for a value that
// is no date at all (negative, fractional or beyond any calendar), so junk never matches.
std::int32_t DateFromYymmdd(double yymmdd);

// The columns a data record holds, by the bitset of the indexes.
inline constexpr std::uint8_t kDate = 0x01, kHigh = 0x02, kLow = 0x04, kClose = 0x08,
                              kVolume = 0x10, kOpen = 0x20, kOpenInterest = 0x40, kTime = 0x80;

// The bitset of a folder whose index gives only the column count and the period: a daily
// record has the lowest `count` bits, an intraday one the time bit and the lowest count - 1.
// A count outside 5 to 8 reads as 7, the common case.
std::uint8_t BitsetFromCount(int count, char period);

// Byte offset of `column` in a record of `bitset`, or -1 when the record lacks it.
int ColumnOffset(std::uint8_t bitset, std::uint8_t column);

// ---- One folder's securities ----

struct Security {
  std::string symbol;  // at most 14 characters, letter case as stored
  std::string name;    // at most 45 characters
  int fileNumber = 0;  // F<n>.DAT up to 255, F<n>.MWD from 256
  std::uint8_t bitset = 0x7F;
  std::string dataPath;  // the data file as found on disk, empty when it is missing
};

struct FolderIndex {
  bool found = false;  // the folder holds a MASTER
  std::vector<Security> securities;
};

// The securities of the folder, MASTER order then XMASTER order; one entry per file number.
FolderIndex ReadFolder(std::string_view folder);

// The close and the other columns of the last record dated between the two dates
// (YYYYMMDD, both included) of the data file; found false when there is none, or the file is
// missing or damaged.
struct PriceRecord {
  bool found = false;
  std::int32_t date = 0, time = 0;
  float open = 0, high = 0, low = 0, close = 0, volume = 0, openInterest = 0;
};
PriceRecord ReadRecordByDates(const Security& security, std::int32_t start, std::int32_t end);

// ---- The library calls ----

// What the callers read of a security; `TotalSize` keeps the size the callers set.
struct SecurityInfo {
  std::int32_t TotalSize = 148;
  std::int32_t Handle = 0;
  std::string Name;
  std::string Symbol;
};

struct DateTimePair {
  std::int32_t Date = 0;  // YYYYMMDD
  std::int32_t Time = 0;
};

inline constexpr int kNotInitialised = -400;
inline constexpr int kFailed = -1;

class Library {
 public:
  int MSFL1_GetMSFLState() const { return initialised_ ? 0 : kNotInitialised; }
  int MSFL1_Initialize(std::string_view app, std::string_view user, int version);
  int MSFL1_Shutdown();
  // Succeeds with 0 and the lowest free number from 1 to 255 in `dirNumber`; on failure
  // answers a negative value and leaves `dirNumber` as it was.
  int MSFL1_OpenDirectory(std::string_view path, int& dirNumber, int options);
  int MSFL1_CloseDirectory(int dirNumber);
  int MSFL1_GetSecurityCount(int dirNumber, std::int64_t& count) const;
  int MSFL1_GetFirstSecurityInfo(int dirNumber, SecurityInfo& info) const;
  int MSFL1_GetNextSecurityInfo(std::int32_t handle, SecurityInfo& info) const;
  int MSFL1_LockSecurity(std::int32_t, int) const { return 0; }
  int MSFL1_UnlockSecurity(std::int32_t) const { return 0; }
  // Fills `record` from the last record between the two dates and sets `count` to 1; a
  // negative answer and `count` 0 when there is none.
  int MSFL2_ReadMultipleRecsByDates(std::int32_t handle, PriceRecord& record,
                                    const DateTimePair& start, const DateTimePair& end,
                                    std::int32_t& count, int options) const;

 private:
  struct Directory {
    std::vector<Security> securities;
    std::map<int, std::size_t> byFileNumber;
  };
  const Security* find(std::int32_t handle, std::size_t* position = nullptr) const;
  void fill(int dirNumber, const Security& s, SecurityInfo& info) const;

  bool initialised_ = false;
  std::map<int, Directory> open_;
};

}  // namespace marketvalues::metastock
