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

namespace files::detail {

// The folder as the operating system names it, ending in "/" ("" for the current folder).
std::string osFolderOf(std::string_view folder);
// The device and inode of an operating-system folder, or nothing.
std::optional<std::pair<std::uint64_t, std::uint64_t>> identityOf(const std::string& os);
// What a journal calls the folder `os`: its role, else its identity on this computer.
std::string roleOf(const std::string& os);

// Told once for `key` (a journal that stays where it is), or every time when `key` is empty.
void tell(const std::string& key, const std::string& text);
std::string shownFolder(const std::string& os);

std::function<int(std::string_view)>& renameFault();
std::function<int(std::string_view)>& flushFault();
// Renames `work` over `target` (both bare names in `os`); answers 0 or the error number.
int renameInFolder(const std::string& os, const std::string& work, const std::string& target);
// Flushes a folder's entries; answers 0 or the error number.
int flushFolder(const std::string& os);

struct FolderSettling {
  int settled = 0;
  std::set<std::string> unfinished;  // bare names of files a stopped save has still to replace
};
// Settles every journal of the operating-system folder `os`, then removes the work copies no
// one can need any more.
FolderSettling settleFolder(const std::string& os);
// The first write into a folder in a run settles it, so that even a single file's save
// finds what a killed save left; a commit of several files settles its folders every time.
void settleOnce(const std::string& folder);

}  // namespace files::detail
