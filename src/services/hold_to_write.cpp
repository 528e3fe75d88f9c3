/*
 * Finds where a window's files are now, binds writes to that portfolio, then takes its lock. Any
 * failure returns nullopt, which also ends the bound if it was already made.
 */
#include "services/hold_to_write.h"

#include "platform/ui/application.h"
#include "services/system.h"

namespace services {

std::optional<HeldTarget> HoldToWrite(System& sys, const Belonging& belongs, const SaveWords& words,
                                      std::optional<PortfolioLock>& lock) {
  const std::string notSaved = words.plural ? " were not saved." : " was not saved.";
  Belonging::Target own = belongs.target(sys);
  if (!own.why.empty()) {
    sys.app.MsgBox(own.why + "\r\nThe " + words.what + notSaved, ui::vbOKOnly, words.title);
    return std::nullopt;
  }
  HeldTarget held{own, std::make_shared<const files::WriteBound>(
                           own.folder, std::vector<std::string>{own.portfolio})};
  try {
    lock = LockForWrite(sys, own);
  } catch (...) {
    sys.ShowError();
    return std::nullopt;
  }
  // An empty lock is no refusal: the save then goes ahead under the bound alone.
  if (lock && lock->refused()) {
    // Copied out first, because holder() returns a reference into the lock that reset() destroys.
    const std::string holder = lock->holder();
    lock.reset();
    sys.app.MsgBox(" This portfolio is currently being used by " + holder + "\r\nThe " +
                       words.what + " of " + own.portfolio + notSaved,
                   ui::vbOKOnly, words.title);
    return std::nullopt;
  }
  return held;
}

}  // namespace services
