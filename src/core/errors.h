#pragma once
// The one error reporter. Every failure is reported by its number, the number the original
// runtime gives the same failure, so that messages come in four groups: memory, file access,
// device, and everything else with its description. Number 30009 is the system's own quiet
// abort: nothing is shown, and the reporter itself closes the open files and restores the
// pointer (after the other messages the caller's handler does that).
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"

namespace core {

inline constexpr int kQuietAbort = 30009;

struct ErrorMessage {
  bool silent = false;  // 30009: nothing is shown
  std::string text;
  std::string title;  // always "Error"
};

// The message for failure `number` with its description.
ErrorMessage errorMessage(int number, std::string_view description);

// Whether the words of a failure tell a refusal that guards the data folder (another account's
// link, something not an ordinary file where one belongs, a file this account may not open, a
// folder moved or replaced while a save was made in it), naming what it refuses: shown on a
// line of its own under the file access message.
bool tellsARefusal(std::string_view words);

// Whether the words of a failure name a folder that is not there (renamed away, perhaps for a
// moment): no file of it is missing, and a look that met it is no look that found nothing.
bool namesAFolderNotThere(std::string_view words);

// Why a folder cannot serve: "no such folder", "permission denied" (it may not be listed, or,
// when `writing`, not be written), "read-only" (its file system takes no writes), the refusal's
// own words where the way to it runs through a link another account made (tellsARefusal), or
// empty when none of these shows.
std::string folderProblem(std::string_view folder, bool writing = true);

// A failure as the reporter takes it: its number and description.
struct Failure {
  int number = 0;
  std::string description;
  // What the file layer says in plain words of a save it refused or could not finish
  // (files::SaveProblem): shown under the message only where it refuses a link.
  std::string explanation = {};
  // The explanation is the whole message: another copy saving a shared list, or a save
  // stopped after its commit point, where no path is at fault and the file access heading
  // would send the person to the wrong place.
  bool ownWords = false;
};

// The number and description of an exception: rt::Error keeps its own; memory exhaustion is 7;
// file-system errors map onto the file-access and device groups by their cause; anything
// else is 51, "Internal error", with its own description.
Failure failureOf(const std::exception& e);
// The same for the exception being handled (call inside a catch block; outside one it
// answers 51, "Internal error", rather than end the program).
Failure currentFailure();

// What the reporter needs of the application: the shell connects it to the message box host
// and the pointer; tests record what it is asked.
class ErrorHost {
 public:
  virtual ~ErrorHost() = default;
  virtual void showMessage(const std::string& text, const std::string& title) = 0;  // OK only
  virtual void closeAllFiles() {}
  virtual void defaultPointer() {}
};

// The words ShowError shows for `failure` outside a save made (empty for 30009), for a message
// that goes on to say what the failure left.
std::string ErrorText(const Failure& failure);

// Shows the message for `failure` (nothing for 30009) and sets `ok` false in every case.
void ShowError(ErrorHost& host, const Failure& failure, bool& ok);
// The same for the exception being handled (call inside a catch block).
void ShowError(ErrorHost& host, bool& ok);

// A save stopped after its commit point (files::SaveProblem, unfinished) is made: its journal
// is in place and whoever next uses the folder, in this copy or another, puts the rest of it in
// place. Called inside a catch block: for such a stop, shows its message (which says the save
// will be finished) and answers true, so that its window goes on as after a whole save and no
// second click stores it again; for any other failure answers false and shows nothing.
bool ToldMadeButUnfinished(ErrorHost& host);
// Runs a save's commit, telling a stop after its commit point as above; other failures are
// thrown.
void CommitMade(ErrorHost& host, const std::function<void()>& commit);

// Held from a save's commit point while what follows it runs (a sort of the file saved, a list
// rewritten after it): a failure shown meanwhile is told as what could not be done after the
// save, never as "Nothing was saved", since the save itself stands. A person told nothing was
// saved enters it again.
class SaveMade {
 public:
  SaveMade();
  ~SaveMade();
  SaveMade(const SaveMade&) = delete;
  SaveMade& operator=(const SaveMade&) = delete;
};

// The words of a failure after a save was made: its cause, as what was to follow the save.
std::string AfterTheSave(std::string_view words);

}  // namespace core
