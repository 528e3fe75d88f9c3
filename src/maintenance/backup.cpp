#include "maintenance/backup.h"

#include <sys/stat.h>

#include <optional>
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

CopyOutcome CopyFiles(const CopyRun& run, const CopyProgress& progress,
                      const CopyFailure& onFailure) {
  CopyOutcome outcome;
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
    ++outcome.copied;
    tell(CopyStep::Copied, i);
  }
  if (together) {
    try {
      together->commit();
    } catch (...) {
      // Every file is as it was (or, past the first rename, finished by the journal).
      const std::size_t last = run.names.empty() ? 0 : run.names.size() - 1;
      retry(last);
      outcome.stopped = true;
      return outcome;
    }
    for (std::size_t i : added) {
      ++outcome.copied;
      tell(CopyStep::Copied, i);
    }
  }
  return outcome;
}

}  // namespace maintenance
