#include "core/errors.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include <unistd.h>

#include "core/damage.h"
#include "core/shared_save.h"
#include "platform/files/at_path.h"
#include "platform/files/bound.h"
#include "platform/files/fileops.h"
#include "platform/files/path.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"

namespace core {

namespace {

// Error 61 in the words the reporter builds for any number outside its groups.
constexpr const char* kDiskFull = "There is an unexpected error - Disk full Error 61";

bool isFileAccess(int number) {
  switch (number) {
    case 52:
    case 53:
    case 55:
    case 63:
    case 64:
    case 75:
    case 76: return true;
    default: return false;
  }
}

}  // namespace

// A file access message keeps one kind of second line: a refusal that guards the data folder
// (a link, something other than an ordinary file, a file of another account in the file's place,
// one this account may not open, a folder exchanged while a save was made in it), since the
// heading alone would send the person to Folder Locations, where nothing is wrong. Any other
// words of the failure (the file's name, what was not saved) are left out, as the message's
// group gives it.
bool tellsARefusal(std::string_view words) {
  for (const char* refusal :
       {" is a link ", "it is a link", "not an ordinary file", "another account",
        "cannot be used by this account", "may not open", " was moved or replaced"})
    if (words.find(refusal) != std::string_view::npos) return true;
  return false;
}

// A save refused because its folder was not there when it began (renamed away for a moment)
// says so in its own words: the heading alone would send the person to Folder Locations, where
// the folder is named rightly and there again by the time they look.
bool namesAFolderNotThere(std::string_view words) {
  return words.find(" is not there") != std::string_view::npos;
}

namespace {

// What a file or path not found names, as the file layer words it ("Path not found: the folder
// /data is not there"): a folder moved away by a writer of its parent is otherwise told as
// nothing but the heading, which names no folder. "" when it names nothing.
std::string whatWasMissed(std::string_view description) {
  for (std::string_view heading : {"File not found: ", "Path not found: "})
    if (description.starts_with(heading) && description.size() > heading.size())
      return std::string(description.substr(heading.size()));
  return {};
}

}  // namespace

ErrorMessage errorMessage(int number, std::string_view description) {
  ErrorMessage m;
  m.title = "Error";
  if (isFileAccess(number)) {
    m.text = "There is a file access problem. Check paths in Folder Locations";
    if (tellsARefusal(description)) m.text += "\r\n" + std::string(description);
    else if (const std::string missed = whatWasMissed(description); !missed.empty())
      m.text += "\r\n" + missed;
    return m;
  }
  switch (number) {
    case kQuietAbort: m.silent = true; break;
    case 7:
    case 14:
    case 28: m.text = "There is a memory problem. Try closing windows and restarting"; break;
    case 61: m.text = kDiskFull; break;
    case 57:
    case 67:
    case 68:
    case 70:
    case 71: m.text = "There is a device problem. Check and retry"; break;
    default:
      m.text = "There is an unexpected error - " + std::string(description) + " Error " +
               std::to_string(number);
  }
  return m;
}

std::string folderProblem(std::string_view folder, bool writing) {
  // A way another account's link leads is not taken: that is the problem, in its own words.
  try {
    (void)files::resolvePath(folder);
  } catch (const rt::Error& e) {
    if (tellsARefusal(e.description())) return e.description();
  } catch (...) {
  }
  if (folder.empty()) return "no such folder";
  try {
    // Judged as walked to: the folder the program will use, not what its name leads to later.
    const files::HeldFolder held(folder);
    if (!held.found()) return "no such folder";
    if (const int err = held.access(R_OK | X_OK | (writing ? W_OK : 0)))
      return err == EROFS ? "read-only" : "permission denied";
  } catch (const rt::Error& e) {
    // The folder itself another account's link, or one exchanged in meanwhile.
    if (tellsARefusal(e.description())) return e.description();
    return "no such folder";
  } catch (...) {
    return "no such folder";
  }
  return {};
}

namespace {

// File-system causes onto the original's numbers, so the messages keep their groups.
Failure fromErrorCode(const std::error_code& code, const char* what) {
  using std::errc;
  const auto is = [&](errc e) { return code == std::make_error_condition(e); };
  if (is(errc::no_such_file_or_directory)) return {53, "File not found"};
  if (is(errc::not_a_directory)) return {76, "Path not found"};
  if (is(errc::permission_denied) || is(errc::operation_not_permitted) ||
      is(errc::read_only_file_system))
    return {70, "Permission denied"};
  if (is(errc::no_space_on_device)) return {61, "Disk full"};
  if (is(errc::too_many_files_open) || is(errc::too_many_files_open_in_system))
    return {67, "Too many files"};
  if (is(errc::io_error)) return {57, "Device I/O error"};
  if (is(errc::no_such_device) || is(errc::no_such_device_or_address))
    return {68, "Device unavailable"};
  if (is(errc::is_a_directory) || is(errc::file_exists) || is(errc::directory_not_empty))
    return {75, "Path/File access error"};
  if (is(errc::filename_too_long) || is(errc::invalid_argument)) return {64, "Bad file name"};
  if (is(errc::not_enough_memory)) return {7, "Out of memory"};
  return {51, what};
}

}  // namespace

Failure failureOf(const std::exception& e) {
  if (const auto* busy = dynamic_cast<const ListBusy*>(&e))
    return {busy->number(), "Permission denied", busy->description(), true};
  if (const auto* save = dynamic_cast<const files::SaveProblem*>(&e))
    return {save->number(), "Path/File access error", save->description(), save->standsAlone()};
  // A change outside what the work belongs to was refused before anything was written: told
  // as the refusal it is, in its own words naming the file, not as a failure inside.
  if (const auto* outside = dynamic_cast<const files::OutsideBound*>(&e))
    return {75, "Path/File access error", outside->what(), true};
  if (const auto* past = dynamic_cast<const AmountPastLimit*>(&e))
    return {past->number(), past->description(), past->description(), true};
  if (const auto* err = dynamic_cast<const rt::Error*>(&e))
    return {err->number(), err->description()};
  if (dynamic_cast<const std::bad_alloc*>(&e)) return {7, "Out of memory"};
  if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e))
    return fromErrorCode(fs->code(), fs->what());
  if (const auto* sys = dynamic_cast<const std::system_error*>(&e))
    return fromErrorCode(sys->code(), sys->what());
  return {51, e.what()};
}

