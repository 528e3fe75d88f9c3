#pragma once
// The two file tests every window uses. Neither ever fails: any failure reads as "no file".
// Hidden files and folders do not count; the last part of the path may hold "*" and "?"; a
// path ending in "/" asks whether the folder holds any ordinary file.
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"

namespace core {

inline bool FileExists(std::string_view path) { return files::fileExists(path); }
// The file exists and is longer than 0 bytes.
inline bool FileHasData(std::string_view path) { return files::fileHasData(path); }

// The whole file, where the rule is that a missing file reads as empty: nothing is made. Only a
// file missing from a folder that is there is missing; a folder not there (renamed away for a
// moment) fails naming it. Anything else in its place (a folder) fails as an unreadable file
// does, and so does a look that was refused (another account's link on the way): the list it
// would have shown empty is saved over what was never read.
inline std::string ReadIfPresent(std::string_view path) {
  if (!files::fileIsThere(path) && !files::folderExists(path)) return {};
  return files::readFile(path);
}

// Whether the ordinary file at `path` is there, for a caller that tells a missing file in its own
// words. A look that was refused (another account's link on the way) is told as the failure it
// is and answers nullopt: it is never said to be missing.
inline std::optional<bool> FileThereOrTold(ErrorHost& errors, std::string_view path) {
  try {
    return files::fileIsThere(path);
  } catch (...) {
    bool ok = true;
    ShowError(errors, ok);
    return std::nullopt;
  }
}

}  // namespace core
