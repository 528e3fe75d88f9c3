#pragma once
// Duplicating a portfolio: the selected portfolio's files copied to files of the same
// extensions named after the new portfolio, and its ten extended dividend headings written
// into the new portfolio's section of "QEL.ini". The copies (streamed), the deletion of the new
// name's older files that the copy does not replace and the headings are one transaction, so
// a failure or a kill leaves every file as it was or every file as copied.
//
//   maintenance::DuplicatePortfolio(state, "Smith (COPY  1)");
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace core {
struct State;
}

namespace maintenance {

// How far a run has come. `n` counts the files read so far (SourceRead) or renamed into place
// so far (Renamed); it is 0 otherwise.
enum class DuplicateStage {
  SourceRead,
  WorkCopiesWritten,
  Renamed,
  Written,
  OldFilesDeleted,
  SettingsWritten
};
using DuplicateProgress = std::function<void(DuplicateStage, std::size_t n)>;

// The source's files the duplicate copies, in copying order, as the data folder spells them:
// ".Equ", ".Div", ".CB", ".cbk", ".Coa", ".AL", ".abk", ".Adj", ".Pro", ".Dep", ".Opt", ".Hin",
// ".Srn" when they exist, then, with the cash book off, bank ledgers on and a set of bank
// files per portfolio, ".BNK" and ".b1" to ".b<BankCount>" (BankCount 1 to 200) when they exist.
std::vector<std::string> DuplicatedFiles(const core::State& state, const std::string& source);

// Files of the source that differ from a copied one only in capitals (put there from outside):
// the file the duplicate copies and those it leaves, one entry a copied file that has such
// twins; and the lines telling them after the closing message ("" when there are none).
struct CaseTwin {
  std::string used;
  std::vector<std::string> left;
};
std::vector<CaseTwin> DuplicateCaseTwins(const core::State& state, const std::string& source);
std::string CaseTwinsText(const std::vector<CaseTwin>& twins, const std::string& lineEnd);

// True when the extension (with its full stop, any case) is one a portfolio's files bear.
bool IsPortfolioExtension(const std::string& extension);

// A file of the data folder bearing `name` that is not a portfolio file ("QEL.ini" for
// "QEL"); empty when none. Throws rt::Error when the folder cannot be read.
std::string ForeignFileOf(const core::State& state, const std::string& name);

// The first free suggestion for a copy of `source`: source & " (COPY " & " " & n & ")" for n
// from 1 to 50, the first that no file of the data folder bears; empty when all are taken.
std::string SuggestedCopyName(const core::State& state, const std::string& source);

// Copies CurrentPortfolio to `copyName` (both trimmed), deletes the copy name's older
// portfolio files that the copy did not replace, then writes Div0 .. Div9 of its section of
// "QEL.ini" from ExtendedDividendHeadings, all in one transaction. Throws rt::Error on any
// failure; every file is then as it was.
void DuplicatePortfolio(const core::State& state, const std::string& copyName,
                        const DuplicateProgress& progress = {});

}  // namespace maintenance
