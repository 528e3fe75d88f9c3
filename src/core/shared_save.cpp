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
  return bytes;
}

AsRead ReadNow(std::string_view path) {
  try {
    AsRead now;
    ReadShared(path, now);
    return now;
  } catch (...) {
    return {~0ull, ~0ull};
  }
}

bool ReplaceIfUnchanged(std::string_view path, AsRead& read, std::string_view bytes,
                        const std::function<void()>& beforeWrite) {
  files::FileLock lock(path);
  AsRead now;
  ReadShared(path, now);
  if (!(now == read)) return false;
  if (hook()) hook()(path);
  if (beforeWrite) beforeWrite();
  files::writeFileAtomic(path, bytes);
  read = NoteRead(bytes);
  return true;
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
