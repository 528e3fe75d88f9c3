#pragma once
// What a piece of work may change: the folders it read (each known by its device and inode, so
// that the same folder spelt another way is the same) and, in the data folder, the portfolios it
// belongs to. While a bound is set, every change this library makes (a save, a copy, a rename, a
// deletion, a file made or appended to) to a portfolio's file of the data folder or to a file of
// the market values folder outside the bound is refused before anything is written: a fault of
// the program (OutsideBound), never a person's doing. With no bound set a change costs one flag
// test.
//
//   const files::WriteBound bound(own.folder, {own.portfolio});   // a window's save
//   const files::WriteBound wide(files::WriteBound::kWide);        // work over several portfolios
//
// Bounds nest, the last set holding until it goes; they are the process's, not a thread's. A
// bound looks at its folders only when a change is first checked against it: one is set around
// every handler of a window, and most of them change nothing.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A folder by device and inode; `there` false when it could not be looked at (never throws).
struct FolderId {
  bool there = false;
  std::uint64_t device = 0, inode = 0;
  bool same(const FolderId& o) const {
    return there && o.there && device == o.device && inode == o.inode;
  }
};
FolderId folderId(std::string_view folder);

// A portfolio's file: its name a portfolio's name (the stem before the first full stop, not
// empty) and one of the extensions of a portfolio's files, letter case ignored (".Equ", ".Div",
// ".CB", ".cbk", ".Coa", ".AL", ".abk", ".Adj", ".Pro", ".Dep", ".Opt", ".Hin", ".Srn", ".BNK",
// ".b" and a bank's number). Answers the stem, or "" for any other name.
std::string portfolioOfFile(std::string_view name);

class OutsideBound : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class WriteBound {
 public:
  // What a bound names: the data folder read, the portfolios of it the work may change, and any
  // other folder it read (the market values folder).
  struct Names {
    std::string dataFolder;
    std::vector<std::string> portfolios;
    std::vector<std::string> otherFolders;
  };
  WriteBound(std::string_view dataFolder, std::vector<std::string> portfolios,
             const std::vector<std::string>& otherFolders = {});
  // A bound over `names`, read where they are and unchanged while it lives: one set again and
  // again (around every handler of a window) copies nothing. Its folders are looked at anew.
  explicit WriteBound(const Names& names);
  // No bound while it lives: work that writes beyond one portfolio.
  enum Wide { kWide };
  explicit WriteBound(Wide);
  ~WriteBound();
  WriteBound(const WriteBound&) = delete;
  WriteBound& operator=(const WriteBound&) = delete;

  // Throws OutsideBound, naming the file and this bound, where a change to `resolved` (a
  // resolved path) lies outside it.
  void check(std::string_view resolved) const;
  // True, with no look at any folder, where `path` is spelt in the data folder as the bound
  // names it and is no portfolio's file outside it: a window's own saves, which need no look.
  bool allowsAsGiven(std::string_view path) const;
  // The same for a change of the portfolio's mark in the settings of `folder` (its lock).
  void checkPortfolio(std::string_view folder, std::string_view portfolio) const;
  std::string describe() const;
  bool wide() const { return wide_; }

 private:
  bool allows(std::string_view portfolio) const;
  // The folders by device and inode, looked at on the first check.
  void lookAtFolders() const;
  const WriteBound* previous_ = nullptr;
  bool wide_ = false;
  Names own_;                  // the names given by value
  const Names& names_ = own_;  // own_, or those the bound was set over
  mutable bool looked_ = false;
  mutable FolderId data_;
  mutable std::vector<FolderId> others_;  // otherFolders', once looked at
};

// The bound in force (null for none, or a wide one).
const WriteBound* writeBound();

// A change of a portfolio's lock mark in the settings of the data folder `folder`: refused as
// the files' changes are while a bound is set.
void checkPortfolioChange(std::string_view folder, std::string_view portfolio);

}  // namespace files
