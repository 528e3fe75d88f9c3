#include "platform/files/fileops.h"
#include "platform/files/list_there.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "platform/files/detail.h"
#include "platform/files/file_there.h"
#include "platform/files/modes.h"
#include "platform/files/names.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/files/settle.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/runtime/memory.h"

namespace files {

using detail::fail;
using detail::failErrno;
using detail::osPath;

namespace {

// The folder of a path, resolved, ending in "/" ("" for the current folder).
std::string resolvedFolderOf(std::string_view path) {
  std::string_view folder = detail::folderPart(path);
  if (folder.empty()) return {};
  std::string r = resolvePath(folder);
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

// What the program's path names now, links followed at its name, looked at in its folder as
// walked to (resolveKept): nothing where it or its folder is missing.
std::optional<struct stat> lookAt(const detail::KeptPath& kept) {
  struct stat st {};
  if (kept.os.empty()) return std::nullopt;
  if (kept.os.folder()) {
    if (!kept.dir || ::fstat(kept.dir->fd(), &st) != 0) return std::nullopt;
  } else if (detail::lookAtName(kept.os, &st, true) != 0) {
    return std::nullopt;
  }
  return st;
}

std::optional<struct stat> lookAt(std::string_view path) {
  return lookAt(detail::resolveKept(path));
}

bool isOrdinary(const std::optional<struct stat>& st, std::string_view name) {
  return st && S_ISREG(st->st_mode) && !detail::isHiddenName(detail::namePart(name));
}

// The same look at a name of a folder being listed, through the listing's descriptor.
std::optional<struct stat> lookIn(int dirFd, const char* onDisk) {
  struct stat st {};
  if (::fstatat(dirFd, onDisk, &st, 0) != 0) return std::nullopt;
  return st;
}

bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

void sortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string fa = detail::fold(a), fb = detail::fold(b);
    return fa != fb ? fa < fb : a < b;
  });
}

// The folder `folder` (a program's path, "" the current folder) looked up as resolvePath does,
// walked to and kept: what is listed there is listed through its descriptor.
detail::KeptPath keptFolderOf(std::string_view folder) {
  if (folder.empty()) {
    detail::KeptPath here;
    here.os = std::string(".");
    here.dir = detail::keptFolder("");
    return here;
  }
  // Another account's link on the way is refused, naming it, also where it was put there while
  // the folder was walked to, and so is a level that turned out no folder meanwhile: a listing
  // refused is never told as a folder with nothing in it, and neither is one this account may
  // not enter or read. A folder that is missing lists nothing.
  detail::KeptPath kept;
  kept.resolved = resolvePath(folder);
  if (kept.resolved.empty() || kept.resolved.back() != '/') kept.resolved += '/';
  kept.os = osPath(kept.resolved);
  int err = 0;
  std::string foreign;
  kept.dir = detail::keptFolder(kept.os.name, &err, &foreign);
  if (!kept.dir && !foreign.empty()) failForeignLink(foreign);
  if (!kept.dir && err != 0 && err != ENOENT) failErrno(err, kept.resolved);
  return kept;
}

// Every entry of a kept folder that `keep` keeps (given the listing's descriptor and the name as
// on disk), Windows-1252 names, "." and ".." left out.
template <typename Keep>
std::vector<std::string> entries(const detail::KeptPath& folder, Keep keep) {
  std::vector<std::string> out;
  if (!folder.dir) return out;
  if (!detail::listFolderAt(folder.dir->fd(), folder.os.name,
                            [&](int dirFd, const char* onDisk, std::string name) {
                              if (!detail::isHiddenName(name) && keep(dirFd, onDisk, name))
                                out.push_back(std::move(name));
                            })) {
    const int err = errno;
    if (err == EACCES || err == EPERM) failErrno(err, folder.resolved);
  }
  sortNames(out);
  return out;
}

std::string asFolder(std::string_view folder) {
  std::string f = folder.empty() ? std::string() : resolvePath(folder);
  if (!f.empty() && f.back() != '/') f += '/';
  return f;
}

}  // namespace

// ---- Listings ----

namespace {
// The files of a kept folder that the pattern (a listing's name part) matches.
std::vector<std::string> filesOf(const detail::KeptPath& kept, std::string_view pathPattern) {
  std::string pattern(detail::namePart(pathPattern));
  if (pattern.empty()) pattern = "*";
  return entries(kept, [&](int dirFd, const char* onDisk, const std::string& name) {
    return matchesPattern(pattern, name) && isOrdinary(lookIn(dirFd, onDisk), name);
  });
}
}  // namespace

std::vector<std::string> listFiles(std::string_view pathPattern) {
  return filesOf(keptFolderOf(detail::folderPart(pathPattern)), pathPattern);
}

std::vector<std::string> listFilesThere(std::string_view pathPattern) {
  // A folder renamed away for a moment keeps its files: a list shown or run over as empty
  // would end a backup "completed" over none of them.
  const detail::KeptPath kept = keptFolderOf(detail::folderPart(pathPattern));
  if (!kept.dir) detail::failFolderMissing(kept.resolved);
  return filesOf(kept, pathPattern);
}

