#pragma once
// Work run in a child process, as another account when asked, and what the child told: for the
// tests of what one account or process leaves another.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/error.h"

namespace files_test {

// One way each between a test and a child forked from it: a character put at one end is got at
// the other; '?' when the other end is gone.
struct Line {
  int fd[2] = {-1, -1};
  Line() {
    if (::pipe(fd) != 0) fd[0] = fd[1] = -1;
  }
  ~Line() {
    ::close(fd[0]);
    ::close(fd[1]);
  }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  void put(char c) const { (void)!::write(fd[1], &c, 1); }
  char get() const {
    char c = 0;
    return ::read(fd[0], &c, 1) == 1 ? c : '?';
  }
};

// The account the child becomes: its user id, which is its group id as well unless `gid` says
// otherwise, its supplementary groups and, when given, its umask.
struct Account {
  uid_t uid;
  std::vector<gid_t> groups;
  std::optional<mode_t> umask;
  std::optional<gid_t> gid = std::nullopt;
};

// Work run in a child process, as `account` when one is given, that an alarm ends after
// `seconds`, begun at once; told() waits for it and answers what it told: the body's text;
// "error N: description" for a run-time error, "thrown: what" for another exception; "no
// account" when it could not become the account; "hung" when the alarm ended it, "killed" when
// another signal did.
//
// Several children at work at once are begun from one thread, one after the other, never from
// threads of their own: a fork copies only the thread that forks, and under this compiler's
// AddressSanitizer (which takes no lock of its own around a fork) a child forked while another
// thread is within the allocator finds the allocator held for ever, and stands still at its
// next allocation.
class ChildAtWork {
 public:
  ChildAtWork(const std::function<std::string()>& body,
              const std::optional<Account>& account = std::nullopt, unsigned seconds = 5) {
    int out[2];
    if (::pipe(out) != 0) return;
    told_.clear();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(out[0]);
      ::alarm(seconds);
      std::string told;
      if (account &&
          (::setgroups(account->groups.size(), account->groups.data()) != 0 ||
           ::setgid(account->gid.value_or(account->uid)) != 0 || ::setuid(account->uid) != 0)) {
        told = "no account";
      } else {
        if (account && account->umask) ::umask(*account->umask);
        try {
          told = body();
        } catch (const rt::Error& e) {
          told = "error " + std::to_string(e.number()) + ": " + e.description();
        } catch (const std::exception& e) {
          told = std::string("thrown: ") + e.what();
        }
      }
      (void)!::write(out[1], told.data(), told.size());
      ::_exit(0);
    }
    ::close(out[1]);
    if (pid_ > 0) {
      out_ = out[0];
    } else {
      ::close(out[0]);
      told_ = "no child";
    }
  }
  ChildAtWork(const ChildAtWork&) = delete;
  ChildAtWork& operator=(const ChildAtWork&) = delete;
  ~ChildAtWork() { (void)told(); }

  std::string told() {
    if (out_ < 0) return told_;
    char buf[4096];
    for (ssize_t n; (n = ::read(out_, buf, sizeof buf)) > 0;)
      told_.append(buf, static_cast<std::size_t>(n));
    ::close(out_);
    out_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    if (WIFSIGNALED(status)) told_ = WTERMSIG(status) == SIGALRM ? "hung" : "killed";
    return told_;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string told_ = "no pipe";
};

// Runs `body` in a child process as ChildAtWork does, and answers what it told.
inline std::string toldByChild(const std::function<std::string()>& body,
                               const std::optional<Account>& account = std::nullopt,
                               unsigned seconds = 5) {
  return ChildAtWork(body, account, seconds).told();
}

// Makes this process (a child's body, run as the superuser) meet a system without /proc: an
// empty tmpfs laid over it in a mount space of its own. "" when done, else why not.
inline std::string hideProc() {
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
    return "no mount space of its own";
  struct stat st {};
  return ::stat("/proc/self", &st) == 0 ? "/proc is there" : "";
}

// The body of an account that exchanges, over and over, the entries `a` and `b` (a folder and a
// link of its own) until the file `stop` is there, making the file `going` (where one is named)
// once the first exchange is made: "exchanged", or "never exchanged".
inline std::string exchangeUntil(const std::string& a, const std::string& b,
                                 const std::string& stop, const std::string& going = {}) {
  long exchanges = 0;
  for (struct stat st{}; exchanges % 256 != 0 || ::stat(stop.c_str(), &st) != 0;)
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 &&
        ++exchanges == 1 && !going.empty())
      if (const int fd = ::open(going.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644); fd >= 0)
        ::close(fd);
  return exchanges > 0 ? "exchanged" : "never exchanged";
}

}  // namespace files_test
