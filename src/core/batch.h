#pragma once
// The files one save appends to, held until the save is complete so that they are written
// together (files::AtomicWrites): a save that fails part way, or is refused after its first
// record was built, leaves every file as it was. A file is read when the save first looks at
// its records; one only appended to is read as it is written, so that a save of several large
// files holds few of them at once. A batch holds its save's scope (files::SaveScope) from the
// moment it is made, so that what a save of another moment left unfinished in its folders is
// settled before the first file is read, and no other save of them runs until it is spent.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/fileops.h"

namespace core {

class Batch {
 public:
  // `writes`: the files the save may write, or their folders ending in "/" (files::SaveScope).
  explicit Batch(const std::vector<std::string>& writes) { scope_.emplace(writes); }

  // The file of `recordLength`-byte records at `path`, read once on first use (a missing file
  // is empty). Files are told apart by the path as given: callers build each path one way.
  // Answers the number of whole records the file holds with this save's appends.
  std::int64_t count(const std::string& path, std::size_t recordLength);
  // Record n (1 <= n <= count) as stored before this save, with this save's rewrites.
  std::string_view stored(const std::string& path, std::size_t recordLength, std::int64_t n);
  // Appends a record (exactly `recordLength` bytes).
  void append(const std::string& path, std::size_t recordLength, std::string_view record);
  // Rewrites record n in place (1 <= n <= the records stored before this save).
  void replace(const std::string& path, std::size_t recordLength, std::int64_t n,
               std::string_view record);
  // Makes the file exist, empty when it is missing, as an opening for record access does.
  void create(const std::string& path, std::size_t recordLength) { file(path, recordLength); }

  // Has `finish` rework the file's whole new bytes just before they are written (a sort), so
  // that the reworked file is written together with the others.
  void finishWith(const std::string& path, std::size_t recordLength,
                  std::function<void(std::string&)> finish) {
    file(path, recordLength).finish = std::move(finish);
  }

  // Has the file written with the save even when it gains no records (a missing one made
  // empty), so that its finish reworks it as it stands: a posting of nothing still sorts.
  void rewrite(const std::string& path, std::size_t recordLength) {
    file(path, recordLength).rewritten = true;
  }

  // Copies `from` to `to` with the save, as `from` was before it (the backup of a file the
  // save changes). A copy that cannot be made is passed over: the save goes on without it.
  void backupCopy(const std::string& from, const std::string& to) {
    backups_.emplace_back(from, to);
  }

  // Writes every file that gains records or did not exist. Throws what the reading or writing
  // throws; then no file has changed. The batch is spent either way, and its scope let go, so
  // that no other save waits while the outcome is told.
  void commit();

 private:
  struct File {
    std::string path;
    std::size_t recordLength = 0;
    bool existed = false;
    bool read = false;
    bool rewritten = false;
    std::string bytes;     // as stored
    std::string appended;  // this save's records
    std::function<void(std::string&)> finish;
  };
  File& file(const std::string& path, std::size_t recordLength);
  File& readFile(const std::string& path, std::size_t recordLength);
  static void read(File& f);
  std::optional<files::SaveScope> scope_;
  std::vector<File> files_;
  std::vector<std::pair<std::string, std::string>> backups_;
};

}  // namespace core
