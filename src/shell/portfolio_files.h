#pragma once
// A portfolio's files as one set: every ordinary file of the data folder named the portfolio,
// a full stop and any extension (letter case ignored). The name is always taken literally:
// "*", "?" and "[" in it stand for themselves, so one portfolio's work never touches another's
// files.
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

namespace core {
struct State;
}

namespace shell {

// The characters a portfolio name may not hold: " ' * , . / : ; < > ? and \ (refused as they
// are typed), and control characters (a line break would split the portfolio list file).
bool refusedInPortfolioName(char c);
// True when the name holds a comma or a full stop.
bool hasCommaOrFullStop(std::string_view name);
// True when the name holds any refused character.
bool hasRefusedCharacter(std::string_view name);

// What the naming rules find wrong with a name, as the message that refuses it under the
// title kPortfolioNameTitle; empty when nothing: a comma or full stop, a refused character,
// "=", "[" or "]", or a name too long for a file name once an extension and a save's work copy beside the
// file are added.
inline constexpr const char* kPortfolioNameTitle = "Portfolio name";
std::string portfolioNameProblem(std::string_view name);

// The message that names a portfolio found in the data folder (another tool made its files)
// whose name is too long for its lock file, so that it can be neither selected, renamed nor
// deleted here; empty for any other name.
std::string foundNameTooLong(std::string_view name);

// The same for a portfolio found in the data folder whose name holds a character that the
// settings file's keys cannot hold (CR, LF, "=", "[", "]" or another control character), naming
// the first such character; empty for any other name.
std::string foundNameUnkeyable(std::string_view name);

// The refusal of a found portfolio that cannot be locked, as the selection gives it (title
// kPortfolioNameTitle): foundNameUnkeyable, else foundNameTooLong; empty for any other name.
std::string foundNameRefusal(std::string_view name);

// The files a Delete or Rename of the portfolio `name` (a list entry) acts on. A portfolio's
// files are the files spelt with its name: where the data folder holds twins, two files whose
// names differ only in the letter case, the character encoding or the blanks of the name (made
// by another tool, on a file system that keeps them apart), only the files spelt with this
// name are its own, and the twin's are never touched. Twins that cannot be told from this
// portfolio's own files (a name in two encodings, or with and without blanks, which the list
// shows as one entry) leave `files` empty and `twins` naming both.
struct PortfolioFileSet {
  std::vector<std::string> files;  // names of the data folder
  std::string twins;               // ""A.Equ" and "a.Equ"..." when nothing may be done
  // Another portfolio of the name in another letter case stays: the settings section and the
  // lock mark, which both read without regard to case, are that one's too.
  bool twinStays = false;
};
PortfolioFileSet portfolioFileSet(const core::State& state, const std::string& name);

// True when some file of the data folder bears the name (a full stop and any extension).
// Throws rt::Error when the folder cannot be read or is not there (76, naming it).
bool portfolioFilesExist(const core::State& state, const std::string& name);

// Creates the empty trading file "<name>.Equ". A file of that name that appeared meanwhile
// (another computer) is left as it is.
void createPortfolioFile(const core::State& state, const std::string& name);

// Gives every file of the set the name `to`, each keeping its extension (from its name's first
// full stop) as spelt. All or nothing, as one save of several files: when one file cannot be
// moved none is, and the failure is thrown. Answers how many files moved.
int renamePortfolioFiles(const core::State& state, const PortfolioFileSet& set,
                         const std::string& to);
// The same for the files of portfolio `from` (portfolioFileSet); twins that cannot be told
// apart throw 75 naming them.
int renamePortfolioFiles(const core::State& state, const std::string& from, const std::string& to);

// Deletes the files of the set: first every file that does not list the portfolio, and only
// when all of them have gone, the files that list it (its ".Equ", ".Div", ".Opt", ".Dep", ".Pro"
// and ".CB"). A file that cannot be deleted does not stop the others of its turn; it is answered
// with its failure, in the set's order, beside the files deleted. So a delete that leaves any
// file leaves the portfolio listed.
struct NotDeleted {
  std::string file;
  core::Failure failure;
};
struct DeleteOutcome {
  std::vector<NotDeleted> left;      // none when every file went
  std::vector<std::string> deleted;  // in the order deleted
};
DeleteOutcome deletePortfolioFiles(const core::State& state, const PortfolioFileSet& set);

}  // namespace shell
