#pragma once
// User accounts and groups that exist in the system's user and group lists, made with the
// shadow tools for one test (so that what asks those lists, as a membership check does, sees
// them) and removed after it. Only the superuser can make them.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/child_told.h"

namespace files_test {

class SystemAccounts {
 public:
  SystemAccounts() : stem_("zerbt_" + std::to_string(::getpid()) + "_") {}
  ~SystemAccounts() {
    for (auto it = users_.rbegin(); it != users_.rend(); ++it) run("userdel " + *it);
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) run("groupdel " + *it);
  }
  SystemAccounts(const SystemAccounts&) = delete;
  SystemAccounts& operator=(const SystemAccounts&) = delete;

  // A new group, named after `key`.
  gid_t group(const std::string& key) {
    const std::string name = stem_ + key;
    if (run("groupadd " + name) != 0) throw std::runtime_error("groupadd " + name + " failed");
    groups_.push_back(name);
    const struct group* g = ::getgrnam(name.c_str());
    if (!g) throw std::runtime_error("no group " + name);
    return g->gr_gid;
  }

  // A new account, named after `key`, whose own group is `own`, also of the groups `also`.
  uid_t user(const std::string& key, gid_t own, const std::vector<gid_t>& also = {}) {
    const std::string name = stem_ + key;
    std::string command = "useradd -M -N -d /nonexistent -s /usr/sbin/nologin -g " +
                          std::to_string(own);
    for (std::size_t i = 0; i < also.size(); ++i)
      command += (i == 0 ? " -G " : ",") + std::to_string(also[i]);
    if (run(command + " " + name) != 0) throw std::runtime_error("useradd " + name + " failed");
    users_.push_back(name);
    const struct passwd* pw = ::getpwnam(name.c_str());
    if (!pw) throw std::runtime_error("no account " + name);
    return pw->pw_uid;
  }

  // Puts the account `uid` in the group `gid`, or takes it out, as the shadow tools do (the
  // system's group list rewritten).
  static void join(uid_t uid, gid_t gid) { member(uid, gid, "-a"); }
  static void leave(uid_t uid, gid_t gid) { member(uid, gid, "-d"); }

  // The account `uid` as a child becomes it: its own group and every group the lists give it.
  static Account as(uid_t uid, mode_t umask) {
    const struct passwd* pw = ::getpwuid(uid);
    if (!pw) return Account{uid, {}, umask, uid};
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    ::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count);
    groups.resize(static_cast<std::size_t>(std::max(count, 0)));
    return Account{uid, groups, umask, pw->pw_gid};
  }

 private:
  static void member(uid_t uid, gid_t gid, const std::string& how) {
    const struct passwd* pw = ::getpwuid(uid);
    const struct group* g = ::getgrgid(gid);
    if (!pw || !g) throw std::runtime_error("no such account or group");
    const std::string command = "gpasswd " + how + " " + pw->pw_name + " " + g->gr_name;
    if (run(command) != 0) throw std::runtime_error(command + " failed");
  }
  // Runs the command from the root folder (the test's own may be gone), answering its status.
  static int run(const std::string& command) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (::chdir("/") != 0 || null < 0) ::_exit(127);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string stem_;
  std::vector<std::string> users_, groups_;
};

}  // namespace files_test
