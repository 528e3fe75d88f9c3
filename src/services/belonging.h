#pragma once
// What a window's files belong to: the data folder and the portfolio selected when it read them.
// Another portfolio may be selected, the selection given up, the portfolio renamed or deleted, or
// a new data folder saved while the window stays open; its save then still writes only into the
// files it read, under that portfolio's lock, following a rename, and never makes again the files
// of a portfolio deleted or of a folder no longer in use.
//
//   services::Belonging belongs(sys);                 // as the window reads
//   ...
//   services::Belonging::Target t = belongs.target(sys);
//   if (!t.why.empty()) { ... tell t.why; write nothing ... }
//   auto lock = services::LockForWrite(sys, t);
//   if (lock && lock->refused()) { ... lock->holder() ...; write nothing ... }
//   ... write t.folder + t.portfolio + ".hin" ...
#include <cstddef>
#include <optional>
#include <string>

#include "services/locks.h"

namespace services {

class System;

class Belonging {
 public:
  // The folder and portfolio selected now.
  explicit Belonging(const System& sys);

  // Where the window's save goes: the portfolio it read, under its name now, in the folder it
  // was read from; `why` is not empty (and says what changed, a sentence) when there is no such
  // place to write: the portfolio deleted, or the data folder changed.
  struct Target {
    std::string folder;
    std::string portfolio;
    std::string why;
  };
  Target target(const System& sys) const;
  // The same for another portfolio of the folder, read at the same moment (a window over
  // several portfolios, which may have read with none selected).
  Target targetOf(const System& sys, const std::string& portfolio) const;
  // The data folder it was read from.
  const std::string& folder() const { return folder_; }
  // The portfolio it read, as it was selected then.
  const std::string& portfolio() const { return portfolio_; }
  // True where target() answers from the names alone, with no look at any folder: the folder
  // read spelt as the one in use, and every rename or delete noted since it read spelt so too.
  // Its answer then stays the same while none of those names changes.
  bool answersByName(const System& sys) const;
  // How many renames and deletes were noted before it read.
  std::size_t seen() const { return seen_; }
  // True while that folder is the data folder in use, however it is spelt there.
  bool folderInUse(const System& sys) const;

  // Empty while the portfolio read is the one selected, in the same data folder; else what
  // changed, a sentence (for work that writes through the selection's own file names).
  std::string unselected(const System& sys) const;

 private:
  std::string portfolioNow(const System& sys, const std::string& read, bool& deleted) const;
  std::string folder_;
  std::string portfolio_;
  std::size_t seen_ = 0;  // the renames and deletes noted before the window read
};

// The lock a write into the target's portfolio takes: none while it is the selected portfolio,
// whose lock the selection holds; else that portfolio's own for the write (refused() when another
// computer holds it). Throws as PortfolioLock.
std::optional<PortfolioLock> LockForWrite(System& sys, const Belonging::Target& target);

// Notes a portfolio renamed, or deleted (`to` empty), for the windows that belong to it: those
// that read it under its name in any letter case, or, `exactCase` (a portfolio of the name in
// other letters stays beside it with files of its own), in these letters only.
void NotePortfolioName(System& sys, const std::string& from, const std::string& to,
                       bool exactCase = false);

// A window that keeps what its files belong to (read later than its load, or read again): its
// handlers may change only those files (services::WindowBounds). One that does not is held to
// what was selected as it was loaded.
class KeepsBelonging {
 public:
  // What its files belong to; null before it read them.
  virtual const Belonging* belonging() const = 0;

 protected:
  ~KeepsBelonging() = default;
};

// A window whose close asks to save typing that belongs to the files it read.
class AsksToSave : public KeepsBelonging {
 public:
  // True while it holds what its close would ask to save (or, refusing to close, would keep).
  virtual bool unsaved() const = 0;
  // True while that typing can still be saved where it belongs (a window over several
  // portfolios answers for its folder alone).
  virtual bool saveableNow(const System& sys) const;
  // True while its close is refused whatever is answered.
  virtual bool refusesToClose() const { return false; }

 protected:
  ~AsksToSave() = default;
};

// Before another data folder is put in use, which leaves a window's typing nowhere to be saved:
// each open window that asks to save, holding typing still to be saved in the folder in use, is
// closed through its own question, the last opened first (Yes saves into the files it read, No
// drops the typing). False, the folder not to be changed, where one stays open (its save
// failed, or it refused to close); one that refuses whatever is answered does so before any is
// closed. A window without such a question keeps its typing.
bool AskBeforeFolderChange(System& sys);

}  // namespace services
