#include "platform/files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "platform/files/detail.h"
#include "platform/files/names.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/files/walk.h"

namespace files {

using detail::fail;
using detail::failErrno;

RecordFile::RecordFile(std::string_view path, std::size_t recordLength) : length_(recordLength) {
  if (length_ == 0) throw std::invalid_argument("record length 0");
  // Opened, or made, in its folder as walked to, through the folder's descriptor (held here
  // until the file is open): a folder exchanged for a link meanwhile takes nothing.
  const detail::KeptPath kept = detail::resolveKept(path);
  path_ = kept.resolved;
  if (path_.empty()) fail(52);
  detail::refuseLookIfHeld(path_);
  const detail::AtName& os = kept.os;
  if (os.empty()) failErrno(ENOENT, path_);
  // A file nobody may write is opened for reading only, also for root, so its protection
  // holds for every user as it held on the original's platform.
  struct stat before {};
  const bool there = detail::lookAtName(os, &before, true) == 0;
  if (there && S_ISREG(before.st_mode) && (before.st_mode & 0222) == 0) {
    fd_ = openUnblocked(os, O_RDONLY, path_, 0);
    readOnly_ = fd_ >= 0;
  } else {
    if (!there) detail::checkChange(path_);
    // Made only where nothing lies under the name: a link another account left there, leading
    // nowhere, makes no file elsewhere.
    do fd_ = detail::openOrMake(os, O_RDWR | O_CREAT, path_, false);
    while (fd_ < 0 && errno == EINTR);
  }
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    int err = errno;
    fd_ = openUnblocked(os, O_RDONLY, path_, 0);
    if (fd_ < 0) failErrno(err, path_);
    readOnly_ = true;
  }
  // A socket or a device; a link that leads round.
  if (fd_ < 0 && (errno == ENXIO || errno == ELOOP)) failNotOrdinary(path_);
  if (fd_ < 0) failErrno(errno, path_);
  // Opened without waiting, so that a pipe or a device in its place is refused here rather
  // than blocking the program: only a regular file is a record file.
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    if (S_ISDIR(st.st_mode)) fail(75);
    failNotOrdinary(path_);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      length_(other.length_),
      fd_(std::exchange(other.fd_, -1)),
      readOnly_(other.readOnly_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    length_ = other.length_;
    fd_ = std::exchange(other.fd_, -1);
    readOnly_ = other.readOnly_;
  }
  return *this;
}

int RecordFile::checkedFd() const {
  if (fd_ < 0) fail(52);
  return fd_;
}

std::int64_t RecordFile::byteSize() const {
  struct stat st {};
  if (::fstat(checkedFd(), &st) != 0) failErrno(errno, path_);
  return static_cast<std::int64_t>(st.st_size);
}

std::int64_t RecordFile::count() const { return byteSize() / static_cast<std::int64_t>(length_); }

std::string RecordFile::read(std::int64_t n) const {
  if (n < 1) fail(63);
  if (n > count()) fail(62);
  std::string record(length_, '\0');
  std::size_t done = 0;
  off_t at = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(length_));
  while (done < length_) {
    ssize_t got = ::pread(fd_, record.data() + done, length_ - done, at + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      failErrno(errno, path_);
    }
    if (got == 0) fail(62);
    done += static_cast<std::size_t>(got);
  }
  return record;
}

std::string RecordFile::readAll() const {
  const std::size_t size = static_cast<std::size_t>(count()) * length_;
  std::string records(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd_, records.data() + done, size - done, static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      failErrno(errno, path_);
    }
    // The file was cut short under us: what is there is whole records.
    if (got == 0) {
      records.resize(done / length_ * length_);
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return records;
}

void RecordFile::write(std::int64_t n, std::string_view record) {
  checkedFd();
  if (record.size() != length_)
    throw std::invalid_argument("record of " + std::to_string(record.size()) +
                                " bytes for a file of " + std::to_string(length_) +
                                "-byte records");
  if (n < 1) fail(63);
  if (readOnly_) fail(75);
  detail::checkChange(path_);
  std::int64_t size = byteSize();
  std::int64_t len = static_cast<std::int64_t>(length_);
  std::int64_t whole = size / len;
  if (n > whole + 1) fail(63);
  long long at = (n - 1) * len;
  std::int64_t partial = size - whole * len;
  if (n <= whole || partial == 0) {
    detail::writeAll(fd_, record, at, path_);
    return;
  }
  // Appending over a partial record: write the record and the partial bytes after it in one go.
  std::string tail(static_cast<std::size_t>(partial), '\0');
  ssize_t got = ::pread(fd_, tail.data(), tail.size(), static_cast<off_t>(at));
  if (got != static_cast<ssize_t>(tail.size())) failErrno(got < 0 ? errno : EIO, path_);
  std::string both(record);
  both += tail;
  detail::writeAll(fd_, both, at, path_);
}

std::int64_t RecordFile::append(std::string_view record) {
  std::int64_t n = count() + 1;
  write(n, record);
  return n;
}

void RecordFile::flush() {
  if (::fsync(checkedFd()) != 0 && errno != EINVAL) failErrno(errno, path_);
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace files
