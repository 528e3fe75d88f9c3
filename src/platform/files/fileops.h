#pragma once
// Whole-file operations: listings, the file tests, copy, rename, delete, folder creation,
// and the atomic replacement of a file. Paths are Windows-1252 text with "/" separators and
// are looked up without regard to case (resolvePath). Failures throw rt::Error with the
// original run-time's numbers (53 file not found, 76 path not found, 75 path/file access
// error, 58 file already exists, 61 disk full, ...); the tests never throw.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/walk.h"
#include "platform/runtime/error.h"

namespace files {

namespace detail {
class FolderFd;
class Scratch;
}  // namespace detail

// ---- Listings ----
// "Ordinary files" are regular files whose name does not begin with "." (hidden); folders,
// links to folders and hidden files are never listed or counted.

// The names of the ordinary files that match the last part of `pathPattern` (matchesPattern
// rules, without regard to case) in the folder it names, in name order without regard to
// case. A pattern ending in "/" lists every file of that folder. A folder that does not
// exist lists nothing; one this account may not enter or read throws, as another account's
// link on the way does (these hold for every listing below).
std::vector<std::string> listFiles(std::string_view pathPattern);

// The names of the subfolders of `folder` (hidden ones left out), in name order.
std::vector<std::string> listFolders(std::string_view folder);

// The names of the ordinary files of `folder` that are `name`, a "." and anything (also
// nothing), without regard to case. Nothing in `name` is a wildcard: "[", "*", "?" stand
// for themselves, and "Growth" never finds "Growth2.Equ" or "Growth" itself.
std::vector<std::string> listNameDotAny(std::string_view folder, std::string_view name);

// ---- Tests (never throw; any failure answers false) ----

// True when at least one ordinary file matches: `path` may hold "*" and "?" in its last
// part; a path ending in "/" asks whether the folder holds any ordinary file.
bool fileExists(std::string_view path);
bool folderExists(std::string_view path);
// True when the file exists (as for fileExists) and is longer than 0 bytes.
bool fileHasData(std::string_view path);

// Why the file at `path` is not to be opened: "it is a link another account made" (a link
// whose owner is neither this account nor the superuser, which the reads, copies and saves of
// this library refuse), or empty. Never throws.
std::string whyForeignLink(std::string_view path);
bool isForeignLink(std::string_view path);

// ---- Reading and writing whole files ----

std::int64_t fileSize(std::string_view path);

// What tells one version of a file from the next, for a cache of what was read from it: an
// atomic rewrite gives another file, an edit in place another size or time. Never fails: a
// file that is not there (or not an ordinary file) has exists false.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(std::string_view path);
std::string readFile(std::string_view path);
// The same, in a buffer with room for `room` more bytes after the file's, so that what a
// writer appends before it writes the file back does not copy it again.
std::string readFile(std::string_view path, std::size_t room);

// Writes the bytes to a work copy beside `path`, flushes it to the disk, renames it over
// `path` and flushes the folder: a crash leaves either the old file or the new one, never
// neither nor a mixture, and a flush that fails fails the save. The folder must exist (76
// otherwise). The new file lends what its folder lends (modes.h), never more than the file it
// replaces gave: a file a person narrowed (0600 in a 0755 folder) stays as narrow.
void writeFileAtomic(std::string_view path, std::string_view bytes);

// The same for a file whose bytes a library writes, one that opens what it writes only by a name
// (the workbook library): `write` is given an operating-system name in a folder of this process's
// own outside every shared folder (a name no other account can take first or lay a link on), and
// what it wrote there goes into the work copy by descriptors. What `write` throws is thrown, the
// file as it was.
void writeFileAtomicByName(std::string_view path,
                           const std::function<void(const std::string& os)>& write);

// The same over a while, for a library that writes a document part by part (the printer's PDF
// file, page after page), at the operating-system path `os` exactly as given (a name a person
// chose, not looked up without regard to case). The work copy is made at once beside it; name()
// is a name of a folder of this process's own, as above, whose file putInPlace() copies into the
// work copy by descriptors. putInPlace() then lends it what its folder lends (no more than a file it replaces gave),
// flushes it, gives it its name and flushes the folder, replacing what lies there only when
// `replace`, and never a link another account made: answers false, the work copy kept, when the
// name was taken meanwhile. Made and not put in place, the work copy goes with the object. A
// failure throws as the other file operations do, naming the file.
class WrittenByName {
 public:
  explicit WrittenByName(const std::string& os);
  ~WrittenByName();
  WrittenByName(const WrittenByName&) = delete;
  WrittenByName& operator=(const WrittenByName&) = delete;
  const std::string& name() const { return name_; }
  bool putInPlace(const std::string& os, bool replace);

