#pragma once
// The copy run of backup and restore: named files copied from one folder into another, each
// through a work copy beside its destination that is flushed and then renamed over it, so
// that a failure or a kill leaves every destination file whole, old or new.
//
//   maintenance::CopyRun run{data, backup, {"QEL.ini", "Smith.Equ"}};
//   const auto outcome = maintenance::CopyFiles(run, progress, onFailure);
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace core {
struct Failure;
}
namespace files {
class AtomicWrites;
}

namespace maintenance {

// A folder as the window's messages name it: less its final separator; a folder whose last
// non-blank character is ":" is a bare drive and is taken whole.
bool IsDrive(const std::string& folder);
std::string FolderText(const std::string& folder);

struct CopyRun {
  std::string from, to;            // folders, each with its final separator (or a bare drive)
  std::vector<std::string> names;  // the files, in the order they are copied
  // All files or none: the copies are one transaction, renamed together once every one is
  // written (a restore, whose files belong together); otherwise each file is replaced as it
  // is copied (a backup, which may go to media that fill one after another).
  bool together = false;
  // With `together`: runs the commit (`commit`), and may first add to the transaction what
  // belongs with the files (a restore's settings, with the locks of the moment) and hold what
  // must be held until all is in place.
  std::function<void(files::AtomicWrites& writes, const std::function<void()>& commit)>
      aroundCommit = {};
  // Without `together`: the files of one portfolio (the same name before the first full stop,
  // letter case ignored) are copied as one set of one moment, in one transaction of their own:
  // the destination holds the whole new set or, when it could not be copied whole, the set it
  // held before. While a set is read no save of the source folder is settled half way (the save
  // scope of the source folder is held, and let go before anyone is asked about a failure),
  // and every file of the set must be unchanged from before its first copy to after its last
  // (its stamp); otherwise the set is copied again, and a set that keeps changing is left as it
  // was in the destination and named.
  bool wholeSets = false;
};

// Where the run is, told to the caller as it goes: before file `index` is copied (after that
// many files are done), once its work copy is written (before the rename), and once it is in
// place (with `together`, Copied comes for every file once all are in place). A file that is
// not in the source folder any more gets Missing instead, and a link passed over only
// Starting. A set copied again (wholeSets) tells its files' steps again.
enum class CopyStep { Starting, WorkCopyWritten, Copied, Missing };
using CopyProgress = std::function<void(CopyStep, std::size_t index)>;

// What to do after a copy failed: try the same file again, end the run there, or leave the file
// (with `wholeSets`, its whole set) as the destination holds it and go on with the next. A
// failure of a `together` run's commit comes with the index past the last file (the number of
// names): it belongs to no one file, and nothing is tried again after it.
enum class AfterFailure { Retry, Stop, PassOver };
using CopyFailure = std::function<AfterFailure(const core::Failure&, std::size_t index)>;

// A file a run passes over, and why.
struct PassedOver {
  std::string name;
  std::string why;
  bool operator==(const PassedOver&) const = default;
};

struct CopyOutcome {
  std::size_t copied = 0;
  std::vector<std::string> missing;  // listed but gone from the source when their turn came
  // Symbolic links another account made (neither this account nor the superuser): a copy
  // through one would read what that account pointed it at, with this account's rights.
  std::vector<PassedOver> passedOver;
  // With `wholeSets`: the sets (by the name before the full stop, as the first file spells
  // it) that kept changing while they were copied; the destination keeps their earlier copies.
  std::vector<std::string> notWhole;
  bool stopped = false;  // ended at a failure; the files before it stay copied
};

// Copies each file `from` & name to `to` & name (both trimmed), replacing a file of that name
// there; empty files are copied too, so that a destination never keeps an older version of a
// file that has since been emptied. Without `onFailure` a failure ends the run by throwing
// rt::Error. First the destination is settled as the data folder is at start-up
// (files::recoverTransactions): what a killed run of any account left there is finished or
// undone, and its work copies removed once no running save can need them.
CopyOutcome CopyFiles(const CopyRun& run, const CopyProgress& progress = {},
                      const CopyFailure& onFailure = {});

// An entry of a folder that a copy passes over, and why ("a pipe", "a device", "a socket",
// "a link back to a folder above it"): the file list shows ordinary files only, and a special
// file read as one would never end (a link to /dev/zero) or wait for ever (a pipe).
struct SkippedEntry {
  std::string name;
  std::string why;
};
// The folder's special files and links back up the tree, in name order. Never throws.
std::vector<SkippedEntry> SkippedEntries(const std::string& folder);
// The lines telling them, to follow the closing message ("" when there are none).
std::string SkippedText(const std::vector<SkippedEntry>& skipped, const std::string& lineEnd);

// Why this account cannot use the folder for a run's side ("" when it can): the source must
// be read and entered, the destination written and entered. Names the owner and the mode when
// the folder is another account's.
std::string WhyFolderUnusable(const std::string& folder, bool destination);

}  // namespace maintenance
