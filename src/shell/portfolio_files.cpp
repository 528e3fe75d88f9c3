#include "shell/portfolio_files.h"

#include <utility>
#include <vector>

#include "core/records.h"
#include "core/state.h"
#include "platform/files/bound.h"
#include "platform/files/file_there.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/files/path.h"
#include "platform/files/record_file.h"
#include "platform/runtime/encoding.h"
#include "platform/runtime/error.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"
#include "shell/portfolio_list.h"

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
  // "=", "[" and "]" pass the key filter but cannot be in a key of the settings files (an
  // entry's key ends at its "=", and a line holding "[" ends a section's entries): such a
  // portfolio could be made but never locked, so never selected, renamed or deleted.
  if (hasCommaOrFullStop(name)) return "Do not use commas or full stops in portfolio name";
  if (hasRefusedCharacter(name) || name.find_first_of("=[]") != std::string_view::npos)
    return "Do not use \" ' * / : ; < > ? \\ = [ ] or control characters in portfolio name";
  // Every file of a portfolio is its name and an extension, and a save first writes a hidden
  // work copy beside the file: "." + the file's name + "." + the writer's tag (host, machine and
  // process, at most 46 bytes) + six random letters. All of it must fit within the 255 bytes of
  // a file name (on disk, in UTF-8); the lock file ("." + the name + ".inuse") fits then too.
  constexpr std::size_t kLongestExtension = 16;
  constexpr std::size_t kWorkCopyRoom = 56;
  if (rt::toUtf8(std::string(name)).size() + kLongestExtension + kWorkCopyRoom > 255)
    return "Portfolio name is too long for a file name - shorten it";
  return {};
}

std::string foundNameTooLong(std::string_view name) {
  if (services::PortfolioLockFits(std::string(name))) return {};
  return "The portfolio name is too long for its files (" + std::to_string(rt::trim(name).size()) +
         " characters): it cannot be locked, so it can be neither selected, renamed nor "
         "deleted.\r\nGive its files a shorter name outside ZERB Portfolio Manager.";
}

std::string foundNameUnkeyable(std::string_view name) {
  std::string what;
  for (const char c : rt::trim(name)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') what = "CR (a line break)";
    else if (c == '\n') what = "LF (a line break)";
    else if (c == '=' || c == '[' || c == ']') what = std::string("\"") + c + "\"";
    else if (u < 32 || u == 127) what = "a control character (code " + std::to_string(u) + ")";
    else continue;
    break;
  }
  if (what.empty()) return {};
  return "The portfolio name holds " + what +
         ", which the settings file cannot hold: the portfolio cannot be locked, so it can be "
         "neither selected, renamed nor deleted.\r\nGive its files another name outside ZERB "
         "Portfolio Manager.";
}

std::string foundNameRefusal(std::string_view name) {
  std::string message = foundNameUnkeyable(name);
  if (message.empty()) message = foundNameTooLong(name);
  return message;
}

namespace {

struct Entry {
  std::string file, stem, extension;  // the extension from the first full stop on
};

}  // namespace

PortfolioFileSet portfolioFileSet(const core::State& state, const std::string& name) {
  const std::string own = rt::trim(name);
  // The whole folder is listed once: the family is every file whose name, blanks around it
  // left out, is the portfolio's in any letter case (a name in another encoding lists as the
  // same text, since the listing reads every name in the program's own).
  std::vector<Entry> family;
  for (std::string& file : files::listFilesThere(state.PortfolioDataFolder)) {
    const auto dot = file.find('.');
    if (dot == std::string::npos || dot == 0) continue;
    std::string stem = file.substr(0, dot);
    if (!files::sameName(rt::trim(stem), own)) continue;
    std::string extension = file.substr(dot);
    family.push_back({std::move(file), std::move(stem), std::move(extension)});
  }
  // Twins: two files that a file system blind to case, encoding and blanks would hold as one.
  bool twins = false;
  for (std::size_t i = 0; i < family.size() && !twins; ++i)
    for (std::size_t j = i + 1; j < family.size() && !twins; ++j)
      twins = files::sameName(family[i].extension, family[j].extension);
  PortfolioFileSet set;
  if (!twins) {
    // One set of files, however its names are spelt: the program reads them all as this
    // portfolio's (a name is looked up without regard to case).
    for (const Entry& e : family)
      if (files::sameName(e.stem, own)) set.files.push_back(e.file);
    return set;
  }
  for (std::size_t i = 0; i < family.size(); ++i) {
    if (rt::trim(family[i].stem) != own) continue;
    for (std::size_t j = 0; j < family.size(); ++j) {
      if (j == i || rt::trim(family[j].stem) != own ||
          !files::sameName(family[i].extension, family[j].extension))
        continue;
      // Both are spelt with this name as the program spells it: which is its own cannot be
      // told.
      set.twins = "\"" + family[i].file + "\" and \"" + family[j].file + "\"";
      if (family[i].file == family[j].file) set.twins += " (the same name in two encodings)";
      set.files.clear();
      return set;
    }
    set.files.push_back(family[i].file);
  }
  set.twinStays = true;
  return set;
}

