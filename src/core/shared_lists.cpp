/*
 * Ties each shared list to one file path and the wording of its messages, both settled when the
 * SharedList is made, so a later change of folder or portfolio does not move it. Saves go through
 * the locking functions of shared_save, and a Hold keeps the lock across a longer save.
 */
#include "core/shared_lists.h"

#include "core/filetests.h"
#include "core/state.h"
#include "platform/runtime/strings.h"

namespace core {

// path_ is declared before name_ and so is built first, while the parameter still has its text;
// the other order would join the folder to a moved-from name. The folder must end in a separator.
SharedList::SharedList(const std::string& folder, std::string name, std::string what)
    : path_(folder + name), name_(std::move(name)), what_(std::move(what)) {}

SharedList SharedList::AsxCodes(const State& state) {
  return {state.PortfolioDataFolder, "ASXCodes.lst", "The ASX codes list"};
}

SharedList SharedList::MiscCodes(const State& state) {
  return {state.PortfolioDataFolder, "MisCodes.DAT", "The miscellaneous codes list"};
}

SharedList SharedList::Brokers(const State& state) {
  return {state.SystemFolder, "brokers.dat", "The brokers list"};
}

SharedList SharedList::Srn(const State& state) {
  return Srn(state.PortfolioDataFolder, state.CurrentPortfolio);
}

SharedList SharedList::Srn(const std::string& folder, const std::string& portfolio) {
  return {folder, rt::trim(portfolio) + ".SRN", "The S.R.N list"};
}

SharedList SharedList::IndustryClasses(const State& state) {
  return {state.SystemFolder, "IndClass.dat", "The industry classes list"};
}

SharedList SharedList::ReportGroups(const State& state) {
  return {state.SystemFolder, "RepGroup.dat", "The report groups list"};
}

SharedList SharedList::Expenses(const State& state) {
  return {state.SystemFolder, "PropExp.lst", "The expense descriptions list"};
}

SharedList SharedList::StaticValues(const State& state) {
  return {state.PortfolioDataFolder, "StaticMV.dat", "The static values list"};
}

SharedList SharedList::Banks(const State& state) {
  if (state.LimitBanks != 0) return {state.PortfolioDataFolder, "BankList.Dat", "The bank list"};
  return {state.PortfolioDataFolder, rt::trim(state.CurrentPortfolio) + ".BNK", "The bank list"};
}

std::vector<SharedList> SharedList::Every(const State& state) {
  return {AsxCodes(state), MiscCodes(state),       Brokers(state),
          Srn(state),      IndustryClasses(state), ReportGroups(state),
          Expenses(state), StaticValues(state),    Banks(state)};
}

std::string SharedList::read() const { return ReadIfPresent(path_); }

bool SharedList::replace(AsRead& asRead, std::string_view bytes,
                         const std::function<void()>& beforeWrite) const {
  // Back into the file the window read, though the data folder, program folder or portfolio
  // the state names has changed since.
  const std::string path = asRead.path.empty() ? path_ : asRead.path;
  // On success asRead describes the new bytes, so the same window can save again without reading;
  // on false it is left as it was.
  return ReplaceIfUnchanged(path, asRead, bytes, beforeWrite, what_);
}

void SharedList::update(const std::function<bool(std::string& bytes)>& change) const {
  UpdateShared(path_, change, what_);
}

void SharedList::createIfMissing() const {
  // Under the lock, so that a list another copy writes meanwhile is seen and kept; an empty
  // list written again empty changes nothing.
  if (files::fileIsThere(path_)) return;
  // A missing file reads as empty and so matches this note; one that gained bytes since the test
  // above does not, and nothing is written.
  AsRead none = NoteRead("");
  ReplaceIfUnchanged(path_, none, "", {}, what_);
}

// A busy list makes the constructor throw, so a Hold that exists has its lock.
SharedList::Hold::Hold(const SharedList& list) { LockShared(lock_, list.path(), list.what()); }

}  // namespace core
