#pragma once
// A folder reached one level at a time, each level opened from the descriptor of the one above
// without following a link, so that nothing swapped in on the way meanwhile (another account's
// link put where a folder was) can lead what is made there elsewhere: the folder is used by its
// descriptor, never by its path again. For the files library only.
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace files::detail {

// The parts of `path` pushed onto `rest` so that the first is taken next (the last of rest): the
// way still to walk, one level at a time.
void pushPathParts(std::vector<std::string>& rest, std::string_view path);

// Where the kernel is to find what a call of the system names: `name` from the held folder open
// as `fd` (a held folder itself is {fd, ""}), or, with AT_FDCWD, `name` an operating-system path
// from the current folder (which any path converts to). A held folder is passed as its
// descriptor and reached from it alone: a system without /proc keeps every guard of the walk,
// and no name of the program is ever taken for a held folder.
struct AtName {
  int fd = AT_FDCWD;
  std::string name;
  AtName() = default;
  AtName(std::string os) : name(std::move(os)) {}  // NOLINT: an operating-system path
  AtName(int held, std::string n) : fd(held), name(std::move(n)) {}
  bool held() const { return fd != AT_FDCWD; }
  // Nothing named: no held folder and no path.
  bool empty() const { return !held() && name.empty(); }
  // A folder to be entered: a held folder itself, or a path ending in "/".
  bool folder() const { return name.empty() ? held() : name.back() == '/'; }
  // The name as the calls of the system take it beside `fd` ("." for the held folder itself).
  const char* path() const { return name.empty() && held() ? "." : name.c_str(); }
  bool operator==(const AtName&) const = default;
};

// An open folder (O_PATH), and the operating-system path it was reached by ("" the current
// folder, else ending in "/").
class FolderFd {
 public:
  FolderFd() = default;
  FolderFd(int fd, std::string os) : fd_(fd), os_(std::move(os)) {}
  ~FolderFd();
  FolderFd(FolderFd&& other) noexcept;
  FolderFd& operator=(FolderFd&& other) noexcept;
  FolderFd(const FolderFd&) = delete;
  FolderFd& operator=(const FolderFd&) = delete;

  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  // The path it was reached by: for the names kept and for messages, never to be opened.
  const std::string& os() const { return os_; }
  void setOs(std::string os) { os_ = std::move(os); }
  // Where the kernel finds `name` (an operating-system name, or a path below) in this folder:
  // from its descriptor, never by a path naming the folder; the path it was reached by where the
  // descriptor is not open.
  AtName at(std::string name = {}) const;

 private:
  int fd_ = -1;
  std::string os_;
};

// `at` with `more` added to its name: an entry of a held folder, or a longer path.
AtName operator+(AtName at, std::string_view more);
// The folder `at` lies in: its name up to a final "/" (the held folder itself where there is
// none), or the folder part of a path.
AtName folderOf(const AtName& at);
// openat, fstatat (a link at the name followed where `follow` says so), unlinkat and faccessat
// of what `at` names: -1 with errno set where they fail.
int openAtName(const AtName& at, int flags, mode_t mode = 0);
int lookAtName(const AtName& at, struct stat* st, bool follow);
int removeAtName(const AtName& at);
int accessAtName(const AtName& at, int mode);
// The path the held folder open as `fd` was reached by, where it is a folder kept; where none
// is (the caller holds it), a name no folder of the program bears (it holds a NUL), so that
// the names kept for a folder of that path are never taken for its. For names and messages.
std::string reachedAs(int fd);
// Whether the library meets a system without /proc (files::imitateNoProc): what still takes a
// descriptor by a path of /proc fails there as it would on such a system.
bool procHidden();

// Walks to the folder at operating-system path `os` (the whole of it a folder; it is the os() of
// what is answered, with a final "/"): in one call where the kernel can refuse every link on the
// way (openat2) and the way holds none, else level by level
// from "/" or the current folder: a link of this account or the superuser is followed by
// walking its text the same way from the level it lies in; another account's is refused
// (failForeignLink, naming it as the program's `shown` path does). With `make`, a level that is
// missing is made there relative to the descriptor above (makeFolderEntryAt); a file in the way
// fails 76 (75 where it is the folder itself). Without `make` a missing level answers a
// FolderFd that is not open, errno ENOENT. Any other failure throws as failErrno does.
// With `err`, no failure throws: it answers a FolderFd that is not open, *err the error (ELOOP
// for another account's link, ENOENT for a missing level).
// With `foreignLink` too, the name of another account's link that stopped the walk is told there.
FolderFd walkToFolder(const std::string& os, bool make, int* err = nullptr,
                      std::string* foreignLink = nullptr);

// The folder at `os` walked to as above (never made), kept open for what is done in it later:
// walked once, and again only where one look at the name (a stat) finds it leads to another
// folder than the one kept (exchanged, removed, made again, a link put on the way; another
// account's link put under the name itself, even one to the folder kept), or when it
// has been let go (a few are kept, the least lately used let go first; resetProcessState and
// a fork's child let go of all). Nothing where a level is missing; a failure throws as
// walkToFolder does, or, with `err`, answers nothing and sets *err (and *foreignLink as
// walkToFolder does).
// With `seen`, that look was taken already (what a stat of `os` answered a moment ago).
std::shared_ptr<FolderFd> keptFolder(const std::string& os, int* err = nullptr,
                                     std::string* foreignLink = nullptr,
                                     const struct stat* seen = nullptr);

// Throws as failForeignLink does, naming the link, when the way to the operating-system path
// `os` runs through a link another account made: any folder of it, and its last part too where
// `os` ends in "/" (a folder to be entered). A link of this account or the superuser is followed,
// and the way it leads is walked the same way. Where nothing lies yet the rest is to be made,
// and nothing is followed there. The way is the kept folder's (keptFolder): walked once; `seen`,
// for `os` ending in "/", what a stat of it answered a moment ago.
void refuseForeignLinksOnTheWay(const std::string& os, const struct stat* seen = nullptr);

// The program's path `path` looked up as resolvePath does (its way refused where it runs through
// another account's link), with the folder it lies in kept (keptFolder) and `os` where the
// kernel finds the file: its name beside that folder's descriptor (FolderFd::at; the path itself
// for a folder, nothing where a level is missing): what is opened through `os` while `dir` is
// held lies in the folder walked, whatever is exchanged on the way meanwhile.
struct KeptPath {
  std::string resolved;
  AtName os;
  std::shared_ptr<FolderFd> dir;
};
KeptPath resolveKept(std::string_view path);

// Lets go of the folders kept (resetProcessState); in a child made by fork, at the fork.
void forgetKeptFolders();
void forgetKeptFoldersInChild();
std::mutex& keptFoldersMutex();

// Renames `from` to `to`, both names in the folder `in`, replacing what lies there, and tells the
// names kept: 0 or the error number.
int renameEntryIn(const FolderFd& in, const std::string& from, const std::string& to);

// Makes the folder `name` in the folder `in` as makeFolderEntry does (under a private name,
// lent what `in` lends, then given its name unless something lies there by then, EEXIST), every
// step relative to `in`'s descriptor. Answers 0 or the error number.
int makeFolderEntryAt(const FolderFd& in, const std::string& name);

// Removes the file `name` from the folder `in`, relative to its descriptor, and tells the names
// kept (a name already gone is gone: ENOENT is answered, and told): 0 or the error number.
int removeEntryIn(const FolderFd& in, const std::string& name);

// Whether `a` and `b` are open as one folder (its device and number): the same kept folder
// needs no look.
bool sameFolder(const FolderFd& a, const FolderFd& b);

// The folder `os` names ("" the current folder, else ending in "/"; a held folder, or a path
// below one), to be worked in by its descriptor: a held folder's own descriptor, else the folder
// kept (keptFolder), or walked to from the held folder that a path below one lies in. `fd` is
// valid while `dir` is held (or while the caller holds the folder `os` names).
struct FolderAt {
  std::shared_ptr<FolderFd> dir;
  int fd = -1;
  AtName at;       // the folder as a held one: its descriptor
  std::string os;  // the path it was reached by, for the names kept and for messages
};
// 0, or the error number: ENOENT for a missing level, ELOOP for another account's link on the
// way (its name told in *foreignLink), ENOTDIR for a file in the way.
int folderAt(const AtName& os, FolderAt* out, std::string* foreignLink = nullptr);

// The folder the entry `os` lies in (a folder's final "/" left out), found as folderAt finds
// it, and the entry's name there: 0 or the error number as folderAt answers it (EINVAL for what
// names no entry).
int entryAt(const AtName& os, FolderAt* folder, std::string* name,
            std::string* foreignLink = nullptr);

// folderAt and entryAt for a caller that needs the folder's descriptor alone (`os` and `dir` of
// what is answered are left empty for a held folder, which the caller holds).
int folderFdAt(const AtName& os, FolderAt* out);
int entryFdAt(const AtName& os, FolderAt* folder, std::string* name);

// What the entry `os` is, looked at in its folder as folderAt finds it (a held folder by its
// descriptor, else the folder kept), by fstatat: a link at the name itself followed where
// `follow` says so. A folder to be entered is the folder itself (its descriptor's fstat). 0 or
// the error number (ENOENT for "" too, as an lstat of it answers).
int lookAtEntry(const AtName& os, struct stat* st, bool follow);

// The folder `os` ("" the current folder) flushed to disk through its descriptor as folderAt
// finds it: 0 or the error number.
int flushFolderAt(const AtName& os);

void setWalkInOneCallFault(std::function<int(std::string_view os)> fault);

}  // namespace files::detail
