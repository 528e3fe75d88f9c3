/*
 * Finds the portfolios from the file names in the data folder and hands them on through the text
 * file "PList.tmp" in the work folder. portfolioFiles collects the names, ListPortfolios drops
 * repeats and writes the rest, and readPortfolioList reads back what was last written, so
 * ListPortfolios has to run first. ListedPortfolios runs both in that order and turns a failure
 * into a shown error and an empty result.
 */
#include "shell/portfolio_list.h"

#include <set>

#include "core/errors.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/files/text_file.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "services/system.h"

namespace shell {

std::optional<std::string> portfolioOfFile(std::string_view fileName) {
  // The first full stop decides: "A.Equ" gives "A", but "A.old.Equ" has the extension ".OLD.EQU"
  // and gives nothing. A leading full stop would leave an empty name.
  const auto dot = fileName.find('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string ext = rt::upper(fileName.substr(dot));
  for (const char* e : {".EQU", ".DIV", ".OPT", ".DEP", ".PRO", ".CB"})
    if (ext == e) return std::string(fileName.substr(0, dot));
  return std::nullopt;
}

std::vector<std::string> portfolioFiles(const core::State& state) {
  // A listing of a folder that cannot be read is empty: without this the person would be
  // told there are no portfolios when the drive or share holding them is away.
  const std::string problem = core::folderProblem(state.PortfolioDataFolder, false);
  if (problem == "no such folder") {
    const std::string folder = rt::trim(state.PortfolioDataFolder);
    throw rt::Error(rt::Error::PathNotFound, "Path not found: the folder " +
                                                 (folder.size() > 1 && folder.back() == '/'
                                                      ? folder.substr(0, folder.size() - 1)
                                                      : folder) +
                                                 " is not there");
  }
  if (core::tellsARefusal(problem)) throw rt::Error(rt::Error::PathFileAccess, problem);
  if (!problem.empty()) throw rt::Error(rt::Error::PathFileAccess, "Path/File access error");
  std::vector<std::string> names;
  // The pattern is joined straight onto the folder, so PortfolioDataFolder must end with its
  // separator.
  for (const std::string& file : files::listFilesThere(state.PortfolioDataFolder + "*.*"))
    if (auto name = portfolioOfFile(file)) names.push_back(*name);
  return names;
}

void ListPortfolios(const core::State& state) {
  files::TextWriter out(state.TempFolder + "PList.tmp");
  std::set<std::string> seen;  // trimmed, in capitals; no limit on their number
  for (const std::string& name : portfolioFiles(state)) {
    // "A.Equ" and "a.Div" share the key "A"; only the spelling met first is written.
    if (!seen.insert(rt::upper(rt::trim(name))).second) continue;
    out.printLine(name);
  }
  out.close();
}

std::vector<std::string> readPortfolioList(const core::State& state) {
  std::vector<std::string> names;
  files::TextReader in(state.TempFolder + "PList.tmp");
  while (!in.eof()) names.push_back(in.readLine());
  return names;
}

std::vector<std::string> ListedPortfolios(services::System& sys, bool* failed) {
  if (failed) *failed = false;
  try {
    ListPortfolios(sys.state);
    return readPortfolioList(sys.state);
  } catch (...) {
    // Tells a failed listing from a folder without portfolios, as both give an empty result.
    if (failed) *failed = true;
    sys.ShowError();
    return {};
  }
}

}  // namespace shell
