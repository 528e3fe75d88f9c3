#pragma once
// The permissions of everything the program makes in a folder that several user accounts share,
// and whether an account may replace a file another account made there.
//
// One rule lends every file the program makes or replaces there (data files, "QEL.ini", lock
// files, journals, work copies, backups and the backup folder's own files and folders) what its
// folder lends, whatever the umask of the account that made it and whoever made the file it
// replaces. From the folder's owner, group, permissions, setgid and sticky bits and access list
// (its named users and groups and their mask), each account that may make and replace files in
// the folder (write and search permission) is a writer, and each that may only reach them
// (search permission) a reader. The file then lets
// - every writer read and write it (a lock file too: an exclusive lock over NFS needs it open
//   for writing), except that in a folder with the sticky bit a data file is its owner's alone
//   to change (the others may only read it there, as they may not replace it);
// - every reader read it (a lock file or a save's journal: not open it at all, so that no
//   reader holds a save off);
// - no one more.
// It says so with the owner and group classes where they can: the file takes the folder's group
// wherever this account belongs to it, and a group other than the folder's gets what the others
// get, since its members reach the folder as the others. Where they cannot (the folder's owner
// outside its group, the group or named entries of the folder's access list), entries of the
// file's access list say it, beside those the folder's default access list names, which are kept.
// Where the file cannot be given an access list (a file system that keeps none, or one that shows
// the folder's but refuses one on a new entry), the classes alone say what it lends, each no
// more than the folder's own class gives: an account the list would have named is let in by no
// wider class, and a named writer then shut out meets a refusal that says so.
// A file that replaces another gives no one more than the one it replaces gave its group and
// the others: a file a person narrowed stays as narrow (as a folder narrowed is left as it is).
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/files/walk.h"

namespace files {

// What is lent: a file (read and write for writers, read for readers), a lock file (read and
// write for writers, nothing for readers), a save's journal (as a file for writers, nothing for
// readers: it is a lock as much as a record, and a reader that held it would hold every save
// off) or a folder (as a file, with leave to list and enter wherever a file may be read).
enum class Lent { File, LockFile, Journal, Folder };

// Gives what this account has just made, or the work copy that is to replace a file, open as
// `fd`, in the operating-system folder `osFolder` ("" the current folder), what that folder
// lends (above), within the group's and the others' permissions of `atMost` (those of the file
// a work copy replaces). Something of another account (made meanwhile by another) is left as it
// is. Answers 0, or the error that kept the file from its access list (any but the file system's
// "no access lists here") or from its group and permissions; the file is then left as narrow
// as it was made.
int lend(int fd, const detail::AtName& osFolder, Lent what, mode_t atMost = 0777);

// Who asks what it may do with a file of a folder: this account, or another account, by its
// user id (the owner of a journal another process left), as the folder's permissions and access
// list and the account's groups let it.
struct Asker {
  enum Kind { ThisAccount, Account } kind = ThisAccount;
  uid_t uid = 0;
};

// What the asker may do with the file `name` of the operating-system folder `osFolder` ("" the
// current folder; an empty name, or a name nothing lies under, is a file it would make there):
// read it, and replace it (put a new file in its place by a rename, or make or delete it
// there). It may replace it when it may write in the folder (write and search permission),
// unless the folder's sticky bit keeps the file to another account, or, for this account, the file is marked unchangeable. `why` tells a refusal in plain
// words; `folderShut` when the folder itself takes nothing from the asker, whatever the file. A
// folder that cannot be looked at answers yes (what is done there fails with its cause).
struct FileRights {
  bool read = false;
  bool replace = false;
  bool folderShut = false;
  std::string why;
  // For another account: what the folder lets it do could not be read (taken as shut to it).
  bool unread = false;
};
FileRights rightsOf(const detail::AtName& osFolder, const std::string& name, Asker who = {});

// Refuses, before anything is written, a change of the existing file `existing` at `path` (as
// the program names it; `os` its operating-system path) that this account cannot make: 75 for a
// read-only file (no write permission for anyone, as the original's read-only attribute), and
// 75 naming the file and why when this account may neither write it nor replace it. A file of
// another account that this account may not write but may replace (its folder lets it) passes:
// it is replaced by rename.
void refuseUnreplaceable(std::string_view path, const detail::AtName& os,
                         const struct stat& existing);

}  // namespace files
