// The atomic writes: one file by a work copy renamed over it, several by a transaction with
// its journals (journal.h), settled after a kill by whoever next touches its folders
// (settle.h).
#include "platform/files/fileops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/files/detail.h"
#include "platform/files/hold.h"
#include "platform/files/journal.h"
#include "platform/files/modes.h"
#include "platform/files/names.h"
#include "platform/files/path.h"
#include "platform/files/safe_open.h"
#include "platform/files/settle.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"

namespace files {

using namespace detail;

namespace {

// What the file of `kept` (resolveKept) is, looked at in its folder as walked to.
std::optional<struct stat> statOf(const KeptPath& kept) {
  struct stat st {};
  if (kept.os.empty() || lookAtEntry(kept.os, &st, true) != 0) return std::nullopt;
  return st;
}

// A pipe, device or socket in a shared folder is refused, never waited for.
void syncFile(const KeptPath& kept) {
  int fd = openRegular(kept.os, O_RDONLY, kept.resolved, 0666);
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  if (rc != 0 && err != EINVAL) failErrno(err, kept.resolved);
}

// A read-only file is not replaced: renaming a new copy over it would slip past its
// protection, where the original's writes failed with 75 and left it as it was. Read-only is
// no write permission for anyone (so it holds for root too). A file another account made that
// this one may not write is replaced where the folder lets it, and refused, naming why, where
// it does not.
// `os` names the file in its folder as walked to (FolderFd::at and its name): the rights are
// judged there.
void refuseReadOnly(const std::string& target, const AtName& os,
                    const std::optional<struct stat>& existing) {
  if (existing) refuseUnreplaceable(target, os, *existing);
}

// A finished, flushed work copy beside the file it is to replace.
using WorkCopy = AtomicWrites::Copy;

// The work copy's name in its folder, and the copy removed there, by the folder's descriptor.
const std::string& workName(const WorkCopy& copy) { return copy.work; }
void dropWork(const WorkCopy& copy) { ::unlinkat(copy.dir->fd(), workName(copy).c_str(), 0); }

std::function<void(std::size_t)>& commitHook() {
  static std::function<void(std::size_t)> hook;
  return hook;
}
void atStep(std::size_t step) {
  if (commitHook()) commitHook()(step);
}

// A full disk before the commit point, told as the save's own: nothing was saved, and where.
[[noreturn]] void diskFull(const std::string& osFolder, const std::string& what) {
  throw SaveProblem("Nothing was saved: the disk holding " + shownFolder(osFolder) +
                        " is full, so " + what +
                        " could not be written. Every file is as it was; make room on the disk "
                        "and save again.",
                    SaveProblem::Alone::Yes, rt::Error::DiskFull);
}

// The mkstemp template of the work copy of the file `name` in the folder `dir`: its name, tagged with its writer, so that settling tells whose it
// is. A name too long to carry the tag within what the folder's file system takes gives way to
// a short stem: a file the file system takes is never refused for the length of its work copy's
// name.
std::string workCopyTemplate(const FolderFd& dir, const std::string& name) {
  const std::string tagged = "." + name + "." + writerTag() + "XXXXXX";
  // Every file system takes names of 143 bytes: only a longer one asks the folder for its limit.
  constexpr std::size_t kEveryFileSystemTakes = 143;
  if (tagged.size() > kEveryFileSystemTakes) {
    const long longest = ::fpathconf(dir.fd(), _PC_NAME_MAX);
    if (tagged.size() > static_cast<std::size_t>(longest > 0 ? longest : 255))
      return ".save." + writerTag() + "XXXXXX";
  }
  return tagged;
}

WorkCopy makeWorkCopy(std::string_view path,
                      const std::function<void(int fd, const std::string&)>& fill) {
  detail::checkChange(path);
  // The copy is made, lent and put in place in the folder as it is walked to now, by its
  // descriptor: a folder exchanged for a link meanwhile takes nothing of it.
  const KeptPath kept = resolveKept(path);
  std::string target = kept.resolved;
  std::string folder(detail::folderPart(target));
  std::string name(detail::namePart(target));
  if (name.empty()) fail(52);
  std::shared_ptr<FolderFd> dir = kept.dir;
  if (!dir) failFolderMissing(folder);
  const std::string osTarget = osPath(target);
  const std::string osName = osTarget.substr(osTarget.rfind('/') + 1);
  // What lies under the name itself, link or not: another account's link is refused, and a file
  // a person narrowed stays as narrow (its copy gives no one more than it did). What a link
  // leads to is not what is replaced (the link is), and lends its narrowness to nothing.
  struct stat replaced {};
  const bool there = ::fstatat(dir->fd(), osName.c_str(), &replaced, AT_SYMLINK_NOFOLLOW) == 0;
  if (there && S_ISLNK(replaced.st_mode) && replaced.st_uid != 0 && replaced.st_uid != ::geteuid())
    failForeignLink(target);
  std::optional<struct stat> existing;
  if (struct stat led{}; there && ::fstatat(dir->fd(), osName.c_str(), &led, 0) == 0)
    existing = led;
  if (existing && S_ISDIR(existing->st_mode)) fail(75);
  refuseReadOnly(target, dir->at(osName), existing);

  AtName work = dir->at(workCopyTemplate(*dir, osName));
  const bool narrows = there && S_ISREG(replaced.st_mode);
  const mode_t atMost = narrows ? replaced.st_mode & 0777 : 0777;
  struct stat st {};
  int fd = -1;
  try {
    fd = writeWorkFile(
        work, [&](int fd) { fill(fd, target); }, target, Lent::File, atMost);
  } catch (const rt::Error& e) {
    if (e.number() != rt::Error::DiskFull) throw;
    diskFull(osFolderOf(detail::folderPart(target)),
             "\"" + std::string(detail::namePart(target)) + "\"");
  }
  const int statted = ::fstat(fd, &st);
  const int err = errno;
  if (::close(fd) != 0 || statted != 0) {
    const int closeErr = statted != 0 ? err : errno;
    detail::removeAtName(work);
    failErrno(closeErr, target);
  }
  return {std::move(work.name),
          std::move(target),
          std::move(folder),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::uint64_t>(st.st_ino),
          std::move(dir),
          osName};
}

WorkCopy writeWorkCopy(std::string_view path, std::string_view bytes) {
  return makeWorkCopy(
      path, [&](int fd, const std::string& target) { detail::writeAll(fd, bytes, -1, target); });
}

// What is left to read of `in` (`source`) written at the end of `out` (`target`) through a
// buffer of bounded size: a file of any length costs the same memory.
void copyBytes(int in, const std::string& source, int out, const std::string& target) {
  constexpr std::size_t kChunk = 1 << 20;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  for (;;) {
    ssize_t n = ::read(in, buffer.get(), kChunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      failErrno(errno, source);
    }
    if (n == 0) break;
    detail::writeAll(out, std::string_view(buffer.get(), static_cast<std::size_t>(n)), -1, target);
  }
}

// A copy of `source` (resolved), as copyBytes copies it.
WorkCopy copyWorkCopy(std::string_view from, std::string_view to) {
  // The source is read in its folder as it was walked to, by its descriptor.
  const KeptPath kept = resolveKept(from);
  const std::string& source = kept.resolved;
  refuseLookIfHeld(source);
  struct stat sst {};
  if (lookAtEntry(kept.os, &sst, true) != 0) failErrno(ENOENT, source);
  if (S_ISDIR(sst.st_mode)) fail(53);
  int in = openRegular(kept.os, O_RDONLY, source, 0666);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{in};
  return makeWorkCopy(
      to, [&](int fd, const std::string& target) { copyBytes(in, source, fd, target); });
}

// The file `from` under a private name beside it, as its work copy for the name `to`: a second
// name of the same file (a hard link), so that it keeps its owner, rights and bytes, and the
// file itself stays where it is until the commit deletes its old name. Where the folder cannot
// give a file a second name (another folder, a file system without links, a file another
// account owns), its bytes are copied.
WorkCopy linkWorkCopy(std::string_view from, std::string_view to) {
  detail::checkChange(to);
  const KeptPath kept = resolveKept(from);
  const KeptPath there = resolveKept(to);
  const std::string fromName(detail::namePart(kept.os.name)), toName(detail::namePart(osPath(to)));
  if (toName.empty()) fail(52);
  if (!kept.dir || !there.dir || kept.os.folder() || !sameFolder(*kept.dir, *there.dir))
    return copyWorkCopy(from, to);
  const int dirFd = kept.dir->fd();
  struct stat sst {};
  if (::fstatat(dirFd, fromName.c_str(), &sst, AT_SYMLINK_NOFOLLOW) != 0)
    failErrno(errno, kept.resolved);
  if (!S_ISREG(sst.st_mode)) return copyWorkCopy(from, to);
  // Another file under the new name is never replaced by a rename.
  if (struct stat tst{}; ::fstatat(dirFd, toName.c_str(), &tst, AT_SYMLINK_NOFOLLOW) == 0 &&
                         !(tst.st_dev == sst.st_dev && tst.st_ino == sst.st_ino))
    fail(58);
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string work = workCopyTemplate(*kept.dir, toName);
    std::random_device random;
    for (auto it = work.end() - 6; it != work.end(); ++it) *it = kLetters[random() % 62];
    if (::linkat(dirFd, fromName.c_str(), dirFd, work.c_str(), 0) != 0) {
      if (errno == EEXIST) continue;
      return copyWorkCopy(from, to);
    }
    std::string target = there.resolved;
    std::string folder(detail::folderPart(target));
    return {std::move(work),
            std::move(target),
            std::move(folder),
            static_cast<std::int64_t>(sst.st_size),
            static_cast<std::uint64_t>(sst.st_ino),
            kept.dir,
            toName};
  }
  failErrno(EEXIST, there.resolved);
}

// Renames the copy over its file; on failure the copy is removed (a save of one file, or one
// before its commit point: nothing else depends on the copy).
void putInPlace(const WorkCopy& copy) {
  if (const int err = renameEntryIn(*copy.dir, workName(copy), copy.name)) {
    dropWork(copy);
    failErrno(err, copy.target);
  }
}

// Flushes the folder of a save of one file, the one it was put in, by its descriptor: a
// failure fails the save, as the flushes of a save of several files before their commit point
// do.
void flushOrFail(const FolderFd& dir, const std::string& folder) {
  if (const int err = flushFolder(dir)) failErrno(err, folder.empty() ? "." : folder);
}
void flushOrFail(const WorkCopy& copy) { flushOrFail(*copy.dir, copy.folder); }

// The operating-system folder of a path.
std::string osFolderOfPath(std::string_view path) { return osFolderOf(detail::folderPart(path)); }

// The operating-system path of a file, its folder found without regard to case and its name as
// given: what a writer outside any hold names to its hold before the name is looked up, so that
// the look-up lists the folder once, under the hold.
std::string osPathAsGiven(std::string_view path) {
  return osFolderOfPath(path) + rt::toUtf8(detail::namePart(path));
}

}  // namespace

