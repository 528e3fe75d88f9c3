#pragma once
// A file of fixed-length records, numbered from 1: record n starts at byte (n - 1) x length,
// the count is the file length divided by the record length (rounded down), and a new
// record goes at count + 1. Records are whole byte strings of exactly the record length,
// built and read with ByteWriter / ByteReader.
//
// A file whose length is not a whole multiple keeps its trailing partial record: it is never
// read (it is not counted), and an append writes the new record in its place and puts the
// partial bytes back after it, so they are never destroyed.
//
// Failures throw rt::Error: 53/76 when the file or its folder is missing on a read-only
// open, 75 when a file cannot be written, 63 for a record number below 1 or a write beyond
// count + 1, 62 for a read beyond the last whole record, 61 when the disk is full.
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

class RecordFile {
 public:
  // Opens the file for reading and writing, creating it empty when it does not exist (as
  // the original's record access does). A file that may only be read is opened for reading
  // alone; a write to it then fails with 75.
  RecordFile(std::string_view path, std::size_t recordLength);
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  std::size_t recordLength() const { return length_; }
  // The path as found on disk.
  const std::string& path() const { return path_; }

  // Whole records in the file now (counts are never limited to 16 bits).
  std::int64_t count() const;
  // The file length in bytes (the sorts that round the count need it).
  std::int64_t byteSize() const;

  // Record n, 1 <= n <= count().
  std::string read(std::int64_t n) const;
  // Every whole record, one after another, in one read (a lookup scanning the file must not
  // pay two system calls a record).
  std::string readAll() const;
  // Writes record n, 1 <= n <= count() + 1; `record` must be exactly recordLength() bytes.
  void write(std::int64_t n, std::string_view record);
  // Writes the record at count() + 1 and answers its number.
  std::int64_t append(std::string_view record);

  // Flushes what was written to the disk.
  void flush();
  // Closes the file (also done by the destructor); any later use fails with 52.
  void close();
  bool isOpen() const { return fd_ >= 0; }

 private:
  int checkedFd() const;
  std::string path_;
  std::size_t length_;
  int fd_ = -1;
  bool readOnly_ = false;
};

}  // namespace files
