#pragma once
// Opening files of a shared folder, which other computers and accounts write into: whatever
// lies under a name there (a pipe, a device, a socket, a link) must neither block the program
// nor redirect what it writes.
//
// A pipe opened for reading waits for a writer, one opened for writing waits for a reader:
// every open here is non-blocking, and the file is then looked at through what was opened (so
// nothing can be swapped in between) and refused unless it is a regular file. Lock files are
// also opened without following a link and are never made through one.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace files {

// Opens the file at operating-system path `os` with `flags` (O_CREAT allowed; O_NONBLOCK and
// O_CLOEXEC are added) and answers a descriptor that blocks as usual. A failure of the open
// throws as the other file operations do, for `shown` (the path as the program names it); a
// file that is not a regular file throws NotOrdinaryFile.
int openRegular(const std::string& os, int flags, std::string_view shown, mode_t mode = 0666);

// A path that reaches the regular file that the program's path `path` (looked up without
// regard to case) names now, for a reader that opens files by path (a stream): the file is
// opened and checked as openRegular does, and path() names that open file
// (/proc/self/fd/N), so that what is opened through it is the file checked. Throws as
// openRegular does.
struct CheckedPath {
  explicit CheckedPath(std::string_view path);
  ~CheckedPath();
  CheckedPath(const CheckedPath&) = delete;
  CheckedPath& operator=(const CheckedPath&) = delete;
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// The error thrown for a name that holds a pipe, device, socket, folder or link where an
// ordinary file belongs: 75 (path/file access error) with a description naming the file.
[[noreturn]] void failNotOrdinary(std::string_view shown);

// Opens the lock file at `os`, made when missing and `create` (never through a link), for
// reading and writing, or for reading only where this account may not write it (a file
// another account made readable only, a read-only folder). Answers -1 with errno set when it
// cannot; a link or a file that is not a regular file answers -1 with errno ELOOP. Never
// blocks.
int openLockFile(const std::string& os, bool create);

// flock(fd, operation), as the folder's file system does it. Over NFS, Linux turns an flock
// into a whole-file byte-range lock, and an exclusive one needs a descriptor open for
// writing: there an exclusive lock on a descriptor open for reading only fails with EBADF.
int lockFile(int fd, int operation);

// Makes lockFile behave as it does over NFS on every file system, for the tests of what the
// program does there.
void imitateNetworkLocks(bool on);

}  // namespace files
