// What a fork costs beside the names the file library keeps: a child forked and ended while the
// names of a folder of 4,200 files are kept, against the same while a folder of 14 is kept,
// within 1.5x (a child that let its parent's tables go by freeing them made the kernel copy
// every page they lay in).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/files/testing.h"

namespace {

// A folder of `count` empty files, named as a data folder's are, made with plain calls.
std::string folderOf(const std::string& tag, int count) {
  const std::string folder = bench::workFolder() + tag + "/";
  files::createFolder(folder);
  for (int i = 0; i < count; ++i) {
    const std::string path = folder + "P" + std::to_string(i / 14) + "." + std::to_string(i % 14);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      std::perror(("zerb bench: " + path).c_str());
      std::exit(2);
    }
    ::close(fd);
  }
  return folder;
}

// Forks children that end at once while the names of `folder` are kept, and only they.
void forksBeside(benchmark::State& st, const std::string& folder) {
  files::resetProcessState();
  // A name looked up in another letter case: the folder is listed, and kept.
  (void)files::resolvePath(folder + "p0.0X");
  for (auto _ : st) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  files::resetProcessState();
}

const bool registered = [] {
  static std::string big, small;
  bench::pair(
      "a fork beside the kept names of a folder of 4,200 files",
      "a fork beside those of a folder of 14",
      [](benchmark::State& st) {
        if (big.empty()) big = folderOf("fork-4200", 4200);
        forksBeside(st, big);
      },
      [](benchmark::State& st) {
        if (small.empty()) small = folderOf("fork-14", 14);
        forksBeside(st, small);
      });
  return true;
}();

}  // namespace
