/*
 * Names work copies and journals, turns a journal to text and back, and puts a commit's journals
 * in place. A name ends in the writer's tag, which writerOf reads back from the right;
 * parseJournal uses it to refuse work copies that are not the journal writer's. Journals first
 * takes one name in every folder, then writes the journals through writeWorkFile, the first
 * folder's last, as that one is the commit record. Locks live in the open descriptors, so closing
 * one gives up its journal or its name. The writer's name, the fault and the step hook are
 * process-wide state that the functions at the end set and reset.
 */
#include "platform/files/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/files/detail.h"
#include "platform/files/fileops.h"
#include "platform/files/hold.h"
#include "platform/files/modes.h"
#include "platform/files/names.h"
#include "platform/files/safe_open.h"
#include "platform/files/settle.h"
#include "platform/files/testing.h"
#include "platform/files/walk.h"
#include "platform/runtime/encoding.h"

namespace files::detail {

namespace {

// 32-bit FNV-1a: the product wraps modulo 2^32, and the padding gives eight digits every time,
// which with the terminator fill `out`.
std::string fnvHex(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char out[9];
  std::snprintf(out, sizeof out, "%08x", static_cast<unsigned>(hash));
  return out;
}

bool isRandomPart(std::string_view s) {
  return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

std::string thisComputer() {
  return [] {
    // The last byte stays zero whatever gethostname writes, as it need not terminate a name it had
    // to cut.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) name[0] = 0;
    std::string host(name);
    if (host.size() > 24) host.resize(24);
    // "~" separates the fields writerOf splits on and "/" would end the file name, so neither may
    // come from the host name.
    for (char& c : host)
      if (c == '~' || c == '/' || static_cast<unsigned char>(c) < 32) c = '_';
    if (host.empty()) host = "host";
    std::string id;
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      int fd = ::open(path, O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      char buf[64] = {};
      ssize_t n = ::read(fd, buf, sizeof buf - 1);
      ::close(fd);
      // The first file that yields bytes wins, and they are hashed as read, line end included:
      // trimming them would change this computer's tag and make its earlier copies look like
      // another's. With neither file readable, only the host name tells computers apart.
      if (n > 0) {
        id.assign(buf, static_cast<std::size_t>(n));
        break;
      }
    }
    return host + "-" + fnvHex("zerb-work:" + id);
  }();
}

// Worked out once, at first use, and handed out by reference so that setThisComputer and
// forgetJournalState can replace it.
std::string& writer() {
  static std::string computer = thisComputer();
  return computer;
}

}  // namespace

const std::string& thisWriter() { return writer(); }

// The process id is asked for at each call, so a forked child tags its files with its own although
// the computer's name is kept.
std::string writerTag() { return "~" + thisWriter() + "~" + std::to_string(::getpid()) + "~"; }

// Read from the right, since the file's name in front may hold "~" itself.
// ".Growth.AL.~pc1-3fa07c21~4711~a8Bc2Q" loses "~a8Bc2Q", then gives "4711" after the last "~"
// left, then "pc1-3fa07c21" after the one before.
std::optional<Writer> writerOf(std::string_view n) {
  if (n.size() < 10 || !isRandomPart(n.substr(n.size() - 6)) || n[n.size() - 7] != '~')
    return std::nullopt;
  std::string_view rest = n.substr(0, n.size() - 7);
  const std::size_t pidStart = rest.rfind('~');
  if (pidStart == std::string_view::npos) return std::nullopt;
  const std::string_view pid = rest.substr(pidStart + 1);
  // Nine digits at most, so that std::stol cannot overflow even where long has 32 bits.
  if (pid.empty() || pid.size() > 9 ||
      !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  rest = rest.substr(0, pidStart);
  const std::size_t hostStart = rest.rfind('~');
  if (hostStart == std::string_view::npos || hostStart + 1 == rest.size()) return std::nullopt;
  return Writer{std::string(rest.substr(hostStart + 1)), std::stol(std::string(pid))};
}

// Finds where the tag starts by taking its parts' lengths from the end: ".a.~pc~47~abcdef" has 16
// characters, so 16-7-2-1-2-1 = 3, and the character before must be a dot. A journal's own name,
// ".~journal~pc~47~abcdef", has an "l" there and so is not taken for a work copy.
bool isNamedWorkCopy(std::string_view n) {
  if (n.size() < 2 || n[0] != '.') return false;
  auto writer = writerOf(n);
  if (!writer) return false;
  const std::size_t tag = n.size() - 7 - std::to_string(writer->pid).size() - 1 -
                          writer->host.size() - 1;
  return tag >= 2 && n[tag - 1] == '.';
}
// The seventh character from the end is "." here and "~" in the newer form, so no name can be
// both.
bool isOlderWorkCopy(std::string_view n) {
  if (n.size() < 10 || n[0] != '.' || n[n.size() - 7] != '.') return false;
  return isRandomPart(n.substr(n.size() - 6));
}

bool isJournalName(std::string_view n) {
  return n.substr(0, kJournalPrefix.size()) == kJournalPrefix && writerOf(n).has_value();
}

bool isBareName(std::string_view n) {
  // The explicit length 2 keeps the zero byte in the set; without it the view would end before
  // that byte.
  return !n.empty() && n.size() <= 255 && n != "." && n != ".." &&
         n.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string journalText(const JournalText& j) {
  std::string text(kJournalHeading);
  // The length goes before the name, so a name with spaces or line ends reads back whole:
  // "Growth.AL" becomes "9:Growth.AL".
  auto field = [&](const std::string& name) { text += std::to_string(name.size()) + ":" + name; };
  for (const std::string& role : j.roles) {
    text += "F ";
    field(role);
    text += "\n";
  }
  if (!j.roles.empty()) text += "H " + std::to_string(j.home) + "\n";
  for (const JournalEntry& e : j.entries) {
    if (e.kind == 'R') {
      text += "R " + std::to_string(e.size) + " " + std::to_string(e.inode) + " " +
              std::to_string(e.folder) + " ";
      field(e.work);
      text += " ";
    } else {
      text += "D " + std::to_string(e.folder) + " ";
    }
    field(e.target);
    text += "\n";
  }
  text += "END\n";
  return text;
}

std::optional<JournalText> parseJournal(std::string_view text, const Writer& writer,
                                        std::string& why) {
  // Set beforehand as the reason for each early return below; the later checks replace it and
  // success clears it.
  why = "it is not a whole journal (cut short or garbled)";
  bool old = false;
  if (text.substr(0, kOldJournalHeading.size()) == kOldJournalHeading) old = true;
  else if (text.substr(0, kJournalHeading.size()) != kJournalHeading) return std::nullopt;
  // Serves both forms, as the two headings have the same length; a heading of another length would
  // need its own start.
  std::size_t at = kJournalHeading.size();
  auto number = [&](std::uint64_t& out) {
    std::size_t start = at;
    out = 0;
    // Nineteen digits always fit in 64 bits unsigned. A twentieth is left unread, and the test
    // below then refuses the number.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 19)
      out = out * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    return at > start && (at == text.size() || text[at] < '0' || text[at] > '9');
  };
  // Moves on even when the character is wrong, so a caller must give up on false and not try
  // another reading.
  auto expect = [&](char c) { return at < text.size() && text[at++] == c; };
  bool outside = false;
  auto name = [&](std::string& out) {
    std::uint64_t length = 0;
    if (!number(length) || !expect(':') || length > text.size() - at) return false;
    out = std::string(text.substr(at, length));
    at += length;
    // Only noted here, so that a journal that is also cut short is reported as such; the name is
    // complained of once the whole text has been read.
    if (!isBareName(out)) outside = true;
    return true;
  };
  JournalText j;
  while (!old && at + 2 <= text.size() && text[at] == 'F' && text[at + 1] == ' ') {
    at += 2;
    std::string role;
    if (!name(role) || !expect('\n') || j.roles.size() >= 16) return std::nullopt;
    // F lines come before all entries, so the flag cleared here can only be this role's and hides
    // no file's name.
    if (outside) outside = false;  // a role is not a name in a folder
    j.roles.push_back(std::move(role));
  }
  if (!j.roles.empty()) {
    std::uint64_t home = 0;
    if (!expect('H') || !expect(' ') || !number(home) || !expect('\n') || home >= j.roles.size())
      return std::nullopt;
    j.home = static_cast<std::size_t>(home);
  }
  const std::size_t folders = std::max<std::size_t>(1, j.roles.size());
  auto folder = [&](std::size_t& out) {
    std::uint64_t f = 0;
    // Form 1 has no folder field: nothing is read and the entry belongs to folder 0.
    if (old) return (out = 0, true);
    if (!number(f) || !expect(' ') || f >= folders) return false;
    out = static_cast<std::size_t>(f);
    return true;
  };
  for (;;) {
    // END must be the very rest of the text. With anything after it, the "E" is read as an entry's
    // kind and refused.
    if (text.substr(at) == "END\n") break;
    // Tested after END, so a journal of exactly kMaxJournalEntries entries still reads.
    if (j.entries.size() >= kMaxJournalEntries || at >= text.size()) return std::nullopt;
    JournalEntry e;
    e.kind = text[at++];
    if (!expect(' ')) return std::nullopt;
    if (e.kind == 'R') {
      std::uint64_t size = 0;
      if (!number(size) || !expect(' ') || !number(e.inode) || !expect(' ') || !folder(e.folder) ||
          !name(e.work) || !expect(' '))
        return std::nullopt;
      e.size = static_cast<std::int64_t>(size);
    } else if (e.kind == 'D') {
      if (!folder(e.folder)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    if (!name(e.target) || !expect('\n')) return std::nullopt;
    j.entries.push_back(std::move(e));
  }
  if (outside) {
    why = "it names a file outside its folder";
    return std::nullopt;
  }
  // A work copy is named after its file and its writer: anything else (another of the
  // folder's files) is not this save's to rename.
  for (const JournalEntry& e : j.entries) {
    if (e.kind != 'R') continue;
    const std::string stem = "." + e.target + ".";
    const auto w = writerOf(e.work);
    // For "Growth.AL" the copy must begin ".Growth.AL.". Form 2 also wants the host and process of
    // the journal's own name; form 1 accepts any writer's copy, and the older names without a
    // writer.
    const bool ours = e.work.compare(0, stem.size(), stem) == 0 &&
                      (old ? (isNamedWorkCopy(e.work) || isOlderWorkCopy(e.work))
                           : (isNamedWorkCopy(e.work) && w && w->host == writer.host &&
                              w->pid == writer.pid));
    if (!ours) {
      why = "it names \"" + e.work + "\" as a work copy of \"" + e.target + "\"";
      return std::nullopt;
    }
  }
  why.clear();
  return j;
}

namespace {
std::function<int(std::string_view)>& workWriteFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}
std::function<void(std::size_t)>& journalHook() {
  static std::function<void(std::size_t)> hook;
  return hook;
}
std::size_t& journalSteps() {
  static std::size_t steps = 0;
  return steps;
}
// Steps are counted only while a hook is set. With two folders and no name clash, takeName gives
// steps 0 to 9 (five a folder), and the two writes give 10 to 13.
void atJournalStep() {
  if (journalHook()) journalHook()(journalSteps()++);
}
}  // namespace

int writeWorkFile(AtName& work, const std::function<void(int fd)>& fill, std::string_view shown,
                  Lent as, mode_t atMost) {
  const AtName folder = folderOf(work);
  clearLeftovers(folder, false);
  const int fd = makeUniqueFile(work);
  if (fd < 0) failErrno(errno, shown);
  try {
    // The fault's answer is taken as an errno, 0 meaning none; it strikes when the file exists but
    // is still empty, so the clean-up below runs.
    if (workWriteFault())
      if (const int err = workWriteFault()(namePart(work.name))) failErrno(err, shown);
    fill(fd);
    // Its maker's alone (0600, as mkstemp makes it) while it is filled; lent once it holds what
    // it should.
    if (const int err = lend(fd, folder, as, atMost)) failErrno(err, shown);
    // On the disk before the caller can rename it, so that a crash cannot leave the final name on
    // contents that were not written.
    if (::fsync(fd) != 0) failErrno(errno, shown);
  } catch (...) {
    ::close(fd);
    removeAtName(work);
    throw;
  }
  return fd;
}

// `folders` must not be empty. A name already gone is passed over and a failed flush is not
// reported, so this can run after a commit that got only part of the way.
void removeJournals(const Dirs& folders, const std::string& name) {
  auto removeOne = [&](const FolderFd& folder) {
    struct stat st {};
    if (::fstatat(folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(folder.fd(), name.c_str(), 0);
    flushFolder(folder);
  };
  for (std::size_t k = 1; k < folders.size(); ++k) removeOne(*folders[k]);
  removeOne(*folders[0]);
}

// With three folders: the name is taken in 0, 1, 2; journals 2 and 1 are written; all three
// folders are flushed; `check` runs; journal 0 is written and its folder flushed.
Journals::Journals(const Dirs& folders, const std::function<std::string(std::size_t)>& text,
                   const std::function<void()>& check)
    : folders_(folders), fds_(folders.size(), -1) {
  try {
    takeName();
    for (std::size_t k = folders_.size(); k-- > 1;) write(k, text(k));
    // Every work copy and every other journal is on the disk before the commit record.
    for (std::size_t k = 0; k < folders_.size(); ++k)
      if (const int err = flushFolder(*folders_[k]))
        failErrno(err, rt::fromUtf8(folders_[k]->os()));
    check();
    write(0, text(0));
    if (const int err = flushFolder(*folders_[0])) failErrno(err, rt::fromUtf8(folders_[0]->os()));
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the names and journals already
    // placed must be removed here.
    remove();
    throw;
  }
}

Journals::~Journals() {
  release();
  dropNames();
}

void Journals::remove() {
  // Removed while still locked, so that nobody can lock a journal that is about to go. The name is
  // empty when takeName failed, which has then cleaned up after itself.
  if (!name_.empty()) removeJournals(folders_, name_);
  release();
  dropNames();
}

// Each descriptor becomes -1 once closed, so the destructor may follow remove() or an earlier
// release() without closing a number since reused.
void Journals::release() {
  for (int& fd : fds_)
    if (fd >= 0) ::close(fd), fd = -1;
}

void Journals::dropNames() {
  for (int& fd : names_)
    if (fd >= 0) ::close(fd), fd = -1;
}

// The same name in every folder, each taken empty (not yet a journal to anyone: it does not
// read whole) before any text is written, and held locked until its journal replaces it, so
// that no settler takes the empty name for a gone writer's and removes it just as the journal
// lands on it. Each is made under a work name, given its mode and its lock there, and only then
// renamed onto the journal's name (never over anything): a kill at any step leaves under the
// name nothing another account may not read, at most a work copy that goes with its writer.
void Journals::takeName() {
  names_.assign(folders_.size(), -1);
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0;; ++attempt) {
    std::string tail(6, 'x');
    for (char& c : tail) c = kLetters[random() % (sizeof kLetters - 1)];
    name_ = std::string(kJournalPrefix) + thisWriter() + "~" + std::to_string(::getpid()) + "~" +
            tail;
    std::size_t k = 0;
    int err = 0;
    // `k` counts the folders that have the name; after a failure, the clean-up takes it back from
    // exactly those.
    for (; k < folders_.size(); ++k) {
      // Made, lent and named in the folder from its descriptor.
      const FolderFd& dir = *folders_[k];
      const AtName at = dir.at();
      AtName work = dir.at("." + name_ + "." + writerTag() + "XXXXXX");
      clearLeftovers(at, false);
      const int fd = makeUniqueFile(work);
      if (fd < 0) {
        err = errno;
        break;
      }
      atJournalStep();
      err = lend(fd, at, Lent::Journal);
      atJournalStep();
      if (err == 0 && lockFile(fd, LOCK_EX | LOCK_NB) != 0) err = errno;
      if (err == 0) {
        atJournalStep();
        // Named where a save looks for journals before it appears: a kill never hides one.
        try {
          recordJournal(dir.os(), name_);
        } catch (...) {
          ::close(fd);
          removeAtName(work);
          for (std::size_t j = 0; j < k; ++j) ::unlinkat(folders_[j]->fd(), name_.c_str(), 0);
          dropNames();
          name_.clear();
          throw;
        }
        atJournalStep();
        err = renameNoReplaceAt(dir.fd(), work.name, name_);
      }
      if (err != 0) {
        ::close(fd);
        removeAtName(work);
        break;
      }
      // The lock belongs to the open file, not to its name, so it has outlasted the rename.
      names_[k] = fd;
      atJournalStep();
    }
    if (err == 0) return;
    for (std::size_t j = 0; j < k; ++j) ::unlinkat(folders_[j]->fd(), name_.c_str(), 0);
    dropNames();
    name_.clear();
    // Only a clash of names is worth new letters: attempts 0 to 20 go round again, and the 22nd
    // try reports the error.
    if (err != EEXIST || attempt > 20)
      failErrno(err, rt::fromUtf8(folders_[std::min(k, folders_.size() - 1)]->os()));
  }
}

// Writes the text to a work copy as every file's is written, locks it, and renames it over the
// name.
void Journals::write(std::size_t k, const std::string& text) {
  const FolderFd& dir = *folders_[k];
  const std::string shown = rt::fromUtf8(dir.os());
  AtName work = dir.at("." + name_ + "." + writerTag() + "XXXXXX");
  const int fd = writeWorkFile(
      work, [&](int fd) { writeAll(fd, text, -1, shown); }, shown, Lent::Journal);
  atJournalStep();
  // Locked before the rename, so the journal is never seen under its name without its writer's
  // lock.
  if (lockFile(fd, LOCK_EX) != 0 ||
      ::renameat(dir.fd(), work.name.c_str(), dir.fd(), name_.c_str()) != 0) {
    // Kept at once, as the close and the removal may change errno.
    const int err = errno;
    ::close(fd);
    removeAtName(work);
    failErrno(err, shown);
  }
  // The empty file's lock is let go only now that the locked journal has its name; had the write
  // failed, names_ would still hold it for remove() to close.
  fds_[k] = fd;
  ::close(names_[k]);
  names_[k] = -1;
  atJournalStep();
}

}  // namespace files::detail

namespace files {

// Taken as given, without thisComputer's cut and replacements, so it must hold no "~" or "/":
// writerOf would read "a~b" back as "b".
void setThisComputer(std::string_view name) { detail::writer() = std::string(name); }

namespace detail {
// Undoes setThisComputer too, by working the name out afresh.
void forgetJournalState() {
  writer() = thisComputer();
  workWriteFault() = nullptr;
  journalHook() = nullptr;
  journalSteps() = 0;
}
}  // namespace detail

void setJournalHook(std::function<void(std::size_t step)> hook) {
  // Counted from 0 for each hook, so that a step number means the same point in every run of the
  // same save.
  detail::journalSteps() = 0;
  detail::journalHook() = std::move(hook);
}

void setWorkWriteFault(std::function<int(std::string_view name)> fault) {
  detail::workWriteFault() = std::move(fault);
}

}  // namespace files
