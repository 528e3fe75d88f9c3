#pragma once
// A folder the program names, for code outside this library that must look at, list or enter
// that very folder: walked to as every open of this library walks (found without regard to case,
// another account's link on the way refused) and held open while the object lives. What is done
// through it lies in the folder walked, whatever an account that may write a folder on the way
// exchanges there meanwhile (a link of its own put where a folder was): nothing is read out of
// the link's target, and the program never starts to work in it.
#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

namespace files {

namespace detail {
class FolderFd;
}

class HeldFolder {
 public:
  // `folder` as the program spells it ("" the current folder). Throws as resolvePath does (75
  // naming another account's link on the way), and as the other file operations do for a
  // folder that cannot be entered (a file in its place); a folder that is not there is not
  // found().
  explicit HeldFolder(std::string_view folder);
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  bool found() const { return dir_ != nullptr; }
  // The held descriptor (O_PATH), valid while the object lives; -1 when not found.
  int fd() const;
  // Whether this account may reach the folder held as `mode` asks (access's R_OK, W_OK, X_OK),
  // tested on the folder itself by its descriptor: 0 or the error number (ENOENT when not found).
  int access(int mode) const;
  // The folder itself as it is now (fstat of the descriptor): false when not found.
  bool look(struct stat* st) const;
  // What lies under `name` (an operating-system name, no "/") in the folder held: the entry
  // itself, or with `follow` what a link there leads to. False with errno set when nothing is
  // there or it cannot be looked at.
  bool lookAt(std::string_view name, struct stat* st, bool follow = false) const;
  // Makes the folder held the process's current folder: 0 or the error number (ENOENT when not
  // found).
  int enter() const;

 private:
  std::shared_ptr<detail::FolderFd> dir_;
};

// A regular file the program names (found without regard to case, its folder walked to), opened
// for reading as every read of this library opens one (a pipe, a device, another account's link
// refused) and held open while the object lives: fd() is that very file, for a host that starts
// it as a program. Throws as the other file operations do, naming the file.
class HeldFile {
 public:
  explicit HeldFile(std::string_view path);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// What lies at the program's path `path` (found without regard to case, its folder walked to
// and held for the look): the entry itself, or with `follow` what a link there leads to. False
// when nothing is there, its folder is missing or cannot be entered, or the way runs through
// another account's link. Never throws.
bool lookAtPath(std::string_view path, struct stat* st, bool follow = false);

}  // namespace files
