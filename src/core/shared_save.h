#pragma once
// Lists that several copies of the program edit, on one computer or on several sharing the
// folder (the codes lists, the brokers, the S.R.N list, the industry classes and groupings, the
// property expense list, the static values): a window keeps what it read of its file, and its
// save replaces the file only while the file still holds just that. Another copy's save in
// between is never written over without a word: the save writes nothing and the window says so
// and offers to read the list again.
//
// What was read is kept as its length and a hash of its bytes, not as its time or inode: a
// network folder's times are coarse and a file copied back keeps neither, while the bytes tell
// exactly whether another program's edit is there.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/fileops.h"
#include "platform/files/lock.h"
#include "platform/runtime/error.h"

namespace core {

// A missing file reads as an empty one: a list nobody has written yet. It keeps the file it was
// read from, so that the window's save goes back into that file although the folder or the
// portfolio the shared state names has changed since.
struct AsRead {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  std::string path{};  // empty when noted from bytes alone
  // The same bytes, wherever they were read.
  bool operator==(const AsRead& o) const { return size == o.size && hash == o.hash; }
};

// What `bytes` (the file's whole content as read) is.
AsRead NoteRead(std::string_view bytes);
// The file's bytes now, noting them in `read`; a missing file reads as nothing. Failures throw
// rt::Error.
std::string ReadShared(std::string_view path, AsRead& read);
// What the file holds now; never throws (a file that cannot be read counts as changed).
AsRead ReadNow(std::string_view path);

// A save refused because another copy of the program is saving the file just now: it held the
// file's lock past the moment a save takes. The description is the whole message.
class ListBusy : public files::Busy {
 public:
  explicit ListBusy(std::string_view what) : files::Busy(what) {}
};

// The message of a ListBusy for the list `what` ("The brokers list"): the file layer's one
// busy refusal.
std::string BusyMessage(std::string_view what);

// Takes the lock of the shared file at `path` into `lock` (its folder's hold first): other
// copies' saves of the file wait for it to be let go. Another copy's save holds it for a
// moment; one still held after the one wait of every save throws ListBusy naming `what` (the
// file's name when empty), or naming the folder when another save held the whole folder that
// long. Other failures (no folder, a lock file that cannot be used) throw
// rt::Error.
void LockShared(std::optional<files::FileLock>& lock, std::string_view path,
                std::string_view what = {});

// Replaces the file with `bytes` when it still holds what `read` noted; false, writing nothing,
// when it does not. Other copies' saves of the file wait for this one (LockShared), so none can
// slip between the comparison and the write. `beforeWrite` runs once the file is known
// unchanged, before it is replaced (a backup copy of the old list). On success `read` becomes
// what was written. Failures of the lock (ListBusy naming `what`), the comparison's read or the
// write throw rt::Error and leave the file as it was.
bool ReplaceIfUnchanged(std::string_view path, AsRead& read, std::string_view bytes,
                        const std::function<void()>& beforeWrite = {}, std::string_view what = {});

// Reads the file and lets `change` edit its bytes, under the file's lock; writes them when
// `change` answers true.
void UpdateShared(std::string_view path, const std::function<bool(std::string& bytes)>& change,
                  std::string_view what = {});

// The message of a save refused this way, in the words of the bank windows: `what` names the
// list ("The brokers list"); Yes reloads it.
std::string ChangedOnDiskMessage(std::string_view what);

// For the tests of two copies: runs inside every save above once it holds the lock and has
// found the file unchanged (or read it, in an update), before it writes, with the file's path.
void SetSharedSaveHook(std::function<void(std::string_view path)> hook);

}  // namespace core
