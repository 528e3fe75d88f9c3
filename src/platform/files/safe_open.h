#pragma once
// Opening files of a shared folder, which other computers and accounts write into: whatever
// lies under a name there (a pipe, a device, a socket, a link) must neither block the program
// nor redirect what it writes.
//
// A pipe opened for reading waits for a writer, one opened for writing waits for a reader:
// every open here is non-blocking, and the file is then looked at through what was opened (so
// nothing can be swapped in between) and refused unless it is a regular file. Lock files are
// also opened without following a link and are never made through one.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/walk.h"

namespace files {

// Opens the file at operating-system path `os` with `flags` (O_NONBLOCK and O_CLOEXEC are
// added) and answers a descriptor that blocks as usual. A failure of the open throws as the
// other file operations do, for `shown` (the path as the program names it); a file that is not
// a regular file throws as failNotOrdinary does.
// Links: one this account or the superuser made is followed (each of a chain), one another
// account made is refused (failForeignLink), so that nobody can lead this account's reads and
// writes to a file of its own elsewhere. With O_CREAT a file is made only where nothing lies
// under the name, never through a link (a link to a file that is not there is refused, naming
// it): under a private name, lent what its folder lends, then put under its name (names.h
// makeLentFile); a lend that fails fails the open, and nothing is left. `made` tells whether it
// was made here.
int openRegular(const detail::AtName& os, int flags, std::string_view shown, mode_t mode = 0666,
                bool* made = nullptr);

// The same open for reading only, for a reader that reads the file whole and closes it: `st` is
// what the look at what was opened found, and the descriptor stays non-blocking (which changes
// nothing for a regular file).
int openRegularToRead(const detail::AtName& os, std::string_view shown, struct stat* st);

// Makes an empty file at operating-system path `os` where nothing lies under the name, as a file
// is made under O_CREAT above (lent before it takes its name, never through a link), open for
// reading and writing: the descriptor, or -1 with errno set (EEXIST when something lies there).
int makeNewFile(const detail::AtName& os);

// Removes what lies at operating-system path `os` only where it is, unfollowed, what `still`
// takes it for, looked at and removed in its folder as walked to: a folder exchanged meanwhile
// loses nothing. 0, ESTALE where it is something else, or the error number.
int removeIfStill(const detail::AtName& os, const std::function<bool(const struct stat&)>& still);

// The same open without the look at what was opened and without the error: answers the
// descriptor (non-blocking, of whatever kind) or -1 with errno set. Throws only for a link it
// may not follow or make a file through.
int openUnblocked(const detail::AtName& os, int flags, std::string_view shown, mode_t mode,
                  bool* made = nullptr);

// Why the operating-system path `os` may not be followed: "it is a link another account made"
// (neither this account nor the superuser), or empty (not a link, or one this account may
// follow).
std::string whyForeignLinkAt(const detail::AtName& os);
// Throws as failForeignLink does when the file `resolved` (a resolved path of the program) is a
// link another account made: a file about to be replaced takes nothing from such a link's
// target.
void refuseForeignLink(const std::string& resolved);

// The regular file that the program's path `path` (looked up without regard to case) names now,
// opened and checked as openRegular does, for a reader that reads it in pieces from wherever it
// stands: read by its descriptor, so that what is read is the file checked, on any system (no
// path names the open file). Throws as openRegular does.
class CheckedFile {
 public:
  explicit CheckedFile(std::string_view path);
  ~CheckedFile();
  CheckedFile(const CheckedFile&) = delete;
  CheckedFile& operator=(const CheckedFile&) = delete;
  // The file's length as it stands now.
  std::int64_t size() const;
  // Up to `n` bytes from `offset` into `into`: how many were read, fewer only where the file
  // ends. A failed read throws 57 (Device I/O error).
  std::size_t readAt(std::int64_t offset, char* into, std::size_t n) const;

 private:
  int fd_ = -1;
};

// Why the file at operating-system path `os` could not be opened, in words a person can act on,
// for the error `err` its open failed with: "it is not an ordinary file" (ELOOP: a link, a folder,
// a pipe, a device, as openLockFile answers), "it is a file of another account that this account
// may not open", "this account may not open it", or the system's words for any other.
std::string whyNotOpened(const detail::AtName& os, int err);

// The error thrown for a name that holds a pipe, device, socket, folder or link where an
// ordinary file belongs: 75 (path/file access error) with a description naming the file.
[[noreturn]] void failNotOrdinary(std::string_view shown);
// The same for a link another account made: 75 naming the file and saying so.
[[noreturn]] void failForeignLink(std::string_view shown);

// Opens the lock file at `os`, made when missing and `create` (never through a link), for
// reading and writing, or for reading only where this account may not write it (a file
// another account's older copy made readable only, a read-only folder). A lock file made here
// is open only to the accounts that may write its folder (lend), and appears under its
// name only once it is; one of this account's is brought to that whenever it is opened.
// Answers -1 with errno set when it cannot; a link or a file that is not a regular file
// answers -1 with errno ELOOP. Never blocks. With `foreignLink`, the name of another account's
// link that stopped the walk to its folder is told there.
int openLockFile(const std::string& os, bool create, std::string* foreignLink = nullptr);

// flock(fd, operation), as the folder's file system does it. Over NFS, Linux turns an flock
// into a whole-file byte-range lock, and an exclusive one needs a descriptor open for
// writing: there an exclusive lock on a descriptor open for reading only fails with EBADF.
int lockFile(int fd, int operation);

// Makes lockFile behave as it does over NFS on every file system, for the tests of what the
// program does there.
void imitateNetworkLocks(bool on);

}  // namespace files
