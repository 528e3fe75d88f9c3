#pragma once
// Settling what a killed save left in a folder, and what settling and committing share: the
// folders of a transaction by role, what the person is told, the flushes and renames the
// tests can fail. For the files library only.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace files::detail {

// The folder as the operating system names it, ending in "/" ("" for the current folder).
std::string osFolderOf(std::string_view folder);
// The device and inode of an operating-system folder, or nothing.
std::optional<std::pair<std::uint64_t, std::uint64_t>> identityOf(const std::string& os);
// What a journal calls the folder `os`: its role, else its identity on this computer.
std::string roleOf(const std::string& os);

// Told once for `key` (a journal that stays where it is), or every time when `key` is empty.
void tell(const std::string& key, const std::string& text);
std::string shownFolder(const std::string& os);

std::function<int(std::string_view)>& renameFault();
std::function<int(std::string_view)>& flushFault();
// Renames `work` over `target` (both bare names in `os`); answers 0 or the error number.
int renameInFolder(const std::string& os, const std::string& work, const std::string& target);
// Flushes a folder's entries; answers 0 or the error number.
int flushFolder(const std::string& os);

struct FolderSettling {
  int settled = 0;
  // Why no save may go on in the folder now, or empty: a committed journal left there (one
  // that cannot be read, a rename that failed again, one left for its own account), which may
  // still have to replace any of the files it names, in any folder of its save. Words that
  // follow "Nothing was saved: ".
  std::string blocked;
};
// Whether the operating-system folder holds a journal or a work copy: anything to settle.
bool anythingLeftIn(const std::string& os);
// Settles every journal of the operating-system folder `os`, then removes the work copies no
// one can need any more. The caller holds the folder's journal lock; the other folders of a
// save over several are locked here while their journal is settled.
FolderSettling settleFolder(const std::string& os);

// ---- The journal lock of a folder
// Every save into a folder and every settling of it holds the folder's journal lock: an flock
// on the hidden file kJournalLock there (made without following a link, open to every account
// as the other lock files are). Within a process it is re-entrant; a save over several folders
// takes them in the order of their names, and waits a bounded time for each, so that two saves
// over two folders cannot wait for each other for ever.
inline constexpr std::string_view kJournalLock = ".journal.lock";
struct FolderLocking {
  // Taken (again, when this process held it already); Busy: another process held it all the
  // while; NoLock: the lock file can be neither made nor opened nor locked (a read-only
  // folder, another account's folder, a missing one: the save then fails on its own cause, and
  // settling there changes nothing), with `err` why.
  enum State { Taken, Busy, NoLock } state;
  int err = 0;
};
// How long a save waits for another save's lock on a folder.
double journalLockWait();
FolderLocking lockFolder(const std::string& os, double waitSeconds);
// Lets one taking of the lock go (the last lets the lock go).
void unlockFolder(const std::string& os);
bool holdsFolder(const std::string& os);
// Whether the folder, locked by this process, has been settled since the lock was taken and
// nothing this process did since has left a journal there: no other process can have.
bool settledWhileHeld(const std::string& os);
void markSettled(const std::string& os, bool settled);

}  // namespace files::detail
