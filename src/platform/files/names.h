#pragma once
// A folder's names, for looking a name up without regard to case: one keeper for the whole
// library. A folder is listed through one function only; the names listed are kept, for as long
// as they can be trusted, in one table; and every name this library makes, renames or removes is
// made, renamed or removed here, so that what it changes is in the table at once and no caller
// keeps names of its own. For the files library only.
//
// How long the names of a folder are trusted:
// - On a local disk the kernel tells this process of every change to a folder it has listed,
//   made by any process of this computer (inotify), so the folder is listed once, at its first
//   look-up, and kept by those notices for the run: until they may have been lost (the queue
//   ran over), the folder is gone or moved, or it makes way for a folder looked in more
//   lately. What a path names is the folder it reaches now (its device and inode): another
//   folder put at the path is listed anew.
// - On a share the notices tell only of this computer's changes, and other computers change
//   its names: its names are trusted only while this process holds the folder (hold.h), when no
//   other copy of the program changes them. The first look-up of a hold only scans the listing
//   (most holds save one file and look once); the second keeps the folder's names until the
//   hold ends. A folder not held is listed at each look-up.
// - A child made by fork shares its parent's queue of notices and holds none of its parent's
//   holds: it starts with no names (fork.cpp), the parent's left unfreed.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/walk.h"

namespace files::detail {

// Calls `entry` with every name of the resolved folder `folder` ("" for the current folder,
// else ending in "/"), "." and ".." left out; false when the folder cannot be listed. Every
// listing the library makes is made here, and counted (testing.h: folderListings).
bool listFolder(const std::string& folder, const std::function<void(std::string)>& entry);
// The same, `entry` also given the listed folder's descriptor and the name's bytes on disk, for a
// look at each name in it (fstatat) that no exchange of the folder meanwhile leads elsewhere.
bool listFolderIn(const std::string& folder,
                  const std::function<void(int dirFd, const char* onDisk, std::string)>& entry);
// The same for the folder open as `dirFd` (a kept folder's descriptor, walked to and looked at
// by the caller), `shown` its operating-system path as the listing hook is told it.
bool listFolderAt(int dirFd, const std::string& shown,
                  const std::function<void(int dirFd, const char* onDisk, std::string)>& entry);

// The entry of the resolved folder `folder` ("" or ending in "/") that bears `name` without
// regard to case: the first in name order of its spellings, or "" when there is none. With
// `dirFd`, the folder as walked to and open (a kept folder's descriptor, held by the caller): its
// names, whatever `folder`'s path leads to meanwhile.
std::string spellingIn(const std::string& folder, std::string_view name, int dirFd = -1);

// ---- The library's changes of names: each made, then told to the names, in one step.
// Operating-system paths, as the calls of the system take them, each name changed in its folder
// as walked to (walk.h entryAt), through the folder's descriptor. Each answers 0 or the error
// number (ELOOP where another account's link stands on the way).
// Renames `from` to `to` (replacing what lies there).
int renameEntry(const AtName& from, const AtName& to);
// Removes the file `os` (a name already gone is gone: ENOENT is answered, and told).
int removeEntry(const AtName& os);
// Removes the entry `os` only where what lies there now (not followed, looked at in the folder
// it is removed from) is what `still` takes it for: 0, ESTALE where it is not, or the error
// number.
int removeEntryIf(const AtName& os, const std::function<bool(const struct stat&)>& still);
// Makes the file `os` under a private name beside it (a work copy's, see journal.h), open to
// this account alone, lends it what its folder lends (modes.h), then gives it its name unless
// something lies there by then (EEXIST): a file is never seen under its name before it is lent
// (walk.h makeFolderEntryAt does the same for a folder), opened with `flags` (access and
// O_APPEND): the descriptor, or -1 with errno set (EEXIST when another process put a file under
// the name first). A failure removes what was made.
int makeLentFile(const AtName& os, int flags);
// Makes a new file as mkstemp does (open for reading and writing, its maker's alone, never
// through a link or over anything), the "XXXXXX" that ends the operating-system path `templ`
// put in place by six letters or digits, from the held folder's descriptor where `templ` lies
// in one: the descriptor (closed on exec), or -1 with errno set.
int makeUniqueFile(AtName& templ);
// Opens `os` as safe_open.h's openRegular (regular) or openUnblocked does, making the file
// under O_CREAT (as makeLentFile does), and `made` says whether it was made.
int openOrMake(const AtName& os, int flags, std::string_view shown, bool regular,
               bool* made = nullptr);

// ---- Lifetimes
// The names kept for the taking `taking` of a folder's hold end with it.
void holdEnded(std::uint64_t taking);
// Every name kept is let go (the tests' reset).
void forgetNames();
// In a child made by fork, at the fork: the parent's names and its queue of notices are let go.
void forgetNamesInChild();

}  // namespace files::detail
