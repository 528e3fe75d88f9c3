#include "maintenance/duplicate.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>

#include "core/settings.h"
#include "core/shared_save.h"
#include "core/state.h"
#include "platform/files/fileops.h"
#include "platform/files/list_there.h"
#include "platform/files/lock.h"
#include "platform/files/profile.h"
#include "platform/runtime/strings.h"
#include "services/locks.h"

namespace maintenance {

namespace {

// The copying order; the first seven are tried always, the rest when the source has them,
// which comes to the same for a copy that skips what is missing.
constexpr const char* kCopied[] = {".Equ", ".Div", ".CB",  ".cbk", ".Coa", ".AL", ".abk",
                                   ".Adj", ".Pro", ".Dep", ".Opt", ".Hin", ".Srn"};
constexpr const char* kOthers[] = {".BNK"};

// The portfolio's files by their extension in lower case, as the folder spells them. Where
// files differ only in capitals (put there from outside), the one spelt with the portfolio's
// own name is taken, else the first in name order; the others are `twins`, never mixed in.
std::map<std::string, std::string> filesByExtension(const core::State& state,
                                                    const std::string& name,
                                                    std::vector<CaseTwin>* twins = nullptr) {
  std::map<std::string, std::vector<std::string>> all;
  for (const std::string& file : files::listNameDotAnyThere(state.PortfolioDataFolder, name))
    all[rt::lower(file.substr(name.size()))].push_back(file);
  std::map<std::string, std::string> found;
  for (auto& [extension, spellings] : all) {
    std::sort(spellings.begin(), spellings.end());
    auto used = std::find_if(spellings.begin(), spellings.end(), [&](const std::string& f) {
      return f.compare(0, name.size(), name) == 0;
    });
    if (used == spellings.end()) used = spellings.begin();
    found.emplace(extension, *used);
    if (twins && spellings.size() > 1) {
      CaseTwin twin{*used, {}};
      for (const std::string& f : spellings)
        if (f != *used) twin.left.push_back(f);
      twins->push_back(std::move(twin));
    }
  }
  return found;
}

void tell(const DuplicateProgress& progress, DuplicateStage stage, std::size_t n = 0) {
  if (progress) progress(stage, n);
}

}  // namespace

bool IsPortfolioExtension(const std::string& extension) {
  const std::string e = rt::lower(extension);
  for (const char* known : kCopied)
    if (e == rt::lower(known)) return true;
  for (const char* known : kOthers)
    if (e == rt::lower(known)) return true;
  // A bank statement file: ".b" and the bank number.
  if (e.size() > 2 && e.compare(0, 2, ".b") == 0)
    return std::all_of(e.begin() + 2, e.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  return false;
}

std::vector<CaseTwin> DuplicateCaseTwins(const core::State& state, const std::string& source) {
  std::vector<CaseTwin> twins;
  const std::string name = rt::trim(source);
  const std::vector<std::string> copied = DuplicatedFiles(state, name);
  std::vector<CaseTwin> all;
  filesByExtension(state, name, &all);
  for (CaseTwin& twin : all)
    if (std::find(copied.begin(), copied.end(), twin.used) != copied.end())
      twins.push_back(std::move(twin));
  return twins;
}

std::string CaseTwinsText(const std::vector<CaseTwin>& twins, const std::string& lineEnd) {
  if (twins.empty()) return {};
  std::string text = lineEnd + lineEnd + "Files whose names differ only in capitals:";
  for (const CaseTwin& twin : twins) {
    text += lineEnd + "copied " + twin.used + ", left ";
    for (std::size_t i = 0; i < twin.left.size(); ++i) text += (i ? ", " : "") + twin.left[i];
  }
  return text;
}

std::vector<std::string> DuplicatedFiles(const core::State& state, const std::string& source) {
  const std::string name = rt::trim(source);
  const auto found = filesByExtension(state, name);
  std::vector<std::string> files;
  auto take = [&](const std::string& extension) {
    const auto it = found.find(rt::lower(extension));
    if (it != found.end()) files.push_back(it->second);
  };
  for (const char* extension : kCopied) take(extension);
  if (state.CashBookMode == 0 && state.BankOn && state.LimitBanks == 0) {
    take(".BNK");
    if (state.BankCount >= 1 && state.BankCount <= 200)
      for (int bank = 1; bank <= state.BankCount; ++bank) take(".b" + std::to_string(bank));
  }
  return files;
}

std::string ForeignFileOf(const core::State& state, const std::string& name) {
  const std::string trimmed = rt::trim(name);
  for (const std::string& file : files::listNameDotAnyThere(state.PortfolioDataFolder, trimmed))
    if (!IsPortfolioExtension(file.substr(trimmed.size()))) return file;
  return {};
}

std::string SuggestedCopyName(const core::State& state, const std::string& source) {
  for (int n = 1; n <= 50; ++n) {
    const std::string candidate = source + " (COPY " + " " + std::to_string(n) + ")";
    if (files::listNameDotAnyThere(state.PortfolioDataFolder, rt::trim(candidate)).empty())
      return candidate;
  }
  return {};
}

void DuplicatePortfolio(const core::State& state, const std::string& copyName,
                        const DuplicateProgress& progress) {
  const std::string& folder = state.PortfolioDataFolder;
  const std::string source = rt::trim(state.CurrentPortfolio);
  const std::string copy = rt::trim(copyName);
  // A save of the source left half done is finished before its files are read, and none
  // lands while they are.
  files::SaveScope scope({folder});
  const std::vector<std::string> sources = DuplicatedFiles(state, source);
  const auto older = filesByExtension(state, copy);

  // One transaction: the copies, the deletion of what an earlier portfolio of the copy's name
  // held and the copy does not, and the headings in "QEL.ini" happen together or not at all,
  // so that a kill never leaves a partial copy, an old file inside the new one, or a copy
  // without its headings.
  files::AtomicWrites writes;
  std::vector<std::string> replaced;
  for (const std::string& file : sources) {
    // The copy's extension is spelt as the source's file spells it.
    const std::string extension = file.substr(source.size());
    const auto old = older.find(rt::lower(extension));
    // An older file of the copy's name is replaced where it lies, whatever its spelling.
    const std::string target = old != older.end() ? old->second : copy + extension;
    writes.addCopy(folder + file, folder + target);
    replaced.push_back(rt::lower(extension));
    tell(progress, DuplicateStage::SourceRead, replaced.size());
  }
  for (const auto& [extension, file] : older)
    if (IsPortfolioExtension(extension) &&
        std::find(replaced.begin(), replaced.end(), extension) == replaced.end())
      writes.remove(folder + file);

  std::vector<std::pair<std::string, std::string>> headings;
  for (int n = 0; n < 10; ++n) {
    const auto& row = state.ExtendedDividendHeadings[static_cast<std::size_t>(n)];
    headings.emplace_back("Div" + std::to_string(n), rt::trim(row[0] + "," + row[1]));
  }
  // The folder's hold first, then the settings file's lock, in the order every writer of the
  // settings takes them; another copy keeping the lock past a moment is named in the program's
  // busy words.
  const std::string ini = core::PortfolioIniPath(state);
  std::optional<files::FileLock> iniLock;
  core::LockShared(iniLock, ini, services::kSettingsFile);
  files::ProfileFile(ini).setMany(writes, copy, headings);
  writes.commit([&](std::size_t renamed) {
    tell(progress, renamed == 0 ? DuplicateStage::WorkCopiesWritten : DuplicateStage::Renamed,
         renamed);
  });
  tell(progress, DuplicateStage::Written);
  tell(progress, DuplicateStage::OldFilesDeleted);
  tell(progress, DuplicateStage::SettingsWritten);
}

}  // namespace maintenance