void setCommitHook(std::function<void(std::size_t step)> hook) { commitHook() = std::move(hook); }

void detail::forgetCommitHook() { commitHook() = nullptr; }

void writeFileAtomic(std::string_view path, std::string_view bytes) {
  // Refused before the folder's hold, which may make its lock file.
  detail::checkChange(path);
  const FolderHold hold({osFolderOfPath(path)}, FolderHold::Kind::Save, {osPathAsGiven(path)});
  const WorkCopy copy = writeWorkCopy(path, bytes);
  putInPlace(copy);
  flushOrFail(copy);
}

// A folder of this process's own for a library that opens what it writes only by a name: made
// by mkdtemp (this account's alone, under a name nobody foresees) in the system's folder for
// passing files, which lets no other account rename it or take a name in it, so that no link or
// FIFO can stand at any name on its way. What the library wrote there is read back by its
// descriptor and copied into the work copy, in the data folder, by the work copy's descriptor:
// no name spells a descriptor (a system without /proc has none to spell).
class detail::Scratch {
 public:
  explicit Scratch(const std::string& shown) {
    // A folder that others may write in and that does not keep each one's entries its own
    // (sticky) could have the folder made renamed away and another laid in its place.
    auto fit = [](const std::string& folder) {
      struct stat st {};
      return !folder.empty() && folder.front() == '/' && ::stat(folder.c_str(), &st) == 0 &&
             S_ISDIR(st.st_mode) && (st.st_uid == 0 || st.st_uid == ::geteuid()) &&
             ((st.st_mode & S_ISVTX) != 0 || (st.st_mode & 022) == 0);
    };
    const char* const asked = std::getenv("TMPDIR");
    std::string base = asked && fit(asked) ? asked : "/tmp";
    if (!base.ends_with('/')) base += '/';
    std::string made = base + "zerb-written-XXXXXX";
    if (!::mkdtemp(made.data())) failErrno(errno, shown);
    base_ = base;
    folder_ = made + "/";
    file_ = folder_ + "written";
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(folder_), ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  // The folder it was made in, for messages (the scratch folder itself goes with it).
  const std::string& base() const { return base_; }
  const std::string& file() const { return file_; }
  // What the library wrote, open to read: a file it did not write fails, named as `shown`.
  int openWritten(const std::string& shown) const {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) failErrno(errno, shown);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      fail(75);
    }
    return fd;
  }

 private:
  std::string base_, folder_, file_;
};

