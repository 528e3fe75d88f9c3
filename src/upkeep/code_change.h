#pragma once
// The change of a stock code everywhere it is stored: the trading and dividend files of every
// portfolio, the codes list "ASXCodes.lst" (with the new name) and every market value file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}

namespace upkeep {

// A stored code matches when, trimmed and in upper case, it is the old code whole.
bool CodeMatches(std::string_view stored, std::string_view oldCode);

// A market value file's text with every line of the old code given the new one: the text
// before the first comma is replaced, the rest kept; every line ends in CR LF. Answers
// whether any line was changed (`changed` is then the new text).
bool ChangeCodeInPrices(std::string_view text, std::string_view oldCode, std::string_view newCode,
                        std::string& changed);

// Whether the code is already in use: in the codes list, or in a trading or dividend file of
// one of the portfolios.
bool CodeInUse(const core::State& state, const std::vector<std::string>& portfolios,
               std::string_view code);

struct CodeChangeOutcome {
  std::vector<std::string> held;    // "name (computer)": another computer holds the portfolio
  std::vector<std::string> failed;  // a file and why it could not be changed
  // Nothing was changed: an earlier save in the folders could not be finished first (why).
  std::string refused;
  // The change is made but a file is still to be put in place (the file layer's words), which
  // whoever next uses the folder does.
  std::string unfinished;
};

// Makes the change. Each portfolio is changed under its lock, its trading and dividend files
// together and sorted; one held by another computer is passed over untouched. The first record
// of the old code in the codes list takes the new code (cut to 6) and, when `newName` is not
// blank, the name. Each market value file holding the old code is replaced by its changed copy;
// the others are left as they are. Every file changed is one transaction, renamed together at
// the end (a kill leaves all old or all changed); a file that cannot be prepared is named in
// the answer and left as it was (a portfolio's two files together) while the rest go on. `stage` is told each of the three
// steps as it starts ("Changing Portfolios", "Changing ASX List", "Changing Market Value Lists").
CodeChangeOutcome ChangeCode(core::State& state, const std::vector<std::string>& portfolios,
                             const std::string& oldCode, const std::string& newCode,
                             const std::string& newName,
                             const std::function<void(const std::string&)>& stage = {});

// The closing message: "FILES CHECKED AND CHANGES MADE" when all was done, else what was
// passed over and why.
std::string CodeChangeMessage(const CodeChangeOutcome& outcome);

}  // namespace upkeep