 private:
  // The folder as walked to, held: everything is made, lent and named through its descriptor
  // (folder_ is the folder as the calls of the system take it), so that an exchange of a folder on the
  // way meanwhile leads the document nowhere else.
  std::shared_ptr<detail::FolderFd> dir_;
  std::unique_ptr<detail::Scratch> scratch_;
  int fd_ = -1;
  bool copied_ = false;
  std::string asked_;
  detail::AtName folder_, work_;
  std::string name_;
};

// Many files rewritten as one transaction: every work copy is written and flushed, then a
// journal naming them is written in each folder of the transaction (the first folder's last:
// that one in place is the commit point) and every folder flushed, then all are renamed over
// their files, then each folder is flushed and the journals removed. Before the commit point
// every file is checked to be replaceable by this account (its folder writable, no sticky
// folder's owner rule against it, not marked unchangeable), and every work copy present and
// whole just before the commit record is written: a save that cannot be made whole
// is refused (SaveProblem) while every file is as it was, as is a failure before the renames (a
// missing folder, a read-only file, a full disk, a failed flush): every work copy goes. A
// process killed after the commit point, or a rename that fails after it, leaves the journals
// and work copies for whoever next touches a folder of the transaction
// (recoverTransactions): the renames are finished, so that every file is new, never some new
// and some old. The journals are readable by every account that may write a file of the
// transaction, so that any of them can finish it; a save that goes on for long touches its
// work copies, so that another computer does not take them for a gone writer's. A path given
// twice gets its last bytes.
struct FileBytes {
  std::string path;
  std::string bytes;
};
void writeFilesAtomic(const std::vector<FileBytes>& batch);
// The same, telling how far it has come: 0 once every work copy and the journal are written
// and flushed (before the first rename), then k after the k-th rename. A caller that must know
// when its files change (a kill test, a progress display) listens here.
void writeFilesAtomic(const std::vector<FileBytes>& batch,
                      const std::function<void(std::size_t renamed)>& progress);

// A save that could not be made and must be told in plain words (75, the description says
// what and why): refused while nothing has moved, or stopped after its commit point and to be
// finished when its folder is next used.
class SaveProblem : public rt::Error {
 public:
  explicit SaveProblem(std::string text, bool unfinished = false)
      : rt::Error(75, std::move(text)), unfinished_(unfinished), standsAlone_(unfinished) {}
  // A refusal whose cause is no path (another save holding the folder) or has a number of its
  // own (61, a full disk): its words stand alone.
  enum class Alone { Yes };
  SaveProblem(std::string text, Alone, int number = 75)
      : rt::Error(number, std::move(text)), standsAlone_(true) {}
  // Stopped after its commit point ("The save is not finished ..."): the save is made, and
  // will be finished.
  bool unfinished() const { return unfinished_; }
  // No path is at fault, or the words name it: they are the whole message.
  bool standsAlone() const { return standsAlone_; }

 private:
  bool unfinished_ = false;
  bool standsAlone_ = false;
};

// How long a save waits for a lock another copy of the program holds (a folder's hold, a file's
// lock) before it is refused as busy: longer than any hold lasts, which is one portfolio's set
// read, copied or written, never a person's answer.
inline constexpr double kLockWaitSeconds = 10.0;

// The one refusal of a save that another copy's save kept waiting past kLockWaitSeconds:
// `what` ("The folder ...", "The brokers list") is named, nothing was saved.
std::string busyText(std::string_view what);
class Busy : public SaveProblem {
 public:
  explicit Busy(std::string_view what)
      : SaveProblem(busyText(what), Alone::Yes, rt::Error::PermissionDenied), held_(what) {}
  // What the words name as held ("The folder ...", "The brokers list").
  const std::string& held() const { return held_; }
  // Held was a folder's hold (FolderBusy), not one file's lock.
  virtual bool folderHeld() const { return false; }

