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
  // The descriptor as a path of this library ("/proc/self/fd/N/"), to which a name is added: what
  // it names is reached from the descriptor itself (atName), never by the kernel walking /proc.
  // The path it was reached by where the descriptor is not open.
  std::string at() const;

 private:
  int fd_ = -1;
  std::string os_;
};

// Where the kernel is to find what the operating-system path `os` names: from a held folder's
// descriptor where `os` is what FolderFd::at gave for it followed by a name ("." where none),
// else from the current folder by `os` itself. Every call of the system on such a path goes
// through it (the calls below): a system without /proc keeps every guard of the walk, and no
// look costs the kernel a walk of /proc.
struct AtName {
  int fd = AT_FDCWD;
  std::string name;
};
AtName atName(const std::string& os);
// openat, fstatat (a link at the name followed where `follow` says so), unlinkat and faccessat
// of what `os` names, as above: -1 with errno set where they fail.
int openAtName(const std::string& os, int flags, mode_t mode = 0);
int lookAtName(const std::string& os, struct stat* st, bool follow);
int removeAtName(const std::string& os);
int accessAtName(const std::string& os, int mode);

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
// another account's link), with the folder it lies in kept (keptFolder) and `os` the path by
// which the kernel reaches the file from that folder's descriptor (FolderFd::at; the path
// itself for a folder, or where a level is missing): what is opened through `os` while `dir` is
// held lies in the folder walked, whatever is exchanged on the way meanwhile.
struct KeptPath {
  std::string resolved;
  std::string os;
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

// The folder at operating-system path `os` ("" the current folder, else ending in "/"), to be
// worked in by its descriptor: a kept folder's own descriptor where `os` is the path the kernel
// resolves from it (FolderFd::at), else the folder kept (keptFolder). `fd` is valid while `dir`
// is held (or while the caller holds the descriptor `os` names).
struct FolderAt {
  std::shared_ptr<FolderFd> dir;
  int fd = -1;
  std::string at;  // a path the kernel resolves from the descriptor, ending in "/"
  std::string os;  // the path it was reached by, for the names kept and for messages
};
// 0, or the error number: ENOENT for a missing level, ELOOP for another account's link on the
// way (its name told in *foreignLink), ENOTDIR for a file in the way.
int folderAt(const std::string& os, FolderAt* out, std::string* foreignLink = nullptr);

// The folder the entry at operating-system path `os` lies in (a folder's final "/" left out),
// found as folderAt finds it, and the entry's name there: 0 or the error number as folderAt
// answers it (EINVAL for a path that names no entry).
int entryAt(const std::string& os, FolderAt* folder, std::string* name,
            std::string* foreignLink = nullptr);

// folderAt and entryAt for a caller that needs the folder's descriptor alone (`os` and `dir` of
// what is answered are left empty for a "/proc/self/fd/N/" folder, which the caller holds).
int folderFdAt(const std::string& os, FolderAt* out);
int entryFdAt(const std::string& os, FolderAt* folder, std::string* name);

// What the entry at operating-system path `os` is, looked at in its folder as folderAt finds it
// (a "/proc/self/fd/N/" folder by that descriptor, else the folder kept), by fstatat: a link at
// the name itself followed where `follow` says so. A path ending in "/" is the folder itself (its
// descriptor's fstat). 0 or the error number (ENOENT for "" too, as an lstat of it answers).
int lookAtEntry(const std::string& os, struct stat* st, bool follow);

// The folder at operating-system path `os` ("" the current folder) flushed to disk through its
// descriptor as folderAt finds it: 0 or the error number.
int flushFolderAt(const std::string& os);

// For the tests of the walk: runs before each walk in one call (openat2) with the path walked; a
// non-zero answer is the error number that call fails with (ENOSYS as a kernel without it
// answers, after which this process walks level by level only). Let go by resetProcessState.
void setWalkInOneCallFault(std::function<int(std::string_view os)> fault);

}  // namespace files::detail
