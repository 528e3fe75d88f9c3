#pragma once
// The lists several copies of the program share through the data or program folder, each with
// its one owner: the file's name is spelt here and nowhere else, and every change of the file
// goes through its owner, under the list's lock and against what the writer read of it (see
// core/shared_save.h). A window keeps its own reading of the bytes (the parsing of a list is
// its subsystem's); the owner hands it the bytes and notes what they were.
//
// Another copy's save holds the list for a moment only. A copy that finds the list held for
// longer than that says so, naming the list, and writes nothing (ListBusy), rather than keep
// its window waiting.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared_save.h"
#include "platform/files/lock.h"

namespace core {

struct State;

class SharedList {
 public:
  // The codes lists of the data folder: "ASXCodes.lst" and "MisCodes.DAT".
  static SharedList AsxCodes(const State& state);
  static SharedList MiscCodes(const State& state);
  static SharedList Codes(const State& state, bool misc) {
    return misc ? MiscCodes(state) : AsxCodes(state);
  }
  // The brokers of the program folder, "brokers.dat".
  static SharedList Brokers(const State& state);
  // The current portfolio's S.R.N list, the portfolio's name and ".SRN".
  static SharedList Srn(const State& state);
  // A portfolio's S.R.N list in a data folder (ending in a separator).
  static SharedList Srn(const std::string& folder, const std::string& portfolio);
  // The industry classes "IndClass.dat" and the report groups "RepGroup.dat" of the program
  // folder.
  static SharedList IndustryClasses(const State& state);
  static SharedList ReportGroups(const State& state);
  // The property expense descriptions "PropExp.lst" of the program folder.
  static SharedList Expenses(const State& state);
  // The static values "StaticMV.dat" of the data folder.
  static SharedList StaticValues(const State& state);
  // The bank accounts list: "BankList.Dat" when every portfolio shares the banks, else the
  // current portfolio's name and ".BNK".
  static SharedList Banks(const State& state);
  // Every list above as the state names it now (the S.R.N and bank lists the current
  // portfolio's): what must hold of each list holds of a list added here.
  static std::vector<SharedList> Every(const State& state);

  const std::string& path() const { return path_; }
  // The file's name as the program writes it ("ASXCodes.lst"), for messages.
  const std::string& fileName() const { return name_; }
  // The list as its messages name it ("The ASX codes list").
  const std::string& what() const { return what_; }

  // The file's bytes now; a missing file reads as nothing. Failures throw rt::Error.
  std::string read() const;
  // The same, noting what was read for a later replace().
  std::string read(AsRead& asRead) const { return ReadShared(path_, asRead); }

  // Replaces the list with `bytes` while it still holds what `asRead` noted (ReplaceIfUnchanged);
  // false, writing nothing, when another program saved it since. The file replaced is the one
  // `asRead` was read from (this list's own when it was noted from bytes alone). ListBusy when
  // another copy holds it.
  bool replace(AsRead& asRead, std::string_view bytes,
               const std::function<void()>& beforeWrite = {}) const;

  // Reads the list and lets `change` edit its bytes, under the list's lock, so that no other
  // copy's save comes between the reading and the writing; the bytes are written when `change`
  // answers true.
  void update(const std::function<bool(std::string& bytes)>& change) const;

  // Makes the list, empty, when there is none; a list another copy has just written stays.
  void createIfMissing() const;

  // "<what> has been changed by another program ..." (ChangedOnDiskMessage).
  std::string changedMessage() const { return ChangedOnDiskMessage(what_); }
  // The refusal of a save of a window that could not read the list when it opened: the rows it
  // shows are not the list, and are never written over it.
  std::string unreadMessage() const {
    return name_ +
           " could not be read when this list was opened, so the list is not saved over it.";
  }

  // The list held for a save of several files: while a Hold lives, no other copy's save of the
  // list starts, so that what the save read of it is what it replaces when the save's files are
  // renamed together. ListBusy when another copy holds the list.
  class Hold {
   public:
    explicit Hold(const SharedList& list);
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    std::optional<files::FileLock> lock_;
  };

 private:
  SharedList(const std::string& folder, std::string name, std::string what);
  std::string path_, name_, what_;
};

}  // namespace core
