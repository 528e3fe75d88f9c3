// What the file layer costs in system calls, which repeat from run to run where times on a loaded
// machine do not: a save of one file and a selection-like read of a portfolio's files, each per
// operation beside a plain open and write (or open and read) of the same files, in the same run,
// in a data folder some levels deep. Each is counted in a child that this process traces, every
// entry into the kernel counted, the fixture made before the count begins.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/fileops.h"

namespace {

const char* const kKinds[] = {".Equ", ".Div", ".Opt", ".Dep", ".Pro", ".CB", ".AL"};
constexpr int kTimes = 200;

// The system calls `work` makes, counted in a traced child; -1 when it cannot be traced.
long systemCalls(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(2);
    ::raise(SIGSTOP);
    work();
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return -1;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  long stops = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0) return -1;
    if (::waitpid(child, &status, 0) != child) return -1;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80)) ++stops;
  }
  return stops / 2;  // an entry and an exit each
}

void plainWrite(const std::string& path, const std::string& bytes) {
  const std::string work = path + ".tmp";
  const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  (void)!::write(fd, bytes.data(), bytes.size());
  ::fsync(fd);
  ::close(fd);
  ::rename(work.c_str(), path.c_str());
}

std::string plainRead(const std::string& path) {
  std::string out(4096, '\0');
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t n = ::read(fd, out.data(), out.size());
  ::close(fd);
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

void row(const char* what, long subject, long reference, int operations) {
  std::printf("%-44s %10.1f %10.1f %8.2fx\n", what, double(subject) / operations,
              double(reference) / operations, reference > 0 ? double(subject) / reference : 0.0);
}

}  // namespace

int main() {
  std::string top = (std::filesystem::temp_directory_path() / "zerb-syscalls-XXXXXX").string();
  if (!::mkdtemp(top.data())) return 1;
  const std::string folder = top + "/a/b/c/data/";
  files::createFolder(folder);
  for (const char* kind : kKinds)
    files::writeFileAtomic(folder + "Growth" + kind, std::string(2048, 'x'));
  files::writeFileAtomic(folder + "Plain.Equ", std::string(2048, 'x'));

  const std::string bytes(2048, 'y');
  const long save = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i) files::writeFileAtomic(folder + "Growth.Equ", bytes);
  });
  const long plainSave = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i) plainWrite(folder + "Plain.Equ", bytes);
  });
  // A file saved for the first time (a new portfolio's, a backup's copy): its name is not there
  // yet, so the way to it is looked up in the folder rather than taken as given.
  const long firstSave = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i)
      files::writeFileAtomic(folder + "New" + std::to_string(i) + ".Equ", bytes);
  });
  const long plainFirstSave = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i)
      plainWrite(folder + "Plain" + std::to_string(i) + ".Equ", bytes);
  });
  // A selection looks for each file of the portfolio and reads it.
  const long selection = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i)
      for (const char* kind : kKinds)
        if (files::fileExists(folder + "Growth" + kind))
          (void)files::readFile(folder + "Growth" + kind);
  });
  const long plainSelection = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i)
      for (const char* kind : kKinds) {
        struct stat st {};
        if (::stat((folder + "Growth" + kind).c_str(), &st) == 0)
          (void)plainRead(folder + "Growth" + kind);
      }
  });
  // The first look into a folder walks to it and lists its names, once: a file looked for in
  // each of many folders.
  for (int i = 0; i < kTimes; ++i) files::createFolder(folder + "F" + std::to_string(i) + "/");
  const long firstLook = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i)
      (void)files::fileExists(folder + "F" + std::to_string(i) + "/Growth.Equ");
  });
  const long plainFirstLook = systemCalls([&] {
    for (int i = 0; i < kTimes; ++i) {
      struct stat st {};
      (void)::stat((folder + "F" + std::to_string(i) + "/Growth.Equ").c_str(), &st);
    }
  });
  std::printf("%-44s %10s %10s %9s\n", "system calls per operation", "file layer", "plain",
              "ratio");
  row("a save of one file (work copy, rename)", save, plainSave, kTimes);
  row("a first save of a new file", firstSave, plainFirstSave, kTimes);
  row("a selection-like look and read of 7 files", selection, plainSelection, kTimes);
  row("a first look into a folder (walked, listed)", firstLook, plainFirstLook, kTimes);
  std::error_code ec;
  std::filesystem::remove_all(top, ec);
  return 0;
}