Failure currentFailure() {
  // Called where no failure is being handled, a bare rethrow would end the program; the
  // report then says only that something went wrong inside.
  if (!std::current_exception()) return {51, "Internal error"};
  try {
    throw;
  } catch (const std::exception& e) {
    return failureOf(e);
  } catch (...) {
    return {51, "Internal error"};
  }
}

bool ToldMadeButUnfinished(ErrorHost& host) {
  if (!std::current_exception()) return false;
  try {
    throw;
  } catch (const files::SaveProblem& e) {
    if (!e.unfinished()) return false;
    bool ok = true;
    ShowError(host, failureOf(e), ok);
    return true;
  } catch (...) {
    return false;
  }
}

void CommitMade(ErrorHost& host, const std::function<void()>& commit) {
  try {
    commit();
  } catch (...) {
    if (!ToldMadeButUnfinished(host)) throw;
  }
}

namespace {
thread_local int savesMade = 0;

void eraseAll(std::string& text, std::string_view what) {
  for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
}
}  // namespace

SaveMade::SaveMade() { ++savesMade; }
SaveMade::~SaveMade() { --savesMade; }

std::string AfterTheSave(std::string_view words) {
  std::string cause(words);
  // The refusal's words of the step that failed speak of that step alone.
  for (std::string_view nothing :
       {"Nothing was saved: ", "\r\nNothing was saved. Try again in a moment.",
        " Every file is as it was; make room on the disk and save again.",
        " Every file is as it was; try again.", " Every file is as it was."})
    eraseAll(cause, nothing);
  while (!cause.empty() && (cause.back() == '.' || cause.back() == ' ')) cause.pop_back();
  return "The save was made. What was to follow it was not done: " + cause + ".";
}

std::string ErrorText(const Failure& failure) {
  if (failure.number == 61) return kDiskFull;
  if (failure.ownWords) return failure.explanation;
  auto m = errorMessage(failure.number, failure.description);
  if (m.silent) return {};
  if (tellsARefusal(failure.explanation) || namesAFolderNotThere(failure.explanation))
    m.text += "\r\n" + failure.explanation;
  return m.text;
}

void ShowError(ErrorHost& host, const Failure& failure, bool& ok) {
  if (savesMade > 0 && failure.number != kQuietAbort) {
    // The save stands: the failure is of what was to follow it, told under its heading.
    Failure after = failure;
    after.explanation = AfterTheSave(failure.explanation.empty() ? failure.description
                                                                 : failure.explanation);
    const std::string heading = failure.number == 61 ? std::string(kDiskFull)
                                : failure.ownWords   ? std::string()
                                : isFileAccess(failure.number)
                                    ? errorMessage(failure.number, {}).text
                                    : errorMessage(failure.number, failure.description).text;
    ok = false;
    host.showMessage(heading.empty() ? after.explanation : heading + "\r\n" + after.explanation,
                     "Error");
    return;
  }
  ok = false;
  // A full disk is its heading alone, whatever the save says of itself.
  if (failure.number == 61) {
    host.showMessage(kDiskFull, "Error");
    return;
  }
  if (failure.ownWords) {
    host.showMessage(failure.explanation, "Error");
    return;
  }
  auto m = errorMessage(failure.number, failure.description);
  if (m.silent) {
    host.closeAllFiles();
    host.defaultPointer();
    return;
  }
  if (tellsARefusal(failure.explanation) || namesAFolderNotThere(failure.explanation))
    m.text += "\r\n" + failure.explanation;
  host.showMessage(m.text, m.title);
}

void ShowError(ErrorHost& host, bool& ok) { ShowError(host, currentFailure(), ok); }

}  // namespace core
