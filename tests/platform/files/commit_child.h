#pragma once
// What the journal tests share: a folder's hidden entries (journals, work copies, locks), the
// old set of three files, and a child that commits the new set and stops itself at a step or
// waits there to be let go.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/temp_folder.h"
#include "platform/files/testing.h"

namespace files_test {

// The folder's journal lock, which every save into it makes, is left out.
inline std::vector<std::string> hidden(const std::string& dir) {
  std::vector<std::string> all;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.' && name != ".journal.lock") all.push_back(name);
  }
  std::sort(all.begin(), all.end());
  return all;
}

inline void layOld(const TempFolder& t) {
  writeBytes(t / "A.Equ", "old a");
  writeBytes(t / "B.Div", "old b");
  writeBytes(t / "C.Opt", "old c");
}

// A child commits "A.Equ", "B.Div" and deletes "C.Opt"; it stops itself at commit step
// `stopAt` (0 work copies written, 1 journal written, 2.. after each rename and deletion), or
// at the step `stopAt` of what `setHook` counts (the making of the journal).
// Answers the child's wait status.
inline int commitInChild(const TempFolder& t, std::size_t stopAt,
                         void (*setHook)(std::function<void(std::size_t)>) = files::setCommitHook) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    setHook([&](std::size_t step) {
      if (step == stopAt) ::raise(SIGKILL);
    });
    files::AtomicWrites w;
    w.add(t / "A.Equ", "new a");
    w.add(t / "B.Div", "new b");
    w.remove(t / "C.Opt");
    w.commit();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// A child commits "A.Equ", "B.Div" (and, with `removeC`, deletes "C.Opt") and waits at commit
// step `at` until it is let go.
class PausedCommit {
 public:
  PausedCommit(const TempFolder& t, std::size_t at, bool removeC) {
    pid_ = ::fork();
    if (pid_ == 0) {
      files::setCommitHook([&](std::size_t step) {
        if (step != at) return;
        reached_.put('x');
        (void)go_.get();
      });
      files::AtomicWrites w;
      w.add(t / "A.Equ", "new a");
      w.add(t / "B.Div", "new b");
      if (removeC) w.remove(t / "C.Opt");
      w.commit();
      ::_exit(0);
    }
  }
  PausedCommit(const PausedCommit&) = delete;
  PausedCommit& operator=(const PausedCommit&) = delete;
  ~PausedCommit() {
    if (pid_ > 0 && !finished_) finish();
  }
  // Waits until the child stands at its step; false when it never got there.
  bool reached() const { return pid_ > 0 && reached_.get() == 'x'; }
  // Lets the child go on and waits for it: true when it ended well.
  bool finish() {
    finished_ = true;
    go_.put('g');
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  Line reached_, go_;
  pid_t pid_ = -1;
  bool finished_ = false;
};

}  // namespace files_test
