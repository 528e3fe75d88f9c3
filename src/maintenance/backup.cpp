#include "maintenance/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/errors.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/strings.h"

namespace maintenance {

bool IsDrive(const std::string& folder) {
  const std::string t = rt::rtrim(folder);
  return !t.empty() && t.back() == ':';
}

std::string FolderText(const std::string& folder) {
  const std::string t = rt::rtrim(folder);
  if (IsDrive(t)) return t;
  return t.empty() ? t : t.substr(0, t.size() - 1);
}

std::vector<SkippedEntry> SkippedEntries(const std::string& folder) {
  std::vector<SkippedEntry> skipped;
  try {
    std::string os = rt::toUtf8(files::resolvePath(rt::trim(folder)));
    if (os.empty()) os = ".";
    if (os.back() != '/') os += '/';
    char real[PATH_MAX];
    const std::string here = ::realpath(os.c_str(), real) ? std::string(real) + "/" : os;
    DIR* dir = ::opendir(os.c_str());
    if (!dir) return skipped;
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name.empty() || name[0] == '.') continue;
      struct stat own {
      }, st{};
      if (::lstat((os + name).c_str(), &own) != 0 || S_ISREG(own.st_mode) || S_ISDIR(own.st_mode))
        continue;
      const bool link = S_ISLNK(own.st_mode);
      if (link && ::stat((os + name).c_str(), &st) != 0) continue;  // a link to nothing
      if (!link) st = own;
      std::string why;
      if (S_ISFIFO(st.st_mode)) why = "a pipe";
      else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) why = "a device";
      else if (S_ISSOCK(st.st_mode)) why = "a socket";
      else if (S_ISDIR(st.st_mode) && ::realpath((os + name).c_str(), real) &&
               here.compare(0, std::string(real).size() + 1, std::string(real) + "/") == 0)
        why = "a link back to a folder above it";
      if (!why.empty()) skipped.push_back({rt::fromUtf8(name), why});
    }
    ::closedir(dir);
  } catch (...) {
    // A folder that cannot be read has nothing to tell; the copy says what failed.
  }
  std::sort(skipped.begin(), skipped.end(),
            [](const SkippedEntry& a, const SkippedEntry& b) { return a.name < b.name; });
  return skipped;
}

std::string SkippedText(const std::vector<SkippedEntry>& skipped, const std::string& lineEnd) {
  if (skipped.empty()) return {};
  std::string text = lineEnd + lineEnd + "Not copied, not ordinary files:";
  for (const SkippedEntry& e : skipped) text += lineEnd + e.name + " (" + e.why + ")";
  return text;
}

bool SameFolder(const std::string& a, const std::string& b) {
  const std::string ra = files::resolvePath(rt::trim(a)), rb = files::resolvePath(rt::trim(b));
  struct stat sa {
  }, sb{};
  if (::stat(rt::toUtf8(ra.empty() ? "." : ra).c_str(), &sa) == 0 &&
      ::stat(rt::toUtf8(rb.empty() ? "." : rb).c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  auto bare = [](std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
  };
  return bare(ra) == bare(rb);
}

namespace {

// Names of the run that another name of it equals without regard to case ("Growth.Equ" and
// "growth.Equ", put in one folder from outside): each is copied to a file of its own spelling.
std::set<std::string> CaseTwinNames(const std::vector<std::string>& names) {
  std::map<std::string, int> folded;
  for (const std::string& name : names) ++folded[rt::lower(rt::trim(name))];
  std::set<std::string> twins;
  for (const std::string& name : names)
    if (folded[rt::lower(rt::trim(name))] > 1) twins.insert(name);
  return twins;
}

// Files are found without regard to case, so a copy to a name whose twin is already in the
// destination would land on the twin: an empty file of the name's own spelling is made first
// for the copy to replace. Answers the file made ("" when the name was there already).
struct Made {
  std::string os;
  ino_t inode = 0;
};
Made MakeOwnSpelling(const std::string& folder, const std::string& name) {
  std::string resolved = files::resolvePath(rt::trim(folder));
  if (!resolved.empty() && resolved.back() != '/') resolved += '/';
  const std::string path = resolved + rt::trim(name);
  const std::string os = rt::toUtf8(path);
  struct stat st {};
  if (::lstat(os.c_str(), &st) == 0) return {};
  const int fd = ::open(os.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return {};
  const bool known = ::fstat(fd, &st) == 0;
  ::close(fd);
  return known ? Made{os, st.st_ino} : Made{};
}

}  // namespace

CopyOutcome CopyFiles(const CopyRun& run, const CopyProgress& progress,
                      const CopyFailure& onFailure) {
  CopyOutcome outcome;
  const std::set<std::string> twins = CaseTwinNames(run.names);
  // Files made for twins that no copy has replaced yet are removed if the run ends early.
  // Only a file still as it was made goes: one a copy was renamed over is another file.
  std::vector<Made> made;
  struct Unmake {
    std::vector<Made>& made;
    ~Unmake() {
      for (const Made& m : made) {
        struct stat st {};
        if (::lstat(m.os.c_str(), &st) == 0 && st.st_ino == m.inode && st.st_size == 0)
          ::unlink(m.os.c_str());
      }
    }
  } unmake{made};
  auto tell = [&](CopyStep step, std::size_t i) {
    if (progress) progress(step, i);
  };
  // What a failure answers: false when the run ends there.
  auto retry = [&](std::size_t i) {
    if (!onFailure) throw;
    if (onFailure(core::currentFailure(), i) == AfterFailure::Stop) {
      outcome.stopped = true;
      return false;
    }
    return true;
  };
  std::optional<files::AtomicWrites> together;
  if (run.together) together.emplace();
  std::vector<std::size_t> added;
  for (std::size_t i = 0; i < run.names.size(); ++i) {
    const std::string source = rt::trim(run.from + run.names[i]);
    const std::string target = rt::trim(run.to + run.names[i]);
    tell(CopyStep::Starting, i);
    // A file gone since the folder was listed is passed over; an empty one is copied.
    if (!files::fileExists(source)) {
      outcome.missing.push_back(run.names[i]);
      tell(CopyStep::Missing, i);
      continue;
    }
    if (twins.count(run.names[i])) {
      Made m = MakeOwnSpelling(run.to, run.names[i]);
      if (!m.os.empty()) made.push_back(std::move(m));
    }
    for (;;) {
      try {
        if (together) {
          together->addCopy(source, target);
          tell(CopyStep::WorkCopyWritten, i);
        } else {
          files::copyFile(source, target, [&] { tell(CopyStep::WorkCopyWritten, i); });
        }
        break;
      } catch (...) {
        if (!retry(i)) return outcome;
      }
    }
    if (together) {
      added.push_back(i);
      continue;
    }
    if (twins.count(run.names[i])) made.clear();
    ++outcome.copied;
    tell(CopyStep::Copied, i);
  }
  if (together) {
    try {
      if (run.aroundCommit) run.aroundCommit(*together, [&] { together->commit(); });
      else together->commit();
    } catch (...) {
      // Every file is as it was (or, past the first rename, finished by the journal).
      const std::size_t last = run.names.empty() ? 0 : run.names.size() - 1;
      retry(last);
      outcome.stopped = true;
      return outcome;
    }
    made.clear();
    for (std::size_t i : added) {
      ++outcome.copied;
      tell(CopyStep::Copied, i);
    }
  }
  return outcome;
}

}  // namespace maintenance
