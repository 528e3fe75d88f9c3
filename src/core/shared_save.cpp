#include "core/shared_save.h"

#include "core/filetests.h"
#include "platform/files/fileops.h"
#include "platform/files/lock.h"

namespace core {

namespace {

std::function<void(std::string_view)>& hook() {
  static std::function<void(std::string_view)> h;
  return h;
}

// FNV-1a over 64 bits: the file is compared with itself as read, not with an adversary's
// choice of bytes, and a length goes with it.
std::uint64_t hashOf(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

AsRead NoteRead(std::string_view bytes) { return {bytes.size(), hashOf(bytes)}; }

std::string ReadShared(std::string_view path, AsRead& read) {
  std::string bytes = ReadIfPresent(path);
  read = NoteRead(bytes);
  read.path = path;
  return bytes;
}

AsRead ReadNow(std::string_view path) {
  try {
    AsRead now;
    ReadShared(path, now);
    return now;
  } catch (...) {
    return {~0ull, ~0ull, std::string(path)};
  }
}

std::string BusyMessage(std::string_view what) { return files::busyText(what); }

void LockShared(std::optional<files::FileLock>& lock, std::string_view path,
                std::string_view what) {
  try {
    lock.emplace(path);
  } catch (const ListBusy&) {
    throw;
  } catch (const files::Busy& e) {
    // Another save holding the whole folder is told as the folder: the list is not what is
    // held, and the other save may be of any file there. The file's own lock is the list's.
    if (e.folderHeld()) throw ListBusy(e.held());
    if (!what.empty()) throw ListBusy(what);
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    throw ListBusy("\"" + std::string(name) + "\"");
  }
}

bool ReplaceIfUnchanged(std::string_view path, AsRead& read, std::string_view bytes,
                        const std::function<void()>& beforeWrite, std::string_view what) {
  // The list's lock holds its folder first: an earlier save left unfinished there is settled
  // before the list is compared.
  std::optional<files::FileLock> lock;
  LockShared(lock, path, what);
  AsRead now;
  ReadShared(path, now);
  if (!(now == read)) return false;
  if (hook()) hook()(path);
  if (beforeWrite) beforeWrite();
  files::writeFileAtomic(path, bytes);
  read = NoteRead(bytes);
  read.path = path;
  return true;
}

void UpdateShared(std::string_view path, const std::function<bool(std::string& bytes)>& change,
                  std::string_view what) {
  std::optional<files::FileLock> lock;
  LockShared(lock, path, what);
  AsRead read;
  std::string bytes = ReadShared(path, read);
  if (!change(bytes)) return;
  if (hook()) hook()(path);
  files::writeFileAtomic(path, bytes);
}

std::string ChangedOnDiskMessage(std::string_view what) {
  return std::string(what) +
         " has been changed by another program since this window read it.\r\n"
         "Nothing was saved. Reload the list (your changes here are dropped)?";
}

void SetSharedSaveHook(std::function<void(std::string_view path)> hook_) {
  hook() = std::move(hook_);
}

}  // namespace core
