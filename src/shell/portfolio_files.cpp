#include "shell/portfolio_files.h"

#include <utility>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"

namespace shell {

bool refusedInPortfolioName(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u < 32 || u == 127) return true;
  switch (c) {
    case '"':
    case '\'':
    case '*':
    case ',':
    case '.':
    case '/':
    case ':':
    case ';':
    case '<':
    case '>':
    case '?':
    case '\\': return true;
    default: return false;
  }
}

bool hasCommaOrFullStop(std::string_view name) {
  return name.find_first_of(",.") != std::string_view::npos;
}

bool hasRefusedCharacter(std::string_view name) {
  for (char c : name)
    if (refusedInPortfolioName(c)) return true;
  return false;
}

bool portfolioFilesExist(const core::State& state, const std::string& name) {
  return !files::listNameDotAny(state.PortfolioDataFolder, name).empty();
}

void createPortfolioFile(const core::State& state, const std::string& name) {
  // Opened for record access: made empty when missing, never emptied when present.
  files::RecordFile file(state.PortfolioDataFolder + name + ".Equ", core::TradingRecord::kLength);
  file.close();
}

int renamePortfolioFiles(const core::State& state, const std::string& from, const std::string& to) {
  const std::string& folder = state.PortfolioDataFolder;
  std::vector<std::pair<std::string, std::string>> moved;
  try {
    for (const std::string& file : files::listNameDotAny(folder, from)) {
      // The name is `from` (in some letter case) and then its extension from the full stop on.
      const std::string extension = file.substr(from.size());
      const std::string target = to + extension;
      files::renameFile(folder + file, folder + target);
      moved.emplace_back(file, target);
    }
  } catch (...) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      try {
        files::renameFile(folder + it->second, folder + it->first);
      } catch (...) {
        // The file stays under the new name; the failure reported is the first one.
      }
    }
    throw;
  }
  return static_cast<int>(moved.size());
}

void deletePortfolioFiles(const core::State& state, const std::string& name) {
  try {
    files::removeNameDotAny(state.PortfolioDataFolder, name);
  } catch (...) {
    // A file held by another program stays; the portfolio is deleted as far as it can be.
  }
}

}  // namespace shell
