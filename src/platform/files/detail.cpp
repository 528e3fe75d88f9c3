#include "platform/files/detail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/journal.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"

namespace files::detail {

std::string osPath(std::string_view path) {
  std::string utf8 = rt::toUtf8(path);
  // Every byte past ASCII grows in UTF-8: a path of the same length needs no further look.
  if (utf8.size() == path.size()) return utf8;
  // A name copied from another system may be held on disk in its Windows-1252 bytes, which
  // the listings read as they stand; such a file, or a new one in such a folder, is reached
  // by those bytes when no UTF-8 name is there.
  struct stat st {};
  if (::lstat(utf8.c_str(), &st) == 0) return utf8;
  std::string raw(path);
  if (::lstat(raw.c_str(), &st) == 0) return raw;
  const std::string_view folder = folderPart(path);
  if (folder.size() > 1) {
    const std::string utf8Folder = rt::toUtf8(folder);
    const std::string rawFolder(folder);
    if (::lstat(utf8Folder.c_str(), &st) != 0 && ::lstat(rawFolder.c_str(), &st) == 0)
      return rawFolder + rt::toUtf8(namePart(path));
  }
  return utf8;
}

std::string describe(int number) {
  switch (number) {
    case 5: return "Invalid procedure call or argument";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 67: return "Too many files";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

void fail(int number) { throw rt::Error(number, describe(number)); }

namespace {
// A folder as the messages name it: less its final separator.
std::string shownFolder(std::string_view folder) {
  std::string shown(folder);
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  return shown;
}
}  // namespace

void failFolderMissing(std::string_view folder) {
  throw rt::Error(76, describe(76) + ": the folder " + shownFolder(folder) + " is not there");
}

void failErrno(int err, std::string_view path) {
  switch (err) {
    case ENOENT: {
      std::string folder(folderPart(path));
      if (folder.empty()) fail(53);
      // The folder as walked to, by its descriptor: what a link exchanged in on the way leads
      // to meanwhile does not choose the number. A look at the folder refused by now (a link
      // put on the way since the file was missed in it) finds no folder missing: the file is.
      struct stat st {};
      const int look = lookAtEntry(osPath(folder), &st, true);
      const bool folderMissing = look == ENOENT || look == ENOTDIR ||
                                 (look == 0 && !S_ISDIR(st.st_mode));
      if (folderMissing) failFolderMissing(folder);
      // What was missed is named: a folder on the way moved away meanwhile misses a file that
      // never left it, and the message is all the person has to tell which.
      throw rt::Error(53, describe(53) + ": " + std::string(namePart(path)) +
                              " is not in the folder " + shownFolder(folder));
    }
    case ENOTDIR: {
      const std::string folder(folderPart(path));
      if (folder.empty()) fail(76);
      failFolderMissing(folder);
    }
    // What this account may not use is named, and why, since nothing else in the message
    // tells which file or folder of a shared folder refused it.
    case EACCES:
    case EPERM:
      throw rt::Error(
          75, "\"" + std::string(path) + "\" cannot be used by this account (permission denied)");
    case EROFS: throw rt::Error(75, "\"" + std::string(path) + "\" cannot be changed (read-only)");
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: fail(70);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: fail(61);
    case EIO: fail(57);
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: fail(52);
    case EEXIST: fail(58);
    case EMFILE:
    case ENFILE: fail(67);
    default: fail(75);  // EISDIR, ENOTEMPTY, ...
  }
}

std::string_view folderPart(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string_view namePart(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

char foldChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);  // s caron
    case 0x9C: return static_cast<char>(0x8C);  // oe
    case 0x9E: return static_cast<char>(0x8E);  // z caron
    case 0xFF: return static_cast<char>(0x9F);  // y diaeresis
    default: return c;
  }
}

std::string fold(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = foldChar(c);
  return out;
}

bool isHiddenName(std::string_view name) {
  if (name.empty() || name.front() != '.') return false;
  // Only the names the program makes for itself: a file a person or another system put in the
  // folder under a leading dot (".BNK", the bank list of no portfolio) is data like any other.
  return name.ends_with(".lock") || name.ends_with(".inuse") || name.starts_with(kJournalPrefix) ||
         writerOf(name).has_value() || isOlderWorkCopy(name);
}

void writeAll(int fd, std::string_view bytes, long long offset, std::string_view path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                           : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                      static_cast<off_t>(offset + static_cast<long long>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      failErrno(errno, path);
    }
    if (n == 0) fail(61);
    done += static_cast<std::size_t>(n);
  }
}

void syncFolder(std::string_view folder) { (void)flushFolderAt(osPath(folder)); }

}  // namespace files::detail
