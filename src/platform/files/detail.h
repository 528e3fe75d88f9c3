#pragma once
// Helpers shared by the files library only; not for the rest of the code base.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace files::detail {

// The path as the operating system wants it (UTF-8), from the system's Windows-1252 text.
std::string osPath(std::string_view path);

// The original run-time's description of an error number ("File not found").
std::string describe(int number);

// Throws rt::Error with the number and its description.
[[noreturn]] void fail(int number);
// 76, naming the folder that is not there ("Path not found: the folder /data is not there").
[[noreturn]] void failFolderMissing(std::string_view folder);

// Throws rt::Error with the number that the original run-time gave the failure that the
// operating system reports as `err` on `path` (the path tells a missing file, 53, from a
// missing folder, 76).
[[noreturn]] void failErrno(int err, std::string_view path);

// The folder part of a path including its final "/" ("" when there is none), and the name.
std::string_view folderPart(std::string_view path);
std::string_view namePart(std::string_view path);

// Single byte upper case of Windows-1252 letters, used for every name comparison.
char foldChar(char c);
std::string fold(std::string_view s);

// The program's own hidden files (its locks ".<name>.lock" and ".<NAME>.inuse", its journals,
// their set-aside copies and its work copies) are not ordinary files: listings and the file
// tests pass them over. Any other name beginning with "." is an ordinary name.
bool isHiddenName(std::string_view name);

// Writes every byte at `offset` (or at the file position when offset is negative); a
// failure throws as failErrno does for `path`.
void writeAll(int fd, std::string_view bytes, long long offset, std::string_view path);

// Flushes a folder's entries (after a rename into it); failures are passed over.
void syncFolder(std::string_view folder);

// Makes a fork safe for the library's tables, and a child made by it forget, at the fork, every
// descriptor and name those tables hold for the parent (fork.cpp); run by each table before it
// first keeps one. As the process is copied no other thread is within a table (each table's
// mutex is taken before, and let go after), so that the child finds
// every table whole and no mutex held by a thread it does not have.
void watchForks();
// What each table forgets in the child.
void forgetHoldsInChild();
void forgetFileLocksInChild();
// The mutex of each table, taken at a fork in this order: the order in which code that holds one
// takes another.
std::mutex& fileLocksMutex();
std::mutex& rolesMutex();
std::mutex& noticesMutex();
std::mutex& holdsMutex();
std::mutex& namesMutex();
// What folders lend and accounts' groups, kept (modes.cpp); held for no call into another table.
std::mutex& lendingMutex();

// A process-wide table of the library that a child made by fork lets go of without freeing
// it: freeing would write to every page the parent's table lies in, and the kernel would copy
// each for the child (a fork beside thousands of names kept took several times as long). The
// child starts a fresh table; the parent's stays where it lay, reachable from the fresh one
// (a leak checker sees no leak), and neither is ever destroyed.
template <class T>
class ForkedTable {
 public:
  T& operator*() { return now_->table; }
  T* operator->() { return &now_->table; }
  // In the child, at the fork, once what the parent's table names is closed.
  void startAfresh() { now_ = new Generation{{}, now_}; }

 private:
  struct Generation {
    T table;
    const Generation* parents;
  };
  Generation* now_ = new Generation{{}, nullptr};
};

// The process-wide state of each part of the library set back as a process starts it, for
// resetProcessState (testing.h).
void forgetCommitHook();
void forgetSettleState();
void forgetJournalState();
void forgetFileLocks();
void forgetHolds();
void forgetMakeHook();

// Throws as a look refused by another account's link does, naming the file, where the file at
// `resolved` (a resolved path of the program) is the one refuseLooksAt (testing.h) names.
void refuseLookIfHeld(std::string_view resolved);
// Whether refuseLooksAt names a file now (a cheap test for a caller that must resolve first).
bool anyLookRefused();

// The folder named for a role by setFolderRole, as the program gave it ("" for none).
std::string folderNamedFor(std::string_view role);

// Whether a bound of what may be changed is set (bound.h); each change the library makes asks
// this first, so that with none set a change costs this test alone.
extern std::atomic<bool> boundIsSet;
// Throws OutsideBound where a change to the file at `path` lies outside the bound set.
void refuseOutsideBound(std::string_view path);
inline void checkChange(std::string_view path) {
  if (boundIsSet.load(std::memory_order_relaxed)) refuseOutsideBound(path);
}

}  // namespace files::detail
