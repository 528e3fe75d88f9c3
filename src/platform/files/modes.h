#pragma once
// The permissions of the files the program makes in a folder that several user accounts share,
// and whether this account may replace a file another account made there.
//
// A file made here lends the other accounts what the folder already lends them, and no more,
// whatever this account's umask (a shared folder is set up once for all its accounts; one
// account's private umask must not lock the others out of the settings file it happened to
// make first):
// - its owner may read and write it;
// - a class of accounts (the file's group, the others) may read it when the folder lets that
//   class reach its files (search permission), and write it when the folder lets that class
//   replace them anyway (write and search permission, and no sticky bit: in a sticky folder
//   each account's files are its own);
// - the file's group is the folder's when the folder has the setgid bit or this account's
//   group is the folder's; otherwise the file's group gets only what both the folder's group
//   and the others may do, since its members may reach the folder as either.
// A file that replaces one of this account's keeps that file's permissions; one that replaces
// another account's file keeps its read and write bits and adds what the folder lends (the
// account that made it goes on using it), never its set-id or sticky bits.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace files {

// The permissions for a file this account makes in the operating-system folder `osFolder`
// ("" the current folder), or, given `existing`, for the file that replaces it there.
mode_t modeFor(const std::string& osFolder, const struct stat* existing = nullptr);

// Gives the file just made (open with O_CREAT found nothing there) at operating-system path
// `os`, open as `fd`, the permissions of a new file of its folder. A file this account does not
// own (another made it meanwhile) is left as it is. Failures are passed over.
void lendNewFile(int fd, const std::string& os);

// Gives the lock file open as `fd`, of this account, in the operating-system folder `osFolder`
// ("" the current folder) what its folder lets each class of accounts do, and no more: a lock
// is for the accounts that may write the folder (an account that may only read it must never
// hold a save of the others off, nor write the record of journals). Each class that may make
// and replace files there (write and search permission, the sticky bit notwithstanding: each
// account still locks what the others made) may open it for reading and writing (an exclusive
// lock over NFS needs that); no other class may open it at all. In a folder its group may
// write, the file takes the folder's group where this account can give it that (it belongs to
// the group), so that no member is locked out; otherwise its group gets only what both the
// folder's group and the others may do. A writer these classes leave out (the folder's owner
// outside the file's group, the folder's group where the file could not be given it) is let in
// by an entry of the file's access list; where the file system keeps none, the others may open
// the file instead, since a writer shut out could save nothing. A file made wider or narrower
// by an earlier copy is brought to that. A file of another account is left as it is. Failures
// are passed over.
void lendLockFile(int fd, const std::string& osFolder);

// Gives the folder just made at operating-system path `os` what its parent lends, as a file
// made there would get: each class of accounts may list and enter it where it may read such a
// file, and also make and replace files in it where it may write one; the owner may do all.
// The setgid bit the system gave it stays. A folder this account does not own (another made
// it meanwhile) is left as it is. Failures are passed over.
void lendNewFolder(const std::string& os);

// Who asks what it may do with a file of a folder: this account; another account, by its user
// id (the owner of a journal another process left); or a class of accounts that permissions
// name, the folder's group or anyone.
struct Asker {
  enum Kind { ThisAccount, Account, FolderGroup, Anyone } kind = ThisAccount;
  uid_t uid = 0;
};

// What the asker may do with the file `name` of the operating-system folder `osFolder` ("" the
// current folder; an empty name, or a name nothing lies under, is a file it would make there):
// read it, and replace it (put a new file in its place by a rename, or make or delete it
// there). It may replace it when it may write in the folder (write and search permission),
// unless the folder's sticky bit keeps the file to another account (a class of accounts owns no
// file), or, for this account, the file is marked unchangeable. `why` tells a refusal in plain
// words; `folderShut` when the folder itself takes nothing from the asker, whatever the file. A
// folder that cannot be looked at answers yes (what is done there fails with its cause).
struct FileRights {
  bool read = false;
  bool replace = false;
  bool folderShut = false;
  std::string why;
};
FileRights rightsOf(const std::string& osFolder, const std::string& name, Asker who = {});

// Refuses, before anything is written, a change of the existing file `existing` at `path` (as
// the program names it; `os` its operating-system path) that this account cannot make: 75 for a
// read-only file (no write permission for anyone, as the original's read-only attribute), and
// 75 naming the file and why when this account may neither write it nor replace it. A file of
// another account that this account may not write but may replace (its folder lets it) passes:
// it is replaced by rename.
void refuseUnreplaceable(std::string_view path, const std::string& os, const struct stat& existing);

}  // namespace files
