#pragma once
// What another copy of the program meets in a data folder at this moment (while this one asks
// its person something): a save of one file there, made by a child process that waits for the
// folder's other saves no longer than a moment, so that a folder held meanwhile is refused at
// once instead of after the usual wait. No time is measured: the child either saves or is
// refused.
#include <string>

#include "platform/files/child_told.h"
#include "platform/files/fileops.h"
#include "platform/files/testing.h"

namespace files_test {

inline constexpr const char* kSavedMeanwhile = "saved";

// "saved", or what refused the save (the file layer's words).
inline std::string savedByAnotherCopy(const std::string& path, const std::string& bytes) {
  return toldByChild([&] {
    files::setJournalLockWait(0.2);
    files::writeFileAtomic(path, bytes);
    return std::string(kSavedMeanwhile);
  });
}

}  // namespace files_test