void writeFileAtomicByName(std::string_view path,
                           const std::function<void(const std::string& os)>& write) {
  detail::checkChange(path);
  const std::string shown(path);
  const Scratch scratch(shown);
  // The library writes outside the data folder's hold: others' saves there wait only for the
  // copy. A disk full under the scratch folder is that disk's, not the data folder's.
  try {
    write(scratch.file());
  } catch (const rt::Error& e) {
    if (e.number() != rt::Error::DiskFull) throw;
    diskFull(scratch.base(), "\"" + std::string(detail::namePart(path)) + "\"");
  }
  const int written = scratch.openWritten(shown);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{written};
  const FolderHold hold({osFolderOfPath(path)}, FolderHold::Kind::Save, {osPathAsGiven(path)});
  const WorkCopy copy = makeWorkCopy(
      path, [&](int fd, const std::string& target) { copyBytes(written, target, fd, target); });
  putInPlace(copy);
  flushOrFail(copy);
}

namespace {
std::string folderOfOs(const std::string& os) {
  const auto slash = os.rfind('/');
  return slash == std::string::npos ? std::string() : os.substr(0, slash + 1);
}
}  // namespace

WrittenByName::WrittenByName(const std::string& os) : asked_(folderOfOs(os)) {
  const std::string shown = rt::fromUtf8(os);
  int walked = 0;
  std::string foreign;
  dir_ = keptFolder(asked_, &walked, &foreign);
  if (!foreign.empty()) failForeignLink(foreign);
  if (!dir_) failErrno(walked != 0 ? walked : ENOENT, shown);
  folder_ = dir_->at();
  // A folder the person chose for a document is settled by nobody: what a writer killed there
  // left under a private name goes as the next one is made.
  detail::clearLeftovers(folder_, false);
  work_ = dir_->at("." + os.substr(asked_.size()) + "." + writerTag() + "XXXXXX");
  fd_ = detail::makeUniqueFile(work_);
  if (fd_ < 0 && errno == ENAMETOOLONG) {
    // A name too long to carry the tag: the tag is what lets a copy killed meanwhile be cleared.
    work_ = dir_->at(".print." + writerTag() + "XXXXXX");
    fd_ = detail::makeUniqueFile(work_);
  }
  if (fd_ < 0) failErrno(errno, shown);
  try {
    scratch_ = std::make_unique<detail::Scratch>(shown);
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    detail::removeAtName(work_);
    throw;
  }
  name_ = scratch_->file();
}