 private:
  std::string held_;
};
// Busy because another save holds the folder itself (its hold, see SaveScope): the words name
// the folder ("The folder ..."), whatever file this save came for.
class FolderBusy : public Busy {
 public:
  explicit FolderBusy(std::string_view shownFolder)
      : Busy("The folder " + std::string(shownFolder)) {}
  bool folderHeld() const override { return true; }
};

// The same for a writer that makes its files one after another: add() writes and flushes one
// work copy at once, so its bytes need not be kept while the next file is made; addCopy()
// copies a file into one (in bounded memory, whatever its size); remove() names a file to be
// deleted once every file is replaced (a file already gone is no error). commit() renames the
// copies in the order given, deletes, flushes their folders, telling its progress as above.
// Left without commit() (a failure part way), it removes its work copies and every file is as
// it was. The files may lie in several folders (see setFolderRole). A set is committed once:
// whatever the first commit() came to (made, refused, or stopped past its commit point and
// left to its journal), a second throws std::logic_error and changes nothing, so that no save
// is made twice.
class AtomicWrites {
 public:
  AtomicWrites() = default;
  AtomicWrites(const AtomicWrites&) = delete;
  AtomicWrites& operator=(const AtomicWrites&) = delete;
  ~AtomicWrites();
  void add(std::string_view path, std::string_view bytes);
  void addCopy(std::string_view from, std::string_view to);
  // `from` given the name `to` in its folder with the other files: the new name made with them,
  // the old one deleted with them. Refused (58) where another file has the new name.
  void addRename(std::string_view from, std::string_view to);
  void remove(std::string_view path);
  void commit(const std::function<void(std::size_t renamed)>& progress = {});
  // How many work copies are held; keepFirst(n) removes those added after the first n (a part
  // of a save that could not be made whole is left out of it).
  std::size_t held() const { return copies_.size(); }
  void keepFirst(std::size_t n);

  // A work copy written and flushed, and the file it replaces.
  struct Copy {
    std::string work;    // its name in `dir`
    std::string target;  // resolved path
    std::string folder;  // resolved folder of both
    std::int64_t size = 0;
    std::uint64_t inode = 0;
    // The folder as it was walked to, held open until the copy is put in place, and the
    // target's operating-system name in it.
    std::shared_ptr<detail::FolderFd> dir;
    std::string name;
  };

 private:
  void keep(Copy copy);
  void touchCopies();
  void checkCopies() const;
  std::vector<Copy> copies_;
  std::vector<std::string> removals_;  // resolved paths
  std::size_t renamed_ = 0;
  bool committed_ = false;
};

namespace detail {
class FolderHold;
}  // namespace detail

// ---- The folder's hold
// One order, for every process: the holds of folders first, in the order of their names, then
// any file's lock (FileLock, which takes its folder's hold itself), so that two saves never wait
// for each other for ever; a process holds a folder for as long as one portfolio's set takes to
// read, copy or write, never while a person is asked.
//
// SaveScope is the hold. A save takes it from before it reads the files it builds its content
// from until it has committed (or given up): it takes the journal lock of each folder the save
// will write, so that no other save into them (of this process or another, on any computer)
// runs meanwhile, and settles every committed journal there first, as a database looks for a
// hot journal before it reads. A committed journal that cannot be settled now (unreadable, a
// rename that fails again, one left for the account that wrote it) refuses the save:
// SaveProblem naming the journal or the file and why, every file as it was; a folder another
// save holds for longer than kLockWaitSeconds refuses it as Busy; so does a lock file that
// cannot be used (a folder, another account's file it may not open, a link, a pipe, a device),
// naming it, in a folder this account may write (a missing folder, or one it may not write,
// fails the save on its own cause and is only read).
// `paths` are files the save will write (their folders are taken) or folders ending in "/".
// Holds nest within a process, counted: the saves of one file and the commits of several
// inside a scope take nothing again and settle again only a folder where this process has left
// a journal since, and an inner one let go never lets go of an outer one's lock. A save made
// outside any scope (writeFileAtomic, copyFile, replaceFile, AtomicWrites::commit) takes a hold
// of its own, every time; when taking it finishes an earlier save that put new bytes over a file
// it is about to write, what it built them from was read before, and it is refused ("Nothing was
// saved: ... try again"), every file as that save left it.
class SaveScope {
 public:
  explicit SaveScope(const std::vector<std::string>& paths);
  ~SaveScope();
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;

