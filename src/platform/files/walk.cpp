#include "platform/files/walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <map>
#include <vector>

#include "platform/files/detail.h"
#include "platform/files/safe_open.h"
#include "platform/runtime/encoding.h"

namespace files::detail {

FolderFd::~FolderFd() {
  if (fd_ >= 0) ::close(fd_);
}

FolderFd::FolderFd(FolderFd&& other) noexcept : fd_(other.fd_), os_(std::move(other.os_)) {
  other.fd_ = -1;
}

FolderFd& FolderFd::operator=(FolderFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    os_ = std::move(other.os_);
    other.fd_ = -1;
  }
  return *this;
}

std::string FolderFd::at() const {
  static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
  if (!proc || fd_ < 0) return os_;
  return "/proc/self/fd/" + std::to_string(fd_) + "/";
}

namespace {

bool mayFollow(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// The path walked, one level up, as text: what a message names, not what is opened.
std::string upFrom(const std::string& os) {
  if (os.empty() || os.ends_with("../")) return os + "../";
  if (os == "/") return os;
  std::string up = os.substr(0, os.size() - 1);
  up.resize(up.rfind('/') + 1);
  return up;
}

// A failure of the walk: thrown, or told through `err`.
struct Failed {
  int err;
};

struct Fails {
  bool quiet;
  [[noreturn]] void operator()(int e, std::string_view shown) const {
    if (quiet) throw Failed{e};
    detail::failErrno(e, shown);
  }
};

FolderFd walkToFolderOrThrow(const std::string& os, bool make, bool quiet) {
  const Fails failErrno{quiet};
  auto startOf = [&](bool absolute) {
    const int fd = ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) failErrno(errno, rt::fromUtf8(os));
    return FolderFd(fd, absolute ? "/" : "");
  };
  std::vector<std::string> rest;
  pushPathParts(rest, os);
  FolderFd here = startOf(!os.empty() && os.front() == '/');
  for (int hops = 0; !rest.empty();) {
    const std::string part = std::move(rest.back());
    rest.pop_back();
    if (part == ".") continue;
    const bool last = rest.empty();
    const std::string next = part == ".." ? upFrom(here.os()) : here.os() + part + "/";
    const std::string shown = rt::fromUtf8(here.os() + part);
    for (int tries = 0;; ++tries) {
      const int fd = ::openat(here.fd(), part.c_str(),
                              O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        here = FolderFd(fd, next);
        break;
      }
      const int err = errno;
      // Gone or put there meanwhile: looked at again, a few times.
      if (tries == 3) failErrno(err, shown);
      if (err == ENOENT) {
        if (!make) {
          if (quiet) throw Failed{ENOENT};
          errno = ENOENT;
          return {};
        }
        const int made = makeFolderEntryAt(here, part);
        if (made == 0 || made == EEXIST) continue;
        failErrno(made, shown);
      }
      if (err != ENOTDIR && err != ELOOP) failErrno(err, shown);
      // A link, or no folder in the way. The link's owner and its text are those of one link,
      // looked at through what was opened.
      const int link = ::openat(here.fd(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
      if (link < 0) {
        if (errno == ENOENT) continue;
        failErrno(errno, shown);
      }
      struct stat st {};
      if (::fstat(link, &st) != 0 || !S_ISLNK(st.st_mode)) {
        ::close(link);
        if (S_ISDIR(st.st_mode)) continue;
        if (quiet) throw Failed{ENOTDIR};
        fail(last ? 75 : 76);
      }
      if (!mayFollow(st.st_uid)) {
        ::close(link);
        if (quiet) throw Failed{ELOOP};
        failForeignLink(shown);
      }
      std::string target(PATH_MAX, '\0');
      const ssize_t n = ::readlinkat(link, "", target.data(), target.size());
      ::close(link);
      // A link that leads round for ever is refused as the system refuses it.
      if (n <= 0 || ++hops > 40) failErrno(ELOOP, shown);
      target.resize(static_cast<std::size_t>(n));
      // The link's text is walked from the folder it lies in, the same way.
      if (target.front() == '/') here = startOf(true);
      pushPathParts(rest, target);
      break;
    }
  }
  return here;
}

}  // namespace

// The parts of `path` pushed onto `rest` so that the first is taken next (the last of rest).
void pushPathParts(std::vector<std::string>& rest, std::string_view path) {
  const std::size_t first = rest.size();
  for (std::size_t start = 0; start < path.size();) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) rest.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::reverse(rest.begin() + static_cast<std::ptrdiff_t>(first), rest.end());
}

FolderFd walkToFolder(const std::string& os, bool make, int* err) {
  FolderFd walked;
  if (!err) {
    walked = walkToFolderOrThrow(os, make, false);
  } else {
    try {
      walked = walkToFolderOrThrow(os, make, true);
    } catch (const Failed& f) {
      *err = f.err;
      return {};
    }
  }
  // Named as the program names it, whatever links the way ran through: the names kept and the
  // holds are the path's.
  if (walked.open()) walked.setOs(os.empty() || os.back() == '/' ? os : os + "/");
  return walked;
}

std::shared_ptr<FolderFd> keptFolder(const std::string& os, int* err) {
  // Each thread's own: no lock that a fork beside it could find held.
  thread_local std::map<std::string, std::weak_ptr<FolderFd>> kept;
  if (auto it = kept.find(os); it != kept.end()) {
    if (auto held = it->second.lock()) return held;
    kept.erase(it);
  }
  FolderFd walked = walkToFolder(os, false, err);
  if (!walked.open()) return nullptr;
  auto held = std::make_shared<FolderFd>(std::move(walked));
  // A few folders are worked in at once: the entries of those let go are dropped as they pass.
  for (auto it = kept.begin(); it != kept.end();) it = it->second.expired() ? kept.erase(it) : ++it;
  kept[os] = held;
  return held;
}

}  // namespace files::detail