WrittenByName::~WrittenByName() {
  if (fd_ < 0) return;
  ::close(fd_);
  detail::removeAtName(work_);
}

bool WrittenByName::putInPlace(const std::string& os, bool replace) {
  const std::string shown = rt::fromUtf8(os);
  if (fd_ < 0 || folderOfOs(os) != asked_) fail(75);
  detail::checkChange(shown);
  // What it replaces: never a link another account made (as every save refuses one), and a
  // file a person narrowed stays as narrow.
  const std::string work = work_.name, name = os.substr(asked_.size());
  const AtName at = dir_->at(name);
  struct stat there {};
  const bool replaces = replace && detail::lookAtName(at, &there, false) == 0;
  if (replaces && !whyForeignLinkAt(at).empty()) failForeignLink(shown);
  if (replaces && S_ISREG(there.st_mode)) refuseUnreplaceable(shown, at, there);
  const mode_t atMost = replaces && S_ISREG(there.st_mode) ? there.st_mode & 0777 : 0777;
  if (!copied_) {
    const int written = scratch_->openWritten(shown);
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{written};
    copyBytes(written, shown, fd_, shown);
    copied_ = true;
  }
  if (const int err = lend(fd_, folder_, Lent::File, atMost)) failErrno(err, shown);
  if (::fsync(fd_) != 0 && errno != EINVAL) failErrno(errno, shown);
  const int err = replace ? renameInFolder(folder_, work, name)
                          : renameNoReplace(folder_, work, name);
  if (err == EEXIST && !replace) return false;
  if (err != 0) failErrno(err, shown);
  ::close(fd_);
  fd_ = -1;
  if (const int flushed = flushFolder(*dir_)) failErrno(flushed, shown);
  return true;
}

