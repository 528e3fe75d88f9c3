#pragma once
// The names of work copies and journals, the text a journal holds (the journal's format), and
// the writing and removal of a commit's journals. For the files library only.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/modes.h"

namespace files::detail {

class FolderFd;
// The folders of a save or a settling, each walked to once (walk.h) and held open for it: every
// name in them is made, renamed, looked at and removed relative to its descriptor.
using Dirs = std::vector<std::shared_ptr<FolderFd>>;

// ---- Who wrote a work copy ----
// A work copy is named "." + the file's name + ".~" + the writer + "~" + its process id + "~"
// and six letters or digits (mkstemp's), e.g. ".Growth.AL.~pc1-3fa07c21~4711~a8Bc2Q": a
// folder shared by several computers then tells whose copy it is and whether that writer can
// still need it. The writer is the host name (cut, "~" and "/" replaced) and a hash of the
// machine id, as two containers may share one host name.
// How long another computer's work copy is kept unchanged: long enough for any write still
// running there (a large file over a slow network), short enough that a small disk does not
// fill up. A writer touches the copies it holds when they are older than kTouchCopiesAge, so
// that a long save keeps them young while it runs.
inline constexpr long kForeignCopyAge = 30 * 60;
inline constexpr long kTouchCopiesAge = 10 * 60;

// The writer of this process: this computer's name and a hash of its machine id.
const std::string& thisWriter();
// "~writer~pid~", what this process's work copies and journals carry before mkstemp's six.
std::string writerTag();

struct Writer {
  std::string host;
  long pid = 0;
};

// The writer and process of a name ending "~writer~pid~XXXXXX", or nothing.
std::optional<Writer> writerOf(std::string_view n);

// A work copy of this program: the writer's form, or the older ".name.XXXXXX" that names no
// writer.
bool isNamedWorkCopy(std::string_view n);
bool isOlderWorkCopy(std::string_view n);

// ---- The journal of a transaction ----
// A commit of several files writes, in each folder it writes into, a journal named
// ".~journal~writer~pid~XXXXXX" (the same name in every folder; each written to a work copy,
// flushed and renamed into place), the first folder's last: once that one is in place and its
// folder flushed, the transaction has happened (the commit point). Then it renames the work
// copies, deletes what the transaction deletes, flushes the folders and removes the journals,
// the first folder's last. The writer holds an flock on each journal's name from the moment
// it takes it (an empty file, made under a work name with its mode and its lock, named in the
// folder's record of journals and only then renamed onto the journal's name) and on the
// journal until it is gone, so that no one finishes a transaction still running or takes its
// name for a gone writer's; and the whole commit runs under the hold of each of its folders
// (hold.h). A journal is text:
//
//   ZERB transaction journal 2\n
//   F <length>:<role>\n                one per folder, only for a save over several folders
//   H <folder>\n                       which of them this journal lies in (there too)
//   R <size> <inode> <folder> <length>:<work copy> <length>:<file>\n   one per file replaced
//   D <folder> <length>:<file>\n                                      one per file deleted
//   END\n
//
// Every name is a bare name in its folder (folder 0 when there is one folder): a journal is
// read in a shared folder that others write into, and what it names must stay inside the
// program's own folders. A folder other than the journal's own is found by its role, through
// this computer's configuration (setFolderRole), or, for a folder that has no role, by its
// identity ("@device:inode") among the folders this process works in; never by a path read
// from the journal. The size and inode are the work copy's: a copy still there with both is
// complete, and a file that has the inode is the copy already renamed. The older form 1 names
// one folder: "R <size> <inode> <work> <file>", "D <file>".
inline constexpr std::string_view kJournalPrefix = ".~journal~";
inline constexpr std::string_view kJournalHeading = "ZERB transaction journal 2\n";
inline constexpr std::string_view kOldJournalHeading = "ZERB transaction journal 1\n";
inline constexpr std::string_view kSetAside = ".damaged";
// No save writes more: a journal larger is damaged, whatever it holds, and is not read.
inline constexpr std::size_t kMaxJournalEntries = 65536;
inline constexpr std::int64_t kMaxJournalBytes = std::int64_t{8} << 20;

bool isJournalName(std::string_view n);

// A name that stays in its folder: no separator, not "." or "..", not empty, not too long.
bool isBareName(std::string_view n);

struct JournalEntry {
  char kind = 'R';
  std::int64_t size = 0;
  std::uint64_t inode = 0;
  std::size_t folder = 0;
  std::string work, target;  // bare operating-system names in the entry's folder
};

struct JournalText {
  std::vector<std::string> roles;  // empty for a journal of one folder
  std::size_t home = 0;            // the folder the journal lies in
  std::vector<JournalEntry> entries;
};

std::string journalText(const JournalText& j);

// The journal in a text, or nothing (with why) when it is not one whole journal of this
// program that names only bare names. `writer` is the journal's own name's: its work copies
// must be that writer's.
std::optional<JournalText> parseJournal(std::string_view text, const Writer& writer,
                                        std::string& why);

// ---- The journals of a commit
// Written in every folder of a save of several files, in place and locked by their writer;
// removing them ends the transaction.
class Journals {
 public:
  // Writes the journal `text(k)` in each folder `folders[k]`, the first last, and flushes every folder: once this returns the transaction has happened. A
  // failure before removes every journal and throws, as does `check`, which runs just before
  // the commit record is written. Each journal lends what its folder lends a journal (modes.h):
  // the folder's writers alone may open it, so that no reader can hold it locked.
  Journals(const Dirs& folders, const std::function<std::string(std::size_t)>& text,
           const std::function<void()>& check);
  ~Journals();
  Journals(const Journals&) = delete;
  Journals& operator=(const Journals&) = delete;
  // The transaction is over: the journals go (removeJournals), and with them the locks.
  void remove();
  // The transaction is left to whoever next touches its folders: the journals stay, unlocked.
  void release();
  const std::string& name() const { return name_; }

 private:
  void takeName();
  void write(std::size_t k, const std::string& text);
  void dropNames();

  Dirs folders_;
  std::vector<int> fds_;    // the journals in place, locked
  std::vector<int> names_;  // the names taken and not yet replaced, locked
  std::string name_;
};

// Removes the journal `name` from every folder of its transaction, the other folders' first
// and the first folder's (the commit record) last, each folder flushed after; what is under
// the name and not an ordinary file is left.
void removeJournals(const Dirs& folders, const std::string& name);

// Makes a work file from the mkstemp template `work` (an operating-system path, then the name
// made), lets `fill` write it, then lends it what its folder lends (modes.h; a journal's as a
// journal), within `atMost` (the permissions of the file it replaces), and flushes it: the one
// write of every work copy, a file's or a journal's. Answers the open descriptor; a failure
// removes the file and throws (as failErrno does for `shown`).
int writeWorkFile(AtName& work, const std::function<void(int fd)>& fill, std::string_view shown,
                  Lent as = Lent::File, mode_t atMost = 0777);

}  // namespace files::detail
