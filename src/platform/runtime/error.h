#pragma once
// One error type for the whole code base. It carries the number the original runtime gave the
// same failure, because the shared error reporter words its messages by number and some
// callers act on particular numbers (a missing file, a disk that is full).
#include <stdexcept>
#include <string>
#include <utility>

namespace rt {

class Error : public std::runtime_error {
 public:
  // Numbers callers meet most often.
  enum : int {
    InvalidCall = 5,      // "Invalid procedure call or argument"
    Overflow = 6,         // "Overflow"
    TypeMismatch = 13,    // "Type mismatch"
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    DeviceIO = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
  };

  Error(int number, std::string description)
      : std::runtime_error(std::move(description)), number_(number) {}

  int number() const noexcept { return number_; }
  std::string description() const { return what(); }

 private:
  int number_;
};

}  // namespace rt