void writeFilesAtomic(const std::vector<FileBytes>& batch) { writeFilesAtomic(batch, {}); }

void writeFilesAtomic(const std::vector<FileBytes>& batch,
                      const std::function<void(std::size_t renamed)>& progress) {
  AtomicWrites writes;
  for (const FileBytes& file : batch) writes.add(file.path, file.bytes);
  writes.commit(progress);
}

AtomicWrites::~AtomicWrites() {
  for (std::size_t i = renamed_; i < copies_.size(); ++i) dropWork(copies_[i]);
}

void AtomicWrites::keep(Copy copy) {
  touchCopies();
  // A file given twice gets its last bytes, in the place of its first.
  for (Copy& earlier : copies_) {
    if (earlier.target == copy.target) {
      dropWork(earlier);
      earlier = std::move(copy);
      return;
    }
  }
  try {
    copies_.push_back(std::move(copy));
  } catch (...) {
    dropWork(copy);
    throw;
  }
}

// Another computer takes a work copy untouched for half an hour for one whose writer is gone:
// a long save (many files, a slow share) touches the copies it holds while it goes on.
void AtomicWrites::touchCopies() {
  if (copies_.empty()) return;
  struct stat st {};
  const Copy& first = copies_.front();
  if (::fstatat(first.dir->fd(), workName(first).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      st.st_mtime >= std::time(nullptr) - kTouchCopiesAge)
    return;
  for (const Copy& copy : copies_)
    ::utimensat(copy.dir->fd(), workName(copy).c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

// Every work copy is still there and whole: checked before the commit record is written, so
// that a copy lost after it can only have been taken by someone else.
void AtomicWrites::checkCopies() const {
  for (const Copy& copy : copies_) {
    struct stat st {};
    if (::fstatat(copy.dir->fd(), workName(copy).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_size == copy.size &&
        static_cast<std::uint64_t>(st.st_ino) == copy.inode)
      continue;
    throw SaveProblem("Nothing was saved: the work copy of \"" +
                      std::string(detail::namePart(copy.target)) + "\" in " +
                      shownFolder(copy.dir->os()) +
                      " was removed or changed by someone else meanwhile. Every file is as it "
                      "was.");
  }
}

void AtomicWrites::keepFirst(std::size_t n) {
  while (copies_.size() > n && copies_.size() > renamed_) {
    dropWork(copies_.back());
    copies_.pop_back();
  }
}

void AtomicWrites::add(std::string_view path, std::string_view bytes) {
  keep(writeWorkCopy(path, bytes));
}

void AtomicWrites::addCopy(std::string_view from, std::string_view to) {
  keep(copyWorkCopy(from, to));
}

void AtomicWrites::addRename(std::string_view from, std::string_view to) {
  keep(linkWorkCopy(from, to));
  remove(from);
}

void AtomicWrites::remove(std::string_view path) {
  detail::checkChange(path);
  std::string target = resolvePath(path);
  if (detail::namePart(target).empty()) fail(52);
  if (std::find(removals_.begin(), removals_.end(), target) == removals_.end())
    removals_.push_back(std::move(target));
}

void AtomicWrites::commit(const std::function<void(std::size_t renamed)>& progress) {
  if (committed_) throw std::logic_error("a set of atomic writes committed twice");
  committed_ = true;
  // The folders of the transaction, each once however it is spelt; the first holds the commit
  // record. Each is the folder as it was walked to, held open for the whole save: every work
  // copy, journal, rename and deletion is made in it by its descriptor, never by its path again.
  std::vector<std::string> folders;  // operating-system folders, for the holds and messages
  Dirs dirs;
  auto folderIndex = [&](const std::string& os, std::shared_ptr<FolderFd> dir) {
    for (std::size_t k = 0; k < folders.size(); ++k)
      if (folders[k] == os || sameFolder(*dirs[k], *dir)) return k;
    folders.push_back(os);
    dirs.push_back(std::move(dir));
    return folders.size() - 1;
  };
  struct Step {
    std::size_t folder;
    std::string name;  // bare operating-system name
  };
  std::vector<Step> replaced, deleted;
  // Each folder looked up once, however many of its files the save writes.
  std::vector<std::pair<std::string, std::string>> osFolders;  // resolved, operating-system
  for (const Copy& copy : copies_) {
    auto it = std::find_if(osFolders.begin(), osFolders.end(),
                           [&](const auto& f) { return f.first == copy.folder; });
    if (it == osFolders.end())
      it = osFolders.insert(osFolders.end(), {copy.folder, osFolderOf(copy.folder)});
    replaced.push_back({folderIndex(it->second, copy.dir), copy.name});
  }
  for (const std::string& target : removals_) {
    const std::string os = osFolderOf(detail::folderPart(target));
    // A file to delete in a folder that is not there is gone already.
    int err = 0;
    std::string foreign;
    auto dir = keptFolder(os, &err, &foreign);
    if (!dir && !foreign.empty()) failForeignLink(foreign);
    if (!dir && err != ENOENT) failErrno(err, rt::fromUtf8(os));
    if (dir) deleted.push_back({folderIndex(os, std::move(dir)), osPath(detail::namePart(target))});
  }

  // No other save goes on in these folders meanwhile, and what a killed save left in them is
  // finished or undone before this one goes on: a file that an earlier save has still to put
  // in place is not saved over meanwhile.
  std::vector<std::string> writes;
  for (const std::vector<Step>* steps : {&replaced, &deleted})
    for (const Step& s : *steps) writes.push_back(folders[s.folder] + s.name);
  FolderHold hold(folders, FolderHold::Kind::Save, writes);
  // What is held (and settled) is the folder each path leads to now: a folder moved or exchanged
  // since its work copies were made is not the one held, and nothing is saved in either.
  for (std::size_t k = 0; k < folders.size(); ++k) {
    int err = 0;
    const auto now = keptFolder(folders[k], &err);
    if (!now || !sameFolder(*now, *dirs[k]))
      throw SaveProblem("Nothing was saved: " + shownFolder(folders[k]) +
                        " was moved or replaced while the save was made. Every file is as it "
                        "was.");
  }
  // Nothing moves unless every file can be replaced.
  for (const std::vector<Step>* steps : {&replaced, &deleted}) {
    for (const Step& s : *steps) {
      const std::string shown = "\"" + rt::fromUtf8(s.name) + "\" in " +
                                shownFolder(folders[s.folder]);
      const std::string why = rightsOf(dirs[s.folder]->at(), s.name).why;
      if (!why.empty())
        throw SaveProblem("Nothing was saved: " + shown + " cannot be replaced (" + why +
                          "). Every file is as it was.");
    }
  }
  atStep(0);

  // One file alone is replaced by one rename, which is atomic without a journal.
  std::optional<Journals> journals;
  if (copies_.size() + removals_.size() > 1) {
    if (copies_.size() + removals_.size() > kMaxJournalEntries)
      throw SaveProblem("Nothing was saved: the save holds more files than one save may (" +
                        std::to_string(kMaxJournalEntries) + "). Every file is as it was.");
    JournalText j;
    if (folders.size() > 1)
      for (const auto& dir : dirs) j.roles.push_back(roleOf(*dir));
    for (std::size_t i = 0; i < copies_.size(); ++i)
      j.entries.push_back({'R', copies_[i].size, copies_[i].inode, replaced[i].folder,
                           std::string(detail::namePart(copies_[i].work)), replaced[i].name});
    for (const Step& s : deleted) j.entries.push_back({'D', 0, 0, s.folder, {}, s.name});
    try {
      journals.emplace(
          dirs,
          [&](std::size_t k) {
            j.home = k;
            return journalText(j);
          },
          [&] { checkCopies(); });
    } catch (const SaveProblem&) {
      throw;
    } catch (const rt::Error& e) {
      if (e.number() != rt::Error::DiskFull) throw;
      diskFull(folders[0], "the save's journal");
    }
  }
  atStep(1);
  if (progress) progress(0);
  // Past the commit point a rename or deletion that fails leaves the journals and the work
  // copies still to rename: the next to touch a folder of the transaction finishes it.
  auto unfinishedSave = [&](int err, const std::string& name, std::size_t folder) {
    renamed_ = copies_.size();  // the work copies stay for the journal
    for (const auto& dir : dirs) flushFolder(*dir);
    journals->release();
    hold.leftJournals();
    throw SaveProblem("The save is not finished: \"" + rt::fromUtf8(name) + "\" in " +
                          shownFolder(folders[folder]) + " could not be put in place (" +
                          std::strerror(err) +
                          "). It will be finished when the folder is next used.",
                      true);
  };
  std::size_t step = 1;
  while (renamed_ < copies_.size()) {
    const WorkCopy& copy = copies_[renamed_];
    const Step& s = replaced[renamed_];
    if (!journals) {
      if (renameFault())
        if (const int err = renameFault()(s.name)) {
          dropWork(copy);
          renamed_ = copies_.size();
          failErrno(err, copy.target);
        }
      putInPlace(copy);  // which removes the copy when it fails
    } else if (const int err = renameInFolder(*dirs[s.folder], workName(copy), s.name)) {
      unfinishedSave(err, s.name, s.folder);
    }
    ++renamed_;
    atStep(++step);
    if (progress) progress(renamed_);
  }
  for (std::size_t d = 0; d < deleted.size(); ++d) {
    const Step& s = deleted[d];
    if (const int err = removeEntryIn(*dirs[s.folder], s.name); err != 0 && err != ENOENT) {
      if (journals) unfinishedSave(err, s.name, s.folder);
      failErrno(err, rt::fromUtf8(folders[s.folder] + s.name));
    }
    atStep(++step);
  }
  removals_.clear();
  // The journals go only once every folder holds the transaction on the disk; a flush that
  // fails leaves them for the next to touch the folders.
  int flushed = 0;
  for (const auto& dir : dirs)
    if (const int err = flushFolder(*dir)) flushed = err;
  if (journals) {
    if (flushed == 0) {
      journals->remove();
    } else {
      journals->release();
      hold.leftJournals();
    }
  } else if (flushed != 0) {
    // One file alone: the flush is its last step, and a failure fails the save.
    failErrno(flushed, copies_.empty() ? rt::fromUtf8(folders[0]) : copies_.front().target);
  }
}

SaveScope::SaveScope(const std::vector<std::string>& paths) {
  std::vector<std::string> folders;
  // Only the folders are looked up: the files' names are looked up under the hold.
  for (const std::string& path : paths)
    folders.push_back(path.empty() || path.back() == '/' ? osFolderOf(path) : osFolderOfPath(path));
  hold_ = std::make_unique<FolderHold>(std::move(folders), FolderHold::Kind::Save);
}

SaveScope::~SaveScope() = default;

void replaceFile(std::string_view workCopy, std::string_view original) {
  detail::checkChange(original);
  // Each file looked at, flushed and renamed in its folder as walked to, by its descriptor.
  const KeptPath kept = resolveKept(workCopy);
  const std::string& work = kept.resolved;
  if (!statOf(kept)) failErrno(ENOENT, work);
  const FolderHold hold({osFolderOfPath(original)}, FolderHold::Kind::Save,
                        {osPathAsGiven(original)});
  const KeptPath there = resolveKept(original);
  const std::string& target = there.resolved;
  if (!there.dir) failErrno(ENOENT, target);
  refuseReadOnly(target, there.os, statOf(there));
  syncFile(kept);
  if (const int err = renameEntry(kept.os, there.os)) {
    if (err != EXDEV) failErrno(err, target);
    writeFileAtomic(target, readFile(work));
    removeEntry(kept.os);
    if (kept.dir) (void)flushFolder(*kept.dir);
    return;
  }
  flushOrFail(*there.dir, std::string(detail::folderPart(target)));
  if (kept.dir && !sameFolder(*kept.dir, *there.dir)) (void)flushFolder(*kept.dir);
}

void copyFile(std::string_view from, std::string_view to) { copyFile(from, to, {}); }

void copyFile(std::string_view from, std::string_view to, const std::function<void()>& copied) {
  detail::checkChange(to);
  const FolderHold hold({osFolderOfPath(to)}, FolderHold::Kind::Save, {osPathAsGiven(to)});
  const WorkCopy copy = copyWorkCopy(from, to);
  if (copied) {
    try {
      copied();
    } catch (...) {
      dropWork(copy);
      throw;
    }
  }
  putInPlace(copy);
  flushOrFail(copy);
}

}  // namespace files