std::vector<std::string> listFolders(std::string_view folder) {
  return entries(keptFolderOf(folder), [&](int dirFd, const char* onDisk, const std::string&) {
    auto st = lookIn(dirFd, onDisk);
    return st && S_ISDIR(st->st_mode);
  });
}

namespace {
// The files of a kept folder that are `name`, a "." and anything.
std::vector<std::string> nameDotAnyOf(const detail::KeptPath& kept, std::string_view name) {
  std::string prefix = std::string(name) + ".";
  return entries(kept, [&](int dirFd, const char* onDisk, const std::string& entry) {
    return entry.size() >= prefix.size() &&
           sameName(std::string_view(entry).substr(0, prefix.size()), prefix) &&
           isOrdinary(lookIn(dirFd, onDisk), entry);
  });
}
}  // namespace

std::vector<std::string> listNameDotAny(std::string_view folder, std::string_view name) {
  return nameDotAnyOf(keptFolderOf(folder), name);
}

std::vector<std::string> listNameDotAnyThere(std::string_view folder, std::string_view name) {
  // A portfolio's files looked for in a folder renamed away are not missing: a name taken for
  // free there, or a portfolio copied or combined as having none, would be a lie.
  const detail::KeptPath kept = keptFolderOf(folder);
  if (!kept.dir) detail::failFolderMissing(kept.resolved);
  return nameDotAnyOf(kept, name);
}

// ---- Tests ----

bool fileExists(std::string_view path) {
  try {
    if (path.empty()) return false;
    if (path.back() == '/' || hasWildcard(detail::namePart(path))) return !listFiles(path).empty();
    const detail::KeptPath kept = detail::resolveKept(path);
    detail::refuseLookIfHeld(kept.resolved);
    return isOrdinary(lookAt(kept), kept.resolved);
  } catch (...) {
    return false;
  }
}

namespace {
std::function<void(std::string_view)>& lookHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}
}  // namespace

void setLookHook(std::function<void(std::string_view path)> hook) { lookHook() = std::move(hook); }

bool fileIsThere(std::string_view path) {
  if (path.empty()) return false;
  if (lookHook()) lookHook()(path);
  // The walk throws where it was refused or failed; only a level found missing answers an
  // empty name.
  const detail::KeptPath kept = detail::resolveKept(path);
  detail::refuseLookIfHeld(kept.resolved);
  // A file is missing only from a folder that is there: a folder renamed away for a moment
  // holds every file it ever did, and a list read as empty then is saved over them.
  if (kept.os.empty()) {
    const std::string_view folder = detail::folderPart(kept.resolved);
    if (folder.empty()) return false;
    detail::failFolderMissing(folder);
  }
  struct stat st {};
  if (detail::lookAtName(kept.os, &st, true) != 0) {
    const int err = errno;
    // Another account's link that names nothing is refused as the reads refuse it, never a
    // missing file a save would make anew. (One that names a file is there: every read, copy
    // and save of it refuses it by name.)
    if (err == ENOENT && !whyForeignLinkAt(kept.os).empty()) failForeignLink(kept.resolved);
    if (err == ENOENT) return false;
    failErrno(err, kept.resolved);
  }
  return isOrdinary(st, kept.resolved);
}

bool folderExists(std::string_view path) {
  try {
    if (path.empty()) return false;
    auto st = lookAt(path);
    return st && S_ISDIR(st->st_mode);
  } catch (...) {
    return false;
  }
}

bool fileHasData(std::string_view path) {
  try {
    if (path.empty() || path.back() == '/' || hasWildcard(detail::namePart(path))) return false;
    const detail::KeptPath kept = detail::resolveKept(path);
    detail::refuseLookIfHeld(kept.resolved);
    const auto st = lookAt(kept);
    return isOrdinary(st, kept.resolved) && st->st_size > 0;
  } catch (...) {
    return false;
  }
}

std::string whyForeignLink(std::string_view path) {
  try {
    if (path.empty()) return {};
    const detail::KeptPath kept = detail::resolveKept(path);
    return kept.os.empty() ? std::string() : whyForeignLinkAt(kept.os);
  } catch (...) {
    return {};
  }
}

bool isForeignLink(std::string_view path) { return !whyForeignLink(path).empty(); }

// ---- Whole files ----

std::int64_t fileSize(std::string_view path) {
  const detail::KeptPath kept = detail::resolveKept(path);
  detail::refuseLookIfHeld(kept.resolved);
  struct stat st {};
  if (const int err = detail::lookAtEntry(kept.os, &st, true)) failErrno(err, kept.resolved);
  if (!S_ISREG(st.st_mode)) fail(53);
  return static_cast<std::int64_t>(st.st_size);
}