bool portfolioFilesExist(const core::State& state, const std::string& name) {
  return !files::listNameDotAnyThere(state.PortfolioDataFolder, name).empty();
}

void createPortfolioFile(const core::State& state, const std::string& name) {
  // Writes beyond one portfolio (adding a portfolio makes the files of one no work has read): no
  // bound of a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  // Opened for record access: made empty when missing, never emptied when present.
  files::RecordFile file(state.PortfolioDataFolder + name + ".Equ", core::TradingRecord::kLength);
  file.close();
}

int renamePortfolioFiles(const core::State& state, const PortfolioFileSet& set,
                         const std::string& to) {
  // Writes beyond one portfolio (a rename writes the files of two names): no bound of a window's
  // save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  const std::string& folder = state.PortfolioDataFolder;
  // One change of the folder, journaled as a save of several files is: every file under the new
  // name, or none (a stop part way is finished or undone by whoever next uses the folder), so
  // that a portfolio never lies split between the two names.
  files::AtomicWrites renames;
  for (const std::string& file : set.files) {
    // The name is the portfolio's as spelt and then its extension from the full stop on.
    const std::string target = to + file.substr(file.find('.'));
    if (target != file) renames.addRename(folder + file, folder + target);
  }
  renames.commit();
  return static_cast<int>(set.files.size());
}

int renamePortfolioFiles(const core::State& state, const std::string& from, const std::string& to) {
  const PortfolioFileSet set = portfolioFileSet(state, from);
  if (!set.twins.empty())
    throw rt::Error(rt::Error::PathFileAccess, "the data folder holds twins " + set.twins);
  return renamePortfolioFiles(state, set, to);
}

DeleteOutcome deletePortfolioFiles(const core::State& state, const PortfolioFileSet& set) {
  // Writes beyond one portfolio (a delete takes away every file of a portfolio no work has
  // read): no bound of a window's save holds while it runs.
  const files::WriteBound wide(files::WriteBound::kWide);
  DeleteOutcome out;
  const auto remove = [&](const std::string& file) {
    try {
      files::removeListedFile(state.PortfolioDataFolder, file);
    } catch (const rt::Error& e) {
      // Another program deleted it meanwhile: what the delete was to do is done. (A folder gone
      // is a path not found, and names the file as left.)
      if (e.number() != rt::Error::FileNotFound) {
        out.left.push_back({file, core::currentFailure()});
        return;
      }
      // A folder renamed away and back misses a file that never left it: the file is looked
      // for again, and one still there, or not to be looked for, is left.
      try {
        if (files::fileIsThere(state.PortfolioDataFolder + file)) {
          std::string folder = rt::trim(state.PortfolioDataFolder);
          if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
          throw rt::Error(rt::Error::PathFileAccess,
                          "the folder " + folder + " was moved or replaced while it was deleted");
        }
      } catch (...) {
        out.left.push_back({file, core::currentFailure()});
        return;
      }
    } catch (...) {
      out.left.push_back({file, core::currentFailure()});
      return;
    }
    out.deleted.push_back(file);
  };
  // The files that list the portfolio go last, and only once every other file has gone: a
  // delete stopped part way leaves the portfolio listed, so that a second Delete can finish it.
  for (const std::string& file : set.files)
    if (!portfolioOfFile(file)) remove(file);
  if (!out.left.empty()) return out;
  for (const std::string& file : set.files)
    if (portfolioOfFile(file)) remove(file);
  return out;
}

}  // namespace shell
