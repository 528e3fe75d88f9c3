#include "shell/portfolio_files.h"

#include <utility>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/record_file.h"
#include "platform/runtime/encoding.h"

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

std::string portfolioNameProblem(std::string_view name) {
  // "=" passes the key filter but cannot be a key of the settings files: such a portfolio
  // could be made but never locked, so never selected, renamed or deleted.
  if (hasCommaOrFullStop(name)) return "Do not use commas or full stops in portfolio name";
  if (hasRefusedCharacter(name) || name.find('=') != std::string_view::npos)
    return "Do not use \" ' * / : ; < > ? \\ = or control characters in portfolio name";
  // Every file of a portfolio is its name and an extension: the name must leave room for the
  // longest extension within the 255 bytes of a file name (on disk, in UTF-8).
  constexpr std::size_t kLongestExtension = 16;
  if (rt::toUtf8(std::string(name)).size() + kLongestExtension > 255)
    return "Portfolio name is too long for a file name - shorten it";
  return {};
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
