#pragma once
// A portfolio's files as one set: every ordinary file of the data folder named the portfolio,
// a full stop and any extension (letter case ignored). The name is always taken literally:
// "*", "?" and "[" in it stand for themselves, so one portfolio's work never touches another's
// files.
#include <string>
#include <string_view>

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
// title kPortfolioNameTitle; empty when nothing: a comma or full stop, a refused character or
// "=", or a name too long to leave room for an extension within a file name.
inline constexpr const char* kPortfolioNameTitle = "Portfolio name";
std::string portfolioNameProblem(std::string_view name);

// True when some file of the data folder bears the name (a full stop and any extension).
// Throws rt::Error when the folder cannot be read.
bool portfolioFilesExist(const core::State& state, const std::string& name);

// Creates the empty trading file "<name>.Equ". A file of that name that appeared meanwhile
// (another computer) is left as it is.
void createPortfolioFile(const core::State& state, const std::string& name);

// Gives every file of portfolio `from` the name `to`, each keeping its extension as spelt.
// All or nothing: when one file cannot be moved, those already moved go back to their old
// names and the failure is thrown. Answers how many files moved.
int renamePortfolioFiles(const core::State& state, const std::string& from, const std::string& to);

// Deletes every file of the portfolio; a file that cannot be deleted is passed over.
void deletePortfolioFiles(const core::State& state, const std::string& name);

}  // namespace shell
