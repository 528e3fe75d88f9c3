#include "core/batch.h"

#include <stdexcept>

#include "platform/files/file_there.h"
#include "platform/files/fileops.h"

namespace core {

Batch::File& Batch::file(const std::string& path, std::size_t recordLength) {
  for (File& f : files_) {
    if (f.path != path) continue;
    if (f.recordLength != recordLength) throw std::logic_error("one file, two record lengths");
    return f;
  }
  File f;
  f.path = path;
  f.recordLength = recordLength;
  // A look that failed is not a missing file: taken for one, the save would write only its
  // own records over the records it never read.
  f.existed = files::fileIsThere(path);
  files_.push_back(std::move(f));
  return files_.back();
}

void Batch::read(File& f) {
  if (f.read) return;
  // A save appends a few records: room for them keeps the file in the one buffer it is read
  // into, written back from there.
  constexpr std::size_t kRoom = 64 * 1024;
  if (f.existed) f.bytes = files::readFile(f.path, kRoom);
  f.read = true;
}

Batch::File& Batch::readFile(const std::string& path, std::size_t recordLength) {
  File& f = file(path, recordLength);
  read(f);
  return f;
}

std::int64_t Batch::count(const std::string& path, std::size_t recordLength) {
  const File& f = readFile(path, recordLength);
  return static_cast<std::int64_t>(f.bytes.size() / recordLength +
                                   f.appended.size() / recordLength);
}

std::string_view Batch::stored(const std::string& path, std::size_t recordLength, std::int64_t n) {
  const File& f = readFile(path, recordLength);
  const std::size_t at = static_cast<std::size_t>(n - 1) * recordLength;
  if (n < 1 || at + recordLength > f.bytes.size()) throw std::out_of_range("no such record");
  return std::string_view(f.bytes).substr(at, recordLength);
}

void Batch::append(const std::string& path, std::size_t recordLength, std::string_view record) {
  if (record.size() != recordLength) throw std::logic_error("record of the wrong length");
  file(path, recordLength).appended += record;
}

void Batch::replace(const std::string& path, std::size_t recordLength, std::int64_t n,
                    std::string_view record) {
  if (record.size() != recordLength) throw std::logic_error("record of the wrong length");
  File& f = readFile(path, recordLength);
  const std::size_t at = static_cast<std::size_t>(n - 1) * recordLength;
  if (n < 1 || at + recordLength > f.bytes.size()) throw std::out_of_range("no such record");
  f.bytes.replace(at, recordLength, record);
  f.rewritten = true;
}

void Batch::commit() {
  struct LetGo {
    std::optional<files::SaveScope>& scope;
    ~LetGo() { scope.reset(); }
  } letGo{scope_};
  // Each file is put together in the buffer it was read into and its work copy written before
  // the next is read, so only the files the save looked at are held at once.
  std::vector<File> files = std::move(files_);
  files_.clear();
  files::AtomicWrites writes;
  std::vector<std::pair<std::string, std::string>> backups = std::move(backups_);
  backups_.clear();
  for (const auto& [from, to] : backups) {
    try {
      writes.addCopy(from, to);
    } catch (...) {
      // A backup is a convenience; the save goes on without it.
    }
  }
  for (File& f : files) {
    if (f.existed && f.appended.empty() && !f.rewritten) continue;
    read(f);
    std::string bytes = std::move(f.bytes);
    // A trailing partial record is never counted; it goes back after the new records so its
    // bytes are not lost, as the record files keep it.
    const std::size_t whole = bytes.size() / f.recordLength * f.recordLength;
    if (whole == bytes.size()) {
      bytes += f.appended;
    } else {
      bytes.insert(whole, f.appended);
    }
    if (f.finish) f.finish(bytes);
    writes.add(f.path, bytes);
  }
  // A file taken for a new one replaces nothing: one there by now was never read, and writing
  // over it would lose what it holds. The batch's hold keeps every other save out of its
  // folders until the commit, so what is seen here is what the commit finds.
  for (const File& f : files) {
    if (f.existed || !files::fileIsThere(f.path)) continue;
    const std::size_t slash = f.path.rfind('/');
    const std::string name = slash == std::string::npos ? f.path : f.path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "." : f.path.substr(0, slash + 1);
    throw files::SaveProblem("Nothing was saved: \"" + name + "\" in " + folder +
                             " was not there when the save began, and is there now. Every file "
                             "is as it was.");
  }
  writes.commit();
}

}  // namespace core
