#pragma once
// An advisory, exclusive lock that programs sharing a folder take around a read-check-write
// of one file (the portfolio locks in the data folder's settings file need one: between
// reading that a portfolio is free and writing the mark, no other computer may write).
//
// The lock is an flock on a hidden lock file beside the file ("." + the name in capitals +
// ".lock"), not on the file itself, because an atomic rewrite puts a new file in place of
// the old one. Within one process the lock is re-entrant: the profile writer takes it too,
// so a caller that holds it can still write through the profile file. It serialises
// processes, not threads of one process.
#include <string>
#include <string_view>

namespace files {

class FileLock {
 public:
  // Waits up to `waitSeconds` for the lock; fails with 70 (permission denied) when another
  // process still holds it then, and with the open's error when the lock file cannot be
  // made (76 when the folder is missing).
  explicit FileLock(std::string_view path, double waitSeconds = 10.0);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::string lockPath_;
};

}  // namespace files