 private:
  std::unique_ptr<detail::FolderHold> hold_;
};

// Finishes what a save killed part way left in the folder: a transaction whose journal is
// there is completed (or, when its work copies are not all there and whole and nothing was
// renamed yet, undone), unless its writer still runs; then the work copies no transaction
// names are removed once no running save can need them (this computer's whose process has
// ended, another computer's after half an hour, the older unnamed kind after a day). Answers
// how many transactions it finished or undid. Never throws. The program's start and a
// portfolio's selection call it on the data folder, and it lists the folder: journals of older
// copies and the work copies no one needs are found only so. Every save settles its own folders
// too (see SaveScope), looking only where each journal was named before it appeared (the
// folder's ".journal.lock"), so that a save costs what the journals are, not what the folder
// holds. A folder another save holds now is left to that save, which settled it first.
//
// Nothing read from the folder is trusted: a journal names bare file names in its own folder
// (or, for a save over several folders, in folders this program named by role), never a path.
// A journal that names anything else, names what is not an ordinary file, is not an ordinary
// file itself (a link, a folder, a pipe), is larger than any save writes, or does not read
// whole, is damaged: it is set aside under a name the program never reads (its name and
// ".damaged"), nothing is renamed or deleted because of it, and a notice says so (takeNotices).
// A journal carries no more right than the account that owns it: in a folder where only a
// file's owner may replace it (the sticky bit), a journal naming a file of another account is
// damaged; one whose owner may not write a folder it names is left for that owner. A journal
// that cannot be read now (another account's it may not read, an I/O error, a short read) is
// left as it is, with every work copy of its writer, and told once.
int recoverTransactions(std::string_view folder);

// Names a folder of the program by its role ("data", "values", ...), so that a save over
// several folders can name them in its journals and whoever settles it, on any computer,
// finds them by its own configuration, never by a path read from a journal. An empty folder
// forgets the role.
void setFolderRole(std::string_view role, std::string_view folder);

// What the file layer must tell the person (a damaged journal set aside, a save to be finished
// later), each once, in plain words; taking them empties the list.
std::vector<std::string> takeNotices();

// Replaces `original` by the finished work copy `workCopy` (which then no longer exists),
// flushing the copy first; atomic when both lie on one file system (a work copy in another
// file system is first copied beside the original).
void replaceFile(std::string_view workCopy, std::string_view original);

// ---- Operations ----

// Copies the file, replacing `to` (atomically) when it exists. `copied` runs once the work
// copy beside `to` is written and flushed, before it is renamed over `to`.
void copyFile(std::string_view from, std::string_view to);
void copyFile(std::string_view from, std::string_view to, const std::function<void()>& copied);

// Gives the file or folder another name (or moves it to another folder). 58 when `to`
// already exists, unless `to` is the same file (a change of letter case only).
void renameFile(std::string_view from, std::string_view to);

// Deletes the file; when the last part of the path holds "*" or "?", every ordinary file
// that matches. 53 when nothing is there to delete.
void removeFile(std::string_view pathPattern);

// Deletes the one file that a listing of the folder gave as `name`: never a pattern's other
// matches, nor the name in another letter case.
void removeListedFile(std::string_view folder, std::string_view name);

// Creates the folder and any missing folders above it; a folder already there is no error, and
// is left as it is. Each is made under a private name, lent what its parent lends and only then
// given its name, so that none is ever seen narrow under its name (a kill leaves the private
// name, which the next make under a private name in the parent clears once its maker is gone);
// one that cannot be lent is refused with the cause, and goes. A link another account made
// anywhere on the way, the folder itself included, is refused, naming it, and nothing is made.
void createFolder(std::string_view path);

}  // namespace files