FileStamp fileStamp(std::string_view path) {
  if (detail::anyLookRefused()) detail::refuseLookIfHeld(detail::resolveKept(path).resolved);
  struct stat st {};
  // The name as spelt is what the case-blind lookup takes first: only a miss needs the search
  // (this is asked before each lookup of a cached table, so it must stay cheap). Looked at in
  // its folder as walked to: a link exchanged in on the way meanwhile stamps another folder's
  // file, and a cache would take it for the file it holds.
  if (detail::lookAtEntry(osPath(path), &st, true) != 0 &&
      detail::lookAtEntry(detail::resolveKept(path).os, &st, true) != 0)
    return {};
  if (!S_ISREG(st.st_mode)) return {};
  FileStamp f;
  f.exists = true;
  f.device = static_cast<std::uint64_t>(st.st_dev);
  f.inode = static_cast<std::uint64_t>(st.st_ino);
  f.size = static_cast<std::int64_t>(st.st_size);
  f.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return f;
}

std::string readFile(std::string_view path) { return readFile(path, 0); }

std::string readFile(std::string_view path, std::size_t room) {
  // Read in the folder as it was walked to, by its descriptor.
  const detail::KeptPath kept = detail::resolveKept(path);
  const std::string& r = kept.resolved;
  detail::refuseLookIfHeld(r);
  struct stat st {};
  int fd = openRegularToRead(kept.os, r, &st);
  // Read straight into a buffer of the file's size: large files (sorts, batches) then cost one
  // copy and no regrowth. The size is only a first guess; the file may change meanwhile.
  std::size_t size = st.st_size > 0 ? std::size_t(st.st_size) : 0;
  std::string out;
  out.reserve(size + 1 + room);
  rt::takeMemoryNow(out.data(), size + 1 + room);
  out.resize(size + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == out.size()) out.resize(out.size() * 2 + 65536);
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      failErrno(err, r);
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(have);
  return out;
}

// ---- Operations ----

void renameFile(std::string_view from, std::string_view to) {
  detail::checkChange(from);
  detail::checkChange(to);
  // Looked at in their folders as walked to; renameEntry and removeEntry change the names there,
  // by the folders' descriptors.
  const detail::KeptPath kept = detail::resolveKept(from);
  const std::string& source = kept.resolved;
  struct stat sst {};
  if (const int err = detail::lookAtEntry(kept.os, &sst, false)) failErrno(err, source);
  // The new name as given, in its folder found without regard to case.
  std::string target = resolvedFolderOf(to) + std::string(detail::namePart(to));
  if (detail::namePart(to).empty()) fail(52);
  struct stat tst {};
  const detail::KeptPath there = detail::resolveKept(to);
  if (detail::lookAtEntry(there.os, &tst, false) == 0 &&
      !(tst.st_dev == sst.st_dev && tst.st_ino == sst.st_ino))
    fail(58);
  // Renamed between the folders just walked to, through their descriptors.
  const std::string osTarget = osPath(target);
  const detail::AtName toAt = there.dir ? there.dir->at(std::string(detail::namePart(osTarget)))
                                        : detail::AtName(osTarget);
  if (const int err = detail::renameEntry(kept.os, toAt)) {
    if (err != EXDEV || !S_ISREG(sst.st_mode)) failErrno(err, target);
    writeFileAtomic(target, readFile(source));
    if (const int gone = detail::removeEntry(osPath(source))) failErrno(gone, source);
  }
  // Each folder flushed as it was walked to, by its descriptor.
  auto flush = [](const detail::KeptPath& k, const std::string& path) {
    if (k.dir && !k.os.folder()) (void)detail::flushFolderAt(k.dir->at());
    else detail::syncFolder(detail::folderPart(path));
  };
  flush(there, target);
  flush(kept, source);
}

void removeFile(std::string_view pathPattern) {
  std::string_view name = detail::namePart(pathPattern);
  if (hasWildcard(name)) {
    std::string folder = resolvedFolderOf(pathPattern);
    auto names = listFiles(pathPattern);
    if (names.empty()) fail(53);
    for (const auto& n : names) detail::checkChange(folder + n);
    for (const auto& n : names)
      if (const int err = detail::removeEntry(osPath(folder + n))) failErrno(err, folder + n);
    return;
  }
  detail::checkChange(pathPattern);
  const detail::KeptPath kept = detail::resolveKept(pathPattern);
  const std::string& r = kept.resolved;
  struct stat st {};
  if (const int err = detail::lookAtEntry(kept.os, &st, false)) failErrno(err, r);
  if (S_ISDIR(st.st_mode)) fail(53);
  if (const int err = detail::removeEntry(osPath(r))) failErrno(err, r);
}

void removeListedFile(std::string_view folder, std::string_view name) {
  const std::string path = asFolder(folder) + std::string(name);
  detail::checkChange(path);
  if (detail::removeFault())
    if (const int err = detail::removeFault()(name)) failErrno(err, path);
  if (const int err = detail::removeEntry(osPath(path))) failErrno(err, path);
}

void createFolder(std::string_view path) {
  std::string r = resolvePath(path);
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  if (r.empty()) return;
  detail::checkChange(r);
  // Each level is made in the folder above as it was opened, and entered without following a
  // link: a link put in place of a level meanwhile is judged as any on the way (another
  // account's refused, naming it), never made through. A folder there is taken as it is: one
  // narrowed on purpose is never widened, and one of this program's is never seen there before
  // it is lent.
  (void)detail::walkToFolder(osPath(r) + "/", true);
}

}  // namespace files
