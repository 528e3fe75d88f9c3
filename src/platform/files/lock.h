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

#include "platform/files/fileops.h"

namespace files {

class FileLock {
 public:
  // Takes the hold of the file's folder first (SaveScope: the one order), then the file's own
  // lock, each waiting the one wait of every save. Another process holding either past it is
  // Busy; a lock file that cannot be used is refused naming it (SaveProblem), but a missing
  // folder fails with 76 and one this account may not write with the open's error.
  explicit FileLock(std::string_view path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  SaveScope folder_;  // first in, last out: the folder's hold outlives the file's lock
  std::string lockPath_;
};

}  // namespace files

namespace files {

// A lock that this process keeps for as long as it likes (a portfolio held by one running
// copy of the program): an flock on a hidden lock file, taken without waiting. An flock
// belongs to the open file, so the kernel lets it go when the process ends, however it ends:
// a copy killed outright leaves nothing that stops the next one. flock rather than a
// byte-range lock because locally it needs no write access to the lock file (an older copy of
// another user account may have left it readable only) and Linux passes it on to network
// shares as a whole-file lock (which over NFS does need write access: the file is opened for
// writing wherever this account may). Only the accounts that may write the folder may open the
// lock file at all (files::lend). Within the process each lock file is held once; a child made by fork
// holds nothing of its parent's.
namespace kept {

// Takes the lock of `lockFile` (made when missing) for this process: true when this process
// holds it now (it may have held it already), false when another process holds it. Throws
// rt::Error when the lock file can be neither made nor opened (read-only or full folder,
// permission denied), when it is a link, a pipe or a device (never followed, never waited
// for), or when the folder's file system refuses the lock.
bool take(std::string_view lockFile);
// The same, telling in `made` whether the lock file was not there before this take.
bool take(std::string_view lockFile, bool* made);
// True when this process holds the lock of `lockFile`.
bool held(std::string_view lockFile);
// True when another process holds the lock of `lockFile` now, or may hold it: only a missing
// file is held by nobody, and one that cannot be opened or locked (another account's, a link,
// a pipe, a share that refuses the lock) counts as held. Never throws.
bool heldElsewhere(std::string_view lockFile);
// Lets the lock go (nothing when this process does not hold it).
void release(std::string_view lockFile);
// Lets the lock go and removes its file, which a take made for work that was then refused: the
// file is removed while the lock is still held, and only the very file held, so that a take of
// it by another process meanwhile finds it gone and makes its own.
void releaseAndRemove(std::string_view lockFile);
// Removes the file of a lock this process holds, only where its name still names the very file
// held, and keeps the lock: true when the name names it no more (or nothing is held), false
// where its folder could not be reached or the removal failed, for the caller to try again.
bool removeHeld(std::string_view lockFile);
// Lets every lock of this process go.
void releaseAll();

}  // namespace kept

}  // namespace files
