#pragma once
// Settling what a killed save left in a folder, and what settling and committing share: the
// folders of a transaction by role, what the person is told, the flushes and renames the
// tests can fail. For the files library only.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/walk.h"

namespace files::detail {

class FolderFd;

// The folder as the operating system names it, ending in "/" ("" for the current folder). A
// way through a link another account made is refused (resolvePath).
std::string osFolderOf(std::string_view folder);
// The device and inode of an operating-system folder, or nothing.
std::optional<std::pair<std::uint64_t, std::uint64_t>> identityOf(const std::string& os);
// What a journal calls the folder `dir` (its os() the path it was walked to by): its role, else
// its identity on this computer.
std::string roleOf(const FolderFd& dir);

// Told once for `key` (a journal that stays where it is), or every time when `key` is empty.
// A notice about a journal still to be settled names it (`journal`, an operating-system path):
// once it is gone (finished by a later save, of this process or another), the notice is
// dropped untold, so that nobody is told of a save still to finish that is finished.
void tell(const std::string& key, const std::string& text, const std::string& journal = {});
std::string shownFolder(const std::string& os);

std::function<int(std::string_view)>& renameFault();
std::function<int(std::string_view)>& removeFault();
std::function<int(std::string_view)>& flushFault();
// Renames `work` over `target` (both bare names in the folder `in`, relative to its
// descriptor); answers 0 or the error number.
int renameInFolder(const FolderFd& in, const std::string& work, const std::string& target);
// The same by the folder's path, for a writer that holds no descriptor of it.
int renameInFolder(const AtName& os, const std::string& work, const std::string& target);
// Renames `from` to `to` (bare names in `os`) unless `to` is there: 0, or the error number
// (EEXIST when it is).
int renameNoReplace(const AtName& os, const std::string& from, const std::string& to);
// The same for names relative to the folder open as `dirFd` (AT_FDCWD: paths).
int renameNoReplaceAt(int dirFd, const std::string& from, const std::string& to);
// Flushes a folder's entries; answers 0 or the error number.
int flushFolder(const AtName& os);
int flushFolder(const FolderFd& in);

struct FolderSettling {
  int settled = 0;
  // Why no save may go on in the folder now, or empty: a committed journal left there (one
  // that cannot be read, a rename that failed again, one left for its own account), which may
  // still have to replace any of the files it names, in any folder of its save. Words that
  // follow "Nothing was saved: ".
  std::string blocked;
  // A folder of a journal's save that another save holds now (blocked then says nothing).
  std::string busy;
  // Folders of a journal's save that another save held and that sort before a folder this
  // process holds, so were not waited for: the holder lets go and takes them in the one order.
  std::vector<std::string> wanted;
  // The files (operating-system paths) that the transactions settled put new bytes over or
  // deleted.
  std::vector<std::string> placed;
};
// Whether the operating-system folder holds a journal or a work copy: anything to settle.
bool anythingLeftIn(const std::string& os);
// Settles every journal recorded in the lock file of the operating-system folder `os` (hold.h)
// and, when `listed` (or the record cannot be read), every journal the folder's listing finds,
// then removes the work copies no one can need any more. The caller holds the folder's hold
// (hold.h); the other folders of a save over several are held here while their journal is
// settled, waited for only where that keeps the one order (wanted otherwise).
FolderSettling settleFolder(const std::string& os, bool listed);

// Clears from the operating-system folder `os` the private entries this program made there
// (work copies, and folders made under a private name) whose writer is gone, by the rules the
// settling clears them by; run by every make under a private name, so that a kill in a folder
// nothing settles (the place a person chose for a new backup folder, a data folder just chosen)
// leaves nothing there for good. Only names of the writer's form are cleared (the older unnamed
// form is too like a person's own hidden files); a folder that holds a journal is the
// settling's, which knows which copies its transaction needs. With `always` the folder is looked
// at each time (a folder made: rare); otherwise at the first make there of this process.
void clearLeftovers(const AtName& os, bool always);

}  // namespace files::detail
