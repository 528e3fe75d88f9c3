#pragma once
// The portfolios of the data folder. A portfolio has no register: it exists because an
// ordinary file of the data folder is named after it, the part before the first full stop,
// with one of the extensions ".EQU", ".DIV", ".OPT", ".DEP", ".PRO" or ".CB" (any letter case)
// from that full stop on.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct State;
}
namespace services {
class System;
}

namespace shell {

// The portfolio a file name makes, or nothing.
std::optional<std::string> portfolioOfFile(std::string_view fileName);

// The portfolio names of the data folder, one per file that makes one, in the folder
// listing's order (duplicates kept). Throws rt::Error when the folder cannot be read.
std::vector<std::string> portfolioFiles(const core::State& state);

// Rewrites "PList.tmp" in the work folder: each portfolio once (letter case ignored), as
// first found, one a line. Failures go to the caller.
void ListPortfolios(const core::State& state);

// The names of "PList.tmp", one a line.
std::vector<std::string> readPortfolioList(const core::State& state);

// What every walk over all portfolios starts with: "PList.tmp" written afresh and read back. A
// data folder that cannot be listed (or a list that cannot be written or read) is reported as
// its problem, and the walk then has no names, never the names of an earlier list; `failed`,
// when given, tells the caller so.
std::vector<std::string> ListedPortfolios(services::System& sys, bool* failed = nullptr);

}  // namespace shell
